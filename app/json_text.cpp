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
        else if (comments && c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*'))
        {
            const std::string_view end = text[i + 1] == '/' ? "\n" : "*/";
            const size_t           at  = text.find(end, i + 2);
            if (at == std::string_view::npos)
                return true;
            i = at + end.size() - 1;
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
