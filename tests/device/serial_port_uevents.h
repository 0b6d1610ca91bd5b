// Real kernel uevents for the hot-plug tests: as root, writing an action to a
// device's sysfs "uevent" file makes the kernel send that uevent (sender port
// 0) to the uevent multicast group. Tests that do this hold a lock file, so
// that test programs running side by side never see each other's events.
// Their names end in "AsRoot": the test script gives them a root pass of
// their own and runs everything else as an ordinary user.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace devtest {

// Why kernel uevents cannot be made here ("" when they can). A running udev
// daemon would act on a synthetic "remove" (it deletes the device node), so
// its presence skips these tests.
inline std::string kernelUeventsUnavailable(const std::string& ueventFile)
{
    if (::geteuid() != 0)
        return "needs root";
    if (::access("/run/udev/control", F_OK) == 0)
        return "a udev daemon runs";
    if (::access(ueventFile.c_str(), W_OK) != 0)
        return ueventFile + " is not writable";
    return {};
}

// The sysfs uevent file of a tty device the kernel has (ttyS0 or tty0).
inline std::string ttyUeventFile()
{
    for (const char* name : {"ttyS0", "tty0", "tty1"})
    {
        const std::string path = std::string("/sys/class/tty/") + name + "/uevent";
        if (::access(path.c_str(), F_OK) == 0)
            return path;
    }
    return "/sys/class/tty/ttyS0/uevent";
}

// A device of another subsystem ("mem").
inline std::string memUeventFile() { return "/sys/class/mem/null/uevent"; }

inline bool sendKernelUevent(const std::string& ueventFile, const std::string& action)
{
    std::ofstream out(ueventFile);
    out << action;
    out.flush();
    return static_cast<bool>(out);
}

// Held for the life of a test that makes kernel uevents.
class UeventLock
{
public:
    UeventLock() : m_fd(::open("/tmp/tl-kernel-uevent-tests.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX);
    }
    ~UeventLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    UeventLock(const UeventLock&) = delete;
    UeventLock& operator=(const UeventLock&) = delete;

private:
    int m_fd;
};

} // namespace devtest
