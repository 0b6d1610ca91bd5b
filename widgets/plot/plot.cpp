// Plot layer: context, plot frames and subplots, set-up, layout, axes,
// legend, pan and zoom, and plot-space queries. Items are in plot_items.cpp.
//
// [SECTION] Context
// [SECTION] Colour maps and styles
// [SECTION] Begin/End and set-up
// [SECTION] Layout and decorations
// [SECTION] Input
// [SECTION] Subplots
// [SECTION] Queries

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "widgets/plot/plot_internal.h"

namespace Plot {

// ================================= [SECTION] Context ==================================

static Context* g_context = nullptr;

// What the plots of the current frame drew, while a test asks for it. The
// records keep their storage from frame to frame: a warm frame allocates nothing.
static bool g_record = false;
// The ImGui frame the records belong to. -1 matches no frame count, so DrawnPlots() stays empty
// until BeginPlot() stamps a frame.
static int g_record_frame = -1;
// One plot's record. plot.series can be longer than series_used: the entries past it are left from
// an earlier frame and wait to be reused.
struct PlotRecord {
    DrawnPlot plot;
    size_t series_used = 0;
};
static std::vector<PlotRecord> g_drawn;
// Records in use this frame; g_drawn itself is not shortened, so the entries past this count are
// stale.
static size_t g_drawn_used = 0;

// Switching on or off forgets what was recorded, by resetting the count and the frame stamp, but
// keeps the storage.
void RecordDrawnPlots(bool on)
{
    g_record = on;
    g_drawn_used = 0;
    g_record_frame = -1;
}

// Copies this frame's records, each cut to the series it really used. The result is one static
// list that the next call overwrites, so a caller that compares two frames must copy it. In a
// frame where no plot has begun the stamp is older and the list is empty.
const std::vector<DrawnPlot>& DrawnPlots()
{
    static std::vector<DrawnPlot> out;
    out.clear();
    if (g_record && g_record_frame == ImGui::GetFrameCount())
        for (size_t i = 0; i < g_drawn_used; ++i) {
            out.push_back(g_drawn[i].plot);
            out.back().series.resize(g_drawn[i].series_used);
        }
    return out;
}

// The newest record, which is the open plot's between BeginPlot() and EndPlot(). Null when
// recording is off or no plot has begun since it was switched on, so callers must test it.
static PlotRecord* openRecord() { return g_record && g_drawn_used > 0 ? &g_drawn[g_drawn_used - 1] : nullptr; }

// A series' triangles end where its item has drawn them.
void closeSeries()
{
    PlotRecord* r = openRecord();
    if (!r || r->series_used == 0) return;
    DrawnSeries& s = r->plot.series[r->series_used - 1];
    // An end of 0 marks a series still open. A second close, from the next item or from EndPlot(),
    // therefore leaves the first end alone.
    if (s.idx_end == 0) s.idx_end = (unsigned)ImGui::GetWindowDrawList()->IdxBuffer.Size;
}

// Starts the record of a series at the draw list's present index count. The series before it is
// closed first so that their index ranges do not overlap. A slot may be a reused one, so its
// fields are written afresh here rather than left to their defaults.
void noteSeries(const char* label, Marker marker, bool spans)
{
    PlotRecord* r = openRecord();
    if (!r) return;
    closeSeries();
    if (r->series_used == r->plot.series.size()) r->plot.series.emplace_back();
    DrawnSeries& s = r->plot.series[r->series_used++];
    assignVisibleLabel(s.label, label);
    s.idx_begin = (unsigned)ImGui::GetWindowDrawList()->IdxBuffer.Size;
    s.idx_end = 0;
    s.marker = marker;
    s.dashed = false;
    s.spans = spans;
}

static void addDefaultColormap(Context& c)
{
    // Default series colours: distinct hues that read on light and dark backgrounds.
    static const ImVec4 deep[] = {
        {0.298f, 0.447f, 0.690f, 1}, {0.867f, 0.518f, 0.322f, 1}, {0.333f, 0.659f, 0.408f, 1},
        {0.769f, 0.306f, 0.322f, 1}, {0.506f, 0.447f, 0.702f, 1}, {0.576f, 0.471f, 0.376f, 1},
        {0.855f, 0.545f, 0.765f, 1}, {0.549f, 0.549f, 0.549f, 1}, {0.800f, 0.725f, 0.455f, 1},
        {0.392f, 0.710f, 0.804f, 1},
    };
    // This is map 0, the one currentColormap() falls back to when nothing is pushed.
    c.colormaps.push_back({"Deep", std::vector<ImVec4>(std::begin(deep), std::end(deep)), true});
}

// The first context created becomes the current one; a later one has to be chosen with
// SetCurrentContext().
Context* CreateContext()
{
    Context* c = new Context();
    addDefaultColormap(*c);
    if (!g_context) g_context = c;
    return c;
}

// Null stands for the current context. When the current one goes, g_context is cleared before the
// delete, so a later ctx() meets its assert and not a dangling pointer.
void DestroyContext(Context* c)
{
    if (!c) c = g_context;
    if (c == g_context) g_context = nullptr;
    delete c;
}

Context* GetCurrentContext() { return g_context; }
void SetCurrentContext(Context* c) { g_context = c; }

Context& ctx()
{
    IM_ASSERT(g_context && "Plot::CreateContext() was not called");
    return *g_context;
}

CurrentPlot& cur()
{
    IM_ASSERT(ctx().in_plot && "call between BeginPlot() and EndPlot()");
    return ctx().current;
}

// ========================== [SECTION] Colour maps and styles ==========================

int AddColormap(const char* name, const ImVec4* cols, int size, bool qualitative)
{
    Context& c = ctx();
    IM_ASSERT(size > 0 && cols);
    // Names are unique: adding a known name returns the index it already has and ignores the new
    // colours. Maps are appended, so an index handed out earlier keeps its meaning.
    if (GetColormapIndex(name) >= 0) return GetColormapIndex(name);
    c.colormaps.push_back({name, std::vector<ImVec4>(cols, cols + size), qualitative});
    return (int)c.colormaps.size() - 1;
}

int GetColormapIndex(const char* name)
{
    Context& c = ctx();
    // Linear search by exact name; -1 when there is none.
    for (size_t i = 0; i < c.colormaps.size(); ++i)
        if (c.colormaps[i].name == name) return (int)i;
    return -1;
}

void PushColormap(int index)
{
    Context& c = ctx();
    IM_ASSERT(index >= 0 && index < (int)c.colormaps.size() && "unknown colour map");
    c.colormap_stack.push_back(index);
}

void PushColormap(const char* name)
{
    const int i = GetColormapIndex(name);
    IM_ASSERT(i >= 0 && "unknown colour map name");
    // With asserts compiled out, an unknown name pushes map 0, so the caller's matching
    // PopColormap() still finds an entry to remove.
    PushColormap(i < 0 ? 0 : i);
}

void PopColormap(int count)
{
    Context& c = ctx();
    IM_ASSERT((int)c.colormap_stack.size() >= count && "more PopColormap than PushColormap");
    while (count-- > 0 && !c.colormap_stack.empty()) c.colormap_stack.pop_back();
}

int currentColormap()
{
    Context& c = ctx();
    return c.colormap_stack.empty() ? 0 : c.colormap_stack.back();
}

ImVec4 GetColormapColor(int index)
{
    const Colormap& m = ctx().colormaps[currentColormap()];
    const int n = (int)m.colors.size();
    // The index wraps in both directions, so there are always colours left. With ten colours, 12
    // gives colour 2, and -1 gives ((-1 % 10) + 10) % 10 = 9; the inner sum is needed because %
    // keeps the sign in C++.
    return m.colors[((index % n) + n) % n];
}

ImU32 nextItemColor(const ImVec4& requested)
{
    // A negative alpha asks for an automatic colour. An explicit colour returns before item_index
    // moves, so it does not shift the colours of the automatic series after it.
    if (requested.w >= 0) return ImGui::ColorConvertFloat4ToU32(requested);
    CurrentPlot& p = cur();
    return ImGui::ColorConvertFloat4ToU32(GetColormapColor(p.item_index++));
}

// The style waits in the context for the next item, which collects it through takeNextStyle().
// EndPlot() clears one that no item took, so it cannot reach another plot.
void SetNextLineStyle(const ImVec4& col, float weight)
{
    ctx().next_style.line_col = col;
    ctx().next_style.line_weight = weight;
}

void SetNextFillStyle(const ImVec4& col, float alpha)
{
    ctx().next_style.fill_col = col;
    ctx().next_style.fill_alpha = alpha;
}

void SetNextMarkerStyle(Marker marker, float size, const ImVec4& fill, float weight, const ImVec4& outline)
{
    NextItemStyle& s = ctx().next_style;
    s.marker = marker;
    // Records that a marker was asked for, whatever its value is.
    s.marker_set = true;
    s.marker_size = size;
    s.marker_fill = fill;
    s.marker_weight = weight;
    s.marker_outline = outline;
}

// Reading also resets, so a style serves one item. An item has to call this once and keep the
// copy: a second call returns the defaults.
NextItemStyle takeNextStyle()
{
    NextItemStyle s = ctx().next_style;
    ctx().next_style = NextItemStyle();
    return s;
}

// =========================== [SECTION] Begin/End and set-up ===========================

static void layoutSubplotCell(ImRect* out);

// A fresh per-frame plot record that keeps the storage of its strings and
// lists, so a warm frame does not allocate them again.
static void resetKeepingStorage(CurrentPlot& p)
{
    // The buffers are moved out first, because assigning a fresh CurrentPlot would release them.
    std::string title = std::move(p.title);
    std::vector<LegendEntry> legend = std::move(p.legend);
    std::vector<Tick> ticks[Axis_COUNT];
    std::string labels[Axis_COUNT];
    std::vector<std::string> lines[Axis_COUNT];
    for (int a = 0; a < Axis_COUNT; ++a) {
        ticks[a] = std::move(p.axes[a].ticks);
        labels[a] = std::move(p.axes[a].label);
        lines[a] = std::move(p.axes[a].label_lines);
    }
    p = CurrentPlot();
    title.clear();
    legend.clear();
    p.title = std::move(title);
    p.legend = std::move(legend);
    for (int a = 0; a < Axis_COUNT; ++a) {
        p.axes[a].ticks = std::move(ticks[a]);  // rebuilt in place by buildTicks
        labels[a].clear();
        p.axes[a].label = std::move(labels[a]);
        // These go back uncleared, since layoutFrame() rewrites or empties them for each enabled y
        // axis before they are drawn.
        p.axes[a].label_lines = std::move(lines[a]);
    }
}

// Opens a plot and returns true, or returns false with no plot open; EndPlot() belongs to the true
// case alone, as cur() asserts otherwise. Each early exit also drops the SetNext... requests, so
// limits meant for a plot that is not drawn do not land on the one after it.
bool BeginPlot(const char* title_id, const ImVec2& size, PlotFlags flags)
{
    Context& c = ctx();
    IM_ASSERT(!c.in_plot && "BeginPlot() inside an open plot; call EndPlot() first");
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->SkipItems) {
        c.next_plot = NextPlotData();
        return false;
    }
    const ImGuiID id = window->GetID(title_id);
    ImRect frame;
    if (c.in_subplot) {
        // A plot beyond the last cell is not drawn: a 2 by 2 grid takes indices 0 to 3, and index
        // 4 is refused.
        if (c.subplot.index >= c.subplot.rows * c.subplot.cols) {
            c.next_plot = NextPlotData();
            return false;
        }
        layoutSubplotCell(&frame);
    } else {
        const ImVec2 avail = ImGui::GetContentRegionAvail();
        // A positive size is used as given. A negative one is measured back from the region's
        // edge, where -1 means right up to it: with 500 px available, -21 gives 480. Zero takes
        // the full width but a height of 300. Sizes worked out from the free region are at least
        // 64 px.
        ImVec2 sz(size.x > 0 ? size.x : std::max(avail.x + (size.x < 0 ? size.x + 1 : 0), 64.0f),
                  size.y > 0 ? size.y : (size.y < 0 ? std::max(avail.y + size.y + 1, 64.0f) : 300.0f));
        if (size.x == 0) sz.x = std::max(avail.x, 64.0f);
        const ImVec2 pos = window->DC.CursorPos;
        frame = ImRect(pos, ImVec2(pos.x + sz.x, pos.y + sz.y));
        ImGui::ItemSize(frame);
    }
    // ItemAdd() reports whether the frame is visible. Its space was claimed above in either case,
    // so the window's scroll length does not depend on which plots are in view.
    if (!ImGui::ItemAdd(frame, id)) {
        c.next_plot = NextPlotData();
        return false;
    }

    c.in_plot = true;
    CurrentPlot& p = c.current;
    resetKeepingStorage(p);
    p.id = id;
    // The record p is rebuilt each frame, while this state lives on under the plot's ID: axis
    // ranges, hidden series, the last legend size and a box being dragged. A changed title or ID
    // stack finds another state, and so another view.
    p.state = &c.plots[id];
    p.flags = flags;
    if (c.in_subplot && (c.subplot.flags & SubplotFlags_NoLegend)) p.flags |= PlotFlags_NoLegend;
    assignVisibleLabel(p.title, title_id);
    p.frame = frame;
    p.in_subplot = c.in_subplot;
    // X1 and Y1 are on in each plot; Y2 joins when SetupAxis() is called for it.
    p.axes[Axis_X1].enabled = true;
    p.axes[Axis_Y1].enabled = true;
    for (int a = 0; a < Axis_COUNT; ++a) {
        if (c.next_plot.has_limits[a]) {
            p.axes[a].has_limits = true;
            p.axes[a].limits = c.next_plot.limits[a];
            p.axes[a].limits_cond = c.next_plot.cond[a];
            p.axes[a].limits_from_next = true;
        }
        p.axes[a].fit_next = c.next_plot.fit[a];
    }
    c.next_plot = NextPlotData();
    if (g_record) {
        // The first plot of a new frame rewinds the count, and the old records are overwritten
        // from the front.
        if (g_record_frame != ImGui::GetFrameCount()) {
            g_drawn_used = 0;
            g_record_frame = ImGui::GetFrameCount();
        }
        if (g_drawn_used == g_drawn.size()) g_drawn.emplace_back();
        PlotRecord& r = g_drawn[g_drawn_used++];
        r.plot.title.assign(p.title);
        r.plot.list = window->DrawList;
        // Stays false unless drawLegend() gets as far as drawing a box, so a reused record does
        // not report last frame's legend.
        r.plot.legend = false;
        r.series_used = 0;
    }
    return true;
}

// Naming an axis also switches it on. The flags replace those set before and are not added to
// them.
void SetupAxis(Axis axis, const char* label, AxisFlags flags)
{
    CurrentPlot& p = cur();
    IM_ASSERT(!p.setup_done && "set-up calls must come before the first item");
    FrameAxis& a = p.axes[axis];
    a.enabled = true;
    assignVisibleLabel(a.label, label);
    a.flags = flags;
}

void SetupAxisLimits(Axis axis, double v_min, double v_max, ImGuiCond cond)
{
    CurrentPlot& p = cur();
    IM_ASSERT(!p.setup_done && "set-up calls must come before the first item");
    FrameAxis& a = p.axes[axis];
    // Limits given by SetNextAxisLimits win over the plot's own set-up.
    if (a.limits_from_next) return;
    a.has_limits = true;
    a.limits = Range(v_min, v_max);
    // Zero stands for Once: applyLimits() takes the limits the first time this plot is seen and
    // then leaves the view to the user.
    a.limits_cond = cond == 0 ? ImGuiCond_Once : cond;
}

// Gives an axis its data extents before any item is drawn. An auto-fitting axis can then be fitted
// in finishSetup() and shown right in the same frame, where applyFits() would act a frame later.
void SetupAxisFitData(Axis axis, double v_min, double v_max)
{
    CurrentPlot& p = cur();
    IM_ASSERT(!p.setup_done && "set-up calls must come before the first item");
    extendFit(axis, v_min);
    extendFit(axis, v_max);
    // With no usable value the extents are still inverted (minimum above maximum), and the axis
    // does not count as having data.
    p.axes[axis].fit_data = p.axes[axis].ext_min <= p.axes[axis].ext_max;
}

void SetupAxisScale(Axis axis, Scale scale)
{
    CurrentPlot& p = cur();
    IM_ASSERT(!p.setup_done && "set-up calls must come before the first item");
    p.axes[axis].scale = scale;
}

// The pointers are kept, not the values. applyLimits() reads them when the set-up closes and
// EndPlot() writes the new range back, so both must stay valid until EndPlot() returns.
void SetupAxisLinks(Axis axis, double* link_min, double* link_max)
{
    CurrentPlot& p = cur();
    IM_ASSERT(!p.setup_done && "set-up calls must come before the first item");
    p.axes[axis].link_min = link_min;
    p.axes[axis].link_max = link_max;
}

void SetupAxisTicks(Axis axis, const double* values, int n_ticks, const char* const labels[], bool keep_default)
{
    CurrentPlot& p = cur();
    IM_ASSERT(!p.setup_done && "set-up calls must come before the first item");
    FrameAxis& a = p.axes[axis];
    // Values and labels are copied, so the caller's arrays may go after the call. Both lists get
    // one entry per tick because buildTicks() reads them with the same index; a missing label is
    // printed from its value, as 0.5 for 0.5.
    a.custom_ticks.assign(values, values + std::max(0, n_ticks));
    a.custom_labels.clear();
    for (int i = 0; i < n_ticks; ++i) {
        if (labels && labels[i]) {
            a.custom_labels.emplace_back(labels[i]);
        } else {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", values[i]);
            a.custom_labels.emplace_back(buf);
        }
    }
    a.keep_default_ticks = keep_default;
}

void SetupAxisTicks(Axis axis, double v_min, double v_max, int n_ticks, const char* const labels[],
                    bool keep_default)
{
    std::vector<double> v(std::max(0, n_ticks));
    // Spreads the ticks evenly with both ends included: 0 to 10 with five ticks gives 0, 2.5, 5,
    // 7.5 and 10. A single tick goes to v_min, which also avoids dividing by n_ticks - 1 = 0.
    for (int i = 0; i < n_ticks; ++i) v[i] = n_ticks == 1 ? v_min : v_min + (v_max - v_min) * i / (n_ticks - 1);
    SetupAxisTicks(axis, v.data(), n_ticks, labels, keep_default);
}

void SetupAxes(const char* x_label, const char* y_label, AxisFlags x_flags, AxisFlags y_flags)
{
    SetupAxis(Axis_X1, x_label, x_flags);
    SetupAxis(Axis_Y1, y_label, y_flags);
}

void SetupAxesLimits(double x_min, double x_max, double y_min, double y_max, ImGuiCond cond)
{
    SetupAxisLimits(Axis_X1, x_min, x_max, cond);
    SetupAxisLimits(Axis_Y1, y_min, y_max, cond);
}

// Allowed after the first item too, unlike the axis set-up: location and flags are first read when
// EndPlot() draws the legend.
void SetupLegend(Location location, LegendFlags flags)
{
    CurrentPlot& p = cur();
    p.legend_loc = location;
    p.legend_flags = flags;
}

// Every legend stands right of the data area, at the height its location
// asks: inside the area it covered the newest samples, or a third of a plot
// and more where it had many entries.
static bool legendShown(const CurrentPlot& p) { return !(p.flags & PlotFlags_NoLegend); }

// Held in the context until the next BeginPlot(), which consumes it even when it returns false.
void SetNextAxisLimits(Axis axis, double v_min, double v_max, ImGuiCond cond)
{
    NextPlotData& n = ctx().next_plot;
    n.has_limits[axis] = true;
    n.limits[axis] = Range(v_min, v_max);
    n.cond[axis] = cond == 0 ? ImGuiCond_Once : cond;
}

void SetNextAxesLimits(double x_min, double x_max, double y_min, double y_max, ImGuiCond cond)
{
    SetNextAxisLimits(Axis_X1, x_min, x_max, cond);
    SetNextAxisLimits(Axis_Y1, y_min, y_max, cond);
}

// Asks for one fit. It is carried out in the next plot's EndPlot(), so the fitted range shows from
// the frame after.
void SetNextAxisToFit(Axis axis) { ctx().next_plot.fit[axis] = true; }

// Chooses the axes that xmap(), ymap() and so the following items use, until it is called again or
// the plot ends. There is a single x axis.
void SetAxes(Axis x_axis, Axis y_axis)
{
    CurrentPlot& p = cur();
    IM_ASSERT(x_axis == Axis_X1 && (y_axis == Axis_Y1 || y_axis == Axis_Y2));
    p.x_axis = x_axis;
    p.y_axis = y_axis;
}

// The map's range and pixel ends are set in layoutFrame(), so these two are meaningful once
// finishSetup() has run.
const AxisMap& xmap() { return cur().axes[cur().x_axis].map; }
const AxisMap& ymap() { return cur().axes[cur().y_axis].map; }

// Widens an axis's data extents to take in v. NaN and infinite values are skipped, and on a log
// axis zero and negative ones as well, so one such sample cannot ruin the fit of all the others.
void extendFit(int axis, double v)
{
    FrameAxis& a = cur().axes[axis];
    if (!std::isfinite(v)) return;
    if (a.scale == Scale_Log10 && !(v > 0)) return;
    a.ext_min = std::min(a.ext_min, v);
    a.ext_max = std::max(a.ext_max, v);
}

// Each item starts here. It closes the set-up and the series before it, registers the legend entry
// and returns false when the user has hidden the item. The entry is added for hidden items too, as
// it is what the user clicks to bring them back.
bool beginItem(const char* label, ImU32 legend_color, ImGuiID* out_id)
{
    CurrentPlot& p = cur();
    finishSetup();
    closeSeries();
    const ImGuiID id = ImGui::GetID(label);
    if (out_id) *out_id = id;
    // Text from "##" on counts towards the ID but is not shown: "Speed##2" reads "Speed" in the
    // legend, and "##limit" gets no entry.
    const char* hash = std::strstr(label, "##");
    const size_t shown = hash ? (size_t)(hash - label) : std::strlen(label);
    if (shown > 0) {
        bool dup = false;
        // Items that share an ID share one entry, in the colour of the first.
        for (const LegendEntry& e : p.legend) dup |= (e.id == id);
        if (!dup) p.legend.push_back({id, std::string(label, shown), legend_color});
    }
    // An ID without an entry is visible. find() is used so that asking does not add one.
    auto it = p.state->hidden_items.find(id);
    return it == p.state->hidden_items.end() || !it->second;
}

// ========================= [SECTION] Layout and decorations ===========================

static ImU32 textColor(float alpha = 1.0f)
{
    ImVec4 c = ImGui::GetStyleColorVec4(ImGuiCol_Text);
    c.w *= alpha;
    return ImGui::ColorConvertFloat4ToU32(c);
}

// Text rotated a quarter turn counter-clockwise, reading bottom to top;
// pos is the bottom-left corner of the unrotated text box.
static void addTextVertical(ImDrawList* dl, ImVec2 pos, ImU32 col, const char* text)
{
    ImFont* font = ImGui::GetFont();
    // Glyph boxes are stored at the font's own size; this brings them to the size in use.
    const float scale = ImGui::GetFontSize() / font->FontSize;
    for (const char* s = text; *s;) {
        unsigned int c = (unsigned char)*s;
        // ASCII bytes stand for themselves; the rest is decoded as UTF-8, and a decoded zero ends
        // the text.
        if (c < 0x80) {
            ++s;
        } else {
            s += ImTextCharFromUtf8(&c, s, nullptr);
            if (c == 0) break;
        }
        const ImFontGlyph* g = font->FindGlyph((ImWchar)c);
        if (!g) continue;
        // The quarter turn sends a glyph offset (x, y) to (y, -x): a point 3 right and 1 down
        // lands 1 right and 3 up. The corners keep their order, so the texture coordinates below
        // can be given as for upright text.
        const ImVec2 a(pos.x + g->Y0 * scale, pos.y - g->X0 * scale);
        const ImVec2 b(pos.x + g->Y0 * scale, pos.y - g->X1 * scale);
        const ImVec2 cc(pos.x + g->Y1 * scale, pos.y - g->X1 * scale);
        const ImVec2 d(pos.x + g->Y1 * scale, pos.y - g->X0 * scale);
        if (g->Visible) {
            // A quad takes 6 indices and 4 vertices. The reservation must match what PrimQuadUV()
            // writes; blanks skip both and just move the pen.
            dl->PrimReserve(6, 4);
            dl->PrimQuadUV(a, b, cc, d, ImVec2(g->U0, g->V0), ImVec2(g->U1, g->V0), ImVec2(g->U1, g->V1),
                           ImVec2(g->U0, g->V1), col);
        }
        // The pen moves up the screen, where y gets smaller.
        pos.y -= g->AdvanceX * scale;
    }
}

// A y-axis label broken at its words into lines no longer than `length`
// pixels (its turned text runs along the axis), so that a long one neither
// leaves the plot nor is cut.
static void wrapAxisLabel(const std::string& label, float length, std::vector<std::string>& lines)
{
    size_t n = 0;  // reuses the lines' storage: warm frames allocate nothing
    ImFont* font = ImGui::GetFont();
    const float size = ImGui::GetFontSize();
    const char* s = label.c_str();
    const char* end = s + label.size();
    while (s < end) {
        // At least one em wide, however short the axis is.
        const char* cut = font->CalcWordWrapPositionA(size / font->FontSize, s, end, std::max(length, size));
        // Forces a step of one byte when nothing fits, since otherwise the loop would not end.
        if (cut == s) cut = s + 1;
        const char* last = cut;
        while (last > s && last[-1] == ' ') --last;
        if (n == lines.size()) lines.emplace_back();
        lines[n++].assign(s, last);
        s = cut;
        while (s < end && *s == ' ') ++s;
    }
    // Drops the lines left over from a longer label.
    lines.resize(n);
}

// Ticks spaced by their labels as drawn: an x label's width (pushed inside
// the frame at its ends, as drawLabels does) or a y label's height, with at
// least an em between two x labels and half an em between two y labels, so
// neighbours never read as one number.
static void buildTicks(FrameAxis& a, bool vertical, float edge_lo, float edge_hi)
{
    // Fills a.ticks with the automatic ticks, if they are kept, followed by the caller's own. The
    // map's range and pixel ends must be set first, because both the spacing and the test for what
    // is in view read them.
    a.ticks.clear();
    if (a.keep_default_ticks) {
        const float fs = ImGui::GetFontSize();
        TickLayout layout;
        layout.pix_lo = a.map.pix_lo;
        layout.pix_hi = a.map.pix_hi;
        if (!vertical) {
            layout.edge_lo = edge_lo;
            layout.edge_hi = edge_hi;
        }
        layout.gap = vertical ? 0.5f * fs : fs;
        const float pixels = (float)std::fabs(a.map.pix_hi - a.map.pix_lo);
        // Aims at one tick per 2.5 font heights and at least two: 400 px with a 16 px font asks
        // for 10.
        const int target = std::max(2, (int)(pixels / (2.5f * fs)));
        const Range r(a.map.lo, a.map.hi);
        if (vertical)
            spacedTicks(r, a.scale, target, layout, [fs](const std::string&) { return fs; }, a.ticks);
        else
            spacedTicks(r, a.scale, target, layout,
                        [](const std::string& label) { return ImGui::CalcTextSize(label.c_str()).x; }, a.ticks);
    }
    for (size_t i = 0; i < a.custom_ticks.size(); ++i) {
        const double v = a.custom_ticks[i];
        // The caller's ticks outside the view are left out. min and max make the test hold for a
        // reversed range too.
        if (v >= std::min(a.map.lo, a.map.hi) && v <= std::max(a.map.lo, a.map.hi))
            a.ticks.push_back({v, true, a.custom_labels[i]});
    }
}

// Widest tick label in pixels, 0 without labels. layoutFrame() reserves space by it and
// drawYAxes() draws by it, so the two agree on where each axis ends.
static float maxLabelWidth(const FrameAxis& a)
{
    float w = 0;
    for (const Tick& t : a.ticks)
        if (!t.label.empty()) w = std::max(w, ImGui::CalcTextSize(t.label.c_str()).x);
    return w;
}

// Rows of a vertical legend that fit in `height` pixels: a long legend runs
// into more columns instead of below its plot, over the ticks.
// An entry is as tall as its label's lines, one line at the least.
static float legendEntryHeight(const LegendEntry& e)
{
    return std::max(ImGui::GetFontSize(), ImGui::CalcTextSize(e.label.c_str()).y);
}

// A vertical legend's columns each hold as many entries as `room` leaves
// space for, one at the least: whether entry `index`, `h` tall, starts a
// column, given the height `used` of the column so far (updated).
static bool legendStartsColumn(int index, float h, float room, float& used)
{
    // With room 50 and entries 16 tall, the column grows to 16, then 34; a third entry would need
    // 52 and starts a new column. legendSize() and drawLegend() both step through the entries with
    // this, so the box fits what is drawn in it.
    const bool starts = index == 0 || used + 2 + h > room;
    used = starts ? h : used + 2 + h;
    return starts;
}

// Columns share one width, that of the widest entry: a swatch one font size wide, a 4 px gap and
// the label.
static float legendColumnWidth(const CurrentPlot& p)
{
    float w = 0;
    for (const LegendEntry& e : p.legend) w = std::max(w, ImGui::GetFontSize() + 4 + ImGui::CalcTextSize(e.label.c_str()).x);
    return w;
}

// Size of the legend box with its 5 px padding. A horizontal legend is one row and ignores the
// height. A vertical one flows into columns: two columns of 80 px make 2 * 80 + 10 between them +
// 10 of padding = 180 px.
static ImVec2 legendSize(const CurrentPlot& p, float height)
{
    const float fs = ImGui::GetFontSize();
    const float pad = 5, swatch = fs;
    const bool horizontal = (p.legend_flags & LegendFlags_Horizontal) != 0;
    float w = 0, h = 0;
    if (horizontal) {
        for (const LegendEntry& e : p.legend) {
            const float ew = swatch + 4 + ImGui::CalcTextSize(e.label.c_str()).x;
            w += ew + (w > 0 ? 2 * pad : 0);
            h = std::max(h, legendEntryHeight(e));
        }
    } else if (!p.legend.empty()) {
        int cols = 0;
        float used = 0;
        for (int i = 0; i < (int)p.legend.size(); ++i) {
            cols += legendStartsColumn(i, legendEntryHeight(p.legend[i]), height - 2 * pad, used) ? 1 : 0;
            // The box is as tall as the tallest column.
            h = std::max(h, used);
        }
        w = cols * legendColumnWidth(p) + (cols - 1) * 2 * pad;
    }
    return ImVec2(w + 2 * pad, h + 2 * pad);
}

// Where x tick labels end at the latest: the frame's right edge, or the
// window's where it cuts the frame.
static float xLabelRight(const CurrentPlot& p)
{
    // One pixel short of the edge, so the last label does not touch it.
    return std::min(p.frame.Max.x, ImGui::GetCurrentWindow()->ClipRect.Max.x) - 1;
}

static void applyLimits(CurrentPlot& p)
{
    // Settles each enabled axis's range before the layout. Later steps override earlier ones: the
    // plot's own limits first, then a linked range, then the clean-up of whatever came out.
    for (int i = 0; i < Axis_COUNT; ++i) {
        FrameAxis& a = p.axes[i];
        if (!a.enabled) continue;
        AxisState& s = p.state->axes[i];
        if (a.has_limits) {
            // Always applies the limits each frame; any other condition applies them once in the
            // life of the plot's state, after which pan and zoom are kept.
            if (a.limits_cond == ImGuiCond_Always || !s.once_applied) {
                s.range = a.limits;
                s.once_applied = true;
                s.ever_fitted = true;  // explicit limits replace the first fit
            }
        }
        // A shared range, once one plot has set it, holds for all.
        if (a.link_min && a.link_max && std::isfinite(*a.link_min) && std::isfinite(*a.link_max) &&
            *a.link_min < *a.link_max && !(a.has_limits && a.limits_cond == ImGuiCond_Always)) {
            // A linked pair that is NaN, equal or reversed does not get here: the plot keeps its
            // own range, and EndPlot() writes that into the pair. Limits with Always also win over
            // the link.
            s.range = Range(*a.link_min, *a.link_max);
            s.once_applied = true;
            s.ever_fitted = true;
        }
        s.range = sanitizeRange(s.range, a.scale);
    }
}

// Frame layout: the axis bands, the legend's room and the data area, each
// axis's ticks spaced on its final extent; sets p.area.
static void layoutFrame(CurrentPlot& p, float fs, float pad)
{
    // The order matters. Title and x band settle the height, which the y ticks and wrapped y
    // titles need; the width of those then settles the data area's width, which the x ticks need.
    ImRect area(p.frame.Min + ImVec2(pad, pad), p.frame.Max - ImVec2(pad, pad));
    if (!p.title.empty() && !(p.flags & PlotFlags_NoTitle)) area.Min.y += fs + 4;

    for (int i = 0; i < Axis_COUNT; ++i) {
        FrameAxis& a = p.axes[i];
        if (!a.enabled) continue;
        const Range& r = p.state->axes[i].range;
        a.map.lo = r.min;
        a.map.hi = r.max;
        a.map.scale = a.scale;
    }

    // X axis band.
    FrameAxis& x = p.axes[Axis_X1];
    // Height for the tick labels and the axis title: with a 16 px font each takes 19 px, 38
    // together.
    float x_band = 0;
    if (!(x.flags & AxisFlags_NoTickLabels)) x_band += fs + 3;
    if (!x.label.empty() && !(x.flags & AxisFlags_NoLabel)) x_band += fs + 3;
    if (x.opposite()) area.Min.y += x_band;
    else area.Max.y -= x_band;

    // An outside legend takes its room from the data area. Items are not known
    // at set-up, so the room is last frame's legend size.
    const ImVec2 legend_room = legendShown(p) ? p.state->legend_size : ImVec2(0, 0);
    // At least one pixel each way, here and for the width below, since later steps divide by the
    // axis's length in pixels.
    if (area.GetHeight() < 1) area.Max.y = area.Min.y + 1;

    // Y axes, spaced on the data area's final height: left ones stack
    // outwards from the area, opposite ones to the right.
    float left = 0, right = 0;
    for (int i = Axis_Y1; i < Axis_COUNT; ++i) {
        FrameAxis& a = p.axes[i];
        if (!a.enabled) continue;
        // Screen y grows downwards, so the low end of the range is at the bottom edge.
        a.map.pix_lo = area.Max.y;
        a.map.pix_hi = area.Min.y;
        a.map.update();
        buildTicks(a, true, 0, 0);
        float band = 0;
        if (!(a.flags & AxisFlags_NoTickLabels)) band += maxLabelWidth(a) + 5;
        // Emptied rather than left alone, because drawYAxes() draws whatever lines are there and
        // they may come from an earlier frame.
        if (a.label.empty() || (a.flags & AxisFlags_NoLabel)) a.label_lines.resize(0);
        else {
            wrapAxisLabel(a.label, area.GetHeight(), a.label_lines);
            band += (fs + 3) * a.label_lines.size();
        }
        if (a.opposite()) right += band;
        else left += band;
    }
    area.Min.x += left;
    area.Max.x -= right;
    // Leaves 5 px between the data area and the legend.
    if (legend_room.x > 0) area.Max.x -= legend_room.x + 5;
    if (area.GetWidth() < 1) area.Max.x = area.Min.x + 1;
    p.area = area;

    // The x axis on the area's final width, its labels kept inside the frame.
    if (x.enabled) {
        x.map.pix_lo = area.Min.x;
        x.map.pix_hi = area.Max.x;
        x.map.update();
        buildTicks(x, false, p.frame.Min.x, xLabelRight(p));
    }
}

static void drawBackgroundAndGrid(CurrentPlot& p, ImDrawList* dl)
{
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImRect& area = p.area;
    // Background and frame. Both take the window background colour of this
    // moment, so a caller can push WindowBg around the plot to colour it.
    const ImU32 bg = ImGui::GetColorU32(ImGuiCol_WindowBg);
    if (!(p.flags & PlotFlags_NoFrame)) dl->AddRectFilled(p.frame.Min, p.frame.Max, bg, style.FrameRounding);
    dl->AddRectFilled(area.Min, area.Max, bg);
    p.background = bg;

    // Grid.
    const ImU32 grid_major = textColor(0.25f), grid_minor = textColor(0.10f);
    for (int i = 0; i < Axis_COUNT; ++i) {
        FrameAxis& a = p.axes[i];
        if (!a.enabled || (a.flags & AxisFlags_NoGridLines)) continue;
        if (i == Axis_Y2 && p.axes[Axis_Y1].enabled) continue;  // one grid is enough
        for (const Tick& t : a.ticks) {
            const float v = (float)a.map.toPixel(t.value);
            const ImU32 col = t.major ? grid_major : grid_minor;
            if (i == Axis_X1) dl->AddLine(ImVec2(v, area.Min.y), ImVec2(v, area.Max.y), col);
            else dl->AddLine(ImVec2(area.Min.x, v), ImVec2(area.Max.x, v), col);
        }
    }
}

// The x axis's tick marks, labels and title.
static void drawXAxis(CurrentPlot& p, ImDrawList* dl, ImU32 txt, float fs, float pad)
{
    FrameAxis& x = p.axes[Axis_X1];
    const ImRect& area = p.area;
    const float base = x.opposite() ? area.Min.y : area.Max.y;
    // dir points out of the data area, so subtracting it draws the marks inwards: 6 px for a major
    // tick, 3 for a minor one.
    const float dir = x.opposite() ? -1.0f : 1.0f;
    // The strip the tick labels occupy, kept for the record EndPlot() makes of the plot.
    x.label_band = x.opposite() ? ImRect(p.frame.Min.x, base - 3 - fs, p.frame.Max.x, base)
                                : ImRect(p.frame.Min.x, base, p.frame.Max.x, base + 3 + fs);
    for (const Tick& t : x.ticks) {
        const float v = (float)x.map.toPixel(t.value);
        if (!(x.flags & AxisFlags_NoTickMarks))
            dl->AddLine(ImVec2(v, base), ImVec2(v, base - dir * (t.major ? 6.0f : 3.0f)), txt);
        if (!(x.flags & AxisFlags_NoTickLabels) && !t.label.empty()) {
            const ImVec2 ts = ImGui::CalcTextSize(t.label.c_str());
            const float ty = x.opposite() ? base - 3 - ts.y : base + 3;
            // Centred under its tick, but never past the frame's edges.
            const float tx = std::max(p.frame.Min.x, std::min(v - ts.x * 0.5f, xLabelRight(p) - ts.x));
            dl->AddText(ImVec2(tx, ty), txt, t.label.c_str());
        }
    }
    if (!x.label.empty() && !(x.flags & AxisFlags_NoLabel)) {
        const ImVec2 ts = ImGui::CalcTextSize(x.label.c_str());
        const float ty = x.opposite() ? p.frame.Min.y + pad + (p.title.empty() ? 0 : fs + 4)
                                      : p.frame.Max.y - pad - ts.y;
        dl->AddText(ImVec2(area.GetCenter().x - ts.x * 0.5f, ty), txt, x.label.c_str());
    }
}

// The y axes' tick marks, labels and wrapped titles, stacked outwards.
static void drawYAxes(CurrentPlot& p, ImDrawList* dl, ImU32 txt, float fs)
{
    const ImRect& area = p.area;
    // Both edges move outwards as axes are drawn, so a second axis on the same side stands beyond
    // the labels and title of the first.
    float left_edge = area.Min.x, right_edge = area.Max.x;
    for (int i = Axis_Y1; i < Axis_COUNT; ++i) {
        FrameAxis& a = p.axes[i];
        if (!a.enabled) continue;
        const bool opp = a.opposite();
        const float base = opp ? right_edge : left_edge;
        const float dir = opp ? 1.0f : -1.0f;
        const float lw = (a.flags & AxisFlags_NoTickLabels) ? 0 : maxLabelWidth(a);
        // Reaches one font size past the area at both ends, because a label centred on the first
        // or last tick sticks out by half its height.
        a.label_band = opp ? ImRect(base, area.Min.y - fs, base + 5 + lw, area.Max.y + fs)
                           : ImRect(base - 5 - lw, area.Min.y - fs, base, area.Max.y + fs);
        for (const Tick& t : a.ticks) {
            const float v = (float)a.map.toPixel(t.value);
            if (!(a.flags & AxisFlags_NoTickMarks))
                dl->AddLine(ImVec2(base, v), ImVec2(base - dir * (t.major ? 6.0f : 3.0f), v), txt);
            if (!(a.flags & AxisFlags_NoTickLabels) && !t.label.empty()) {
                const ImVec2 ts = ImGui::CalcTextSize(t.label.c_str());
                const float tx = opp ? base + 5 : base - 5 - ts.x;
                dl->AddText(ImVec2(tx, v - ts.y * 0.5f), txt, t.label.c_str());
            }
        }
        // Adds up the same widths as layoutFrame() reserved: labels plus 5, then a font size plus
        // 3 per title line. A change in one place needs the same change in the other, or the texts
        // overlap.
        float band = (a.flags & AxisFlags_NoTickLabels) ? 0 : lw + 5;
        const size_t lines = a.label_lines.size();
        for (size_t k = 0; k < lines; ++k) {
            // The first line outermost on the left, innermost on the right: it reads first either way.
            const size_t slot = opp ? k : lines - 1 - k;
            const ImVec2 ts = ImGui::CalcTextSize(a.label_lines[k].c_str());
            // On the left, with a 16 px font and a band of 35, slot 0 starts 54 px from the axis
            // and slot 1 at 73. Of two lines there, the first takes slot 1.
            const float lx = opp ? base + band + 3 + slot * (fs + 3) : base - band - 3 - fs - slot * (fs + 3);
            // Turned text runs upwards from its start, so it starts half its length below the
            // middle.
            addTextVertical(dl, ImVec2(lx, area.GetCenter().y + ts.x * 0.5f), txt, a.label_lines[k].c_str());
        }
        band += (fs + 3) * lines;
        if (opp) right_edge += band;
        else left_edge -= band;
    }
}

static bool fitGivenData(CurrentPlot& p);

// Ends the set-up phase, once per plot: settles the ranges, lays out the frame and draws
// everything that lies beneath the items. The first item, a query or EndPlot() triggers it, and
// from then on the axis set-up calls assert.
void finishSetup()
{
    CurrentPlot& p = cur();
    if (p.setup_done) return;
    p.setup_done = true;
    applyLimits(p);

    const float fs = ImGui::GetFontSize();
    const float pad = 6;
    layoutFrame(p, fs, pad);
    // New ranges bring new tick labels, which may be wider or narrower, so the bands and the data
    // area are worked out again.
    if (fitGivenData(p)) layoutFrame(p, fs, pad);

    ImDrawList* dl = ImGui::GetWindowDrawList();
    // Grid and axes go into the draw list before the items, which are therefore painted over them.
    drawBackgroundAndGrid(p, dl);
    const ImU32 txt = textColor();
    drawXAxis(p, dl, txt, fs, pad);
    drawYAxes(p, dl, txt, fs);
    if (!p.title.empty() && !(p.flags & PlotFlags_NoTitle)) {
        const ImVec2 ts = ImGui::CalcTextSize(p.title.c_str());
        dl->AddText(ImVec2(p.frame.GetCenter().x - ts.x * 0.5f, p.frame.Min.y + pad), txt, p.title.c_str());
    }

    const ImRect& area = p.area;
    // The flag keeps the plot hovered while another item, or a drag on the plot itself, is active.
    p.hovered = ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
                ImGui::IsMouseHoveringRect(area.Min, area.Max);
    // Confines the items to the data area. EndPlot() pops this rectangle.
    dl->PushClipRect(area.Min, area.Max, true);
}

// Takes the text between the last '[' and the last ']': "Speed [m/s]" gives "m/s". Without
// brackets, with nothing between them or with them the wrong way round, it is empty.
std::string axisUnit(const std::string& label)
{
    const size_t open = label.rfind('[');
    const size_t close = label.rfind(']');
    if (open == std::string::npos || close == std::string::npos || close <= open + 1) return {};
    return label.substr(open + 1, close - open - 1);
}

std::string readOutText(double value, double span, double pixels, const std::string& label)
{
    // The decimals a pixel's step resolves: more would be noise of the mouse,
    // fewer would hide what the axis tells apart.
    int decimals = 3;
    // Floating-point division, so zero pixels give infinity or NaN, which the test below turns
    // away; three decimals then stand. For a span of 10 over 500 px a pixel is 0.02, -log10 of
    // that is 1.7, and two decimals are shown. A step of 1 or more shows none.
    const double per_pixel = std::fabs(span) / pixels;
    if (pixels > 0 && per_pixel > 0 && std::isfinite(per_pixel))
        decimals = std::clamp((int)std::ceil(-std::log10(per_pixel)), 0, 12);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    const std::string unit = axisUnit(label);
    return unit.empty() ? std::string(text) : std::string(text) + " " + unit;
}

static void drawLegend(CurrentPlot& p)
{
    // Forgetting the size gives the room back to the data area from the next frame's layout on.
    if ((p.flags & PlotFlags_NoLegend) || p.legend.empty()) {
        p.state->legend_size = ImVec2(0, 0);
        return;
    }
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const float fs = ImGui::GetFontSize();
    // Right of the data area (its room was kept there), level with its top,
    // middle or bottom.
    const ImRect bounds(ImVec2(p.area.Max.x, p.area.Min.y), ImVec2(p.frame.Max.x - 6, p.area.Max.y));
    const float room = bounds.GetHeight();
    const ImVec2 sz = legendSize(p, room);
    const float column = legendColumnWidth(p);
    float used = 0;
    // The room was kept from last frame's size: a legend wider than it
    // waits a frame rather than stand over the data.
    const bool fits = sz.x <= p.state->legend_size.x + 0.5f;
    // Stored before the early return, so the next layout reserves this size and the legend then
    // fits.
    p.state->legend_size = sz;
    if (!fits)
        return;
    // Against the right edge and centred in height, unless the location asks for the top or the
    // bottom.
    ImVec2 pos(bounds.Max.x - sz.x, bounds.GetCenter().y - sz.y * 0.5f);
    if (p.legend_loc & Location_North) pos.y = bounds.Min.y;
    if (p.legend_loc & Location_South) pos.y = bounds.Max.y - sz.y;
    const ImRect box(pos, pos + sz);
    if (PlotRecord* r = openRecord()) {
        r->plot.legend = true;
        r->plot.legend_min = box.Min;
        r->plot.legend_max = box.Max;
    }
    // The plot's frame within what its window shows: a plot scrolled partly
    // out of a window draws no legend outside it.
    ImRect clip = p.frame;
    clip.ClipWithFull(ImGui::GetCurrentWindow()->ClipRect);
    dl->PushClipRect(clip.Min, clip.Max, false);
    ImVec4 bgc = ImGui::GetStyleColorVec4(ImGuiCol_WindowBg);
    bgc.w = 0.85f;
    dl->AddRectFilled(box.Min, box.Max, ImGui::ColorConvertFloat4ToU32(bgc));
    dl->AddRect(box.Min, box.Max, textColor(0.3f));
    const bool horizontal = (p.legend_flags & LegendFlags_Horizontal) != 0;
    // The 5 px inset here, and below the 4 px after a swatch, 10 px between columns and 2 px
    // between rows, repeat the numbers of legendSize(); they have to change together.
    ImVec2 at = box.Min + ImVec2(5, 5);
    const bool can_click = !(p.legend_flags & LegendFlags_NoButtons) && !(p.flags & PlotFlags_NoInputs) &&
                           ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    int index = 0;
    for (const LegendEntry& e : p.legend) {
        const float tw = ImGui::CalcTextSize(e.label.c_str()).x, th = legendEntryHeight(e);
        if (!horizontal && legendStartsColumn(index, th, room - 2 * 5, used) && index > 0)
            at = ImVec2(at.x + column + 10, box.Min.y + 5);
        const ImRect entry(at, at + ImVec2(fs + 4 + tw, th));
        // A first look-up adds the entry as visible. The click below flips it through this
        // reference, and as the items are already drawn by now, beginItem() acts on it in the next
        // frame.
        bool& hidden = p.state->hidden_items[e.id];
        if (can_click && ImGui::IsMouseHoveringRect(entry.Min, entry.Max) &&
            ImGui::IsMouseClicked(ImGuiMouseButton_Left))
            hidden = !hidden;
        ImVec4 col = ImGui::ColorConvertU32ToFloat4(e.color);
        if (hidden) col.w *= 0.25f;
        dl->AddRectFilled(at + ImVec2(2, 2), at + ImVec2(fs - 2, fs - 2), ImGui::ColorConvertFloat4ToU32(col));
        dl->AddText(at + ImVec2(fs + 4, 0), hidden ? textColor(0.4f) : textColor(), e.label.c_str());
        ++index;
        // A row moves right by the entry's width; a column moves down by its height.
        if (horizontal) at.x += fs + 4 + tw + 10;
        else at.y += th + 2;
    }
    dl->PopClipRect();
}

// ==================================== [SECTION] Input =================================

// Pixels a fit leaves free beyond the data at each end, at the least.
static constexpr double FIT_MARGIN_PIXELS = 6;

// The range an axis fits to its extents, keeping FIT_MARGIN_PIXELS free.
static Range fittedRange(const FrameAxis& a, const AxisState& s)
{
    // Starts from the usual fit and widens it where its margin comes to too few pixels.
    Range r = fitRange(a.ext_min, a.ext_max, a.scale);
    // A small plot's share of margin is a few pixels, less than a
    // thick line's half-width: at least FIT_MARGIN_PIXELS stay free.
    const double pixels = std::fabs(a.map.pix_hi - a.map.pix_lo);
    const double span = a.ext_max - a.ext_min;
    if (a.scale == Scale_Linear && span > 0 && pixels > 4 * FIT_MARGIN_PIXELS && r.size() > 0) {
        // For a span of 10 on 100 px, half is 0.5 * 10 * 100 / 88 = 5.68, so the range is 11.36
        // wide and the data covers 88 px, with 6 free at each end. Axes of 24 px or less skip
        // this, because the margins would take up half or more of them.
        const double half = 0.5 * span * pixels / (pixels - 2 * FIT_MARGIN_PIXELS);
        // Halved before adding, so that two very large ends do not overflow.
        const double centre = a.ext_min / 2 + a.ext_max / 2;
        if (2 * half > r.size()) r = Range(centre - half, centre + half);
    }
    // A locked end keeps its present value, whatever the data asks.
    if (a.flags & AxisFlags_LockMin) r.min = s.range.min;
    if (a.flags & AxisFlags_LockMax) r.max = s.range.max;
    return sanitizeRange(r, a.scale);
}

// Auto-fitting axes whose extents were given before the items fit now, on
// the frame's layout, and the layout follows their new ranges. True when a
// range changed.
static bool fitGivenData(CurrentPlot& p)
{
    bool changed = false;
    for (int i = 0; i < Axis_COUNT; ++i) {
        FrameAxis& a = p.axes[i];
        AxisState& s = p.state->axes[i];
        if (!a.enabled || !a.fit_data || !(a.flags & AxisFlags_AutoFit)) continue;
        // Limits set with Always win over the fit, as they do in applyFits().
        if (a.has_limits && a.limits_cond == ImGuiCond_Always) continue;
        const Range r = fittedRange(a, s);
        // Tells finishSetup() whether a second layout is needed.
        changed |= r.min != s.range.min || r.max != s.range.max;
        s.range = r;
        s.ever_fitted = true;
    }
    return changed;
}

// Runs in EndPlot(), when the items have reported their extents. The new range goes into the
// lasting state, while this frame is already drawn with the old one, so the fit is seen from the
// next frame.
static void applyFits(CurrentPlot& p)
{
    for (int i = 0; i < Axis_COUNT; ++i) {
        FrameAxis& a = p.axes[i];
        if (!a.enabled) continue;
        AxisState& s = p.state->axes[i];
        const bool always_limited = a.has_limits && a.limits_cond == ImGuiCond_Always;
        const bool initial = !s.ever_fitted && !(a.flags & AxisFlags_NoInitialFit);
        // Four reasons to fit: the axis does so each frame, the caller asked for the next plot,
        // the user double-clicked, or the axis has not had its first fit.
        const bool fit = (a.flags & AxisFlags_AutoFit) || a.fit_next || p.state->fit_request || initial;
        if (!fit || always_limited) continue;
        if (a.ext_min <= a.ext_max) {
            s.range = fittedRange(a, s);
            s.ever_fitted = true;
        } else if (initial && p.state->frames_seen > 0) {
            // frames_seen is still 0 in the first EndPlot(), so data has two frames to turn up
            // before the first fit is given up.
            s.ever_fitted = true;  // nothing to fit to: keep the default range
        }
    }
    // Cleared after the loop, since one double-click fits all the axes.
    p.state->fit_request = false;
}

static void handleInput(CurrentPlot& p)
{
    if (p.flags & PlotFlags_NoInputs) return;
    bool hovered = false, held = false;
    // Makes the data area an item that can hold the mouse, so a drag goes on when the cursor
    // leaves the area.
    ImGui::ButtonBehavior(p.area, p.id, &hovered, &held, ImGuiButtonFlags_PressedOnClick);
    // Keep the wheel from scrolling the window while it zooms the plot.
    if (hovered && GImGui->HoveredId == p.id) GImGui->HoveredIdUsingMouseWheel = true;
    const ImGuiIO& io = ImGui::GetIO();
    // Only noted here; applyFits(), which EndPlot() calls next, does the work.
    if (hovered && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) p.state->fit_request = true;

    auto pan = [&](int i, double delta_pix) {
        FrameAxis& a = p.axes[i];
        if (!a.enabled) return;
        AxisState& s = p.state->axes[i];
        // Panning works in the scale's transformed units, so a log axis moves by equal ratios.
        // With 1 to 100 over 200 px, dragging 100 px to the right shifts the exponents 0 and 2 by
        // -1 and shows 0.1 to 10.
        const double t0 = AxisMap::forward(s.range.min, a.scale), t1 = AxisMap::forward(s.range.max, a.scale);
        // Negative on a y axis, whose pixels run the other way; the data therefore follows the
        // cursor there as well.
        const double per_pix = (t1 - t0) / (a.map.pix_hi - a.map.pix_lo);
        const double dt = -delta_pix * per_pix;
        Range r = s.range;
        if (!(a.flags & AxisFlags_LockMin)) r.min = AxisMap::inverse(t0 + dt, a.scale);
        if (!(a.flags & AxisFlags_LockMax)) r.max = AxisMap::inverse(t1 + dt, a.scale);
        // With one end locked, the other could be dragged past it; such a move is dropped.
        if ((a.flags & AxisFlags_Lock) == 0 || r.max > r.min) s.range = sanitizeRange(r, a.scale);
    };
    // A non-zero dragging_tool means the drag belongs to something inside the plot, and the view
    // stays still. EndPlot() resets it once the left button is up.
    if (held && (io.MouseDelta.x != 0 || io.MouseDelta.y != 0) && p.state->dragging_tool == 0) {
        pan(Axis_X1, io.MouseDelta.x);
        pan(Axis_Y1, io.MouseDelta.y);
        pan(Axis_Y2, io.MouseDelta.y);
    }
    // Over an axis's labels (beside the data area, in the frame) the wheel zooms that axis alone.
    const bool in_window = ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    const ImVec2 m = io.MousePos;
    // The single axis the wheel acts on, or -1 for all of them.
    int only = -1;
    if (in_window && !hovered && p.frame.Contains(m)) {
        const bool beside_x = m.x >= p.area.Min.x && m.x <= p.area.Max.x;
        const bool beside_y = m.y >= p.area.Min.y && m.y <= p.area.Max.y;
        const FrameAxis& x = p.axes[Axis_X1];
        // Beside the area on the left, Y1 is meant if it stands there, otherwise Y2; on the right
        // it is the reverse. If the axis picked is not enabled, the zoom loop skips it and nothing
        // moves.
        if (beside_x && (x.opposite() ? m.y < p.area.Min.y : m.y > p.area.Max.y)) only = Axis_X1;
        else if (beside_y && m.x < p.area.Min.x)
            only = p.axes[Axis_Y1].enabled && !p.axes[Axis_Y1].opposite() ? Axis_Y1 : Axis_Y2;
        else if (beside_y && m.x > p.area.Max.x)
            only = p.axes[Axis_Y2].enabled && p.axes[Axis_Y2].opposite() ? Axis_Y2 : Axis_Y1;
        if (only >= 0 && io.MouseWheel != 0) GImGui->HoveredIdUsingMouseWheel = true;
    }
    if ((hovered || only >= 0) && io.MouseWheel != 0) {
        // One notch in and one notch out cancel, as 0.8 * 1.25 = 1.
        const double factor = io.MouseWheel > 0 ? 0.8 : 1.25;
        for (int i = 0; i < Axis_COUNT; ++i) {
            FrameAxis& a = p.axes[i];
            if (!a.enabled || (only >= 0 && i != only)) continue;
            AxisState& s = p.state->axes[i];
            // The value under the cursor, about which the range is scaled.
            const double anchor = a.map.fromPixel(i == Axis_X1 ? io.MousePos.x : io.MousePos.y);
            Range r = zoomRange(s.range, anchor, factor, a.scale);
            if (a.flags & AxisFlags_LockMin) r.min = s.range.min;
            if (a.flags & AxisFlags_LockMax) r.max = s.range.max;
            s.range = sanitizeRange(r, a.scale);
        }
    }

    // Right-drag: the box drawn becomes the view (a click without a drag is left to the caller's menu).
    PlotState& st = *p.state;
    // A box can start only inside the data area. Its start is kept in the plot's state because the
    // drag lasts over many frames.
    if (hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
        st.boxing = true;
        st.box_start = io.MousePos;
    }
    if (st.boxing) {
        // The moving corner is held inside the area, so releasing the button outside still gives a
        // box within the view.
        const ImVec2 a = st.box_start, b = ImClamp(io.MousePos, p.area.Min, p.area.Max);
        // Both sides must exceed 4 px; anything less counts as a click and changes nothing.
        const bool dragged = std::fabs(b.x - a.x) > 4 && std::fabs(b.y - a.y) > 4;
        if (ImGui::IsMouseDown(ImGuiMouseButton_Right)) {
            if (dragged) {
                ImDrawList* dl = ImGui::GetWindowDrawList();
                dl->AddRectFilled(ImMin(a, b), ImMax(a, b), IM_COL32(64, 150, 179, 40));
                dl->AddRect(ImMin(a, b), ImMax(a, b), IM_COL32(64, 150, 179, 200));
            }
        } else {
            st.boxing = false;
            if (dragged) {
                for (int i = 0; i < Axis_COUNT; ++i) {
                    FrameAxis& ax = p.axes[i];
                    if (!ax.enabled) continue;
                    const bool horizontal = i == Axis_X1;
                    const double v0 = ax.map.fromPixel(horizontal ? a.x : a.y);
                    const double v1 = ax.map.fromPixel(horizontal ? b.x : b.y);
                    // Sorted because the box may be drawn in any direction, and y values fall as
                    // pixels rise.
                    Range r(std::min(v0, v1), std::max(v0, v1));
                    if (ax.flags & AxisFlags_LockMin) r.min = st.axes[i].range.min;
                    if (ax.flags & AxisFlags_LockMax) r.max = st.axes[i].range.max;
                    // A locked end put back above may lie beyond the box; the axis then keeps its
                    // range.
                    if (r.max > r.min) st.axes[i].range = sanitizeRange(r, ax.scale);
                }
            }
        }
    }
}

void SetupFinish() { finishSetup(); }

// Closes the plot. The decorations that lie over the data are drawn first, on the ranges this
// frame was laid out with. Then the ranges for the next frame are settled in a fixed order: input,
// fits (which serve a double-click just seen), equal scale, and last the linked values, so that
// these receive the final result.
void EndPlot()
{
    Context& c = ctx();
    CurrentPlot& p = cur();
    // A plot without items has not been laid out yet. This also pushes the clip rectangle that is
    // popped below.
    finishSetup();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    IM_ASSERT(p.clip_depth == 0 && "PushPlotClipRect() without PopPlotClipRect()");
    dl->PopClipRect();
    closeSeries();
    if (PlotRecord* r = openRecord()) {
        r->plot.area_min = p.area.Min;
        r->plot.area_max = p.area.Max;
        for (int i = 0; i < Axis_COUNT; ++i) {
            const FrameAxis& a = p.axes[i];
            DrawnAxisLabels& d = r->plot.axes[i];
            d.shown = a.enabled && !(a.flags & AxisFlags_NoTickLabels);
            d.vertical = i != Axis_X1;
            d.min = a.label_band.Min;
            d.max = a.label_band.Max;
        }
    }

    // Border over the data, legend and mouse read-out on top.
    dl->AddRect(p.area.Min, p.area.Max, textColor(0.5f));
    drawLegend(p);
    if (p.hovered && !(p.flags & PlotFlags_NoMouseText)) {
        const Point m = GetPlotMousePos();
        char buf[160];
        const std::string text = readOutText(m.x, p.axes[Axis_X1].map.hi - p.axes[Axis_X1].map.lo,
                                             std::fabs(p.axes[Axis_X1].map.pix_hi - p.axes[Axis_X1].map.pix_lo),
                                             p.axes[Axis_X1].label) +
                                 ", " +
                                 readOutText(m.y, p.axes[Axis_Y1].map.hi - p.axes[Axis_Y1].map.lo,
                                             std::fabs(p.axes[Axis_Y1].map.pix_hi - p.axes[Axis_Y1].map.pix_lo),
                                             p.axes[Axis_Y1].label);
        std::snprintf(buf, sizeof buf, "%s", text.c_str());
        const ImVec2 ts = ImGui::CalcTextSize(buf);
        // In the bottom right corner of the data area, 4 px from its edges.
        const ImVec2 at = p.area.Max - ts - ImVec2(4, 4);
        // On a backing of the plot's colour: read on the data it would be read on the lines.
        ImVec4 back = ImGui::GetStyleColorVec4(ImGuiCol_WindowBg);
        back.w = 1.0f;
        dl->AddRectFilled(at - ImVec2(3, 2), at + ts + ImVec2(3, 2), ImGui::ColorConvertFloat4ToU32(back));
        dl->AddText(at, textColor(), buf);
    }

    // Copied so that the effect of the user's input can be told from that of the fits, which run
    // after it.
    Range before[2] = {p.state->axes[Axis_X1].range, p.state->axes[Axis_Y1].range};
    handleInput(p);
    const bool moved[2] = {p.state->axes[Axis_X1].range.min != before[0].min ||
                               p.state->axes[Axis_X1].range.max != before[0].max,
                           p.state->axes[Axis_Y1].range.min != before[1].min ||
                               p.state->axes[Axis_Y1].range.max != before[1].max};
    applyFits(p);
    if ((p.flags & PlotFlags_Equal) && p.axes[Axis_X1].scale == Scale_Linear &&
        p.axes[Axis_Y1].scale == Scale_Linear) {
        // The axis the user alone zoomed sets the scale; else nothing leaves the view.
        const int keep = moved[0] != moved[1] ? (moved[0] ? 0 : 1) : -1;
        equalScale(p.state->axes[Axis_X1].range, p.state->axes[Axis_Y1].range, p.area.GetWidth(),
                   p.area.GetHeight(), keep);
    }
    // Written after all changes, so a linked plot drawn later in this frame already takes up the
    // new range in applyLimits().
    for (int i = 0; i < Axis_COUNT; ++i) {
        const FrameAxis& a = p.axes[i];
        if (a.enabled && a.link_min && a.link_max) {
            *a.link_min = p.state->axes[i].range.min;
            *a.link_max = p.state->axes[i].range.max;
        }
    }
    p.state->frames_seen++;
    // Reset after handleInput(), so the plot does not pan in the last frame of a tool's drag.
    if (!ImGui::IsMouseDown(ImGuiMouseButton_Left)) p.state->dragging_tool = 0;
    c.next_style = NextItemStyle();
    c.in_plot = false;
    // The next BeginPlot() takes the following cell.
    if (c.in_subplot) c.subplot.index++;
}

// ================================== [SECTION] Subplots ================================

bool BeginSubplots(const char* title_id, int rows, int cols, const ImVec2& size, SubplotFlags flags,
                   const float* row_ratios, const float* col_ratios)
{
    Context& c = ctx();
    IM_ASSERT(!c.in_subplot && !c.in_plot && "subplots do not nest");
    // Here and just below, false means no grid was opened, and EndSubplots() must not be called,
    // as it asserts on an open grid.
    if (rows < 1 || cols < 1) return false;
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->SkipItems) return false;
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    const ImVec2 sz(size.x > 0 ? size.x : std::max(avail.x, 64.0f), size.y > 0 ? size.y : std::max(avail.y, 64.0f));
    const ImVec2 pos = window->DC.CursorPos;
    Subplot& s = c.subplot;
    s = Subplot();
    s.id = window->GetID(title_id);
    s.rows = rows;
    s.cols = cols;
    s.flags = flags;
    s.grid = ImRect(pos, pos + sz);
    const std::string title = visibleLabel(title_id);
    float top = pos.y;
    if (!title.empty() && !(flags & SubplotFlags_NoTitle)) {
        const ImVec2 ts = ImGui::CalcTextSize(title.c_str());
        window->DrawList->AddText(ImVec2(s.grid.GetCenter().x - ts.x * 0.5f, top), textColor(), title.c_str());
        top += ImGui::GetFontSize() + 4;
    }
    // Returns the n + 1 boundaries of n cells. Ratios 1 and 3 between 0 and 400 give 0, 100 and
    // 400. A negative ratio counts as 0, and null splits the space evenly.
    auto edges = [](int n, const float* ratios, float lo, float hi) {
        std::vector<float> e(n + 1);
        float total = 0;
        for (int i = 0; i < n; ++i) total += ratios ? std::max(ratios[i], 0.0f) : 1.0f;
        if (total <= 0) total = (float)n;
        float acc = 0;
        e[0] = lo;
        for (int i = 0; i < n; ++i) {
            acc += ratios ? std::max(ratios[i], 0.0f) : 1.0f;
            e[i + 1] = lo + (hi - lo) * acc / total;
        }
        return e;
    };
    // The rows start below the title, so it takes height from all of them.
    s.row_edges = edges(rows, row_ratios, top, s.grid.Max.y);
    s.col_edges = edges(cols, col_ratios, s.grid.Min.x, s.grid.Max.x);
    c.in_subplot = true;
    return true;
}

// Cells fill row by row: with three columns, index 4 is row 1, column 1. BeginPlot() has checked
// the index against the grid before this reads the edges.
static void layoutSubplotCell(ImRect* out)
{
    Subplot& s = ctx().subplot;
    const int r = s.index / s.cols, col = s.index % s.cols;
    const ImRect cell(ImVec2(s.col_edges[col], s.row_edges[r]), ImVec2(s.col_edges[col + 1], s.row_edges[r + 1]));
    ImGui::SetCursorScreenPos(cell.Min);
    ImGui::ItemSize(cell);
    *out = cell;
}

void EndSubplots()
{
    Context& c = ctx();
    IM_ASSERT(c.in_subplot && "EndSubplots() without BeginSubplots()");
    IM_ASSERT(!c.in_plot && "EndPlot() missing inside subplots");
    // Goes back to the grid's corner and claims the whole grid as one item, so what follows stands
    // below it however many cells were used.
    ImGui::SetCursorScreenPos(c.subplot.grid.Min);
    ImGui::ItemSize(c.subplot.grid);
    ImGui::ItemAdd(c.subplot.grid, 0);
    c.in_subplot = false;
}

// =================================== [SECTION] Queries ================================

Rect GetPlotLimits(Axis x_axis, Axis y_axis)
{
    // As in the other queries, the answer needs the layout, so asking ends the set-up phase. Axis
    // set-up calls must come before it.
    finishSetup();
    CurrentPlot& p = cur();
    // Read from the maps, and so the range this frame is drawn with.
    return Rect{Range(p.axes[x_axis].map.lo, p.axes[x_axis].map.hi), Range(p.axes[y_axis].map.lo, p.axes[y_axis].map.hi)};
}

ImVec2 GetPlotPos()
{
    finishSetup();
    return cur().area.Min;
}

ImVec2 GetPlotSize()
{
    finishSetup();
    return cur().area.GetSize();
}

ImVec2 PlotToPixels(double x, double y, Axis x_axis, Axis y_axis)
{
    finishSetup();
    CurrentPlot& p = cur();
    // Values outside the view are not clamped; they give pixels outside the data area.
    return ImVec2((float)p.axes[x_axis].map.toPixel(x), (float)p.axes[y_axis].map.toPixel(y));
}

ImVec2 PlotToPixels(const Point& pt, Axis x_axis, Axis y_axis) { return PlotToPixels(pt.x, pt.y, x_axis, y_axis); }

Point PixelsToPlot(const ImVec2& pix, Axis x_axis, Axis y_axis)
{
    finishSetup();
    CurrentPlot& p = cur();
    return Point(p.axes[x_axis].map.fromPixel(pix.x), p.axes[y_axis].map.fromPixel(pix.y));
}

Point GetPlotMousePos(Axis x_axis, Axis y_axis) { return PixelsToPlot(ImGui::GetIO().MousePos, x_axis, y_axis); }

bool IsPlotHovered()
{
    finishSetup();
    // Decided once in finishSetup(), so the answer is the same throughout the plot.
    return cur().hovered;
}

ImDrawList* GetPlotDrawList()
{
    finishSetup();
    return ImGui::GetWindowDrawList();
}

void PushPlotClipRect(float expand)
{
    finishSetup();
    CurrentPlot& p = cur();
    ImGui::GetWindowDrawList()->PushClipRect(p.area.Min - ImVec2(expand, expand), p.area.Max + ImVec2(expand, expand),
                                             true);
    // Counted because EndPlot() pops one rectangle and asserts a depth of 0 first: with one left
    // over, it would remove that instead of the data area's.
    p.clip_depth++;
}

void PopPlotClipRect()
{
    CurrentPlot& p = cur();
    IM_ASSERT(p.clip_depth > 0 && "PopPlotClipRect() without PushPlotClipRect()");
    ImGui::GetWindowDrawList()->PopClipRect();
    p.clip_depth--;
}

}  // namespace Plot
