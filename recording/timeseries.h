// One recorded quantity keyed by time: entries kept in strictly increasing
// time order, appended in constant time when values arrive in order, placed
// by a short walk from the last insertion when one arrives late. The first
// value stored for a time wins; later ones for the same time are dropped.
// Keys are finite: a time that is no number or infinite is refused, since it
// would break the order for every entry after it.
//
// A reader that fills many entries at once gathers instead (gather() ...
// settle()): a late entry is appended to a run of its own and the runs are
// merged as they grow, so a file whose times jump back costs about as much
// as one in time order instead of shifting every later entry for each late
// one. Until settle() entries is in arrival order; latest() and contains()
// answer as for the ordered series, and the result after settle() is the
// one the walk above gives. From the first late entry on, fingerprints of the
// times held are kept in a hash table (four bytes a time), so that a late time
// that is new, nearly every one, is known as such by one probe instead of a
// binary search of every run (in a random order those searches' cache misses
// grew faster than the file). The fingerprints are keyed by a secret of the
// process: with a public mixer a file's author could choose times that all
// share one fingerprint, and each would walk all the others.
#pragma once

#include "app/keyed_hash.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

// Fingerprints of a set of finite times (0 and -0 one time), four bytes a
// time: a time whose fingerprint is missing is surely not in the set; one
// whose fingerprint is found is in it or, about once in 2^31 probes, shares
// the fingerprint of one that is. Open addressing, linear probes.
class TakenTimes
{
public:
    bool   empty() const { return m_slots.empty(); }
    size_t bytes() const { return m_slots.capacity() * sizeof(uint32_t); }

    // Room for n times without growing.
    void reserve(size_t n)
    {
        if(4 * n > 3 * m_slots.size())
            rehash(n);
    }

    void insert(double time)
    {
        reserve(m_count + 1);
        place(markOf(time));
        ++m_count;
    }

    bool mayHold(double time) const
    {
        if(m_slots.empty())
            return false;
        const uint32_t mark = markOf(time);
        const size_t   mask = m_slots.size() - 1;
        for(size_t i = startOf(mark) & mask; m_slots[i] != EMPTY; i = (i + 1) & mask)
            if(m_slots[i] == mark)
                return true;
        return false;
    }

    void clear()
    {
        std::vector<uint32_t>().swap(m_slots);
        m_count = 0;
    }

private:
    static constexpr uint32_t EMPTY = 0;

    // 31 bits of a keyed hash of the time (never 0, the empty slot).
    static uint32_t markOf(double time)
    {
        return uint32_t(Utility::KeyedDoubleHash()(time) >> 32) | 1u;
    }
    // The probe starts where the fingerprint says, so a larger table places
    // the fingerprints again from themselves.
    static size_t startOf(uint32_t mark) { return size_t(mark >> 1); }

    void place(uint32_t mark)
    {
        const size_t mask = m_slots.size() - 1;
        size_t       i    = startOf(mark) & mask;
        while(m_slots[i] != EMPTY)
            i = (i + 1) & mask;
        m_slots[i] = mark;
    }

    // At most three quarters of the slots in use; a power of two of them.
    void rehash(size_t n)
    {
        size_t size = 16;
        while(3 * size < 4 * n)
            size *= 2;
        std::vector<uint32_t> old(size, EMPTY);
        old.swap(m_slots);
        for(const uint32_t mark : old)
            if(mark != EMPTY)
                place(mark);
    }

    std::vector<uint32_t> m_slots;
    size_t                m_count = 0;
};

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
        : lookup_index(other.lookup_index), entries(other.entries), insert_cursor(cursorLike(other)),
          m_runs(other.m_runs), m_gathering(other.m_gathering), m_latest(other.m_latest),
          m_touched(other.m_touched), m_taken(other.m_taken)
    {}
    Timeseries& operator=(const Timeseries& other)
    {
        if(this != &other)
        {
            lookup_index  = other.lookup_index;
            entries       = other.entries;
            insert_cursor = cursorLike(other);
            m_runs        = other.m_runs;
            m_gathering   = other.m_gathering;
            m_latest      = other.m_latest;
            m_touched     = other.m_touched;
            m_taken       = other.m_taken;
            forgetFreeTimes();
        }
        return *this;
    }
    Timeseries(Timeseries&&) noexcept            = default;
    Timeseries& operator=(Timeseries&&) noexcept = default;

    // False when nothing was stored: the time is taken already or not finite.
    bool add_entry(double time, const T& value)
    {
        if(m_gathering)
        {
            // As a rule later than everything, with room: appended at once.
            if(m_runs.empty() && !entries.empty() && time > entries.back().first &&
               entries.size() < entries.capacity() && time <= std::numeric_limits<double>::max())
            {
                entries.emplace_back(time, value);
                m_latest  = entries.size() - 1;
                m_touched = time;
                if(!m_taken.empty())
                    m_taken.insert(time);
                return true;
            }
            return gatherEntry(time, value);
        }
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

    // Stores value at the first free time of time, time + step, ... (the
    // next double up where the step is below the spacing of doubles); false
    // when no finite time is free. Every taken time a search passes learns
    // where that search ended, so a later search from any of them jumps
    // there: runs of taken times are walked about once in all, whatever
    // times are asked for and in what order.
    bool add_at_free_time(double time, const T& value, double step)
    {
        if(!std::isfinite(time))
            return false;
        if(!(step == m_freeStep))
        {
            m_freeAfter.clear();
            m_freeStep = step;
        }
        m_freePath.clear();
        while(contains(time))
        {
            m_freePath.push_back(time);
            const auto jump = m_freeAfter.find(time);
            if(jump != m_freeAfter.end())
                time = jump->second;
            else
            {
                const double later = time + step;
                time               = later != time ? later : std::nextafter(time, INFINITY);
            }
            if(!std::isfinite(time))
                break;
        }
        for(const double taken : m_freePath)
            m_freeAfter[taken] = time;
        return std::isfinite(time) && add_entry(time, value);
    }

    // The entry with the largest time, or null.
    Entry* latest()
    {
        if(entries.empty())
            return nullptr;
        return m_gathering ? &entries[m_latest] : &entries.back();
    }
    const Entry* latest() const { return const_cast<Timeseries*>(this)->latest(); }

    // Whether an entry has exactly this time.
    bool contains(double time) const
    {
        if(!m_gathering)
            return holds(entries.begin(), entries.end(), time);
        // Most late times are new: a missing fingerprint says so at once.
        if(!m_taken.empty() && !m_taken.mayHold(time))
            return false;
        for(size_t run = 0; run <= m_runs.size(); ++run)
        {
            const auto first = entries.begin() + std::ptrdiff_t(runStart(run));
            const auto last  = entries.begin() + std::ptrdiff_t(runStart(run + 1));
            if(first != last && time >= first->first && time <= (last - 1)->first && holds(first, last, time))
                return true;
        }
        return false;
    }

    // From now on additions are gathered (see the top of this file); the
    // entries held are the first run.
    void gather()
    {
        if(m_gathering)
            return;
        m_gathering = true;
        m_runs.clear();
        m_taken.clear();
        m_latest = entries.empty() ? 0 : entries.size() - 1;
        if(!entries.empty())
            m_touched = entries.back().first;
    }

    // Merges what was gathered into time order; insert_cursor rests on the
    // entry the last addition stored or matched.
    void settle()
    {
        if(!m_gathering)
            return;
        while(!m_runs.empty())
            mergeTop();
        std::vector<size_t>().swap(m_runs);
        m_taken.clear();
        m_gathering = false;
        // What the read's searches learnt is only worth its memory during the read.
        forgetFreeTimes();
        if(!entries.empty())
        {
            insert_cursor = std::lower_bound(entries.begin(), entries.end(), m_touched, before);
            if(insert_cursor == entries.end())
                --insert_cursor;
        }
    }

    bool gathering() const { return m_gathering; }

    // Bytes of memory the series' entries and what its searches for free
    // times learnt (a node and a bucket per time) hold; room reserved for
    // entries not yet stored is left out.
    size_t held_bytes() const
    {
        return entries.size() * sizeof(Entry) + m_freeAfter.size() * (sizeof(Entry) + 2 * sizeof(void*)) +
               m_freeAfter.bucket_count() * sizeof(void*) + m_freePath.capacity() * sizeof(double) +
               m_taken.bytes();
    }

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

    // Room for n entries; insert_cursor keeps pointing at its entry (while
    // gathering it is set only by settle()).
    void reserve(size_t n)
    {
        if(entries.empty() || m_gathering)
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
        m_runs.clear();
        m_latest = 0;
        m_taken.clear();
        forgetFreeTimes();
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
    // A late run shorter than this takes late entries in their place.
    static constexpr size_t SHORT_RUN = 16;
    static bool before(const Entry& a, double time) { return a.first < time; }
    template<class It>
    static bool holds(It first, It last, double time)
    {
        const It at = std::lower_bound(first, last, time, before);
        return at != last && at->first == time;
    }

    size_t runStart(size_t run) const
    {
        if(run == 0)
            return 0;
        return run <= m_runs.size() ? m_runs[run - 1] : entries.size();
    }

    bool gatherEntry(double time, const T& value)
    {
        if(!std::isfinite(time))
            return false;
        m_touched = time;
        if(entries.empty() || time > entries[m_latest].first)
        {
            // Later than everything: it extends the last run.
            entries.emplace_back(time, value);
            m_latest = entries.size() - 1;
            if(!m_taken.empty())
                m_taken.insert(time);
            balance();
            return true;
        }
        if(m_taken.empty())
        {
            // The first late entry: from now on every time held is hashed.
            m_taken.reserve(entries.size() + 1);
            for(const Entry& entry : entries)
                m_taken.insert(entry.first);
        }
        if(contains(time))
            return false;
        m_taken.insert(time);
        // Late: it extends the last run when it follows that run's last
        // entry; a short late run takes it in its place (in a random order
        // most runs would hold an entry or two, each a merge); else it
        // starts a run of its own.
        if(!(time > entries.back().first))
        {
            const size_t top = runStart(m_runs.size());
            if(m_runs.empty() || entries.size() - top >= SHORT_RUN)
                m_runs.push_back(entries.size());
            else
            {
                const auto   first = entries.begin() + std::ptrdiff_t(top);
                const size_t at    = size_t(std::lower_bound(first, entries.end(), time, before) - entries.begin());
                entries.emplace_back(time, value);
                std::rotate(entries.begin() + std::ptrdiff_t(at), entries.end() - 1, entries.end());
                if(m_latest >= at)
                    ++m_latest;
                balance();
                return true;
            }
        }
        entries.emplace_back(time, value);
        balance();
        return true;
    }

    // Keeps the runs' lengths shrinking fast enough towards the last one that
    // there are few runs to search and every entry is moved by few merges.
    void balance()
    {
        while(!m_runs.empty())
        {
            const size_t n    = m_runs.size() + 1;
            const size_t top  = runStart(n) - runStart(n - 1);
            const size_t next = runStart(n - 1) - runStart(n - 2);
            const bool   deep = n >= 3 && runStart(n - 2) - runStart(n - 3) <= next + top;
            if(next > top && !deep)
                return;
            mergeTop();
        }
    }

    // Merges the last two runs (their times are distinct: no order ties).
    void mergeTop()
    {
        const size_t start = runStart(m_runs.size() - 1);
        const size_t middle = m_runs.back();
        std::inplace_merge(entries.begin() + std::ptrdiff_t(start), entries.begin() + std::ptrdiff_t(middle),
                           entries.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
        m_runs.pop_back();
        m_latest = entries.size() - 1;
        for(size_t run = 0; run <= m_runs.size(); ++run)
        {
            const size_t last = runStart(run + 1);
            if(last > runStart(run) && entries[last - 1].first > entries[m_latest].first)
                m_latest = last - 1;
        }
    }

    // Runs after the first start at these indices (only while gathering).
    std::vector<size_t> m_runs;
    bool                m_gathering = false;
    size_t              m_latest    = 0; // index of the latest entry while gathering
    double              m_touched   = 0.0; // time the last gathered addition stored or matched
    // Every time held, from the first late addition of a gathering on.
    TakenTimes          m_taken;
    // add_at_free_time: for a taken time, where a search from it ended (all
    // times of the step between them taken); the step they hold for.
    std::unordered_map<double, double, Utility::KeyedDoubleHash> m_freeAfter;
    std::vector<double>                m_freePath;
    double                             m_freeStep = std::numeric_limits<double>::quiet_NaN();

    void forgetFreeTimes()
    {
        decltype(m_freeAfter)().swap(m_freeAfter);
        std::vector<double>().swap(m_freePath);
    }

    Iterator cursorLike(const Timeseries& other)
    {
        if(other.entries.empty() || entries.empty())
            return Iterator{};
        const auto index = other.insert_cursor - const_cast<Timeseries&>(other).entries.begin();
        return entries.begin() + (index >= 0 && size_t(index) < entries.size() ? index : 0);
    }
};
