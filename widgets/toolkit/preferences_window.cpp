/*
 * Lets the user change preferences on a private copy, so nothing reaches the application until
 * Save. openWindow fills that copy and raises the open flag, drawPreferencesWindow edits it in
 * place frame after frame, and apply hands it to the application state. The window has to be
 * opened through openWindow: setting the flag alone would show whatever choices the copy last
 * held.
 */
#include "widgets/toolkit/preferences_window.h"

#include "app/notifications.h"
#include "app/state.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/theme.h"
#include "app/units.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>

#include <cstdio>

namespace Widget {

void PreferencesState::openWindow()
{
    // Calling this while the window is already open replaces unsaved choices too. Without an
    // application state the copy starts from default-constructed preferences.
    edit = g_application_state ? g_application_state->preferences() : Application::Preferences();
    open = true;
}

bool PreferencesState::apply(std::string* error)
{
    if (!g_application_state)
    {
        if (error)
            *error = "no application state";
        return false;
    }
    // The new preferences are stored first, so the save and the buffer resize, neither of which is
    // passed the copy, come after the change.
    g_application_state->setPreferences(edit);
    // Written on the settings thread; a failure is notified from there.
    g_application_state->saveSettingsInBackground("Preferences not saved");
    Application::resizePlotBuffers();
    return true;
}

PreferencesState& preferencesState()
{
    static PreferencesState state;
    return state;
}

void drawPreferencesWindow(PreferencesState& state)
{
    if (!state.open)
        return;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    // The pivot of 0.5, 0.5 puts the window's centre, not its corner, on the middle of the work
    // area. The position is set only on appearing, so the user can drag the window afterwards.
    ImGui::SetNextWindowPos(ImVec2(viewport->WorkPos.x + viewport->WorkSize.x * 0.5f,
                                viewport->WorkPos.y + viewport->WorkSize.y * 0.5f),
        ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(460, 0), ImGuiCond_Appearing);
    if (!BeginWindow(PreferencesState::WINDOW_TITLE, &state.open,
            ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize))
    {
        // End is called on this path as well, pairing with BeginWindow even when there is no
        // content to draw.
        ImGui::End();
        return;
    }
    recordTopMostWindow();
    Application::Preferences& p = state.edit;
    const float labelWidth = 220.0f;

    ImGui::TextUnformatted("Plotting Duration");
    ImGui::SameLine(labelWidth);
    ImGui::SetNextItemWidth(200);
    char preview[32];
    // A stored duration outside the offered list still shows here: 45 gives "45 s", with no entry
    // highlighted below.
    std::snprintf(preview, sizeof(preview), "%lld s", static_cast<long long>(p.plottingDuration));
    if (BeginTopMostCombo("##PlottingDuration", preview))
    {
        for (int seconds : PreferencesState::PLOTTING_DURATIONS)
        {
            char item[32];
            std::snprintf(item, sizeof(item), "%d s", seconds);
            if (ImGui::Selectable(item, p.plottingDuration == seconds))
                p.plottingDuration = seconds;
        }
        ImGui::EndCombo();
    }

    ImGui::TextUnformatted("Distance Units");
    ImGui::SameLine(labelWidth);
    ImGui::SetNextItemWidth(200);
    if (BeginTopMostCombo("##DistanceUnits", Utility::Distance::pluralName(p.distanceUnit)))
    {
        // Relies on the unit enumerators running from 0 without gaps up to COUNT.
        for (int t = 0; t < Utility::Distance::COUNT; ++t)
        {
            const auto type = static_cast<Utility::Distance::Type>(t);
            if (ImGui::Selectable(Utility::Distance::pluralName(type), p.distanceUnit == type))
                p.distanceUnit = type;
        }
        ImGui::EndCombo();
    }

    ImGui::TextUnformatted("Developer Mode");
    ImGui::SameLine(labelWidth);
    ImGui::SetNextItemWidth(200);
    if (BeginTopMostCombo("##DeveloperMode", Application::devModeName(p.devMode)))
    {
        for (auto mode : {Application::DevMode::Disabled, Application::DevMode::Support, Application::DevMode::Internal})
            if (ImGui::Selectable(Application::devModeName(mode), p.devMode == mode))
                p.devMode = mode;
        ImGui::EndCombo();
    }

    theme()[Application::Theme::CHECKBOX].push();
    ImGui::Checkbox("Automatically Connect Devices", &p.autoConnectDevices);
    ImGui::Checkbox("Export Config With Recordings", &p.recordExportConfig);
    theme()[Application::Theme::CHECKBOX].pop();

    ImGui::Separator();
    theme()[Application::Theme::BUTTON].push();
    if (ImGui::Button("Save"))
    {
        state.apply();
        state.open = false;
    }
    theme()[Application::Theme::BUTTON].pop();
    ImGui::SameLine();
    theme()[Application::Theme::BUTTON_RED].push();
    // The copy keeps the abandoned choices until openWindow overwrites it.
    if (ImGui::Button("Cancel"))
        state.open = false;
    theme()[Application::Theme::BUTTON_RED].pop();
    ImGui::End();
}

} // namespace Widget
