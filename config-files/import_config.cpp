/*
 * Turns a chosen JSON or binary configuration file into a FileDetails record and feeds its
 * settings to the import. loadChosenFile picks the loader by extension; the loader checks the
 * file, reads the device identity and gathers warnings, and path and name are filled in after it
 * succeeds. JSON settings stay in the record as a document, which startJsonImport later walks
 * group by group, while for a binary file the record keeps the block's length and loadBinaryConfig
 * reads the bytes again. BinaryConfigDump splits such a block into usable packets and damaged
 * stretches. A refused file is reported to the user where the refusal happens.
 */
#include "config-files/import_config.h"

#include "app/file_system.h"
#include "app/notifications.h"
#include "protocol/generated/commands_base.h"
#include "protocol/norv_binary.h"
#include "protocol/norv_user_file.h"
#include "protocol/serialization.h"

#include "app/json_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unordered_set>

namespace Widget {

namespace {

constexpr const char* NOTIFICATION_TITLE = "Import Config";

void notifyError(const std::string& text)
{
    Application::addNotification(Message::error(NOTIFICATION_TITLE, text));
}

// The identity text of a 16-byte header field: its first word.
std::string headerText(const char (&field)[16])
{
    // Spelled out by hand, so the result does not depend on the locale and a negative char is no
    // problem, as it would be for isspace.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    size_t     begin = 0;
    // The field need not end in a null byte, so both loops are bounded by its 16 bytes; sizeof
    // gives 16 because the array is passed by reference. "  AB 12" gives begin = 2 and end = 4,
    // the text "AB". A field of blanks or one that starts with a null byte gives an empty string.
    while (begin < sizeof(field) && blank(field[begin]))
        ++begin;
    size_t end = begin;
    while (end < sizeof(field) && field[end] != '\0' && !blank(field[end]))
        ++end;
    return std::string(field + begin, field + end);
}

// Carries the target list through the walk's untyped user pointer.
struct DumpWalk
{
    std::vector<BinaryConfigDump::Packet>* packets;
};

bool collectPacket(void* user, norv::C::norv_interface* device, const uint8_t* bytes, uint8_t length, bool)
{
    // A call that comes with a device is turned away: this callback serves walks over a buffer.
    // The length test keeps the header bytes read below inside the packet.
    if (!user || device || !bytes || length < NORV_HEADER_LENGTH)
        return false;
    const norv::PacketView          packet(bytes, length);
    const norv::C::norv_field_view field = packet.firstField();
    // Stores a pointer into the walked buffer, not a copy of the bytes, so the buffer has to
    // outlive the collected packets.
    static_cast<DumpWalk*>(user)->packets->push_back(
        {norv::CompositeDescriptor{packet.descriptorSet(), norv::C::norv_field_field_descriptor(&field)}, bytes,
         length});
    return false;
}

// The whole file, refused with a reason when it is no regular file, cannot
// be read or is larger than any configuration file.
bool readJsonFile(const char* path, std::string& text, std::string& why)
{
    // Zeroed, so that a file that could not be examined fails the S_ISREG test below and keeps the
    // reason readRegularFile gave.
    struct stat status {};
    if (Utility::FileSystem::readRegularFile(path, text, ImportConfig::MAX_JSON_FILE_SIZE, &why, &status))
        return true;
    // For a regular file over the limit the general reason is replaced by one that names the
    // limit.
    if (S_ISREG(status.st_mode) && uint64_t(status.st_size) > ImportConfig::MAX_JSON_FILE_SIZE)
        why = "it is larger than 16 MiB, more than any configuration file";
    return false;
}

// Up to `limit` bytes from the start of the regular file at path; false
// with the reason otherwise.
bool readFileHead(const std::string& path, size_t limit, std::vector<uint8_t>& bytes, std::string& why)
{
    bytes.clear();
    int       error = 0;
    const int fd    = norv::C::norv_user_file_open(path.c_str(), &error);
    if (fd < 0)
    {
        why = norv::C::norv_user_file_error_text(error);
        return false;
    }
    // The whole limit is allocated before the first read, so callers have to bound it; both of
    // them hold it to BinaryConfigDump::MAX_SIZE.
    bytes.resize(limit);
    size_t got = 0;
    // One read may return less than was asked for, so it is repeated until the limit or the end of
    // the file; a read interrupted by a signal is simply tried again.
    while (got < limit)
    {
        const ssize_t n = ::read(fd, bytes.data() + got, limit - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            // The reason is taken before the file is closed, because close may change errno.
            why = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        got += size_t(n);
    }
    ::close(fd);
    // A file shorter than the limit is no error: 100 bytes read with a limit of 255 leave a vector
    // of 100 bytes and a result of true. The caller has to look at the size.
    bytes.resize(got);
    return true;
}

// Parses with comments; a key repeated in one object is named (the JSON
// library keeps the last value). Discarded when the text is no JSON.
// `why`, for text that is not JSON, gets the parser's reason with where.
ImportConfig::Document parseNamingRepeatedKeys(const std::string& text, std::vector<std::string>& warnings,
                                               std::string& why)
{
    using Document = ImportConfig::Document;
    // One pass builds the document and asks each object being built whether
    // it holds a key already (its own index answers in constant time): the
    // library's parser with a callback scans the enclosing object or array
    // at every object's end, n² steps for an array of n objects, and a pass
    // of its own with a set of the keys took as long again as the reading.
    struct NamingBuilder : nlohmann::json_sax<Document>
    {
        Document                  root;
        // These pointers stay valid because values are added to the innermost container alone: a
        // parent array does not grow, and so does not move its elements, while one of its children
        // is open.
        std::vector<Document*>    open;     // the objects and arrays being filled, innermost last
        std::vector<std::string>  names;    // each open container's member name in its parent
        std::string               member;   // the key just read, in the innermost object
        Document*                 slot = nullptr; // where an object's next value goes
        std::vector<std::string>* warnings = nullptr;
        std::string               error;

        // Moves a value to where the parser stands and returns its final address, which start
        // needs to go on filling a new container. The place is the root, the end of the innermost
        // array, or the slot that key prepared.
        Document* place(Document&& value)
        {
            if (open.empty())
            {
                root = std::move(value);
                return &root;
            }
            if (open.back()->is_array())
            {
                open.back()->get_ref<Document::array_t&>().push_back(std::move(value));
                return &open.back()->get_ref<Document::array_t&>().back();
            }
            *slot = std::move(value);
            return slot;
        }
        bool scalar(Document&& value)
        {
            place(std::move(value));
            return true;
        }
        bool start(Document&& empty)
        {
            // Has to be asked before the new container is pushed, as the question is about its
            // parent.
            const bool inObject = !open.empty() && open.back()->is_object();
            Document*  at       = place(std::move(empty));
            // An object in an array is named by the array's member name.
            names.push_back(inObject ? member : names.empty() ? std::string() : names.back());
            open.push_back(at);
            return true;
        }
        bool finish()
        {
            open.pop_back();
            names.pop_back();
            return true;
        }

        // The handlers below return true so that parsing goes on; scalars differ only in how the
        // value is built.
        bool null() override { return scalar(Document()); }
        bool boolean(bool v) override { return scalar(Document(v)); }
        bool number_integer(number_integer_t v) override { return scalar(Document(v)); }
        bool number_unsigned(number_unsigned_t v) override { return scalar(Document(v)); }
        bool number_float(number_float_t v, const string_t&) override { return scalar(Document(v)); }
        bool string(string_t& v) override { return scalar(Document(std::move(v))); }
        bool binary(binary_t& v) override { return scalar(Document::binary(v)); }
        bool start_object(std::size_t) override { return start(Document(nlohmann::detail::value_t::object)); }
        bool end_object() override { return finish(); }
        bool start_array(std::size_t) override { return start(Document(nlohmann::detail::value_t::array)); }
        bool end_array() override { return finish(); }
        bool key(string_t& key) override
        {
            auto& object = open.back()->get_ref<Document::object_t&>();
            // The list stops at 100 warnings, so a file full of repeated keys cannot grow it
            // without end. The keys after that are still read in the same way.
            if (object.count(key) && warnings->size() < 100)
            {
                const std::string& name = names.back();
                warnings->push_back("Key \"" + key + "\" appears more than once" +
                                    (name.empty() ? std::string(" at the top level") : " in \"" + name + "\"") +
                                    "; the last one is used");
            }
            member = key;
            // Creates the member with a null value or finds the one already there, and the next
            // value overwrites it; this is how the last of several equal keys wins. The pointer is
            // used before anything else can be added to this object.
            slot   = &object[key];
            return true;
        }
        // Keeps the parser's text for the caller and ends the parse, so sax_parse returns false.
        bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override
        {
            error = e.what();
            return false;
        }
    };
    NamingBuilder builder;
    builder.warnings = &warnings;
    bool parsed      = false;
    try
    {
        // The last two arguments demand that nothing follows the document and allow comments in
        // it.
        parsed = Document::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true, true);
    }
    catch (const std::exception& e)
    {
        // An exception thrown while the document is being built ends as an unreadable file with a
        // reason, just as a syntax error does.
        builder.error = e.what();
    }
    if (parsed)
        return std::move(builder.root);
    // "[json.exception.parse_error.101] parse error at line 1, ...": the
    // library's tag is no help to a user.
    why = builder.error;
    if (const size_t tag = why.find("] "); why.rfind("[json.", 0) == 0 && tag != std::string::npos)
        why.erase(0, tag + 2);
    // A discarded value differs from the JSON value null, which is a legal document, so the caller
    // can tell failure from content.
    return Document(nlohmann::detail::value_t::discarded);
}

} // namespace

//============================================================================
// Binary dumps
//============================================================================

BinaryConfigDump::BinaryConfigDump(const uint8_t* bytes, size_t size)
{
    // An oversized block is not searched at all: it has the flag set and neither packets nor
    // damage.
    if (size > MAX_SIZE)
    {
        m_tooLarge = true;
        return;
    }
    if (!bytes || size == 0)
        return;
    DumpWalk walk{&m_packets};
    uint32_t total = 0, good = 0;
    // First pass: collects every packet the library's walk finds. The two counts are required by
    // the call but not used here; the second pass below finds the damage, and the last step takes
    // out the packets that lie in it.
    norv::NorvBinary::configCallbackFromBuffer(bytes, size, total, good, &collectPacket, &walk);
    // Every byte that belongs to no well-formed packet is damage, whatever
    // the walk counted: a packet whose sync byte is hit is no packet start
    // to the walk. A damaged packet reaches as far as its header claims, so
    // a well-formed packet inside its bytes is damage too: it may be the
    // payload. A sync pair beyond the claim starts another damaged packet.
    constexpr size_t NONE   = SIZE_MAX;
    constexpr size_t OVERHEAD = NORV_HEADER_LENGTH + NORV_CHECKSUM_LENGTH;
    // start is the offset of the damaged stretch now open, or NONE; claim is the offset just past
    // the packet its header announces.
    size_t           start  = NONE;
    size_t           claim  = 0;
    // Closes the open stretch at end, which is not part of it, and sorts it by what stands at its
    // start. With no stretch open it does nothing, so the loop can call it freely.
    const auto       finish = [&](size_t end) {
        if (start == NONE)
            return;
        using Kind       = Damage::Kind;
        const uint8_t* p = bytes + start;
        // Counts to the end of the whole block and not of the stretch, as a packet is cut short
        // when the block ends before it does.
        const size_t   n = size - start;
        Kind           kind = Kind::NoPacket;
        // The length is tested first, so the bytes behind it are there to be read. Without both
        // sync bytes and a valid descriptor set the length byte means nothing, and the kind stays
        // NoPacket.
        if (n >= NORV_HEADER_LENGTH && p[0] == NORV_SYNC1 && p[1] == NORV_SYNC2 &&
            norv::C::norv_is_valid_descriptor_set(p[NORV_INDEX_DESCRIPTOR_SET]))
        {
            const size_t claimed = OVERHEAD + p[NORV_INDEX_PAYLOAD_LENGTH];
            // The order matters: the checksum is computed over the claimed length, which is known
            // to lie inside the block once the tests for TooLong and CutShort have failed. The
            // stored checksum has its high byte first, so 0x12 and 0x34 give 0x1234. What passes
            // even that is a BadField.
            if (claimed > NORV_BINARY_PACKET_MAX)
                kind = Kind::TooLong;
            else if (claimed > n)
                kind = Kind::CutShort;
            else if (norv::C::norv_checksum(p, claimed - NORV_CHECKSUM_LENGTH) !=
                     uint16_t(p[claimed - 2] << 8 | p[claimed - 1]))
                kind = Kind::BadChecksum;
            else
                kind = Kind::BadField;
        }
        m_damaged.push_back({start, end - start, kind});
        start = NONE;
    };
    // Second pass: each step moves on by a whole packet or by one byte, so every byte ends up
    // either in a good packet or in a damaged stretch.
    for (size_t at = 0; at < size;)
    {
        const norv::C::norv_binary_readonly_view view{bytes + at, size - at};
        uint8_t                                  set = 0, field = 0;
        norv::C::norv_binary_bytes_packet        counts{};
        const bool well = norv::C::norv_binary_internal_buffer_command_read(&view, &set, &field, &counts);
        const bool sync = at + 1 < size && bytes[at] == NORV_SYNC1 && bytes[at + 1] == NORV_SYNC2;
        // A well-formed packet counts when no stretch is open or when it starts at or after the
        // claim, and it then ends the stretch. If damage at 100 claims to reach 130, a packet at
        // 120 is swallowed and one at 130 is kept.
        if (well && (start == NONE || at >= claim))
        {
            finish(at);
            at += counts.total;
            continue;
        }
        // Opens a stretch at the first bad byte, with or without sync bytes there. Inside an open
        // stretch, a new sync pair past the claim closes it and starts the next, so two damaged
        // packets in a row are reported separately.
        if (start == NONE || (sync && at >= claim))
        {
            finish(at);
            start = at;
            // Where the block ends before the length byte, the payload is taken as 0, which avoids
            // a read past the end.
            claim = at + OVERHEAD + (at + NORV_INDEX_PAYLOAD_LENGTH < size ? bytes[at + NORV_INDEX_PAYLOAD_LENGTH] : 0);
        }
        // A well-formed packet inside the claim is taken whole into it.
        at += well ? counts.total : 1;
    }
    // Damage that runs to the last byte meets no good packet to close it, so it is closed here.
    finish(size);
    // Nothing inside the damage is taken as a setting.
    const auto inside = [&](const Packet& p) {
        // The packets point into the same block, so the difference is the packet's offset. Damage
        // at offset 40 with length 10 covers the starts 40 to 49; a packet at 50 stays.
        const size_t from = size_t(p.bytes - bytes);
        return std::any_of(m_damaged.begin(), m_damaged.end(),
                           [&](const Damage& d) { return from >= d.offset && from < d.offset + d.length; });
    };
    m_packets.erase(std::remove_if(m_packets.begin(), m_packets.end(), inside), m_packets.end());
}

std::string BinaryConfigDump::describe(const Damage& damage)
{
    const char* found = "";
    switch (damage.kind)
    {
    case Damage::Kind::NoPacket: found = "no packet"; break;
    case Damage::Kind::TooLong: found = "a packet longer than any configuration packet"; break;
    case Damage::Kind::CutShort: found = "a packet cut short by the end of the configuration"; break;
    case Damage::Kind::BadChecksum: found = "a packet whose checksum does not match"; break;
    case Damage::Kind::BadField: found = "a packet that holds no valid command"; break;
    }
    // The last byte is included in the text: offset 40 and length 10 read "bytes 40 to 49".
    return "bytes " + std::to_string(damage.offset) + " to " + std::to_string(damage.offset + damage.length - 1) +
           ": " + found;
}

//============================================================================
// Loading files
//============================================================================

bool ImportConfig::loadChosenFile(const std::string& path, FileDetails& details)
{
    const std::filesystem::path chosen(path);
    const std::string           extension = chosen.extension().string();
    bool                        loaded    = false;
    // The extension has to contain ".json", not equal it, so ".jsonc" goes to the JSON loader too.
    if (extension.find(".json") != std::string::npos)
        loaded = getFileContent(path.c_str(), details);
    else if (extension.find(".bin") != std::string::npos)
        loaded = getBinaryFileContent(path.c_str(), details);
    else
    {
        notifyError("Only JSON and binary files are supported for import.");
        return false;
    }
    // The loader has already told the user why, so no second message is added.
    if (!loaded)
        return false;
    details.filePath = chosen.string();
    details.fileName = chosen.filename().string();
    return true;
}

bool ImportConfig::getFileContent(const char* path, FileDetails& details)
{
    std::string text, why;
    if (!path || !readJsonFile(path, text, why))
    {
        notifyError("Could not import " + std::string(path ? path : "") + ": " + why + ".");
        return false;
    }
    // The nesting is checked on the raw text, before a document is built: a deeply nested one
    // would be copied and handled recursively and could exhaust the stack.
    if (!Utility::jsonNestingWithin(text, true))
    {
        notifyError("Could not import " + std::string(path) + ": its JSON is " + Utility::JSON_TOO_DEEP + ".");
        return false;
    }
    std::vector<std::string> warnings;
    std::string              reason;
    Document                 document = parseNamingRepeatedKeys(text, warnings, reason);
    if (document.is_discarded())
    {
        // Text of nothing but white space is told apart from broken JSON, because the parser's
        // message would not help with an empty file.
        if (text.find_first_not_of(" \t\r\n") == std::string::npos)
            notifyError("The selected file may be empty. Please select a valid file.");
        else
            notifyError("Could not import " + std::string(path) + ": it is not JSON (" + reason + ").");
        return false;
    }
    // Identity into a scratch record: a refused file changes nothing.
    FileDetails identity;
    // A name, model, serial or firmware that is not a string makes the library throw. That is
    // caught here and refuses the file, like a missing identity section.
    try
    {
        if (!getDeviceInfoFromFile(document, identity))
        {
            notifyError("Error parsing file details.");
            return false;
        }
    }
    catch (const nlohmann::json::exception&)
    {
        notifyError("Error parsing file details.");
        return false;
    }
    // From here on nothing can refuse the file, so the caller's record is changed only now. The
    // path and the file name are set by loadChosenFile.
    details.deviceName     = std::move(identity.deviceName);
    details.deviceModel    = std::move(identity.deviceModel);
    details.deviceSerial   = std::move(identity.deviceSerial);
    details.deviceFirmware = identity.deviceFirmware;
    details.legacyFormat   = identity.legacyFormat;
    details.fileContent    = std::move(document);
    details.warnings       = std::move(warnings);
    return true;
}

bool ImportConfig::getDeviceInfoFromFile(const Document& document, FileDetails& details)
{
    if (!document.is_object())
        return false;
    // The slots are always name, model, serial and firmware in this order, so the reading below is
    // the same for both layouts.
    const char*     keys[4] = {};
    const Document* identity = nullptr;
    bool            legacy   = false;
    // The current layout is looked for first, so a document that has both sections is read as the
    // current one.
    if (document.contains(JsonKeys::Device::DEVICE))
    {
        identity = &document[JsonKeys::Device::DEVICE];
        keys[0]  = JsonKeys::Device::NAME;
        keys[1]  = JsonKeys::Device::MODEL;
        keys[2]  = JsonKeys::Device::SERIAL;
        keys[3]  = JsonKeys::Device::FIRMWARE;
    }
    else if (document.contains(JsonKeys::Legacy::Document::DOCUMENT) &&
             document.contains(JsonKeys::Legacy::Device::DEVICE))
    {
        const Document& header = document[JsonKeys::Legacy::Document::DOCUMENT];
        // The flag asks for more than the older section names: the document header must be an
        // object that holds the version key. Without it the legacy names are still used, but the
        // file is not marked legacy.
        legacy   = header.is_object() && header.contains(JsonKeys::Legacy::Document::MX_VERSION);
        identity = &document[JsonKeys::Legacy::Device::DEVICE];
        keys[0]  = JsonKeys::Legacy::Device::NAME;
        keys[1]  = JsonKeys::Legacy::Device::MODEL_NUMBER;
        keys[2]  = JsonKeys::Legacy::Device::SERIAL_NUMBER;
        keys[3]  = JsonKeys::Legacy::Device::FIRMWARE_VERSION;
    }
    else
        return false;
    // Looked at in place: an identity of another kind is refused before
    // anything of it is copied (a deeply nested one would be copied
    // recursively).
    details.legacyFormat = legacy;
    // An identity section that is no object does not refuse the file; all its texts stay empty and
    // the function still returns true.
    const bool named     = identity->is_object();
    const auto text      = [&](const char* key) {
        // A missing key gives an empty string, while a key whose value is no string throws, which
        // getFileContent catches.
        return named && identity->contains(key) ? (*identity)[key].get<std::string>() : std::string();
    };
    details.deviceName   = text(keys[0]);
    details.deviceModel  = text(keys[1]);
    details.deviceSerial = text(keys[2]);
    // Reset first, so that a file without a firmware entry does not keep a version from an earlier
    // call.
    details.deviceFirmware = norv::FirmwareVersion();
    if (named && identity->contains(keys[3]))
    {
        const std::string firmware = (*identity)[keys[3]].get<std::string>();
        details.deviceFirmware.fromString(firmware.c_str(), firmware.size());
    }
    return true;
}

bool ImportConfig::getBinaryFileContent(const char* path, FileDetails& details)
{
    const std::string name = path ? path : "";
    // Returns false itself, so that each refusal below can report and leave in one statement.
    const auto        refuse = [&](const std::string& why) {
        notifyError("Could not import " + name + ": " + why + ".");
        return false;
    };
    // The closing header is looked for only as far as a configuration can
    // reach: a long recording without one is not read to its end here.
    uint32_t fileSize = 0, blockLength = 0;
    int      error = 0;
    if (!path || !norv::C::norv_find_binary_config_file(path, BinaryConfigDump::MAX_SIZE, &fileSize, &blockLength,
                                                        &error))
    {
        // Two kinds of failure are told apart: the file could not be read, which has a system
        // reason, or it was read and is no configuration. A null path is reported as a file that
        // does not exist.
        if (error != norv::C::NORV_BINARY_FILE_NOT_IMAGE)
            return refuse(norv::C::norv_user_file_error_text(path ? error : ENOENT));
        return refuse(fileSize == 0 ? "it is empty" : "it does not start with a configuration header packet");
    }
    // A block length of 0 means that no closing header was found. That is accepted for a file of
    // up to 1 MiB, and loadBinaryConfig later declines it; a 3 MiB file with length 0 is refused
    // here.
    if (blockLength > BinaryConfigDump::MAX_SIZE || (blockLength == 0 && fileSize > BinaryConfigDump::MAX_SIZE))
        return refuse("its configuration is larger than 1 MiB or has no closing header within 1 MiB");
    // The whole block: its first packet is the identity, and damaged
    // packets are counted for the details.
    std::vector<uint8_t> block;
    std::string          why;
    // At least 255 bytes are asked for, even when the block length is 0 or small, so that the
    // first packet with the identity can be read. A shorter file simply gives fewer.
    if (!readFileHead(path, std::max<size_t>(std::min<size_t>(fileSize, blockLength), 255), block, why))
        return refuse(why);
    const size_t n = std::min<size_t>(block.size(), 255);
    // The zeroed copy gives the packet view a full buffer, even when the file holds fewer bytes.
    uint8_t      buffer[255] = {};
    std::copy_n(block.begin(), n, buffer);
    // Judges the configuration block alone: bytes that were read beyond it for the identity are
    // cut off, and with a block length of 0 the dump is empty. The dump points into block, which
    // therefore has to stay unchanged while it is used.
    const BinaryConfigDump dump(block.data(), std::min<size_t>(block.size(), blockLength));
    const auto&            damagedPackets = dump.damaged();
    const size_t           damaged        = damagedPackets.size();

    const norv::PacketView          packet(buffer, n);
    const norv::C::norv_field_view field = packet.firstField();
    // Starts zeroed, so a first packet without a payload gives empty identity texts instead of
    // leftovers.
    norv::commands_base::BinaryConfigHeader header{};
    if (norv::C::norv_field_payload(&field))
    {
        velmora::Serializer serializer(norv::C::norv_field_payload(&field), norv::C::norv_field_payload_length(&field));
        header.extract(serializer);
    }

    details.fileContent.clear();
    details.deviceFirmware   = norv::FirmwareVersion(header.device_info.firmware_version);
    details.deviceName       = headerText(header.device_info.model_name);
    details.deviceModel      = headerText(header.device_info.model_number);
    details.deviceSerial     = headerText(header.device_info.serial_number);
    // loadBinaryConfig reads exactly this many bytes from the start of the file later, so the
    // length has to belong to the file named in the same record.
    details.binaryConfigSize = blockLength;
    details.legacyFormat     = false;
    details.warnings.clear();
    if (damaged > 0)
    {
        // Each named by where it lies and what was found there.
        std::string named;
        // Eight places at most are spelled out. With ten the text lists eight, joined by "; ", and
        // then ends in "; ...)", while the count in front still says 10 parts.
        for (size_t i = 0; i < damagedPackets.size() && i < 8; ++i)
            named += (i ? "; " : " (") + BinaryConfigDump::describe(damagedPackets[i]);
        named += damaged > 8 ? "; ...)" : ")";
        details.warnings.push_back(std::to_string(damaged) + (damaged == 1 ? " part" : " parts") +
                                   " of the configuration " + (damaged == 1 ? "is" : "are") + " damaged" + named +
                                   "; the settings in " + (damaged == 1 ? "it" : "them") + " cannot be imported");
    }
    // A header packet inside a dump, or a second dump after the first, ends
    // the configuration where it stands: what follows is named, not lost
    // without a word.
    if (blockLength != 0 && fileSize > blockLength)
        details.warnings.push_back("The file goes on after the configuration: " +
                                   std::to_string(fileSize - blockLength) + " bytes from byte " +
                                   std::to_string(blockLength) + " are not imported");
    return true;
}

bool ImportConfig::loadBinaryConfig(const FileDetails& details, std::vector<uint8_t>& block)
{
    block.clear();
    // No closed configuration block is known for the file; the function returns false without a
    // message of its own.
    if (details.binaryConfigSize == 0)
        return false;
    // Checked again before the read, because readFileHead allocates the full size it is given.
    if (details.binaryConfigSize > BinaryConfigDump::MAX_SIZE)
    {
        notifyError("The configuration in the file is larger than 1 MiB and cannot be imported.");
        return false;
    }
    std::string why;
    // The file is opened anew here and may have changed since it was chosen; if it has become
    // shorter, block holds fewer bytes than binaryConfigSize.
    if (!readFileHead(details.filePath, size_t(details.binaryConfigSize), block, why))
    {
        notifyError("Could not read " + details.filePath + ": " + why + ".");
        return false;
    }
    return true;
}

//============================================================================
// Per command
//============================================================================

std::string ImportConfig::commandKey(norv::CompositeDescriptor descriptor)
{
    // Four hexadecimal digits and the closing null fit with room to spare. Descriptor set 0x0C
    // with field 0x8F gives "0C8F"; the digits are upper case with leading zeros, and findCommand
    // needs the keys in the file to match exactly.
    char key[8];
    std::snprintf(key, sizeof(key), "%02X%02X", descriptor.descriptorSet, descriptor.fieldDescriptor);
    return key;
}

const ImportConfig::Document* ImportConfig::findCommand(const Document& document, norv::CompositeDescriptor descriptor)
{
    // The settings may stand in the current section, in the legacy one, or directly in the
    // document, which is the fallback when neither section exists. The current section wins if
    // both are there.
    const Document* section = &document;
    if (document.is_object())
    {
        auto found = document.find(JsonKeys::Settings::SETTINGS);
        if (found == document.end())
            found = document.find(JsonKeys::Legacy::State::STATE);
        if (found != document.end())
            section = &*found;
    }
    if (!section->is_object())
        return nullptr;
    const auto command = section->find(commandKey(descriptor));
    // The result points into the document, so it holds only as long as the document lives and is
    // not changed. Null means that the file has no such command.
    return command == section->end() ? nullptr : &*command;
}

bool ImportConfig::packetFromText(const std::string& text, norv::SizedPacketBuf<261>& packet)
{
    try
    {
        Utility::norvPacketFromString(packet, text);
    }
    catch (const std::logic_error&) // malformed hexadecimal digits
    {
        return false;
    }
    // Text of well-formed digits is not enough: the bytes must also make up a valid packet.
    return packet.isValid();
}

// Gives the payload of the packet's first field if it is a write of exactly this command, and null
// for anything else. The payload still begins with the function selector byte, and length counts
// it.
const uint8_t* ImportConfig::writePayload(const norv::PacketView& packet, norv::CompositeDescriptor descriptor,
                                          uint8_t& length)
{
    if (!packet.isValid() || packet.descriptorSet() != descriptor.descriptorSet)
        return nullptr;
    const norv::C::norv_field_view field = packet.firstField();
    const uint8_t*                 payload = norv::C::norv_field_payload(&field);
    // Set before the field is checked, so the caller may use length only when the result is not
    // null.
    length                                 = norv::C::norv_field_payload_length(&field);
    // The length test stands before the look at payload[0], which an empty payload does not have.
    if (!payload || norv::C::norv_field_field_descriptor(&field) != descriptor.fieldDescriptor || length == 0 ||
        payload[0] != uint8_t(norv::FunctionSelector::WRITE))
        return nullptr;
    return payload;
}

//============================================================================
// Import into a cache
//============================================================================

norv::CompositeResult ImportConfig::startJsonImport(const FileDetails& details, Device::Config* cache, bool add)
{
    norv::CompositeResult result;
    // Without a cache or without content the result stays empty, and the cache's importing flag is
    // not touched.
    if (!cache || details.contentEmpty(true, NOTIFICATION_TITLE))
        return result;
    namespace lists        = Device::ConfigLists;
    const Document& document = details.fileContent;
    // The settings editors stay disabled while entries are replaced.
    struct Importing
    {
        // Raised by the constructor and lowered by the destructor, so the flag also comes down
        // when an exception leaves the import; otherwise the editors would stay disabled.
        std::atomic<bool>& flag;
        explicit Importing(std::atomic<bool>& f) : flag(f) { flag.store(true, std::memory_order_release); }
        ~Importing() { flag.store(false, std::memory_order_release); }
    } importing(cache->importing);
    // The list object in front tells the call which group of commands to take from the document.
    // All groups work on the same cache and gather in the same result, one after the other, while
    // the flag is up.
    startJsonImport(lists::Tnv{}, document, cache, result, add);
    startJsonImport(lists::MessageFormat{}, document, cache, result, add);
    startJsonImport(lists::Filter{}, document, cache, result, add);
    startJsonImport(lists::Gnss{}, document, cache, result, add);
    startJsonImport(lists::Aiding{}, document, cache, result, add);
    startJsonImport(lists::System{}, document, cache, result, add);
    startJsonImport(lists::Communication{}, document, cache, result, add);
    return result;
}

} // namespace Widget
