// Fuzz target: the settings file's text through the settings reader, and
// what it read written back and read again: a text the reader took must
// give one that it takes again, with the same values.
#include "app/preferences.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string        text(reinterpret_cast<const char*>(data), size);
    Application::SettingsFile file("/nonexistent/settings.json");
    Application::Preferences  prefs;
    std::vector<std::string>  warnings;
    try
    {
        file.parse(text, prefs, warnings);
    }
    catch (const std::exception&)
    {
        return 0;
    }
    const std::string written = file.serialize(prefs);
    Application::Preferences again;
    warnings.clear();
    file.parse(written, again, warnings); // throws (and fails the run) on a text it wrote itself
    if (file.serialize(again) != written || again.devices.size() != prefs.devices.size())
        std::abort();
    return 0;
}
