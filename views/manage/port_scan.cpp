#include "views/manage/port_scan.h"

#include "app/state.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

namespace View {

namespace {

std::string lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Position and length of the first run of decimal digits; false when none.
bool firstDigits(const std::string& s, size_t* pos, size_t* len)
{
    const size_t start = s.find_first_of("0123456789");
    if (start == std::string::npos)
        return false;
    size_t end = start;
    while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end])))
        ++end;
    *pos = start;
    *len = end - start;
    return true;
}

bool toInt32(const std::string& digits, int32_t* out)
{
    // Leading zeros do not make a number bigger.
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
    {
        *out = 0;
        return true;
    }
    if (digits.size() - first > 10)
        return false;
    const unsigned long long v = std::strtoull(digits.c_str() + first, nullptr, 10);
    if (v > uint64_t(std::numeric_limits<int32_t>::max()))
        return false;
    *out = int32_t(v);
    return true;
}

} // namespace

bool portLess(SerialPort a, SerialPort b)
{
    const std::string x = lower(a.port);
    const std::string y = lower(b.port);
    size_t xp = 0, xl = 0, yp = 0, yl = 0;
    if (firstDigits(x, &xp, &xl) && firstDigits(y, &yp, &yl) && x.compare(0, xp, y, 0, yp) == 0)
    {
        int32_t xn = 0, yn = 0;
        if (toInt32(x.substr(xp, xl), &xn) && toInt32(y.substr(yp, yl), &yn))
            return xn < yn;
    }
    return x < y;
}

void sortPorts(std::vector<SerialPort>& ports)
{
    std::stable_sort(ports.begin(), ports.end(), portLess);
}

norv::CompositeResult enumeratePorts(std::vector<SerialPort>& ports)
{
    Device::NorvSerialPortMonitor* monitor = Application::getSerialPortMonitor();
    const bool ok = monitor && monitor->enumerateSerialDevicesSync(&ports);
    return norv::CompositeResult(ok ? norv::CmdResult::ACK_OK : norv::CmdResult::STATUS_ERROR);
}

} // namespace View
