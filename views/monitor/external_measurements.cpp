/*
 * Draws the panel that sets up forwarding of one device's GNSS data to the current device. In each
 * frame the menu panel checks that the current device takes aiding commands; ExternalAidingControl
 * then joins ended workers, fetches the record bound to that device and lets the widgets edit its
 * fields under the record's mutex. Clicks that start or stop a worker are only noted while drawing
 * and carried out once the mutex is free. The sending happens on the worker, so the counters and
 * warnings shown are read back from the same record.
 */
#include "views/monitor/external_measurements.h"

#include "app/state.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "device/norv_device.h"
#include "protocol/commands_filter.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>

#include <string>

namespace Widget {

// Indexed by measurement type like the record's per-type arrays, so a label's position decides
// which measurement its checkbox switches. The time update (type 4) has no entry.
const std::array<const char*, ExternalAidingControlSettings::TYPES> AIDING_TYPE_LABELS = {
    "LLH Position", "NED Velocity", "Heading", "Body Velocity"};
// Parallel to RATE_LIMITS_MS, so change both together: index 2, the default, reads 1 Hz for 1000
// ms, and index 4 reads 10 Hz for 100 ms.
const std::array<const char*, 5> AIDING_RATE_LABELS = {"OFF", " 0.5 Hz", " 1 Hz", " 5Hz", " 10 Hz"};

namespace {

// The record keeps the index, one below the label: 0 shows as 1 and 9 as 10.
constexpr std::array<const char*, 10> SENSOR_ID_LABELS = {"1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", " 10"};

bool supportsAiding(const Device::NorvDevice& device)
{
    const auto features = device.featuresSnapshot();
    return features && !features->supportedDescriptors.empty() && features->isSupported({0x13, 0x00});
}

// A combo over fixed labels bound to an index.
void indexCombo(const std::string& id, int32_t* index, const char* const* items, size_t count)
{
    // An index outside the table gives an empty preview instead of reading past the labels; the
    // stored value stays until an entry is picked.
    const char* preview = *index >= 0 && size_t(*index) < count ? items[*index] : "";
    if (BeginTopMostCombo(id.c_str(), preview))
    {
        for (size_t i = 0; i < count; ++i)
            if (ImGui::Selectable(items[i], size_t(*index) == i))
                *index = int32_t(i);
        ImGui::EndCombo();
    }
    View::noteItem(id.c_str());
}

} // namespace

ExternalMeasurements::ExternalMeasurements() : SplitViewContent("External Measurements", true, false)
{
    descriptors = {norv::commands_filter::ExternalGnssUpdate::DESCRIPTOR,
                   norv::commands_filter::ExternalHeadingUpdate::DESCRIPTOR,
                   norv::commands_filter::ExternalHeadingUpdateWithTime::DESCRIPTOR};
}

bool ExternalMeasurements::drawMenuPanel(Device::NorvDevice&)
{
    // The argument is ignored in favour of the application's current device. The cast yields null
    // when there is none or it is another kind of managed device, and the panel is then empty.
    auto* current = dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice());
    if (current && supportsAiding(*current))
        ExternalAidingControl(m_state);
    return true;
}

bool ExternalMeasurements::drawDetailPanel(Device::NorvDevice&) { return true; }

void ExternalAidingControl(ExternalAidingControlState& state)
{
    auto* current = dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice());
    Application::DeviceManager* manager = Application::getDeviceList();
    // Workers stopped because their device went are joined here; they have
    // ended already, so this never waits.
    state.reapWorkers();
    // The record and the device it belongs to come as a pair: a swap for a
    // new current device may be under way on another thread.
    const auto [record, bound] = state.bind(current);
    // Going on during such a swap would write the new device as target into the old device's
    // record.
    if (!record || bound != current)
        return;
    bool start = false;
    bool stop = false;
    {
        std::lock_guard<std::mutex> lock(*record->mutex);
        ExternalAidingControlSettings& s = *record;
        SectionHeading("External Aiding Control");
        s.targetDevice = current;

        checkbox("Forward from Connected Device##AidingControl", &s.forwardEnabled);
        View::noteItem("Forward from Connected Device");
        // Unticking hides the rest but does not stop a running worker; its cycles then send
        // nothing, and ticking it again resumes the output.
        if (s.forwardEnabled)
        {
            const std::string preview =
                s.sourceDevice ? (manager ? manager->distinctName(*s.sourceDevice) : s.sourceDevice->displayName())
                               : std::string(" ");
            if (BeginTopMostCombo("##AidingControlDeviceForwardSelector", preview.c_str()))
            {
                const std::vector<Application::ManagedDevice*> devices =
                    manager ? manager->devices() : std::vector<Application::ManagedDevice*>();
                int n = 0;
                for (Application::ManagedDevice* managed : devices)
                {
                    auto* d = dynamic_cast<Device::NorvDevice*>(managed);
                    // The current device is the target and can't be its own source. The filter
                    // covers only the list: a source chosen earlier that has since stopped running
                    // remains selected here.
                    if (!d || d == current || !d->isConnected() || !d->isRunning())
                        continue;
                    // Each row has the same label, so the device pointer supplies the ImGui id
                    // that keeps them apart.
                    ImGui::PushID(d);
                    const bool selected = d == s.sourceDevice;
                    if (SelectableText("##Source", manager->distinctName(*d), selected))
                        s.sourceDevice = d;
                    ImGui::PopID();
                    View::noteItem(("Aiding Source " + std::to_string(n++)).c_str());
                }
                ImGui::EndCombo();
            }
            View::noteItem("Aiding Source");

            if (s.sourceDevice)
            {
                checkbox("Use Time-of-Arrival Measurements##AidingControl", &s.useTimeOfArrival);
                View::noteItem("Use Time-of-Arrival Measurements");

                // A copy of the worker's flag: the checkbox flips only the copy, and the flag
                // itself is left to startWorker and stopWorker. A click while disabled turns the
                // copy true and so asks for a start.
                bool output = bool(s.running);
                bool clicked = false;
                {
                    auto font = Application::FontManager::useVariant(Application::FontManager::Medium);
                    ImGui::PushStyleColor(ImGuiCol_Text, output ? COLOR_GOOD_TEXT : COLOR_ERROR);
                    clicked = checkbox(output ? "Output Enabled##AidingControl" : "Output Disabled##AidingControl",
                                       &output);
                    ImGui::PopStyleColor();
                }
                View::noteItem("Output");
                if (clicked)
                {
                    start = output;
                    stop = !output;
                }

                ImGui::PushStyleColor(ImGuiCol_Text, BLACK);
                for (size_t i = 0; i < AIDING_TYPE_LABELS.size(); ++i)
                {
                    const std::string label = AIDING_TYPE_LABELS[i];
                    bool enabled = s.measurementEnabled[i];
                    checkbox(("Enable " + label + "##AidingControl").c_str(), &enabled);
                    s.measurementEnabled[i] = enabled;
                    View::noteItem(("Enable " + label).c_str());
                    // A disabled type hides its rate and sensor id but keeps their values for when
                    // it is ticked again.
                    if (!enabled)
                        continue;
                    ImGui::TextUnformatted("Rate Limit: ");
                    ImGui::SameLine();
                    indexCombo("##RateLimit " + label + "##AidingControl", &s.rateLimitIndex[i],
                               AIDING_RATE_LABELS.data(), AIDING_RATE_LABELS.size());
                    ImGui::TextUnformatted("Sensor Id:  ");
                    ImGui::SameLine();
                    indexCombo("##SensorId " + label + "##AidingControl", &s.sensorIdIndex[i],
                               SENSOR_ID_LABELS.data(), SENSOR_ID_LABELS.size());
                }

                ImGui::Spacing();
                // The time update has no switch of its own, so its status appears once one
                // measurement type is enabled.
                bool anyEnabled = false;
                for (bool e : s.measurementEnabled)
                    anyEnabled = anyEnabled || e;
                if (anyEnabled)
                {
                    SectionHeading("Time Status");
                    ImGui::Text("%d messages sent", s.timeSentCount);
                    // Passed through %s so that a percent sign in a warning is printed, not taken
                    // as a format.
                    for (const std::string& w : s.timeWarnings)
                        ImGui::TextColored(COLOR_WARNING_TEXT, "%s", w.c_str());
                }
                for (size_t i = 0; i < AIDING_TYPE_LABELS.size(); ++i)
                {
                    if (!s.measurementEnabled[i])
                        continue;
                    SectionHeading((std::string(AIDING_TYPE_LABELS[i]) + " Status").c_str());
                    ImGui::Text("%d messages sent of %d attempts", s.sentCount[i], s.attemptCount[i]);
                    for (const std::string& w : s.warnings[i])
                        ImGui::TextColored(COLOR_WARNING_TEXT, "%s", w.c_str());
                }
                ImGui::Spacing();
                ImGui::PopStyleColor();
            }
        }
    }
    // Outside the record's mutex: the worker may be waiting for it.
    if (start)
        state.startWorker(record);
    // This only asks the worker to end; reapWorkers joins it in a later frame.
    if (stop)
        state.stopWorker(record);
}

} // namespace Widget
