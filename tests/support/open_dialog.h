// Answering the desktop's native file dialogs ("Open File", "Save File")
// from a test: xdotool finds this process's dialog, types a path into it and
// presses Return, on a helper thread while the frame loop goes on (it runs
// the dialog's events). Every wait is bounded and a failure names what it
// waited for: tests share one display, so another test's windows come and
// go and its dialog may hold the keyboard.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace tltest {

// Runs a program without a shell, at most `seconds` (coreutils' timeout),
// so that a step that never ends cannot hang the test; its exit status (-1
// when it could not run). Its standard output goes to `out` when given.
inline int runBounded(int seconds, const std::vector<std::string>& args, std::string* out = nullptr)
{
    std::vector<std::string> all = {"timeout", "-k", "2", std::to_string(std::max(seconds, 1))};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (const std::string& a : all)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int ends[2] = {-1, -1};
    if (out && pipe(ends) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0)
    {
        if (out)
        {
            dup2(ends[1], 1);
            close(ends[0]);
            close(ends[1]);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (out)
    {
        close(ends[1]);
        char    buffer[256];
        ssize_t n;
        while (pid > 0 && (n = read(ends[0], buffer, sizeof(buffer))) > 0)
            out->append(buffer, size_t(n));
        close(ends[0]);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Answers this process's native dialog titled `title` on a thread of its
// own: `selectKey` selects the field the path goes into (ctrl+l opens the
// open dialog's location field; ctrl+a selects the save dialog's name),
// then the path is typed and Return pressed. The whole answer takes at most
// about `seconds`; a dialog still up at the end is sent Escape, so that it
// never outlives the test.
class DialogAnswer
{
public:
    DialogAnswer(std::string title, std::string path, std::string selectKey, int seconds = 60)
        : m_thread([this, title = std::move(title), path = std::move(path), selectKey = std::move(selectKey),
                       seconds] {
              m_failure = answer(title, path, selectKey, seconds);
              m_done    = true;
          })
    {
    }
    ~DialogAnswer() { finish(); }
    DialogAnswer(const DialogAnswer&)            = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;

    bool done() const { return m_done.load(); }

    // Waits for the answer (bounded: every step of it is); empty when the
    // path was typed and the dialog closed, otherwise what failed.
    std::string finish()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_failure;
    }

    // The lock that keeps tests on one display from typing at once: one
    // per display and user.
    static std::string lockPath()
    {
        std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "none";
        std::replace(display.begin(), display.end(), '/', '_');
        return "/tmp/tltest-keyboard-" + std::to_string(getuid()) + "-" + display + ".lock";
    }

private:
    using Clock = std::chrono::steady_clock;

    static int secondsLeft(Clock::time_point deadline)
    {
        return int(std::chrono::duration_cast<std::chrono::seconds>(deadline - Clock::now()).count());
    }

    // This process's shown window with exactly this title, or "" when none
    // is shown before the deadline. A search dies when a window of another
    // process vanishes while it is listed (BadWindow): it is tried again.
    static std::string ownWindow(const std::string& title, Clock::time_point deadline)
    {
        while (Clock::now() < deadline)
        {
            std::string found;
            runBounded(std::min(secondsLeft(deadline), 5),
                {"xdotool", "search", "--all", "--onlyvisible", "--pid", std::to_string(getpid()), "--name",
                    "^" + title + "$"},
                &found);
            found = found.substr(0, found.find('\n'));
            if (!found.empty())
                return found;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return {};
    }

    // True while the window exists: a query of that one window, which no
    // other window's coming and going can fail.
    static bool exists(const std::string& window)
    {
        return runBounded(5, {"xdotool", "getwindowname", window}) == 0;
    }

    // Waits (until the deadline) for the window to close.
    static bool closes(const std::string& window, Clock::time_point deadline)
    {
        while (exists(window))
        {
            if (Clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }

    // Keys to the window, focused first (the test keyboard goes to the
    // focused window).
    static int keys(const std::string& window, const std::vector<std::string>& what)
    {
        std::vector<std::string> step = {"xdotool", "windowfocus", "--sync", window};
        step.insert(step.end(), what.begin(), what.end());
        return runBounded(5, step);
    }

    static std::string answer(const std::string& title, const std::string& path, const std::string& selectKey,
        int seconds)
    {
        const auto        deadline = Clock::now() + std::chrono::seconds(seconds);
        const std::string what     = "the \"" + title + "\" dialog of process " + std::to_string(getpid());
        const std::string window   = ownWindow(title, Clock::now() + std::chrono::seconds(seconds / 3));
        if (window.empty())
            return what + " was not shown within " + std::to_string(seconds / 3) + " s";

        const int lock = open(lockPath().c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (lock < 0)
            return "cannot open the keyboard lock " + lockPath();
        const auto lockDeadline = Clock::now() + std::chrono::seconds(seconds / 3);
        bool       locked       = false;
        while (!(locked = flock(lock, LOCK_EX | LOCK_NB) == 0) && Clock::now() < lockDeadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::string failure;
        bool        closed = false;
        if (!locked)
            failure = "the keyboard lock " + lockPath() + " was held by another test for " +
                      std::to_string(seconds / 3) + " s";
        else
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the dialog takes the keyboard
            // Typing can be lost while the dialog is still settling: a dialog
            // still up a moment later is typed into again.
            for (int attempt = 0; attempt < 3 && !closed && Clock::now() < deadline; ++attempt)
            {
                const bool typed = keys(window, {"key", "--clearmodifiers", selectKey}) == 0 &&
                                   keys(window, {"sleep", "0.3", "type", "--delay", "20", path}) == 0 &&
                                   keys(window, {"sleep", "0.3", "key", "Return"}) == 0;
                closed = closes(window, std::min(deadline, Clock::now() + std::chrono::seconds(3)));
                if (!typed)
                    failure = "typing into " + what + " failed";
            }
            if (!closed && failure.empty())
                failure = what + " was still up after the path was typed into it three times";
        }
        if (!closed)
        {
            keys(window, {"key", "Escape"});
            if (!closes(window, Clock::now() + std::chrono::seconds(5)))
                failure += "; Escape did not close it";
        }
        else
        {
            failure.clear();
            std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the dialog's answer comes in
        }
        close(lock); // releases the lock
        return failure;
    }

    std::atomic<bool> m_done{false};
    std::string       m_failure;
    std::thread       m_thread;
};

} // namespace tltest
