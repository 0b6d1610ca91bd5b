// Plot history of one data field: a ring of slots, each holding one std::any
// (for data stores a std::pair<std::any, double> of record and timestamp).
// The device thread appends; the frame thread counts, reads, clears, pauses
// and resizes. One slot always separates the newest entry from the oldest,
// so a ring of n slots keeps at most n - 1 entries.
//
// Slots are allocated as entries arrive (never past the capacity): a GNSS
// store holds 510 per-satellite buffers, which would take tens of MB before
// the first value if every slot existed from the start.
//
// A stored value never changes, so each slot shares it as an immutable
// object: a reader copies a window of pointers under the lock and the values
// after releasing it, and the writer is never held up by deep copies.
#pragma once

#include <any>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Utility {

class RollingBuffer
{
public:
    static constexpr size_t DEFAULT_CAPACITY = 10000;
    // The indexes are 32-bit; larger requests fail with std::length_error.
    static constexpr size_t MAX_CAPACITY = UINT32_MAX;

    RollingBuffer() = default;
    explicit RollingBuffer(size_t capacity);

    // Copies slots, indexes and the paused flag under the source's lock.
    // (A move from a const rvalue lands here too and copies.)
    RollingBuffer(const RollingBuffer& other);
    RollingBuffer& operator=(const RollingBuffer& other);

    // Stores one entry, dropping the oldest when full; nothing while paused.
    void addData(const std::any& value);
    void addData(std::any&& value);

    uint32_t count() const;
    size_t   capacity() const;
    // Forgets all entries; the slots keep their values until overwritten.
    void     clear();
    // Changes the capacity to n slots keeping the newest entries (growing
    // keeps all, shrinking keeps the newest n - 1). n = 0 is taken as 1: a
    // ring without slots would divide by zero. Throws std::length_error above
    // MAX_CAPACITY and propagates allocation failures; either way the buffer
    // is left as it was.
    void     resize(size_t n);

    void setPaused(bool paused) { m_paused.store(paused); }
    bool isPaused() const { return m_paused.load(); }

    // Copy of entry i (0 the oldest), nothing when i is at or past the count.
    std::optional<std::any> getEntry(size_t i) const;
    // Copies up to maxCount entries starting at entry `first` into `out`
    // (replacing its contents) in one hold of the lock, so a view reads a
    // whole plot window without taking the lock once per point. Returns the
    // number copied.
    size_t copyEntries(size_t first, size_t maxCount, std::vector<std::any>& out) const;

private:
    using Slot = std::shared_ptr<const std::any>; // null: never written

    uint32_t countLocked() const;
    void     store(Slot slot);

    mutable std::mutex    m_lock;
    // Slots that exist so far; grows up to m_capacity as entries arrive.
    // Invariant: m_write <= m_slots.size(), and every counted entry's slot exists.
    std::vector<Slot>     m_slots;
    size_t                m_capacity = DEFAULT_CAPACITY;
    uint32_t              m_write = 0;
    uint32_t              m_oldest = 0;
    std::atomic<bool>     m_paused{false};
};

} // namespace Utility
