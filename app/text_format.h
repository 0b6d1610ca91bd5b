// Text helpers shared by the views, the configuration files and the device
// layer: display names of snake_case identifiers, printf-style formatting
// into reusable buffers.
#pragma once

#include <string>
#include <vector>

namespace Utility {

// Display name of a snake_case or upper-case identifier ("bias_drift" ->
// "Bias Drift", "gps_timestamp" -> "GPS Timestamp"). Null or empty gives "".
std::string prettyName(const char* name);

// Display name of a descriptor set's name from the definitions: its words in
// lower case take their display spelling ("tnv Commands" -> "TNV Commands"),
// the others keep theirs ("ProductionTest Commands"). Null gives "".
std::string setDisplayName(const char* name);

// printf-style formatting into a buffer owned by the object; the returned
// text stays valid until the next call on the same object.
class Formatter
{
public:
    const char* format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    const char* c_str() const { return m_buffer.empty() ? "" : m_buffer.data(); }

private:
    std::vector<char> m_buffer;
};

// printf-style formatting into the frame's shared temporary text buffer.
// Frame thread only; valid until the next call.
const char* formatStringToTempUiBuffer(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

} // namespace Utility
