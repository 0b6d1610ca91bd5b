// Every text ImGui lays out in a frame, caught on its way to the font. The
// draw lists keep only the glyphs that fall inside the clip, so a text cut
// exactly between two glyphs, or at a space, looks whole there; the check
// lays each call out again and sees what was left out.
#pragma once

#include <imgui.h>

#include <string>
#include <vector>

struct ImGuiContext;

namespace TestSupport {

// Where and how a text is laid out: the font's arguments but the text.
struct TextPlace
{
    const ImFont* font;
    const ImDrawList* list;
    float size;
    ImVec2 pos;
    ImVec4 clip;
    float wrap;
};

struct TextCall : TextPlace
{
    std::string text;
};

// Where a call's layout left glyphs out that carry ink.
struct DroppedText
{
    ImVec2 firstDrawn;     // pen position and line top of the first glyph drawn on a line with a dropped one
    unsigned codepoint;    // that drawn glyph
    float left = 0, right = 0; // how far dropped glyphs reach past the clip on each side (0: none)
    bool below = false;    // whole lines below the clip were left out
    float belowBy = 0;
};

// The text calls of the current context's last rendered frame (call after
// ImGui::Render()). False when none was ever caught: the stand-in in front
// of the library's font is not in place, and the check cannot see them.
bool textCallsOfLastFrame(std::vector<TextCall>& out);
// Lays a call out as the font does and lists its lines that lost glyphs.
std::vector<DroppedText> droppedGlyphs(const TextCall& call);

} // namespace TestSupport
