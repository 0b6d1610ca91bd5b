// The Configure tab's pages that are lists of setting editors: Import/Export,
// Hardware, Filter, GNSS and IMU. Each page's editors come from its table,
// in drawing order.
#pragma once

#include "app/device_manager.h"
#include "widgets/calibration/bias_config.h"
#include "widgets/calibration/low_pass_filter.h"
#include "widgets/plottable.h"
#include "widgets/toolkit/split_view.h"

#include <memory>

namespace Device {
class NorvDevice;
}

namespace Widget {

// The import or the export half of the Import/Export page. The page draws
// its controls and its details and forwards device status to it; the part
// raises `requested` when one of its tasks has been resolved, so that its
// details tab comes to the front.
class ImportExportPart
{
public:
    virtual ~ImportExportPart() = default;

    virtual void draw(Device::NorvDevice* device) { (void)device; }
    // True when it drew details.
    virtual bool drawDetail() { return false; }
    // Any thread (the device manager's notifying one).
    virtual void deviceStateCallback(Application::ManagedDevice* device,
                                     Application::DeviceManager::CallbackReason reason)
    {
        (void)device;
        (void)reason;
    }
    // A task of this part that stores into the device's cache is queued or
    // running: the settings editors wait for it.
    virtual bool cacheTaskBusy(const Device::NorvDevice& device) const
    {
        (void)device;
        return false;
    }

    bool requested = false;
};

class ImportExportConfig : public SplitViewContent
{
public:
    // Empty parts stand in until the import and export front ends exist.
    explicit ImportExportConfig(std::unique_ptr<ImportExportPart> importPart = nullptr,
                                std::unique_ptr<ImportExportPart> exportPart = nullptr);
    ~ImportExportConfig() override;

    void setupDeviceChangeCallback() override;
    bool drawMenuPanel(Device::NorvDevice& device) override;
    bool drawDetailPanel(Device::NorvDevice& device) override;

    bool cacheTaskBusy(const Device::NorvDevice& device) const;

    ImportExportPart& importPart() { return *m_import; }
    ImportExportPart& exportPart() { return *m_export; }

private:
    std::unique_ptr<ImportExportPart> m_import;
    std::unique_ptr<ImportExportPart> m_export;
    bool                              m_registered = false;
};

// A page that is a list of editors, built from its table and drawn in order.
class EditorListPage : public SplitViewContent
{
public:
    using Factory = std::unique_ptr<ConfigWidget> (*)();

    EditorListPage(const char* title, bool detailTab, const Factory* table, size_t count, bool menuResult);
    bool drawMenuPanel(Device::NorvDevice& device) override;

private:
    bool m_menuResult;
};

class HardwareConfig : public EditorListPage
{
public:
    HardwareConfig();
};

class FilterConfig : public EditorListPage
{
public:
    FilterConfig();
    bool drawMenuPanel(Device::NorvDevice& device) override;
    bool drawDetailPanel(Device::NorvDevice& device) override;

    LowPassFilterState lowPassFilter;
};

// What the constellation block keeps between frames (nothing yet).
struct GNSSConstellationState
{
};

class GNSSConfig : public EditorListPage
{
public:
    GNSSConfig();
    bool drawMenuPanel(Device::NorvDevice& device) override;

    GNSSConstellationState constellation;
};

class ImuSection : public EditorListPage
{
public:
    ImuSection();
    bool drawMenuPanel(Device::NorvDevice& device) override;
    bool drawDetailPanel(Device::NorvDevice& device) override;

    std::shared_ptr<AccelBiasConfig>    accelBias;
    std::shared_ptr<GyroBiasConfig>     gyroBias;
    std::shared_ptr<LowPassFilterState> lowPassFilter;
    PlottableGroupState                 plots;
};

} // namespace Widget
