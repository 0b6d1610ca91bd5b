// Runs one of the independent Python readers beside these tests on a file
// and returns the JSON it prints (null when it failed).
#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace antcaltest {

inline nlohmann::json runPeer(const std::string& script, const std::string& arg)
{
    const std::string command = std::string(TL_PYTHON_PATH) + " " + TL_SOURCE_DIR + "/tests/antcal/" + script + " '" +
                                arg + "'";
    std::string out;
    FILE*       pipe = ::popen(command.c_str(), "r");
    if(!pipe)
        return nlohmann::json();
    char   buffer[4096];
    size_t n;
    while((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    if(::pclose(pipe) != 0)
        return nlohmann::json();
    return nlohmann::json::parse(out);
}

} // namespace antcaltest
