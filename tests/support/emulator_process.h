// Starts the Norv device emulator (tests/emulator/norv_emulator.py) as a child
// process and talks to its control channel: one JSON line in, one JSON line
// out. Lines with an "event" key arrive unprompted and are kept for
// waitForEvent(). The emulator exits on its own when its stdin closes, so a
// crashed test never leaves one behind.
#pragma once

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

namespace tltest {

class Emulator
{
public:
    enum class Link { Pty, Tcp };

    Emulator() = default;
    ~Emulator();
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    // Starts the emulator on a new pseudo-terminal or a TCP port on loopback,
    // with extra command-line arguments (e.g. {"--settings", path}), and waits
    // up to readyTimeoutMs for its ready line. False with error() set when it
    // did not come up.
    bool start(Link link, const std::vector<std::string>& extraArgs = {}, int readyTimeoutMs = 10000);

    const std::string& error() const { return m_error; }
    bool running() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

    // Slave path of the pseudo-terminal ("" for TCP) / listening port (0 for a pty).
    const std::string& ptyPath() const { return m_ptyPath; }
    uint16_t tcpPort() const { return m_tcpPort; }

    // Sends one control line and returns the answer line, "" on failure
    // (error() says why). Events read on the way are kept.
    std::string controlLine(const std::string& jsonLine, int timeoutMs = 5000);
    // The same with JSON values; a failure comes back as {"ok": false, "error": ...}.
    nlohmann::json control(const nlohmann::json& command, int timeoutMs = 5000);
    // control() that also requires "ok": true; false (error() set) otherwise.
    bool controlOk(const nlohmann::json& command, nlohmann::json* answer = nullptr, int timeoutMs = 5000);

    // Waits for an event of that name ("client", "client_closed",
    // "stream_done", ...) seen since start, removes it and returns it;
    // null when none came in time.
    nlohmann::json waitForEvent(const std::string& name, int timeoutMs = 5000);

    // Closes the control channel, lets the emulator exit, then ends it with
    // SIGTERM (and SIGKILL) after a short grace. Safe to call twice.
    void stop();

private:
    bool readLine(std::string* line, int timeoutMs);
    bool takeEvent(const std::string& name, nlohmann::json* event);

    pid_t                      m_pid = -1;
    int                        m_toChild = -1;
    int                        m_fromChild = -1;
    std::string                m_buffer; // bytes read but not yet cut into lines
    std::deque<nlohmann::json> m_events;
    std::string                m_ptyPath;
    uint16_t                   m_tcpPort = 0;
    std::string                m_error;
};

// Readable test names for tests parametrised over the link.
inline void PrintTo(Emulator::Link link, std::ostream* os)
{
    *os << (link == Emulator::Link::Pty ? "pty" : "tcp");
}

} // namespace tltest
