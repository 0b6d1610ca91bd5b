// Shared by the device tests: an application state of their own (settings
// in a temporary folder, so the user's file is never touched), waiting for a
// condition, thread names from /proc, and a device on the emulator's link.
#pragma once

#include "app/state.h"
#include "device/norv_device.h"
#include "protocol/serial_connection.h"
#include "protocol/tcp_connection.h"
#include "support/emulator_process.h"
#include "support/temp_dir.h"

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace devtest {

using Link = tltest::Emulator::Link;

// Polls `done` every millisecond; false when it did not hold within `timeoutMs`.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline long currentTid() { return static_cast<long>(::syscall(SYS_gettid)); }

inline std::string threadName(long tid)
{
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

// How many threads of this process carry `name`.
inline int threadsNamed(const std::string& name)
{
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/task"))
    {
        while (dirent* entry = ::readdir(dir))
            if (entry->d_name[0] != '.' && threadName(std::stol(entry->d_name)) == name)
                ++count;
        ::closedir(dir);
    }
    return count;
}

// True once no thread of this process carries `name`. A joined thread can
// stay listed in /proc for a moment after join returns (the kernel wakes the
// joiner before it releases the task), so a check right after a stop waits.
inline bool noThreadNamed(const std::string& name, int timeoutMs = 2000)
{
    return waitFor([&] { return threadsNamed(name) == 0; }, timeoutMs);
}

inline std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The one application state for a test, published as g_application_state.
class AppState
{
public:
    AppState() : state(std::make_unique<Application::State>(dir.file("settings.json")))
    {
        g_application_state = state.get();
    }
    ~AppState()
    {
        if (!state)
            return; // shut down by the test
        state->drainMainThreadQueue(); // tasks cleared by devices are freed here
        state.reset();
        g_application_state = nullptr;
    }

    void setRecordExportConfig(bool on)
    {
        Application::Preferences prefs = state->preferences();
        prefs.recordExportConfig = on;
        state->setPreferences(prefs);
    }

    // Runs the frame thread's work, then takes the notifications posted.
    std::vector<Widget::Message> notifications()
    {
        state->drainMainThreadQueue();
        return state->notifications().take();
    }

    tltest::TempDir                     dir;
    std::unique_ptr<Application::State> state;
};

// The connection a device uses to reach the emulator over `link`.
inline std::unique_ptr<velmora::Connection> emulatorConnection(Link link, const tltest::Emulator& emulator,
                                                               const std::string& ptyName = {})
{
    if (link == Link::Pty)
        return std::make_unique<velmora::connections::SerialConnection>(ptyName.empty() ? emulator.ptyPath() : ptyName,
                                                                        115200);
    return std::make_unique<velmora::connections::TcpConnection>("127.0.0.1", emulator.tcpPort());
}

// Runs `fn` as a device task and waits for its result (through a handle, as
// a widget would). The result of a task that did not finish in time is an
// empty list; the test's expectations then fail.
inline norv::CompositeResult runTask(Device::NorvDevice& device, const void* owner,
                                     std::function<norv::CompositeResult(Device::NorvDevice&)> fn,
                                     int timeoutMs = 10000)
{
    const Utility::TaskBase::Id id(owner, uint64_t(1));
    {
        Device::TaskHandle<> handle(id, &device);
        if (!handle.queue(std::move(fn)))
            return {};
    }
    norv::CompositeResult result;
    waitFor(
        [&] {
            Device::TaskHandle<> handle(id, &device);
            if (!handle.resolveIfComplete())
                return false;
            result = handle.task()->result;
            return true;
        },
        timeoutMs);
    return result;
}

} // namespace devtest
