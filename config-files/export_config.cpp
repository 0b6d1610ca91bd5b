/*
 * Builds the JSON export document from a device's identity and a settings cache, and puts finished
 * text on disk. The header objects must already be in the document when writeJsonFile runs,
 * because that one call adds the settings, serialises everything and writes the file. Outcomes of
 * single commands and entries collect in the CompositeResult passed down the calls, while an
 * exception or a failed write ends the export with a notification.
 */
#include "config-files/export_config.h"

#include "app/file_system.h"
#include "app/notifications.h"
#include "config-files/json_keys.h"
#include "device/config_support.h"
#include "device/norv_device.h"

#include <cstdio>
#include <exception>
#include <vector>

namespace Widget {

namespace {

constexpr const char* NOTIFICATION_TITLE = "Export Config";

} // namespace

void notifyExportError(const std::string& text)
{
    Application::addNotification(Message::error(NOTIFICATION_TITLE, text));
}

namespace {

// Carries no detail of the cause, so callers make sure the user has been notified before returning
// it.
norv::CompositeResult wholeFileFailed()
{
    return norv::CompositeResult(norv::CmdResult::STATUS_ERROR, norv::DescriptorId());
}

ExportConfig::Document versionObject(int major, int minor, int patch)
{
    ExportConfig::Document v   = ExportConfig::Document::object();
    v[JsonKeys::Version::MAJOR] = major;
    v[JsonKeys::Version::MINOR] = minor;
    v[JsonKeys::Version::PATCH] = patch;
    return v;
}

} // namespace

// Gives text such as "Mar 05 2024 14:07:09 CET", or an empty string when the time cannot be
// converted to local time.
std::string formatCreationDate(std::time_t time)
{
    std::tm local{};
    if (!localtime_r(&time, &local))
        return {};
    char text[64];
    const size_t n = std::strftime(text, sizeof(text), "%b %d %Y %T %Z", &local);
    // strftime returns 0 when the text does not fit and then leaves the buffer unspecified, so the
    // string is built from the returned length, not from a terminator.
    return std::string(text, n);
}

void ExportConfig::writeDetailsToFile(const Device::NorvDevice& device, Document& document)
{
    writeDetails(device.deviceInfoSnapshot(), std::time(nullptr), document);
}

// Identity and time come in as parameters, so the same input gives the same header within one time
// zone. Header objects already present are replaced; other keys, such as the settings, stay.
void ExportConfig::writeDetails(const norv::DeviceInfo& info, std::time_t now, Document& document)
{
    if (!document.is_object())
        document = Document::object();

    Document head                              = Document::object();
    head[JsonKeys::Document::VERSION]          = 1;
    head[JsonKeys::Document::CREATION_DATE]    = formatCreationDate(now);
    document["Document"]                       = std::move(head);
    document["Software Version"]               = versionObject(1, 0, 1);
    document["NORV SDK Version"]               = versionObject(3, 0, 0);

    Document device                   = Document::object();
    device[JsonKeys::Device::NAME]     = info.modelName();
    device[JsonKeys::Device::MODEL]    = info.modelNumber();
    device[JsonKeys::Device::SERIAL]   = info.serialNumber();
    // Blank when the device never reported one: "0.0.00" is no version.
    device[JsonKeys::Device::FIRMWARE] = info.firmwareVersion.isValid() ? info.firmwareVersion.toString() : "";
    device[JsonKeys::Device::OPTIONS]  = info.options();
    document[JsonKeys::Device::DEVICE] = std::move(device);
}

// Adds one command object to the settings, or nothing when the command has no definition, no
// support, no cache entries or no entry that could be written.
void ExportConfig::writeCommand(norv::CompositeDescriptor descriptor, ExportFieldFunction exportFn,
                                Device::Config* cache, norv::CompositeResult& result, Document& document,
                                const Definitions& definitions)
{
    if (!cache)
        return;
    // Index 0 stands for the command as a whole in the results appended before any entry is looked
    // at.
    const norv::DescriptorId           commandId(descriptor, 0);
    const Definitions::FieldInfo* const definition =
        definitions.findField(descriptor.descriptorSet, descriptor.fieldDescriptor, false, false);
    if (!definition)
    {
        result.append(ImportExportResult::STATUS_USER_NO_DEFINITION, commandId);
        return;
    }
    // A cache without a device has nothing to check support against, so its entries are all tried.
    if (cache->device())
    {
        // A command that a newer one replaces is reported only when the
        // device does not list the older one either.
        bool replacedSupported = true;
        // The flag starts true, so an unsupported command is skipped silently unless isSupported
        // clears it.
        if (!Device::isSupported(*cache, descriptor, true, &replacedSupported))
        {
            if (!replacedSupported)
                result.append(ImportExportResult::STATUS_USER_NOT_SUPPORTED, commandId);
            return;
        }
    }

    // The indices; each entry is then read under the lock again by exportField.
    std::vector<uint16_t> indices;
    for (const auto& entry : cache->getConfigRange(descriptor))
        indices.push_back(entry.first.index());
    if (indices.empty())
        return;

    // Set and field descriptor as two hex digits each: 0x0C and 0x08 give "0C08".
    char key[8];
    std::snprintf(key, sizeof(key), "%02X%02X", unsigned(descriptor.descriptorSet),
                  unsigned(descriptor.fieldDescriptor));
    Document& settings = document[JsonKeys::Settings::SETTINGS];
    if (!settings.is_object())
        settings = Document::object();
    Document& command                         = settings[key];
    command[JsonKeys::Settings::DESCRIPTION] = definition->name;
    Document& config                          = command[JsonKeys::Settings::CONFIG];

    // Doubles as the next free array position, so failed entries leave no gaps. With indices 0, 1,
    // 2 and a failure at 1, entry 2 lands in position 1 and the file does not show its cache
    // index.
    size_t written = 0;
    for (const uint16_t index : indices)
    {
        norv::CmdResult code;
        if (indices.size() == 1)
            code = exportFn(cache, config, index, *definition);
        else
        {
            if (!config.is_array())
                config = Document::array();
            // Indexing one past the end appends a null element for exportFn to fill. It has to be
            // erased on failure, or the null would stay in the file.
            code = exportFn(cache, config[written], index, *definition);
            if (code != ImportExportResult::STATUS_USER_WRITE_SUCCESS)
                config.erase(written);
        }
        if (code == ImportExportResult::STATUS_USER_WRITE_SUCCESS)
            ++written;
        // Uses the cache index, not the array position, so a result still identifies its entry
        // after earlier failures. An entry removed from the cache since the indices were gathered
        // shows up here as STATUS_USER_NO_ENTRY.
        result.append(code, norv::DescriptorId(descriptor, index));
    }
    // Drops the description and the empty or half-filled "Config" when every entry failed.
    if (written == 0)
        settings.erase(key);
}

// dump throws on strings that are not valid UTF-8, so callers need to be ready for an exception.
std::string ExportConfig::documentText(const Document& document)
{
    return document.dump(4) + "\n";
}

// On success the list holds only command and entry results, and it is empty when the cache had
// nothing to export, although the file is still written. On failure the results gathered so far
// are dropped for the single whole-file entry.
norv::CompositeResult ExportConfig::beginJsonExport(ImportExportState::FileDetails& details, Device::Config* cache,
                                                    const Definitions& definitions)
{
    if (details.fileName.empty())
    {
        notifyExportError("Please choose an export destination and filename.");
        return wholeFileFailed();
    }
    norv::CompositeResult result;
    if (!writeJsonFile(details, cache, definitions, result))
        return wholeFileFailed();
    return result;
}

bool ExportConfig::writeJsonFile(FileDetails& details, Device::Config* cache, const Definitions& definitions,
                                 norv::CompositeResult& result)
{
    std::string text;
    try
    {
        Document& document = details.fileContent;
        if (!document.is_object())
            document = Document::object();
        // Settings of an earlier export into the same details must not mix
        // with this cache's.
        document.erase(JsonKeys::Settings::SETTINGS);
        // Runs before the destination is touched, so an exception here or in documentText leaves
        // an earlier file alone.
        startExport(ConfigFileTable{}, cache, result, document, definitions);
        text = documentText(document);
    }
    catch (const std::exception& e)
    {
        notifyExportError(std::string("Failed to serialize settings for export:\n") + e.what());
        return false;
    }
    // Outside the try block because writeExportFile raises its own notification.
    return writeExportFile(details.filePath, text);
}

bool writeExportFile(const std::string& path, const std::string& contents)
{
    std::string error;
    // An export can hold keys (SPARTN): a new file is the user's alone.
    if (!Utility::FileSystem::writeFileAtomically(path, contents, Utility::FileSystem::NewFileMode::Private, &error))
    {
        // The helper's text names the file and the reason.
        const bool opened = error.rfind("cannot write", 0) == 0 || error.rfind("cannot replace", 0) == 0;
        // The headline follows the prefix of the helper's text: one starting with "cannot write"
        // or "cannot replace" counts as a write failure, anything else as a failure to open.
        notifyExportError(std::string(opened ? "Failed to write to the file" : "Failed to open the file for writing") +
                          "\n" + error);
        return false;
    }
    return true;
}

} // namespace Widget
