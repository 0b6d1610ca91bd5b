// The accelerometer and gyroscope bias panels of the IMU page, and the
// gyroscope bias capture: a device task that averages the gyroscope while
// the device stands still and hands the result back to the frame thread.
#pragma once

#include "app/device_manager.h"
#include "device/device_task.h"
#include "protocol/norv_records.h"
#include "protocol/norv_result.h"
#include "widgets/plottable.h"
#include "widgets/toolkit/modal_popup.h"
#include "widgets/toolkit/number_input.h"

namespace Device {
class Config;
class NorvDevice;
} // namespace Device

namespace Widget {

// The bias panels are plot states of the page that draw no plot: their
// plot, detail and device hooks do nothing.
class BiasPanel : public PlottableState
{
public:
    void plot() override {}
    void clearPlotData() override {}
    void drawDetailPanel(const Device::NorvDevice&) {}
    void updatePlotDataSource(Device::NorvDevice*) {}
    void deviceChangeCallback(Device::NorvDevice*, Application::DeviceManager::CallbackReason) {}
};

class AccelBiasConfig : public BiasPanel
{
public:
    static constexpr const char* ACCEL_BIAS_MANUAL_URL =
        "external_content/dcp/Commands/tnv_command/data/norv_cmd_tnv_accel_bias.htm";

    AccelBiasConfig();
    void drawMenuPanel(Device::NorvDevice& device);

    NumberInputState inputs[3];
};

class GyroBiasConfig : public BiasPanel
{
public:
    static constexpr const char* GYRO_BIAS_MANUAL_URL =
        "external_content/dcp/Commands/tnv_command/data/norv_cmd_tnv_gyro_bias.htm";
    static constexpr const char* CAPTURE_GYRO_BIAS_MANUAL_URL =
        "external_content/dcp/Commands/tnv_command/data/norv_cmd_tnv_capture_gyro_bias.htm";

    // What the capture task works on: its averaging time, copied when it is
    // queued, and the device's reply.
    struct Capture
    {
        uint16_t       averagingTimeMs = 0;
        norv::Vector3f bias            = {};
    };

    GyroBiasConfig();

    void drawMenuPanel(Device::NorvDevice& device);

    void captureBiasButton(Device::NorvDevice& device);
    void startBiasCapture(Device::NorvDevice& device);
    void resolveCapture(Device::NorvDevice& device);
    void updateCaptureBiasPopupContent(bool capturing);

    Utility::TaskBase::Id captureTaskId() const { return Utility::TaskBase::Id(this, uint64_t(1)); }

    // Device thread: sends the capture and fills data.bias from the reply.
    // One result entry (0x0C, 0x39, index 0) whatever the outcome.
    static norv::CompositeResult runCapture(Device::NorvDevice& device, Capture& data);
    // Frame thread: the captured bias becomes the cached gyroscope bias, as
    // the device now holds it (not marked changed). False when the cache has
    // no GyroBias entry to take it.
    static bool storeCapturedBias(Device::Config& config, const norv::Vector3f& bias);

    NumberInputState inputs[3];
    NumberInputState durationInput;
    ModalPopupState  capturePopup;
    float            captureDuration = 10.0f;
    bool             capturing       = false;
};

} // namespace Widget
