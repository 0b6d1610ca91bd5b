// One recorded quantity keyed by time: entries kept in strictly increasing
// time order, appended in constant time when values arrive in order, placed
// by a short walk from the last insertion when one arrives late. The first
// value stored for a time wins; later ones for the same time are dropped.
// Keys are finite: a time that is no number or infinite is refused, since it
// would break the order for every entry after it.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

template<class T>
class Timeseries
{
public:
    using Entry    = std::pair<double, T>;
    using Iterator = typename std::vector<Entry>::iterator;

    // Where the last exact-time look-up stopped (NORV_Data::get_data_at_time).
    size_t lookup_index = 0;
    std::vector<Entry> entries;
    // The entry the last addition stored or matched; meaningful only while
    // entries is not empty.
    Iterator insert_cursor{};

    Timeseries() = default;
    // A copy's cursor must point into its own entries, not the source's.
    Timeseries(const Timeseries& other)
        : lookup_index(other.lookup_index), entries(other.entries), insert_cursor(cursorLike(other))
    {}
    Timeseries& operator=(const Timeseries& other)
    {
        if(this != &other)
        {
            lookup_index  = other.lookup_index;
            entries       = other.entries;
            insert_cursor = cursorLike(other);
        }
        return *this;
    }
    Timeseries(Timeseries&&) noexcept            = default;
    Timeseries& operator=(Timeseries&&) noexcept = default;

    // False when nothing was stored: the time is taken already or not finite.
    bool add_entry(double time, const T& value)
    {
        // Almost every value comes after the last one and fits the storage:
        // appended without the walk.
        if(!entries.empty() && time > entries.back().first && entries.size() < entries.capacity() &&
           time <= std::numeric_limits<double>::max())
        {
            entries.emplace_back(time, value);
            insert_cursor = entries.end() - 1;
            return true;
        }
        if(!std::isfinite(time))
            return false;
        if(entries.empty())
        {
            entries.emplace_back(time, value);
            insert_cursor = entries.begin();
            return true;
        }
        Iterator position = locate(time);
        if(position != entries.end() && position->first == time)
            return false;
        insert_before(position, time, value);
        return true;
    }

    double time_at_index(size_t index) const { return entries.at(index).first; }

    // Replaces the destination's entries by this series' entries.
    void copy_to(Timeseries& destination) const
    {
        if(&destination == this)
            return;
        destination.clear();
        destination.entries.reserve(entries.size());
        for(const Entry& entry : entries)
            destination.add_entry(entry.first, entry.second);
    }

    // Room for n entries; insert_cursor keeps pointing at its entry.
    void reserve(size_t n)
    {
        if(entries.empty())
        {
            entries.reserve(n);
            return;
        }
        const auto index = insert_cursor - entries.begin();
        entries.reserve(n);
        insert_cursor = entries.begin() + index;
    }

    // Destroys every entry; the storage is kept for the next fill.
    void clear()
    {
        entries.clear();
        lookup_index = 0;
    }

    // The first entry whose time is not below time (or the end), found by
    // walking from the entry after insert_cursor; the cursor rests there.
    // Only for a series that has entries.
    Iterator locate(double time)
    {
        Iterator position = insert_cursor + 1;
        const Iterator first = entries.begin();
        const Iterator last  = entries.end();
        while(position != last && time > position->first)
            ++position;
        while(position != first && (position - 1)->first >= time)
            --position;
        insert_cursor = position;
        return position;
    }

    // Inserts at a position that locate() returned for this time.
    void insert_before(Iterator position, double time, const T& value)
    {
        const auto index = position - entries.begin();
        entries.emplace(position, time, value);
        insert_cursor = entries.begin() + index;
    }

private:
    Iterator cursorLike(const Timeseries& other)
    {
        if(other.entries.empty() || entries.empty())
            return Iterator{};
        const auto index = other.insert_cursor - const_cast<Timeseries&>(other).entries.begin();
        return entries.begin() + (index >= 0 && size_t(index) < entries.size() ? index : 0);
    }
};
