// The embedded manual: a "Manual" tab item showing a page of the manual in
// a web view, with a button that opens the page in the desktop's browser.
// The manual's base address is a setting (web_settings.h); section headings
// open their page here through the toolkit's manual-link handler.
#pragma once

#include "widgets/web/web_engine.h"

#include <string>
#include <vector>

namespace Widget {

// base + link, for a relative link without "..", a scheme or a leading '/';
// characters that an address cannot hold as they are are percent-encoded.
// "" when the base is empty or the link is refused.
std::string manualPageAddress(const std::string& base, const std::string& link);

// {"xdg-open", address} for a web page: an http or https address with a
// host, or a local .htm or .html file; empty (nothing is started) for
// anything else, or for blanks and control characters.
std::vector<std::string> openLinkCommand(const std::string& address);
// Starts the desktop opener with the address, without a shell and without
// waiting. False when refused or when it could not be started.
bool openLinkInBrowser(const std::string& address);

class ManualState
{
public:
    // Draws the "Manual" tab item in the current tab bar; while it is not the
    // selected item, the view is hidden.
    void draw();
    // Shows a page (a link relative to the manual's base); the tab item is
    // selected at its next draw.
    void open(const std::string& link);
    void hide() { m_view.hide(true); }

    WebEngineState& view() { return m_view; }
    // The page shown ("" before the first draw or without a base address).
    const std::string& pageAddress() const { return m_pageAddress; }

private:
    WebEngineState m_view;
    std::string m_link;
    std::string m_pageAddress;
    bool m_select = false;
    bool m_started = false;
};

} // namespace Widget

namespace Application {
// The application's one manual view. It lives until the program ends.
Widget::ManualState& getManual();
void hideManualView();
} // namespace Application
