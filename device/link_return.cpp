/*
 * Connects a waiting device when its link goes from unreachable to reachable. Each round of run
 * has returningLinks executed on the frame thread, probes the answer with linkReachable and posts
 * reconnectReturned for the links that just turned up. Links cross between the threads as plain
 * values, not device pointers, so a device removed during a probe is simply not found afterwards.
 * The flags in Shared decide whether the next round follows the interval or waits for a change.
 */
#include "device/link_return.h"

#include "app/state.h"
#include "device/norv_device.h"
#include "app/threads.h"
#include "protocol/tcp_socket.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <chrono>
#include <future>

namespace Device {

namespace {

// Major numbers of pseudo-terminal slaves (the kernel's devices list:
// "136-143 char Unix98 PTY slaves").
bool isPseudoTerminal(const std::string& path)
{
    struct stat info{};
    // A path that does not exist gives false; a symbolic link to a pseudo-terminal counts, as stat
    // follows it.
    if (::stat(path.c_str(), &info) != 0 || !S_ISCHR(info.st_mode))
        return false;
    const unsigned major = ::major(info.st_rdev);
    return major >= 136 && major <= 143;
}

// Asked when the links are listed and again just before connecting, because the device may have
// changed while its link was probed.
bool mayReturn(const NorvDevice& device)
{
    return device.reconnectAllowed && !device.isActive() && !device.isRunning() && !device.isConnecting() &&
           !device.isTaskRunning();
}

} // namespace

bool linkReachable(const ReturningLink& link, unsigned timeoutMs)
{
    if (link.type == "TCP")
    {
        // Checked before the cast to 16 bits, which would turn 65537 into port 1.
        if (link.parameter == 0 || link.parameter > 0xFFFF)
            return false;
        tcp_socket socket;
        tcp_socket_init(&socket);
        const bool open = tcp_socket_open(&socket, link.name.c_str(), uint16_t(link.parameter), timeoutMs);
        tcp_socket_close(&socket);
        return open;
    }
    return link.type == "Serial" && isPseudoTerminal(link.name);
}

std::vector<ReturningLink> returningLinks(Application::State& state)
{
    std::vector<ReturningLink> links;
    for (Application::ManagedDevice* managed : state.deviceManager().devices())
    {
        auto* device = dynamic_cast<NorvDevice*>(managed);
        if (!device || !mayReturn(*device))
            continue;
        const auto connection = device->connectionSnapshot();
        if (!connection)
            continue;
        const std::string type = connection->type();
        // A pseudo-terminal whose path is gone is left out here, so run forgets it and takes it as
        // new once the path is back.
        if (type != "TCP" && !(type == "Serial" && isPseudoTerminal(connection->interfaceName())))
            continue;
        links.push_back(ReturningLink{type, connection->interfaceName(), connection->parameter()});
    }
    return links;
}

void reconnectReturned(Application::State& state, const ReturningLink& link)
{
    Application::DeviceManager& manager = state.deviceManager();
    for (Application::ManagedDevice* managed : manager.devices())
    {
        auto* device = dynamic_cast<NorvDevice*>(managed);
        const auto connection = device ? device->connectionSnapshot() : nullptr;
        if (!connection || connection->type() != link.type || connection->interfaceName() != link.name ||
            connection->parameter() != link.parameter || !mayReturn(*device))
            continue;
        manager.connect(device, false, false);
        return;
    }
}

struct LinkReturnWatcher::Shared
{
    std::mutex              lock;
    std::condition_variable wake;
    bool                    stopping = false;
    bool                    changed = false; // a device connected, disconnected or changed otherwise
};

namespace {

// Rounds after a change of the device list's states during which the watcher
// looks even when no link was waiting: a device that lost its link may still
// be ending its thread at the first look.
constexpr int ROUNDS_AFTER_A_CHANGE = 3;

} // namespace

LinkReturnWatcher::LinkReturnWatcher(Application::State& state, unsigned intervalMs)
    : m_state(state), m_intervalMs(intervalMs), m_shared(std::make_shared<Shared>())
{
}

LinkReturnWatcher::~LinkReturnWatcher() { stop(); }

void LinkReturnWatcher::start()
{
    if (m_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_shared->lock);
        m_shared->stopping = false;
    }
    // With no link waiting the watcher sleeps until a device's state changes,
    // so an idle program is not woken every round.
    const std::shared_ptr<Shared> shared = m_shared;
    m_state.deviceManager().addStatusChangeCallback(
        [shared](Application::ManagedDevice*, Application::DeviceManager::CallbackReason) {
            {
                // Set under the lock, so a change cannot slip in between the thread's check of the
                // flags and its sleep and go unnoticed.
                std::lock_guard<std::mutex> lock(shared->lock);
                shared->changed = true;
            }
            shared->wake.notify_all();
        },
        this);
    m_thread = std::thread([this] { run(); });
}

void LinkReturnWatcher::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_shared->lock);
        m_shared->stopping = true;
    }
    m_shared->wake.notify_all();
    if (m_thread.joinable())
    {
        // A stop ends the sleep and the wait for the frame thread, but not the loop over the
        // links: the join lasts until the remaining probes are done, each TCP one given
        // PROBE_TIMEOUT_MS.
        m_thread.join();
        m_state.deviceManager().removeStatusChangeCallback(this);
    }
}

void LinkReturnWatcher::run()
{
    Utility::Threads::SetName("TL Link Return");
    const std::shared_ptr<Shared> shared = m_shared;
    Application::State* state = &m_state;
    auto stopping = [&] {
        std::lock_guard<std::mutex> lock(shared->lock);
        return shared->stopping;
    };
    int rounds = ROUNDS_AFTER_A_CHANGE; // the start is a change: the saved devices just came back
    bool waiting = true;                // some link was waiting at the last look
    for (bool first = true; !stopping(); first = false)
    {
        if (!first)
        {
            std::unique_lock<std::mutex> lock(shared->lock);
            // A change that ends the sleep sets rounds to 3: one look follows at once and two more
            // an interval apart, then the thread sleeps again if no link waits. The timed wait
            // heeds only stopping, so a burst of changes does not speed up the rounds.
            if (!waiting && rounds <= 0)
                shared->wake.wait(lock, [&] { return shared->stopping || shared->changed; });
            else if (shared->wake.wait_for(lock, std::chrono::milliseconds(m_intervalMs),
                                           [&] { return shared->stopping; }))
                return;
            if (shared->stopping)
                return;
            if (shared->changed)
                rounds = ROUNDS_AFTER_A_CHANGE;
            shared->changed = false;
        }
        --rounds;
        // The list is the frame thread's: asked for there, waited for here
        // while a stop can still end the wait.
        auto asked = std::make_shared<std::promise<std::vector<ReturningLink>>>();
        std::future<std::vector<ReturningLink>> answer = asked->get_future();
        state->mainThreadQueue().post([state, asked] { asked->set_value(returningLinks(*state)); });
        // Polled, because a frame thread that is itself inside stop is blocked in the join and
        // cannot run the posted work. That work shares ownership of the promise, so it may still
        // run after this return.
        while (answer.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            if (stopping())
                return;
        std::vector<ReturningLink> back;
        std::map<ReturningLink, bool> now;
        const std::vector<ReturningLink> links = answer.get();
        waiting = !links.empty();
        for (const ReturningLink& link : links)
        {
            const bool reachable = linkReachable(link, PROBE_TIMEOUT_MS);
            auto before = m_reachable.find(link);
            // Looks that find no, yes, yes ask for a connect at the second only.
            if (reachable && (before == m_reachable.end() || !before->second))
                back.push_back(link);
            now[link] = reachable;
        }
        // Replaced, not merged: a link not listed this round, such as one whose device is
        // connected, is forgotten and counts as new when it is listed again.
        m_reachable = std::move(now);
        if (!back.empty())
            state->mainThreadQueue().post([state, back] {
                for (const ReturningLink& link : back)
                    reconnectReturned(*state, link);
            });
    }
}

} // namespace Device
