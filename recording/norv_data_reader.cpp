// Reading a recording file: skip the configuration blob, frame the packet
// stream, count valid and invalid packets per set and hand each valid packet
// to its set's handler.
//
// Framing never trusts a length byte it cannot check: a packet whose checksum
// fails gives back every byte after its first, and the search goes on from
// there, so a good packet that a corrupt length byte seemed to cover is still
// read.
#include "recording/norv_data.h"

#include <filesystem>
#include <iterator>
#include <system_error>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "protocol/norv_binary.h"
#include "recording/norv_data_visit.h"

namespace {

constexpr int    SYNC1                 = NORV_SYNC1;
constexpr int    SYNC2                 = NORV_SYNC2;
constexpr size_t MAX_PASSED_OVER_BYTES = 260; // the 261st passed-over byte ends a search

// Sizing the series: once a part of a large file is read, every series gets
// room for the rest of the file at the rate it grew in that part, so it grows
// once instead of doubling (and copying) all the way; peak memory stays near
// the model's own size. Later checks measure the rate since the previous one,
// so a series that starts late or speeds up is topped up in time.
constexpr uint64_t SIZING_MIN_FILE     = 16u << 20;
constexpr uint64_t SIZING_SAMPLE_SHARE = 128; // first check after 1/128 of the file
constexpr uint64_t SIZING_CHECK_SHARE  = 8;  // then after every further 1/8
constexpr double   SIZING_HEADROOM     = 1.02;

// Stream buffer: the file is taken in large blocks, not the library's 8 KiB.
constexpr size_t STREAM_BUFFER_SIZE = 1u << 20;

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

// Grows every series whose rate since the last check would overrun it before
// the end; sizes becomes the sizes now. remaining: stream bytes still to
// read per byte read since the last check.
void sizeSeries(NORV_Data& model, std::vector<size_t>& sizes, double remaining)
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
            growSeries(series, expected);
    });
}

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
    std::vector<char> streamBuffer(STREAM_BUFFER_SIZE);
    std::ifstream     stream;
    stream.rdbuf()->pubsetbuf(streamBuffer.data(), std::streamsize(streamBuffer.size()));
    stream.open(path, std::ios::in | std::ios::binary);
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

bool NORV_Data::get_norv_packet_from_filestream(std::ifstream& stream, uint8_t* buffer, size_t& consumed)
{
    consumed = 0;
    if(!stream.good())
        return false;
    std::streambuf* bytes = stream.rdbuf();
    auto            ended = [&] {
        stream.setstate(std::ios::eofbit | std::ios::failbit);
        return false;
    };

    for(;;)
    {
        // Search: bytes before a first sync byte are passed over one by one.
        for(;;)
        {
            const int next = bytes->sgetc();
            if(next == std::char_traits<char>::eof())
                return ended();
            if(next == SYNC1)
                break;
            bytes->sbumpc();
            ++consumed;
            ++discarded_byte_count;
            if(consumed > MAX_PASSED_OVER_BYTES)
                break; // the next byte starts a packet, whatever it is
        }
        const int first = bytes->sbumpc();
        if(first == std::char_traits<char>::eof())
            return ended();
        buffer[0] = uint8_t(first);
        ++consumed;
        if(bytes->sgetc() == SYNC2)
            break;
        // No second sync byte: that byte was no packet start. Nothing of an
        // earlier packet's header is reused; the search goes on.
        ++discarded_byte_count;
    }

    // A packet cut short by the end of the file is counted nowhere but in
    // cut_tail_size, so that a reader of the model can tell the file was cut.
    const std::streamsize header = bytes->sgetn(reinterpret_cast<char*>(buffer + 1), 3);
    if(header != 3)
    {
        cut_tail_size = uint64_t(1 + header);
        return ended();
    }
    consumed += 3;
    const std::streamsize rest = std::streamsize(buffer[NORV_INDEX_PAYLOAD_LENGTH]) + NORV_CHECKSUM_LENGTH;
    const std::streamsize got  = bytes->sgetn(reinterpret_cast<char*>(buffer + NORV_HEADER_LENGTH), rest);
    if(got != rest)
    {
        cut_tail_size = uint64_t(NORV_HEADER_LENGTH + got);
        return ended();
    }
    consumed += size_t(rest);
    return true;
}

bool NORV_Data::read_packets(std::ifstream& stream, const std::function<void(double)>& progress)
{
    uint8_t  buffer[NORV_PACKET_LENGTH_MAX + 1] = {};
    double   lastReported                      = 0.0;
    uint64_t bytesRead                         = 0;
    size_t   consumed                          = 0;
    // Sizing works on the bytes after the stream's start (the blob is no packets).
    const std::streamoff start       = stream.tellg();
    const uint64_t       streamBytes = start >= 0 && uint64_t(start) < file_size ? file_size - uint64_t(start) : 0;
    uint64_t             sizingAt    = streamBytes >= SIZING_MIN_FILE ? streamBytes / SIZING_SAMPLE_SHARE : UINT64_MAX;
    uint64_t             sizedAt     = 0;
    std::vector<size_t>  sizesBefore;
    if(sizingAt != UINT64_MAX)
        sizesBefore = seriesSizes(*this);

    while(get_norv_packet_from_filestream(stream, buffer, consumed))
    {
        const norv::PacketView packet(buffer, std::min<size_t>(consumed, NORV_PACKET_LENGTH_MAX));
        const uint8_t          set   = packet.descriptorSet();
        const uint16_t         total = packet.totalLength();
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
            // Only the first byte is discarded; the search goes on from the
            // second, whose bytes are then passed over (and counted) one by
            // one unless a packet starts among them.
            ++discarded_byte_count;
            const size_t giveBack = size_t(total) - 1;
            size_t       given    = 0;
            std::streambuf* bytes = stream.rdbuf();
            while(given < giveBack && bytes->sungetc() != std::char_traits<char>::eof())
                ++given;
            if(given < giveBack &&
               bytes->pubseekoff(-std::streamoff(giveBack - given), std::ios::cur, std::ios::in) == std::streampos(-1))
                stream.setstate(std::ios::failbit); // cannot go back: nothing more can be read reliably
            consumed -= giveBack;
        }

        bytesRead += consumed;
        if(bytesRead >= sizingAt)
        {
            const uint64_t left = streamBytes > bytesRead ? streamBytes - bytesRead : 0;
            sizeSeries(*this, sizesBefore, double(left) / double(bytesRead - sizedAt));
            sizedAt  = bytesRead;
            sizingAt = bytesRead + streamBytes / SIZING_CHECK_SHARE;
        }
        if(progress && file_size != 0)
        {
            const double percent = double(bytesRead) / double(file_size) * 100.0;
            if(percent - lastReported >= 1.0)
            {
                progress(percent);
                lastReported = percent;
            }
        }
    }
    stream.close();
    if(stream.is_open())
        stream.setstate(std::ios::failbit);
    return true;
}
