// Fixed-capacity rings: every queue and history of the ZR7 library. A full
// ring overwrites its oldest element; nothing allocates after construction.
#pragma once

#include <cassert>
#include <cstdint>

#include "simulations/navmath/navigation_types.h"

// What code receives by reference: the ring without its storage.
template<class T>
class RingBufferBase
{
public:
    uint64_t head  = 0;  // slot of the oldest element
    uint64_t tail  = 0;  // slot the next push_back writes
    uint64_t count = 0;
    uint64_t total = 0;  // push_back calls since the last clear or assignment
    T**      slots   = nullptr;
    T*       storage = nullptr;
    uint64_t capacity = 0;

    RingBufferBase(const RingBufferBase&) = delete;

    // Same elements, oldest first; the slots stay this ring's own.
    RingBufferBase& operator=(const RingBufferBase& other)
    {
        if (this == &other)
            return *this;
        clear();
        for (uint64_t i = 0; i < other.count; ++i)
            push_back(other[static_cast<int64_t>(i)]);
        return *this;
    }

    void push_back(const T& element)
    {
        *slots[tail] = element;
        tail         = next(tail);
        if (count < capacity)
            ++count;
        else
            head = next(head);
        ++total;
    }

    // Element i counted from the oldest, 0 <= i < count.
    T&       operator[](int64_t i) { return *slots[slot_of(i)]; }
    const T& operator[](int64_t i) const { return *slots[slot_of(i)]; }

    // Drops the oldest element (count > 0); its value stays in its slot.
    void pop_front()
    {
        assert(count > 0);
        head = next(head);
        --count;
    }

    // Drops the newest element (count > 0); its value stays in its slot.
    void pop_back()
    {
        assert(count > 0);
        tail = tail == 0 ? capacity - 1 : tail - 1;
        --count;
    }

    // Element values stay in their slots.
    void clear()
    {
        head  = 0;
        tail  = 0;
        count = 0;
        total = 0;
    }

protected:
    RingBufferBase() = default;

private:
    uint64_t next(uint64_t slot) const { return slot + 1 == capacity ? 0 : slot + 1; }

    // (head + i) modulo capacity without a division: head < capacity and
    // i < count <= capacity.
    uint64_t slot_of(int64_t i) const
    {
        assert(i >= 0 && static_cast<uint64_t>(i) < count);
        const uint64_t slot = head + static_cast<uint64_t>(i);
        return slot >= capacity ? slot - capacity : slot;
    }
};

template<class T, uint64_t N>
class RingBuffer : public RingBufferBase<T>
{
    static_assert(N > 0, "a ring holds at least one element");

public:
    RingBuffer() { bind(); }
    RingBuffer(const RingBuffer& other) : RingBufferBase<T>()
    {
        bind();
        RingBufferBase<T>::operator=(other);
    }
    RingBuffer& operator=(const RingBuffer& other)
    {
        RingBufferBase<T>::operator=(other);
        return *this;
    }
    using RingBufferBase<T>::operator=;

private:
    void bind()
    {
        this->capacity = N;
        this->storage  = elements_;
        for (uint64_t i = 0; i < N; ++i)
            slot_table_[i] = &elements_[i];
        this->slots = slot_table_;
    }

    T* slot_table_[N];
    T  elements_[N] = {};
};

template<class T>
struct TimestampedRingBufferElement
{
    Navigation::Time time;  // when the producer queued it
    T                value;
};
