#include "widgets/toolkit/show_file.h"

#include "app/application_log.h"

#include <filesystem>
#include <thread>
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
    return startDesktopOpener(command[1]);
}

bool startDesktopOpener(const std::string& argument)
{
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(argument.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ);
    if (rc != 0)
    {
        Application::logError("Could not start xdg-open (error %d)\n", rc);
        return false;
    }
    // The opener may live as long as the browser it starts: reap it on a
    // thread of its own instead of changing how the whole process treats
    // its children (tests and other code wait for theirs).
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

void addOpenFileButtonToMessage(Message& message, const std::string& path)
{
    message.buttonLabel = "Open Directory";
    message.callback = [path]() { showFileInDirectory(path); };
}

} // namespace Widget
