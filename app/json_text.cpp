#include "app/json_text.h"

namespace Utility {

bool jsonNestingWithin(std::string_view text, bool comments, int limit)
{
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '"')
        {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    ++i;
        }
        else if (comments && c == '/' && i + 1 < text.size() && text[i + 1] == '/')
        {
            // The parser ends a line comment at LF, CR or NUL: so must the
            // scan, or nesting after a CR would go unseen.
            const size_t at = text.find_first_of(std::string_view("\n\r\0", 3), i + 2);
            if (at == std::string_view::npos)
                return true;
            i = at;
        }
        else if (comments && c == '/' && i + 1 < text.size() && text[i + 1] == '*')
        {
            // Unclosed, or cut by a NUL: the parser refuses the text.
            const size_t at = text.find("*/", i + 2);
            if (at == std::string_view::npos)
                return true;
            i = at + 1;
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > limit)
                return false;
        }
        else if (c == ']' || c == '}')
            --depth;
    }
    return true;
}

} // namespace Utility
