// Reading configuration files: loading a JSON file or a binary dump into the
// file details, reading every command of the row table from the document or
// the dump, and storing the records in a settings cache.
//
// One reader serves every command: the entry objects of "Config" go through
// the codec (config_codec.h), packets of the legacy "commands" lists and of
// binary dumps through the record's own extract. A packet is taken only when
// it is a WRITE of the command itself, so a READ request or another command
// whose payload happens to fit never turns into a zeroed setting.
//
// Every entry decodes into a fresh zeroed record; nothing of an earlier entry
// leaks into a later one. Result entries of the readers carry index 0; those
// of read and stored values carry the value's cache index (its index
// parameters, config_codec.h entryIndex). No reader throws for bad content:
// -18 not in file, -24 unreadable entry, -25 invalid packet, -26 the JSON
// library refused the command.
#pragma once

#include "config-files/config_codec.h"
#include "config-files/config_file_table.h"
#include "config-files/import_export_state.h"
#include "config-files/json_keys.h"
#include "device/config_bulk.h"
#include "device/config_entry.h"
#include "protocol/norv_packet.h"
#include "protocol/norv_result.h"

#include <algorithm>
#include <functional>
#include <any>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace Widget {

// The command packets of a binary dump's configuration block, found in one
// walk and shared by the readers of all commands.
class BinaryConfigDump
{
public:
    struct Packet
    {
        norv::CompositeDescriptor descriptor; // packet's set, first field's descriptor
        const uint8_t*            bytes;
        uint8_t                   length; // dump packets are at most 255 bytes
    };

    // A block beyond this is no configuration (a recording whose closing
    // header is missing runs to the end of the file) and is not walked.
    static constexpr uint64_t MAX_SIZE = 1u << 20;

    // Walks the bytes, which must outlive the dump.
    BinaryConfigDump(const uint8_t* bytes, size_t size);

    // A run of bytes that belongs to no well-formed packet, together with
    // the bytes its broken packet claims: a well-formed packet inside them
    // may be a damaged packet's payload and is part of the damage. Its
    // header is not trusted, so it is named by where it lies and what was
    // found there, never by the command it claims.
    struct Damage
    {
        enum class Kind
        {
            NoPacket,    // no sync bytes or no valid header
            TooLong,     // a length beyond any configuration packet
            CutShort,    // the block ends before the claimed length
            BadChecksum, // complete, but its checksum does not match
            BadField,    // checksum right, no valid command field
        };
        size_t offset; // from the start of the block
        size_t length;
        Kind   kind;
    };

    // The well-formed command packets outside any damage.
    const std::vector<Packet>& packets() const { return m_packets; }
    const std::vector<Damage>& damaged() const { return m_damaged; }
    bool                       tooLarge() const { return m_tooLarge; }

    // "bytes 760 to 791: a packet whose checksum does not match".
    static std::string describe(const Damage& damage);

private:
    std::vector<Packet> m_packets;
    std::vector<Damage> m_damaged;
    bool                m_tooLarge = false;
};

class ImportConfig
{
public:
    using Document    = Utility::ConfigJson;
    using FileDetails = ImportExportState::FileDetails;

    // How one command's read ended, from its own outcome only.
    enum class ReadStatus
    {
        Read,       // at least one value
        NotInFile,  // no entry for it, or an empty entry list
        ReadFailed, // entries, none of them readable
    };

    //------------------------------------------------------------------
    // Loading files. On failure an "Import Config" notification says why
    // and the details stay exactly as they were.
    //------------------------------------------------------------------

    // Asks for a file (filter "Binary files"/bin or "JSON files"/json) in
    // the open dialog; the answer (the path, "" when cancelled) comes later,
    // for loadChosenFile. False when no dialog could be shown.
    static bool handleFileLoader(bool binary, std::function<void(const std::string& path)> answer);
    // Chooses the loader by the extension (".json" or ".bin" inside it,
    // case-sensitive) and on success records path and file name.
    static bool loadChosenFile(const std::string& path, FileDetails& details);
    // A JSON file, current or legacy layout; comments allowed. Refused with
    // a notification naming why: not a regular file, unreadable, larger than
    // MAX_JSON_FILE_SIZE, nested deeper than the JSON limit, no JSON, no
    // identity. Repeated keys are named in the details' warnings.
    static bool getFileContent(const char* path, FileDetails& details);
    // Far beyond any configuration file (a full export is some 100 KB).
    static constexpr uint64_t MAX_JSON_FILE_SIZE = 16u << 20;
    // A binary dump: identity from its header packet, and the block's length.
    static bool getBinaryFileContent(const char* path, FileDetails& details);
    // Identity of the current ("Device") or legacy ("document" and "device")
    // layout; false when the document has neither or the identity is no
    // object. A non-string identity value throws the JSON library's type
    // error.
    static bool getDeviceInfoFromFile(const Document& document, FileDetails& details);
    // The dump's configuration block (binaryConfigSize bytes from the start
    // of the details' file), read once for all commands.
    static bool loadBinaryConfig(const FileDetails& details, std::vector<uint8_t>& block);

    //------------------------------------------------------------------
    // Per command
    //------------------------------------------------------------------

    // The command's member name in a document: "%02X%02X".
    static std::string commandKey(norv::CompositeDescriptor descriptor);

    template<class T>
    static void readJson(const Document& document, norv::CompositeResult& result, std::vector<T>& records)
    {
        records.clear();
        const norv::DescriptorId id(T::DESCRIPTOR);
        try
        {
            const Document* command = findCommand(document, T::DESCRIPTOR);
            if (!command)
            {
                result.append(ImportExportResult::STATUS_USER_NOT_IN_FILE, id);
                return;
            }
            if (!command->is_object())
            {
                result.append(ImportExportResult::STATUS_USER_READ_FAILED, id);
                return;
            }
            const auto config = command->find(JsonKeys::Settings::CONFIG);
            if (config != command->end())
            {
                const auto readEntry = [&](const Document& entry) {
                    T record{};
                    if (Utility::decodeConfigEntry(entry, record))
                        records.push_back(record);
                    else // named by its own index ("port 2"), as far as that reads
                        result.append(ImportExportResult::STATUS_USER_READ_FAILED,
                                      norv::DescriptorId(T::DESCRIPTOR, Utility::ConfigCodec::failedEntryIndex(
                                                                            entry, norv::metadata::MetadataFor<T>::value,
                                                                            configFileFlags<T>())));
                };
                if (config->is_array())
                    for (const Document& entry : *config)
                        readEntry(entry);
                else
                    readEntry(*config);
                keepLastOfEachIndex(records, result);
                return;
            }
            const auto packets = command->find(JsonKeys::Legacy::State::COMMANDS);
            if (packets == command->end() || !packets->is_array())
            {
                result.append(ImportExportResult::STATUS_USER_READ_FAILED, id);
                return;
            }
            for (const Document& text : *packets)
            {
                if (!text.is_string())
                {
                    result.append(ImportExportResult::STATUS_USER_READ_FAILED, id);
                    continue;
                }
                norv::SizedPacketBuf<261> packet;
                T                         record{};
                if (packetFromText(text.get_ref<const std::string&>(), packet) && extractPacket(packet, record))
                    records.push_back(record);
                else
                    result.append(ImportExportResult::STATUS_USER_INVALID_PACKET, id);
            }
            keepLastOfEachIndex(records, result);
        }
        catch (const nlohmann::json::exception&)
        {
            result.append(ImportExportResult::STATUS_USER_JSON_ERROR, id);
        }
    }

    // The index a dump packet's first field names, read from the bytes it
    // holds whatever its payload: a failure then names its own entry.
    template<class T>
    static uint16_t packetIndex(const BinaryConfigDump::Packet& p)
    {
        constexpr size_t FIELD = NORV_INDEX_PAYLOAD; // field length, descriptor, then the payload
        if (p.length < FIELD + 3 || p.bytes[FIELD] < 3)
            return 0;
        const size_t held = std::min<size_t>(size_t(p.bytes[FIELD]) - 2, p.length - FIELD - 2);
        return Utility::ConfigCodec::entryIndex(p.bytes + FIELD + 2, held, norv::metadata::MetadataFor<T>::value);
    }

    template<class T>
    static void readBinary(const BinaryConfigDump& dump, norv::CompositeResult& result, std::vector<T>& records)
    {
        records.clear();
        const norv::DescriptorId id(T::DESCRIPTOR);
        bool                     found = false;
        for (const BinaryConfigDump::Packet& p : dump.packets())
        {
            if (p.descriptor != T::DESCRIPTOR)
                continue;
            found = true;
            const norv::PacketView packet(p.bytes, p.length);
            T                      record{};
            if (packet.isValid() && extractPacket(packet, record))
                records.push_back(record);
            else
                result.append(ImportExportResult::STATUS_USER_INVALID_PACKET,
                              norv::DescriptorId(T::DESCRIPTOR, packetIndex<T>(p)));
        }
        // Damage is the file's, named by where it lies: the command its
        // broken header claims may not be the one it held.
        // Two packets of one setting: the later one is used and the earlier
        // named, as in a JSON file.
        keepLastOfEachIndex(records, result);
        if (!found)
            result.append(ImportExportResult::STATUS_USER_NOT_IN_FILE, id);
    }
    template<class T>
    static void readBinary(const uint8_t* bytes, size_t size, norv::CompositeResult& result, std::vector<T>& records)
    {
        readBinary(BinaryConfigDump(bytes, size), result, records);
    }

    // Stores the record under (T, index): replaces a cached value of type T
    // and marks it changed (-10); adds a new changed entry when allowed
    // (-10, -19 when the cache refuses), else -11. A cached value of another
    // type is left alone (-19).
    template<class T>
    static norv::CmdResult importField(Device::Config& cache, const T& record, uint16_t index, bool add)
    {
        {
            // Look-up, type test and change in one step: the frame thread
            // reads the same cache.
            std::lock_guard<std::mutex> lock(cache.mutex());
            const auto found = cache.entries().find(norv::DescriptorId(T::DESCRIPTOR, index));
            if (found != cache.entries().end())
            {
                T* held = std::any_cast<T>(&found->second.value);
                if (!held)
                    return ImportExportResult::STATUS_USER_STORE_FAILED;
                *held = record;
                found->second.setChanged(true);
                return ImportExportResult::STATUS_USER_STORED;
            }
        }
        if (!add)
            return ImportExportResult::STATUS_USER_NOT_STORED;
        const Device::Config::ConfigDataState state(std::any(record), false);
        return cache.setConfig(T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR, index, state)
                   ? ImportExportResult::STATUS_USER_STORED
                   : ImportExportResult::STATUS_USER_STORE_FAILED;
    }

    //------------------------------------------------------------------
    // Over command lists
    //------------------------------------------------------------------

    // Reads each command of the list from a document or a dump, appends
    // (-12, id with the value's index) per value read and hands the records
    // with the command's status to visit(const std::vector<T>&, ReadStatus).
    template<class Source, class Visitor, class... Ts>
    static void readCommands(Device::ConfigTypeList<Ts...>, const Source& source, norv::CompositeResult& result,
                             Visitor&& visit)
    {
        (readCommand<Ts>(source, result, visit), ...);
    }

    // All seven lists in the order the page reads them: TNV, communication,
    // filter, GNSS, aiding, message formats, interface control.
    template<class Source, class Visitor>
    static void readAllCommands(const Source& source, norv::CompositeResult& result, Visitor&& visit)
    {
        namespace lists = Device::ConfigLists;
        readCommands(lists::Tnv{}, source, result, visit);
        readCommands(lists::Communication{}, source, result, visit);
        readCommands(lists::Filter{}, source, result, visit);
        readCommands(lists::Gnss{}, source, result, visit);
        readCommands(lists::Aiding{}, source, result, visit);
        readCommands(lists::MessageFormat{}, source, result, visit);
        readCommands(lists::System{}, source, result, visit);
    }

    // Imports every value of the details' document into the cache, without
    // a device: TNV, message formats, filter, GNSS, aiding, interface
    // control, communication. An empty or invalid document gives an empty
    // result (with the notification of contentEmpty) and leaves the cache.
    static norv::CompositeResult startJsonImport(const FileDetails& details, Device::Config* cache, bool add);

    template<class... Ts>
    static void startJsonImport(Device::ConfigTypeList<Ts...>, const Document& document, Device::Config* cache,
                                norv::CompositeResult& result, bool add)
    {
        (importCommand<Ts>(document, *cache, result, add), ...);
    }

private:
    // Two entries of one index: the later one is used, as the device would
    // end up with it, and each earlier one is named (-16).
    template<class T>
    static void keepLastOfEachIndex(std::vector<T>& records, norv::CompositeResult& result)
    {
        for (size_t i = 0; i < records.size(); ++i)
        {
            const uint16_t index = Utility::ConfigCodec::entryIndexOf(records[i]);
            bool           later = false;
            for (size_t j = i + 1; j < records.size() && !later; ++j)
                later = Utility::ConfigCodec::entryIndexOf(records[j]) == index;
            if (!later)
                continue;
            result.append(ImportExportResult::STATUS_USER_DUPLICATE, norv::DescriptorId(T::DESCRIPTOR, index));
            records.erase(records.begin() + std::ptrdiff_t(i));
            --i;
        }
    }

    // The command's value in the document's settings section, or null.
    static const Document* findCommand(const Document& document, norv::CompositeDescriptor descriptor);
    // False for text that is no packet (or malformed hexadecimal digits).
    static bool packetFromText(const std::string& text, norv::SizedPacketBuf<261>& packet);
    // The payload of the packet's first field when the packet is a valid
    // WRITE of the command; null otherwise.
    static const uint8_t* writePayload(const norv::PacketView& packet, norv::CompositeDescriptor descriptor,
                                       uint8_t& length);

    template<class T>
    static bool extractPacket(const norv::PacketView& packet, T& record)
    {
        uint8_t              length  = 0;
        const uint8_t* const payload = writePayload(packet, T::DESCRIPTOR, length);
        if (!payload)
            return false;
        velmora::Serializer in(payload, length);
        record.extract(in);
        return in.isOk() && in.isComplete();
    }

    template<class T>
    static void readRecords(const Document& document, norv::CompositeResult& result, std::vector<T>& records)
    {
        readJson(document, result, records);
    }
    template<class T>
    static void readRecords(const BinaryConfigDump& dump, norv::CompositeResult& result, std::vector<T>& records)
    {
        readBinary(dump, result, records);
    }

    template<class T, class Source, class Visitor>
    static void readCommand(const Source& source, norv::CompositeResult& result, Visitor& visit)
    {
        std::vector<T> records;
        const size_t   before = result.size();
        readRecords(source, result, records);
        ReadStatus status = ReadStatus::Read;
        if (records.empty())
        {
            status = ReadStatus::NotInFile;
            for (size_t i = before; i < result.size(); ++i)
                if (result[i].cmdResult != ImportExportResult::STATUS_USER_NOT_IN_FILE)
                    status = ReadStatus::ReadFailed;
        }
        for (const T& record : records)
            result.append(ImportExportResult::STATUS_USER_READ_SUCCESS,
                          norv::DescriptorId(T::DESCRIPTOR, Utility::ConfigCodec::entryIndexOf(record)));
        visit(records, status);
    }

    template<class T>
    static void importCommand(const Document& document, Device::Config& cache, norv::CompositeResult& result,
                              bool add)
    {
        std::vector<T> records;
        readJson(document, result, records);
        for (const T& record : records)
        {
            const uint16_t index = Utility::ConfigCodec::entryIndexOf(record);
            result.append(importField(cache, record, index, add), norv::DescriptorId(T::DESCRIPTOR, index));
        }
    }
};

} // namespace Widget
