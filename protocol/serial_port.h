// Procedural serial-port layer (POSIX termios) under the serial and USB serial
// connections. Failures are logged through the protocol log sink and reported
// as false; the caller owns the handle record.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// One file descriptor, -1 when closed.
struct serial_port
{
    // Atomic: other threads ask whether the link is open while the thread
    // that owns it closes it.
    std::atomic<int> handle;
};

// handle := -1. Call before any other operation.
void serial_port_init(serial_port* port);

bool serial_port_is_open(const serial_port* port);

// Opens `path` exclusively in non-blocking raw 8N1 mode at `baudrate`
// (reads and writes wait in poll with their own bounds); pending input and
// output are discarded. False (and the port closed) on any failure, with
// errno telling why.
bool serial_port_open(serial_port* port, const char* path, uint32_t baudrate);

// Changes the speed of an open port; the other settings stay. False, with the
// port still open, when the rate is unsupported or the port refuses it.
bool serial_port_set_baudrate(serial_port* port, uint32_t baudrate);

// Drops the exclusive mark and closes. Returns whether the port was open.
bool serial_port_close(serial_port* port);

// Writes all `num_bytes`, continuing after short writes. `bytes_written` tells
// how many went out, also on failure. True only when every byte was written;
// false once the port took no byte for a second.
bool serial_port_write(serial_port* port, const void* buffer, size_t num_bytes, size_t* bytes_written);

// Waits up to `wait_time` ms for input, then reads at most `num_bytes` once.
// True with 0 bytes when nothing arrived in time. A hang-up closes the port and
// returns false, so the owner sees the link gone through serial_port_is_open.
bool serial_port_read(serial_port* port, void* buffer, size_t num_bytes, uint32_t wait_time,
                      size_t* bytes_read);

// Bytes waiting in the input queue; 0 when closed or when the query fails.
uint32_t serial_port_read_count(const serial_port* port);

// The termios speed constant for a supported rate, -1 otherwise.
int baud_rate_to_speed(uint32_t baud_rate);
