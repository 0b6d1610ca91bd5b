// Serial layer and serial connections against a real pseudo-terminal: the test
// holds the master side and plays the device.
#include "protocol/logging.h"
#include "protocol/serial_connection.h"
#include "protocol/serial_port.h"
#include "support/link_rows.h"
#include "support/privileges.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

// The folder's test files compile as one unit: this file's names stay its own.
namespace serial_port_test {

namespace {

using Clock = std::chrono::steady_clock;

int64_t msSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Installs a capturing log sink for the scope and restores the previous one.
class LogCapture
{
public:
    LogCapture()
        : m_callback(velmora_logging_callback()), m_level(velmora_logging_level()),
          m_user(velmora_logging_user_data())
    {
        velmora_logging_init(&LogCapture::sink, VELMORA_LOGGING_LEVEL_TRACE, this);
    }
    ~LogCapture() { velmora_logging_init(m_callback, m_level, m_user); }

    bool contains(uint8_t level, const std::string& text) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& [lineLevel, line] : m_lines)
            if (lineLevel == level && line == text)
                return true;
        return false;
    }
    std::string all() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string text;
        for (const auto& line : m_lines)
            text += std::string(velmora_logging_level_name(line.first)) + " " + line.second + "|";
        return text;
    }

private:
    static void sink(void* user, uint8_t level, const char* fmt, va_list args)
    {
        char text[512];
        std::vsnprintf(text, sizeof(text), fmt, args);
        auto* self = static_cast<LogCapture*>(user);
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_lines.emplace_back(level, text);
    }

    velmora_logging_callback_t m_callback;
    uint8_t m_level;
    void* m_user;
    mutable std::mutex m_mutex;
    std::vector<std::pair<uint8_t, std::string>> m_lines;
};

// A pseudo-terminal pair; the slave path is what the code under test opens.
class PtyFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char name[256] = {};
        int slave = -1;
        ASSERT_EQ(openpty(&m_master, &slave, name, nullptr, nullptr), 0) << std::strerror(errno);
        m_slavePath = name;
        // Our own slave descriptor is not needed: the code under test opens the path.
        close(slave);
    }
    void TearDown() override { closeMaster(); }

    void closeMaster()
    {
        if (m_master >= 0)
            close(m_master);
        m_master = -1;
    }

    void masterWrite(const std::vector<uint8_t>& bytes)
    {
        ASSERT_EQ(write(m_master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    // Reads exactly `count` bytes from the master, giving up after a second of silence.
    std::vector<uint8_t> masterRead(size_t count)
    {
        std::vector<uint8_t> bytes;
        uint8_t chunk[4096];
        while (bytes.size() < count)
        {
            pollfd fd{m_master, POLLIN, 0};
            if (poll(&fd, 1, 1000) <= 0)
                break;
            const ssize_t n = read(m_master, chunk, std::min(sizeof(chunk), count - bytes.size()));
            if (n <= 0)
                break;
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
        return bytes;
    }

    int m_master = -1;
    std::string m_slavePath;
};

std::vector<uint8_t> everyByteValue()
{
    std::vector<uint8_t> bytes(256);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

// Without CAP_SYS_ADMIN, which otherwise lets root ignore a tty's exclusive mode.
template <typename Body>
void runUnprivileged(Body body)
{
    tltest::runWithoutCapabilities({CAP_SYS_ADMIN}, body);
}

TEST_F(PtyFixture, OpenSetsRawEightNOneExclusiveAndKeepsTheRest)
{
    // Start from a cooked, 7E2, flow-controlled port so that every change shows.
    {
        const int slave = open(m_slavePath.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave, 0);
        termios cooked;
        ASSERT_EQ(tcgetattr(slave, &cooked), 0);
        cooked.c_iflag |= IGNBRK | INLCR | IGNCR | ICRNL | IXON | IXANY | IXOFF;
        cooked.c_oflag |= OPOST;
        cooked.c_cflag = (cooked.c_cflag & ~CSIZE) | CS7 | CSTOPB | PARENB | PARODD | CRTSCTS;
        cooked.c_cflag &= ~tcflag_t(CLOCAL);
        cooked.c_lflag |= ISIG | ICANON | ECHO | ECHOE | ECHOK | ECHONL | IEXTEN;
        cooked.c_cc[VMIN] = 5;
        cooked.c_cc[VTIME] = 3;
        ASSERT_EQ(tcsetattr(slave, TCSANOW, &cooked), 0);
        close(slave);
    }

    LogCapture log;
    serial_port port;
    serial_port_init(&port);
    EXPECT_FALSE(serial_port_is_open(&port));
    ASSERT_TRUE(serial_port_open(&port, m_slavePath.c_str(), 921600)) << log.all();
    EXPECT_TRUE(log.contains(VELMORA_LOGGING_LEVEL_DEBUG, "Opening serial port " + m_slavePath + " at 921600\n"));

    termios settings;
    ASSERT_EQ(tcgetattr(port.handle, &settings), 0);
    EXPECT_EQ(settings.c_iflag & (IGNBRK | INLCR | IGNCR | ICRNL | IXON | IXANY | IXOFF), 0u);
    EXPECT_EQ(settings.c_oflag & OPOST, 0u);
    EXPECT_EQ(settings.c_cflag & (CSIZE | CSTOPB | PARENB | PARODD), tcflag_t(CS8));
    EXPECT_EQ(settings.c_cflag & (CREAD | CLOCAL), tcflag_t(CREAD | CLOCAL));
    EXPECT_EQ(settings.c_lflag & (ISIG | ICANON | ECHO | ECHOE | ECHOK | ECHONL | IEXTEN), 0u);
    EXPECT_NE(settings.c_cflag & CRTSCTS, 0u) << "hardware flow control must be left alone";
    EXPECT_EQ(settings.c_cc[VMIN], 5);
    EXPECT_EQ(settings.c_cc[VTIME], 3);
    EXPECT_EQ(cfgetispeed(&settings), speed_t(B921600));
    EXPECT_EQ(cfgetospeed(&settings), speed_t(B921600));

    int exclusive = 0;
    ASSERT_EQ(ioctl(port.handle, TIOCGEXCL, &exclusive), 0);
    EXPECT_NE(exclusive, 0);

    runUnprivileged([&] {
        const int other = open(m_slavePath.c_str(), O_RDWR | O_NOCTTY);
        EXPECT_LT(other, 0) << "a second open of an exclusive port must fail";
        EXPECT_EQ(errno, EBUSY);
        if (other >= 0)
            close(other);

        serial_port second;
        serial_port_init(&second);
        EXPECT_FALSE(serial_port_open(&second, m_slavePath.c_str(), 115200));
        EXPECT_FALSE(serial_port_is_open(&second));
    });
    EXPECT_TRUE(log.contains(VELMORA_LOGGING_LEVEL_ERROR, "Unable to open port (16): Device or resource busy\n"))
        << log.all();

    EXPECT_TRUE(serial_port_close(&port));
    EXPECT_FALSE(serial_port_is_open(&port));
    EXPECT_FALSE(serial_port_close(&port));
}

// A peer that keeps the terminal open (the test emulator does) must not
// leave it marked exclusive after we closed it: an ordinary user could
// otherwise never reopen the port (EBUSY).
TEST_F(PtyFixture, CloseReleasesExclusiveModeForTheNextOpen)
{
    const int peer = open(m_slavePath.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(peer, 0);
    serial_port port;
    serial_port_init(&port);
    ASSERT_TRUE(serial_port_open(&port, m_slavePath.c_str(), 115200));
    ASSERT_TRUE(serial_port_close(&port));
    int exclusive = 1;
    ASSERT_EQ(ioctl(peer, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    runUnprivileged([&] {
        serial_port again;
        serial_port_init(&again);
        EXPECT_TRUE(serial_port_open(&again, m_slavePath.c_str(), 115200));
        serial_port_close(&again);
    });
    close(peer);
}

TEST_F(PtyFixture, OpenFailuresLeaveThePortClosed)
{
    LogCapture log;
    serial_port port;
    serial_port_init(&port);

    EXPECT_FALSE(serial_port_open(&port, nullptr, 115200));
    EXPECT_FALSE(serial_port_open(&port, "", 115200));
    EXPECT_FALSE(serial_port_open(&port, "/dev/no-such-serial-port", 115200));
    EXPECT_TRUE(log.contains(VELMORA_LOGGING_LEVEL_ERROR, "Unable to open port (2): No such file or directory\n"))
        << log.all();
    EXPECT_FALSE(serial_port_is_open(&port));

    velmora::connections::SerialConnection connection(m_slavePath, 14400);
    EXPECT_FALSE(connection.connect());
    EXPECT_FALSE(connection.isConnected());
    EXPECT_TRUE(log.contains(VELMORA_LOGGING_LEVEL_ERROR, "Unable to set baud rate (22): Invalid argument\n"))
        << log.all();

    // The failed attempt must not have kept the port locked.
    const int fd = open(m_slavePath.c_str(), O_RDWR | O_NOCTTY);
    EXPECT_GE(fd, 0);
    close(fd);
}

// A link to the port is followed as the kernel's protected-links rule
// follows it, whatever the system's setting: the user's own links are; as
// root, another user's link in a sticky folder others may write (to the
// port, to its folder or to nothing) is not, and the log says why.
TEST_F(PtyFixture, LinksToThePortFollowTheProtectedLinksRule)
{
    LogCapture      log;
    tltest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string shared = tltest::linkrows::stickyFolder(dir, "shared");
    const std::string folder = m_slavePath.substr(0, m_slavePath.rfind('/'));
    const std::string name   = m_slavePath.substr(m_slavePath.rfind('/'));
    const std::vector<tltest::linkrows::Row> rows = {
        {"the user's own link", dir.file("own"), m_slavePath, "", m_slavePath, false},
        {"the user's own link to the port's folder", dir.file("own-folder"), folder, name, m_slavePath, false},
        {"the user's own link in a sticky folder", shared + "/mine", m_slavePath, "", m_slavePath, false},
        {"another user's link in a sticky folder", shared + "/theirs", m_slavePath, "", m_slavePath, true},
        {"another user's link to the port's folder", shared + "/folder", folder, name, m_slavePath, true},
        {"another user's dangling link", shared + "/dangling", dir.file("none"), "", dir.file("none"), true},
    };
    serial_port port;
    serial_port_init(&port);
    const auto open = [&](const std::string& path) {
        const bool opened = serial_port_open(&port, path.c_str(), 115200);
        serial_port_close(&port);
        return opened;
    };
    for (const std::string& fault : tltest::linkrows::run(rows, [] {}, open,
             [&](const tltest::linkrows::Row& row, bool opened, std::vector<std::string>& faults) {
                 if (opened == row.others)
                     faults.push_back(std::string(row.what) + (opened ? ": followed" : ": not followed"));
             }))
        ADD_FAILURE() << fault;
    if (tltest::rootRow("the refusal of another user's link is logged"))
    {
        EXPECT_TRUE(log.contains(VELMORA_LOGGING_LEVEL_ERROR,
                                 "Unable to open port " + shared + "/theirs: it is reached through another user's link "
                                 "in a shared folder\n"))
            << log.all();
    }
}

TEST_F(PtyFixture, SpeedTable)
{
    const std::pair<uint32_t, speed_t> RATES[] = {
        {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
        {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
        {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
        {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
        {3500000, B3500000}, {4000000, B4000000},
    };
    for (const uint32_t unsupported : {0u, 300u, 14400u, 28800u, 115201u, 4000001u})
        EXPECT_EQ(baud_rate_to_speed(unsupported), -1) << unsupported;

    LogCapture log;
    serial_port port;
    serial_port_init(&port);
    EXPECT_FALSE(serial_port_set_baudrate(&port, 115200)) << "closed port";
    ASSERT_TRUE(serial_port_open(&port, m_slavePath.c_str(), 9600));
    for (const auto& [rate, speed] : RATES)
    {
        EXPECT_EQ(baud_rate_to_speed(rate), int(speed)) << rate;
        ASSERT_TRUE(serial_port_set_baudrate(&port, rate)) << rate << " " << log.all();
        termios settings;
        ASSERT_EQ(tcgetattr(port.handle, &settings), 0);
        EXPECT_EQ(cfgetispeed(&settings), speed) << rate;
        EXPECT_EQ(cfgetospeed(&settings), speed) << rate;
        EXPECT_EQ(settings.c_lflag & ICANON, 0u) << "other settings must stay raw";
    }
    EXPECT_FALSE(serial_port_set_baudrate(&port, 14400));
    EXPECT_TRUE(serial_port_is_open(&port)) << "a refused rate keeps the port open";
    serial_port_close(&port);

    // The connection keeps its stored rate in step with the port.
    velmora::connections::SerialConnection connection(m_slavePath, 115200);
    ASSERT_TRUE(connection.connect());
    EXPECT_FALSE(connection.setBaudrate(14400));
    EXPECT_EQ(connection.parameter(), 115200u);
    EXPECT_TRUE(connection.setBaudrate(460800));
    EXPECT_EQ(connection.parameter(), 460800u);
}

TEST_F(PtyFixture, ConnectionIdentityAndLifecycle)
{
    velmora::connections::SerialConnection serial(m_slavePath, 115200);
    velmora::connections::UsbSerialConnection usb("/dev/ttyUSB7", 921600);
    EXPECT_EQ(serial.type(), "Serial");
    EXPECT_EQ(usb.type(), "USB");
    EXPECT_EQ(serial.interfaceName(), m_slavePath);
    EXPECT_EQ(usb.interfaceName(), "/dev/ttyUSB7");
    EXPECT_EQ(usb.parameter(), 921600u);

    // Closed: nothing goes out, nothing comes in.
    const uint8_t byte = 0x75;
    size_t count = 99;
    uint8_t buffer[8];
    EXPECT_FALSE(serial.isConnected());
    EXPECT_FALSE(serial.sendToDevice(&byte, 1));
    EXPECT_FALSE(serial.recvFromDevice(buffer, sizeof(buffer), 0, &count, nullptr));
    EXPECT_EQ(count, 0u);

    ASSERT_TRUE(serial.connect());
    EXPECT_TRUE(serial.isConnected());
    EXPECT_TRUE(serial.connect()) << "already open";
    EXPECT_TRUE(serial.disconnect());
    EXPECT_FALSE(serial.isConnected());
    EXPECT_TRUE(serial.disconnect()) << "always true";
    ASSERT_TRUE(serial.connect()) << "a connection can be reopened";
    EXPECT_TRUE(serial.sendToDevice(&byte, 1));
    EXPECT_EQ(masterRead(1), std::vector<uint8_t>{byte});
}

TEST_F(PtyFixture, ReadsAndWritesEveryByteValueUnchanged)
{
    velmora::connections::SerialConnection connection(m_slavePath, 115200);
    ASSERT_TRUE(connection.connect());
    uint8_t buffer[512];
    size_t count = 99;
    uint64_t stamp = 0;

    // Nothing waiting and no wait: back at once with nothing.
    auto start = Clock::now();
    const uint64_t before = uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         start.time_since_epoch()).count());
    EXPECT_TRUE(connection.recvFromDevice(buffer, sizeof(buffer), 0, &count, &stamp));
    EXPECT_EQ(count, 0u);
    EXPECT_LT(msSince(start), 50);
    EXPECT_GE(stamp, before);

    // Nothing waiting: the wait time is honoured and the stamp is from before the wait.
    start = Clock::now();
    const uint64_t beforeWait = uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             start.time_since_epoch()).count());
    EXPECT_TRUE(connection.recvFromDevice(buffer, sizeof(buffer), 100, &count, &stamp));
    EXPECT_EQ(count, 0u);
    EXPECT_GE(msSince(start), 95);
    EXPECT_LE(stamp, beforeWait + 20);

    // Raw mode: CR, LF, XON/XOFF, ^C and 0xFF must pass untouched both ways.
    const std::vector<uint8_t> all = everyByteValue();
    masterWrite(all);
    std::vector<uint8_t> received;
    while (received.size() < all.size())
    {
        ASSERT_TRUE(connection.recvFromDevice(buffer, sizeof(buffer), 1000, &count, &stamp));
        ASSERT_GT(count, 0u) << "bytes written by the peer must arrive";
        received.insert(received.end(), buffer, buffer + count);
    }
    EXPECT_EQ(received, all);

    ASSERT_TRUE(connection.sendToDevice(all.data(), all.size()));
    EXPECT_EQ(masterRead(all.size()), all);
}

TEST_F(PtyFixture, WriteContinuesAfterShortWrites)
{
    serial_port port;
    serial_port_init(&port);
    // The port as opened hands back short writes and EAGAIN once the pty
    // buffer (a few KiB) is full; the write must wait and carry on.
    ASSERT_TRUE(serial_port_open(&port, m_slavePath.c_str(), 115200));

    std::vector<uint8_t> data(256 * 1024);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 7 + i / 251);

    std::vector<uint8_t> received;
    std::thread reader([&] { received = masterRead(data.size()); });
    size_t written = 0;
    const bool ok = serial_port_write(&port, data.data(), data.size(), &written);
    reader.join();

    EXPECT_TRUE(ok);
    EXPECT_EQ(written, data.size());
    EXPECT_TRUE(received == data) << "received " << received.size() << " bytes, out of order or incomplete";
    serial_port_close(&port);
}

TEST_F(PtyFixture, StalledWriteFailsAfterBoundWithPartialCount)
{
    LogCapture log;
    serial_port port;
    serial_port_init(&port);
    // The port exactly as it is opened in production: the bound must hold
    // without any help from the caller.
    ASSERT_TRUE(serial_port_open(&port, m_slavePath.c_str(), 115200));

    // Nobody reads the master: the queue fills and stays full. The kernel may
    // move one more burst into the master's buffer after a while, so the
    // failure comes one stall bound (1 s) after the last accepted byte.
    std::vector<uint8_t> data(1024 * 1024, 0x5A);
    size_t written = 0;
    const auto start = Clock::now();
    auto writing = std::async(std::launch::async, [&] { return serial_port_write(&port, data.data(), data.size(), &written); });
    if (writing.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
    {
        ADD_FAILURE() << "a write into an undrained port blocked past its bound";
        closeMaster(); // the hang-up ends the blocked write
    }
    EXPECT_FALSE(writing.get());
    const int64_t elapsed = msSince(start);
    EXPECT_GT(written, 0u);
    EXPECT_LT(written, data.size());
    EXPECT_GE(elapsed, 950);
    EXPECT_LT(elapsed, 5000);
    EXPECT_TRUE(log.contains(VELMORA_LOGGING_LEVEL_ERROR, "Failed to write serial data (110): Connection timed out\n"))
        << log.all();
    serial_port_close(&port);
}

TEST_F(PtyFixture, HangUpClosesThePort)
{
    LogCapture log;
    velmora::connections::SerialConnection connection(m_slavePath, 115200);
    ASSERT_TRUE(connection.connect());

    closeMaster(); // as when a USB adapter is unplugged
    uint8_t buffer[64];
    size_t count = 99;
    uint64_t stamp = 0;
    EXPECT_FALSE(connection.recvFromDevice(buffer, sizeof(buffer), 1000, &count, &stamp));
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(connection.isConnected());
    EXPECT_TRUE(log.contains(VELMORA_LOGGING_LEVEL_ERROR, "Poll encountered HUP, closing device")) << log.all();
    EXPECT_TRUE(connection.disconnect());
}

TEST_F(PtyFixture, ReadCountReportsQueuedInput)
{
    serial_port port;
    serial_port_init(&port);
    EXPECT_EQ(serial_port_read_count(&port), 0u);
    ASSERT_TRUE(serial_port_open(&port, m_slavePath.c_str(), 115200));
    masterWrite({1, 2, 3, 4, 5});

    // Arrival at the slave is asynchronous: wait until all five are queued.
    const auto start = Clock::now();
    while (serial_port_read_count(&port) < 5 && msSince(start) < 1000)
    {
        pollfd fd{port.handle, POLLIN, 0};
        poll(&fd, 1, 10);
    }
    EXPECT_EQ(serial_port_read_count(&port), 5u);

    uint8_t buffer[3];
    size_t count = 0;
    ASSERT_TRUE(serial_port_read(&port, buffer, sizeof(buffer), 0, &count));
    EXPECT_EQ(count, 3u) << "one read of at most the buffer size";
    EXPECT_EQ(serial_port_read_count(&port), 2u);
    serial_port_close(&port);
}

} // namespace

} // namespace serial_port_test
