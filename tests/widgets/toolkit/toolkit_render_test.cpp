// Toolkit drawing that needs a GL context: device pictures become textures,
// and the selected tab gets its overline. Run under xvfb-run.
#include "../gl_fixture.h"

#include "app/ui-style/colors.h"
#include "app/ui-style/theme.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/image_library_image.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>

namespace {

// Compares the three colour channels with a tolerance of 8 out of 255, for rounding on the way
// through the renderer. Alpha is not compared.
bool near(TestSupport::Rgba p, int r, int g, int b)
{
    return std::abs(p.r - r) <= 8 && std::abs(p.g - g) <= 8 && std::abs(p.b - b) <= 8;
}

} // namespace

TEST(ToolkitRender, DevicePictureIsDrawnFittedInItsBox)
{
    if (!TestSupport::GlFixture::available())
        GTEST_SKIP() << "no display";
    // A red 40 x 20 picture for model 6284.
    const auto folder = std::filesystem::path(::testing::TempDir()) / "tl_images";
    std::filesystem::create_directories(folder);
    std::vector<uint8_t> red(40 * 20 * 4);
    for (size_t i = 0; i < red.size(); i += 4)
        red[i] = 255, red[i + 1] = 0, red[i + 2] = 0, red[i + 3] = 255;
    // The file name carries the model number that the drawing call asks for below. The last
    // argument is the row stride in bytes: 40 pixels of 4 bytes, 160.
    ASSERT_TRUE(stbi_write_png((folder / "6284.png").c_str(), 40, 20, 4, red.data(), 40 * 4));
    Utility::ImageLibrary library;
    ASSERT_EQ(library.indexFolder(folder), 1u);

    TestSupport::GlFixture gl(400, 300);
    ASSERT_TRUE(gl.ok());
    ImVec2 origin;
    bool drawn = false;
    // The origin and the result are overwritten on each pass, so they belong to the last frame,
    // the one the pixels are read from.
    for (int i = 0; i < 2; ++i)
        gl.frame([&] {
            origin = ImGui::GetCursorScreenPos();
            drawn = Widget::ImageLibraryImage(library, 6284, 100, 100);
        });
    EXPECT_TRUE(drawn);
    const auto pixels = gl.readPixels();
    // 40 x 20 fitted into 100 x 100 keeps its aspect: 100 x 50, centred.
    const int x = static_cast<int>(origin.x), y = static_cast<int>(origin.y);
    // The picture covers rows 25 to 75 of the box. The point (5, 30) lies just inside its top left
    // corner and would miss a picture left at 40 x 20; (50, 10) lies in the empty band and would
    // be red if the picture were stretched or set at the top.
    EXPECT_TRUE(near(gl.pixel(pixels, x + 50, y + 50), 255, 0, 0));
    EXPECT_TRUE(near(gl.pixel(pixels, x + 5, y + 30), 255, 0, 0));
    EXPECT_FALSE(near(gl.pixel(pixels, x + 50, y + 10), 255, 0, 0)); // above the picture
    // Must run while gl is still in scope, because textures can only be deleted with their context
    // alive.
    Widget::releaseImageTextures();
    std::filesystem::remove_all(folder);
}

TEST(ToolkitRender, SelectedTabHasAnOverline)
{
    if (!TestSupport::GlFixture::available())
        GTEST_SKIP() << "no display";
    TestSupport::GlFixture gl(400, 200);
    ASSERT_TRUE(gl.ok());
    ImVec2 min, max;
    for (int i = 0; i < 3; ++i)
        gl.frame([&] {
            if (ImGui::BeginTabBar("Tabs"))
            {
                if (ImGui::BeginTabItem("First"))
                {
                    // The item rectangle is that of the tab only until another item is submitted,
                    // so it is read first.
                    min = ImGui::GetItemRectMin();
                    max = ImGui::GetItemRectMax();
                    Widget::drawTabOverline(3.0f);
                    ImGui::EndTabItem();
                }
                if (ImGui::BeginTabItem("Second"))
                    ImGui::EndTabItem();
                ImGui::EndTabBar();
            }
        });
    const auto pixels = gl.readPixels();
    const ImVec4 want = theme().extraColor(Application::Theme::TabSelectedOverline);
    const ImVec4 dimmed = theme().extraColor(Application::Theme::TabDimmedSelectedOverline);
    // Halfway along the tab and one pixel below its top edge, which is within the 3 pixel
    // thickness of the line.
    const TestSupport::Rgba p = gl.pixel(pixels, static_cast<int>((min.x + max.x) / 2), static_cast<int>(min.y) + 1);
    const bool focusedColour = near(p, int(want.x * 255), int(want.y * 255), int(want.z * 255));
    const bool dimmedColour = near(p, int(dimmed.x * 255), int(dimmed.y * 255), int(dimmed.z * 255));
    // Either colour passes, so the test does not depend on whether the window has the focus. On
    // failure the pixel read is printed.
    EXPECT_TRUE(focusedColour || dimmedColour) << int(p.r) << "," << int(p.g) << "," << int(p.b);
}
