#include "widgets/toolkit/show_file.h"

#include "app/application_log.h"

#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Widget {

std::vector<std::string> showFileCommand(const std::string& path)
{
    if (path.empty())
        return {};
    std::filesystem::path p(path);
    std::string folder = std::filesystem::is_directory(p) ? p.string() : p.parent_path().string();
    if (folder.empty())
        folder = ".";
    if (folder[0] == '-')
        return {};
    return {"xdg-open", folder};
}

bool showFileInDirectory(const std::string& path)
{
    const std::vector<std::string> command = showFileCommand(path);
    if (command.empty())
    {
        Application::logWarning("Not opening a folder for a path that is empty or begins with '-'\n");
        return false;
    }
    // Reap the opener without waiting: it may stay up as long as the browser.
    static const bool ignoreChildren = [] {
        struct sigaction action = {};
        action.sa_handler = SIG_DFL;
        action.sa_flags = SA_NOCLDWAIT;
        return sigaction(SIGCHLD, &action, nullptr) == 0;
    }();
    (void)ignoreChildren;
    std::vector<char*> argv;
    for (const auto& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0)
    {
        Application::logError("Could not start xdg-open (error %d)\n", rc);
        return false;
    }
    return true;
}

void addOpenFileButtonToMessage(Message& message, const std::string& path)
{
    message.buttonLabel = "Open Directory";
    message.callback = [path]() { showFileInDirectory(path); };
}

} // namespace Widget
