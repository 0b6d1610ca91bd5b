/*
 * Draws editable number fields and read-only outputs. Each single-field NumberInput sets the
 * record's number type, hands a double to detail::drawNumberField and stores the result when an
 * edit was accepted. Between frames the record carries the edit text, whether the field is active,
 * and any refused text with the value it was typed over. The limit setters update limits, format
 * and error message together, because the message is built in advance. Numeric, count and
 * formatted outputs are turned into strings first and share outputRow, which handles label, line
 * breaks, unit and the marks for stale, invalid or absent data.
 */
#include "widgets/toolkit/number_input.h"

#include "app/ui-style/colors.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/style_class.h"
#include "app/units.h"
#include "device/norv_device.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/top_most.h"

#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <unordered_map>

namespace Widget {

namespace {

constexpr const char* INFINITY_TEXT = "\u221e";

std::string splitBefore(const std::string& label)
{
    const auto pos = label.find("##");
    return pos == std::string::npos ? label : label.substr(0, pos);
}

// In these labels the part after "##" is the unit: "Speed##m/s" splits into "Speed" and "m/s".
// Without "##" the unit is empty.
std::string splitAfter(const std::string& label)
{
    const auto pos = label.find("##");
    return pos == std::string::npos ? std::string() : label.substr(pos + 2);
}

} // namespace

std::string NumberInputState::displayLabel() const
{
    return splitBefore(label);
}

std::string NumberInputState::unitText() const
{
    return splitAfter(label);
}

// As an integer, 3.9 gives "3" and 1e19 gives "1e+19". With "%.3lf", 1e-4 first prints as "0.000",
// which holds nothing but zeros and a point, so it is printed again as "0.0001"; a true 0 keeps
// "0.000".
std::string NumberInputState::formatValue(double value) const
{
    char buffer[64];
    if (integer)
    {
        // Whole-number inputs show the value truncated; out-of-range and NaN
        // values are shown as they are rather than converted.
        if (std::isfinite(value) && std::fabs(value) < 9.0e18)
            std::snprintf(buffer, sizeof(buffer), "%lld", static_cast<long long>(value));
        else
            std::snprintf(buffer, sizeof(buffer), "%g", value);
    }
    else
    {
        // The format must take one double. setFormat stores "%d" only together with integer set to
        // true, and that case has been handled above.
        std::snprintf(buffer, sizeof(buffer), format.c_str(), value);
        // A small number the fixed format shows as zero (1e-4 in "%.3lf")
        // is shown as it is, not as a value it is not.
        const bool showsZero = std::string_view(buffer).find_first_not_of("-0.") == std::string_view::npos;
        if (value != 0.0 && std::isfinite(value) && showsZero)
            std::snprintf(buffer, sizeof(buffer), "%g", value);
    }
    return buffer;
}

// Zero or fewer decimals makes this a whole-number field, which affects reading as well as
// display, since drawNumberField passes the integer flag on to the reader. Three decimals give
// "%.3lf".
void NumberInputState::setFormat(int decimals)
{
    if (decimals <= 0)
    {
        integer = true;
        format = "%d";
    }
    else
    {
        integer = false;
        format = "%." + std::to_string(decimals) + "lf";
    }
}

// Counts digits after the point, like setFormat, but 0 gives "%.0lf" and the field still accepts
// fractions.
void NumberInputState::setSignificantDigits(int decimals)
{
    integer = false;
    format = "%." + std::to_string(std::max(0, decimals)) + "lf";
}

// The message is stored, not built when shown, so it has to be rebuilt after a change to limits,
// format or label. The label "Rate##Hz" with whole-number limits 1 to 200 gives "Rate value must
// be in range [1, 200] Hz".
void NumberInputState::rebuildMessage()
{
    const std::string name = displayLabel();
    if (lowKind == NONE && highKind == NONE)
    {
        invalidMessage.clear();
        return;
    }
    char buffer[256];
    if (lowKind == NOT_EQUAL || highKind == NOT_EQUAL)
    {
        // A text given with the limit stands in for the formatted number; this holds for the range
        // message below too.
        const std::string value = !m_lowText.empty() ? m_lowText : formatValue(low);
        const std::string unit = unitText();
        std::snprintf(buffer, sizeof(buffer), "%s value cannot be %s%s%s", name.c_str(), value.c_str(),
            unit.empty() ? "" : " ", unit.c_str());
        invalidMessage = buffer;
        return;
    }
    // A side without a limit reads as infinity and gets a round bracket, as its kind is not
    // INCLUSIVE: greater than 0 gives "(0, ∞)".
    const std::string lowText = lowKind == NONE ? std::string("-") + INFINITY_TEXT
        : !m_lowText.empty()                    ? m_lowText
                                                : formatValue(low);
    const std::string highText = highKind == NONE ? std::string(INFINITY_TEXT)
        : !m_highText.empty()                     ? m_highText
                                                  : formatValue(high);
    // The range in the unit the field shows.
    const std::string unit = unitText();
    std::snprintf(buffer, sizeof(buffer), "%s value must be in range %s%s, %s%s%s%s", name.c_str(),
        lowKind == INCLUSIVE ? "[" : "(", lowText.c_str(), highText.c_str(), highKind == INCLUSIVE ? "]" : ")",
        unit.empty() ? "" : " ", unit.c_str());
    invalidMessage = buffer;
}

// A null text means that the message shows the formatted limit instead.
void NumberInputState::setInclusiveLimits(double lowValue, double highValue, int decimals, const char* lowText,
    const char* highText)
{
    lowKind = INCLUSIVE;
    highKind = INCLUSIVE;
    low = lowValue;
    high = highValue;
    m_lowText = lowText ? lowText : "";
    m_highText = highText ? highText : "";
    // Must come before rebuildMessage, which prints the limits in this format.
    setFormat(decimals);
    rebuildMessage();
}

void NumberInputState::setGreaterThanLowLimit(double lowValue, int decimals, const char* text)
{
    lowKind = EXCLUSIVE;
    // The number in high stays as it was, but validate ignores it while the kind is NONE.
    highKind = NONE;
    low = lowValue;
    m_lowText = text ? text : "";
    m_highText.clear();
    setFormat(decimals);
    rebuildMessage();
}

// Differs from setGreaterThanLowLimit in that the limit itself is accepted.
void NumberInputState::setGreaterThanEqualToLowLimit(double lowValue, int decimals, const char* text)
{
    lowKind = INCLUSIVE;
    highKind = NONE;
    low = lowValue;
    m_lowText = text ? text : "";
    m_highText.clear();
    setFormat(decimals);
    rebuildMessage();
}

void NumberInputState::setLessThanHighLimit(double highValue, int decimals, const char* text)
{
    lowKind = NONE;
    highKind = EXCLUSIVE;
    high = highValue;
    m_lowText.clear();
    m_highText = text ? text : "";
    setFormat(decimals);
    rebuildMessage();
}

void NumberInputState::setNotEqualToLimits(double value, int decimals, const char* text)
{
    // Both sides carry the same forbidden value, so low and high agree whichever one is read.
    lowKind = NOT_EQUAL;
    highKind = NOT_EQUAL;
    low = value;
    high = value;
    m_lowText = text ? text : "";
    m_highText = m_lowText;
    setFormat(decimals);
    rebuildMessage();
}

// The kind of the limit is kept, so on a side set to NONE the new number has no effect on
// validation.
void NumberInputState::updateLowLimit(double value, int decimals)
{
    low = value;
    setFormat(decimals);
    rebuildMessage();
}

void NumberInputState::updateHighLimit(double value, int decimals)
{
    high = value;
    setFormat(decimals);
    rebuildMessage();
}

// Judges in a fixed order: number type, then the caller's check, then the record's own check, then
// the limits. The first check function present decides alone, and the limits are not consulted
// after it. The verdict is stored in valid as well as returned.
bool NumberInputState::validate(double value, const CheckFunction& checkFn)
{
    // NaN is left to the limits, as before any type was known.
    if (!std::isnan(value) && !type.holds(value))
        return valid = false;
    if (checkFn)
        return valid = checkFn(value, userData);
    if (check)
        return valid = check(value, userData);
    // NaN fails an inclusive or exclusive limit, because those comparisons are false for it, but
    // passes NOT_EQUAL and a side without limit.
    bool ok = true;
    switch (lowKind)
    {
    case INCLUSIVE: ok = value >= low; break;
    case EXCLUSIVE: ok = value > low; break;
    case NOT_EQUAL: ok = value != low; break;
    default: break;
    }
    if (ok)
    {
        switch (highKind)
        {
        case INCLUSIVE: ok = value <= high; break;
        case EXCLUSIVE: ok = value < high; break;
        case NOT_EQUAL: ok = value != high; break;
        default: break;
        }
    }
    return valid = ok;
}

namespace {

// With limitsHold, text that reads well but breaks the limits is also filed as OUT_OF_TYPE, so the
// limits message is preferred there. The pointer may lead into invalidMessage and holds until that
// string changes.
const char* rejectedMessage(const NumberInputState& state, NumberRead read)
{
    if (read == NumberRead::NOT_A_NUMBER)
        return "Not a number: digits, a point and an exponent (1.5e-3) only";
    if (state.limitsHold && !state.invalidMessage.empty())
        return state.invalidMessage.c_str();
    return state.type.integer || state.integer ? "Not a whole number this field can hold"
                                               : "Not a number this field can hold";
}

} // namespace

namespace detail {

// Returns true just in the frame in which an edit is accepted; in all other frames value is left
// untouched.
bool drawNumberField(NumberInputState& state, double& value, const NumberInputState::CheckFunction& check,
    bool inTable, bool showLabel, const std::string& unit)
{
    // The record's address is the field's identity, which lets every field use the label
    // "##value". A record that moved in memory would lose the focus of its field.
    ImGui::PushID(&state);
    const std::string name = state.displayLabel();
    if (showLabel && !name.empty())
    {
        if (inTable)
            ImGui::TableNextColumn();
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(name.c_str());
        if (!inTable)
            ImGui::SameLine();
    }
    if (inTable)
        ImGui::TableNextColumn();

    // Worked on as a copy, so that state.type stays as the calling overload set it.
    NumberType type = state.type;
    type.integer |= state.integer;
    // A value changed elsewhere (read from the device, a default) replaces
    // refused text; it is compared bit for bit, so NaN counts as unchanged.
    if (!state.rejectedText.empty() && !(value == state.rejectedOver) &&
        !(std::isnan(value) && std::isnan(state.rejectedOver)))
        state.rejectedText.clear();
    // editing holds the result of the previous frame. While the field is inactive its text is
    // refreshed from value each frame; during an edit it must be left alone, or the typed text
    // would be overwritten.
    if (!state.editing)
    {
        state.editValue = value;
        state.editText  = state.rejectedText.empty() ? state.formatValue(value) : state.rejectedText;
    }
    NumberRead read = NumberRead::OK;
    if (state.editing)
    {
        double typed = 0.0;
        // Text that cannot be read leaves editValue at its last readable number, and read carries
        // the error on.
        read = readNumber(state.editText, type, &typed);
        if (read == NumberRead::OK)
            state.editValue = typed;
    }
    else if (!state.rejectedText.empty())
        read = state.rejectedAs;
    // validate stands first so that it runs whatever read says. It writes state.valid itself, so
    // the combined result is stored again on the next line.
    const bool ok = state.validate(state.editValue, check) && read == NumberRead::OK;
    state.valid = ok;
    if (!ok)
        ImGui::PushStyleColor(ImGuiCol_Text, COLOR_ERROR);
    // The unit ends a little short of the cell's edge, not on its clip.
    const float unitWidth =
        unit.empty() ? 0.0f : ImGui::CalcTextSize(unit.c_str()).x + ImGui::GetStyle().ItemSpacing.x + 2.0f;
    // With 200 available, a unit 20 wide and spacing 8, the field gets 200 - 30 = 170. It does not
    // shrink below 40, even if the unit then runs past the edge.
    ImGui::SetNextItemWidth(state.width > 0.0f ? state.width
                                               : std::max(40.0f, ImGui::GetContentRegionAvail().x - unitWidth));
    // No character filter: what is typed stays in the field as typed, and
    // the reader judges it (a filter dropped the "e" of "1e-4").
    ImGui::InputText("##value", &state.editText, ImGuiInputTextFlags_AutoSelectAll);
    // Has to follow the input directly, while that is still the last item.
    if (!state.itemKey.empty())
        View::noteItem(state.itemKey.c_str());
    state.editing = ImGui::IsItemActive();
    // True for the one frame in which the field loses focus after its text was changed. It has to
    // be asked before the unit is drawn, which becomes the last item.
    const bool committed = ImGui::IsItemDeactivatedAfterEdit();
    if (!ok)
        ImGui::PopStyleColor();
    if (!ok && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
    {
        // A reading error explains more than the limits do, so it comes first.
        const char* text = read != NumberRead::OK ? rejectedMessage(state, read)
            : state.invalidMessage.empty()        ? "Value is out of range"
                                                  : state.invalidMessage.c_str();
        SetTopMostTooltip("%s", text);
    }
    if (!unit.empty())
    {
        ImGui::SameLine();
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(unit.c_str());
    }
    ImGui::PopID();
    if (!committed)
        return false;
    state.editing = false;
    double typed  = 0.0;
    // Read again, because InputText may have changed the text since it was judged at the top of
    // this frame.
    read = readNumber(state.editText, type, &typed);
    // With limitsHold a number outside the limits is refused like unreadable text. Without it the
    // number is stored in value and merely marked invalid.
    if (read == NumberRead::OK && state.limitsHold && !state.validate(typed, check))
        read = NumberRead::OUT_OF_TYPE;
    if (read != NumberRead::OK)
    {
        // The refused text stays visible in later frames until value differs from rejectedOver or
        // a new entry is accepted.
        state.rejectedText = state.editText;
        state.rejectedOver = value;
        state.rejectedAs   = read;
        state.valid        = false;
        return false;
    }
    state.rejectedText.clear();
    value = typed;
    // state.valid still describes the text as it was before this frame's input, so it is brought
    // up to date for callers that ask right after the commit.
    state.validate(value, check);
    return true;
}

} // namespace detail

bool NumberInput(NumberInputState& state, double& value, const NumberInputState::CheckFunction& check, bool inTable,
    bool showLabel)
{
    state.type = NumberType::ofDouble();
    return detail::drawNumberField(state, value, check, inTable, showLabel, state.unitText());
}

bool NumberInput(NumberInputState& state, float& value, const NumberInputState::CheckFunction& check, bool inTable,
    bool showLabel)
{
    state.type = NumberType::ofFloat();
    // The field edits a double copy, and the float is written back after an accepted edit alone,
    // so merely drawing it does not alter it.
    double entered = value;
    if (!detail::drawNumberField(state, entered, check, inTable, showLabel, state.unitText()))
        return false;
    value = static_cast<float>(entered);
    return true;
}

// The unit beside the field comes from the measurement, while the range message still uses the one
// in the label.
bool NumberInput(NumberInputState& state, Utility::UnitMeasurement& measurement,
    const NumberInputState::CheckFunction& check, bool inTable, bool showLabel)
{
    double value = measurement.value();
    state.type = NumberType::ofDouble();
    if (!detail::drawNumberField(state, value, check, inTable, showLabel, measurement.abbreviation()))
        return false;
    measurement.setValue(value);
    return true;
}

// True means that the table is open and the caller must call EndTable. states holds rows * columns
// records, row by row: with 3 columns, row 1 and column 2 is index 5.
bool initializeNumberInputTable(NumberInputState* states, int rows, int columns, bool showLabels)
{
    if (!states || rows <= 0 || columns <= 0)
        return false;
    char id[64];
    std::snprintf(id, sizeof(id), "##table_%p", static_cast<void*>(states));
    // A label takes a column of its own, so 3 fields per row need 6 table columns.
    const int tableColumns = columns * (showLabels ? 2 : 1);
    if (!ImGui::BeginTable(id, tableColumns, ImGuiTableFlags_SizingStretchProp, states[0].outerSize))
        return false;
    for (int c = 0; c < columns; ++c)
    {
        if (showLabels)
        {
            // The label column is fixed at its widest label, which leaves the remaining width to
            // the inputs.
            float widest = 0.0f;
            for (int r = 0; r < rows; ++r)
                widest = std::max(widest, ImGui::CalcTextSize(states[r * columns + c].displayLabel().c_str()).x);
            ImGui::TableSetupColumn("##label", ImGuiTableColumnFlags_WidthFixed, widest);
        }
        ImGui::TableSetupColumn("##input", ImGuiTableColumnFlags_WidthStretch);
    }
    return true;
}

bool NumberInput(NumberInputState* states, const std::vector<Utility::UnitMeasurement*>& measurements, int rows,
    int columns, const NumberInputState::CheckFunction& check, bool showLabels)
{
    // Checked before the table is begun, so this return leaves nothing open. The product is formed
    // in size_t, not int.
    if (rows <= 0 || columns <= 0 || measurements.size() < static_cast<size_t>(rows) * columns)
        return false;
    if (!initializeNumberInputTable(states, rows, columns, showLabels))
        return false;
    bool changed = false;
    for (int r = 0; r < rows; ++r)
    {
        ImGui::TableNextRow();
        for (int c = 0; c < columns; ++c)
        {
            const int i = r * columns + c;
            // The |= evaluates the call every time, so the remaining fields are still drawn after
            // one has changed.
            if (measurements[i])
                changed |= NumberInput(states[i], *measurements[i], check, true, showLabels);
            else
            {
                // A null entry still uses up its cells, which keeps the fields after it in their
                // columns.
                if (showLabels)
                    ImGui::TableNextColumn();
                ImGui::TableNextColumn();
            }
        }
    }
    ImGui::EndTable();
    return changed;
}

bool NumberInput(NumberInputState* states, float* values, int rows, int columns,
    const NumberInputState::CheckFunction& check, bool showLabels)
{
    if (!values || !initializeNumberInputTable(states, rows, columns, showLabels))
        return false;
    bool changed = false;
    for (int r = 0; r < rows; ++r)
    {
        ImGui::TableNextRow();
        for (int c = 0; c < columns; ++c)
        {
            const int i = r * columns + c;
            changed |= NumberInput(states[i], values[i], check, true, showLabels);
        }
    }
    ImGui::EndTable();
    return changed;
}

// Makes a default record on first use and keeps it until the program ends. References into an
// unordered_map survive later insertions, so the address that drawNumberField uses as its ID stays
// the same.
NumberInputState& numberInputStateFor(ImGuiID id)
{
    static std::unordered_map<ImGuiID, NumberInputState> states;
    return states[id];
}

// An empty array counts as valid.
bool allNumberInputsValid(const NumberInputState* states, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (!states[i].isValid())
            return false;
    return true;
}

std::string formatNumberOutput(double value)
{
    // Avoids "-0.000" for a value such as -0.0004, but 0.0007 also shows as "0.000" instead of
    // rounding up. NaN fails the comparison and is printed as it is.
    if (std::fabs(value) < 0.001)
        value = 0.0;
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%0.3f", value);
    return buffer;
}

const char NOT_RECEIVED[] = "Not received";

Freshness freshnessOf(bool received, double timestamp, double staleMs)
{
    // Decided first, so the timestamp of a record that has not arrived is not looked at.
    if (!received)
        return Freshness::never();
    return Freshness(Device::checkTimeout(timestamp, staleMs));
}

// Paints a note over the item drawn last, so it must be called right after that item. It goes
// straight to the draw list and takes up no room in the layout.
void ModelAgeMark(Freshness age)
{
    if (!age.stale())
        return;
    const char* text = age.received() ? "Data is stale: the model holds the last attitude received" : NOT_RECEIVED;
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    // Two paddings are kept free on either side: an item 200 wide with padding 4 leaves 184 for
    // the text, and the white box reaches one padding beyond it.
    const float wrap = std::max(1.0f, max.x - min.x - 4 * pad.x);
    const ImVec2 size = ImGui::CalcTextSize(text, nullptr, false, wrap);
    const ImVec2 at(min.x + 2 * pad.x, min.y + 2 * pad.y);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // The box is added before the text because later draw commands cover earlier ones.
    dl->AddRectFilled(ImVec2(at.x - pad.x, at.y - pad.y), ImVec2(at.x + size.x + pad.x, at.y + size.y + pad.y),
                      ImGui::ColorConvertFloat4ToU32(WHITE));
    dl->AddText(ImGui::GetFont(), ImGui::GetFontSize(), at, ImGui::ColorConvertFloat4ToU32(DARK_GREY), text, nullptr,
                wrap);
}

namespace {

// A value in its stale, invalid or plain style.
void drawMarked(const std::string& text, bool valid, bool stale)
{
    // Stale is tested before invalid, so a value that is both gets the stale mark alone.
    if (stale)
    {
        ImGui::TextColored(DARK_GREY, "%s", text.c_str());
        ImGui::SameLine();
        {
            Icon icon(16);
            ImGui::TextColored(DARK_GREY, "%s", icon_question);
        }
        SetItemTopMostTooltip("Data is stale");
    }
    else if (!valid)
    {
        ImGui::TextColored(COLOR_ERROR, "%s", text.c_str());
        ImGui::SameLine();
        {
            Icon icon(16);
            ImGui::TextColored(COLOR_ERROR, "%s", icon_warning2);
        }
        SetItemTopMostTooltip("Data is marked invalid");
    }
    else
    {
        ImGui::TextUnformatted(text.c_str());
    }
}

// In place of the values of a record that never came.
void drawNotReceived(bool inTable)
{
    // One cell stands for the whole row, however many values it would have had.
    if (inTable)
        ImGui::TableNextColumn();
    ImGui::TextColored(DARK_GREY, "%s", NOT_RECEIVED);
    SetItemTopMostTooltip("No data of this kind has been received");
}

void drawOutputValue(const std::string& text, bool valid, bool stale, bool inTable)
{
    // An empty text is allowed: text[0] then reads the terminating zero, which is not a minus.
    if (inTable)
        ImGui::TableNextColumn();
    // Keep the digits of positive and negative values in one column.
    if (text[0] != '-')
        ImGui::SetCursorPosX(ImGui::GetCursorPosX() + ImGui::CalcTextSize("-").x);
    drawMarked(text, valid, stale);
}

void drawOutputLabel(const char* label, bool inTable)
{
    // A null label counts as empty. Without a name no cell is used, so in a table the value moves
    // into the label's place.
    const std::string name = splitBefore(label ? label : "");
    if (inTable)
    {
        if (!name.empty())
        {
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(name.c_str());
        }
    }
    else if (!name.empty())
    {
        ImGui::TextUnformatted(name.c_str());
        ImGui::SameLine();
    }
}

// The visible right edge of the window drawn in.
float visibleRight() { return ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x; }

// The unit right after the value drawn last; on the next line where it would
// pass the window's visible edge (a stale or invalid mark takes room too).
void drawOutputUnit(const char* label)
{
    const std::string unit = splitAfter(label ? label : "");
    if (unit.empty())
        return;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    // Both sides are screen coordinates. A value ending at 250, spacing 8 and a unit 20 wide come
    // to 278, which fits a right edge of 300.
    if (ImGui::GetItemRectMax().x + spacing + ImGui::CalcTextSize(unit.c_str()).x <= visibleRight())
        ImGui::SameLine();
    ImGui::TextUnformatted(unit.c_str());
}

// Beside the value drawn last when `next` (and `unit` after it) fits
// inside the window's visible edge, else on a line of its own: a narrow
// panel wraps a row of values, never cuts it.
void besideIfFits(const std::string& next, const std::string& unit, bool marked)
{
    const ImGuiStyle& style = ImGui::GetStyle();
    // The minus width covers the indent that drawOutputValue gives to values without a sign, so
    // the estimate is not too small for them.
    float need = ImGui::CalcTextSize("-").x + ImGui::CalcTextSize(next.c_str()).x;
    if (marked) // the stale or invalid mark after the value
        need += style.ItemSpacing.x + ImGui::GetFontSize();
    if (!unit.empty())
        need += style.ItemSpacing.x + ImGui::CalcTextSize(unit.c_str()).x;
    if (ImGui::GetItemRectMax().x + style.ItemSpacing.x + need <= visibleRight())
        ImGui::SameLine();
}

// A row of values: each beside the one before where it fits, the unit after
// the last one, on its line (inside the group: after it, the unit would go
// beside the group's first line).
void outputRow(const char* label, const std::vector<std::string>& texts, bool valid, Freshness age, bool inTable)
{
    if (texts.empty())
        return;
    drawOutputLabel(label, inTable);
    if (!age.received())
    {
        drawNotReceived(inTable);
        return;
    }
    // In a table each value has a cell of its own: a group across the cells
    // would reset the label cell's measured width, and a fitted column would
    // shrink to nothing and cut its label.
    if (!inTable)
        ImGui::BeginGroup();
    const std::string unit = splitAfter(label ? label : "");
    for (size_t i = 0; i < texts.size(); ++i)
    {
        // The unit is counted with the last value only, since it is drawn after that one.
        if (i > 0 && !inTable)
            besideIfFits(texts[i], i + 1 == texts.size() ? unit : "", age.stale() || !valid);
        drawOutputValue(texts[i], valid, age.stale(), inTable);
    }
    drawOutputUnit(label);
    if (!inTable)
        ImGui::EndGroup();
}

// Flattens a matrix row by row into one sequence: 2 by 3 gives six values in a line. Line breaks
// then come from the space available, or from the cells in a table, not from rows.
template <typename T>
void outputArray(const char* label, const T* values, int rows, int columns, bool valid, Freshness age, bool inTable)
{
    if (!values || rows <= 0 || columns <= 0)
        return;
    std::vector<std::string> texts;
    for (int i = 0; i < rows * columns; ++i)
        texts.push_back(formatNumberOutput(static_cast<double>(values[i])));
    outputRow(label, texts, valid, age, inTable);
}

} // namespace

void NumberOutput(const char* label, double value, bool valid, Freshness age, bool inTable)
{
    outputRow(label, {formatNumberOutput(value)}, valid, age, inTable);
}

// Printed as a whole number, so 5 shows as "5" where NumberOutput would show "5.000".
void CountOutput(const char* label, unsigned long long count, bool valid, Freshness age, bool inTable)
{
    outputRow(label, {std::to_string(count)}, valid, age, inTable);
}

void NumberOutput(const char* label, const float* values, int rows, int columns, bool valid, Freshness age, bool inTable)
{
    outputArray(label, values, rows, columns, valid, age, inTable);
}

void NumberOutput(const char* label, const double* values, int rows, int columns, bool valid, Freshness age,
    bool inTable)
{
    outputArray(label, values, rows, columns, valid, age, inTable);
}

// Unlike outputRow, this draws no unit from the label and leaves no space for a minus sign.
void TextOutput(const char* label, const std::string& text, bool valid, Freshness age, bool inTable)
{
    drawOutputLabel(label, inTable);
    if (!age.received())
    {
        drawNotReceived(inTable);
        return;
    }
    if (inTable)
        ImGui::TableNextColumn();
    drawMarked(text, valid, age.stale());
}

void LampOutput(bool on, Freshness age, const ImVec4& onColor)
{
    {
        Icon icon(20);
        const char* glyph = age.stale() ? icon_question4 : icon_circle;
        // A stale lamp is drawn unlit even when on is true, so an old state cannot pass for a
        // current one.
        ImGui::TextColored(on && !age.stale() ? onColor : UNLIT_GREY, "%s", glyph);
    }
    // Asked before stale, so data that has not arrived gets its own explanation.
    if (!age.received())
        SetItemTopMostTooltip("No data of this kind has been received");
    else if (age.stale())
        SetItemTopMostTooltip("Data is stale");
}

// The texts are shown as the caller formatted them, with the same wrapping and marks as numbers.
void FormattedOutput(const char* label, const std::string* texts, int count, bool valid, Freshness age, bool inTable)
{
    if (!texts || count <= 0)
        return;
    outputRow(label, std::vector<std::string>(texts, texts + count), valid, age, inTable);
}

} // namespace Widget
