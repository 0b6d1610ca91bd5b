// The Debug tab: the current-device chooser with "Idle", "Resume" and
// "Reboot" on the left, the packet view of the current device on the right.
// The debug-tab plug-in creates, draws and destroys it through the library.
#pragma once

#include "views/debug/packet_view.h"
#include "views/split.h"

namespace View {

class __attribute__((visibility("default"))) Debug : public Split
{
public:
    Debug();
    ~Debug() override;

    const char* name() const override { return "Debug"; }
    void        draw() override;
    void        drawLeftContents() override;
    void        drawRightContents() override;
    void        drawDeviceButtons(Device::NorvDevice* device);

    PacketView view;
    bool       left_panel_hidden = false;
    // Whether the packet view was ever on screen: it binds the current device
    // then, not when the tab is made.
    bool       viewShown = false;

    // Tests make construction throw here, as an allocation failure would.
    static void (*constructionHook)();
};

} // namespace View
