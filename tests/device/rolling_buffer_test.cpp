/*
 * Checks a ring of `std::any` values that keeps one slot free, so capacity n holds at most n-1
 * entries and a store into a full ring drops the oldest. Most tests store ascending ints, then
 * read the ring back oldest first and compare it with the expected run of numbers. Capacity
 * changes, clearing, pausing and copying are each tried on a ring that has been filled or has
 * wrapped. The last test runs a writer thread against reads and resizes on the test's own thread.
 */
#include "device/rolling_buffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using Utility::RollingBuffer;

namespace {

// Index 0 is the oldest entry, and the walk ends only when getEntry returns nothing. An entry
// without a value becomes -1, which no test stores, so it shows up as a mismatch.
std::vector<int> contents(const RollingBuffer& buffer)
{
    std::vector<int> values;
    for(size_t i = 0;; ++i)
    {
        auto entry = buffer.getEntry(i);
        if(!entry)
            break;
        values.push_back(entry->has_value() ? std::any_cast<int>(*entry) : -1);
    }
    return values;
}

std::vector<int> range(int first, int last)
{
    std::vector<int> values;
    for(int v = first; v <= last; ++v)
        values.push_back(v);
    return values;
}

// Both ends are included; with last below first nothing is stored, which is how the "empty ring"
// case (1 to 0) stays empty.
void fill(RollingBuffer& buffer, int first, int last)
{
    for(int v = first; v <= last; ++v)
        buffer.addData(std::any(v));
}

} // namespace

TEST(RollingBuffer, DefaultKeepsOneSlotFreeAndWraps)
{
    RollingBuffer buffer;
    EXPECT_EQ(buffer.count(), 0u);
    EXPECT_EQ(buffer.capacity(), 10000u);
    EXPECT_FALSE(buffer.getEntry(0));

    fill(buffer, 1, 9999);
    EXPECT_EQ(buffer.count(), 9999u);
    EXPECT_EQ(std::any_cast<int>(*buffer.getEntry(0)), 1);

    fill(buffer, 10000, 10000);
    EXPECT_EQ(buffer.count(), 9999u);
    EXPECT_EQ(std::any_cast<int>(*buffer.getEntry(0)), 2) << "the oldest entry is dropped";
    EXPECT_EQ(std::any_cast<int>(*buffer.getEntry(9998)), 10000);
    EXPECT_FALSE(buffer.getEntry(9999)) << "getEntry(count) returns nothing";

    // Many turns of the ring keep the newest 9999 in order.
    fill(buffer, 10001, 35000);
    // 35000 - 9998 = 25002, and 25002 to 35000 is 9999 values.
    EXPECT_EQ(contents(buffer), range(35000 - 9998, 35000));
}

TEST(RollingBuffer, TinyCapacities)
{
    RollingBuffer two;
    two.resize(2);
    for(int v = 1; v <= 5; ++v)
    {
        two.addData(std::any(v));
        EXPECT_EQ(contents(two), std::vector<int>{v});
    }

    RollingBuffer one;
    one.resize(1);
    // With a single slot, and that one kept free, no store can leave an entry.
    fill(one, 1, 5);
    EXPECT_EQ(one.count(), 0u);
    EXPECT_FALSE(one.getEntry(0));

    // resize(0) must not leave a ring that divides by zero: it acts as 1.
    RollingBuffer zero;
    fill(zero, 1, 3);
    zero.resize(0);
    EXPECT_EQ(zero.capacity(), 1u);
    fill(zero, 4, 6);
    EXPECT_EQ(zero.count(), 0u);
    RollingBuffer constructedZero(0);
    fill(constructedZero, 1, 3);
    EXPECT_EQ(constructedZero.count(), 0u);
}

TEST(RollingBuffer, ClearRestartsAtSlotZero)
{
    RollingBuffer buffer(5);
    fill(buffer, 1, 7); // wrapped
    buffer.clear();
    EXPECT_EQ(buffer.count(), 0u);
    EXPECT_FALSE(buffer.getEntry(0));
    fill(buffer, 8, 8);
    EXPECT_EQ(contents(buffer), std::vector<int>{8});
    // 8 to 12 are five values for four usable slots, so the 8 stored after the clear is dropped.
    fill(buffer, 9, 12);
    EXPECT_EQ(contents(buffer), range(9, 12));
}

TEST(RollingBuffer, Resize)
{
    struct Case
    {
        const char*      name;
        size_t           capacity;
        int              stored;
        size_t           newCapacity;
        // The newest min(held, newCapacity - 1) values. For 25 stores at capacity 10 the ring
        // holds 17 to 25, and a resize to 4 leaves 23 to 25.
        std::vector<int> kept;
    };
    const Case cases[] = {
        {"grow keeps all in order", 10000, 5, 100, range(1, 5)},
        {"shrink full ring keeps newest n-1", 10000, 9999, 100, range(9901, 9999)},
        {"shrink wrapped ring", 10, 25, 4, range(23, 25)},
        {"shrink to exactly count keeps n-1", 10, 6, 6, range(2, 6)},
        {"shrink to count+1 keeps all", 10, 6, 7, range(1, 6)},
        {"grow wrapped ring", 4, 9, 8, range(7, 9)},
        {"empty ring", 10, 0, 3, {}},
    };
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RollingBuffer buffer(c.capacity);
        fill(buffer, 1, c.stored);
        buffer.resize(c.newCapacity);
        EXPECT_EQ(buffer.capacity(), c.newCapacity);
        EXPECT_EQ(contents(buffer), c.kept);

        // The ring carries on normally afterwards.
        fill(buffer, 1000, 1000 + int(c.newCapacity));
        // The fill stores newCapacity + 1 values and newCapacity - 1 fit, so the first two are
        // gone: at capacity 4, 1000 to 1004 leaves 1002 to 1004.
        EXPECT_EQ(contents(buffer), range(1000 + 2, 1000 + int(c.newCapacity)));
    }

    // After shrinking 10000 -> 100 the next store keeps the count at 99.
    RollingBuffer full;
    fill(full, 1, 9999);
    full.resize(100);
    fill(full, 10000, 10000);
    EXPECT_EQ(full.count(), 99u);
    EXPECT_EQ(contents(full), range(9902, 10000));
}

TEST(RollingBuffer, ResizeToSameCapacityOrTooLargeChangesNothing)
{
    RollingBuffer buffer(8);
    fill(buffer, 1, 11); // wrapped: oldest index not 0
    const auto before = contents(buffer);
    buffer.resize(8);
    EXPECT_EQ(contents(buffer), before);
    // The write position is unchanged too: the next value follows on.
    fill(buffer, 12, 12);
    // Seven entries fit: 5 to 11 were held, and 12 pushes out the 5.
    EXPECT_EQ(contents(buffer), range(6, 12));

    // A refused size must leave capacity and contents as they were, which the next two checks
    // confirm.
    EXPECT_THROW(buffer.resize(size_t(RollingBuffer::MAX_CAPACITY) + 1), std::length_error);
    EXPECT_EQ(buffer.capacity(), 8u);
    EXPECT_EQ(contents(buffer), range(6, 12));
}

TEST(RollingBuffer, PauseDropsStoresAndResumesInPlace)
{
    RollingBuffer buffer(10);
    fill(buffer, 1, 3);
    buffer.setPaused(true);
    EXPECT_TRUE(buffer.isPaused());
    fill(buffer, 4, 20);
    EXPECT_EQ(contents(buffer), range(1, 3));
    buffer.setPaused(false);
    fill(buffer, 21, 22);
    EXPECT_EQ(contents(buffer), (std::vector<int>{1, 2, 3, 21, 22}));
}

TEST(RollingBuffer, CopyKeepsContentsAndSource)
{
    RollingBuffer source(6);
    fill(source, 1, 8);
    // Paused only after the fill, since a paused ring drops its stores.
    source.setPaused(true);

    RollingBuffer copy(source);
    EXPECT_EQ(contents(copy), range(4, 8));
    EXPECT_TRUE(copy.isPaused());

    RollingBuffer assigned;
    const RollingBuffer& constSource = source;
    assigned = std::move(constSource); // a const rvalue copies
    EXPECT_EQ(contents(assigned), range(4, 8));
    EXPECT_EQ(contents(source), range(4, 8));

    assigned = assigned;
    EXPECT_EQ(contents(assigned), range(4, 8));
}

TEST(RollingBuffer, CopyEntriesReadsAWindow)
{
    RollingBuffer buffer(6);
    fill(buffer, 1, 8); // entries 4..8
    // The leftover 99 shows that copyEntries replaces the vector's contents instead of appending
    // to them.
    std::vector<std::any> window{std::any(99)};
    EXPECT_EQ(buffer.copyEntries(1, 3, window), 3u);
    ASSERT_EQ(window.size(), 3u);
    EXPECT_EQ(std::any_cast<int>(window[0]), 5);
    EXPECT_EQ(std::any_cast<int>(window[2]), 7);
    // Entries 3 and 4 are all that is left from index 3, so a request for 100 yields 7 and 8.
    EXPECT_EQ(buffer.copyEntries(3, 100, window), 2u);
    EXPECT_EQ(std::any_cast<int>(window[1]), 8);
    // A start equal to the count is past the last entry: the result is 0 and the window is
    // emptied.
    EXPECT_EQ(buffer.copyEntries(5, 1, window), 0u);
    EXPECT_TRUE(window.empty());
}

// A reader bounded by getEntry's own check never sees a missing or torn
// value while the writer wraps and the frame thread resizes.
TEST(RollingBuffer, ConcurrentWriterReaderAndResize)
{
    RollingBuffer buffer(50);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for(int v = 0; v < 200000; ++v)
            buffer.addData(std::any(v));
        done = true;
    });
    size_t reads = 0, sizeStep = 0;
    std::vector<std::any> window;
    while(!done)
    {
        buffer.copyEntries(0, 64, window);
        // The writer stores ascending values, so a window taken as one consistent view must rise
        // strictly, whatever was dropped before it.
        for(size_t i = 1; i < window.size(); ++i)
            ASSERT_LT(std::any_cast<int>(window[i - 1]), std::any_cast<int>(window[i]));
        if(auto e = buffer.getEntry(buffer.count() / 2))
        {
            ASSERT_TRUE(e->has_value());
        }
        // Every 64th read changes the capacity, cycling through 10, 30, 50 and so on up to 130, so
        // the ring both shrinks and grows under the writer.
        if(++reads % 64 == 0)
            buffer.resize(10 + (sizeStep++ % 7) * 20);
    }
    writer.join();
    EXPECT_LE(buffer.count(), buffer.capacity() - 1);
}
