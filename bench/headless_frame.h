// An ImGui context with the application's fonts and theme and no renderer:
// the page benchmarks time layout and draw-list building, not the GPU.
#pragma once

#include "app/ui-style/font_manager.h"
#include "app/ui-style/theme.h"

#include <imgui.h>

#include <string>

namespace tlbench {

struct HeadlessContext
{
    HeadlessContext()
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
    ~HeadlessContext()
    {
        ImGui::DestroyContext(ctx);
        Application::FontManager::instance().clear();
    }
    ImFontAtlas atlas;
    ImGuiContext* ctx = nullptr;
};

} // namespace tlbench
