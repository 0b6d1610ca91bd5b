// The "Map" tab: the shown entry's GNSS, aiding and filter tracks as named
// paths of the interactive map, centred once in the life of the tab.
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/TrajectoryExtraction.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace View {

namespace {

// Metres between kept points: enough for the map, few enough for an hour.
constexpr double MAP_SPACING = 0.25;

enum class Source { Gnss, Aiding, Filter };

struct MapSource
{
    Source      source;
    GNSSID      receiver;
    const char* id;
    const char* labelPrefix;
    const char* colour;
    // The same track of the second, third and fourth recording of a
    // comparison (then round again), so that each file can be told apart.
    const char* compared[3];
};

// What a recording read from a file puts on the map, in this order.
constexpr MapSource FILE_SOURCES[] = {
    {Source::Gnss, GNSS_ID_0, "GNSS1", "GNSS 1 (", "red", {"orange", "magenta", "brown"}},
    {Source::Gnss, GNSS_ID_1, "GNSS2", "GNSS 2 (", "blue", {"purple", "navy", "cyan"}},
    {Source::Gnss, GNSS_ID_3, "GNSS4", "EXT GNSS1 (", "red", {"orange", "magenta", "brown"}},
    {Source::Aiding, GNSS_ID_0, "AIDING", "EXT AIDING (", "grey", {"silver", "darkslategray", "tan"}},
    {Source::Filter, GNSS_ID_0, "FILTER", "FILTER (", "green", {"teal", "olive", "lime"}},
};

// A simulation's filter track: black, and in a comparison of results each
// further run its own colour.
constexpr const char* SIMULATION_COLOURS[] = {"black", "darkviolet", "chocolate", "deeppink"};

const char* colourOf(const MapSource& s, size_t nth)
{
    return nth == 0 ? s.colour : s.compared[(nth - 1) % std::size(s.compared)];
}

MapTrajectory extract(const MapSource& s, const std::shared_ptr<NORV_Data>& model)
{
    switch (s.source)
    {
    case Source::Gnss: return extract_trajectory_from_gnss_data(model, s.receiver, MAP_SPACING, false);
    case Source::Aiding: return extract_trajectory_from_aiding_data(model, MAP_SPACING, false);
    case Source::Filter: break;
    }
    return extract_trajectory_from_filter_data(model, MAP_SPACING, false);
}

float asFloat(const std::vector<double>& series, size_t i)
{
    return i < series.size() ? static_cast<float>(series[i]) : 0.0f;
}

// False for a track the map cannot draw (unequal lists, fewer than two points).
bool trackPath(std::string id, const char* colour, const MapTrajectory& track, Analysis::MapPath& out)
{
    if (track.latitude.size() != track.longitude.size() || track.longitude.size() < 2)
        return false;
    out.id = std::move(id);
    out.label = track.name;
    out.colour = colour;
    std::vector<Widget::InteractiveMapState::Point> points;
    points.reserve(track.longitude.size());
    for (size_t i = 0; i < track.longitude.size(); ++i)
    {
        const double lat = track.latitude[i];
        const double lon = track.longitude[i];
        // Zero (or NaN) is no fix.
        if (!(std::fabs(lat) + std::fabs(lon) > 1e-8))
            continue;
        points.push_back({lat, lon, asFloat(track.heading, i), asFloat(track.horizontalUncertainty, i)});
    }
    out.points = Widget::InteractiveMapState::CheckedPoints(points);
    return true;
}

} // namespace

std::vector<Analysis::MapPath> Analysis::mapPaths(const NorvAnalysisData& entry)
{
    std::vector<MapPath> paths;
    std::vector<const NORV_Data*> taken;
    // Only a comparison holds several recordings of one origin; each further
    // one takes colours of its own.
    const bool comparison = entry.kind == EntryKind::Comparison;
    size_t files = 0, simulations = 0;
    for (const std::shared_ptr<NORV_Data>& model : entry.data)
    {
        if (!model || std::find(taken.begin(), taken.end(), model.get()) != taken.end())
            continue;
        taken.push_back(model.get());
        const std::string& label = model->display_name;
        if (model->origin == 1)
        {
            // A comparison holds several files: each one's paths keep their own id.
            const std::string idSuffix = comparison ? " (" + label + ")" : "";
            const size_t nth = comparison ? files++ : 0;
            for (const MapSource& s : FILE_SOURCES)
            {
                MapTrajectory track = extract(s, model);
                track.name = s.labelPrefix + label + ")";
                if (trackPath(s.id + idSuffix, colourOf(s, nth), track, paths.emplace_back()))
                    continue;
                paths.pop_back();
            }
        }
        else if (model->origin == 2)
        {
            MapTrajectory track = extract_trajectory_from_filter_data(model, MAP_SPACING, false);
            track.name = "FILTER (" + label + ")";
            const size_t nth = comparison ? simulations++ : 0;
            if (!trackPath(track.name, SIMULATION_COLOURS[nth % std::size(SIMULATION_COLOURS)], track, paths.emplace_back()))
                paths.pop_back();
        }
    }
    return paths;
}

void Analysis::buildMapPaths(const Entry& entry)
{
    if (!entry)
        return;
    entry->mapPaths = mapPaths(*entry);
    entry->mapPathsBuilt = true;
}

void Analysis::plotMap(const std::shared_ptr<const NorvAnalysisData>& entry)
{
    interactiveMap.clearAll();
    if (!entry)
        return;
    const std::vector<MapPath> made = entry->mapPathsBuilt ? std::vector<MapPath>() : mapPaths(*entry);
    for (const MapPath& path : entry->mapPathsBuilt ? entry->mapPaths : made)
    {
        interactiveMap.addPath(path.id, path.label, path.colour);
        interactiveMap.addPathPoints(path.id, path.points);
    }
    interactiveMap.centerMap();
}

bool Analysis::addMapTrajectory(const std::string& id, const std::string& colour, MapTrajectory track)
{
    MapPath path;
    if (!trackPath(id, colour.c_str(), track, path))
        return false;
    interactiveMap.addPath(path.id, path.label, path.colour);
    interactiveMap.addPathPoints(path.id, path.points);
    return true;
}

void Analysis::drawMapTab(const Entry& entry)
{
    if (Widget::BeginChildWebEngine("Analyze Data Map", ImGui::GetContentRegionAvail()))
    {
        // What the region shows while the native view is not over it: never
        // a blank grey area without a word.
        if (entry && interactiveMap.has_data() && !interactiveMap.webEngine().nativeVisible())
        {
            const ImVec2 at(ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMin().x,
                            ImGui::GetWindowPos().y + ImGui::GetWindowContentRegionMin().y);
            const ImVec2 size = ImGui::GetContentRegionAvail();
            const bool covered = Widget::webRegionCovered(ImVec4(at.x, at.y, size.x, size.y));
            const char* text = covered ? "The map shows again once the notice or window in front of it is gone."
                                       : "Loading the map...";
            ImGui::SetCursorPos(ImVec2(ImGui::GetCursorPosX() + 20.0f, ImGui::GetCursorPosY() + 20.0f));
            ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 0, 0, 1));
            ImGui::PushTextWrapPos(std::max(ImGui::GetCursorPosX() + 100.0f, size.x - 20.0f));
            ImGui::TextUnformatted(text);
            ImGui::PopTextWrapPos();
            ImGui::PopStyleColor();
        }
        Widget::InteractiveMap(interactiveMap);
        if (centerMapPending && !interactiveMap.mapCentered() && interactiveMap.webViewExists()
            && interactiveMap.mapLoaded() && interactiveMap.allPathsLoaded())
        {
            centerMapPending = false;
            interactiveMap.centerMap();
        }
        if (!entry || !interactiveMap.has_data())
            interactiveMap.webEngine().hide(true);
    }
    ImGui::EndChild();
}

} // namespace View
