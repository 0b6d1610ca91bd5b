// A hexadecimal byte editor: the text the user edits and the bytes it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Widget {

struct BytesInput
{
    std::string text;
    std::vector<uint8_t> bytes;

    // Inserts `count` zero bytes at byte `offset`; the text is rewritten from
    // the bytes ("00" per byte, separated by blanks when `spaced`). False,
    // changing nothing, for an offset past the end.
    bool insert(size_t offset, size_t count, bool spaced = true);
    // Removes up to `count` bytes from `offset`. False for an offset at or
    // past the end.
    bool erase(size_t offset, size_t count, bool spaced = true);
};

// 0..15 for a hexadecimal digit of either case, else -1.
int hexValue(char c);

// Parses hexadecimal digits (blanks ignored) into bytes, two digits a byte;
// a lone last digit is not a byte yet. Any other character, or more than
// `maxBytes` bytes, makes it fail with `bytes` unchanged.
bool parseHexBytes(const std::string& text, std::vector<uint8_t>& bytes, size_t maxBytes);

// "0A FF 00" (upper case, blank-separated) or "0AFF00".
void updateTextFromBytes(std::string& text, const std::vector<uint8_t>& bytes, bool spaced = true);

// The editor: accepts hexadecimal digits and blanks only, at most `maxBytes`
// bytes; true when the bytes changed this frame.
bool bytesInput(const char* label, std::string& text, std::vector<uint8_t>& bytes, size_t maxBytes);

} // namespace Widget
