// Time series: ordered insertion with the first value per time kept, the
// exact-time look-up that walks from where it last stopped, and copies.
#include "recording/norv_data.h"

#include <gtest/gtest.h>

#include <memory>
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

} // namespace
