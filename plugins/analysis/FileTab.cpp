// The Files tab: the loaded recordings and their comparisons, and the
// buttons that load, remove, replot and compare them.
#include "app/application_log.h"
#include "app/file_dialog.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/style_class.h"
#include "app/threads.h"
#include "app/ui-style/theme.h"
#include "plugins/analysis/Analysis.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/top_most.h"

#include <algorithm>
#include <cmath>
#include <cfloat>
#include <string>

namespace View {

namespace {

// Draws the list of recordings and comparisons and turns its buttons into changes of that list.
// Load only queues an entry; Replot and Compare pass one to rebuildOnWorker, whose thread refills
// the plots and then sets the state that rows and buttons read on later frames. Two notions of
// choice stay apart: the selected flags, which Remove and Compare act on, and currentDataFile,
// which Replot acts on. setupFileTab has to run before the tab is used, because it supplies the
// file picker and the actions behind both confirmation popups.
constexpr float BUTTON_WIDTH = 90.0f;

// The chosen path arrives through the answer callback, not through the return value.
bool nativeFilePick(Utility::FileSystem::DialogAnswer answer)
{
    return Utility::FileSystem::fileOpenDialog("", {{"Binary files", "bin"}}, std::move(answer));
}

void setupPopup(Widget::ModalPopupState& popup, const char* title, const char* text, std::function<void()> action)
{
    popup.title.text = title;
    popup.content.text = text;
    popup.button1.onClick = std::move(action);
}

// A recording must hold at least one model here, since front() on an empty vector is undefined;
// drawFileTab skips entries without one. A recording reads like "File 3: run.bin", while a
// comparison has several paths and leaves them to its tooltip.
std::string rowLabel(const Analysis::NorvAnalysisData& entry)
{
    if (entry.kind == Analysis::EntryKind::Comparison)
        return entry.name;
    return entry.name + ": " + entry.data.front()->file_path;
}

} // namespace

void Analysis::setupFileTab()
{
    pickDataFile = nativeFilePick;
    setupPopup(deleteDataPopup, "Delete Data File##Analysis", "Are you sure you want to delete the selected data?",
               [this] { removeSelectedDataFiles(); });
    setupPopup(compareDataPopup, "Compare Data##Analysis",
               "These data files appear to be from non-overlapping times.  Are you sure you want to compare them?",
               [this] { buildDataFileComparison(); });
}

int32_t Analysis::numDataSelected(const std::vector<Entry>& list)
{
    return static_cast<int32_t>(std::count_if(list.begin(), list.end(), [](const Entry& e) { return e && e->selected; }));
}

void Analysis::deselectAllData(std::vector<Entry>& list)
{
    for (const Entry& e : list)
        if (e)
            e->selected = false;
}

namespace {

// Touches nothing but the entry itself, so the replot worker can call it as well. Clearing the map
// widget is left to the callers for that reason.
void clearGroups(Analysis::NorvAnalysisData& entry)
{
    for (Widget::PlottableGroupState* group :
         {&entry.systemPlots, &entry.sensorPlots, &entry.gnssPlots, &entry.filterPlots, &entry.rtkPlots})
        group->entries.clear();
    entry.rtkMapHtml.clear();
}

} // namespace

// The interactive map is emptied whichever entry it is showing at the time.
void Analysis::clearResults(const Entry& entry)
{
    if (!entry)
        return;
    clearGroups(*entry);
    interactiveMap.clearAll();
}

void Analysis::rebuildOnWorker(const Entry& entry)
{
    if (!entry)
        return;
    // Set before the thread starts: stored afterwards, it could overwrite the Done of a worker
    // that finished quickly and leave the row spinning for good.
    entry->state = EntryState::Running;
    if (entry == mapEntry)
    {
        // Shown again, tracks and page both, once the worker is done.
        interactiveMap.clearAll();
        mapEntry.reset();
    }
    // The future has to be kept, because the destructor of one returned by std::async waits for
    // its thread; dropped here, it would block the caller for the whole replot. The lambda holds
    // its own shared pointer, so the entry outlives its removal from the list while plotting goes
    // on.
    m_rebuilds.push_back(std::async(std::launch::async, [entry] {
        Utility::Threads::SetName("TL Replot");
        try
        {
            clearGroups(*entry);
            buildPlots(entry);
            buildMapPaths(entry);
            buildRtkMapPage(entry);
        }
        catch (const std::exception& error)
        {
            Application::logError("%s: plotting failed: %s", entry->name.c_str(), error.what());
        }
        // Reached after a caught exception too: the row then leaves its spinner and can be
        // replotted, and the failure shows only in the log.
        entry->state = EntryState::Done;
    }));
}

// Reads nothing from the file: the entry joins the list as StartRequested with an empty model that
// knows just its path. One counter value feeds the file number and both names, so number 3 gives
// "File 3" for the row and "FILE 3" for plot legends.
void Analysis::queueDataFile(const std::string& path)
{
    auto entry = std::make_shared<NorvAnalysisData>(EntryState::StartRequested, EntryKind::Recording);
    entry->uid = m_nextEntryUid++;
    const int32_t number = fileCounter;
    entry->fileNumber = number;
    entry->name = "File " + std::to_string(number);
    auto model = std::make_shared<NORV_Data>();
    model->file_path = path;
    model->display_name = "FILE " + std::to_string(number);
    // The filter comparison plots test for this value before they look for receivers and aiding
    // inputs in a model.
    model->origin = 1;
    entry->data.push_back(std::move(model));
    dataFiles.push_back(std::move(entry));
    ++fileCounter;
}

// A plain click selects one entry and makes it current; a Ctrl click only toggles the flag and
// leaves current and the map alone. So the current entry may itself be unselected after a Ctrl
// click. An entry that is not showable still becomes current, but the map keeps its earlier
// content.
void Analysis::clickEntry(std::vector<Entry>& list, Entry& current, const Entry& entry, bool ctrl, bool showable)
{
    if (ctrl)
    {
        // Comparisons never take part in a multiple selection.
        if (entry->kind != EntryKind::Comparison && current && current->kind != EntryKind::Comparison)
            entry->selected = !entry->selected;
        return;
    }
    deselectAllData(list);
    entry->selected = true;
    // Must be tested before current is reassigned below, or the entry would equal current every
    // time and the map would not follow the click.
    if (entry != current && showable)
    {
        plotMap(entry);
        mapEntry = entry;
        rtkMapView.setContents(entry->rtkMapHtml);
    }
    current = entry;
}

// Results of an entry that is not Done may still be changing on a worker, so such an entry is not
// put on the map.
void Analysis::clickDataFile(const Entry& entry, bool ctrl)
{
    clickEntry(dataFiles, currentDataFile, entry, ctrl, entry->state == EntryState::Done);
}

void Analysis::removeSelectedEntries(std::vector<Entry>& list, Entry& current)
{
    std::vector<Entry> removed;
    // Besides testing, the predicate collects the entries it removes. That works because
    // std::remove_if applies it exactly once per element, and the capture by reference keeps
    // copies of the predicate filling the same vector. Null entries stay in the list.
    auto selected = [&removed](const Entry& e) {
        if (!e || !e->selected)
            return false;
        removed.push_back(e);
        return true;
    };
    list.erase(std::remove_if(list.begin(), list.end(), selected), list.end());
    // A removed entry that is still loading or running stops; its worker is
    // waited for apart from the list, and no notice follows.
    setAsideRunning(removed);
    // Cleared even when the current entry was not among those removed, so Remove, Replot and
    // Compare stay disabled until a row is clicked again.
    current.reset();
}

void Analysis::removeSelectedDataFiles()
{
    removeSelectedEntries(dataFiles, currentDataFile);
}

namespace {

// The entries a comparison takes: selected, with a model, and loaded (a model
// that a worker is still filling is never shared).
template<class Fn>
void forEachComparable(const std::vector<Analysis::Entry>& list, Fn fn)
{
    for (const Analysis::Entry& e : list)
        if (e && e->selected && !e->data.empty() && Analysis::isCollected(*e))
            fn(*e);
}

} // namespace

// Returns true when it opened the confirmation popup, whose button then builds the comparison, and
// false when it built the comparison at once.
bool Analysis::compareSelectedDataFiles()
{
    std::vector<double> starts;
    std::vector<double> ends;
    forEachComparable(dataFiles, [&](const NorvAnalysisData& e) {
        starts.push_back(e.validTimeStart);
        ends.push_back(e.validTimeEnd);
    });
    // Testing every start against every end finds any pair without overlap in either order. Spans
    // 0 to 100 and 200 to 300 ask first, since 200 > 100; spans 0 to 100 and 100 to 200 merely
    // touch and pass, since the test is strict. An entry checked against itself passes as long as
    // its start is not after its end.
    for (double start : starts)
        for (double end : ends)
            if (start > end)
            {
                Widget::OpenModalPopup(compareDataPopup);
                return true;
            }
    buildDataFileComparison();
    return false;
}

void Analysis::buildDataFileComparison()
{
    auto comparison = std::make_shared<NorvAnalysisData>(EntryState::StartRequested, EntryKind::Comparison);
    comparison->uid = m_nextEntryUid++;
    forEachComparable(dataFiles, [&](const NorvAnalysisData& e) {
        // Has to come before the push_back: the still empty data vector is what marks the first
        // entry.
        widenWindow(*comparison, e, comparison->data.empty());
        // The model is shared, not copied, so it stays alive in the comparison after its own file
        // is removed from the list.
        comparison->data.push_back(e.data.front());
    });
    addComparison(comparison, dataFiles, fileComparisonCounter, currentDataFile);
}

void Analysis::addComparison(const Entry& comparison, std::vector<Entry>& list, int32_t& counter, Entry& current)
{
    // The name is set before the worker starts, because that thread reads it if plotting fails.
    comparison->name = "Comparison #" + std::to_string(counter++);
    list.push_back(comparison);
    current = comparison;
    // Also clears the new entry, which is already in the list, so its own flag is set only after
    // this.
    deselectAllData(list);
    comparison->selected = true;
    rebuildOnWorker(comparison);
}

// Grows the window to cover both: 10 to 50 joined with 30 to 80 gives 10 to 80. The first entry
// replaces the window instead, so that the comparison's initial times do not enter the minimum and
// maximum.
void Analysis::widenWindow(NorvAnalysisData& comparison, const NorvAnalysisData& e, bool first)
{
    comparison.validTimeStart = first ? e.validTimeStart : std::min(comparison.validTimeStart, e.validTimeStart);
    comparison.validTimeEnd = first ? e.validTimeEnd : std::max(comparison.validTimeEnd, e.validTimeEnd);
}

bool Analysis::selectableRow(const char* id, const std::string& text, bool selected, bool dim)
{
    // A selected row is white on a colour dark enough for it, a busy or failed
    // one grey; hovered or pressed, a row turns a light blue that both greys
    // and black read on (ImGui's default blue left the grey at 2.2:1).
    const ImVec4 dimText = rgba255(90, 90, 90);
    const ImVec4 hover = rgba255(220, 230, 242);
    const ImVec4 selection = rgba255(48, 118, 145);
    // Selection wins over dim: a selected row is white even while busy. The four colours pushed
    // here must match the count popped below.
    ImGui::PushStyleColor(ImGuiCol_Text, selected ? WHITE : dim ? dimText : BLACK);
    ImGui::PushStyleColor(ImGuiCol_Header, selection);
    ImGui::PushStyleColor(ImGuiCol_HeaderHovered, selected ? selection : hover);
    ImGui::PushStyleColor(ImGuiCol_HeaderActive, selected ? selection : hover);
    const float room = ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x;
    const bool clicked =
        Widget::SelectableText(id, Widget::fitToWidth(text, room), selected, 0, ImVec2(0.0f, ImGui::GetTextLineHeight()));
    ImGui::PopStyleColor(4);
    return clicked;
}

bool Analysis::drawEntryRow(NorvAnalysisData& entry, const char* id, const std::string& key, const std::string& label)
{
    if (entry.state == EntryState::Running)
    {
        const int tick = spinnerTick();
        ++entry.spinnerTicks;
        float margin = 0.0f;
        {
            RotatoPotato spin(tick, -0.05f, 20);
            // Room on each side for the glyph's corners as it turns: at the
            // list's left edge they were clipped.
            const ImVec2 glyph = ImGui::CalcTextSize(icon_spinner3);
            // Half the difference between the glyph's diagonal and its width: a 16 by 16 glyph has
            // a diagonal of about 22.6 and gets about 3.3 on each side. The right-hand share is
            // added to the spacing in SameLine.
            margin = 0.5f * (std::sqrt(glyph.x * glyph.x + glyph.y * glyph.y) - glyph.x);
            ImGui::SetCursorPosX(ImGui::GetCursorPosX() + margin);
            ImGui::TextUnformatted(icon_spinner3);
        }
        ImGui::SameLine(0.0f, ImGui::GetStyle().ItemSpacing.x + margin);
    }
    const bool clicked = selectableRow(id, label, entry.selected, entry.state != EntryState::Done);
    // Follows the row directly and submits no text of its own in between; drawFileRow likewise
    // relies on the row being the last item when it asks for hovering.
    View::noteItem(key.c_str());
    return clicked;
}

void Analysis::drawProgressTooltip(float percent)
{
    if (!Widget::BeginTopMostTooltip())
        return;
    // A library may report anything: the bar stays within 0 to 100.
    ImGui::ProgressBar(std::clamp(percent * 0.01f, 0.0f, 1.0f), ImVec2(200.0f, 30.0f));
    ImGui::EndTooltip();
}

void Analysis::drawFileRow(const Entry& entry)
{
    const EntryState  state = entry->state;
    const std::string label = rowLabel(*entry);
    // Rows share the id "##DataFileRow", so the uid is what tells them apart to ImGui.
    ImGui::PushID(entry->uid);
    const float labelWidth = ImGui::CalcTextSize(label.c_str()).x;
    // Measured before the row is drawn, while the cursor is still at its left edge.
    const float available = ImGui::GetContentRegionAvail().x;
    const bool  clicked = drawEntryRow(*entry, "##DataFileRow", "Analysis File " + std::to_string(entry->uid), label);
    const bool  hovered = ImGui::IsItemHovered();
    if (clicked)
        clickDataFile(entry, ImGui::GetIO().KeyCtrl);
    if (hovered)
    {
        ImGui::PushStyleColor(ImGuiCol_Text, BLACK);
        if (state == EntryState::Running)
            drawProgressTooltip(entry->progress);
        else if ((labelWidth > available || entry->kind == EntryKind::Comparison) && Widget::BeginTopMostTooltip())
        {
            // A comparison lists the source of each model it holds; a recording gets a tooltip
            // only when its label is wider than the row.
            if (entry->kind == EntryKind::Comparison)
                for (const auto& model : entry->data)
                    ImGui::TextUnformatted(("Source: " + model->file_path).c_str());
            else
                ImGui::TextUnformatted(entry->data.front()->file_path.c_str());
            ImGui::EndTooltip();
        }
        ImGui::PopStyleColor();
    }
    ImGui::PopID();
}

void Analysis::drawFileTab()
{
    {
        auto bold = Application::FontManager::useVariant(Application::FontManager::Bold);
        ImGui::TextUnformatted("Loaded Files");
    }
    if (ImGui::BeginListBox("##FileList", ImVec2(-FLT_MIN, 0.0f)))
    {
        // A copy: a click may change the selection, never the list, but the
        // rows hold their entries for the frame either way.
        const std::vector<Entry> rows = dataFiles;
        for (const Entry& entry : rows)
            if (entry && !entry->data.empty())
                drawFileRow(entry);
        ImGui::EndListBox();
    }
    const int32_t selectedCount = numDataSelected(dataFiles);
    theme()[Application::Theme::BUTTON].push();
    const ImVec2 size(BUTTON_WIDTH, 0.0f);
    const bool load = ImGui::Button("Load", size);
    // Noted before the click is handled, so that the button is still the last item.
    View::noteItem("Analysis Load");
    if (load)
    {
        if (pickDataFile)
            pickDataFile(dialogOwner.guard([this](const std::string& path) {
                if (!path.empty())
                    queueDataFile(path);
            }));
    }
    // Entries waiting or running are shut out, because rebuildOnWorker does not check for a worker
    // already busy on the same entry. A failed one may be tried again.
    const bool actionable = currentDataFile && (currentDataFile->state == EntryState::Done ||
                                                currentDataFile->state == EntryState::Failed);
    ImGui::SameLine();
    {
        // A row still loading can be removed: its load is stopped.
        ConditionalDisable disable(!currentDataFile);
        if (ImGui::Button("Remove##Data", size))
            Widget::OpenModalPopup(deleteDataPopup);
    }
    ImGui::SameLine();
    {
        ConditionalDisable disable(!actionable);
        if (ImGui::Button("Replot##Data", size))
        {
            rebuildOnWorker(currentDataFile);
        }
        View::noteItem("Analysis Replot");
    }
    ImGui::SameLine();
    {
        ConditionalDisable disable(!actionable || selectedCount < 2);
        if (ImGui::Button("Compare##Data", size))
            compareSelectedDataFiles();
    }
    // Drawn outside the disabled blocks and on every pass: the buttons merely open these popups,
    // and the work happens in the actions set by setupFileTab.
    Widget::ModalPopup(deleteDataPopup, nullptr, true);
    Widget::ModalPopup(compareDataPopup, nullptr, true);
    theme()[Application::Theme::BUTTON].pop();
}

} // namespace View
