#include "app/ui-style/maps_key.h"

#include "app/json_text.h"
#include "app/preferences.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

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
    const auto path = Application::SettingsFile::defaultPath();
    if (path.empty())
        return {};
    std::ifstream in(path);
    if (!in)
        return {};
    std::stringstream text;
    text << in.rdbuf();
    return mapsKeyFromSettingsText(text.str());
}
