#include "support/draw_check.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <unordered_map>

namespace TestSupport {

namespace {

struct GlyphInfo
{
    const ImFont* font;
    const ImFontGlyph* glyph;
};

// Every visible glyph of the atlas, found by its texture corner.
class GlyphTable
{
public:
    GlyphTable()
    {
        ImFontAtlas* atlas = ImGui::GetIO().Fonts;
        for (const ImFont* font : atlas->Fonts)
            for (const ImFontGlyph& g : font->Glyphs)
                if (g.Visible)
                {
                    all.push_back({font, &g});
                    byCorner.emplace(key(g.U0, g.V0), all.size() - 1);
                }
    }
    // The glyph whose texture rectangle holds [u0, u1] x [v0, v1] (a glyph trimmed by a fine clip keeps part of it).
    const GlyphInfo* find(float u0, float v0, float u1, float v1) const
    {
        if (u1 <= u0 || v1 <= v0)
            return nullptr;
        auto range = byCorner.equal_range(key(u0, v0));
        for (auto it = range.first; it != range.second; ++it)
        {
            const ImFontGlyph& g = *all[it->second].glyph;
            if (u1 <= g.U1 && v1 <= g.V1)
                return &all[it->second];
        }
        for (const GlyphInfo& info : all)
        {
            const ImFontGlyph& g = *info.glyph;
            if (u0 >= g.U0 && v0 >= g.V0 && u1 <= g.U1 && v1 <= g.V1)
                return &info;
        }
        return nullptr;
    }

private:
    static uint64_t key(float u, float v)
    {
        uint32_t a, b;
        std::memcpy(&a, &u, 4);
        std::memcpy(&b, &v, 4);
        return (uint64_t(a) << 32) | b;
    }
    std::vector<GlyphInfo> all;
    std::unordered_multimap<uint64_t, size_t> byCorner;
};

struct Shape
{
    ImVec2 p[3];
    ImVec4 c[3];
    ImVec4 clip;
    size_t seq;
};

struct Glyph
{
    size_t seq;
    int list;
    const ImFont* font;
    ImWchar codepoint;
    ImVec4 color;
    float scale;
    ImRect quad;     // as drawn (after any trimming)
    ImRect full;     // the untrimmed glyph
    ImRect visible;  // quad within the clip
    ImVec4 clip;
    bool trimmed;
    bool vertical = false;
    float penStart, penEnd, lineTop;
};

ImVec4 over(ImVec4 under, ImVec4 c)
{
    const float a = c.w;
    return ImVec4(under.x * (1 - a) + c.x * a, under.y * (1 - a) + c.y * a, under.z * (1 - a) + c.z * a, 1.0f);
}

float luminance(ImVec4 c)
{
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.x) + 0.7152f * lin(c.y) + 0.0722f * lin(c.z);
}

float contrast(ImVec4 a, ImVec4 b)
{
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

bool inClip(const ImVec4& clip, ImVec2 p)
{
    return p.x >= clip.x && p.x < clip.z && p.y >= clip.y && p.y < clip.w;
}

// Barycentric weights of p in the triangle; false when outside.
bool weights(const Shape& s, ImVec2 p, float w[3])
{
    const ImVec2 a = s.p[0], b = s.p[1], c = s.p[2];
    const float d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    if (std::fabs(d) < 1e-9f)
        return false;
    w[0] = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / d;
    w[1] = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / d;
    w[2] = 1 - w[0] - w[1];
    const float e = -1e-4f;
    return w[0] >= e && w[1] >= e && w[2] >= e;
}

void appendUtf8(std::string& out, unsigned c)
{
    char buf[5] = {};
    ImTextCharToUtf8(buf, c);
    out += buf;
}

bool isIcon(ImWchar c) { return c >= 0xE000 && c <= 0xF8FF; }

// The frame's glyphs and shapes in draw order, with a grid of the shapes for
// lookups; without shapes (reading the text only) nothing but glyphs is kept.
class Frame
{
public:
    Frame(const ImDrawData* data, bool withShapes)
    {
        const ImTextureID fontTexture = ImGui::GetIO().Fonts->TexID;
        const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
        GlyphTable table;
        size_t seq = 0;
        origin = data->DisplayPos;
        for (int l = 0; l < data->CmdListsCount; ++l)
        {
            const ImDrawList* list = data->CmdLists[l];
            lists.push_back(list);
            for (const ImDrawCmd& cmd : list->CmdBuffer)
            {
                if (cmd.UserCallback || cmd.ElemCount == 0)
                    continue;
                const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset;
                const ImDrawVert* vtx = list->VtxBuffer.Data + cmd.VtxOffset;
                const bool fontTex = cmd.TextureId == fontTexture;
                if (!fontTex && !withShapes)
                {
                    seq += cmd.ElemCount / 3;
                    continue;
                }
                for (unsigned e = 0; e + 2 < cmd.ElemCount; e += 3, ++seq)
                {
                    const ImDrawVert& a = vtx[idx[e]];
                    // A glyph is a quad of two triangles (i, i+1, i+2), (i, i+2, i+3).
                    if (fontTex && e + 5 < cmd.ElemCount && idx[e + 1] == idx[e] + 1 && idx[e + 2] == idx[e] + 2 &&
                        idx[e + 3] == idx[e] && idx[e + 4] == idx[e] + 2 && idx[e + 5] == idx[e] + 3 &&
                        !(a.uv.x == white.x && a.uv.y == white.y))
                    {
                        const ImDrawVert& b = vtx[idx[e] + 1];
                        const ImDrawVert& c = vtx[idx[e] + 2];
                        if (const GlyphInfo* info = table.find(a.uv.x, a.uv.y, c.uv.x, c.uv.y))
                        {
                            glyphs.push_back(b.pos.y == a.pos.y ? makeGlyph(seq, l, *info, a, c, cmd.ClipRect)
                                                                : makeVerticalGlyph(seq, l, *info, a, c, cmd.ClipRect));
                            e += 3;
                            ++seq;
                            continue;
                        }
                    }
                    if (!withShapes)
                        continue;
                    Shape s;
                    for (int k = 0; k < 3; ++k)
                    {
                        const ImDrawVert& v = vtx[idx[e + k]];
                        s.p[k] = v.pos;
                        s.c[k] = ImGui::ColorConvertU32ToFloat4(v.col);
                        // An image's colours are its own: taken as opaque grey, it is at least not nothing.
                        if (!fontTex)
                            s.c[k] = ImVec4(0.5f, 0.5f, 0.5f, s.c[k].w);
                    }
                    s.clip = cmd.ClipRect;
                    s.seq = seq;
                    addShape(s);
                }
            }
        }
    }

    // What is drawn under p before draw number seq.
    ImVec4 under(ImVec2 p, size_t seq, const ImVec4& clear) const
    {
        ImVec4 out = clear;
        const int cx = (int)std::floor((p.x - origin.x) / CELL), cy = (int)std::floor((p.y - origin.y) / CELL);
        const auto it = grid.find(cellKey(cx, cy));
        if (it == grid.end())
            return out;
        for (size_t i : it->second)
        {
            const Shape& s = shapes[i];
            if (s.seq >= seq)
                break;
            float w[3];
            if (!inClip(s.clip, p) || !weights(s, p, w))
                continue;
            ImVec4 c(0, 0, 0, 0);
            for (int k = 0; k < 3; ++k)
            {
                c.x += w[k] * s.c[k].x;
                c.y += w[k] * s.c[k].y;
                c.z += w[k] * s.c[k].z;
                c.w += w[k] * s.c[k].w;
            }
            out = over(out, c);
        }
        return out;
    }

    std::vector<Glyph> glyphs;
    std::vector<const ImDrawList*> lists;

private:
    static constexpr float CELL = 16.0f;
    static uint64_t cellKey(int x, int y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }

    void addShape(const Shape& s)
    {
        float x0 = std::min({s.p[0].x, s.p[1].x, s.p[2].x}), x1 = std::max({s.p[0].x, s.p[1].x, s.p[2].x});
        float y0 = std::min({s.p[0].y, s.p[1].y, s.p[2].y}), y1 = std::max({s.p[0].y, s.p[1].y, s.p[2].y});
        x0 = std::max(x0, s.clip.x);
        y0 = std::max(y0, s.clip.y);
        x1 = std::min(x1, s.clip.z);
        y1 = std::min(y1, s.clip.w);
        if (x1 <= x0 || y1 <= y0 || (s.c[0].w == 0 && s.c[1].w == 0 && s.c[2].w == 0))
            return;
        shapes.push_back(s);
        const int cx0 = (int)std::floor((x0 - origin.x) / CELL), cx1 = (int)std::floor((x1 - origin.x) / CELL);
        const int cy0 = (int)std::floor((y0 - origin.y) / CELL), cy1 = (int)std::floor((y1 - origin.y) / CELL);
        for (int y = cy0; y <= cy1; ++y)
            for (int x = cx0; x <= cx1; ++x)
                grid[cellKey(x, y)].push_back(shapes.size() - 1);
    }

    // What a glyph's quad says whichever way it is turned.
    static Glyph glyphOf(size_t seq, int list, const GlyphInfo& info, const ImDrawVert& a)
    {
        Glyph out;
        out.seq = seq;
        out.list = list;
        out.font = info.font;
        out.codepoint = (ImWchar)info.glyph->Codepoint;
        out.color = ImGui::ColorConvertU32ToFloat4(a.col);
        return out;
    }

    static Glyph makeGlyph(size_t seq, int list, const GlyphInfo& info, const ImDrawVert& a, const ImDrawVert& c,
                           const ImVec4& clip)
    {
        const ImFontGlyph& g = *info.glyph;
        Glyph out = glyphOf(seq, list, info, a);
        out.quad = ImRect(a.pos, c.pos);
        // Size from the axis the trimming left the most of.
        const float fracX = (c.uv.x - a.uv.x) / (g.U1 - g.U0), fracY = (c.uv.y - a.uv.y) / (g.V1 - g.V0);
        float scale = 1.0f;
        if (fracY >= fracX && g.Y1 > g.Y0)
            scale = (c.pos.y - a.pos.y) / (fracY * (g.Y1 - g.Y0));
        else if (g.X1 > g.X0)
            scale = (c.pos.x - a.pos.x) / (fracX * (g.X1 - g.X0));
        out.scale = scale;
        const float w = (g.X1 - g.X0) * scale, h = (g.Y1 - g.Y0) * scale;
        const float fx0 = a.pos.x - (a.uv.x - g.U0) / (g.U1 - g.U0) * w;
        const float fy0 = a.pos.y - (a.uv.y - g.V0) / (g.V1 - g.V0) * h;
        out.full = ImRect(fx0, fy0, fx0 + w, fy0 + h);
        out.trimmed = std::fabs(a.uv.x - g.U0) > 1e-6f || std::fabs(a.uv.y - g.V0) > 1e-6f ||
                      std::fabs(c.uv.x - g.U1) > 1e-6f || std::fabs(c.uv.y - g.V1) > 1e-6f;
        out.clip = clip;
        out.visible = out.quad;
        out.visible.ClipWithFull(ImRect(clip.x, clip.y, clip.z, clip.w));
        out.penStart = fx0 - g.X0 * scale;
        out.penEnd = out.penStart + g.AdvanceX * scale;
        out.lineTop = fy0 - g.Y0 * scale;
        return out;
    }

    // A glyph turned a quarter counter-clockwise (a y-axis label): drawn whole, read bottom to top.
    static Glyph makeVerticalGlyph(size_t seq, int list, const GlyphInfo& info, const ImDrawVert& a,
                                   const ImDrawVert& c, const ImVec4& clip)
    {
        const ImFontGlyph& g = *info.glyph;
        Glyph out = glyphOf(seq, list, info, a);
        out.quad = ImRect(ImMin(a.pos, c.pos), ImMax(a.pos, c.pos));
        out.full = out.quad;
        out.scale = g.Y1 > g.Y0 ? out.quad.GetWidth() / (g.Y1 - g.Y0) : 1.0f;
        out.trimmed = false;
        out.vertical = true;
        out.clip = clip;
        out.visible = out.quad;
        out.visible.ClipWithFull(ImRect(clip.x, clip.y, clip.z, clip.w));
        const float baseY = a.pos.y + g.X0 * out.scale;
        out.penStart = -baseY;
        out.penEnd = out.penStart + g.AdvanceX * out.scale;
        out.lineTop = a.pos.x - g.Y0 * out.scale;
        return out;
    }

    ImVec2 origin;
    std::vector<Shape> shapes;
    std::unordered_map<uint64_t, std::vector<size_t>> grid;
};

std::map<const ImDrawList*, ImGuiWindow*> windowsByList()
{
    std::map<const ImDrawList*, ImGuiWindow*> out;
    if (ImGuiContext* g = ImGui::GetCurrentContext())
        for (ImGuiWindow* w : g->Windows)
            if (w->DrawList)
                out[w->DrawList] = w;
    return out;
}

struct Built
{
    TextRun run;
    std::vector<size_t> glyphs;
    bool cutX = false, cutY = false;
    const ImGuiWindow* window = nullptr;
};

// With `clear`, each run's contrast against what is under it (the costly
// part); without, the text and where it stands only.
std::vector<Built> buildRuns(const Frame& frame, const ImVec4* clear)
{
    const auto windows = windowsByList();
    std::vector<Built> runs;
    const std::vector<Glyph>& gs = frame.glyphs;
    for (size_t i = 0; i < gs.size(); ++i)
    {
        const Glyph& g = gs[i];
        bool joins = false;
        if (!runs.empty())
        {
            const Glyph& p = gs[runs.back().glyphs.back()];
            const ImFontGlyph* space = p.font->FindGlyphNoFallback(' ');
            const float spaceW = (space ? space->AdvanceX : p.font->FontSize * 0.3f) * p.scale;
            joins = p.list == g.list && p.font == g.font && p.vertical == g.vertical && std::fabs(p.scale - g.scale) < 0.01f * p.scale &&
                    std::fabs(p.lineTop - g.lineTop) < 0.5f && std::memcmp(&p.clip, &g.clip, sizeof p.clip) == 0 &&
                    ImGui::ColorConvertFloat4ToU32(p.color) == ImGui::ColorConvertFloat4ToU32(g.color) &&
                    g.penStart >= p.penEnd - 0.5f && g.penStart <= p.penEnd + 3 * spaceW + 0.5f;
            if (joins)
            {
                const int spaces = (int)std::lround((g.penStart - p.penEnd) / spaceW);
                runs.back().run.text.append(std::max(0, spaces), ' ');
            }
        }
        if (!joins)
        {
            Built b;
            b.run.clip = {ImVec2(g.clip.x, g.clip.y), ImVec2(g.clip.z, g.clip.w)};
            b.run.color = g.color;
            b.run.bounds = {g.full.Min, g.full.Max};
            const ImDrawList* list = frame.lists[g.list];
            const auto w = windows.find(list);
            if (w != windows.end())
            {
                b.window = w->second;
                b.run.window = w->second->Name;
            }
            runs.push_back(b);
        }
        Built& b = runs.back();
        b.glyphs.push_back(i);
        appendUtf8(b.run.text, g.codepoint);
        b.run.bounds.min = ImMin(b.run.bounds.min, g.full.Min);
        b.run.bounds.max = ImMax(b.run.bounds.max, g.full.Max);
        if (isIcon(g.codepoint))
            b.run.icon = true;
    }

    for (Built& b : runs)
    {
        std::vector<float> contrasts;
        for (size_t gi : b.glyphs)
        {
            const Glyph& g = gs[gi];
            const ImVec4& c = g.clip;
            if (g.trimmed || g.visible.GetWidth() <= 0 || g.visible.GetHeight() <= 0)
            {
                if (g.trimmed && (g.quad.Min.x > g.full.Min.x + 0.01f || g.quad.Max.x < g.full.Max.x - 0.01f))
                    b.cutX = true;
                if (g.trimmed && (g.quad.Min.y > g.full.Min.y + 0.01f || g.quad.Max.y < g.full.Max.y - 0.01f))
                    b.cutY = true;
            }
            // A glyph's bearing may reach a fraction of a pixel past its pen: no cut.
            const float slack = 1.0f;
            if (g.quad.Min.x < c.x - slack || g.quad.Max.x > c.z + slack)
                b.cutX = true;
            if (g.quad.Min.y < c.y - slack || g.quad.Max.y > c.w + slack)
                b.cutY = true;
            if (g.visible.GetWidth() > 0 && g.visible.GetHeight() > 0)
            {
                if (clear)
                {
                    const ImVec4 bg = frame.under(g.visible.GetCenter(), g.seq, *clear);
                    contrasts.push_back(contrast(over(bg, g.color), bg));
                    if (gi == b.glyphs[b.glyphs.size() / 2])
                        b.run.background = bg;
                }
                if (b.window)
                {
                    const ImRect wr = b.window->OuterRectClipped;
                    if (g.visible.Min.x < wr.Min.x - 1 || g.visible.Min.y < wr.Min.y - 1 ||
                        g.visible.Max.x > wr.Max.x + 1 || g.visible.Max.y > wr.Max.y + 1)
                        b.run.outsideWindow = true;
                }
            }
        }
        // The glyph after the last one drawn would start past the clip: the
        // line goes on beyond it (text that fits ends short of the clip).
        const Glyph& last = gs[b.glyphs.back()];
        if (!last.vertical && last.penEnd > last.clip.z - 0.5f)
            b.cutX = true;
        if (!contrasts.empty())
        {
            std::sort(contrasts.begin(), contrasts.end());
            b.run.contrast = contrasts[contrasts.size() / 2];
        }
        b.run.cut = b.cutX || b.cutY;
    }
    return runs;
}

const ImDrawData* current(const ImDrawData* data)
{
    return data ? data : ImGui::GetDrawData();
}

} // namespace

std::string DrawFault::describe() const
{
    static const char* const names[] = {"cut by its clip", "outside its window", "low contrast", "button glyph makes no pixels"};
    std::ostringstream out;
    out << names[kind] << ": \"" << text << "\" in \"" << window << "\" at (" << where.min.x << ", " << where.min.y
        << ")-(" << where.max.x << ", " << where.max.y << ")";
    if (kind == LowContrast || kind == NoGlyphPixels)
        out << " contrast " << contrast;
    if (kind == Cut)
        out << " clip (" << clip.min.x << ", " << clip.min.y << ")-(" << clip.max.x << ", " << clip.max.y << ")";
    return out.str();
}

std::vector<TextRun> drawnText(const ImDrawData* data, bool measureContrast)
{
    data = current(data);
    std::vector<TextRun> out;
    if (!data || !data->Valid)
        return out;
    const Frame frame(data, measureContrast);
    const ImVec4 clear(0, 0, 0, 1);
    for (Built& b : buildRuns(frame, measureContrast ? &clear : nullptr))
        out.push_back(std::move(b.run));
    return out;
}

std::vector<DrawFault> checkDrawnFrame(const DrawCheckOptions& options, const ImDrawData* data)
{
    data = current(data);
    std::vector<DrawFault> faults;
    if (!data || !data->Valid)
        return faults;
    const Frame frame(data, true);
    const std::vector<Built> runs = buildRuns(frame, &options.clear);
    for (const Built& b : runs)
    {
        const TextRun& r = b.run;
        // A child cut where the window around it scrolls is scrolled too.
        bool scrollsX = false, scrollsY = false;
        for (const ImGuiWindow* w = b.window; w; w = (w->Flags & ImGuiWindowFlags_ChildWindow) ? w->ParentWindow : nullptr)
        {
            scrollsX = scrollsX || w->ScrollbarX;
            scrollsY = scrollsY || w->ScrollbarY;
        }
        const bool cut = (b.cutX && !(options.allowScrolledCuts && scrollsX)) ||
                         (b.cutY && !(options.allowScrolledCuts && scrollsY));
        if (cut)
            faults.push_back({DrawFault::Cut, r.text, r.window, r.bounds, r.contrast, r.clip});
        if (r.outsideWindow)
            faults.push_back({DrawFault::OutsideWindow, r.text, r.window, r.bounds, r.contrast});
        // A disabled control is drawn faded on purpose (ImGui's disabled alpha).
        const bool disabled = ImGui::GetStyle().DisabledAlpha < 1.0f &&
                              std::fabs(r.color.w - ImGui::GetStyle().DisabledAlpha) < 0.02f;
        if (!disabled && r.contrast > 0 && r.contrast < (r.icon ? options.minIconContrast : options.minContrast))
            faults.push_back({DrawFault::LowContrast, r.text, r.window, r.bounds, r.contrast});
    }
    for (const DrawRect& button : options.buttons)
    {
        const ImRect br(button.min, button.max);
        bool seen = false;
        float best = 0;
        for (const Built& b : runs)
            for (size_t gi : b.glyphs)
            {
                const Glyph& g = frame.glyphs[gi];
                if (g.visible.GetWidth() <= 0 || g.visible.GetHeight() <= 0 || !br.Overlaps(g.visible))
                    continue;
                const ImVec4 bg = frame.under(g.visible.GetCenter(), g.seq, options.clear);
                const float c = contrast(over(bg, g.color), bg);
                best = std::max(best, c);
                if (c >= options.minIconContrast)
                    seen = true;
            }
        if (!seen)
            faults.push_back({DrawFault::NoGlyphPixels, "", "", button, best});
    }
    return faults;
}

std::string describe(const std::vector<DrawFault>& faults)
{
    std::string out;
    for (const DrawFault& f : faults)
        out += f.describe() + "\n";
    return out;
}

bool textShown(const std::string& text, const ImDrawData* data)
{
    for (const TextRun& r : drawnText(data, false))
        if (!r.cut && r.text.find(text) != std::string::npos)
            return true;
    return false;
}

int inkPixels(const std::vector<unsigned char>& rgba, int width, int height, const DrawRect& where)
{
    const int x0 = std::max(0, int(where.min.x)), y0 = std::max(0, int(where.min.y));
    const int x1 = std::min(width, int(std::ceil(where.max.x))), y1 = std::min(height, int(std::ceil(where.max.y)));
    std::map<uint32_t, int> counts;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const unsigned char* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            ++counts[uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]];
        }
    if (counts.empty())
        return 0;
    const uint32_t background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    int ink = 0;
    for (const auto& [colour, n] : counts)
    {
        const int d = std::abs(int(colour >> 16) - int(background >> 16)) +
                      std::abs(int((colour >> 8) & 0xFF) - int((background >> 8) & 0xFF)) +
                      std::abs(int(colour & 0xFF) - int(background & 0xFF));
        if (d > 90)
            ink += n;
    }
    return ink;
}

} // namespace TestSupport
