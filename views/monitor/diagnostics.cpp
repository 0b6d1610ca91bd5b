/*
 * Draws a device's built-in-test results and diagnostic statistics from a record that is stored
 * with the device. The record is made when the device connects and is filled by packets, by the
 * test commands the buttons queue, and by streamed results fetched while drawing. One mutex per
 * record guards it; the detail panel holds that mutex for its whole draw, so nothing drawn inside
 * may lock it again. Test times in the record are in seconds. Box and table sizes are measured
 * before drawing, because the child windows need their size up front.
 */
#include "views/monitor/diagnostics.h"

#include "app/state.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/style_class.h"
#include "app/ui-style/theme.h"
#include "device/norv_device.h"
#include "protocol/commands_base.h"
#include "protocol/commands_tnv.h"
#include "protocol/data_system.h"
#include "widgets/toolkit/cmd_notices.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/task_button.h"

#include <imgui.h>

#include <algorithm>
#include <any>
#include <cstring>
#include <string>
#include <tuple>

namespace Widget {

void icon(const char* glyph, const ImColor& color)
{
    ImGui::PushStyleColor(ImGuiCol_Text, color.Value);
    {
        // The inner block ends the icon style before the colour is popped, so the two are undone
        // in the reverse of the order they were set.
        Icon style(20);
        ImGui::TextUnformatted(glyph);
    }
    ImGui::PopStyleColor();
}

} // namespace Widget

namespace View::Tab::Monitor {

using Application::DeviceManager;

// Button label, task name and item name in one: the menu panel and the result boxes both build
// their button from these strings, so the two places refer to the same test.
const char DiagnosticsTab::COMMANDED_BIT[] = "Commanded BIT";
const char DiagnosticsTab::CONTINUOUS_BIT[] = "Continuous BIT";

namespace {

const char* const BIT_MANUAL = "user_manual_content/additional_features/Built-in Test.htm";
constexpr ImGuiWindowFlags BOX_FLAGS =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse;

const norv::Capabilities::Diagnostics* capabilitiesOf(const Device::NorvDevice& device)
{
    // Null both when the device has no features snapshot and when its model lists no diagnostics.
    // Callers then draw the boxes without bit names and therefore without tables.
    const auto features = device.featuresSnapshot();
    return features ? features->staticCapabilities.diagnostics : nullptr;
}

// ImGui 1.86 has no auto-sized child: a heading, `lines` text lines and a
// table of `rows` rows under a header of `headerLines`.
float boxHeight(int lines, int rows, int headerLines = 1)
{
    const ImGuiStyle& style = ImGui::GetStyle();
    const float line = ImGui::GetTextLineHeightWithSpacing();
    const float row = ImGui::GetTextLineHeight() + 2 * style.CellPadding.y;
    float h = 2 * style.WindowPadding.y + 40 + lines * (line + 6);
    // The header counts as one more row, and each header line past the first adds a bare text
    // line. 32 rows under a two-line header take 33 row heights plus one text height. With no rows
    // the table adds nothing, not even the spacing.
    if (rows > 0)
        h += (rows + 1) * row + (headerLines - 1) * ImGui::GetTextLineHeight() + style.ItemSpacing.y;
    return h;
}

// The narrowest a bit table is.
constexpr float BIT_TABLE_WIDTH = 275.0f;

// The overloads of take let testButton serve both commands: the response type picks how the result
// is copied into the record's value.
void take(const norv::commands_base::BuiltInTest::Response& r, uint32_t& out) { out = r.result; }
void take(const norv::commands_base::ContinuousBit::Response& r, std::array<uint8_t, 16>& out)
{
    // Copies as many bytes as the destination holds, 16, so the response's result field must be at
    // least that long.
    std::memcpy(out.data(), r.result, out.size());
}

// A table of 32 bits from `first`: the bit's label with, for a set bit,
// the icon `mark` draws; then its name. "Reserved" rows are grey. False
// when the table is not shown.
// The widths of a bit table's columns: at least `bitWidth` and the table's
// width, else what its labels (with a mark) and names need.
// What a two-column table spends beside its columns' text: padding each side
// of both cells and outside them (a table without vertical borders pads its
// outer edges too).
float bitTablePadding() { return 6 * ImGui::GetStyle().CellPadding.x; }

template<class Names, class Label>
ImVec2 bitColumns(float bitWidth, const Names& names, unsigned first, Label label)
{
    const ImGuiStyle& style = ImGui::GetStyle();
    const float mark = 20.0f + style.ItemSpacing.x; // the icon font's size
    float bits = bitWidth, words = 0.0f;
    for (unsigned bit = first; bit < first + 32; ++bit)
    {
        // Room for the mark is added to every label, whether its bit is set or not, so the columns
        // keep their width when bits turn on and off.
        bits = std::max(bits, ImGui::CalcTextSize(label(bit).c_str()).x + mark);
        // A bit may have no name; the empty string stands in, since CalcTextSize needs text to
        // measure.
        words = std::max(words, ImGui::CalcTextSize(names[bit] ? names[bit] : "").x);
    }
    // The name column also fills the table up to its least width. With a CellPadding.x of 4 the
    // padding is 24, so a bit column of 80 leaves at least 275 - 80 - 24 = 171 for the names.
    return ImVec2(bits, std::max(words, BIT_TABLE_WIDTH - bits - bitTablePadding()));
}

template<class Names, class Label>
float bitTableWidth(float bitWidth, const Names& names, unsigned first, Label label)
{
    // Must stay the same sum that bitTable hands to BeginTable: continuousLayout places the tables
    // by this width, and a difference would make them overrun their row.
    const ImVec2 columns = bitColumns(bitWidth, names, first, label);
    return columns.x + columns.y + bitTablePadding();
}

template<class Names, class Label, class Mark>
bool bitTable(const char* id, const char* bitHeading, float bitWidth, const Names& names, unsigned first, Label label,
              Mark mark)
{
    // The table covers bits first to first + 31, so names must have an entry for each of them. The
    // caller's label and mark functions receive the absolute bit number, not the row within this
    // table.
    const ImVec2 columns = bitColumns(bitWidth, names, first, label);
    if (!ImGui::BeginTable(id, 2, ImGuiTableFlags_RowBg, ImVec2(columns.x + columns.y + bitTablePadding(), 0)))
        return false;
    ImGui::TableSetupColumn(bitHeading, ImGuiTableColumnFlags_WidthFixed, columns.x);
    ImGui::TableSetupColumn("Name", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableHeadersRow();
    for (unsigned bit = first; bit < first + 32; ++bit)
    {
        const char* name = names[bit];
        const bool reserved = Diagnostics::isReservedName(name);
        // The grey is pushed and popped within one row, under the same condition, so ImGui's
        // colour stack is balanced again before the next bit.
        if (reserved)
            ImGui::PushStyleColor(ImGuiCol_Text, DARK_GREY);
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(label(bit).c_str());
        // Runs while the label's cell is still current, so a mark that calls SameLine lands beside
        // the label and not under the name.
        mark(bit);
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(name ? name : "");
        if (reserved)
            ImGui::PopStyleColor();
    }
    ImGui::EndTable();
    return true;
}

// Where the continuous result's four tables go in `room`: as wide as they
// need, side by side as far as there is room and on in further rows, so a
// name is never cut at the pane's edge; the box as wide as its widest row
// and its result line.
struct ContinuousLayout
{
    // rowStart[k] tells whether table k begins a new row; where it is false, the drawing code
    // calls SameLine before the table.
    bool rowStart[4] = {true, true, true, true};
    int rows = 1;
    float width = 0;
    bool scrolls = false; // one table is wider than the room
};

// Flows the four tables like words on a line. Without names it uses the least table width, which
// keeps the box at a sensible size although no table will be drawn.
template<class Names>
ContinuousLayout continuousLayout(const Names* names, float room, const std::string& result)
{
    const ImGuiStyle& style = ImGui::GetStyle();
    const float pad = 2 * style.WindowPadding.x;
    ContinuousLayout layout;
    layout.width = ImGui::CalcTextSize(result.c_str()).x + pad;
    float rowWidth = 0, widest = 0;
    // Counted up from zero in the loop. Table 0 starts a row unconditionally, so the count ends
    // between 1 and 4.
    layout.rows = 0;
    for (int k = 0; k < 4; ++k)
    {
        // The bit width of 80 and the label function must match the bitTable call in
        // drawContinuousBitResults, otherwise the measured and the drawn widths differ.
        const float w = names ? bitTableWidth(80, *names, 32u * k, Diagnostics::continuousBitLabel) : BIT_TABLE_WIDTH;
        widest = std::max(widest, w);
        const float wider = rowWidth + style.ItemSpacing.x + w;
        // With room 600, tables of 275, spacing 8 and pad 16, the second table needs 275 + 8 + 275
        // + 16 = 574 and stays in the row. The third would need 857 and starts a new one, where
        // the fourth fits beside it: two rows, box width 574.
        layout.rowStart[k] = k == 0 || wider + pad > room;
        rowWidth = layout.rowStart[k] ? w : wider;
        layout.rows += layout.rowStart[k] ? 1 : 0;
        layout.width = std::max(layout.width, rowWidth + pad);
    }
    // Wrapping cannot help a table that is by itself wider than the room, so only then does the
    // box get a horizontal scrollbar.
    layout.scrolls = widest + pad > room;
    return layout;
}

// A result box: its heading; the test's button until the test has run
// (age NaN), then the age, the result line and `body` (icon, bit tables in
// `tableRows` rows). A box narrower than one table scrolls it sideways.
template<class Button, class Body>
void resultBox(const char* id, float width, const char* title, double age, bool hasTables, const std::string& result,
               Button button, Body body, int headerLines = 1, bool scrolls = false, int tableRows = 1)
{
    const bool ran = !std::isnan(age);
    // Subtracting an empty box cancels the window padding and the heading, which leaves the height
    // of one row of tables. That can then be multiplied by tableRows without counting the heading
    // again.
    const float tablesHeight = boxHeight(0, 32, headerLines) - boxHeight(0, 0);
    // One text line holds the button before the first run; afterwards two hold the age and the
    // result. The scrollbar's own height is added so that it doesn't cover the last table row.
    const float height = boxHeight(ran ? 2 : 1, 0) + (ran && hasTables ? tableRows * tablesHeight : 0.0f)
        + (scrolls ? ImGui::GetStyle().ScrollbarSize : 0.0f);
    if (ImGui::BeginChild(id, ImVec2(width, height), false,
                          scrolls ? (BOX_FLAGS & ~ImGuiWindowFlags_NoScrollbar) | ImGuiWindowFlags_HorizontalScrollbar
                                  : BOX_FLAGS))
    {
        Widget::SectionHeading(title, BIT_MANUAL);
        if (!ran)
            button();
        else
        {
            ImGui::TextUnformatted(Diagnostics::ageText(age).c_str());
            ImGui::TextUnformatted(result.c_str());
            body();
        }
    }
    // ImGui wants EndChild after every BeginChild, even one that returned false, so this stands
    // outside the condition.
    ImGui::EndChild();
}

bool allAcknowledged(const norv::CompositeResult& result)
{
    // An empty result doesn't count as success: matching all of no entries would be true, and a
    // result with nothing in it would then overwrite the record.
    return !result.empty() && result.allMatch([](const norv::CompositeResult::Entry& e) { return e.isAck(); });
}

// One test button: queues the test on a click; hands a finished one back,
// reports it, and keeps its result when every entry was acknowledged.
template<class Command, class R>
bool testButton(Device::NorvDevice& device, DiagnosticsTab::DataStore& record, const char* name, uint64_t extraMs,
                double DiagnosticsTab::DataStore::*time, R DiagnosticsTab::DataStore::*value, bool lockHeld)
{
    // A local made on each draw. A click queues the task and returns; a later draw with the same
    // name and device finds it finished and collects the result.
    Widget::DeviceTaskButton<double, R> handle(name, &device);
    theme()[Application::Theme::BUTTON_SMALL].push();
    const bool clicked = handle.draw(device.isConnected());
    theme()[Application::Theme::BUTTON_SMALL].pop();
    View::noteItem(name);
    // A click ends the call with false: the result is not there yet, and true is kept for the draw
    // that collects a finished test.
    if (clicked)
    {
        handle.queue(
            [extraMs](Device::NorvDevice& d, double& start, R& out) {
                // Taken inside the task just before the command is sent, so the shown age counts
                // from the start of the test and not from the click. The timestamp is in
                // milliseconds, the record keeps seconds.
                start = Device::getCurrentTimestamp() / 1000.0;
                typename Command::Response response;
                const norv::CmdResult code = norv::runCommand(d, Command{}, response, extraMs);
                // Without an acknowledgement the response holds no result, so out keeps the R{} it
                // was queued with. The check for acknowledgement further down keeps that value out
                // of the record.
                if (code.isAck())
                    take(response, out);
                return norv::CompositeResult(code,
                                             norv::DescriptorId(Command::DESCRIPTOR_SET, Command::FIELD_DESCRIPTOR, 0));
            },
            0.0, R{});
        return false;
    }
    if (!handle.resolveIfComplete())
        return false;
    const norv::CompositeResult& result = handle.task()->result;
    // Every finished test is reported, failed ones too; only the storing below depends on
    // acknowledgement.
    Widget::showNotificationForResults(result, Widget::All, name);
    if (allAcknowledged(result))
        if (const std::tuple<double, R>* data = handle.data())
        {
            // Locked only when the caller doesn't hold the mutex. The result boxes draw their
            // button under drawDetailPanel's lock, and std::mutex must not be locked twice by one
            // thread; the menu panel comes here without it.
            std::unique_lock<std::mutex> lock(record.mutex, std::defer_lock);
            if (!lockHeld)
                lock.lock();
            // Time and value are written under one lock, so no reader pairs a new time with an old
            // result. The member pointers choose which test's fields are set.
            record.*time = std::get<0>(*data);
            record.*value = std::get<1>(*data);
        }
    return true;
}

bool commandedButton(Device::NorvDevice& device, DiagnosticsTab::DataStore& record, bool lockHeld)
{
    using D = DiagnosticsTab::DataStore;
    // Passes 5000 ms of extra time to runCommand, where the continuous test passes 0 because it
    // asks for no additional wait.
    return testButton<norv::commands_base::BuiltInTest>(device, record, DiagnosticsTab::COMMANDED_BIT, 5000,
                                                        &D::commandedBitTime, &D::commandedBitResult, lockHeld);
}

bool continuousButton(Device::NorvDevice& device, DiagnosticsTab::DataStore& record, bool lockHeld)
{
    using D = DiagnosticsTab::DataStore;
    return testButton<norv::commands_base::ContinuousBit>(device, record, DiagnosticsTab::CONTINUOUS_BIT, 0,
                                                          &D::continuousBitTime, &D::continuousBitResult, lockHeld);
}

} // namespace

//============================================================================
// record lifecycle
//============================================================================

void DiagnosticsTab::DataStore::onDiagnosticPacket(const norv::PacketView& packet, uint64_t timestamp)
{
    // Packets come in through the device's dispatcher while the frame thread may be drawing the
    // same statistics; the lock keeps the drawing from seeing half an update.
    std::lock_guard<std::mutex> lock(mutex);
    advancedStatus.processDiagnosticPacket(packet, timestamp);
}

// The address of the tab is the key for two things: its status callback in the device manager, and
// its record in each device's data stores. That is why every lookup passes this.
DiagnosticsTab::DiagnosticsTab() : Widget::SplitViewContent("Diagnostics", true, true)
{
    descriptors.push_back(norv::CompositeDescriptor{0x01, 0x05});
    descriptors.push_back(norv::CompositeDescriptor{0x01, 0x08});
    if (DeviceManager* manager = Application::getDeviceList())
        manager->addStatusChangeCallback(
            [this](Application::ManagedDevice* device, DeviceManager::CallbackReason reason) {
                deviceChangeCallback(device, reason);
            },
            this);
}

// Taking the callback back matters because it captures this; a status change after destruction
// would otherwise call into a tab that is gone.
DiagnosticsTab::~DiagnosticsTab()
{
    // Records stay with their devices (they need nothing of ours) and go with them.
    if (DeviceManager* manager = Application::getDeviceList())
        manager->removeStatusChangeCallback(this);
}

std::shared_ptr<DiagnosticsTab::DataStore> DiagnosticsTab::record(Device::NorvDevice& device) const
{
    std::any held;
    if (!device.dataStores().getCustomDataStore(this, held))
        return nullptr;
    // The cast must name exactly the type that was stored, a shared_ptr to DataStore. The pointer
    // form of any_cast gives null on another type instead of throwing.
    const auto* record = std::any_cast<std::shared_ptr<DataStore>>(&held);
    // Returns a shared owner, so the record lives until the caller is done with it even if the
    // device's store drops it meanwhile.
    return record ? *record : nullptr;
}

void DiagnosticsTab::deviceChangeCallback(Application::ManagedDevice* managed, DeviceManager::CallbackReason reason)
{
    // Managed devices of another kind get no record, and the panels draw nothing that depends on
    // one.
    auto* device = dynamic_cast<Device::NorvDevice*>(managed);
    if (!device)
        return;
    if (reason == DeviceManager::CallbackReason::Connected)
    {
        // A reconnecting device keeps its record, and with it the earlier results and marks.
        // Leaving here also keeps the packet handler from being registered a second time.
        if (device->dataStores().hasCustomDataStore(this))
            return;
        auto created = std::make_shared<DataStore>();
        device->dataStores().addCustomDataStore(this, created);
        // Captures the shared_ptr by value: the link may run later as a task, and the record with
        // the handler inside it must still exist then.
        auto link = [created](Device::NorvDevice& d) {
            d.registerPacketCallback<DataStore, &DataStore::onDiagnosticPacket>(
                created->diagnosticsHandler, norv::data_diagnostics::BufferStats::DESCRIPTOR_SET, false, *created);
        };
        // The dispatcher belongs to the device thread while it runs.
        if (device->isOnDeviceThread() || !device->isRunning())
            link(*device);
        else
            device->taskQueue().addTask(Utility::TaskBase::Id(), [link](Device::NorvDevice& d) {
                // The same link, now run by the device's task queue; the empty result that follows
                // reports nothing, since no command was sent.
                link(d);
                return norv::CompositeResult();
            });
    }
    else if (reason == DeviceManager::CallbackReason::Removed)
    {
        std::any held;
        if (!device->dataStores().getCustomDataStore(this, held))
            return;
        // While the device thread may still dispatch (its stop was only
        // asked for), the record stays linked and goes with the device,
        // which joins that thread before its stores are destroyed.
        if (device->isRunning() || device->isOnDeviceThread())
            return;
        // The dispatcher refers to the handler inside the record, so the handler is taken out
        // before the store gives up its reference. Until then held keeps the record alive.
        if (const auto* record = std::any_cast<std::shared_ptr<DataStore>>(&held))
            norv_dispatcher_remove_handler(&device->dispatcher(), &(*record)->diagnosticsHandler);
        device->dataStores().deleteCustomDataStore(this);
    }
}

//============================================================================
// panels
//============================================================================

bool DiagnosticsTab::commandedBitButton(Device::NorvDevice& device)
{
    // Before the device has connected once there is no record to put a result in, so no button is
    // drawn and the answer is false.
    const std::shared_ptr<DataStore> rec = record(device);
    return rec && commandedButton(device, *rec, false);
}

bool DiagnosticsTab::continuousBitButton(Device::NorvDevice& device) const
{
    const std::shared_ptr<DataStore> rec = record(device);
    return rec && continuousButton(device, *rec, false);
}

bool DiagnosticsTab::drawMenuPanel(Device::NorvDevice& device)
{
    // The buttons' return values are not needed here: a finished test has already reported itself
    // and stored its result inside the call.
    commandedBitButton(device);
    ImGui::SameLine();
    continuousBitButton(device);
    if (Application::isDevModeEnabled())
    {
        ImGui::SameLine();
        Diagnostics::drawResetDiagnosticsButton(device);
    }
    return true;
}

bool DiagnosticsTab::drawDetailPanel(Device::NorvDevice& device)
{
    const double now = Device::getCurrentTimestamp();
    const std::shared_ptr<DataStore> rec = record(device);
    if (!rec)
        return false;
    // Held until the function returns, across both test boxes and the advanced status. Packet
    // handling for this device waits during that time, so nothing slow belongs in here.
    std::lock_guard<std::mutex> lock(rec->mutex);
    const bool devMode = Application::isDevModeEnabled();
    const auto features = device.featuresSnapshot();
    // As long as the supported commands are unknown no box is drawn; developer mode still shows
    // the heading, with nothing under it.
    if (!features || features->supportedDescriptors.empty())
    {
        if (devMode)
            ImGui::CollapsingHeader("Built-In Tests");
    }
    else
    {
        const bool commanded = features->isSupported(norv::commands_base::BuiltInTest::DESCRIPTOR);
        const bool continuous = features->isSupported(norv::commands_base::ContinuousBit::DESCRIPTOR);
        // Outside developer mode there is no heading to fold, so the section counts as open and
        // CollapsingHeader is not called at all.
        const bool open = !devMode || ImGui::CollapsingHeader("Built-In Tests");
        if (devMode)
            View::noteItem("Built-In Tests");
        if (open)
        {
            const double t = now / 1000.0;
            if (commanded)
                drawCommandedBitResults(device, *rec, t);
            if (continuous)
            {
                // Only when the commanded box was drawn is there something of this section to sit
                // beside; otherwise SameLine would attach to whatever item came before.
                if (commanded)
                    ImGui::SameLine();
                drawContinuousBitResults(device, *rec, t);
            }
        }
    }
    if (devMode)
        Diagnostics::drawAdvancedStatus(device, rec->advancedStatus);
    return true;
}

// Called with the record's mutex held.
void DiagnosticsTab::drawCommandedBitResults(Device::NorvDevice& device, DataStore& rec, double now)
{
    const norv::Capabilities::Diagnostics* caps = capabilitiesOf(device);
    const auto* names = caps ? caps->commandedBitNames : nullptr;
    // The box gets the age as now minus the recorded time. A NaN time makes the age NaN as well,
    // which resultBox takes to mean that the test has not run.
    resultBox(
        "##Commanded BIT", 300, "Commanded BIT Results", now - rec.commandedBitTime, names != nullptr,
        Diagnostics::commandedResultText(rec.commandedBitResult), [&] { commandedButton(device, rec, true); },
        [&] {
            // Puts the icon on the line of the result text that resultBox has just written; the
            // bit table then follows below.
            ImGui::SameLine();
            const bool failed = rec.commandedBitResult != 0;
            Widget::icon(failed ? icon_cross2 : icon_checkmark4, failed ? COLOR_ERROR : GREEN);
            View::noteItem(failed ? "Commanded BIT Failed" : "Commanded BIT Passed");
            if (names)
                bitTable("##CommandedBits", "Bit", 50, *names, 0, [](unsigned bit) { return std::to_string(bit); },
                         [&](unsigned bit) {
                             // Each set bit is a failure. A result of 5, binary 101, marks bits 0
                             // and 2 and leaves the other 30 rows without an icon.
                             if ((rec.commandedBitResult >> bit) & 1u)
                             {
                                 ImGui::SameLine();
                                 Widget::icon(icon_notification2, COLOR_ERROR);
                             }
                         });
        });
}

// Called with the record's mutex held.
void DiagnosticsTab::drawContinuousBitResults(Device::NorvDevice& device, DataStore& rec, double now)
{
    // The streamed result counts when it is not older than the last one (equal times favour the stream).
    norv::data_system::BuiltInTest streamed;
    double stampMs = 0;
    if (device.dataBuffer() && device.dataBuffer()->getStoredData(streamed, stampMs))
    {
        const double ts = stampMs / 1000.0;
        // Written as a negated comparison so that a NaN time, with no result so far, also lets the
        // stream in: comparisons with NaN are false. A command result from 12.5 s stays against a
        // streamed 12.0 s, while a streamed 12.5 s replaces it.
        if (!(rec.continuousBitTime > ts))
        {
            rec.continuousBitTime = ts;
            std::memcpy(rec.continuousBitResult.data(), streamed.result, rec.continuousBitResult.size());
        }
    }
    const norv::Capabilities::Diagnostics* caps = capabilitiesOf(device);
    const auto* names = caps ? caps->continuousBitNames : nullptr;
    // Built after the streamed result was merged, so the text, and the box width measured from it,
    // belong to the result that is shown in this frame.
    const std::string result = Diagnostics::continuousResultText(rec.continuousBitResult);
    const ContinuousLayout layout = continuousLayout(names, ImGui::GetContentRegionAvail().x, result);
    resultBox(
        "##Continuous BIT", std::min(layout.width, ImGui::GetContentRegionAvail().x),
        "Continuous BIT Results", now - rec.continuousBitTime, names != nullptr,
        result, [&] { continuousButton(device, rec, true); },
        [&] {
            // Without names the loop ends at once. Table k shows bits 32k to 32k + 31, so table 2
            // holds 64 to 95 and the four together cover the 128 bits of the 16 bytes.
            for (int k = 0; names && k < 4; ++k)
            {
                if (!layout.rowStart[k])
                    ImGui::SameLine();
                // The four tables share one ID string; the pushed index keeps ImGui from treating
                // them as the same table.
                ImGui::PushID(k);
                // The heading has a line break, which is why resultBox gets 2 header lines below.
                // Changing one without the other makes the box too short or too tall.
                if (bitTable("##ContinuousBits", "Bit\n(Byte.bit)", 80, *names, 32u * k,
                             Diagnostics::continuousBitLabel, [&](unsigned bit) {
                                 if (!Diagnostics::bitSet(rec.continuousBitResult, bit))
                                     return;
                                 ImGui::SameLine();
                                 // caps cannot be null here: names came from it, and no table is
                                 // drawn without names.
                                 if (caps->isContinuousFault(bit))
                                     Widget::icon(icon_notification, COLOR_ERROR);
                                 else
                                     Widget::icon(icon_warning3, COLOR_WARNING);
                             }))
                    View::noteItem(("Continuous BIT Table " + std::to_string(k)).c_str());
                ImGui::PopID();
            }
        },
        2, layout.scrolls, names ? layout.rows : 1);
}

//============================================================================
// advanced status
//============================================================================

namespace Diagnostics {

namespace {

ImVec4 colorOf(CellColor c)
{
    switch (c)
    {
    case CellColor::Red: return RED;
    case CellColor::DarkYellow: return DARK_YELLOW;
    case CellColor::DarkGrey: return DARK_GREY;
    // Takes the text colour in force at the time, so an uncoloured cell follows a colour pushed
    // for the whole row.
    default: return ImGui::GetStyleColorVec4(ImGuiCol_Text);
    }
}

// Moves to the next column before it writes, so the order of calls is the order of columns, and an
// empty string still uses up its column.
void cell(const std::string& text, CellColor color = CellColor::None)
{
    ImGui::TableNextColumn();
    if (color == CellColor::None)
        ImGui::TextUnformatted(text.c_str());
    else
        ImGui::TextColored(colorOf(color), "%s", text.c_str());
}

struct TimingUiParams
{
    const norv::Capabilities::Diagnostics* capabilities = nullptr;
    bool showPrevious = false;
    bool showMarked = false;
};

void drawTimingDataRow(const TimingStats::Values& values, bool isCycle, float limit)
{
    // The local keeps the font variant in force until the function returns: bold for cycle rows,
    // regular for the process's own values.
    auto font = Application::FontManager::useVariant(isCycle ? Application::FontManager::Bold
                                                             : Application::FontManager::Regular);
    const TimingRowCells cells = timingDataRow(values, isCycle, limit);
    // Grey is only the row's default; a cell that has a colour of its own is still drawn in that
    // colour.
    if (cells.grey)
        ImGui::PushStyleColor(ImGuiCol_Text, DARK_GREY);
    for (size_t i = 0; i < TimingRowCells::COUNT; ++i)
        cell(cells.text[i], cells.color[i]);
    if (cells.grey)
        ImGui::PopStyleColor();
}

void drawTimingRowDelta(const char* name, const ImVec4& color, const TimingStats::Values& current,
                        const TimingStats::Values& older)
{
    ImGui::PushStyleColor(ImGuiCol_Text, color);
    ImGui::TableNextRow();
    cell(name);
    // The name has filled the first column, so the differences line up under the data columns of
    // the row above.
    for (const std::string& text : timingDeltaRow(current, older))
        cell(text);
    ImGui::PopStyleColor();
}

void drawTimingStatsRecursive(const TimingUiParams& params, const TimingStats& node)
{
    // The node's address is the ID, since each tree node below uses the same "PID" string. The
    // open state of a row therefore lasts as long as its node stays at the same address.
    ImGui::PushID(&node);
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    const std::string label = timingNodeLabel(params.capabilities, node.id);
    bool open = false;
    ImGui::PushStyleColor(ImGuiCol_Text, BLACK);
    // A leaf is plain text and leaves open false, so the TreePop at the end matches exactly the
    // nodes that TreeNodeEx opened.
    if (node.hasChildren())
        open = ImGui::TreeNodeEx("PID", 0, "%s", label.c_str());
    else
        ImGui::TextUnformatted(label.c_str());
    ImGui::PopStyleColor();
    drawTimingDataRow(node.current, false, node.limit);
    // A leaf shows its cycle row at once, a parent only when unfolded. The previous and marked
    // rows below don't depend on that and appear for folded parents too.
    if (node.cycle && (!node.hasChildren() || open))
    {
        ImGui::TableNextRow();
        cell("\tCycle period");
        drawTimingDataRow(node.cycle->current, true, node.cycle->limit);
    }
    if (params.showPrevious)
        drawTimingRowDelta("Previous", BLUE, node.current, node.previous);
    if (params.showMarked)
        drawTimingRowDelta("Marked", GREEN, node.current, node.marked);
    if (open)
    {
        // Siblings are walked in a loop and only children recurse, so the call depth follows the
        // depth of the tree and not the number of processes.
        for (const TimingStats* child = node.firstChild.get(); child; child = child->next.get())
            drawTimingStatsRecursive(params, *child);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

} // namespace

void drawAdvancedStatus(Device::NorvDevice& device, AdvancedStatus& status)
{
    // No wider than the panel shows: its tables scroll sideways in it
    // rather than run out of sight past the panel's edge.
    const float width = std::min(1200.0f, ImGui::GetContentRegionAvail().x);
    // A height of 0 lets the child take what is left of the panel.
    if (ImGui::BeginChild("##DiagnosticStatus", ImVec2(width, 0), true,
                          ImGuiWindowFlags_AlwaysUseWindowPadding | ImGuiWindowFlags_HorizontalScrollbar))
    {
        drawBufferStats(device, status);
        drawTimingStats(device, status);
    }
    ImGui::EndChild();
}

namespace {

// A statistics section in its own ID scope: its header, then "Mark" and
// "Show previous values" above the table.
template<class Mark, class Table>
void statsSection(const char* scope, const char* header, bool* showPrevious, Mark mark, Table table)
{
    // Both sections have a "Mark" button and the same checkbox label; the scope keeps their IDs
    // apart.
    ImGui::PushID(scope);
    const bool open = ImGui::CollapsingHeader(header);
    View::noteItem(header);
    if (open)
    {
        theme()[Application::Theme::BUTTON_SMALL].push();
        const bool clicked = ImGui::Button("Mark");
        theme()[Application::Theme::BUTTON_SMALL].pop();
        View::noteItem((std::string(header) + " Mark").c_str());
        // Marking comes before the table is drawn, and the table callbacks read the marked flag
        // only when called, so a click shows in the same frame.
        if (clicked)
            mark();
        ImGui::SameLine();
        Widget::checkbox("Show previous values", showPrevious, "");
        table();
    }
    ImGui::PopID();
}

} // namespace

void drawBufferStats(Device::NorvDevice& device, AdvancedStatus& status)
{
    // The callbacks capture status by reference and work on the record directly, which relies on
    // the lock held by drawDetailPanel.
    statsSection(
        "drawBufferStats", "Buffer Stats", &status.showPreviousBuffers, [&] { status.markBuffers(); },
        [&] { drawBufferStatsTable(device, status.buffers, status.showPreviousBuffers, status.buffersMarked); });
}

void drawBufferStatsTable(Device::NorvDevice&, const BufferStatsList& buffers, bool showPrevious, bool showMarked)
{
    // As wide as its columns: squeezed to the view, they would cut their numbers.
    const float pad = 2 * ImGui::GetStyle().CellPadding.x;
    // One column of 150, five of 120 and the padding of six: with a CellPadding.x of 4 that is 150
    // + 600 + 48 = 798.
    if (!ImGui::BeginTable("##BufferStatsTable", 6, 0, ImVec2(150 + 5 * 120 + 6 * pad, 0)))
        return;
    ImGui::TableSetupColumn("Port ID", ImGuiTableColumnFlags_WidthFixed, 150);
    for (const char* heading : {"Total", "Current", "Highest", "Overruns", "Capacity"})
        ImGui::TableSetupColumn(heading, ImGuiTableColumnFlags_WidthFixed, 120);
    ImGui::TableHeadersRow();
    // Compares an older set of counters with the latest one. The capacity is not a counter, so its
    // column stays empty.
    auto deltaRow = [](const char* name, const BufferCounters& older, const BufferCounters& latest) {
        ImGui::TableNextRow();
        cell(name);
        cell(counterDeltaText(older.total, latest.total));
        cell(counterDeltaText(older.current, latest.current));
        cell(counterDeltaText(older.highest, latest.highest));
        cell(counterDeltaText(older.overruns, latest.overruns));
        cell("");
    };
    for (size_t i = 0; i < buffers.size(); ++i)
    {
        const BufferStats& b = buffers[i];
        ImGui::PushID(int(i));
        {
            // The font applies to the main row only; the block ends it before the previous and
            // marked rows are drawn.
            auto font = Application::FontManager::useVariant(Application::FontManager::Medium);
            ImGui::TableNextRow();
            cell(bufferPortText(b.bufferId));
            cell(std::to_string(b.latest.total));
            cell(std::to_string(b.latest.current));
            cell(bufferHighestText(b.latest.highest, b.capacity));
            cell(std::to_string(b.latest.overruns));
            cell(std::to_string(b.capacity));
        }
        if (showPrevious)
            deltaRow("   Previous", b.previous, b.latest);
        if (showMarked)
            deltaRow("   Marked", b.marked, b.latest);
        ImGui::PopID();
    }
    ImGui::EndTable();
}

void drawTimingStats(Device::NorvDevice& device, AdvancedStatus& status)
{
    statsSection(
        "drawTimingStats", "Timing Stats", &status.showPreviousTiming, [&] { status.markTiming(); },
        [&] { drawTimingStatsTable(device, status.timingRoot, status.showPreviousTiming, status.timingMarked); });
}

void drawTimingStatsTable(Device::NorvDevice& device, const TimingStats& root, bool showPrevious, bool showMarked)
{
    const float pad = 2 * ImGui::GetStyle().CellPadding.x;
    // The width is 400 for the process, seven columns of 80, the padding of nine and 20 for the
    // last, untitled column. With a CellPadding.x of 4 that is 400 + 560 + 72 + 20 = 1052.
    if (!ImGui::BeginTable("##TimingStatsTable", 9, 0, ImVec2(400 + 7 * 80 + 9 * pad + 20, 0)))
        return;
    ImGui::TableSetupColumn("Process ID", ImGuiTableColumnFlags_WidthFixed, 400);
    for (const char* heading : {"Count", "Overruns", "Average", "Std Dev", "Minimum", "Maximum", "Limit"})
        ImGui::TableSetupColumn(heading, ImGuiTableColumnFlags_WidthFixed, 80);
    ImGui::TableSetupColumn("");
    ImGui::TableHeadersRow();
    // Looked up once for the whole table and handed down the recursion, instead of taking a
    // features snapshot for every node.
    const TimingUiParams params{capabilitiesOf(device), showPrevious, showMarked};
    // The root only holds the list: drawing starts with its children, and an empty tree leaves
    // just the header row.
    for (const TimingStats* child = root.firstChild.get(); child; child = child->next.get())
        drawTimingStatsRecursive(params, *child);
    ImGui::EndTable();
}

void drawResetDiagnosticsButton(Device::NorvDevice& device)
{
    static const char NAME[] = "Reset Diagnostics";
    Widget::DeviceTaskButton<> handle(NAME, &device);
    theme()[Application::Theme::BUTTON_SMALL].push();
    const bool clicked = handle.draw(device.isConnected());
    theme()[Application::Theme::BUTTON_SMALL].pop();
    View::noteItem(NAME);
    if (clicked)
    {
        handle.queue([](Device::NorvDevice& d) {
            const norv::DeviceFeatures& features = d.features();
            // A device that supports the message format command is asked with model 0; any other
            // gets its own model number in the request.
            const uint16_t model = features.isSupported(norv::commands_tnv::MessageFormat::DESCRIPTOR)
                ? 0
                : uint16_t(features.deviceInfo.model());
            uint8_t count = 0;
            // No buffer is passed, since the reset returns no data of interest; count only
            // satisfies the call and is not read. The acknowledgement code alone decides what is
            // reported.
            const norv::CmdResult code = norv::commands_tnv::deviceStatus(d, model, RESET_STATUS_ID, nullptr, 0, &count);
            return norv::CompositeResult(code, norv::DescriptorId());
        });
    }
    else if (handle.resolveIfComplete())
        Widget::showNotificationForResults(handle.task()->result, Widget::All, NAME);
}

} // namespace Diagnostics

} // namespace View::Tab::Monitor
