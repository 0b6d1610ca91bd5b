/*
 * Writes a firmware image into a receiver's flash over a UBX link and has the receiver check the
 * result. An image is loaded from a file or passed in, validated, and then handed to
 * updateOverLink, which identifies the receiver and its ROM, starts the flash loader, finds the
 * flash layout, erases, programs, verifies and reboots. These steps depend on their order: the
 * identification yields the base address and generation code that the later ones use, and a failed
 * step ends the sequence before the next. Erasing and programming share an UpdState, whose
 * completion flags are set by the message pump and read by the waiting loop. Received messages are
 * heap copies that each step frees.
 */
#include "updater/ubx_update.h"
#include "protocol/norv_user_file.h"

#include "protocol/logging.h"

#include <cstdio>
#include <new>
#include <cstdlib>
#include <cstring>

namespace {
constexpr uint8_t LOG_ERROR = 2, LOG_WARN = 3, LOG_DEBUG = 5;
constexpr uint8_t  FOOTER_MARKER[4] = {0x55, 0x42, 0x46, 0x4C}; // "UBFL"
// Both bounds are valid addresses; the window spans 8 MiB.
constexpr uint32_t ADDRESS_LOW = 0x800000, ADDRESS_HIGH = 0xFFFFFF;
bool inAddressRange(uint32_t a) { return a >= ADDRESS_LOW && a <= ADDRESS_HIGH; }
} // namespace

// The magic words are four bytes without a terminating zero, so they are compared with memcmp over
// exactly four bytes and can't be used as strings.
const uint8_t magicG50[4] = {'U', 'B', 'X', '5'};
const uint8_t magicG51[4] = {'U', 'B', '5', '1'};
const uint8_t magicG70[4] = {'U', 'B', 'X', '7'};
const uint8_t magicG80[4] = {'U', 'B', 'X', '8'};
uint8_t       verbose     = 0;

// The caller gets a heap buffer to free, and its size is the padded one, not the file's length.
// Both outputs are written only on success, so after a failure they hold what the caller put
// there.
int OpenAndBufferFile(const char* path, uint8_t** buffer, uint32_t* size)
{
    if(!path || !*path)
    {
        velmora_logging_log(LOG_ERROR, "File '%s' is not valid\n", path ? path : "");
        return 0;
    }
    FILE* file = norv::C::norv_user_file_fopen(path, nullptr); // chosen by the user: never blocks
    if(!file)
    {
        velmora_logging_log(LOG_ERROR, "Could not open file '%s'.\n", path);
        return 0;
    }
    uint8_t* data = nullptr;
    int      ok   = 0;
    do
    {
        if(std::fseek(file, 0, SEEK_END) != 0)
        {
            velmora_logging_log(LOG_ERROR, "Could not set pointer to start in file '%s'\n", path);
            break;
        }
        const long length = std::ftell(file);
        if(length < 0)
        {
            velmora_logging_log(LOG_ERROR, "Could not set pointer to start in file '%s'\n", path);
            break;
        }
        // The limit is tested on the 64-bit value before the length is narrowed to 32 bits and
        // used for the allocation.
        if(uint64_t(length) > RECEIVER_IMAGE_MAX_SIZE)
        {
            velmora_logging_log(LOG_ERROR, "File '%s' (%ld bytes) is larger than any receiver image (%u bytes)\n",
                                path, length, unsigned(RECEIVER_IMAGE_MAX_SIZE));
            break;
        }
        // The checksum routine works on 32-bit words, so the length is rounded up to a multiple of
        // 4: 10 becomes 12, and the two extra bytes are filled with 0xFF below. An empty file gets
        // a 4-byte buffer but reports size 0.
        const uint32_t padded = (uint32_t(length) + 3) & ~3u;
        data                  = static_cast<uint8_t*>(std::malloc(padded ? padded : 4));
        if(!data)
        {
            velmora_logging_log(LOG_ERROR, "Allocation of file buffer memory failed.\n");
            break;
        }
        if(std::fseek(file, 0, SEEK_SET) != 0)
        {
            velmora_logging_log(LOG_ERROR, "Seeking in the file failed.\n");
            break;
        }
        const size_t read = std::fread(data, 1, size_t(length), file);
        if(read != size_t(length))
        {
            velmora_logging_log(LOG_ERROR, "Wrong number of bytes read. Read = %ld, Expected = %ld\n", long(read),
                                length);
            break;
        }
        std::memset(data + length, 0xFF, padded - uint32_t(length));
        *buffer = data;
        *size   = padded;
        ok      = 1;
    } while(false);
    std::fclose(file);
    // On success the buffer already belongs to the caller, so it is released only on the failure
    // paths.
    if(!ok)
        std::free(data);
    return ok;
}

// Returns 0 for an image that is not accepted, otherwise a code for its kind. A footer, where
// present, must be valid; an image with a magic word must also pass the address and checksum
// tests, with or without a footer. The info record is filled as soon as a footer proves valid, so
// it may be set although a later test still returns 0.
int ValidateImage(const uint8_t* image, uint32_t size, ImageFooterInfo* info)
{
    if(!image || size < IMAGE_MIN_SIZE)
        return 0;
    int code = 0;
    if(std::memcmp(image, magicG50, 4) == 0)
        code = 50;
    else if(std::memcmp(image, magicG51, 4) == 0)
        code = 60;
    else if(std::memcmp(image, magicG70, 4) == 0)
        code = 70;
    else if(std::memcmp(image, magicG80, 4) == 0)
        code = 80;

    uint32_t marker = 0;
    bool     found  = false;
    // Padding to whole words can put zero to three bytes behind the marker, so it is looked for 4
    // to 7 bytes before the end. A marker ending a 10-byte tail that was padded to 12 is found at
    // back = 6.
    for(uint32_t back = 4; back <= 7 && !found; ++back)
        if(std::memcmp(image + size - back, FOOTER_MARKER, 4) == 0)
        {
            marker = size - back;
            found  = true;
        }
    if(found)
    {
        // size >= 48 keeps every footer word (at most 24 bytes back) inside.
        const uint32_t count = ubxGetU4(image + marker - 12);
        // The count must be bounded before it is used to locate the CRC, since a large value would
        // move that offset out of the image.
        bool           valid = count <= 2 && ubxGetU4(image + marker - 4) == 0;
        if(valid)
        {
            // Going back from the marker, the footer holds a zero word, the config size, the
            // count, the image sizes and the CRC. With count 2 the sizes are at marker - 20 and
            // marker - 16 and the CRC at marker - 24; the CRC then covers the 24 bytes from the
            // first size through the marker itself.
            const uint32_t crcAt = marker - 16 - 4 * count;
            valid = lib_crc_crc32(IMAGE_FOOTER_CRC, image + crcAt + 4, marker + 4 - (crcAt + 4)) == ubxGetU4(image + crcAt);
        }
        if(!valid)
        {
            velmora_logging_log(LOG_ERROR, "Invalid footer found\n");
            return 0;
        }
        ImageFooterInfo footer;
        footer.count = count;
        for(uint32_t i = 0; i < count; ++i)
        {
            const uint32_t s = ubxGetU4(image + marker - 12 - 4 * count + 4 * i);
            (i == 0 ? footer.imageSize0 : footer.imageSize1) = s;
            velmora_logging_log(LOG_DEBUG, "image %u size %u\n", i, s);
        }
        footer.configSize = ubxGetU4(image + marker - 8);
        velmora_logging_log(LOG_DEBUG, "config size %u\n", footer.configSize);
        if(info)
            *info = footer;
        // Without a magic word there is no address header to test, so the valid footer alone
        // decides.
        if(code == 0)
            return IMAGE_CODE_FOOTER;
    }
    else if(code == 0)
    {
        velmora_logging_log(LOG_DEBUG, "No magic word found\n");
        return 0;
    }

    // The header words at 12, 16 and 20 must be ascending addresses inside the window; this order
    // keeps the subtraction below meaningful.
    const uint32_t start = ubxGetU4(image + 12), second = ubxGetU4(image + 16), end = ubxGetU4(image + 20);
    if(!(end >= second && second >= start && inAddressRange(start) && inAddressRange(second) && inAddressRange(end)))
    {
        velmora_logging_log(LOG_DEBUG, "Image addresses invalid\n");
        return 0;
    }
    // The covered range and the two sums behind it must lie inside the image.
    const uint32_t length = (end & ~1u) - start;
    if(length < 4)
        return 0;
    // The sums start behind the magic word. With start 0x800000 and end 0x810000 the length is
    // 0x10000 and the range 0xFFFC, so the stored sums lie at offsets 0x10000 and 0x10004 and the
    // image needs at least 0x10008 bytes. The comparison below is done in 64 bits so that a huge
    // range can't wrap past it.
    const uint32_t range = (length - 4) & ~3u;
    if(uint64_t(4) + range + 8 > size || !CheckUbxChecksumU4(image + 4, range))
        return 0;

    char           version[100] = {};
    const uint32_t versionAddress = ubxGetU4(image + 24);
    // The version text serves the log alone, so an address outside the image leaves it empty
    // instead of failing the validation.
    if(inAddressRange(versionAddress) && versionAddress >= start && versionAddress - start < size)
    {
        const uint32_t offset = versionAddress - start;
        // The copy stops at 99 characters, at the image end or at a zero byte; the zeroed array
        // keeps the text terminated in each case.
        for(uint32_t i = 0; i < 99 && offset + i < size && image[offset + i]; ++i)
            version[i] = char(image[offset + i]);
    }
    velmora_logging_log(LOG_DEBUG, "Image (file size %u) for u-blox%d accepted\n", size, code / 10);
    velmora_logging_log(LOG_DEBUG, "Image Ver '%s'\n", version);
    velmora_logging_log(LOG_DEBUG, "CRC= 0x%08X 0x%08X\n", ubxGetU4(image + 4 + range), ubxGetU4(image + 8 + range));
    return code;
}

namespace {

// The text at `offset` of the payload, when a zero byte ends it inside.
bool payloadText(const uint8_t* payload, uint32_t length, uint32_t offset, char* out, size_t room)
{
    out[0] = 0;
    // A payload that ends before the offset counts as an empty text and not as a corrupt one;
    // extractHwGeneration tests the length itself afterwards.
    if(offset >= length)
        return true;
    // The terminator has to lie inside the payload, because snprintf reads the source up to its
    // zero byte even when the output is cut to the room given.
    if(payload[offset] != 0 && std::memchr(payload + offset + 1, 0, length - offset - 1) == nullptr)
        return false;
    std::snprintf(out, room, "%s", reinterpret_cast<const char*>(payload + offset));
    return true;
}

} // namespace

// Reads the software text at payload offset 0 and the hardware text at offset 30. The result is
// the generation times ten, so 51 stands for 5.1, and 0 means that the texts are corrupt, the
// hardware text is absent or it matches no entry exactly.
int extractHwGeneration(const uint8_t* frame)
{
    if(!frame)
        return 0;
    const uint32_t length  = ubxLength(frame);
    const uint8_t* payload = ubxPayload(frame);
    char           sw[64], hw[64];
    if(!payloadText(payload, length, 0, sw, sizeof sw))
    {
        velmora_logging_log(LOG_WARN, "SW Version information seems corrupt!\n");
        return 0;
    }
    velmora_logging_log(LOG_DEBUG, "Receiver currently running SW '%s'\n", sw);
    if(!payloadText(payload, length, 30, hw, sizeof hw))
    {
        velmora_logging_log(LOG_WARN, "HW Version information seems corrupt!\n");
        return 0;
    }
    if(length <= 30)
        return 0;
    static const struct
    {
        const char* text;
        int         code;
    } generations[] = {{"00190000", 90}, {"00080000", 80}, {"00070000", 70},
                       {"00040007", 60}, {"00040006", 51}, {"00040005", 50}};
    int code = 0;
    for(const auto& g : generations)
        if(std::strcmp(hw, g.text) == 0)
            code = g.code;
    velmora_logging_log(LOG_DEBUG, "Receiver HW '%s', Generation %d.%d\n", hw, code / 10, code % 10);
    return code;
}

// Leaves both outputs alone when the CRC is not listed. Zero is a listed value, so a caller must
// not look up a CRC it failed to read.
bool knownRomVersion(uint32_t crc, int* major, int* minor)
{
    static const struct
    {
        uint32_t crc;
        int      major, minor;
    } roms[] = {{0x00000000, 2, 0},  {0xE046F6C8, 3, 0},  {0x3CB3E4FF, 4, 0},  {0x806AF596, 5, 0},
                {0xEA00D0BD, 5, 10}, {0xB5CD6FC1, 6, 0},  {0x2BA123BA, 6, 1},  {0x288646C9, 6, 2},
                {0xB94D4114, 7, 1},  {0x494DF1F9, 7, 3},  {0x100E368D, 1, 0},  {0x041D115D, 0, 22},
                {0xA15AF099, 2, 1},  {0x2FEF89EA, 3, 1},  {0x1893C329, 3, 51}, {0xCAAF619C, 0, 40},
                {0xDD3FE36C, 1, 1},  {0x118B2060, 1, 2},  {0xD5FCE753, 0, 10}, {0xFCE598B1, 0, 11},
                {0xED152ADE, 0, 14}, {0xDFAA666C, 0, 21}};
    for(const auto& r : roms)
        if(r.crc == crc)
        {
            *major = r.major;
            *minor = r.minor;
            return true;
        }
    return false;
}

// The result 0 means that no address is known for the receiver; identifyReceiver uses this to
// reject an unknown generation before anything is read from it.
uint32_t romCrcAddress(int receiverCode, int imageCode)
{
    switch(receiverCode)
    {
    case 50: return 0x25FFFC;
    case 51:
    case 60: return 0x26FFFC;
    case 70: return 0x7FFFC;
    case 80: return 0x87FFC;
    case 90: return imageCode <= 90 ? 0xA7FFC : 0;
    default: return 0;
    }
}

// --- erase and program ----------------------------------------------------------

UpdState* updInit(RcvLink* link, uint32_t eraseSectorCount, uint32_t packetCount, const FlashBlockList* blocks,
                  uint32_t flashSize)
{
    auto* state = new(std::nothrow) UpdState;
    if(!state)
        return nullptr;
    state->link             = link;
    state->eraseSectorCount = eraseSectorCount;
    state->packetCount      = packetCount;
    state->flashSize        = flashSize;
    // The blocks are copied into a list that the state owns, so the caller still has to clear its
    // own. A null list leaves the state without blocks.
    for(uint32_t i = 0; blocks && i < blocks->count; ++i)
        if(!addBlock(&state->blocks, blocks->blocks[i]))
        {
            // Releases the blocks added so far together with the state.
            updDeinit(state);
            return nullptr;
        }
    return state;
}

void updDeinit(UpdState* state)
{
    if(!state)
        return;
    clearBlocks(&state->blocks);
    delete state;
}

int updProcessMessages(UpdState* state)
{
    // A timeout of 0 takes what has already arrived and returns when no matching frame is at hand;
    // frames of other classes are dropped on the way.
    while(uint8_t* message = rcvReceiveMessage(state->link, 0, UBX_CLASS_UPD, -1))
    {
        // Erase and write answers share one form: five bytes, the last of which is nonzero on
        // success. Other messages of the class are ignored.
        if(ubxLength(message) == 5 && (ubxId(message) == UBX_ID_UPD_ERASE || ubxId(message) == UBX_ID_UPD_FLWRI))
        {
            state->completed = 1;
            state->success   = ubxPayload(message)[4];
        }
        std::free(message);
    }
    TIME_SLEEP(1);
    return 1;
}

// Sends one packet as target address, length and data. The last packet may be shorter: with one
// full packet plus 100 bytes, packet 1 carries 100. A packet index at or past the image end is
// refused, and the sum 8 + length must stay within the 16-bit frame length.
int updSendWrite(UpdState* state, uint32_t packet)
{
    const uint32_t offset = UPD_PACKET_SIZE * packet;
    if(offset >= state->imageSize)
        return 0;
    const uint32_t length  = state->imageSize - offset < UPD_PACKET_SIZE ? state->imageSize - offset : UPD_PACKET_SIZE;
    auto*          payload = static_cast<uint8_t*>(std::malloc(8 + length));
    if(!payload)
    {
        velmora_logging_log(LOG_ERROR, "Alloc failed\n");
        return 0;
    }
    ubxPutU4(payload, state->baseAddress + offset);
    ubxPutU4(payload + 4, length);
    std::memcpy(payload + 8, state->image + offset, length);
    const int sent = rcvSendMessage(state->link, UBX_CLASS_UPD, UBX_ID_UPD_FLWRI, payload, uint16_t(8 + length));
    std::free(payload);
    return sent;
}

namespace {

enum class Outcome { Done, Failed, TimedOut };

// Pumps messages until an erase or write answer arrives or the time is up. It is called after the
// send; an answer that is already waiting is not lost, because only the pump below takes it from
// the link.
Outcome awaitCompletion(UpdState* state, uint32_t timeoutMs)
{
    // Clears the result of the previous packet, which would otherwise end this wait at once.
    state->completed    = 0;
    state->success      = 0;
    const uint32_t sent = TIME_GET();
    while(!TIME_REACHED(TIME_GET(), sent + timeoutMs))
    {
        updProcessMessages(state);
        if(state->completed)
            return state->success ? Outcome::Done : Outcome::Failed;
    }
    return Outcome::TimedOut;
}

// The payload is the packet's flash address alone. It is computed as in updSendWrite, so both
// phases walk the same addresses.
int sendErase(UpdState* state, uint32_t packet)
{
    uint8_t address[4];
    ubxPutU4(address, state->baseAddress + UPD_PACKET_SIZE * packet);
    return rcvSendMessage(state->link, UBX_CLASS_UPD, UBX_ID_UPD_ERASE, address, 4);
}

// One pass over the packets (erase or program): a packet is repeated after
// a failed send, a failure or a time-out, at most UPD_MAX_ATTEMPTS times.
struct Phase
{
    // Has the signature of sendErase and updSendWrite; a return of 0 means that nothing was sent
    // and there is no answer to wait for.
    int (*send)(UpdState*, uint32_t);
    uint32_t    timeoutMs;
    const char* sendFailed;
    const char* done;
    const char* failed;
    const char* timedOut;
    // A format text that must take two unsigned values, the packet number counted from 1 and the
    // attempt limit.
    const char* givenUp;
};

int runPhase(UpdState* state, const Phase& phase)
{
    // The index advances only after a success, so the other outcomes come round with the same
    // packet. The attempt count belongs to the current packet and starts again at 0 for the next.
    for(uint32_t i = 0, attempts = 0; i < state->packetCount;)
    {
        // The comparison uses the count before the increment: with a limit of 3, passes 0, 1 and 2
        // send and the fourth gives up.
        if(attempts++ == UPD_MAX_ATTEMPTS)
        {
            velmora_logging_log(LOG_ERROR, phase.givenUp, i + 1, UPD_MAX_ATTEMPTS);
            return 0;
        }
        velmora_logging_log(LOG_DEBUG, "PACKET %d of %d\n", int(i + 1), int(state->packetCount));
        if(!phase.send(state, i))
        {
            velmora_logging_log(LOG_ERROR, "%s", phase.sendFailed);
            // Goes straight to the next attempt without waiting, but the failed send still uses
            // one up.
            continue;
        }
        switch(awaitCompletion(state, phase.timeoutMs))
        {
        case Outcome::Done:
            velmora_logging_log(LOG_DEBUG, "%s", phase.done);
            ++i;
            attempts = 0;
            break;
        case Outcome::Failed: velmora_logging_log(LOG_DEBUG, "%s", phase.failed); break;
        case Outcome::TimedOut: velmora_logging_log(LOG_DEBUG, "%s", phase.timedOut); break;
        }
    }
    return 1;
}

} // namespace

// The state only borrows the image, which must stay valid until this returns. The packet count
// given to updInit has to match the size, because it alone sets how many packets are handled. No
// packets means success without any traffic.
int updUpdate(UpdState* state, const uint8_t* image, uint32_t size, uint32_t baseAddress)
{
    state->image       = image;
    state->imageSize   = size;
    state->baseAddress = baseAddress;
    if(state->packetCount == 0)
        return 1;
    static const Phase erase{&sendErase,        12000, "ERASE SEND FAIL\n", "ERASED\n", "ERASE FAILED\n",
                             "ERASE TIMEOUT\n", "Erasing packet %u failed %u times\n"};
    static const Phase program{&updSendWrite,          10000,
                               "PROGRAM SEND FAIL\n", "PROGRAMMED\n",
                               "PROGRAMMING FAILED\n", "PROGRAMMING TIMEOUT\n",
                               "Programming packet %u failed %u times\n"};
    // Each packet is erased before the first is programmed, and a failed erase phase keeps
    // programming from starting.
    return runPhase(state, erase) && runPhase(state, program) ? 1 : 0;
}

// Sends the address, the size and both checksums for the receiver to compare with its flash. A
// missing answer, one of another length and a negative one all give 0. The sums leave out bytes
// behind the last whole word, so the size should be a multiple of 4.
int verifyImage(RcvLink* link, const uint8_t* image, uint32_t size, uint32_t baseAddress, int flag, int form)
{
    uint32_t a = 0, b = 0;
    GetUbxChecksumU4(&a, &b, image, size);
    // Room for the longer form: two leading bytes plus four words of 4 bytes make 18; the shorter
    // form uses 16.
    uint8_t  payload[18];
    uint16_t length = 0;
    if(form >= 2)
    {
        payload[length++] = 0x01;
        payload[length++] = flag == 0 ? 0x01 : 0x00;
    }
    for(uint32_t word : {baseAddress, size, a, b})
    {
        ubxPutU4(payload + length, word);
        length += 4;
    }
    uint8_t* answer = rcvPollMessage(link, UBX_CLASS_UPD, UBX_ID_UPD_CRC, payload, length, 3000);
    if(!answer)
    {
        velmora_logging_log(LOG_ERROR, "Polling verify message failed\n");
        return 0;
    }
    const int confirmed = ubxLength(answer) == 5 && ubxPayload(answer)[4] != 0;
    std::free(answer);
    return confirmed;
}

// The reboot request is sent once and no answer is awaited; a failed send is logged and doesn't
// change the update's result.
void doReset(RcvLink* link, int restart)
{
    if(!restart)
        return;
    velmora_logging_log(LOG_DEBUG, "Rebooting receiver\n");
    if(!rcvSendMessage(link, UBX_CLASS_UPD, UBX_ID_UPD_RBOOT, nullptr, 0))
        velmora_logging_log(LOG_WARN, "reboot failed\n");
}

// --- the whole update ------------------------------------------------------------------

namespace {

// Our choice for the receiver's fixed block at the start of the ROM mix read.
constexpr uint8_t MIX_READ_BLOCK[32] = {};

// Steps 4 to 6: the ROM CRC; false ends the update.
bool readRomCrc(RcvLink* link, int receiverCode, int imageCode, const uint8_t* image, uint32_t& base, uint32_t& crc)
{
    // This combination has a message of its own for the ROM CRC, found at payload offset 8, hence
    // the minimum of 12 bytes. The others go through the memory reads below.
    if(receiverCode == 90 && imageCode == IMAGE_CODE_FOOTER)
    {
        base = 72;
        velmora_logging_log(LOG_DEBUG, "Sending ROM CRC Poll\n");
        uint8_t* answer = rcvPollMessage(link, UBX_CLASS_UPD, UBX_ID_UPD_ROM, nullptr, 0, 1000);
        const bool ok   = answer && ubxLength(answer) >= 12;
        if(ok)
            crc = ubxGetU4(ubxPayload(answer) + 8);
        std::free(answer);
        if(!ok)
            velmora_logging_log(LOG_ERROR, "Could not get ROM CRC\n");
        return ok;
    }
    // An image brings its own load address in the header word at offset 12; without an image the
    // start of the address window is used. The later steps take this as the flash base.
    base = image ? ubxGetU4(image + 12) : ADDRESS_LOW;
    velmora_logging_log(LOG_DEBUG, "Sending ROM CRC-Mix-Read\n");
    const uint32_t romAddress = romCrcAddress(receiverCode, imageCode);
    for(int attempt = 0; attempt < 3; ++attempt)
    {
        uint8_t read[12], mix[44];
        ubxPutU4(read, romAddress);
        ubxPutU4(read + 4, 4);
        ubxPutU4(read + 8, 0);
        std::memcpy(mix, MIX_READ_BLOCK, 32);
        ubxPutU4(mix + 32, 0x87FFC);
        ubxPutU4(mix + 36, 4);
        ubxPutU4(mix + 40, 0);
        // Both kinds of read are requested, and the first usable answer to either supplies the
        // CRC. A failed send ends the attempts at once.
        if(!rcvSendMessage(link, UBX_CLASS_UPD, UBX_ID_UPD_MEMREAD, read, 12) ||
           !rcvSendMessage(link, UBX_CLASS_UPD, UBX_ID_UPD_MIXREAD, mix, 44))
            break;
        const uint32_t deadline = TIME_GET() + 1000;
        while(!TIME_REACHED(TIME_GET(), deadline))
        {
            uint8_t* answer = rcvReceiveMessage(link, deadline - TIME_GET(), UBX_CLASS_UPD, -1);
            if(!answer)
                break;
            const uint32_t length = ubxLength(answer);
            bool           got    = false;
            // The answer's data word follows as many bytes as the request had: 12 for the plain
            // read, 44 for the mixed one. Hence the minimum lengths of 16 and 48.
            if(ubxId(answer) == UBX_ID_UPD_MEMREAD && length >= 16)
                crc = ubxGetU4(ubxPayload(answer) + 12), got = true;
            else if(ubxId(answer) == UBX_ID_UPD_MIXREAD && length >= 48)
                crc = ubxGetU4(ubxPayload(answer) + 44), got = true;
            std::free(answer);
            if(got)
                return true;
        }
    }
    velmora_logging_log(LOG_ERROR, "Could not get ROM CRC\n");
    return false;
}

// Serves as a sign of life between the steps: only the arrival of an answer counts, its content is
// not looked at.
bool pollMonVer(RcvLink* link)
{
    uint8_t* answer = rcvPollMessage(link, UBX_CLASS_MON, UBX_ID_MON_VER, nullptr, 0, 1000);
    std::free(answer);
    if(!answer)
        velmora_logging_log(LOG_ERROR, "Failed polling MON-VER\n\n");
    return answer != nullptr;
}

// The receiver and its ROM, from MON-VER and the ROM's CRC: false (logged)
// when either is unknown or the image is for another generation.
bool identifyReceiver(RcvLink* link, const uint8_t* image, int imageCode, int& receiverCode, uint32_t& base)
{
    uint8_t* version = rcvPollMessage(link, UBX_CLASS_MON, UBX_ID_MON_VER, nullptr, 0, 1000);
    if(!version)
    {
        velmora_logging_log(LOG_ERROR, "Version poll failed.\n");
        return false;
    }
    velmora_logging_log(LOG_DEBUG, "Received Version information\n");
    receiverCode = extractHwGeneration(version);
    std::free(version);
    // Image code 0 is passed because only the generation is being tested here, not the address
    // that will be read.
    if(romCrcAddress(receiverCode, 0) == 0)
    {
        velmora_logging_log(LOG_ERROR, "Could not get correct ROM size\n");
        return false;
    }
    uint32_t crc = 0;
    // Returning here matters because crc is still 0 after a failed read, and 0 is an entry of the
    // ROM table.
    if(!readRomCrc(link, receiverCode, imageCode, image, base, crc))
        return false;
    velmora_logging_log(LOG_DEBUG, "ROM CRC: 0x%08X\n", crc);
    int major = 0, minor = 0;
    if(!knownRomVersion(crc, &major, &minor))
    {
        velmora_logging_log(LOG_ERROR, "u-blox %d.%d ROM version unknown (0x%08X)\n", receiverCode / 10,
                            receiverCode % 10, crc);
        return false;
    }
    velmora_logging_log(LOG_DEBUG, "u-blox%d ROM%d.%02d hardware detected (0x%08X)\n", receiverCode / 10, major, minor,
                        crc);
    if(!imageFitsReceiver(imageCode, receiverCode))
    {
        velmora_logging_log(LOG_ERROR, "Receiver generation (%d) incompatible with this image (%d)!\n", receiverCode,
                            imageCode);
        return false;
    }
    return true;
}

// Starts the flash loader, stops GPS operation and reads the flash chip's
// manufacturer and device ids at `base`.
bool startFlashLoader(RcvLink* link, uint32_t base, uint16_t& manId, uint16_t& devId)
{
    velmora_logging_log(LOG_DEBUG, "Starting LDR TSK\n");
    const uint8_t safe = 0x01;
    // A missing acknowledgement is only logged; the identification poll that follows decides
    // whether the update goes on.
    if(rcvAckMessage(link, UBX_CLASS_UPD, UBX_ID_UPD_SAFE, &safe, 1, 1000) == -1)
        velmora_logging_log(LOG_ERROR, "Starting flash loader failed\n");
    else
        velmora_logging_log(LOG_DEBUG, "LDR TSK started successfully\n");

    velmora_logging_log(LOG_DEBUG, "Identify flash loader\n");
    uint8_t* iden = rcvPollMessage(link, UBX_CLASS_UPD, UBX_ID_UPD_IDEN, nullptr, 0, 1000);
    if(!iden || ubxLength(iden) != 1)
    {
        std::free(iden);
        velmora_logging_log(LOG_ERROR, "Identify of flash loader failed\n");
        return false;
    }
    // The single byte holds two 4-bit numbers: 0x21 is logged as version 2.1.
    velmora_logging_log(LOG_DEBUG, "Uploader version %u.%u detected\n", ubxPayload(iden)[0] >> 4u,
                        ubxPayload(iden)[0] & 0xFu);
    std::free(iden);

    velmora_logging_log(LOG_DEBUG, "Stop GPS operation\n");
    const uint8_t stop[4] = {0x00, 0x00, 0x08, 0x00};
    // Sent without waiting for an acknowledgement; only a failed write to the link ends the
    // update.
    if(!rcvSendMessage(link, UBX_CLASS_CFG, UBX_ID_CFG_RST, stop, 4))
    {
        velmora_logging_log(LOG_ERROR, "Stopping GPS failed\n");
        return false;
    }

    velmora_logging_log(LOG_DEBUG, "Detecting Flash manufacturer and device IDs\n");
    uint8_t baseBytes[4];
    ubxPutU4(baseBytes, base);
    uint8_t* ids = rcvPollMessage(link, UBX_CLASS_UPD, UBX_ID_UPD_FLASHID, baseBytes, 4, 1000);
    if(!ids)
    {
        velmora_logging_log(LOG_ERROR, "Flash Detection timed out\n");
        return false;
    }
    // The ids are read from offsets 4 to 7, so the length has to be exact before they are touched.
    if(ubxLength(ids) != 8)
    {
        std::free(ids);
        velmora_logging_log(LOG_ERROR, "Received unexpected answer.\n");
        return false;
    }
    // Little-endian: the bytes 0xC2, 0x00 give 0x00C2.
    manId = uint16_t(ubxPayload(ids)[4] | ubxPayload(ids)[5] << 8);
    devId = uint16_t(ubxPayload(ids)[6] | ubxPayload(ids)[7] << 8);
    std::free(ids);
    velmora_logging_log(LOG_DEBUG, "Flash ManId: 0x%04X DevId: 0x%04X\n", manId, devId);
    return true;
}

// The flash layout: from the receiver's own flash information on generation
// 9 and later (which is then handed back to it), else from the compiled-in
// description of the flash ids.
bool flashLayout(RcvLink* link, const uint8_t* image, uint32_t size, int receiverCode, uint16_t manId,
                 uint16_t devId, FlashBlockList& blocks, uint32_t& flashSize)
{
    if(receiverCode < 90)
    {
        // The return value is not tested here; the size comparison below is what ends the update.
        GetFlashOrganisation(manId, devId, &blocks, &flashSize, "");
        DumpFlashInfo(&blocks, flashSize);
        if(flashSize < size)
        {
            velmora_logging_log(LOG_ERROR, "Flash too small for image.\n");
            return false;
        }
        return pollMonVer(link);
    }
    uint8_t* fis     = nullptr;
    uint32_t fisSize = 0;
    if(getNoFisMergingData(&fis, &fisSize, link) == FIS_OK && fis)
    {
        const FlashBlock block{mergefis_get_sector_count(fis), mergefis_get_sector_size(fis)};
        addBlock(&blocks, block);
        // Multiplied in 64 bits and then stored in 32: 1024 sectors of 4096 bytes give 4194304.
        flashSize = uint32_t(uint64_t(block.sectorCount) * block.sectorSize);
        if(image)
            velmora_logging_log(LOG_DEBUG, "Not merging anything\n");
    }
    DumpFlashInfo(&blocks, flashSize);
    // The record is still owned here, so this early return has to free it.
    if(!pollMonVer(link))
    {
        std::free(fis);
        return false;
    }
    if(!fis)
    {
        velmora_logging_log(LOG_ERROR, "FIS erroneously empty\n");
        return false;
    }
    // The receiver gets its own record back unchanged. The outcome is only logged, so neither
    // silence nor a refusal stops the update at this point.
    const int sent = rcvAckMessage(link, UBX_CLASS_UPD, UBX_ID_UPD_FIS, fis, uint16_t(fisSize), 1000);
    std::free(fis);
    if(sent == -1)
        velmora_logging_log(LOG_WARN, "FIS message timed out\n");
    else if(sent == 1)
        velmora_logging_log(LOG_DEBUG, "FIS sent to the receiver\n");
    else
        velmora_logging_log(LOG_WARN, "FIS not accepted by receiver\n");
    return true;
}

// Erases (the whole chip, or the sectors the image needs) and writes the image.
bool eraseAndWrite(RcvLink* link, const uint8_t* image, uint32_t size, uint32_t base, int receiverCode,
                   int chipErase, FlashBlockList& blocks, uint32_t flashSize)
{
    uint32_t eraseSectors = 0;
    if(chipErase)
    {
        if(receiverCode <= 70)
        {
            velmora_logging_log(LOG_ERROR, "Chip erase no supported on this platform\n");
            return false;
        }
        // Only an ACK lets the update go on; a NAK and silence are both treated as failure.
        if(rcvAckMessage(link, UBX_CLASS_UPD, UBX_ID_UPD_CERASE, nullptr, 0, 1000) != 1)
        {
            velmora_logging_log(LOG_ERROR, "Could not send chip erase command. Does the ROM support it?\n");
            return false;
        }
        velmora_logging_log(LOG_DEBUG, "Chip erase started\n");
    }
    else
        eraseSectors = GetSectorNrForSize(0, flashSize, &blocks);

    // The packet count is rounded up so that a remainder gets its own packet: one byte more than a
    // full packet gives 2, and size 0 gives 0.
    UpdState* state = updInit(link, eraseSectors, (size + UPD_PACKET_SIZE - 1) / UPD_PACKET_SIZE, &blocks, flashSize);
    if(!state)
        return false;
    const int written = updUpdate(state, image, size, base);
    updDeinit(state);
    return written != 0;
}

// Checks the written image's CRC on the receiver: 1 when it matches, 0 when
// not, -1 when it could not be checked. Before generation 9 the file
// system's marker is written first, to speed up its first start.
int verifyWritten(RcvLink* link, const uint8_t* image, uint32_t size, uint32_t base, int receiverCode)
{
    if(receiverCode >= 90)
    {
        velmora_logging_log(LOG_DEBUG, "Verifying Image on hardware\n");
        return verifyImage(link, image, size, base, 0, 2) ? 1 : 0;
    }
    if(!image)
        return -1;
    // Reads the word at offsets 44 to 47, so the image must have at least 48 bytes. A word of all
    // ones skips the marker write.
    const uint32_t fsMarker = ubxGetU4(image + 44);
    if(fsMarker != 0xFFFFFFFFu)
    {
        velmora_logging_log(LOG_DEBUG, "Writing marker for the file system to speed up first initialization\n");
        uint8_t        payload[12];
        // Picks the first 4096-byte boundary strictly behind the image. With base 0x800000 and
        // size 0x20000 the image ends at 0x820000 and the marker goes to 0x821000; an end at
        // 0x820010 gives the same address.
        const uint32_t address = ((base + size) / 4096 + 1) * 4096;
        ubxPutU4(payload, address);
        ubxPutU4(payload + 4, 4);
        ubxPutU4(payload + 8, fsMarker);
        uint8_t* answer = rcvPollMessage(link, UBX_CLASS_UPD, UBX_ID_UPD_FLWRI, payload, 12, 10000);
        // Only the arrival of an answer is checked. Without one the result is -1, so the image is
        // neither verified nor the receiver rebooted.
        if(!answer)
        {
            velmora_logging_log(LOG_ERROR, "Failed to write the marker\n");
            return -1;
        }
        std::free(answer);
    }
    velmora_logging_log(LOG_DEBUG, "Verifying Image on hardware\n");
    // Generations before 9 get the 16-byte form of the request, later ones the form with two
    // leading bytes.
    return verifyImage(link, image, size, base, 0, 1) ? 1 : 0;
}

} // namespace

// Runs the update on a link that already has its port and leaves both link and image to the
// caller. A null image is validated as code 0. The result is 1 only when the receiver has
// confirmed the written data.
int updateOverLink(RcvLink* link, const uint8_t* image, uint32_t size, int chipErase)
{
    const int imageCode    = image ? ValidateImage(image, size, nullptr) : 0;
    int       receiverCode = 0;
    uint32_t  base         = 0;
    uint16_t  manId = 0, devId = 0;
    if(!identifyReceiver(link, image, imageCode, receiverCode, base) || !startFlashLoader(link, base, manId, devId))
        return 0;

    FlashBlockList blocks;
    uint32_t       flashSize = 0;
    // The layout must be known before erasing, and the short circuit keeps a failed layout from
    // reaching the erase.
    const bool     written = flashLayout(link, image, size, receiverCode, manId, devId, blocks, flashSize) &&
                         eraseAndWrite(link, image, size, base, receiverCode, chipErase, blocks, flashSize);
    const int verified = written ? verifyWritten(link, image, size, base, receiverCode) : -1;
    if(verified == 1)
    {
        velmora_logging_log(LOG_DEBUG, "CRC check SUCCESS\n");
        // The reboot follows only a confirmed image; otherwise the receiver is left running as it
        // is.
        doReset(link, 1);
    }
    else if(verified == 0)
    {
        velmora_logging_log(LOG_DEBUG, "CRC check ERROR\n");
        velmora_logging_log(LOG_ERROR, "Verify failed\n");
    }
    // Reached by success and failure alike from here on; the early return above comes before the
    // list exists.
    clearBlocks(&blocks);
    return verified == 1 ? 1 : 0;
}

// With owned nonzero this takes over the image and frees it on every path, including a rejected
// image or a failed connection, so it must come from malloc and the caller must not use it
// afterwards.
int UpdateFirmwareFromData(uint8_t* image, uint32_t size, const char* port, uint32_t baud, int chipErase,
                           uint8_t verbosity, int owned)
{
    verbose = verbosity;
    velmora_logging_log(LOG_DEBUG, "Verifying image\n");
    // The link embeds a 64 KiB receive buffer, so it is kept on the heap and not on the stack.
    auto* link   = new(std::nothrow) RcvLink;
    int   result = 0;
    if(!link)
        velmora_logging_log(LOG_ERROR, "Allocation of file buffer memory failed.\n");
    else if(ValidateImage(image, size, nullptr) == 0)
        velmora_logging_log(LOG_ERROR, "Image not valid.\n");
    else if(rcvConnect(link, port, baud))
    {
        result = updateOverLink(link, image, size, chipErase);
        rcvDisconnect(link);
    }
    delete link;
    if(owned)
        std::free(image);
    return result;
}

int UpdateFirmware(const char* path, const char* port, uint32_t baud, int chipErase, uint8_t verbosity)
{
    velmora_logging_log(LOG_DEBUG, "Updating Firmware '%s' of receiver over '%s'\n", path ? path : "",
                        port ? port : "");
    velmora_logging_log(LOG_DEBUG, "Opening and buffering image file\n");
    uint8_t* image = nullptr;
    uint32_t size  = 0;
    if(!OpenAndBufferFile(path, &image, &size))
    {
        // The pointer is still null after a failed load, and free then does nothing.
        std::free(image);
        return 0;
    }
    // The last argument hands the buffer over, so there is no free on this path.
    return UpdateFirmwareFromData(image, size, port, baud, chipErase, verbosity, 1);
}
