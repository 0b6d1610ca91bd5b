#include "device/rolling_buffer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Utility {

RollingBuffer::RollingBuffer(size_t capacity)
{
    if(capacity > MAX_CAPACITY)
        throw std::length_error("rolling buffer capacity too large");
    m_capacity = std::max<size_t>(capacity, 1);
}

RollingBuffer::RollingBuffer(const RollingBuffer& other)
{
    std::lock_guard<std::mutex> lock(other.m_lock);
    m_slots    = other.m_slots; // values are immutable: sharing them is a copy
    m_capacity = other.m_capacity;
    m_write    = other.m_write;
    m_oldest   = other.m_oldest;
    m_paused.store(other.m_paused.load());
}

RollingBuffer& RollingBuffer::operator=(const RollingBuffer& other)
{
    if(this == &other)
        return *this;
    std::vector<Slot> slots;
    size_t            capacity;
    uint32_t          write, oldest;
    {
        std::lock_guard<std::mutex> lock(other.m_lock);
        slots    = other.m_slots;
        capacity = other.m_capacity;
        write    = other.m_write;
        oldest   = other.m_oldest;
    }
    // The source's lock is released first: never two buffer locks at once.
    std::lock_guard<std::mutex> lock(m_lock);
    m_slots.swap(slots);
    m_capacity = capacity;
    m_write    = write;
    m_oldest   = oldest;
    m_paused.store(other.m_paused.load());
    return *this;
}

void RollingBuffer::store(Slot slot)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if(m_paused.load())
        return;

    if(m_write < m_slots.size())
        m_slots[m_write].swap(slot); // the old value is released after the lock
    else
    {
        // First pass through this slot. Grow geometrically, never past the capacity.
        if(m_slots.size() == m_slots.capacity())
            m_slots.reserve(std::min(m_capacity, std::max<size_t>(16, m_slots.size() * 2)));
        m_slots.push_back(std::move(slot));
    }

    m_write = uint32_t((size_t(m_write) + 1) % m_capacity);
    if(m_write == m_oldest)
        m_oldest = uint32_t((size_t(m_write) + 1) % m_capacity);
}

void RollingBuffer::addData(const std::any& value)
{
    if(!m_paused.load())
        store(std::make_shared<const std::any>(value));
}

void RollingBuffer::addData(std::any&& value)
{
    if(!m_paused.load())
        store(std::make_shared<const std::any>(std::move(value)));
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

    std::vector<Slot> slots; // destroyed after the lock is released
    std::lock_guard<std::mutex> lock(m_lock);
    if(m_capacity == n)
        return;

    const size_t c = countLocked();
    const size_t k = std::min(c, n);
    const size_t s = c < n ? 0 : c - n + 1;

    // Only the kept entries get slots; the rest are allocated as data arrives.
    slots.reserve(k); // may throw; nothing has changed yet
    for(size_t i = 0; i < k; ++i)
    {
        // When shrinking, the last slot copied is the uncounted one at the
        // write index, which may not exist yet.
        const size_t from = (m_oldest + s + i) % m_capacity;
        slots.push_back(from < m_slots.size() ? std::move(m_slots[from]) : Slot());
    }

    m_slots.swap(slots);
    m_capacity = n;
    m_oldest   = 0;
    m_write    = uint32_t(std::min(n - 1, c));
}

std::optional<std::any> RollingBuffer::getEntry(size_t i) const
{
    Slot slot;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if(i >= countLocked())
            return std::nullopt;
        slot = m_slots[(m_oldest + i) % m_capacity];
    }
    return slot ? *slot : std::any();
}

size_t RollingBuffer::copyEntries(size_t first, size_t maxCount, std::vector<std::any>& out) const
{
    out.clear();
    std::vector<Slot> window;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const size_t c = countLocked();
        if(first >= c)
            return 0;
        const size_t n = std::min(maxCount, c - first);
        window.reserve(n);
        for(size_t i = 0; i < n; ++i)
            window.push_back(m_slots[(m_oldest + first + i) % m_capacity]);
    }
    out.reserve(window.size());
    for(const Slot& slot : window)
        out.push_back(slot ? *slot : std::any());
    return window.size();
}

} // namespace Utility
