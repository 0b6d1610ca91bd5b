#pragma once
// Plot layer state shared by plot.cpp and plot_items.cpp.

#ifndef IMGUI_DEFINE_MATH_OPERATORS
#define IMGUI_DEFINE_MATH_OPERATORS
#endif
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "widgets/plot/plot.h"
#include "widgets/plot/plot_math.h"

namespace Plot {

struct AxisState {  // persists between frames
    Range range;
    bool once_applied = false;
    bool ever_fitted = false;
};

struct PlotState {  // persists between frames, one per plot id
    AxisState axes[Axis_COUNT];
    std::map<ImGuiID, bool> hidden_items;  // legend toggles
    ImGuiID dragging_tool = 0;
    bool fit_request = false;
    int frames_seen = 0;
    ImVec2 legend_size = ImVec2(0, 0);
    bool boxing = false;  // a right-drag box zoom is under way
    ImVec2 box_start = ImVec2(0, 0);
};

struct FrameAxis {  // rebuilt every frame
    bool enabled = false;
    std::string label;
    std::vector<std::string> label_lines;  // a y label wrapped to the plot's height
    double* link_min = nullptr;            // a range shared with other plots
    double* link_max = nullptr;
    AxisFlags flags = 0;
    Scale scale = Scale_Linear;
    bool has_limits = false;
    Range limits;
    ImGuiCond limits_cond = 0;
    bool limits_from_next = false;
    bool fit_next = false;
    std::vector<double> custom_ticks;
    std::vector<std::string> custom_labels;
    bool keep_default_ticks = true;
    std::vector<Tick> ticks;
    AxisMap map;
    double ext_min = INFINITY, ext_max = -INFINITY;  // data extents of this frame
    bool fit_data = false;                            // extents given before the items
    ImRect label_band;                                // where its tick labels are drawn
    bool opposite() const { return (flags & AxisFlags_Opposite) != 0; }
};

struct LegendEntry {
    ImGuiID id;
    std::string label;
    ImU32 color;
};

struct NextItemStyle {
    ImVec4 line_col = AUTO_COL;
    float line_weight = AUTO;
    ImVec4 fill_col = AUTO_COL;
    float fill_alpha = AUTO;
    Marker marker = Marker_None;
    bool marker_set = false;
    float marker_size = AUTO;
    ImVec4 marker_fill = AUTO_COL;
    float marker_weight = AUTO;
    ImVec4 marker_outline = AUTO_COL;
};

struct Colormap {
    std::string name;
    std::vector<ImVec4> colors;
    bool qualitative = true;
};

struct NextPlotData {
    bool has_limits[Axis_COUNT] = {false, false, false};
    Range limits[Axis_COUNT];
    ImGuiCond cond[Axis_COUNT] = {0, 0, 0};
    bool fit[Axis_COUNT] = {false, false, false};
};

struct Subplot {
    ImGuiID id = 0;
    int rows = 0, cols = 0, index = 0;
    ImRect grid;  // pixels
    std::vector<float> row_edges, col_edges;
    SubplotFlags flags = 0;
};

struct CurrentPlot {
    ImGuiID id = 0;
    PlotState* state = nullptr;
    PlotFlags flags = 0;
    std::string title;
    ImRect frame;  // whole item
    ImRect area;   // data area
    ImU32 background = 0;  // the data area's colour
    FrameAxis axes[Axis_COUNT];
    Location legend_loc = Location_NorthWest;
    LegendFlags legend_flags = 0;
    bool setup_done = false;
    std::vector<LegendEntry> legend;
    int x_axis = Axis_X1, y_axis = Axis_Y1;  // current item axes
    int item_index = 0;                      // for automatic colours
    bool hovered = false;
    bool held = false;
    int clip_depth = 0;
    bool in_subplot = false;
};

struct Context {
    std::map<ImGuiID, PlotState> plots;
    std::vector<Colormap> colormaps;
    std::vector<int> colormap_stack;
    NextItemStyle next_style;
    NextPlotData next_plot;
    CurrentPlot current;
    bool in_plot = false;
    Subplot subplot;
    bool in_subplot = false;
};

Context& ctx();
CurrentPlot& cur();                    // asserts a plot is open
void finishSetup();                    // lays out the plot on first need
ImU32 nextItemColor(const ImVec4& requested);
int currentColormap();
bool beginItem(const char* label, ImU32 legend_color, ImGuiID* out_id = nullptr);  // false when hidden
void extendFit(int axis, double v);
void noteSeries(const char* label, Marker marker, bool spans = false);  // a line or markers drawn from here on
void closeSeries();                                 // ... to here
const AxisMap& xmap();
const AxisMap& ymap();
NextItemStyle takeNextStyle();

}  // namespace Plot
