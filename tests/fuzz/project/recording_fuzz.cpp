// Fuzz target: the recording reader and every packet handler on arbitrary
// files. Nothing may read outside a buffer (the sanitizers watch), every byte
// must be accounted for at most once, and every series must stay in strictly
// increasing order of finite times. Seeded with the generated recordings,
// among them times that are no number, length bytes that run past the end of
// the file, packets without a time of their own, times at the far end of
// what a double holds, times that jump back (a file over 1 MiB, read on
// several threads) and long disorder.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "recording/norv_data.h"
#include "recording/norv_data_visit.h"

namespace {

void check(bool condition)
{
    if(!condition)
        std::abort();
}

template<class T>
void checkOrdered(const Timeseries<T>& series)
{
    for(size_t i = 0; i < series.entries.size(); ++i)
    {
        check(std::isfinite(series.entries[i].first));
        check(i == 0 || series.entries[i - 1].first < series.entries[i].first);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader takes a path: an anonymous in-memory file stands in.
    const int fd = memfd_create("recording", 0);
    if(fd < 0)
        return 0;
    size_t written = 0;
    while(written < size)
    {
        const ssize_t n = write(fd, data + written, size - written);
        if(n <= 0)
            break;
        written += size_t(n);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    auto   model   = std::make_unique<NORV_Data>();
    double highest = 0.0;
    check(model->open(path, [&](double p) { highest = p; }));
    close(fd);

    check(model->file_size == size);
    check(model->discarded_byte_count <= model->file_size);
    check(model->cut_tail_size < 261 && model->cut_tail_size <= model->file_size); // one packet at most
    check(highest <= 100.0);
    check(model->valid_packet_count * 6ull <= model->file_size);
    recording::forEachSeries(*model, [](auto, const auto& series) { checkOrdered(series); });
    // Packets lost for want of a time are counted among the valid ones.
    check(model->invalid_time_packet_count <= model->valid_packet_count);
    check(uint64_t(model->imu_untimed_packet_count) + model->filter_untimed_packet_count <= model->valid_packet_count);
    check(uint64_t(model->backward_time_packet_count) + model->repeated_time_packet_count <= model->valid_packet_count);
    check(model->gnss_packet_count[4] == 0);

    // A second read of the same bytes doubles every count.
    const uint32_t valid = model->valid_packet_count;
    const int      again = memfd_create("recording", 0);
    if(again >= 0)
    {
        if(write(again, data, size) == ssize_t(size))
        {
            check(model->open("/proc/self/fd/" + std::to_string(again), {}));
            check(model->valid_packet_count == 2 * valid);
        }
        close(again);
    }
    return 0;
}
