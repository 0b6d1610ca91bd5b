// The Monitor's "External Measurements" section: its menu panel picks a
// second connected device as the GNSS source for the current device and
// drives the forwarder of external_aiding.h.
#pragma once

#include "views/monitor/external_aiding.h"
#include "widgets/toolkit/split_view.h"

namespace Widget {

class ExternalMeasurements : public SplitViewContent
{
public:
    ExternalMeasurements();
    ~ExternalMeasurements() override = default;

    // The panel for a current device with any aiding command; else nothing.
    bool drawMenuPanel(Device::NorvDevice& device) override;
    bool drawDetailPanel(Device::NorvDevice& device) override;

    ExternalAidingControlState& state() { return m_state; }

private:
    ExternalAidingControlState m_state;
};

// The External Aiding Control panel over the state's active record.
void ExternalAidingControl(ExternalAidingControlState& state);

// Labels of the measurement types and of RATE_LIMITS_MS.
extern const std::array<const char*, ExternalAidingControlSettings::TYPES> AIDING_TYPE_LABELS;
extern const std::array<const char*, 5> AIDING_RATE_LABELS;

} // namespace Widget
