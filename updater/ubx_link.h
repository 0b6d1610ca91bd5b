// Bottom layer of the GNSS receiver flash-update library: UBX framing and
// checksums, finding frames in a byte stream, and the receiver link that
// sends a message and waits for its answer. Procedural on purpose: plain
// records, heap buffers the caller frees (free()), integer results.
//
// The link opens no port of its own: its port layer writes and reads raw
// bytes through the hooks of the device's protocol interface, so the frames
// reach the byte monitors and the recording like any other traffic.
#pragma once

#include "protocol/norv_interface.h"

#include <cstddef>
#include <cstdint>

constexpr size_t   RCV_BUFFER_SIZE    = 65536;
constexpr uint32_t UBX_MAX_FRAME_SIZE = 16384; // 2 x 8192, length field included
constexpr uint8_t  UBX_SYNC1          = 0xB5;
constexpr uint8_t  UBX_SYNC2          = 0x62;
constexpr uint32_t UBX_FRAME_OVERHEAD = 8;

// Message classes and ids of the receiver update.
constexpr uint8_t UBX_CLASS_ACK = 0x05, UBX_ID_ACK_NAK = 0x00, UBX_ID_ACK_ACK = 0x01;
constexpr uint8_t UBX_CLASS_CFG = 0x06, UBX_ID_CFG_RST = 0x04;
constexpr uint8_t UBX_CLASS_UPD = 0x09;
constexpr uint8_t UBX_ID_UPD_MEMREAD = 0x02, UBX_ID_UPD_IDEN = 0x06, UBX_ID_UPD_SAFE = 0x07, UBX_ID_UPD_FLASHID = 0x08,
                  UBX_ID_UPD_ERASE = 0x0B, UBX_ID_UPD_FLWRI = 0x0C, UBX_ID_UPD_CRC = 0x0D, UBX_ID_UPD_RBOOT = 0x0E,
                  UBX_ID_UPD_CERASE = 0x16, UBX_ID_UPD_FIS = 0x19, UBX_ID_UPD_MIXREAD = 0x20, UBX_ID_UPD_ROM = 0x25;
constexpr uint8_t UBX_CLASS_MON = 0x0A, UBX_ID_MON_VER = 0x04;

// Port handle: the device's protocol interface. The re-enumeration word
// stays 0 here (no port is ever re-enumerated).
struct SerPort
{
    norv::Interface* device = nullptr;
    uint32_t         reenum = 0;
};

// The unread bytes are buffer[0, end); the first `ruledOut` of them have
// been searched and cannot start a frame, so a search resumes behind them
// and, once the buffer is full, they are dropped.
struct RcvLink
{
    uint8_t  buffer[RCV_BUFFER_SIZE];
    size_t   end      = 0;
    size_t   ruledOut = 0;
    SerPort* port     = nullptr;
};

// Frame accessors of a received copy (at least 8 bytes).
inline uint8_t  ubxClass(const uint8_t* frame) { return frame[2]; }
inline uint8_t  ubxId(const uint8_t* frame) { return frame[3]; }
inline uint16_t ubxLength(const uint8_t* frame) { return uint16_t(frame[4] | frame[5] << 8); }
inline const uint8_t* ubxPayload(const uint8_t* frame) { return frame + 6; }
inline uint32_t ubxGetU4(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
inline void ubxPutU4(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// --- checksums ---------------------------------------------------------------

// 8-bit Fletcher over the bytes: B in the high byte, A in the low byte.
uint16_t GetUbxChecksumU1(const uint8_t* bytes, size_t count);
// Fletcher-32 over floor(size / 4) little-endian words.
void GetUbxChecksumU4(uint32_t* a, uint32_t* b, const uint8_t* data, size_t size);
// The sums over `size` bytes equal the two words stored right behind them
// (at size rounded down to 4). The caller guarantees those 8 bytes exist.
bool CheckUbxChecksumU4(const uint8_t* data, size_t size);

// --- port and clock ----------------------------------------------------------

SerPort* SER_OPEN(const char* name);
void     SER_CLOSE(SerPort* port);
void     SER_CLEAR(SerPort* port);
void     SER_FLUSH(SerPort* port);
size_t   SER_WRITE(SerPort* port, const uint8_t* bytes, size_t count);
size_t   SER_READ(SerPort* port, uint8_t* buffer, size_t maximum);
int      SER_BAUDRATE(SerPort* port, uint32_t baud);
int      SER_REENUM(SerPort* port, int force);

// Milliseconds of a steady clock, modulo 2^32.
uint32_t TIME_GET();
void     TIME_SLEEP(uint32_t ms);
// Wrap-safe: `now` is at or past `deadline` (both from TIME_GET, less than
// 2^31 ms apart).
inline bool TIME_REACHED(uint32_t now, uint32_t deadline) { return int32_t(now - deadline) >= 0; }

// --- frames and link ---------------------------------------------------------

// Allocates length + 8 bytes (free()); 1, or 0 when allocation fails.
int UbxCreateMessage(uint8_t cls, uint8_t id, const uint8_t* payload, uint16_t length, uint8_t** frame,
                     uint32_t* frameSize);
// 1 with `position` at a complete frame with a good checksum. Otherwise 0
// and `position` is the first offset at which a frame may still begin
// (every byte before it is ruled out).
int UbxSearchMsg(const uint8_t* bytes, size_t count, size_t* position);

void     rcvResetBuffer(RcvLink* link);
int      rcvSendMessage(RcvLink* link, uint8_t cls, uint8_t id, const uint8_t* payload, uint16_t length);
// Class or id -1 matches anything. A heap copy of the whole frame, or null.
uint8_t* rcvReceiveMessage(RcvLink* link, uint32_t timeoutMs, int cls, int id);
uint8_t* rcvPollMessage(RcvLink* link, uint8_t cls, uint8_t id, const uint8_t* payload, uint16_t length,
                        uint32_t timeoutMs);
// 1 ACK, 0 NAK, -1 neither came.
int rcvAckMessage(RcvLink* link, uint8_t cls, uint8_t id, const uint8_t* payload, uint16_t length,
                  uint32_t timeoutMs);
int  rcvConnect(RcvLink* link, const char* portName, uint32_t baud);
int  rcvSetBaud(RcvLink* link, uint32_t baud);
void rcvDisconnect(RcvLink* link);
void rcvFlushBuffer(RcvLink* link);
int  rcvSendTrainingSequence(RcvLink* link);
int  rcvReenumerate(RcvLink* link, int force);

// Binds a link to a device's interface (the receiver bootloader's way in).
void rcvAttach(RcvLink* link, SerPort* port, norv::Interface& device);
