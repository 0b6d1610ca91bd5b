// The text a rendered frame drew, read back from its draw lists: every glyph
// quad is matched to its character through the font atlas (a glyph cut by
// its clip rectangle has other texture coordinates and does not count), and
// glyphs that follow each other's advance (at most one space between them)
// on one line form a run: one drawn text item (two spaces in a row split it).
#pragma once

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tltest {

struct DrawnRun
{
    std::string text;
    ImVec2      min{FLT_MAX, FLT_MAX};
    ImVec2      max{-FLT_MAX, -FLT_MAX};
    ImU32       colour = 0;
    bool        insideClip = true; // every glyph inside its clip rectangle and the display
};

inline void appendUtf8(std::string& out, unsigned c)
{
    if(c < 0x80)
        out += char(c);
    else if(c < 0x800)
    {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    }
    else
    {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The runs of the last rendered frame (call between frames).
inline std::vector<DrawnRun> drawnTextRuns(const ImDrawData* data = ImGui::GetDrawData())
{
    struct Known
    {
        const ImFont*      font;
        const ImFontGlyph* glyph;
    };
    std::map<std::pair<float, float>, Known> glyphs; // by the top-left texture coordinate
    for(const ImFont* font : ImGui::GetIO().Fonts->Fonts)
        for(const ImFontGlyph& g : font->Glyphs)
            if(g.Visible)
                glyphs.emplace(std::make_pair(g.U0, g.V0), Known{font, &g});
    std::vector<DrawnRun> runs;
    if(!data || !data->Valid)
        return runs;
    const ImVec2 displayMin = data->DisplayPos;
    const ImVec2 displayMax(data->DisplayPos.x + data->DisplaySize.x, data->DisplayPos.y + data->DisplaySize.y);
    for(int l = 0; l < data->CmdListsCount; ++l)
    {
        const ImDrawList* list = data->CmdLists[l];
        for(const ImDrawCmd& cmd : list->CmdBuffer)
        {
            if(cmd.UserCallback)
                continue;
            DrawnRun run;
            Known    last{};
            float    lastPen = 0, lastTop = 0, lastScale = 1;
            auto     flush = [&] {
                if(!run.text.empty())
                    runs.push_back(run);
                run = DrawnRun();
            };
            // A glyph is one quad: indices a, a+1, a+2, a, a+2, a+3; any
            // other primitive is a list of triangles, so steps of 3 stay aligned.
            const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset;
            for(unsigned i = 0; i + 3 <= cmd.ElemCount;)
            {
                const unsigned a    = cmd.VtxOffset + idx[i];
                const bool     quad = i + 6 <= cmd.ElemCount && idx[i + 1] == idx[i] + 1 && idx[i + 2] == idx[i] + 2 &&
                                  idx[i + 3] == idx[i] && idx[i + 4] == idx[i] + 2 && idx[i + 5] == idx[i] + 3;
                Known known{};
                if(quad)
                {
                    const ImDrawVert& v0 = list->VtxBuffer[int(a)];
                    const ImDrawVert& v2 = list->VtxBuffer[int(a + 2)];
                    auto              g  = glyphs.find({v0.uv.x, v0.uv.y});
                    if(g != glyphs.end() && g->second.glyph->U1 == v2.uv.x && g->second.glyph->V1 == v2.uv.y)
                        known = g->second;
                }
                if(!known.glyph)
                {
                    flush();
                    i += 3;
                    continue;
                }
                const ImDrawVert&  v0    = list->VtxBuffer[int(a)];
                const ImDrawVert&  v2    = list->VtxBuffer[int(a + 2)];
                const ImFontGlyph& glyph = *known.glyph;
                const float        h     = glyph.Y1 - glyph.Y0;
                const float        scale = h > 0 ? (v2.pos.y - v0.pos.y) / h : 1.0f;
                const float        pen   = v0.pos.x - glyph.X0 * scale;
                const float        top   = v0.pos.y - glyph.Y0 * scale;
                if(!run.text.empty())
                {
                    // Where this glyph's pen stands after the last glyph's
                    // advance: nothing or one space of that font between
                    // (the same text), or more (another item: item spacing
                    // is two spaces or more).
                    const ImFontGlyph* space = last.font->FindGlyphNoFallback(' ');
                    const float        unit  = space ? space->AdvanceX * lastScale : 0.0f;
                    const float        gap   = pen - (lastPen + last.glyph->AdvanceX * lastScale);
                    const float        count = unit > 0 ? std::round(gap / unit) : 0.0f;
                    const bool         same  = known.font == last.font && std::abs(top - lastTop) < 0.5f &&
                                      std::abs(gap - count * unit) < 0.5f && count >= 0 && count <= 1;
                    if(!same)
                        flush();
                    else
                        run.text.append(size_t(count), ' ');
                }
                appendUtf8(run.text, glyph.Codepoint);
                run.colour = v0.col;
                run.min    = ImVec2(std::min(run.min.x, v0.pos.x), std::min(run.min.y, v0.pos.y));
                run.max    = ImVec2(std::max(run.max.x, v2.pos.x), std::max(run.max.y, v2.pos.y));
                const ImVec4& clip = cmd.ClipRect;
                if(v0.pos.x < clip.x || v0.pos.y < clip.y || v2.pos.x > clip.z || v2.pos.y > clip.w ||
                   v0.pos.x < displayMin.x || v0.pos.y < displayMin.y || v2.pos.x > displayMax.x ||
                   v2.pos.y > displayMax.y)
                    run.insideClip = false;
                last      = known;
                lastPen   = pen;
                lastTop   = top;
                lastScale = scale;
                i += 6;
            }
            flush();
        }
    }
    return runs;
}

// The run that reads exactly `text` (one drawn item); null when none does.
inline const DrawnRun* findDrawnRun(const std::vector<DrawnRun>& runs, const std::string& text)
{
    for(const DrawnRun& run : runs)
        if(run.text == text)
            return &run;
    return nullptr;
}

// Pixels of a frame (RGBA, top row first) inside the run's box that stand
// out from the box's commonest colour: the ink its glyphs made.
inline int inkPixels(const std::vector<uint8_t>& rgba, int width, int height, const DrawnRun& run)
{
    const int x0 = std::max(0, int(run.min.x)), y0 = std::max(0, int(run.min.y));
    const int x1 = std::min(width, int(std::ceil(run.max.x))), y1 = std::min(height, int(std::ceil(run.max.y)));
    std::map<uint32_t, int> counts;
    for(int y = y0; y < y1; ++y)
        for(int x = x0; x < x1; ++x)
        {
            const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            ++counts[uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]];
        }
    if(counts.empty())
        return 0;
    const uint32_t background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    int ink = 0;
    for(const auto& [colour, n] : counts)
    {
        const int d = std::abs(int(colour >> 16) - int(background >> 16)) +
                      std::abs(int((colour >> 8) & 0xFF) - int((background >> 8) & 0xFF)) +
                      std::abs(int(colour & 0xFF) - int(background & 0xFF));
        if(d > 90)
            ink += n;
    }
    return ink;
}

} // namespace tltest
