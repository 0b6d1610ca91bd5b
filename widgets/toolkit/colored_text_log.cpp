/*
 * Stores coloured characters as a bounded deque of lines and draws the visible rows by hand, with
 * mouse selection and copying. Text goes to the last line, so the deque must hold at least one
 * line at all times. When old lines drop off the front, the selection is shifted with its text.
 * Each stored byte is one column, and drawing and hit testing use a single character width, so
 * both depend on a monospace font. Nothing here takes a lock.
 */
#include "widgets/toolkit/colored_text_log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace Widget {

ColoredTextLog::ColoredTextLog()
{
    m_palette.fill(ImVec4(127 / 255.0f, 127 / 255.0f, 127 / 255.0f, 1.0f));
    m_lines.emplace_back();
}

void ColoredTextLog::setMaxLines(size_t maxLines)
{
    // Zero becomes 1, so the last line that append() writes to survives trimming.
    m_maxLines = std::max<size_t>(1, maxLines);
    trim();
}

// The selection moves with its text and is dropped once its start is gone.
void ColoredTextLog::trim()
{
    while (m_lines.size() > m_maxLines)
    {
        m_lines.pop_front();
        if (m_selStart.line == 0)
        {
            m_hasSelection = false;
            m_dragging = false;
            m_selStart = m_selEnd = Position();
        }
        else
        {
            --m_selStart.line;
            --m_selEnd.line;
        }
    }
}

void ColoredTextLog::newLine()
{
    m_lines.emplace_back();
    trim();
    m_scrollToBottom = true;
}

void ColoredTextLog::reserve(size_t characters)
{
    m_lines.back().reserve(m_lines.back().size() + characters);
}

void ColoredTextLog::append(uint8_t color, const char* begin, const char* end)
{
    if (!begin || !end || end < begin)
        return;
    // 35 becomes 3; draw() indexes the palette with the stored value unchecked.
    const uint8_t index = color % PALETTE_SIZE;
    for (const char* p = begin; p < end; ++p)
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\r')
            continue;
        if (c == '\n')
        {
            // noteWidth() looks at the last line only, so the finished line has to be measured
            // before the next one is added.
            noteWidth();
            m_lines.emplace_back();
            trim();
            continue;
        }
        // One byte gives one column, so a two-byte UTF-8 character shows as two dots and a tab as
        // one.
        const char shown = (c < 0x20 || c >= 0x7F) ? '.' : static_cast<char>(c);
        m_lines.back().push_back({shown, index});
    }
    noteWidth();
    m_scrollToBottom = true;
}

void ColoredTextLog::appendFormatted(uint8_t color, const char* fmt, ...)
{
    // Most texts are a few characters: format on the stack, the heap only
    // for long ones (this runs per byte of traffic).
    char    local[256];
    va_list args;
    va_start(args, fmt);
    // vsnprintf uses up the list it is given; args must stay unread for the second pass into the
    // heap buffer.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(local, sizeof(local), fmt, copy);
    va_end(copy);
    // n leaves out the terminator and is the full length even when the output was cut: 255
    // characters fit in local, 256 need a buffer of 257. Zero or an error adds nothing.
    if (n > 0 && static_cast<size_t>(n) < sizeof(local))
        append(color, local, local + n);
    else if (n > 0)
    {
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
        append(color, buffer.data(), buffer.data() + n);
    }
    va_end(args);
}

void ColoredTextLog::clear()
{
    m_lines.clear();
    m_lines.emplace_back();
    m_widest = 0;
    m_hasSelection = false;
    m_dragging = false;
    m_selStart = m_selEnd = Position();
}

std::string ColoredTextLog::lineText(size_t line) const
{
    std::string text;
    if (line >= m_lines.size())
        return text;
    text.reserve(m_lines[line].size());
    for (const auto& g : m_lines[line])
        text.push_back(g.c);
    return text;
}

ColoredTextLog::Position ColoredTextLog::clamp(Position p) const
{
    // With three lines, the last 10 characters long, (7, 2) becomes (2, 10). A column equal to the
    // length is allowed: it is the place after the last character.
    if (p.line >= m_lines.size())
    {
        p.line = m_lines.size() - 1;
        p.column = m_lines.back().size();
    }
    p.column = std::min(p.column, m_lines[p.line].size());
    return p;
}

void ColoredTextLog::setSelection(Position a, Position b)
{
    a = clamp(a);
    b = clamp(b);
    if (b < a)
        std::swap(a, b);
    m_selStart = a;
    m_selEnd = b;
    m_hasSelection = !(a == b);
}

std::string ColoredTextLog::selectedText() const
{
    std::string text;
    if (!m_hasSelection)
        return text;
    // The end column is excluded: with "abc" and "def", (0, 1) to (1, 2) gives "bc", a line break
    // and "de".
    for (size_t line = m_selStart.line; line <= m_selEnd.line && line < m_lines.size(); ++line)
    {
        const size_t from = line == m_selStart.line ? m_selStart.column : 0;
        const size_t to = line == m_selEnd.line ? m_selEnd.column : m_lines[line].size();
        for (size_t c = from; c < to && c < m_lines[line].size(); ++c)
            text.push_back(m_lines[line][c].c);
        if (line != m_selEnd.line)
            text.push_back('\n');
    }
    return text;
}

void ColoredTextLog::draw(const char* id, ImVec2 size)
{
    ImGui::PushStyleColor(ImGuiCol_ChildBg, background);
    const bool visible = ImGui::BeginChild(id, size, false, ImGuiWindowFlags_HorizontalScrollbar);
    ImGui::PopStyleColor();
    // ImGui wants EndChild() even when BeginChild() returns false. m_scrollToBottom stays set for
    // the next visible frame.
    if (!visible)
    {
        ImGui::EndChild();
        return;
    }
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const float lineHeight = ImGui::GetTextLineHeight();
    const float charWidth = ImGui::CalcTextSize("M").x; // the log is drawn in a monospace font
    // This moves with scrolling, so mouse positions relative to it count from the first line of
    // the log, not the first visible one.
    const ImVec2 origin = ImGui::GetCursorScreenPos();

    auto positionAt = [&](ImVec2 mouse) {
        Position p;
        const float y = std::max(0.0f, mouse.y - origin.y);
        const float x = std::max(0.0f, mouse.x - origin.x);
        p.line = static_cast<size_t>(y / lineHeight);
        // Adding a half picks the nearest gap between characters: at a width of 8, x = 11 gives
        // column 1 and x = 13 gives 2.
        p.column = static_cast<size_t>(x / charWidth + 0.5f);
        return clamp(p);
    };

    if (ImGui::IsWindowHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Left))
    {
        m_dragging = true;
        m_selStart = m_selEnd = positionAt(ImGui::GetMousePos());
        m_hasSelection = false;
    }
    if (m_dragging)
    {
        if (ImGui::IsMouseDown(ImGuiMouseButton_Left))
        {
            const Position anchor = m_selStart;
            setSelection(anchor, positionAt(ImGui::GetMousePos()));
            if (positionAt(ImGui::GetMousePos()) < anchor)
                m_selEnd = anchor; // keep the anchor as one end
        }
        else
            m_dragging = false;
    }
    if (m_hasSelection && ImGui::IsWindowFocused() && ImGui::GetIO().KeyCtrl
        && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_C)))
        ImGui::SetClipboardText(selectedText().c_str());

    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(m_lines.size()), lineHeight);
    const ImU32 selectionColor = ImGui::GetColorU32(ImGuiCol_TextSelectedBg);
    while (clipper.Step())
    {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i)
        {
            const Line& line = m_lines[static_cast<size_t>(i)];
            const ImVec2 rowStart(origin.x, origin.y + i * lineHeight);
            if (m_hasSelection && static_cast<size_t>(i) >= m_selStart.line && static_cast<size_t>(i) <= m_selEnd.line)
            {
                const size_t from = static_cast<size_t>(i) == m_selStart.line ? m_selStart.column : 0;
                // The extra cell shows the selected line break, and makes an empty line visible in
                // the selection.
                const size_t to = static_cast<size_t>(i) == m_selEnd.line ? m_selEnd.column : line.size() + 1;
                dl->AddRectFilled(ImVec2(rowStart.x + from * charWidth, rowStart.y),
                    ImVec2(rowStart.x + to * charWidth, rowStart.y + lineHeight), selectionColor);
            }
            // One draw call per run of equal colour.
            size_t run = 0;
            while (run < line.size())
            {
                size_t end = run;
                m_runText.clear();
                while (end < line.size() && line[end].color == line[run].color)
                    m_runText.push_back(line[end++].c);
                dl->AddText(ImVec2(rowStart.x + run * charWidth, rowStart.y),
                    ImGui::GetColorU32(m_palette[line[run].color]), m_runText.data(),
                    m_runText.data() + m_runText.size());
                run = end;
            }
        }
    }
    clipper.End();
    // The rows went straight to the draw list, so a dummy item of the full size gives the child
    // its scroll range.
    ImGui::SetCursorScreenPos(origin);
    ImGui::Dummy(ImVec2(m_widest * charWidth, m_lines.size() * lineHeight));
    // The maximum still dates from the content before this frame, so a view at the bottom counts
    // as such however many lines have just come in. A view further up stays put, and the request
    // is dropped.
    if (m_scrollToBottom && ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - lineHeight * 2)
        ImGui::SetScrollHereY(1.0f);
    m_scrollToBottom = false;
    ImGui::EndChild();
}

} // namespace Widget
