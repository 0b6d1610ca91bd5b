// What the Configure page benchmarks share: an ImGui context with the
// application's fonts and no renderer, and one frame of a page's editors.
#pragma once

#include "app/ui-style/font_manager.h"
#include "app/ui-style/theme.h"

#include <imgui.h>

#include <string>

namespace tltest {

struct PageBenchContext
{
    PageBenchContext()
    {
        std::string error;
        Application::FontManager::instance().loadFonts(atlas, &error);
        ctx = ImGui::CreateContext(&atlas);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 4000); // the whole page in view
        io.DeltaTime = 1.0f / 60.0f;
        io.FontDefault = Application::FontManager::getFont(Application::FontManager::TEXT_FAMILY, 16);
        theme().applyBaseStyle(ImGui::GetStyle());
    }
    ~PageBenchContext()
    {
        ImGui::DestroyContext(ctx);
        Application::FontManager::instance().clear();
    }
    ImFontAtlas atlas;
    ImGuiContext* ctx = nullptr;
};

// One frame of the page's menu panel, through the draw-list build.
template<class Page, class Device>
void pageFrame(Page& page, Device& device, const char* title)
{
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(600, 4000));
    ImGui::Begin(title, nullptr, ImGuiWindowFlags_NoDecoration);
    page.drawMenuPanel(device);
    ImGui::End();
    ImGui::Render();
}

} // namespace tltest
