// The Linux serial-port scanner: uevent matching, the hot-plug thread on the
// kernel's real uevent socket, and the udev enumerations on this machine.
#include "device/serial_port_scanner.h"
#include "device_fixture.h"
#include "support/root_rows.h"
#include "serial_port_uevents.h"

#include <gtest/gtest.h>

#include <linux/netlink.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

using Utility::SerialPortScannerLinux;
using Kind = SerialPortScannerLinux::UeventKind;

namespace {

// Builds a message in the kernel's layout, each part followed by a NUL: "ACTION=add" takes 11
// bytes. With NULs inside, the text is only complete together with its size; read as a C string it
// would end after the first part.
std::string uevent(std::initializer_list<const char*> parts)
{
    std::string message;
    for (const char* part : parts)
    {
        message += part;
        message.push_back('\0');
    }
    return message;
}

TEST(SerialPortScannerTest, ClassifiesUeventsBySubstring)
{
    struct Case
    {
        const char* name;
        std::string message;
        Kind        kind;
    };
    // A message counts only if it is about the tty subsystem and its action is add or remove. The
    // "change" row has the right subsystem with the wrong action, the usb rows the reverse.
    const Case cases[] = {
        {"tty add", uevent({"add@/devices/pnp0/tty/ttyS0", "ACTION=add", "SUBSYSTEM=tty", "DEVNAME=ttyS0"}),
         Kind::TtyAdded},
        {"tty remove", uevent({"remove@/devices/usb1/1-1/tty/ttyACM0", "ACTION=remove", "SUBSYSTEM=tty"}),
         Kind::TtyRemoved},
        {"tty change", uevent({"change@/devices/pnp0/tty/ttyS0", "ACTION=change", "SUBSYSTEM=tty"}), Kind::Ignored},
        {"usb add", uevent({"add@/devices/usb1/1-1", "ACTION=add", "SUBSYSTEM=usb", "DEVTYPE=usb_device"}),
         Kind::Ignored},
        {"usb remove", uevent({"remove@/devices/usb1/1-1", "ACTION=remove", "SUBSYSTEM=usb"}), Kind::Ignored},
        {"empty", std::string(), Kind::Ignored},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SerialPortScannerLinux::classifyUevent(c.message.data(), c.message.size()), c.kind) << c.name;
    // A null pointer has to be caught even when the length claims there are bytes to read.
    EXPECT_EQ(SerialPortScannerLinux::classifyUevent(nullptr, 10), Kind::Ignored);
}

// Atomic because the scanners' threads count while the test thread reads.
struct Counters
{
    std::atomic<int> connected{0};
    std::atomic<int> disconnected{0};
};

void registerCounters(SerialPortScannerLinux& scanner, Counters& counters)
{
    scanner.registerUsbConnectedCallback([&counters] { ++counters.connected; });
    scanner.registerUsbDisconnectedCallback([&counters] { ++counters.disconnected; });
}

// Quiet time after the last expected event, in which a duplicate would show.
void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }

TEST(SerialPortScannerTest, KernelTtyAddFiresConnectedOnceAndOtherSubsystemsNoneAsRoot)
{
    const std::string tty = devtest::ttyUeventFile();
    if (const std::string why = devtest::kernelUeventsUnavailable(tty); !why.empty())
        GTEST_SKIP() << why;
    // Taken before the scanners start to listen, so uevents made by another test program cannot
    // add to the counts.
    devtest::UeventLock lock;

    // Two scanners in one process: both must bind (port ids chosen by the
    // kernel) and both hear the same event.
    SerialPortScannerLinux first;
    SerialPortScannerLinux second;
    Counters               a, b;
    registerCounters(first, a);
    registerCounters(second, b);
    // Both sockets must be bound before the event is sent; a scanner that joins the group later
    // would miss it.
    ASSERT_TRUE(devtest::waitFor([&] { return first.isListening() && second.isListening(); }, 2000));
    // A lower bound, since only the two scanners of this test are known to add threads of that
    // name.
    EXPECT_GE(devtest::threadsNamed("TL Net Link"), 2);

    ASSERT_TRUE(devtest::sendKernelUevent(tty, "add"));
    EXPECT_TRUE(devtest::waitFor([&] { return a.connected == 1 && b.connected == 1; }, 2000));
    // The wait above ends at the first event. Only after this pause does a count of 1 also mean
    // that no second callback came.
    settle();
    EXPECT_EQ(a.connected, 1);
    EXPECT_EQ(b.connected, 1);
    EXPECT_EQ(a.disconnected, 0);

    // Leaves out only this last part when the file cannot be used; the tty checks above still
    // count.
    if (const std::string why = devtest::kernelUeventsUnavailable(devtest::memUeventFile()); !why.empty())
        tltest::rowSkipped("a uevent of another subsystem", why);
    else
    {
        ASSERT_TRUE(devtest::sendKernelUevent(devtest::memUeventFile(), "add"));
        settle();
        // Still the 1 from the tty event: the "mem" event has the action "add" too, but not the
        // subsystem.
        EXPECT_EQ(a.connected, 1);
        EXPECT_EQ(a.disconnected, 0);
    }
}

TEST(SerialPortScannerTest, IgnoresUeventsForgedFromUserSpaceAsRoot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "sending to the uevent group needs root";
    devtest::UeventLock lock;

    SerialPortScannerLinux scanner;
    Counters               counters;
    registerCounters(scanner, counters);
    ASSERT_TRUE(devtest::waitFor([&] { return scanner.isListening(); }, 2000));

    // A plain listener proves the forged message really reached the group.
    const int listener = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
    // A second socket, so that the message comes from a user-space port and not from the listener
    // itself.
    const int sender = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
    ASSERT_GE(listener, 0);
    ASSERT_GE(sender, 0);
    sockaddr_nl group{};
    group.nl_family = AF_NETLINK;
    // A bit mask, not a group number: bit 0 is the group the kernel sends uevents to. The same
    // address serves to join the group and, below, as the destination.
    group.nl_groups = 1;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&group), sizeof(group)), 0);
    // The port id is left at 0, so the kernel picks one for this socket at bind. The message then
    // carries a non-zero sender port, while the kernel's own uevents carry 0.
    sockaddr_nl self{};
    self.nl_family = AF_NETLINK;
    ASSERT_EQ(::bind(sender, reinterpret_cast<sockaddr*>(&self), sizeof(self)), 0);

    // The text is what the classifier takes for an added tty, so the sender is the only reason
    // left to ignore it.
    const std::string forged = uevent({"add@/devices/virtual/tty/ttyFAKE", "ACTION=add", "SUBSYSTEM=tty"});
    ASSERT_EQ(::sendto(sender, forged.data(), forged.size(), 0, reinterpret_cast<sockaddr*>(&group), sizeof(group)),
              static_cast<ssize_t>(forged.size()));
    // Without a time-out, recv would block for good if the message did not reach the group.
    timeval wait{2, 0};
    ::setsockopt(listener, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    char buffer[512];
    EXPECT_EQ(::recv(listener, buffer, sizeof(buffer), 0), static_cast<ssize_t>(forged.size()));
    ::close(listener);
    ::close(sender);

    // Gives the scanner time to react, since the listener may have received the message first.
    settle();
    EXPECT_EQ(counters.connected, 0);
    EXPECT_EQ(counters.disconnected, 0);
}

TEST(SerialPortScannerTest, DestroyedRightAfterConstructionJoinsPromptly)
{
    const auto start = std::chrono::steady_clock::now();
    {
        // Destroyed while its thread may still be starting up, so the stop request has to work
        // that early as well.
        SerialPortScannerLinux scanner;
    }
    // One poll time-out is 100 ms; a second is generous for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(SerialPortScannerTest, EnumerationsOnThisMachine)
{
    Utility::SerialPortScanner scanner;
    std::vector<Utility::SerialPortScannerImpl::SerialPort> ports;
    ASSERT_TRUE(scanner.enumerateSerialPorts(&ports));
    // A machine without serial ports passes with an empty list; what is required then is only that
    // the enumeration succeeds.
    for (const auto& port : ports)
    {
        EXPECT_FALSE(port.description.empty());
        // rfind with position 0 matches only at the start, so this checks the "/dev/" prefix.
        EXPECT_EQ(port.port.rfind("/dev/", 0), 0u) << port.port;
        EXPECT_STREQ(port.type, "Serial");
    }

    // A pair nothing has: no failure, nothing found, the list kept.
    std::vector<Utility::SerialPortScannerImpl::UsbScanResult> found{{"kept", "/dev/kept"}};
    EXPECT_TRUE(scanner.scanUsb("ffff", "fffe", &found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].serial, "kept");
}

TEST(SerialPortScannerTest, FacadeWithoutImplementationFails)
{
    // An explicit null leaves the facade with nothing to forward to, unlike the default
    // constructor used above. Each call has to report failure instead of using the null pointer.
    Utility::SerialPortScanner scanner(nullptr);
    std::vector<Utility::SerialPortScannerImpl::SerialPort>    ports;
    std::vector<Utility::SerialPortScannerImpl::UsbScanResult> found;
    EXPECT_FALSE(scanner.enumerateSerialPorts(&ports));
    EXPECT_FALSE(scanner.scanUsb("0483", "5740", &found));
    EXPECT_FALSE(scanner.registerUsbConnectedCallback([] {}));
    EXPECT_FALSE(scanner.registerUsbDisconnectedCallback([] {}));
}

} // namespace
