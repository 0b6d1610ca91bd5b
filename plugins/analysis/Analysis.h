// The Analyze tab: recordings, simulation results and comparisons chosen in
// the left pane, what the chosen entry holds in the right pane. Which tabs
// each pane offers is decided apart from drawing (offersSimulation,
// rightTabs), so it can be checked without a window.
//
// Threads: the tab object is built and destroyed on the host's loading
// thread (plug-in init and fini) and used on the frame thread. Background
// workers touch only their entry's state, progress and models.
#pragma once

#include "app/async_task.h"
#include "app/file_dialog.h"
#include "config-files/import_export_state.h"
#include "device/mock_device.h"
#include "plugins/analysis/MapPage.h"
#include "recording/norv_data.h"
#include "views/split.h"
#include "widgets/calibration/sensor_to_vehicle.h"
#include "widgets/plottable.h"
#include "widgets/toolkit/modal_popup.h"
#include "widgets/toolkit/split_view.h"
#include "widgets/web/interactive_map.h"
#include "widgets/web/web_engine.h"

#include <imgui.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <future>
#include <vector>

#include <nlohmann/json.hpp>

// The object of a simulation library found at run time.
class NorvSimulation;

namespace View {

namespace Summary {
struct Section;
struct LogRow;
} // namespace Summary

class Analysis : public Split
{
public:
    // A configuration of the Configurations tab.
    struct FilterConfig;

    enum class EntryState : uint8_t { Idle = 0, StartRequested = 1, Running = 2, Done = 4, Failed = 5 };
    enum class EntryKind : uint8_t { Recording = 1, SimulationResult = 2, Comparison = 3 };

    enum class GnssCoupling : uint8_t { Tight = 0, Hybrid = 1, Loose = 2 };
    // The advanced simulation options; each run entry keeps a copy.
    struct SimAdvancedSettings
    {
        bool         adaptiveVibrationEnabled = true;
        GnssCoupling gnssCoupling = GnssCoupling::Tight;
        double       imuDelay = 0.0;
        double       gyroScaleFactor[3] = {1.0, 1.0, 1.0};
        double       accelScaleFactor[3] = {1.0, 1.0, 1.0};
        bool         excludeReceiver1 = false;
        bool         excludeReceiver2 = false;
        bool         excludeRtk = false;
        bool         excludeGps = false;
        bool         excludeGlonass = false;
        bool         excludeGalileo = false;
        bool         forceAutonomous = false;
        bool         disableSbas = false;
        bool         manualInitEnabled = false;
        double       manualInitialHeading = 0.0;
        double       manualInitTime = 0.0;
        bool         accelScaleFactorTracking = false;
        double       accelScaleFactorInitUncertainty = 0.0;
        double       accelScaleFactorProcessNoise = 0.0;
        bool         gyroScaleFactorTracking = false;
        double       gyroScaleFactorInitUncertainty = 0.0;
        double       gyroScaleFactorProcessNoise = 0.0;
    };

    // A track as the map takes it: its points already thinned and checked.
    struct MapPath
    {
        std::string id;
        std::string label;
        std::string colour;
        Widget::InteractiveMapState::CheckedPoints points;
    };

    // One entry of the tab: a loaded recording, a simulation result or a
    // comparison. Always held by shared ownership.
    struct NorvAnalysisData
    {
        NorvAnalysisData(EntryState state_, EntryKind kind_) : state(state_), kind(kind_) { aidingPlots.check = true; }
        // Its task first: that waits for a worker still filling the models.
        ~NorvAnalysisData() { delete task; }
        NorvAnalysisData(const NorvAnalysisData&) = delete;
        NorvAnalysisData& operator=(const NorvAnalysisData&) = delete;

        std::atomic<EntryState> state;
        EntryKind               kind;
        std::string             name;
        // Recording: its model; SimulationResult: the input's model (shared)
        // then the output; Comparison: the first model of each compared entry.
        std::vector<std::shared_ptr<NORV_Data>> data;
        std::shared_ptr<NorvSimulation>         filter;
        std::shared_ptr<FilterConfig>           config;
        double      imuRotation[3] = {};
        bool        gnssOutageEnabled = false;
        float       gnssOutageStart = 0.0f;
        float       gnssOutageDuration = 0.0f;
        std::string rtkMapHtml;
        // The Data Summary's tables and the command log, made by the load's worker.
        std::shared_ptr<const std::vector<Summary::Section>> summary;
        std::shared_ptr<const std::vector<Summary::LogRow>>  commandLog;
        // Packets per set of the file, read by the load's worker when the
        // model kept some nowhere: the summary names each such set.
        std::map<uint8_t, uint64_t> setPackets;
        // The Map tab's tracks, made by the load's or run's worker.
        std::vector<MapPath> mapPaths;
        bool                 mapPathsBuilt = false;
        Widget::PlottableGroupState systemPlots;
        Widget::PlottableGroupState sensorPlots;
        Widget::PlottableGroupState gnssPlots;
        Widget::PlottableGroupState filterPlots;
        Widget::PlottableGroupState rtkPlots;
        Widget::PlottableGroupState aidingPlots; // shown by no tab; drawn only for a capable device
        SimAdvancedSettings         advancedSettings;
        // A run's own copy of its configuration's cache, taken on the frame
        // thread when the run is queued (see fixRunInputs).
        std::shared_ptr<Device::Config> configSnapshot;
        Utility::TaskBase::Id       taskId;      // always empty: entry tasks are never registered
        Utility::AsyncTask*         task = nullptr;
        Utility::AsyncTaskContext*  taskContext = nullptr;
        double             validTimeStart = 0.0;
        double             validTimeEnd = 0.0;
        std::atomic<float> progress{0.0f};
        int32_t            spinnerTicks = 0; // frames that drew its spinner
        bool               selected = false;
        // Raised when the entry leaves its list or the tab goes while its
        // worker runs: the worker stops at its next progress report.
        std::atomic<bool> stopRequested{false};
        // Written by the worker before its final state store; read by the
        // driver once the task is collected: why a load failed, or what a
        // load that kept its data had to skip.
        std::string loadDetail;
        // Entry number for ImGui identifiers: names and paths are never part of one.
        int32_t uid = 0;
        // N of a recording's "File N" (0 for other entries).
        int32_t fileNumber = 0;
    };
    using Entry = std::shared_ptr<NorvAnalysisData>;

    enum LeftTab : uint8_t { FILES = 0, CONFIGURATIONS = 1, SIMULATIONS = 2 };
    enum class RightTab
    {
        DataSummary,
        Map,
        System,
        Sensor,
        GNSS,
        Filter,
        RTK,
        RTKMap,
        CommandsResponses,
        ConfigPreview,
        Manual,
    };
    static const char* rightTabLabel(RightTab tab);
    // A row of a list, one line high, showing `text` as it is (names and
    // paths come from files); a selected one is dark enough for its white
    // text, a `dim` one (still loading) grey.
    static bool selectableRow(const char* id, const std::string& text, bool selected, bool dim = false);

    // Series colours, used in turn (index modulo 11).
    static const ImVec4 PLOT_COLORS[11];

    Analysis();
    ~Analysis() override;

    const char* name() const override { return "Analyze"; }
    // Leaving the tab parks its native views: both maps and the manual.
    void hide() override;
    void drawLeftContents() override;
    void drawRightContents() override;

    // "Configurations" and "Simulations" exist only with a simulation library.
    bool offersSimulation() const { return !filters.empty(); }
    // The entry the right pane shows for the left tab drawn last (null for
    // Configurations and for none).
    Entry shownEntry() const;
    // The right pane's tabs, in order, for the left tab drawn last.
    std::vector<RightTab> rightTabs() const;

    // Background loads, driven once per frame from the left pane: start what
    // is requested, collect what finished, post the notices.
    void dataFileStateMachine();
    void configurationFileStateMachine();
    // The entry's time window from its first model's first source with more
    // than one time sample: sensor, filter, then GNSS receivers 0 to 4.
    static void calculateValidDataTimes(const Entry& entry);
    // Done or Failed with its worker collected: only then is its data read.
    static bool isCollected(const NorvAnalysisData& entry);

    // The Files tab.
    void drawFileTab();
    // What "Load" does with a chosen path: a new entry queued for loading.
    void queueDataFile(const std::string& path);
    // A plain click (select only this, show it) or a Ctrl+click (toggle).
    void clickDataFile(const Entry& entry, bool ctrl);
    // "Remove": every selected entry leaves the list; nothing is shown.
    void removeSelectedDataFiles();
    // "Compare": true when the selected windows do not overlap and the
    // question was asked instead of building the comparison.
    bool compareSelectedDataFiles();
    void buildDataFileComparison();
    static int32_t numDataSelected(const std::vector<Entry>& list);
    static void    deselectAllData(std::vector<Entry>& list);
    // A row of `list` clicked (`current` its shown entry): Ctrl toggles it in
    // a multiple selection, which never holds a comparison; a plain click
    // selects it alone and shows it on the map when it is another entry and
    // `showable`.
    void clickEntry(std::vector<Entry>& list, Entry& current, const Entry& entry, bool ctrl, bool showable);
    // Every selected entry leaves `list`; one still running is set aside.
    void removeSelectedEntries(std::vector<Entry>& list, Entry& current);
    void           clearResults(const Entry& entry);

    // Simulation runs, one at a time: started in list order, collected like loads.
    void simulationFileStateMachine();
    // The Simulations tab: the results list, the three pickers and "Run Sim".
    void drawSimulationTab();
    void drawSimulationControlDataSelector();
    void drawSimulationControlFilterSelector();
    void drawSimulationControlConfigSelector();
    // "Run Sim": checks compatibility and data (asking when in doubt), then
    // queues a result entry from the picks.
    void validateAndRunSimulation();
    // One run on the worker: false for a run that could not start or failed.
    // Throws RunStopped once the entry is asked to stop.
    bool runSimulation(const Entry& entry);
    struct RunStopped
    {
    };
    // A recording whose load finished with its model: the only kind a run reads.
    static bool usableRecording(const Entry& entry);

    // The results list of the Simulations tab and its buttons.
    void drawSimulationResults();
    void clickResult(const Entry& entry, bool ctrl);
    // "Export Bin": a path asked for each selected result that finished.
    void exportSelectedResults();
    void removeSelectedResults();
    // "Compare": true when the references differ and the question was asked.
    bool compareSelectedResults();
    void buildResultComparison();
    // Picks the path "Export Bin" writes: the native dialog, replaced in
    // tests. Each pick answers later (or at once), "" when cancelled; false
    // when nothing was asked.
    using PathPick = std::function<bool(Utility::FileSystem::DialogAnswer)>;
    PathPick pickExportPath;
    // Asks for the first result's path, writes it, then asks for the next.
    void exportResults(std::vector<Entry> rest);
    Widget::ModalPopupState deleteResultsPopup;
    Widget::ModalPopupState compareResultsPopup;

    // Simulation libraries: every usable ".so" of the folder joins `filters`.
    void loadFiltersFromDirectory(std::string_view directory);
    static const char* getFilterExtension() { return ".so"; }

    // The settings document of a run, from the run entry alone: its times,
    // outage window, options, IMU transform and configuration snapshot.
    nlohmann::json translateSettings(const Entry& run) const;
    // Frame thread, when a run is queued: copies into the run entry what its
    // document needs from the input recording, the configuration and the tab.
    void fixRunInputs(const Entry& run, const Entry& input, const std::shared_ptr<FilterConfig>& config) const;

    // The Configurations tab.
    void drawConfigurationTab();
    void drawCreateConfigPopup();
    void drawDataConfig();
    static void drawAdvancedOptions(SimAdvancedSettings& settings);
    void importConfiguration(const Widget::ImportExportState::FileDetails& details);
    void clickConfiguration(const std::shared_ptr<FilterConfig>& config);
    // Under the list, a line for each configuration made from a simulation's
    // defaults that lacks what that simulation needs to navigate.
    void drawConfigurationLacks();
    bool createConfigFromDefault(size_t filterIndex);
    bool createConfigFromCurrent();
    void deleteCurrentConfig();
    // Starts the export of the current configuration to the details' path
    // (header already written); false when none can start.
    bool startConfigExport(const Widget::ImportExportState::FileDetails& details);
    void collectConfigExport();
    // Copies the preview's edits into the current configuration.
    void propagateConfigEdits();
    // Picks the configuration file "Import" opens and the path "Export"
    // writes: the native dialogs, replaced in tests.
    PathPick pickConfigFile;
    std::function<bool(const std::string& defaultName, Utility::FileSystem::DialogAnswer)> pickConfigExportPath;
    void exportConfiguration(const std::string& path);
    Widget::ModalPopupState deleteConfigPopup;
    SimAdvancedSettings     advancedSettings;

    // The right pane's read-only views of a recording.
    void drawDataSummary(const Entry& entry);
    // What those two tabs show, kept in the entry (by the load's worker).
    static void buildSummary(const Entry& entry);
    void drawCommandsAndResponses(const Entry& entry);
    void drawSimSettingsSummary(const Entry&) {}

    // Rebuilds every plot group of the entry, appending: callers that plot an
    // entry again clear its results first. Nothing for a null or empty entry.
    void plotData(const Entry& entry);
    // The plot groups alone: run by a load's or a run's worker, before the
    // entry is collected, so the frame thread only shows what is ready.
    static void buildPlots(const Entry& entry);
    // The navigation filter's plots, appended to `group`; x is runtime from timeBase.
    static void plotFilterData(const Entry& entry, Widget::PlottableGroupState& group, double timeBase);
    // What the unit itself recorded (recordings read from a file only): its
    // receivers, sensors, time synchronisation and built-in test.
    static void plotGnssData(const Entry& entry, Widget::PlottableGroupState& group, double timeBase);
    static void plotGnssFixInfo(const Entry& entry, Widget::PlottableGroupState& group, double timeBase);
    static void plotGnssSkyView(const Entry& entry, Widget::PlottableGroupState& group, double timeBase);
    static void plotGnssSignalQuality(const Entry& entry, Widget::PlottableGroupState& group, double timeBase);
    static void plotGnssSignalQualitySubplot(const std::shared_ptr<NORV_Data>& model, Widget::PlottableGroupState& group,
                                             double timeBase, GNSSID receiver,
                                             norv::data_gnss::GnssConstellationId constellation,
                                             norv::data_gnss::GnssSignalId signal);
    static void plotSensorData(const Entry& entry, Widget::PlottableGroupState& group, double timeBase);
    static void plotSystemDataTimeSyncStatus(const Entry& entry, Widget::PlottableGroupState& group, double timeBase);
    static void plotSystemDataBIT(const Entry& entry, Widget::PlottableGroupState& group, double timeBase);
    static void plotAidingData(const Entry& entry, Widget::PlottableGroupState& group, double timeBase);
    // The RTK modem's status samples of the first recording.
    static void plotRTKData(const Entry& entry, Widget::PlottableGroupState& group, double timeBase);
    // The recorded dual-antenna status of every recording, and the horizontal
    // distance between the two receivers' positions.
    static void plotDualAntennaStatus(const Entry& entry, Widget::PlottableGroupState& group, double timeBase);
    static void plotGnssAntennaHorizontalDistance(const Entry& entry, Widget::PlottableGroupState& group,
                                                  double timeBase);

    // Picks the file "Load" opens: the native dialog, replaced in tests.
    PathPick pickDataFile;
    // The dialogs' answers come after the click: one that comes after the
    // tab is gone is dropped.
    Utility::FileSystem::DialogOwner dialogOwner;
    Widget::ModalPopupState deleteDataPopup;
    Widget::ModalPopupState compareDataPopup;

    // True while a load, run or import is asked for or under way: the tab
    // then asks for a frame every SPINNER_FRAME, so its spinners turn.
    bool busy() const;
    static constexpr std::chrono::milliseconds SPINNER_FRAME{125};
    // A spinner's turn by the clock, as many steps a second as at 60 frames:
    // it turns as fast however few frames are drawn.
    static int spinnerTick() { return int(std::fmod(ImGui::GetTime() * 60.0, 65536.0)); }
    std::vector<Entry> dataFiles;
    Entry              currentDataFile;
    int32_t            fileCounter = 1;
    int32_t            fileComparisonCounter = 1;

    std::vector<std::shared_ptr<FilterConfig>> configurations;
    std::shared_ptr<FilterConfig>              currentConfig;
    std::shared_ptr<FilterConfig>              simulationConfig;
    int32_t                                    importedConfigCounter = 0;
    int32_t                                    createdConfigCounter = 1;

    // Stands in for a device in the configuration widgets and "Config Preview".
    Device::MockNorvDevice mockDevice;

    std::vector<std::shared_ptr<NorvSimulation>> filters;
    std::shared_ptr<NorvSimulation>              simulationFilter;
    Entry                                        simulationData;
    bool                                         simulationRunning = false;
    std::vector<Entry>                           simulationResults;
    Entry                                        currentResult;
    int32_t                                      simulationCounter = 1;
    int32_t                                      resultComparisonCounter = 1;

    Widget::ModalPopupState                   simulationPopup;
    float                                     imuRotation[3] = {};
    Widget::Sensor2VehicleTransformationState imuTransformEditor;

    Widget::WebEngineState      rtkMapView;
    Widget::InteractiveMapState interactiveMap; // its web view is the Map tab's
    bool                        centerMapPending = true;
    Entry                       mapEntry;
    GoogleMapsInterface         mapBuilder;
    // The right-hand tab the user was on: selected again when the tabs come
    // back after a replot or a run (which hide them while they work).
    RightTab                    shownRightTab = RightTab::DataSummary;
    bool                        rightTabsGone = false;

    // The "Map" tab: the shown entry's tracks as paths of the interactive map,
    // those its worker made or else made now.
    void plotMap(const std::shared_ptr<const NorvAnalysisData>& entry);
    bool addMapTrajectory(const std::string& id, const std::string& colour, MapTrajectory track);
    // The entry's tracks, each model once; and the same kept in the entry by its worker.
    static std::vector<MapPath> mapPaths(const NorvAnalysisData& entry);
    static void buildMapPaths(const Entry& entry);
    void drawMapTab(const Entry& entry);
    // The "RTK Map" page of the entry's last recording with modem data, into
    // its rtkMapHtml (empty when there is none); and the tab that shows it.
    void plotRTKMap(const Entry& entry);
    // The same page made with `builder`; and kept in the entry by its worker.
    static std::string rtkMapPage(const NorvAnalysisData& entry, GoogleMapsInterface& builder);
    static void buildRtkMapPage(const Entry& entry);
    void drawRTKMapTab(const Entry& entry);
    // "NEU Pos", "2D Pos" and "NED Vel": the filter over the receivers and aiding inputs.
    static void plotFilterGnssComparison(const Entry& entry, Widget::PlottableGroupState& group, double timeBase);

    Widget::CollapsingMenuState configMenu;
    uint8_t                     leftTab = FILES;

private:
    // Entries taken off their list while their worker ran: kept until the
    // worker has ended, then released here on the frame thread.
    std::vector<Entry> m_stoppingEntries;
    int32_t            m_nextEntryUid = 1;

    // Moves entries that are still being worked on to m_stoppingEntries.
    void setAsideRunning(const std::vector<Entry>& removed);
    std::vector<std::shared_ptr<FilterConfig>> m_stoppingConfigs;
    void setupFileTab();
    void setupConfigurationTab();
    void setupSimulationTab();
    // Steps 3 and 4 of "Run Sim": the data check, then the queueing.
    void checkSimulationData();
    void queueSimulation();
    // The picked recording is usable; posts why not otherwise.
    bool pickedDataUsable();
    void drawResultRow(const Entry& entry);
    // Shared by both lists: a comparison's time window and its addition to a
    // list; one row (spinner while running, plain-text label) and its
    // progress tooltip.
    static void widenWindow(NorvAnalysisData& comparison, const NorvAnalysisData& e, bool first);
    void addComparison(const Entry& comparison, std::vector<Entry>& list, int32_t& counter, Entry& current);
    static bool drawEntryRow(NorvAnalysisData& entry, const char* id, const std::string& key, const std::string& label);
    static void drawProgressTooltip(float percent);
    static void drawResultTooltip(const NorvAnalysisData& entry);
    // The export of a configuration: one at a time, collected by the tab.
    std::unique_ptr<Utility::AsyncTask>      m_exportTask;
    // "Export Bin" writes under way; collected in the frame, waited for on close.
    std::vector<std::future<void>>           m_resultExports;
    // Replot and a new comparison: the entry's plots, tracks and RTK page made
    // again on a worker. The entry is Running meanwhile, so nothing reads them.
    std::vector<std::future<void>>           m_rebuilds;
    void rebuildOnWorker(const Entry& entry);
    Widget::ImportExportState::FileDetails  m_exportDetails;
    void drawFileRow(const Entry& entry);
    // Asks every worker to stop and waits until each has ended.
    void stopAllWorkers();

    void hideMaps();
    void drawRightTab(RightTab tab, const Entry& entry);
};

} // namespace View
