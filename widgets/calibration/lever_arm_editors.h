// Editors of the installation's lever arms: sensor-to-vehicle offset,
// vehicle reference point, speed lever arm and one or two GNSS antenna
// offsets, and the antenna-calibration state whose busy test disables the
// antenna inputs. Each editor edits its record in place and returns true in
// the frame the user committed a change; the page marks the cache entries.
#pragma once

#include "antcal/ant_lever_cal.h"
#include "protocol/generated/commands_filter.h"
#include "widgets/toolkit/modal_popup.h"
#include "widgets/toolkit/number_input.h"

#include <imgui.h>

#include <string>

namespace Device {
class NorvDevice;
}
namespace Utility {
class Distance;
}

namespace Widget {

struct LeverArmState
{
    NumberInputState inputs[3];
    bool             valid = true;
};
struct Sensor2VehicleOffsetState : LeverArmState
{
};
struct VehicleReferencePointState : LeverArmState
{
};
struct SpeedLeverArmState : LeverArmState
{
};

struct AntennaCalibrationState
{
    AntennaCalibrationState();

    struct Group
    {
        float            values[3]        = {0, 0, 0};
        float            uncertainties[3] = {0, 0, 0};
        NumberInputState inputs[6]; // three values, then three "±"
    };
    Group first;
    Group second;
    Group attitude; // roll, pitch, yaw, radians
    ModalPopupState popup;
    AntCal::AntLeverCal calibrator;
    AntCal::AntLeverCal::Settings settings{};
    std::string text;

    // A run is active: its inputs must not change under it.
    bool busy() const { return AntCal::AntLeverCal::AntCalEnd(settings); }
};

struct SingleAntennaOffsetState
{
    SingleAntennaOffsetState();
    NumberInputState inputs[6]; // X, Y, Z, then three "±"
    bool             offsetValid = true;
    float            uncertainty[3] = {0.1f, 0.1f, 0.1f}; // metres
    int              axes[3] = {0, 1, 2};                // validator user data
};

struct MultiAntennaOffsetState
{
    MultiAntennaOffsetState();
    // Antenna 1 X, Y, Z; antenna 2 X, Y, Z; antenna 1 "±" x3; antenna 2 "±" x3.
    NumberInputState inputs[12];
    bool             antenna1Valid   = true;
    bool             antenna2Valid   = true;
    bool             separationValid = true;
    float            uncertainty[6] = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}; // metres
    int              antennas[2] = {0, 1};
    struct AxisOf
    {
        int antenna;
        int axis;
    } axes[6] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
};

bool Sensor2VehicleOffset(Sensor2VehicleOffsetState& state, norv::commands_filter::SensorToVehicleOffset* record);
bool VehicleReferencePoint(VehicleReferencePointState& state, norv::commands_filter::RefPointLeverArm* record);
bool SpeedLeverArm(SpeedLeverArmState& state, norv::commands_filter::SpeedLeverArm* record);
bool SingleAntennaOffset(SingleAntennaOffsetState& state, AntennaCalibrationState& calibration,
                         Device::NorvDevice& device, norv::commands_filter::AntennaOffset* record);
bool MultiAntennaOffset(MultiAntennaOffsetState& state, AntennaCalibrationState& calibration,
                        Device::NorvDevice& device, norv::commands_filter::MultiAntennaOffset* records[2]);

// The hook for antenna-offset estimation controls: none are offered, so it
// draws nothing and changes nothing.
bool AntennaCalibration(AntennaCalibrationState& state, Device::NorvDevice& device, Utility::Distance* offsets1,
                        Utility::Distance* uncertainties1, Utility::Distance* offsets2,
                        Utility::Distance* uncertainties2);

} // namespace Widget

namespace ImGui {
// A progress bar; the extended look writes the text at the left edge and no
// percentage.
void ProgressBarExt(float fraction, const ImVec2& size, const char* overlay, bool extended);
} // namespace ImGui
