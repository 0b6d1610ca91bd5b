#include "protocol/tcp_socket.h"

#include "protocol/link_wait.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

int clampMs(uint64_t ms)
{
    return ms > uint64_t(INT_MAX) ? INT_MAX : int(ms);
}

// A blocking connect waits for the kernel's SYN retries (minutes) on a
// filtered address; connecting non-blocking lets the time-out bound it.
// The socket is back in blocking mode afterwards.
bool connectWithin(int fd, const sockaddr* address, socklen_t length, unsigned int timeout_ms)
{
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0)
        return false;

    if (connect(fd, address, length) != 0)
    {
        // After EINTR the connection attempt carries on asynchronously, as after EINPROGRESS.
        if (errno != EINPROGRESS && errno != EINTR)
            return false;
        pollfd pending{fd, POLLOUT, 0};
        const int ready = link_poll(&pending, timeout_ms == 0 ? -1 : clampMs(timeout_ms));
        if (ready <= 0)
        {
            if (ready == 0)
                errno = ETIMEDOUT;
            return false;
        }
        int error = 0;
        socklen_t size = sizeof(error);
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
            return false;
        if (error != 0)
        {
            errno = error; // the caller's reason ("Connection refused")
            return false;
        }
    }
    return fcntl(fd, F_SETFL, flags) == 0;
}

// The receive time-out set at opening, in ms; -1 when none is set.
int receiveTimeoutMs(int fd)
{
    timeval timeout{};
    socklen_t size = sizeof(timeout);
    if (getsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, &size) != 0)
        return -1;
    const uint64_t ms = uint64_t(timeout.tv_sec) * 1000 + uint64_t(timeout.tv_usec) / 1000;
    return ms == 0 ? -1 : clampMs(ms);
}

std::atomic<tcp_resolver> g_resolver{nullptr};

struct Lookup
{
    std::mutex              lock;
    std::condition_variable done;
    bool                    finished = false;
    bool                    abandoned = false;
    int                     status = EAI_FAIL;
    addrinfo*               result = nullptr;
};

// Look-ups still running (a resolver may hang for good: each holds a thread
// until it returns), and the most that may.
std::atomic<int>          g_lookupThreads{0};
constexpr int             MAX_LOOKUP_THREADS = 4;
std::atomic<unsigned int> g_lookupLimitMs{30000};

// A look-up has no time limit of its own (a resolver's retries run for tens
// of seconds): it runs on a thread of its own, which the caller stops
// waiting for at the time-out (or the look-up limit, when the open has
// none); a late answer is freed there. Returns getaddrinfo's status, or
// EAI_AGAIN with `reason` ETIMEDOUT when too late, EAGAIN when too many
// look-ups still run.
int resolveWithin(const char* hostname, const char* service, const addrinfo& hints, unsigned int timeout_ms,
                  addrinfo** out, int* reason)
{
    *reason = 0;
    // A numeric address needs no look-up.
    addrinfo numeric = hints;
    numeric.ai_flags |= AI_NUMERICHOST;
    const int direct = getaddrinfo(hostname, service, &numeric, out);
    if (direct != EAI_NONAME)
        return direct;

    tcp_resolver resolver = g_resolver.load();
    if (!resolver)
        resolver = ::getaddrinfo;
    if (g_lookupThreads.fetch_add(1) >= MAX_LOOKUP_THREADS)
    {
        --g_lookupThreads;
        *reason = EAGAIN;
        return EAI_AGAIN;
    }
    auto lookup = std::make_shared<Lookup>();
    try
    {
        std::thread([lookup, resolver, name = std::string(hostname), port = std::string(service), hints] {
            addrinfo* result = nullptr;
            const int status = resolver(name.c_str(), port.c_str(), &hints, &result);
            {
                std::lock_guard<std::mutex> guard(lookup->lock);
                if (lookup->abandoned)
                {
                    if (status == 0 && result)
                        freeaddrinfo(result);
                }
                else
                {
                    lookup->status   = status;
                    lookup->result   = status == 0 ? result : nullptr;
                    lookup->finished = true;
                    lookup->done.notify_all();
                }
            }
            --g_lookupThreads;
        }).detach();
    }
    catch (const std::system_error&)
    {
        --g_lookupThreads;
        return EAI_AGAIN;
    }
    std::unique_lock<std::mutex> guard(lookup->lock);
    const auto answered = [&] { return lookup->finished; };
    const unsigned int limit = timeout_ms == 0 ? g_lookupLimitMs.load() : timeout_ms;
    if (!lookup->done.wait_for(guard, std::chrono::milliseconds(limit), answered))
    {
        lookup->abandoned = true;
        *reason = ETIMEDOUT;
        return EAI_AGAIN;
    }
    *out = lookup->result;
    return lookup->status;
}

} // namespace

void tcp_socket_set_resolver(tcp_resolver resolver)
{
    g_resolver = resolver;
}

void tcp_socket_set_lookup_limit(unsigned int ms)
{
    g_lookupLimitMs = ms;
}

void tcp_socket_init(tcp_socket* socket)
{
    socket->handle = -1;
}

bool tcp_socket_is_open(const tcp_socket* socket)
{
    return socket->handle != -1;
}

bool tcp_socket_open(tcp_socket* socket, const char* hostname, uint16_t port, unsigned int timeout_ms)
{
    if (!hostname || !*hostname)
        return false;
    // Re-opening an open record would leak its descriptor.
    tcp_socket_close(socket);

    char service[8];
    std::snprintf(service, sizeof(service), "%d", int(port));

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* addresses = nullptr;
    int reason = 0;
    if (resolveWithin(hostname, service, hints, timeout_ms, &addresses, &reason) != 0)
    {
        errno = reason != 0 ? reason : EHOSTUNREACH; // EHOSTUNREACH: no address for the name
        return false;
    }

    int fd = -1;
    for (const addrinfo* address = addresses; address; address = address->ai_next)
    {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
        if (fd < 0)
        {
            reason = errno;
            continue;
        }
        if (connectWithin(fd, address->ai_addr, address->ai_addrlen, timeout_ms))
            break;
        reason = errno;
        close(fd);
        fd = -1;
    }
    freeaddrinfo(addresses);
    if (fd < 0)
    {
        errno = reason; // the last address's, not close()'s
        return false;
    }
    socket->handle = fd;

    timeval timeout{};
    timeout.tv_sec = time_t(timeout_ms / 1000);
    timeout.tv_usec = suseconds_t((timeout_ms % 1000) * 1000);
    const bool receiveSet = setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) == 0;
    const bool sendSet = setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout)) == 0;
    return receiveSet && sendSet;
}

bool tcp_socket_close(tcp_socket* socket)
{
    if (!tcp_socket_is_open(socket))
        return false;
    close(socket->handle);
    socket->handle = -1;
    return true;
}

bool tcp_socket_send(tcp_socket* socket, const void* buffer, size_t num_bytes, size_t* bytes_written)
{
    size_t sent = 0;
    if (bytes_written)
        *bytes_written = 0;
    if (!tcp_socket_is_open(socket) || (!buffer && num_bytes > 0))
        return false;

    const auto* bytes = static_cast<const uint8_t*>(buffer);
    while (sent < num_bytes)
    {
        const ssize_t result = send(socket->handle, bytes + sent, num_bytes - sent, MSG_NOSIGNAL);
        if (result < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        sent += size_t(result);
        if (bytes_written)
            *bytes_written = sent;
    }
    return true;
}

bool tcp_socket_recv(tcp_socket* socket, void* buffer, size_t num_bytes, uint32_t wait_time,
                     size_t* bytes_read)
{
    if (bytes_read)
        *bytes_read = 0;
    if (!tcp_socket_is_open(socket) || !bytes_read || (!buffer && num_bytes > 0))
        return false;
    // recv of 0 bytes returns 0, which would read as a closed peer.
    if (num_bytes == 0)
        return true;

    // Wait no longer than asked, so a command's deadline is seen on time; the
    // socket's receive time-out remains the upper bound.
    int limit = clampMs(wait_time);
    const int socketLimit = receiveTimeoutMs(socket->handle);
    if (socketLimit >= 0 && socketLimit < limit)
        limit = socketLimit;

    pollfd fd{socket->handle, POLLIN, 0};
    const int ready = link_poll(&fd, limit);
    if (ready < 0)
        return false;
    if (ready == 0)
        return true;

    ssize_t result;
    do
        result = recv(socket->handle, buffer, num_bytes, MSG_NOSIGNAL);
    while (result < 0 && errno == EINTR);
    if (result > 0)
    {
        *bytes_read = size_t(result);
        return true;
    }
    if (result == 0)
        return false; // the peer closed the connection
    return errno == EAGAIN || errno == EWOULDBLOCK;
}
