// The real application under Xvfb, driven like a user: the backend with the
// built-in tabs, a port monitor over an injected scanner, the device
// emulator as the device, and mouse and keyboard input injected into each
// frame. Controls are found by the names the views record for tests.
#pragma once

#include "backend/backend.h"
#include "app/state.h"
#include "device/norv_device.h"
#include "device/serial_port_monitor.h"
#include "support/draw_check.h"
#include "support/emulator_process.h"
#include "support/temp_dir.h"
#include "support/window_driver.h"
#include "widgets/toolkit/item_locator.h"
#include "views/views.h"
#include "widgets/toolkit/toasts.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace wstest {

using nlohmann::json;

// USB scan results and the machine's serial ports, as a test sets them.
class FakeScanner : public Utility::SerialPortScannerImpl
{
public:
    bool scanUsb(const std::string& vendor, const std::string& product, std::vector<UsbScanResult>* out) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (vendor == "0483" && product == "5740")
            out->insert(out->end(), usb.begin(), usb.end());
        return true;
    }
    bool enumerateSerialPorts(std::vector<SerialPort>* ports) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ports->insert(ports->end(), serial.begin(), serial.end());
        return true;
    }
    bool registerUsbConnectedCallback(Callback) override { return true; }
    bool registerUsbDisconnectedCallback(Callback) override { return true; }

    void setUsb(std::vector<UsbScanResult> r)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        usb = std::move(r);
    }
    void setSerial(std::vector<SerialPort> p)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        serial = std::move(p);
    }

private:
    std::mutex m_lock;
    std::vector<UsbScanResult> usb;
    std::vector<SerialPort> serial;
};

// The default window and a larger one: every page is read at both.
inline const std::pair<int, int> WINDOW_SIZES[] = {{1280, 720}, {1600, 900}};

inline std::string sourceFile(const std::string& relative) { return std::string(TL_SOURCE_DIR) + "/" + relative; }

// The GNSS/INS profile with the generated settings.
inline std::vector<std::string> emulatorArgs()
{
    return {"--profile", sourceFile("tests/emulator/device_profiles/gnss_ins.json"), "--settings",
            sourceFile("protocol/generated/emulator_settings.json")};
}

// (set, field) of every settings command the emulator keeps.
inline std::set<std::pair<int, int>> settingsCommands()
{
    std::ifstream in(sourceFile("protocol/generated/emulator_settings.json"));
    const json profile = json::parse(in);
    std::set<std::pair<int, int>> out;
    for (const json& c : profile["commands"])
        out.insert({c["set"].get<int>(), c["field"].get<int>()});
    return out;
}

class Workspace : public ::testing::Test, public TestSupport::WindowDriver
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display (run under xvfb-run)";
        // The toast list outlives a test: notices of an earlier one would be seen here.
        Widget::toasts().clear();
        state = new Application::State(dir.file("settings.json"));
        g_application_state = state;
        Device::NorvDevice::installDeviceFactory(*state);
        scanner = std::make_shared<FakeScanner>();
        state->setSerialPortMonitor(std::make_unique<Device::NorvSerialPortMonitor>(
            0.1, 0.5, 0.25, std::make_shared<Utility::SerialPortScanner>(scanner), [] { return std::string(); }));

        static bool registered = false;
        if (!registered)
            View::registerBuiltInTabs();
        registered = true;

        std::string error;
        ASSERT_TRUE(openWindow(&error, true, shippedPlugins())) << error;
        frames(3);
    }

    // The window has the shipped plug-ins unless a fixture, named for it, leaves them out.
    virtual bool shippedPlugins() const { return true; }

    void TearDown() override
    {
        closeWindow();
        if (state)
        {
            state->setSerialPortMonitor(nullptr);
            // Device threads read g_application_state: they end before it goes.
            state->deviceManager().stopAll();
            state->drainMainThreadQueue();
            g_application_state = nullptr;
            delete state;
        }
    }

    Device::NorvDevice* device(uint32_t i) const
    {
        return dynamic_cast<Device::NorvDevice*>(state->deviceManager().getDevice(i));
    }

    template<class T>
    T* tab(const char* name) const
    {
        return dynamic_cast<T*>(state->tabs().find(name));
    }

    // Notifications pass through here on their way to the toasts.
    void inject() override
    {
        // Notices posted during a frame reach the toasts in that frame.
        for (const Widget::Message& m : Widget::toasts().messages())
            note(m);
        for (Widget::Message& m : state->notifications().take())
        {
            note(m);
            state->notifications().add(std::move(m));
        }
        WindowDriver::inject();
    }

    void note(const Widget::Message& m)
    {
        for (const auto& seen : notices)
            if (seen.title == m.title && seen.text == m.text)
                return;
        notices.push_back(m);
    }

    std::string noticeTitles() const
    {
        std::string all;
        for (const auto& m : notices)
            all += m.title + ": " + m.text + "; ";
        return all;
    }

    // The window at another size, laid out again (a user's resize).
    void resize(int width, int height)
    {
        glfwSetWindowSize(backend->window(), width, height);
        waitFor([&] {
            const ImVec2 size = ImGui::GetIO().DisplaySize;
            return int(size.x) == width && int(size.y) == height;
        }, 3000);
        frames(3);
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(backend->frame());
    }

    // Right-clicks a control by the name its view recorded (opens its menu).
    void rightClick(const std::string& item)
    {
        ImVec2 at;
        ASSERT_TRUE(waitFor([&] { return View::findItem(item, &at); }, 3000)) << item;
        mouse = at;
        for (bool down : {false, true, false})
        {
            rightDown = down;
            frames(1);
        }
    }

    // A tab's section list (its child window's name), while it is drawn.
    ImGuiWindow* headerPane(const char* name)
    {
        for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
            if (std::string(w->Name).find(name) != std::string::npos && w->Active)
                return w;
        return nullptr;
    }

    // Scrolls the section list `pane` until the control is inside it.
    bool revealIn(const char* pane, const std::string& key)
    {
        ImVec2 at;
        if (!waitFor([&] { return View::findItem(key, &at); }, 3000))
            return false;
        ImGuiWindow* list = headerPane(pane);
        if (!list)
            return false;
        const float middle = (list->InnerRect.Min.y + list->InnerRect.Max.y) / 2;
        if (at.y < list->InnerRect.Min.y + 30 || at.y > list->InnerRect.Max.y - 30)
        {
            ImGui::SetScrollY(list, list->Scroll.y + at.y - middle);
            frames(3);
        }
        return true;
    }

    bool revealInConfigure(const std::string& key) { return revealIn("Config Section Headers", key); }

    // Clicks a top-level tab until it is the selected one: a click injected
    // into a busy frame may not switch it.
    bool openTopTab(const char* name)
    {
        View::ViewTab* target = state->tabs().find(name);
        for (int attempt = 0; target && attempt < 3; ++attempt)
            if (clickTab(name) && waitFor([&] { return target->isOpen(); }, 1000))
                return true;
        return false;
    }

    void type(const std::string& text)
    {
        typed = text;
        frames(2);
    }

    bool noticeSeen(const std::string& title, const std::string& text = "") const
    {
        for (const auto& m : notices)
            if (m.title == title && (text.empty() || m.text == text))
                return true;
        return false;
    }

    // Types a port or address into the "Interface" field of "New Connection".
    void typeInterface(const std::string& name)
    {
        ImVec2 at;
        if (!View::findItem("Interface", &at))
        {
            ASSERT_TRUE(click("New Connection"));
        }
        ASSERT_TRUE(click("Interface"));
        frames(2); // the list's text field takes the keyboard
        type(name);
        // A click on the pane's empty part closes the list.
        clickAt(ImVec2(100, 690));
        frames(2);
    }

    // Types an address and TCP port into "New Connection" and opens it.
    void openTcp(const std::string& address, uint16_t port)
    {
        typeInterface(address);
        ASSERT_TRUE(click("Port"));
        type(std::to_string(port));
        ASSERT_TRUE(click("Open"));
    }

    // Types a serial port's path into "New Connection" and opens it.
    void openSerial(const std::string& path)
    {
        typeInterface(path);
        ASSERT_TRUE(click("Open"));
    }

    // What the last frame shows that a user cannot read: text cut by its clip
    // or outside its window, text too faint for what is under it, and of the
    // named controls (item-locator keys) those whose glyph makes no pixels.
    // Empty when all reads well.
    std::string drawFaults(const std::vector<std::string>& buttons = {})
    {
        TestSupport::DrawCheckOptions options;
        options.clear = ImVec4(246 / 255.0f, 246 / 255.0f, 246 / 255.0f, 1.0f); // the backend's clear colour
        for (const std::string& key : buttons)
        {
            TestSupport::DrawRect r;
            if (!View::findItemRect(key, &r.min, &r.max))
                return "no control " + key + "\n";
            options.buttons.push_back(r);
        }
        return TestSupport::describe(TestSupport::checkDrawnFrame(options));
    }

    // "" when `text`, wrapped over lines of its own, is drawn in the last
    // frame whole and with no line cut; else the lines of it that were found.
    static std::string wrappedTextMissing(const std::string& text)
    {
        std::string lines;
        bool cut = false;
        for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
            if (r.text.size() >= 3 && text.find(r.text) != std::string::npos)
            {
                lines += r.text + (r.cut ? " [cut] " : " ");
                cut = cut || r.cut;
            }
        return !cut && lines.find(text) != std::string::npos ? "" : "found: " + lines;
    }

    // The left edge of the lines of `text` drawn in the last frame (their
    // runs of 20 characters and more: shorter ones may be other labels).
    static float wrappedTextLeft(const std::string& text)
    {
        float left = FLT_MAX;
        for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
            if (r.text.size() >= 20 && text.find(r.text) != std::string::npos)
                left = std::min(left, r.bounds.min.x);
        return left;
    }

    tltest::TempDir dir;
    Application::State* state = nullptr;
    std::shared_ptr<FakeScanner> scanner;
    std::vector<Widget::Message> notices;
};

} // namespace wstest
