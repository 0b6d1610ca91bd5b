// Reading a recording file: skip the configuration blob, frame the packet
// stream, count valid and invalid packets per set and hand each valid packet
// to its set's handler.
//
// Framing never trusts a length byte it cannot check: a packet whose checksum
// fails, or whose length runs past the end of the file, gives back every byte
// after its first and the search goes on from there, so a good packet that a
// corrupt length byte seemed to cover is still read. Only bytes from which no
// packet that fits starts are a cut tail.
//
// The file is read in large blocks and framed where it lies: no byte is
// taken one by one from the stream and no packet is copied. A large file is
// read, framed and handled on separate threads (see Pipeline).
#include "recording/norv_data.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <iterator>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#ifdef __linux__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "protocol/norv_binary.h"
#include "protocol/norv_user_file.h"
#include "recording/norv_data_visit.h"
#include "protocol/generated/set_numbers.h"

namespace {

constexpr int    SYNC1                 = NORV_SYNC1;
constexpr int    SYNC2                 = NORV_SYNC2;
// After this many passed-over bytes in a row the next byte is taken as a
// packet start whatever it is.
constexpr size_t MAX_PASSED_OVER_BYTES = 261;

// Sizing the series: as a large file is read, every series gets room for
// four times the bytes read so far (at most the rest of the file) at the
// rate it grew since the last check, so it grows a few times instead of
// doubling (and copying) all the way. Room is only ever reserved for a step
// ahead of what was read: a file whose size holds no packets (a sparse one,
// say) costs no memory for the bytes it does not hold.
constexpr uint64_t SIZING_MIN_FILE   = 16u << 20;
constexpr uint64_t SIZING_FIRST      = 4u << 20; // bytes read before the first check
constexpr uint64_t SIZING_MIN_STEP   = 1u << 20;
constexpr uint64_t SIZING_AHEAD      = 4; // room for this many times the bytes read, at most
constexpr double   SIZING_HEADROOM   = 1.02;

// The file is taken in blocks of this size, straight into the framing window.
constexpr size_t BLOCK_SIZE = 1u << 20;

// How often a wait of the read looks at its stop flag.
constexpr std::chrono::milliseconds STOP_POLL{10};

void throwIfStopAsked(const std::atomic<bool>* stopAsked)
{
    if(stopAsked && stopAsked->load(std::memory_order_relaxed))
        throw recording::OpenStopped();
}

// A large series is backed by transparent huge pages where the system grants
// them on request: with 4 KiB pages, faulting in the model of a large file
// costs more than reading the file. Only a hint; refused advice changes
// nothing.
void adviseHugePages(const void* data, size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t HUGE_PAGE = uintptr_t(2) << 20;
    const uintptr_t     begin     = (uintptr_t(data) + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    const uintptr_t     end       = (uintptr_t(data) + bytes) & ~(HUGE_PAGE - 1);
    if(end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

// Moves the entries into fresh storage for n, advised before it is touched.
template<class Series>
void growSeries(Series& series, size_t n)
{
    using Entries = decltype(series.entries);
    Entries bigger;
    bigger.reserve(n);
    adviseHugePages(bigger.data(), n * sizeof(typename Entries::value_type));
    // A gathering series places its cursor when it settles.
    const bool keepCursor = !series.entries.empty() && !series.gathering();
    const auto cursor     = keepCursor ? series.insert_cursor - series.entries.begin() : 0;
    bigger.insert(bigger.end(), std::make_move_iterator(series.entries.begin()),
                  std::make_move_iterator(series.entries.end()));
    series.entries.swap(bigger);
    if(keepCursor)
        series.insert_cursor = series.entries.begin() + cursor;
}

std::vector<size_t> seriesSizes(NORV_Data& model)
{
    std::vector<size_t> sizes;
    recording::forEachSeries(model, [&](auto, auto& series) { sizes.push_back(series.entries.size()); });
    return sizes;
}

// Storage reserved but not yet written: [begin, end).
using Reserved = std::vector<std::pair<const char*, const char*>>;

// Grows every series whose rate since the last check would overrun it within
// the step ahead; sizes becomes the sizes now. remaining: stream bytes of
// that step per byte read since the last check. The fresh storage is added
// to reserved.
void sizeSeries(NORV_Data& model, std::vector<size_t>& sizes, double remaining, Reserved& reserved)
{
    size_t i = 0;
    recording::forEachSeries(model, [&](auto, auto& series) {
        const size_t size  = series.entries.size();
        const size_t grown = size - sizes[i];
        sizes[i++]         = size;
        if(grown == 0)
            return;
        const size_t expected = size + size_t(double(grown) * remaining * SIZING_HEADROOM);
        if(expected > series.entries.capacity())
        {
            growSeries(series, expected);
            const auto* data = reinterpret_cast<const char*>(series.entries.data());
            reserved.emplace_back(data + size * sizeof(series.entries[0]),
                                  data + series.entries.capacity() * sizeof(series.entries[0]));
        }
    });
}

// Faults in reserved storage on a second thread, so the system clears those
// pages while the reader frames packets instead of when it first writes
// them: on a large file that clearing costs about as much as reading the
// file. Faulting in writes nothing, so it is harmless where the reader
// writes at the same time, or where storage was moved on and released.
class Prefault
{
public:
    ~Prefault() { wait(); }

    void start(Reserved ranges)
    {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
        wait();
        m_worker = std::thread([ranges = std::move(ranges)] {
            const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
            for(const auto& [first, last] : ranges)
            {
                const uintptr_t begin = (uintptr_t(first) + page - 1) & ~(page - 1);
                const uintptr_t end   = uintptr_t(last) & ~(page - 1);
                if(end > begin)
                    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
            }
        });
#else
        (void)ranges;
#endif
    }

    void wait()
    {
        if(m_worker.joinable())
            m_worker.join();
    }

private:
    std::thread m_worker;
};

// Framing windows: one window serves the whole read when the packets are
// handled where they are framed; with handler threads each window holds its
// packets until both threads are done with them (see Pipeline).
struct Window
{
    // Bytes read from the file start this far into a window handed over
    // filled, so that the bytes of a packet begun in the last window fit in
    // front of them.
    static constexpr size_t HEAD = NORV_PACKET_LENGTH_MAX;

    explicit Window(size_t size) : bytes(new uint8_t[size]), size(size) {}
    std::unique_ptr<uint8_t[]> bytes; // not cleared: only what was read is looked at
    size_t                     size;
    size_t                     filled = 0; // bytes read into a window handed over filled
    uint64_t                   base   = 0; // stream position of byte 0 (modulo 2^64)
    // Window offsets of the valid packets for each handler thread.
    std::vector<uint32_t> packets[2];
    std::atomic<int>      users{0};
};

// Gives the next window, filled from HEAD on (nothing filled: the source
// ended), and takes back a full one once its last bytes were moved on.
class WindowChange
{
public:
    virtual Window* next()           = 0;
    virtual void    hand(Window* full) = 0;

protected:
    ~WindowChange() = default;
};

// Frames packets from a stream buffer through a window filled a block at a
// time. Bytes it passes over count in the model's discarded_byte_count; when
// the stream ends among bytes from which no packet that fits starts, those
// bytes are the cut tail (cut_tail_size) and no longer count as discarded.
class Framer
{
public:
    enum class Step
    {
        PACKET,    // a packet that fits lies at here(), length() bytes
        SEARCHING, // a block was taken in without a packet so far; call again
        END,
    };

    // Without a changer the framer reads the source into its one window;
    // with one, the changer reads and the source is not touched.
    // `limit`: the bytes taken from the source at most (a file read only as
    // far as it reached when opened, though it grows meanwhile).
    Framer(std::streambuf& source, Window& window, NORV_Data& model, WindowChange* changer = nullptr,
           uint64_t limit = UINT64_MAX)
        : m_source(source), m_window(&window), m_model(model), m_changer(changer), m_left(limit)
    {
        if(m_changer)
        {
            m_pos = m_end = Window::HEAD;
            m_base        = 0 - uint64_t(Window::HEAD);
        }
    }

    // Leaves a found packet in place: take() it when it stands, drop() it
    // when its checksum failed.
    Step next()
    {
        for(;;)
        {
            if(m_refilled)
            {
                m_refilled = false;
                return Step::SEARCHING;
            }
            if(!ensure(1))
                return finish();
            if(m_passed < MAX_PASSED_OVER_BYTES)
            {
                const uint8_t* at   = bytes() + m_pos;
                const size_t   scan = std::min(m_end - m_pos, MAX_PASSED_OVER_BYTES - m_passed);
                const void*    sync = std::memchr(at, SYNC1, scan);
                const size_t   n    = sync ? size_t(static_cast<const uint8_t*>(sync) - at) : scan;
                pass(n);
                if(!sync)
                    continue; // more to search, or the next byte starts a packet whatever it is
            }
            m_passed = 0;
            if(!ensure(2) || bytes()[m_pos + 1] != SYNC2)
            {
                // A lone first byte: nothing of an earlier header is reused.
                pass(1);
                m_passed = 0;
                continue;
            }
            if(!ensure(NORV_HEADER_LENGTH) ||
               !ensure(size_t(bytes()[m_pos + NORV_INDEX_PAYLOAD_LENGTH]) + NORV_HEADER_LENGTH + NORV_CHECKSUM_LENGTH))
            {
                // Runs past the end of the file: no packet starts here.
                if(m_tailAt == NO_TAIL)
                    m_tailAt = position();
                pass(1);
                m_passed = 0;
                continue;
            }
            m_tailAt = NO_TAIL;
            return Step::PACKET;
        }
    }

    const uint8_t* here() const { return bytes() + m_pos; }
    size_t         length() const { return size_t(bytes()[m_pos + NORV_INDEX_PAYLOAD_LENGTH]) + 6; }
    void           take() { m_pos += length(); }
    // The first byte is discarded; the search goes on from the second.
    void drop()
    {
        pass(1);
        m_passed = 0;
    }
    // Bytes taken from the source so far, passed-over ones included.
    uint64_t position() const { return m_base + m_pos; }
    // Bytes read from the source but not yet taken.
    size_t  ahead() const { return m_end - m_pos; }
    Window& window() const { return *m_window; }
    // Window offset of the packet found.
    size_t offset() const { return m_pos; }

private:
    static constexpr uint64_t NO_TAIL = UINT64_MAX;

    uint8_t* bytes() const { return m_window->bytes.get(); }

    void pass(size_t n)
    {
        m_pos += n;
        m_passed += n;
        m_model.discarded_byte_count += n;
    }

    // At least n bytes at the window position, unless the source ended.
    bool ensure(size_t n)
    {
        if(m_end - m_pos >= n)
            return true;
        if(m_sourceEnded)
            return false;
        m_refilled = true;
        if(m_changer)
        {
            // What is left goes in front of the next window's bytes.
            while(m_end - m_pos < n && !m_sourceEnded)
            {
                const size_t kept = m_end - m_pos;
                Window*      next = m_changer->next();
                const size_t at   = Window::HEAD - kept;
                std::memcpy(next->bytes.get() + at, bytes() + m_pos, kept);
                m_changer->hand(m_window);
                m_base += m_pos - at; // wraps below 0 at the start; positions come out right
                m_window       = next;
                m_window->base = m_base;
                m_pos          = at;
                m_end          = Window::HEAD + next->filled;
                m_sourceEnded  = next->filled == 0;
            }
            return m_end - m_pos >= n;
        }
        std::memmove(bytes(), bytes() + m_pos, m_end - m_pos);
        m_base += m_pos;
        m_end -= m_pos;
        m_pos = 0;
        while(m_end < n && !m_sourceEnded)
        {
            const uint64_t      room = std::min<uint64_t>(m_window->size - m_end, m_left);
            const std::streamsize got =
                room == 0 ? 0 : m_source.sgetn(reinterpret_cast<char*>(bytes() + m_end), std::streamsize(room));
            if(got <= 0)
                m_sourceEnded = true;
            else
            {
                m_end += size_t(got);
                m_left -= uint64_t(got);
            }
        }
        return m_end >= n;
    }

    Step finish()
    {
        if(m_tailAt != NO_TAIL)
        {
            const uint64_t tail = position() - m_tailAt;
            m_model.cut_tail_size = tail;
            m_model.discarded_byte_count -= tail;
            m_tailAt = NO_TAIL;
        }
        return Step::END;
    }

    std::streambuf& m_source;
    Window*         m_window;
    NORV_Data&      m_model;
    WindowChange*   m_changer;
    uint64_t        m_left; // bytes the source may still give
    size_t          m_pos         = 0; // window position of the next byte to examine
    size_t          m_end         = 0; // window bytes read
    uint64_t        m_base        = 0; // source bytes before the window
    size_t          m_passed      = 0; // bytes passed over since the last packet start looked at
    uint64_t        m_tailAt      = NO_TAIL;
    bool            m_sourceEnded = false;
    bool            m_refilled    = false;
};

// Handler threads: the sensor thread takes the sensor set and the sets
// dated by the latest sensor time (system, aiding, other); the second takes
// the filter and GNSS sets, which date by their own series only. Each series
// is thus filled by one thread, in file order, as when read on one thread.
enum HandlerThread : int
{
    SENSOR_THREAD = 0,
    FILTER_GNSS_THREAD = 1,
};

HandlerThread handlerThreadOf(uint8_t set)
{
    switch(set)
    {
        case norv::sets::DATA_GNSS:
        case norv::sets::DATA_FILTER:
        case norv::sets::DATA_GNSS1:
        case norv::sets::DATA_GNSS2:
        case norv::sets::DATA_GNSS3:
        case norv::sets::DATA_GNSS4: return FILTER_GNSS_THREAD;
        default: return SENSOR_THREAD;
    }
}

void handlePacket(NORV_Data& model, const norv::PacketView& packet)
{
    switch(packet.descriptorSet())
    {
        case norv::sets::DATA_SENSOR: model.handle_imu_packet(packet); break;
        case norv::sets::DATA_GNSS:
        case norv::sets::DATA_GNSS1: model.handle_gnss_packet(GNSS_ID_0, packet); break;
        case norv::sets::DATA_GNSS2: model.handle_gnss_packet(GNSS_ID_1, packet); break;
        case norv::sets::DATA_GNSS3: model.handle_gnss_packet(GNSS_ID_2, packet); break;
        case norv::sets::DATA_GNSS4: model.handle_gnss_packet(GNSS_ID_3, packet); break;
        case norv::sets::DATA_FILTER: model.handle_filter_packet(packet); break;
        case norv::sets::DATA_SYSTEM: model.handle_system_packet(packet); break;
        case 0x13: model.handle_aiding_packet(packet); break;
        default: model.handle_other_packet(packet); break;
    }
}

void countValid(NORV_Data& model, uint8_t set)
{
    ++model.valid_packet_count;
    switch(set)
    {
        case norv::sets::DATA_SENSOR: ++model.imu_packet_count; break;
        case norv::sets::DATA_GNSS:
        case norv::sets::DATA_GNSS1: ++model.gnss_packet_count[GNSS_ID_0]; break;
        case norv::sets::DATA_GNSS2: ++model.gnss_packet_count[GNSS_ID_1]; break;
        case norv::sets::DATA_GNSS3: ++model.gnss_packet_count[GNSS_ID_2]; break;
        case norv::sets::DATA_GNSS4: ++model.gnss_packet_count[GNSS_ID_3]; break;
        case norv::sets::DATA_FILTER: ++model.filter_packet_count; break;
        case norv::sets::DATA_SYSTEM: ++model.system_packet_count; break;
        case 0x13: ++model.aiding_packet_count; break;
        default: ++model.other_packet_count; break;
    }
}

void countInvalid(NORV_Data& model, uint8_t set)
{
    switch(set)
    {
        case norv::sets::DATA_SENSOR: ++model.imu_bad_checksum_count; break;
        case norv::sets::DATA_GNSS:
        case norv::sets::DATA_GNSS1: ++model.gnss_bad_checksum_count[GNSS_ID_0]; break;
        case norv::sets::DATA_GNSS2: ++model.gnss_bad_checksum_count[GNSS_ID_1]; break;
        case norv::sets::DATA_GNSS3: ++model.gnss_bad_checksum_count[GNSS_ID_2]; break;
        case norv::sets::DATA_GNSS4: ++model.gnss_bad_checksum_count[GNSS_ID_3]; break;
        case norv::sets::DATA_FILTER: ++model.filter_bad_checksum_count; break;
        case norv::sets::DATA_SYSTEM: ++model.system_bad_checksum_count; break;
        case 0x13: ++model.aiding_bad_checksum_count; break;
        default: break;
    }
}

// Sizes the series of one model as the read goes on (see sizeSeries).
class Sizer
{
public:
    Sizer(NORV_Data& model, uint64_t streamBytes)
        : m_model(model), m_streamBytes(streamBytes),
          m_sizingAt(streamBytes >= SIZING_MIN_FILE ? SIZING_FIRST : UINT64_MAX)
    {
        if(m_sizingAt != UINT64_MAX)
            m_sizes = seriesSizes(model);
    }

    // bytesRead: stream bytes up to the packet just handled.
    void check(uint64_t bytesRead)
    {
        if(bytesRead < m_sizingAt)
            return;
        const uint64_t left  = m_streamBytes > bytesRead ? m_streamBytes - bytesRead : 0;
        const uint64_t ahead = std::min(left, bytesRead * SIZING_AHEAD);
        Reserved       reserved;
        sizeSeries(m_model, m_sizes, double(ahead) / double(bytesRead - m_sizedAt), reserved);
        m_prefault.start(std::move(reserved));
        m_sizedAt = bytesRead;
        // Topped up before the room runs out at this rate.
        m_sizingAt = bytesRead + std::max(SIZING_MIN_STEP, ahead / 8 * 7);
    }

private:
    NORV_Data&          m_model;
    uint64_t            m_streamBytes;
    uint64_t            m_sizingAt;
    uint64_t            m_sizedAt = 0;
    std::vector<size_t> m_sizes;
    Prefault            m_prefault;
};

// The series (and late times) one handler thread fills, moved between two
// models.
void swapSeries(HandlerThread which, NORV_Data& a, NORV_Data& b)
{
#define NORV_DATA_SWAP(member, Type, field, role, copied, order) std::swap(a.member, b.member);
#define NORV_DATA_SWAP_GNSS(member, Type, field, role, counter, copied, order) \
    for(int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r)                          \
        std::swap(a.member[r], b.member[r]);
    if(which == SENSOR_THREAD)
    {
        NORV_DATA_SENSOR_SERIES(NORV_DATA_SWAP)
        NORV_DATA_SYSTEM_SERIES(NORV_DATA_SWAP)
        NORV_DATA_AIDING_SERIES(NORV_DATA_SWAP)
        NORV_DATA_PACKET_SERIES(NORV_DATA_SWAP)
        std::swap(a.sensor_late_times, b.sensor_late_times);
        std::swap(a.sensor_repeated_times, b.sensor_repeated_times);
    }
    else
    {
        NORV_DATA_FILTER_SERIES(NORV_DATA_SWAP)
        NORV_DATA_GNSS_SERIES(NORV_DATA_SWAP_GNSS)
        NORV_DATA_GNSS_SINGLE_SERIES(NORV_DATA_SWAP)
        for(int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r)
        {
            std::swap(a.gnss_late_times[r], b.gnss_late_times[r]);
            std::swap(a.gnss_repeated_times[r], b.gnss_repeated_times[r]);
        }
    }
#undef NORV_DATA_SWAP_GNSS
#undef NORV_DATA_SWAP
}

void addCounters(NORV_Data& to, const NORV_Data& from)
{
#define NORV_DATA_ADD(name) to.name += from.name;
#define NORV_DATA_ADD_GNSS(name)                      \
    for(int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r) \
        to.name[r] += from.name[r];
    for(int kind = 0; kind < 2; ++kind)
        to.grouped_record_bytes[kind] += from.grouped_record_bytes[kind];
    NORV_DATA_COUNTERS(NORV_DATA_ADD)
    NORV_DATA_GNSS_COUNTERS(NORV_DATA_ADD_GNSS)
#undef NORV_DATA_ADD_GNSS
#undef NORV_DATA_ADD
}

// What an open may hold: this many bytes of entries per byte of the file,
// above a floor for small files (storage grown ahead may take as much
// again). A recording as devices write it takes about 1.6 bytes of memory a
// byte; a file of commands alone or of the smallest ephemeris fields would
// take 45 to 117 and run the machine out of memory. Checked every so many
// bytes handled.
constexpr uint64_t HELD_PER_FILE_BYTE = 24;
constexpr uint64_t HELD_FLOOR         = 16u << 20;
constexpr uint64_t HELD_CHECK_STEP    = 64u << 10;

enum HeldKind
{
    SENSOR_HELD,
    SYSTEM_HELD,
    AIDING_HELD,
    GNSS_HELD,
    EPHEMERIS_HELD,
    FILTER_HELD,
    COMMAND_HELD,
    HELD_KINDS
};
const char* const HELD_NAMES[HELD_KINDS] = {"sensor", "system", "aiding", "GNSS", "GNSS ephemeris", "filter",
                                            "command and reply"};

struct Held
{
    uint64_t bytes[HELD_KINDS] = {};

    uint64_t total() const
    {
        uint64_t sum = 0;
        for(const uint64_t b : bytes)
            sum += b;
        return sum;
    }
    HeldKind largest() const { return HeldKind(std::max_element(bytes, bytes + HELD_KINDS) - bytes); }
};

template<class T>
uint64_t entryBytes(const Timeseries<T>& series)
{
    return uint64_t(series.held_bytes());
}

// The bytes a model's series hold, by kind of packet; the records inside
// grouped GNSS entries are counted by the handlers as they are stored.
Held heldBy(const NORV_Data& model)
{
    Held held;
#define NORV_DATA_HELD(kind) [&](auto&... series) { ((held.bytes[kind] += entryBytes(series)), ...); }
#define NORV_DATA_HELD_SERIES(kind)                                      \
    [&](auto& series, recording::Role role) {                            \
        held.bytes[role == recording::Role::BY_INDEX ? EPHEMERIS_HELD : kind] += entryBytes(series); \
    }
    auto sensor = NORV_DATA_HELD(SENSOR_HELD);
    auto system = NORV_DATA_HELD(SYSTEM_HELD);
    auto aiding = NORV_DATA_HELD(AIDING_HELD);
    auto filter = NORV_DATA_HELD(FILTER_HELD);
    auto packet = NORV_DATA_HELD(COMMAND_HELD);
    auto gnss   = NORV_DATA_HELD_SERIES(GNSS_HELD);
#undef NORV_DATA_HELD_SERIES
#undef NORV_DATA_HELD
#define NORV_DATA_ONE(visit) [&](auto& series) { visit(series); }
#define NORV_DATA_HELD_OF(member, Type, field, role, copied, order) visit(model.member);
#define NORV_DATA_HELD_GNSS(member, Type, field, role, counter, copied, order) \
    for(int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r)                         \
        gnss(model.member[r], recording::Role::role);
#define NORV_DATA_HELD_SINGLE(member, Type, field, role, copied, order) gnss(model.member, recording::Role::role);
    {
        auto visit = NORV_DATA_ONE(sensor);
        NORV_DATA_SENSOR_SERIES(NORV_DATA_HELD_OF)
    }
    {
        auto visit = NORV_DATA_ONE(system);
        NORV_DATA_SYSTEM_SERIES(NORV_DATA_HELD_OF)
    }
    {
        auto visit = NORV_DATA_ONE(aiding);
        NORV_DATA_AIDING_SERIES(NORV_DATA_HELD_OF)
    }
    {
        auto visit = NORV_DATA_ONE(filter);
        NORV_DATA_FILTER_SERIES(NORV_DATA_HELD_OF)
    }
    {
        auto visit = NORV_DATA_ONE(packet);
        NORV_DATA_PACKET_SERIES(NORV_DATA_HELD_OF)
    }
    NORV_DATA_GNSS_SERIES(NORV_DATA_HELD_GNSS)
    NORV_DATA_GNSS_SINGLE_SERIES(NORV_DATA_HELD_SINGLE)
#undef NORV_DATA_HELD_SINGLE
#undef NORV_DATA_HELD_GNSS
#undef NORV_DATA_HELD_OF
#undef NORV_DATA_ONE
    held.bytes[GNSS_HELD] += model.grouped_record_bytes[0];
    held.bytes[EPHEMERIS_HELD] += model.grouped_record_bytes[1];
    return held;
}

// Thrown by the read when the bound is passed; open() names the file.
struct HeldTooMuch
{
    HeldKind kind;
    uint64_t bound;
};

// The bound of one read, shared by the models that fill it (one per handler
// thread): each reports what it holds now and then.
class HeldBound
{
public:
    HeldBound(const NORV_Data& model, uint64_t streamBytes)
        : m_before(heldBy(model).total()), m_bound(m_before + HELD_FLOOR + HELD_PER_FILE_BYTE * streamBytes)
    {}

    // One model's part (of two at most) after bytesRead stream bytes.
    void check(const NORV_Data& model, size_t part, uint64_t bytesRead, uint64_t& nextCheck)
    {
        if(bytesRead < nextCheck)
            return;
        nextCheck   = bytesRead + HELD_CHECK_STEP;
        const Held held = heldBy(model);
        m_parts[part].store(held.total(), std::memory_order_relaxed);
        if(m_parts[0].load(std::memory_order_relaxed) + m_parts[1].load(std::memory_order_relaxed) > m_bound)
            throw HeldTooMuch{held.largest(), m_bound - m_before};
    }

    // The part held before the read is in the first model's count.
    uint64_t before() const { return m_before; }

private:
    uint64_t              m_before;
    uint64_t              m_bound;
    std::atomic<uint64_t> m_parts[2]{};
};

// A large file is read on one thread, framed on the calling thread and
// handled on two more: reading, framing and checking, and storing the
// packets each cost about as much as another. Each handler thread fills a
// model of its own, which holds the model's series of its sets for the read
// and gives them back with its counters at the end: no two threads write one
// member, nor counters side by side. A bounded set of windows keeps the
// memory in flight small.
class Pipeline final : public WindowChange
{
public:
    static constexpr size_t WINDOWS = 8;

    Pipeline(NORV_Data& model, std::streambuf& source, uint64_t streamBytes, HeldBound& bound,
             const std::atomic<bool>* stopAsked, uint64_t limit)
        : m_model(model), m_bound(bound), m_stopAsked(stopAsked), m_left(limit)
    {
        for(size_t i = 0; i < WINDOWS; ++i)
        {
            m_windows.push_back(std::make_unique<Window>(Window::HEAD + BLOCK_SIZE));
            m_free.push_back(m_windows.back().get());
        }
        m_first = m_free.back();
        m_free.pop_back();
        // A failure here gives back whatever was moved.
        try
        {
            for(HandlerThread which : {SENSOR_THREAD, FILTER_GNSS_THREAD})
            {
                m_workers[which].model = std::make_unique<NORV_Data>();
                swapSeries(which, m_model, *m_workers[which].model);
            }
            for(HandlerThread which : {SENSOR_THREAD, FILTER_GNSS_THREAD})
                m_workers[which].thread = std::thread([this, which, streamBytes] { handle(which, streamBytes); });
            m_reader = std::thread([this, &source] { read(source); });
        }
        catch(...)
        {
            stop();
            throw;
        }
    }

    // Also when the read ends by an exception (a cancelling progress
    // function): the model keeps what was stored, and windows framed but not
    // yet handled are dropped, so a stop does not wait for them.
    ~Pipeline()
    {
        m_cancelled = true;
        stop();
    }

    // The window to start framing in; it holds nothing.
    Window* first() { return m_first; }

    Window* next() override
    {
        if(m_failed)
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            std::rethrow_exception(m_error);
        }
        return take(m_filled);
    }

    void hand(Window* window) override
    {
        window->users = 2;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            for(Worker& worker : m_workers)
                worker.queue.push_back(window);
        }
        m_changed.notify_all();
    }

    // Hands on the last window, waits for the handlers and passes on what
    // one of them threw. A stop asked meanwhile ends the wait at once (the
    // destructor then drops what is not handled).
    void finish(Window* last)
    {
        hand(last);
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            while(m_busy != 0 || !m_workers[SENSOR_THREAD].queue.empty() ||
                  !m_workers[FILTER_GNSS_THREAD].queue.empty())
            {
                m_changed.wait_for(lock, STOP_POLL);
                throwIfStopAsked(m_stopAsked);
            }
        }
        stop();
        if(m_error)
            std::rethrow_exception(m_error);
    }

private:
    struct Worker
    {
        std::unique_ptr<NORV_Data> model;
        std::thread                thread;
        std::deque<Window*>        queue;
    };

    // On the framing thread: a stop asked while it waits (for handlers
    // slower than the framing) is seen.
    Window* take(std::deque<Window*>& from)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while(from.empty())
        {
            m_changed.wait_for(lock, STOP_POLL);
            if(from.empty())
                throwIfStopAsked(m_stopAsked);
        }
        Window* window = from.front();
        from.pop_front();
        return window;
    }

    void put(std::deque<Window*>& to, Window* window)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            to.push_back(window);
        }
        m_changed.notify_all();
    }

    void release(Window* window)
    {
        if(--window->users != 0)
            return;
        window->packets[SENSOR_THREAD].clear();
        window->packets[FILTER_GNSS_THREAD].clear();
        put(m_free, window);
    }

    void fail()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if(!m_error)
            m_error = std::current_exception();
        m_failed = true;
    }

    // Fills free windows in file order until the source ends; the last one
    // handed over holds nothing.
    void read(std::streambuf& source)
    {
        for(;;)
        {
            Window* window = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [&] { return !m_free.empty() || m_ended; });
                if(m_ended)
                    return;
                window = m_free.front();
                m_free.pop_front();
            }
            window->filled = 0;
            try
            {
                // Only as far as the file reached when it was opened.
                const uint64_t        room = std::min<uint64_t>(BLOCK_SIZE, m_left);
                const std::streamsize got =
                    room == 0 ? 0
                              : source.sgetn(reinterpret_cast<char*>(window->bytes.get() + Window::HEAD),
                                             std::streamsize(room));
                window->filled = got > 0 ? size_t(got) : 0;
                m_left -= window->filled;
            }
            catch(...)
            {
                fail();
            }
            put(m_filled, window);
            if(window->filled == 0)
                return;
        }
    }

    void handle(HandlerThread which, uint64_t streamBytes)
    {
        Worker&    me    = m_workers[which];
        NORV_Data& model = *me.model;
        Sizer      sizer(model, streamBytes);
        uint64_t   nextCheck = 0;
        for(;;)
        {
            Window* window = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [&] { return !me.queue.empty() || m_ended; });
                if(me.queue.empty())
                    return;
                window = me.queue.front();
                me.queue.pop_front();
                ++m_busy;
            }
            if(!m_failed && !m_cancelled)
            {
                try
                {
                    const uint8_t* bytes = window->bytes.get();
                    for(const uint32_t offset : window->packets[which])
                    {
                        if(m_cancelled.load(std::memory_order_relaxed))
                            break;
                        const size_t           length = size_t(bytes[offset + NORV_INDEX_PAYLOAD_LENGTH]) + 6;
                        const norv::PacketView packet(bytes + offset, length);
                        handlePacket(model, packet);
                        sizer.check(window->base + offset + length);
                        m_bound.check(model, which, window->base + offset + length, nextCheck);
                    }
                }
                catch(...)
                {
                    fail();
                }
            }
            release(window);
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                --m_busy;
            }
            m_changed.notify_all();
        }
    }

    void stop()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_ended = true;
        }
        m_changed.notify_all();
        if(m_reader.joinable())
            m_reader.join();
        for(HandlerThread which : {SENSOR_THREAD, FILTER_GNSS_THREAD})
        {
            Worker& worker = m_workers[which];
            if(worker.thread.joinable())
                worker.thread.join();
            if(worker.model)
            {
                swapSeries(which, m_model, *worker.model);
                addCounters(m_model, *worker.model);
                worker.model.reset();
            }
        }
    }

    NORV_Data&                           m_model;
    HeldBound&                           m_bound;
    std::vector<std::unique_ptr<Window>> m_windows;
    Window*                              m_first = nullptr;
    std::deque<Window*>                  m_free;   // to be filled
    std::deque<Window*>                  m_filled; // to be framed
    Worker                               m_workers[2];
    std::thread                          m_reader;
    std::mutex                           m_mutex;
    std::condition_variable              m_changed;
    bool                                 m_ended = false;
    size_t                               m_busy  = 0; // handlers holding a window
    const std::atomic<bool>*             m_stopAsked;
    uint64_t                             m_left; // bytes the reader may still take (its thread's own)
    std::atomic<bool>                    m_failed{false};
    std::atomic<bool>                    m_cancelled{false};
    std::exception_ptr                   m_error;
};

} // namespace

bool NORV_Data::open(std::string path, std::function<void(double)> progress, const std::atomic<bool>* stop)
{
#ifndef NORV_DATA_SIMULATION_BUILD
    uint32_t ignoredLength = 0;
    uint32_t blobSize      = 0;
    norv::NorvBinary::isBinaryConfigFile(path.c_str(), ignoredLength, blobSize);
#endif
    // Only a regular file has a size and ends: a folder holds no bytes, and
    // opening a FIFO or a device would wait for a writer or the device. The
    // user-file opener never waits.
    std::ifstream stream;
    if(!norv::openUserFile(stream, path))
        return false;
    stream.seekg(0, std::ios::end);
    const std::streamoff length = stream.tellg();
    if(length < 0)
        return false;
    file_size = uint64_t(length);
#ifndef NORV_DATA_SIMULATION_BUILD
    discarded_byte_count += blobSize;
    config_size = blobSize;
    stream.seekg(std::streamoff(blobSize), std::ios::beg);
#else
    stream.seekg(0, std::ios::beg);
#endif
    try
    {
        return read_packets(stream, progress, stop, true);
    }
    catch(const HeldTooMuch& refused)
    {
        throw recording::RefusedRecording(path + ": its " + HELD_NAMES[refused.kind] +
                                          " packets would take more memory than a file of its size may (" +
                                          std::to_string(refused.bound >> 20) + " MiB); it is refused");
    }
    catch(const std::bad_alloc&)
    {
        throw recording::RefusedRecording(path + ": its " + HELD_NAMES[heldBy(*this).largest()] +
                                          " packets take more memory than is free; it is refused");
    }
}

#ifndef NORV_DATA_SIMULATION_BUILD
bool NORV_Data::stream_read(std::ifstream& stream, std::function<void(double)> progress)
{
    return read_packets(stream, progress);
}
#endif

// One packet at a time for callers that take packets themselves: what the
// framing read beyond the packet is given back to the stream.
bool NORV_Data::get_norv_packet_from_filestream(std::ifstream& stream, uint8_t* buffer, size_t& consumed)
{
    constexpr size_t LOOK_AHEAD = 4096;
    consumed                    = 0;
    if(!stream.good())
        return false;
    Window       window(LOOK_AHEAD + NORV_PACKET_LENGTH_MAX);
    Framer       framer(*stream.rdbuf(), window, *this);
    Framer::Step step;
    while((step = framer.next()) == Framer::Step::SEARCHING)
        ;
    if(step == Framer::Step::END)
    {
        stream.setstate(std::ios::eofbit | std::ios::failbit);
        return false;
    }
    const size_t length = framer.length();
    std::memcpy(buffer, framer.here(), length);
    framer.take();
    consumed = size_t(framer.position());
    if(framer.ahead() != 0 &&
       stream.rdbuf()->pubseekoff(-std::streamoff(framer.ahead()), std::ios::cur, std::ios::in) == std::streampos(-1))
        stream.setstate(std::ios::failbit);
    return true;
}

namespace {

// Every series gathers its entries for one read and is in time order again
// when the read ends, by an exception too.
class Gathering
{
public:
    explicit Gathering(NORV_Data& model) : m_model(model)
    {
        recording::forEachSeries(m_model, [](auto, auto& series) { series.gather(); });
    }
    ~Gathering() { settle(); }
    void settle()
    {
        recording::forEachSeries(m_model, [](auto, auto& series) { series.settle(); });
    }
    Gathering(const Gathering&)            = delete;
    Gathering& operator=(const Gathering&) = delete;

private:
    NORV_Data& m_model;
};

} // namespace

bool NORV_Data::read_packets(std::ifstream& stream, const std::function<void(double)>& progress,
                             const std::atomic<bool>* stop, bool toSizeAtOpen)
{
    // Declared before the pipeline: the series are back in this model when it settles them.
    Gathering gathering(*this);
    double   lastReported = 0.0;
    uint64_t nextReport   = 0; // bytes at which the next whole point may have been reached
    // Sizing works on the bytes after the stream's start (the blob is no packets).
    const std::streamoff start       = stream.tellg();
    const uint64_t       streamBytes = start >= 0 && uint64_t(start) < file_size ? file_size - uint64_t(start) : 0;

    // A file of one block is handled where it is framed (too small to be
    // worth sizing its series); a small file needs no more window than it
    // has bytes.
    HeldBound                 bound(*this, streamBytes);
    uint64_t                  nextCheck = 0;
    std::unique_ptr<Pipeline> pipeline;
    std::unique_ptr<Window>   single;
    if(streamBytes > BLOCK_SIZE)
        pipeline = std::make_unique<Pipeline>(*this, *stream.rdbuf(), streamBytes, bound, stop,
                                              toSizeAtOpen ? streamBytes : UINT64_MAX);
    else
        single = std::make_unique<Window>(size_t(streamBytes + 1) + NORV_PACKET_LENGTH_MAX);
    Framer framer(*stream.rdbuf(), pipeline ? *pipeline->first() : *single, *this, pipeline.get(),
                  toSizeAtOpen ? streamBytes : UINT64_MAX);

    Framer::Step step;
    while((step = framer.next()) != Framer::Step::END)
    {
        throwIfStopAsked(stop);
        if(step == Framer::Step::PACKET)
        {
            // The framer found both sync bytes and the whole length; what is
            // left of a packet's validity is checked here, without a view.
            const uint8_t* at     = framer.here();
            const size_t   length = framer.length();
            const uint8_t  set    = at[NORV_INDEX_DESCRIPTOR_SET];
            if(norv_is_valid_descriptor_set(set) &&
               norv::C::norv_checksum(at, length - NORV_CHECKSUM_LENGTH) ==
                   uint16_t(at[length - 2] << 8 | at[length - 1]))
            {
                countValid(*this, set);
                if(pipeline)
                    framer.window().packets[handlerThreadOf(set)].push_back(uint32_t(framer.offset()));
                else
                {
                    handlePacket(*this, norv::PacketView(at, length));
                    bound.check(*this, 0, framer.position() + length, nextCheck);
                }
                framer.take();
            }
            else
            {
                countInvalid(*this, set);
                framer.drop();
            }
        }

        // Every byte examined counts, packets or not, so a long run of
        // stray bytes still moves the progress on.
        const uint64_t bytesRead = framer.position();
        if(progress && file_size != 0 && bytesRead >= nextReport)
        {
            const double percent = double(bytesRead) / double(file_size) * 100.0;
            if(percent - lastReported >= 1.0)
            {
                progress(percent);
                lastReported = percent;
            }
            nextReport = std::max(bytesRead + 1, uint64_t((lastReported + 1.0) / 100.0 * double(file_size)));
        }
    }
    if(pipeline)
        pipeline->finish(&framer.window());
    // A stop asked before the open returns is never lost.
    gathering.settle();
    throwIfStopAsked(stop);
    stream.close();
    if(stream.is_open())
        stream.setstate(std::ios::failbit);
    return true;
}
