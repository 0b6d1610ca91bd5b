// The draw check finds each kind of fault it exists for in frames built to
// show it, and nothing in a frame that reads well.
#include "support/draw_check.h"
#include "widgets/gl_fixture.h"
#include "widgets/plot/plot.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <string>

using TestSupport::DrawCheckOptions;
using TestSupport::DrawFault;
using TestSupport::HeadlessImGui;

namespace {

size_t count(const std::vector<DrawFault>& faults, DrawFault::Kind kind)
{
    size_t n = 0;
    for (const DrawFault& f : faults)
        n += f.kind == kind;
    return n;
}

TestSupport::DrawRect lastItem() { return {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()}; }

const char* const SENTENCE = "Ordinary words on one line";

// Reading the text alone (no contrast pass) finds the same runs, cut and
// placed the same, as the whole check.
void expectTextOnlyReadsTheSame()
{
    const auto full = TestSupport::drawnText();
    const auto cheap = TestSupport::drawnText(nullptr, false);
    ASSERT_EQ(cheap.size(), full.size());
    for (size_t i = 0; i < full.size(); ++i)
    {
        EXPECT_EQ(cheap[i].text, full[i].text);
        EXPECT_EQ(cheap[i].window, full[i].window) << full[i].text;
        EXPECT_EQ(cheap[i].cut, full[i].cut) << full[i].text;
        EXPECT_EQ(cheap[i].outsideWindow, full[i].outsideWindow) << full[i].text;
        EXPECT_EQ(cheap[i].bounds.min.x, full[i].bounds.min.x) << full[i].text;
        EXPECT_EQ(cheap[i].bounds.max.y, full[i].bounds.max.y) << full[i].text;
        EXPECT_EQ(cheap[i].contrast, 0.0f) << full[i].text;
    }
}

} // namespace

TEST(DrawCheck, AFrameThatReadsWellHasNoFaultAndItsTextIsRead)
{
    HeadlessImGui gui(800, 600);
    DrawCheckOptions options;
    gui.frame([&] {
        ImGui::TextUnformatted(SENTENCE);
        ImGui::Button("Press me");
        options.buttons = {lastItem()};
        ImGui::BeginChild("scrolled", ImVec2(300, 60), true);
        for (int i = 0; i < 20; ++i)
            ImGui::Text("Line %d of a list that scrolls", i);
        ImGui::EndChild();
        if (Plot::BeginPlot("##plot", ImVec2(400, 200)))
        {
            Plot::SetupAxes("Time (s)", "Height (m)");
            const double x[] = {0, 1}, y[] = {0, 1};
            Plot::PlotLine("line", x, y, 2);
            Plot::EndPlot();
        }
    });
    const auto faults = TestSupport::checkDrawnFrame(options);
    EXPECT_TRUE(faults.empty()) << TestSupport::describe(faults);
    EXPECT_TRUE(TestSupport::textShown(SENTENCE));
    // The y label is drawn turned, and read all the same.
    EXPECT_TRUE(TestSupport::textShown("Time (s)"));
    EXPECT_TRUE(TestSupport::textShown("Height (m)"));
    EXPECT_TRUE(TestSupport::textShown("Press me"));
    EXPECT_FALSE(TestSupport::textShown("Ordinary  words"));
    expectTextOnlyReadsTheSame();
}

TEST(DrawCheck, TextCutByItsClipIsFoundWhereverTheCutFalls)
{
    HeadlessImGui gui(800, 600);
    const ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    // Every place a clip edge can fall along the sentence: inside a glyph,
    // and between two glyphs (the next one is then not drawn at all).
    float width = 0;
    std::vector<float> edges;
    for (const char* c = SENTENCE; *c; ++c)
    {
        const ImFontGlyph* g = font->FindGlyph(*c);
        if (*c != ' ' && g->X1 - g->X0 > 2)
            edges.push_back(width + (g->X0 + g->X1) / 2);
        if (*c != ' ' && c[1] && c[1] != ' ' && g->X1 < g->AdvanceX - 0.5f)
            edges.push_back(width + (g->X1 + g->AdvanceX) / 2);
        width += g->AdvanceX;
    }
    ASSERT_GT(edges.size(), 10u);
    for (float edge : edges)
    {
        gui.frame([&] {
            const ImVec2 at = ImGui::GetCursorScreenPos();
            ImGui::PushClipRect(at, ImVec2(at.x + edge, at.y + 100), true);
            ImGui::TextUnformatted(SENTENCE);
            ImGui::PopClipRect();
        });
        const auto faults = TestSupport::checkDrawnFrame();
        EXPECT_EQ(count(faults, DrawFault::Cut), 1u) << "edge " << edge << "\n" << TestSupport::describe(faults);
        EXPECT_FALSE(TestSupport::textShown(SENTENCE));
        expectTextOnlyReadsTheSame();
    }
    // A box too narrow for its text cuts it; one that is only too low cuts the line in half.
    for (ImVec2 size : {ImVec2(90, 60), ImVec2(400, 14)})
    {
        gui.frame([&] {
            ImGui::BeginChild("box", size, true, ImGuiWindowFlags_NoScrollbar);
            ImGui::TextUnformatted(SENTENCE);
            ImGui::EndChild();
        });
        const auto faults = TestSupport::checkDrawnFrame();
        EXPECT_EQ(count(faults, DrawFault::Cut), 1u) << TestSupport::describe(faults);
    }
}

TEST(DrawCheck, TextOutsideItsWindowIsFound)
{
    HeadlessImGui gui(800, 600);
    gui.frame([&] {
        ImGui::SetNextWindowPos(ImVec2(100, 100));
        ImGui::SetNextWindowSize(ImVec2(200, 100));
        ImGui::Begin("small", nullptr, ImGuiWindowFlags_NoSavedSettings);
        ImDrawList* list = ImGui::GetWindowDrawList();
        list->PushClipRect(ImVec2(0, 0), ImVec2(800, 600), false);
        list->AddText(ImVec2(400, 400), IM_COL32_WHITE, "Far away");
        list->PopClipRect();
        ImGui::End();
    });
    const auto faults = TestSupport::checkDrawnFrame();
    ASSERT_EQ(count(faults, DrawFault::OutsideWindow), 1u) << TestSupport::describe(faults);
    EXPECT_EQ(faults[0].text, "Far away");
    EXPECT_EQ(faults[0].window, "small");
    expectTextOnlyReadsTheSame();
}

TEST(DrawCheck, TextLikeWhatIsUnderItIsFound)
{
    HeadlessImGui gui(800, 600);
    // White on white, light grey on white, and a half-transparent white over
    // white: each too faint. Black on the same white reads.
    for (ImU32 color : {IM_COL32(255, 255, 255, 255), IM_COL32(200, 200, 200, 255), IM_COL32(255, 255, 255, 120),
                        IM_COL32(0, 0, 0, 255)})
    {
        gui.frame([&] {
            const ImVec2 at = ImGui::GetCursorScreenPos();
            ImGui::GetWindowDrawList()->AddRectFilled(at, ImVec2(at.x + 300, at.y + 40), IM_COL32_WHITE);
            ImGui::PushStyleColor(ImGuiCol_Text, color);
            ImGui::TextUnformatted("Select Config Type");
            ImGui::PopStyleColor();
        });
        const auto faults = TestSupport::checkDrawnFrame();
        EXPECT_EQ(count(faults, DrawFault::LowContrast), color == IM_COL32(0, 0, 0, 255) ? 0u : 1u)
            << std::hex << color << "\n"
            << TestSupport::describe(faults);
    }
    // The text itself is what the check reads: the grey text's run holds it.
    const auto runs = TestSupport::drawnText();
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back().text, "Select Config Type");
    EXPECT_GT(runs.back().contrast, 15.0f);
}

TEST(DrawCheck, AButtonWhoseGlyphMakesNoPixelsIsFound)
{
    HeadlessImGui gui(800, 600);
    DrawCheckOptions options;
    // A glyph drawn while a clip that leaves it out is active, with an
    // invisible button over where it would be: a button nobody sees.
    auto draw = [&](bool clipped) {
        ImGui::SetCursorPos(ImVec2(200, 200));
        const ImVec2 at = ImGui::GetCursorScreenPos();
        if (clipped)
            ImGui::PushClipRect(ImVec2(0, 0), ImVec2(at.x - 10, at.y - 10), true);
        ImGui::TextUnformatted("X");
        if (clipped)
            ImGui::PopClipRect();
        ImGui::SetCursorScreenPos(ImGui::GetItemRectMin());
        ImGui::InvisibleButton("##x", ImGui::GetItemRectSize());
        options.buttons = {lastItem()};
    };
    gui.frame([&] { draw(true); });
    auto faults = TestSupport::checkDrawnFrame(options);
    EXPECT_EQ(count(faults, DrawFault::NoGlyphPixels), 1u) << TestSupport::describe(faults);
    gui.frame([&] { draw(false); });
    faults = TestSupport::checkDrawnFrame(options);
    EXPECT_TRUE(faults.empty()) << TestSupport::describe(faults);
}
