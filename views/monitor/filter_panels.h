// Panels of a device's navigation filter, drawn immediate-mode at the cursor
// by the Filter section and the Summary section: the filter status, the
// position/velocity/attitude table, the aiding measurements and the
// dual-antenna heading. The words, rows and lamps they show come from the
// plain functions below, so they are checked without a display.
#pragma once

#include "device/data_buffer.h"
#include "device/rolling_buffer.h"
#include "protocol/data_filter.h"
#include "protocol/generated/set_numbers.h"

#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Device {
class NorvDevice;
}

namespace Widget::Filter {

// Older than this, a value is shown as stale.
constexpr double STALE_MS = 2000;

// A record with its arrival time (ms); no value when none was stored.
template<class T>
struct Latest
{
    std::optional<T> value;
    double timestamp = 0;
};

// The latest stored T under (set, T's field, index). A key that holds
// another type counts as never stored: a stray value must not end the frame.
template<class T>
Latest<T> readLatest(const Device::DataBuffer& buffer, uint8_t descriptorSet = norv::sets::DATA_FILTER,
                     uint16_t index = 0)
{
    Latest<T> out;
    T record;
    try
    {
        if (buffer.getStoredData(record, out.timestamp, descriptorSet, index))
            out.value = record;
    }
    catch (const std::bad_any_cast&)
    {
        out.timestamp = 0;
    }
    return out;
}

// The newest element of a store's buffer as T, copied under the buffer's
// lock; nothing when the buffer is null or empty or holds another type.
template<class T>
Latest<T> newestOf(const Utility::RollingBuffer* buffer)
{
    Latest<T> out;
    if (!buffer)
        return out;
    thread_local Utility::RollingBuffer::Window window;
    const uint32_t count = buffer->count();
    if (count == 0 || buffer->copyWindow(window, count - 1, 1) == 0)
        return out;
    if (const T* r = window.record<T>(window.size() - 1))
    {
        out.value = *r;
        out.timestamp = window.time(window.size() - 1);
    }
    return out;
}

// Stale at `nowMs`: more than STALE_MS since the timestamp.
inline bool staleAt(double timestamp, double nowMs) { return nowMs - timestamp > STALE_MS; }

//----------------------------------------------------------------------------
// filter status
//----------------------------------------------------------------------------

struct StatusText
{
    std::string state;
    std::vector<std::string> flags; // ascending bit order
};

// Words of a status record. `currentFamily`: the device supports the
// generic message-format command (0x0C/0x0F); earlier devices word the same
// bits differently.
StatusText statusText(uint16_t filterState, uint16_t statusFlags, bool currentFamily);

//----------------------------------------------------------------------------
// position, velocity and attitude
//----------------------------------------------------------------------------

struct PvaRow
{
    const char* label;
    uint8_t field; // of set 0x82
};

// The rows of a reference frame, in order: 0 local (LLH, NED), 1 ECEF, any
// other value neither; the attitude and relative-position rows always.
std::vector<PvaRow> pvaRows(int referenceFrame);

struct PvaValues
{
    double values[3] = {0, 0, 0};
    bool valid = false;
    bool stored = false;
    double timestamp = 0;
};

// The three values and validity of a row's field from the latest values.
PvaValues readPvaRow(const Device::DataBuffer& buffer, uint8_t field);
// The unit of each of a row's three values, from the field's record.
std::vector<std::string> pvaUnits(uint8_t field);
// The row's values with their units; the LLH position (given the latest
// LLH uncertainty) to the filter's precision, as the receiver's is shown.
std::array<std::string, 3> pvaTexts(const PvaValues& v, const std::vector<std::string>& units,
                                    const PvaValues* llhUncertainty = nullptr);

//----------------------------------------------------------------------------
// lamps
//----------------------------------------------------------------------------

struct Lamp
{
    bool on = false;    // green
    bool stale = false; // question-mark glyph
    bool received = true; // false: nothing of it ever came (stale too)
};

//----------------------------------------------------------------------------
// aiding summary
//----------------------------------------------------------------------------

// The name text of a measurement type ("GNSS", "AIDING_POS_LLH"); "" for
// a type without one.
const char* aidingTypeText(uint8_t type);

// Warning texts of an indicator, in the order shown.
std::vector<const char*> aidingWarnings(uint8_t indicator);

struct AidingInputs
{
    std::vector<uint8_t> types; // the model's list, in order
    std::map<uint8_t, Latest<norv::data_filter::AidingMeasurementSummary>> summaries; // by type
    // By receiver id, for the receivers whose status the store keeps (no
    // value: nothing received yet).
    std::map<uint8_t, Latest<norv::data_filter::GnssPosAidStatus>> receivers;
};

struct AidingRow
{
    std::string label;
    std::vector<const char*> warnings; // non-empty: red warning icon
    float timeOfWeek = 0;
    bool received = false; // a summary of the type was stored
    bool stale = false;
    Lamp enabled;
    Lamp used;
    bool gnssCells = false; // tight coupling, differential, integer fix shown
    Lamp tightCoupling;
    Lamp differential;
    Lamp integerFix;
};

// 7 with a receiver table, else 4.
int aidingColumnCount(const AidingInputs& inputs);
std::vector<AidingRow> aidingRows(const AidingInputs& inputs, double nowMs);

// What the aiding table of a device shows, from its model's list and its
// filter data store; no types when the model has no list.
AidingInputs readAidingInputs(Device::NorvDevice& device);

//----------------------------------------------------------------------------
// dual antenna
//----------------------------------------------------------------------------

// "None", "Float", "Fixed"; "" for a fix type past the table.
const char* dualAntennaFixText(uint8_t fixType);

struct DualAntennaView
{
    const char* fix = "None";
    double heading = 0;
    double headingUnc = 0;
    bool valid = false;
    bool stale = true;
    bool received = false;
    Lamp receiver1;
    Lamp receiver2;
    Lamp offsets;
};

DualAntennaView dualAntennaView(const Latest<norv::data_filter::GnssDualAntennaStatus>& record, double nowMs);

//----------------------------------------------------------------------------
// drawing
//----------------------------------------------------------------------------

// "Status:" with time, state and flags; nothing unless the device supports 0x82/0x10.
void Status(Device::NorvDevice* device);
// "Estimated State:" of the current device.
void PVA(int referenceFrame);
void PVA(Device::NorvDevice* device, int referenceFrame);
// "Aiding Measurements"; nothing without the model's list or 0x82/0x46.
void AidingSummary(Device::NorvDevice* device);
// "Dual Antenna Status" of the current device; nothing without 0x82/0x49.
void DualAntennaStatus();
void DualAntennaStatus(Device::NorvDevice* device);

} // namespace Widget::Filter
