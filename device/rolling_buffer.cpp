#include "device/rolling_buffer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Utility {

namespace {

// Slots are allocated in runs of at least this many (then doubling).
constexpr size_t FIRST_SLOTS = 64;

size_t strideOf(const RecordSlotType* type)
{
    return type ? (type->size + alignof(double) - 1) / alignof(double) * alignof(double) : 0;
}

} // namespace

//============================================================================
// Window
//============================================================================

std::optional<std::any> RollingBuffer::Window::entry(size_t i) const
{
    if(i >= m_count)
        return std::nullopt;
    if(m_type)
        return std::any(Entry(m_type->toAny(m_records.data() + i * m_stride), m_times[i]));
    return m_values[i];
}

//============================================================================
// RollingBuffer
//============================================================================

RollingBuffer::RollingBuffer(size_t capacity)
{
    if(capacity > MAX_CAPACITY)
        throw std::length_error("rolling buffer capacity too large");
    m_capacity = std::max<size_t>(capacity, 1);
}

RollingBuffer::RollingBuffer(const RecordSlotType& type, size_t capacity) : RollingBuffer(capacity)
{
    m_type = &type;
}

RollingBuffer::RollingBuffer(const RollingBuffer& other)
{
    std::lock_guard<std::mutex> lock(other.m_lock);
    m_type     = other.m_type;
    m_capacity = other.m_capacity;
    m_slots    = other.m_slots;
    m_times    = other.m_times;
    m_records  = other.m_records;
    m_values   = other.m_values;
    m_write    = other.m_write;
    m_oldest   = other.m_oldest;
    m_paused.store(other.m_paused.load());
}

RollingBuffer& RollingBuffer::operator=(const RollingBuffer& other)
{
    if(this == &other)
        return *this;
    RollingBuffer copy(other);
    // The source's lock is released first: never two buffer locks at once.
    std::lock_guard<std::mutex> lock(m_lock);
    m_type     = copy.m_type;
    m_capacity = copy.m_capacity;
    m_slots    = copy.m_slots;
    m_times.swap(copy.m_times);
    m_records.swap(copy.m_records);
    m_values.swap(copy.m_values);
    m_write  = copy.m_write;
    m_oldest = copy.m_oldest;
    m_paused.store(copy.m_paused.load());
    return *this;
}

size_t RollingBuffer::stride() const { return strideOf(m_type); }

void RollingBuffer::growForWrite()
{
    if(m_write < m_slots)
        return;
    // First pass through this slot: grow geometrically, never past the capacity.
    const size_t slots = std::min(m_capacity, std::max(FIRST_SLOTS, m_slots * 2));
    if(m_type)
    {
        m_times.resize(slots);
        m_records.resize(slots * stride());
    }
    else
        m_values.resize(slots);
    m_slots = slots;
}

void RollingBuffer::advance()
{
    m_write = uint32_t((size_t(m_write) + 1) % m_capacity);
    if(m_write == m_oldest)
        m_oldest = uint32_t((size_t(m_write) + 1) % m_capacity);
}

void RollingBuffer::makeGenericLocked()
{
    if(!m_type)
        return;
    // Entries of another type cannot share typed slots: keep every slot as
    // an Entry holder instead. Data stores never get here (one record type
    // per key); it keeps odd callers from losing what was stored.
    std::vector<std::any> values(m_slots);
    for(size_t s = 0; s < m_slots; ++s)
        values[s] = std::any(Entry(m_type->toAny(m_records.data() + s * stride()), m_times[s]));
    m_values.swap(values);
    std::vector<double>().swap(m_times);
    std::vector<uint8_t>().swap(m_records);
    m_type = nullptr;
}

void RollingBuffer::addRecord(const std::any& record, double timestamp)
{
    if(m_paused.load())
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    if(m_paused.load())
        return;
    try
    {
        if(m_type)
        {
            if(const void* bytes = m_type->recordIn(record))
            {
                growForWrite();
                std::memcpy(m_records.data() + size_t(m_write) * stride(), bytes, m_type->size);
                m_times[m_write] = timestamp;
                advance();
                return;
            }
            makeGenericLocked();
        }
        growForWrite();
        m_values[m_write] = std::any(Entry(record, timestamp));
        advance();
    }
    catch(const std::bad_alloc&)
    {
        // No room for a new slot: this entry is dropped, the buffer stays as it was.
    }
}

void RollingBuffer::addData(const std::any& value)
{
    if(m_paused.load())
        return;
    if(const Entry* entry = std::any_cast<Entry>(&value))
    {
        std::unique_lock<std::mutex> lock(m_lock);
        if(m_type && m_type->recordIn(entry->first))
        {
            lock.unlock();
            addRecord(entry->first, entry->second);
            return;
        }
    }
    std::lock_guard<std::mutex> lock(m_lock);
    if(m_paused.load())
        return;
    try
    {
        makeGenericLocked();
        growForWrite();
        m_values[m_write] = value;
        advance();
    }
    catch(const std::bad_alloc&)
    {
    }
}

uint32_t RollingBuffer::countLocked() const
{
    if(m_write >= m_oldest)
        return m_write - m_oldest;
    return uint32_t(size_t(m_write) + m_capacity - m_oldest);
}

uint32_t RollingBuffer::count() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return countLocked();
}

size_t RollingBuffer::capacity() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_capacity;
}

const RecordSlotType* RollingBuffer::recordType() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_type;
}

void RollingBuffer::clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_write  = 0;
    m_oldest = 0;
}

void RollingBuffer::resize(size_t n)
{
    n = std::max<size_t>(n, 1);
    if(n > MAX_CAPACITY)
        throw std::length_error("rolling buffer capacity too large");

    // Declared before the lock: the old slots are freed after it is released.
    std::vector<double>   times;
    std::vector<uint8_t>  records;
    std::vector<std::any> values;
    std::lock_guard<std::mutex> lock(m_lock);
    if(m_capacity == n)
        return;

    const size_t c = countLocked();
    const size_t k = std::min(c, n);
    const size_t s = c < n ? 0 : c - n + 1;
    const size_t w = stride();

    // Only the kept entries get slots; the rest are allocated as data
    // arrives. Allocation may throw: nothing has changed yet.
    if(m_type)
    {
        times.resize(k);
        records.resize(k * w);
    }
    else
        values.resize(k);
    for(size_t i = 0; i < k; ++i)
    {
        // When shrinking, the last slot copied is the uncounted one at the
        // write index, which may not exist yet.
        const size_t from = (m_oldest + s + i) % m_capacity;
        if(from >= m_slots)
            continue;
        if(m_type)
        {
            times[i] = m_times[from];
            std::memcpy(records.data() + i * w, m_records.data() + from * w, w);
        }
        else
            values[i] = std::move(m_values[from]);
    }

    m_times.swap(times);
    m_records.swap(records);
    m_values.swap(values);
    m_slots    = k;
    m_capacity = n;
    m_oldest   = 0;
    m_write    = uint32_t(std::min(n - 1, c));
}

std::any RollingBuffer::entryLocked(size_t slot) const
{
    if(m_type)
        return std::any(Entry(m_type->toAny(m_records.data() + slot * stride()), m_times[slot]));
    return m_values[slot];
}

std::optional<std::any> RollingBuffer::getEntry(size_t i) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    if(i >= countLocked())
        return std::nullopt;
    return entryLocked(slotOf(i));
}

size_t RollingBuffer::copyEntries(size_t first, size_t maxCount, std::vector<std::any>& out) const
{
    out.clear();
    // The holders are built after the lock is released.
    Window window;
    const size_t n = copyWindow(window, first, maxCount);
    out.reserve(n);
    for(size_t i = 0; i < n; ++i)
        out.push_back(*window.entry(i));
    return n;
}

size_t RollingBuffer::copyWindow(Window& window, size_t first, size_t maxCount) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    if(window.m_type != m_type)
        window.m_matched = nullptr;
    window.m_type   = m_type;
    window.m_stride = stride();
    window.m_count  = 0;
    const size_t c = countLocked();
    if(first >= c)
        return 0;
    const size_t n = std::min(maxCount, c - first);

    // The window only ever grows, so a warm reader allocates nothing.
    if(window.m_times.size() < n)
        window.m_times.resize(n);
    if(m_type)
    {
        const size_t w = window.m_stride;
        if(window.m_records.size() < n * w)
            window.m_records.resize(n * w);
        // Counted entries are contiguous in the ring: at most two runs.
        const size_t start = slotOf(first);
        const size_t run   = std::min(n, m_capacity - start);
        std::memcpy(window.m_times.data(), m_times.data() + start, run * sizeof(double));
        std::memcpy(window.m_records.data(), m_records.data() + start * w, run * w);
        if(run < n)
        {
            std::memcpy(window.m_times.data() + run, m_times.data(), (n - run) * sizeof(double));
            std::memcpy(window.m_records.data() + run * w, m_records.data(), (n - run) * w);
        }
    }
    else
    {
        if(window.m_values.size() < n)
            window.m_values.resize(n);
        for(size_t i = 0; i < n; ++i)
        {
            const std::any& value = m_values[slotOf(first + i)];
            window.m_values[i]    = value;
            const Entry* entry    = std::any_cast<Entry>(&value);
            window.m_times[i]     = entry ? entry->second : NAN;
        }
    }
    window.m_count = n;
    return n;
}

} // namespace Utility
