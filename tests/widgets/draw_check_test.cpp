// The draw check finds each kind of fault it exists for in frames built to
// show it, and nothing in a frame that reads well.
#include "app/ui-style/font_manager.h"
#include "support/draw_check.h"
#include "widgets/gl_fixture.h"
#include "widgets/plot/plot.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cmath>
#include <functional>
#include <string>

using TestSupport::DrawCheckOptions;
using TestSupport::DrawFault;
using TestSupport::HeadlessImGui;

namespace {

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
    // Two frames: a plot's first frame draws before its first fit.
    for (int frame = 0; frame < 2; ++frame)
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
    // between two glyphs, in a space, in the next glyph's bearing (the glyphs
    // past the edge are then not drawn at all: the frame looks whole).
    float width = 0;
    std::vector<float> edges;
    for (const char* c = SENTENCE; *c; ++c)
    {
        const ImFontGlyph* g = font->FindGlyph(*c);
        if (*c != ' ' && g->X1 - g->X0 > 2)
            edges.push_back(width + (g->X0 + g->X1) / 2);
        if (*c != ' ' && c[1] && c[1] != ' ' && g->X1 < g->AdvanceX - 0.5f)
            edges.push_back(width + (g->X1 + g->AdvanceX) / 2);
        if (*c == ' ')
        {
            edges.push_back(width + g->AdvanceX / 2);
            const ImFontGlyph* next = font->FindGlyph(c[1]);
            if (next->X0 > 0.5f)
                edges.push_back(width + g->AdvanceX + next->X0 / 2);
        }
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
        EXPECT_EQ(TestSupport::countFaults(faults, DrawFault::Cut), 1u) << "edge " << edge << "\n" << TestSupport::describe(faults);
        EXPECT_FALSE(TestSupport::textShown(SENTENCE));
        expectTextOnlyReadsTheSame();
    }
    // A box too narrow for its text cuts it; one that is only too low cuts
    // the line in half, or leaves a whole second line out.
    const std::string twoLines = std::string(SENTENCE) + "\nand a second";
    const float line = ImGui::GetTextLineHeight();
    const struct
    {
        ImVec2 size;
        const char* text;
    } boxes[] = {{ImVec2(90, 60), SENTENCE},
                 {ImVec2(400, 14), SENTENCE},
                 {ImVec2(400, 2 * ImGui::GetStyle().WindowPadding.y + line + 1), twoLines.c_str()}};
    for (const auto& box : boxes)
    {
        gui.frame([&] {
            ImGui::BeginChild("box", box.size, true, ImGuiWindowFlags_NoScrollbar);
            ImGui::TextUnformatted(box.text);
            ImGui::EndChild();
        });
        const auto faults = TestSupport::checkDrawnFrame();
        EXPECT_EQ(TestSupport::countFaults(faults, DrawFault::Cut), 1u) << box.text << "\n" << TestSupport::describe(faults);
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
    ASSERT_EQ(TestSupport::countFaults(faults, DrawFault::OutsideWindow), 1u) << TestSupport::describe(faults);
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
        EXPECT_EQ(TestSupport::countFaults(faults, DrawFault::LowContrast), color == IM_COL32(0, 0, 0, 255) ? 0u : 1u)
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
    EXPECT_EQ(TestSupport::countFaults(faults, DrawFault::NoGlyphPixels), 1u) << TestSupport::describe(faults);
    gui.frame([&] { draw(false); });
    faults = TestSupport::checkDrawnFrame(options);
    EXPECT_TRUE(faults.empty()) << TestSupport::describe(faults);
}

// A cut is forgiven only where scrolling the region that clips it shows the
// rest: a line cut by a window with a scrollbar that way, not a table
// column's clip (no scrolling widens a column) nor a window that cannot scroll.
TEST(DrawCheck, ACutIsForgivenOnlyWhereScrollingShowsTheRest)
{
    HeadlessImGui gui(800, 600);
    const struct
    {
        const char* what;
        std::function<void()> draw;
        size_t cuts;
    } cases[] = {
        {"a long line in a window that scrolls sideways",
         [] {
             ImGui::BeginChild("wide", ImVec2(150, 80), true, ImGuiWindowFlags_HorizontalScrollbar);
             ImGui::TextUnformatted(SENTENCE);
             ImGui::EndChild();
         },
         0},
        {"lines below the bottom of a list that scrolls",
         [] {
             ImGui::BeginChild("tall", ImVec2(300, 50), true);
             for (int i = 0; i < 10; ++i)
                 ImGui::Text("Row %d", i);
             ImGui::EndChild();
         },
         0},
        {"a label cut by its table column",
         [] {
             ImGui::BeginChild("panel", ImVec2(260, 120), true, ImGuiWindowFlags_HorizontalScrollbar);
             if (ImGui::BeginTable("fit", 4, ImGuiTableFlags_SizingFixedFit))
             {
                 ImGui::TableSetupColumn("name", ImGuiTableColumnFlags_WidthFixed, 12);
                 ImGui::TableSetupColumn("x", ImGuiTableColumnFlags_WidthFixed, 60);
                 ImGui::TableSetupColumn("y", ImGuiTableColumnFlags_WidthFixed, 60);
                 ImGui::TableSetupColumn("z", ImGuiTableColumnFlags_WidthFixed, 60);
                 ImGui::TableNextColumn();
                 ImGui::TextUnformatted("Acceleration");
                 for (int i = 0; i < 3; ++i)
                 {
                     ImGui::TableNextColumn();
                     ImGui::TextUnformatted("0.1");
                 }
                 ImGui::EndTable();
             }
             ImGui::TextUnformatted("A line far wider than the panel that holds it, and on");
             ImGui::EndChild();
         },
         1},
        {"a label its table column cuts at a space, with nothing trimmed",
         [] {
             if (ImGui::BeginTable("spaced", 2, ImGuiTableFlags_SizingFixedFit))
             {
                 const float room = ImGui::CalcTextSize("Angular").x + ImGui::CalcTextSize(" ").x * 0.5f;
                 ImGui::TableSetupColumn("name", ImGuiTableColumnFlags_WidthFixed, room);
                 ImGui::TableSetupColumn("x", ImGuiTableColumnFlags_WidthFixed, 60);
                 ImGui::TableNextColumn();
                 ImGui::TextUnformatted("Angular Rate");
                 ImGui::TableNextColumn();
                 ImGui::TextUnformatted("0.1");
                 ImGui::EndTable();
             }
         },
         1},
        {"a window that clips without scrolling",
         [] {
             ImGui::BeginChild("fixed", ImVec2(300, 50), true, ImGuiWindowFlags_NoScrollbar);
             for (int i = 0; i < 5; ++i)
                 ImGui::Text("Row %d", i);
             ImGui::EndChild();
         },
         1},
    };
    for (const auto& c : cases)
    {
        gui.frame(c.draw);
        gui.frame(c.draw); // scroll limits are known from the second frame
        const auto faults = TestSupport::checkDrawnFrame();
        EXPECT_EQ(TestSupport::countFaults(faults, DrawFault::Cut), c.cuts) << c.what << "\n" << TestSupport::describe(faults);
    }
}

// Text needs 4.5:1 with what is under it, 3:1 from an em of 24 px (18 points); an icon glyph 3:1.
TEST(DrawCheck, ContrastIsAskedByTheKindAndSizeOfText)
{
    HeadlessImGui gui(800, 600);
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    const struct
    {
        const char* what;
        ImU32 color; // on white
        float pixels;
        bool faint;
    } cases[] = {
        {"a row in a grey of 3.5:1", IM_COL32(128, 128, 128, 255), 13, true},
        {"the same grey, large", IM_COL32(128, 128, 128, 255), 24, false},
        {"a grey of 4.6:1", IM_COL32(117, 117, 117, 255), 13, false},
        {"large text at 2.3:1", IM_COL32(150, 150, 150, 255), 24, true},
    };
    for (const auto& c : cases)
    {
        gui.frame([&] {
            const ImVec2 at = ImGui::GetCursorScreenPos();
            ImDrawList* list = ImGui::GetWindowDrawList();
            list->AddRectFilled(at, ImVec2(at.x + 400, at.y + 60), IM_COL32_WHITE);
            list->AddText(font, c.pixels, ImVec2(at.x + 10, at.y + 10), c.color, "Calibration Error");
        });
        const auto faults = TestSupport::checkDrawnFrame();
        EXPECT_EQ(TestSupport::countFaults(faults, DrawFault::LowContrast), c.faint ? 1u : 0u) << c.what << "\n"
                                                                            << TestSupport::describe(faults);
    }
    EXPECT_NEAR(TestSupport::contrastRatio(ImVec4(0.5f, 0.5f, 0.5f, 1), ImVec4(1, 1, 1, 1)), 3.95f, 0.05f);
    // A button's glyph in light grey on a lighter grey (1.4:1) is not seen.
    DrawCheckOptions options;
    gui.frame([&] {
        const ImVec2 at = ImGui::GetCursorScreenPos();
        ImGui::GetWindowDrawList()->AddRectFilled(at, ImVec2(at.x + 100, at.y + 40), IM_COL32(245, 245, 245, 255));
        ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(209, 209, 209, 255));
        ImGui::TextUnformatted("+");
        ImGui::PopStyleColor();
        options.buttons = {lastItem()};
    });
    EXPECT_EQ(TestSupport::countFaults(TestSupport::checkDrawnFrame(options), DrawFault::NoGlyphPixels), 1u);
}

// A legend drawn over the axis ticks hides them, whether its words fall on
// the labels or its box does; a read-out drawn on the data with nothing
// under it is read on the lines.
TEST(DrawCheck, LabelsOverOtherLabelsOrDataAreFound)
{
    HeadlessImGui gui(800, 600);
    const struct
    {
        const char* what;
        std::function<void(ImDrawList*, ImVec2)> draw;
        size_t covered;
    } cases[] = {
        {"tick labels in a row", [](ImDrawList* l, ImVec2 at) {
             l->AddText(at, IM_COL32_WHITE, "0.5");
             l->AddText(ImVec2(at.x + 60, at.y), IM_COL32_WHITE, "1.0");
         }, 0},
        {"a legend entry on a tick label", [](ImDrawList* l, ImVec2 at) {
             l->AddText(at, IM_COL32_WHITE, "0.5");
             l->AddText(ImVec2(at.x + 1, at.y + 3), IM_COL32_WHITE, "Flag 8");
         }, 1},
        {"a legend's box over tick labels", [](ImDrawList* l, ImVec2 at) {
             l->AddText(at, IM_COL32_WHITE, "0.5");
             l->AddRectFilled(ImVec2(at.x - 5, at.y - 5), ImVec2(at.x + 80, at.y + 30), IM_COL32(40, 40, 40, 230));
         }, 1},
    };
    for (const auto& c : cases)
    {
        gui.frame([&] {
            const ImVec2 at = ImGui::GetCursorScreenPos();
            c.draw(ImGui::GetWindowDrawList(), ImVec2(at.x + 20, at.y + 20));
        });
        const auto faults = TestSupport::checkDrawnFrame();
        EXPECT_EQ(TestSupport::countFaults(faults, DrawFault::Covered), c.covered) << c.what << "\n" << TestSupport::describe(faults);
    }
    // Text drawn on a plot's lines with no backing, then the same on a backing.
    for (bool backed : {false, true})
    {
        gui.frame([&] {
            if (Plot::BeginPlot("##readout", ImVec2(400, 300), Plot::PlotFlags_NoLegend))
            {
                double x[40], y[40];
                for (int i = 0; i < 40; ++i)
                    x[i] = i, y[i] = (i % 2) ? 1 : -1;
                Plot::PlotLine("noise", x, y, 40);
                ImDrawList* l = Plot::GetPlotDrawList();
                const ImVec2 pos = Plot::GetPlotPos(), size = Plot::GetPlotSize();
                const ImVec2 at(pos.x + size.x / 2, pos.y + size.y / 2);
                if (backed)
                    l->AddRectFilled(ImVec2(at.x - 4, at.y - 4), ImVec2(at.x + 160, at.y + 20), IM_COL32(0, 0, 0, 255));
                l->AddText(at, IM_COL32_WHITE, "12.3456789, 0.987654321");
                Plot::EndPlot();
            }
        });
        const auto faults = TestSupport::checkDrawnFrame();
        EXPECT_EQ(TestSupport::countFaults(faults, DrawFault::Covered), backed ? 0u : 1u) << TestSupport::describe(faults);
    }
}

// The lines of one plot stand out from its background (3:1) and from each
// other (a colour difference of 20, or a marker between them).
TEST(DrawCheck, PlotSeriesMustStandOutAndApart)
{
    HeadlessImGui gui(800, 600);
    const ImVec4 red(0.8f, 0.1f, 0.1f, 1), blue(0.1f, 0.2f, 0.8f, 1), nearRed(0.78f, 0.12f, 0.1f, 1);
    const ImVec4 paleGrey(0.82f, 0.82f, 0.82f, 1);
    const struct
    {
        const char* what;
        ImVec4 a, b;
        bool marker;
        size_t faint, alike;
    } cases[] = {
        {"red and blue", red, blue, false, 0, 0},
        {"two series in one colour", red, red, false, 0, 1},
        {"two near reds", red, nearRed, false, 0, 1},
        {"one colour, one with markers", red, red, true, 0, 0},
        {"a pale grey line", red, paleGrey, false, 1, 0},
    };
    for (const auto& c : cases)
    {
        gui.frame([&] {
            ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(1, 1, 1, 1));
            if (Plot::BeginPlot("Two series", ImVec2(400, 300)))
            {
                const double x[] = {0, 1, 2, 3}, y1[] = {0, 1, 0, 1}, y2[] = {1, 0, 1, 0};
                Plot::SetNextLineStyle(c.a);
                Plot::PlotLine("first", x, y1, 4);
                Plot::SetNextLineStyle(c.b);
                if (c.marker)
                    Plot::SetNextMarkerStyle(Plot::Marker_Square);
                Plot::PlotLine("second", x, y2, 4);
                Plot::EndPlot();
            }
            ImGui::PopStyleColor();
        });
        const auto faults = TestSupport::checkDrawnFrame();
        EXPECT_EQ(TestSupport::countFaults(faults, DrawFault::FaintLine), c.faint) << c.what << "\n" << TestSupport::describe(faults);
        EXPECT_EQ(TestSupport::countFaults(faults, DrawFault::AlikeSeries), c.alike) << c.what << "\n" << TestSupport::describe(faults);
    }
    EXPECT_NEAR(TestSupport::deltaE(ImVec4(1, 1, 1, 1), ImVec4(0, 0, 0, 1)), 100.0f, 0.5f);
}

// A plot's lines are read on its background, not on its grid: where grid
// lines fall on four of the seven rows of points the background is sampled
// at, three lines that read on white (3.3:1 to 3.9:1) are no faint lines
// (taken on the grid's grey they measured 1.95:1 to 2.31:1).
TEST(DrawCheck, APlotsBackgroundIsNotItsGrid)
{
    HeadlessImGui gui(800, 600);
    const ImVec4 colors[] = {ImVec4(232 / 255.f, 70 / 255.f, 70 / 255.f, 1), ImVec4(46 / 255.f, 139 / 255.f, 87 / 255.f, 1),
                             ImVec4(46 / 255.f, 141 / 255.f, 209 / 255.f, 1)};
    gui.frame([&] {
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(1, 1, 1, 1));
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 0, 0, 1)); // the grid is the text's colour, faded
        if (Plot::BeginPlot("Angles", ImVec2(700, 300)))
        {
            // Grid lines across four of the seven rows the background is sampled on.
            const double ticks[] = {3.39, 4.39, 5.39, 6.39};
            Plot::SetupAxisLimits(Plot::Axis_Y1, 0, 7, ImGuiCond_Always);
            Plot::SetupAxisTicks(Plot::Axis_Y1, ticks, 4, nullptr, false);
            const double x[] = {0, 1, 2, 3};
            const double y[3][4] = {{0.5, 2.5, 1.0, 2.0}, {1.5, 0.8, 2.2, 1.2}, {2.6, 1.9, 0.6, 2.9}};
            const char* names[] = {"Roll", "Pitch", "Yaw"};
            for (int i = 0; i < 3; ++i)
            {
                Plot::SetNextLineStyle(colors[i]);
                Plot::PlotLine(names[i], x, y[i], 4);
            }
            Plot::EndPlot();
        }
        ImGui::PopStyleColor(2);
    });
    const auto faults = TestSupport::checkDrawnFrame();
    EXPECT_EQ(TestSupport::countFaults(faults, DrawFault::FaintLine), 0u) << TestSupport::describe(faults);
}

// While a modal pop-up is open nothing else can be reached: a window drawn
// over its button or its text (a notice stacked into its corner) hides what
// a user must read or press. A pop-up opened from the modal, a tooltip, or a
// window beside the modal hides nothing of it.
TEST(DrawCheck, AWindowOverAnOpenModalsButtonOrTextIsFound)
{
    HeadlessImGui gui(800, 600);
    enum Over { Notice, OwnPopup, Tooltip };
    const struct
    {
        const char* what;
        Over over;
        ImVec2 at;
        size_t covered;
    } cases[] = {
        {"a notice over its button", Notice, ImVec2(480, 390), 2}, // the label and the button's face
        {"a notice over its text", Notice, ImVec2(180, 180), 1},
        {"a notice beside it", Notice, ImVec2(610, 20), 0},
        {"its own pop-up over its text", OwnPopup, ImVec2(180, 180), 0},
        {"a tooltip over its button", Tooltip, ImVec2(480, 390), 0},
    };
    for (const auto& c : cases)
    {
        DrawCheckOptions options;
        bool opened = false; // the modal is up before anything else is drawn over it
        const auto draw = [&] {
            if (!ImGui::IsPopupOpen("Question"))
                ImGui::OpenPopup("Question");
            ImGui::SetNextWindowPos(ImVec2(200, 150));
            ImGui::SetNextWindowSize(ImVec2(400, 300));
            if (ImGui::BeginPopupModal("Question", nullptr, ImGuiWindowFlags_NoSavedSettings))
            {
                ImGui::TextUnformatted("Forget this device and its settings?");
                ImGui::SetCursorPos(ImVec2(290, 250));
                ImGui::Button("Continue", ImVec2(90, 30));
                options.buttons = {lastItem()};
                if (c.over == OwnPopup)
                {
                    if (!ImGui::IsPopupOpen("choices"))
                        ImGui::OpenPopup("choices");
                    ImGui::SetNextWindowPos(c.at);
                    ImGui::SetNextWindowSize(ImVec2(200, 100));
                    if (ImGui::BeginPopup("choices"))
                    {
                        ImGui::TextUnformatted("One choice");
                        ImGui::EndPopup();
                    }
                }
                ImGui::EndPopup();
            }
            if (!opened)
            {
                opened = true;
                return;
            }
            if (c.over == Tooltip)
            {
                ImGui::SetNextWindowPos(c.at);
                ImGui::BeginTooltip();
                ImGui::TextUnformatted("Forgets it for good");
                ImGui::EndTooltip();
            }
            if (c.over == Notice)
            {
                ImGui::SetNextWindowPos(c.at);
                ImGui::SetNextWindowSize(ImVec2(180, 80));
                ImGui::Begin("##notice", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
                ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
                ImGui::TextUnformatted("Saved.");
                ImGui::End();
            }
        };
        for (int i = 0; i < 3; ++i)
            gui.frame(draw);
        const auto faults = TestSupport::checkDrawnFrame(options);
        EXPECT_EQ(TestSupport::countFaults(faults, DrawFault::Covered), c.covered) << c.what << "\n" << TestSupport::describe(faults);
        gui.frame([] {
            if (ImGui::BeginPopupModal("Question"))
            {
                ImGui::CloseCurrentPopup();
                ImGui::EndPopup();
            }
        });
    }
}

// A table's row backgrounds (striped, hovered, selected) are what its text is
// read on: a grey that reads on white can be too faint on a grey stripe, in
// the program's size of text (20 px from ascent to descent, an em of 17:
// not large text, however ImGui sizes it).
TEST(DrawCheck, TextIsReadOnItsTableRowsBackground)
{
    HeadlessImGui gui(800, 600);
    ASSERT_TRUE(Application::FontManager::instance().loadFonts(*ImGui::GetIO().Fonts));
    struct Fonts
    {
        ~Fonts() { Application::FontManager::instance().clear(); }
    } fonts;
    ImFont* text = Application::FontManager::getFont(Application::FontManager::TEXT_FAMILY, 20);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->FontSize, 20.0f);
    const ImU32 grey = IM_COL32(109, 109, 109, 255);
    const struct
    {
        const char* what;
        ImGuiCol row; // the rows' background, in a grey that leaves the text 4.2:1
        size_t faint; // grey texts on it
    } cases[] = {
        {"striped rows", ImGuiCol_TableRowBgAlt, 2},
        {"a hovered row", ImGuiCol_HeaderHovered, 1},
        {"a selected row", ImGuiCol_Header, 1},
        {"white rows only", ImGuiCol_COUNT, 0},
    };
    for (const auto& c : cases)
    {
        ImVec2 row1;
        const auto frame = [&] {
            const ImVec2 at = ImGui::GetCursorScreenPos();
            ImGui::GetWindowDrawList()->AddRectFilled(at, ImVec2(at.x + 400, at.y + 200), IM_COL32_WHITE);
            ImGui::PushFont(text);
            ImGui::PushStyleColor(ImGuiCol_TableRowBg, IM_COL32_WHITE);
            ImGui::PushStyleColor(ImGuiCol_TableRowBgAlt, IM_COL32_WHITE);
            ImGui::PushStyleColor(ImGuiCol_Header, IM_COL32_WHITE);
            ImGui::PushStyleColor(ImGuiCol_HeaderHovered, IM_COL32_WHITE);
            ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32_BLACK);
            if (c.row != ImGuiCol_COUNT)
                ImGui::PushStyleColor(c.row, IM_COL32(232, 232, 232, 255));
            if (ImGui::BeginTable("rows", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit))
            {
                for (int r = 0; r < 4; ++r)
                {
                    ImGui::TableNextRow();
                    ImGui::TableNextColumn();
                    // Row 1 is the striped one; it is hovered and selected where the case says.
                    const bool mark = r == 1 && (c.row == ImGuiCol_Header || c.row == ImGuiCol_HeaderHovered);
                    if (mark)
                    {
                        ImGui::Selectable("##row", c.row == ImGuiCol_Header, ImGuiSelectableFlags_SpanAllColumns);
                        row1 = ImVec2(ImGui::GetItemRectMin().x + 4, ImGui::GetItemRectMin().y + 4);
                        ImGui::SameLine(0, 0);
                    }
                    ImGui::TextUnformatted("Name");
                    ImGui::TableNextColumn();
                    ImGui::PushStyleColor(ImGuiCol_Text, grey);
                    ImGui::TextUnformatted(r == 1 ? "Reserved" : "Value");
                    ImGui::PopStyleColor();
                }
                ImGui::EndTable();
            }
            ImGui::PopStyleColor(c.row != ImGuiCol_COUNT ? 6 : 5);
            ImGui::PopFont();
        };
        // A second frame with the mouse on the row: ImGui hovers what the last frame placed.
        ImGui::GetIO().MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        gui.frame(frame);
        if (c.row == ImGuiCol_HeaderHovered)
            ImGui::GetIO().MousePos = row1;
        gui.frame(frame);
        const auto faults = TestSupport::checkDrawnFrame();
        EXPECT_EQ(TestSupport::countFaults(faults, DrawFault::LowContrast), c.faint)
            << c.what << "\n" << TestSupport::describe(faults);
    }
}

// ImGui draws a thin line (a window's border) as a quad wider than the line,
// its smoothed fringe in the font atlas: what is under a text beside it is
// what that draws there. A dark grey line that a scrolled pane's bottom edge
// leaves a sliver of, just over the border, reads on the pane's white; a
// faint grey showing most of its height there is found.
TEST(DrawCheck, TextBesideAThinLineIsReadOnWhatTheLineDraws)
{
    HeadlessImGui gui(800, 600);
    const struct
    {
        float shown; // pixels, or a share of the glyphs' height, inside the clip
        ImU32 color;
        size_t faint;
    } cases[] = {{1.0f, IM_COL32(96, 96, 96, 255), 0}, {0.75f, IM_COL32(150, 150, 150, 255), 1}};
    for (const auto& c : cases)
    {
        const auto frame = [&] {
            ImGui::PushStyleColor(ImGuiCol_Border, IM_COL32(0, 0, 0, 77));
            ImGui::PushStyleColor(ImGuiCol_ChildBg, IM_COL32_WHITE);
            ImGui::BeginChild("pane", ImVec2(300, 100), true);
            const ImFont* font = ImGui::GetFont();
            const ImFontGlyph* zero = font->FindGlyph('0');
            const float height = (zero->Y1 - zero->Y0) * font->Scale;
            const float top = ImGui::GetCurrentWindow()->InnerClipRect.Max.y - (c.shown < 1 ? c.shown * height : c.shown);
            ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x, top - zero->Y0 * font->Scale));
            ImGui::PushStyleColor(ImGuiCol_Text, c.color);
            ImGui::TextUnformatted("0.000  0.000  0.000");
            ImGui::PopStyleColor();
            ImGui::Dummy(ImVec2(10, 200)); // more below: the pane scrolls
            ImGui::EndChild();
            ImGui::PopStyleColor(2);
        };
        gui.frame(frame); // the pane learns how far it scrolls
        gui.frame(frame);
        const auto faults = TestSupport::checkDrawnFrame();
        EXPECT_EQ(TestSupport::countFaults(faults, DrawFault::LowContrast), c.faint)
            << c.shown << "\n" << TestSupport::describe(faults);
        EXPECT_EQ(TestSupport::countFaults(faults, DrawFault::Cut), 0u) << TestSupport::describe(faults);
    }
}

// Texts that meet with less than a space between read as one word ("45000"
// against "50000"); one text with a space in it, or two a space apart, are
// two words.
TEST(DrawCheck, TextsRunTogetherAreFound)
{
    HeadlessImGui gui(800, 600);
    const struct
    {
        const char* what;
        float after; // spaces between the first text's end and the second; NAN: one text
        size_t abutting;
    } cases[] = {
        {"touching", 0, 1},
        {"a pixel apart", 0.2f, 1},
        {"a space apart", 1.2f, 0},
        {"one text with a space", NAN, 0},
    };
    for (const auto& c : cases)
    {
        gui.frame([&] {
            ImDrawList* l = ImGui::GetWindowDrawList();
            const ImVec2 at(ImGui::GetCursorScreenPos().x + 20, ImGui::GetCursorScreenPos().y + 20);
            const float space = ImGui::GetFont()->FindGlyph(' ')->AdvanceX * ImGui::GetFontSize() / ImGui::GetFont()->FontSize;
            if (std::isnan(c.after))
                l->AddText(at, IM_COL32_WHITE, "45000 50000");
            else
            {
                l->AddText(at, IM_COL32_WHITE, "45000");
                const float end = at.x + ImGui::CalcTextSize("45000").x;
                l->AddText(ImVec2(std::ceil(end + c.after * space), at.y), IM_COL32_WHITE, "50000");
            }
        });
        const auto faults = TestSupport::checkDrawnFrame();
        EXPECT_EQ(TestSupport::countFaults(faults, DrawFault::Abutting), c.abutting) << c.what << "\n" << TestSupport::describe(faults);
    }
}

// Each axis that shows tick labels shows two at least, and each series keeps
// clear of its plot's border unless its data runs on past it.
TEST(DrawCheck, AxesWithOneLabelAndSeriesAgainstTheBorderAreFound)
{
    HeadlessImGui gui(800, 600);
    const struct
    {
        const char* what;
        int yTicks;        // custom y ticks in [0, 1]; 0: the axis's own
        double lo, hi;     // the series' values on a y range of [0, 1]
        size_t few, atFrame;
    } cases[] = {
        {"own ticks, data inside", 0, 0.1, 0.9, 0, 0},
        {"one custom y label", 1, 0.1, 0.9, 1, 0},
        {"two custom y labels", 2, 0.1, 0.9, 0, 0},
        {"data on the top border", 0, 0.1, 1.0, 0, 1},
        {"data on the bottom border", 0, 0.0, 0.9, 0, 1},
        {"data running on past both", 0, -1.0, 2.0, 0, 0},
    };
    for (const auto& c : cases)
    {
        gui.frame([&] {
            ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(1, 1, 1, 1));
            if (Plot::BeginPlot(c.what, ImVec2(400, 300), Plot::PlotFlags_NoLegend))
            {
                Plot::SetupAxesLimits(-0.5, 4.5, 0, 1, ImGuiCond_Always);
                const double ticks[] = {0.5, 0.25};
                if (c.yTicks)
                    Plot::SetupAxisTicks(Plot::Axis_Y1, ticks, c.yTicks, nullptr, false);
                const double x[] = {0, 1, 2, 3, 4}, y[] = {c.lo, c.hi, c.lo, c.hi, (c.lo + c.hi) / 2};
                Plot::SetNextLineStyle(ImVec4(0.1f, 0.2f, 0.8f, 1));
                Plot::PlotLine("line", x, y, 5);
                Plot::EndPlot();
            }
            ImGui::PopStyleColor();
        });
        const auto faults = TestSupport::checkDrawnFrame();
        EXPECT_EQ(TestSupport::countFaults(faults, DrawFault::FewTickLabels), c.few) << c.what << "\n" << TestSupport::describe(faults);
        EXPECT_EQ(TestSupport::countFaults(faults, DrawFault::SeriesAtFrame), c.atFrame) << c.what << "\n" << TestSupport::describe(faults);
    }
}

// A line through a text's glyphs, drawn under them with nothing opaque
// between or drawn over them, strikes the text through. A text's own
// underline, a rule along its line's edge, a frame around it, the column
// borders of its table cell and the grid beside a plot's tick labels cross
// none of its glyphs; a backing between the grid and a message hides the
// grid; a round badge under a text is a shape it stands on, not a line.
TEST(DrawCheck, ALineThroughATextIsFound)
{
    HeadlessImGui gui(800, 600);
    const char* const MESSAGE = "Nothing to plot: no sample rate";
    // A plot's empty data area with its grid, and `inside` drawn in its middle.
    const auto emptyPlot = [](const std::function<void(ImDrawList*, ImVec2)>& inside) {
        if (Plot::BeginPlot("##empty", ImVec2(400, 300), Plot::PlotFlags_NoLegend))
        {
            Plot::SetupAxesLimits(0, 10, 0, 10, ImGuiCond_Always);
            Plot::SetupFinish();
            inside(Plot::GetPlotDrawList(), Plot::PlotToPixels(5, 5));
            Plot::EndPlot();
        }
    };
    const auto centred = [](ImVec2 at, const char* text) {
        const ImVec2 size = ImGui::CalcTextSize(text);
        return ImVec2(std::floor(at.x - size.x / 2), std::floor(at.y - size.y / 2));
    };
    const struct
    {
        const char* what;
        std::function<void()> draw;
        size_t lines;
    } cases[] = {
        {"a message on a plot's grid lines",
         [&] { emptyPlot([&](ImDrawList* l, ImVec2 at) { l->AddText(centred(at, MESSAGE), IM_COL32_WHITE, MESSAGE); }); },
         1},
        {"the message on a backing",
         [&] {
             emptyPlot([&](ImDrawList* l, ImVec2 at) {
                 const ImVec2 pos = centred(at, MESSAGE), size = ImGui::CalcTextSize(MESSAGE);
                 l->AddRectFilled(ImVec2(pos.x - 6, pos.y - 6), ImVec2(pos.x + size.x + 6, pos.y + size.y + 6),
                                  IM_COL32(20, 20, 20, 255));
                 l->AddRect(ImVec2(pos.x - 6, pos.y - 6), ImVec2(pos.x + size.x + 6, pos.y + size.y + 6), IM_COL32_WHITE);
                 l->AddText(pos, IM_COL32_WHITE, MESSAGE);
             });
         },
         0},
        {"a series drawn over a label",
         [&] {
             emptyPlot([&](ImDrawList* l, ImVec2 at) {
                 l->AddText(ImVec2(at.x - 20, std::floor(at.y - ImGui::GetFontSize() * 0.6f)), IM_COL32_WHITE, "Peak 4.2 g");
                 const double x[] = {1, 9}, y[] = {5, 5};
                 Plot::SetNextLineStyle(ImVec4(0.9f, 0.6f, 0.1f, 1));
                 Plot::PlotLine("level", x, y, 2);
             });
         },
         1},
        {"a plot's tick labels beside its grid",
         [&] {
             emptyPlot([](ImDrawList*, ImVec2) {
                 const double x[] = {1, 9}, y[] = {2, 8};
                 Plot::PlotLine("rise", x, y, 2);
             });
         },
         0},
        {"an underlined link",
         [] {
             ImGui::TextUnformatted("Read the manual, typing and spelling");
             const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
             ImGui::GetWindowDrawList()->AddLine(ImVec2(min.x, max.y), ImVec2(max.x, max.y), IM_COL32_WHITE);
         },
         0},
        {"a rule along the top of a text's line",
         [] {
             ImGui::TextUnformatted("Gyroscope bias");
             const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
             ImGui::GetWindowDrawList()->AddLine(ImVec2(min.x - 20, min.y), ImVec2(max.x + 20, min.y), IM_COL32_WHITE);
         },
         0},
        {"a button's frame around its label",
         [] {
             ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.0f);
             ImGui::Button("Apply");
             ImGui::PopStyleVar();
         },
         0},
        {"table cells between column borders",
         [] {
             if (ImGui::BeginTable("cells", 3, ImGuiTableFlags_Borders | ImGuiTableFlags_SizingFixedFit))
             {
                 for (int r = 0; r < 3; ++r)
                 {
                     ImGui::TableNextRow();
                     for (const char* cell : {"Acceleration", "0.125", "g"})
                     {
                         ImGui::TableNextColumn();
                         ImGui::TextUnformatted(cell);
                     }
                 }
                 ImGui::EndTable();
             }
         },
         0},
        {"a count on a round badge",
         [] {
             const ImVec2 at = ImGui::GetCursorScreenPos();
             ImGui::GetWindowDrawList()->AddCircleFilled(ImVec2(at.x + 12, at.y + 12), 11, IM_COL32(180, 30, 30, 255));
             ImGui::GetWindowDrawList()->AddText(ImVec2(at.x + 5, at.y + 5), IM_COL32_WHITE, "12");
         },
         0},
        {"a separator through a text drawn over it",
         [] {
             const ImVec2 at = ImGui::GetCursorScreenPos();
             ImGui::TextUnformatted("Gyroscope bias");
             ImGui::SetCursorScreenPos(ImVec2(at.x, at.y + std::floor(ImGui::GetFontSize() * 0.5f)));
             ImGui::Separator();
         },
         1},
    };
    for (const auto& c : cases)
    {
        // Two frames: a plot's first frame draws before its first fit.
        gui.frame(c.draw);
        gui.frame(c.draw);
        const auto faults = TestSupport::checkDrawnFrame();
        const size_t found = TestSupport::countFaults(faults, DrawFault::LineThroughText);
        EXPECT_EQ(found, c.lines) << c.what << "\n" << TestSupport::describe(faults);
        for (const DrawFault& f : faults)
        {
            if (f.kind == DrawFault::LineThroughText)
            {
                EXPECT_EQ(f.window, "##test_frame") << c.what;
            }
        }
    }
    // It names the text and the window it is drawn in.
    gui.frame(cases[0].draw);
    gui.frame(cases[0].draw);
    const std::string said = TestSupport::describe(TestSupport::checkDrawnFrame());
    EXPECT_NE(said.find(std::string("line through text: \"") + MESSAGE), std::string::npos) << said;
    EXPECT_NE(said.find("in \"##test_frame\""), std::string::npos) << said;
}
