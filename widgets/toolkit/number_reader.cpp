#include "widgets/toolkit/number_reader.h"

#include <charconv>
#include <system_error>

namespace Widget {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// [+-] (digits [. digits] | . digits) [(e|E) [+-] digits]: the whole text.
bool isDecimal(std::string_view t)
{
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    size_t digits = 0;
    for (; i < t.size() && isDigit(t[i]); ++i)
        ++digits;
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && isDigit(t[i]); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E'))
    {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        size_t exponent = 0;
        for (; i < t.size() && isDigit(t[i]); ++i)
            ++exponent;
        if (exponent == 0)
            return false;
    }
    return i == t.size();
}

} // namespace

NumberRead readNumber(std::string_view text, const NumberType& type, double* value)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (!isDecimal(text))
        return NumberRead::NOT_A_NUMBER;
    // from_chars takes no leading '+' and, unlike strtod, ignores the locale
    // (a GTK program runs under the user's, where the point may be a comma).
    if (text.front() == '+')
        text.remove_prefix(1);
    double read = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (error == std::errc::result_out_of_range || end != text.data() + text.size())
        return NumberRead::OUT_OF_TYPE; // beyond a double, or below its smallest step
    if (!type.holds(read))
        return NumberRead::OUT_OF_TYPE;
    *value = read;
    return NumberRead::OK;
}

} // namespace Widget
