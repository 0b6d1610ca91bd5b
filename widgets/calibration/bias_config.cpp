/*
 * Draws the panels that edit the accelerometer and gyroscope bias in the device's configuration
 * cache, and runs a timed gyroscope bias capture. Both editors share drawBiasVector, which copies
 * the cached value under the config mutex, draws without the lock and takes it again to store an
 * edit. A capture goes from the button through the popup to a queued task that works on its own
 * data. A later drawMenuPanel call collects the result, updates the cache and closes the popup, so
 * a finished capture waits until the panel is drawn again.
 */
#include "widgets/calibration/bias_config.h"

#include "app/text_format.h"
#include "app/ui-style/theme.h"
#include "app/units.h"
#include "device/norv_device.h"
#include "protocol/generated/commands_tnv.h"
#include "widgets/toolkit/cmd_notices.h"
#include "widgets/calibration/low_pass_math.h"
#include "widgets/config/setting_editors.h"
#include "widgets/toolkit/controls.h"

#include <imgui.h>

#include <any>
#include <memory>
#include <mutex>

namespace Widget {

namespace tnv = norv::commands_tnv;

namespace {

const char* const AXES[3] = {"x", "y", "z"};

// The unit is only label text here. It must match the unit in which the panel's make and back
// functions convert, or the shown number and its label disagree.
void setupAxisInputs(NumberInputState (&inputs)[3], const char* unit)
{
    for (int i = 0; i < 3; ++i)
    {
        inputs[i].label = Utility::prettyName(AXES[i]) + "##" + unit;
        inputs[i].setSignificantDigits(4);
    }
}

// One bias vector: copied from the cache under its lock, shown in a fixed
// unit, written back (and marked changed) only on a committed edit.
template<class Cmd, class Measurement, class Make, class Back>
void drawBiasVector(Device::NorvDevice& device, NumberInputState (&inputs)[3], const char* heading, const char* url,
                    Make make, Back back)
{
    if (!commandSupported(device, Cmd::DESCRIPTOR))
        return;
    Device::Config& config = device.config();
    Cmd             copy;
    {
        // The lock ends with this block. The mutex is not recursive, so holding it until the edit
        // is stored below would lock it twice on one thread.
        std::lock_guard<std::mutex> lock(config.mutex());
        auto entry = config.entries().find(norv::DescriptorId(Cmd::DESCRIPTOR, 0));
        // The pointer form of any_cast gives null for a value of another type instead of throwing,
        // so a missing and a mistyped entry both end the method without drawing.
        const Cmd* cached = entry == config.entries().end() ? nullptr : std::any_cast<Cmd>(&entry->second.value);
        if (!cached)
            return;
        copy = *cached;
    }
    SectionHeading(heading, url);
    Measurement m[3] = {make(copy.bias[0]), make(copy.bias[1]), make(copy.bias[2])};
    // The inputs write their edits through these pointers, so the measurements must live until
    // they are read back below.
    const std::vector<Utility::UnitMeasurement*> list = {&m[0], &m[1], &m[2]};
    // Read once, so that the same answer disables the inputs and rejects the edit.
    const bool blocked = ConfigEditBlock::active() || configCacheBusy(config);
    ImGui::BeginDisabled(blocked);
    const bool edited = NumberInput(inputs, list, 3, 1);
    ImGui::EndDisabled();
    noteEditorItem(heading, "inputs"); // the table: its middle row is y
    if (!edited || blocked)
        return;
    std::lock_guard<std::mutex> lock(config.mutex());
    // Looked up again because the lock was released while drawing, and the entry may have been
    // removed or replaced since.
    auto entry = config.entries().find(norv::DescriptorId(Cmd::DESCRIPTOR, 0));
    Cmd* cached = entry == config.entries().end() ? nullptr : std::any_cast<Cmd>(&entry->second.value);
    if (!cached)
        return;
    for (int i = 0; i < 3; ++i)
        cached->bias[i] = float(back(m[i]));
    // Marks the entry as edited by the user, unlike storeCapturedBias, where the device already
    // holds the value.
    entry->second.setChanged(true);
}

} // namespace

//============================================================================
// Accelerometer bias
//============================================================================

AccelBiasConfig::AccelBiasConfig()
{
    setupAxisInputs(inputs, Utility::Acceleration::abbreviation(Utility::Acceleration::G));
}

void AccelBiasConfig::drawMenuPanel(Device::NorvDevice& device)
{
    using Utility::Acceleration;
    // The cached bias is taken as g and read back as g, so what is stored keeps the command's unit
    // whatever the measurement does inside.
    drawBiasVector<tnv::AccelBias, Acceleration>(
        device, inputs, "Accel Bias", ACCEL_BIAS_MANUAL_URL,
        [](float g) { return Acceleration(g, Acceleration::G, false); },
        [](const Acceleration& a) { return a.gravity(); });
}

//============================================================================
// Gyroscope bias and its capture
//============================================================================

GyroBiasConfig::GyroBiasConfig()
{
    setupAxisInputs(inputs, Utility::AngularVelocity::abbreviation(Utility::Angle::Radian, Utility::Time::Second));
    durationInput.label        = "Duration##sec";
    durationInput.outerSize.x  = 80;
    durationInput.setInclusiveLimits(BiasCapture::MIN_SECONDS, BiasCapture::MAX_SECONDS, 0);
    capturePopup.title.text               = "commands_tnv::CaptureGyroBias";
    capturePopup.button1.label.text       = "Run";
    // The popup stays open after Run to show that the capture is under way; resolveCapture closes
    // it.
    capturePopup.button1.closePopupOnClick = false;
}

void GyroBiasConfig::drawMenuPanel(Device::NorvDevice& device)
{
    using Utility::AngularVelocity;
    using Utility::Angle;
    using Utility::Time;
    drawBiasVector<tnv::GyroBias, AngularVelocity>(
        device, inputs, "Gyro Bias", GYRO_BIAS_MANUAL_URL,
        [](float v) { return AngularVelocity(v, Angle::Radian, Time::Second, false); },
        [](const AngularVelocity& w) { return w.value(Angle::Radian, Time::Second); });

    if (!commandSupported(device, tnv::CaptureGyroBias::DESCRIPTOR))
        return;
    // Comes before the button and the popup so that they are drawn with the finished state. The
    // vector above is already drawn, so it shows a captured bias on the next call.
    resolveCapture(device);
    theme()[Application::Theme::HEADING].push();
    SubSectionHeading("Capture Gyroscope Bias", CAPTURE_GYRO_BIAS_MANUAL_URL);
    theme()[Application::Theme::HEADING].pop();
    captureBiasButton(device);
    ImGui::SameLine();
    // The input edits a double and the member is a float, so the value goes through a local and is
    // stored only on an edit.
    double duration = captureDuration;
    if (NumberInput(durationInput, duration))
        captureDuration = float(duration);
    durationInput.validate(captureDuration);
    noteEditorItem("Capture Gyroscope Bias", "Duration");
    ModalPopup(capturePopup, nullptr, true);
}

void GyroBiasConfig::captureBiasButton(Device::NorvDevice& device)
{
    // The input is validated after this button is drawn, so isValid still reflects the previous
    // frame; durationValid tests the present value.
    const bool enabled = durationInput.isValid() && BiasCapture::durationValid(captureDuration);
    theme()[Application::Theme::BUTTON_SMALL].push();
    const bool clicked = SpinnerButton("Capture Bias", false, !enabled, ImVec2(120, 0));
    theme()[Application::Theme::BUTTON_SMALL].pop();
    noteEditorItem("Capture Gyroscope Bias", "Capture Bias");
    if (!clicked || !enabled)
        return;
    // A popup opened during a capture shows the progress text with its buttons disabled, so Run
    // cannot be pressed a second time.
    updateCaptureBiasPopupContent(capturing);
    capturePopup.setButtonsDisabled(capturing);
    Device::NorvDevice* target = &device;
    // Bound anew at each opening, so Run goes to the device whose panel was clicked.
    capturePopup.button1.onClick = [this, target] { startBiasCapture(*target); };
    OpenModalPopup(capturePopup);
}

void GyroBiasConfig::updateCaptureBiasPopupContent(bool busy)
{
    capturePopup.content.text =
        busy ? BiasCapture::CAPTURING_TEXT : BiasCapture::confirmText(captureDuration, capturePopup.title.text);
}

void GyroBiasConfig::startBiasCapture(Device::NorvDevice& device)
{
    // Tested again because Run is pressed some time after the button's own check.
    if (!BiasCapture::durationValid(captureDuration))
        return;
    Device::TaskHandle<Capture> handle(captureTaskId(), &device);
    // The duration is copied now: the task never reads the panel.
    Capture data;
    data.averagingTimeMs = BiasCapture::averagingTimeMs(captureDuration);
    if (!handle.queue(&GyroBiasConfig::runCapture, data))
        return; // a capture of this panel is still under way
    // Set only once the task is queued. Setting it earlier would leave the panel marked as
    // capturing when the queue refuses.
    capturing = true;
    updateCaptureBiasPopupContent(true);
    capturePopup.button1.busy = true;
    capturePopup.setButtonsDisabled(true);
}

// Works only on its arguments and touches no member of the panel. Its result always holds one
// entry, which is what resolveCapture tests for.
norv::CompositeResult GyroBiasConfig::runCapture(Device::NorvDevice& device, Capture& data)
{
    tnv::CaptureGyroBias command;
    command.averaging_time_ms = data.averagingTimeMs;
    tnv::CaptureGyroBias::Response response;
    const norv::CmdResult code = norv::runCommand(device, command, response, data.averagingTimeMs);
    // Without an acknowledgement the bias keeps its initial value, so a reader must check the
    // result before using it.
    if (code.isAck())
        data.bias = response.bias;
    return norv::CompositeResult(code, norv::DescriptorId(tnv::CaptureGyroBias::DESCRIPTOR, 0));
}

// Returns false and changes nothing when the cache has no gyroscope bias of the expected type.
// Takes the config mutex itself, so the caller must not hold it.
bool GyroBiasConfig::storeCapturedBias(Device::Config& config, const norv::Vector3f& bias)
{
    std::lock_guard<std::mutex> lock(config.mutex());
    auto entry = config.entries().find(norv::DescriptorId(tnv::GyroBias::DESCRIPTOR, 0));
    if (entry == config.entries().end())
        return false;
    tnv::GyroBias* cached = std::any_cast<tnv::GyroBias>(&entry->second.value);
    if (!cached)
        return false;
    cached->bias = bias;
    // The device put the same bias into its RAM.
    entry->second.updateDeviceData();
    return true;
}

void GyroBiasConfig::resolveCapture(Device::NorvDevice& device)
{
    Device::TaskHandle<Capture> handle(captureTaskId(), &device);
    // Leaves everything as it is when there is no task or it is still running; the next draw asks
    // again.
    if (!handle.task() || !handle.resolveIfComplete())
        return;
    const norv::CompositeResult& result = handle.task()->result;
    // A failed capture leaves the cached bias alone, but the popup still closes and the result is
    // reported below.
    if (result.size() == 1 && result[0].isAck())
        if (const Capture* data = handle.data())
            storeCapturedBias(device.config(), data->bias);
    CloseModalPopup(capturePopup);
    capturing = false;
    capturePopup.setButtonsDisabled(false);
    showNotificationForResults(result, CmdNoticeLevel::All, "Capture Gyroscope Bias");
}

} // namespace Widget
