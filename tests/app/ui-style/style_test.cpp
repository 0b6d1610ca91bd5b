// Fonts, style classes and the theme, in a headless ImGui context.
#include "app/ui-style/headless_imgui.h"

#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/placement.h"
#include "app/ui-style/style_class.h"
#include "app/ui-style/theme.h"
#include "support/draw_check.h"

#include <cmath>

using Application::FontManager;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class StyleTest : public HeadlessImGui
{
};

TEST_F(StyleTest, FontsLoadFromTheInstalledPackages)
{
    EXPECT_TRUE(s_fontsComplete) << s_fontError;
    for (int size : FontManager::sizes())
    {
        for (int variant : {FontManager::Regular, FontManager::Medium, FontManager::Bold, FontManager::Italic})
        {
            // The last argument turns fallback off, so a missing size or variant gives null and
            // not a neighbouring font.
            ImFont* f = FontManager::getFont(FontManager::TEXT_FAMILY, static_cast<float>(size), variant, false);
            ASSERT_NE(f, nullptr) << size << " " << variant;
            EXPECT_FLOAT_EQ(f->FontSize, static_cast<float>(size));
        }
    }
    ImFont* icons = FontManager::getFont(FontManager::ICON_FAMILY, 20, FontManager::Regular, false);
    ASSERT_NE(icons, nullptr);
    // Every glyph of the table exists in the icon font.
    for (const char* glyph : {icon_circle, icon_checkmark, icon_cross, icon_question4, icon_reload, icon_spinner2,
             icon_spinner3, icon_warning2, icon_folder_open_o, icon_square_up_right, icon_square_down_left})
    {
        // Decodes the glyph's UTF-8 bytes into one code point; the null end means the text is
        // zero-terminated.
        unsigned int c = 0;
        ImTextCharFromUtf8(&c, glyph, nullptr);
        // The plain look-up would return the font's fallback glyph and hide a gap, so the variant
        // that returns null is used.
        EXPECT_NE(icons->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr) << std::hex << c;
    }
    // The limit messages use "∞".
    ImFont* text = FontManager::getFont(FontManager::TEXT_FAMILY, 16, FontManager::Regular, false);
    EXPECT_NE(text->FindGlyphNoFallback(0x221E), nullptr);
}

TEST_F(StyleTest, GetFontFallbackRules)
{
    // Unknown size: nearest; unknown family: the text family; no fallback: null.
    ImFont* f22 = FontManager::getFont(FontManager::TEXT_FAMILY, 22, FontManager::Bold, true);
    ASSERT_NE(f22, nullptr);
    // 22 lies midway between 20 and 24, so either neighbour counts as nearest.
    EXPECT_TRUE(f22->FontSize == 20 || f22->FontSize == 24);
    EXPECT_EQ(FontManager::getFont(FontManager::TEXT_FAMILY, 22, FontManager::Bold, false), nullptr);
    EXPECT_EQ(FontManager::getFont("no such family", 16, FontManager::Regular, false), nullptr);
    EXPECT_EQ(FontManager::getFont("no such family", 16, FontManager::Regular, true),
        FontManager::getFont(FontManager::TEXT_FAMILY, 16, FontManager::Regular, false));
    // The icon font has only the regular variant.
    EXPECT_EQ(FontManager::getFont(FontManager::ICON_FAMILY, 20, FontManager::Bold, true),
        FontManager::getFont(FontManager::ICON_FAMILY, 20, FontManager::Regular, false));
}

TEST_F(StyleTest, FontGuardsPushOnlyWhenTheFontDiffersAndAlwaysPop)
{
    newFrame();
    const Stacks before = stacks();
    // 16 is the size of the default font that SetUp() chose.
    EXPECT_FLOAT_EQ(FontManager::getCurrentSize(), 16.0f);
    {
        // The wanted font is already current, so the guard pushes nothing and must pop nothing
        // when it ends.
        auto same = FontManager::useSize(16, FontManager::Regular);
        EXPECT_FALSE(same.pushed());
        auto big = FontManager::useSize(30, FontManager::Regular);
        EXPECT_TRUE(big.pushed());
        EXPECT_FLOAT_EQ(FontManager::getCurrentSize(), 30.0f);
        {
            // Only the variant changes: the size stays at the 30 pushed just before, as the
            // description below confirms.
            auto bold = FontManager::useVariant(FontManager::Bold);
            EXPECT_TRUE(bold.pushed());
            const auto* info = FontManager::describe(ImGui::GetFont());
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->size, 30);
            EXPECT_EQ(info->variant, FontManager::Bold);
            // Moving hands over the duty to pop. Both guards end with this block, so if the source
            // still counted as pushed, the font would be popped twice.
            auto moved = std::move(bold);
            EXPECT_FALSE(bold.pushed());
        }
        // The inner block has ended, so the regular font of size 30 is current again.
        EXPECT_EQ(FontManager::describe(ImGui::GetFont())->variant, FontManager::Regular);
        auto mono = FontManager::useFont(FontManager::MONO_FAMILY, 20);
        EXPECT_EQ(FontManager::describe(ImGui::GetFont())->family, FontManager::MONO_FAMILY);
        // A guard on a null font is allowed and leaves the stack alone.
        FontManager::Guard none(nullptr);
        EXPECT_FALSE(none.pushed());
    }
    // Guards end in reverse order of creation, which takes the font stack back to the level
    // recorded at the start.
    EXPECT_TRUE(stacks() == before);
    EXPECT_FLOAT_EQ(FontManager::getCurrentSize(), 16.0f);
    endFrame();
}

TEST_F(StyleTest, ScopedStyleClassesPopExactlyWhatTheyPushed)
{
    newFrame();
    const Stacks before = stacks();
    {
        // With false the object must leave every counted stack untouched.
        ConditionalDisable off(false);
        EXPECT_TRUE(stacks() == before);
    }
    {
        ConditionalDisable on(true);
        EXPECT_EQ(stacks().disabled, 1);
        // Icon pushes one font, and both objects end with this block, so the comparison after it
        // covers the disabled flag and the font together.
        Icon icon(20);
        EXPECT_EQ(stacks().fonts, before.fonts + 1);
        EXPECT_EQ(FontManager::describe(ImGui::GetFont())->family, FontManager::ICON_FAMILY);
    }
    EXPECT_TRUE(stacks() == before);

    // A style class fills its tables in the constructor and then calls push(). Entries set after
    // that call would come too late to be applied by it.
    struct Padded : StyleClass
    {
        Padded() : StyleClass(false, nullptr, 42)
        {
            m_colors[ImGuiCol_Text] = RED;
            m_colors[ImGuiCol_Button] = PLACEHOLDER_COLOR; // not pushed
            m_vec2Vars[ImGuiStyleVar_FramePadding] = ImVec2(7, 3);
            m_vars[ImGuiStyleVar_Alpha] = 0.5f;
            push();
        }
    };
    {
        Padded p;
        EXPECT_FLOAT_EQ(p.padding(), 7.0f);
        // Two colours were set but only one arrives, since the placeholder is skipped. The two
        // variables are the padding vector and the alpha float, which share one ImGui stack.
        EXPECT_EQ(stacks().colors, before.colors + 1);
        EXPECT_EQ(stacks().vars, before.vars + 2);
        EXPECT_EQ(stacks().ids, before.ids + 1);
    }
    EXPECT_TRUE(stacks() == before);
    endFrame();
}

// The object turns the vertices that were added during its lifetime, and does so when its scope
// ends, so the result can be read only after the inner block.
TEST_F(StyleTest, RotatoPotatoRotatesItsDrawingAboutItsCentre)
{
    newFrame();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    int first = 0;
    ImVec2 centreBefore;
    {
        RotatoPotato spin(1, static_cast<float>(M_PI), 20); // half a turn
        // Taken before the rectangle is added, this is the index of its first vertex, the top-left
        // corner.
        first = dl->VtxBuffer.Size;
        dl->AddRectFilled(ImVec2(100, 100), ImVec2(120, 110), IM_COL32_WHITE);
        centreBefore = ImVec2(110, 105);
    }
    // A half turn maps the top-left corner onto the bottom-right one.
    const ImVec2 p = dl->VtxBuffer[first].pos;
    // The rectangle's centre is (110, 105), so a half turn sends (x, y) to (220 - x, 210 - y), and
    // (100, 100) lands on (120, 110). The tolerance absorbs float rounding in the sine and cosine.
    EXPECT_NEAR(p.x, 120.0f, 1e-3);
    EXPECT_NEAR(p.y, 110.0f, 1e-3);
    (void)centreBefore;
    endFrame();
}

TEST_F(StyleTest, ThemeClassesBalanceAndMerge)
{
    newFrame();
    const Stacks before = stacks();
    // Each class is pushed and popped alone so that the message can name the one at fault. ASSERT
    // stops there, because an unbalanced stack would make the later comparisons fail too.
    for (int i = 0; i < Application::Theme::SLOT_COUNT; ++i)
    {
        theme()[i].push();
        theme()[i].pop();
        ASSERT_TRUE(stacks() == before) << "theme class " << i;
    }
    // The red button keeps the standard button's shape and replaces its colours.
    const auto& red = theme()[Application::Theme::BUTTON_RED];
    using K = Application::StyleClass::Element;
    // find() gives null for an element the class does not hold, so this is asserted before the
    // value is read.
    ASSERT_NE(red.find(K::Color, ImGuiCol_Button), nullptr);
    // A red dark enough for its white text.
    const ImVec4 face = red.find(K::Color, ImGuiCol_Button)->value;
    EXPECT_GT(face.x, 2 * face.y);
    EXPECT_FLOAT_EQ(face.x, 192 / 255.0f);
    EXPECT_NE(red.find(K::Float, ImGuiStyleVar_FrameRounding), nullptr);
    const auto* hovered = theme()[Application::Theme::BUTTON].find(K::Color, ImGuiCol_ButtonHovered);
    ASSERT_NE(hovered, nullptr);
    // The hover colour comes from darkening: its green channel is that of DARK_BLUE times 0.8.
    EXPECT_FLOAT_EQ(hovered->value.y, DARK_BLUE.y * 0.8f);

    Application::StyleClass a("a", {K::color(ImGuiCol_Text, RED)});
    // With false, elements already present win: the text stays red and only the alpha is added,
    // which makes two elements.
    a.addStyle(Application::StyleClass("b", {K::color(ImGuiCol_Text, GREEN), K::var(ImGuiStyleVar_Alpha, 0.3f)}), false);
    EXPECT_FLOAT_EQ(a.find(K::Color, ImGuiCol_Text)->value.x, RED.x);
    EXPECT_EQ(a.elements().size(), 2u);
    // With true, the incoming element replaces the one of the same kind and index, so the text
    // turns green.
    a.addStyle(Application::StyleClass("c", {K::color(ImGuiCol_Text, GREEN)}), true);
    EXPECT_FLOAT_EQ(a.find(K::Color, ImGuiCol_Text)->value.x, GREEN.x);
    endFrame();
}

// The marked looks of a value (stale: grey with a "?"; invalid: red with a
// warning glyph; a warning's amber glyph; a lamp that is off) and greyed text read on every
// background the theme gives a table row or a panel, on the window, on a
// white panel and in a pop-up: text 4.5:1, the glyphs and lamps 3:1.
TEST_F(StyleTest, MarkedValuesReadOnEveryRowAndPanelBackground)
{
    newFrame();
    const ImVec4* colors = ImGui::GetStyle().Colors;
    // Pushed only to read the child background it sets. The colours pointer refers to the live
    // style, so the value must be copied before the pop restores the base colour.
    theme()[Application::Theme::PANEL].push();
    const ImVec4 panel = colors[ImGuiCol_ChildBg];
    theme()[Application::Theme::PANEL].pop();
    // Blends a colour over an opaque one, channel by channel. A channel of 1 at alpha 0.25 over
    // 0.6 gives 0.25 + 0.45 = 0.7. Contrast needs the colour that is finally seen, hence the
    // result's alpha of 1.
    const auto over = [](ImVec4 under, ImVec4 c) {
        return ImVec4(c.x * c.w + under.x * (1 - c.w), c.y * c.w + under.y * (1 - c.w),
                      c.z * c.w + under.z * (1 - c.w), 1);
    };
    // Black is the base under the window, so the result is opaque even if the window colour is
    // not. The panel and the pop-up are then blended over that result.
    const ImVec4 window = over(ImVec4(0, 0, 0, 1), colors[ImGuiCol_WindowBg]);
    const struct
    {
        const char* what;
        ImVec4 under;
    } places[] = {{"window", window}, {"panel", over(window, panel)}, {"pop-up", over(window, colors[ImGuiCol_PopupBg])}};
    const struct
    {
        const char* what;
        ImVec4 color;
        float needed;
    } marks[] = {{"stale text", DARK_GREY, TestSupport::MIN_TEXT_CONTRAST},
                 {"invalid text", COLOR_ERROR, TestSupport::MIN_TEXT_CONTRAST},
                 {"unlit lamp", UNLIT_GREY, TestSupport::MIN_GRAPHIC_CONTRAST},
                 {"warning glyph", COLOR_WARNING, TestSupport::MIN_GRAPHIC_CONTRAST},
                 {"error glyph", COLOR_ERROR, TestSupport::MIN_GRAPHIC_CONTRAST},
                 {"greyed text", colors[ImGuiCol_TextDisabled], TestSupport::MIN_TEXT_CONTRAST}};
    // Tries 3 places, 8 row colours and 6 marks, 144 pairs in all. A row colour with zero alpha
    // leaves the place's own colour, so that is measured as well.
    for (const auto& place : places)
        for (ImGuiCol row : {ImGuiCol_ChildBg, ImGuiCol_FrameBg, ImGuiCol_TableRowBg, ImGuiCol_TableRowBgAlt,
                             ImGuiCol_TableHeaderBg, ImGuiCol_Header, ImGuiCol_HeaderHovered, ImGuiCol_HeaderActive})
            for (const auto& mark : marks)
                EXPECT_GE(TestSupport::contrastRatio(mark.color, over(place.under, colors[row])), mark.needed)
                    << mark.what << " on " << ImGui::GetStyleColorName(row) << " on the " << place.what;
    endFrame();
}

TEST(Colors, ConstantsAndAdjustment)
{
    EXPECT_FLOAT_EQ(LIGHT_BLUE.x, 64 / 255.0f);
    EXPECT_FLOAT_EQ(PLACEHOLDER_COLOR.w, 0.0f);
    // The colour channels are multiplied by the factor, 0.5 * 0.6 = 0.3 and 1.0 * 0.6 = 0.6, while
    // alpha stays at 0.7.
    ImVec4 d = adjustColor_darker(ImVec4(0.5f, 1.0f, 0.2f, 0.7f), 0.6f);
    EXPECT_FLOAT_EQ(d.x, 0.3f);
    EXPECT_FLOAT_EQ(d.y, 0.6f);
    EXPECT_FLOAT_EQ(d.w, 0.7f);
}

TEST_F(StyleTest, PlacementCentresAndTruncates)
{
    newFrame();
    ImGui::SetCursorPos(ImVec2(10, 20));
    // Half the spare room is added to the cursor's position: 10 + (300 - 100) / 2 = 110 across and
    // 20 + (150 - 50) / 2 = 70 down.
    setCursorToCenterItem(ImVec2(100, 50), ImVec2(300, 150));
    EXPECT_FLOAT_EQ(ImGui::GetCursorPos().x, 110.0f);
    EXPECT_FLOAT_EQ(ImGui::GetCursorPos().y, 70.0f);

    ImGui::SetCursorPosX(0);
    // Measuring the text keeps the checks independent of the font: a region 40 wider leaves 20 on
    // each side.
    const float w = ImGui::CalcTextSize("Centre me").x;
    setCursorToCenterTextX("Centre me", w + 40, false);
    EXPECT_FLOAT_EQ(ImGui::GetCursorPosX(), 20.0f);
    ImGui::SetCursorPosX(0);
    // Plain centring would put the cursor at -20; here the text must start at the left edge.
    setCursorToCenterTextX("Centre me", w - 40, true); // wider than the region
    EXPECT_FLOAT_EQ(ImGui::GetCursorPosX(), 0.0f);

    const std::string longText = "A rather long device name that will not fit";
    // The limit is a width in pixels and includes the three dots.
    std::string cut = truncateWithEllipsis(longText, 100);
    EXPECT_LE(ImGui::CalcTextSize(cut.c_str()).x, 100.0f);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    // Text that already fits comes back unchanged, without dots.
    EXPECT_EQ(truncateWithEllipsis("ok", 100), "ok");
    endFrame();
}

