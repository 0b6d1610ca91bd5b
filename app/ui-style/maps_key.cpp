#include "app/ui-style/maps_key.h"

#include "app/preferences.h"
#include "app/state.h"

#include <cstdlib>

bool isValidMapsKey(std::string_view key)
{
    if (key.empty() || key.size() > 256)
        return false;
    for (char c : key)
    {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'
            || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

std::string getGoogleMapsKey()
{
    // The key as the settings load read it (or the user set it since).
    if (!g_application_state)
        return {};
    const std::string key = g_application_state->preferences().key(Application::Preferences::MAP_SERVICE_KEY);
    return isValidMapsKey(key) ? key : std::string();
}
