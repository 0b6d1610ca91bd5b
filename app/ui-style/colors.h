// Named colours of the interface (RGBA in 0..1) and colour arithmetic.
#pragma once

#include <imgui.h>

inline ImVec4 rgba255(int r, int g, int b, int a = 255)
{
    return ImVec4(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

inline const ImVec4 RED = rgba255(232, 70, 70);
// Dark enough for a line or glyph on white (4.2:1).
inline const ImVec4 GREEN = rgba255(46, 139, 87);
inline const ImVec4 BLUE = rgba255(46, 141, 209);
inline const ImVec4 YELLOW = rgba255(245, 212, 2);
inline const ImVec4 ORANGE = rgba255(247, 140, 69);
inline const ImVec4 LIGHT_BLUE = rgba255(64, 150, 179);
inline const ImVec4 DARK_BLUE = rgba255(0, 69, 92);
inline const ImVec4 DARK_RED = rgba255(139, 0, 0);
inline const ImVec4 DARK_YELLOW = rgba255(246, 190, 0);
inline const ImVec4 MID_GREY = rgba255(209, 209, 209);
// Text on the grey stripes of a table (231) still reads at 5:1.
inline const ImVec4 DARK_GREY = rgba255(96, 96, 96);
// A lamp that is off: 3:1 and more on every row and panel of the theme.
inline const ImVec4 UNLIT_GREY = rgba255(120, 120, 120);
inline const ImVec4 LIGHT_GREY = rgba255(246, 246, 246);
inline const ImVec4 WHITE = rgba255(255, 255, 255);
inline const ImVec4 BLACK = rgba255(0, 0, 0);
// RED reads at 3.6:1 on the light panels: text in red takes this one (5.7:1, 5:1 on a stripe).
inline const ImVec4 COLOR_ERROR = rgba255(190, 30, 30);
// The same for a warning in amber and a good state in green (4.9:1 and 5.8:1 on the light panels).
inline const ImVec4 COLOR_WARNING_TEXT = rgba255(140, 100, 0);
inline const ImVec4 COLOR_GOOD_TEXT = rgba255(30, 110, 60);
// A warning's glyph and a notice's border: 3:1 on every row and panel of the
// theme (3.3:1 on a selected row, 4.1:1 on the window); the bright amber read 1.9:1.
inline const ImVec4 COLOR_WARNING = rgba255(168, 106, 0);
inline const ImVec4 MAGENTA = rgba255(255, 0, 255);
inline const ImVec4 TEAL = rgba255(9, 176, 165);
inline const ImVec4 BRIGHT_GREEN = rgba255(0, 255, 0);
// Style classes treat this value as "no colour set": it is never pushed.
inline const ImVec4 PLACEHOLDER_COLOR = rgba255(128, 114, 55, 0);

bool isPlaceholderColor(const ImVec4& color);

// Red, green and blue multiplied by the factor, alpha kept. Both names are in
// use; a factor below 1 darkens in either case.
ImVec4 adjustColor_darker(const ImVec4& color, float factor);
ImVec4 adjustColor_lighter(const ImVec4& color, float factor);
