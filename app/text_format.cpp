/*
 * Turns identifiers into display text and formats printf-style text into buffers that grow. The
 * two naming functions collect characters into a word, flush it at each separator and once more at
 * the end, and take the kept spellings from displayWord. The two formatting functions differ only
 * in the buffer they hand to formatInto: the object's own, or one static vector shared by all
 * callers.
 */
#include "app/text_format.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace Utility {

namespace {

// Words that keep their own spelling in display names (acronyms and the
// small words that stay lower case inside a title).
const char* const KEPT_WORDS[] = {
    "TNV",  "and",  "BeiDou", "DCM",   "ECEF", "GGA",  "GLL",  "GLONASS", "GNSS", "GPIO",
    "GPS",  "GSV",  "HDT",    "ID",    "IMU",  "L1SAIF", "LLH", "NORV",   "VMRA", "VMRR",
    "NED",  "NMEA", "of",     "PPS",   "PRN",  "PRNs", "QZSS", "RMC",     "RTCM", "SBAS",
    "SPARTN", "the", "to",    "TOW",   "UART", "USB",  "VTG",  "ZDA",
};
// The array takes its length from its entries, so adding or removing a word means changing this
// number too.
static_assert(sizeof(KEPT_WORDS) / sizeof(KEPT_WORDS[0]) == 38, "the kept-word list has 38 entries");

bool equalsIgnoreCase(const std::string& word, const char* entry)
{
    const size_t n = std::strlen(entry);
    // Comparing lengths first stops a prefix from matching ("prns" against "PRN") and keeps the
    // loop inside both strings.
    if (word.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(word[i])) != std::tolower(static_cast<unsigned char>(entry[i])))
            return false;
    return true;
}

// A kept entry wins whatever the input's case or position: "imu" gives "IMU" and "AND" gives
// "and". Other words are capitalised, so "DRIFT" gives "Drift".
std::string displayWord(const std::string& word)
{
    for (const char* entry : KEPT_WORDS)
        if (equalsIgnoreCase(word, entry))
            return entry;
    std::string out = word;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        out[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
    }
    return out;
}

// Formats into `buffer`, growing it until the whole text fits.
const char* formatInto(std::vector<char>& buffer, const char* fmt, va_list args)
{
    if (buffer.size() < 256)
        buffer.resize(256);
    for (;;)
    {
        va_list copy;
        // vsnprintf uses up the list it is given, so each attempt gets a copy and `args` stays
        // usable for the next.
        va_copy(copy, args);
        const int n = std::vsnprintf(buffer.data(), buffer.size(), fmt, copy);
        va_end(copy);
        if (n < 0)
        {
            buffer[0] = '\0';
            break;
        }
        // The count leaves out the terminator. A 300-character text fails at 256 bytes, the buffer
        // grows to 301, and the second attempt fits.
        if (static_cast<size_t>(n) < buffer.size())
            break;
        buffer.resize(static_cast<size_t>(n) + 1);
    }
    return buffer.data();
}

} // namespace

std::string prettyName(const char* name)
{
    if (!name || !*name)
        return {};
    if (std::strcmp(name, "WMM") == 0)
        return "World Magnetic Model";

    std::string out;
    std::string word;
    auto flush = [&]() {
        // Leading, trailing and repeated separators give empty words; skipping them turns "a__b"
        // into "A B" with one space.
        if (word.empty())
            return;
        if (!out.empty())
            out += ' ';
        out += displayWord(word);
        word.clear();
    };
    for (const char* p = name; *p; ++p)
    {
        if (*p == '_' || *p == ' ')
            flush();
        else
            word += *p;
    }
    flush();
    return out;
}

std::string setDisplayName(const char* name)
{
    if (!name)
        return {};
    std::string out, word;
    auto flush = [&]() {
        // A digit or underscore makes a word not lower case, so "l1saif" is left as it is.
        const bool lower = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
            return std::islower(static_cast<unsigned char>(c)) != 0;
        });
        out += lower ? displayWord(word) : word;
        word.clear();
    };
    for (const char* p = name; *p; ++p)
    {
        if (*p == ' ')
        {
            flush();
            out += ' ';
        }
        else
            word += *p;
    }
    flush();
    return out;
}

const char* Formatter::format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const char* text = formatInto(m_buffer, fmt, args);
    va_end(args);
    return text;
}

const char* formatStringToTempUiBuffer(const char* fmt, ...)
{
    // Every call writes here, so two results cannot be used side by side in one expression.
    static std::vector<char> buffer;
    va_list args;
    va_start(args, fmt);
    const char* text = formatInto(buffer, fmt, args);
    va_end(args);
    return text;
}

} // namespace Utility
