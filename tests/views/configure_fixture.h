// What the Configure-page tests share: scrolling the section list to a
// named control and picking an item of an open combo list.
#pragma once

#include "workspace_fixture.h"

#include "views/configure/configuration.h"

#include <fstream>
#include <string>

namespace wstest {

class ConfigurePage : public Workspace
{
protected:
    bool reveal(const std::string& key) { return revealInConfigure(key); }

    // Writes a file of the test's folder (an emulator profile); its path.
    std::string write(const char* name, const char* text)
    {
        const std::string path = dir.file(name);
        std::ofstream(path) << text;
        return path;
    }

    // Item `i` of `count` in the open combo list.
    void pickListItem(int i, int count)
    {
        ImGuiContext& g = *ImGui::GetCurrentContext();
        ASSERT_FALSE(g.OpenPopupStack.empty());
        ImGuiWindow* list = g.OpenPopupStack.back().Window;
        ASSERT_NE(list, nullptr);
        const float pitch = (list->DC.CursorMaxPos.y - list->DC.CursorStartPos.y + g.Style.ItemSpacing.y) / count;
        clickAt(ImVec2(list->DC.CursorStartPos.x + 20, list->DC.CursorStartPos.y + pitch * (i + 0.5f)));
    }

    // Connects to the emulator, waits until the settings were read and
    // opens the page; null (with the failure noted) when any step fails.
    View::Configuration* openPage(tltest::Emulator& emulator, tltest::Emulator::Link link, const char* page)
    {
        if (link == tltest::Emulator::Link::Tcp)
            openTcp("127.0.0.1", emulator.tcpPort());
        else
            openSerial(emulator.ptyPath());
        if (!waitFor([&] { return device(0) && device(0)->isActive() && state->deviceManager().connectedCount() == 1; }))
            return ADD_FAILURE() << "not connected: " << noticeTitles(), nullptr;
        if (!clickTab("Configure"))
            return ADD_FAILURE() << "no Configure tab", nullptr;
        auto* configure = tab<View::Configuration>("Configure");
        if (!configure || !waitFor([&] { return device(0)->config().configLoaded.load(); }, 15000))
            return ADD_FAILURE() << "settings not read: " << noticeTitles(), nullptr;
        Widget::toasts().clear();
        Widget::SplitViewContent* section = configure->sections().findSection(page);
        if (!section)
            return ADD_FAILURE() << "no page " << page, nullptr;
        configure->sections().open(section);
        frames(3);
        return configure;
    }
};

} // namespace wstest
