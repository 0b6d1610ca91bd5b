// What an import of a configuration file onto a device works on, without a
// frame: the selection tree built from the file (JSON document or binary
// dump), its check against the device (the update pass with the linking of
// alternative commands), the import of the selection into a settings cache,
// and the reasons a selected entry did not make it.
//
// The import page (import_page.h) runs the check and the import as device
// tasks and the rest on the frame thread; the tree has one user at a time.
//
// Read results are kept: an entry of the file that could not be read is
// named in the page's final report, never dropped.
#pragma once

#include "config-files/import_config.h"
#include "config-files/selection_tree.h"

#include <string>
#include <utility>
#include <vector>

namespace Device {
class Config;
class NorvDevice;
} // namespace Device

namespace Widget {

class ImportSelection
{
public:
    using Document = ImportConfig::Document;
    using Row      = std::pair<std::string, std::string>; // name, reason

    // The alternative forms of one setting, in order of preference.
    static const std::vector<std::vector<norv::CompositeDescriptor>>& alternativeGroups();

    //------------------------------------------------------------------
    // Building the tree (frame thread). The tree is emptied first; a failed
    // build leaves it empty. `readResults` holds what the read reported.
    //------------------------------------------------------------------

    // False after an "Import Config" notification when a walker threw.
    bool readFromJson(const Document& document);
    // The dump named in the file details; false (with a notification) when
    // it cannot be read or holds no complete configuration block.
    bool readFromBinary();
    // Either, by the format; on failure the tree is empty.
    bool buildTree(bool binary);

    //------------------------------------------------------------------
    // Device thread (the "Import UI Update" task)
    //------------------------------------------------------------------

    // Fresh checkboxes, supported sets and commands updated and attached,
    // placeholders added, alternatives linked, statuses verified. (0, 0)
    // when a set is enabled; (-6, 0) after "Could not parse the selected
    // file." otherwise.
    // For a dump, "Not in File" and "Not Supported" are judged against the
    // device's own configuration image when it was read (readDeviceDump);
    // an entry the device's settings cache held is supported.
    norv::CompositeResult updateCommandStates(const norv::DeviceFeatures* features);
    // The same after taking the entries of the device's settings cache and,
    // for a dump, reading what the device's own image holds.
    norv::CompositeResult updateCommandStates(Device::NorvDevice& device);
    // The entries the device's configuration image holds, read as an export
    // reads them (one measuring pass over the device); false when the
    // device could not be read.
    static bool readDeviceDump(Device::NorvDevice& device, DumpedEntries& entries);
    // The entries a configuration image (its block, headers included)
    // holds, as the import reads them.
    static DumpedEntries dumpedEntries(const uint8_t* bytes, size_t size);
    // Links the alternative forms of each group; the first clean, shown and
    // enabled form of a group starts selected, the others deselected.
    void linkSharedFields();

    //------------------------------------------------------------------
    // Device thread (the "Import Config" task)
    //------------------------------------------------------------------

    // Stores the shown, fully selected entries of the supported commands
    // into the cache (adding only what the device's own image holds): one
    // entry per value tried, -10, -11 or -19 (a value that is not of its
    // command's type). An empty tree:
    // (-6, 0) after "No import data found. ...".
    norv::CompositeResult beginImport(const norv::DeviceFeatures* features, Device::Config& cache);
    norv::CompositeResult beginImport(Device::NorvDevice& device);

    //------------------------------------------------------------------
    // Reporting (frame thread)
    //------------------------------------------------------------------

    // What the read could not take from the file: each damaged part of a
    // dump (at most eight rows and one for the rest), then one row per
    // failure of a command the device offers (its node is shown, or hidden
    // behind an alternative form).
    std::vector<Row> readFailures() const;
    // The file's own warnings (file details) and one line per entry that
    // the file holds more than once, from the last read.
    std::vector<std::string> fileWarnings() const;
    // A command's name for an issue row: the tree's node, else the
    // definitions', else "0x%02X,0x%02X 0x%02X"; with the entry's label
    // when that is not a bare number.
    std::string entryName(const norv::DescriptorId& id) const;
    // The reason of a result code: the protocol's text, or the import's own
    // for its codes.
    static std::string reasonText(norv::CmdResult code);

    bool importable() const { return !state.empty() && state.anyEnabled(); }

    ImportSelectionState  state;
    norv::CompositeResult readResults;
    // For a dump: its damaged parts, from the last read.
    std::vector<BinaryConfigDump::Damage> damage;
    // The tree was read from a binary dump (else from a JSON document).
    bool fromBinary = false;
    // For a dump: what the device's own image holds, when it was read.
    DumpedEntries deviceDump;
    bool          deviceDumpRead = false;
    // The entries of the device's settings cache at the last update.
    DumpedEntries deviceCached;
    // Commands the last linking hid behind a cleaner alternative form.
    std::vector<norv::CompositeDescriptor> hiddenByAlternative;
};

} // namespace Widget
