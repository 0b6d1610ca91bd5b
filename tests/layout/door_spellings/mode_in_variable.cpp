// The mode and the flags kept in variables.
#include <fcntl.h>

#include <fstream>
#include <string>

bool doorModeInVariable(const std::string& p, bool add)
{
    const auto mode = add ? std::ios::app : std::ios::trunc;
    std::fstream file(p, std::ios::out | mode);
    const int flags = add ? O_APPEND : O_TRUNC;
    return file.good() && flags != 0;
}
