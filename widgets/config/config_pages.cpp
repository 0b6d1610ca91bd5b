/*
 * Builds the configuration pages from tables of factory functions: a page creates its editors
 * once, in its constructor, and draws them in table order whenever its menu panel is drawn. The
 * filter, GNSS and IMU pages first run that shared list and then add sections of their own,
 * depending on what the device supports. The import/export page uses no table; it passes drawing,
 * busy queries and device status changes on to its two parts, and its callback registration has to
 * end with the page.
 */
#include "widgets/config/config_pages.h"

#include "app/state.h"
#include "app/ui-style/theme.h"
#include "device/norv_device.h"
#include "widgets/config/filter_dependent_editors.h"
#include "widgets/config/hardware_editors.h"
#include "widgets/config/gnss_editors.h"
#include "widgets/config/setting_editors.h"
#include "widgets/toolkit/controls.h"
#include "protocol/generated/set_numbers.h"

#include <imgui.h>

#include <iterator>

namespace Widget {

namespace {

using Factory = EditorListPage::Factory;

// Gives every editor class the same signature, so that its instance can sit in a Factory table. W
// must derive from ConfigWidget and be default-constructible.
template<class W>
std::unique_ptr<ConfigWidget> make()
{
    return std::make_unique<W>();
}

// The pages' editors in drawing order; a bracketed name marks the place of
// an editor not built yet.
const Factory HARDWARE_WIDGETS[] = {
    make<CommSpeedShared>,
    make<PpsSource>,
    make<Odometer>,
    make<InterfaceControl>,
};

// Every entry is created whatever the device is; the tables do no filtering, and the page calls
// draw on each editor with the current device.
const Factory FILTER_WIDGETS[] = {
    make<InitializationConfiguration>,
    make<AutoInitControl>,
    make<GnssSource>,
    make<HeadingSource>,
    make<PitchRollAiding>,
    make<VerticalGyroConstraintControl>,
    make<WheeledVehicleConstraintControl>,
    make<AidingMeasurementEnable>,
    make<GnssAntennaCalControl>,
    make<EstimationControl>,
    make<AltitudeAiding>,
    make<AdaptiveFilterOptions>,
    make<AutoZupt>,
    make<AutoAngularZupt>,
    make<MagneticDeclinationSource>,
    make<InclinationSource>,
    make<MagFieldMagnitudeSource>,
    make<RelPosConfiguration>,
    make<AccelBiasModel>,
    make<AccelNoise>,
    make<GyroBiasModel>,
    make<GyroNoise>,
    make<MagNoise>,
    make<PressureAltitudeNoise>,
    make<GravityNoise>,
    make<HardIronOffsetNoise>,
    make<SoftIronMatrixNoise>,
    make<AccelMagnitudeErrorAdaptiveMeasurement>,
    make<MagDipAngleErrorAdaptiveMeasurement>,
    make<MagMagnitudeErrorAdaptiveMeasurement>,
};

const Factory GNSS_WIDGETS[] = {
    make<SignalConfiguration>,
    make<RtkDongleConfiguration>,
    make<GnssAssistedFix>,
    make<GnssSbasSettings>,
    make<SpartnConfiguration>,
};

const Factory IMU_WIDGETS[] = {
    make<SensorRange>,
    make<ComplementaryFilter>,
    make<ConingScullingEnable>,
};

// Nothing stores a constellation entry yet: the block shows its heading
// when one exists and edits nothing.
bool GNSSConstellation(GNSSConstellationState&, norv::commands_tnv::ConstellationSettings*)
{
    SectionHeading("GNSS Constellation Settings", "");
    ImGui::Spacing();
    // False keeps the caller from storing its copy back and marking the entry as changed.
    return false;
}

} // namespace

// Runs each factory once, so the editors and the state they hold live as long as the page. `count`
// must not exceed the table's length; the callers take it from std::size of the same array.
EditorListPage::EditorListPage(const char* title, bool detailTab, const Factory* table, size_t count,
                               bool menuResult)
    : SplitViewContent(title, true, detailTab), m_menuResult(menuResult)
{
    widgets.reserve(count);
    for (size_t i = 0; i < count; ++i)
        widgets.push_back(table[i]());
}

// The result is the fixed value given to the constructor and says nothing about what the editors
// drew. An empty pointer from a factory is skipped.
bool EditorListPage::drawMenuPanel(Device::NorvDevice& device)
{
    for (const auto& widget : widgets)
        if (widget)
            widget->draw(device);
    return m_menuResult;
}

//============================================================================
// Import/Export
//============================================================================

ImportExportConfig::ImportExportConfig(std::unique_ptr<ImportExportPart> importPart,
                                       std::unique_ptr<ImportExportPart> exportPart)
    : SplitViewContent("Import/Export", true, true),
      m_import(importPart ? std::move(importPart) : std::make_unique<ImportExportPart>()),
      m_export(exportPart ? std::move(exportPart) : std::make_unique<ImportExportPart>())
{
    descriptors.push_back({0x0C, 0x00});
}

// Removes the callback by the same key, `this`, that it was added with. Nothing is done if
// registration never took place or the device manager no longer exists.
ImportExportConfig::~ImportExportConfig()
{
    // The callback captures this page.
    if (m_registered)
        if (Application::DeviceManager* manager = Application::getDeviceList())
            manager->removeStatusChangeCallback(this);
}

// Can be called repeatedly: once registered it returns early, and without a manager it leaves
// m_registered false, so a later call tries again.
void ImportExportConfig::setupDeviceChangeCallback()
{
    Application::DeviceManager* manager = Application::getDeviceList();
    if (!manager || m_registered)
        return;
    // The lambda holds a bare `this`, so the page must stay at its address until the destructor
    // removes the callback. The last argument is the key for that removal.
    manager->addStatusChangeCallback(
        [this](Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason) {
            m_import->deviceStateCallback(device, reason);
            m_export->deviceStateCallback(device, reason);
        },
        this);
    m_registered = true;
}

bool ImportExportConfig::drawMenuPanel(Device::NorvDevice& device)
{
    // Neither part is ever null: the constructor puts a plain ImportExportPart in place of a
    // missing one.
    m_import->draw(&device);
    m_export->draw(&device);
    return false;
}

bool ImportExportConfig::cacheTaskBusy(const Device::NorvDevice& device) const
{
    return m_import->cacheTaskBusy(device) || m_export->cacheTaskBusy(device);
}

bool ImportExportConfig::drawDetailPanel(Device::NorvDevice& device)
{
    bool drew = false;
    theme()[Application::Theme::TAB_BAR].push();
    if (ImGui::BeginTabBar("Import/Export", ImGuiTabBarFlags_FittingPolicyScroll))
    {
        // A raised flag shows only the requesting part's tab for one frame,
        // which brings it to the front.
        const bool request = m_import->requested || m_export->requested;
        // ImGui leaves out a tab whose open flag points to false, and a null pointer means the tab
        // has no such flag. If only the export part made a request, this call gets a pointer to
        // false and the export tab is the only one submitted; with no request both get null and
        // both appear.
        if (ImGui::BeginTabItem("Import Details", request ? &m_import->requested : nullptr))
        {
            drawTabOverline();
            drew = m_import->drawDetail();
            ImGui::EndTabItem();
        }
        if (ImGui::BeginTabItem("Export Details", request ? &m_export->requested : nullptr))
        {
            drawTabOverline();
            // drawDetail stands first so that it runs even when `drew` is already true; the other
            // order would skip the drawing.
            drew = m_export->drawDetail() || drew;
            ImGui::EndTabItem();
        }
        // Cleared only after both tabs have used them, and only when the bar was drawn, so a
        // request made while it is not visible waits for a later frame.
        m_import->requested = false;
        m_export->requested = false;
        ImGui::EndTabBar();
    }
    theme()[Application::Theme::TAB_BAR].pop();
    // BeginTabItem returns true just for the tab whose contents show, so the note appears when the
    // visible part had nothing to draw.
    if (!drew)
        drawEmptyDetailNote("Import a file or export this device's settings with the buttons on the left: the "
                            "file's settings, or how the export went, are then shown here.");
    return drew;
}

//============================================================================
// Hardware, Filter, GNSS, IMU
//============================================================================

HardwareConfig::HardwareConfig()
    : EditorListPage("Hardware", false, HARDWARE_WIDGETS, std::size(HARDWARE_WIDGETS), true)
{
}

FilterConfig::FilterConfig() : EditorListPage("Filter", false, FILTER_WIDGETS, std::size(FILTER_WIDGETS), true)
{
    lowPassFilter.setDescriptorSet(norv::sets::DATA_FILTER);
}

// The shared editors come first; the low-pass section follows only if the device supports its
// command.
bool FilterConfig::drawMenuPanel(Device::NorvDevice& device)
{
    EditorListPage::drawMenuPanel(device);
    if (commandSupported(device, norv::commands_tnv::LowpassFilter::DESCRIPTOR))
        lowPassFilter.drawMenuPanel(device);
    return true;
}

bool FilterConfig::drawDetailPanel(Device::NorvDevice& device)
{
    lowPassFilter.drawDetailPanel(device);
    return false;
}

GNSSConfig::GNSSConfig() : EditorListPage("GNSS", false, GNSS_WIDGETS, std::size(GNSS_WIDGETS), true)
{
    descriptors.push_back(norv::commands_tnv::ConstellationSettings::DESCRIPTOR);
}

bool GNSSConfig::drawMenuPanel(Device::NorvDevice& device)
{
    EditorListPage::drawMenuPanel(device);
    using Settings = norv::commands_tnv::ConstellationSettings;
    if (!commandSupported(device, Settings::DESCRIPTOR))
        return true;
    // Edits a copy drawn outside the lock and stores it back only if changed.
    Device::Config::ConfigDataState state;
    if (!device.config().getConfig(Settings::DESCRIPTOR, 0, state))
        return true;
    // The pointer form of any_cast gives null instead of throwing when the entry holds another
    // type. Otherwise it points into the local `state`, so edits made through it are what gets
    // stored below.
    Settings* settings = std::any_cast<Settings>(&state.value);
    if (GNSSConstellation(constellation, settings))
    {
        device.config().visitConfig(Settings::DESCRIPTOR, 0, [&](Device::Config::ConfigDataState& entry) {
            entry.value = state.value;
            entry.setChanged(true);
        });
    }
    return true;
}

ImuSection::ImuSection()
    : EditorListPage("IMU", true, IMU_WIDGETS, std::size(IMU_WIDGETS), false),
      accelBias(std::make_shared<AccelBiasConfig>()), gyroBias(std::make_shared<GyroBiasConfig>()),
      lowPassFilter(std::make_shared<LowPassFilterState>())
{
    lowPassFilter->setDescriptorSet(norv::sets::DATA_SENSOR);
    plots.check = true;
    // The preview shares the very object that the menu panel edits, so both work on one filter
    // state without copying.
    plots.entries.push_back(PlottableGroupEntry{lowPassFilter, "Low Pass Filter Preview"});
}

bool ImuSection::drawMenuPanel(Device::NorvDevice& device)
{
    EditorListPage::drawMenuPanel(device);
    // One snapshot serves all the checks below, so they agree with each other. With no snapshot or
    // an empty descriptor list, only the table's editors are drawn.
    const auto features = device.featuresSnapshot();
    if (!features || features->supportedDescriptors.empty())
        return false;
    namespace tnv = norv::commands_tnv;
    if (features->isSupported(tnv::AccelBias::DESCRIPTOR))
        accelBias->drawMenuPanel(device);
    if (features->isSupported(tnv::GyroBias::DESCRIPTOR))
        gyroBias->drawMenuPanel(device);
    // Either command is enough, and the section is drawn once even if the device has both.
    if (features->isSupported(tnv::LowpassFilter::DESCRIPTOR) || features->isSupported(tnv::ImuLowpassFilter::DESCRIPTOR))
        lowPassFilter->drawMenuPanel(device);
    return false;
}

// Draws only the plots; the filter settings reach them through the shared lowPassFilter, so the
// device is not needed here.
bool ImuSection::drawDetailPanel(Device::NorvDevice&)
{
    PlottableGroup(plots);
    return true;
}

} // namespace Widget
