#include "support/draw_check.h"
#include "support/text_calls.h"

#include "widgets/plot/plot.h"

#include <imgui_internal.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cfloat>
#include <map>
#include <set>
#include <tuple>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

namespace TestSupport {

namespace {

// Every frame a program of tests renders records what its plots drew, so the
// check sees their series without a test asking for it.
const bool g_recordingPlots = (Plot::RecordDrawnPlots(true), true);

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
    ImVec2 uv[3];          // on the font atlas, where `textured`
    bool textured = false; // a smoothed line's quad: the atlas gives its coverage, not its vertices
    ImVec4 clip;
    size_t seq;
    int list;
    int prim = -1;          // the primitive (one fill, one line) it is part of
    bool lineTex = false;   // a smoothed line drawn from the atlas's line texture
    float u[3] = {0, 0, 0}; // its texture's u, which runs across such a line
};

// The widest a line is drawn, its smoothing on both sides included: wider,
// a shape is a surface a text can stand on (a backing, a button), not a stroke.
constexpr float MAX_STROKE_WIDTH = 6.0f;

// One call's worth of triangles: those sharing vertices of one range (a
// line, a polyline, a filled shape with its fringe). A stroke has no
// triangle wider than a line. A filled shape fans out from its first vertex
// (a polyline's first point joins three triangles at most, closed): a small
// one (a dot, a round badge) is made of narrow triangles all the same.
struct Primitive
{
    bool thin = true;
    unsigned first = 0; // its first vertex
    int fan = 0;        // triangles that meet at it
    bool stroke = false;
    ImRect bounds = ImRect(ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX)); // as clipped
};

// Width of a triangle across its longest side.
float acrossWidth(const ImVec2& a, const ImVec2& b, const ImVec2& c)
{
    const float area2 = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    const auto sq = [](const ImVec2& p, const ImVec2& q) { return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y); };
    const float longest = std::max({sq(a, b), sq(b, c), sq(c, a)});
    return longest > 0 ? area2 / std::sqrt(longest) : 0.0f;
}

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

// The em of a font as a share of its ImGui size: ImGui sizes a font by its
// ascent to descent, a reader (and the 18-point rule of large text) by its
// em, read from the font file's 'head' and 'hhea' tables. 1 when the file
// cannot be read.
float emShare(const ImFont* font)
{
    static std::map<const ImFont*, float> known;
    if (const auto it = known.find(font); it != known.end())
        return it->second;
    float share = 1.0f;
    const ImFontConfig* config = font->ConfigData;
    const auto* data = config ? static_cast<const unsigned char*>(config->FontData) : nullptr;
    const size_t size = config ? size_t(config->FontDataSize) : 0;
    auto u16 = [&](size_t at) { return at + 2 <= size ? unsigned(data[at] << 8 | data[at + 1]) : 0u; };
    auto s16 = [&](size_t at) { return int(int16_t(uint16_t(u16(at)))); };
    auto u32 = [&](size_t at) { return at + 4 <= size ? (size_t(u16(at)) << 16) | u16(at + 2) : size_t(0); };
    size_t head = 0, hhea = 0;
    for (unsigned i = 0, n = data ? u16(4) : 0; i < n; ++i)
    {
        const size_t entry = 12 + 16 * size_t(i);
        if (entry + 16 > size)
            break;
        if (std::memcmp(data + entry, "head", 4) == 0)
            head = u32(entry + 8);
        if (std::memcmp(data + entry, "hhea", 4) == 0)
            hhea = u32(entry + 8);
    }
    if (head && hhea)
    {
        const unsigned unitsPerEm = u16(head + 18);
        const int height = s16(hhea + 4) - s16(hhea + 6);
        if (unitsPerEm > 0 && height > 0)
            share = float(unitsPerEm) / float(height);
    }
    known[font] = share;
    return share;
}

// The frame's glyphs and shapes in draw order, with a grid of the shapes for
// lookups; without shapes (reading the text only) nothing but glyphs is kept.
class Frame
{
public:
    Frame(const ImDrawData* data, bool withShapes)
    {
        const ImTextureID fontTexture = ImGui::GetIO().Fonts->TexID;
        const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
        white_ = white;
        GlyphTable table;
        size_t seq = 0;
        origin = data->DisplayPos;
        for (int l = 0; l < data->CmdListsCount; ++l)
        {
            const ImDrawList* list = data->CmdLists[l];
            lists.push_back(list);
            commands.emplace_back();
            for (const ImDrawCmd& cmd : list->CmdBuffer)
            {
                if (cmd.UserCallback || cmd.ElemCount == 0)
                    continue;
                commands.back().push_back({cmd.IdxOffset, cmd.ElemCount, seq});
                // Triangles of one primitive index one range of vertices: one
                // that starts outside the range seen starts the next primitive.
                bool inPrim = false;
                unsigned primLo = 0, primHi = 0;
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
                            inPrim = false;
                            continue;
                        }
                    }
                    if (!withShapes)
                        continue;
                    Shape s;
                    bool white = true;
                    for (int k = 0; k < 3; ++k)
                    {
                        const ImDrawVert& v = vtx[idx[e + k]];
                        s.p[k] = v.pos;
                        s.c[k] = ImGui::ColorConvertU32ToFloat4(v.col);
                        s.u[k] = v.uv.x;
                        white = white && v.uv.x == white_.x && v.uv.y == white_.y;
                        // An image's colours are its own: taken as opaque grey, it is at least not nothing.
                        if (!fontTex)
                            s.c[k] = ImVec4(0.5f, 0.5f, 0.5f, s.c[k].w);
                    }
                    // ImGui draws thin smoothed lines as quads over a line
                    // baked into the atlas: their fringe is in the texture.
                    if (fontTex)
                        for (int k = 0; k < 3; ++k)
                        {
                            s.uv[k] = vtx[idx[e + k]].uv;
                            s.textured |= s.uv[k].x != white_.x || s.uv[k].y != white_.y;
                        }
                    s.lineTex = fontTex && !white;
                    const unsigned lo = std::min({unsigned(idx[e]), unsigned(idx[e + 1]), unsigned(idx[e + 2])});
                    const unsigned hi = std::max({unsigned(idx[e]), unsigned(idx[e + 1]), unsigned(idx[e + 2])});
                    if (!inPrim || lo < primLo || lo > primHi)
                    {
                        primitives.emplace_back();
                        primitives.back().first = lo;
                        inPrim = true;
                        primLo = lo;
                        primHi = hi;
                    }
                    primHi = std::max(primHi, hi);
                    Primitive& prim = primitives.back();
                    if (acrossWidth(s.p[0], s.p[1], s.p[2]) > MAX_STROKE_WIDTH)
                        prim.thin = false;
                    if (lo == prim.first)
                        ++prim.fan;
                    prim.stroke = prim.thin && prim.fan < 4;
                    s.prim = int(primitives.size() - 1);
                    s.clip = cmd.ClipRect;
                    s.seq = seq;
                    s.list = l;
                    addShape(s);
                }
            }
        }
    }

    // The shape's opacity at the point of weights w: its vertices' alpha,
    // times the atlas' coverage (sampled as the renderer does, bilinear)
    // where it is textured.
    float alphaAt(const Shape& s, const float w[3]) const
    {
        const float a = w[0] * s.c[0].w + w[1] * s.c[1].w + w[2] * s.c[2].w;
        const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
        if (!s.textured || (!atlas->TexPixelsAlpha8 && !atlas->TexPixelsRGBA32) || atlas->TexWidth <= 0)
            return a;
        const float x = (w[0] * s.uv[0].x + w[1] * s.uv[1].x + w[2] * s.uv[2].x) * atlas->TexWidth - 0.5f;
        const float y = (w[0] * s.uv[0].y + w[1] * s.uv[1].y + w[2] * s.uv[2].y) * atlas->TexHeight - 0.5f;
        const auto texel = [&](int tx, int ty) {
            tx = std::clamp(tx, 0, atlas->TexWidth - 1);
            ty = std::clamp(ty, 0, atlas->TexHeight - 1);
            const size_t i = size_t(ty) * size_t(atlas->TexWidth) + size_t(tx);
            return (atlas->TexPixelsRGBA32 ? ((atlas->TexPixelsRGBA32[i] >> IM_COL32_A_SHIFT) & 0xFF)
                                           : atlas->TexPixelsAlpha8[i]) / 255.0f;
        };
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const float fx = x - x0, fy = y - y0;
        const float top = texel(x0, y0) * (1 - fx) + texel(x0 + 1, y0) * fx;
        const float bottom = texel(x0, y0 + 1) * (1 - fx) + texel(x0 + 1, y0 + 1) * fx;
        return a * (top * (1 - fy) + bottom * fy);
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
            }
            c.w = alphaAt(s, w);
            out = over(out, c);
        }
        return out;
    }

    // The shape drawn last under p before draw number seq, with some
    // colour; nullptr when only the clear colour is there.
    const Shape* topShape(ImVec2 p, size_t seq) const
    {
        const Shape* top = nullptr;
        for (size_t i : cell(p))
        {
            const Shape& s = shapes[i];
            if (s.seq >= seq)
                break;
            float w[3];
            if (inClip(s.clip, p) && weights(s, p, w) && alphaAt(s, w) > 0.05f)
                top = &s;
        }
        return top;
    }

    // A mostly opaque shape of list `list` drawn over p after draw number seq.
    const Shape* coverAfter(ImVec2 p, size_t seq, int list) const
    {
        for (size_t i : cell(p))
        {
            const Shape& s = shapes[i];
            float w[3];
            if (s.seq > seq && s.list == list && inClip(s.clip, p) && weights(s, p, w) &&
                alphaAt(s, w) >= 0.5f)
                return &s;
        }
        return nullptr;
    }

    // A mostly opaque shape of one of the lists marked in `lists` drawn over p after draw number seq.
    const Shape* coverAfterIn(ImVec2 p, size_t seq, const std::vector<char>& lists) const
    {
        for (size_t i : cell(p))
        {
            const Shape& s = shapes[i];
            float w[3];
            if (s.seq > seq && lists[s.list] && inClip(s.clip, p) && weights(s, p, w) &&
                alphaAt(s, w) >= 0.5f)
                return &s;
        }
        return nullptr;
    }

    // Draw number of index `idx` of list `list`'s index buffer.
    size_t seqOf(int list, unsigned idx) const
    {
        for (const Command& c : commands[list])
            if (idx < c.idxOffset + c.elemCount)
                return c.seq + (idx > c.idxOffset ? (idx - c.idxOffset) / 3 : 0);
        size_t end = 0;
        for (const Command& c : commands[list])
            end = c.seq + c.elemCount / 3;
        return end;
    }

    // The shapes drawn with draw numbers in [from, to).
    std::vector<const Shape*> shapesBetween(size_t from, size_t to) const
    {
        std::vector<const Shape*> out;
        auto it = std::lower_bound(shapes.begin(), shapes.end(), from, [](const Shape& s, size_t v) { return s.seq < v; });
        for (; it != shapes.end() && it->seq < to; ++it)
            out.push_back(&*it);
        return out;
    }

    // Whether p falls in the core of stroke shape s (not its smoothed fringe).
    static bool inStrokeCore(const Shape& s, ImVec2 p)
    {
        float w[3];
        if (!inClip(s.clip, p) || !weights(s, p, w))
            return false;
        if (s.lineTex)
        {
            // The line texture fades over one texel on each side of the line.
            const float texel = ImGui::GetIO().Fonts->TexUvScale.x;
            const float u = w[0] * s.u[0] + w[1] * s.u[1] + w[2] * s.u[2];
            return u >= std::min({s.u[0], s.u[1], s.u[2]}) + texel && u <= std::max({s.u[0], s.u[1], s.u[2]}) - texel;
        }
        const float alpha = w[0] * s.c[0].w + w[1] * s.c[1].w + w[2] * s.c[2].w;
        return alpha > 0 && alpha >= 0.5f * std::max({s.c[0].w, s.c[1].w, s.c[2].w});
    }

    // A mostly opaque shape that is no stroke, drawn over p after draw
    // number `after` and before `before`: a backing between the two.
    bool backedAt(ImVec2 p, size_t after, size_t before) const
    {
        for (size_t i : cell(p))
        {
            const Shape& s = shapes[i];
            if (s.seq >= before)
                break;
            float w[3];
            if (s.seq > after && !primitives[s.prim].stroke && inClip(s.clip, p) && weights(s, p, w) &&
                w[0] * s.c[0].w + w[1] * s.c[1].w + w[2] * s.c[2].w >= 0.5f)
                return true;
        }
        return false;
    }

    // The shapes of strokes whose extent meets `area`, each once.
    std::vector<size_t> strokeShapesIn(const ImRect& area) const
    {
        std::vector<size_t> out;
        const int cx0 = (int)std::floor((area.Min.x - origin.x) / CELL), cx1 = (int)std::floor((area.Max.x - origin.x) / CELL);
        const int cy0 = (int)std::floor((area.Min.y - origin.y) / CELL), cy1 = (int)std::floor((area.Max.y - origin.y) / CELL);
        for (int y = cy0; y <= cy1; ++y)
            for (int x = cx0; x <= cx1; ++x)
            {
                const auto it = grid.find(cellKey(x, y));
                if (it == grid.end())
                    continue;
                for (size_t i : it->second)
                {
                    const Shape& s = shapes[i];
                    if (!primitives[s.prim].stroke)
                        continue;
                    const ImRect box(ImMin(ImMin(s.p[0], s.p[1]), s.p[2]), ImMax(ImMax(s.p[0], s.p[1]), s.p[2]));
                    if (box.Overlaps(area))
                        out.push_back(i);
                }
            }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    std::vector<Glyph> glyphs;
    std::vector<const ImDrawList*> lists;
    std::vector<Shape> shapes;
    std::vector<Primitive> primitives;

private:
    ImVec2 white_;
    struct Command
    {
        unsigned idxOffset, elemCount;
        size_t seq;
    };
    std::vector<std::vector<Command>> commands;

    const std::vector<size_t>& cell(ImVec2 p) const
    {
        static const std::vector<size_t> none;
        const int cx = (int)std::floor((p.x - origin.x) / CELL), cy = (int)std::floor((p.y - origin.y) / CELL);
        const auto it = grid.find(cellKey(cx, cy));
        return it == grid.end() ? none : it->second;
    }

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
        primitives[s.prim].bounds.Add(ImRect(x0, y0, x1, y1));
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

enum Side
{
    Left,
    Right,
    Top,
    Bottom
};

// Where a run is cut on one side: the edge its visible part ends at, and
// how much of it lies beyond.
struct CutSide
{
    bool cut = false;
    float edge = 0, amount = 0;
};

struct Built
{
    TextRun run;
    std::vector<size_t> glyphs;
    CutSide sides[4];
    const ImGuiWindow* window = nullptr;
};

void markCut(CutSide& side, Side which, float edge, float amount)
{
    const bool tighter = !side.cut || ((which == Left || which == Top) ? edge > side.edge : edge < side.edge);
    if (tighter)
        side.edge = edge;
    side.amount = side.cut ? std::max(side.amount, amount) : amount;
    side.cut = true;
}

// Glyphs the font left out of a text because they fell past its clip (a
// text cut between two glyphs or at a space shows no trimmed glyph): each
// marks the run that holds the first glyph drawn on that line.
void markDroppedGlyphs(std::vector<Built>& runs, const Frame& frame)
{
    std::vector<TextCall> calls;
    if (!textCallsOfLastFrame(calls))
    {
        if (!frame.glyphs.empty())
            throw std::runtime_error("the check cannot see what the font leaves out: its text stand-in is not linked in");
        return;
    }
    std::vector<int> runOf(frame.glyphs.size(), -1);
    for (size_t i = 0; i < runs.size(); ++i)
        for (size_t gi : runs[i].glyphs)
            runOf[gi] = int(i);
    std::multimap<std::pair<const ImDrawList*, long>, size_t> byLine;
    for (size_t i = 0; i < frame.glyphs.size(); ++i)
        if (!frame.glyphs[i].vertical)
            byLine.emplace(std::make_pair(frame.lists[frame.glyphs[i].list], std::lround(frame.glyphs[i].lineTop)), i);
    for (const TextCall& call : calls)
        for (const DroppedText& d : droppedGlyphs(call))
        {
            int run = -1;
            const auto range = byLine.equal_range(std::make_pair(call.list, std::lround(d.firstDrawn.y)));
            for (auto it = range.first; it != range.second && run < 0; ++it)
            {
                const Glyph& g = frame.glyphs[it->second];
                if (g.codepoint == d.codepoint && std::fabs(g.penStart - d.firstDrawn.x) < 1.0f)
                    run = runOf[it->second];
            }
            if (run < 0)
                continue; // drawn turned (an axis title) or not at all
            CutSide* sides = runs[size_t(run)].sides;
            if (d.right > 0)
                markCut(sides[Right], Right, call.clip.z, d.right);
            if (d.left > 0)
                markCut(sides[Left], Left, call.clip.x, d.left);
            if (d.below)
                markCut(sides[Bottom], Bottom, call.clip.w, d.belowBy);
        }
}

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
            b.run.pixels = g.font->FontSize * g.scale;
            b.run.em = b.run.pixels * emShare(g.font);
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

    markDroppedGlyphs(runs, frame);
    for (Built& b : runs)
    {
        std::vector<float> contrasts;
        for (size_t gi : b.glyphs)
        {
            const Glyph& g = gs[gi];
            const ImVec4& c = g.clip;
            // Trimmed by a fine clip: the edge is where the trimming fell.
            if (g.trimmed)
            {
                if (g.quad.Min.x > g.full.Min.x + 0.01f)
                    markCut(b.sides[Left], Left, g.quad.Min.x, g.quad.Min.x - g.full.Min.x);
                if (g.quad.Max.x < g.full.Max.x - 0.01f)
                    markCut(b.sides[Right], Right, g.quad.Max.x, g.full.Max.x - g.quad.Max.x);
                if (g.quad.Min.y > g.full.Min.y + 0.01f)
                    markCut(b.sides[Top], Top, g.quad.Min.y, g.quad.Min.y - g.full.Min.y);
                if (g.quad.Max.y < g.full.Max.y - 0.01f)
                    markCut(b.sides[Bottom], Bottom, g.quad.Max.y, g.full.Max.y - g.quad.Max.y);
            }
            // A glyph's bearing may reach a fraction of a pixel past its pen: no cut.
            const float slack = 1.0f;
            if (g.quad.Min.x < c.x - slack)
                markCut(b.sides[Left], Left, c.x, c.x - g.quad.Min.x);
            if (g.quad.Max.x > c.z + slack)
                markCut(b.sides[Right], Right, c.z, g.quad.Max.x - c.z);
            if (g.quad.Min.y < c.y - slack)
                markCut(b.sides[Top], Top, c.y, c.y - g.quad.Min.y);
            if (g.quad.Max.y > c.w + slack)
                markCut(b.sides[Bottom], Bottom, c.w, g.quad.Max.y - c.w);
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
            markCut(b.sides[Right], Right, last.clip.z, 1.0f);
        if (!contrasts.empty())
        {
            std::sort(contrasts.begin(), contrasts.end());
            b.run.contrast = contrasts[contrasts.size() / 2];
        }
        b.run.cut = b.sides[Left].cut || b.sides[Right].cut || b.sides[Top].cut || b.sides[Bottom].cut;
    }
    return runs;
}

// True when scrolling the region whose edge cuts the run there brings the
// cut part into view: a window (or a child's parent) that clips at that edge
// and can scroll that way by as much, or a tab bar that scrolls its tabs. A
// clip inside a region (a table column, a button) is no scrolling edge.
// True when the run starts in a column of a table drawn in its window and
// runs on past that column's right edge. ImGui gives merged columns the
// table's clip, after it has left out the glyphs past the column: the cut
// is read from the table's columns, not from the clip.
bool cutByColumn(const Built& b, const Frame& frame)
{
    if (!b.window || b.glyphs.empty() || frame.glyphs[b.glyphs.front()].vertical)
        return false;
    ImGuiContext& g = *ImGui::GetCurrentContext();
    for (int i = 0; i < g.Tables.GetMapSize(); ++i)
    {
        const ImGuiTable* table = g.Tables.TryGetMapData(i);
        if (!table || table->LastFrameActive < g.FrameCount - 1 || table->InnerWindow != b.window ||
            b.run.bounds.min.y < table->OuterRect.Min.y - 1 ||
            b.run.bounds.max.y > std::min(table->OuterRect.Max.y, table->InnerClipRect.Max.y) + 1)
            continue;
        for (int c = 0; c < table->ColumnsCount; ++c)
        {
            const ImGuiTableColumn& column = table->Columns[c];
            // A column cut by the window's own edge is the window's cut, forgiven where it scrolls.
            if ((column.Flags & ImGuiTableColumnFlags_NoClip) || column.ClipRect.GetWidth() <= 0 ||
                std::fabs(column.ClipRect.Max.x - b.window->InnerClipRect.Max.x) <= 1.5f)
                continue;
            // Glyphs of one run can stand in neighbouring cells (a row of headers): each is
            // judged by the column it starts in. Text that fits ends on the edge give or take
            // rounding; a cut one runs on past it, or its last glyph is followed by nothing drawn.
            for (size_t k = 0; k < b.glyphs.size(); ++k)
            {
                const Glyph& glyph = frame.glyphs[b.glyphs[k]];
                if (glyph.penStart < column.ClipRect.Min.x - 0.5f || glyph.penStart >= column.ClipRect.Max.x)
                    continue;
                if (glyph.quad.Max.x > column.ClipRect.Max.x + 1.0f)
                    return true;
                if (k + 1 == b.glyphs.size() && glyph.penEnd > column.ClipRect.Max.x + 1.5f)
                    return true;
            }
        }
    }
    return false;
}

bool scrollReveals(const Built& b, Side side)
{
    const CutSide& cut = b.sides[side];
    const float need = std::max(1.0f, cut.amount - 1.0f);
    const float near = 1.5f;
    for (const ImGuiWindow* w = b.window; w; w = (w->Flags & ImGuiWindowFlags_ChildWindow) ? w->ParentWindow : nullptr)
    {
        const ImRect& r = w->InnerClipRect;
        const float edge = side == Left ? r.Min.x : side == Right ? r.Max.x : side == Top ? r.Min.y : r.Max.y;
        const float room = side == Left    ? w->Scroll.x
                           : side == Right ? w->ScrollMax.x - w->Scroll.x
                           : side == Top   ? w->Scroll.y
                                           : w->ScrollMax.y - w->Scroll.y;
        // Only a scrollbar tells a user there is more to see.
        const bool bar = (side == Left || side == Right) ? w->ScrollbarX : w->ScrollbarY;
        if (bar && std::fabs(edge - cut.edge) <= near && room >= need)
            return true;
    }
    if (side != Left && side != Right)
        return false;
    ImGuiContext& g = *ImGui::GetCurrentContext();
    for (int i = 0; i < g.TabBars.GetMapSize(); ++i)
        if (const ImGuiTabBar* bar = g.TabBars.TryGetMapData(i); bar && bar->CurrFrameVisible >= g.FrameCount - 1)
        {
            const float edge = side == Left ? bar->ScrollingRectMinX : bar->ScrollingRectMaxX;
            const bool scrolls = bar->WidthAllTabs > bar->ScrollingRectMaxX - bar->ScrollingRectMinX + 1;
            if (scrolls && std::fabs(edge - cut.edge) <= near && b.run.bounds.min.y >= bar->BarRect.Min.y - 2 &&
                b.run.bounds.max.y <= bar->BarRect.Max.y + 2)
                return true;
        }
    return false;
}

ImVec4 toLab(ImVec4 c)
{
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    const float r = lin(c.x), g = lin(c.y), b = lin(c.z);
    // D65 white.
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return ImVec4(116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z)), 1);
}

const ImDrawData* current(const ImDrawData* data)
{
    return data ? data : ImGui::GetDrawData();
}

} // namespace

float deltaE(ImVec4 a, ImVec4 b)
{
    const ImVec4 la = toLab(a), lb = toLab(b);
    return std::sqrt((la.x - lb.x) * (la.x - lb.x) + (la.y - lb.y) * (la.y - lb.y) + (la.z - lb.z) * (la.z - lb.z));
}

float contrastRatio(ImVec4 a, ImVec4 b) { return contrast(a, b); }

std::string DrawFault::describe() const
{
    static const char* const names[] = {"cut by its clip",
                                        "outside its window",
                                        "low contrast",
                                        "button glyph makes no pixels",
                                        "covered",
                                        "faint plot line",
                                        "series alike",
                                        "texts run together",
                                        "fewer than two tick labels",
                                        "series against the plot's border",
                                        "line through text",
                                        "series under a legend"};
    std::ostringstream out;
    out << names[kind] << ": \"" << text << "\" in \"" << window << "\" at (" << where.min.x << ", " << where.min.y
        << ")-(" << where.max.x << ", " << where.max.y << ")";
    if (kind == LowContrast || kind == NoGlyphPixels || kind == FaintLine)
        out << " contrast " << contrast;
    if (kind == AlikeSeries)
        out << " colour difference " << contrast;
    if (kind == FewTickLabels)
        out << " labels " << contrast;
    if (kind == SeriesAtFrame)
        out << " pixels from the border " << contrast;
    if (kind == Cut || kind == SeriesAtFrame || kind == LineThroughText)
        out << (kind == Cut ? " clip (" : kind == SeriesAtFrame ? " plot area (" : " line (") << clip.min.x << ", " << clip.min.y << ")-(" << clip.max.x << ", " << clip.max.y << ")";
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

namespace {

bool overlaps(const ImRect& a, const ImRect& b, float by)
{
    return std::min(a.Max.x, b.Max.x) - std::max(a.Min.x, b.Min.x) > by &&
           std::min(a.Max.y, b.Max.y) - std::max(a.Min.y, b.Min.y) > by;
}

// The series of the frame's plots, as drawn: colour from their vertices,
// background from what their plot's data area shows under them.
struct DrawnSeries
{
    std::string label;
    ImVec4 color;   // composited over the background
    ImVec4 background;
    int marker;
    bool dashed;
    size_t seqBegin, seqEnd;
    bool spans;
    ImVec4 drawn; // its strongest vertex colour as given, before compositing
};

struct PlotDrawn
{
    const Plot::DrawnPlot* plot;
    int list;
    std::vector<DrawnSeries> series;
};

std::vector<PlotDrawn> plotsOf(const Frame& frame, const ImVec4& clear)
{
    std::vector<PlotDrawn> out;
    for (const Plot::DrawnPlot& p : Plot::DrawnPlots())
    {
        const auto it = std::find(frame.lists.begin(), frame.lists.end(), p.list);
        if (it == frame.lists.end())
            continue;
        PlotDrawn pd{&p, int(it - frame.lists.begin()), {}};
        // The plot's background: the commonest colour of its data area before its first series.
        const size_t first = p.series.empty() ? 0 : frame.seqOf(pd.list, p.series.front().idx_begin);
        std::map<ImU32, int> seen;
        ImVec4 bg = clear;
        int most = 0;
        // The part of the data area shown: a plot scrolled partly out of its window is cut by its clip.
        ImRect shown(p.area_min, p.area_max);
        if (!p.series.empty())
            for (const Shape* shape : frame.shapesBetween(first, frame.seqOf(pd.list, p.series.front().idx_end)))
            {
                shown.ClipWithFull(ImRect(shape->clip.x, shape->clip.y, shape->clip.z, shape->clip.w));
                break;
            }
        // Points off any round fraction of the area, where grid lines fall.
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 7; ++j)
            {
                const ImVec2 at(shown.Min.x + shown.GetWidth() * (i + 0.37f) / 7,
                                shown.Min.y + shown.GetHeight() * (j + 0.61f) / 7);
                // A point on a grid line is no background: where the grid
                // falls on most rows of points it would be taken for one.
                const Shape* top = frame.topShape(at, first);
                if (top && top->textured)
                    continue;
                const ImVec4 c = frame.under(at, first, clear);
                if (++seen[ImGui::ColorConvertFloat4ToU32(c)] > most)
                {
                    most = seen[ImGui::ColorConvertFloat4ToU32(c)];
                    bg = c;
                }
            }
        if (most == 0)
            bg = frame.under(shown.GetCenter(), first, clear);
        for (const Plot::DrawnSeries& s : p.series)
        {
            const size_t from = frame.seqOf(pd.list, s.idx_begin), to = frame.seqOf(pd.list, s.idx_end);
            // Its strongest vertex colour: the fringes of a smoothed line fade to nothing.
            ImVec4 color(0, 0, 0, 0);
            for (const Shape* shape : frame.shapesBetween(from, to))
                for (int k = 0; k < 3; ++k)
                    if (shape->c[k].w > color.w)
                        color = shape->c[k];
            if (color.w < 0.1f)
                continue; // nothing a user sees
            pd.series.push_back({s.label, over(bg, color), bg, s.marker, s.dashed, from, to, s.spans, color});
        }
        out.push_back(std::move(pd));
    }
    return out;
}

// Lines through a text: a stroke across the body of a text's glyphs, drawn
// over them, or under them with nothing opaque between to read them on (a
// message on a plot's grid, a series over a label). The body is the box of
// the glyphs as shown, less two pixels on each side (a line that touches
// their edge by a pixel or two crosses nothing) and less what hangs below
// the baseline (where a link's underline runs). A stroke crosses the body
// when it reaches from its top to its bottom, or runs along it for as far as
// the text is tall (or all its length, when shorter). A stroke that stays
// within the text's own line (a text field's caret) is a mark of the text;
// one drawn later by another window is that window's cover, not a line.
void findLinesThroughText(const Frame& frame, const std::vector<Built>& runs, std::vector<DrawFault>& faults)
{
    const float edge = 2.0f;
    for (const Built& b : runs)
    {
        ImRect box(ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX));
        size_t first = SIZE_MAX, last = 0;
        for (size_t gi : b.glyphs)
        {
            const Glyph& g = frame.glyphs[gi];
            first = std::min(first, g.seq);
            last = std::max(last, g.seq);
            if (g.codepoint != ' ' && g.visible.GetWidth() > 0 && g.visible.GetHeight() > 0)
                box.Add(g.visible);
        }
        if (box.Min.x > box.Max.x)
            continue;
        const Glyph& g0 = frame.glyphs[b.glyphs.front()];
        ImRect body = box;
        body.Expand(-edge);
        ImRect line(ImVec2(box.Min.x - 3, box.Min.y - 3), ImVec2(box.Max.x + 3, box.Max.y + 3));
        if (!g0.vertical)
        {
            const ImFontConfig* config = g0.font->ConfigData;
            const float baseline =
                g0.lineTop + (std::round(g0.font->Ascent) + (config ? config->GlyphOffset.y : 0.0f)) * g0.scale;
            body.Max.y = std::min(box.Max.y, baseline) - edge;
            line.Min.y = g0.lineTop - 1;
            line.Max.y = g0.lineTop + g0.font->FontSize * g0.scale + 1;
        }
        // Pixels whose centre lies in the body.
        const int x0 = int(std::ceil(body.Min.x - 0.5f)), x1 = int(std::floor(body.Max.x - 0.5f));
        const int y0 = int(std::ceil(body.Min.y - 0.5f)), y1 = int(std::floor(body.Max.y - 0.5f));
        if (x1 < x0 || y1 < y0)
            continue;
        struct Hits
        {
            std::set<int> rows, cols;
            bool over = false;
        };
        std::map<int, Hits> byStroke;
        for (size_t si : frame.strokeShapesIn(body))
        {
            const Shape& s = frame.shapes[si];
            const bool under = s.seq < first, over = s.seq > last && s.list == g0.list;
            if ((!under && !over) || line.Contains(frame.primitives[s.prim].bounds))
                continue;
            const ImVec2 lo = ImMin(ImMin(s.p[0], s.p[1]), s.p[2]), hi = ImMax(ImMax(s.p[0], s.p[1]), s.p[2]);
            for (int y = std::max(y0, int(std::floor(lo.y))); y <= std::min(y1, int(std::ceil(hi.y))); ++y)
                for (int x = std::max(x0, int(std::floor(lo.x))); x <= std::min(x1, int(std::ceil(hi.x))); ++x)
                {
                    const ImVec2 p(x + 0.5f, y + 0.5f);
                    if (!Frame::inStrokeCore(s, p) || (under && frame.backedAt(p, s.seq, first)))
                        continue;
                    Hits& h = byStroke[s.prim];
                    h.rows.insert(y);
                    h.cols.insert(x);
                    h.over = over;
                }
        }
        const size_t rows = size_t(y1 - y0 + 1), cols = size_t(x1 - x0 + 1);
        const size_t tall = size_t(std::ceil(g0.vertical ? box.GetWidth() : box.GetHeight()));
        for (const auto& [prim, h] : byStroke)
        {
            const bool across = g0.vertical ? h.cols.size() == cols : h.rows.size() == rows;
            const bool along = g0.vertical ? h.rows.size() >= std::min(rows, tall) : h.cols.size() >= std::min(cols, tall);
            if (!across && !along)
                continue;
            const ImRect& where = frame.primitives[size_t(prim)].bounds;
            DrawFault f{DrawFault::LineThroughText,
                        b.run.text + "\" crossed by \"" +
                            (h.over ? "a line drawn over it" : "a line drawn under it, with no backing between"),
                        b.run.window, b.run.bounds, b.run.contrast};
            f.clip = {where.Min, where.Max};
            faults.push_back(f);
            break;
        }
    }
}

} // namespace

std::vector<DrawFault> checkDrawnFrame(const DrawCheckOptions& options, const ImDrawData* data)
{
    data = current(data);
    std::vector<DrawFault> faults;
    if (!data || !data->Valid)
        return faults;
    const Frame frame(data, true);
    const std::vector<Built> runs = buildRuns(frame, &options.clear);
    const std::vector<PlotDrawn> plots = plotsOf(frame, options.clear);
    for (const Built& b : runs)
    {
        const TextRun& r = b.run;
        bool cut = cutByColumn(b, frame);
        for (Side side : {Left, Right, Top, Bottom})
            cut = cut || (b.sides[side].cut && !scrollReveals(b, side));
        if (cut)
            faults.push_back({DrawFault::Cut, r.text, r.window, r.bounds, r.contrast, r.clip});
        if (r.outsideWindow)
            faults.push_back({DrawFault::OutsideWindow, r.text, r.window, r.bounds, r.contrast});
        // A disabled control is drawn faded on purpose (ImGui's disabled alpha).
        const bool disabled = ImGui::GetStyle().DisabledAlpha < 1.0f &&
                              std::fabs(r.color.w - ImGui::GetStyle().DisabledAlpha) < 0.02f;
        const float needed = r.icon                          ? MIN_GRAPHIC_CONTRAST
                             : r.em >= LARGE_TEXT_PIXELS ? MIN_LARGE_TEXT_CONTRAST
                                                             : MIN_TEXT_CONTRAST;
        if (!disabled && r.contrast > 0 && r.contrast < needed)
            faults.push_back({DrawFault::LowContrast, r.text, r.window, r.bounds, r.contrast});
    }

    // Text under other text of its own window, or under a shape drawn after
    // it there (a legend's box over tick labels): a user reads neither whole.
    std::vector<int> runOf(frame.glyphs.size(), -1);
    for (size_t i = 0; i < runs.size(); ++i)
        for (size_t gi : runs[i].glyphs)
            runOf[gi] = int(i);
    std::unordered_map<uint64_t, std::vector<size_t>> cells;
    auto key = [](int x, int y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); };
    std::vector<char> covered(runs.size(), 0);
    auto cover = [&](int run, const std::string& by) {
        if (covered[run])
            return;
        covered[run] = 1;
        const TextRun& r = runs[run].run;
        faults.push_back({DrawFault::Covered, r.text + "\" under \"" + by, r.window, r.bounds, r.contrast});
    };
    for (size_t gi = 0; gi < frame.glyphs.size(); ++gi)
    {
        const Glyph& g = frame.glyphs[gi];
        if (g.visible.GetWidth() <= 0 || g.visible.GetHeight() <= 0 || g.codepoint == ' ')
            continue;
        const int x0 = int(std::floor(g.visible.Min.x / 32)), x1 = int(std::floor(g.visible.Max.x / 32));
        const int y0 = int(std::floor(g.visible.Min.y / 32)), y1 = int(std::floor(g.visible.Max.y / 32));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
            {
                std::vector<size_t>& cell = cells[key(x, y)];
                for (size_t other : cell)
                {
                    const Glyph& o = frame.glyphs[other];
                    if (o.list == g.list && runOf[other] != runOf[gi] && overlaps(o.visible, g.visible, 2.0f))
                        cover(runOf[other], runs[runOf[gi]].run.text);
                }
                cell.push_back(gi);
            }
        if (const Shape* s = frame.coverAfter(g.visible.GetCenter(), g.seq, g.list))
        {
            (void)s;
            cover(runOf[gi], "a shape drawn over it");
        }
    }

    // While a modal pop-up is open it is all a user can reach: a window
    // drawn over its text or buttons (a notice stacked over its corner) hides
    // what must be read or pressed. Its own child windows and the pop-ups
    // and tooltips opened from it come and go with it.
    if (ImGuiWindow* modal = ImGui::GetTopMostPopupModal(); modal && modal->Active)
    {
        const auto windows = windowsByList();
        const auto windowOf = [&](int list) -> ImGuiWindow* {
            const auto it = windows.find(frame.lists[list]);
            return it == windows.end() ? nullptr : it->second;
        };
        std::vector<char> inModal(frame.lists.size(), 0), over(frame.lists.size(), 0);
        int first = -1; // the modal's list: what comes after it is drawn over it
        for (size_t l = 0; l < frame.lists.size(); ++l)
            if (ImGuiWindow* w = windowOf(int(l)))
            {
                inModal[l] = w->RootWindow == modal || ImGui::IsWindowChildOf(w, modal, true);
                if (inModal[l] && first < 0)
                    first = int(l);
                over[l] = first >= 0 && !inModal[l] && !(w->Flags & ImGuiWindowFlags_Tooltip);
            }
        const size_t modalStart = first < 0 ? 0 : frame.seqOf(first, 0);
        const auto overName = [&](const Shape& s) {
            ImGuiWindow* w = windowOf(s.list);
            return std::string("window ") + (w ? w->Name : "?");
        };
        for (size_t gi = 0; gi < frame.glyphs.size(); ++gi)
        {
            const Glyph& g = frame.glyphs[gi];
            if (!inModal[g.list] || g.codepoint == ' ' || g.visible.GetWidth() <= 0 || g.visible.GetHeight() <= 0)
                continue;
            if (const Shape* s = frame.coverAfterIn(g.visible.GetCenter(), g.seq, over))
                cover(runOf[gi], overName(*s));
        }
        // A button's face, even where its label is still in view.
        for (const DrawRect& button : options.buttons)
        {
            if (first < 0 || !modal->Rect().Contains(ImRect(button.min, button.max)))
                continue;
            const ImVec2 c((button.min.x + button.max.x) / 2, (button.min.y + button.max.y) / 2);
            const ImVec2 corners[] = {c, ImVec2(button.min.x + 2, button.min.y + 2), ImVec2(button.max.x - 2, button.min.y + 2),
                                      ImVec2(button.min.x + 2, button.max.y - 2), ImVec2(button.max.x - 2, button.max.y - 2)};
            for (const ImVec2& p : corners)
                if (const Shape* s = frame.coverAfterIn(p, modalStart, over))
                {
                    faults.push_back({DrawFault::Covered, "a button\" under \"" + overName(*s), "", button, 0});
                    break;
                }
        }
    }

    // Text over a plot's data with nothing under it to read it on (a
    // read-out or legend without its backing).
    for (const PlotDrawn& p : plots)
    {
        const ImRect area(p.plot->area_min, p.plot->area_max);
        for (size_t gi = 0; gi < frame.glyphs.size(); ++gi)
        {
            const Glyph& g = frame.glyphs[gi];
            if (g.list != p.list || !area.Overlaps(g.visible) || covered[runOf[gi]])
                continue;
            bool overData = false;
            for (int i = 1; i <= 5 && !overData; ++i)
                for (int j = 1; j <= 5 && !overData; ++j)
                {
                    const ImVec2 at(g.visible.Min.x + g.visible.GetWidth() * i / 6,
                                    g.visible.Min.y + g.visible.GetHeight() * j / 6);
                    if (const Shape* top = frame.topShape(at, g.seq))
                        for (const DrawnSeries& s : p.series)
                            overData = overData || (top->seq >= s.seqBegin && top->seq < s.seqEnd);
                }
            if (overData)
                cover(runOf[gi], "the data of plot " + p.plot->title);
        }
    }

    findLinesThroughText(frame, runs, faults);

    // Two texts that meet on a line with less than a space between them
    // (tick labels pushed together, a value against its label) read as one
    // word. A text starts where one of the frame's text calls put its pen.
    std::vector<TextCall> calls;
    textCallsOfLastFrame(calls);
    std::set<std::tuple<const ImDrawList*, long, long>> callStarts;
    for (const TextCall& call : calls)
        callStarts.emplace(call.list, std::lround(std::floor(call.pos.x)), std::lround(std::floor(call.pos.y)));
    std::vector<char> abutting(runs.size(), 0);
    for (size_t gi = 1; gi < frame.glyphs.size(); ++gi)
    {
        const Glyph& g = frame.glyphs[gi];
        const Glyph& p = frame.glyphs[gi - 1];
        if (g.vertical || p.vertical || g.list != p.list || std::fabs(g.lineTop - p.lineTop) >= 0.5f ||
            !callStarts.count({frame.lists[g.list], std::lround(g.penStart), std::lround(g.lineTop)}) ||
            g.visible.GetWidth() <= 0 || p.visible.GetWidth() <= 0)
            continue;
        const ImFontGlyph* space = p.font->FindGlyphNoFallback(' ');
        const float spaceW = (space ? space->AdvanceX : p.font->FontSize * 0.3f) * p.scale;
        const float gap = g.penStart - p.penEnd;
        const int run = runOf[gi] >= 0 ? runOf[gi] : runOf[gi - 1];
        if (gap > -2.0f && gap < spaceW - 0.5f && run >= 0 && !abutting[size_t(run)])
        {
            abutting[size_t(run)] = 1;
            const std::string before = runOf[gi - 1] >= 0 && runOf[gi - 1] != run ? runs[size_t(runOf[gi - 1])].run.text + "\" against \"" : "";
            const TextRun& r = runs[size_t(run)].run;
            faults.push_back({DrawFault::Abutting, before + r.text, r.window, r.bounds, gap});
        }
    }

    // Each axis that shows tick labels shows at least two of them: one label
    // gives a value but no scale. Counted from the texts drawn in the band
    // where its labels go, where the window shows that band whole.
    const auto windowOfList = windowsByList();
    for (const PlotDrawn& p : plots)
    {
        const auto w = windowOfList.find(p.plot->list);
        for (const Plot::DrawnAxisLabels& axis : p.plot->axes)
        {
            if (!axis.shown)
                continue;
            const ImRect band(axis.min, axis.max);
            if (w == windowOfList.end() || !w->second->InnerClipRect.Contains(band))
                continue;
            // Labels a few spaces apart make one run: its words are counted.
            int labels = 0;
            for (const Built& b : runs)
            {
                const ImVec2 c((b.run.bounds.min.x + b.run.bounds.max.x) / 2, (b.run.bounds.min.y + b.run.bounds.max.y) / 2);
                if (frame.glyphs[b.glyphs.front()].list != p.list || frame.glyphs[b.glyphs.front()].vertical || !band.Contains(c))
                    continue;
                std::istringstream words(b.run.text);
                for (std::string word; words >> word;)
                    ++labels;
            }
            if (labels < 2)
                faults.push_back({DrawFault::FewTickLabels, (axis.vertical ? "y axis of \"" : "x axis of \"") + p.plot->title,
                                  w->second->Name, {axis.min, axis.max}, float(labels)});
        }
    }

    // A series keeps clear of its plot's border where it ends inside the data
    // area; data running on past the border (a zoomed or scrolling view) is
    // cut there, not drawn against it.
    for (const PlotDrawn& p : plots)
    {
        const ImRect area(p.plot->area_min, p.plot->area_max);
        for (const DrawnSeries& s : p.series)
        {
            if (s.spans)
                continue; // a reference line across the plot
            ImRect ext(ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX));
            // Its own colour only: what a caller draws over the plot before
            // it ends (a button in its corner) falls in the last series' range.
            const auto sameRgb = [](const ImVec4& a, const ImVec4& b) {
                return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f && std::fabs(a.z - b.z) < 0.01f;
            };
            for (const Shape* shape : frame.shapesBetween(s.seqBegin, s.seqEnd))
                for (int k = 0; k < 3; ++k)
                    if (shape->c[k].w > 0.1f && sameRgb(shape->c[k], s.drawn))
                        ext.Add(shape->p[k]);
            if (ext.Min.x > ext.Max.x)
                continue;
            // A line's joins and fringe reach a few pixels past its points
            // (a sharp turn's mitre the most); data running on reaches further.
            const float beyond = 8.0f;
            float closest = FLT_MAX;
            if (ext.Min.x >= area.Min.x - beyond)
                closest = std::min(closest, ext.Min.x - area.Min.x);
            if (ext.Max.x <= area.Max.x + beyond)
                closest = std::min(closest, area.Max.x - ext.Max.x);
            if (ext.Min.y >= area.Min.y - beyond)
                closest = std::min(closest, ext.Min.y - area.Min.y);
            if (ext.Max.y <= area.Max.y + beyond)
                closest = std::min(closest, area.Max.y - ext.Max.y);
            if (closest < MIN_SERIES_MARGIN)
            {
                // Placed where the series is drawn; its plot's data area is the clip.
                DrawFault f{DrawFault::SeriesAtFrame, s.label + "\" of \"" + p.plot->title, "", {ext.Min, ext.Max}, closest};
                f.clip = {area.Min, area.Max};
                faults.push_back(f);
                break;
            }
        }
    }

    // A legend never covers data: no point of a series lies under its box
    // where the series is shown (inside its clip).
    for (const PlotDrawn& p : plots)
    {
        if (!p.plot->legend)
            continue;
        const ImRect box(ImVec2(p.plot->legend_min.x + 1, p.plot->legend_min.y + 1),
                         ImVec2(p.plot->legend_max.x - 1, p.plot->legend_max.y - 1));
        for (const DrawnSeries& s : p.series)
        {
            bool under = false;
            for (const Shape* shape : frame.shapesBetween(s.seqBegin, s.seqEnd))
            {
                const ImRect clip(shape->clip.x, shape->clip.y, shape->clip.z, shape->clip.w);
                for (int k = 0; k < 3 && !under; ++k)
                    under = shape->c[k].w > 0.1f && box.Contains(shape->p[k]) && clip.Contains(shape->p[k]);
                if (under)
                    break;
            }
            if (under)
            {
                faults.push_back({DrawFault::SeriesUnderLegend, s.label + "\" of \"" + p.plot->title, "",
                                  {p.plot->legend_min, p.plot->legend_max}, 0});
                break;
            }
        }
    }

    // Lines that carry meaning stand out from their plot and from each other.
    for (const PlotDrawn& p : plots)
    {
        const TestSupport::DrawRect where{p.plot->area_min, p.plot->area_max};
        for (size_t i = 0; i < p.series.size(); ++i)
        {
            const DrawnSeries& a = p.series[i];
            // A line drawn in stretches (broken at holes in its data) is one series.
            bool again = false;
            for (size_t j = 0; j < i; ++j)
                again = again || p.series[j].label == a.label;
            if (again)
                continue;
            const float c = contrast(a.color, a.background);
            if (c < MIN_GRAPHIC_CONTRAST)
                faults.push_back({DrawFault::FaintLine, a.label + "\" of \"" + p.plot->title, "", where, c});
            for (size_t j = 0; j < i; ++j)
            {
                const DrawnSeries& o = p.series[j];
                if (o.label == a.label)
                    continue;
                const float d = deltaE(a.color, o.color);
                if (d < MIN_SERIES_DELTA_E && a.marker == o.marker && a.dashed == o.dashed)
                    faults.push_back({DrawFault::AlikeSeries, o.label + "\" and \"" + a.label + "\" of \"" + p.plot->title,
                                      "", where, d});
            }
        }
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
                if (c >= MIN_GRAPHIC_CONTRAST)
                    seen = true;
            }
        if (!seen)
            faults.push_back({DrawFault::NoGlyphPixels, "", "", button, best});
    }
    return faults;
}

const char* const WEB_PAGE_SCRIPT = R"JS(
(function() {
  // Hit tests must see every element, also those that let the mouse through.
  var all = document.createElement("style");
  all.textContent = "* { pointer-events: auto !important; }";
  document.documentElement.appendChild(all);
  try {
    var view = {w: document.documentElement.clientWidth, h: document.documentElement.clientHeight};
    function rgba(text) {
      var m = /rgba?\(([^)]*)\)/.exec(text || "");
      if (!m) return [0, 0, 0, 0];
      var v = m[1].split(/[ ,\/]+/).filter(function(s) { return s.length; }).map(parseFloat);
      return [v[0] / 255, v[1] / 255, v[2] / 255, v.length > 3 ? v[3] : 1];
    }
    function opacity(el) {
      var o = 1;
      for (var e = el; e && e.nodeType === 1; e = e.parentElement) o *= parseFloat(getComputedStyle(e).opacity);
      return o;
    }
    var IMAGES = {IMG: 1, CANVAS: 1, VIDEO: 1, IFRAME: 1, OBJECT: 1, EMBED: 1, PICTURE: 1};
    function isImage(el) {
      return IMAGES[el.tagName] || (el instanceof SVGElement) || getComputedStyle(el).backgroundImage !== "none";
    }
    function describe(el) {
      return el.tagName.toLowerCase() + (el.id ? "#" + el.id : "") +
             (typeof el.className === "string" && el.className ? "." + el.className.split(" ")[0] : "");
    }
    // What is behind the text at a point, nearest first, down to the first
    // opaque layer or an image; and an element drawn over it there.
    function behind(parent, x, y) {
      var out = {layers: [], image: false, over: ""};
      if (x < 0 || y < 0 || x >= view.w || y >= view.h) return null;
      var stack = document.elementsFromPoint(x, y);
      var at = stack.indexOf(parent);
      if (at < 0) return null;
      for (var i = 0; i < at; ++i) {
        var e = stack[i];
        if (parent.contains(e) || e === all) continue;
        var c = rgba(getComputedStyle(e).backgroundColor);
        if (isImage(e) || c[3] * opacity(e) >= 0.5) { out.over = describe(e); break; }
      }
      var shadow = getComputedStyle(parent).textShadow;
      if (shadow && shadow !== "none") out.layers.push(rgba(shadow));
      for (var j = at; j < stack.length; ++j) {
        var el = stack[j];
        if (isImage(el)) { out.image = true; break; }
        var bg = rgba(getComputedStyle(el).backgroundColor);
        bg[3] *= opacity(el);
        if (bg[3] > 0) out.layers.push(bg);
        if (bg[3] >= 0.999) break;
      }
      return out;
    }
    // How far the box runs past what clips it that no scrolling shows.
    function cutOf(parent, box) {
      var sides = [["left", -1], ["right", 1], ["top", -1], ["bottom", 1]];
      for (var e = parent; e; e = e.parentElement) {
        var s = getComputedStyle(e);
        var isRoot = e === document.documentElement;
        var clips = {x: s.overflowX !== "visible", y: s.overflowY !== "visible"};
        if (!isRoot && !clips.x && !clips.y) continue;
        var r = isRoot ? {left: 0, top: 0} : e.getBoundingClientRect();
        var clip = isRoot ? {left: 0, top: 0, right: view.w, bottom: view.h}
                          : {left: r.left + e.clientLeft, top: r.top + e.clientTop,
                             right: r.left + e.clientLeft + e.clientWidth, bottom: r.top + e.clientTop + e.clientHeight};
        var scroller = isRoot ? document.scrollingElement || e : e;
        var body = document.body ? getComputedStyle(document.body) : s;
        for (var k = 0; k < 4; ++k) {
          var side = sides[k][0], axis = k < 2 ? "x" : "y";
          if (!isRoot && !clips[axis]) continue;
          var past = sides[k][1] * (box[side] - clip[side]);
          if (past <= 1) continue;
          var flow = axis === "x" ? s.overflowX : s.overflowY;
          if (isRoot) flow = (flow === "hidden" || (axis === "x" ? body.overflowX : body.overflowY) === "hidden") ? "hidden" : "auto";
          var pos = axis === "x" ? scroller.scrollLeft : scroller.scrollTop;
          var room = axis === "x" ? scroller.scrollWidth - scroller.clientWidth : scroller.scrollHeight - scroller.clientHeight;
          room = sides[k][1] > 0 ? room - pos : pos;
          if (!((flow === "auto" || flow === "scroll") && room >= past - 1))
            return describe(e) + " " + side;
        }
      }
      return "";
    }
    var runs = [];
    var walker = document.createTreeWalker(document.body || document.documentElement, NodeFilter.SHOW_TEXT);
    var range = document.createRange();
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
      var parent = node.parentElement;
      if (!parent || !node.data.trim() || /^(SCRIPT|STYLE|NOSCRIPT|TITLE)$/.test(parent.tagName)) continue;
      var ps = getComputedStyle(parent);
      var colour = rgba(ps.color);
      colour[3] *= opacity(parent);
      if (ps.visibility !== "visible" || colour[3] <= 0.01) continue;
      // One run a line: characters grouped by where they stand.
      var line = null, text = node.data, n = Math.min(text.length, 4000);
      var finish = function() {
        if (line && line.text.trim()) runs.push(line);
        line = null;
      };
      for (var i = 0; i < n; ++i) {
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        var r = range.getBoundingClientRect();
        if (r.width <= 0 && r.height <= 0) continue;
        if (line && Math.abs(r.top - line.box.top) > 1) finish();
        if (!line) line = {text: "", box: {left: r.left, top: r.top, right: r.right, bottom: r.bottom}, glyphs: [],
                           parent: parent, colour: colour, px: parseFloat(ps.fontSize)};
        line.text += text[i];
        if (text[i].trim()) {
          line.box.left = Math.min(line.box.left, r.left); line.box.right = Math.max(line.box.right, r.right);
          line.box.top = Math.min(line.box.top, r.top); line.box.bottom = Math.max(line.box.bottom, r.bottom);
          line.glyphs.push([(r.left + r.right) / 2, (r.top + r.bottom) / 2]);
        }
      }
      finish();
    }
    var out = runs.map(function(l) {
      var g = l.glyphs, picks = [g[0], g[Math.floor(g.length / 2)], g[g.length - 1]];
      var samples = [];
      picks.forEach(function(p) { var b = behind(l.parent, p[0], p[1]); if (b) samples.push(b); });
      var cut = cutOf(l.parent, l.box);
      var ps = getComputedStyle(l.parent);
      if (!cut && (ps.overflowX === "hidden" || ps.overflowX === "clip") && l.parent.scrollWidth > l.parent.clientWidth + 1)
        cut = describe(l.parent) + " clips its text";
      return {text: l.text.trim(), box: [l.box.left, l.box.top, l.box.right, l.box.bottom], colour: l.colour,
              px: l.px, samples: samples, cut: cut, element: describe(l.parent)};
    });
    return JSON.stringify({view: [view.w, view.h], runs: out});
  } finally {
    all.remove();
  }
})()
)JS";

std::vector<DrawFault> checkWebPage(const std::string& listing, const std::string& name, ImVec2 view)
{
    using nlohmann::json;
    std::vector<DrawFault> faults;
    const json page = json::parse(listing, nullptr, false);
    if (!page.is_object() || !page.contains("runs") || !page["runs"].is_array())
    {
        faults.push_back({DrawFault::Covered, "the page listed nothing readable: " + listing.substr(0, 200), name, {}, 0});
        return faults;
    }
    const auto colourOf = [](const json& v) {
        return v.is_array() && v.size() == 4 ? ImVec4(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>())
                                             : ImVec4(0, 0, 0, 0);
    };
    struct Run
    {
        std::string text;
        ImRect box;
    };
    std::vector<Run> runs;
    for (const json& r : page["runs"])
    {
        const json& b = r["box"];
        Run run{r.value("text", ""), ImRect(b[0].get<float>() + view.x, b[1].get<float>() + view.y,
                                            b[2].get<float>() + view.x, b[3].get<float>() + view.y)};
        const DrawRect where{run.box.Min, run.box.Max};
        const std::string cut = r.value("cut", "");
        if (!cut.empty())
            faults.push_back({DrawFault::Cut, run.text + "\" by \"" + cut, name, where, 0});
        const ImVec4 text = colourOf(r["colour"]);
        std::vector<float> contrasts;
        std::string above;
        for (const json& sample : r["samples"])
        {
            if (above.empty())
                above = sample.value("over", "");
            // Layers nearest first: composite from the bottom up, over the
            // view's white or, over an image, over each of black and white.
            std::vector<ImVec4> bases = {ImVec4(1, 1, 1, 1)};
            if (sample.value("image", false))
                bases = {ImVec4(0, 0, 0, 1), ImVec4(1, 1, 1, 1)};
            float worst = 21;
            for (ImVec4 bg : bases)
            {
                const json& layers = sample["layers"];
                for (size_t i = layers.size(); i-- > 0;)
                    bg = over(bg, colourOf(layers[i]));
                worst = std::min(worst, contrast(over(bg, text), bg));
            }
            contrasts.push_back(worst);
        }
        if (!contrasts.empty())
        {
            std::sort(contrasts.begin(), contrasts.end());
            const float c = contrasts[contrasts.size() / 2];
            const float needed = r.value("px", 0.0f) >= LARGE_TEXT_PIXELS ? MIN_LARGE_TEXT_CONTRAST : MIN_TEXT_CONTRAST;
            if (c < needed)
                faults.push_back({DrawFault::LowContrast, run.text, name, where, c});
        }
        if (!above.empty())
            faults.push_back({DrawFault::Covered, run.text + "\" under \"" + above, name, where, 0});
        runs.push_back(std::move(run));
    }
    // Text over other text: lines of one block stand apart, so boxes that
    // share more than a sliver belong to texts drawn on each other.
    for (size_t i = 0; i < runs.size(); ++i)
        for (size_t j = 0; j < i; ++j)
        {
            const ImRect &a = runs[i].box, &b = runs[j].box;
            const float by = std::max(2.0f, 0.25f * std::min(a.GetHeight(), b.GetHeight()));
            if (overlaps(a, b, by))
                faults.push_back({DrawFault::Covered, runs[j].text + "\" under \"" + runs[i].text, name,
                                  {b.Min, b.Max}, 0});
        }
    return faults;
}

size_t countFaults(const std::vector<DrawFault>& faults, DrawFault::Kind kind)
{
    return size_t(std::count_if(faults.begin(), faults.end(), [kind](const DrawFault& f) { return f.kind == kind; }));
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
