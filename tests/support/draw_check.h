// What a rendered ImGui frame shows, read from its draw lists: the text runs
// (glyph quads of the font atlas, put back together into strings), whether
// each is whole inside its clip rectangle and its window, how it contrasts
// with what was drawn under it, whether a label hides another, whether a
// button's glyph makes pixels, and of each plot whether its lines stand out
// from its background and from each other. What the font left out past a
// clip is read from the text calls it was given (support/text_calls.h).
// Call after ImGui::Render() (or after a backend frame), before the next
// NewFrame, on the thread that owns the ImGui context.
#pragma once

#include <imgui.h>

#include <string>
#include <vector>

namespace TestSupport {

struct DrawRect
{
    ImVec2 min, max;
    bool contains(ImVec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// One run of glyphs on a line, in one colour and size, as drawn.
struct TextRun
{
    std::string text;      // UTF-8; spaces put back from the gaps
    DrawRect bounds;       // of the glyph quads, unclipped
    DrawRect clip;         // the clip rectangle it was drawn with
    std::string window;    // name of the window whose draw list holds it ("" for overlay lists)
    ImVec4 color;          // text colour (with alpha)
    ImVec4 background;     // what is drawn under its middle glyph
    float contrast = 0;    // median over its glyphs, text composited over what is under it
    float pixels = 0;      // font size as drawn (ImGui's: ascent to descent)
    float em = 0;          // its em as drawn, the size a reader sees
    bool icon = false;     // glyphs of the private-use area (an icon font)
    bool cut = false;      // a glyph leaves the clip or is trimmed by it, or the line ends at the clip
    bool outsideWindow = false;
};

struct DrawFault
{
    enum Kind
    {
        Cut,            // text cut by its clip rectangle
        OutsideWindow,  // text outside the window whose draw list holds it
        LowContrast,    // text hard to tell from what is under it (a disabled control's faded text aside)
        NoGlyphPixels,  // a button with no visible glyph
        Covered,        // text under another label, a legend or a read-out, or under plot data;
                        // an open modal's text or button under another window (a notice)
        FaintLine,      // a plot's line hard to tell from the plot's background
        AlikeSeries,    // two series of one plot in colours too close to tell apart, with no marker or dash between
        Abutting,       // two texts on one line with less than a space between: a reader takes them for one word
        FewTickLabels,  // an axis that shows tick labels shows fewer than two: no scale to read
        SeriesAtFrame,  // a series drawn against its plot's border, where it reads as part of the frame
        LineThroughText, // a line (a series, grid line, border, separator) through a text's glyphs, drawn over
                         // them or under them with no backing between: the text reads struck through
        SeriesUnderLegend, // a plot's series drawn where its legend's box stands: the legend hides data
    };
    Kind kind;
    std::string text;
    std::string window;
    DrawRect where;
    float contrast = 0;
    DrawRect clip{}; // the clip rectangle of a cut text, the plot area of a series at the frame, the
                     // extent of a line through a text; empty for the other kinds
    std::string describe() const;
};

// Thresholds are those of the accessibility standard for text and graphics:
// a test sets none of them from what a page happens to reach.
struct DrawCheckOptions
{
    // Buttons (screen rectangles) that must each show a glyph that makes pixels.
    std::vector<DrawRect> buttons;
    // The colour the framebuffer is cleared to.
    ImVec4 clear = ImVec4(0, 0, 0, 1);
};

constexpr float MIN_TEXT_CONTRAST = 4.5f;
constexpr float MIN_LARGE_TEXT_CONTRAST = 3.0f; // text whose em is LARGE_TEXT_PIXELS and more
constexpr float LARGE_TEXT_PIXELS = 24.0f;      // 18 points
constexpr float MIN_GRAPHIC_CONTRAST = 3.0f;    // icon glyphs and plot lines
constexpr float MIN_SERIES_DELTA_E = 20.0f;     // CIELAB distance between two series of one plot
// A series' drawn edge (its smoothed fringe included) stays this many pixels
// inside its plot's border: closer, the border and the line merge.
constexpr float MIN_SERIES_MARGIN = 2.0f;

// CIELAB distance (1976) between two sRGB colours.
float deltaE(ImVec4 a, ImVec4 b);
// Contrast ratio of two opaque sRGB colours, 1 to 21.
float contrastRatio(ImVec4 a, ImVec4 b);

// The text runs of the last rendered frame, in draw order. Without
// measureContrast only the text and where it stands (cut, outside its window)
// are read: cheap enough for every frame of a wait; contrast and background stay 0.
std::vector<TextRun> drawnText(const ImDrawData* data = nullptr, bool measureContrast = true);
// The faults of the last rendered frame; empty when it reads well.
std::vector<DrawFault> checkDrawnFrame(const DrawCheckOptions& options = {}, const ImDrawData* data = nullptr);
// How many of `faults` are of `kind`.
size_t countFaults(const std::vector<DrawFault>& faults, DrawFault::Kind kind);
// One line per fault, for a test's failure message.
std::string describe(const std::vector<DrawFault>& faults);
// True when some run's text contains `text` and is drawn uncut (for asserting what a user reads).
bool textShown(const std::string& text, const ImDrawData* data = nullptr);
// Pixels of a read-back frame (RGBA, top row first) inside `where` that stand
// out from the area's commonest colour: the ink its glyphs really made.
int inkPixels(const std::vector<unsigned char>& rgba, int width, int height, const DrawRect& where);

// A web view's page is a native window over the frame, outside the draw
// lists: WEB_PAGE_SCRIPT, run in the page, lists its text runs (a line of a
// text each) with their box, colour, font size, the layers behind them down
// to the first opaque one or an image, an element drawn over them, and
// whether they are cut where no scrolling shows them; its result is JSON
// text. checkWebPage applies the frame's rules to that listing: cut text,
// contrast (over an image, against both black and white, so text there needs
// a backing of its own), text over text or under a box. `view` is where the
// view stands in the window (its faults are placed there) and `name` names
// it in them.
extern const char* const WEB_PAGE_SCRIPT;
std::vector<DrawFault> checkWebPage(const std::string& listing, const std::string& name, ImVec2 view = ImVec2(0, 0));

} // namespace TestSupport
