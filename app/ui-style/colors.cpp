/*
 * Compares and scales ImVec4 colours component by component.
 */
#include "app/ui-style/colors.h"

bool isPlaceholderColor(const ImVec4& c)
{
    // Exact float comparison: it matches copies of the constant, not merely similar colours.
    return c.x == PLACEHOLDER_COLOR.x && c.y == PLACEHOLDER_COLOR.y && c.z == PLACEHOLDER_COLOR.z
        && c.w == PLACEHOLDER_COLOR.w;
}

ImVec4 adjustColor_darker(const ImVec4& c, float factor)
{
    return ImVec4(c.x * factor, c.y * factor, c.z * factor, c.w);
}

ImVec4 adjustColor_lighter(const ImVec4& c, float factor)
{
    return adjustColor_darker(c, factor);
}
