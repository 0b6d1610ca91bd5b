/*
 * Turns the byte stream of a device interface into checked UBX frames and back. Sending builds a
 * heap frame with its checksum and writes it in one call. Receiving appends bytes to the link's
 * buffer, searches from the first offset not yet ruled out and hands out a heap copy of the frame
 * it finds. Polling and acknowledged sending put matching and up to three attempts on top of these
 * two. The receive calls share the buffer and its two offsets, so a link serves one exchange at a
 * time, and its port must be bound first.
 */
#include "updater/ubx_link.h"

#include "protocol/logging.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {
constexpr uint8_t LOG_ERROR = 2, LOG_WARN = 3, LOG_DEBUG = 5;
}

// B adds up the running values of A, so the order of the bytes counts and not just their total.
// The bytes 1, 2 give A = 3 and B = 1 + 3 = 4, returned as 0x0403.
uint16_t GetUbxChecksumU1(const uint8_t* bytes, size_t count)
{
    uint8_t a = 0, b = 0;
    for(size_t i = 0; i < count; ++i)
    {
        a = uint8_t(a + bytes[i]);
        b = uint8_t(b + a);
    }
    return uint16_t(b << 8 | a);
}

void GetUbxChecksumU4(uint32_t* a, uint32_t* b, const uint8_t* data, size_t size)
{
    uint32_t sa = 0, sb = 0;
    // One to three trailing bytes stay out of the sums; data that must be covered to its last byte
    // has to be padded to whole words first.
    for(size_t i = 0; i + 4 <= size; i += 4)
    {
        sa += ubxGetU4(data + i);
        sb += sa;
    }
    *a = sa;
    *b = sb;
}

bool CheckUbxChecksumU4(const uint8_t* data, size_t size)
{
    uint32_t a = 0, b = 0;
    GetUbxChecksumU4(&a, &b, data, size);
    // For size 10, two words are summed and the stored sums are read at offsets 8 and 12, so 16
    // bytes must be readable.
    const size_t at = size & ~size_t(3);
    return a == ubxGetU4(data + at) && b == ubxGetU4(data + at + 4);
}

// --- port and clock ----------------------------------------------------------

SerPort* SER_OPEN(const char*) { return nullptr; }
void     SER_CLOSE(SerPort*) {}
void     SER_CLEAR(SerPort*) {}
void     SER_FLUSH(SerPort*) {}

size_t SER_WRITE(SerPort* port, const uint8_t* bytes, size_t count)
{
    if(!port || !port->device)
        return 0;
    return norv_interface_send_to_device(port->device, bytes, count) ? count : 0;
}

size_t SER_READ(SerPort* port, uint8_t* buffer, size_t maximum)
{
    if(!port || !port->device || maximum == 0)
        return 0;
    size_t   got = 0;
    uint64_t timestamp = 0;
    if(!norv_interface_recv_from_device(port->device, buffer, maximum, 0, true, &got, &timestamp))
        return 0;
    // A count above the room offered is taken as nothing read, because the caller adds the result
    // to its buffer end.
    return got <= maximum ? got : 0;
}

int SER_BAUDRATE(SerPort*, uint32_t) { return 0; }
int SER_REENUM(SerPort*, int) { return 0; }

// The cut to 32 bits wraps after about 49.7 days, so times are compared through TIME_REACHED and
// not with a plain less-than.
uint32_t TIME_GET()
{
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void TIME_SLEEP(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// --- frames ------------------------------------------------------------------

int UbxCreateMessage(uint8_t cls, uint8_t id, const uint8_t* payload, uint16_t length, uint8_t** frame,
                     uint32_t* frameSize)
{
    const uint32_t size = uint32_t(length) + UBX_FRAME_OVERHEAD;
    auto*          out  = static_cast<uint8_t*>(std::malloc(size));
    if(!out)
        return 0;
    out[0] = UBX_SYNC1;
    out[1] = UBX_SYNC2;
    out[2] = cls;
    out[3] = id;
    out[4] = uint8_t(length);
    out[5] = uint8_t(length >> 8);
    // A length without a payload pointer yields a payload of zeros, so no uninitialised heap bytes
    // are sent.
    if(payload && length)
        std::memcpy(out + 6, payload, length);
    else if(length)
        std::memset(out + 6, 0, length);
    // The sums run from the class byte to the end of the payload, without the sync bytes. An empty
    // 0x0A/0x04 message sums 0A 04 00 00 to A = 0x0E, B = 0x34 and goes out as B5 62 0A 04 00 00
    // 0E 34.
    const uint16_t ck = GetUbxChecksumU1(out + 2, size_t(length) + 4);
    out[6 + length]   = uint8_t(ck);
    out[7 + length]   = uint8_t(ck >> 8);
    *frame            = out;
    *frameSize        = size;
    return 1;
}

int UbxSearchMsg(const uint8_t* bytes, size_t count, size_t* position)
{
    *position = 0;
    if(count < 3)
        return 0;
    size_t i = 0;
    while(i + 2 < count)
    {
        if(bytes[i] != UBX_SYNC1 || bytes[i + 1] != UBX_SYNC2)
        {
            ++i;
            continue;
        }
        const size_t left = count - i;
        // The header and checksum are not complete yet, so the length field can't be relied on;
        // the search stops here and resumes once more bytes are in.
        if(left < UBX_FRAME_OVERHEAD)
        {
            *position = i;
            return 0;
        }
        const uint32_t length = uint32_t(bytes[i + 4] | bytes[i + 5] << 8);
        // This test must precede the one for an incomplete frame. Otherwise a false sync pair with
        // a length of, say, 60000 would hold back the frames behind it until that many bytes had
        // come.
        if(length + UBX_FRAME_OVERHEAD > UBX_MAX_FRAME_SIZE)
        {
            velmora_logging_log(LOG_WARN, "Corrupt Packet (0x%02X-0x%02X): msg-length %u > 2*8192\n", bytes[i + 2],
                                bytes[i + 3], length);
            ++i;
            continue;
        }
        if(length + UBX_FRAME_OVERHEAD > left)
        {
            *position = i;
            return 0;
        }
        const uint16_t ck = GetUbxChecksumU1(bytes + i + 2, size_t(length) + 4);
        if(bytes[i + 6 + length] == uint8_t(ck) && bytes[i + 7 + length] == uint8_t(ck >> 8))
        {
            *position = i;
            return 1;
        }
        velmora_logging_log(LOG_WARN, "Packet (CLSID %02X-%02X): CRC-error\n", bytes[i + 2], bytes[i + 3]);
        // Only one byte is skipped, not the claimed length, because a real frame may start inside
        // the bytes of the false one.
        ++i;
    }
    // Positions up to three bytes before the end were tested; the last two
    // may still be the start of a pair.
    *position = i;
    return 0;
}

// --- link --------------------------------------------------------------------

void rcvAttach(RcvLink* link, SerPort* port, norv::Interface& device)
{
    // The link borrows both port and device, so they must outlive its use.
    port->device = &device;
    port->reenum = 0;
    link->port   = port;
    rcvResetBuffer(link);
}

void rcvResetBuffer(RcvLink* link)
{
    link->end      = 0;
    link->ruledOut = 0;
}

int rcvSendMessage(RcvLink* link, uint8_t cls, uint8_t id, const uint8_t* payload, uint16_t length)
{
    uint8_t* frame = nullptr;
    uint32_t size  = 0;
    if(!UbxCreateMessage(cls, id, payload, length, &frame, &size))
        return 0;
    const size_t written = SER_WRITE(link->port, frame, size);
    std::free(frame);
    return written == size ? 1 : 0;
}

namespace {

// Once the buffer is full of bytes that hold no frame, the ones already
// ruled out go, so that reading never stops.
void makeRoom(RcvLink* link)
{
    if(link->end < RCV_BUFFER_SIZE)
        return;
    // With nothing ruled out there is no part to drop alone, so the whole content goes; otherwise
    // the next read would have no room.
    if(link->ruledOut == 0)
    {
        rcvResetBuffer(link);
        return;
    }
    std::memmove(link->buffer, link->buffer + link->ruledOut, link->end - link->ruledOut);
    link->end -= link->ruledOut;
    link->ruledOut = 0;
}

} // namespace

// At least one read and search take place even with a timeout of 0, which lets a caller drain
// waiting frames. Frames of another class or id are consumed and lost, as are the bytes in front
// of a frame.
uint8_t* rcvReceiveMessage(RcvLink* link, uint32_t timeoutMs, int cls, int id)
{
    const uint32_t deadline = TIME_GET() + timeoutMs;
    for(;;)
    {
        makeRoom(link);
        link->end += SER_READ(link->port, link->buffer + link->end, RCV_BUFFER_SIZE - link->end);

        size_t     at    = 0;
        const bool found = UbxSearchMsg(link->buffer + link->ruledOut, link->end - link->ruledOut, &at);
        // The search began behind the ruled-out bytes, so its offset is made relative to the
        // buffer start again.
        at += link->ruledOut;
        if(!found)
        {
            link->ruledOut = at;
            TIME_SLEEP(1);
            if(TIME_REACHED(TIME_GET(), deadline))
                return nullptr;
            continue;
        }
        const size_t size = size_t(ubxLength(link->buffer + at)) + UBX_FRAME_OVERHEAD;
        auto*        copy = static_cast<uint8_t*>(std::malloc(size));
        if(!copy)
            return nullptr;
        std::memcpy(copy, link->buffer + at, size);
        const size_t consumed = at + size;
        std::memmove(link->buffer, link->buffer + consumed, link->end - consumed);
        link->end -= consumed;
        // The bytes moved to the front have not been searched yet.
        link->ruledOut = 0;
        if((cls < 0 || cls == ubxClass(copy)) && (id < 0 || id == ubxId(copy)))
            return copy;
        std::free(copy);
        // Checked after a frame that doesn't match as well, so steady other traffic can't hold the
        // caller past its time.
        if(TIME_REACHED(TIME_GET(), deadline))
            return nullptr;
    }
}

// The answer is recognised by carrying the class and id of the request. Each attempt waits the
// full timeout, so a silent receiver costs about three times timeoutMs.
uint8_t* rcvPollMessage(RcvLink* link, uint8_t cls, uint8_t id, const uint8_t* payload, uint16_t length,
                        uint32_t timeoutMs)
{
    for(int attempt = 0; attempt < 3; ++attempt)
    {
        if(rcvSendMessage(link, cls, id, payload, length))
        {
            if(uint8_t* answer = rcvReceiveMessage(link, timeoutMs, cls, id))
                return answer;
        }
        velmora_logging_log(LOG_DEBUG, "Retry poll\n");
    }
    return nullptr;
}

int rcvAckMessage(RcvLink* link, uint8_t cls, uint8_t id, const uint8_t* payload, uint16_t length,
                  uint32_t timeoutMs)
{
    for(int attempt = 0; attempt < 3; ++attempt)
    {
        if(!rcvSendMessage(link, cls, id, payload, length))
            continue;
        const uint32_t deadline = TIME_GET() + timeoutMs;
        for(;;)
        {
            const uint32_t now = TIME_GET();
            if(TIME_REACHED(now, deadline))
                break;
            // Only the time left is passed on, so acknowledgements of other messages don't
            // lengthen the wait: with 1000 ms in all, one arriving after 300 ms leaves 700. Id -1
            // lets both ACK and NAK through.
            uint8_t* ack = rcvReceiveMessage(link, deadline - now, UBX_CLASS_ACK, -1);
            if(!ack)
                break;
            const bool mine   = ubxLength(ack) >= 2 && ubxPayload(ack)[0] == cls && ubxPayload(ack)[1] == id;
            const int  result = ubxId(ack) == UBX_ID_ACK_ACK ? 1 : 0;
            std::free(ack);
            // A NAK is a final answer and ends the attempts; only silence or a failed send leads
            // to another one.
            if(mine)
                return result;
        }
    }
    return -1;
}

int rcvConnect(RcvLink* link, const char* portName, uint32_t baud)
{
    link->port = nullptr;
    velmora_logging_log(LOG_DEBUG, "Trying to open port %s\n", portName ? portName : "");
    link->port = SER_OPEN(portName);
    if(!link->port)
    {
        velmora_logging_log(LOG_ERROR, "Could not open communications port.\n");
        return 0;
    }
    rcvResetBuffer(link);
    SER_CLEAR(link->port);
    return rcvSetBaud(link, baud);
}

int rcvSetBaud(RcvLink* link, uint32_t baud)
{
    rcvResetBuffer(link);
    velmora_logging_log(LOG_DEBUG, "Setting baudrate to %d\n", int(baud));
    if(!SER_BAUDRATE(link->port, baud))
    {
        velmora_logging_log(LOG_ERROR, "Could not configure communications port.\n");
        return 0;
    }
    TIME_SLEEP(200);
    return 1;
}

void rcvDisconnect(RcvLink* link)
{
    if(!link->port)
        return;
    SER_CLEAR(link->port);
    rcvResetBuffer(link);
    SER_CLOSE(link->port);
    // A cleared port makes a second disconnect do nothing.
    link->port = nullptr;
}

void rcvFlushBuffer(RcvLink* link)
{
    SER_CLEAR(link->port);
    rcvResetBuffer(link);
    uint8_t fill[1024];
    // The value 0xFF is neither sync byte, so the fill can't be taken for the start of a frame.
    std::memset(fill, 0xFF, sizeof fill);
    SER_WRITE(link->port, fill, sizeof fill);
}

int rcvSendTrainingSequence(RcvLink* link)
{
    velmora_logging_log(LOG_DEBUG, "Sending training sequence\n");
    const uint8_t training[2] = {0x55, 0x55};
    const size_t  written     = SER_WRITE(link->port, training, 2);
    TIME_SLEEP(10);
    return written == 2 ? 1 : 0;
}

int rcvReenumerate(RcvLink* link, int force)
{
    // Without force, a port whose reenum word is 0, as rcvAttach sets it, counts as done and is
    // not touched.
    if(!force && (!link->port || link->port->reenum == 0))
        return 1;
    if(!SER_REENUM(link->port, force ? 1 : 0))
    {
        velmora_logging_log(LOG_ERROR, "Reconnect failed.\n");
        return 0;
    }
    return 1;
}
