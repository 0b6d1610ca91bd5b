// The low-pass filter panel of the IMU page (sensor set) and the Filter page
// (filter set): per filterable quantity "Enable", automatic or manual
// cutoff and the cutoff, with a Bode plot or a filtered test signal.
//
// The panel keeps no pointer into the configuration cache: each use copies
// the entry's fields under the cache's lock and writes edits back the same
// way, so a read or an import that replaces the cached values never leaves
// it holding a stale reference.
#pragma once

#include "app/device_manager.h"
#include "protocol/norv_descriptors.h"
#include "widgets/plottable.h"
#include "widgets/toolkit/number_input.h"
#include "protocol/generated/set_numbers.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

namespace Device {
class Config;
class NorvDevice;
} // namespace Device

namespace Widget {

extern const std::map<norv::CompositeDescriptor, const char*> ALL_DESCRIPTORS;

class LowPassFilterState : public PlottableState
{
public:
    static constexpr const char* MANUAL_URL =
        "external_content/dcp/Commands/tnv_command/data/norv_cmd_tnv_lowpass_filter.htm";
    static constexpr const char* LEGACY_MANUAL_URL =
        "external_content/dcp/Commands/tnv_command/data/norv_cmd_tnv_imu_lowpass_filter.htm";
    static constexpr int DRAG_LINE_ID = 148884;

    struct FilterConfig
    {
        norv::CompositeDescriptor descriptor;
        std::string               name;
        float                     sampleRate = 0;
        // Drawn for a configuration file, not a connected device.
        bool                      preview = false;
        NumberInputState          cutoffInput;
        bool                      legacy = false;
        uint16_t                  index  = 0; // cache index of the setting

        // This frame's copy of the cached setting (fetch); `found` is false
        // when the cache holds no such entry of the command's type.
        bool  found  = false;
        bool  enable = false;
        bool  manual = false;
        float cutoff = 0;

        std::vector<float> bodeMagnitudes, bodeFrequencies;
        std::vector<float> time, unfiltered, filtered;
        // The cutoff the plots were computed for; how often they were.
        float plottedCutoff  = 0;
        bool  plotted        = false;
        int   recalculations = 0;

        bool  isValid() const { return found; }
        float getCutoffFrequency() const { return cutoff; }
        // Legacy settings hold whole hertz: the value is truncated.
        void  setCutoffFrequency(float value);
        static uint16_t getMessageFormatDecimation(Device::NorvDevice& device, norv::CompositeDescriptor descriptor);

        // Copies the cached setting; false when it is gone or of another type.
        bool fetch(Device::Config& config);
        // Writes the copy back; marks the entry changed (with `valid`) when asked.
        bool store(Device::Config& config, bool markChanged, bool valid) const;

        void updateCutoffFrequency(Device::NorvDevice& device);
        void recalculatePlots();
        // Recomputes only when the cutoff differs from the plotted one.
        void refreshPlots();
        bool apply(const std::vector<float>& in, std::vector<float>& out, float dt) const;
        // Why nothing is plotted, in words true for a device or a file.
        const char* nothingToPlotReason() const;
        // True when the user dragged the cutoff line (cutoff set).
        bool bodePlot();
        void sineWavePlot() const;
    };

    LowPassFilterState();
    ~LowPassFilterState() override;

    void setDescriptorSet(uint8_t set) { descriptorSet = set; }
    void drawMenuPanel(Device::NorvDevice& device);
    void drawDetailPanel(Device::NorvDevice& device);
    void plot() override;
    void clearPlotData() override;
    // Any thread: a change of the current device empties the list on the
    // frame thread's next use.
    void deviceChangeCallback(Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason);
    uint16_t getDataStateIndex(norv::CompositeDescriptor descriptor) const;
    bool     configure(Device::NorvDevice& device);

    uint8_t                   descriptorSet = norv::sets::DATA_SENSOR;
    bool                      configured    = false;
    bool                      legacy        = false;
    bool                      useBodePlots  = false;
    std::vector<FilterConfig> filters;

private:
    void takeClearRequest();

    std::atomic<bool> m_clearRequested{false};
    bool              m_registered = false;
};

} // namespace Widget
