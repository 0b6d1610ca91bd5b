// Every file a user chooses opens through the user-file opener
// (protocol/norv_user_file.h), which never waits on a FIFO or a device and
// hands back regular files only. This check reads the product's sources and
// fails on any other way to open a file for reading, unless the file is
// listed below with the reason its opens are no user's choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Opens that take a path and read: stdio, streams, minizip, the system call,
// tinyxml2's file loader, and a stream's open() with its mode.
const std::regex OPENS(R"((\bfopen\s*\()|(\bstd::ifstream\s+\w+\s*[({])|(\bstd::ifstream\s*[({])|(\bstd::fstream\b))"
                       R"(|(\bunzOpen(64)?\s*\()|((^|[^\w:])::open\s*\()|(\bLoadFile\s*\()|(\.open\s*\([^;]*std::ios))");

const std::regex WRITES(R"(std::ios::(out|trunc|app)\b)");

// Files whose opens no user chooses, with why.
const std::map<std::string, std::string> ALLOWED = {
    {"protocol/norv_user_file.cpp", "the opener itself"},
    {"app/file_replace.cpp", "the atomic-write helper: opens what it writes, never a file to read"},
    {"widgets/three/obj_loader.cpp", "device models shipped in the data folder"},
    {"widgets/toolkit/svg_diagram.cpp", "diagrams shipped in the data folder"},
};

TEST(UserFileGate, UserChosenFilesOpenOnlyThroughTheOpener)
{
    const fs::path root = TL_SOURCE_DIR;
    const char* const FOLDERS[] = {"protocol", "device",  "app",     "widgets", "views",      "config-files",
                                   "updater",  "recording", "antcal", "program", "plugins", "simulations"};
    std::set<std::string> seen;
    std::ostringstream    around;
    size_t                sources = 0;
    for(const char* folder : FOLDERS)
        for(const auto& item : fs::recursive_directory_iterator(root / folder))
        {
            const std::string extension = item.path().extension().string();
            if(!item.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            const std::string name = fs::relative(item.path(), root).generic_string();
            if(name.rfind("protocol/generated/", 0) == 0)
                continue;
            ++sources;
            std::ifstream in(item.path());
            std::string   line;
            for(int number = 1; std::getline(in, line); ++number)
            {
                const size_t code = line.find_first_not_of(" \t");
                if(code == std::string::npos || line.compare(code, 2, "//") == 0 || line.compare(code, 1, "#") == 0)
                    continue;
                // Writes are the atomic-write helper's gate, not this one.
                if(!std::regex_search(line, OPENS) || std::regex_search(line, WRITES))
                    continue;
                if(ALLOWED.count(name))
                    seen.insert(name);
                else
                    around << name << ":" << number << ": " << line.substr(code) << "\n";
            }
        }
    EXPECT_GT(sources, 500u) << "the product's sources were not found under " << root;
    EXPECT_TRUE(around.str().empty()) << "opened around protocol/norv_user_file.h:\n" << around.str();
    // A listed file that opens nothing any more leaves the list.
    for(const auto& [name, why] : ALLOWED)
        EXPECT_TRUE(seen.count(name)) << name << " is allowed (" << why << ") but opens nothing";
}

} // namespace
