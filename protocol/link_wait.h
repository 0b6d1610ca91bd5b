// Clock and waiting shared by the serial-port and TCP-socket layers.
#pragma once

#include <cstdint>

struct pollfd;

// Monotonic milliseconds, the time base of every link time-out and packet time.
int64_t link_steady_ms();

// poll on one descriptor that resumes after a signal with the time left
// instead of failing; a negative time-out waits without limit.
int link_poll(pollfd* fd, int timeout_ms);
