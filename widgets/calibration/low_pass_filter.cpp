/*
 * Edits the low-pass filters of one data set and plots their response. The config cache holds the
 * real values: both panels fetch each filter from it before drawing, and an edit lasts only if it
 * is stored back in the same pass. drawMenuPanel builds the filter list once the configuration is
 * loaded, so drawDetailPanel has nothing to draw before that. A change of current device only
 * raises a flag, which the next panel to be drawn turns into an empty list. The curves are kept in
 * each filter and recomputed when its cutoff changes.
 */
#include "widgets/calibration/low_pass_filter.h"

#include "app/state.h"
#include "app/text_format.h"
#include "device/mock_device.h"
#include "device/norv_device.h"
#include "protocol/generated/commands_tnv.h"
#include "protocol/generated/data_filter.h"
#include "protocol/generated/data_sensor.h"
#include "protocol/generated/set_numbers.h"
#include "widgets/calibration/low_pass_math.h"
#include "widgets/config/setting_editors.h"
#include "widgets/plot/plot.h"
#include "widgets/plot/plot_math.h"
#include "widgets/toolkit/controls.h"

#include <imgui.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <mutex>

namespace Widget {

namespace tnv = norv::commands_tnv;

// configure walks this map in key order and keeps the entries of its own descriptor set. The names
// also serve as ImGui IDs and plot titles, so they must stay different from one another.
const std::map<norv::CompositeDescriptor, const char*> ALL_DESCRIPTORS = {
    {norv::data_sensor::ScaledAccel::DESCRIPTOR, "Accelerometer Vector"},
    {norv::data_sensor::ScaledGyro::DESCRIPTOR, "Gyroscope Vector"},
    {norv::data_sensor::ScaledMag::DESCRIPTOR, "Magnetometer Vector"},
    {norv::data_sensor::ScaledPressure::DESCRIPTOR, "Scaled Ambient Pressure"},
    {norv::data_filter::LinearAccel::DESCRIPTOR, "Acceleration (Linear)"},
    {norv::data_filter::CompAngularRate::DESCRIPTOR, "Angular Rate"},
    {norv::data_filter::CompAccel::DESCRIPTOR, "Acceleration (Compensated)"},
};

namespace {

const ImVec4 BLACK(0, 0, 0, 1);
const ImVec4 BLUE(46 / 255.0f, 141 / 255.0f, 209 / 255.0f, 1);
const ImVec4 RED(232 / 255.0f, 70 / 255.0f, 70 / 255.0f, 1);
// The cutoff line when it cannot be dragged: greyed, but still seen (3.9:1).
const ImVec4 LIGHT_GREY(0.5f, 0.5f, 0.5f, 1);

// The cached record of the filter's command, or null; under the cache's lock.
template<class Cmd>
Cmd* cachedRecord(Device::Config& config, norv::CompositeDescriptor command, uint16_t index,
                  Device::Config::ConfigDataState** state = nullptr)
{
    // The result is null both when there is no entry and when the entry holds another record type,
    // since any_cast on a pointer returns null on a mismatch. The pointer may be used only while
    // the caller holds the lock.
    auto entry = config.entries().find(norv::DescriptorId(command, index));
    if (entry == config.entries().end())
        return nullptr;
    if (state)
        *state = &entry->second;
    return std::any_cast<Cmd>(&entry->second.value);
}

template<class Format>
uint16_t decimationIn(Device::Config& config, norv::CompositeDescriptor command, uint16_t index, uint8_t field)
{
    // Takes the cache's lock itself, and a std::mutex cannot be locked twice by one thread, so
    // callers must not hold it. The same goes for fetch and store.
    std::lock_guard<std::mutex> lock(config.mutex());
    const Format* format = cachedRecord<Format>(config, command, index);
    if (!format)
        return 0;
    // The count comes from the record, so it is capped at the array's size before it is used as a
    // loop bound. The first matching field wins, and 0 stands for "not found".
    const size_t count = std::min<size_t>(format->num_descriptors, std::size(format->descriptors));
    for (size_t i = 0; i < count; ++i)
        if (format->descriptors[i].descriptor == field)
            return format->descriptors[i].decimation;
    return 0;
}

} // namespace

//============================================================================
// FilterConfig
//============================================================================

void LowPassFilterState::FilterConfig::setCutoffFrequency(float value)
{
    if (legacy)
    {
        // Truncated toward zero into the 16-bit field; NaN and out-of-range
        // values are kept inside it.
        const float clamped = std::isnan(value) ? 0.0f : std::min(std::max(value, 0.0f), 65535.0f);
        // 104.7 becomes 104 here, before it is shown or plotted, so the editor works with the
        // number that the record can hold.
        cutoff              = float(uint16_t(clamped));
    }
    else
        cutoff = value;
}

// Overwrites enable, manual and cutoff with the cached values, dropping any local edit that was
// not stored. When the record is absent those three keep their old values, and the false result
// tells the panels to skip the filter.
bool LowPassFilterState::FilterConfig::fetch(Device::Config& config)
{
    std::lock_guard<std::mutex> lock(config.mutex());
    found = false;
    if (legacy)
    {
        if (const auto* r = cachedRecord<tnv::ImuLowpassFilter>(config, tnv::ImuLowpassFilter::DESCRIPTOR, index))
        {
            enable = r->enable;
            manual = r->manual;
            cutoff = float(r->frequency);
            found  = true;
        }
    }
    else if (const auto* r = cachedRecord<tnv::LowpassFilter>(config, tnv::LowpassFilter::DESCRIPTOR, index))
    {
        enable = r->enable;
        manual = r->manual;
        cutoff = r->frequency;
        found  = true;
    }
    return found;
}

// Writes the three values into the existing record and does not create one: without a record of
// the expected type it returns false and changes nothing. The valid argument counts only together
// with markChanged.
bool LowPassFilterState::FilterConfig::store(Device::Config& config, bool markChanged, bool valid) const
{
    std::lock_guard<std::mutex> lock(config.mutex());
    Device::Config::ConfigDataState* state = nullptr;
    if (legacy)
    {
        auto* r = cachedRecord<tnv::ImuLowpassFilter>(config, tnv::ImuLowpassFilter::DESCRIPTOR, index, &state);
        if (!r)
            return false;
        r->enable    = enable;
        r->manual    = manual;
        // setCutoffFrequency and fetch both leave a legacy cutoff as a whole number that fits 16
        // bits, so this cast loses nothing.
        r->frequency = uint16_t(cutoff);
    }
    else
    {
        auto* r = cachedRecord<tnv::LowpassFilter>(config, tnv::LowpassFilter::DESCRIPTOR, index, &state);
        if (!r)
            return false;
        r->enable    = enable;
        r->manual    = manual;
        r->frequency = cutoff;
    }
    if (markChanged)
    {
        // state was set together with the record found above, so it is not null here.
        state->setChanged(true);
        state->setValid(valid);
    }
    return true;
}

uint16_t LowPassFilterState::FilterConfig::getMessageFormatDecimation(Device::NorvDevice& device,
                                                                      norv::CompositeDescriptor descriptor)
{
    const auto features = device.featuresSnapshot();
    if (!features || features->supportedDescriptors.empty())
        return 0;
    Device::Config& config = device.config();
    // The general format command has priority, and its answer is final: a result of 0 does not
    // lead to a search in the two commands below. Its records are indexed by descriptor set, while
    // those of the other two use index 0.
    if (features->isSupported(tnv::MessageFormat::DESCRIPTOR))
        return decimationIn<tnv::MessageFormat>(config, tnv::MessageFormat::DESCRIPTOR, descriptor.descriptorSet,
                                                descriptor.fieldDescriptor);
    if (descriptor.descriptorSet == norv::sets::DATA_SENSOR && features->isSupported(tnv::ImuMessageFormat::DESCRIPTOR))
        return decimationIn<tnv::ImuMessageFormat>(config, tnv::ImuMessageFormat::DESCRIPTOR, 0,
                                                   descriptor.fieldDescriptor);
    if (descriptor.descriptorSet == norv::sets::DATA_FILTER
        && features->isSupported(tnv::FilterMessageFormat::DESCRIPTOR))
        return decimationIn<tnv::FilterMessageFormat>(config, tnv::FilterMessageFormat::DESCRIPTOR, 0,
                                                      descriptor.fieldDescriptor);
    return 0;
}

void LowPassFilterState::FilterConfig::updateCutoffFrequency(Device::NorvDevice& device)
{
    // The automatic cutoff follows from the sample rate and the decimation at which the data is
    // sent, so it is worked out again whenever the menu panel calls this.
    const uint16_t d      = getMessageFormatDecimation(device, descriptor);
    const float    target = LowPass::automaticCutoff(sampleRate, d, legacy);
    // Small differences are left alone, which avoids a store and new curves on each frame: 50
    // against a target of 50.05 stays, 50 against 62.5 is replaced.
    if (std::fabs(getCutoffFrequency() - target) > 0.1f)
    {
        setCutoffFrequency(target);
        // The device tracks this itself: the stored value only mirrors it.
        store(device.config(), false, true);
        recalculatePlots();
    }
}

// Rebuilds both sets of curves from the sample rate and the cutoff. The arrays are given their
// full size first, so the curves of one plot have equal lengths even when nothing can be computed.
void LowPassFilterState::FilterConfig::recalculatePlots()
{
    ++recalculations;
    // Recorded before the early return below, so a filter without a sample rate keeps its
    // zero-filled curves and is not recalculated on each refresh while its cutoff stays the same.
    plotted       = true;
    plottedCutoff = cutoff;
    bodeFrequencies.assign(LowPass::BODE_POINTS, 0.0f);
    bodeMagnitudes.assign(LowPass::BODE_POINTS, 0.0f);
    time.assign(LowPass::SIGNAL_LENGTH, 0.0f);
    unfiltered.assign(LowPass::SIGNAL_LENGTH, 0.0f);
    filtered.assign(LowPass::SIGNAL_LENGTH, 0.0f);
    // No rate or no usable cutoff: no infinite time step, no NaN curves.
    if (!isValid() || !LowPass::plottable(sampleRate, cutoff))
        return;
    // One sample period: 500 Hz gives 0.002 s. testSignal has to run before apply, which reads the
    // signal it fills in.
    const float dt = 1.0f / sampleRate;
    LowPass::testSignal(dt, time, unfiltered);
    apply(unfiltered, filtered, dt);
    for (int j = 0; j < LowPass::BODE_POINTS; ++j)
    {
        // The magnitude is computed from the frequency at the same index, so the pair forms one
        // point of the curve.
        bodeFrequencies[j] = LowPass::bodeFrequency(j);
        bodeMagnitudes[j]  = LowPass::bodeMagnitude(bodeFrequencies[j], cutoff);
    }
}

void LowPassFilterState::FilterConfig::refreshPlots()
{
    // Exact comparison is intended, as plottedCutoff is a plain copy of cutoff. The sample rate is
    // not compared: configure sets it and then makes the first curves itself.
    if (!plotted || plottedCutoff != cutoff)
        recalculatePlots();
}

bool LowPassFilterState::FilterConfig::apply(const std::vector<float>& in, std::vector<float>& out, float dt) const
{
    // Without a valid filter, out is left as it was and the result is false.
    if (!isValid())
        return false;
    return LowPass::apply(in, out, dt, getCutoffFrequency());
}

const char* LowPassFilterState::FilterConfig::nothingToPlotReason() const
{
    // The rate is checked before the cutoff, so a filter lacking both reports the rate. The
    // negated comparison catches NaN as well.
    if (!(sampleRate > 0) || !std::isfinite(sampleRate))
        return preview ? "Nothing to plot: a configuration file holds no sample rate, and the filter's response "
                         "depends on it."
                       : "Nothing to plot: the device reported no sample rate above 0 Hz for this data.";
    return "Nothing to plot: the cutoff frequency is not a number above 0 Hz.";
}

// Returns true only in a frame in which the user dragged the cutoff line. It changes this object
// alone; drawDetailPanel stores the result in the cache.
bool LowPassFilterState::FilterConfig::bodePlot()
{
    bool dragged = false;
    if (!Plot::BeginPlot((name + "##Bode Plot").c_str(), ImVec2(-1, 0), Plot::PlotFlags_NoMenus))
        return false;
    Plot::SetupAxes("Frequency [Hz]", "Magnitude [dB]", Plot::AxisFlags_NoHighlight, Plot::AxisFlags_NoHighlight);
    Plot::SetupAxisScale(Plot::Axis_X1, Plot::Scale_Log10);
    // A logarithmic axis cannot start at 0, hence 0.1. A rate of 500 gives an axis up to 500, and
    // a rate of 0.1 or less falls back to 1 so that the axis does not collapse. The limits are set
    // on each frame, so they do not depend on earlier zooming.
    Plot::SetupAxesLimits(0.1, sampleRate > 0.1f ? sampleRate : 1.0, -30, 5, ImGuiCond_Always);
    Plot::SetupLegend(Plot::Location_North | Plot::Location_East);
    const double halfPower = -3.0;
    Plot::SetNextLineStyle(BLACK);
    Plot::PlotInfLines("##Half Power Point", &halfPower, 1, Plot::InfLinesFlags_Horizontal);
    // Just under the line it names, whatever the plot's height.
    Plot::PlotText("-3dB", 0.15, halfPower, ImVec2(0, ImGui::GetTextLineHeight() * 0.5f + 2));
    if (LowPass::plottable(sampleRate, cutoff))
    {
        Plot::SetNextLineStyle(BLUE, 1);
        Plot::PlotLine("##Bode Filter", bodeFrequencies.data(), bodeMagnitudes.data(), int(bodeFrequencies.size()));
        // The drag tool writes through a double pointer, so it works on a copy and the cutoff
        // changes only through its setter.
        double     x     = cutoff;
        // The line is drawn for an automatic cutoff too, but grey and without input, because the
        // next automatic update would undo a drag.
        const bool moved = Plot::DragLineX(DRAG_LINE_ID, &x, manual ? BLACK : LIGHT_GREY, 3,
                                           manual ? Plot::DragToolFlags(0) : Plot::DragToolFlags(Plot::DragToolFlags_NoInputs));
        noteEditorItem(name.c_str(), "Cutoff Line");
        if (moved && manual)
        {
            setCutoffFrequency(LowPass::draggedCutoff(x, sampleRate));
            // The number input is judged again with the dragged value, since its verdict is what
            // gets stored with the edit.
            cutoffInput.validate(cutoff);
            // The curve was already drawn above, so the new one appears in the next frame.
            recalculatePlots();
            dragged = true;
        }
    }
    else
        Plot::PlotMessage(nothingToPlotReason());
    Plot::EndPlot();
    return dragged;
}

void LowPassFilterState::FilterConfig::sineWavePlot() const
{
    if (!Plot::BeginPlot((name + "##Sine Plot").c_str(), ImVec2(-1, 0), Plot::PlotFlags_NoMenus))
        return;
    Plot::SetupAxes("Time [s]", "Signal", Plot::AxisFlags_NoHighlight, Plot::AxisFlags_NoHighlight);
    // Fitted to the signal in the frame it changes (it comes after the
    // plot's first frames and changes with the cutoff): a fit from the
    // frame before would draw the new one against the border.
    if (LowPass::plottable(sampleRate, cutoff) && !time.empty())
    {
        const auto [t0, t1] = std::minmax_element(time.begin(), time.end());
        // The range covers both curves, so neither is cut off. A non-empty time array means the
        // other two have samples as well, because recalculatePlots sizes all three alike; the
        // minimum of an empty array could not be dereferenced.
        float lo = std::min(*std::min_element(unfiltered.begin(), unfiltered.end()),
                            *std::min_element(filtered.begin(), filtered.end()));
        float hi = std::max(*std::max_element(unfiltered.begin(), unfiltered.end()),
                            *std::max_element(filtered.begin(), filtered.end()));
        const Plot::Range x = Plot::fitRange(*t0, *t1, Plot::Scale_Linear), y = Plot::fitRange(lo, hi, Plot::Scale_Linear);
        Plot::SetupAxesLimits(x.min, x.max, y.min, y.max, ImGuiCond_Always);
    }
    Plot::SetupLegend(Plot::Location_North | Plot::Location_East);
    if (LowPass::plottable(sampleRate, cutoff))
    {
        Plot::SetNextLineStyle(RED);
        Plot::PlotLine("Unfiltered", time.data(), unfiltered.data(), int(time.size()));
        Plot::SetNextLineStyle(BLUE, 2);
        Plot::PlotLine("Filtered", time.data(), filtered.data(), int(time.size()));
    }
    else
        Plot::PlotMessage(nothingToPlotReason());
    Plot::EndPlot();
}

//============================================================================
// LowPassFilterState
//============================================================================

LowPassFilterState::LowPassFilterState()
{
    if (Application::DeviceManager* manager = Application::getDeviceList())
    {
        // The callback captures this, and this is also the key for its removal, so the object has
        // to stay at one address while it is registered.
        manager->addStatusChangeCallback(
            [this](Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason) {
                deviceChangeCallback(device, reason);
            },
            this);
        m_registered = true;
    }
}

LowPassFilterState::~LowPassFilterState()
{
    // The manager is looked up again, as it may be gone by now even if the registration succeeded.
    if (m_registered)
        if (Application::DeviceManager* manager = Application::getDeviceList())
            manager->removeStatusChangeCallback(this);
}

void LowPassFilterState::deviceChangeCallback(Application::ManagedDevice*,
                                              Application::DeviceManager::CallbackReason reason)
{
    // Only sets an atomic flag. Clearing the list right here could pull the filters away from a
    // panel that is looping over them.
    if (reason == Application::DeviceManager::CallbackReason::CurrentChanged)
        m_clearRequested.store(true);
}

void LowPassFilterState::takeClearRequest()
{
    // The exchange reads and resets the flag in one step, so a request that arrives at the same
    // moment is not lost.
    if (m_clearRequested.exchange(false))
        clearPlotData();
}

void LowPassFilterState::clearPlotData()
{
    // Resetting configured is what makes the next menu panel build the list again. The choice
    // between Bode and signal plots is kept.
    configured = false;
    filters.clear();
}

uint16_t LowPassFilterState::getDataStateIndex(norv::CompositeDescriptor descriptor) const
{
    if (legacy)
        return descriptor.fieldDescriptor;
    // The set goes into the high byte and the field into the low one: set 0x80 with field 0x04
    // gives 0x8004, while the legacy command uses just 0x04.
    return uint16_t(descriptor.descriptorSet << 8 | descriptor.fieldDescriptor);
}

// Builds the filter list from the device's features and the cache. On a false return configured
// stays false, so drawMenuPanel tries again in its next frame; an empty list after a successful
// search is accepted as the result.
bool LowPassFilterState::configure(Device::NorvDevice& device)
{
    clearPlotData();
    const auto features = device.featuresSnapshot();
    if (!features || features->supportedDescriptors.empty())
        return false;
    // Where both commands are supported the newer form without the legacy limits is used. The
    // choice has to come before the loop, since it decides each filter's index and record type.
    if (features->isSupported(tnv::LowpassFilter::DESCRIPTOR))
        legacy = false;
    else if (features->isSupported(tnv::ImuLowpassFilter::DESCRIPTOR))
        legacy = true;
    else
        return false;
    for (const auto& [descriptor, name] : ALL_DESCRIPTORS)
    {
        if (descriptor.descriptorSet != descriptorSet)
            continue;
        FilterConfig filter;
        filter.descriptor = descriptor;
        filter.legacy     = legacy;
        filter.index      = getDataStateIndex(descriptor);
        const auto rate   = features->baseRates.find(descriptorSet);
        // A missing rate becomes 0. The cutoff input then has only its lower limit of 1, while a
        // rate of 500 gives it the limits 1 to 250.
        filter.sampleRate = rate == features->baseRates.end() ? 0.0f : float(rate->second);
        // A configuration file's stand-in: no device behind it reports rates.
        filter.preview = dynamic_cast<const Device::MockNorvDevice*>(&device) != nullptr;
        // A filter without a cached record of the right type is left out, so the panels list only
        // what can be edited.
        if (!filter.fetch(device.config()))
            continue;
        filter.name              = name;
        filter.cutoffInput.label = "Cutoff##Hz";
        // Without a rate there is no half of it to keep below: only the
        // floor is judged, so a file's or a unit's cutoff is not shown as wrong.
        if (filter.sampleRate > 0 && std::isfinite(filter.sampleRate))
            filter.cutoffInput.setInclusiveLimits(1, filter.sampleRate * 0.5, legacy ? 0 : 3);
        else
            filter.cutoffInput.setGreaterThanEqualToLowLimit(1, legacy ? 0 : 3);
        filter.recalculatePlots();
        filters.push_back(std::move(filter));
    }
    configured = true;
    return true;
}

// For each filter the order is fetch, draw the inputs, refresh an automatic cutoff, store an edit,
// then refresh the curves. The list is cleared or built before the loop starts, so it does not
// change while it is walked.
void LowPassFilterState::drawMenuPanel(Device::NorvDevice& device)
{
    takeClearRequest();
    Device::Config& config = device.config();
    // Waits until the configuration is loaded, because configure skips filters whose records are
    // not yet cached.
    if (!configured && config.configLoaded.load())
        configure(device);
    SectionHeading("Low-Pass Filter Settings", legacy ? LEGACY_MANUAL_URL : MANUAL_URL);
    ImGui::Spacing();
    checkbox("Use Bode Plots##", &useBodePlots);
    noteEditorItem("Low-Pass Filter Settings", "Use Bode Plots");
    ImGui::Spacing();
    const bool blocked = ConfigEditBlock::active() || configCacheBusy(config);
    for (FilterConfig& filter : filters)
    {
        if (!filter.fetch(config))
            continue;
        ImGui::PushID(filter.name.c_str());
        SubSectionHeading(filter.name.c_str(), "");
        ImGui::BeginDisabled(blocked);
        bool changed = false;
        bool valid   = true;
        // The |= form still draws each control after an earlier one has changed; || would skip it
        // for that frame.
        changed |= checkbox("Enable", &filter.enable);
        noteEditorItem(filter.name.c_str(), "Enable");
        ImGui::BeginDisabled(!filter.enable);
        // Beside "Enable" only where it fits: a narrow pane (a configuration's
        // preview) would cut it with no way to scroll to the rest.
        static const char* const MANUAL = "Manually configure cutoff frequency";
        const float manualWidth = ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x +
                                  ImGui::CalcTextSize(Utility::prettyName(MANUAL).c_str()).x;
        // The cursor has to move to the same line first, as only then does the available width
        // show what is left beside "Enable". NewLine takes the move back when the text does not
        // fit.
        ImGui::SameLine();
        if (ImGui::GetContentRegionAvail().x < manualWidth)
            ImGui::NewLine();
        changed |= checkbox(MANUAL, &filter.manual);
        noteEditorItem(filter.name.c_str(), "Manual");
        // An automatic update writes to the cache, so it waits while editing is blocked. It runs
        // before the cutoff is read below, so the input shows the new value in the same frame.
        if (!blocked)
        {
            // A manual cutoff is replaced by the automatic one only when the filter is off and its
            // input is refused; an enabled filter keeps what the user typed.
            if (!filter.manual)
                filter.updateCutoffFrequency(device);
            else if (!filter.enable && !filter.cutoffInput.isValid())
                filter.updateCutoffFrequency(device);
        }
        ImGui::BeginDisabled(!filter.manual);
        double value = filter.getCutoffFrequency();
        if (NumberInput(filter.cutoffInput, value))
        {
            // The setter may alter the typed value, as the legacy form drops the fraction, so the
            // stored cutoff can differ from the text.
            filter.setCutoffFrequency(float(value));
            changed = true;
            valid   = filter.cutoffInput.isValid();
        }
        noteEditorItem(filter.name.c_str(), "Cutoff");
        // Three ends for the three nested BeginDisabled calls: editing blocked, filter off, cutoff
        // automatic. The counts must match, or the disabled state leaks into later items.
        ImGui::EndDisabled();
        ImGui::EndDisabled();
        ImGui::EndDisabled();
        // Only an edit by the user is marked as changed. Automatic updates were already written by
        // updateCutoffFrequency without the mark.
        if (changed && !blocked)
            filter.store(config, true, valid);
        // Also follows a cutoff that a read or an import replaced.
        if (filter.cutoffInput.isValid() || !filter.manual)
            filter.refreshPlots();
        ImGui::PopID();
    }
}

// Draws one plot for each filter that the menu panel configured, after fetching it again so that
// the cutoff line follows the cache.
void LowPassFilterState::drawDetailPanel(Device::NorvDevice& device)
{
    takeClearRequest();
    Device::Config& config  = device.config();
    const bool      blocked = ConfigEditBlock::active() || configCacheBusy(config);
    for (FilterConfig& filter : filters)
    {
        if (!filter.fetch(config))
            continue;
        ImGui::PushID(filter.name.c_str());
        if (useBodePlots)
        {
            // bodePlot stands first so that the plot is drawn even while editing is blocked. A
            // drag in that state is not stored, and the next fetch brings the cached cutoff back.
            if (filter.bodePlot() && !blocked)
                filter.store(config, true, filter.cutoffInput.isValid());
        }
        else
            filter.sineWavePlot();
        ImGui::PopID();
    }
}

void LowPassFilterState::plot()
{
    // The cast gives null when there is no current device or it is of another kind, and then
    // nothing is drawn.
    if (auto* device = dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice()))
        drawDetailPanel(*device);
}

} // namespace Widget
