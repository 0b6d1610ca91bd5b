#include "widgets/web/web_settings.h"

#include "app/application_log.h"
#include "app/file_system.h"
#include "app/json_text.h"
#include "app/preferences.h"
#include "app/state.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <mutex>

namespace Widget {

namespace {

std::mutex g_lock;
std::optional<WebSettings> g_settings;
std::optional<std::string> g_keyOverride;
std::filesystem::path g_dataDirectory;

// Registered when the library loads, before any settings load can run.
const bool g_reloadsOnSettingsLoad = (Application::addSettingsLoadedHook([] { reloadWebSettings(); }), true);

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

bool isAllowedWebAddress(std::string_view address)
{
    for (char c : address)
    {
        // No blanks or control characters: the address goes into a page as it is.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return false;
    }
    if (startsWith(address, "https://") && address.size() > 8)
        return true;
    if (startsWith(address, "file:///"))
        return true;
    if (startsWith(address, "http://"))
    {
        std::string_view rest = address.substr(7);
        const size_t end = rest.find_first_of("/?#");
        std::string_view host = rest.substr(0, end);
        if (const size_t at = host.rfind('@'); at != std::string_view::npos)
            return false;
        if (startsWith(host, "[::1]"))
            return host.size() == 5 || host[5] == ':';
        const size_t colon = host.find(':');
        host = host.substr(0, colon);
        if (host == "localhost")
            return true;
        // 127.0.0.0/8 written as four decimal parts.
        if (!startsWith(host, "127."))
            return false;
        int parts = 0;
        size_t digits = 0;
        for (char c : host)
        {
            if (c == '.')
            {
                if (digits == 0)
                    return false;
                ++parts;
                digits = 0;
            }
            else if (c >= '0' && c <= '9' && digits < 3)
                ++digits;
            else
                return false;
        }
        return parts == 3 && digits > 0;
    }
    return false;
}

WebSettings webSettingsFromText(std::string_view text, std::vector<std::string>* warnings)
{
    WebSettings settings;
    const auto warn = [&](const std::string& line) {
        if (warnings)
            warnings->push_back(line);
    };
    if (!Utility::jsonNestingWithin(text))
    {
        warn(std::string("the settings are ") + Utility::JSON_TOO_DEEP + "; web settings left at their defaults");
        return settings;
    }
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return settings;
    auto web = doc.find("Web");
    if (web == doc.end())
        return settings;
    if (!web->is_object())
    {
        warn("\"Web\" is not an object; web settings left at their defaults");
        return settings;
    }
    const auto readAddress = [&](const char* key, std::string& target, bool needsSlash, bool httpsOnly = false) {
        auto it = web->find(key);
        if (it == web->end())
            return;
        if (!it->is_string())
        {
            warn(std::string("\"Web\"/\"") + key + "\" is not a text; default kept");
            return;
        }
        const std::string& value = it->get_ref<const std::string&>();
        if (value.empty() && needsSlash)
        {
            target.clear();
            return;
        }
        if (!isAllowedWebAddress(value) || (needsSlash && value.back() != '/') ||
            (httpsOnly && !startsWith(value, "https://")))
        {
            warn(std::string("\"Web\"/\"") + key + "\" is not an allowed address; default kept");
            return;
        }
        target = value;
    };
    // The map script runs in the map views with the map key: only from a
    // server that proves who it is.
    readAddress("MapScriptAddress", settings.mapScriptAddress, false, true);
    readAddress("ManualAddress", settings.manualAddress, true);
    readAddress("GeomagneticCalculatorAddress", settings.geomagneticCalculatorAddress, false);
    readAddress("IconFontStylesheetAddress", settings.iconFontStylesheetAddress, false);
    readAddress("MarkerIconAddress", settings.markerIconAddress, false);
    if (auto it = web->find("DefaultMapCentre"); it != web->end())
    {
        const bool ok = it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()
            && std::isfinite((*it)[0].get<double>()) && std::fabs((*it)[0].get<double>()) <= 90.0
            && std::isfinite((*it)[1].get<double>()) && std::fabs((*it)[1].get<double>()) <= 180.0;
        if (ok)
        {
            settings.defaultMapLatitude = (*it)[0].get<double>();
            settings.defaultMapLongitude = (*it)[1].get<double>();
        }
        else
            warn("\"Web\"/\"DefaultMapCentre\" is not [latitude, longitude] in degrees; default kept");
    }
    return settings;
}

WebSettings webSettings()
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (!g_settings)
    {
        // What the settings load read: the file is not read again here.
        const std::string        text = g_application_state ? g_application_state->webSettingsText() : std::string();
        std::vector<std::string> warnings;
        g_settings = webSettingsFromText(text, &warnings);
        for (const auto& line : warnings)
            Application::logWarning("Settings: %s\n", line.c_str());
    }
    return *g_settings;
}

void setWebSettings(const WebSettings& settings)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_settings = settings;
}

void reloadWebSettings()
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_settings.reset();
}

bool isValidMapServiceKey(std::string_view key)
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

std::string mapServiceKey()
{
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (g_keyOverride)
            return *g_keyOverride;
    }
    if (!g_application_state)
        return {};
    const std::string key = g_application_state->preferences().key(Application::Preferences::MAP_SERVICE_KEY);
    return isValidMapServiceKey(key) ? key : std::string();
}

void setMapServiceKeyOverride(std::optional<std::string> key)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_keyOverride = std::move(key);
}

std::filesystem::path webDataDirectory()
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (!g_dataDirectory.empty())
        return g_dataDirectory;
    const auto data = Utility::FileSystem::applicationDataDirectory();
    return data.empty() ? data : data / "web";
}

void setWebDataDirectory(std::filesystem::path folder)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_dataDirectory = std::move(folder);
}

} // namespace Widget
