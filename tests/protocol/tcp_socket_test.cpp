// TCP layer and TCP connection against a loopback peer the test controls.
#include "protocol/recording_connection.h"
#include "protocol/tcp_connection.h"
#include "protocol/tcp_socket.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// The folder's test files compile as one unit: this file's names stay its own.
namespace tcp_socket_test {

namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time can't upset the elapsed-time checks.
int64_t msSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Gives the steady clock in milliseconds, to be compared with the stamps that recvFromDevice
// returns.
uint64_t nowMs()
{
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        Clock::now().time_since_epoch()).count());
}

// A socket bound to 127.0.0.1 on a free port; listening only when asked.
class LoopbackSocket
{
public:
    // With the default backlog of -1 the socket is bound but never listens, so connects to it are
    // refused. A backlog of 0 keeps the accept queue as short as possible, which lets a test fill
    // it.
    explicit LoopbackSocket(int backlog = -1, int receiveBuffer = 0)
    {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Set before listen, because accepted sockets take their receive buffer size from the
        // listening one.
        if (receiveBuffer > 0)
            setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in the zeroed address is 0, which asks the kernel to pick a free one;
        // getsockname then tells which. Tests therefore don't collide on a fixed port.
        bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t size = sizeof(address);
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        if (backlog >= 0)
            listen(m_fd, backlog);
    }
    ~LoopbackSocket() { close(m_fd); }

    uint16_t port() const { return m_port; }
    int fd() const { return m_fd; }

    // The connection the kernel completed for a client, or -1 within a second.
    int accept()
    {
        pollfd pending{m_fd, POLLIN, 0};
        // Waits at most a second, so a client that never connected makes the test fail instead of
        // hanging in accept.
        if (poll(&pending, 1, 1000) != 1)
            return -1;
        // The caller owns the returned descriptor; the tests hand it to a Peer, which closes it.
        return ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
};

// Owns one descriptor and closes it at the end of the scope, also when a failed ASSERT leaves the
// test early. It should have a single owner, since a copy would close the same number again.
struct Peer
{
    explicit Peer(int descriptor) : fd(descriptor) {}
    ~Peer() { closeNow(); }
    void closeNow()
    {
        if (fd >= 0)
            close(fd);
        // Marks the descriptor as gone, so the destructor doesn't close a number the kernel may
        // have given to another socket by then.
        fd = -1;
    }
    int fd;
};

// Collects up to count bytes and stops early after two seconds of silence, on an error or when the
// other end closes. It reports no failure itself, so callers compare the result with what was
// sent. A small chunkSize with a pause makes a slow reader.
std::vector<uint8_t> readAll(int fd, size_t count, size_t chunkSize = 65536,
                             std::chrono::milliseconds pause = std::chrono::milliseconds(0))
{
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> chunk(chunkSize);
    while (bytes.size() < count)
    {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 2000) <= 0)
            break;
        // Asks for no more than is still missing, so bytes beyond count stay in the socket.
        const ssize_t n = recv(fd, chunk.data(), std::min(chunk.size(), count - bytes.size()), 0);
        if (n <= 0)
            break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
        if (pause.count() > 0)
            std::this_thread::sleep_for(pause);
    }
    return bytes;
}

// Test data in which a lost or moved block shows. i * 13 alone would repeat every 256 bytes;
// adding i / 256 shifts each block, so byte 0 is 0 but byte 256 is 1. The whole sequence repeats
// only after 65536 bytes.
std::vector<uint8_t> pattern(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i * 13 + i / 256);
    return bytes;
}

TEST(TcpConnection, ConnectDisconnectAndIdentity)
{
    LoopbackSocket listener(8);
    velmora::connections::TcpConnection connection("127.0.0.1", listener.port());
    EXPECT_EQ(connection.type(), "TCP");
    EXPECT_EQ(connection.interfaceName(), "127.0.0.1");
    EXPECT_EQ(connection.parameter(), listener.port());
    EXPECT_FALSE(connection.isConnected());

    const uint8_t byte = 0x75;
    EXPECT_FALSE(connection.sendToDevice(&byte, 1)) << "closed";

    ASSERT_TRUE(connection.connect());
    EXPECT_TRUE(connection.isConnected());
    // The second connect succeeds without doing anything, which the poll on the listener below
    // confirms: another dial would make the listener readable.
    EXPECT_TRUE(connection.connect()) << "already connected: no second connection";
    Peer peer(listener.accept());
    ASSERT_GE(peer.fd, 0);
    pollfd second{listener.fd(), POLLIN, 0};
    EXPECT_EQ(poll(&second, 1, 50), 0) << "connect on an open link must not dial again";

    EXPECT_TRUE(connection.disconnect());
    EXPECT_FALSE(connection.isConnected());
    EXPECT_TRUE(connection.disconnect()) << "always true";
    uint8_t buffer[4];
    // A recv result of 0 is the orderly end of the stream, so disconnect really closed the socket
    // and did not just clear a flag.
    EXPECT_EQ(recv(peer.fd, buffer, sizeof(buffer), 0), 0) << "the peer sees the close";

    ASSERT_TRUE(connection.connect()) << "a connection can be reopened";
    Peer again(listener.accept());
    EXPECT_GE(again.fd, 0);
}

TEST(TcpConnection, ReadsWhatArrivesInPiecesAndHonoursTheWaitTime)
{
    LoopbackSocket listener(8);
    velmora::connections::TcpConnection connection("127.0.0.1", listener.port());
    ASSERT_TRUE(connection.connect());
    Peer peer(listener.accept());
    ASSERT_GE(peer.fd, 0);

    uint8_t buffer[4];
    // Starts at 99 so that the 0 of an empty read must have been written by the call.
    size_t count = 99;
    uint64_t stamp = 0;

    // No data: back after about the wait time, far below the 3 s socket time-out.
    for (const unsigned int wait : {0u, 100u})
    {
        const auto start = Clock::now();
        const uint64_t before = nowMs();
        // Running out of time is no failure: the result is true with a count of 0. False is kept
        // for a closed or broken link, as the end of this test shows.
        EXPECT_TRUE(connection.recvFromDevice(buffer, sizeof(buffer), wait, &count, &stamp)) << wait;
        const int64_t elapsed = msSince(start);
        EXPECT_EQ(count, 0u);
        // Five milliseconds of slack for clock rounding.
        EXPECT_GE(elapsed, int64_t(wait) - 5) << wait;
        EXPECT_LT(elapsed, int64_t(wait) + 500) << wait;
        EXPECT_GE(stamp, before);
        // With a wait of 100 ms, a stamp taken after the wait would lie near before + 100 and miss
        // this limit.
        EXPECT_LE(stamp, before + 20) << "stamp is taken before waiting";
    }

    // Ten bytes through a four-byte buffer: each read at most four, none lost.
    const std::vector<uint8_t> sent = pattern(10);
    ASSERT_EQ(send(peer.fd, sent.data(), sent.size(), 0), ssize_t(sent.size()));
    std::vector<uint8_t> received;
    while (received.size() < sent.size())
    {
        // These checks must end the test, because the loop stops only when all bytes are in and
        // would spin for ever on a dead link. The sizes of the pieces aren't checked, as TCP keeps
        // no message boundaries.
        ASSERT_TRUE(connection.recvFromDevice(buffer, sizeof(buffer), 1000, &count, &stamp));
        ASSERT_GT(count, 0u);
        ASSERT_LE(count, sizeof(buffer));
        received.insert(received.end(), buffer, buffer + count);
    }
    EXPECT_EQ(received, sent);

    // The peer closes: the read fails, the link still counts as connected until disconnect.
    peer.closeNow();
    // The close wakes the read before its 1000 ms are over, and count is set to 0 on this failure
    // as well.
    EXPECT_FALSE(connection.recvFromDevice(buffer, sizeof(buffer), 1000, &count, &stamp));
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(connection.isConnected());
    EXPECT_TRUE(connection.disconnect());
    EXPECT_FALSE(connection.isConnected());
}

TEST(TcpSocket, ReadWaitIsBoundedByTheSocketTimeout)
{
    LoopbackSocket listener(8);
    tcp_socket socket;
    tcp_socket_init(&socket);
    // The last argument is the socket time-out. The read below asks for 5000 ms but comes back
    // after about 100, the smaller of the two.
    ASSERT_TRUE(tcp_socket_open(&socket, "127.0.0.1", listener.port(), 100));
    Peer peer(listener.accept());

    uint8_t buffer[16];
    size_t count = 99;
    const auto start = Clock::now();
    EXPECT_TRUE(tcp_socket_recv(&socket, buffer, sizeof(buffer), 5000, &count));
    const int64_t elapsed = msSince(start);
    EXPECT_EQ(count, 0u);
    EXPECT_GE(elapsed, 95);
    EXPECT_LT(elapsed, 1000);
    EXPECT_TRUE(tcp_socket_close(&socket));
    // A second close reports false, whereas disconnect on a TcpConnection is true every time.
    EXPECT_FALSE(tcp_socket_close(&socket));
    EXPECT_FALSE(tcp_socket_recv(&socket, buffer, sizeof(buffer), 0, &count)) << "closed";
}

TEST(TcpSocket, LargeSendArrivesCompleteAndInOrderAcrossPartialSends)
{
    // Small buffers on both ends and a slow reader: each blocking send returns
    // short when its 200 ms time-out passes, so the send loop must continue.
    LoopbackSocket listener(8, 16 * 1024);
    tcp_socket socket;
    tcp_socket_init(&socket);
    ASSERT_TRUE(tcp_socket_open(&socket, "127.0.0.1", listener.port(), 200));
    const int sendBuffer = 16 * 1024;
    // The send buffer is shrunk through the raw handle after opening, so that it can't swallow
    // much of the data and hide the partial sends.
    setsockopt(socket.handle, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof(sendBuffer));
    Peer peer(listener.accept());
    ASSERT_GE(peer.fd, 0);

    const std::vector<uint8_t> data = pattern(512 * 1024);
    std::vector<uint8_t> received;
    // 512 KiB in chunks of at most 8 KiB takes 64 reads or more, and 64 pauses of 5 ms add up to
    // at least 320 ms. That keeps the sender busy for longer than its 200 ms time-out.
    std::thread reader([&] { received = readAll(peer.fd, data.size(), 8192, std::chrono::milliseconds(5)); });
    size_t sent = 0;
    const auto start = Clock::now();
    const bool ok = tcp_socket_send(&socket, data.data(), data.size(), &sent);
    const int64_t elapsed = msSince(start);
    // The reader writes to received, so the vector may be looked at only after the join.
    reader.join();

    EXPECT_TRUE(ok);
    EXPECT_EQ(sent, data.size());
    EXPECT_TRUE(received == data) << "received " << received.size() << " bytes, out of order or incomplete";
    // Longer than one send's time-out: at least one send came back short.
    EXPECT_GT(elapsed, 200);

    size_t none = 99;
    // Sending nothing succeeds and sets the sent count to 0.
    EXPECT_TRUE(tcp_socket_send(&socket, data.data(), 0, &none));
    EXPECT_EQ(none, 0u);
    tcp_socket_close(&socket);
}

TEST(TcpConnection, LargeSendArrivesCompleteAndInOrder)
{
    LoopbackSocket listener(8);
    velmora::connections::TcpConnection connection("127.0.0.1", listener.port());
    ASSERT_TRUE(connection.connect());
    Peer peer(listener.accept());
    ASSERT_GE(peer.fd, 0);

    const std::vector<uint8_t> data = pattern(8 * 1024 * 1024);
    std::vector<uint8_t> received;
    // The reader has to run during the send: 8 MiB is more than the socket buffers normally hold,
    // so without it the send would stall.
    std::thread reader([&] { received = readAll(peer.fd, data.size()); });
    EXPECT_TRUE(connection.sendToDevice(data.data(), data.size()));
    reader.join();
    EXPECT_TRUE(received == data) << "received " << received.size() << " bytes";
}

TEST(TcpSocket, ConnectFailures)
{
    tcp_socket socket;
    tcp_socket_init(&socket);
    // A null or empty host makes the open fail and leaves the socket closed.
    EXPECT_FALSE(tcp_socket_open(&socket, nullptr, 80, 100));
    EXPECT_FALSE(tcp_socket_open(&socket, "", 80, 100));
    EXPECT_FALSE(tcp_socket_is_open(&socket));

    // Bound but not listening: the kernel refuses at once.
    LoopbackSocket refusing;
    velmora::connections::TcpConnection connection("127.0.0.1", refusing.port());
    const auto start = Clock::now();
    EXPECT_FALSE(connection.connect());
    // The refusal must be passed on at once; a connect that waited for its time-out would take
    // longer than this.
    EXPECT_LT(msSince(start), 1000);
    EXPECT_FALSE(connection.isConnected());
}

// Atomic because the resolver may run on a look-up thread while the test reads the count.
std::atomic<int> g_lookups{0};

// A look-up that answers "127.0.0.1" for any name, after 3 s for one starting "slow".
int loopbackResolver(const char* name, const char* service, const addrinfo* hints, addrinfo** result)
{
    ++g_lookups;
    if (std::strncmp(name, "slow", 4) == 0)
        std::this_thread::sleep_for(std::chrono::seconds(3));
    // The name asked for is ignored, so made-up names such as "device.test" lead to the test's own
    // listener without any DNS.
    return getaddrinfo("127.0.0.1", service, hints, result);
}

// The look-up of a name is bounded by the open's time-out; a numeric
// address needs none.
TEST(TcpSocket, NameLookUpGivesUpAfterTheTimeout)
{
    LoopbackSocket listener(4);
    tcp_socket_set_resolver(loopbackResolver);
    g_lookups = 0;
    tcp_socket socket;
    tcp_socket_init(&socket);
    ASSERT_TRUE(tcp_socket_open(&socket, "127.0.0.1", listener.port(), 300));
    // The numeric address was opened without a call to the resolver; the name below needs exactly
    // one.
    EXPECT_EQ(g_lookups.load(), 0);
    tcp_socket_close(&socket);

    ASSERT_TRUE(tcp_socket_open(&socket, "device.test", listener.port(), 300));
    EXPECT_EQ(g_lookups.load(), 1);
    tcp_socket_close(&socket);

    const auto start = Clock::now();
    // Cleared first, so that ETIMEDOUT can only come from this open.
    errno = 0;
    EXPECT_FALSE(tcp_socket_open(&socket, "slow.test", listener.port(), 300));
    const int64_t elapsed = msSince(start);
    EXPECT_EQ(errno, ETIMEDOUT);
    EXPECT_FALSE(tcp_socket_is_open(&socket));
    EXPECT_GE(elapsed, 290);
    // The resolver sleeps for 3 s, so returning in under 2 s means the open left the look-up
    // behind. That look-up may still be running when the next test starts.
    EXPECT_LT(elapsed, 2000);
    // The resolver is set for the whole program, not for one socket, so it has to be taken out
    // before other tests run.
    tcp_socket_set_resolver(nullptr);
}

std::mutex              g_hangLock;
std::condition_variable g_hangDone;
bool                    g_hangReleased = false;
// Look-ups now inside hangingResolver: raised on entry, before the wait, and lowered once the
// answer is there.
std::atomic<int>        g_hanging{0};

// A look-up that answers only once released.
int hangingResolver(const char* name, const char* service, const addrinfo* hints, addrinfo** result)
{
    ++g_hanging;
    std::unique_lock<std::mutex> lock(g_hangLock);
    // The condition covers spurious wake-ups and also a look-up that starts after the release,
    // which passes straight through.
    g_hangDone.wait(lock, [] { return g_hangReleased; });
    // Unlocked before the real look-up, so that released threads don't queue up behind each other.
    lock.unlock();
    const int status = getaddrinfo("127.0.0.1", service, hints, result);
    --g_hanging;
    return status;
}

// Look-ups that never answer hold a thread each: a few may, then an open
// fails at once instead of starting more; with no time-out the look-up ends
// at its limit, never waiting for ever. Once they answer, names resolve again.
TEST(TcpSocket, LookUpsThatNeverAnswerAreBoundedInTimeAndThreads)
{
    LoopbackSocket listener(4);
    // The hung look-ups are let go however the test ends: a thread left
    // waiting would hold the program's end.
    const auto release = [] {
        {
            // The flag changes under the lock; otherwise a thread that had just found it false
            // could miss the notification and sleep on.
            std::lock_guard<std::mutex> lock(g_hangLock);
            g_hangReleased = true;
        }
        g_hangDone.notify_all();
    };
    struct Release
    {
        std::function<void()> run;
        // Runs on every way out, including a failed ASSERT. After the explicit release further
        // down it only sets the flag again and wakes nobody.
        ~Release() { run(); }
    } releaseAtEnd{release};
    tcp_socket_set_resolver(hangingResolver);
    tcp_socket_set_lookup_limit(200);
    tcp_socket socket;
    tcp_socket_init(&socket);
    // Four threads at most (a slow look-up of an earlier test may hold one).
    int timedOut = 0;
    int refused  = 0;
    // Even attempts wait 100 ms, odd ones pass 0 and fall back on the limit of 200 set above. With
    // four threads at most, the refusal has to come by the fifth attempt, so eight are enough.
    for (int attempt = 0; attempt < 8 && refused == 0; ++attempt)
    {
        errno = 0;
        EXPECT_FALSE(tcp_socket_open(&socket, "hangs.test", listener.port(), attempt % 2 ? 0u : 100u));
        // errno tells the two failures apart: ETIMEDOUT for a look-up that was started and given
        // up, EAGAIN for one that was never started.
        timedOut += errno == ETIMEDOUT;
        refused += errno == EAGAIN;
    }
    EXPECT_GE(timedOut, 1);
    EXPECT_LE(timedOut, 4);
    ASSERT_EQ(refused, 1) << "no bound on the look-up threads";
    // An open can time out before its new thread has reached the counter, so the test waits until
    // all of them are counted. The 30 s only keep a failure from hanging.
    for (const auto until = Clock::now() + std::chrono::seconds(30); g_hanging.load() < timedOut && Clock::now() < until;)
        std::this_thread::yield();
    const int started = g_hanging.load();
    EXPECT_EQ(started, timedOut);
    for (unsigned int timeout : {100u, 0u})
    {
        const auto start = Clock::now();
        errno = 0;
        EXPECT_FALSE(tcp_socket_open(&socket, "hangs.test", listener.port(), timeout));
        EXPECT_EQ(errno, EAGAIN);
        // Quicker than even the shorter time-out, so the open didn't wait for a free thread.
        EXPECT_LT(msSince(start), 100);
    }
    EXPECT_EQ(g_hanging.load(), started) << "a look-up thread started beyond the bound";
    release();
    // Replaced after the release, so new look-ups answer at once. Threads already started finish
    // inside hangingResolver.
    tcp_socket_set_resolver(loopbackResolver);
    // The released threads end soon; until then an open may still find them.
    bool opened = false;
    // A failed attempt is expected while the old threads still count towards the bound, so it is
    // repeated every 10 ms, for 30 s at most.
    for (const auto until = Clock::now() + std::chrono::seconds(30); !opened && Clock::now() < until;)
        if (!(opened = tcp_socket_open(&socket, "device.test", listener.port(), 300)))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(opened);
    tcp_socket_close(&socket);
    tcp_socket_set_resolver(nullptr);
    // The limit is program-wide too, so the short value must not carry over into later tests.
    tcp_socket_set_lookup_limit(30000);
}

TEST(TcpSocket, ConnectGivesUpAfterItsTimeout)
{
    // A listener whose accept queue is full drops further SYNs, so a connect
    // to it gets no answer at all, like a filtered address.
    LoopbackSocket listener(0);
    // Keeps the filling sockets open to the end of the test; closing them early could free places
    // in the queue.
    std::vector<std::unique_ptr<Peer>> fillers;
    bool queueFull = false;
    for (int i = 0; i < 16 && !queueFull; ++i)
    {
        // Non-blocking, because the connect that finds the queue full would otherwise hang here.
        auto filler = std::make_unique<Peer>(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(listener.port());
        connect(filler->fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        pollfd pending{filler->fd, POLLOUT, 0};
        // A socket that becomes writable has finished its handshake and took a place in the queue.
        // No event within 200 ms means the SYN went unanswered, so the queue is full.
        queueFull = poll(&pending, 1, 200) == 0;
        fillers.push_back(std::move(filler));
    }
    ASSERT_TRUE(queueFull) << "the kernel kept accepting connections; cannot build an unanswered peer";

    tcp_socket socket;
    tcp_socket_init(&socket);
    const auto start = Clock::now();
    EXPECT_FALSE(tcp_socket_open(&socket, "127.0.0.1", listener.port(), 300));
    const int64_t elapsed = msSince(start);
    EXPECT_FALSE(tcp_socket_is_open(&socket));
    // Both limits matter: the open must use its 300 ms, as an early failure would mean a refusal,
    // and must not wait for the kernel's own, much longer, connect time-out.
    EXPECT_GE(elapsed, 290);
    EXPECT_LT(elapsed, 2000);
}

TEST(RecordingConnection, ForwardsToTheWrappedConnection)
{
    // With nothing to wrap, the calls below return false, and the read still sets count to 0.
    velmora::connections::RecordingConnection empty(nullptr);
    const uint8_t byte = 0x42;
    uint8_t buffer[4];
    size_t count = 99;
    EXPECT_FALSE(empty.isConnected());
    EXPECT_FALSE(empty.connect());
    EXPECT_FALSE(empty.sendToDevice(&byte, 1));
    EXPECT_FALSE(empty.recvFromDevice(buffer, sizeof(buffer), 0, &count, nullptr));
    EXPECT_EQ(count, 0u);

    LoopbackSocket listener(8);
    // Takes over the TcpConnection through the unique_ptr, so the wrapped link lives as long as
    // the wrapper.
    velmora::connections::RecordingConnection wrapping(
        std::make_unique<velmora::connections::TcpConnection>("127.0.0.1", listener.port()));
    EXPECT_EQ(wrapping.interfaceName(), "127.0.0.1");
    EXPECT_EQ(wrapping.parameter(), listener.port());
    EXPECT_FALSE(wrapping.isConnected());
    ASSERT_TRUE(wrapping.connect());
    EXPECT_TRUE(wrapping.isConnected());
    Peer peer(listener.accept());
    ASSERT_GE(peer.fd, 0);

    ASSERT_TRUE(wrapping.sendToDevice(&byte, 1));
    EXPECT_EQ(readAll(peer.fd, 1), std::vector<uint8_t>{byte});
    ASSERT_EQ(send(peer.fd, "xy", 2, 0), 2);
    uint64_t stamp = 0;
    ASSERT_TRUE(wrapping.recvFromDevice(buffer, sizeof(buffer), 1000, &count, &stamp));
    // The two bytes may arrive together or one at a time, so only the first is certain after a
    // single read.
    EXPECT_GE(count, 1u);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_NE(stamp, 0u);

    EXPECT_TRUE(wrapping.disconnect());
    EXPECT_FALSE(wrapping.isConnected());
}

} // namespace

} // namespace tcp_socket_test
