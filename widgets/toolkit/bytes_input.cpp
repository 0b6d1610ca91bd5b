/*
 * Keeps a list of bytes and its hex text in step, and offers an ImGui field to edit them. Changes
 * made by insert and erase rewrite the text from the bytes; typing goes the other way, through
 * parseHexBytes, and leaves the text as the user spaced it.
 */
#include "widgets/toolkit/bytes_input.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace Widget {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

namespace {

int filterHex(ImGuiInputTextCallbackData* data)
{
    const ImWchar c = data->EventChar;
    // The range test comes before the cast, which would otherwise cut a wide character such as
    // 0x141 down to 0x41, the letter A.
    const bool ok = c == ' ' || (c < 128 && hexValue(static_cast<char>(c)) >= 0);
    return ok ? 0 : 1;
}

} // namespace

void updateTextFromBytes(std::string& text, const std::vector<uint8_t>& bytes, bool spaced)
{
    text.clear();
    text.reserve(bytes.size() * 3);
    char hex[4];
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        if (spaced && i > 0)
            text.push_back(' ');
        std::snprintf(hex, sizeof(hex), "%02X", bytes[i]);
        text += hex;
    }
}

// Spaces are skipped even inside a pair, and a last digit without a partner adds no byte: "01 2"
// gives just 01. On failure the output is untouched.
bool parseHexBytes(const std::string& text, std::vector<uint8_t>& bytes, size_t maxBytes)
{
    std::vector<uint8_t> parsed;
    int high = -1;
    for (char c : text)
    {
        if (c == ' ')
            continue;
        const int v = hexValue(c);
        if (v < 0)
            return false;
        if (high < 0)
        {
            high = v;
            continue;
        }
        if (parsed.size() >= maxBytes)
            return false;
        parsed.push_back(static_cast<uint8_t>(high << 4 | v));
        high = -1;
    }
    bytes = std::move(parsed);
    return true;
}

bool BytesInput::insert(size_t offset, size_t count, bool spaced)
{
    if (offset > bytes.size())
        return false;
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(offset), count, 0);
    updateTextFromBytes(text, bytes, spaced);
    return true;
}

bool BytesInput::erase(size_t offset, size_t count, bool spaced)
{
    if (offset >= bytes.size())
        return false;
    // Limits the count to what is left: with 5 bytes, offset 3 and count 10 remove 2.
    const size_t n = std::min(count, bytes.size() - offset);
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
        bytes.begin() + static_cast<std::ptrdiff_t>(offset + n));
    updateTextFromBytes(text, bytes, spaced);
    return true;
}

// Returns true only when the bytes changed; an added space is kept in the text but returns false.
bool bytesInput(const char* label, std::string& text, std::vector<uint8_t>& bytes, size_t maxBytes)
{
    std::string edited = text;
    if (!ImGui::InputText(label, &edited, ImGuiInputTextFlags_CallbackCharFilter | ImGuiInputTextFlags_CharsUppercase,
            filterHex))
        return false;
    std::vector<uint8_t> parsed;
    // Too many bytes: the edit is refused and the old text stays.
    if (!parseHexBytes(edited, parsed, maxBytes))
        return false;
    text = std::move(edited);
    if (parsed == bytes)
        return false;
    bytes = std::move(parsed);
    return true;
}

} // namespace Widget
