// Plot history of one data field: a ring of slots guarded by one mutex. The
// device thread appends; the frame thread counts, reads, clears, pauses and
// resizes. One slot always separates the newest entry from the oldest, so a
// ring of n slots keeps at most n - 1 entries.
//
// Two kinds of slots:
// - typed: a buffer made for a record type (every data-store buffer) keeps
//   each record by value in a contiguous array beside a contiguous array of
//   time stamps. Storing copies the record's bytes into its slot: once the
//   slots exist nothing is allocated, and a reader copies a whole window
//   with two memcpy per array (copyWindow).
// - generic: a buffer without a record type keeps one std::any per slot.
// getEntry hands out a std::any either way: for typed slots it holds an
// Entry (the record in a std::any, and its time stamp).
//
// Slots are allocated as entries arrive, doubling up to the capacity: a GNSS
// store holds 510 per-satellite buffers, which would take hundreds of MB
// before the first value if every slot existed from the start. Once a
// buffer has wrapped, storing allocates nothing.
#pragma once

#include <any>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Utility {

// What a typed buffer needs to know of its record type.
struct RecordSlotType
{
    const std::type_info& type;
    size_t                size;
    // The record inside a holder, or null when it holds another type.
    const void* (*recordIn)(const std::any& value);
    // A holder with a copy of the record.
    std::any (*toAny)(const void* record);

    template<class T>
    bool is() const
    {
        return type == typeid(T);
    }
};

template<class T>
const RecordSlotType& recordSlotType()
{
    static_assert(std::is_trivially_copyable_v<T>, "typed slots copy records as bytes");
    static_assert(alignof(T) <= alignof(double), "typed slots are aligned for doubles");
    static const RecordSlotType type{
        typeid(T), sizeof(T), [](const std::any& value) -> const void* { return std::any_cast<T>(&value); },
        [](const void* record) { return std::any(*static_cast<const T*>(record)); }};
    return type;
}

class RollingBuffer
{
public:
    static constexpr size_t DEFAULT_CAPACITY = 10000;
    // The indexes are 32-bit; larger requests fail with std::length_error.
    static constexpr size_t MAX_CAPACITY = UINT32_MAX;

    // An entry of a data-store buffer: the record and its time stamp (ms).
    using Entry = std::pair<std::any, double>;

    // A reader's copy of a run of entries, oldest first. Keep one per
    // series and reuse it: once it has grown to the window's size, copying
    // into it allocates nothing.
    class Window
    {
    public:
        size_t size() const { return m_count; }
        bool   empty() const { return m_count == 0; }
        void   reset() { m_count = 0; }

        // Time stamps in ms, contiguous. NaN for a generic entry that is not an Entry.
        const double* times() const { return m_times.data(); }
        double        time(size_t i) const { return m_times[i]; }

        // The record type of the copied entries; null for generic slots.
        const RecordSlotType* recordType() const { return m_type; }
        template<class T>
        bool holds() const
        {
            // Readers ask per point: the type names are compared once.
            if(m_matched == &typeid(T))
                return true;
            if(!m_type || !m_type->is<T>())
                return false;
            m_matched = &typeid(T);
            return true;
        }
        // Entry i as record T; null past the end or when the entries are not T.
        template<class T>
        const T* record(size_t i) const
        {
            if(i >= m_count || !holds<T>())
                return nullptr;
            return std::launder(reinterpret_cast<const T*>(m_records.data() + i * m_stride));
        }
        // Entry i as record T, unchecked: only after holds<T>() and for i < size().
        template<class T>
        const T& recordAt(size_t i) const
        {
            return *std::launder(reinterpret_cast<const T*>(m_records.data() + i * m_stride));
        }
        // Entry i as getEntry would give it; nothing past the end.
        std::optional<std::any> entry(size_t i) const;

    private:
        friend class RollingBuffer;
        const RecordSlotType*  m_type = nullptr;
        mutable const std::type_info* m_matched = nullptr; // a T that m_type was found to be
        size_t                 m_stride = 0;
        size_t                 m_count = 0;
        std::vector<double>    m_times;
        std::vector<uint8_t>   m_records;
        std::vector<std::any>  m_values; // generic slots
    };

    // A generic buffer.
    RollingBuffer() = default;
    explicit RollingBuffer(size_t capacity);
    // A typed buffer for records of `type`.
    explicit RollingBuffer(const RecordSlotType& type, size_t capacity = DEFAULT_CAPACITY);

    // Copies slots, indexes and the paused flag under the source's lock.
    // (A move from a const rvalue lands here too and copies.)
    RollingBuffer(const RollingBuffer& other);
    RollingBuffer& operator=(const RollingBuffer& other);

    // Stores one entry, dropping the oldest when full; nothing while paused.
    // A typed buffer given an Entry of its record type keeps it typed; any
    // other value turns it generic (its entries are kept as Entry values).
    void addData(const std::any& value);
    // The data-store path: stores (record, timestamp). A typed buffer copies
    // the record into its slot without allocating once it has its slots.
    void addRecord(const std::any& record, double timestamp);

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

    // The record type of a typed buffer; null for a generic one.
    const RecordSlotType* recordType() const;

    // Copy of entry i (0 the oldest), nothing when i is at or past the count.
    std::optional<std::any> getEntry(size_t i) const;
    // Copies up to maxCount entries starting at entry `first` into `out` as
    // getEntry gives them, in one hold of the lock. Returns the number copied.
    size_t copyEntries(size_t first, size_t maxCount, std::vector<std::any>& out) const;
    // Copies up to maxCount entries starting at entry `first` into `window`
    // in one hold of the lock (for typed slots: memcpy of the time stamps
    // and the records). Returns the number copied.
    size_t copyWindow(Window& window, size_t first = 0, size_t maxCount = SIZE_MAX) const;

private:
    size_t   stride() const;
    uint32_t countLocked() const;
    // Slot index of entry i; under the lock.
    size_t   slotOf(size_t i) const { return (m_oldest + i) % m_capacity; }
    // Makes sure the slot at the write index exists; under the lock.
    void     growForWrite();
    void     advance();
    std::any entryLocked(size_t slot) const;
    void     makeGenericLocked();

    mutable std::mutex    m_lock;
    const RecordSlotType* m_type = nullptr; // null: generic
    size_t                m_capacity = DEFAULT_CAPACITY;
    // Slots that exist so far; grows up to m_capacity as entries arrive.
    // Invariant: m_write <= m_slots, and every counted entry's slot exists.
    size_t                m_slots = 0;
    std::vector<double>   m_times;   // typed: one per slot
    std::vector<uint8_t>  m_records; // typed: stride bytes per slot
    std::vector<std::any> m_values;  // generic: one per slot
    uint32_t              m_write = 0;
    uint32_t              m_oldest = 0;
    std::atomic<bool>     m_paused{false};
};

} // namespace Utility
