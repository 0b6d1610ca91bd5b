// The map service's JavaScript-API key. It is a setting ("Keys"/"MapService"
// in the settings file), empty by default; nothing is built into the program.
#pragma once

#include <string>
#include <string_view>

// Only letters, digits, '_' and '-' are accepted: the key is pasted into a
// script address, so anything else is refused rather than escaped.
bool isValidMapsKey(std::string_view key);

// The key of the preferences (as the settings load read it, or as the user
// set it since), or "" when it is unset or not valid. Never logged.
std::string getGoogleMapsKey();
