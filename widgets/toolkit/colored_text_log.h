// A text log with a colour per character (5-bit palette index), selection
// and copy: the raw byte monitor and the packet tools.
#pragma once

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace Widget {

class ColoredTextLog
{
public:
    static constexpr int PALETTE_SIZE = 32;
    // A character and its palette index (low 5 bits).
    struct Glyph
    {
        char c;
        uint8_t color;
    };
    using Line = std::vector<Glyph>;
    struct Position
    {
        size_t line = 0;
        size_t column = 0;
        bool operator<(const Position& o) const { return line < o.line || (line == o.line && column < o.column); }
        bool operator==(const Position& o) const { return line == o.line && column == o.column; }
    };

    // Lines kept by default: a few megabytes, many minutes of traffic.
    static constexpr size_t DEFAULT_MAX_LINES = 100000;

    ColoredTextLog();

    // Beyond `maxLines` lines the oldest are dropped (at least one is kept).
    void setMaxLines(size_t maxLines);
    size_t maxLines() const { return m_maxLines; }

    void newLine();
    void reserve(size_t characters);
    // Drops '\r', starts a new line at each '\n', shows other unprintable
    // bytes as '.'. The colour index is taken modulo the palette size.
    void append(uint8_t color, const char* begin, const char* end);
    void appendFormatted(uint8_t color, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
    void clear();

    // Draws the log in a child region; drag selects, Ctrl+C copies.
    void draw(const char* id, ImVec2 size = ImVec2(0, 0));

    const std::deque<Line>& lines() const { return m_lines; }
    std::string lineText(size_t line) const;
    std::array<ImVec4, PALETTE_SIZE>& palette() { return m_palette; }
    ImVec4 background = ImVec4(15 / 255.0f, 15 / 255.0f, 15 / 255.0f, 1.0f);

    // Selection from `a` to `b` (either order), clamped to the text.
    void setSelection(Position a, Position b);
    bool hasSelection() const { return m_hasSelection; }
    // The selected text, lines joined with '\n'.
    std::string selectedText() const;

private:
    Position clamp(Position p) const;
    void     trim();
    void     noteWidth() { m_widest = std::max(m_widest, m_lines.back().size()); }

    std::deque<Line> m_lines;
    size_t m_maxLines = DEFAULT_MAX_LINES;
    size_t m_widest = 0; // longest line since the last clear (the scroll width)
    std::array<ImVec4, PALETTE_SIZE> m_palette;
    bool m_hasSelection = false;
    Position m_selStart;
    Position m_selEnd;
    bool m_dragging = false;
    bool m_scrollToBottom = false;
    std::string m_runText; // reused while drawing
};

} // namespace Widget
