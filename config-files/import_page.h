// The import half of the Import/Export page: choosing a configuration file
// (JSON or binary dump), its identity and the selection tree checked against
// the device ("Import UI Update"), then "Import Config" (the selection into
// the device's settings cache) and "Write Config" (the pending values to
// the device). The outcome is one toast and the rows of "Import Errors:".
//
// Reporting: the success toast only when every selected entry was read,
// stored and acknowledged. Entries of the file that could not be read, that
// the cache refused (-11, -19), that the device refused or never answered,
// and stored entries that the write never reached are named in the rows.
//
// Devices: events are applied on the frame thread; the page follows the
// current device only. Work left on a previous device is cancelled with a
// notification while it is queued, or followed until it finishes and then
// reported; the tree is never touched by two tasks at once.
#pragma once

#include "app/file_dialog.h"
#include "app/device_manager.h"
#include "config-files/import_selection.h"
#include "widgets/config/config_pages.h"

#include <imgui.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Device {
class NorvDevice;
}

namespace Widget {

class ImportConfigPage : public ImportExportPart
{
public:
    using Row = ImportSelection::Row;
    // The open dialog (default folder, filters as (name, extensions), the
    // answer); replaceable for tests, null for the desktop's own.
    using OpenDialog = bool (*)(const std::string& defaultPath,
                                const std::vector<std::pair<std::string, std::string>>& filters,
                                Utility::FileSystem::DialogAnswer answer);

    static const ImVec2 BUTTON_SIZE;

    ImportConfigPage();
    // Cancels its queued tasks; those still running finish on their own and
    // their results are dropped.
    ~ImportConfigPage() override;
    ImportConfigPage(const ImportConfigPage&)            = delete;
    ImportConfigPage& operator=(const ImportConfigPage&) = delete;

    //------------------------------------------------------------------
    // The page (frame thread)
    //------------------------------------------------------------------

    void draw(Device::NorvDevice* current) override;
    bool drawDetail() override;
    // Any thread: applied on the frame thread.
    void deviceStateCallback(Application::ManagedDevice* device,
                             Application::DeviceManager::CallbackReason reason) override;
    // Its "Import Config" and "Write Config" change the device's cache.
    bool cacheTaskBusy(const Device::NorvDevice& device) const override;

    // The folder button: the dialog, then (when it answers) the loader
    // chosen by the extension, the tree built and checked. False when no
    // dialog was shown.
    bool chooseFile();
    // Loads the file at a path (a chosen or reloaded one) and builds the
    // tree. A file that cannot be loaded leaves no file and no tree.
    bool loadFile(const std::string& path);
    // "Reload": the same file again.
    bool reloadFile();
    // The radio buttons: another format forgets the file.
    void setBinaryFormat(bool binary);

    // "Import": queues "Import Config" when there is anything to import.
    void queueImportTask();

    // One frame's task work without drawing: pending device events and
    // checks, finished tasks collected and reported.
    void advance(Device::NorvDevice* current = nullptr);

    void queueUpdateTask();
    void resolveUpdateTask();
    bool updateTaskActive() const;
    void resolveImportTask();
    bool importTaskActive() const;
    bool writeTaskActive() const;
    // Any task of this page that uses the tree or writes, here or on a
    // previous device, is queued or running.
    bool busy() const;

    // Results of a finished "Write Config": the toast and the rows, with
    // what the import run noted before. An empty list does nothing.
    void parseWriteResults(const norv::CompositeResult& results);

    Device::NorvDevice* currentDevice() const { return device; }
    bool                binaryFormat() const { return m_binary; }
    bool                importEnabled() const;

private:
    // Shared with the check and import tasks, which may outlive the page.
    std::shared_ptr<ImportSelection> m_selection = std::make_shared<ImportSelection>();

public:
    ImportSelection& selection = *m_selection;
    OpenDialog      openDialog = nullptr;

private:
    Utility::FileSystem::DialogOwner m_dialogOwner;

public:

    // What one import run noted before its write: the ids it stored and
    // the rows of what did not make it so far.
    struct Run
    {
        // What the write body returned, kept beside its task: a device whose
        // link drops clears its queue, the task with it.
        struct Outcome
        {
            std::mutex            lock;
            bool                  done = false;
            norv::CompositeResult results;
        };

        std::vector<norv::DescriptorId> stored;
        std::vector<Row>                rows;
        bool                            importQueued = false;
        std::shared_ptr<Outcome>        write; // set once the write is queued
    };

private:
    enum class Kind
    {
        Update,
        Import,
        Write
    };
    // A task of this page left on a device that is no longer `device`.
    struct Orphan
    {
        Device::NorvDevice* device;
        Kind                kind;
        Run                 run;
    };

    void applyDeviceState(Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason);
    void retarget(Device::NorvDevice* next, const char* why);
    void pollOrphans();
    bool orphanTreeBusy() const;
    // The import's results: the write queued on `target` when anything was
    // stored, else the toast. False when nothing was queued.
    bool handleImportResults(const norv::CompositeResult& results, Device::NorvDevice* target, Run& run);
    void report(const norv::CompositeResult& results, const Run& run);
    // The run's tasks vanished from `target` uncollected (its queue was
    // cleared): reported from what the write body kept. True when it did.
    bool reportVanished(Device::NorvDevice* target, Run& run);
    void drawControls(Device::NorvDevice* current);

    Device::NorvDevice*   device        = nullptr; // borrowed from the device manager
    bool                  m_binary      = false;
    bool                  m_checkWanted = false; // a check waits for the tree to be free
    Run                   m_run;
    std::vector<Orphan>   m_orphans;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::thread::id       m_frameThread;
};

// One row of the "File Details" table: the label right-aligned in bold with
// a colon, the value or "UNKNOWN".
void drawFileDetailsRow(std::string label, const std::string& value);

} // namespace Widget
