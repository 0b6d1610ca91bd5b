// Procedural TCP client-socket layer (BSD sockets, IPv4) under the TCP
// connection. Failures are reported as false and not logged.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// One socket descriptor, -1 when closed.
struct tcp_socket
{
    // Atomic: other threads ask whether the link is open while the thread
    // that owns it closes it.
    std::atomic<int> handle;
};

// handle := -1. Call before any other operation.
void tcp_socket_init(tcp_socket* socket);

bool tcp_socket_is_open(const tcp_socket* socket);

// Resolves `hostname` (IPv4) and connects to the first address that answers
// within `timeout_ms`; the same time-out bounds the name's look-up and then
// every send and receive (0: none, but the look-up still ends at the look-up
// limit). On failure errno tells why (EHOSTUNREACH for a name without an
// address, ETIMEDOUT when the look-up or every address took longer, EAGAIN
// when four look-ups that never answered still hold their threads).
bool tcp_socket_open(tcp_socket* socket, const char* hostname, uint16_t port, unsigned int timeout_ms);

struct addrinfo;
// The look-up tcp_socket_open uses for a name that is not a numeric address
// (nullptr: getaddrinfo). Tests put in a slow one.
using tcp_resolver = int (*)(const char* name, const char* service, const addrinfo* hints, addrinfo** result);
void tcp_socket_set_resolver(tcp_resolver resolver);
// How long a look-up is waited for when the open has no time-out (30 s).
void tcp_socket_set_lookup_limit(unsigned int ms);

// False when already closed.
bool tcp_socket_close(tcp_socket* socket);

// Sends all `num_bytes`, continuing after partial sends. `bytes_written` tells
// how many went out, also on failure.
bool tcp_socket_send(tcp_socket* socket, const void* buffer, size_t num_bytes, size_t* bytes_written);

// Waits up to `wait_time` ms (at most the socket's receive time-out) for data,
// then receives at most `num_bytes` once. True with 0 bytes when nothing came
// in time; false when the peer closed the connection or on an error.
bool tcp_socket_recv(tcp_socket* socket, void* buffer, size_t num_bytes, uint32_t wait_time,
                     size_t* bytes_read);
