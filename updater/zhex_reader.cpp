// Zipped firmware packages through minizip (with a memory back end for
// packages already read) and their manifest through tinyxml2.
#include "updater/firmware_package.h"

#include <tinyxml2.h>
#include <unzip.h>

#include "protocol/norv_user_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>

namespace Updater {

struct ZHexReader::MemoryStream
{
    std::vector<uint8_t> bytes;
    uint64_t             position = 0;
};

namespace {

using MemoryStream = ZHexReader::MemoryStream;

voidpf memOpen(voidpf opaque, const void*, int) { return opaque; }

uLong memRead(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto*          s    = static_cast<MemoryStream*>(stream);
    const uint64_t left = s->position < s->bytes.size() ? s->bytes.size() - s->position : 0;
    const uLong    n    = uLong(size < left ? size : left);
    if(n)
        std::memcpy(buffer, s->bytes.data() + s->position, n);
    s->position += n;
    return n;
}

uLong memWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T memTell(voidpf, voidpf stream) { return static_cast<MemoryStream*>(stream)->position; }

long memSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto*    s = static_cast<MemoryStream*>(stream);
    uint64_t base;
    switch(origin)
    {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = s->position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = s->bytes.size(); break;
    default: return -1;
    }
    if(offset > s->bytes.size() || base > s->bytes.size() - offset)
        return -1;
    s->position = base + offset;
    return 0;
}

int memClose(voidpf, voidpf) { return 0; }
int memError(voidpf, voidpf) { return 0; }

unzFile handle(void* zip) { return static_cast<unzFile>(zip); }

// minizip's stdio back end, opened through the user-file opener: a FIFO or a
// device chosen as a package is refused instead of blocking the open.
struct UserFileOpen
{
    int error = 0;
};

voidpf userFileOpen(voidpf opaque, const void* path, int mode)
{
    auto* open = static_cast<UserFileOpen*>(opaque);
    if((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ || !path)
    {
        open->error = EINVAL;
        return nullptr;
    }
    return norv::C::norv_user_file_fopen(static_cast<const char*>(path), &open->error);
}

// The rest of the stdio back end over the stream the opener gave (minizip's
// own table would bring its own open, which waits on a FIFO).
FILE* stdioStream(voidpf stream) { return static_cast<FILE*>(stream); }
uLong userFileRead(voidpf, voidpf stream, void* buf, uLong size) { return uLong(std::fread(buf, 1, size, stdioStream(stream))); }
uLong userFileWrite(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T userFileTell(voidpf, voidpf stream) { return ZPOS64_T(::ftello(stdioStream(stream))); }
long userFileSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    const int whence = origin == ZLIB_FILEFUNC_SEEK_CUR ? SEEK_CUR : origin == ZLIB_FILEFUNC_SEEK_END ? SEEK_END : SEEK_SET;
    return ::fseeko(stdioStream(stream), off_t(offset), whence) == 0 ? 0 : -1;
}
int userFileClose(voidpf, voidpf stream) { return std::fclose(stdioStream(stream)); }
int userFileError(voidpf, voidpf stream) { return std::ferror(stdioStream(stream)); }

} // namespace

// Unsigned attribute of a manifest entry; a missing or non-numeric one is
// an invalid entry.
unsigned read_xml_attrib_uint(const tinyxml2::XMLElement& element, const char* name)
{
    unsigned                 value  = 0;
    const tinyxml2::XMLError result = element.QueryUnsignedAttribute(name, &value);
    if(result != tinyxml2::XML_SUCCESS)
        throw ZHexXmlError("Invalid firmware entry in description file.", result,
                           std::string("attribute \"") + name +
                               (result == tinyxml2::XML_NO_ATTRIBUTE ? "\" missing" : "\" is not an unsigned number") +
                               " on line " + std::to_string(element.GetLineNum()));
    return value;
}

std::string read_xml_attrib_str(const tinyxml2::XMLElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    if(!value)
        throw ZHexXmlError("Invalid firmware entry in description file.", tinyxml2::XML_NO_ATTRIBUTE,
                           std::string("attribute \"") + name + "\" missing on line " +
                               std::to_string(element.GetLineNum()));
    return value;
}

std::string ZHexZipError::reason() const
{
    switch(code)
    {
    case 0: return "";
    case UNZ_ERRNO: return "Errno";
    case UNZ_END_OF_LIST_OF_FILE: return "Cannot find file";
    case UNZ_PARAMERROR: return "Invalid parameter (internal error)";
    case UNZ_BADZIPFILE: return "Invalid zhex file";
    case UNZ_INTERNALERROR: return "Zhex internal error";
    case UNZ_CRCERROR: return "Invalid zhex file (bad crc)";
    default: return "Unknown error";
    }
}

std::string ZHexXmlError::reason() const
{
    return tinyxml2::XMLDocument::ErrorIDToName(static_cast<tinyxml2::XMLError>(code));
}

ZHexReader::ZHexReader(const char* path)
{
    if(path)
        open(path);
}

ZHexReader::~ZHexReader()
{
    try
    {
        close();
    }
    catch(const std::exception&)
    {
    }
}

void ZHexReader::open(const char* path)
{
    close();
    UserFileOpen        opened;
    zlib_filefunc64_def functions{userFileOpen, userFileRead,  userFileWrite, userFileTell,
                                  userFileSeek, userFileClose, userFileError, &opened};
    m_zip                  = unzOpen2_64(path, &functions);
    if(!m_zip)
        throw ZHexZipError(opened.error != 0 ? std::string("Cannot open zhex file: ") +
                                                   norv::C::norv_user_file_error_text(opened.error)
                                             : std::string("Cannot open zhex file: it is no zip archive"),
                           path ? path : "", 0);
    load(path ? path : "");
}

void ZHexReader::openMemory(std::vector<uint8_t> bytes)
{
    close();
    m_memory        = std::make_unique<MemoryStream>();
    m_memory->bytes = std::move(bytes);
    zlib_filefunc64_def functions{memOpen, memRead, memWrite, memTell, memSeek, memClose, memError, m_memory.get()};
    m_zip = unzOpen2_64("memory", &functions);
    if(!m_zip)
    {
        m_memory.reset();
        throw ZHexZipError("Cannot open zhex file", "memory", 0);
    }
    load("memory");
}

// Nothing of a package that fails is kept.
void ZHexReader::load(const std::string& name)
{
    try
    {
        indexMembers(name);
        readManifest();
        checkPackageSize(name);
        verifyImages();
    }
    catch(...)
    {
        unzClose(handle(m_zip));
        m_zip = nullptr;
        m_memory.reset();
        m_entries.clear();
        m_members.clear();
        throw;
    }
}

void ZHexReader::close()
{
    m_entries.clear();
    m_members.clear();
    if(!m_zip)
        return;
    const int result = unzClose(handle(m_zip));
    m_zip            = nullptr;
    m_memory.reset();
    if(result != UNZ_OK)
        throw ZHexZipError("Failed to close zhex file", "", result);
}

// One walk over the zip directory: each later look-up of a member goes
// straight to its place instead of walking the directory from its start.
// The first member of a name is the one found, as minizip's own search does.
void ZHexReader::indexMembers(const std::string& name)
{
    unzFile           zip = handle(m_zip);
    std::vector<char> buffer(UINT16_MAX + 1); // a zip member name has a 16-bit length
    for(int at = unzGoToFirstFile(zip); at != UNZ_END_OF_LIST_OF_FILE; at = unzGoToNextFile(zip))
    {
        unz_file_info64 info{};
        unz64_file_pos  position{};
        if(at != UNZ_OK ||
           unzGetCurrentFileInfo64(zip, &info, buffer.data(), uLong(buffer.size()), nullptr, 0, nullptr, 0) != UNZ_OK ||
           unzGetFilePos64(zip, &position) != UNZ_OK)
            throw ZHexZipError("Invalid zip directory in zhex", name, at != UNZ_OK ? at : UNZ_BADZIPFILE);
        m_members.emplace(std::string(buffer.data(), std::min<size_t>(info.size_filename, buffer.size() - 1)),
                          Member{position.pos_in_zip_directory, position.num_of_file});
    }
}

int ZHexReader::locate(const std::string& name) const
{
    const auto found = m_members.find(name);
    if(found == m_members.end())
        return UNZ_END_OF_LIST_OF_FILE;
    const unz64_file_pos position{found->second.directoryOffset, found->second.index};
    return unzGoToFilePos64(handle(m_zip), &position);
}

namespace {

// Counts the manifest's elements and the attributes of each (an '=' inside
// a start tag, outside quotes); "" when within the bounds, else what is
// exceeded. Comments, CDATA sections, processing instructions and
// declarations hold no attributes, whatever '=' they carry, and end tags are
// no elements.
std::string manifestOverBounds(const std::vector<uint8_t>& text, size_t maxElements, size_t maxAttributes)
{
    const char* const begin = reinterpret_cast<const char*>(text.data());
    const char* const end   = begin + text.size();
    auto starts = [&](const char* at, const char* word) {
        const size_t n = std::strlen(word);
        return size_t(end - at) >= n && std::memcmp(at, word, n) == 0;
    };
    // Past the first closer at or after at (the end when there is none).
    auto skipTo = [&](const char* at, const char* closer) {
        const char* found = std::search(at, end, closer, closer + std::strlen(closer));
        return found == end ? end : found + std::strlen(closer);
    };
    size_t elements = 0, line = 1;
    const char* lineAt = begin; // lines counted up to here
    auto lineOf = [&](const char* at) {
        line += size_t(std::count(lineAt, at, '\n'));
        lineAt = at;
        return line;
    };
    for(const char* at = begin; at != end;)
    {
        if(*at != '<')
        {
            ++at;
            continue;
        }
        if(starts(at, "<!--"))
            at = skipTo(at + 4, "-->");
        else if(starts(at, "<![CDATA["))
            at = skipTo(at + 9, "]]>");
        else if(starts(at, "<?"))
            at = skipTo(at + 2, "?>");
        else if(starts(at, "<!") || starts(at, "</"))
            at = skipTo(at + 2, ">");
        else
        {
            if(++elements > maxElements)
                return "more than " + std::to_string(maxElements) + " elements";
            size_t attributes = 0;
            char   quote      = 0;
            for(++at; at != end && (quote || *at != '>'); ++at)
            {
                if(quote)
                    quote = *at == quote ? 0 : quote;
                else if(*at == '"' || *at == '\'')
                    quote = *at;
                else if(*at == '=' && ++attributes > maxAttributes)
                    return "an element with more than " + std::to_string(maxAttributes) + " attributes (line " +
                           std::to_string(lineOf(at)) + ")";
            }
        }
    }
    return {};
}

} // namespace

void ZHexReader::readManifest()
{
    // A manifest beyond its size is refused for what its first bytes hold
    // too many of, when they do: that says more than its size.
    bool                       cut  = false;
    const std::vector<uint8_t> text = readMember("description.xml", MAX_MANIFEST_SIZE, &cut);
    const std::string over = manifestOverBounds(text, MAX_MANIFEST_ELEMENTS, MAX_MANIFEST_ATTRIBUTES);
    if(!over.empty())
        throw ZHexXmlError("Description file is too large to read", 0, "It holds " + over + ".");
    if(cut)
        throw ZHexZipError("File too large in zhex", "description.xml", UNZ_BADZIPFILE);
    tinyxml2::XMLDocument      document;
    const tinyxml2::XMLError   parsed = document.Parse(reinterpret_cast<const char*>(text.data()), text.size());
    if(parsed != tinyxml2::XML_SUCCESS)
        throw ZHexXmlError("Failed to parse description file", parsed, document.ErrorStr() ? document.ErrorStr() : "");
    const tinyxml2::XMLElement* root = document.FirstChildElement("FirmwareUpdates");
    if(!root)
        throw ZHexXmlError("Description is missing 'FirmwareUpdates' tag", 0);
    for(const tinyxml2::XMLElement* element = root->FirstChildElement("Firmware"); element;
        element                             = element->NextSiblingElement("Firmware"))
    {
        const char* type      = element->Attribute("Type");
        const char* imageType = element->Attribute("ImageType");
        if(!type || !imageType || std::strcmp(type, "Inertial") != 0 || std::strcmp(imageType, "Application") != 0)
            continue;
        Entry entry;
        entry.hardwareId          = read_xml_attrib_uint(*element, "ArchVersion");
        const unsigned model      = read_xml_attrib_uint(*element, "Model");
        // Beyond this the product would wrap and name another model.
        if(model > UINT32_MAX / 10000u)
            throw ZHexXmlError("Invalid firmware entry in description file.", tinyxml2::XML_WRONG_ATTRIBUTE_TYPE,
                               "attribute \"Model\" is larger than " + std::to_string(UINT32_MAX / 10000u) +
                                   " on line " + std::to_string(element->GetLineNum()));
        entry.model = model * 10000u;
        entry.file                = read_xml_attrib_str(*element, "File");
        const std::string version = read_xml_attrib_str(*element, "FwVersion");
        // An unreadable version counts as none, never as a partial number.
        if(!entry.version.fromString(version.c_str(), version.size()))
            entry.version = norv::FirmwareVersion();
        m_entries.push_back(std::move(entry));
    }
}

// From the zip directory, before anything is inflated: each named member
// counts once, as every query decodes it once.
void ZHexReader::checkPackageSize(const std::string& name) const
{
    unzFile               zip = handle(m_zip);
    std::set<std::string> counted;
    uint64_t              total = 0;
    for(const Entry& entry : m_entries)
    {
        if(!counted.insert(entry.file).second)
            continue;
        unz_file_info64 info{};
        if(locate(entry.file) != UNZ_OK ||
           unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            continue; // reading it reports why
        total += std::min<uint64_t>(info.uncompressed_size, MAX_MEMBER_SIZE + 1);
        if(total > MAX_PACKAGE_SIZE)
            throw ZHexZipError("Firmware images in zhex larger than " + std::to_string(MAX_PACKAGE_SIZE >> 20) +
                                   " MiB together",
                               name, 0);
    }
}

// Every listed image is read once (the zip CRC is checked on the way) and,
// where it carries a firmware header, checked against itself and against
// the hardware the manifest names for it.
void ZHexReader::verifyImages() const
{
    // Each member is read once, however many entries name it.
    std::map<std::string, std::optional<norv::HardwareId>> checked; // member -> its header's id, if any
    for(const Entry& entry : m_entries)
    {
        auto found = checked.find(entry.file);
        if(found == checked.end())
            found = checked.emplace(entry.file, verifyMember(entry.file)).first;
        if(found->second && !norv::isCompatibleHardwareId(*found->second, entry.hardwareId))
            throw ZHexZipError("Firmware image '" + entry.file + "' is not built for the hardware its entry names",
                               entry.file, 0);
    }
}

std::optional<norv::HardwareId> ZHexReader::verifyMember(const std::string& name) const
{
    const std::vector<uint8_t> bytes = read_file(name);
    const size_t               at    = IMAGE_HEADER_OFFSET;
    if(bytes.size() < at + 2 || bytes[at] != 0x00 || bytes[at + 1] != 0xFF)
        return std::nullopt;
    norv::FirmwareHeader header{};
    if(!norv::readFirmwareHeader(bytes.data(), bytes.size(), header, at))
        throw ZHexZipError("Firmware image '" + name + "' has an invalid header", name, 0);
    if(!header.is_application_valid(bytes.data(), bytes.size()))
        throw ZHexZipError("Firmware image '" + name + "' fails its application CRC", name, 0);
    return header.hardwareId;
}

std::vector<uint8_t> ZHexReader::read_file(const std::string& name) const
{
    return readMember(name, MAX_MEMBER_SIZE);
}

std::vector<uint8_t> ZHexReader::readMember(const std::string& name, uint64_t limit, bool* cut) const
{
    if(!m_zip)
        throw ZHexError("ZHex is not open");
    unzFile   zip    = handle(m_zip);
    const int found  = locate(name);
    if(found == UNZ_END_OF_LIST_OF_FILE)
        throw ZHexZipError("File not found", name, found);
    if(found != UNZ_OK)
        throw ZHexZipError("Unknown error while looking for file", name, found);
    unz_file_info64 info{};
    const int       got = unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    if(got != UNZ_OK)
        throw ZHexZipError("Could not get file size", name, got);
    // The size comes from the archive: refuse it before allocating.
    const bool over = info.uncompressed_size > limit;
    if(over && !cut)
        throw ZHexZipError("File too large in zhex", name, UNZ_BADZIPFILE);
    if(cut)
        *cut = over;
    std::vector<uint8_t> bytes(size_t(over ? limit : info.uncompressed_size));
    const int            opened = unzOpenCurrentFile(zip);
    if(opened != UNZ_OK)
        throw ZHexZipError("Could not open file in zhex", name, opened);
    const int read = bytes.empty() ? 0 : unzReadCurrentFile(zip, bytes.data(), unsigned(bytes.size()));
    if(read < 0)
    {
        unzCloseCurrentFile(zip);
        throw ZHexZipError("Could not read file from zhex", name, -read);
    }
    if(over)
    {
        // Only the head was asked for: no CRC to check, the bytes read are it.
        unzCloseCurrentFile(zip);
        bytes.resize(size_t(read));
        return bytes;
    }
    // minizip checks the CRC only once every announced byte was read: a
    // short member would otherwise pass with a zero-filled tail.
    if(size_t(read) != bytes.size())
    {
        unzCloseCurrentFile(zip);
        throw ZHexZipError("Could not read file from zhex", name, UNZ_BADZIPFILE);
    }
    const int closed = unzCloseCurrentFile(zip);
    if(closed != UNZ_OK)
        throw ZHexZipError("Error while reading file from zhex", name, closed);
    return bytes;
}

ImageBytes ZHexReader::sharedMember(const std::string& name, std::map<std::string, ImageBytes>& decoded) const
{
    ImageBytes& bytes = decoded[name];
    if(!bytes)
        bytes = std::make_shared<const std::vector<uint8_t>>(read_file(name));
    return bytes;
}

std::vector<FirmwarePackage::ImageData> ZHexReader::readImagesForModel(norv_model_number model) const
{
    // In 64 bits: a model above 429496 must not wrap onto another one.
    const uint64_t                    stored = uint64_t(model) * 10000u;
    std::map<std::string, ImageBytes> decoded;
    std::vector<ImageData>            images;
    for(const Entry& entry : m_entries)
        if(entry.model == stored)
            images.push_back({entry.hardwareId, entry.version, sharedMember(entry.file, decoded)});
    return images;
}

std::vector<uint32_t> ZHexReader::checkAvailableImagesForModel(uint32_t storedModel) const
{
    std::vector<uint32_t> ids;
    for(const Entry& entry : m_entries)
        if(entry.model == storedModel)
            ids.push_back(entry.hardwareId);
    return ids;
}

std::vector<uint8_t> ZHexReader::readFirmwareForHwid(uint32_t hardwareId, uint32_t& entryHardwareId) const
{
    entryHardwareId = 0;
    for(const Entry& entry : m_entries)
        if(norv::isValidHardwareId(hardwareId) && norv::isValidHardwareId(entry.hardwareId) &&
           norv::isCompatibleHardwareId(hardwareId, entry.hardwareId))
        {
            entryHardwareId = entry.hardwareId;
            return read_file(entry.file);
        }
    return {};
}

std::map<uint32_t, ImageBytes> ZHexReader::get_images_for_model(uint32_t storedModel,
                                                                const std::vector<uint32_t>& leaveOut) const
{
    std::map<std::string, ImageBytes> decoded;
    std::map<uint32_t, ImageBytes>    images;
    for(const Entry& entry : m_entries)
        if(entry.model == storedModel &&
           std::find(leaveOut.begin(), leaveOut.end(), entry.hardwareId) == leaveOut.end())
            images[entry.hardwareId] = sharedMember(entry.file, decoded);
    if(images.empty())
        throw ZHexError("No firmware found for this model");
    return images;
}

std::map<uint32_t, ImageBytes> ZHexReader::read_all_firmware() const
{
    std::map<std::string, ImageBytes> decoded;
    std::map<uint32_t, ImageBytes>    images;
    for(const Entry& entry : m_entries)
        images[entry.hardwareId] = sharedMember(entry.file, decoded);
    return images;
}

} // namespace Updater
