#include "config-files/import_selection.h"

#include "app/notifications.h"
#include "app/state.h"
#include "config-files/import_export_tables.h"
#include "device/config_support.h"
#include "device/norv_device.h"
#include "protocol/norv_binary.h"
#include "protocol/norv_packet.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace Widget {

namespace {

constexpr const char* TITLE = "Import Config";

namespace lists = Device::ConfigLists;
using Status    = CommandState;

template<class T>
void readRecords(const ImportConfig::Document& document, norv::CompositeResult& result, std::vector<T>& records)
{
    ImportConfig::readJson(document, result, records);
}

template<class T>
void readRecords(const BinaryConfigDump& dump, norv::CompositeResult& result, std::vector<T>& records)
{
    ImportConfig::readBinary(dump, result, records);
}

// One command of a read walk: its set and command nodes (always), then its
// entries, or the status saying why there are none.
template<class T, class Source>
void readCommand(ImportSelectionState& state, const Source& source, norv::CompositeResult& result)
{
    DescriptorState&         set     = state.emplace(std::make_unique<DescriptorState>(T::DESCRIPTOR_SET));
    FieldState&              command = set.emplace(std::make_unique<FieldState>(T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR));
    const norv::DescriptorId commandId(T::DESCRIPTOR);
    if ((set.statusCode() | command.statusCode()) & Status::STATUS_NO_DEFINITION)
    {
        result.append(ImportExportResult::STATUS_USER_NO_DEFINITION, commandId);
        return;
    }
    std::vector<T> records;
    const size_t   before = result.size();
    readRecords(source, result, records);
    if (records.empty())
    {
        // Only this command's own entries are judged: an empty entry list
        // appends none and counts as not in the file.
        bool notInFile = true;
        for (size_t i = before; i < result.size(); ++i)
            notInFile = notInFile && result[i].cmdResult == ImportExportResult::STATUS_USER_NOT_IN_FILE;
        command.addStatusCode(notInFile ? Status::STATUS_NOT_IN_FILE : Status::STATUS_READ_FAILED);
        return;
    }
    for (const T& record : records)
    {
        const uint16_t           index = Utility::ConfigCodec::entryIndexOf(record);
        const norv::DescriptorId id(T::DESCRIPTOR, index);
        FieldConfigState&        entry =
            command.emplace(std::make_unique<FieldConfigState>(std::any(record), getSelectorLabel(id), index), true);
        entry.addStatusCode(Status::STATUS_IN_FILE);
        result.append(ImportExportResult::STATUS_USER_READ_SUCCESS, id);
    }
}

template<class Source, class... Ts>
void readList(Device::ConfigTypeList<Ts...>, ImportSelectionState& state, const Source& source,
              norv::CompositeResult& result)
{
    (readCommand<Ts>(state, source, result), ...);
}

// TNV, communication, filter, GNSS, aiding, message formats, interface control.
template<class Source>
void readAll(ImportSelectionState& state, const Source& source, norv::CompositeResult& result)
{
    readList(lists::Tnv{}, state, source, result);
    readList(lists::Communication{}, state, source, result);
    readList(lists::Filter{}, state, source, result);
    readList(lists::Gnss{}, state, source, result);
    readList(lists::Aiding{}, state, source, result);
    readList(lists::MessageFormat{}, state, source, result);
    readList(lists::System{}, state, source, result);
}

// One command of the device import: its shown, fully selected entries.
template<class T>
void importCommand(const ImportSelectionState& state, const norv::DeviceFeatures* features, Device::Config& cache,
                   const DumpedEntries* dumped, norv::CompositeResult& result)
{
    const FieldState* node = state.find(T::DESCRIPTOR);
    if (!node || !features || features->supportedDescriptors.count(T::DESCRIPTOR) == 0 ||
        !node->nodeCheckbox.anySelected())
        return;
    for (const auto& entry : node->entries())
    {
        if (!entry->shown() || !entry->nodeCheckbox.allSelected())
            continue;
        const norv::DescriptorId id(T::DESCRIPTOR, entry->index());
        // Checked: a value of another type is refused, never reinterpreted.
        const T* value = std::any_cast<T>(&entry->value());
        if (!value)
        {
            result.append(ImportExportResult::STATUS_USER_STORE_FAILED, id);
            continue;
        }
        // An entry the device's own image holds it answered for: it is
        // added when the cache has none, so that the write sends it back.
        const bool add = dumped && dumped->count(id);
        result.append(ImportConfig::importField(cache, *value, entry->index(), add), id);
    }
}

template<class... Ts>
void importList(Device::ConfigTypeList<Ts...>, const ImportSelectionState& state,
                const norv::DeviceFeatures* features, Device::Config& cache, const DumpedEntries* dumped,
                norv::CompositeResult& result)
{
    (importCommand<Ts>(state, features, cache, dumped, result), ...);
}

struct DumpCollector
{
    std::vector<uint8_t> bytes;
};

bool collectDumpPacket(void* user, norv::C::norv_interface*, const uint8_t* packet, uint8_t length, bool valid)
{
    if (valid && packet)
    {
        auto& bytes = static_cast<DumpCollector*>(user)->bytes;
        bytes.insert(bytes.end(), packet, packet + length);
    }
    return true;
}

// A header packet as the image's own (reserved byte 0): it opens and closes
// the collected packets for the dump reader.
void appendHeader(std::vector<uint8_t>& bytes)
{
    uint8_t          buffer[NORV_PACKET_LENGTH_MAX];
    const uint8_t    payload[] = {0, 1};
    norv_packet_view packet;
    norv_packet_create(&packet, buffer, sizeof buffer, NORV_BINARY_HEADER_SET);
    norv_packet_add_field(&packet, NORV_BINARY_HEADER_FIELD, payload, sizeof payload);
    norv_packet_finalize(&packet);
    bytes.insert(bytes.end(), buffer, buffer + norv_packet_total_length(&packet));
}

bool setSelected(const ImportSelectionState& state, uint8_t descriptorSet)
{
    const DescriptorState* set = state.find(descriptorSet);
    return set && set->nodeCheckbox.anySelected();
}

void notifyError(const std::string& text)
{
    Application::addNotification(Message::error(TITLE, text));
}

} // namespace

//============================================================================
// Building the tree
//============================================================================

bool ImportSelection::readFromJson(const Document& document)
{
    fromBinary     = false;
    deviceDumpRead = false;
    deviceCached.clear();
    state.clearTree();
    readResults = {};
    damage.clear();
    hiddenByAlternative.clear();
    try
    {
        readAll(state, document, readResults);
    }
    catch (const std::exception& e)
    {
        notifyError(std::string("Failed to parse settings for import:\n") + e.what());
        state.clearTree();
        return false;
    }
    return true;
}

bool ImportSelection::readFromBinary()
{
    fromBinary     = true;
    deviceDumpRead = false;
    deviceCached.clear();
    state.clearTree();
    readResults = {};
    damage.clear();
    hiddenByAlternative.clear();
    std::vector<uint8_t> block;
    if (!ImportConfig::loadBinaryConfig(state.fileDetails, block))
    {
        // The loader names an unreadable file itself; a dump that never
        // closes its configuration block is named here.
        if (state.fileDetails.binaryConfigSize == 0)
            notifyError("The file holds no complete configuration: it ends before the configuration's closing "
                        "header.");
        return false;
    }
    const BinaryConfigDump dump(block.data(), block.size());
    readAll(state, dump, readResults);
    damage = dump.damaged();
    return true;
}

bool ImportSelection::buildTree(bool binary)
{
    const bool built = binary ? readFromBinary() : readFromJson(state.fileDetails.fileContent);
    if (!built)
        state.clearTree();
    return built;
}

//============================================================================
// The check against the device
//============================================================================

const std::vector<std::vector<norv::CompositeDescriptor>>& ImportSelection::alternativeGroups()
{
    static const std::vector<std::vector<norv::CompositeDescriptor>> groups = {
        {{0x0C, 0x31}, {0x0C, 0x32}, {0x0C, 0x33}}, // TNV transform: Euler, quaternion, DCM
        {{0x0D, 0x11}, {0x0D, 0x4F}, {0x0D, 0x4E}}, // filter rotation: Euler, quaternion, DCM
        {{0x01, 0x09}, {0x0C, 0x40}},               // CommSpeed, UartBaudrate
        {{0x0C, 0x54}, {0x0C, 0x50}},               // LowpassFilter, ImuLowpassFilter
    };
    return groups;
}

void ImportSelection::linkSharedFields()
{
    hiddenByAlternative.clear();
    for (const auto& group : alternativeGroups())
    {
        uint64_t counter = MultiCheckbox::MAX_PRIORITY;
        for (size_t i = 0; i < group.size(); ++i)
        {
            FieldState* primary = state.find(group[i]);
            // Unsupported forms were hidden by the update pass: no part here.
            if (!primary || !primary->shown())
                continue;
            bool hidden = false;
            for (size_t j = i + 1; j < group.size() && !hidden; ++j)
            {
                FieldState* later = state.find(group[j]);
                if (!later || !later->shown())
                    continue;
                const bool primaryClean = primary->isClean();
                const bool laterClean   = later->isClean();
                if (primaryClean == laterClean)
                    primary->nodeCheckbox.addLink(&later->nodeCheckbox);
                else if (primaryClean)
                {
                    later->enable(false);
                    later->show(false);
                    hiddenByAlternative.push_back(later->descriptor());
                }
                else
                {
                    primary->show(false);
                    primary->enable(false);
                    hiddenByAlternative.push_back(primary->descriptor());
                    hidden = true;
                }
            }
            if (!hidden && primary->shown() && primary->enabled())
                primary->nodeCheckbox.setPriority(counter--);
        }
    }
}

bool ImportSelection::readDeviceDump(Device::NorvDevice& device, DumpedEntries& entries)
{
    entries.clear();
    DumpCollector collector;
    appendHeader(collector.bytes);
    uint32_t total = 0, good = 0;
    if (!norv::NorvBinary::configReadCallback(device, total, good, &collectDumpPacket, &collector))
        return false;
    appendHeader(collector.bytes);
    entries = dumpedEntries(collector.bytes.data(), collector.bytes.size());
    return true;
}

DumpedEntries ImportSelection::dumpedEntries(const uint8_t* bytes, size_t size)
{
    ImportSelectionState  scratch;
    norv::CompositeResult read;
    readAll(scratch, BinaryConfigDump(bytes, size), read);
    DumpedEntries entries;
    for (const norv::CompositeResult::Entry& e : read)
        if (e.cmdResult == ImportExportResult::STATUS_USER_READ_SUCCESS)
            entries.insert(e.descriptor);
    return entries;
}

norv::CompositeResult ImportSelection::updateCommandStates(Device::NorvDevice& device)
{
    deviceDumpRead = fromBinary && readDeviceDump(device, deviceDump);
    if (!deviceDumpRead)
        deviceDump.clear();
    deviceCached.clear();
    {
        std::lock_guard<std::mutex> lock(device.config().mutex());
        for (const auto& entry : device.config().entries())
            deviceCached.insert(entry.first);
    }
    return updateCommandStates(&device.features());
}

norv::CompositeResult ImportSelection::updateCommandStates(const norv::DeviceFeatures* features)
{
    AnsweredEntries answered;
    answered.image  = fromBinary && deviceDumpRead ? &deviceDump : nullptr;
    answered.cached = &deviceCached;
    state.updateCommandStates(features, answered);
    linkSharedFields();
    // What the file lacks is named unless nothing is lost: another form of
    // the setting is in the file, or a JSON file cannot hold the command
    // (the program's JSON export leaves it out and says so).
    for (const auto& set : state.sets())
        for (const auto& command : set->commands())
            command->listMissing(true);
    for (const auto& group : alternativeGroups())
    {
        bool inFile = false;
        for (norv::CompositeDescriptor d : group)
            if (const FieldState* node = state.find(d))
                inFile = inFile || (node->statusCode() & Status::STATUS_IN_FILE);
        if (inFile)
            for (norv::CompositeDescriptor d : group)
                if (FieldState* node = state.find(d))
                    node->listMissing((node->statusCode() & Status::STATUS_IN_FILE) != 0);
    }
    if (!fromBinary)
        for (const ConfigFileCommand& c : CONFIG_FILE_COMMANDS)
        {
            FieldState* node = state.find(c.descriptor);
            if (!node)
                continue;
            bool       replacedSupported = false;
            const bool replaced = !Device::isSupported(features, c.descriptor, true, &replacedSupported) &&
                                  replacedSupported;
            if ((c.flags & CONFIG_IMPORT_ONLY) || replaced)
                node->listMissing(false);
        }
    const bool verified = state.verifyStatuses();
    // An entry that could not be read is named as such, not as missing too.
    std::unordered_set<std::string> unreadable;
    for (const Row& row : readFailures())
        unreadable.insert(row.first);
    auto& missing = state.notInFileWarnings;
    missing.erase(std::remove_if(missing.begin(), missing.end(),
                                 [&](const std::string& name) { return unreadable.count(name) != 0; }),
                  missing.end());
    if (verified)
        return norv::CompositeResult(norv::CmdResult::ACK_OK, norv::DescriptorId());
    notifyError("Could not parse the selected file.");
    return norv::CompositeResult(norv::CmdResult::STATUS_ERROR, norv::DescriptorId());
}

//============================================================================
// The import
//============================================================================

norv::CompositeResult ImportSelection::beginImport(const norv::DeviceFeatures* features, Device::Config& cache)
{
    if (state.empty())
    {
        notifyError("No import data found. Please select a file to import from.");
        return norv::CompositeResult(norv::CmdResult::STATUS_ERROR, norv::DescriptorId());
    }
    // The settings editors wait while entries are replaced.
    struct Importing
    {
        std::atomic<bool>& flag;
        explicit Importing(std::atomic<bool>& f) : flag(f) { flag.store(true, std::memory_order_release); }
        ~Importing() { flag.store(false, std::memory_order_release); }
    } importing(cache.importing);

    norv::CompositeResult result;
    const DumpedEntries*  dumped = fromBinary && deviceDumpRead ? &deviceDump : nullptr;
    if (setSelected(state, 0x0C))
    {
        importList(lists::Tnv{}, state, features, cache, dumped, result);
        importList(lists::MessageFormat{}, state, features, cache, dumped, result);
    }
    if (setSelected(state, 0x0D))
        importList(lists::Filter{}, state, features, cache, dumped, result);
    if (setSelected(state, 0x0E))
        importList(lists::Gnss{}, state, features, cache, dumped, result);
    if (setSelected(state, 0x13))
        importList(lists::Aiding{}, state, features, cache, dumped, result);
    if (setSelected(state, 0x7F))
        importList(lists::System{}, state, features, cache, dumped, result);
    // Its two commands belong to different sets; each has its own selection.
    importList(lists::Communication{}, state, features, cache, dumped, result);
    return result;
}

norv::CompositeResult ImportSelection::beginImport(Device::NorvDevice& device)
{
    return beginImport(&device.features(), device.config());
}

//============================================================================
// Reporting
//============================================================================

std::vector<ImportSelection::Row> ImportSelection::readFailures() const
{
    std::vector<Row> rows;
    // Whatever a damaged part held is lost: the import is never complete.
    constexpr size_t NAMED = 8;
    for (size_t i = 0; i < damage.size() && i < NAMED; ++i)
        rows.emplace_back("Damaged part of the file", BinaryConfigDump::describe(damage[i]));
    if (damage.size() > NAMED)
        rows.emplace_back("Damaged part of the file", std::to_string(damage.size() - NAMED) + " more damaged parts");
    for (const norv::CompositeResult::Entry& e : readResults)
    {
        const int code = int(e.cmdResult);
        if (code != int(ImportExportResult::STATUS_USER_READ_FAILED) &&
            code != int(ImportExportResult::STATUS_USER_INVALID_PACKET) &&
            code != int(ImportExportResult::STATUS_USER_JSON_ERROR))
            continue;
        // A form hidden behind its readable alternative still failed: the
        // setting it held is lost unless the failure is named.
        const norv::CompositeDescriptor descriptor = e.descriptor.descriptor();
        const FieldState*               node       = state.find(descriptor);
        const bool behindAlternative = std::find(hiddenByAlternative.begin(), hiddenByAlternative.end(), descriptor) !=
                                       hiddenByAlternative.end();
        if (node && (node->shown() || behindAlternative))
            rows.emplace_back(entryName(e.descriptor), reasonText(e.cmdResult));
    }
    return rows;
}

std::vector<std::string> ImportSelection::fileWarnings() const
{
    std::vector<std::string> lines = state.fileDetails.warnings;
    for (const norv::CompositeResult::Entry& e : readResults)
        if (e.cmdResult == ImportExportResult::STATUS_USER_DUPLICATE)
            lines.push_back(entryName(e.descriptor) + ": " + reasonText(e.cmdResult));
    return lines;
}

std::string ImportSelection::entryName(const norv::DescriptorId& id) const
{
    const FieldState* node = state.find(id.descriptor());
    std::string       name;
    if (node && !node->name().empty())
        name = node->name();
    else
        name = issueCommandName(id, Application::getNorvDefinitions());
    const FieldConfigState* entry = node ? node->find(id.index()) : nullptr;
    return entryWarningText(name, entry ? entry->name() : getSelectorLabel(id));
}

std::string ImportSelection::reasonText(norv::CmdResult code)
{
    switch (int(code))
    {
    case -11: return "Not in the device's settings";
    case -14: return "The link could not follow the new baud rate";
    case -15: return "Written, but could not be read back";
    case -16: return "In the file more than once; the last one is used";
    case -19: return "Could not be stored";
    case -23: return "Not written: its pending value is invalid";
    case -24: return "Could not be read from the file";
    case -25: return "Invalid packet in the file";
    case -26: return "The file's JSON could not be read";
    default: return norv_cmd_result_to_string(code);
    }
}

} // namespace Widget
