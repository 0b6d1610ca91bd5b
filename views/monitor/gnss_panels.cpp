/*
 * Draws the GNSS fix summary and the RTK modem status anew on each call, from the latest records
 * in the current device's data buffer. Summary picks up to two receiver sets from the device's
 * features, then draws a fix table and, on request, a position and velocity table. RTK reads one
 * corrections record and shows it as constellation lamps, a modem state and a tooltip. Plain
 * functions turn raw numbers into words, decimals and flags, and the drawing code places their
 * results. Values older than two seconds are marked stale.
 */
#include "views/monitor/gnss_panels.h"

#include "app/state.h"
#include "app/ui-style/colors.h"
#include "widgets/toolkit/layout.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/placement.h"
#include "app/ui-style/style_class.h"
#include "device/norv_device.h"
#include "protocol/data_gnss.h"
#include "protocol/generated/data_gnss_metadata.h"
#include "widgets/toolkit/metadata_controls.h"
#include "widgets/toolkit/number_input.h"
#include "widgets/toolkit/top_most.h"
#include "protocol/generated/set_numbers.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace Widget::GNSS {

namespace dg = norv::data_gnss;
using Application::FontManager;

namespace {

// Milliseconds, as in the filter panels.
constexpr double STALE_MS = 2000;
constexpr uint8_t RTK_SET = norv::sets::DATA_GNSS3;

bool stale(double timestamp) { return Device::checkTimeout(timestamp, STALE_MS); }

// Asks with field 0, which names no particular field. Where one field matters, the callers below
// put its descriptor in the query instead.
bool supportsSet(const norv::DeviceFeatures& features, uint8_t set)
{
    return features.isSupported(norv::CompositeDescriptor{set, 0});
}

void centredCellText(const char* text)
{
    // Centres within the width left in the cell, so the table must already have moved to that
    // column.
    setCursorToCenterTextX(text, ImGui::GetContentRegionAvail().x, true);
    ImGui::TextUnformatted(text);
}

} // namespace

//============================================================================
// fix summary
//============================================================================

const char* fixTypeName(uint8_t fixType)
{
    static const char* const names[] = {"3D Fix", "2D Fix", "Time Fix", "None", "Invalid", "RTK Float", "RTK Fixed"};
    // The bound check keeps a number past the table from reading outside it: 5 gives "RTK Float",
    // 7 gives an empty string.
    return fixType < 7 ? names[fixType] : "";
}

// The position in the result decides the row's name, "GNSS1" or "GNSS2". A device with both
// DATA_GNSS and DATA_GNSS1 shows the latter in its first row; DATA_GNSS is the fallback. The
// second row has no fallback, and an entry without a value means no row.
std::array<std::optional<uint8_t>, 2> summaryReceiverSets(const norv::DeviceFeatures& features)
{
    std::array<std::optional<uint8_t>, 2> sets;
    if (supportsSet(features, norv::sets::DATA_GNSS1))
        sets[0] = norv::sets::DATA_GNSS1;
    else if (supportsSet(features, norv::sets::DATA_GNSS))
        sets[0] = norv::sets::DATA_GNSS;
    if (supportsSet(features, norv::sets::DATA_GNSS2))
        sets[1] = norv::sets::DATA_GNSS2;
    return sets;
}

void Summary(bool withPositionVelocity)
{
    // The cast gives null both for no device and for a device of another kind, and nothing is
    // drawn then.
    auto* device = dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice());
    if (!device)
        return;
    // Features may be absent. The sets then stay empty, and the fix table shows just its headers.
    const auto features = device->featuresSnapshot();
    std::array<std::optional<uint8_t>, 2> sets;
    if (features)
        sets = summaryReceiverSets(*features);
    const Device::DataBuffer& buffer = *device->dataBuffer();
    const ImGuiTableFlags flags =
        ImGuiTableFlags_NoBordersInBody | ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_NoHostExtendX;

    // A narrow panel keeps its columns whole with narrower padding and, where
    // that is not enough, a header and fix type word a line.
    const ImVec2 padding(2.0f, ImGui::GetStyle().CellPadding.y);
    const bool wrap = Widget::narrowerThanTable("Monitor View GNSS Fix Info Data - table");
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, padding);
    const bool fixTable = ImGui::BeginTable("Monitor View GNSS Fix Info Data - table", 4, flags,
                                            Widget::fittedTableSize("Monitor View GNSS Fix Info Data - table"));
    // The padding is popped whether or not the table opened, which keeps ImGui's style stack
    // balanced. The table has taken its cell padding in BeginTable, so the pop does not alter it.
    ImGui::PopStyleVar();
    if (fixTable)
    {
        {
            auto font = FontManager::useVariant(FontManager::Medium);
            ImGui::TableNextRow();
            // Headers are copied into strings so they can be edited in place: when wrapping, "Pos
            // Uncert." becomes two lines. The empty first header stands over the receiver names.
            for (std::string header : {"", "Fix Type", "SV Count", "Pos Uncert."})
            {
                if (wrap)
                    std::replace(header.begin(), header.end(), ' ', '\n');
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(header.c_str());
            }
        }
        for (size_t row = 0; row < sets.size(); ++row)
        {
            // Skipping a row does not renumber the next: the label comes from the index, so a lone
            // second receiver is still "GNSS2".
            if (!sets[row])
                continue;
            const uint8_t set = *sets[row];
            dg::FixInfo fix;
            dg::PosLlh pos;
            double fixTime = 0, posTime = 0;
            // The two records arrive separately, so either can be present without the other. Both
            // lookups name the receiver's set, which keeps the two receivers' records apart.
            const bool hasFix = buffer.getStoredData(fix, fixTime, set);
            const bool hasPos = buffer.getStoredData(pos, posTime, set);
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::Text("GNSS%zu", row + 1);
            ImGui::TableNextColumn();
            if (!hasFix && !hasPos)
            {
                // A receiver never heard: said once for its row.
                ImGui::TextColored(DARK_GREY, "%s", wrap ? "Not\nreceived" : NOT_RECEIVED);
                SetItemTopMostTooltip("Nothing of this receiver has been received");
                // The last two cells of this row stay blank.
                continue;
            }
            // The fix's words follow its age as the uncertainty beside them does.
            const Freshness fixStale = freshnessOf(hasFix, fixTime, STALE_MS);
            std::string fixType = hasFix ? fixTypeName(uint8_t(fix.fix_type)) : "";
            if (wrap)
                std::replace(fixType.begin(), fixType.end(), ' ', '\n');
            TextOutput("", fixType, true, fixStale);
            ImGui::TableNextColumn();
            const std::string count = hasFix ? std::to_string(unsigned(fix.num_sv)) : "";
            // Without a fix the count is an empty string of no width, so the cell is centred by
            // the width of NOT_RECEIVED.
            setCursorToCenterTextX(hasFix ? count.c_str() : NOT_RECEIVED, ImGui::GetContentRegionAvail().x, true);
            TextOutput("", count, true, fixStale);
            // Static, so the unit is looked up in the metadata at the first draw and reused by
            // both rows and later frames.
            static const std::string accuracy =
                "##" + parameterUnit(norv::metadata::MetadataFor<dg::PosLlh>::value, "horizontal_accuracy");
            NumberOutput(accuracy.c_str(), double(pos.horizontal_accuracy),
                         pos.valid_flags.isSet(dg::PosLlh::ValidFlags::HORIZONTAL_ACCURACY),
                         freshnessOf(hasPos, hasFix ? fixTime : posTime, STALE_MS), true);
        }
        ImGui::EndTable();
    }

    if (!withPositionVelocity)
        return;
    // Where the values do not fit beside their names, each name goes on a
    // row of its own above its values.
    const char* besideId = "Monitor View GNSS Pos/Vel Data Table";
    // The fit is tested against the side-by-side id in both layouts, so the choice does not depend
    // on which one was drawn last. The stacked layout has an id of its own because ImGui keeps a
    // table's state by id, and the column counts differ: one against four.
    const bool above = Widget::narrowerThanTable(besideId);
    const char* id = above ? "Monitor View GNSS Pos/Vel Data Table - names above" : besideId;
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, padding);
    // Above their names the values wrap at the panel's edge, in one cell.
    const bool posTable = ImGui::BeginTable(id, above ? 1 : 4, flags, Widget::fittedTableSize(id));
    ImGui::PopStyleVar();
    if (!posTable)
        return;
    // Draws three numbers under one label, so the pointer must lead to at least three values. The
    // unit is that of the velocity field, which makes this unfit for other quantities as it
    // stands.
    const auto values = [&](const char* label, const auto* numbers, bool valid, Freshness old) {
        ImGui::TableNextRow();
        if (above)
        {
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(label);
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
        }
        static const std::string unit =
            "##" + parameterUnit(norv::metadata::MetadataFor<dg::VelNed>::value, "v");
        NumberOutput(((above ? "" : std::string(label) + " ") + unit).c_str(), numbers, 1, 3, valid, old, !above);
    };
    for (size_t row = 0; row < sets.size(); ++row)
    {
        if (!sets[row])
            continue;
        const uint8_t set = *sets[row];
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        {
            auto font = FontManager::useVariant(FontManager::Medium);
            ImGui::Text("GNSS%zu", row + 1);
        }
        // The features can be dereferenced here: a set has a value just when they were present
        // above.
        if (features->isSupported(norv::CompositeDescriptor{set, dg::PosLlh::FIELD_DESCRIPTOR}))
        {
            dg::PosLlh pos;
            double t = 0;
            const bool stored = buffer.getStoredData(pos, t, set);
            using F = dg::PosLlh::ValidFlags;
            const bool valid = stored && pos.valid_flags.isSet(F::LAT_LON | F::ELLIPSOID_HEIGHT);
            // Without a record the zeros stand in for the values, giving "0.0000000" for the
            // angles and "0.000" for the height before their units. The valid flag and the
            // freshness passed on tell them from a real position.
            const std::array<std::string, 3> llh = stored ? llhTexts(pos.latitude, pos.longitude, pos.ellipsoid_height,
                                                                     pos.horizontal_accuracy, pos.vertical_accuracy)
                                                          : llhTexts(0, 0, 0, 0, 0);
            ImGui::TableNextRow();
            if (above)
            {
                ImGui::TableNextColumn();
                ImGui::TextUnformatted("LLH Pos:");
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
            }
            Widget::FormattedOutput(above ? "" : "LLH Pos: ", llh.data(), 3, valid, freshnessOf(stored, t, STALE_MS), !above);
        }
        if (features->isSupported(norv::CompositeDescriptor{set, dg::VelNed::FIELD_DESCRIPTOR}))
        {
            dg::VelNed vel;
            double t = 0;
            const bool stored = buffer.getStoredData(vel, t, set);
            // The velocity is read from the record just when one was stored; otherwise three zeros
            // are drawn and marked not valid.
            const float ned[3] = {stored ? vel.v[0] : 0.0f, stored ? vel.v[1] : 0.0f, stored ? vel.v[2] : 0.0f};
            values("NED Vel:", ned, stored && vel.valid_flags.isSet(dg::VelNed::ValidFlags::SPEED_3D),
                   freshnessOf(stored, t, STALE_MS));
        }
    }
    ImGui::EndTable();
}

//============================================================================
// RTK modem
//============================================================================

std::array<std::string, 3> llhTexts(double latitude, double longitude, double height, float horizontalAccuracy,
                                    float verticalAccuracy)
{
    // Decimals whose last digit is below `step`, in [lo, hi]; `fallback` without one.
    const auto decimals = [](double step, int lo, int hi, int fallback) {
        // Written as a negated comparison so that NaN takes the fallback too, along with zero,
        // negative and infinite steps.
        if (!(step > 0) || !std::isfinite(step))
            return fallback;
        // The small subtraction keeps exact powers of ten from rounding up a digit: a step of 0.01
        // gives 2 decimals even if the logarithm comes out a hair above 2. A step of 5 gives 0 and
        // is raised to the lower limit.
        return std::clamp(int(std::ceil(-std::log10(step) - 1e-9)), lo, hi);
    };
    const double METRES_PER_DEGREE = 111320.0; // of latitude, and the most of a degree of longitude
    // The accuracy in metres becomes degrees first. For 2 m that is about 0.000018 degrees, so 5
    // decimals; for 0.01 m it is about 0.00000009, so 8. An unusable accuracy gives 7.
    const int angle = decimals(double(horizontalAccuracy) / METRES_PER_DEGREE, 5, 8, 7);
    // A vertical accuracy of 0.02 m gives 2 decimals. The height keeps 1 to 3, and 3 when the
    // accuracy is unusable.
    const int up = decimals(double(verticalAccuracy), 1, 3, 3);
    static const std::vector<std::string> units = valueUnits(norv::metadata::MetadataFor<dg::PosLlh>::value, 3);
    char text[3][48];
    // The size passed to snprintf bounds the text: a longer one would be cut, not written past the
    // buffer.
    std::snprintf(text[0], sizeof text[0], "%.*f %s", angle, latitude, units[0].c_str());
    std::snprintf(text[1], sizeof text[1], "%.*f %s", angle, longitude, units[1].c_str());
    std::snprintf(text[2], sizeof text[2], "%.*f %s", up, height, units[2].c_str());
    return {text[0], text[1], text[2]};
}

// Splits the packed word from the low bits up: state, connection, RSSI, signal quality, tower
// change and alarm bits. 0x02035A48 reads as state 8 "Connected, Streaming", connection 4 "4G",
// RSSI -90, quality 3, tower change 0, and the alarm "Server Timeout".
DongleStatus describeDongleStatus(uint32_t dongle)
{
    static const char* const states[] = {"Modem Off",          "No Network",          "Network Connected",
                                         "Configuring Context", "Activating Context", "Configuring Socket",
                                         "Waiting on Server",   "Connected, Idle",    "Connected, Streaming"};
    static const char* const connections[] = {"No Connection", "N/A", "2G", "3G", "4G", "5G"};
    static const char* const alarms[] = {"NMEA Timout", "Server Timeout", "RTCM Timeout", "Device Out of Range",
                                         "Corrections Unavailable"};
    // The LED's grey, amber and green darkened to 3:1 and more on the panel:
    // a glyph that tells the state must stand out from the page.
    const ImVec4 amber = adjustColor_darker(rgba255(240, 163, 10), 0.7f);
    const ImVec4 green = adjustColor_darker(rgba255(0, 208, 0), 0.7f), blue = rgba255(0, 0, 208);

    DongleStatus status;
    const unsigned state = dongle & 0xF;
    const unsigned connection = (dongle >> 4) & 0xF;
    // Values past the tables show their number (their LED is the connected blue).
    status.state = state < 9 ? states[state] : std::to_string(state);
    // State 0 is grey, 1 amber, 2 to 6 green, and 7 upwards blue.
    status.led = state == 0 ? DARK_GREY : state == 1 ? amber : state <= 6 ? green : blue;
    status.connection = connection < 6 ? connections[connection] : std::to_string(connection);
    const unsigned rssi = (dongle >> 8) & 0xFF;
    // The device's documentation gives the RSSI no unit.
    status.lines.push_back("RSSI: " + std::to_string(-int(rssi)) + " (unit not stated)");
    status.lines.push_back("Signal Quality: " + std::to_string((dongle >> 16) & 0xF));
    status.lines.push_back("Tower Change Indicator: " + std::to_string((dongle >> 20) & 0xF));
    // Bits 24 to 28 match the alarm names in order. Several can be set at once, and each adds its
    // own line after the three fixed ones; one is enough to raise the alarm.
    for (unsigned bit = 0; bit < 5; ++bit)
        if (dongle & (1u << (24 + bit)))
        {
            status.lines.push_back(alarms[bit]);
            status.alarm = true;
        }
    return status;
}

bool correctionsReceived(uint16_t epochStatus, int column)
{
    // Column 0 is bit 2 and column 3 is bit 5: a status of 0x0014 lights columns 0 and 2. The
    // range is tested before the shift, so a column outside the table reads as not received.
    return column >= 0 && column < 4 && (epochStatus & (1u << (2 + column)));
}

std::string latencyText(int column, uint16_t validFlags, float latency)
{
    // Unlike correctionsReceived, the column is not checked here, so it must be 0 to 3.
    const std::string name = RTK_CONSTELLATIONS[column];
    // The valid bits start at bit 4, two above those of the epoch status. A latency of zero or
    // below counts as unknown even when its bit is set.
    if ((validFlags & (1u << (4 + column))) && latency > 0)
    {
        // The unit of the first constellation's latency is used for all four.
        static const std::string unit =
            parameterUnit(norv::metadata::MetadataFor<dg::RtkCorrectionsStatus>::value, "gps_correction_latency");
        return name + " latency = " + formatNumberOutput(latency) + " " + unit;
    }
    return name + " latency unknown";
}

void RTK()
{
    auto* device = dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice());
    if (!device)
        return;
    const auto features = device->featuresSnapshot();
    // The panel stays empty unless the features list this exact field, and also until a first
    // record has been stored.
    if (!features || features->supportedDescriptors.empty() ||
        !features->supportedDescriptors.count(norv::CompositeDescriptor{RTK_SET, dg::RtkCorrectionsStatus::FIELD_DESCRIPTOR}))
        return;
    dg::RtkCorrectionsStatus rtk;
    double t = 0;
    if (!device->dataBuffer()->getStoredData(rtk, t, RTK_SET))
        return;
    // Past its age the modem's words, LED and lamps tell nothing live.
    const bool old = stale(t);

    {
        auto font = FontManager::useVariant(FontManager::Medium);
        ImGui::TextUnformatted("Corrections Received");
    }
    // The order must follow RTK_CONSTELLATIONS, because one column number picks the name, the
    // status bit, the valid bit and the latency.
    const float latencies[4] = {rtk.gps_correction_latency, rtk.glonass_correction_latency,
                                rtk.galileo_correction_latency, rtk.beidou_correction_latency};
    // Columns fit their names: equal shares cut "GLONASS". A narrow padding
    // keeps the four inside a panel that also shows its vertical scrollbar.
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(1, ImGui::GetStyle().CellPadding.y));
    const bool table = ImGui::BeginTable("Monitor View RTK Data - table", 4,
                          ImGuiTableFlags_NoBordersInBody | ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_NoHostExtendX,
                          Widget::fittedTableSize("Monitor View RTK Data - table"));
    ImGui::PopStyleVar();
    if (table)
    {
        ImGui::TableNextRow();
        for (const char* name : RTK_CONSTELLATIONS)
        {
            ImGui::TableNextColumn();
            centredCellText(name);
        }
        ImGui::TableNextRow();
        for (int c = 0; c < 4; ++c)
        {
            ImGui::TableNextColumn();
            {
                Icon icon(20);
                // Measures the glyph that matches the lamp's state, a question mark when stale and
                // a circle otherwise, so the lamp sits under its name.
                setCursorToCenterTextX(old ? icon_question4 : icon_circle, ImGui::GetContentRegionAvail().x, true);
            }
            // The hover test after this asks about the last item drawn, so nothing may be drawn
            // between them. A stale lamp gets no latency text.
            LampOutput(correctionsReceived(rtk.epoch_status, c), old, GREEN);
            if (!old && ImGui::IsItemHovered())
                SetTopMostTooltip("%s", latencyText(c, rtk.valid_flags, latencies[c]).c_str());
        }
        ImGui::EndTable();
    }

    const DongleStatus status = describeDongleStatus(rtk.dongle_status);
    // An alarm in a stale record does not show the warning glyph: the plain info glyph takes its
    // place.
    const char* glyph = status.alarm && !old ? icon_notification2 : icon_info4;
    float glyphWidth = 0;
    {
        // The glyph is drawn last but measured now, at the size of 30 used below, because the
        // state's wrap position depends on its width.
        Icon icon(20);
        auto size = FontManager::useSize(30);
        glyphWidth = ImGui::CalcTextSize(glyph).x;
    }
    // Each label takes its own width (a shared label column would push the
    // state past a narrow panel's edge), and the state wraps short of the
    // panel's visible edge less the status glyph's room: it reads whole
    // without scrolling sideways.
    const float wrapAt = ImGui::GetWindowContentRegionMax().x - glyphWidth - ImGui::GetStyle().ItemSpacing.x;
    // The outer group spans the text and the glyph. The inner one holds the text alone, so that
    // its height can be read afterwards.
    ImGui::BeginGroup();
    ImGui::BeginGroup();
    ImGui::TextUnformatted("State: ");
    ImGui::SameLine();
    // The row's top is kept because centring the small LED moves the cursor down; it is set back
    // before the state is written, which keeps the text level with its label.
    const float top = ImGui::GetCursorPosY(), line = ImGui::GetTextLineHeight();
    // The LED leads the state, so a wrapped state never pushes it out of sight.
    {
        Icon icon(20);
        auto size = FontManager::useSize(10);
        setCursorToCenterTextY(icon_circle, line);
        ImGui::TextColored(old ? DARK_GREY : status.led, "%s", icon_circle);
    }
    if (ImGui::IsItemHovered())
        SetTopMostTooltip("%s", old ? "Modem LED State: data is stale" : "Modem LED State");
    ImGui::SameLine();
    ImGui::SetCursorPosY(top);
    ImGui::PushTextWrapPos(wrapAt);
    TextOutput("", status.state, true, old);
    ImGui::PopTextWrapPos();
    ImGui::TextUnformatted("Connection: ");
    ImGui::SameLine(0, 0);
    TextOutput("", status.connection, true, old);
    ImGui::EndGroup();
    // Must directly follow EndGroup, when the group itself is the last item and its size is the
    // one returned.
    const float tableHeight = ImGui::GetItemRectSize().y;
    ImGui::SameLine();
    ImGui::BeginGroup();
    {
        Icon icon(20);
        auto size = FontManager::useSize(30);
        // Centres the glyph in the width left beside the text and over the text's full height, so
        // it stays in the middle when the state wraps.
        setCursorToCenterText(glyph, ImVec2(ImGui::GetContentRegionAvail().x, tableHeight), true);
        ImGui::TextColored(status.alarm && !old ? adjustColor_darker(ORANGE, 0.75f) : DARK_GREY, "%s", glyph);
    }
    if (ImGui::IsItemHovered())
    {
        // Pushed before the tooltip opens and popped after it, also when it does not open, so the
        // stack stays even.
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 2));
        if (BeginTopMostTooltip())
        {
            // The tooltip lists the lines in the order describeDongleStatus added them, the alarms
            // last.
            for (const std::string& line : status.lines)
                ImGui::TextUnformatted(line.c_str());
            ImGui::EndTooltip();
        }
        ImGui::PopStyleVar();
    }
    ImGui::EndGroup();
    ImGui::EndGroup();
}

} // namespace Widget::GNSS
