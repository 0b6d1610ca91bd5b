#include "app/ui-style/maps_key.h"

#include "app/json_text.h"
#include "app/preferences.h"
#include "app/state.h"

#include <nlohmann/json.hpp>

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

std::string mapsKeyFromSettingsText(std::string_view text)
{
    if (!Utility::jsonNestingWithin(text))
        return {};
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return {};
    auto keys = doc.find("Keys");
    if (keys == doc.end() || !keys->is_object())
        return {};
    auto it = keys->find(Application::Preferences::MAP_SERVICE_KEY);
    if (it == keys->end() || !it->is_string())
        return {};
    std::string key = it->get<std::string>();
    return isValidMapsKey(key) ? key : std::string();
}

std::string getGoogleMapsKey()
{
    // The key as the settings load read it (or the user set it since).
    if (!g_application_state)
        return {};
    const std::string key = g_application_state->preferences().key(Application::Preferences::MAP_SERVICE_KEY);
    return isValidMapsKey(key) ? key : std::string();
}
