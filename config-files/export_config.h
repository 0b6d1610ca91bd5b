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
//
// The same class is the export half of the Import/Export page: format
// choice, "Export", the prompt about pending changes, the save dialog, the
// "Write Config" and "Export Config" tasks and the "Export Details" panel
// (export_page.cpp). The binary dump is the device's own configuration
// image, read over the link (export_binary.cpp).
#pragma once

#include "app/file_dialog.h"
#include "app/norv_definitions.h"
#include "app/state.h"
#include "config-files/config_codec.h"
#include "config-files/config_file_table.h"
#include "config-files/import_export_state.h"
#include "device/config_entry.h"
#include "protocol/device_info.h"
#include "protocol/norv_interface.h"
#include "protocol/norv_result.h"
#include "widgets/config/config_pages.h"
#include "widgets/toolkit/modal_popup.h"

#include <any>
#include <atomic>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Device {
class NorvDevice;
}

namespace Widget {

// Counters of one walk over a binary configuration image; zeroed by the
// owner before the walk.
struct BinaryCallbackData
{
    std::vector<norv::CompositeResult::Entry> results; // one per accepted packet
    uint32_t                                  totalBytes    = 0;
    uint32_t                                  acceptedBytes = 0;
    norv::CompositeDescriptor                 current{};
    uint16_t                                  nextIndex = 0;
};

// Counts one packet and, when valid, numbers it: consecutive packets of one
// command get 0, 1, 2 ...; another command in between restarts at 0. The
// entry carries `code` (export -13, import -12).
bool binaryImportExportCallback(BinaryCallbackData* data, const uint8_t* packet, uint8_t length, bool valid,
                                norv::CmdResult code);

// The image read's packet callback: counts the stored packets it is handed
// without a link; a walk that sends packets to a device (a link given) is
// refused without counting.
bool config_packet_callback(void* user, norv::C::norv_interface* link, const uint8_t* packet, uint8_t length,
                            bool valid);

// An "Export Config" error notification.
void notifyExportError(const std::string& text);
// Writes an export file under a temporary name and renames it over `path`;
// false after its error notification, the old file then untouched.
bool writeExportFile(const std::string& path, const std::string& contents);

class ExportConfig : public ImportExportPart
{
public:
    using Document    = Utility::ConfigJson;
    using Definitions = Utility::NorvDefinitions;
    using FileDetails = ImportExportState::FileDetails;
    // The save dialog (default name, filters, the answer); replaceable for tests.
    using SaveDialog = bool (*)(const std::string& defaultName,
                                const std::vector<std::pair<std::string, std::string>>& filters,
                                Utility::FileSystem::DialogAnswer answer);

    static const ImVec2 BUTTON_SIZE;

    ExportConfig();
    // Cancels its queued tasks; one still running finishes on its own and
    // its result is dropped.
    ~ExportConfig() override;
    ExportConfig(const ExportConfig&) = delete;
    ExportConfig& operator=(const ExportConfig&) = delete;

    //------------------------------------------------------------------
    // The page (main thread). `requested` of the base is the flag that
    // brings "Export Details" forward after an export was collected.

    // Draws the controls and advances both tasks. The export follows the
    // device of the status events; the page's device is taken only while it
    // has none (a device connected before the page listened).
    void draw(Device::NorvDevice* current) override;
    bool drawDetail() override;
    // Any thread: applied on the frame thread.
    void deviceStateCallback(Application::ManagedDevice* device,
                             Application::DeviceManager::CallbackReason reason) override;

    // Its "Write Config" stores what the device acknowledged into the cache.
    bool cacheTaskBusy(const Device::NorvDevice& device) const override;

    void queueExportTask();
    void resolveExportTask();
    bool exportTaskActive();

    // Chooses the file, then writes pending changes first (prompt ticked,
    // no entry invalid) or exports at once.
    void handleModalContinueButton();
    // The prompt before an export with pending changes: it names invalid
    // entries and then offers no write.
    void preparePrompt();
    // Results of a finished "Write Config": notification and error rows,
    // then the export. An empty list does nothing.
    void parseWriteResults(norv::CompositeResult results);
    // Device thread, at the end of the export body: notification and
    // warning rows.
    void parseExportResults(norv::CompositeResult& results);

    // Body of "Export Config" on the device thread: (0, 0) when the body
    // reported through parseExportResults, (-6, 0) after its own error
    // notification.
    norv::CompositeResult beginExport(Device::NorvDevice& device);

    // The save dialog for the format; when the user chose a file, `chosen`
    // runs later with the details' path and name set (the name gets ".json"
    // or ".bin" when it has no extension, so that import recognises the
    // file). False when no dialog was shown.
    static bool handleFileLoader(const std::string& defaultName, bool binary, SaveDialog dialog,
                                 std::function<void(const FileDetails& chosen)> chosen);
    // A partial export names what it left out (at most five, then how
    // many more).
    static void showErrorNotification(bool partial, const std::string& path,
                                      const std::vector<std::string>& failed = {}, const std::string& notHeld = {});
    // leftOut: the settings of the device that the file does not hold;
    // notHeld: what of the written settings the file cannot carry.
    static void showSuccessNotification(const std::string& path, const std::string& target,
                                        const std::string& leftOut = {}, const std::string& notHeld = {});
    // The cache's commands that the JSON export leaves out, each with why
    // ("Echo Control (no JSON setting)", comma-separated); empty for none.
    static std::string leftOutOfJson(Device::Config& cache, const Definitions& definitions);
    // The cache's entries that the device's configuration image (its block,
    // headers included) does not hold, with why; empty for none.
    static std::string leftOutOfDump(Device::Config& cache, const uint8_t* image, size_t size,
                                     const Definitions& definitions);

    Device::NorvDevice* currentDevice() const { return device; }
    bool                exportSucceeded() const { return exportDone; }

private:
    // What the export body works on, shared with its task: a page closed
    // while the body runs leaves it to the task instead of waiting.
    struct Work
    {
        ImportExportState state;
        bool              binaryFormat = false;
        std::atomic<bool> allWritten{false}; // set by the body, read after collecting
        std::string       leftOut;           // what the export left out, for its toast
        std::string       notHeld;           // what the JSON file cannot carry, for its toast
    };
    std::shared_ptr<Work> m_work = std::make_shared<Work>();

public:
    ImportExportState& state = m_work->state;
    ModalPopupState    modal;
    bool&              binaryFormat = m_work->binaryFormat;
    SaveDialog        saveDialog   = nullptr; // null: the desktop's save dialog

private:
    Utility::FileSystem::DialogOwner m_dialogOwner;

public:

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
        if (!deviceCopy(cache, index, record))
            return ImportExportResult::STATUS_USER_NO_ENTRY;
        switch (Utility::encodeConfigEntry(record, definition, entry))
        {
        case Utility::ConfigCodec::Outcome::Ok:
        {
            // Never "exported" over an entry the import would refuse (a
            // threshold of a comparison the definitions lack).
            T back = record;
            return Utility::decodeConfigEntry(entry, back) ? ImportExportResult::STATUS_USER_WRITE_SUCCESS
                                                            : ImportExportResult::STATUS_USER_WRITE_FAILED;
        }
        case Utility::ConfigCodec::Outcome::JsonError:
            if (configFileFlags<T>() & CONFIG_OWN_READER)
                return ImportExportResult::STATUS_USER_JSON_ERROR;
            return ImportExportResult::STATUS_USER_WRITE_FAILED;
        default: return ImportExportResult::STATUS_USER_WRITE_FAILED;
        }
    }

    // What of the cache's entries a JSON file cannot carry, each named with
    // its setting ("Magnetometer Noise Standard Deviation: noise (a NaN's
    // payload)", separated by "; "); empty for none.
    static std::string notHeldByJson(Device::Config& cache, const Definitions& definitions)
    {
        std::string text;
        notHeldByJson(ConfigFileTable{}, cache, definitions, text);
        return text;
    }

    // The document as file text: 4-space indent, one closing newline.
    static std::string documentText(const Document& document);

private:
    using ExportFieldFunction = norv::CmdResult (*)(Device::Config*, Document&, uint16_t,
                                                   const Definitions::FieldInfo&);

    // The device copy of the cache entry (T, index), copied under the lock.
    template<class T>
    static bool deviceCopy(Device::Config* cache, uint16_t index, T& record)
    {
        std::lock_guard<std::mutex> lock(cache->mutex());
        const auto                  found = cache->entries().find(norv::DescriptorId(T::DESCRIPTOR, index));
        if (found == cache->entries().end())
            return false;
        const T* copy = std::any_cast<T>(&found->second.deviceValue);
        if (!copy)
            return false;
        record = *copy;
        return true;
    }

    template<class... Rows>
    static void notHeldByJson(Device::ConfigTypeList<Rows...>, Device::Config& cache, const Definitions& definitions,
                              std::string& text)
    {
        (notHeldOf<Rows>(cache, definitions, text), ...);
    }
    template<class Row>
    static void notHeldOf(Device::Config& cache, const Definitions& definitions, std::string& text)
    {
        using T = typename Row::Command;
        if constexpr (!(Row::FLAGS & CONFIG_IMPORT_ONLY))
        {
            const Definitions::FieldInfo* definition =
                definitions.findField(T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR, false, false);
            if (!definition)
                return;
            for (const norv::DescriptorId& id : entryIds(cache, Row::DESCRIPTOR))
            {
                T record;
                if (!deviceCopy(&cache, id.index(), record))
                    continue;
                Document                 scratch;
                std::vector<std::string> lost;
                if (Utility::encodeConfigEntry(record, *definition, scratch, &lost) != Utility::ConfigCodec::Outcome::Ok)
                    continue; // not written: named as failed instead
                if (!lost.empty())
                    appendNotHeld(id, lost, definitions, text);
            }
        }
    }
    static std::vector<norv::DescriptorId> entryIds(Device::Config& cache, norv::CompositeDescriptor descriptor);
    static void appendNotHeld(const norv::DescriptorId& id, const std::vector<std::string>& lost,
                              const Definitions& definitions, std::string& text);

    template<class Row>
    static void writeRow(Device::Config* cache, norv::CompositeResult& result, Document& document,
                         const Definitions& definitions)
    {
        if constexpr (!(Row::FLAGS & CONFIG_IMPORT_ONLY))
            writeToJson<typename Row::Command>(cache, result, document, definitions);
    }

    static void writeCommand(norv::CompositeDescriptor descriptor, ExportFieldFunction exportFn, Device::Config* cache,
                             norv::CompositeResult& result, Document& document, const Definitions& definitions);

    // The settings of the cache into the details' document (header kept),
    // written to the details' path. False after its own error notification.
    static bool writeJsonFile(FileDetails& details, Device::Config* cache, const Definitions& definitions,
                              norv::CompositeResult& result);
    static norv::CompositeResult runExport(Work& work, Device::NorvDevice& device);
    static norv::CompositeResult exportBinary(Work& work, Device::NorvDevice& device);
    static void                  parseExportResults(Work& work, norv::CompositeResult& results);

    // Frame thread.
    void applyDeviceState(Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason);
    // A task of this object left on a device that is no longer `device`.
    struct Orphan
    {
        Device::NorvDevice* device;
        bool                write; // "Write Config", else "Export Config"
    };
    void retarget(Device::NorvDevice* next);
    void pollOrphans();
    bool orphanExportBusy() const;

    Device::NorvDevice*   device     = nullptr; // borrowed from the device manager
    bool                  exportDone = false;   // the last export wrote every entry
    std::vector<Orphan>   m_orphans;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::thread::id       m_frameThread;
};

// "Creation Date": local time as "%b %d %Y %T %Z" (the calendar year).
std::string formatCreationDate(std::time_t time);

} // namespace Widget
