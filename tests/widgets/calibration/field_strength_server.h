// The local field-strength calculator of the tests (field_strength_server.py)
// and the child-process handle that runs it (and openssl).
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

// Starts a program as a child process and lets a test talk to it over pipes. The constructor
// spawns it with the parent's environment, line() takes its output one line at a time, and
// exitCode() waits for a program that ends by itself. The destructor stops a child that has not
// been waited for.
extern char** environ;

namespace fieldtest {

inline const std::string SERVER = TL_SOURCE_DIR "/tests/widgets/calibration/field_strength_server.py";

// A child with its stdin and stdout on pipes; killed and reaped at the end.
class Child
{
public:
    explicit Child(const std::vector<std::string>& args)
    {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        // Without this the child would hold the write end of its own stdin and not see end of file
        // when the parent closes it.
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        // The parent's copy has to go, or line() would block instead of meeting end of file after
        // the child exits.
        close(out[1]);
        m_in  = in[1];
        m_out = fdopen(out[0], "r");
    }
    ~Child()
    {
        if (m_in >= 0)
            close(m_in);
        if (m_pid > 0)
        {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out)
            fclose(m_out);
    }
    std::string line()
    {
        char buffer[4096];
        // An empty string means end of file or a failed start, but a blank line gives the same.
        if (!m_out || !fgets(buffer, sizeof(buffer), m_out))
            return {};
        std::string text(buffer);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        return text;
    }
    int exitCode()
    {
        int status = 0;
        waitpid(m_pid, &status, 0);
        // The pid is reaped now; clearing it keeps the destructor from signalling a process that
        // has since taken the number.
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int   m_in  = -1;
    FILE* m_out = nullptr;
};

} // namespace fieldtest
