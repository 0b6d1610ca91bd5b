// The whole window against the emulator; the shipped data folder gives it
// the generated descriptor definitions the packet view tests need.
#pragma once

#include "../workspace_fixture.h"

#include "views/debug/packet_display.h"

#include <filesystem>
#include <mutex>

namespace wstest {

class DebugWorkspace : public Workspace
{
protected:
    // Whether a log line holds `text`; `line` gets the first such line.
    static bool logHas(Widget::PacketDisplay& display, const std::string& text, size_t* line = nullptr)
    {
        std::lock_guard<std::mutex> lock(display.mutex);
        for (size_t i = 0; i < display.log.lines().size(); ++i)
            if (display.log.lineText(i).find(text) != std::string::npos)
            {
                if (line)
                    *line = i;
                return true;
            }
        return false;
    }
};

} // namespace wstest
