#include "protocol/serial_port.h"

#include "protocol/norv_user_file.h"

#include "protocol/link_wait.h"
#include "protocol/logging.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct BaudRateEntry
{
    uint32_t rate;
    speed_t  speed;
};

const BaudRateEntry BAUD_RATES[] = {
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};
static_assert(sizeof(BAUD_RATES) / sizeof(BAUD_RATES[0]) == 18, "one row per supported rate");

// A port that accepts no byte for this long is taken as stuck (flow control
// held off for good, adapter wedged) rather than waited on forever.
constexpr int WRITE_STALL_TIMEOUT_MS = 1000;

// Thread-safe errno text: several device threads may fail at once.
const char* errorText(int err, char* buffer, size_t size)
{
    return strerror_r(err, buffer, size);
}

void logErrno(uint8_t level, const char* fmt, int err)
{
    char text[128];
    velmora_logging_log(level, fmt, err, errorText(err, text, sizeof(text)));
}

bool setSpeed(termios* settings, uint32_t baudrate)
{
    const int speed = baud_rate_to_speed(baudrate);
    if (speed < 0)
    {
        errno = EINVAL;
        return false;
    }
    return cfsetispeed(settings, speed_t(speed)) == 0 && cfsetospeed(settings, speed_t(speed)) == 0;
}

} // namespace

void serial_port_init(serial_port* port)
{
    port->handle = -1;
}

bool serial_port_is_open(const serial_port* port)
{
    return port->handle >= 0;
}

int baud_rate_to_speed(uint32_t baud_rate)
{
    for (const BaudRateEntry& entry : BAUD_RATES)
        if (entry.rate == baud_rate)
            return int(entry.speed);
    return -1;
}

bool serial_port_open(serial_port* port, const char* path, uint32_t baudrate)
{
    if (!path || !*path)
    {
        errno = ENOENT;
        return false;
    }
    // Re-opening an open record would leak its descriptor and keep the port locked.
    serial_port_close(port);

    VELMORA_LOG_DEBUG("Opening serial port %s at %d\n", path, int(baudrate));

    // Close-on-exec so that programs we start never inherit the exclusive port.
    // Non-blocking, so that a write into a port that takes no bytes (flow
    // control held off, adapter wedged, peer not reading) waits in poll under
    // the stall bound instead of inside write() for ever.
    // A link to the port is followed as the kernel's protected-links rule
    // would: another user's link in /tmp may name a device of theirs.
    int       why = 0;
    const int fd  = norv::C::norv_device_open(path, O_RDWR | O_NOCTTY | O_SYNC | O_CLOEXEC | O_NONBLOCK, &why);
    if (fd < 0)
    {
        if (why > 0)
            logErrno(VELMORA_LOGGING_LEVEL_ERROR, "Unable to open port (%d): %s\n", why);
        else
            VELMORA_LOG_ERROR("Unable to open port %s: %s\n", path, norv::C::norv_user_file_error_text(why));
        errno = why > 0 ? why : EACCES; // the caller's reason
        return false;
    }

    if (ioctl(fd, TIOCEXCL) != 0)
        logErrno(VELMORA_LOGGING_LEVEL_WARN, "Unable to set exclusive mode on serial port (%d): %s\n", errno);

    const auto fail = [&](const char* fmt) {
        const int error = errno;
        logErrno(VELMORA_LOGGING_LEVEL_ERROR, fmt, error);
        ioctl(fd, TIOCNXCL);
        close(fd);
        errno = error;
        return false;
    };

    termios settings;
    if (tcgetattr(fd, &settings) != 0)
        return fail("Unable to get serial port settings (%d): %s\n");
    if (!setSpeed(&settings, baudrate))
        return fail("Unable to set baud rate (%d): %s\n");

    // Raw 8N1; hardware flow control and VMIN/VTIME stay as the port had them.
    settings.c_iflag &= ~tcflag_t(IGNBRK | INLCR | IGNCR | ICRNL | IXON | IXANY | IXOFF);
    settings.c_oflag &= ~tcflag_t(OPOST);
    settings.c_cflag &= ~tcflag_t(CSIZE | CSTOPB | PARENB | PARODD);
    settings.c_cflag |= CS8 | CREAD | CLOCAL;
    settings.c_lflag &= ~tcflag_t(ISIG | ICANON | ECHO | ECHOE | ECHOK | ECHONL | IEXTEN);

    if (tcsetattr(fd, TCSANOW, &settings) != 0)
        return fail("Unable to save serial port settings (%d): %s\n");

    tcflush(fd, TCIOFLUSH);
    port->handle = fd;
    return true;
}

bool serial_port_set_baudrate(serial_port* port, uint32_t baudrate)
{
    if (!serial_port_is_open(port))
        return false;

    termios settings;
    if (tcgetattr(port->handle, &settings) != 0)
    {
        logErrno(VELMORA_LOGGING_LEVEL_ERROR, "Unable to get serial port settings (%d): %s\n", errno);
        return false;
    }
    if (!setSpeed(&settings, baudrate))
    {
        logErrno(VELMORA_LOGGING_LEVEL_ERROR, "Unable to set baud rate (%d): %s\n", errno);
        return false;
    }
    if (tcsetattr(port->handle, TCSANOW, &settings) != 0)
    {
        logErrno(VELMORA_LOGGING_LEVEL_ERROR, "Unable to save serial port settings (%d): %s\n", errno);
        return false;
    }
    return true;
}

bool serial_port_close(serial_port* port)
{
    if (!serial_port_is_open(port))
        return false;
    // The exclusive mark belongs to the terminal, not to our descriptor: it
    // outlives the close while another process (a test peer) keeps the
    // terminal open, and would then refuse our own reopen to anyone but root.
    ioctl(port->handle, TIOCNXCL);
    // Not retried on EINTR: on Linux the descriptor is released either way.
    close(port->handle);
    port->handle = -1;
    return true;
}

bool serial_port_write(serial_port* port, const void* buffer, size_t num_bytes, size_t* bytes_written)
{
    size_t written = 0;
    if (bytes_written)
        *bytes_written = 0;
    if (!serial_port_is_open(port) || (!buffer && num_bytes > 0))
        return false;

    const auto* bytes = static_cast<const uint8_t*>(buffer);
    int64_t lastProgress = link_steady_ms();
    while (written < num_bytes)
    {
        const ssize_t result = write(port->handle, bytes + written, num_bytes - written);
        if (result > 0)
        {
            written += size_t(result);
            lastProgress = link_steady_ms();
            if (bytes_written)
                *bytes_written = written;
            continue;
        }
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
        {
            logErrno(VELMORA_LOGGING_LEVEL_ERROR, "Failed to write serial data (%d): %s\n", errno);
            return false;
        }

        // The output queue is full: wait for room, but not forever. The bound
        // runs from the last byte accepted, so a poll that reports room the
        // write then refuses cannot keep us spinning.
        const int64_t left = lastProgress + WRITE_STALL_TIMEOUT_MS - link_steady_ms();
        pollfd fd{port->handle, POLLOUT, 0};
        const int ready = left > 0 ? link_poll(&fd, int(left)) : 0;
        if (ready < 0)
        {
            logErrno(VELMORA_LOGGING_LEVEL_ERROR, "Failed to write serial data (%d): %s\n", errno);
            return false;
        }
        if (ready == 0)
        {
            logErrno(VELMORA_LOGGING_LEVEL_ERROR, "Failed to write serial data (%d): %s\n", ETIMEDOUT);
            return false;
        }
        if (!(fd.revents & POLLOUT))
        {
            VELMORA_LOG_ERROR("Poll encountered error\n");
            return false;
        }
    }
    return true;
}

bool serial_port_read(serial_port* port, void* buffer, size_t num_bytes, uint32_t wait_time,
                      size_t* bytes_read)
{
    if (bytes_read)
        *bytes_read = 0;
    if (!serial_port_is_open(port) || !bytes_read || (!buffer && num_bytes > 0))
        return false;

    pollfd fd{port->handle, POLLIN, 0};
    const int ready = link_poll(&fd, wait_time > INT_MAX ? INT_MAX : int(wait_time));
    if (ready < 0)
    {
        logErrno(VELMORA_LOGGING_LEVEL_ERROR, "Failed to poll serial port (%d): %s\n", errno);
        return false;
    }
    if (ready == 0)
        return true;
    if (fd.revents & POLLHUP)
    {
        // An unplugged USB adapter shows up here; closing lets the owner notice.
        VELMORA_LOG_ERROR("Poll encountered HUP, closing device");
        serial_port_close(port);
        return false;
    }
    if (fd.revents & (POLLERR | POLLNVAL))
    {
        VELMORA_LOG_ERROR("Poll encountered error\n");
        return false;
    }

    ssize_t result;
    do
        result = read(port->handle, buffer, num_bytes);
    while (result < 0 && errno == EINTR);
    if (result < 0)
    {
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return true;
        logErrno(VELMORA_LOGGING_LEVEL_ERROR, "Failed to read serial data (%d): %s\n", errno);
        return false;
    }
    *bytes_read = size_t(result);
    return true;
}

uint32_t serial_port_read_count(const serial_port* port)
{
    if (!serial_port_is_open(port))
        return 0;
    int count = 0;
    if (ioctl(port->handle, FIONREAD, &count) != 0 || count < 0)
        return 0;
    return uint32_t(count);
}
