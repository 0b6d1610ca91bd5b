// The results list of the Simulations tab: the runs and their comparisons,
// and the buttons that export, remove, replot and compare them.
#include "app/file_system.h"
#include "app/notifications.h"
#include "app/threads.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/style_class.h"
#include "app/ui-style/theme.h"
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/FilterConfig.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/top_most.h"

#include <algorithm>
#include <cfloat>

namespace View {

namespace {

constexpr float BUTTON_WIDTH = 90.0f;

bool listed(const Analysis::Entry& entry)
{
    return entry && entry->data.size() >= 2;
}

bool finished(const Analysis::NorvAnalysisData& entry)
{
    const Analysis::EntryState state = entry.state;
    return state == Analysis::EntryState::Done || state == Analysis::EntryState::Failed;
}

void exportNotice(int level, const char* title, const char* text, const std::string& detail)
{
    Application::addNotification(Widget::Message(level, title, detail.empty() ? text : std::string(text) + "\n" + detail));
}

} // namespace

void Analysis::clickResult(const Entry& entry, bool ctrl)
{
    clickEntry(simulationResults, currentResult, entry, ctrl,
               entry->state == EntryState::Done && isCollected(*entry));
}

void Analysis::exportSelectedResults()
{
    const std::vector<Entry> rows = simulationResults;
    std::vector<Entry>       toWrite;
    for (const Entry& entry : rows)
    {
        // A run still going is skipped: its output is still being written.
        if (!listed(entry) || !entry->selected || entry->kind == EntryKind::Comparison || !isCollected(*entry))
            continue;
        if (entry->state != EntryState::Done || !entry->data[1])
        {
            // Only a completed run is written: a failed one left a partial output.
            exportNotice(Widget::Message::Error, "Error", "Error exporting simulation results",
                         entry->name + ": the run did not complete");
            continue;
        }
        toWrite.push_back(entry);
    }
    exportResults(std::move(toWrite));
}

void Analysis::exportResults(std::vector<Entry> rest)
{
    if (rest.empty() || !pickExportPath)
        return;
    const Entry entry = rest.front();
    rest.erase(rest.begin());
    // One dialog at a time: the next is asked for once this one answered.
    pickExportPath(dialogOwner.guard([this, model = entry->data[1], rest](const std::string& chosen) {
        if (!chosen.empty())
        {
            const std::string path = Utility::FileSystem::withExtension(chosen, "bin");
            // Written on a worker: a large result takes longer than a frame.
            m_resultExports.push_back(std::async(std::launch::async, [model, path] {
                Utility::Threads::SetName("TL Result Export");
                if (model->save(path, {}, false))
                    exportNotice(Widget::Message::Success, "Success", "Simulation results exported", "");
                else
                    exportNotice(Widget::Message::Error, "Error", "Error exporting simulation results",
                                 path + ": the file could not be written");
            }));
        }
        exportResults(rest);
    }));
}

void Analysis::removeSelectedResults()
{
    // A run still going stops at its next progress report; the next queued
    // run starts once its worker has ended.
    removeSelectedEntries(simulationResults, currentResult);
}

bool Analysis::compareSelectedResults()
{
    const NORV_Data* reference = nullptr;
    for (const Entry& e : simulationResults)
    {
        if (!listed(e) || !e->selected || !e->data[0])
            continue;
        if (!reference)
            reference = e->data[0].get();
        else if (e->data[0].get() != reference)
        {
            Widget::OpenModalPopup(compareResultsPopup);
            return true;
        }
    }
    buildResultComparison();
    return false;
}

void Analysis::buildResultComparison()
{
    auto comparison = std::make_shared<NorvAnalysisData>(EntryState::StartRequested, EntryKind::Comparison);
    comparison->uid = m_nextEntryUid++;
    bool haveReference = false;
    bool first = true;
    for (const Entry& e : simulationResults)
    {
        // An output a worker is still filling is never shared.
        if (!listed(e) || !e->selected || !isCollected(*e))
            continue;
        for (const std::shared_ptr<NORV_Data>& model : e->data)
        {
            if (!model)
                continue;
            if (model->origin == 1 && !haveReference)
            {
                haveReference = true;
                comparison->data.push_back(model);
            }
            else if (model->origin == 2)
                comparison->data.push_back(model);
        }
        widenWindow(*comparison, *e, first);
        first = false;
    }
    addComparison(comparison, simulationResults, resultComparisonCounter, currentResult);
}

void Analysis::drawResultRow(const Entry& entry)
{
    const EntryState state = entry->state;
    ImGui::PushID(entry->uid);
    if (drawEntryRow(*entry, "##ResultRow", "Analysis Result " + std::to_string(entry->uid), entry->name))
        clickResult(entry, ImGui::GetIO().KeyCtrl);
    if (Widget::isItemHoveredFor(Widget::HOVER_DELAY_NORMAL))
    {
        ImGui::PushStyleColor(ImGuiCol_Text, BLACK);
        if (state == EntryState::Running)
            drawProgressTooltip(entry->progress);
        else if (Widget::BeginTopMostTooltip())
        {
            drawResultTooltip(*entry);
            ImGui::EndTooltip();
        }
        ImGui::PopStyleColor();
    }
    ImGui::PopID();
}

void Analysis::drawResultTooltip(const NorvAnalysisData& entry)
{
    // The bold font is popped inside the tooltip's own window.
    auto bold = Application::FontManager::useVariant(Application::FontManager::Bold);
    {
        ImGui::TextUnformatted(entry.name.c_str());
        if (entry.kind == EntryKind::Comparison)
        {
            int source = 1;
            for (const auto& model : entry.data)
                if (model)
                    ImGui::TextUnformatted(("Source #" + std::to_string(source++) + ": " + model->file_path).c_str());
        }
        else
        {
            ImGui::TextUnformatted(("File:   " + (entry.data[0] ? entry.data[0]->file_path : "")).c_str());
            ImGui::TextUnformatted(("Config: " + (entry.config ? entry.config->shownName() : "")).c_str());
        }
    }
}

void Analysis::drawSimulationResults()
{
    if (ImGui::BeginListBox("##ResultsList", ImVec2(-FLT_MIN, 0.0f)))
    {
        const std::vector<Entry> rows = simulationResults;
        for (const Entry& entry : rows)
            if (listed(entry))
                drawResultRow(entry);
        ImGui::EndListBox();
    }
    const Entry current = currentResult;
    const bool  actionable = current && finished(*current);
    const ImVec2 size(BUTTON_WIDTH, 0.0f);
    theme()[Application::Theme::BUTTON].push();
    {
        ConditionalDisable disable(!actionable || current->kind == EntryKind::Comparison || current->data.size() < 2 ||
                                   !current->data[1]);
        if (ImGui::Button("Export Bin##Results", size))
            exportSelectedResults();
        View::noteItem("Analysis Export Results");
    }
    ImGui::SameLine();
    {
        ConditionalDisable disable(!actionable);
        if (ImGui::Button("Remove##Results", size))
            Widget::OpenModalPopup(deleteResultsPopup);
        View::noteItem("Analysis Remove Results");
        ImGui::SameLine();
        if (ImGui::Button("Replot##Results", size) && isCollected(*current))
            rebuildOnWorker(current);
        View::noteItem("Analysis Replot Results");
    }
    ImGui::SameLine();
    {
        ConditionalDisable disable(!actionable || numDataSelected(simulationResults) < 2);
        if (ImGui::Button("Compare##Results", size))
            compareSelectedResults();
        View::noteItem("Analysis Compare Results");
    }
    Widget::ModalPopup(deleteResultsPopup, nullptr, true);
    Widget::ModalPopup(compareResultsPopup, nullptr, true);
    theme()[Application::Theme::BUTTON].pop();
}

} // namespace View
