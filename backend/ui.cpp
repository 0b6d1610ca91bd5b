// The main window's contents and the loading screen.
#include "backend/backend.h"

#include "app/frame_pacing.h"
#include "app/state.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/placement.h"
#include "app/ui-style/style_class.h"
#include "app/ui-style/theme.h"
#include "app/view_tab.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/preferences_window.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>

namespace Backend {

namespace {
// Pixels. Sets the band's lower edge, the vertical centring of the name and where the tabs start.
constexpr float TOP_BAND_HEIGHT = 40.0f;
constexpr const char* PRODUCT_NAME = "Tesselink";
}

// Tab names double as ImGui IDs within the bar, so they must differ.
void drawTabBar(View::ViewTabList& tabs)
{
    // Tabs are told when they lose the selection (hide) so they can park
    // native views; draw() runs only inside the selected item.
    if (!ImGui::BeginTabBar("View Selector Tabbar", ImGuiTabBarFlags_None))
        return;
    for (const auto& tab : tabs)
    {
        // Read before open() stores the new state. On a switch from A to B, A has wasOpen true and
        // selected false and gets a single hide(); on later frames both are false and nothing is
        // called.
        const bool wasOpen = tab->isOpen();
        // open() has to hand back the result of BeginTabItem, because EndTabItem may only follow a
        // true one.
        const bool selected = tab->open(ImGui::BeginTabItem(tab->name(), nullptr, ImGuiTabItemFlags_None));
        if (selected)
        {
            Widget::drawTabOverline();
            tab->draw();
            ImGui::EndTabItem();
        }
        else if (wasOpen)
        {
            tab->hide();
        }
    }
    ImGui::EndTabBar();
}

// Draws into the current ImGui window, so it must run between that window's begin and end.
void drawUi()
{
    // Top band: product name on the left, the preferences button on the right.
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    const ImVec2 windowPos = ImGui::GetWindowPos();
    // The band starts at the window's corner but is measured from the padded cursor. With 8 pixels
    // of padding in a 1280 wide window at 0,0 it covers 0,0 to 1280,48.
    const ImVec2 bandMax(windowPos.x + ImGui::GetWindowWidth(), origin.y + TOP_BAND_HEIGHT);
    // The band runs edge to edge, through the window padding.
    dl->PushClipRect(windowPos, bandMax, false);
    dl->AddRectFilled(windowPos, bandMax, ImGui::GetColorU32(DARK_BLUE));
    dl->PopClipRect();
    {
        auto font = Application::FontManager::useSize(Application::FontManager::Size24, Application::FontManager::Medium);
        setCursorToCenterTextY(PRODUCT_NAME, TOP_BAND_HEIGHT);
        ImGui::TextColored(WHITE, "%s", PRODUCT_NAME);
    }
    // The 36 x 32 button sits 4 pixels from the right edge of the content and has 4 pixels above
    // and below it within the 40 pixel band.
    ImGui::SetCursorScreenPos(ImVec2(origin.x + width - 40.0f, origin.y + 4.0f));
    {
        ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, adjustColor_lighter(LIGHT_BLUE, 0.8f));
        ImGui::PushStyleColor(ImGuiCol_Text, WHITE);
        Icon icon(24);
        if (ImGui::Button(icon_cog, ImVec2(36, 32)))
            Widget::preferencesState().openWindow();
        ImGui::PopStyleColor(3);
    }
    // Refers to the last item submitted, so it must directly follow the button.
    Widget::SetItemTopMostTooltip("Preferences");
    ImGui::SetCursorScreenPos(ImVec2(origin.x, origin.y + TOP_BAND_HEIGHT + 6.0f));

    // Without an application state the band and the preferences window still work; only the tabs
    // are left out.
    if (g_application_state)
    {
        auto font = Application::FontManager::useSize(Application::FontManager::Size20);
        // This push and the pop below enclose everything the selected tab draws, so the style and
        // the font size hold for its contents as well.
        theme()[Application::Theme::TAB_BAR].push();
        drawTabBar(g_application_state->tabs());
        theme()[Application::Theme::TAB_BAR].pop();
    }

    // Outside the tab bar, so the window stays up whichever tab is selected. A click on the button
    // above shows in the same frame.
    Widget::drawPreferencesWindow(Widget::preferencesState());
}

// Needs an ImGui frame in progress; progress is a fraction from 0 to 1.
void drawLoadingScreen(float progress, const std::string& step)
{
    Application::requestFrame(); // its bar and text follow the loading thread
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    // Set on every frame, so the screen keeps filling the main window when that is resized.
    ImGui::SetNextWindowPos(viewport->WorkPos);
    ImGui::SetNextWindowSize(viewport->WorkSize);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, DARK_BLUE);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    if (Widget::BeginWindow("Loading", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings))
    {
        const ImVec2 area = ImGui::GetContentRegionAvail();
        // For a content area of 1000 x 700 the bar is 400 wide and the title starts at y = 280.
        const float barWidth = area.x * 0.4f;
        ImGui::SetCursorPosY(area.y * 0.4f);
        {
            auto font = Application::FontManager::useSize(Application::FontManager::Size36, Application::FontManager::Medium);
            setCursorToCenterTextX(PRODUCT_NAME, area.x, true);
            ImGui::TextColored(WHITE, "%s", PRODUCT_NAME);
        }
        ImGui::Dummy(ImVec2(0, 12));
        setCursorToCenterItemX(barWidth, area.x);
        // ImGui paints the filled part of a progress bar in the histogram colour and the rest in
        // the frame background.
        ImGui::PushStyleColor(ImGuiCol_PlotHistogram, LIGHT_BLUE);
        ImGui::PushStyleColor(ImGuiCol_FrameBg, adjustColor_lighter(DARK_BLUE, 0.6f));
        // The empty overlay text suppresses the percentage ImGui would otherwise write on the bar.
        ImGui::ProgressBar(progress, ImVec2(barWidth, 8.0f), "");
        ImGui::PopStyleColor(2);
        const std::string text = step.empty() ? std::string("Loading") : step;
        ImGui::Dummy(ImVec2(0, 4));
        setCursorToCenterTextX(text.c_str(), area.x, true);
        ImGui::TextColored(MID_GREY, "%s", text.c_str());
        ImGui::Dummy(ImVec2(0, 8));
        setCursorToCenterItemX(24.0f, area.x);
        {
            // Driven by the frame count, so the spinner moves only as frames are drawn.
            RotatoPotato spin(ImGui::GetFrameCount(), 0.1f, 24);
            ImGui::TextColored(WHITE, "%s", icon_spinner3);
        }
    }
    // ImGui requires End() even when the window's begin returned false, so this and the pops stay
    // outside the if.
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
}

} // namespace Backend
