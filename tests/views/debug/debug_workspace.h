// The whole window against the emulator with the generated descriptor
// definitions loaded, as the packet view tests need them.
#pragma once

#include "../workspace_fixture.h"

#include "views/debug/packet_display.h"

#include <filesystem>
#include <mutex>

namespace wstest {

class DebugWorkspace : public Workspace
{
protected:
    void SetUp() override
    {
        Workspace::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        std::string error;
        ASSERT_TRUE(state->norvDefinitions().loadFolder(std::filesystem::path(TL_BINARY_DIR) / "bin/data/descriptors",
                                                        &error))
            << error;
    }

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
