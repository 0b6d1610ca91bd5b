// Limits on JSON text the program reads from files and settings. The JSON
// library copies, compares and prints values recursively: a document nested
// a hundred thousand levels deep (a 200 KB file) would overflow the stack.
#pragma once

#include <string_view>

namespace Utility {

// Deeper than any file or document the program writes.
constexpr int MAX_JSON_NESTING = 64;

// Whether the arrays and objects of `text` nest at most `limit` levels deep.
// Strings are skipped, and with `comments` also // and /* */ comments.
bool jsonNestingWithin(std::string_view text, bool comments = false, int limit = MAX_JSON_NESTING);

// The refusal of text that nests too deep.
constexpr const char* JSON_TOO_DEEP = "nested more than 64 levels deep";

} // namespace Utility
