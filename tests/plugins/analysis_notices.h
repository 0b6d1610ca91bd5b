// The notifications the Analysis tab raised, split into first line and
// detail, for tests that check what the user was told.
#pragma once

#include "app/state.h"

#include <ostream>
#include <string>
#include <vector>

namespace analysistest {

struct Notice
{
    int         level;
    std::string text; // first line
    std::string detail;
    bool        operator==(const Notice& o) const { return level == o.level && text == o.text; }
};

inline std::ostream& operator<<(std::ostream& out, const Notice& n)
{
    return out << n.level << " " << n.text << " | " << n.detail;
}

// Takes (and so clears) the notifications raised since the last call.
inline std::vector<Notice> takeNotices(Application::State& state)
{
    std::vector<Notice> out;
    for (const Widget::Message& m : state.notifications().take())
    {
        const size_t nl = m.text.find('\n');
        out.push_back({m.level, m.text.substr(0, nl), nl == std::string::npos ? "" : m.text.substr(nl + 1)});
    }
    return out;
}

} // namespace analysistest
