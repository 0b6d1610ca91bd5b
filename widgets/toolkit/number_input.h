// Validated number inputs and read-only number outputs. The number belongs to
// the caller; the state holds format, limits, label and the last validity.
#pragma once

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
    // The largest magnitude the stored type holds (FLT_MAX for a float):
    // a number beyond it is invalid whatever the limits say, since storing
    // it would give ±inf. Set by the float NumberInput; infinite for none.
    double typeLimit = HUGE_VAL;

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

private:
    void setFormat(int decimals);
    void rebuildMessage();
    std::string m_lowText;
    std::string m_highText;
};

// One double. Returns true only when the user committed an edit (Enter, or
// leaving the field after a change); the value is then written even when it
// breaks the limits, and the state's valid flag says so.
bool NumberInput(NumberInputState& state, double& value, const NumberInputState::CheckFunction& check = {},
    bool inTable = false, bool showLabel = true);
// One float, edited as a double: the one conversion every float editor
// uses. A number beyond float's range is invalid (typeLimit), and is
// stored as the ±inf it converts to, so that the entry stays invalid.
bool NumberInput(NumberInputState& state, float& value, const NumberInputState::CheckFunction& check = {},
    bool inTable = false, bool showLabel = true);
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

bool allNumberInputsValid(const NumberInputState* states, size_t count);
template <size_t N>
bool allNumberInputsValid(const NumberInputState (&states)[N])
{
    static_assert(N == 3 || N == 4 || N == 9, "number-input groups are 3, 4 or 9 inputs");
    return allNumberInputsValid(states, N);
}

// "%0.3f"; magnitudes below 0.001 show as 0.
std::string formatNumberOutput(double value);

// Read-only numbers: label then the values (three decimals, non-negative ones
// indented by the width of "-"). Stale values are dark grey with a question
// icon ("Data is stale"), otherwise invalid ones red with a warning icon
// ("Data is marked invalid"). In a table each label and value takes a column;
// a label part after "##" is the unit.
void NumberOutput(const char* label, double value, bool valid = true, bool stale = false, bool inTable = false);
// The same for a count (a week number, a number of points): a whole number, no decimals.
void CountOutput(const char* label, unsigned long long count, bool valid = true, bool stale = false, bool inTable = false);
void NumberOutput(const char* label, const float* values, int rows, int columns, bool valid = true, bool stale = false,
    bool inTable = false);
void NumberOutput(const char* label, const double* values, int rows, int columns, bool valid = true,
    bool stale = false, bool inTable = false);

} // namespace Widget
