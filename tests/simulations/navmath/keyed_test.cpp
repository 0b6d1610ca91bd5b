// Keys, key and value sets, keyed matrices with block views, and the
// residual log.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "simulations/navmath/keyed.h"

namespace {

using namespace Optimization;

// Lists the keys in column order, so that a test can compare the whole order in one step.
std::vector<Key> key_list(const KeyedMatrix<16, 64>& m)
{
    std::vector<Key> v;
    for (uint64_t j = 0; j < m.count; ++j)
        v.push_back(m[static_cast<int64_t>(j)].key);
    return v;
}

TEST(Key, IdentityUsesOnlyThePackedBits)
{
    // Makes types that no enumerator names, to show that the bits above the lowest eight are
    // dropped: 0x00ff0002 and 0x102 both reduce to 2, the same as Position.
    const auto type = [](uint32_t t) { return static_cast<KeyType>(t); };
    const struct
    {
        Key  a, b;
        bool same;
    } cases[] = {
        {Key(KeyType::Position, 5, 1), Key(KeyType::Position, 5, 1), true},
        {Key(KeyType::Position, 5, 1), Key(type(0x00ff0002u), 5, 1), true},        // type bits 8..31
        {Key(KeyType::Position, 5, 1), Key(KeyType::Position, 5 + (1ll << 40), 1), true},  // time bits 40..63
        {Key(KeyType::Position, -1, 0), Key(KeyType::Position, 0xffffffffffll, 0), true},
        {Key(KeyType::Position, 5, 1), Key(KeyType::Velocity, 5, 1), false},
        {Key(KeyType::Position, 5, 1), Key(KeyType::Position, 6, 1), false},
        {Key(KeyType::Position, 5, 1), Key(KeyType::Position, 5, 2), false},
        {Key(KeyType::Position, 5, 1), Key(type(0x102u), 5, 1), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.same) << c.a.packed() << " " << c.b.packed();
    }
    // The packed layout is type in bits 56 to 63, source in bits 40 to 55 and time in the low 40
    // bits. A time of -1 therefore packs as 0xffffffffff.
    EXPECT_EQ(Key(KeyType::SourceOffset, 7, 3).packed(), (14ull << 56) + (3ull << 40) + 7);
}

TEST(Keys, ConsecutiveSources)
{
    // The last argument is the first source; the others count up from it, so the offset keys have
    // sources 3, 4 and 5.
    const Keys<3> position(KeyType::Position, 9, 0);
    const Keys<3> offset(KeyType::SourceOffset, 9, 3);
    ASSERT_EQ(position.count, 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(position[i], Key(KeyType::Position, 9, static_cast<uint16_t>(i)));
        EXPECT_EQ(offset[i], Key(KeyType::SourceOffset, 9, static_cast<uint16_t>(3 + i)));
    }
    EXPECT_EQ(Keys<1>(KeyType::Heading, 2, 0).count, 1u);
}

TEST(Values, AtKeyAndSubset)
{
    Values<64> values;
    // A lookup that finds nothing returns an all-zero, invalid value whose key is zero too, not
    // the key asked for.
    const Value zero = values.at_key(Key(KeyType::Position, 1, 0));
    EXPECT_FALSE(zero.valid);
    EXPECT_EQ(zero.value, 0);
    EXPECT_EQ(zero.sigma, 0);
    EXPECT_EQ(zero.key.packed(), 0u);

    values.push_back(Value(1.5, 0.1, Key(KeyType::Velocity, 4, 0), true));
    values.push_back(Value(2.5, 0.2, Key(KeyType::Velocity, 4, 2), true));
    values.push_back(Value(9.0, 0.9, Key(KeyType::Velocity, 4, 0), true));  // later duplicate: first match wins
    EXPECT_EQ(values.at_key(Key(KeyType::Velocity, 4, 0)).value, 1.5);

    // The subset has one entry per requested key, in the order of the request. Source 1 was not
    // stored, so position 1 holds the zero value and source 2 stays at position 2.
    const Values<3> sub = values.subset(Keys<3>(KeyType::Velocity, 4, 0));
    ASSERT_EQ(sub.count, 3u);
    EXPECT_EQ(sub[0].value, 1.5);
    EXPECT_TRUE(sub[0].valid);
    EXPECT_FALSE(sub[1].valid);
    EXPECT_EQ(sub[1].key.packed(), 0u);
    EXPECT_EQ(sub[2].value, 2.5);
    EXPECT_EQ(sub[2].sigma, 0.2);
}

TEST(KeyedMatrix, PushBackKeyAndBlockWrites)
{
    KeyedMatrix<16, 64> m;
    // Set the row count before adding keys: a new column takes its size from it.
    m.rows = 5;
    for (int i = 0; i < 64; ++i)
        ASSERT_TRUE(m.push_back_key(Key(KeyType::Generic, i, 0)));
    EXPECT_EQ(m[63].size, 5);
    for (double x : m[10].data)
        EXPECT_EQ(x, 0);
    KeyedMatrix<16, 64> before = m;
    // All 64 columns are taken, so the next key is refused and the matrix has to stay as it was.
    EXPECT_FALSE(m.push_back_key(Key(KeyType::Generic, 99, 0)));
    EXPECT_EQ(m.count, 64u);
    EXPECT_EQ(key_list(m), key_list(before));

    // (3, 2) block: column-major into the keys' columns.
    KeyedMatrix<16, 64> b;
    b.rows = 3;
    const Keys<2> keys(KeyType::Attitude, 1, 0);
    // The columns are added as heading, keys[1], keys[0], deliberately not in the order of the key
    // list, so the block has to find each column by its key. The first three numbers, 1 to 3, land
    // in the last column and 4 to 6 in the middle one.
    b.push_back_key(Key(KeyType::Heading, 1, 0));
    b.push_back_key(keys[1]);
    b.push_back_key(keys[0]);
    b.block<3>({0, 1, 2}, keys) = vec<double, 6>{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(b.col(keys[0]).data[0], 1);
    EXPECT_EQ(b.col(keys[0]).data[2], 3);
    EXPECT_EQ(b.col(keys[1]).data[0], 4);
    EXPECT_EQ(b.col(keys[1]).data[2], 6);
    EXPECT_EQ(b[0].data[0], 0);

    // Rows given by number, missing ones 0; a key without a column changes nothing.
    b.block<3>({2}, Keys<1>(KeyType::Heading, 1, 0)) = vec<double, 3>{7, 8, 9};
    // The row list {2} is filled up to {2, 0, 0}: 7 goes to row 2, then 8 and 9 both go to row 0,
    // where the later one stays.
    EXPECT_EQ(b[0].data[2], 7);
    EXPECT_EQ(b[0].data[0], 9);  // rows 1 and 2 of the view are row 0
    const KeyedMatrix<16, 64> snapshot = b;
    b.block<1>({0}, Keys<3>(KeyType::GyroBias, 1, 0)) = vec<double, 3>{1, 1, 1};
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(std::memcmp(b[j].data, snapshot[j].data, sizeof b[j].data), 0);
    // Writing through a view does not add the missing column either.
    EXPECT_FALSE(b.contains_key(Key(KeyType::GyroBias, 1, 0)));
    EXPECT_TRUE(b.contains_key(Key(KeyType::Heading, 1, 0)));
    EXPECT_EQ(b.keys().count, 3u);
    EXPECT_EQ(b.keys()[2], keys[0]);
}

// Listed keys move to the front in list order, listed keys without a column are skipped, and the
// remaining columns keep their relative order. With columns 1, 2, 3 and the list 3, 9, 1 the
// result is 3, 1, 2.
TEST(KeyedMatrix, PartitionToFront)
{
    const Key k1(KeyType::Generic, 1, 0), k2(KeyType::Generic, 2, 0), k3(KeyType::Generic, 3, 0),
        kx(KeyType::Generic, 9, 0);
    const struct
    {
        std::vector<Key> columns, list, expected;
    } cases[] = {
        {{k1, k2, k3}, {k3, kx, k1}, {k3, k1, k2}},
        {{k1, k2, k3}, {}, {k1, k2, k3}},
        {{}, {k1}, {}},
        {{k1, k2, k3}, {k2}, {k2, k1, k3}},
        {{k1, k2, k3}, {k3, k2, k1}, {k3, k2, k1}},
    };
    for (const auto& c : cases) {
        KeyedMatrix<16, 64> m;
        m.rows = 1;
        for (const Key& k : c.columns) {
            m.push_back_key(k);
            // Marks each column with the time of its key, so that data left behind by a moved key
            // shows up below.
            m[static_cast<int64_t>(m.count - 1)].data[0] = static_cast<double>(k.time);
        }
        // For an empty list data() may be null; the count of 0 goes with it.
        m.partition_to_front(c.list.data(), c.list.size());
        EXPECT_EQ(key_list(m), c.expected);
        // Whole columns move with their keys.
        for (uint64_t j = 0; j < m.count; ++j)
            EXPECT_EQ(m[static_cast<int64_t>(j)].data[0], static_cast<double>(m[static_cast<int64_t>(j)].key.time));
    }
}

TEST(Negation, FlipsTheSignBit)
{
    const std::vector<double> v = -std::vector<double>{0.0, 1.5, -2.0};
    ASSERT_EQ(v.size(), 3u);
    // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign bit is tested directly. Computing 0 - x
    // instead of -x would give +0.0 and fail here.
    EXPECT_TRUE(std::signbit(v[0]));
    EXPECT_EQ(v[1], -1.5);
    EXPECT_EQ(v[2], 2.0);
}

TEST(ResidualBuffer, ChannelOrderAndDeepCopies)
{
    Residual::ResidualBuffer log;
    Residual::DataElement    e;
    e.time        = 1;
    e.innovations = {1.0f, 2.0f};
    // Source 1 is logged first, yet the walk below meets source 0 first: channels are sorted by
    // their key, while the elements inside a channel keep the order in which they were appended.
    log.append({1, 9, 0}, e);
    e.time = 2;
    log.append({0, 12, 0}, e);
    e.time = 3;
    log.append({0, 12, 0}, e);
    e.innovations[0] = 99.0f;  // the log holds its own copy

    ASSERT_EQ(log.channels.size(), 2u);
    auto it = log.channels.begin();
    EXPECT_EQ(it->first.source, 0);
    ASSERT_EQ(it->second.size(), 2u);
    EXPECT_EQ(it->second[0].time, 2);
    EXPECT_EQ(it->second[1].time, 3);
    EXPECT_EQ(it->second[0].innovations[0], 1.0f);
    ++it;
    EXPECT_EQ(it->first.source, 1);
    // The source decides before the other two fields, even when those are at their largest on the
    // left and 0 on the right.
    EXPECT_LT((Residual::ChannelInfo{0, 255, 0xffffffffu}), (Residual::ChannelInfo{1, 0, 0}));
}

}  // namespace
