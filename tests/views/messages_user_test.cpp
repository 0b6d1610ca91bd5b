// What the program says when something goes wrong, read where a user reads
// it: the real application under Xvfb against the demo emulator, the notices
// on their way to the toasts and the text drawn in the frame.
#include "views/workspace_fixture.h"

#include "app/ui-style/colors.h"
#include "app/ui-style/icons.h"

#include "support/draw_check.h"
#include "views/manage/cal_report.h"
#include "views/manage/devices.h"
#include "views/manage/status.h"
#include "views/monitor/monitor.h"
#include "views/monitor/monitor_fixture.h"
#include "widgets/toolkit/preferences_window.h"
#include "widgets/toolkit/recording_start.h"
#include "widgets/web/web_engine.h"

#include <webkit2/webkit2.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

// The folder's test files compile as one unit: this file's names stay its own.
namespace messages_user_test {

namespace {

using Widget::Message;

uint16_t closedTcpPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t length = sizeof(addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// A child whose standard output goes to a file, read while frames go on
// (the web view loads in the frames' GTK pump); its stdin stays open until
// the end, when it is stopped.
class LoggedChild
{
public:
    LoggedChild(const std::vector<std::string>& args, const std::string& log) : m_log(log)
    {
        int in[2];
        if (pipe(in) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        m_in = in[1];
    }
    ~LoggedChild()
    {
        if (m_in >= 0)
            close(m_in);
        if (m_pid > 0)
        {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    // Waits for a child that ends by itself; its exit code.
    int wait()
    {
        int status = 0;
        if (m_pid <= 0 || waitpid(m_pid, &status, 0) != m_pid)
            return -1;
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<std::string> lines() const
    {
        std::ifstream in(m_log);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }

private:
    std::string m_log;
    pid_t       m_pid = -1;
    int         m_in = -1;
};

class Messages : public wstest::Workspace
{
protected:
    // Ctrl+A while set: the field with the keyboard selects all its text.
    bool selectAll = false;
    void inject() override
    {
        Workspace::inject();
        ImGuiIO& io = ImGui::GetIO();
        io.KeyCtrl = selectAll;
        io.KeysDown[io.KeyMap[ImGuiKey_A]] = selectAll;
    }

    // Replaces what the Interface field holds, as a user would.
    void retypeInterface(const std::string& name)
    {
        ImVec2 at;
        if (!View::findItem("Interface", &at))
        {
            ASSERT_TRUE(click("New Connection"));
        }
        ASSERT_TRUE(click("Interface"));
        frames(2);
        selectAll = true;
        frames(1);
        selectAll = false;
        frames(1);
        type(name);
        clickAt(ImVec2(100, 690)); // the pane's empty part closes the list
        frames(2);
    }

    void TearDown() override
    {
        if (emulator.running())
            kill(emulator.pid(), SIGCONT); // a test that stopped it may have failed before going on
        Workspace::TearDown();
    }

    void connectDemo()
    {
        ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Tcp, monitortest::demoArgs(dir.file("tx.bin"))))
            << emulator.error();
        openTcp("127.0.0.1", emulator.tcpPort());
        ASSERT_TRUE(waitFor([&] { return device(0) && state->deviceManager().connectedCount() == 1
                                         && state->deviceManager().getCurrentDevice() == device(0); },
                            15000))
            << noticeTitles();
    }

    View::Devices* manage() const { return tab<View::Devices>("Manage"); }

    // The notice of `title` whose text holds `part`, seen so far.
    const Message* notice(const std::string& title, const std::string& part) const
    {
        for (const Message& m : notices)
            if (m.title == title && m.text.find(part) != std::string::npos)
                return &m;
        return nullptr;
    }

    // Opens a device's menu and clicks one of its items (by its recorded name).
    bool menuItem(const std::string& item, const std::string& submenu = "")
    {
        rightClick("device 0 name");
        if (!submenu.empty() && !click(submenu))
            return false;
        return click(item);
    }

    tltest::Emulator emulator;
};

// With the report server and viewer set, the tab makes its web view and
// loads the report's address (it used to say there was no address).
TEST_F(Messages, CalReportLoadsTheReportOfTheDevice)
{
    const std::string cert = dir.file("cert.pem"), key = dir.file("key.pem");
    LoggedChild openssl({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                         "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert},
                        dir.file("openssl.log"));
    ASSERT_EQ(openssl.wait(), 0);
    const LoggedChild server({"/usr/bin/python3", TL_SOURCE_DIR "/tests/widgets/calibration/field_strength_server.py",
                              "--tls", cert, key},
                             dir.file("server.log"));
    std::string port;
    ASSERT_TRUE(waitFor([&] {
        const auto lines = server.lines();
        port = lines.empty() ? "" : lines.front();
        return !port.empty();
    }, 10000));
    // The engine trusts the test's own certificate for this host only.
    GError* error = nullptr;
    GTlsCertificate* certificate = g_tls_certificate_new_from_file(cert.c_str(), &error);
    ASSERT_NE(certificate, nullptr) << (error ? error->message : "");
    webkit_web_context_allow_tls_certificate_for_host(static_cast<WebKitWebContext*>(Widget::WebEngineState::context()),
                                                      certificate, "127.0.0.1");
    g_object_unref(certificate);

    const std::string origin = "https://127.0.0.1:" + port;
    Application::Preferences prefs = state->preferences();
    prefs.keys[Application::Preferences::CAL_REPORT_SERVER] = origin + "/reports/";
    prefs.keys[Application::Preferences::CAL_REPORT_VIEWER] = origin + "/view?file=";
    state->setPreferences(prefs);
    connectDemo();
    const std::string address = View::Tab::CalReportTab::reportAddress(
        device(0)->deviceInfoSnapshot().serialNumber(), origin + "/reports/", origin + "/view?file=",
        prefs.key(Application::Preferences::CAL_REPORT_SALT));
    ASSERT_FALSE(address.empty());

    // A click into a busy frame may not switch the tab: again until the view is made.
    for (int attempt = 0; attempt < 3 && !manage()->calReportTab().view().created(); ++attempt)
    {
        ASSERT_TRUE(clickTab("Cal Report"));
        waitFor([&] { return manage()->calReportTab().view().created(); }, 3000);
    }
    const std::string request = "PATH " + address.substr(origin.size());
    EXPECT_TRUE(waitFor([&] {
        const auto lines = server.lines();
        return std::find(lines.begin(), lines.end(), request) != lines.end();
    }, 20000)) << "the server was not asked for " << request;
    EXPECT_TRUE(manage()->calReportTab().view().created());
    EXPECT_FALSE(TestSupport::textShown("No calibration report address"));
}

// A connect whose identification fails (the emulator stopped) keeps what
// was known: Status shows the version the device reported, never 0.0.00.
TEST_F(Messages, AFailedIdentificationKeepsTheReportedVersion)
{
    connectDemo();
    const std::string version = device(0)->deviceInfoSnapshot().firmwareVersion.toString();
    ASSERT_TRUE(waitFor([&] { return TestSupport::textShown(version); }, 5000)) << version;

    ASSERT_TRUE(click("device 0 toggle on"));
    ASSERT_TRUE(waitFor([&] { return !device(0)->isRunning(); }, 5000));
    ASSERT_EQ(kill(emulator.pid(), SIGSTOP), 0);
    ASSERT_TRUE(click("device 0 toggle off"));
    // Accepted by the kernel, answered by nobody.
    const std::string link = "127.0.0.1:" + std::to_string(emulator.tcpPort());
    ASSERT_TRUE(waitFor([&] { return notice("Failed to connect", link + ": no device answered"); }, 30000))
        << noticeTitles();
    ASSERT_EQ(kill(emulator.pid(), SIGCONT), 0);
    frames(3);
    EXPECT_TRUE(TestSupport::textShown(version)) << "the reported version is gone";
    EXPECT_FALSE(TestSupport::textShown("0.0.00"));
    EXPECT_EQ(device(0)->deviceInfoSnapshot().firmwareVersion.toString(), version);
}

// Every way to start a recording says what came of it, the file and the
// system's reason included when it failed.
TEST_F(Messages, EveryRecordingStartSaysWhatCameOfIt)
{
    connectDemo();
    std::string answer;
    auto dialog = [&](const std::string&, const std::vector<Utility::FileSystem::FileFilter>&,
                      Utility::FileSystem::DialogAnswer reply) {
        reply(answer);
        return true;
    };
    const auto savedMenu = Widget::recordingSaveDialog();
    const auto savedMonitor = View::Monitor::saveDialog();
    Widget::recordingSaveDialog() = dialog;
    View::Monitor::saveDialog() = dialog;

    enum class From { Menu, Monitor };
    const struct
    {
        From        from;
        std::string file;
        bool        starts;
    } cases[] = {
        {From::Menu, dir.file("no-such-folder/menu.bin"), false},
        {From::Menu, dir.file("menu.bin"), true},
        {From::Monitor, dir.file("no-such-folder/monitor.bin"), false},
        {From::Monitor, dir.file("monitor.bin"), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        notices.clear();
        Widget::toasts().clear();
        answer = c.file;
        if (c.from == From::Menu)
        {
            ASSERT_TRUE(openTopTab("Manage"));
            ASSERT_TRUE(menuItem("menu 0 recording Start", "menu 0 Record Binary"));
        }
        else
        {
            ASSERT_TRUE(openTopTab("Monitor"));
            ASSERT_TRUE(click("Record"));
        }
        const std::string text = c.starts ? "Recording started."
                                          : "Failed to start recording.\n" + c.file + ": No such file or directory";
        ASSERT_TRUE(waitFor([&] { return noticeSeen(Widget::RECORDING_TITLE, text); }, 10000)) << noticeTitles();
        // On screen, the reason on a line of its own.
        EXPECT_TRUE(waitFor([&] { return TestSupport::textShown(c.starts ? "Recording started." : "No such file or directory"); },
                            3000));
        if (!c.starts)
            continue;
        ASSERT_TRUE(waitFor([&] { return device(0)->isRecording(); }, 3000));
        ASSERT_TRUE(openTopTab("Manage"));
        ASSERT_TRUE(menuItem("menu 0 recording Stop", "menu 0 Record Binary"));
        ASSERT_TRUE(waitFor([&] { return !device(0)->isRecording(); }, 5000));
        EXPECT_TRUE(std::ifstream(c.file).good());
    }
    Widget::recordingSaveDialog() = savedMenu;
    View::Monitor::saveDialog() = savedMonitor;
}

// A recording row's glyph stands clear of the device's name at both window
// sizes, on the name's line where it leaves room, else under it.
TEST_F(Messages, TheRecordingGlyphStandsClearOfTheDeviceName)
{
    connectDemo();
    const std::string file = dir.file("glyph.bin");
    const auto savedMenu = Widget::recordingSaveDialog();
    Widget::recordingSaveDialog() = [&](const std::string&, const std::vector<Utility::FileSystem::FileFilter>&,
                                        Utility::FileSystem::DialogAnswer reply) {
        reply(file);
        return true;
    };
    ASSERT_TRUE(openTopTab("Manage"));
    ASSERT_TRUE(menuItem("menu 0 recording Start", "menu 0 Record Binary"));
    ASSERT_TRUE(waitFor([&] { return device(0)->isRecording(); }, 10000)) << noticeTitles();
    Widget::toasts().clear();
    const std::string name = device(0)->displayName();
    for (const auto& [width, height] : wstest::WINDOW_SIZES)
    {
        resize(width, height);
        frames(3);
        ImVec2 min, max;
        ASSERT_TRUE(waitFor([&] { return View::findItemRect("device 0 recording", &min, &max); }, 3000)) << width;
        const TestSupport::DrawRect glyph{min, max};
        if (const char* folder = std::getenv("TL_MAIN_ROAD_SHOTS"))
            backend->saveScreenshot(std::string(folder) + "/recording_row_" + std::to_string(width) + ".png");
        bool shown = false;
        for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
            if (!r.icon && r.text == name && r.window.find("Manage_left") != std::string::npos)
            {
                shown = !r.cut;
                const bool overlap = r.bounds.min.x < glyph.max.x - 1 && r.bounds.max.x > glyph.min.x + 1 &&
                                     r.bounds.min.y < glyph.max.y - 1 && r.bounds.max.y > glyph.min.y + 1;
                EXPECT_FALSE(overlap) << "\"" << r.text << "\" under the glyph at " << width << "x" << height;
            }
        EXPECT_TRUE(shown) << width;
        EXPECT_EQ(drawFaults(), "") << width;
    }
    ASSERT_TRUE(menuItem("menu 0 recording Stop", "menu 0 Record Binary"));
    ASSERT_TRUE(waitFor([&] { return !device(0)->isRecording(); }, 5000));
    Widget::recordingSaveDialog() = savedMenu;
}

// Every way a recording stops says so on the page shown when it stops: the
// device menu's Stop on Manage, the Monitor's button and its confirmation,
// and the link lost while another page is shown.
TEST_F(Messages, EveryRecordingStopSaysSoOnThePageShown)
{
    connectDemo();
    const std::string file = dir.file("stop.bin");
    auto dialog = [&](const std::string&, const std::vector<Utility::FileSystem::FileFilter>&,
                      Utility::FileSystem::DialogAnswer reply) {
        reply(file);
        return true;
    };
    const auto savedMenu = Widget::recordingSaveDialog();
    Widget::recordingSaveDialog() = dialog;
    enum class Stop { Menu, Monitor, LinkLost };
    const struct
    {
        Stop        stop;
        const char* page; // shown when the recording stops
        std::string text;
    } cases[] = {
        {Stop::Menu, "Manage", "Recording of "},
        {Stop::Monitor, "Monitor", "Recording of "},
        {Stop::LinkLost, "Manage", "Recording stopped: "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page + std::string(" ") + std::to_string(int(c.stop)));
        ASSERT_TRUE(openTopTab("Manage"));
        ASSERT_TRUE(menuItem("menu 0 recording Start", "menu 0 Record Binary"));
        ASSERT_TRUE(waitFor([&] { return device(0)->isRecording(); }, 10000)) << noticeTitles();
        ASSERT_TRUE(openTopTab(c.page));
        notices.clear();
        Widget::toasts().clear();
        frames(2);
        if (c.stop == Stop::Menu)
            ASSERT_TRUE(menuItem("menu 0 recording Stop", "menu 0 Record Binary"));
        else if (c.stop == Stop::Monitor)
        {
            ASSERT_TRUE(click("Record"));
            frames(2);
            ImGuiWindow* confirm = nullptr;
            for (const ImGuiPopupData& p : ImGui::GetCurrentContext()->OpenPopupStack)
                if (p.Window && std::string(p.Window->Name).rfind(Widget::RECORDING_TITLE, 0) == 0)
                    confirm = p.Window;
            ASSERT_NE(confirm, nullptr);
            // "Continue" is the rightmost button at the bottom.
            const ImVec2 padding = ImGui::GetStyle().WindowPadding;
            clickAt(ImVec2(confirm->Pos.x + confirm->Size.x - padding.x - 12,
                           confirm->Pos.y + confirm->Size.y - padding.y - 8));
        }
        else
            ASSERT_EQ(kill(emulator.pid(), SIGKILL), 0);
        ASSERT_TRUE(waitFor([&] { return !device(0)->isRecording(); }, 8000));
        // Seen on that page, while it is still the one shown.
        EXPECT_TRUE(waitFor([&] { return TestSupport::textShown(c.text); }, 5000)) << noticeTitles();
        EXPECT_TRUE(state->tabs().find(c.page)->isOpen());
        EXPECT_TRUE(std::ifstream(file).good());
    }
    Widget::recordingSaveDialog() = savedMenu;
}

// The live words of the Summary (a receiver's row right of its name, the
// modem's and the filter's state, the modem's connection) and its lamps, as
// drawn in the last frame.
struct LiveLook
{
    std::vector<TestSupport::TextRun> values;
    int lamps = 0, lit = 0;
};

LiveLook liveLook()
{
    const std::vector<TestSupport::TextRun> runs = TestSupport::drawnText(nullptr, false);
    LiveLook look;
    for (const TestSupport::TextRun& label : runs)
    {
        const std::string& t = label.text;
        if (label.icon || !(t == "GNSS1" || t == "GNSS2" || t.rfind("State:", 0) == 0 || t.rfind("Connection:", 0) == 0))
            continue;
        // A receiver's row holds its values; a state or connection word is
        // the nearest run right of its label (another table may share the line).
        const bool row = t.rfind("GNSS", 0) == 0;
        const TestSupport::TextRun* nearest = nullptr;
        for (const TestSupport::TextRun& r : runs)
            // The uncertainty's unit ("m") is a label, drawn as labels are.
            if (!r.icon && r.window == label.window && r.bounds.min.x >= label.bounds.max.x - 1 &&
                r.bounds.min.y < label.bounds.max.y && r.bounds.max.y > label.bounds.min.y && r.text != "m")
            {
                if (row)
                    look.values.push_back(r);
                else if (!nearest || r.bounds.min.x < nearest->bounds.min.x)
                    nearest = &r;
            }
        if (nearest)
            look.values.push_back(*nearest);
    }
    for (const TestSupport::TextRun& r : runs)
        if (r.icon && (r.text == icon_circle || r.text == icon_question4) && r.window.find("Monitor") != std::string::npos)
        {
            ++look.lamps;
            look.lit += TestSupport::deltaE(r.color, GREEN) < 5;
        }
    return look;
}

// After Idle and after a failed identification every live word and lamp of
// the Summary turns stale (grey with a question mark, no green lamp) as its
// numbers do; after Resume and a reconnect they are live again. Over a
// pseudo-terminal.
TEST_F(Messages, StaleWordsAndLampsFollowTheirNumbers)
{
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Pty, monitortest::demoArgs(dir.file("tx.bin")))) << emulator.error();
    openSerial(emulator.ptyPath());
    auto connected = [&] { return device(0) && device(0)->isRunning() && !device(0)->isConnecting(); };
    ASSERT_TRUE(waitFor(connected, 15000)) << noticeTitles();
    ASSERT_TRUE(openTopTab("Monitor"));
    // The demo streams its receivers and modem, not the filter's status.
    auto fresh = [&] {
        const LiveLook look = liveLook();
        int live = 0;
        for (const TestSupport::TextRun& r : look.values)
            live += TestSupport::deltaE(r.color, DARK_GREY) > 5;
        return live >= 7 && look.lit > 0 && TestSupport::textShown("Connected,");
    };
    auto staleLook = [&](const char* when, bool shownStill) {
        // Older than the panels' two seconds.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2600);
        waitFor([&] { return std::chrono::steady_clock::now() > until; }, 4000);
        frames(3);
        const LiveLook look = liveLook();
        if (shownStill)
        {
            EXPECT_GE(look.values.size(), 5u) << when;
        }
        for (const TestSupport::TextRun& r : look.values)
            EXPECT_LT(TestSupport::deltaE(r.color, DARK_GREY), 5) << when << ": \"" << r.text << "\" drawn as live";
        if (shownStill)
        {
            EXPECT_GT(look.lamps, 0) << when;
        }
        EXPECT_EQ(look.lit, 0) << when << ": a green lamp";
        EXPECT_EQ(drawFaults(), "") << when;
    };
    auto shown = [&] {
        const LiveLook look = liveLook();
        std::string out = std::to_string(look.lamps) + " lamps, " + std::to_string(look.lit) + " lit;";
        for (const TestSupport::TextRun& r : look.values)
            out += " \"" + r.text + "\" (" + std::to_string(int(r.color.x * 255)) + ")";
        return out;
    };
    ASSERT_TRUE(waitFor(fresh, 15000)) << "never live: " << shown();

    ASSERT_TRUE(click("Idle"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Idle", "Ok"); }, 5000)) << noticeTitles();
    staleLook("after Idle", true);
    ASSERT_TRUE(click("Resume"));
    EXPECT_TRUE(waitFor(fresh, 10000)) << "not live after Resume: " << shown();

    // Disconnected, then a connect whose identification fails: nothing on
    // the page reads as live.
    ASSERT_TRUE(openTopTab("Manage"));
    ASSERT_TRUE(click("device 0 toggle on"));
    ASSERT_TRUE(waitFor([&] { return !device(0)->isRunning(); }, 5000));
    ASSERT_EQ(kill(emulator.pid(), SIGSTOP), 0);
    ASSERT_TRUE(click("device 0 toggle off"));
    ASSERT_TRUE(waitFor([&] { return notice("Failed to connect", "no device answered") != nullptr; }, 30000))
        << noticeTitles();
    ASSERT_EQ(kill(emulator.pid(), SIGCONT), 0);
    ASSERT_TRUE(openTopTab("Monitor"));
    staleLook("after a failed identification", false);

    // Connected again (the failed identification left the device idle) and
    // resumed: live again.
    ASSERT_TRUE(openTopTab("Manage"));
    ImVec2 at;
    ASSERT_TRUE(waitFor([&] { return View::findItem("device 0 toggle off", &at); }, 5000));
    ASSERT_TRUE(click("device 0 toggle off"));
    ASSERT_TRUE(waitFor(connected, 15000)) << noticeTitles();
    ASSERT_TRUE(openTopTab("Monitor"));
    frames(5);
    ASSERT_TRUE(click("Resume"));
    EXPECT_TRUE(waitFor(
        [&] {
            clickTab("Summary");
            return fresh();
        },
        15000))
        << "not live after the reconnect: " << shown();
}

// Every connect error names the interface, the port or baud rate and the
// system's reason; an address typed with its port says where the port goes.
TEST_F(Messages, EveryConnectErrorNamesTheLinkAndTheReason)
{
    const uint16_t closed = closedTcpPort();
    const std::string missing = dir.file("no-such-tty");
    const std::string baud = std::to_string(Device::NorvDevice::BAUDRATES[0]);
    const struct
    {
        std::string interface;
        std::string port; // typed into Port; empty: a serial path
        std::string line; // the notice's second line
        size_t      rows; // devices listed afterwards
    } cases[] = {
        // What a port cannot be is refused in the field and never opened.
        {"127.0.0.1", "65536", "127.0.0.1, Port 65536: not a TCP port (1 to 65535)", 0},
        {"127.0.0.1", "0", "127.0.0.1, Port 0: not a TCP port (1 to 65535)", 0},
        {"127.0.0.1", "80.5", "127.0.0.1, Port 80.5: not a TCP port (1 to 65535)", 0},
        {"127.0.0.1", std::to_string(closed), "127.0.0.1:" + std::to_string(closed) + ": Connection refused", 1},
        {missing, "", missing + " (" + baud + " baud): No such file or directory", 2},
        {"127.0.0.1:5000", "", "127.0.0.1:5000: the TCP port goes in the Port field: Interface 127.0.0.1, Port 5000", 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.interface);
        Widget::toasts().clear();
        retypeInterface(c.interface);
        if (!c.port.empty())
        {
            ASSERT_TRUE(click("Port"));
            for (char ch : c.port)
                type(std::string(1, ch));
        }
        ASSERT_TRUE(click("Open"));
        ASSERT_TRUE(waitFor([&] { return noticeSeen("Failed to connect", "Failed to connect device\n" + c.line); }, 10000))
            << noticeTitles();
        const std::string reason = c.line.substr(c.line.rfind(": ") + 2);
        EXPECT_TRUE(waitFor([&] { return TestSupport::textShown(reason); }, 3000)) << reason;
        EXPECT_EQ(state->deviceManager().size(), c.rows);
    }

    // The scan: a port that opens but is no serial port, with its reason.
    scanner->setSerial({{"Not a tty", "/dev/null"}});
    ASSERT_TRUE(click("Scan"));
    ASSERT_TRUE(waitFor([&] { return TestSupport::textShown("Please select the ports"); }, 3000));
    frames(3); // the pop-up has settled where it is drawn
    ASSERT_TRUE(click("scan tick /dev/null"));
    frames(2);
    ASSERT_TRUE(click("Scan ports"));
    EXPECT_TRUE(waitFor([&] { return TestSupport::textShown("Inappropriate ioctl for device"); }, 15000));
    EXPECT_TRUE(TestSupport::textShown("/dev/null ("));
}

// A host name is a network address (a Port field, a TCP connect), and a
// peer that takes the connection and closes it at once is named as such.
TEST_F(Messages, HostNamesAreHostsAndAPeerThatClosesIsNamed)
{
    retypeInterface("nosuch-host.invalid");
    ASSERT_TRUE(click("Port")); // the field a network address takes
    for (char ch : std::string("5000"))
        type(std::string(1, ch));
    ASSERT_TRUE(click("Open"));
    const std::string prefix = "Failed to connect device\nnosuch-host.invalid:5000: ";
    ASSERT_TRUE(waitFor([&] {
        for (const auto& m : notices)
            if (m.title == "Failed to connect" && m.text.rfind(prefix, 0) == 0)
                return true;
        return false;
    }, 15000)) << noticeTitles();
    EXPECT_EQ(noticeTitles().find("baud"), std::string::npos) << noticeTitles();

    // A listener that closes every connection it accepts.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof(addr);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length);
    const uint16_t port = ntohs(addr.sin_port);
    std::atomic<int> accepted{0};
    std::thread closer([&] {
        for (;;)
        {
            const int peer = ::accept(listener, nullptr, nullptr);
            if (peer < 0)
                return; // the listener was shut down
            ++accepted;
            ::close(peer);
        }
    });
    Widget::toasts().clear();
    openTcp("127.0.0.1", port);
    const std::string line = "Failed to connect device\n127.0.0.1:" + std::to_string(port) +
                             ": the connection was closed at the other end";
    const bool named = waitFor([&] { return noticeSeen("Failed to connect", line); }, 20000);
    ::shutdown(listener, SHUT_RDWR);
    closer.join();
    ::close(listener);
    EXPECT_TRUE(named) << noticeTitles();
    EXPECT_GE(accepted.load(), 1);
    EXPECT_FALSE(noticeSeen("Failed to connect", "127.0.0.1:" + std::to_string(port) + ": no device answered"));
}

// A unit that answers its identity but refuses what the connect asks next
// (here the data base rates, 0x0C/0x0E) is not called silent.
TEST_F(Messages, ADeviceThatRefusesAQueryIsNotCalledSilent)
{
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Pty, monitortest::demoArgs(dir.file("tx.bin")))) << emulator.error();
    ASSERT_TRUE(emulator.controlOk({{"cmd", "nack"}, {"set", 0x0C}, {"field", 0x0E}, {"code", 3}})) << emulator.error();
    openSerial(emulator.ptyPath());
    const std::string why = "the device answered its identity, but not every query of what it supports";
    ASSERT_TRUE(waitFor([&] { return notice("Failed to connect", why) != nullptr; }, 30000)) << noticeTitles();
    EXPECT_FALSE(noticeSeen("Failed to connect", "no device answered")) << noticeTitles();
    const std::string line = emulator.ptyPath() + " (" + std::to_string(Device::NorvDevice::BAUDRATES[0]) +
                             " baud): " + why +
                             " and its state (it may need newer firmware, or another program holds it in a mode)";
    EXPECT_TRUE(waitFor([&] { return wrappedTextMissing(line).empty(); }, 3000)) << wrappedTextMissing(line);
    EXPECT_EQ(drawFaults(), "");
    // The failed connect closed the link: nothing streams, is read or counted.
    ASSERT_TRUE(waitFor([&] { return device(0) && !device(0)->isRunning(); }, 5000));
    EXPECT_FALSE(device(0)->isConnected());
    EXPECT_EQ(state->deviceManager().connectedCount(), 0);
    nlohmann::json stats;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "stats"}}, &stats)) << emulator.error();
    for (const nlohmann::json& c : stats["commands"])
    {
        // No idle or resume (a settings read's first step) came after the failed detection.
        const bool idleOrResume = c["set"] == 0x01 && (c["field"] == 0x02 || c["field"] == 0x06);
        EXPECT_FALSE(idleOrResume) << c;
    }
    frames(30);
    nlohmann::json later;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "stats"}}, &later)) << emulator.error();
    EXPECT_EQ(later["commands"], stats["commands"]); // and nothing more at all
}

// Notices: a time-out says the result is unknown, every notice has a
// title, and a task's own idle and resume steps post nothing.
TEST_F(Messages, NoticesSayWhatIsKnownUnderATitle)
{
    connectDemo();
    ASSERT_TRUE(openTopTab("Configure"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Read Configuration"); }, 20000)) << noticeTitles();
    ASSERT_TRUE(openTopTab("Monitor"));
    ASSERT_TRUE(click("Idle"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Idle", "Ok"); }, 5000)) << noticeTitles();
    ASSERT_TRUE(click("Resume"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Resume", "Ok"); }, 5000)) << noticeTitles();

    ASSERT_TRUE(openTopTab("Manage"));
    ASSERT_EQ(kill(emulator.pid(), SIGSTOP), 0);
    ASSERT_TRUE(menuItem("menu 0 Set to Idle"));
    ASSERT_TRUE(waitFor([&] { return notice("Set to Idle", "Timed out"); }, 10000)) << noticeTitles();
    ASSERT_EQ(kill(emulator.pid(), SIGCONT), 0);
    const Message* timedOut = notice("Set to Idle", "Timed out");
    EXPECT_EQ(timedOut->level, Message::Warning);
    EXPECT_EQ(timedOut->text, "Timed out\nNo answer in time: whether the device carried it out is unknown.");
    EXPECT_TRUE(waitFor([&] { return TestSupport::textShown("unknown"); }, 3000));

    for (const Message& m : notices)
    {
        EXPECT_FALSE(m.title.empty()) << m.text;
        EXPECT_FALSE(m.title == "Success" && (m.text == "Set to Idle" || m.text == "Resume")) << "an inner step";
    }
}

// An empty port list says so, in the Interface list and in the scan.
TEST_F(Messages, EmptyPortListsSaySoAndWhereTheProgramLooked)
{
    ASSERT_TRUE(click("New Connection"));
    ASSERT_TRUE(click("Interface"));
    EXPECT_TRUE(waitFor([&] { return TestSupport::textShown(View::Devices::NO_PORTS_TEXT); }, 3000));
    EXPECT_TRUE(TestSupport::textShown("Looked at"));
    clickAt(ImVec2(100, 690));
    frames(2);
    ASSERT_TRUE(click("Scan"));
    EXPECT_TRUE(waitFor([&] { return TestSupport::textShown(View::Devices::NO_PORTS_TEXT); }, 3000));
    EXPECT_TRUE(TestSupport::textShown("Looked at"));
}

// A device killed while connected reads as a lost link, on the page shown,
// not as the "Disconnected" of a user's disconnect.
TEST_F(Messages, AKilledDeviceReadsAsALostLink)
{
    connectDemo();
    frames(3);
    notices.clear();
    Widget::toasts().clear();
    ASSERT_EQ(kill(emulator.pid(), SIGKILL), 0);
    ASSERT_TRUE(waitFor([&] { return TestSupport::textShown(Application::LINK_LOST_TITLE); }, 10000)) << noticeTitles();
    // Naming the link: two units of one name read apart.
    const std::string text =
        Application::deviceNameOnLink(*device(0)) + ": the link went down without a disconnect being asked for.";
    EXPECT_NE(text.find(" on 127.0.0.1:"), std::string::npos) << text;
    EXPECT_EQ(wrappedTextMissing(text), "");
    EXPECT_FALSE(noticeSeen("Disconnected")) << noticeTitles();
    EXPECT_EQ(drawFaults(), "");
}

// Escape closes the Interface list; what was typed stays in the field.
TEST_F(Messages, EscapeClosesTheInterfaceList)
{
    ASSERT_TRUE(click("New Connection"));
    ASSERT_TRUE(click("Interface"));
    ASSERT_TRUE(waitFor([&] { return TestSupport::textShown(View::Devices::NO_PORTS_TEXT); }, 3000));
    type("/dev/ttyX");
    ImGuiIO& io = ImGui::GetIO();
    io.KeysDown[io.KeyMap[ImGuiKey_Escape]] = true;
    frames(1);
    io.KeysDown[io.KeyMap[ImGuiKey_Escape]] = false;
    frames(3);
    EXPECT_FALSE(TestSupport::textShown(View::Devices::NO_PORTS_TEXT)) << "the list is still open";
    EXPECT_TRUE(ImGui::GetCurrentContext()->OpenPopupStack.empty());
    EXPECT_TRUE(TestSupport::textShown("/dev/ttyX")) << "the typed interface was lost";
    EXPECT_EQ(drawFaults(), "");
}

// Open acts on what the Interface field shows, also when the list was left
// by a click into the other pane.
TEST_F(Messages, OpenUsesTheInterfaceTheFieldShows)
{
    connectDemo();
    tltest::Emulator second;
    ASSERT_TRUE(second.start(tltest::Emulator::Link::Pty, monitortest::demoArgs(dir.file("tx2.bin"))))
        << second.error();
    ASSERT_TRUE(click("Interface"));
    frames(2);
    type(second.ptyPath());
    clickAt(ImVec2(1200, 400)); // the right pane
    frames(2);
    ASSERT_TRUE(click("Open"));
    ASSERT_TRUE(waitFor([&] { return state->deviceManager().size() == 2u && device(1); }, 5000)) << noticeTitles();
    const auto link = device(1)->connectionSnapshot();
    ASSERT_TRUE(link);
    EXPECT_EQ(link->interfaceName(), second.ptyPath());
    EXPECT_FALSE(TestSupport::textShown("already on that port"));
    EXPECT_TRUE(waitFor([&] { return state->deviceManager().connectedCount() == 2; }, 15000)) << noticeTitles();
}


// Each question of the program opened by its click while, in the very frame
// it first shows, a window of its own (Preferences) and a toast appear: the
// question stays on top and in focus (ImGui 1.86 aborted on such a window).
TEST_F(Messages, QuestionsStayOnTopOfWindowsAppearingAsTheyOpen)
{
    connectDemo();
    const std::string file = dir.file("question.bin");
    auto dialog = [&](const std::string&, const std::vector<Utility::FileSystem::FileFilter>&,
                      Utility::FileSystem::DialogAnswer reply) {
        reply(file);
        return true;
    };
    const auto savedMenu = Widget::recordingSaveDialog();
    Widget::recordingSaveDialog() = dialog;
    const struct
    {
        const char* page;
        const char* title; // of the question
        std::function<bool()> ask;
    } cases[] = {
        {"Monitor", Widget::RECORDING_TITLE, [&] { return click("Record"); }},
        {"Configure", "Reset Configuration", [&] { return click("Defaults"); }},
        // Forget is there for a device not connected.
        {"Manage", "Forget Device", [&] {
             return menuItem("menu 0 connect") && waitFor([&] { return !device(0)->isConnected(); }, 10000)
                 && menuItem("menu 0 Forget");
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        if (std::string(c.title) == Widget::RECORDING_TITLE)
        {
            ASSERT_TRUE(openTopTab("Manage"));
            ASSERT_TRUE(menuItem("menu 0 recording Start", "menu 0 Record Binary"));
            ASSERT_TRUE(waitFor([&] { return device(0)->isRecording(); }, 10000)) << noticeTitles();
        }
        ASSERT_TRUE(openTopTab(c.page));
        if (std::string(c.page) == "Configure")
        {
            ASSERT_TRUE(waitFor([&] { return device(0)->config().configLoaded.load(); }, 15000));
        }
        frames(3);
        // The click's last frame asks for the question; the next one shows it.
        ASSERT_TRUE(c.ask());
        Widget::preferencesState().openWindow();
        state->notifications().add(Message(Message::Warning, "Format", "A notice as the question opens.", 60.0f));
        frames(1);
        ImGuiWindow* question = ImGui::GetTopMostPopupModal();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(std::string(question->Name).rfind(c.title, 0), 0u) << question->Name;
        ImGuiWindow* preferences = ImGui::FindWindowByName(Widget::PreferencesState::WINDOW_TITLE);
        ASSERT_NE(preferences, nullptr);
        EXPECT_TRUE(preferences->Active);
        frames(2);
        EXPECT_EQ(ImGui::GetCurrentContext()->NavWindow, question);
        ImGui::ClosePopupToLevel(0, false);
        Widget::preferencesState().open = false;
        Widget::toasts().clear();
        frames(3);
    }
    Widget::recordingSaveDialog() = savedMenu;
}

// The Monitor's record button: a cancelled save dialog says nothing and
// starts nothing, one that could not be shown says so; the question "stop
// the recording?" goes when the link's loss has closed the recording, which
// is then said once.
TEST_F(Messages, ACancelledSaveSaysNothingAndTheStopQuestionGoesWithTheRecording)
{
    connectDemo();
    ASSERT_TRUE(openTopTab("Monitor"));
    const std::string file = dir.file("cancel.bin");
    enum class Answer { Cancel, NoDialog, File } answer = Answer::Cancel;
    const auto saved = View::Monitor::saveDialog();
    View::Monitor::saveDialog() = [&](const std::string&, const std::vector<Utility::FileSystem::FileFilter>&,
                                      Utility::FileSystem::DialogAnswer reply) {
        if (answer == Answer::NoDialog)
            return false;
        reply(answer == Answer::File ? file : std::string());
        return true;
    };
    auto recordingNotices = [&] {
        std::vector<std::string> out;
        for (const Message& m : notices)
            if (m.title == Widget::RECORDING_TITLE)
                out.push_back(m.text);
        return out;
    };
    notices.clear();
    ASSERT_TRUE(click("Record"));
    frames(20);
    EXPECT_EQ(recordingNotices(), std::vector<std::string>{});
    EXPECT_FALSE(device(0)->isRecording() || device(0)->isRecordingPending());

    answer = Answer::NoDialog;
    ASSERT_TRUE(click("Record"));
    EXPECT_TRUE(waitFor([&] { return wrappedTextMissing("The save dialog could not be shown: no recording was started.").empty(); }, 3000))
        << wrappedTextMissing("The save dialog could not be shown: no recording was started.");
    EXPECT_FALSE(device(0)->isRecordingPending());

    answer = Answer::File;
    ASSERT_TRUE(click("Record"));
    ASSERT_TRUE(waitFor([&] { return device(0)->isRecording() && noticeSeen(Widget::RECORDING_TITLE, "Recording started."); },
                        10000))
        << noticeTitles();
    Widget::toasts().clear();
    ASSERT_TRUE(click("Record"));
    const auto questionUp = [] {
        ImGuiWindow* modal = ImGui::GetTopMostPopupModal();
        return modal && std::string(modal->Name).rfind(Widget::RECORDING_TITLE, 0) == 0;
    };
    ASSERT_TRUE(waitFor(questionUp, 3000));
    notices.clear();
    ASSERT_EQ(kill(emulator.pid(), SIGKILL), 0);
    ASSERT_TRUE(waitFor([&] { return !device(0)->isRecording(); }, 8000));
    EXPECT_TRUE(waitFor([&] { return !questionUp(); }, 3000)) << "the question outlived the recording";
    frames(20);
    const std::vector<std::string> said = recordingNotices();
    ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
    EXPECT_EQ(said[0].rfind("Recording stopped: ", 0), 0u) << said[0];
    View::Monitor::saveDialog() = saved;
}

// A device that is not connected: Status says its identity is that of its
// last connection, and Monitor's record button cannot be clicked; connected,
// a recording's "Starting recording..." goes once it has started.
TEST_F(Messages, ADisconnectedDeviceIsSaidToBeAndCannotRecord)
{
    connectDemo();
    int asked = 0;
    const auto saved = View::Monitor::saveDialog();
    View::Monitor::saveDialog() = [&](const std::string&, const std::vector<Utility::FileSystem::FileFilter>&,
                                      Utility::FileSystem::DialogAnswer reply) {
        ++asked;
        reply(dir.file("started.bin"));
        return true;
    };
    ASSERT_TRUE(openTopTab("Monitor"));
    Widget::toasts().clear();
    ASSERT_TRUE(click("Record"));
    ASSERT_TRUE(waitFor([&] { return TestSupport::textShown("Recording started."); }, 10000)) << noticeTitles();
    EXPECT_FALSE(TestSupport::textShown("Starting recording..."));
    ASSERT_TRUE(click("Record"));
    ASSERT_TRUE(waitFor([] { return ImGui::GetTopMostPopupModal() != nullptr; }, 3000));
    frames(3);
    ASSERT_TRUE(click(std::string(Widget::RECORDING_TITLE) + "/Continue"));
    const std::string stopped = Widget::recordingStoppedText(*device(0));
    ASSERT_TRUE(waitFor([&] { return noticeSeen(Widget::RECORDING_TITLE, stopped); }, 10000)) << noticeTitles();
    EXPECT_FALSE(TestSupport::textShown("Stopping recording..."));
    EXPECT_EQ(asked, 1);

    ASSERT_TRUE(openTopTab("Manage"));
    ASSERT_TRUE(clickTab("Status"));
    frames(3);
    EXPECT_NE(wrappedTextMissing(View::Tab::NOT_CONNECTED_NOTE), "");
    ASSERT_TRUE(click("device 0 toggle on"));
    ASSERT_TRUE(waitFor([&] { return !device(0)->isConnected(); }, 5000));
    ASSERT_TRUE(clickTab("Status"));
    EXPECT_TRUE(waitFor([&] { return wrappedTextMissing(View::Tab::NOT_CONNECTED_NOTE).empty(); }, 3000))
        << wrappedTextMissing(View::Tab::NOT_CONNECTED_NOTE);
    EXPECT_TRUE(TestSupport::textShown(device(0)->displayName()));
    EXPECT_EQ(drawFaults(), "");

    ASSERT_TRUE(openTopTab("Monitor"));
    frames(3);
    ASSERT_TRUE(click("Record"));
    frames(10);
    EXPECT_EQ(asked, 1) << "a save dialog for a device not connected";
    EXPECT_FALSE(device(0)->isRecordingPending() || device(0)->isRecording());
    View::Monitor::saveDialog() = saved;
}

} // namespace

} // namespace messages_user_test

