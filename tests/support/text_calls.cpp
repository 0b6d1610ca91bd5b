/*
 * Catches each ImFont::RenderText call, stores its arguments and text, and passes it on to the
 * font library. The store is one static object holding the calls of a single context and frame.
 * textCallsOfLastFrame copies them out while that context is current and its frame count
 * unchanged, so before the next NewFrame. droppedGlyphs then replays one copy's layout against its
 * clip, without touching the store.
 */
#include "support/text_calls.h"

#include <imgui_internal.h>

#include <dlfcn.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace TestSupport {
namespace {

// Kept without allocating once warm: a test may count a frame's allocations.
struct Stored : TextPlace
{
    // Offsets rather than pointers, since appending to the text may move its characters.
    size_t begin, end; // in `text`
};

struct Calls
{
    const ImGuiContext* context = nullptr;
    int frame = -1;
    bool seen = false;
    std::vector<Stored> calls;
    std::string text;
};

Calls& calls()
{
    static Calls c = [] {
        Calls made;
        made.calls.reserve(8192);
        made.text.reserve(1 << 18);
        return made;
    }();
    return c;
}

void record(const ImFont* font, ImDrawList* list, float size, ImVec2 pos, const ImVec4& clip, const char* begin,
            const char* end, float wrap)
{
    const ImGuiContext* context = ImGui::GetCurrentContext();
    if (!context || !begin)
        return;
    Calls& c = calls();
    c.seen = true;
    const int frame = ImGui::GetFrameCount();
    // The first text of a new frame or context empties the store; clear keeps the capacity for
    // reuse.
    if (c.context != context || c.frame != frame)
    {
        c.context = context;
        c.frame = frame;
        c.calls.clear();
        c.text.clear();
    }
    if (!end)
        end = begin + std::strlen(begin);
    const size_t at = c.text.size();
    c.text.append(begin, end);
    c.calls.push_back({{font, list, size, pos, clip, wrap}, at, c.text.size()});
}

} // namespace

bool textCallsOfLastFrame(std::vector<TextCall>& out)
{
    const Calls& c = calls();
    out.clear();
    // After a frame without text the store still holds an older frame's calls; the frame number
    // keeps them out.
    if (c.context == ImGui::GetCurrentContext() && c.frame == ImGui::GetFrameCount())
        for (const Stored& k : c.calls)
            out.push_back({k, c.text.substr(k.begin, k.end - k.begin)});
    return c.seen;
}

std::vector<DroppedText> droppedGlyphs(const TextCall& call)
{
    std::vector<DroppedText> out;
    const ImFont& font = *call.font;
    const float scale = call.size / font.FontSize;
    const float lineHeight = font.FontSize * scale;
    const ImVec4& clip = call.clip;
    const float startX = std::floor(call.pos.x);
    float x = startX;
    float y = std::floor(call.pos.y);
    const char* s = call.text.data();
    const char* const end = s + call.text.size();
    const bool wraps = call.wrap > 0.0f;
    const char* wrapEnd = nullptr;

    DroppedText line{};
    DroppedText lastDrawn{};
    bool lineDrawn = false;
    bool anyDrawn = false;
    auto closeLine = [&] {
        // A line with no glyph drawn is not reported, even if all its ink fell outside the clip.
        if (lineDrawn && (line.left > 0 || line.right > 0))
            out.push_back(line);
        line = DroppedText{};
        lineDrawn = false;
    };
    while (s < end)
    {
        if (wraps)
        {
            if (!wrapEnd)
            {
                wrapEnd = font.CalcWordWrapPositionA(scale, s, end, call.wrap - (x - startX));
                if (wrapEnd == s)
                    ++wrapEnd; // nothing fits: one character is shown all the same
            }
            if (s >= wrapEnd)
            {
                closeLine();
                x = startX;
                y += lineHeight;
                wrapEnd = nullptr;
                // The blanks at a wrap and one newline after them are swallowed: when "ab \ncd" is
                // broken after b, cd starts one line down, not two.
                while (s < end && (*s == ' ' || *s == '\t'))
                    ++s;
                if (s < end && *s == '\n')
                    ++s;
                continue;
            }
        }
        unsigned c = (unsigned char)*s;
        if (c < 0x80)
            ++s;
        else
            s += ImTextCharFromUtf8(&c, s, end);
        if (c == 0)
            break;
        if (c < 32)
        {
            if (c == '\n')
            {
                closeLine();
                x = startX;
                y += lineHeight;
                continue;
            }
            if (c == '\r')
                continue;
        }
        const ImFontGlyph* glyph = font.FindGlyph((ImWchar)c);
        if (!glyph)
            continue;
        if (glyph->Visible)
        {
            const float x1 = x + glyph->X0 * scale, x2 = x + glyph->X1 * scale;
            if (y > clip.w)
            {
                // Below the clip the font stops laying out: the rest is not drawn.
                if (anyDrawn)
                {
                    // The last line drawn may already be listed for glyphs lost at a side; it is
                    // then marked instead of listed twice.
                    if (out.empty() || out.back().firstDrawn.x != lastDrawn.firstDrawn.x ||
                        out.back().firstDrawn.y != lastDrawn.firstDrawn.y)
                        out.push_back(lastDrawn);
                    out.back().below = true;
                    // Measured to the bottom of the first line left out: with its top at 110, a
                    // line height of 20 and the clip ending at 100, this is 30.
                    out.back().belowBy = y + lineHeight - clip.w;
                }
                break;
            }
            // Sideways, only glyphs wholly outside count as dropped. With clip.z at 100, one from
            // 102 to 109 makes right 9, while one from 96 to 103 counts as drawn.
            if (x1 > clip.z)
                line.right = std::max(line.right, x2 - clip.z);
            else if (x2 < clip.x)
                line.left = std::max(line.left, clip.x - x1);
            else if (!lineDrawn)
            {
                lineDrawn = anyDrawn = true;
                line.firstDrawn = ImVec2(x, y);
                line.codepoint = c;
                lastDrawn = DroppedText{};
                lastDrawn.firstDrawn = line.firstDrawn;
                lastDrawn.codepoint = c;
            }
        }
        x += glyph->AdvanceX * scale;
    }
    // Text that ends without a newline leaves its last line open.
    closeLine();
    return out;
}

} // namespace TestSupport

// Stands in front of the library's own: every caller in the program reaches
// the font through the dynamic linker, so this sees each text with the clip
// it is drawn with, then lets the library draw it unchanged.
void ImFont::RenderText(ImDrawList* draw_list, float size, ImVec2 pos, ImU32 col, const ImVec4& clip_rect,
                        const char* text_begin, const char* text_end, float wrap_width, bool cpu_fine_clip) const
{
    using Original = void (*)(const ImFont*, ImDrawList*, float, ImVec2, ImU32, const ImVec4&, const char*,
                              const char*, float, bool);
    static const Original original = [] {
        // The mangled name spells out the parameter types, so a library whose RenderText takes
        // others has no such symbol and the program stops here. The member is called as a plain
        // function with the font as first argument.
        void* f = dlsym(RTLD_NEXT, "_ZNK6ImFont10RenderTextEP10ImDrawListf6ImVec2jRK6ImVec4PKcS7_fb");
        if (!f)
        {
            std::fprintf(stderr, "the font's own RenderText was not found: %s\n", dlerror());
            std::abort();
        }
        return reinterpret_cast<Original>(f);
    }();
    TestSupport::record(this, draw_list, size, pos, clip_rect, text_begin, text_end, wrap_width);
    original(this, draw_list, size, pos, col, clip_rect, text_begin, text_end, wrap_width, cpu_fine_clip);
}
