// Answering the desktop's "Open File" dialog from a test: xdotool finds this
// process's dialog, types a path into its location field and opens it. Run
// on a helper thread while the frame loop goes on (it runs the dialog's
// events).
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace tltest {

// Runs a program without a shell, at most `seconds` (coreutils' timeout),
// so that a dialog that never shows cannot hang the test; its exit status
// (-1 when it could not run).
inline int runBounded(int seconds, const std::vector<std::string>& args)
{
    std::vector<std::string> all = {"timeout", "-k", "2", std::to_string(seconds)};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (const std::string& a : all)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Types `path` into this process's open dialog and presses Return; the exit
// status of each step run (three when all went well). Each step is bounded;
// a failed step presses Escape so that the frame never stays in the dialog.
// `lockFile` keeps tests that share the display from typing at once.
inline std::vector<int> typeIntoOpenDialog(const std::string& path, const std::string& lockFile)
{
    std::vector<int> typed;
    const int        lock = open(lockFile.c_str(), O_CREAT | O_RDWR, 0600);
    if (lock >= 0)
        flock(lock, LOCK_EX);
    const std::vector<std::string> focus = {"xdotool", "search", "--sync", "--all", "--onlyvisible", "--pid",
                                            std::to_string(getpid()), "--name", "Open File", "windowfocus",
                                            "--sync"};
    const auto then = [&](std::vector<std::string> keys) {
        std::vector<std::string> step = focus;
        step.insert(step.end(), keys.begin(), keys.end());
        return step;
    };
    const std::vector<std::vector<std::string>> steps = {
        then({"sleep", "0.5", "key", "ctrl+l"}),
        then({"sleep", "0.3", "type", "--delay", "20", path}),
        then({"sleep", "0.3", "key", "Return"}),
    };
    // A search can die on a window that vanished while it was listed
    // (BadWindow): such a step is tried again before giving up.
    const auto tried = [&](const std::vector<std::string>& step, int seconds) {
        int status = -1;
        for (int attempt = 0; attempt < 3 && status != 0; ++attempt)
            status = runBounded(seconds, step);
        return status;
    };
    for (const auto& step : steps)
        if (typed.push_back(tried(step, 20)), typed.back() != 0)
        {
            // Without its window found, Escape goes to the focused one,
            // which is the dialog if it is still up.
            if (tried(then({"key", "Escape"}), 5) != 0)
                runBounded(5, {"xdotool", "key", "Escape"});
            break;
        }
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the dialog closes
    if (lock >= 0)
        close(lock); // releases the lock
    return typed;
}

} // namespace tltest
