// The preferences window: edits a copy of the application's preferences;
// "Save" applies them, writes settings.json and resizes the plot buffers.
#pragma once

#include "app/preferences.h"

#include <string>

namespace Widget {

struct PreferencesState
{
    static constexpr const char* WINDOW_TITLE = "Preferences";
    // The plot durations offered, in seconds.
    static constexpr int PLOTTING_DURATIONS[] = {1, 10, 30, 60};

    bool open = false;
    Application::Preferences edit;

    // Opens the window on a fresh copy of the application's preferences.
    void openWindow();
    // Applies `edit` to the application state and saves the settings file.
    // False with `error` set when the file could not be written (the
    // preferences are applied all the same and a notification is posted).
    bool apply(std::string* error = nullptr);
};

PreferencesState& preferencesState();

// Draws the window while it is open (main thread, inside the frame).
void drawPreferencesWindow(PreferencesState& state);

} // namespace Widget
