// Runs test code as an ordinary user would meet the system while the suite
// itself may run as root: the body runs on a thread of its own whose
// effective capabilities lack the given ones (capabilities are per thread on
// Linux). Without those capabilities to begin with, it simply runs.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <initializer_list>
#include <thread>

namespace tltest {

// CAP_SYS_ADMIN lets root open a tty marked exclusive; CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH let it ignore file modes.
template<typename Body>
void runWithoutCapabilities(std::initializer_list<int> capabilities, Body body)
{
    std::thread thread([&] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct   data[2] = {};
        if (syscall(SYS_capget, &header, data) == 0)
        {
            for (int capability : capabilities)
                data[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
            syscall(SYS_capset, &header, data);
        }
        body();
    });
    thread.join();
}

template<typename Body>
void runWithoutFileCapabilities(Body body)
{
    runWithoutCapabilities({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}, body);
}

} // namespace tltest
