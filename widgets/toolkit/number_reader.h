// The one reader of numbers a user types into a setting editor. A text is
// read as a decimal number, with an exponent if it has one ("1e-4",
// "-2.5E+3"); anything else ("1,5", "0x10", "nan", "inf", empty text) is
// not a number. A number the field's type cannot hold (1e39 in a float,
// -1 or 65536 in a U16, 2.5 in an integer) is refused as well: it is never
// wrapped, clamped or rounded into the field.
#pragma once

#include <cfloat>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>

namespace Widget {

// The values a field stores.
struct NumberType
{
    bool   integer = false;
    double lowest  = -HUGE_VAL;
    double highest = HUGE_VAL;
    bool   single  = false; // a float: a tiny number it would hold as 0 is refused too

    static NumberType ofDouble() { return {}; }
    static NumberType ofFloat() { return {false, -double(FLT_MAX), double(FLT_MAX), true}; }
    template<class T>
    static NumberType of()
    {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool> && sizeof(T) <= 4,
                      "integer fields up to 32 bits, whose every value a double holds");
        return {true, double(std::numeric_limits<T>::lowest()), double(std::numeric_limits<T>::max()), false};
    }

    bool holds(double value) const
    {
        return value >= lowest && value <= highest && (!integer || value == std::trunc(value)) &&
               !(single && value != 0.0 && float(value) == 0.0f);
    }
};

enum class NumberRead
{
    OK,
    NOT_A_NUMBER, // not a decimal number at all
    OUT_OF_TYPE,  // a number, but not one the field's type holds
};

// Reads `text` (surrounding blanks allowed) for a field of `type`; `*value`
// is set only when the result is OK.
NumberRead readNumber(std::string_view text, const NumberType& type, double* value);

} // namespace Widget
