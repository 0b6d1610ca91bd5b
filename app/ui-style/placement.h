// Cursor placement helpers: centre an item or a text in an area.
#pragma once

#include <imgui.h>

#include <string>

// Moves the cursor so an item of `item` size is centred in `area` (from the
// current cursor position).
void setCursorToCenterItem(ImVec2 item, ImVec2 area);
void setCursorToCenterItemX(float itemWidth, float availableWidth);
void setCursorToCenterItemY(float itemHeight, float availableHeight);

// The same for a text; with `truncate`, a text wider than the region is
// placed at the region's left edge instead of left of it.
void setCursorToCenterText(const char* text, ImVec2 region, bool truncate);
void setCursorToCenterTextX(const char* text, float width, bool truncate);
// Moves the cursor down so one line of `sampleText` is centred in a row.
void setCursorToCenterTextY(const char* sampleText, float rowHeight);

// `text` shortened with "..." so that it fits `width` pixels in the current
// font; the text itself when it fits.
std::string truncateWithEllipsis(const std::string& text, float width);
