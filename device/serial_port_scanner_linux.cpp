// Linux side of the serial-port scanner: libudev enumerations and the kernel
// uevent netlink socket.
#include "app/application_log.h"
#include "app/threads.h"
#include "device/serial_port_scanner.h"

#include <libudev.h>
#include <linux/netlink.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace Utility {

namespace {

// A bit mask, as nl_groups expects, not a group number: bit 0 selects multicast group 1, on which
// the kernel sends its uevents.
constexpr unsigned KERNEL_UEVENT_GROUP = 1;

// udev returns null for a missing property or attribute, and a std::string must not be built from
// null. The copy also stays valid once the udev device is released.
std::string text(const char* value) { return value ? std::string(value) : std::string(); }

// Releases the udev objects of one enumeration on every return.
struct UdevScope
{
    // Must stay declared before `enumerate`, whose initialiser reads it.
    udev*           context = udev_new();
    udev_enumerate* enumerate = context ? udev_enumerate_new(context) : nullptr;

    ~UdevScope()
    {
        if (enumerate)
            udev_enumerate_unref(enumerate);
        if (context)
            udev_unref(context);
    }
    // A non-null enumeration implies a non-null context, so this one test covers both.
    bool ok() const { return enumerate != nullptr; }
};

// The device node of the first tty below `parent`; "" when it has none.
std::string firstTtyBelow(udev* context, udev_device* parent)
{
    udev_enumerate* children = udev_enumerate_new(context);
    if (!children)
        return {};
    std::string port;
    udev_enumerate_add_match_subsystem(children, "tty");
    // The parent match covers the whole subtree, so a tty is found even with a USB interface level
    // between it and the device.
    udev_enumerate_add_match_parent(children, parent);
    udev_enumerate_scan_devices(children);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(children))
    {
        udev_device* child = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
        if (!child)
            continue;
        // Copied before the unref below, because the returned text belongs to the child.
        port = text(udev_device_get_property_value(child, "DEVNAME"));
        udev_device_unref(child);
        // A tty without a device node leaves `port` empty and the search goes on; a device with
        // several ttys yields just the first one that has a node.
        if (!port.empty())
            break;
    }
    udev_enumerate_unref(children);
    return port;
}

} // namespace

//============================================================================
// enumerations
//============================================================================

bool SerialPortScannerLinux::enumerateSerialPorts(std::vector<SerialPort>* ports)
{
    if (!ports)
        return true;
    UdevScope udev;
    if (!udev.ok())
        return true;
    udev_enumerate_add_match_subsystem(udev.enumerate, "tty");
    udev_enumerate_scan_devices(udev.enumerate);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(udev.enumerate))
    {
        // A device that vanished since the listing cannot be opened: skipped.
        udev_device* device = udev_device_new_from_syspath(udev.context, udev_list_entry_get_name(entry));
        if (!device)
            continue;
        // The USB parent is tried before the PCI one because a USB port commonly sits below a PCI
        // host controller as well; in the other order it would be described as a PCI device.
        SerialPort port;
        port.port = text(udev_device_get_property_value(device, "DEVNAME"));
        // Parents belong to the child; only the child is released.
        if (udev_device* usb = udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device"))
            port.description = text(udev_device_get_sysattr_value(usb, "product"));
        else if (udev_device* pci = udev_device_get_parent_with_subsystem_devtype(device, "pci", nullptr))
        {
            const char* product = udev_device_get_sysattr_value(pci, "product");
            port.description = product ? product : "PCI serial device";
        }
        udev_device_unref(device);
        // Virtual terminals and other ttys with neither a USB nor a PCI parent still have an empty
        // description here, which keeps them out of the list. So does a USB device without a
        // product text, which gets no substitute.
        if (!port.description.empty() && !port.port.empty())
            ports->push_back(std::move(port));
    }
    return true;
}

bool SerialPortScannerLinux::scanUsb(const std::string& vendorId, const std::string& productId,
                                     std::vector<UsbScanResult>* results)
{
    if (!results)
        return true;
    UdevScope udev;
    if (!udev.ok())
        return true;
    // Both attribute matches must hold. They sit on the USB device, not on its tty, so the port
    // has to be looked up below each hit.
    udev_enumerate_add_match_sysattr(udev.enumerate, "idVendor", vendorId.c_str());
    udev_enumerate_add_match_sysattr(udev.enumerate, "idProduct", productId.c_str());
    udev_enumerate_scan_devices(udev.enumerate);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(udev.enumerate))
    {
        udev_device* device = udev_device_new_from_syspath(udev.context, udev_list_entry_get_name(entry));
        if (!device)
            continue;
        UsbScanResult result;
        result.serial = text(udev_device_get_sysattr_value(device, "serial"));
        // A device without a serial number is dropped in any case, so the second enumeration is
        // spared.
        if (!result.serial.empty())
            result.port = firstTtyBelow(udev.context, device);
        udev_device_unref(device);
        if (!result.serial.empty() && !result.port.empty())
            results->push_back(std::move(result));
    }
    return true;
}

//============================================================================
// hot-plug
//============================================================================

SerialPortScannerLinux::SerialPortScannerLinux()
{
    // Set before the thread starts: its loop tests the flag and could otherwise end at once.
    m_running = true;
    m_hotPlugThread = std::thread(&SerialPortScannerLinux::netlinkThreadFunc, this);
}

SerialPortScannerLinux::~SerialPortScannerLinux()
{
    // Cleared before the join, which would otherwise wait on a loop that has no reason to end. A
    // callback still running is waited for, so the scanner must not be destroyed from one of its
    // own callbacks: the thread would join itself.
    m_running = false;
    if (m_hotPlugThread.joinable())
        m_hotPlugThread.join();
    std::lock_guard<std::mutex> lock(m_callbackLock);
    m_connectedCallbacks.clear();
    m_disconnectedCallbacks.clear();
}

bool SerialPortScannerLinux::registerUsbConnectedCallback(Callback callback)
{
    // Not recursive: a callback that registers another one would block on the lock its own caller
    // holds.
    std::lock_guard<std::mutex> lock(m_callbackLock);
    // No single callback can be taken out again, so what it captures must stay usable until the
    // scanner is destroyed. An empty one is accepted here and skipped when called.
    m_connectedCallbacks.push_back(std::move(callback));
    return true;
}

bool SerialPortScannerLinux::registerUsbDisconnectedCallback(Callback callback)
{
    std::lock_guard<std::mutex> lock(m_callbackLock);
    m_disconnectedCallbacks.push_back(std::move(callback));
    return true;
}

SerialPortScannerLinux::UeventKind SerialPortScannerLinux::classifyUevent(const char* data, size_t length)
{
    if (!data)
        return UeventKind::Ignored;
    // The explicit length lets the search run past NULs: in "add@/devices/x", NUL, "ACTION=add",
    // NUL, "SUBSYSTEM=tty", a C string would end after the path.
    const std::string_view message(data, length);
    if (message.find("SUBSYSTEM=tty") == std::string_view::npos)
        return UeventKind::Ignored;
    // Tested before the removal, so an added tty whose path happens to contain "remove" still
    // counts as added. An "ACTION=change" message matches neither and is ignored.
    if (message.find("ACTION=add") != std::string_view::npos)
        return UeventKind::TtyAdded;
    if (message.find("remove") != std::string_view::npos)
        return UeventKind::TtyRemoved;
    return UeventKind::Ignored;
}

void SerialPortScannerLinux::callAll(const std::vector<Callback>& callbacks)
{
    // `callbacks` refers to a member list, so it may be read only from here on. The handlers run
    // on the calling thread, and no further message is read until they return.
    std::lock_guard<std::mutex> lock(m_callbackLock);
    for (const Callback& callback : callbacks)
        if (callback)
            callback();
}

void SerialPortScannerLinux::netlinkThreadFunc()
{
    Threads::SetName("TL Net Link");

    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
    if (fd < 0)
    {
        Application::logWarning("Hot-plug: no uevent socket (%s); ports are found by rescans only",
                                std::strerror(errno));
        // The finished thread stays joinable, so the destructor needs no special case.
        return;
    }
    // Port id 0 lets the kernel pick a free one: the process id may already
    // be taken by another netlink socket of this process (a second scanner).
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    local.nl_pid = 0;
    local.nl_groups = KERNEL_UEVENT_GROUP;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0)
    {
        Application::logWarning("Hot-plug: cannot bind the uevent socket (%s); ports are found by rescans only",
                                std::strerror(errno));
        ::close(fd);
        return;
    }
    // Messages queue up from the bind on, so one that arrives before the first poll is still read.
    m_listening = true;

    char buffer[MAX_UEVENT_BYTES];
    while (m_running)
    {
        pollfd entry{fd, POLLIN, 0};
        // The time-out bounds how long a quiet socket can hide a cleared `m_running`.
        const int ready = ::poll(&entry, 1, POLL_TIMEOUT_MS);
        if (ready < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        if (entry.revents & (POLLERR | POLLHUP | POLLNVAL))
            break;
        if (ready == 0 || !(entry.revents & POLLIN))
            continue;

        sockaddr_nl sender{};
        iovec       io{buffer, sizeof(buffer)};
        msghdr      header{};
        header.msg_name = &sender;
        // Goes in as the buffer's size and comes back as the length of the address actually
        // written, which the sender check relies on.
        header.msg_namelen = sizeof(sender);
        header.msg_iov = &io;
        header.msg_iovlen = 1;
        // If the message is gone by now, the call returns EAGAIN instead of blocking, which would
        // hold up the destructor's join.
        const ssize_t count = ::recvmsg(fd, &header, MSG_DONTWAIT);
        if (count < 0)
        {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                continue;
            if (errno == ENOBUFS)
            {
                // The kernel dropped messages (a burst of uevents); the
                // socket stays usable. Any of them may have been a tty
                // event, so both sides rescan.
                callAll(m_connectedCallbacks);
                callAll(m_disconnectedCallbacks);
                continue;
            }
            Application::logWarning("Hot-plug: uevent socket failed (%s); ports are found by rescans only",
                                    std::strerror(errno));
            break;
        }
        // Only the kernel speaks on this group: any process with the right
        // to send could forge a message from user space.
        if (header.msg_namelen < sizeof(sender) || sender.nl_pid != 0 || count == 0)
            continue;

        // `count` is above zero here, so the cast cannot wrap.
        switch (classifyUevent(buffer, static_cast<size_t>(count)))
        {
        case UeventKind::TtyAdded: callAll(m_connectedCallbacks); break;
        case UeventKind::TtyRemoved: callAll(m_disconnectedCallbacks); break;
        case UeventKind::Ignored: break;
        }
    }
    // Reached from each way out of the loop, so isListening() turns false after a socket failure
    // as well as after a stop.
    m_listening = false;
    ::close(fd);
}

} // namespace Utility
