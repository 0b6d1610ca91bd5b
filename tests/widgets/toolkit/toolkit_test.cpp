// The widget toolkit's rules, headless (built font atlas, no renderer).
#include "app/ui-style/colors.h"
#include "app/ui-style/headless_imgui.h"

#include "widgets/toolkit/bytes_input.h"
#include "widgets/toolkit/colored_text_log.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/slider.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/modal_popup.h"
#include "widgets/toolkit/multi_checkbox.h"
#include "widgets/toolkit/number_input.h"
#include "widgets/toolkit/show_file.h"
#include "widgets/toolkit/svg_diagram.h"
#include "widgets/toolkit/toasts.h"
#include "widgets/toolkit/top_most.h"
#include "support/draw_check.h"

#include <imgui_internal.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <map>
#include <array>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <regex>
#include <limits>
#include <set>
#include <string>

using Widget::NumberInputState;

TEST(NumberInput, LimitMessagesAndFormats)
{
    struct Case
    {
        std::function<void(NumberInputState&)> set;
        const char* message;
        const char* format;
    } cases[] = {
        {[](NumberInputState& s) { s.setInclusiveLimits(0, 10, 2); }, "Rate value must be in range [0.00, 10.00] Hz", "%.2lf"},
        {[](NumberInputState& s) { s.setInclusiveLimits(1, 500, 0, "MIN", "MAX"); }, "Rate value must be in range [MIN, MAX] Hz", "%d"},
        {[](NumberInputState& s) { s.setGreaterThanLowLimit(0, 3); }, "Rate value must be in range (0.000, \u221e) Hz", "%.3lf"},
        {[](NumberInputState& s) { s.setGreaterThanEqualToLowLimit(-1, 1); }, "Rate value must be in range [-1.0, \u221e) Hz", "%.1lf"},
        {[](NumberInputState& s) { s.setLessThanHighLimit(90, 0); }, "Rate value must be in range (-\u221e, 90) Hz", "%d"},
        {[](NumberInputState& s) { s.setNotEqualToLimits(0, 0); }, "Rate value cannot be 0 Hz", "%d"},
    };
    for (const auto& c : cases)
    {
        NumberInputState s("Rate##Hz");
        c.set(s);
        EXPECT_EQ(s.invalidMessage, c.message);
        EXPECT_EQ(s.format, c.format);
    }
    NumberInputState none("Rate");
    EXPECT_EQ(none.invalidMessage, "");
    // Without a unit the range ends at its bracket.
    none.setInclusiveLimits(0, 1, 0);
    EXPECT_EQ(none.invalidMessage, "Rate value must be in range [0, 1]");
    NumberInputState s("Rate##Hz");
    s.setInclusiveLimits(0, 10, 0);
    s.updateHighLimit(20, 0);
    EXPECT_EQ(s.invalidMessage, "Rate value must be in range [0, 20] Hz");
    EXPECT_EQ(s.displayLabel(), "Rate");
    EXPECT_EQ(s.unitText(), "Hz");
    s.setSignificantDigits(4);
    EXPECT_EQ(s.format, "%.4lf");
    EXPECT_FALSE(s.integer);
}

TEST(NumberInput, ValidationAtTheLimitsAndWithNaN)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    NumberInputState inclusive;
    inclusive.setInclusiveLimits(0, 10, 2);
    NumberInputState exclusive;
    exclusive.setGreaterThanLowLimit(0, 2);
    NumberInputState notEqual;
    notEqual.setNotEqualToLimits(0, 0);
    NumberInputState open;
    struct Case
    {
        NumberInputState* state;
        double value;
        bool valid;
    } cases[] = {
        {&inclusive, 0, true}, {&inclusive, 10, true}, {&inclusive, -0.001, false}, {&inclusive, 10.001, false},
        {&inclusive, nan, false}, {&exclusive, 0, false}, {&exclusive, 1e-9, true}, {&exclusive, nan, false},
        {&notEqual, 0, false}, {&notEqual, 1, true}, {&notEqual, nan, true}, {&open, nan, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.state->validate(c.value), c.valid) << c.value;
        EXPECT_EQ(c.state->isValid(), c.valid);
    }
    // A check function replaces the limits, with the state's user data.
    int user = 7;
    inclusive.userData = &user;
    EXPECT_TRUE(inclusive.validate(100, [](double v, void* u) { return v == 100 && *static_cast<int*>(u) == 7; }));
    inclusive.check = [](double, void*) { return false; };
    EXPECT_FALSE(inclusive.validate(5));

    NumberInputState group[3];
    EXPECT_TRUE(Widget::allNumberInputsValid(group));
    group[1].validate(nan);
    group[1].setInclusiveLimits(0, 1, 1);
    group[1].validate(nan);
    EXPECT_FALSE(Widget::allNumberInputsValid(group));
}

TEST(NumberOutput, Formatting)
{
    EXPECT_EQ(Widget::formatNumberOutput(1.23456), "1.235");
    EXPECT_EQ(Widget::formatNumberOutput(-0.0004), "0.000");
    EXPECT_EQ(Widget::formatNumberOutput(-2.5), "-2.500");
}

class ToolkitDrawTest : public HeadlessImGui
{
};

TEST_F(ToolkitDrawTest, NumberInputWritesOnlyOnCommitAndKeepsStacksBalanced)
{
    NumberInputState s("Gain");
    s.setInclusiveLimits(0, 10, 2);
    double value = 42.0; // out of range from the start
    newFrame();
    const Stacks before = stacks();
    EXPECT_FALSE(Widget::NumberInput(s, value));
    EXPECT_FALSE(s.isValid()); // validated every frame, drawn red
    EXPECT_TRUE(stacks() == before);
    NumberInputState table[4];
    std::vector<float> values = {1, 2, 3, 4};
    EXPECT_FALSE(Widget::NumberInput(table, values.data(), 2, 2));
    EXPECT_TRUE(stacks() == before);
    Widget::NumberOutput("Speed##m/s", -1.0, false, false);
    Widget::NumberOutput("Speed##m/s", 1.0, true, true);
    EXPECT_TRUE(stacks() == before);
    endFrame();
    EXPECT_EQ(value, 42.0);
}

// A slider made a text field (Ctrl+click, or focus from the keyboard) keeps
// what is typed into it within its bounds.
TEST_F(ToolkitDrawTest, SlidersKeepATypedValueWithinTheirBounds)
{
    struct Case
    {
        bool        integer;
        const char* typed;
        double      stored;
    };
    const Case cases[] = {
        {false, "1e9", 2.0}, {false, "-5", 0.0}, {false, "1.5", 1.5}, {false, "2.0001", 2.0},
        {true, "99", 9.0},   {true, "-3", 0.0},  {true, "4", 4.0},    {true, "10", 9.0},
    };
    ImGuiIO& io = ImGui::GetIO();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        float      f     = 1.0f;
        int        i     = 1;
        const auto frame = [&](bool focus, const std::string& chars, bool enter) {
            for (char ch : chars)
                io.AddInputCharacter(unsigned(ch));
            io.KeysDown[io.KeyMap[ImGuiKey_Enter]] = enter;
            newFrame();
            if (focus)
                ImGui::SetKeyboardFocusHere();
            // A slider of its own for each case: none is still being edited.
            ImGui::PushID(c.typed);
            if (c.integer)
                Widget::Slider("Count", &i, 0, 9);
            else
                Widget::Slider("Share", &f, 0.0f, 2.0f);
            ImGui::PopID();
            endFrame();
        };
        frame(true, "", false);
        frame(false, "", false);
        // The field starts with the value selected: typing replaces it.
        for (const char ch : std::string(c.typed))
            frame(false, std::string(1, ch), false);
        frame(false, "", true);
        frame(false, "", false);
        EXPECT_EQ(c.integer ? double(i) : double(f), c.integer ? c.stored : double(float(c.stored)));
    }
}

// A stale value's mark takes room: in a narrow panel the unit after it goes
// on the next line rather than past the edge, and a wrapped row of values
// ends with its unit after its last value, not beside its first line.
TEST_F(ToolkitDrawTest, AMarkedValuesUnitStaysInsideANarrowPanelAfterItsValue)
{
    // From the narrowest that holds a label and one value with its mark.
    for (float width : {170.0f, 190.0f, 220.0f, 260.0f, 320.0f})
    {
        SCOPED_TRACE(width);
        newFrame();
        ImGui::BeginChild("narrow", ImVec2(width, 300), true, ImGuiWindowFlags_NoScrollbar);
        Widget::NumberOutput("Pos Uncert.##m", 0.8, true, true);
        const float ned[3] = {0.125f, -1.5f, 10.25f};
        Widget::NumberOutput("NED Vel:##m/s", ned, 1, 3, true, true);
        ImGui::EndChild();
        ImGui::End();
        ImGui::Render();
        inFrame = false;
        const std::vector<TestSupport::DrawFault> faults = TestSupport::checkDrawnFrame();
        EXPECT_TRUE(faults.empty()) << TestSupport::describe(faults);
        const std::vector<TestSupport::TextRun> runs = TestSupport::drawnText(nullptr, false);
        const TestSupport::TextRun *last = nullptr, *unit = nullptr;
        for (const TestSupport::TextRun& r : runs)
        {
            if (r.text == "10.250")
                last = &r;
            if (r.text == "m/s")
                unit = &r;
        }
        ASSERT_TRUE(last && unit);
        // After the last value (and its mark), on its line or below it; never above.
        EXPECT_GE(unit->bounds.min.y, last->bounds.min.y - 1);
        if (std::abs(unit->bounds.min.y - last->bounds.min.y) < 1)
        {
            EXPECT_GT(unit->bounds.min.x, last->bounds.max.x);
        }
    }
}

// A count shows as the whole number it is, with its unit; a measured value with its decimals.
TEST_F(ToolkitDrawTest, CountsShowNoDecimals)
{
    newFrame();
    Widget::CountOutput("Week #:", 2300);
    Widget::CountOutput("Num Points:", 116, true, true);
    Widget::NumberOutput("TOW:##s", 345600.25);
    ImGui::End();
    ImGui::Render();
    inFrame = false;
    for (const char* shown : {"2300", "116", "345600.250", "s"})
        EXPECT_TRUE(TestSupport::textShown(shown)) << shown;
    for (const char* wrong : {"2300.", "116."})
        EXPECT_FALSE(TestSupport::textShown(wrong)) << wrong;
}

// What a user may type, read for each type of field: exponents are read;
// text that is not a decimal number, or a number the type cannot hold, is
// refused (never wrapped, clamped or truncated into the field).
TEST(NumberReader, TextsPerFieldType)
{
    using Widget::NumberRead;
    using Widget::NumberType;
    const NumberRead OK = NumberRead::OK, NAN_ = NumberRead::NOT_A_NUMBER, OUT = NumberRead::OUT_OF_TYPE;
    const std::string digits(10000, '7');
    const struct
    {
        std::string text;
        NumberRead  asDouble, asFloat, asU16, asU32;
        double      value; // when read
    } cases[] = {
        {"1e-4", OK, OK, OUT, OUT, 1e-4},
        {"1E3", OK, OK, OK, OK, 1000},
        {"-2.5e+2", OK, OK, OUT, OUT, -250},
        {" +12 ", OK, OK, OK, OK, 12},
        {".5", OK, OK, OUT, OUT, 0.5},
        {"1,5", NAN_, NAN_, NAN_, NAN_, 0},
        {"0x10", NAN_, NAN_, NAN_, NAN_, 0},
        {"1e", NAN_, NAN_, NAN_, NAN_, 0},
        {"nan", NAN_, NAN_, NAN_, NAN_, 0},
        {"inf", NAN_, NAN_, NAN_, NAN_, 0},
        {"", NAN_, NAN_, NAN_, NAN_, 0},
        {"-", NAN_, NAN_, NAN_, NAN_, 0},
        {"1e39", OK, OUT, OUT, OUT, 1e39},
        {"-1e39", OK, OUT, OUT, OUT, -1e39},
        {"1e309", OUT, OUT, OUT, OUT, 0},
        {"1e-50", OK, OUT, OUT, OUT, 1e-50},
        {"-1", OK, OK, OUT, OUT, -1},
        {"65535", OK, OK, OK, OK, 65535},
        {"65536", OK, OK, OUT, OK, 65536},
        {"4294967295", OK, OK, OUT, OK, 4294967295.0},
        {"4294967296", OK, OK, OUT, OUT, 4294967296.0},
        {"4294967295.5", OK, OK, OUT, OUT, 4294967295.5},
        {"0.5", OK, OK, OUT, OUT, 0.5},
        {"-0.4", OK, OK, OUT, OUT, -0.4},
        {digits, OUT, OUT, OUT, OUT, 0},
        {"0." + digits, OK, OK, OUT, OUT, 0.7777777777777778},
    };
    const NumberType types[] = {NumberType::ofDouble(), NumberType::ofFloat(), NumberType::of<uint16_t>(),
                                NumberType::of<uint32_t>()};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text.substr(0, 40));
        const NumberRead expected[] = {c.asDouble, c.asFloat, c.asU16, c.asU32};
        for (size_t t = 0; t < 4; ++t)
        {
            double value = -123.0;
            EXPECT_EQ(Widget::readNumber(c.text, types[t], &value), expected[t]) << "type " << t;
            if (expected[t] == OK)
                EXPECT_DOUBLE_EQ(value, c.value) << "type " << t;
            else
                EXPECT_EQ(value, -123.0) << "type " << t;
        }
    }
}

// Typed character by character into the drawn field and committed with
// Enter: what the field stores, and whether it is marked invalid. Refused
// text leaves the value alone and stays in the field, red, frame after frame.
TEST_F(ToolkitDrawTest, TypedTextIsStoredOnlyWhenTheFieldHoldsIt)
{
    const struct
    {
        std::string typed;
        char        kind; // 'd' double, 'f' float, 'u' U16
        bool        stored;
        double      value;
    } cases[] = {
        {"1e-4", 'f', true, double(1e-4f)},
        {"1e3", 'd', true, 1000},
        {"-2.5E-1", 'd', true, -0.25},
        {"1,5", 'f', false, 0},
        {"0x10", 'u', false, 0},
        {"1e39", 'f', false, 0},
        {"-1e39", 'f', false, 0},
        {"1e309", 'd', false, 0},
        {"nan", 'd', false, 0},
        {" ", 'f', false, 0}, // blank: what the field showed is replaced by nothing
        {"4294967296", 'u', false, 0},
        {"-1", 'u', false, 0},
        {"65536", 'u', false, 0},
        {"65535", 'u', true, 65535},
        {"2.5", 'u', false, 0},
        {"1e2", 'u', true, 100},
        {std::string(10000, '9'), 'd', false, 0},
    };
    ImGuiIO& io = ImGui::GetIO();
    io.KeyMap[ImGuiKey_Enter] = 13; // no backend maps the keys here
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed.substr(0, 40) + " as " + c.kind);
        NumberInputState s("Noise");
        double   d = 7.0;
        float    f = 7.0f;
        uint16_t u = 7;
        bool     committed = false;
        const auto frame   = [&](bool focus, const std::string& chars, bool enter) {
            for (char ch : chars)
                io.AddInputCharacter(unsigned(ch));
            io.KeysDown[io.KeyMap[ImGuiKey_Enter]] = enter;
            newFrame();
            if (focus)
                ImGui::SetKeyboardFocusHere();
            committed |= c.kind == 'd' ? Widget::NumberInput(s, d)
                       : c.kind == 'f' ? Widget::NumberInput(s, f)
                                       : Widget::NumberInput(s, u);
            endFrame();
        };
        const auto stored = [&] { return c.kind == 'd' ? d : c.kind == 'f' ? double(f) : double(u); };
        frame(true, "", false);
        frame(false, "", false);
        for (char ch : c.typed)
            frame(false, std::string(1, ch), false);
        frame(false, "", true);
        frame(false, "", false);
        EXPECT_EQ(committed, c.stored);
        EXPECT_EQ(stored(), c.stored ? c.value : 7.0);
        EXPECT_EQ(s.isValid(), c.stored);
        frame(false, "", false);
        EXPECT_EQ(s.isValid(), c.stored); // judged again on the next frame
        if (!c.stored)
        {
            EXPECT_EQ(s.editText, c.typed) << "the refused text stays in the field";
        }
    }
}

// A long row is shortened in its middle to the width given: its name and the
// end of its path stay, whole characters only; one that fits is left alone.
TEST_F(ToolkitDrawTest, TextFittedToAWidthKeepsItsNameAndEnd)
{
    newFrame();
    const struct
    {
        std::string text;
        float       width;
        std::string head, tail; // what the shown text starts and ends with
    } cases[] = {
        {"File 1: short.bin", 1000, "File 1: short.bin", "short.bin"},
        {"File 12: /tmp/a/very/long/folder/name/of/many/parts/recording.bin", 260, "File 12: ...", "recording.bin"},
        {"no colon in this long text at all, it goes on and on", 150, "...", "on and on"},
        {"Result 3: /data/\xC3\xA9t\xC3\xA9/\xC3\xA9t\xC3\xA9 r\xC3\xA9sultat final.bin", 200, "Result 3: ...", ".bin"},
    };
    for (const auto& c : cases)
    {
        const std::string shown = Widget::fitToWidth(c.text, c.width);
        EXPECT_EQ(shown.rfind(c.head, 0), 0u) << shown;
        EXPECT_EQ(shown.substr(shown.size() - c.tail.size()), c.tail) << shown;
        EXPECT_LE(ImGui::CalcTextSize(shown.c_str()).x, c.width) << shown;
        // Never half a character: every byte after the cut starts or continues one.
        const size_t kept = shown.find("...") == std::string::npos ? 0 : shown.find("...") + 3;
        if (kept < shown.size())
        {
            EXPECT_NE(static_cast<unsigned char>(shown[kept]) & 0xC0, 0x80) << shown;
        }
    }
    endFrame();
}

TEST(MultiCheckbox, ParentsFollowChildren)
{
    using Widget::MultiCheckbox;
    MultiCheckbox root;
    MultiCheckbox a(nullptr, MultiCheckbox::ALL), b, c;
    root.addChild(&a);
    root.addChild(&b);
    root.addChild(&a); // twice: ignored
    EXPECT_EQ(root.children().size(), 2u);
    EXPECT_EQ(a.parent(), &root);
    EXPECT_EQ(root.state(), MultiCheckbox::SOME);
    EXPECT_TRUE(root.anySelected());
    EXPECT_FALSE(root.allSelected());

    b.toggle();
    EXPECT_TRUE(root.allSelected());
    root.toggle(); // all -> none, down the tree
    EXPECT_EQ(a.state(), MultiCheckbox::NONE);
    EXPECT_EQ(b.state(), MultiCheckbox::NONE);
    root.toggle();
    EXPECT_TRUE(a.allSelected() && b.allSelected());

    // A disabled child is deselected and does not keep the parent from "all".
    b.enable(false);
    EXPECT_EQ(b.state(), MultiCheckbox::NONE);
    EXPECT_TRUE(root.allSelected());
    root.toggle();
    root.toggle();
    EXPECT_FALSE(b.anySelected());

    // Detaching: the parent forgets it, its own lists stay.
    root.addChild(&c);
    EXPECT_EQ(root.state(), MultiCheckbox::SOME);
    c.remove();
    EXPECT_EQ(c.parent(), nullptr);
    EXPECT_EQ(root.children().size(), 2u);
    EXPECT_TRUE(root.allSelected());
}

TEST(MultiCheckbox, LinkedAlternativesAreExclusive)
{
    using Widget::MultiCheckbox;
    // Two sources of one setting in two groups: JSON and binary entries.
    MultiCheckbox groupA, groupB;
    MultiCheckbox x(nullptr, MultiCheckbox::ALL), y(nullptr, MultiCheckbox::ALL);
    groupA.addChild(&x);
    groupB.addChild(&y);
    x.setPriority(5);
    EXPECT_FALSE(x.anySelected()); // not the maximum: deselected
    x.toggle();
    y.toggle();
    x.addLink(&y); // y has the lower priority: deselected
    EXPECT_TRUE(x.allSelected());
    EXPECT_FALSE(y.anySelected());
    EXPECT_FALSE(groupB.anySelected());
    EXPECT_EQ(x.links().size(), 1u);
    EXPECT_EQ(y.links().size(), 1u);

    y.toggle(); // ticking one deselects the other
    EXPECT_TRUE(y.allSelected());
    EXPECT_FALSE(x.anySelected());
    EXPECT_FALSE(groupA.anySelected());

    // Ticking a parent picks, per child, the highest priority alternative.
    y.setPriority(9);
    groupA.toggle();
    EXPECT_TRUE(y.allSelected());
    EXPECT_FALSE(x.anySelected());

    x.setPriority(MultiCheckbox::MAX_PRIORITY); // selects x, deselects y
    EXPECT_TRUE(x.allSelected());
    EXPECT_FALSE(y.anySelected());

    y.remove();
    EXPECT_TRUE(x.links().empty());
}

TEST(ColoredTextLog, AppendRules)
{
    Widget::ColoredTextLog log;
    const char bytes[] = "ab\r\ncd\x01\xff" "e\n";
    log.append(33, bytes, bytes + sizeof(bytes) - 1); // index wraps into the palette
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lineText(0), "ab");
    EXPECT_EQ(log.lineText(1), "cd..e");
    EXPECT_EQ(log.lineText(2), "");
    EXPECT_EQ(log.lines()[0][0].color, 1);
    log.appendFormatted(2, "%d-%s", 42, "x");
    EXPECT_EQ(log.lineText(2), "42-x");
    EXPECT_EQ(log.lines()[2][0].color, 2);

    log.setSelection({1, 3}, {0, 1}); // either order
    EXPECT_EQ(log.selectedText(), "b\ncd.");
    log.setSelection({2, 0}, {99, 99}); // clamped
    EXPECT_EQ(log.selectedText(), "42-x");
    log.clear();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(log.hasSelection());
    EXPECT_EQ(log.selectedText(), "");
}

TEST(BytesInput, ParsingAndEditing)
{
    std::vector<uint8_t> bytes = {9};
    EXPECT_TRUE(Widget::parseHexBytes("0a FF 1", bytes, 8));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x0A, 0xFF})); // the lone digit waits
    EXPECT_FALSE(Widget::parseHexBytes("0G", bytes, 8));
    EXPECT_FALSE(Widget::parseHexBytes("00 11 22", bytes, 2)); // over the maximum
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x0A, 0xFF}));

    Widget::BytesInput in;
    in.bytes = {0x75, 0x65};
    EXPECT_TRUE(in.insert(1, 2));
    EXPECT_EQ(in.text, "75 00 00 65");
    EXPECT_TRUE(in.insert(4, 1, false));
    EXPECT_EQ(in.text, "7500006500");
    EXPECT_FALSE(in.insert(9, 1));
    EXPECT_TRUE(in.erase(3, 100)); // clamped to the end
    EXPECT_EQ(in.text, "75 00 00");
    EXPECT_FALSE(in.erase(3, 1));
    EXPECT_EQ(in.bytes.size(), 3u);
}

namespace {
const char* WIRING_SVG = R"(<svg width="400" height="200">
  <g stroke="#000000" stroke-width="2">
    <line id="wire-a" class="wire enable-level" x1="0" y1="10" x2="100" y2="10"/>
    <path class="wire enable-level state-pin" d="M 0 50 L 50 50 l 50 0" fill="none"/>
  </g>
  <rect id="select-level" x="20" y="100" width="30" height="20" fill="#ff0000"/>
  <rect id="button-pin" class="wire-fill" x="200" y="100" width="60" height="40" style="fill:#123456;stroke:none"/>
</svg>)";
}

TEST(SvgDiagram, LoadErrors)
{
    Widget::SvgDiagram d;
    EXPECT_FALSE(d.load("/no/such/diagram.svg"));
    ASSERT_EQ(d.elements().size(), 1u);
    EXPECT_EQ(d.elements()[0].text.rfind("Failed to load '/no/such/diagram.svg': ", 0), 0u);
    EXPECT_FALSE(d.loadFromText("<svg><rect></svg>", "broken.svg"));
    EXPECT_EQ(d.elements()[0].text.rfind("Failed to load 'broken.svg': ", 0), 0u);
    EXPECT_FALSE(d.loadFromText("<html/>"));
    EXPECT_EQ(d.elements()[0].text, "Failed to load root element");
}

TEST(SvgDiagram, KeysAndWireStyling)
{
    Widget::WireDiagram d;
    ASSERT_TRUE(d.loadFromText(WIRING_SVG));
    EXPECT_EQ(d.width(), 400.0f);
    EXPECT_EQ(d.elements().size(), 4u);
    EXPECT_EQ(d.find("wire").size(), 2u);
    EXPECT_EQ(d.find("enable-level").size(), 2u);
    EXPECT_TRUE(d.find("nothing").empty());
    const auto* rect = d.first("select-level");
    ASSERT_NE(rect, nullptr);
    EXPECT_FLOAT_EQ(rect->boxMin.x, 20);
    EXPECT_FLOAT_EQ(rect->boxMax.y, 120);
    EXPECT_TRUE(rect->hasFill);
    EXPECT_FALSE(rect->hasStroke);
    const auto* path = d.find("state-pin")[0];
    EXPECT_EQ(path->points.size(), 3u);
    EXPECT_FLOAT_EQ(path->points[2].x, 100);
    EXPECT_FALSE(path->hasFill);
    EXPECT_TRUE(path->hasStroke); // inherited from the group

    d.setWireEnabled("enable-level", true);
    d.setWireState("state-pin", true);
    d.setWireEnabled("unknown", true); // ignored
    d.applyStyles();
    // Only the element with both flags lights up; the colour keeps its alpha.
    EXPECT_FLOAT_EQ(d.find("state-pin")[0]->stroke.y, 1.0f);
    EXPECT_FLOAT_EQ(d.find("state-pin")[0]->stroke.x, 0.0f);
    EXPECT_NEAR(d.first("wire-a")->stroke.x, 209 / 255.0f, 1e-6);
    EXPECT_NEAR(d.first("button-pin")->fill.x, 209 / 255.0f, 1e-6);
    EXPECT_FALSE(d.first("button-pin")->hasStroke);
    // Not a wire key: untouched.
    EXPECT_FLOAT_EQ(d.first("select-level")->fill.x, 1.0f);
    d.setWireState("state-pin", false);
    d.applyStyles();
    EXPECT_NEAR(d.find("state-pin")[0]->stroke.x, 209 / 255.0f, 1e-6);
}

// Each outline is read to its end or to the first thing it cannot read:
// a number after Z used to leave the reader on the spot for ever.
TEST(SvgDiagram, PathOutlinesEndOrAdvance)
{
    struct Case
    {
        const char* d;
        size_t      points;
        bool        closed;
        float       lastX;
    };
    const Case cases[] = {
        {"M0 0 L5 5 Z 5", 2, true, 5},
        {"M0 0 L5 5 z,7", 2, true, 5},
        {"M0 0 L5 5 Z .", 2, true, 5},
        {"M0 0 L5 5 Z M10 10 L20 20", 4, true, 20},
        {"M0 0 H10 V10 Z", 3, true, 10},
        {"m1 1 l2 2 2 2", 3, false, 5},
        {"M0 0 L5", 1, false, 0},
        {"M0 0 A1 1 0 0 1 5 5", 1, false, 0},
        {"M0 0 L5 5 #", 2, false, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.d);
        Widget::SvgDiagram d;
        ASSERT_TRUE(d.loadFromText(std::string("<svg width=\"10\" height=\"10\"><path d=\"") + c.d + "\"/></svg>"));
        ASSERT_EQ(d.elements().size(), 1u);
        const auto& e = d.elements()[0];
        EXPECT_EQ(e.points.size(), c.points);
        EXPECT_EQ(e.kind, c.closed ? Widget::SvgDiagram::Element::Polygon : Widget::SvgDiagram::Element::Polyline);
        if (!e.points.empty())
        {
            EXPECT_FLOAT_EQ(e.points.back().x, c.lastX);
        }
    }
}

TEST_F(ToolkitDrawTest, DiagramControlsSitOnTheirElements)
{
    Widget::WireDiagram d;
    ASSERT_TRUE(d.loadFromText(WIRING_SVG));
    newFrame();
    const Stacks before = stacks();
    ASSERT_TRUE(d.imBegin("##diagram"));
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    d.imDrawElements();
    bool level = false;
    EXPECT_FALSE(d.checkbox("##select-level", &level, true));
    EXPECT_NEAR(ImGui::GetItemRectMin().x, origin.x + 20, 0.5);
    EXPECT_FALSE(d.checkbox("##missing", &level, true));
    bool held = false;
    EXPECT_FALSE(d.momentaryButton("##button-pin", &held));
    EXPECT_NEAR(ImGui::GetItemRectSize().x, 60, 0.5);
    d.imEnd();
    EXPECT_TRUE(stacks() == before);
    endFrame();
}

TEST(ModalPopup, Defaults)
{
    Widget::ModalPopupState s;
    EXPECT_EQ(s.title.text, "Title");
    EXPECT_EQ(s.content.text, "Content");
    EXPECT_EQ(s.title.alignH, 1);
    EXPECT_EQ(s.windowFlags, 7);
    EXPECT_EQ(s.windowCondition, 1);
    EXPECT_EQ(s.checkboxFlags, 0);
    EXPECT_EQ(s.buttonFlags, 3);
    EXPECT_EQ(s.windowSize.x, 600);
    EXPECT_EQ(s.windowSize.y, 400);
    EXPECT_FALSE(s.closeOnOutsideClick);
    EXPECT_EQ(s.button1.label.text, "Continue");
    EXPECT_EQ(s.button2.label.text, "Cancel");
    EXPECT_EQ(s.button3.label.text, "Critical");
    // Their white labels read on their faces, resting, hovered and pressed.
    for (const Widget::ButtonState* b : {&s.button1, &s.button2, &s.button3})
        for (const ImVec4& face : {b->color, b->hoveredColor, b->activeColor})
            EXPECT_GE(TestSupport::contrastRatio(ImVec4(1, 1, 1, 1), face), TestSupport::MIN_TEXT_CONTRAST) << b->label.text;
    EXPECT_LT(s.button1.hoveredColor.y, s.button1.color.y);
    EXPECT_LT(s.button2.activeColor.x, s.button2.hoveredColor.x);
    EXPECT_TRUE(s.button1.closePopupOnClick && s.button2.closePopupOnClick && s.button3.closePopupOnClick);
    EXPECT_EQ(s.checkbox1.label.text, "Checkbox 1");
    EXPECT_EQ(s.checkbox2.placement, 1);
    s.checkbox1.defaultValue = true;
    Widget::resetCheckboxes(s);
    EXPECT_TRUE(s.checkbox1.value);
    s.setButtonsDisabled(true);
    EXPECT_TRUE(s.button1.disabled && s.button2.disabled && s.button3.disabled);

    // Two records with one title never share a pop-up.
    Widget::ModalPopupState other;
    s.title.text = other.title.text = "Warning##scan";
    EXPECT_NE(s.popupId(), other.popupId());
    EXPECT_EQ(s.popupId().rfind("Warning##scan##", 0), 0u);
}

TEST_F(ToolkitDrawTest, ModalPopupOpensClosesAndRunsItsButton)
{
    Widget::ModalPopupState s;
    int clicks = 0;
    s.button2.onClick = [&] { ++clicks; };
    s.buttonFlags = 2;
    s.button1.busy = true;
    newFrame();
    EXPECT_FALSE(Widget::ModalPopup(s));
    Widget::OpenModalPopup(s);
    endFrame();
    newFrame();
    const Stacks before = stacks();
    EXPECT_TRUE(Widget::ModalPopup(s));
    EXPECT_TRUE(stacks() == before);
    EXPECT_TRUE(ImGui::IsPopupOpen(s.popupId().c_str()));
    Widget::CloseModalPopup(s);
    EXPECT_FALSE(s.button1.busy);
    endFrame();
    newFrame();
    EXPECT_FALSE(Widget::ModalPopup(s)); // closes on this frame
    endFrame();
    newFrame();
    EXPECT_FALSE(Widget::ModalPopup(s));
    endFrame();
    EXPECT_EQ(clicks, 0);
}

TEST(Controls, SmallHelpers)
{
    EXPECT_STREQ(Widget::skipImguiDisplayName("##select-level"), "select-level");
    EXPECT_STREQ(Widget::skipImguiDisplayName("Plain"), "Plain");
    EXPECT_STREQ(Widget::skipImguiDisplayName("Label##id"), "id");
    EXPECT_EQ(Widget::norvCommandManualLink(0x0D, 0x1A), "external_content/dcp/Commands/0x0d/data/0x1a.htm");
}

TEST(ShowFile, OpensTheFolderWithOneArgumentAndRefusesOptions)
{
    EXPECT_EQ(Widget::showFileCommand("/tmp/export/config.json"),
        (std::vector<std::string>{"xdg-open", "/tmp/export"}));
    EXPECT_EQ(Widget::showFileCommand("/tmp"), (std::vector<std::string>{"xdg-open", "/tmp"}));
    EXPECT_EQ(Widget::showFileCommand("config.json"), (std::vector<std::string>{"xdg-open", "."}));
    EXPECT_TRUE(Widget::showFileCommand("--help/x.json").empty());
    EXPECT_TRUE(Widget::showFileCommand("").empty());
    EXPECT_FALSE(Widget::showFileInDirectory("-rf/x"));

    Widget::Message m(Widget::Message::Success, "Exported", "config.json");
    Widget::addOpenFileButtonToMessage(m, "/tmp/x.json");
    EXPECT_EQ(m.buttonLabel, "Open Directory");
    EXPECT_TRUE(static_cast<bool>(m.callback));
}

// A toast keeps a window of its own: when the one above it expires, it is
// not drawn for a frame in that one's window at that one's size.
// A burst of notifications: the list stays at its cap, the shown ones stay,
// and the overflow toast standing for the errors left out has a window of
// its own.
TEST(ToastList, HeldToItsCapKeepsTheShownOnesAndGivesEachItsOwnWindow)
{
    using Widget::Message;
    using Widget::ToastList;
    ToastList list;
    for (size_t i = 0; i < ToastList::MAX_KEPT + 10; ++i)
        list.add(Message(Message::Plain, "p" + std::to_string(i), ""));
    ASSERT_EQ(list.messages().size(), ToastList::MAX_KEPT);
    for (size_t i = 0; i < ToastList::MAX_SHOWN; ++i)
        EXPECT_EQ(list.messages()[i].title, "p" + std::to_string(i));
    EXPECT_EQ(list.messages().back().title, "p" + std::to_string(ToastList::MAX_KEPT + 9));
    for (size_t i = 0; i < ToastList::MAX_KEPT + 2; ++i)
        list.add(Message::error("e" + std::to_string(i), ""));
    ASSERT_EQ(list.messages().size(), ToastList::MAX_KEPT + 1);
    const Message& overflow = list.messages().back();
    EXPECT_EQ(overflow.identifier, Widget::OVERFLOW_IDENTIFIER);
    EXPECT_EQ(overflow.leftOut, ToastList::MAX_SHOWN + 2); // the plain ones on screen stay, the errors after them are counted
    std::set<unsigned long long> ids;
    for (const Message& m : list.messages())
        EXPECT_TRUE(m.toastId != 0 && ids.insert(m.toastId).second) << m.title;
}

TEST_F(ToolkitDrawTest, AToastIsNeverDrawnAtAnExpiredOnesSize)
{
    Widget::ToastList list;
    // The toasts' windows drawn in the last frame, by height.
    const auto drawnHeights = [] {
        std::vector<float> heights;
        for (ImGuiWindow* w : GImGui->Windows)
            if (std::string(w->Name).rfind("##Toast", 0) == 0 && w->Active)
                heights.push_back(w->Size.y);
        return heights;
    };
    const auto frame = [&] {
        ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
        newFrame();
        list.draw();
        endFrame();
    };
    list.add(Widget::Message(Widget::Message::Warning, "Long", std::string(30, '\n') + "end", 0.2f));
    list.add(Widget::Message(Widget::Message::Success, "Short", "one line", 60.0f));
    for (int i = 0; i < 3; ++i)
        frame();
    std::vector<float> both = drawnHeights();
    ASSERT_EQ(both.size(), 2u);
    const float tall = std::max(both[0], both[1]), shortOne = std::min(both[0], both[1]);
    ASSERT_GT(tall, 2.0f * shortOne);
    while (list.messages().size() == 2u)
        frame();
    for (int i = 0; i < 3; ++i)
    {
        const std::vector<float> now = drawnHeights();
        ASSERT_EQ(now.size(), 1u);
        EXPECT_NEAR(now[0], shortOne, 1.0f) << "frame " << i << " after the first expired";
        frame();
    }
}

// The frame after a stall carries the whole time the window was frozen; a
// message posted around it still gets its five seconds.
TEST_F(ToolkitDrawTest, ToastsCountOnlyTheTimeTheyAreOnScreen)
{
    Widget::ToastList list;
    const auto frame = [&](float dt) {
        ImGui::GetIO().DeltaTime = dt;
        newFrame();
        list.draw();
        endFrame();
    };
    const auto frames = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            frame(1.0f / 60.0f);
    };
    frames(0.1f);
    list.add(Widget::Message(Widget::Message::Warning, "Recording", "Could not open file for recording."));
    frame(1.0f / 60.0f); // posted in the frame that stalled
    frame(6.0f);         // the next one measures the stall's 6 s
    ASSERT_EQ(list.messages().size(), 1u);
    list.add(Widget::Message::success("Recording", "Recording started."));
    frame(8.0f); // posted before a long frame: not yet seen
    ASSERT_EQ(list.messages().size(), 2u);
    frames(4.5f);
    EXPECT_EQ(list.messages().size(), 2u);
    frames(0.4f); // the first has had 0.1 + 0.1 + 4.9 s
    ASSERT_EQ(list.messages().size(), 1u);
    EXPECT_EQ(list.messages()[0].text, "Recording started.");
    frames(0.3f);
    EXPECT_TRUE(list.messages().empty());
}

// An error stays until the user closes it, beside notices that come and go
// on their timer: a minute later it is still drawn, and its cross takes it away.
TEST_F(ToolkitDrawTest, AnErrorStaysUntilItIsClosed)
{
    Widget::ToastList list;
    View::enableItemLocator(true);
    const auto frame = [&] {
        newFrame();
        list.draw();
        endFrame();
    };
    list.add(Widget::Message::error("Connection", "Connection lost"));
    list.add(Widget::Message(Widget::Message::Warning, "Export", "Left out: GNSS settings"));
    list.add(Widget::Message::success("Saved", "Settings saved"));
    for (int i = 0; i < 60 * 60; ++i)
        frame();
    ASSERT_EQ(list.messages().size(), 1u);
    EXPECT_EQ(list.messages()[0].text, "Connection lost");
    EXPECT_LT(list.secondsToNextChange(), 0.0f); // no wake asked for: it never goes by itself
    ImVec2 cross;
    ASSERT_TRUE(View::findItem("toast 0 close", &cross));
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = cross;
    for (bool down : {false, true, false})
    {
        io.MouseDown[0] = down;
        frame();
    }
    EXPECT_TRUE(list.messages().empty());
    View::enableItemLocator(false);
}

// An action's outcome takes the place of its "...ing" notice, whether that
// one was on screen or still waiting; other notices stay.
TEST(ToastList, AnOutcomeReplacesTheNoticeItFollows)
{
    for (size_t before : {size_t(0), Widget::ToastList::MAX_SHOWN + 2})
    {
        Widget::ToastList list;
        for (size_t i = 0; i < before; ++i)
            list.add(Widget::Message(Widget::Message::Plain, "Other", "other " + std::to_string(i)));
        Widget::Message starting(Widget::Message::Plain, "Binary Recording", "Starting recording...");
        starting.identifier = "recording start 1";
        list.add(starting);
        Widget::Message elsewhere(Widget::Message::Plain, "Binary Recording", "Starting recording...");
        elsewhere.identifier = "recording start 2";
        list.add(elsewhere);
        Widget::Message started = Widget::Message::success("Binary Recording", "Recording started.");
        started.identifier = "recording start 1";
        list.add(started);
        std::vector<std::string> texts;
        for (const Widget::Message& m : list.messages())
            if (m.title == "Binary Recording")
                texts.push_back(m.text + " " + m.identifier);
        EXPECT_EQ(texts, (std::vector<std::string>{"Starting recording... recording start 2",
                                                   "Recording started. recording start 1"}))
            << before;
        EXPECT_EQ(list.messages().size(), before + 2);
    }
}

// Toasts stack up the bottom-right corner, where an open modal pop-up keeps
// its buttons at 1280x720: while it is open they stand clear of it, also
// one posted in the frame the modal opens.
TEST_F(ToolkitDrawTest, ToastsNeverCoverAnOpenModal)
{
    Widget::ToastList list;
    Widget::ModalPopupState popup;
    popup.title.text = "Forget Device";
    popup.content.text = "Forget this device and its settings?";
    const auto frame = [&] {
        newFrame();
        Widget::ModalPopup(popup, nullptr, true);
        ImGui::End();
        list.draw();
        ImGui::Render();
        inFrame = false;
    };
    for (int i = 0; i < 3; ++i)
        list.add(Widget::Message(Widget::Message::Success, "Saved", "The settings were saved to the device.", 60.0f));
    for (int i = 0; i < 3; ++i)
        frame();
    Widget::OpenModalPopup(popup);
    list.add(Widget::Message(Widget::Message::Warning, "Reading", "A fourth one, as the modal opens.", 60.0f));
    for (int i = 0; i < 4; ++i)
    {
        frame();
        ImGuiWindow* modal = ImGui::GetTopMostPopupModal();
        ASSERT_NE(modal, nullptr);
        std::vector<TestSupport::DrawFault> covered;
        for (const TestSupport::DrawFault& f : TestSupport::checkDrawnFrame())
            if (f.kind == TestSupport::DrawFault::Covered)
                covered.push_back(f);
        EXPECT_TRUE(covered.empty()) << "frame " << i << "\n" << TestSupport::describe(covered);
        size_t toasts = 0;
        for (ImGuiWindow* w : GImGui->Windows)
            if (std::string(w->Name).rfind("##Toast", 0) == 0 && w->Active && !w->Hidden)
            {
                ++toasts;
                EXPECT_FALSE(w->Rect().Overlaps(modal->Rect())) << w->Name << " frame " << i;
            }
        EXPECT_GE(toasts, 1u) << "frame " << i;
    }

    // A modal as tall as the window leaves no room: the toasts wait, their
    // time stopped, and show once it is closed.
    Widget::CloseModalPopup(popup);
    frame();
    popup.windowSize = ImVec2(600, 700);
    Widget::OpenModalPopup(popup);
    frame(); // a pop-up opened again is laid out unseen first
    const auto shownToasts = [] {
        size_t n = 0;
        for (ImGuiWindow* w : GImGui->Windows)
            n += std::string(w->Name).rfind("##Toast", 0) == 0 && w->Active;
        return n;
    };
    for (int i = 0; i < 700; ++i)
    {
        ImGui::GetIO().DeltaTime = 0.1f; // 70 s: longer than their display time
        frame();
        EXPECT_EQ(shownToasts(), 0u) << "frame " << i;
    }
    EXPECT_EQ(list.messages().size(), 4u);
    ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
    Widget::CloseModalPopup(popup);
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_GE(shownToasts(), 1u);
}

namespace colourguard {

using Rgb = std::array<float, 3>;

// A number of a colour literal: "232", "232 / 255.0f", "0.909f".
std::optional<float> channel(std::string t)
{
    t = std::regex_replace(t, std::regex(R"(\s|f\b)"), "");
    const auto slash = t.find('/');
    try
    {
        if (slash != std::string::npos)
            return std::stof(t.substr(0, slash)) / std::stof(t.substr(slash + 1));
        return std::stof(t);
    }
    catch (...)
    {
        return std::nullopt;
    }
}

// The colour a literal spells: rgba255(r, g, b), ImVec4(..) or ImColor(..) of
// three numbers in 0..1, or of 0..255 for ImColor's int form.
std::optional<Rgb> literal(const std::string& kind, const std::string& args)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : args + ",")
        if (c == ',')
            parts.push_back(part), part.clear();
        else
            part += c;
    if (parts.size() < 3)
        return std::nullopt;
    // A colour of no alpha is "no colour set": never drawn.
    if (parts.size() >= 4)
        if (const auto alpha = channel(parts[3]); alpha && *alpha == 0)
            return std::nullopt;
    Rgb out{};
    for (size_t i = 0; i < 3; ++i)
    {
        const auto v = channel(parts[i]);
        if (!v)
            return std::nullopt;
        out[i] = *v;
    }
    const bool bytes = kind == "rgba255" || kind == "IM_COL32" || (out[0] > 1 || out[1] > 1 || out[2] > 1);
    if (bytes)
        for (float& v : out)
            v /= 255.0f;
    return out;
}

std::string readFile(const std::filesystem::path& p)
{
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The argument list after an opening parenthesis at `open`, split at its
// top-level commas.
std::vector<std::string> arguments(const std::string& text, size_t open)
{
    std::vector<std::string> out(1);
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '(' || c == '{' || c == '[')
        {
            if (depth++ == 0)
                continue;
        }
        else if (c == ')' || c == '}' || c == ']')
        {
            if (--depth == 0)
                return out;
        }
        else if (c == ',' && depth == 1)
        {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

struct Source
{
    std::string path, text;
    std::map<std::string, Rgb> colours; // colours this file spells by name
};

class Resolver
{
public:
    Resolver(const std::map<std::string, Rgb>& shared, const Source& file) : m_shared(shared), m_file(file) {}

    // Every colour `expression` can take: names (of the file, the shared
    // palette, or a variable of the file assigned one), literals, a darker or
    // lighter form with its factor, a member of a table the file fills.
    std::vector<Rgb> colours(const std::string& expression, int depth = 0) const
    {
        std::vector<Rgb> out;
        if (depth > 3)
            return out;
        static const std::regex adjust(
            R"(adjustColor_(darker|lighter)\(\s*([\w:]+|(?:rgba255|ImVec4|ImColor)\s*\([^()]*\))\s*,\s*([0-9.]+)f?\s*\))");
        std::string rest = expression;
        for (std::smatch m; std::regex_search(rest, m, adjust); rest = m.suffix())
            for (Rgb c : colours(m[2], depth + 1))
            {
                for (float& v : c)
                    v *= std::stof(m[3]);
                out.push_back(c);
            }
        rest = std::regex_replace(expression, adjust, " ");
        static const std::regex lit(R"((rgba255|ImVec4|ImColor|IM_COL32)\s*\(([^()]*)\))");
        for (std::smatch m; std::regex_search(rest, m, lit); rest = m.suffix())
            if (auto c = literal(m[1], m[2]))
                out.push_back(*c);
        rest = std::regex_replace(std::regex_replace(expression, adjust, " "), lit, " ");
        // A member that holds a colour by its name ("colour", "textColor").
        static const std::regex member(R"((\.|->)\s*(\w*[Cc]ol\w*))");
        static const std::regex word(R"([A-Za-z_]\w*(::\w+)*)");
        for (std::smatch m; std::regex_search(rest, m, member); rest = m.suffix())
            for (const Rgb& c : tableColours())
                out.push_back(c);
        rest = std::regex_replace(std::regex_replace(std::regex_replace(expression, adjust, " "), lit, " "), member, " ");
        for (std::smatch m; std::regex_search(rest, m, word); rest = m.suffix())
        {
            std::string name = m[0];
            if (const auto at = name.rfind("::"); at != std::string::npos)
                name = name.substr(at + 2);
            if (auto f = m_file.colours.find(name); f != m_file.colours.end())
                out.push_back(f->second);
            else if (auto g = m_shared.find(name); g != m_shared.end())
                out.push_back(g->second);
            else if (!std::isupper(static_cast<unsigned char>(name[0])) || name.size() > 2)
                for (const std::string& assigned : assignments(name))
                    for (const Rgb& c : colours(assigned, depth + 1))
                        out.push_back(c);
        }
        return out;
    }

private:
    // What the file assigns to a variable: "name = x", "name(x)", "name{x}".
    std::vector<std::string> assignments(const std::string& name) const
    {
        if (auto known = m_assigned.find(name); known != m_assigned.end())
            return known->second;
        std::vector<std::string>& out = m_assigned[name];
        if (m_file.text.find(name) == std::string::npos)
            return out;
        const std::regex set("\\b" + name + R"(\s*(=[^=;][^;]*|\([^;]*\)|\{[^;]*\})\s*[;,])");
        std::string rest = m_file.text;
        for (std::smatch m; std::regex_search(rest, m, set); rest = m.suffix())
            out.push_back(m[1]);
        return out;
    }
    // The colours of the tables the file fills ({..., RED, ...} initialisers).
    std::vector<Rgb> tableColours() const
    {
        if (m_tablesRead)
            return m_tables;
        m_tablesRead = true;
        std::vector<Rgb>& out = m_tables;
        static const std::regex row(R"(\{[^{};]*\})");
        std::string rest = m_file.text;
        for (std::smatch m; std::regex_search(rest, m, row); rest = m.suffix())
        {
            static const std::regex word(R"(\b[A-Z][A-Z0-9_]+\b)");
            const std::string inner = m[0];
            std::string names = inner;
            for (std::smatch w; std::regex_search(names, w, word); names = w.suffix())
            {
                if (auto f = m_file.colours.find(w[0]); f != m_file.colours.end())
                    out.push_back(f->second);
                else if (auto g = m_shared.find(w[0]); g != m_shared.end())
                    out.push_back(g->second);
            }
        }
        return out;
    }

    const std::map<std::string, Rgb>& m_shared;
    const Source& m_file;
    // What the file was read for already: each name once.
    mutable std::map<std::string, std::vector<std::string>> m_assigned;
    mutable std::vector<Rgb> m_tables;
    mutable bool m_tablesRead = false;
};

} // namespace colourguard

// Text needs 4.5:1 and a glyph 3:1 on the light panels; the series colours
// and the warning amber fall below as text, and every series colour but the
// darker ones as a glyph. Text and glyph colours are read however the code
// spells them (a name of the palette or of the file, a literal, a darker
// form, a variable, a member of a table the file fills) at every place a
// colour reaches text: TextColored, a pushed or styled text colour, a forced
// text colour, a draw list's AddText, an icon glyph. Fails naming each place
// whose colour reads too faint on the window's grey.
TEST(Colours, TextIsNeverDrawnInTheSeriesRedOrOrange)
{
    using namespace colourguard;
    std::map<std::string, Rgb> shared;
    {
        const std::string colors = readFile(std::filesystem::path(TL_SOURCE_DIR) / "app/ui-style/colors.h");
        const std::regex named(R"(inline const ImVec4 (\w+) = rgba255\(([^()]*)\))");
        std::string rest = colors;
        for (std::smatch m; std::regex_search(rest, m, named); rest = m.suffix())
            if (auto c = literal("rgba255", m[2]))
                shared[m[1]] = *c;
    }
    ASSERT_GE(shared.size(), 15u);
    ASSERT_TRUE(shared.count("COLOR_WARNING") && shared.count("RED") && shared.count("ORANGE"));
    const ImVec4 window = LIGHT_GREY;
    const auto faint = [&](const Rgb& c, float needed) {
        return TestSupport::contrastRatio(ImVec4(c[0], c[1], c[2], 1), window) < needed;
    };
    // Text and glyph colours are chromatic here: white and grey text stands on dark faces.
    const auto chromatic = [](const Rgb& c) {
        return *std::max_element(c.begin(), c.end()) - *std::min_element(c.begin(), c.end()) > 0.15f;
    };

    // Places a colour reaches text or a glyph, and the argument that holds it.
    const struct
    {
        std::regex call;
        size_t argument;
    } sinks[] = {
        {std::regex(R"(\bTextColored\s*\()"), 0},
        {std::regex(R"(\bPushStyleColor\s*\(\s*ImGuiCol_Text\s*,)"), 1},
        {std::regex(R"(\bcolor\s*\(\s*ImGuiCol_Text\s*,)"), 1},
        {std::regex(R"(\bForceTextColor\s+\w+\s*\()"), 0},
        {std::regex(R"(\bicon\s*\()"), 1},
        {std::regex(R"(->AddText\s*\()"), 1},
    };
    std::vector<std::string> found;
    size_t files = 0, places = 0;
    for (const char* folder : {"app", "views", "widgets", "plugins"})
    {
        const std::filesystem::path root = std::filesystem::path(TL_SOURCE_DIR) / folder;
        ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        {
            const auto ext = e.path().extension();
            if (ext != ".cpp" && ext != ".h")
                continue;
            ++files;
            Source file{e.path().string(), readFile(e.path()), {}};
            {
                const std::regex local(
                    R"((?:ImVec4|ImColor)\s+(?:\w+::)?(\w+)\s*(?:=\s*)?(?:(rgba255|ImVec4|ImColor)\s*)?\(([^()]*)\))");
                std::string rest = file.text;
                for (std::smatch m; std::regex_search(rest, m, local); rest = m.suffix())
                    if (auto c = literal(m[2].matched ? std::string(m[2]) : "ImVec4", m[3]))
                        file.colours[m[1]] = *c;
            }
            const Resolver resolve(shared, file);
            for (const auto& sink : sinks)
            {
                std::string rest = file.text;
                size_t offset = 0;
                for (std::smatch m; std::regex_search(rest, m, sink.call); )
                {
                    const size_t at = offset + size_t(m.position(0)) + size_t(m.length(0));
                    const size_t open = file.text.rfind('(', at);
                    std::vector<std::string> args = arguments(file.text, open);
                    // AddText(font, size, pos, colour, ...): the colour is the fourth.
                    size_t index = sink.argument;
                    if (index == 1 && std::string(m[0]).find("AddText") != std::string::npos && args.size() >= 5)
                        index = 3;
                    if (std::string(m[0]).find("ImGuiCol_Text") != std::string::npos ||
                        std::string(m[0]).find("ForceTextColor") != std::string::npos)
                        index = 0, args.erase(args.begin(), args.begin() + (args.size() > 1 && std::string(m[0]).find("ImGuiCol_Text") != std::string::npos ? 1 : 0));
                    const bool glyph = std::string(m[0]).find("icon") == 0 ||
                                       (args.size() > 1 && std::regex_search(args.back(), std::regex(R"(\bicon_|glyph)")));
                    if (index < args.size())
                    {
                        ++places;
                        for (const Rgb& c : resolve.colours(args[index]))
                            if (chromatic(c) && faint(c, glyph ? TestSupport::MIN_GRAPHIC_CONTRAST
                                                                : TestSupport::MIN_TEXT_CONTRAST))
                            {
                                const size_t line = size_t(std::count(file.text.begin(), file.text.begin() + long(open), '\n')) + 1;
                                char shown[64];
                                std::snprintf(shown, sizeof shown, " [%d, %d, %d]", int(std::lround(c[0] * 255)),
                                              int(std::lround(c[1] * 255)), int(std::lround(c[2] * 255)));
                                found.push_back(file.path + ":" + std::to_string(line) + ": " + (glyph ? "glyph" : "text") +
                                                " in" + shown + ": " + args[index]);
                                break;
                            }
                    }
                    offset += size_t(m.position(0)) + size_t(m.length(0));
                    rest = m.suffix();
                }
            }
        }
    }
    EXPECT_GT(files, 100u);
    EXPECT_GT(places, 100u);
    std::string list;
    for (const auto& f : found)
        list += f + "\n";
    EXPECT_EQ(list, "");
}

// A window that appears while a modal pop-up is up, also in the modal's very
// first frame and begun after it outside its stack, leaves the modal on top
// and in focus: ImGui 1.86 aborts on "blocking_modal != NULL" when such a
// window wants the focus. Every kind of window the toolkit begins, in the
// modal's first frame and in the one after.
TEST_F(ToolkitDrawTest, WindowsAppearingBesideAnOpenModalLeaveItInFocus)
{
    Widget::ToastList toasts;
    struct Kind
    {
        const char* name;
        std::function<void(int)> appear; // begun after the modal, outside the window holding it
    } kinds[] = {
        {"window", [](int i) { Widget::BeginWindow(("Other " + std::to_string(i)).c_str()); ImGui::End(); }},
        {"titled window", [](int i) {
             Widget::BeginTitled("A title", ("###titled" + std::to_string(i)).c_str(), nullptr);
             ImGui::End();
         }},
        {"tooltip", [](int) { Widget::SetTopMostTooltip("%s", "A tip"); }},
        {"tooltip window", [](int) {
             Widget::BeginTopMostTooltip();
             ImGui::TextUnformatted("A tip");
             ImGui::EndTooltip();
         }},
        {"toast", [&](int i) {
             if (toasts.messages().empty())
                 toasts.add(Widget::Message(Widget::Message::Error, "Failed", "toast " + std::to_string(i), 60.0f));
             toasts.draw();
         }},
    };
    int round = 0;
    for (const Kind& kind : kinds)
        for (int after : {0, 1})
        {
            SCOPED_TRACE(std::string(kind.name) + ", " + std::to_string(after) + " frame(s) after the modal opened");
            ++round;
            Widget::ModalPopupState popup;
            popup.title.text = "Stop?";
            Widget::OpenModalPopup(popup);
            for (int f = 0; f < 3; ++f)
            {
                newFrame();
                Widget::ModalPopup(popup, nullptr, true);
                // Inside the window that holds the modal and after it: a window of its own.
                if (f >= after)
                    kind.appear(round);
                ImGui::End();
                if (f >= after)
                    kind.appear(round + 100);
                ImGui::Render();
                inFrame = false;
                ImGuiWindow* modal = ImGui::GetTopMostPopupModal();
                ASSERT_NE(modal, nullptr);
                EXPECT_EQ(GImGui->NavWindow, modal) << "frame " << f;
            }
            // Closed, and every window gone long enough to appear anew.
            Widget::CloseModalPopup(popup);
            toasts = Widget::ToastList();
            for (int f = 0; f < 3; ++f)
            {
                newFrame();
                Widget::ModalPopup(popup, nullptr, true);
                endFrame();
            }
        }
}

// Every window the program begins goes through the toolkit's two window
// helpers and its tooltip helpers, where one beside an open modal is kept
// from taking the focus, and every modal through its one pop-up: no other
// place begins a window, a tooltip or a modal.
TEST(ModalOrder, NoWindowIsBegunAroundTheToolkit)
{
    const std::regex begun(R"(ImGui::(Begin|BeginTooltip|BeginTooltipEx|SetTooltip|SetTooltipV|BeginPopupModal)\s*\()");
    // The window helpers, the tooltip helpers, and the one modal pop-up every question goes through.
    const std::set<std::string> gates = {"widgets/toolkit/controls.cpp", "widgets/toolkit/top_most.cpp",
                                         "widgets/toolkit/modal_popup.cpp"};
    std::string found;
    size_t files = 0;
    for (const char* folder : {"app", "backend", "views", "widgets", "plugins", "config-files", "program"})
    {
        const std::filesystem::path root = std::filesystem::path(TL_SOURCE_DIR) / folder;
        if (!std::filesystem::is_directory(root))
            continue;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        {
            const auto ext = e.path().extension();
            const std::string relative = std::filesystem::relative(e.path(), TL_SOURCE_DIR).string();
            if ((ext != ".cpp" && ext != ".h") || gates.count(relative))
                continue;
            ++files;
            std::ifstream in(e.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n)
                if (std::regex_search(line, begun))
                    found += relative + ":" + std::to_string(n) + ": " + line + "\n";
        }
    }
    EXPECT_GT(files, 100u);
    EXPECT_EQ(found, "");
}
