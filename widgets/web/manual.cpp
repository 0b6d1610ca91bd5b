/*
 * Turns a relative link into a page address below the manual's base, shows it in a tab, and hands
 * it to the desktop opener on request. A section heading's link arrives through the installed
 * handler and is only stored by open(); the next draw() of the selected tab builds the address and
 * queues it for the web view. Two filters stand in the way: manualPageAddress() for what is joined
 * to the base and openLinkCommand() for what leaves the program. Both answer with an empty result
 * to refuse.
 */
#include "widgets/web/manual.h"

#include "app/application_log.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/show_file.h"
#include "widgets/web/web_settings.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Widget {

namespace {

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The handler the toolkit calls for a heading's link. A null or empty link is ignored, so the page
// already shown stays.
void openManualLink(const char* link)
{
    if (link && *link)
        Application::getManual().open(link);
}

// Section headings open their page in the embedded manual.
const bool g_handlerInstalled = (setManualLinkHandler(&openManualLink), true);

} // namespace

std::string manualPageAddress(const std::string& base, const std::string& link)
{
    if (base.empty() || link.empty() || link[0] == '/')
        return {};
    // A scheme ("x:" before any '/', '?' or '#') would leave the manual.
    const size_t colon = link.find(':');
    // With no '/', '?' or '#' the right side is npos, so a lone colon still counts as a scheme:
    // "guide:intro" is refused, while "a/b:c" passes because its colon (3) comes after the slash
    // (1).
    if (colon != std::string::npos && colon < link.find_first_of("/?#"))
        return {};
    std::string path = link.substr(0, link.find_first_of("?#"));
    size_t start = 0;
    // The "<=" gives the last segment its turn: in "a/.." the second pass starts at 2 and ends at
    // 4, finds ".." and refuses the link.
    while (start <= path.size())
    {
        const size_t end = std::min(path.find('/', start), path.size());
        // A dot segment counts as one also when written with escapes.
        std::string segment;
        for (size_t i = start; i < end; ++i)
        {
            // The whole escape must lie inside the segment. "%2e%2E" becomes ".." here and is
            // refused; an incomplete "%2" is kept as it stands. The decoded text serves this test
            // alone and is not what gets written out.
            if (path[i] == '%' && i + 2 < end && isHex(path[i + 1]) && isHex(path[i + 2]))
            {
                segment += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
                i += 2;
            }
            else
                segment += path[i];
        }
        if (segment == "." || segment == "..")
            return {};
        start = end + 1;
    }
    static const char* HEX = "0123456789ABCDEF";
    std::string out = base;
    if (out.back() != '/')
        out += '/';
    for (size_t i = 0; i < link.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(link[i]);
        if (c < 0x20 || c == 0x7F || c == '\\')
            return {};
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || std::string_view("-._~/?#=&;:@!$'()*+,").find(static_cast<char>(c)) != std::string_view::npos;
        // An escape that is already complete gets just its '%' here, and its two digits follow as
        // kept characters, so it is not encoded twice. A stray one is encoded: "%zz" becomes
        // "%25zz", and a blank becomes "%20".
        if (keep)
            out += static_cast<char>(c);
        else if (c == '%' && i + 2 < link.size() && isHex(link[i + 1]) && isHex(link[i + 2]))
            out += '%';
        else
        {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
    return out;
}

std::vector<std::string> openLinkCommand(const std::string& address)
{
    // The desktop opener starts whatever program a file's type names (a
    // .desktop file, a script): only web pages go to it.
    for (char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return {};
    const auto hasHost = [&](size_t schemeLength) {
        return address.size() > schemeLength && address[schemeLength] != '/';
    };
    const bool web = (address.rfind("https://", 0) == 0 && hasHost(8)) ||
                     (address.rfind("http://", 0) == 0 && hasHost(7));
    bool page = false;
    if (address.rfind("file:///", 0) == 0)
    {
        // The query and fragment are cut off before the ending is tested, so "A.HTML?x=1" counts
        // as a page and "run.sh?x=.html" does not. Lower case is used for the test; the address
        // returned keeps its spelling.
        std::string path = address.substr(0, address.find_first_of("?#"));
        std::transform(path.begin(), path.end(), path.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const auto endsWith = [&](const char* end) {
            const size_t n = std::strlen(end);
            return path.size() > n && path.compare(path.size() - n, n, end) == 0;
        };
        page = endsWith(".htm") || endsWith(".html");
    }
    if (!web && !page)
        return {};
    return {"xdg-open", address};
}

bool openLinkInBrowser(const std::string& address)
{
    const std::vector<std::string> command = openLinkCommand(address);
    if (command.empty())
    {
        Application::logWarning("Not opening an address that is not a web or file address\n");
        return false;
    }
    return startDesktopOpener(command[1]);
}

void ManualState::open(const std::string& link)
{
    m_link = link;
    m_started = false;
    m_select = true;
}

void ManualState::draw()
{
    (void)g_handlerInstalled;
    const ImGuiTabItemFlags flags = m_select ? ImGuiTabItemFlags_SetSelected : 0;
    // The request is used up by one draw. Left set, it would force this tab to the front each
    // frame and the user could not leave it.
    m_select = false;
    if (!ImGui::BeginTabItem("Manual", nullptr, flags))
    {
        m_view.hide(true);
        return;
    }
    if (!m_started)
    {
        const WebSettings settings = webSettings();
        const std::string link = m_link.empty() ? settings.manualStartPage : m_link;
        m_pageAddress = manualPageAddress(settings.manualAddress, link);
        if (!m_pageAddress.empty())
            m_view.setAddress(m_pageAddress);
        // Set even when the address came out empty, so settings are not read again each frame. A
        // changed base address takes effect after the next open().
        m_started = true;
    }
    if (m_pageAddress.empty())
    {
        ImGui::TextWrapped("No manual page to show: the manual's address is not set (settings \"Web\"/\"ManualAddress\").");
        m_view.hide(true);
    }
    else
    {
        if (ImGui::Button("Open in Browser"))
            openLinkInBrowser(m_pageAddress);
        if (BeginChildWebEngine("Manual View"))
            WebEngine(m_view);
        // ImGui wants EndChild() whatever the begin call returned, hence its place outside the
        // condition.
        ImGui::EndChild();
    }
    ImGui::EndTabItem();
}

} // namespace Widget

namespace Application {

Widget::ManualState& getManual()
{
    // Never destroyed: its native window must not outlive GTK at exit.
    static Widget::ManualState* manual = new Widget::ManualState();
    return *manual;
}

void hideManualView()
{
    // Creates the state if nothing has yet, but without a native view hide() returns at once, so
    // calling this early costs little.
    getManual().hide();
}

} // namespace Application
