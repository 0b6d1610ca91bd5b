// Validated number inputs and read-only number outputs. The number belongs to
// the caller; the state holds format, limits, label and the last validity.
#pragma once

#include "widgets/toolkit/number_reader.h"

#include <imgui.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Utility {
class UnitMeasurement;
}

namespace Widget {

class NumberInputState
{
public:
    enum LimitKind : int { NONE = 0, INCLUSIVE = 1, EXCLUSIVE = 2, NOT_EQUAL = 3 };
    using CheckFunction = std::function<bool(double value, void* userData)>;

    NumberInputState() = default;
    explicit NumberInputState(std::string label_) : label(std::move(label_)) {}

    bool valid = true;
    std::string format = "%.3lf";
    bool integer = false;
    int lowKind = NONE;
    int highKind = NONE;
    double low = 0.0;
    double high = 0.0;
    ImVec2 outerSize = ImVec2(0, 0);
    // Before "##": the label shown; after it: the unit, for plain numbers.
    std::string label;
    CheckFunction check;
    void* userData = nullptr;
    std::string invalidMessage;
    // What the stored type holds (set by the typed NumberInput): a value
    // beyond it is invalid whatever the limits say, and typed text that is
    // not a number of it is never stored.
    NumberType type;
    // The field's width; 0 fills the space left (less the unit).
    float width = 0.0f;
    // The limits are the field's range (a count that 0 would switch off):
    // a number beyond them is refused like text, not written.
    bool limitsHold = false;
    // When set, the field's place is recorded under it for the item
    // locator (tests drive the field by this name).
    std::string itemKey;

    bool isValid() const { return valid; }

    void setInclusiveLimits(double lowValue, double highValue, int decimals, const char* lowText = nullptr,
        const char* highText = nullptr);
    void setGreaterThanLowLimit(double lowValue, int decimals, const char* text = nullptr);
    void setGreaterThanEqualToLowLimit(double lowValue, int decimals, const char* text = nullptr);
    void setLessThanHighLimit(double highValue, int decimals, const char* text = nullptr);
    void setNotEqualToLimits(double value, int decimals, const char* text = nullptr);
    void updateLowLimit(double value, int decimals);
    void updateHighLimit(double value, int decimals);
    void setSignificantDigits(int decimals);

    // With `checkFn`, or else the state's own check, the result is the
    // function's; otherwise the low and then the high limit (NaN fails every
    // comparison except "not equal"). Stores and returns the valid flag.
    bool validate(double value, const CheckFunction& checkFn = {});

    // The value as the input shows it (truncated for whole-number inputs).
    std::string formatValue(double value) const;
    // Text before "##" / after it.
    std::string displayLabel() const;
    std::string unitText() const;

    // Editing copy while the field is active (the caller's value changes only
    // on commit).
    double editValue = 0.0;
    bool editing = false;
    std::string editText;
    // Text committed that the field's type cannot hold: shown (red) instead
    // of the value, which it left alone, until the value changes or a
    // number is committed.
    std::string rejectedText;
    double rejectedOver = 0.0;
    NumberRead rejectedAs = NumberRead::OK;

private:
    void setFormat(int decimals);
    void rebuildMessage();
    std::string m_lowText;
    std::string m_highText;
};

namespace detail {
// The field, edited as text read by readNumber for the state's type.
bool drawNumberField(NumberInputState& state, double& value, const NumberInputState::CheckFunction& check,
    bool inTable, bool showLabel, const std::string& unit);
}

// One double. Returns true only when the user committed a number (Enter, or
// leaving the field after a change); the value is then written even when it
// breaks the limits, and the state's valid flag says so. Committed text that
// is not a number of the field's type is never written: the field keeps it,
// red, and stays invalid.
bool NumberInput(NumberInputState& state, double& value, const NumberInputState::CheckFunction& check = {},
    bool inTable = false, bool showLabel = true);
// One float, edited as a double: the one conversion every float editor
// uses. A number beyond float's range is not a float: refused as above.
bool NumberInput(NumberInputState& state, float& value, const NumberInputState::CheckFunction& check = {},
    bool inTable = false, bool showLabel = true);
// One integer field (U8 to S32): whole numbers of its range only; -1,
// 65536 or 2.5 typed into a U16 are refused, never wrapped or truncated.
template<class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
bool NumberInput(NumberInputState& state, T& value, const NumberInputState::CheckFunction& check = {},
    bool inTable = false, bool showLabel = true)
{
    state.type    = NumberType::of<T>();
    state.integer = true;
    double entered = double(value);
    if (!detail::drawNumberField(state, entered, check, inTable, showLabel, state.unitText()) ||
        !state.type.holds(entered))
        return false;
    value = static_cast<T>(entered);
    return true;
}
// A measurement, edited in its display unit, with the unit after the field.
bool NumberInput(NumberInputState& state, Utility::UnitMeasurement& measurement,
    const NumberInputState::CheckFunction& check = {}, bool inTable = false, bool showLabel = true);
// A rows x columns table of measurements (states and measurements row-major).
bool NumberInput(NumberInputState* states, const std::vector<Utility::UnitMeasurement*>& measurements, int rows,
    int columns, const NumberInputState::CheckFunction& check = {}, bool showLabels = true);
// A rows x columns table of floats (row-major), one state per value.
bool NumberInput(NumberInputState* states, float* values, int rows, int columns,
    const NumberInputState::CheckFunction& check = {}, bool showLabels = true);

// Begins the table "##table_<address>" for rows x columns inputs: per input
// column a fixed label column (as wide as its widest label, when labels are
// shown) and a stretching input column. False when the table is not shown:
// the caller then draws no rows and does not end it.
bool initializeNumberInputTable(NumberInputState* states, int rows, int columns, bool showLabels);

// The state of a number input drawn by an editor that has no state object
// of its own (a free draw function), kept per ImGui id for the program's
// life so that refused text and validity last from frame to frame.
NumberInputState& numberInputStateFor(ImGuiID id);

bool allNumberInputsValid(const NumberInputState* states, size_t count);
template <size_t N>
bool allNumberInputsValid(const NumberInputState (&states)[N])
{
    static_assert(N == 3 || N == 4 || N == 9, "number-input groups are 3, 4 or 9 inputs");
    return allNumberInputsValid(states, N);
}

// "%0.3f"; magnitudes below 0.001 show as 0.
std::string formatNumberOutput(double value);

// How old what a read-out shows is. A value never received has nothing to
// show: the read-out says "Not received" in place of its values (no digit,
// state word or unit), whatever the record's zeros hold.
struct Freshness
{
    enum Kind : int { Fresh, Stale, Never };
    Kind kind = Fresh;
    Freshness(bool stale = false) : kind(stale ? Stale : Fresh) {} // NOLINT: a plain "stale" reads as before
    static Freshness never()
    {
        Freshness f;
        f.kind = Never;
        return f;
    }
    bool stale() const { return kind != Fresh; }
    bool received() const { return kind != Never; }
};
// What every live panel shows for a record stored at `timestamp` (ms, 0 when
// none was): never received, stale after `staleMs`, else fresh.
Freshness freshnessOf(bool received, double timestamp, double staleMs);
extern const char NOT_RECEIVED[]; // "Not received"
// Over the model drawn last (a 3D view holding an attitude): a backed "Data
// is stale" or "Not received" in its top-left corner when it is not fresh.
void ModelAgeMark(Freshness age);

// Read-only numbers: label then the values (three decimals, non-negative ones
// indented by the width of "-"). Stale values are dark grey with a question
// icon ("Data is stale"), otherwise invalid ones red with a warning icon
// ("Data is marked invalid"). In a table each label and value takes a column;
// a label part after "##" is the unit.
void NumberOutput(const char* label, double value, bool valid = true, Freshness age = {}, bool inTable = false);
// The same for a count (a week number, a number of points): a whole number, no decimals.
void CountOutput(const char* label, unsigned long long count, bool valid = true, Freshness age = {}, bool inTable = false);
void NumberOutput(const char* label, const float* values, int rows, int columns, bool valid = true, Freshness age = {},
    bool inTable = false);
void NumberOutput(const char* label, const double* values, int rows, int columns, bool valid = true,
    Freshness age = {}, bool inTable = false);
// A word a device reported (a state, a fix type) in the same styles; in a
// table the label and the text take a column each.
void TextOutput(const char* label, const std::string& text, bool valid = true, Freshness age = {}, bool inTable = false);
// A lamp at the cursor: a circle, `onColor` when on and fresh, else grey; a
// grey question mark ("Data is stale") when stale, whatever it says.
void LampOutput(bool on, Freshness age, const ImVec4& onColor);
// The same for values formatted by the caller (each with its own digits and
// unit), shown as NumberOutput shows its values.
void FormattedOutput(const char* label, const std::string* texts, int count, bool valid = true, Freshness age = {},
    bool inTable = false);

} // namespace Widget
