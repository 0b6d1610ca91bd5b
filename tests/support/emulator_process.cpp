/*
 * Runs the emulator as a child with its stdin and stdout on two pipes, and turns the bytes coming
 * back into lines, answers and events. start() spawns it and succeeds once its first line parses
 * as the ready event. readLine() is the one place that reads the pipe; controlLine() and
 * waitForEvent() build on it and both queue the events they pass in m_events, so an event read
 * during a command is still found later. No lock guards the buffer or the queue, so calls on one
 * object must not overlap. stop() must come before another start(), even when the child died by
 * itself.
 */
#include "support/emulator_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace tltest {
namespace {

using Clock = std::chrono::steady_clock;

// Floored at 0 because poll() takes a negative timeout as an endless wait, which a passed deadline
// would otherwise cause.
int msLeft(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// A pipe may take only part of the data, so the loop resumes at `done`: if 4 of 10 bytes go, the
// next write offers 6 from offset 4. On false, errno still holds the cause for the caller's
// message.
bool writeAll(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Waits for the child to exit within timeoutMs; true when it was reaped.
bool reapWithin(pid_t pid, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        // waitpid() gives 0 while the child still runs. ECHILD means no such child is left to wait
        // for, so it counts as gone too.
        if (r == pid || (r < 0 && errno == ECHILD))
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

Emulator::~Emulator()
{
    stop();
}

bool Emulator::start(Link link, const std::vector<std::string>& extraArgs, int readyTimeoutMs)
{
    if (running()) {
        m_error = "emulator already started";
        return false;
    }
    // A write to the control pipe of an emulator that died must fail, not
    // kill the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);

    std::vector<std::string> args = {TL_PYTHON_PATH, TL_EMULATOR_PATH};
    if (link == Link::Pty) {
        args.push_back("--pty");
    } else {
        args.push_back("--tcp");
        args.push_back("127.0.0.1:0");
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // These pointers lead into the strings of `args`, which must stay unchanged until
    // posix_spawn() returns; the list has to end in a null pointer.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // Close-on-exec everywhere, so that a second emulator started by the same
    // test does not inherit this one's stdin and keep it open.
    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) {
        m_error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
        m_error = std::string("pipe: ") + std::strerror(errno);
        ::close(in[0]);
        ::close(in[1]);
        return false;
    }
    // The copies dup2 makes do not carry close-on-exec, so they survive as the child's stdin and
    // stdout while the original pipe ends close.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t pid = -1;
    int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The parent also gives up the child's pipe ends: while it held out[1], readLine() would see
    // no end of file after the child exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (rc != 0) {
        ::close(in[1]);
        ::close(out[0]);
        m_error = std::string("cannot start ") + TL_PYTHON_PATH + ": " + std::strerror(rc);
        return false;
    }
    // Stored before the ready line is awaited, since readLine() needs the descriptor and stop()
    // needs the pid to clean up a failed start.
    m_pid = pid;
    m_toChild = in[1];
    m_fromChild = out[0];
    m_buffer.clear();
    m_events.clear();

    std::string line;
    if (!readLine(&line, readyTimeoutMs)) {
        m_error = "emulator not ready: " + m_error;
        stop();
        return false;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // fails the check below.
    auto ready = nlohmann::json::parse(line, nullptr, false);
    if (!ready.is_object() || ready.value("event", "") != "ready") {
        m_error = "unexpected first line from the emulator: " + line;
        stop();
        return false;
    }
    m_ptyPath = ready.value("pty", "");
    m_tcpPort = ready.value("tcp_port", 0);
    return true;
}

bool Emulator::readLine(std::string* line, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Buffered lines are served before the pipe is touched. With "a\nb" buffered, the caller
        // gets "a" and "b" stays until the rest of its line arrives, even across a timeout.
        size_t end = m_buffer.find('\n');
        if (end != std::string::npos) {
            line->assign(m_buffer, 0, end);
            m_buffer.erase(0, end + 1);
            return true;
        }
        if (m_fromChild < 0) {
            m_error = "emulator not running";
            return false;
        }
        pollfd pfd{m_fromChild, POLLIN, 0};
        int r = ::poll(&pfd, 1, msLeft(deadline));
        if (r < 0 && errno == EINTR)
            continue;
        if (r == 0) {
            m_error = "no answer from the emulator in time";
            return false;
        }
        char chunk[4096];
        ssize_t n = ::read(m_fromChild, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is end of file: poll() also wakes when the child's end closes.
        if (n <= 0) {
            m_error = "the emulator closed its output (exited?)";
            return false;
        }
        m_buffer.append(chunk, static_cast<size_t>(n));
    }
}

std::string Emulator::controlLine(const std::string& jsonLine, int timeoutMs)
{
    if (!running()) {
        m_error = "emulator not running";
        return {};
    }
    if (!writeAll(m_toChild, jsonLine + "\n")) {
        m_error = std::string("cannot write to the emulator: ") + std::strerror(errno);
        return {};
    }
    // One deadline for the whole exchange, so a stream of events cannot prolong the wait for the
    // answer.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string line;
    while (readLine(&line, msLeft(deadline))) {
        auto message = nlohmann::json::parse(line, nullptr, false);
        if (message.is_object() && message.contains("event")) {
            m_events.push_back(std::move(message));
            continue;
        }
        return line;
    }
    return {};
}

nlohmann::json Emulator::control(const nlohmann::json& command, int timeoutMs)
{
    // dump() without indentation escapes newlines inside strings, so a command stays one line.
    std::string line = controlLine(command.dump(), timeoutMs);
    if (line.empty())
        return {{"ok", false}, {"error", m_error}};
    auto answer = nlohmann::json::parse(line, nullptr, false);
    if (!answer.is_object())
        return {{"ok", false}, {"error", "unreadable answer: " + line}};
    return answer;
}

bool Emulator::controlOk(const nlohmann::json& command, nlohmann::json* answer, int timeoutMs)
{
    nlohmann::json result = control(command, timeoutMs);
    if (answer)
        *answer = result;
    if (result.value("ok", false))
        return true;
    m_error = command.dump() + " failed: " + result.value("error", std::string("no error text"));
    return false;
}

bool Emulator::takeEvent(const std::string& name, nlohmann::json* event)
{
    for (auto it = m_events.begin(); it != m_events.end(); ++it) {
        if (it->value("event", "") == name) {
            *event = std::move(*it);
            m_events.erase(it);
            return true;
        }
    }
    return false;
}

nlohmann::json Emulator::waitForEvent(const std::string& name, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    nlohmann::json event;
    std::string line;
    // The queue is searched first, so an event that came before this call is returned without
    // reading.
    while (!takeEvent(name, &event)) {
        if (!readLine(&line, msLeft(deadline)))
            return nullptr;
        auto message = nlohmann::json::parse(line, nullptr, false);
        if (message.is_object())
            m_events.push_back(std::move(message));
    }
    return event;
}

void Emulator::stop()
{
    if (m_toChild >= 0) {
        ::close(m_toChild);
        m_toChild = -1;
    }
    if (m_pid > 0) {
        // Closing stdin asks it to leave; SIGTERM and SIGKILL only if it does not.
        if (!reapWithin(m_pid, 2000)) {
            ::kill(m_pid, SIGTERM);
            if (!reapWithin(m_pid, 1000)) {
                ::kill(m_pid, SIGKILL);
                reapWithin(m_pid, 1000);
            }
        }
        m_pid = -1;
    }
    // Closed last, so that the child can still write while it shuts down. Events already queued
    // remain available afterwards.
    if (m_fromChild >= 0) {
        ::close(m_fromChild);
        m_fromChild = -1;
    }
}

} // namespace tltest
