// Runs an outside reference program (python3 with numpy, CartConvert, node)
// with a text input and reads back the numbers it prints.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace navmath_test {

// Output of `command < input`; empty with ok = false when it fails.
inline std::string run_peer(const std::string& command, const std::string& input, bool& ok)
{
    ok = false;
    tltest::TempDir dir;
    if (!dir.ok())
        return {};
    const std::string in_path = dir.file("in.txt");
    if (FILE* f = std::fopen(in_path.c_str(), "w")) {
        std::fwrite(input.data(), 1, input.size(), f);
        std::fclose(f);
    } else {
        return {};
    }
    const std::string full = command + " < '" + in_path + "'";
    FILE*             p    = popen(full.c_str(), "r");
    if (!p)
        return {};
    std::string out;
    char        buf[4096];
    size_t      n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    ok = pclose(p) == 0;
    return out;
}

// Writes a python script to a file and runs it with Debian's python3.
inline std::string run_python(const std::string& script, const std::string& input, bool& ok)
{
    tltest::TempDir dir;
    const std::string path = dir.file("peer.py");
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fwrite(script.data(), 1, script.size(), f);
        std::fclose(f);
    }
    return run_peer(std::string(TL_PYTHON_PATH) + " '" + path + "'", input, ok);
}

inline std::vector<double> numbers(const std::string& text)
{
    std::vector<double> v;
    std::istringstream  in(text);
    std::string         word;
    while (in >> word)
        v.push_back(std::stod(word));
    return v;
}

}  // namespace navmath_test
