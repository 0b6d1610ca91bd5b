// Firmware packages the user opens for an update: a zipped .zhex with its
// manifest "description.xml", or a plain .bin image with its header at 512.
// Every image is verified when the package is loaded; a package that fails
// is not kept. Read-only once loaded, shared by the tab and the update.
#pragma once

#include "app/keyed_hash.h"
#include "protocol/firmware_version.h"
#include "protocol/norv_device_models.h"
#include "updater/firmware_header.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace Updater {

// Image bytes, shared read-only: entries that name one member, the
// processors they are assigned to and a running update hold one copy.
using ImageBytes = std::shared_ptr<const std::vector<uint8_t>>;

class FirmwarePackage
{
public:
    struct ImageData
    {
        norv::HardwareId      hardwareId = 0;
        norv::FirmwareVersion version;
        ImageBytes            data;
    };

    virtual ~FirmwarePackage()                                                      = default;
    virtual std::vector<ImageData> readImagesForModel(norv_model_number model) const = 0;
};

// Offset of the firmware header inside a plain image or a package member.
static constexpr size_t IMAGE_HEADER_OFFSET = 512;
// No image is larger; nothing bigger is allocated from a file's or an
// archive's word.
static constexpr uint64_t MAX_IMAGE_SIZE = 16u << 20;

class BinaryFirmware : public FirmwarePackage
{
public:
    bool read(const std::string& path);
    bool read(std::vector<uint8_t> bytes);
    // Header at 512 valid and the application's CRC right.
    bool parse();

    std::vector<ImageData> readImagesForModel(norv_model_number model) const override;

    norv::FirmwareHeader header{};
    std::vector<uint8_t> data;
    // Why the last read refused the file, as a sentence; empty after a good one.
    std::string failure;
};

class ZHexError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ZHexZipError : public ZHexError
{
public:
    ZHexZipError(const std::string& message, std::string file, int code)
        : ZHexError(message), code(code), file(std::move(file))
    {}
    std::string reason() const;

    int         code;
    std::string file;
};

class ZHexXmlError : public ZHexError
{
public:
    ZHexXmlError(const std::string& message, int code, std::string detail = {})
        : ZHexError(message), code(code), detail(std::move(detail))
    {}
    std::string reason() const; // the XML library's name of the error

    int         code;
    std::string detail; // what the XML reader said, with the line; may be empty
};

class ZHexReader : public FirmwarePackage
{
public:
    // Nothing is allocated from a zip directory beyond these. A package is
    // refused when the members its entries name hold more than
    // MAX_PACKAGE_SIZE together (however many entries name each).
    static constexpr uint64_t MAX_MEMBER_SIZE   = MAX_IMAGE_SIZE;
    static constexpr uint64_t MAX_MANIFEST_SIZE = 1u << 20;
    // Checked on the manifest's text before it is parsed: the XML reader's
    // duplicate check grows with the square of one element's attributes.
    static constexpr size_t MAX_MANIFEST_ELEMENTS   = 4096;
    static constexpr size_t MAX_MANIFEST_ATTRIBUTES = 64; // on one element
    static constexpr uint64_t MAX_PACKAGE_SIZE  = 64u << 20;

    struct Entry
    {
        uint32_t              hardwareId = 0; // "ArchVersion"
        uint32_t              model      = 0; // "Model" x 10000
        norv::FirmwareVersion version;        // "FwVersion"
        std::string           file;           // member name, case-sensitive
    };

    // Null path: a closed, empty reader. Otherwise opens (and may throw).
    explicit ZHexReader(const char* path = nullptr);
    ~ZHexReader() override;

    ZHexReader(const ZHexReader&)            = delete;
    ZHexReader& operator=(const ZHexReader&) = delete;

    // Opens the archive, reads the manifest and verifies every image it
    // lists. Throws on the first problem; the reader is then closed and empty.
    void open(const char* path);
    // The same for a package already in memory (the reader keeps the bytes).
    void openMemory(std::vector<uint8_t> bytes);
    void close();
    bool isOpen() const { return m_zip != nullptr; }

    std::vector<uint8_t> read_file(const std::string& name) const;

    std::vector<ImageData> readImagesForModel(norv_model_number model) const override;

    std::vector<uint32_t>                       checkAvailableImagesForModel(uint32_t storedModel) const;
    std::vector<uint8_t>                        readFirmwareForHwid(uint32_t hardwareId, uint32_t& entryHardwareId) const;
    std::map<uint32_t, ImageBytes>              get_images_for_model(uint32_t storedModel,
                                                                     const std::vector<uint32_t>& leaveOut) const;
    std::map<uint32_t, ImageBytes>              read_all_firmware() const;
    const std::vector<Entry>&                   entries() const { return m_entries; }

    struct MemoryStream; // the minizip back end over openMemory's bytes

private:
    void load(const std::string& name);
    void indexMembers(const std::string& name);
    // Makes the member current; a minizip result (UNZ_END_OF_LIST_OF_FILE: none of that name).
    int  locate(const std::string& name) const;
    void readManifest();
    void checkPackageSize(const std::string& name) const;
    void verifyImages() const;
    // One decoded copy per member within one query.
    ImageBytes sharedMember(const std::string& name, std::map<std::string, ImageBytes>& decoded) const;
    // The member's header id when it carries a header at 512 (which must
    // then hold, with its application CRC); nothing when it has none.
    std::optional<norv::HardwareId> verifyMember(const std::string& name) const;
    // With cut, a member beyond limit gives its first limit bytes and sets
    // *cut instead of being refused.
    std::vector<uint8_t> readMember(const std::string& name, uint64_t limit, bool* cut = nullptr) const;

    void*                         m_zip = nullptr; // unzFile
    std::unique_ptr<MemoryStream> m_memory;        // source of an in-memory package
    std::vector<Entry> m_entries;
    // Where each member's directory record lies (minizip's unz64_file_pos).
    struct Member
    {
        uint64_t directoryOffset = 0;
        uint64_t index           = 0;
    };
    // Names come from the package: hashed with the process's secret.
    std::unordered_map<std::string, Member, Utility::KeyedStringHash> m_members;
};

} // namespace Updater
