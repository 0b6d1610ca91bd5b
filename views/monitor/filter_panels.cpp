/*
 * Turns a device's filter records into four ImGui panels: status, estimated state, aiding
 * measurements and dual antenna. The work is split in two: functions that draw nothing decode
 * records into texts, rows and lamps, and the panel functions lay the results out in tables. Along
 * the way a value keeps apart whether a record was received, whether it is stale and, where the
 * record has such flags, whether it is valid, so that the output widgets can be told each. Aiding
 * data is read from the filter data store, one buffer per source, while the other panels read the
 * device's data buffer. Descriptor support decides what is drawn, by panel or, in the estimated
 * state, by row.
 */
#include "views/monitor/filter_panels.h"

#include "app/state.h"
#include "app/text_format.h"
#include "app/ui-style/colors.h"
#include "widgets/toolkit/layout.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/placement.h"
#include "app/ui-style/style_class.h"
#include "device/norv_device.h"
#include "protocol/data_shared.h"
#include "protocol/generated/data_filter_metadata.h"
#include "views/monitor/gnss_panels.h"
#include "widgets/toolkit/metadata_controls.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/number_input.h"
#include "widgets/toolkit/top_most.h"
#include "protocol/generated/set_numbers.h"

#include <imgui.h>

#include <algorithm>

namespace Widget::Filter {

namespace df = norv::data_filter;

namespace {

const ImVec4 GREEN(46 / 255.0f, 139 / 255.0f, 87 / 255.0f, 1.0f);
const ImVec4 RED(232 / 255.0f, 70 / 255.0f, 70 / 255.0f, 1.0f);

constexpr uint8_t SET = norv::sets::DATA_FILTER;

// One status bit and the words shown for it. The order of a table of these is the order in which
// the words appear on screen.
struct Bit
{
    uint16_t mask;
    const char* text;
};

// Earlier family, every state but Init.
const Bit RUNNING_FLAGS[] = {
    {0x0001, "IMU Unavailable"},
    {0x0002, "GPS Unavailable"},
    {0x0008, "Matrix Singularity"},
    {0x0010, "Position Covariance Warning"},
    {0x0020, "Velocity Covariance Warning"},
    {0x0040, "Attitude Covariance Warning"},
    {0x0080, "NaN in Solution Warning"},
    {0x0100, "Gyro Bias High Warning"},
    {0x0200, "Accel Bias High Warning"},
    {0x0400, "Gyro Scale Factor High Warning"},
    {0x0800, "Accel Scale Factor High Warning"},
    {0x1000, "Mag Bias High Warning"},
    {0x2000, "Antenna Offset Correction High Warning"},
    {0x4000, "Mag Hard Iron High Warning"},
    {0x8000, "Mag Soft Iron High Warning"},
};
// In state 1 these bits mean something else than in RUNNING_FLAGS: 0x1000 is "No Attitude" here
// and "Mag Bias High Warning" there. The flags can therefore be decoded only together with the
// state.
const Bit INIT_FLAGS[] = {{0x1000, "No Attitude"}, {0x2000, "No Position/Velocty"}};
// Masks 0x0001 and 0x0002 are left out on purpose: statusText reads those two bits together as one
// condition number.
const Bit CURRENT_FLAGS[] = {
    {0x0004, "Roll/Pitch Warning"},       {0x0008, "Heading Warning"},
    {0x0010, "Position Warning"},         {0x0020, "Velocity Warning"},
    {0x0040, "IMU Bias Warning"},         {0x0080, "GNSS Clock Warning"},
    {0x0100, "Antenna Lever Arm Warning"}, {0x0200, "Mounting Transform Warning"},
};

// Appends the text of each set bit after whatever `out` already holds, which lets statusText put
// the condition first. The array size is deduced, so a table can grow without a count to update.
// Set bits that have no entry add nothing.
template<size_t N>
void collect(const Bit (&bits)[N], uint16_t flags, std::vector<std::string>& out)
{
    for (const Bit& b : bits)
        if (flags & b.mask)
            out.emplace_back(b.text);
}

// An index past the table gives an empty text instead of a read beyond the end; state 7 against
// five names yields "".
template<size_t N>
const char* nameAt(const char* const (&names)[N], size_t i)
{
    return i < N ? names[i] : "";
}

void heading(const char* text)
{
    auto medium = Application::FontManager::useVariant(Application::FontManager::Medium);
    ImGui::TextUnformatted(text);
    View::noteItem(text);
}

// `stale` is ignored when nothing was received, so "never" takes precedence over any age.
Freshness freshness(bool received, bool stale) { return received ? Freshness(stale) : Freshness::never(); }

// The lamp glyph centred in the current cell.
void lamp(const Lamp& l)
{
    {
        // The glyph has to be measured while the icon font is active, and the question mark of a
        // stale lamp may differ in width from the circle. The braces end that font before
        // LampOutput draws.
        Icon icon(20);
        setCursorToCenterItemX(ImGui::CalcTextSize(l.stale ? icon_question4 : icon_circle).x,
                               ImGui::GetContentRegionAvail().x);
    }
    LampOutput(l.on, freshness(l.received, l.stale), GREEN);
}

// Builds a lamp as on, stale, received. A missing record gives off, stale and not received; a
// stale one is off whatever its bits say, so an old reading is never shown as lit. With bits 0x03
// and mask 0x02, a fresh record gives an "on" lamp and a stale one an "off" lamp that still counts
// as received.
Lamp lampOf(bool present, uint32_t bits, uint32_t mask, bool stale)
{
    if (!present)
        return Lamp{false, true, false};
    return Lamp{(bits & mask) != 0 && !stale, stale, true};
}

// Null when there is no current device or it is of another kind; the overloads that take a device
// return at once in that case.
Device::NorvDevice* currentDevice() { return dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice()); }

// Also false while the device has no feature snapshot, so whatever depends on it stays hidden
// until the features are known.
bool supports(const Device::NorvDevice& device, uint8_t set, uint8_t field)
{
    const auto features = device.featuresSnapshot();
    return features && features->isSupported(norv::CompositeDescriptor{set, field});
}

// Starts a row, writes the label in the first column and moves to the second, where the caller's
// next widget lands. It must be called inside an open table with at least two columns.
void labelCell(const char* text)
{
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(text);
    ImGui::TableNextColumn();
}

} // namespace

//============================================================================
// filter status
//============================================================================

StatusText statusText(uint16_t filterState, uint16_t statusFlags, bool currentFamily)
{
    // The two families number states and flags differently: state 2 is "Vertical Gyro" in the
    // current one and "Running (Valid)" in the earlier one. The family must be settled before
    // either number is read.
    StatusText out;
    if (currentFamily)
    {
        static const char* const STATES[] = {"Startup", "Init", "Vertical Gyro", "AHRS", "Full Nav"};
        static const char* const CONDITIONS[] = {nullptr, "Stable", "Converging", "Unstable"};
        out.state = nameAt(STATES, filterState);
        // The mask keeps the index within 0 to 3, so no range check is needed, and the null at 0
        // means no condition line. In the current family, state 4 with flags 0x0012 gives "Full
        // Nav", then "Condition - Converging" from the low bits and "Position Warning" from
        // 0x0010.
        if (const char* condition = CONDITIONS[statusFlags & 0x0003])
            out.flags.push_back(std::string("Condition - ") + condition);
        collect(CURRENT_FLAGS, statusFlags, out.flags);
        return out;
    }
    static const char* const STATES[] = {"Startup", "Init", "Running (Valid)", "Running (Error)"};
    out.state = nameAt(STATES, filterState);
    // Only state 1 uses the short table. Startup and states without a name go through the running
    // table as well.
    if (filterState == 1)
        collect(INIT_FLAGS, statusFlags, out.flags);
    else
        collect(RUNNING_FLAGS, statusFlags, out.flags);
    return out;
}

void Status(Device::NorvDevice* device)
{
    // Returning before BeginGroup leaves no empty item in the layout when the device lacks the
    // status record.
    if (!device || !supports(*device, SET, df::Status::FIELD_DESCRIPTOR))
        return;
    ImGui::BeginGroup();
    const Device::DataBuffer& buffer = *device->dataBuffer();
    const Latest<df::Status> status = readLatest<df::Status>(buffer);
    // Support for 0x0C/0x0F selects the family's names. Without a record the zeros decode to
    // "Startup" with no flags, and the age computed further down tells the output that nothing was
    // received.
    const StatusText text =
        status.value ? statusText(uint16_t(status.value->filter_state), status.value->status_flags,
                                  supports(*device, 0x0C, 0x0F))
                     : statusText(0, 0, supports(*device, 0x0C, 0x0F));
    heading("Status:");
    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_NoBordersInBody |
                                  ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_NoHostExtendX;
    if (ImGui::BeginTable("Monitor View Filter Data Status Table", 2, flags, Widget::fittedTableSize("Monitor View Filter Data Status Table")))
    {
        // The shared GPS time wins over the filter's own time stamp.
        auto timeRows = [](double tow, uint16_t week, bool towValid, bool weekValid, Freshness age) {
            ImGui::TableNextRow();
            NumberOutput("TOW:##s", tow, towValid, age, true);
            ImGui::TableNextRow();
            CountOutput("Week #:", week, weekValid, age, true);
        };
        // The choice follows what the device supports, not what has arrived. A device that
        // supports the shared time but has not sent it yet shows that time as not received,
        // without falling back to the filter's own.
        if (supports(*device, SET, norv::data_shared::GpsTimestamp::FIELD_DESCRIPTOR))
        {
            // The timestamp type is shared between data sets, so the set is named to read the one
            // that came with the filter data.
            const auto time = readLatest<norv::data_shared::GpsTimestamp>(buffer, SET);
            const auto& v = time.value;
            // Time of week and week number have separate validity bits here: flags of 0x1 mark the
            // first valid and the second not. Without a record both are zero and invalid.
            timeRows(v ? v->tow : 0, v ? v->week_number : 0, v && (v->valid_flags & 0x1) != 0,
                     v && (v->valid_flags & 0x2) != 0, freshnessOf(v.has_value(), time.timestamp, STALE_MS));
        }
        else if (supports(*device, SET, df::Timestamp::FIELD_DESCRIPTOR))
        {
            const auto time = readLatest<df::Timestamp>(buffer);
            const auto& v = time.value;
            // The filter's own time stamp is judged as a whole: any nonzero flag value marks both
            // numbers valid.
            timeRows(v ? v->tow : 0, v ? v->week_number : 0, v && v->valid_flags != 0, v && v->valid_flags != 0,
                     freshnessOf(v.has_value(), time.timestamp, STALE_MS));
        }
        // The words follow the record's age as the numbers do; without a
        // record there is no state to name.
        const Freshness age = freshness(status.value.has_value(),
                                        status.value && staleAt(status.timestamp, Device::getCurrentTimestamp()));
        labelCell("State:");
        TextOutput("", text.state, true, age);
        labelCell("Status Flags:");
        if (age.received())
            for (const std::string& flag : text.flags)
                TextOutput("", flag, true, age);
        // ImGui wants EndTable only after a BeginTable that returned true, whereas EndGroup must
        // be reached in either case.
        ImGui::EndTable();
    }
    ImGui::EndGroup();
}

//============================================================================
// position, velocity and attitude
//============================================================================

std::vector<PvaRow> pvaRows(int referenceFrame)
{
    // Frames other than 0 and 1 get just the three rows that both frames share. A field listed
    // here needs a case in both readPvaRow and pvaUnits, because their defaults give a row that is
    // never stored and has no units.
    std::vector<PvaRow> rows;
    if (referenceFrame == 0)
        rows = {{"Pos (LLH):", 0x01}, {"Uncert (NED):", 0x08}, {"Vel (NED):", 0x02}, {"Uncert (NED):", 0x09}};
    else if (referenceFrame == 1)
        rows = {{"Pos (ECEF):", 0x40}, {"Uncert (ECEF):", 0x36}, {"Vel (ECEF):", 0x41}, {"Uncert (ECEF):", 0x37}};
    rows.insert(rows.end(),
                {{"Euler Angles (wrt NED): ", 0x05}, {"Uncert: ", 0x0A}, {"Relative Pos (NED): ", 0x42}});
    return rows;
}

namespace {

// Reads the newest T and lets `values` pick three numbers out of it, which are widened to double.
// What `values` returns must be indexable from 0 to 2. Without a record the result keeps its
// defaults apart from the timestamp.
template<class T, class Values>
PvaValues pvaOf(const Device::DataBuffer& buffer, Values values)
{
    PvaValues out;
    const Latest<T> latest = readLatest<T>(buffer);
    out.timestamp = latest.timestamp;
    if (!latest.value)
        return out;
    // Stored and valid are separate facts. A record whose flags are all zero still has its numbers
    // copied, so the row can be drawn as received but invalid.
    out.stored = true;
    out.valid = latest.value->valid_flags != 0;
    const auto v = values(*latest.value);
    for (int i = 0; i < 3; ++i)
        out.values[i] = double(v[size_t(i)]);
    return out;
}

// For records that keep their three components in a single member; the pointer to member names it,
// so these types need no lambda of their own.
template<class T, class V>
PvaValues pvaVector(const Device::DataBuffer& buffer, V T::*member)
{
    return pvaOf<T>(buffer, [member](const T& r) { return r.*member; });
}

// The order north, east, down matters beyond display: pvaTexts takes the larger of the first two
// as the horizontal uncertainty and the third as the vertical one.
template<class T>
PvaValues pvaNed(const Device::DataBuffer& buffer)
{
    return pvaOf<T>(buffer, [](const T& r) { return std::array<double, 3>{r.north, r.east, r.down}; });
}

} // namespace

// Turns a field number known at run time into the record type that readLatest needs at compile
// time. An unlisted field returns a default value, which the panel treats like a record that never
// came.
PvaValues readPvaRow(const Device::DataBuffer& buffer, uint8_t field)
{
    switch (field)
    {
    case 0x01:
        // Latitude, longitude, height is the order in which pvaTexts hands the values on to
        // llhTexts.
        return pvaOf<df::PositionLlh>(buffer, [](const df::PositionLlh& r) {
            return std::array<double, 3>{r.latitude, r.longitude, r.ellipsoid_height};
        });
    case 0x08: return pvaNed<df::PositionLlhUncertainty>(buffer);
    case 0x02: return pvaNed<df::VelocityNed>(buffer);
    case 0x09: return pvaNed<df::VelocityNedUncertainty>(buffer);
    case 0x40: return pvaVector(buffer, &df::EcefPos::position_ecef);
    case 0x36: return pvaVector(buffer, &df::EcefPosUncertainty::pos_uncertainty);
    case 0x41: return pvaVector(buffer, &df::EcefVel::velocity_ecef);
    case 0x37: return pvaVector(buffer, &df::EcefVelUncertainty::vel_uncertainty);
    case 0x05:
        return pvaOf<df::EulerAngles>(
            buffer, [](const df::EulerAngles& r) { return std::array<double, 3>{r.roll, r.pitch, r.yaw}; });
    case 0x0A:
        return pvaOf<df::EulerAnglesUncertainty>(buffer, [](const df::EulerAnglesUncertainty& r) {
            return std::array<double, 3>{r.roll, r.pitch, r.yaw};
        });
    case 0x42: return pvaVector(buffer, &df::RelPosNed::relative_position);
    default: return {};
    }
}

// Looks up the units of a row's three values in the generated metadata, under the same field
// numbers as readPvaRow. PVA reads the first entry without a check and pvaTexts reads three, so an
// unlisted field gives three empty strings and not an empty list.
std::vector<std::string> pvaUnits(uint8_t field)
{
    const auto units = [](const auto& record) { return valueUnits(record, 3); };
    using norv::metadata::MetadataFor;
    switch (field)
    {
    case 0x01: return units(MetadataFor<df::PositionLlh>::value);
    case 0x08: return units(MetadataFor<df::PositionLlhUncertainty>::value);
    case 0x02: return units(MetadataFor<df::VelocityNed>::value);
    case 0x09: return units(MetadataFor<df::VelocityNedUncertainty>::value);
    case 0x40: return units(MetadataFor<df::EcefPos>::value);
    case 0x36: return units(MetadataFor<df::EcefPosUncertainty>::value);
    case 0x41: return units(MetadataFor<df::EcefVel>::value);
    case 0x37: return units(MetadataFor<df::EcefVelUncertainty>::value);
    case 0x05: return units(MetadataFor<df::EulerAngles>::value);
    case 0x0A: return units(MetadataFor<df::EulerAnglesUncertainty>::value);
    case 0x42: return units(MetadataFor<df::RelPosNed>::value);
    default: return std::vector<std::string>(3);
    }
}

// A non-null `llhUncertainty` marks the values as latitude, longitude and height, and `units` is
// then not used. With null they are a plain vector, and `units` must hold at least three entries.
std::array<std::string, 3> pvaTexts(const PvaValues& v, const std::vector<std::string>& units,
                                    const PvaValues* llhUncertainty)
{
    // A position to the filter's own precision, as the receiver's is shown.
    if (llhUncertainty)
    {
        // An uncertainty that is missing or flagged invalid is passed on as zero for both
        // directions, so its numbers never influence the precision.
        const bool known = llhUncertainty->stored && llhUncertainty->valid;
        // The worse of north and east stands for both horizontal coordinates. With 0.8 north, 1.2
        // east and 2.5 down, llhTexts receives 1.2 and 2.5.
        const double horizontal = known ? std::max(llhUncertainty->values[0], llhUncertainty->values[1]) : 0;
        return GNSS::llhTexts(v.values[0], v.values[1], v.values[2], float(horizontal),
                              float(known ? llhUncertainty->values[2] : 0));
    }
    std::array<std::string, 3> texts;
    // The separating space is added only together with a unit, so a value without one has no
    // trailing blank.
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = formatNumberOutput(v.values[i]) + (units[i].empty() ? "" : " " + units[i]);
    return texts;
}

void PVA(int referenceFrame) { PVA(currentDevice(), referenceFrame); }

void PVA(Device::NorvDevice* device, int referenceFrame)
{
    if (!device)
        return;
    ImGui::BeginGroup();
    heading("Estimated State:");
    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_NoBordersInBody |
                                  ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_NoHostExtendX;
    // Labels and values at their width; where the values do not fit beside
    // their labels, each label goes on a line of its own above its values.
    const char* id = "Monitor View Filter Data Table";
    // Decided once, because `draw` and the branch below must agree on it: with the two out of
    // step, `draw` would call TableNextRow with no table open.
    const bool above = Widget::narrowerThanTable(id);
    const auto features = device->featuresSnapshot();
    const auto rows = pvaRows(referenceFrame);
    const auto draw = [&](const PvaRow& row) {
        const PvaValues v = readPvaRow(*device->dataBuffer(), row.field);
        // Age depends on the record's arrival alone; validity is passed to the outputs as a
        // separate argument.
        const Freshness stale = freshnessOf(v.stored, v.timestamp, STALE_MS);
        // One unit after the row where its values share it, else each
        // value's unit after it (latitude, longitude in degrees, height in metres).
        const std::vector<std::string> units = pvaUnits(row.field);
        // Three empty units also count as shared, which is why the next line tests units[0] before
        // adding it. Three times "m/s" would give "##m/s", and three empty ones give no suffix.
        const bool shared = std::all_of(units.begin(), units.end(), [&](const auto& u) { return u == units[0]; });
        const std::string unit = shared && !units[0].empty() ? "##" + units[0] : "";
        // Only the latitude and longitude row needs a second record. If the device has not sent
        // 0x08, the result is not stored and pvaTexts uses zeros.
        const PvaValues uncertainty = row.field == 0x01 ? readPvaRow(*device->dataBuffer(), 0x08) : PvaValues{};
        const std::array<std::string, 3> texts =
            pvaTexts(v, units, row.field == 0x01 ? &uncertainty : nullptr);
        if (!above)
            ImGui::TableNextRow();
        else
            ImGui::TextUnformatted(row.label);
        // In the stacked layout the label already stands on its own line, so only the unit suffix
        // is left to pass on.
        const std::string label = (above ? std::string() : std::string(row.label)) + unit;
        // The position takes this path even if its units were equal, since its digits were chosen
        // in pvaTexts. Rows with mixed units take it because their texts already carry a unit
        // each. Other rows pass raw numbers, and the last argument says whether a table is open.
        if (row.field == 0x01 || !shared)
            FormattedOutput(label.c_str(), texts.data(), 3, v.valid, stale, !above);
        else
            NumberOutput(label.c_str(), v.values, 1, 3, v.valid, stale, !above);
    };
    // Tested for each row, so a device without 0x42, for example, loses only the relative position
    // line and keeps the others.
    const auto supported = [&](const PvaRow& row) {
        return features && features->isSupported(norv::CompositeDescriptor{SET, row.field});
    };
    if (above)
    {
        for (const PvaRow& row : rows)
            if (supported(row))
                draw(row);
    }
    else if (ImGui::BeginTable(id, 4, flags, Widget::fittedTableSize(id)))
    {
        // The label column takes its width from this text whether or not the Euler row is drawn,
        // so it does not depend on which rows the device supports.
        ImGui::TableSetupColumn("##label", ImGuiTableColumnFlags_WidthFixed,
                                ImGui::CalcTextSize("Euler Angles (wrt NED): ").x);
        for (const PvaRow& row : rows)
            if (supported(row))
                draw(row);
        ImGui::EndTable();
    }
    ImGui::EndGroup();
}

//============================================================================
// aiding summary
//============================================================================

const char* aidingTypeText(uint8_t type)
{
    // The numbers jump from 6 to 33 and have further gaps, so a switch is used instead of a table
    // with nameAt. An unknown type gives an empty text. aidingRows passes the names through
    // prettyName before they are shown.
    switch (type)
    {
    case 1: return "GNSS";
    case 2: return "DUAL_ANTENNA";
    case 3: return "HEADING";
    case 4: return "PRESSURE";
    case 5: return "MAGNETOMETER";
    case 6: return "SPEED";
    case 33: return "AIDING_POS_ECEF";
    case 34: return "AIDING_POS_LLH";
    case 35: return "AIDING_HEIGHT_ABOVE_ELLIPSOID";
    case 40: return "AIDING_VEL_ECEF";
    case 41: return "AIDING_VEL_NED";
    case 42: return "AIDING_VEL_BODY_FRAME";
    case 49: return "AIDING_HEADING_TRUE";
    case 50: return "AIDING_MAGNETIC_FIELD";
    case 51: return "AIDING_PRESSURE";
    default: return "";
    }
}

// Warnings come out in table order, not bit order: indicator 0x0C gives "SAMPLE TIME WARNING" from
// 0x08 before "RESIDUALS HIGH WARNING" from 0x04. Bits 0x01 and 0x02 are no warnings; aidingRows
// reads them as the enabled and used lamps. The returned pointers refer to string literals and
// stay valid.
std::vector<const char*> aidingWarnings(uint8_t indicator)
{
    static const std::pair<uint8_t, const char*> ORDER[] = {{0x08, "SAMPLE TIME WARNING"},
                                                            {0x10, "CONFIGURATION WARNING"},
                                                            {0x04, "RESIDUALS HIGH WARNING"},
                                                            {0x20, "MAX MEASUREMENTS WARNING"}};
    std::vector<const char*> out;
    for (const auto& [mask, text] : ORDER)
        if (indicator & mask)
            out.push_back(text);
    return out;
}

// The three GNSS columns appear only when a receiver has a status buffer. aidingRows makes the
// same test before filling those cells, and the two have to stay in step.
int aidingColumnCount(const AidingInputs& inputs) { return inputs.receivers.empty() ? 4 : 7; }

// Gives one row for each entry in `types`, in that order, including types for which no summary has
// arrived. The time is a parameter, so staleness is judged against the same moment for all rows.
std::vector<AidingRow> aidingRows(const AidingInputs& inputs, double nowMs)
{
    std::vector<AidingRow> rows;
    for (uint8_t type : inputs.types)
    {
        AidingRow row;
        row.label = Utility::prettyName(aidingTypeText(type));
        auto found = inputs.summaries.find(type);
        // A type without an entry and an entry without a value both end up as null and are treated
        // alike. The pointer refers into `inputs`, which is not changed during the loop.
        const df::AidingMeasurementSummary* summary =
            found != inputs.summaries.end() && found->second.value ? &*found->second.value : nullptr;
        // The test of `summary` must come first, because `found` may be the end iterator.
        const bool stale = summary && staleAt(found->second.timestamp, nowMs);
        row.received = summary != nullptr;
        row.stale = stale;
        if (summary)
        {
            row.warnings = aidingWarnings(summary->indicator);
            row.timeOfWeek = summary->time_of_week;
        }
        const uint8_t indicator = summary ? uint8_t(summary->indicator) : 0;
        row.enabled = lampOf(summary, indicator, 0x01, stale);
        row.used = lampOf(summary, indicator, 0x02, stale);
        // Only type 1, GNSS, has receiver cells. The summary's source names the receiver: if it is
        // 2, the status under id 2 fills the three lamps. Without a match gnssCells is not set and
        // the cells are left out.
        if (type == 1 && summary && !inputs.receivers.empty())
        {
            auto receiver = inputs.receivers.find(summary->source);
            if (receiver != inputs.receivers.end())
            {
                const auto& aid = receiver->second;
                // A receiver without a record is timed from 0, but that result has no effect:
                // lampOf returns the "not received" lamp before it looks at the age.
                const bool aidStale = staleAt(aid.value ? aid.timestamp : 0, nowMs);
                const uint16_t status = aid.value ? uint16_t(aid.value->status) : 0;
                row.gnssCells = true;
                row.tightCoupling = lampOf(aid.value.has_value(), status, 0x0001, aidStale);
                row.differential = lampOf(aid.value.has_value(), status, 0x0002, aidStale);
                row.integerFix = lampOf(aid.value.has_value(), status, 0x0004, aidStale);
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Collects as much as is available and returns early with the rest empty. Without the filter
// capabilities there are no types, and AidingSummary then draws nothing.
AidingInputs readAidingInputs(Device::NorvDevice& device)
{
    AidingInputs in;
    const auto features = device.featuresSnapshot();
    if (!features || !features->staticCapabilities.filter)
        return in;
    for (uint8_t type : features->staticCapabilities.filter->aidingMeasurements)
        in.types.push_back(type);
    // The types are filled in before the store is asked for, so a device without a store still
    // gets its rows, with lamps that show nothing received.
    const auto store = device.dataStores().getFilterDataStore();
    if (!store)
        return in;
    // A receiver is entered as soon as it has a buffer, whether or not a record could be read from
    // it. A single entry is enough to switch the table to seven columns.
    for (uint8_t id : features->receiverIds)
        if (auto buffer = store->getBuffer(SET, df::GnssPosAidStatus::FIELD_DESCRIPTOR, id))
            in.receivers[id] = newestOf<df::GnssPosAidStatus>(buffer.get());
    // Here the aiding type is the buffer's id, as the receiver id is above, so a busy source
    // cannot displace the latest summary of another one.
    for (uint8_t type : in.types)
        in.summaries[type] = newestOf<df::AidingMeasurementSummary>(
            store->getBuffer(SET, df::AidingMeasurementSummary::FIELD_DESCRIPTOR, type).get());
    return in;
}

void AidingSummary(Device::NorvDevice* device)
{
    if (!device || !supports(*device, SET, df::AidingMeasurementSummary::FIELD_DESCRIPTOR))
        return;
    const AidingInputs inputs = readAidingInputs(*device);
    // With no aiding types declared, not even the heading is drawn.
    if (inputs.types.empty())
        return;
    ImGui::BeginGroup();
    heading("Aiding Measurements");
    const int columns = aidingColumnCount(inputs);
    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_NoBordersInBody |
                                  ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_NoHostExtendX;
    // A panel narrower than the table has its headers a word a line.
    const char* id = "Monitor View GNSS Data - aiding measurements table";
    const bool wrap = Widget::narrowerThanTable(id);
    if (ImGui::BeginTable(id, columns, flags, Widget::fittedTableSize(id)))
    {
        static const char* const HEADERS[] = {"Type", "Last Updated", "Enabled", "Used",
                                              "Tight Coupling", "Differential", "Integer Fix"};
        static const char* const WRAPPED[] = {"Type", "Last\nUpdated", "Enabled", "Used",
                                              "Tight\nCoupling", "Differential", "Integer\nFix"};
        // `columns` is 4 or 7, so the loop stops before the GNSS headers or uses them all. HEADERS
        // and WRAPPED must keep the same order and length.
        for (int c = 0; c < columns; ++c)
            ImGui::TableSetupColumn(wrap ? WRAPPED[c] : HEADERS[c]);
        ImGui::TableHeadersRow();
        for (const AidingRow& row : aidingRows(inputs, Device::getCurrentTimestamp()))
        {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            if (!row.warnings.empty())
            {
                {
                    Icon icon(20);
                    ImGui::TextColored(RED, "%s", icon_warning2);
                }
                // ImGui's hover test refers to the item drawn last, which is the icon here, so it
                // has to come before the label.
                if (ImGui::IsItemHovered())
                {
                    std::string tip;
                    for (const char* w : row.warnings)
                        tip += tip.empty() ? w : std::string("\n") + w;
                    SetTopMostTooltip("%s", tip.c_str());
                }
                ImGui::SameLine();
                // The glyph in red, the word in the red that text reads in.
                ImGui::TextColored(COLOR_ERROR, "%s", row.label.c_str());
            }
            else
                ImGui::TextUnformatted(row.label.c_str());
            ImGui::TableNextColumn();
            // Static, so the metadata is searched only on first use and not for every row and
            // frame.
            static const std::string towUnit =
                parameterUnit(norv::metadata::MetadataFor<df::AidingMeasurementSummary>::value, "time_of_week");
            // The time of week of the last measurement, not an age.
            char tow[64];
            // snprintf cuts the text at the buffer's size instead of writing past it. Without a
            // summary the age passed below says that nothing was received.
            std::snprintf(tow, sizeof(tow), "TOW %.2f %s", double(row.timeOfWeek), towUnit.c_str());
            TextOutput("", tow, true, freshness(row.received, row.stale));
            ImGui::TableNextColumn();
            lamp(row.enabled);
            ImGui::TableNextColumn();
            lamp(row.used);
            // The cells are drawn only when the table has columns for them. Other rows end after
            // four cells, and the next TableNextRow starts a new row from there, leaving the rest
            // blank.
            if (row.gnssCells && columns == 7)
                for (const Lamp& l : {row.tightCoupling, row.differential, row.integerFix})
                {
                    ImGui::TableNextColumn();
                    lamp(l);
                }
        }
        ImGui::EndTable();
    }
    ImGui::EndGroup();
}

//============================================================================
// dual antenna
//============================================================================

const char* dualAntennaFixText(uint8_t fixType)
{
    // Indexed by the record's type number, so the order counts; numbers above 2 give an empty text
    // through nameAt.
    static const char* const NAMES[] = {"None", "Float", "Fixed"};
    return nameAt(NAMES, fixType);
}

DualAntennaView dualAntennaView(const Latest<df::GnssDualAntennaStatus>& record, double nowMs)
{
    DualAntennaView view;
    // A missing record counts as stale too, so `received` is kept beside it to tell the two cases
    // apart.
    view.stale = !record.value || staleAt(record.timestamp, nowMs);
    view.received = record.value.has_value();
    if (!record.value)
    {
        // The same lamp that lampOf gives for an absent record. The early return leaves the
        // heading, its uncertainty and the text at their defaults.
        view.receiver1 = view.receiver2 = view.offsets = Lamp{false, true, false};
        return view;
    }
    const df::GnssDualAntennaStatus& r = *record.value;
    view.fix = dualAntennaFixText(uint8_t(r.fix_type));
    view.heading = r.heading;
    view.headingUnc = r.heading_unc;
    // One validity covers both the heading and its uncertainty; any nonzero flag value sets it.
    view.valid = r.valid_flags != 0;
    const uint16_t flags = r.status_flags;
    // Each lamp takes one bit. Flags of 0x0005 in a fresh record light receiver 1 and the offsets
    // and leave receiver 2 dark; once the record is stale, all three go off.
    view.receiver1 = lampOf(true, flags, 0x0001, view.stale);
    view.receiver2 = lampOf(true, flags, 0x0002, view.stale);
    view.offsets = lampOf(true, flags, 0x0004, view.stale);
    return view;
}

void DualAntennaStatus() { DualAntennaStatus(currentDevice()); }

void DualAntennaStatus(Device::NorvDevice* device)
{
    if (!device || !supports(*device, SET, df::GnssDualAntennaStatus::FIELD_DESCRIPTOR))
        return;
    ImGui::BeginGroup();
    const DualAntennaView view = dualAntennaView(readLatest<df::GnssDualAntennaStatus>(*device->dataBuffer()),
                                                 Device::getCurrentTimestamp());
    heading("Dual Antenna Status");
    const ImGuiTableFlags flags = ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_NoHostExtendX;
    if (ImGui::BeginTable("Monitor View GNSS Data - Dual Antenna fix info", 2, flags, Widget::fittedTableSize("Monitor View GNSS Data - Dual Antenna fix info")))
    {
        const Freshness age = freshness(view.received, view.stale);
        labelCell("Fix Type");
        {
            // The braces confine the medium font to this one value, so the heading rows below use
            // the normal one.
            auto medium = Application::FontManager::useVariant(Application::FontManager::Medium);
            TextOutput("", view.fix, true, age);
        }
        ImGui::TableNextRow();
        // The unit comes from the metadata and travels behind "##" in the label, as in "TOW:##s"
        // of the status panel. It does not change at run time, so the label is built once.
        static const std::string heading =
            "Heading:##" + parameterUnit(norv::metadata::MetadataFor<df::GnssDualAntennaStatus>::value, "heading");
        static const std::string unc =
            "Unc:##" + parameterUnit(norv::metadata::MetadataFor<df::GnssDualAntennaStatus>::value, "heading_unc");
        NumberOutput(heading.c_str(), view.heading, view.valid, age, true);
        ImGui::TableNextRow();
        NumberOutput(unc.c_str(), view.headingUnc, view.valid, age, true);
        ImGui::EndTable();
    }
    // A table of its own, so the longer lamp labels do not widen the label column of the values
    // above.
    if (ImGui::BeginTable("Monitor View GNSS Data - Dual Antenna fix flags", 2, flags, Widget::fittedTableSize("Monitor View GNSS Data - Dual Antenna fix flags")))
    {
        const std::pair<const char*, Lamp> lamps[] = {{"Rec 1 Data Valid", view.receiver1},
                                                      {"Rec 2 Data Valid", view.receiver2},
                                                      {"Antenna Offsets Valid", view.offsets}};
        for (const auto& [label, l] : lamps)
        {
            labelCell(label);
            lamp(l);
        }
        ImGui::EndTable();
    }
    ImGui::EndGroup();
}

} // namespace Widget::Filter
