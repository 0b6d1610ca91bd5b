// JSON texts of many members in one object or many elements in one array,
// built from the JSON grammar alone: the wide value nested some levels deep,
// and at each level the member leading to it first, last or between other
// members, since a reader may be linear for one of these and not another.
#pragma once

#include <cstddef>
#include <string>

namespace tltest {

enum class WidePlace
{
    First,
    Between,
    Last,
};

enum class WideKind
{
    Members,  // {"k0":1,"k1":1,...}
    Elements, // [{"a":1},{"a":1},...]
};

inline void appendWide(std::string& out, WideKind kind, size_t n)
{
    out += kind == WideKind::Members ? '{' : '[';
    for (size_t i = 0; i < n; ++i)
    {
        if (i)
            out += ',';
        // Short, so that a million of them fit a configuration file's cap.
        if (kind == WideKind::Members)
            out += "\"k" + std::to_string(i) + "\":1";
        else
            out += "{\"a\":1}";
    }
    out += kind == WideKind::Members ? '}' : ']';
}

// `depth` objects around the wide value, each with `siblings` small members
// beside the one leading inwards; the whole is the "Settings" of a
// configuration file.
inline std::string wideConfigFile(WideKind kind, size_t n, int depth, WidePlace place, size_t siblings = 64)
{
    std::string out = R"({"Device":{"Name":"N","Model":"M"},"Settings":)";
    const auto siblingsFrom = [&](size_t from, size_t to, bool commaAfter) {
        for (size_t i = from; i < to; ++i)
        {
            out += "\"s" + std::to_string(i) + "\":{\"v\":[1,2,3]}";
            if (i + 1 < to || commaAfter)
                out += ',';
        }
    };
    const size_t before = place == WidePlace::First ? 0 : place == WidePlace::Last ? siblings : siblings / 2;
    for (int level = 0; level < depth; ++level)
    {
        out += '{';
        siblingsFrom(0, before, true);
        out += "\"in" + std::to_string(level) + "\":";
    }
    appendWide(out, kind, n);
    for (int level = 0; level < depth; ++level)
    {
        if (before < siblings)
            out += ',';
        siblingsFrom(before, siblings, false);
        out += '}';
    }
    return out + "}";
}

} // namespace tltest
