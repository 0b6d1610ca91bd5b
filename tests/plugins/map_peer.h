// Outside programs for the map tests (node, CartConvert), started without a
// shell: standard input from a text, standard output read back.
#pragma once

#include "support/temp_dir.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace maptest {

// Output of the program; ok when it ran and exited with 0.
inline std::string run(const std::vector<std::string>& args, bool& ok, const std::string& input = "")
{
    ok = false;
    tltest::TempDir dir;
    const std::string in = dir.file("in.txt");
    const std::string out = dir.file("out.txt");
    std::ofstream(in, std::ios::binary) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return {};
    ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::ifstream result(out, std::ios::binary);
    std::stringstream text;
    text << result.rdbuf();
    return text.str();
}

// The page's own script: what follows the last script element's opening.
inline std::string pageScript(const std::string& page)
{
    const std::string open = "<script type=\"text/javascript\">\n";
    const size_t start = page.rfind(open);
    if (start == std::string::npos)
        return {};
    const size_t end = page.find("</script>", start);
    return page.substr(start + open.size(), end == std::string::npos ? std::string::npos : end - start - open.size());
}

} // namespace maptest
