// Links without a hot-plug event: a TCP address and a pseudo-terminal. A
// device marked for reconnection whose link is down is connected again when
// its link can be opened once more (its peer listens on the same port again,
// the pseudo-terminal exists again), and once after the program starts for
// the saved devices that came back as rows. USB and other serial ports are
// the port monitor's (port_hot_plug.h).
//
// The watcher's thread only probes addresses and paths; the device list is
// read and changed on the frame thread, through the main-thread queue. While
// no link waits it sleeps until a device's state changes.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace Application {
class State;
}

namespace Device {

// A link the watcher may bring back: its type ("TCP" or "Serial"), its host
// or path, and its port (TCP).
struct ReturningLink
{
    std::string type;
    std::string name;
    uint32_t    parameter = 0;
    bool operator<(const ReturningLink& o) const
    {
        return std::tie(type, name, parameter) < std::tie(o.type, o.name, o.parameter);
    }
};

// Whether the link can be opened now: a TCP connect within timeoutMs (closed
// again at once), or a path that is a pseudo-terminal.
bool linkReachable(const ReturningLink& link, unsigned timeoutMs);

// Frame thread: the links of devices that may be connected again (marked
// for reconnection, neither active nor connecting nor busy).
std::vector<ReturningLink> returningLinks(Application::State& state);

// Frame thread: connects the device on that link when it still may be.
void reconnectReturned(Application::State& state, const ReturningLink& link);

class LinkReturnWatcher
{
public:
    static constexpr unsigned INTERVAL_MS = 2000;
    static constexpr unsigned PROBE_TIMEOUT_MS = 500;

    explicit LinkReturnWatcher(Application::State& state, unsigned intervalMs = INTERVAL_MS);
    ~LinkReturnWatcher(); // stops and joins
    LinkReturnWatcher(const LinkReturnWatcher&) = delete;
    LinkReturnWatcher& operator=(const LinkReturnWatcher&) = delete;

    void start();
    void stop();

private:
    struct Shared; // what the thread and the posted work share
    void run();

    Application::State&     m_state;
    unsigned                m_intervalMs;
    std::shared_ptr<Shared> m_shared;
    std::thread             m_thread;
    // Thread only: whether each link was reachable at the last probe. A
    // device is connected when its link turns reachable (unknown counts as
    // not), so one that fails its connect is not tried again until its link
    // went away and came back.
    std::map<ReturningLink, bool> m_reachable;
};

} // namespace Device
