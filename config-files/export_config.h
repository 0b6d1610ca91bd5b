// Writing configuration files from a settings cache: the header objects,
// one command object per exported command with one entry object per cache
// entry (from the entry's device copy, never from pending edits), and the
// document written to disk.
//
// Every step appends result entries: -13 per entry written, -14 per command
// the definitions lack, -17 per command the device does not support, -20 or
// -23 (-26 for the commands with their own reader) per entry that could not
// be written. A failed entry never stops the export; a failure of the whole
// file is the single entry (-6, 0) with an error notification.
//
// The file is written to a temporary name in the destination folder and
// renamed over the destination only once it is complete, so a failed export
// leaves an earlier file as it was.
#pragma once

#include "app/norv_definitions.h"
#include "app/state.h"
#include "config-files/config_codec.h"
#include "config-files/config_file_table.h"
#include "config-files/import_export_state.h"
#include "device/config_entry.h"
#include "protocol/device_info.h"
#include "protocol/norv_result.h"

#include <any>
#include <ctime>
#include <mutex>
#include <string>

namespace Device {
class NorvDevice;
}

namespace Widget {

class ExportConfig
{
public:
    using Document    = Utility::ConfigJson;
    using Definitions = Utility::NorvDefinitions;

    // The four header objects ("Document", "Software Version", "NORV SDK
    // Version", "Device") of the device's identity, dated now.
    static void writeDetailsToFile(const Device::NorvDevice& device, Document& document);
    static void writeDetails(const norv::DeviceInfo& info, std::time_t now, Document& document);

    // Completes the document of the file details (whose header the caller
    // wrote) with the settings of the cache and writes it to the details'
    // path. For caches without a device (the Analysis plug-in).
    static norv::CompositeResult beginJsonExport(ImportExportState::FileDetails& details, Device::Config* cache,
                                                 const Definitions& definitions = Application::getNorvDefinitions());

    // Every exported command of the rows, in row order.
    template<class... Rows>
    static void startExport(Device::ConfigTypeList<Rows...>, Device::Config* cache, norv::CompositeResult& result,
                            Document& document, const Definitions& definitions = Application::getNorvDefinitions())
    {
        (writeRow<Rows>(cache, result, document, definitions), ...);
    }

    // The command object of T: "Description", then "Config" as the one
    // entry object or an array of them in index order.
    template<class T>
    static void writeToJson(Device::Config* cache, norv::CompositeResult& result, Document& document,
                            const Definitions& definitions = Application::getNorvDefinitions())
    {
        writeCommand(T::DESCRIPTOR, &exportField<T>, cache, result, document, definitions);
    }

    // One entry object from the device copy of the cache entry (T, index).
    template<class T>
    static norv::CmdResult exportField(Device::Config* cache, Document& entry, uint16_t index,
                                       const Definitions::FieldInfo& definition)
    {
        T record;
        {
            std::lock_guard<std::mutex> lock(cache->mutex());
            const auto                  found = cache->entries().find(norv::DescriptorId(T::DESCRIPTOR, index));
            if (found == cache->entries().end())
                return ImportExportResult::STATUS_USER_NO_ENTRY;
            const T* copy = std::any_cast<T>(&found->second.deviceValue);
            if (!copy)
                return ImportExportResult::STATUS_USER_NO_ENTRY;
            record = *copy;
        }
        switch (Utility::encodeConfigEntry(record, definition, entry))
        {
        case Utility::ConfigCodec::Outcome::Ok: return ImportExportResult::STATUS_USER_WRITE_SUCCESS;
        case Utility::ConfigCodec::Outcome::JsonError:
            if (configFileFlags<T>() & CONFIG_OWN_READER)
                return ImportExportResult::STATUS_USER_JSON_ERROR;
            return ImportExportResult::STATUS_USER_WRITE_FAILED;
        default: return ImportExportResult::STATUS_USER_WRITE_FAILED;
        }
    }

    // The document as file text: 4-space indent, one closing newline.
    static std::string documentText(const Document& document);

private:
    using ExportFieldFunction = norv::CmdResult (*)(Device::Config*, Document&, uint16_t,
                                                   const Definitions::FieldInfo&);

    template<class Row>
    static void writeRow(Device::Config* cache, norv::CompositeResult& result, Document& document,
                         const Definitions& definitions)
    {
        if constexpr (!(Row::FLAGS & CONFIG_IMPORT_ONLY))
            writeToJson<typename Row::Command>(cache, result, document, definitions);
    }

    static void writeCommand(norv::CompositeDescriptor descriptor, ExportFieldFunction exportFn, Device::Config* cache,
                             norv::CompositeResult& result, Document& document, const Definitions& definitions);
};

// "Creation Date": local time as "%b %d %Y %T %Z" (the calendar year).
std::string formatCreationDate(std::time_t time);

} // namespace Widget
