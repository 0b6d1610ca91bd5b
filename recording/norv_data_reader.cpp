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
// taken one by one from the stream and no packet is copied.
#include "recording/norv_data.h"

#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <thread>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "protocol/norv_binary.h"
#include "recording/norv_data_visit.h"

namespace {

constexpr int    SYNC1                 = NORV_SYNC1;
constexpr int    SYNC2                 = NORV_SYNC2;
// After this many passed-over bytes in a row the next byte is taken as a
// packet start whatever it is.
constexpr size_t MAX_PASSED_OVER_BYTES = 261;

// Sizing the series: once a part of a large file is read, every series gets
// room for the rest of the file at the rate it grew in that part, so it grows
// once instead of doubling (and copying) all the way; peak memory stays near
// the model's own size. Later checks measure the rate since the previous one,
// so a series that starts late or speeds up is topped up in time.
constexpr uint64_t SIZING_MIN_FILE     = 16u << 20;
constexpr uint64_t SIZING_SAMPLE_SHARE = 128; // first check after 1/128 of the file
constexpr uint64_t SIZING_CHECK_SHARE  = 8;  // then after every further 1/8
constexpr double   SIZING_HEADROOM     = 1.02;

// The file is taken in blocks of this size, straight into the framing window.
constexpr size_t BLOCK_SIZE = 1u << 20;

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
    const auto cursor = series.entries.empty() ? 0 : series.insert_cursor - series.entries.begin();
    bigger.insert(bigger.end(), std::make_move_iterator(series.entries.begin()),
                  std::make_move_iterator(series.entries.end()));
    series.entries.swap(bigger);
    if(!series.entries.empty())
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

// Grows every series whose rate since the last check would overrun it before
// the end; sizes becomes the sizes now. remaining: stream bytes still to
// read per byte read since the last check. The fresh storage is added to
// reserved.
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

    Framer(std::streambuf& source, size_t block, NORV_Data& model)
        : m_source(source), m_window(block + NORV_PACKET_LENGTH_MAX), m_model(model)
    {}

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
                const uint8_t* at   = m_window.data() + m_pos;
                const size_t   scan = std::min(m_end - m_pos, MAX_PASSED_OVER_BYTES - m_passed);
                const void*    sync = std::memchr(at, SYNC1, scan);
                const size_t   n    = sync ? size_t(static_cast<const uint8_t*>(sync) - at) : scan;
                pass(n);
                if(!sync)
                    continue; // more to search, or the next byte starts a packet whatever it is
            }
            m_passed = 0;
            if(!ensure(2) || m_window[m_pos + 1] != SYNC2)
            {
                // A lone first byte: nothing of an earlier header is reused.
                pass(1);
                m_passed = 0;
                continue;
            }
            if(!ensure(NORV_HEADER_LENGTH) ||
               !ensure(size_t(m_window[m_pos + NORV_INDEX_PAYLOAD_LENGTH]) + NORV_HEADER_LENGTH + NORV_CHECKSUM_LENGTH))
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

    const uint8_t* here() const { return m_window.data() + m_pos; }
    size_t         length() const { return size_t(m_window[m_pos + NORV_INDEX_PAYLOAD_LENGTH]) + 6; }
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
    size_t ahead() const { return m_end - m_pos; }

private:
    static constexpr uint64_t NO_TAIL = UINT64_MAX;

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
        std::memmove(m_window.data(), m_window.data() + m_pos, m_end - m_pos);
        m_base += m_pos;
        m_end -= m_pos;
        m_pos = 0;
        while(m_end < n && !m_sourceEnded)
        {
            const std::streamsize got = m_source.sgetn(reinterpret_cast<char*>(m_window.data() + m_end),
                                                       std::streamsize(m_window.size() - m_end));
            if(got <= 0)
                m_sourceEnded = true;
            else
                m_end += size_t(got);
        }
        m_refilled = true;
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

    std::streambuf&      m_source;
    std::vector<uint8_t> m_window;
    NORV_Data&           m_model;
    size_t               m_pos         = 0; // window position of the next byte to examine
    size_t               m_end         = 0; // window bytes read
    uint64_t             m_base        = 0; // source bytes before the window
    size_t               m_passed      = 0; // bytes passed over since the last packet start looked at
    uint64_t             m_tailAt      = NO_TAIL;
    bool                 m_sourceEnded = false;
    bool                 m_refilled    = false;
};

} // namespace

bool NORV_Data::open(std::string path, std::function<void(double)> progress)
{
#ifndef NORV_DATA_SIMULATION_BUILD
    uint32_t ignoredLength = 0;
    uint32_t blobSize      = 0;
    norv::NorvBinary::isBinaryConfigFile(path.c_str(), ignoredLength, blobSize);
#endif
    // A folder opens as a stream on Linux but holds no bytes to read.
    std::error_code error;
    if(std::filesystem::is_directory(path, error))
        return false;
    std::ifstream stream(path, std::ios::in | std::ios::binary);
    if(!stream.is_open())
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
    return stream_read(stream, std::move(progress));
#else
    stream.seekg(0, std::ios::beg);
    return read_packets(stream, progress);
#endif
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
    Framer       framer(*stream.rdbuf(), LOOK_AHEAD, *this);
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

bool NORV_Data::read_packets(std::ifstream& stream, const std::function<void(double)>& progress)
{
    double   lastReported = 0.0;
    uint64_t nextReport   = 0; // bytes at which the next whole point may have been reached
    // Sizing works on the bytes after the stream's start (the blob is no packets).
    const std::streamoff start       = stream.tellg();
    const uint64_t       streamBytes = start >= 0 && uint64_t(start) < file_size ? file_size - uint64_t(start) : 0;
    uint64_t             sizingAt    = streamBytes >= SIZING_MIN_FILE ? streamBytes / SIZING_SAMPLE_SHARE : UINT64_MAX;
    uint64_t             sizedAt     = 0;
    std::vector<size_t>  sizesBefore;
    if(sizingAt != UINT64_MAX)
        sizesBefore = seriesSizes(*this);
    Prefault prefault;

    // A small file needs no more window than it has bytes.
    Framer       framer(*stream.rdbuf(), size_t(std::min<uint64_t>(BLOCK_SIZE, streamBytes + 1)), *this);
    Framer::Step step;
    while((step = framer.next()) != Framer::Step::END)
    {
        if(step == Framer::Step::PACKET)
        {
            const norv::PacketView packet(framer.here(), framer.length());
            const uint8_t          set = packet.descriptorSet();
            if(packet.isValid())
            {
                ++valid_packet_count;
                switch(set)
                {
                    case 0x80: handle_imu_packet(packet); ++imu_packet_count; break;
                    case 0x81:
                    case 0x91: handle_gnss_packet(GNSS_ID_0, packet); ++gnss_packet_count[GNSS_ID_0]; break;
                    case 0x92: handle_gnss_packet(GNSS_ID_1, packet); ++gnss_packet_count[GNSS_ID_1]; break;
                    case 0x93: handle_gnss_packet(GNSS_ID_2, packet); ++gnss_packet_count[GNSS_ID_2]; break;
                    case 0x94: handle_gnss_packet(GNSS_ID_3, packet); ++gnss_packet_count[GNSS_ID_3]; break;
                    case 0x82: handle_filter_packet(packet); ++filter_packet_count; break;
                    case 0xA0: handle_system_packet(packet); ++system_packet_count; break;
                    case 0x13: handle_aiding_packet(packet); ++aiding_packet_count; break;
                    default: handle_other_packet(packet); ++other_packet_count; break;
                }
                framer.take();
            }
            else
            {
                switch(set)
                {
                    case 0x80: ++imu_bad_checksum_count; break;
                    case 0x81:
                    case 0x91: ++gnss_bad_checksum_count[GNSS_ID_0]; break;
                    case 0x92: ++gnss_bad_checksum_count[GNSS_ID_1]; break;
                    case 0x93: ++gnss_bad_checksum_count[GNSS_ID_2]; break;
                    case 0x94: ++gnss_bad_checksum_count[GNSS_ID_3]; break;
                    case 0x82: ++filter_bad_checksum_count; break;
                    case 0xA0: ++system_bad_checksum_count; break;
                    case 0x13: ++aiding_bad_checksum_count; break;
                    default: break;
                }
                framer.drop();
            }
        }

        // Every byte examined counts, packets or not, so a long run of
        // stray bytes still moves the progress on.
        const uint64_t bytesRead = framer.position();
        if(bytesRead >= sizingAt)
        {
            const uint64_t left = streamBytes > bytesRead ? streamBytes - bytesRead : 0;
            Reserved reserved;
            sizeSeries(*this, sizesBefore, double(left) / double(bytesRead - sizedAt), reserved);
            // The first sizing reserves for the whole file; later ones top up.
            if(sizedAt == 0)
                prefault.start(std::move(reserved));
            sizedAt  = bytesRead;
            sizingAt = bytesRead + streamBytes / SIZING_CHECK_SHARE;
        }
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
    stream.close();
    if(stream.is_open())
        stream.setstate(std::ios::failbit);
    return true;
}
