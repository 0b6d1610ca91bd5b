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
    // Applies `edit` to the application state and has the settings file
    // written in the background (a failure is notified from there). False
    // with `error` set only without an application state.
    bool apply(std::string* error = nullptr);
};

PreferencesState& preferencesState();

// Draws the window while it is open (main thread, inside the frame).
void drawPreferencesWindow(PreferencesState& state);

} // namespace Widget
