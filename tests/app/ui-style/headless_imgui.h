// An ImGui context with the application's fonts in a built atlas and no
// renderer: enough to run frames and lay widgets out without a display.
#pragma once

#include "app/ui-style/font_manager.h"
#include "app/ui-style/theme.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

// The atlas is built once per suite, because loading fonts is shared work, while each test gets a
// new context on it, so no style or stack state passes between tests. Drawing goes between
// newFrame() and endFrame().
class HeadlessImGui : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_atlas = new ImFontAtlas();
        std::string error;
        // The outcome is only stored here, so that a test can assert on it and print the error.
        s_fontsComplete = Application::FontManager::instance().loadFonts(*s_atlas, &error);
        s_fontError = error;
    }

    static void TearDownTestSuite()
    {
        // The manager hands out fonts that the atlas owns, so it is cleared before they are freed.
        Application::FontManager::instance().clear();
        delete s_atlas;
        s_atlas = nullptr;
    }

    void SetUp() override
    {
        // A context given an atlas does not own it, so destroying the context leaves the atlas for
        // the next test.
        ctx = ImGui::CreateContext(s_atlas);
        ImGuiIO& io = ImGui::GetIO();
        // Null names keep ImGui from reading or writing its settings and log files.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.0f / 60.0f;
        io.FontDefault = Application::FontManager::getFont(Application::FontManager::TEXT_FAMILY, 16);
        theme().applyBaseStyle(ImGui::GetStyle());
    }

    void TearDown() override
    {
        // A failed ASSERT leaves the test body early with its frame still open.
        if (inFrame)
            endFrame();
        ImGui::DestroyContext(ctx);
    }

    void newFrame()
    {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(1280, 720));
        ImGui::Begin("Test Window", nullptr, ImGuiWindowFlags_NoDecoration);
        inFrame = true;
    }

    void endFrame()
    {
        ImGui::End();
        ImGui::EndFrame();
        inFrame = false;
    }

    // Sizes of the style stacks, to check that a draw call left them balanced.
    struct Stacks
    {
        int colors, vars, fonts, ids, disabled;
        bool operator==(const Stacks& o) const
        {
            return colors == o.colors && vars == o.vars && fonts == o.fonts && ids == o.ids && disabled == o.disabled;
        }
    };
    // Reads the current window, so call it inside a frame.
    static Stacks stacks()
    {
        ImGuiContext& g = *ImGui::GetCurrentContext();
        // The last entry is a flag, not a depth: nested disabling still gives 1.
        return {g.ColorStack.Size, g.StyleVarStack.Size, g.FontStack.Size, g.CurrentWindow->IDStack.Size,
            (g.CurrentItemFlags & ImGuiItemFlags_Disabled) ? 1 : 0};
    }

    ImGuiContext* ctx = nullptr;
    bool inFrame = false;
    static inline ImFontAtlas* s_atlas = nullptr;
    static inline bool s_fontsComplete = false;
    static inline std::string s_fontError;
};
