// Time series: ordered insertion with the first value per time kept, the
// exact-time look-up that walks from where it last stopped, and copies.
#include "recording/norv_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <set>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

std::vector<double> times(const Timeseries<int>& s)
{
    std::vector<double> out;
    for(const auto& e : s.entries)
        out.push_back(e.first);
    return out;
}

TEST(Timeseries, AddingKeepsTimeOrderAndTheFirstValuePerTime)
{
    // Each step: time, value added, then the whole series and the value
    // under insert_cursor.
    struct Step
    {
        double              time;
        int                 value;
        std::vector<double> after;
        int                 cursorValue;
    };
    const Step steps[] = {
        {1.0, 10, {1.0}, 10},
        {2.0, 20, {1.0, 2.0}, 20},
        {3.0, 30, {1.0, 2.0, 3.0}, 30},
        {2.5, 25, {1.0, 2.0, 2.5, 3.0}, 25},       // late: between its neighbours
        {0.5, 5, {0.5, 1.0, 2.0, 2.5, 3.0}, 5},    // older than everything: first
        {2.0, 99, {0.5, 1.0, 2.0, 2.5, 3.0}, 20},  // same time: dropped, cursor on the kept entry
        {2.25, 22, {0.5, 1.0, 2.0, 2.25, 2.5, 3.0}, 22},
        {4.0, 40, {0.5, 1.0, 2.0, 2.25, 2.5, 3.0, 4.0}, 40},
    };
    Timeseries<int> series;
    for(const Step& step : steps)
    {
        series.add_entry(step.time, step.value);
        EXPECT_EQ(times(series), step.after) << step.time;
        EXPECT_EQ(series.insert_cursor->second, step.cursorValue) << step.time;
    }
    EXPECT_EQ(series.entries[2].second, 20); // the first value for 2.0 stayed

    // Making room moves the entries; the cursor follows them, so a late
    // value still lands in its place.
    series.reserve(series.entries.capacity() * 4 + 64);
    series.add_entry(2.75, 27);
    EXPECT_EQ(times(series), (std::vector<double>{0.5, 1.0, 2.0, 2.25, 2.5, 2.75, 3.0, 4.0}));
    EXPECT_EQ(series.time_at_index(3), 2.25);
    EXPECT_THROW(series.time_at_index(series.entries.size()), std::out_of_range);
}

TEST(Timeseries, ExactLookUpWalksFromWhereItStopped)
{
    NORV_Data       model;
    Timeseries<int> series;
    EXPECT_EQ(model.get_data_at_time<int>(1.0, nullptr), nullptr);
    EXPECT_EQ(model.get_data_at_time(1.0, &series), nullptr);
    EXPECT_EQ(series.lookup_index, 0u);

    series.add_entry(1.0, 10);
    series.add_entry(2.0, 20);
    series.add_entry(3.0, 30);
    struct Step
    {
        double time;
        int    found; // 0: none
        size_t index;
    };
    const Step steps[] = {
        {2.0, 20, 1}, // found
        {2.5, 0, 2},  // between entries: nothing, no interpolation; stops at the next later entry
        {4.0, 0, 2},  // beyond the end: index unchanged
        {1.0, 10, 0}, // walks back to the first entry
        {0.5, 0, 0},
    };
    for(const Step& step : steps)
    {
        int* value = model.get_data_at_time(step.time, &series);
        if(step.found)
        {
            ASSERT_NE(value, nullptr) << step.time;
            EXPECT_EQ(*value, step.found) << step.time;
        }
        else
            EXPECT_EQ(value, nullptr) << step.time;
        EXPECT_EQ(series.lookup_index, step.index) << step.time;
    }
}

TEST(Timeseries, CopyReplacesTheDestinationAndOwnsItsLists)
{
    Timeseries<std::vector<int>> source;
    source.add_entry(1.0, {1, 2});
    source.add_entry(2.0, {3});
    Timeseries<std::vector<int>> destination;
    destination.add_entry(0.5, {9});
    destination.add_entry(7.0, {9});
    destination.lookup_index = 1;

    source.copy_to(destination);
    ASSERT_EQ(destination.entries.size(), 2u);
    EXPECT_EQ(destination.lookup_index, 0u);
    EXPECT_EQ(destination.entries[0].second, (std::vector<int>{1, 2}));
    EXPECT_EQ(&*destination.insert_cursor, &destination.entries.back());

    source.entries[0].second.push_back(4);
    EXPECT_EQ(destination.entries[0].second.size(), 2u);

    // An empty source empties the destination.
    Timeseries<std::vector<int>>().copy_to(destination);
    EXPECT_TRUE(destination.entries.empty());
    destination.add_entry(3.0, {1}); // the stale cursor is not used on an empty series
    EXPECT_EQ(destination.entries.size(), 1u);
}

// Orders of times a reader meets, each of n additions with some times
// repeated: the gathered series must end as the one filled entry by entry.
std::vector<double> arrivalTimes(int kind, size_t n)
{
    std::vector<double> t(n);
    std::iota(t.begin(), t.end(), 0.0);
    std::mt19937 random(unsigned(kind) + 7u);
    switch(kind)
    {
        case 0: break; // in order
        case 1:        // the second half dated earlier than the first
            std::rotate(t.begin(), t.begin() + std::ptrdiff_t(n / 2), t.end());
            break;
        case 2: // long disorder: each time displaced by up to 64 places
            for(size_t i = 0; i + 1 < n; ++i)
                std::swap(t[i], t[std::min(n - 1, i + random() % 64)]);
            break;
        case 3: std::reverse(t.begin(), t.end()); break;
        case 4: std::shuffle(t.begin(), t.end(), random); break;
        default: // sorted chunks, each dated before the last, shrinking
        {
            std::vector<double> out;
            size_t              end = n, chunk = n / 3;
            while(end > 0)
            {
                chunk            = std::max<size_t>(1, std::min(chunk, end));
                const size_t from = end - chunk;
                out.insert(out.end(), t.begin() + std::ptrdiff_t(from), t.begin() + std::ptrdiff_t(end));
                end = from;
                chunk -= chunk / 16 + 1;
            }
            t = out;
        }
    }
    for(size_t i = 5; i < n; i += 11)
        t[i] = t[i - 5]; // repeated: the first value stays
    return t;
}

TEST(Timeseries, GatheredAdditionsEndAsAddedOneByOne)
{
    for(int kind = 0; kind < 6; ++kind)
    {
        const std::vector<double> t = arrivalTimes(kind, 3000);
        Timeseries<int>           one, gathered;
        gathered.add_entry(-5.0, -5); // held before the read: the first run
        one.add_entry(-5.0, -5);
        gathered.gather();
        for(size_t i = 0; i < t.size(); ++i)
        {
            const bool stored = one.add_entry(t[i], int(i));
            ASSERT_EQ(gathered.add_entry(t[i], int(i)), stored) << kind << " at " << i;
            // Asked while gathering, as the handlers do.
            ASSERT_EQ(gathered.latest()->first, one.entries.back().first) << kind << " at " << i;
            ASSERT_EQ(gathered.latest()->second, one.entries.back().second) << kind << " at " << i;
            ASSERT_TRUE(gathered.contains(t[i]));
            ASSERT_FALSE(gathered.contains(t[i] + 0.5));
        }
        // -0 is the time 0, held already.
        ASSERT_TRUE(one.contains(0.0)) << kind;
        EXPECT_TRUE(gathered.contains(-0.0)) << kind;
        EXPECT_FALSE(gathered.add_entry(NAN, 1));
        EXPECT_FALSE(gathered.add_entry(INFINITY, 1));
        gathered.settle();
        EXPECT_FALSE(gathered.gathering());
        ASSERT_EQ(gathered.entries, one.entries) << kind;
        EXPECT_EQ(gathered.insert_cursor->first, t.back()) << kind;
        gathered.add_entry(0.25, 1); // ordinary again
        one.add_entry(0.25, 1);
        EXPECT_EQ(gathered.entries, one.entries) << kind;
    }
}

// A value that counts how often entries are moved or copied.
struct Counted
{
    static inline size_t moves = 0;
    int                  value = 0;
    Counted() = default;
    Counted(int v) : value(v) {}
    Counted(const Counted& o) : value(o.value) { ++moves; }
    Counted(Counted&& o) noexcept : value(o.value) { ++moves; }
    Counted& operator=(const Counted& o)
    {
        value = o.value;
        ++moves;
        return *this;
    }
    Counted& operator=(Counted&& o) noexcept
    {
        value = o.value;
        ++moves;
        return *this;
    }
};

TEST(Timeseries, GatheringCostsAboutAsMuchInAnyOrderAsInTimeOrder)
{
    // Entry moves per addition, against time order at the same size: a
    // quadratic cost shows as a ratio growing with the size.
    auto movesFor = [](int kind, size_t n) {
        const std::vector<double> t = arrivalTimes(kind, n);
        Timeseries<Counted>       series;
        series.reserve(n);
        Counted::moves = 0;
        series.gather();
        for(size_t i = 0; i < n; ++i)
            series.add_entry(t[i], Counted(int(i)));
        series.settle();
        return double(Counted::moves);
    };
    for(const size_t n : {size_t(10000), size_t(40000), size_t(160000)})
    {
        const double inOrder = movesFor(0, n);
        for(int kind = 1; kind < 6; ++kind)
        {
            const double ratio = movesFor(kind, n) / inOrder;
            // A merge moves each entry a few times per doubling of its run.
            EXPECT_LT(ratio, 4.0 * std::log2(double(n))) << "order " << kind << ", " << n << " entries";
            if(kind == 1) // one jump back: one merge
            {
                EXPECT_LT(ratio, 4.0) << n << " entries";
            }
        }
    }
}

// Times an author of a file could choose against a fixed, public hash of
// times: those that a well-known 64-bit mixer (xor-shifts by 30, 27 and 31
// around two multiplications) sends to one 32-bit fingerprint, found by
// running the mixer backwards from chosen outputs. A table fingerprinting
// times so walks every earlier time for each one.
std::vector<double> timesSharingAPublicFingerprint(size_t n)
{
    const auto inverse = [](uint64_t odd) {
        uint64_t x = odd;
        for(int i = 0; i < 6; ++i)
            x *= 2 - odd * x;
        return x;
    };
    const auto unshift = [](uint64_t y, int by) {
        uint64_t x = y;
        for(int s = by; s < 64; s += by)
            x ^= y >> s;
        return x;
    };
    std::vector<double> out;
    for(uint64_t low = 1; out.size() < n; ++low)
    {
        uint64_t k = (uint64_t(0x5bd1e995u) << 32) | (low * 0x9E3779B1u & 0xFFFFFFFFu);
        k          = unshift(k, 31) * inverse(0x94D049BB133111EBull);
        k          = unshift(k, 27) * inverse(0xBF58476D1CE4E5B9ull);
        k          = unshift(k, 30);
        double time;
        std::memcpy(&time, &k, sizeof time);
        if(std::isfinite(time) && time != 0.0)
            out.push_back(time);
    }
    return out;
}

// Late times whatever they are cost about what as many evenly spaced times
// cost in a random order: times chosen to collide under a public hash, and
// plausible receiver times (weeks 2300-2339 in millisecond steps), each
// arriving from the latest down (every one late) and shuffled.
TEST(Timeseries, ChosenTimesCostAboutAsMuchAsARandomOrder)
{
    const auto cpuSeconds = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
    };
    const auto gatherSeconds = [&](const std::vector<double>& t) {
        Timeseries<int> series;
        series.reserve(t.size());
        const double start = cpuSeconds();
        series.gather();
        for(size_t i = 0; i < t.size(); ++i)
            series.add_entry(t[i], int(i));
        series.settle();
        const double spent = cpuSeconds() - start;
        EXPECT_EQ(series.entries.size(), std::set<double>(t.begin(), t.end()).size());
        EXPECT_TRUE(std::is_sorted(series.entries.begin(), series.entries.end()));
        return spent;
    };
    std::vector<double> receiver;
    for(size_t i = 0; i < 40000; ++i)
        receiver.push_back(double(2300 + i % 40) * 604800.0 + double(i / 40) * 0.001);
    const struct
    {
        const char*         what;
        std::vector<double> times;
    } sets[] = {
        {"times sharing a public fingerprint", timesSharingAPublicFingerprint(40000)},
        {"receiver times", receiver},
    };
    std::vector<double> even(receiver.size());
    for(size_t i = 0; i < even.size(); ++i)
        even[i] = 0.01 * double(i);
    std::shuffle(even.begin(), even.end(), std::mt19937(5));
    const double random = std::max(gatherSeconds(even), 1e-3);
    for(const auto& set : sets)
    {
        std::vector<double> latestFirst = set.times;
        std::sort(latestFirst.begin(), latestFirst.end(), std::greater<double>());
        std::vector<double> shuffled = set.times;
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(5));
        for(const auto* order : {&latestFirst, &shuffled})
        {
            const double chosen = gatherSeconds(*order);
            EXPECT_LT(chosen, 4 * random) << set.what << (order == &shuffled ? ", shuffled: " : ", latest first: ")
                                          << chosen << " s against " << random << " s";
        }
    }
}

TEST(Timeseries, FreeTimesStepOnAndEndBeforeInfinity)
{
    // Three additions at one time: a tenth of a millisecond apart; at the
    // largest double no later finite time is free.
    struct Case
    {
        double              time;
        std::vector<double> keys;
    };
    const Case cases[] = {
        {100.0, {100.0, 100.0001, 100.0002}},
        {1e300, {1e300, std::nextafter(1e300, INFINITY), std::nextafter(std::nextafter(1e300, INFINITY), INFINITY)}},
        {DBL_MAX, {DBL_MAX}},
    };
    for(const bool gather : {false, true})
        for(const Case& c : cases)
        {
            Timeseries<int> series;
            if(gather)
                series.gather();
            size_t stored = 0;
            for(int k = 0; k < 3; ++k)
                stored += series.add_at_free_time(c.time, k, 0.0001);
            EXPECT_FALSE(series.add_at_free_time(INFINITY, 9, 0.0001));
            series.settle();
            std::vector<double> keys;
            for(const auto& e : series.entries)
                keys.push_back(e.first);
            EXPECT_EQ(stored, c.keys.size()) << c.time;
            ASSERT_EQ(keys.size(), c.keys.size()) << c.time;
            for(size_t i = 0; i < keys.size(); ++i)
                EXPECT_DOUBLE_EQ(keys[i], c.keys[i]) << c.time << " " << i;
        }
}

} // namespace
