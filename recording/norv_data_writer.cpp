// Saving a model as a plain stream of data packets that the reader reads back
// with the same times: per group one packet for each entry of its time base,
// holding every series entry of exactly that time in the tables' write order.
//
// A save that fails says so: every write and the close are checked, and a
// truncating save writes beside the target and renames over it only once the
// new file is complete, so the old file survives a failed save.
//
// Sections: [packets] [groups] [model] [files] [entry points]
#include "recording/norv_data.h"
#include "app/file_replace.h"
#include "recording/norv_data_visit.h"
#include "protocol/generated/set_numbers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <filesystem>
#include <memory>
#include <system_error>
#include <type_traits>
#include <vector>

namespace {

namespace fs = std::filesystem;
using SharedStamp = norv::data_shared::GpsTimestamp;

template<class T>
struct IsList : std::false_type {};
template<class T>
struct IsList<std::vector<T>> : std::true_type {};

template<class T>
struct Tag
{
    using type = T;
};

//============================================================================
// [packets]
//============================================================================

// The stream's state keeps any failure; callers check it.
void writePacket(std::ofstream& stream, norv::PacketView& packet)
{
    norv_packet_finalize(&packet);
    stream.write(reinterpret_cast<const char*>(norv_packet_pointer(&packet)), norv_packet_total_length(&packet));
}

// One record as a field at the end of the packet; false (packet unchanged)
// when it does not fit. Inline: the reserve/commit round trip of
// PacketView::addField cost more per field than the record's own bytes.
template<class T>
inline bool putField(norv::PacketView& packet, const T& record, uint8_t field)
{
    uint8_t* const buffer = packet._buffer;
    const int      used   = buffer[NORV_INDEX_PAYLOAD_LENGTH];
    const int      room   = int(packet._buffer_length) - (used + NORV_HEADER_LENGTH + NORV_CHECKSUM_LENGTH) -
                     NORV_FIELD_HEADER_LENGTH;
    if(room < 0)
        return false;
    uint8_t* const      header = buffer + NORV_INDEX_PAYLOAD + used;
    velmora::Serializer serializer(header + NORV_FIELD_HEADER_LENGTH,
                                   size_t(std::min(room, int(NORV_FIELD_PAYLOAD_LENGTH_MAX))));
    serializer.insert(record);
    if(!serializer.isOk())
        return false;
    const int length = int(serializer.usedLength()) + NORV_FIELD_HEADER_LENGTH;
    header[0]        = uint8_t(length);
    header[1]        = field ? field : uint8_t(T::FIELD_DESCRIPTOR);
    buffer[NORV_INDEX_PAYLOAD_LENGTH] = uint8_t(used + length);
    return true;
}

// Packets written one by one to a stream through one packet buffer.
struct StreamSink
{
    std::ofstream& stream;

    void finish(norv::PacketView& packet) { writePacket(stream, packet); }
    void start(norv::PacketView& packet, uint8_t set) { packet.reset(set); }
};

// Packets go back to back into large blocks. A full block goes
// to the stream on a writer thread while the next one is built, so building
// and the kernel's copy overlap; only that thread touches the stream until
// flush() has waited for it.
//
// Given the file's descriptor, the writer thread also starts the disk write
// of what has reached the file every hundred megabytes or so. Otherwise
// closing or renaming over an old file waits for all of it to be started at
// the end, which grows faster than the file.
class BlockSink
{
public:
    BlockSink(std::ofstream& stream, int writeBehind) : m_stream(stream), m_writeBehind(writeBehind)
    {
        for(auto& block : m_blocks)
            block.resize(BLOCK_SIZE);
        try
        {
            m_writer = std::thread([this] { writeBlocks(); });
        }
        catch(const std::system_error&)
        {
            // No thread to be had: blocks are written in turn instead.
        }
    }
    ~BlockSink()
    {
        if(!m_writer.joinable())
            return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_work.notify_one();
        m_writer.join();
    }
    BlockSink(const BlockSink&)            = delete;
    BlockSink& operator=(const BlockSink&) = delete;

    // A packet is built in a small buffer that stays in the first-level
    // cache, then copied to the block: the checksum then reads bytes just
    // written there instead of waiting on block lines the writer thread
    // last held.
    void start(norv::PacketView& packet, uint8_t set) { norv_packet_create(&packet, m_packet, sizeof m_packet, set); }
    void finish(norv::PacketView& packet)
    {
        norv_packet_finalize(&packet);
        const size_t length = norv_packet_total_length(&packet);
        std::memcpy(m_blocks[m_current].data() + m_used, m_packet, length);
        m_used += length;
        if(BLOCK_SIZE - m_used < NORV_PACKET_LENGTH_MAX)
            handOver();
    }
    // Writes everything built so far and waits for it; false once a write failed.
    bool flush()
    {
        handOver();
        std::unique_lock<std::mutex> lock(m_mutex);
        m_idle.wait(lock, [this] { return m_pendingLength == 0; });
        return m_good;
    }
    // Writes bytes built elsewhere on the calling thread, after everything
    // before them; false once a write failed.
    bool writeDirect(const uint8_t* data, size_t length)
    {
        if(!flush())
            return false;
        try
        {
            m_stream.write(reinterpret_cast<const char*>(data), std::streamsize(length));
            m_good = m_stream.good();
        }
        catch(...)
        {
            m_good = false;
        }
        if(m_good && written(length))
        {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_startDiskWrite = true;
            }
            m_work.notify_one();
        }
        return m_good;
    }
    // Copies bytes built elsewhere into the blocks, written as they fill.
    void append(const uint8_t* data, size_t length)
    {
        while(length > 0)
        {
            const size_t n = std::min(length, BLOCK_SIZE - m_used);
            std::memcpy(m_blocks[m_current].data() + m_used, data, n);
            m_used += n;
            data += n;
            length -= n;
            if(m_used == BLOCK_SIZE)
                handOver();
        }
        // finish() relies on room for a whole packet.
        if(BLOCK_SIZE - m_used < NORV_PACKET_LENGTH_MAX)
            handOver();
    }
    // False once a write failed (known a block late).
    bool good() const { return m_good; }

private:
    static constexpr size_t BLOCK_SIZE         = size_t(1) << 20;
    static constexpr size_t WRITE_BEHIND_BYTES = size_t(96) << 20;

    // Counts bytes given to the stream; true when the disk write of what has
    // reached the file is due (only with a writer thread to start it).
    bool written(size_t length)
    {
        if(m_writeBehind < 0 || !m_writer.joinable())
            return false;
        m_unstarted += length;
        if(m_unstarted < WRITE_BEHIND_BYTES)
            return false;
        m_unstarted = 0;
        return true;
    }

    bool writeBlock(const std::vector<uint8_t>& block, size_t length)
    {
        try
        {
            m_stream.write(reinterpret_cast<const char*>(block.data()), std::streamsize(length));
            return m_stream.good();
        }
        catch(...)
        {
            return false; // a stream set to throw fails the save like any other
        }
    }

    // The current block goes to the writer once it has finished the previous
    // one; building goes on in the other block.
    void handOver()
    {
        if(m_used == 0)
            return;
        if(!m_writer.joinable())
        {
            if(m_good)
                m_good = writeBlock(m_blocks[m_current], m_used);
            m_used = 0;
            return;
        }
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_idle.wait(lock, [this] { return m_pendingLength == 0; });
            m_pending       = m_current;
            m_pendingLength = m_used;
        }
        m_work.notify_one();
        m_current ^= 1;
        m_used = 0;
    }

    void writeBlocks()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for(;;)
        {
            m_work.wait(lock, [this] { return m_stop || m_pendingLength != 0 || m_startDiskWrite; });
            if(m_startDiskWrite && m_pendingLength == 0 && !m_stop)
            {
                // Only starts the write; the data and the save's outcome do
                // not depend on it.
                m_startDiskWrite = false;
                lock.unlock();
                ::sync_file_range(m_writeBehind, 0, 0, SYNC_FILE_RANGE_WRITE);
                lock.lock();
                continue;
            }
            if(m_pendingLength == 0)
                return;
            const size_t block  = m_pending;
            const size_t length = m_pendingLength;
            lock.unlock();
            const bool good           = m_good && writeBlock(m_blocks[block], length);
            const bool startDiskWrite = good && written(length);
            lock.lock();
            m_good           = good;
            m_pendingLength  = 0;
            m_startDiskWrite = m_startDiskWrite || startDiskWrite;
            m_idle.notify_one();
        }
    }

    std::ofstream&          m_stream;
    const int               m_writeBehind;   // the file's descriptor, or -1
    size_t                  m_unstarted = 0; // bytes since a disk write was last started
    uint8_t                 m_packet[NORV_PACKET_LENGTH_MAX];
    std::vector<uint8_t>    m_blocks[2];
    size_t                  m_current = 0;
    size_t                  m_used    = 0;
    std::mutex              m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_idle;
    size_t                  m_pending        = 0;
    size_t                  m_pendingLength  = 0; // 0: the writer is idle
    bool                    m_stop           = false;
    bool                    m_startDiskWrite = false; // the writer starts the disk write when idle
    std::atomic<bool>       m_good{true};
    std::thread             m_writer; // last: starts once the rest is built
};

// Packets back to back in memory: the epochs of one stretch of a time base,
// built on any thread and written later in file order. Each packet is built
// in place at the end of the stretch, so its bytes are written once.
//
// A packet's checksum is written when the next packet is finished: reading
// a packet back right after its many small stores stalls until they reach
// the cache, which cost more than building the packet.
class ChunkSink
{
public:
    void start(norv::PacketView& packet, uint8_t set)
    {
        if(m_capacity - m_used < NORV_PACKET_LENGTH_MAX)
            grow();
        norv_packet_create(&packet, m_bytes.get() + m_used, NORV_PACKET_LENGTH_MAX, set);
    }
    void finish(norv::PacketView& packet)
    {
        writePendingChecksum();
        m_pending = m_used;
        m_used += norv_packet_total_length(&packet);
    }

    // The stretch's bytes, every checksum written.
    const uint8_t* data()
    {
        writePendingChecksum();
        return m_bytes.get();
    }
    size_t size() const { return m_used; }
    // Empties the stretch; its room is kept for the next one.
    void clear()
    {
        m_used    = 0;
        m_pending = NONE;
    }

private:
    static constexpr size_t NONE = ~size_t(0);

    void writePendingChecksum()
    {
        if(m_pending == NONE)
            return;
        norv::PacketView packet(m_bytes.get() + m_pending, m_used - m_pending);
        norv_packet_finalize(&packet);
        m_pending = NONE;
    }

    // Room for at least one more whole packet. New room is not zeroed: every
    // byte below m_used was written by a packet.
    void grow()
    {
        const size_t capacity = std::max<size_t>(2 * m_capacity, size_t(1) << 16);
        std::unique_ptr<uint8_t[]> larger(new uint8_t[capacity]);
        if(m_used)
            std::memcpy(larger.get(), m_bytes.get(), m_used);
        m_bytes    = std::move(larger);
        m_capacity = capacity;
    }

    std::unique_ptr<uint8_t[]> m_bytes;
    size_t                     m_capacity = 0;
    size_t                     m_used     = 0;
    size_t                     m_pending  = NONE; // the packet without checksum yet
};

// Adds a record; when it does not fit, the packet is finished and the record
// starts a continuation packet, led by the time-base record when repeat is
// set and one is given. A record larger than an empty packet is left out.
template<class Sink, class T, class Stamp>
inline void addRecord(Sink& sink, norv::PacketView& packet, const T& record, bool repeat, const Stamp* stamp,
                      uint8_t field)
{
    if(putField(packet, record, field))
        return;
    const uint8_t set = packet.descriptorSet();
    sink.finish(packet);
    sink.start(packet, set);
    if(stamp && repeat)
        putField(packet, *stamp, 0);
    putField(packet, record, field);
}

// One list or one record into the current packet, records in list order.
template<class Sink, class T, class Stamp>
inline void addValue(Sink& sink, norv::PacketView& packet, const T& value, bool repeat, const Stamp* stamp,
                     uint8_t field)
{
    if constexpr(IsList<T>::value)
    {
        for(const auto& record : value)
            addRecord(sink, packet, record, repeat, stamp, field);
    }
    else
        addRecord(sink, packet, value, repeat, stamp, field);
}

// The entry at exactly this time, or null. Looks only forward from the
// series' look-up index: entries and the times asked for both increase.
template<class T>
inline const T* atTime(const Timeseries<T>& series, double time, size_t& cursor)
{
    const auto&  entries = series.entries;
    const size_t n       = entries.size();
    size_t       i       = cursor;
    while(i < n && entries[i].first < time)
        ++i;
    if(i == n)
    {
        // Left on a valid entry for NORV_Data::get_data_at_time.
        cursor = n ? n - 1 : 0;
        return nullptr;
    }
    cursor = i;
    return entries[i].first == time ? &entries[i].second : nullptr;
}

template<class T>
inline const T* atTime(Timeseries<T>& series, double time)
{
    return atTime(series, time, series.lookup_index);
}

// Where a forward walk from the first entry stops for this time: the first
// entry not before it (entries are in increasing time order).
template<class T>
size_t cursorAt(const void* series, double time)
{
    const auto& entries = static_cast<const Timeseries<T>*>(series)->entries;
    return size_t(std::lower_bound(entries.begin(), entries.end(), time,
                                   [](const auto& entry, double t) { return entry.first < t; }) -
                  entries.begin());
}

// Every entry of a series in a packet of its own; lists that overflow go on
// in continuation packets without timestamp.
template<class T>
void writeEveryEntry(BlockSink& sink, norv::PacketView& packet, uint8_t set, const Timeseries<T>& series,
                     uint8_t field)
{
    for(const auto& entry : series.entries)
    {
        sink.start(packet, set);
        addValue(sink, packet, entry.second, false, static_cast<const SharedStamp*>(nullptr), field);
        sink.finish(packet);
    }
}

//============================================================================
// [groups] one packet per time-base entry
//============================================================================

template<class Stamp>
struct Epoch
{
    ChunkSink&        sink;
    norv::PacketView& packet;
    bool              repeat = false;
    const Stamp*      stamp  = nullptr;
    double            time   = 0.0;
};

// A series written into the epoch packet, in the order of its table row.
// Each builder walks the series with a cursor of its own.
template<class Stamp>
struct Step
{
    int         order;
    void        (*write)(Epoch<Stamp>&, const void*, size_t&);
    size_t      (*seek)(const void*, double);
    const void* series;
};

template<class Stamp, class T, uint8_t FIELD>
void writeAtTime(Epoch<Stamp>& epoch, const void* series, size_t& cursor)
{
    if(const T* value = atTime(*static_cast<const Timeseries<T>*>(series), epoch.time, cursor))
        addValue(epoch.sink, epoch.packet, *value, epoch.repeat, epoch.stamp, FIELD);
}

template<class Stamp>
std::vector<Step<Stamp>> inWriteOrder(std::vector<Step<Stamp>> steps)
{
    std::stable_sort(steps.begin(), steps.end(), [](const Step<Stamp>& a, const Step<Stamp>& b) { return a.order < b.order; });
    return steps;
}

// Epoch-packet rows: a write order of 1 or more; for GNSS only the records
// of the epoch packet itself (ephemerides and the per-entry lists follow in
// packets of their own).
constexpr int GNSS_EPOCH_LAST_ORDER = 11;

// Empty series are left out: most of the 54 filter series usually are.
#define NORV_DATA_WRITE_STEP(member, Type, field, role, copied, order) \
    if(order != 0 && !model.member.entries.empty())                    \
        steps.push_back({order, &writeAtTime<Stamp, Type, field>, &cursorAt<Type>, &model.member});
#define NORV_DATA_WRITE_GNSS_STEP(member, Type, field, role, counter, copied, order)   \
    if(order != 0 && order <= GNSS_EPOCH_LAST_ORDER && !model.member[r].entries.empty()) \
        steps.push_back({order, &writeAtTime<Stamp, Type, field>, &cursorAt<Type>, &model.member[r]});

template<class Stamp>
std::vector<Step<Stamp>> sensorSteps(NORV_Data& model)
{
    std::vector<Step<Stamp>> steps;
    NORV_DATA_SENSOR_SERIES(NORV_DATA_WRITE_STEP)
    return inWriteOrder(std::move(steps));
}

template<class Stamp>
std::vector<Step<Stamp>> filterSteps(NORV_Data& model)
{
    std::vector<Step<Stamp>> steps;
    NORV_DATA_FILTER_SERIES(NORV_DATA_WRITE_STEP)
    return inWriteOrder(std::move(steps));
}

template<class Stamp>
std::vector<Step<Stamp>> gnssSteps(NORV_Data& model, int r)
{
    std::vector<Step<Stamp>> steps;
    NORV_DATA_GNSS_SERIES(NORV_DATA_WRITE_GNSS_STEP)
    return inWriteOrder(std::move(steps));
}

#undef NORV_DATA_WRITE_GNSS_STEP
#undef NORV_DATA_WRITE_STEP

// Percentages of time-base entries written, in whole-point steps; the entry
// being finished does not count yet, so 100 is never reached.
class Progress
{
public:
    Progress(const std::function<void(double)>& report, size_t total) : m_report(report), m_total(total) {}

    void entryDone()
    {
        if(m_report && m_total != 0)
        {
            const double percent = 100.0 * double(m_done) / double(m_total);
            if(percent - m_last >= 1.0)
            {
                m_report(percent);
                m_last = percent;
            }
        }
        ++m_done;
    }
    // The same as entryDone() count times.
    void entriesDone(size_t count)
    {
        if(!m_report)
        {
            m_done += count;
            return;
        }
        for(size_t i = 0; i < count; ++i)
            entryDone();
    }

private:
    const std::function<void(double)>& m_report;
    size_t                             m_total;
    size_t                             m_done = 0;
    double                             m_last = 0.0;
};

// The shared timestamp is the time base only when it has more entries than
// the group's own timestamp series.
template<class Own>
bool sharedIsBase(const Timeseries<SharedStamp>& shared, const Timeseries<Own>& own)
{
    return shared.entries.size() > own.entries.size();
}

template<class Own>
size_t baseSize(const Timeseries<SharedStamp>& shared, const Timeseries<Own>& own)
{
    return std::max(shared.entries.size(), own.entries.size());
}

struct Output
{
    BlockSink& sink;
    Progress&  progress;
};

// Time-base entries per stretch built in one go, and the most builder
// threads a group uses: a stretch of sensor epochs is well under a megabyte.
constexpr size_t STRETCH_ENTRIES  = 8192;
constexpr unsigned MAX_BUILDERS   = 4;

// Builds the epoch packets of base entries [begin, end) into sink, each led
// by the time-base record, then after(sink, packet, time) for packets that
// belong to that entry. Continuation packets repeat the time-base record when
// repeat is set.
template<class Stamp, class After>
void buildStretch(const std::vector<Step<Stamp>>& steps, const Timeseries<Stamp>& base, uint8_t set, bool repeat,
                  size_t begin, size_t end, ChunkSink& sink, After& after)
{
    norv::PacketView    packet;
    Epoch<Stamp>        epoch{sink, packet, repeat};
    std::vector<size_t> cursors(steps.size());
    if(begin < end)
        for(size_t s = 0; s < steps.size(); ++s)
            cursors[s] = steps[s].seek(steps[s].series, base.entries[begin].first);
    for(size_t i = begin; i < end; ++i)
    {
        const auto& entry = base.entries[i];
        sink.start(packet, set);
        putField(packet, entry.second, 0);
        epoch.stamp = &entry.second;
        epoch.time  = entry.first;
        for(size_t s = 0; s < steps.size(); ++s)
            steps[s].write(epoch, steps[s].series, cursors[s]);
        sink.finish(packet);
        after(sink, packet, entry.first);
    }
}

unsigned builderThreads(size_t stretches)
{
    const unsigned cores = std::thread::hardware_concurrency();
    if(cores < 2 || stretches < 2)
        return 0;
    return unsigned(std::min<size_t>({size_t(cores - 1), size_t(MAX_BUILDERS), stretches}));
}

// Stretches built by builder threads while this thread writes the finished
// ones in order; at most a few stretches ahead of the writing are held. False
// once the stream failed or a stretch could not be built.
template<class Stamp>
bool writeStretchesInParallel(Output& out, const std::vector<Step<Stamp>>& steps, const Timeseries<Stamp>& base,
                              uint8_t set, bool repeat, size_t stretches, unsigned builders)
{
    // A cache line each: builders update their stretch's fill level with
    // every packet, and neighbouring slots belong to other builders.
    struct alignas(64) Slot
    {
        ChunkSink sink;
        bool      ready = false;
    };
    const size_t            slots = size_t(builders) + 2;
    std::vector<Slot>       held(slots);
    std::mutex              mutex;
    std::condition_variable changed;
    size_t                  next    = 0; // the next stretch to build
    size_t                  written = 0; // stretches written so far
    bool                    stop    = false;
    bool                    failed  = false;
    const size_t            n       = base.entries.size();
    auto                    nothing = [](ChunkSink&, norv::PacketView&, double) {};

    auto build = [&] {
        for(;;)
        {
            size_t k;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return stop || next >= stretches || next < written + slots; });
                if(stop || next >= stretches)
                    return;
                k = next++;
            }
            Slot& slot = held[k % slots];
            bool  built = true;
            try
            {
                slot.sink.clear();
                buildStretch(steps, base, set, repeat, k * STRETCH_ENTRIES, std::min(n, (k + 1) * STRETCH_ENTRIES),
                             slot.sink, nothing);
            }
            catch(...)
            {
                built = false; // out of memory: the save fails, nothing half-written is kept
            }
            {
                std::lock_guard<std::mutex> lock(mutex);
                slot.ready = true;
                failed     = failed || !built;
            }
            changed.notify_all();
        }
    };

    std::vector<std::thread> threads;
    for(unsigned b = 0; b < builders; ++b)
    {
        try
        {
            threads.emplace_back(build);
        }
        catch(const std::system_error&)
        {
            break;
        }
    }
    bool good = !threads.empty();
    for(size_t k = 0; good && k < stretches; ++k)
    {
        Slot& slot = held[k % slots];
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return slot.ready; });
            good = !failed;
        }
        good = good && out.sink.writeDirect(slot.sink.data(), slot.sink.size());
        out.progress.entriesDone(std::min(n, (k + 1) * STRETCH_ENTRIES) - k * STRETCH_ENTRIES);
        {
            std::lock_guard<std::mutex> lock(mutex);
            slot.ready = false;
            written    = k + 1;
            stop       = !good;
        }
        changed.notify_all();
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
    }
    changed.notify_all();
    for(auto& thread : threads)
        thread.join();
    return good;
}

// One group: a packet per time-base entry, see buildStretch. A group without
// packets of its own after each entry may be built on several threads; the
// bytes are the same either way. False once the stream failed.
template<class Stamp, class MakeSteps, class After>
bool writeEpochs(Output& out, const Timeseries<Stamp>& base, uint8_t set, bool repeat, MakeSteps makeSteps,
                 After after, bool parallel)
{
    const std::vector<Step<Stamp>> steps     = makeSteps(Tag<Stamp>{});
    const size_t                   n         = base.entries.size();
    const size_t                   stretches = (n + STRETCH_ENTRIES - 1) / STRETCH_ENTRIES;
    if(parallel)
        if(const unsigned builders = builderThreads(stretches))
            return writeStretchesInParallel(out, steps, base, set, repeat, stretches, builders);

    ChunkSink sink;
    for(size_t begin = 0; begin < n; begin += STRETCH_ENTRIES)
    {
        const size_t end = std::min(n, begin + STRETCH_ENTRIES);
        sink.clear();
        buildStretch(steps, base, set, repeat, begin, end, sink, after);
        out.sink.append(sink.data(), sink.size());
        out.progress.entriesDone(end - begin);
        if(!out.sink.good())
            return false;
    }
    return out.sink.flush();
}

// Chooses the group's time base and writes its epochs. A group on its own
// timestamp repeats it in continuation packets only when repeatOwn is set.
template<class Own, class MakeSteps, class After>
bool writeGroup(Output& out, const Timeseries<SharedStamp>& shared, const Timeseries<Own>& own, uint8_t set,
                bool repeatOwn, MakeSteps makeSteps, After after, bool parallel)
{
    if(sharedIsBase(shared, own))
        return writeEpochs(out, shared, set, true, makeSteps, after, parallel);
    return writeEpochs(out, own, set, repeatOwn, makeSteps, after, parallel);
}

//============================================================================
// [model]
//============================================================================

bool writeModel(NORV_Data& model, std::ofstream& stream, const std::function<void(double)>& report, int writeBehind)
{
    size_t total = baseSize(model.sensor_shared_gps_timestamp, model.sensor_gps_timestamp) +
                   baseSize(model.filter_shared_gps_timestamp, model.filter_timestamp);
    for(int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r)
        total += baseSize(model.gnss_shared_gps_timestamp[r], model.gnss_gps_time[r]);
    // Look-ups start from the first entry: a look-up left at the end by an
    // earlier save would walk each series back to its start.
    recording::forEachSeries(model, [](auto, auto& series) { series.lookup_index = 0; });
    Progress         progress(report, total);
    BlockSink        sink(stream, writeBehind);
    Output           out{sink, progress};
    norv::PacketView packet;
    auto             nothingMore = [](ChunkSink&, norv::PacketView&, double) {};

    if(!writeGroup(out, model.sensor_shared_gps_timestamp, model.sensor_gps_timestamp, norv::sets::DATA_SENSOR, false,
                   [&](auto tag) { return sensorSteps<typename decltype(tag)::type>(model); }, nothingMore, true))
        return false;

    for(int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r)
    {
        const uint8_t set = uint8_t(norv::sets::DATA_GNSS1 + r);
        // Ephemerides at the epoch time, each series in packets of its own.
        auto ephemerides = [&](ChunkSink& into, norv::PacketView& epochPacket, double time) {
            auto writeAt = [&](auto& series, uint8_t field) {
                if(const auto* list = atTime(series, time))
                {
                    into.start(epochPacket, set);
                    addValue(into, epochPacket, *list, false, static_cast<const SharedStamp*>(nullptr), field);
                    into.finish(epochPacket);
                }
            };
            writeAt(model.gnss_gps_ephemeris[r], 0x61);
            writeAt(model.gnss_galileo_ephemeris[r], 0x63);
            writeAt(model.gnss_glo_ephemeris[r], 0x62);
        };
        // A receiver's epochs on its own GPS time repeat it in continuation
        // packets too: without it they would read back at an unknown time.
        // The ephemerides walk their series' own look-up index, so one thread
        // builds these epochs.
        if(!writeGroup(out, model.gnss_shared_gps_timestamp[r], model.gnss_gps_time[r], set, true,
                       [&](auto tag) { return gnssSteps<typename decltype(tag)::type>(model, r); }, ephemerides,
                       false))
            return false;
        writeEveryEntry(sink, packet, set, model.gnss_raw[r], 0x22);
        writeEveryEntry(sink, packet, set, model.gnss_satellite_status[r], 0x20);
        writeEveryEntry(sink, packet, set, model.gnss_gps_iono_corr[r], 0x71);
        writeEveryEntry(sink, packet, set, model.gnss_galileo_iono_corr[r], 0x73);
        if(!sink.flush())
            return false;
    }
    writeEveryEntry(sink, packet, norv::sets::DATA_GNSS3, model.gnss_base_station_info, 0x30);
    writeEveryEntry(sink, packet, norv::sets::DATA_GNSS3, model.gnss_rtk_corrections_status, 0x31);
    if(!sink.flush())
        return false;

    if(!writeGroup(out, model.filter_shared_gps_timestamp, model.filter_timestamp, norv::sets::DATA_FILTER, false,
                   [&](auto tag) { return filterSteps<typename decltype(tag)::type>(model); }, nothingMore, true))
        return false;
    stream.flush();
    return stream.good();
}

// Writes, closes and checks both. writeBehind: the file's descriptor for
// starting its disk write early, or -1.
bool writeAndClose(NORV_Data& model, std::ofstream& stream, const std::function<void(double)>& progress,
                   int writeBehind = -1)
{
    const bool written = writeModel(model, stream, progress, writeBehind);
    stream.close();
    return written && !stream.fail();
}

//============================================================================
// [files]
//============================================================================

constexpr auto OUT_BINARY = std::ios::out | std::ios::binary;

// An output file written in large blocks: a system call for every few
// kilobytes costs more than building the packets. The buffer outlives the
// stream (members are destroyed in reverse order).
struct OutputFile
{
    std::vector<char> buffer = std::vector<char>(size_t(1) << 20);
    std::ofstream     stream;

    OutputFile(const Utility::FileSystem::SaveFile& file, std::ios::openmode mode)
    {
        stream.rdbuf()->pubsetbuf(buffer.data(), std::streamsize(buffer.size()));
        Utility::FileSystem::openStream(file, stream, mode);
    }
};

// A truncating save through the one file-replacing helper: a temporary
// file renamed over the target once complete, links followed, the mode kept.
// The old file stays as it was unless the new one was written completely.
// write(stream, writeBehind) as for writeAndClose.
template<class Write>
bool saveReplacing(const std::string& path, Write write)
{
    return Utility::FileSystem::replaceFile(path, Utility::FileSystem::NewFileMode::Default,
                                            [&](const Utility::FileSystem::SaveFile& target) {
                                                OutputFile file(target, OUT_BINARY | std::ios::trunc);
                                                if(!file.stream.good())
                                                    return false;
                                                // Only a fresh file is started on its way to the disk early.
                                                return write(file.stream, target.temporary ? target.fd : -1);
                                            });
}

} // namespace

//============================================================================
// [entry points]
//============================================================================

template<class T, class Stamp>
void NORV_Data::write_norv_field_to_file(std::ofstream& stream, norv::PacketView& packet, const T& record,
                                         bool repeat_timestamp, const Stamp* timestamp, uint8_t field)
{
    StreamSink sink{stream};
    addRecord(sink, packet, record, repeat_timestamp, timestamp, field);
}

#ifndef NORV_DATA_SIMULATION_BUILD

bool NORV_Data::save(std::string path, std::function<void(double)> progress, bool append)
{
    if(!append)
        return saveReplacing(path, [&](std::ofstream& stream, int writeBehind) {
            return writeAndClose(*this, stream, progress, writeBehind);
        });
    // The earlier bytes are copied into the writer's fresh file and the
    // model added after them: a failed append leaves the file as it was.
    return Utility::FileSystem::appendFile(path, Utility::FileSystem::NewFileMode::Default,
                                           [&](const Utility::FileSystem::SaveFile& target) {
                                               OutputFile file(target, OUT_BINARY | std::ios::app);
                                               return file.stream.good() && stream_write(file.stream, progress);
                                           });
}

bool NORV_Data::stream_write(std::ofstream& stream, std::function<void(double)> progress)
{
    return writeAndClose(*this, stream, progress);
}

#else

bool NORV_Data::save(std::string path, std::function<void(double)> progress)
{
    return saveReplacing(path, [&](std::ofstream& stream, int writeBehind) {
        return writeAndClose(*this, stream, progress, writeBehind);
    });
}

#endif
