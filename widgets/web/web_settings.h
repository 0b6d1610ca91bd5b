// Settings of the web views: where the map service's script and the manual
// are found, and where our own pages lie. The map-service key itself is the
// secret setting "Keys"/"MapService" (mapServiceKey); the addresses live
// in the settings file's "Web" object, which the preferences keep unread:
//   "Web": { "MapScriptAddress": https address, "ManualAddress": text ending in "/",
//            "GeomagneticCalculatorAddress": text (scheme and host),
//            "IconFontStylesheetAddress": text, "MarkerIconAddress": text ending in "/",
//            "DefaultMapCentre": [latitude, longitude] in degrees }
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Widget {

struct WebSettings
{
    static constexpr const char* DEFAULT_MAP_SCRIPT_ADDRESS = "https://maps.googleapis.com/maps/api/js";

    std::string mapScriptAddress = DEFAULT_MAP_SCRIPT_ADDRESS;
    // Base of the manual pages; "" shows no manual.
    std::string manualAddress;
    // First page shown, relative to the base.
    std::string manualStartPage = "index.htm";
    // The geomagnetic field-strength calculator (its key: "Keys"/"GeomagneticCalculator").
    static constexpr const char* DEFAULT_GEOMAGNETIC_CALCULATOR_ADDRESS = "https://www.ngdc.noaa.gov";
    std::string geomagneticCalculatorAddress = DEFAULT_GEOMAGNETIC_CALCULATOR_ADDRESS;
    // What the generated map pages load beside the map script, and where
    // they start before a track gives them a centre.
    static constexpr const char* DEFAULT_ICON_FONT_STYLESHEET_ADDRESS =
        "https://fonts.googleapis.com/icon?family=Material+Icons";
    std::string iconFontStylesheetAddress = DEFAULT_ICON_FONT_STYLESHEET_ADDRESS;
    static constexpr const char* DEFAULT_MARKER_ICON_ADDRESS = "https://maps.google.com/mapfiles/ms/icons/";
    std::string markerIconAddress = DEFAULT_MARKER_ICON_ADDRESS;
    double      defaultMapLatitude = 51.4778;
    double      defaultMapLongitude = -0.0015;
};

// Addresses a page may load from: https, http only to this machine
// (127.0.0.0/8, localhost, [::1]), and file.
bool isAllowedWebAddress(std::string_view address);

// Reads the "Web" object of a settings file's text. Missing, mistyped or
// refused values keep their defaults and add a line to `warnings`.
WebSettings webSettingsFromText(std::string_view json, std::vector<std::string>* warnings = nullptr);

// The settings in force: taken on first use from what the settings load
// read (Application::State::webSettingsText), or the ones last set. Any
// thread.
WebSettings webSettings();
void setWebSettings(const WebSettings& settings);
// Forgets what was taken or set: the next webSettings() takes the last
// load's again.
void reloadWebSettings();

// Only letters, digits, '_' and '-' are accepted: the key is pasted into a
// script address, so anything else is refused rather than escaped.
bool isValidMapServiceKey(std::string_view key);

// The map-service key of the preferences (as the settings load read it, or as
// the user set it since), or "" when it is unset or not valid, unless an
// override is set. Never logged.
std::string mapServiceKey();
void setMapServiceKeyOverride(std::optional<std::string> key);

// Folder of our own pages: "data/web" beside the executable, unless set.
std::filesystem::path webDataDirectory();
void setWebDataDirectory(std::filesystem::path folder);

} // namespace Widget
