// Fuzz target: bytes from a receiver through the link's receive loop, cut
// into reads at sizes taken from the input, and the frame search itself.
// Every frame handed out must be whole and carry a good checksum.
#include "updater/ubx_link.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Source
{
    const uint8_t* data;
    size_t         size;
    size_t         at;
    size_t         cut;
};

bool recv(norv::C::norv_interface* d, uint8_t* buffer, size_t max, uint32_t, bool, size_t* length, uint64_t*)
{
    auto*        s = static_cast<Source*>(static_cast<norv::Interface*>(d)->userPointer());
    const size_t n = std::min({max, s->size - s->at, s->cut});
    if(n)
        std::memcpy(buffer, s->data + s->at, n);
    s->at += n;
    *length = n;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if(size < 1)
        return 0;
    std::vector<uint8_t> bytes(data + 1, data + size);
    size_t               position = 0;
    if(UbxSearchMsg(bytes.data(), bytes.size(), &position))
    {
        const size_t length = size_t(ubxLength(bytes.data() + position)) + 8;
        if(position + length > bytes.size() || length > UBX_MAX_FRAME_SIZE)
            std::abort();
    }
    else if(position > bytes.size())
        std::abort();

    Source          source{bytes.data(), bytes.size(), 0, size_t(data[0]) * 256 + 1};
    norv::Interface device;
    device.setUserPointer(&source);
    device.setRecvFunction(&recv);
    auto    link = std::make_unique<RcvLink>();
    SerPort port;
    rcvAttach(link.get(), &port, device);
    // A fruitless receive sleeps a millisecond: a few calls per input.
    for(int misses = 0; misses < 3;)
    {
        uint8_t* frame = rcvReceiveMessage(link.get(), 0, -1, -1);
        if(!frame)
        {
            ++misses;
            if(source.at == source.size)
                break;
            continue;
        }
        const size_t length = size_t(ubxLength(frame)) + 8;
        const uint16_t ck   = GetUbxChecksumU1(frame + 2, length - 4);
        if(frame[0] != UBX_SYNC1 || frame[1] != UBX_SYNC2 || frame[length - 2] != uint8_t(ck) ||
           frame[length - 1] != uint8_t(ck >> 8))
            std::abort();
        std::free(frame);
    }
    return 0;
}
