#pragma once
// Plot layer: immediate-mode 2D plots drawn with ImGui's draw lists.
//
// Mouse: drag to pan; the wheel zooms both axes over the data and one axis
// over that axis's labels; right-drag zooms to a box; double-click fits.
//
// Usage follows the ImGui pattern:
//   if (Plot::BeginPlot("Title##id", size)) {
//       Plot::SetupAxes("x", "y");            // optional set-up calls first
//       Plot::PlotLine("series", xs, ys, n);  // then items
//       Plot::EndPlot();
//   }
// Axis ranges, legend visibility and drag state persist per plot id in the
// current Plot::Context. Data extents gathered while items are submitted are
// applied to auto-fitting axes at EndPlot, so fitting shows one frame later.

#include <imgui.h>

#include <string>
#include <vector>

namespace Plot {

struct Context;

enum Axis : int { Axis_X1 = 0, Axis_Y1 = 1, Axis_Y2 = 2, Axis_COUNT = 3 };

using PlotFlags = int;
enum PlotFlags_ : int {
    PlotFlags_None = 0,
    PlotFlags_NoTitle = 1 << 0,
    PlotFlags_NoLegend = 1 << 1,
    PlotFlags_NoMouseText = 1 << 2,
    PlotFlags_NoInputs = 1 << 3,
    PlotFlags_NoMenus = 1 << 4,  // the layer has no built-in menus; kept for callers' flag values
    PlotFlags_NoFrame = 1 << 7,
    PlotFlags_Equal = 1 << 8,  // one scale on x and y (linear axes): a map's shapes keep their form
};

using SubplotFlags = int;
enum SubplotFlags_ : int {
    SubplotFlags_None = 0,
    SubplotFlags_NoTitle = 1 << 0,
    SubplotFlags_NoLegend = 1 << 1,
    SubplotFlags_NoMenus = 1 << 2,
    SubplotFlags_NoResize = 1 << 3,
};

using AxisFlags = int;
enum AxisFlags_ : int {
    AxisFlags_None = 0,
    AxisFlags_NoLabel = 1 << 0,
    AxisFlags_NoGridLines = 1 << 1,
    AxisFlags_NoTickMarks = 1 << 2,
    AxisFlags_NoTickLabels = 1 << 3,
    AxisFlags_NoInitialFit = 1 << 4,
    AxisFlags_NoMenus = 1 << 5,
    AxisFlags_NoSideSwitch = 1 << 6,
    AxisFlags_NoHighlight = 1 << 7,
    AxisFlags_Opposite = 1 << 8,  // right side for a y axis, top for x
    AxisFlags_AutoFit = 1 << 11,
    AxisFlags_LockMin = 1 << 14,
    AxisFlags_LockMax = 1 << 15,
    AxisFlags_Lock = AxisFlags_LockMin | AxisFlags_LockMax,
    AxisFlags_NoDecorations = AxisFlags_NoLabel | AxisFlags_NoGridLines | AxisFlags_NoTickMarks |
                              AxisFlags_NoTickLabels,
};

enum Scale : int { Scale_Linear = 0, Scale_Log10 = 2 };

using Location = int;
enum Location_ : int {
    Location_Center = 0,
    Location_North = 1 << 0,
    Location_South = 1 << 1,
    Location_West = 1 << 2,
    Location_East = 1 << 3,
    Location_NorthWest = Location_North | Location_West,
    Location_NorthEast = Location_North | Location_East,
    Location_SouthWest = Location_South | Location_West,
    Location_SouthEast = Location_South | Location_East,
};

using LegendFlags = int;
enum LegendFlags_ : int {
    LegendFlags_None = 0,
    LegendFlags_NoButtons = 1 << 0,
    LegendFlags_NoHighlightItem = 1 << 1,
    LegendFlags_NoHighlightAxis = 1 << 2,
    LegendFlags_NoMenus = 1 << 3,
    LegendFlags_Outside = 1 << 4,  // every legend is outside the data area now; kept for callers
    LegendFlags_Horizontal = 1 << 5,
};

enum Marker : int {
    Marker_None = -1,
    Marker_Circle = 0,
    Marker_Square,
    Marker_Diamond,
    Marker_Up,
    Marker_Down,
    Marker_Cross,
    Marker_Plus,
};

using ItemFlags = int;
enum ItemFlags_ : int {
    ItemFlags_None = 0,
    ItemFlags_NoLegend = 1 << 0,
    InfLinesFlags_Horizontal = 1 << 10,
};

using DragToolFlags = int;
enum DragToolFlags_ : int {
    DragToolFlags_None = 0,
    DragToolFlags_NoCursors = 1 << 0,
    DragToolFlags_NoFit = 1 << 1,
    DragToolFlags_NoInputs = 1 << 2,
};

// Sentinels for "choose automatically".
constexpr float AUTO = -1.0f;
const ImVec4 AUTO_COL(0, 0, 0, -1);

struct Point {
    double x = 0, y = 0;
    Point() = default;
    Point(double x_, double y_) : x(x_), y(y_) {}
};

struct Range {
    double min = 0, max = 1;
    Range() = default;
    Range(double lo, double hi) : min(lo), max(hi) {}
    double size() const { return max - min; }
    bool contains(double v) const { return v >= min && v <= max; }
};

struct Rect {
    Range x, y;
};

using Getter = Point (*)(int index, void* user_data);

// ---- Context: one per process, shared with plug-ins through libTL -------------------
Context* CreateContext();
void DestroyContext(Context* ctx = nullptr);  // null destroys the current one
Context* GetCurrentContext();
void SetCurrentContext(Context* ctx);

// ---- Plots and subplots ---------------------------------------------------------------
bool BeginPlot(const char* title_id, const ImVec2& size = ImVec2(-1, 0), PlotFlags flags = 0);
void EndPlot();
bool BeginSubplots(const char* title_id, int rows, int cols, const ImVec2& size, SubplotFlags flags = 0,
                   const float* row_ratios = nullptr, const float* col_ratios = nullptr);
void EndSubplots();

// ---- Set-up (between BeginPlot and the first item) ------------------------------------
void SetupAxis(Axis axis, const char* label = nullptr, AxisFlags flags = 0);
void SetupAxisLimits(Axis axis, double v_min, double v_max, ImGuiCond cond = ImGuiCond_Once);
void SetupAxisScale(Axis axis, Scale scale);
// What this frame's items will span on the axis: an auto-fitting axis fits
// to it before they are drawn, so its newest points are drawn inside the
// frame rather than fitted to only in the frame after.
void SetupAxisFitData(Axis axis, double v_min, double v_max);
// Shares the axis's range through two values: the plot takes them when they
// hold a range, and writes its range back at EndPlot (after pan, zoom and
// fit), so plots given the same two values move together.
void SetupAxisLinks(Axis axis, double* link_min, double* link_max);
// Custom ticks; labels may be null (values printed). keep_default adds them to the automatic ones.
void SetupAxisTicks(Axis axis, const double* values, int n_ticks, const char* const labels[] = nullptr,
                    bool keep_default = false);
void SetupAxisTicks(Axis axis, double v_min, double v_max, int n_ticks, const char* const labels[] = nullptr,
                    bool keep_default = false);
void SetupAxes(const char* x_label, const char* y_label, AxisFlags x_flags = 0, AxisFlags y_flags = 0);
void SetupAxesLimits(double x_min, double x_max, double y_min, double y_max, ImGuiCond cond = ImGuiCond_Once);
void SetupLegend(Location location, LegendFlags flags = 0);
void SetupFinish();  // optional: items and queries finish the set-up themselves

// Applied by the next BeginPlot, as if its set-up had asked for them.
void SetNextAxisLimits(Axis axis, double v_min, double v_max, ImGuiCond cond = ImGuiCond_Once);
void SetNextAxesLimits(double x_min, double x_max, double y_min, double y_max, ImGuiCond cond = ImGuiCond_Once);
void SetNextAxisToFit(Axis axis);

// Axes that following items use (x must be X1; y is Y1 or Y2).
void SetAxes(Axis x_axis, Axis y_axis);

// ---- Item styles (apply to the next item only) ----------------------------------------
void SetNextLineStyle(const ImVec4& col = AUTO_COL, float weight = AUTO);
void SetNextFillStyle(const ImVec4& col = AUTO_COL, float alpha = AUTO);
void SetNextMarkerStyle(Marker marker = Marker_None, float size = AUTO, const ImVec4& fill = AUTO_COL,
                        float weight = AUTO, const ImVec4& outline = AUTO_COL);

// ---- Colour maps --------------------------------------------------------------------------
int AddColormap(const char* name, const ImVec4* cols, int size, bool qualitative = true);
int GetColormapIndex(const char* name);  // -1 when there is none of that name
void PushColormap(int index);
void PushColormap(const char* name);
void PopColormap(int count = 1);
ImVec4 GetColormapColor(int index);

// ---- Items ------------------------------------------------------------------------------
// Lines: a NaN coordinate breaks the line. Long series are thinned to the
// extremes of each pixel column, which looks the same and draws fast.
void PlotLine(const char* label, const double* xs, const double* ys, int count, ItemFlags flags = 0,
              int offset = 0, int stride = sizeof(double));
void PlotLine(const char* label, const float* xs, const float* ys, int count, ItemFlags flags = 0,
              int offset = 0, int stride = sizeof(float));
void PlotLine(const char* label, const double* values, int count, double xscale = 1, double x0 = 0,
              ItemFlags flags = 0);
void PlotLineG(const char* label, Getter getter, void* data, int count, ItemFlags flags = 0);
void PlotScatter(const char* label, const double* xs, const double* ys, int count, ItemFlags flags = 0,
                 int offset = 0, int stride = sizeof(double));
void PlotScatterG(const char* label, Getter getter, void* data, int count, ItemFlags flags = 0);
// Area between ys and y_ref (may be +/-INFINITY for the plot edge), or between two curves.
void PlotShaded(const char* label, const double* xs, const double* ys, int count, double y_ref = 0,
                ItemFlags flags = 0);
void PlotShaded(const char* label, const double* xs, const double* ys1, const double* ys2, int count,
                ItemFlags flags = 0);
// values is row-major: item i, group g at values[i * group_count + g]. Item i takes colour i of the
// current colour map.
void PlotBarGroups(const char* const label_ids[], const double* values, int item_count, int group_count,
                   double group_size = 0.67, double shift = 0, ItemFlags flags = 0);
void PlotBars(const char* label, const double* xs, const double* ys, int count, double bar_size,
              ItemFlags flags = 0);
// Vertical lines at x values, or horizontal at y values with InfLinesFlags_Horizontal.
void PlotInfLines(const char* label, const double* values, int count, ItemFlags flags = 0);
// A text at a data position, on a backing of the plot's colour.
void PlotText(const char* text, double x, double y, const ImVec2& pix_offset = ImVec2(0, 0));
// Why a plot shows nothing (or a notice about it): in the middle of the data
// area, wrapped to fit it, on a backing of its own over the grid. Colour 0:
// the text colour.
void PlotMessage(const char* text, ImU32 color = 0);
// A vertical line the user can drag; returns true while it moves.
bool DragLineX(int id, double* x, const ImVec4& col, float thickness = 1, DragToolFlags flags = 0);

// ---- Queries (inside an open plot) ----------------------------------------------------
Rect GetPlotLimits(Axis x_axis = Axis_X1, Axis y_axis = Axis_Y1);
ImVec2 GetPlotPos();   // top-left of the data area in pixels
ImVec2 GetPlotSize();  // size of the data area in pixels
ImVec2 PlotToPixels(double x, double y, Axis x_axis = Axis_X1, Axis y_axis = Axis_Y1);
ImVec2 PlotToPixels(const Point& p, Axis x_axis = Axis_X1, Axis y_axis = Axis_Y1);
Point PixelsToPlot(const ImVec2& pix, Axis x_axis = Axis_X1, Axis y_axis = Axis_Y1);
Point GetPlotMousePos(Axis x_axis = Axis_X1, Axis y_axis = Axis_Y1);
bool IsPlotHovered();
ImDrawList* GetPlotDrawList();
void PushPlotClipRect(float expand = 0);
void PopPlotClipRect();

// ---- The mouse read-out ------------------------------------------------------------
// The unit an axis label gives in brackets ("Time [s]" gives "s"); "" for none.
std::string axisUnit(const std::string& label);
// A read-out value to the decimals a pixel of its axis resolves (`span` of
// the axis over `pixels`), with its axis's unit: "12.35 s".
std::string readOutText(double value, double span, double pixels, const std::string& label);

// ---- What the last frame's plots drew, for tests reading a frame back ------------------
// Off (one branch per item) unless a test turns it on.
struct DrawnSeries {
    std::string label;
    unsigned idx_begin = 0, idx_end = 0;  // its triangles: a range of the draw list's IdxBuffer
    int marker = Marker_None;             // the marker drawn at its points
    bool dashed = false;
    bool spans = false;                   // an infinite line: border to border by design
};
// Where an axis puts its tick labels (the band beside the data area).
struct DrawnAxisLabels {
    bool shown = false;  // the axis is on and shows tick labels
    bool vertical = false;
    ImVec2 min, max;
};
struct DrawnPlot {
    std::string title;
    const ImDrawList* list = nullptr;
    ImVec2 area_min, area_max;  // the data area
    DrawnAxisLabels axes[Axis_COUNT];
    std::vector<DrawnSeries> series;  // lines and markers, not fills or bars
    bool legend = false;              // a legend box was drawn, at:
    ImVec2 legend_min, legend_max;
};
void RecordDrawnPlots(bool on);
// The plots of the frame last rendered (empty while not recording).
const std::vector<DrawnPlot>& DrawnPlots();

}  // namespace Plot
