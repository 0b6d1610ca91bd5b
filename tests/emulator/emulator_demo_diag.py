"""Health and I/O of the demo device (--demo): built-in tests, the
diagnostics data set 0xE0, GPIO pins and event triggers.

Commands answered:
  0x01/0x05 BuiltInTest     -> reply 0x83: u32 result, COMMANDED_RESULT (0: passed)
  0x01/0x08 ContinuousBit   -> reply 0x88: the 16 bytes CONTINUOUS_RESULT
  0x0C/0x2C GetEventTriggerStatus (requested count, instances)
                            -> reply 0xB6: count, then (type u8, status u8) per
                               trigger; count 0 asks for every slot
  0x0C/0x2B EventControl    WRITE (1, instance, mode): mode 0 clears enabled
                               and test, 1 enables, 2 and 3 test; instance 0
                               is every trigger. READ (2, instance) -> 0xB5.
  0x0C/0x42 GpioState       WRITE (1, pin 1-4, state): sets the pin's level;
                               READ (2, pin) -> 0xC2 (pin, state)
  0x0C/0x64 device status   (model u16, status id u8) -> reply 0x90 echoing
                               both; status id 0xFF resets the 0xE0 counters

Streams:
  0xE0 (base rate 10 Hz, 0x02 and 0x03 at decimation 1): one BufferStats
      (buffer_id u16, overruns u16, capacity u32, current u32, highest u32,
      count u32) and one TimingStats (timer_id, parent_id, info, overruns u8,
      total_count u32, min, max, avg, variance, limit floats) per packet,
      each cycling through its script below, so the host sees children
      before parents, cycle records before their process, a cycle whose
      process never comes and the same timer id in systems 0 and 1.
  0xA0 (base rate 10 Hz, decimation 2): 0x01 BuiltInTest (the 16 bytes
      CONTINUOUS_RESULT) and 0x03 GpioState (levels byte, bit n-1 is pin n);
      0x02 TimeSyncStatus (synchronised, last PPS 3 s ago) when asked for.

Pins as configured (0x0C/0x41 pin, feature, behavior, pin mode): 1 GPIO
output high, 2 GPIO input, 3 PPS output, 4 unused.

Control commands added: "diag_state" -> {"triggers": [[type, status], ...],
"gpio": levels byte, "resets": diagnostic resets seen}; "diag_triggers"
{triggers: [[type, status], ...]} replaces the trigger slots (1 to 100).
"""

import struct

import emulator_demo

ACK = 0
NACK_INVALID_PARAM = 3
WRITE, READ = 1, 2

COMMANDED_RESULT = 0x00000000
CONTINUOUS_RESULT = bytes([0x01, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80])

# Trigger slots: (type, status). Type 1 GPIO, 2 threshold; status 0x01
# active, 0x02 enabled, 0x04 test.
TRIGGERS = [(1, 0x02), (1, 0x00), (1, 0x07), (1, 0x00), (2, 0x00), (2, 0x00)]

GPIO_CONFIG = [(1, 1, 3, 0), (2, 1, 1, 0), (3, 2, 2, 0), (4, 0, 0, 0)]
GPIO_LEVELS = 0x01  # pin 1 (output high) is high

# (buffer id, capacity): serial 1 transmit, USB 1 receive, a parser buffer.
BUFFERS = [(0x111, 4096), (0x021, 8192), (0x200, 1024)]

NAN = float("nan")
# (timer_id, parent_id, info, limit): child 2 of 1 first, then the cycle of 1
# before 1 itself, then system 1's 1 and its child 2, a cycle of 9 (never a
# process), 3 under 2.
TIMERS = [
    (0x02, 0x01, 0x00, 0.001),
    (0x01, 0x00, 0x80, 0.01),
    (0x01, 0x00, 0x00, 0.002),
    (0x02, 0x01, 0x01, NAN),
    (0x01, 0x00, 0x01, NAN),
    (0x09, 0x00, 0x80, 0.005),
    (0x03, 0x02, 0x00, NAN),
]
# Commands the demo does not list itself.
EXTRA_DESCRIPTORS = [0x0105, 0x0108, 0x0C2C, 0x0C64]
DIAG_RATE = 10
SYSTEM_RATE = 10


class State:
    def __init__(self):
        self.triggers = [list(t) for t in TRIGGERS]
        self.gpio = GPIO_LEVELS
        self.reset_tick = 0  # counters run from this tick of the 0xE0 stream
        self.reset_pending = False
        self.resets = 0


STATE = State()


# --- streamed values ------------------------------------------------------------

def _buffer_stats(n, since):
    buffer_id, capacity = BUFFERS[n % len(BUFFERS)]
    count = 100 * since
    highest = min(capacity, 64 + since)
    return struct.pack(">HHIIII", buffer_id, 0, capacity, since % capacity, highest, count)


def _timing_stats(n, since):
    timer_id, parent_id, info, limit = TIMERS[n % len(TIMERS)]
    avg = 0.0002 * (1 + timer_id)
    return struct.pack(">BBBBI5f", timer_id, parent_id, info, 0, since, avg * 0.5, avg * 2, avg, 1e-8, limit)


def diagnostics_field(motion, field, t, period):
    n = int(round(t * DIAG_RATE))
    if STATE.reset_pending:
        STATE.reset_tick, STATE.reset_pending = n, False
    since = max(0, n - STATE.reset_tick)
    if field == 0x02:
        return _buffer_stats(n, since)
    if field == 0x03:
        return _timing_stats(n, since)
    return None


def system_field(motion, field, t, period):
    if field == 0x01:
        return CONTINUOUS_RESULT
    if field == 0x03:
        return bytes([STATE.gpio])
    if field == 0x02:
        return bytes([1, 3])  # TimeSyncStatus: PPS synchronised, last PPS 3 s ago
    return None


emulator_demo.register_set(0xE0, DIAG_RATE, [0x02, 0x03], diagnostics_field, [(0x02, 1), (0x03, 1)])
emulator_demo.register_set(0xA0, SYSTEM_RATE, [0x01, 0x02, 0x03], system_field, [(0x01, 2), (0x03, 2)])


# --- commands -----------------------------------------------------------------

def _built_in_test(d, s, f, payload):
    return ACK, (0x83, struct.pack(">I", COMMANDED_RESULT))


def _continuous_bit(d, s, f, payload):
    return ACK, (0x88, CONTINUOUS_RESULT)


def _trigger_status(d, s, f, payload):
    if len(payload) < 1 or len(payload) < 1 + payload[0]:
        return NACK_INVALID_PARAM, None
    count = payload[0]
    if count == 0:
        chosen = range(1, len(STATE.triggers) + 1)
    else:
        chosen = list(payload[1:1 + count])
        if any(not 1 <= i <= len(STATE.triggers) for i in chosen):
            return NACK_INVALID_PARAM, None
    out = bytes([len(chosen)])
    for i in chosen:
        out += bytes(STATE.triggers[i - 1])
    return ACK, (0xB6, out)


def _mode_of(status):
    if status & 0x04:
        return 2
    return 1 if status & 0x02 else 0


def _event_control(d, s, f, payload):
    if len(payload) < 1:
        return NACK_INVALID_PARAM, None
    function = payload[0]
    if function == READ and len(payload) >= 2 and 1 <= payload[1] <= len(STATE.triggers):
        return ACK, (0xB5, bytes([payload[1], _mode_of(STATE.triggers[payload[1] - 1][1])]))
    if function != WRITE:
        return ACK, None  # save, load, defaults: nothing kept apart
    if len(payload) != 3 or payload[2] > 3 or payload[1] > len(STATE.triggers):
        return NACK_INVALID_PARAM, None
    instance, mode = payload[1], payload[2]
    chosen = range(1, len(STATE.triggers) + 1) if instance == 0 else [instance]
    for i in chosen:
        status = STATE.triggers[i - 1][1] & 0x01
        if mode == 1:
            status |= 0x02
        elif mode in (2, 3):
            status |= 0x04
        STATE.triggers[i - 1][1] = status
    return ACK, None


def _gpio_state(d, s, f, payload):
    if len(payload) < 2 or not 1 <= payload[1] <= 4:
        return NACK_INVALID_PARAM, None
    bit = 1 << (payload[1] - 1)
    if payload[0] == READ:
        return ACK, (0xC2, bytes([payload[1], 1 if STATE.gpio & bit else 0]))
    if payload[0] != WRITE or len(payload) != 3:
        return NACK_INVALID_PARAM, None
    STATE.gpio = (STATE.gpio | bit) if payload[2] else (STATE.gpio & ~bit)
    return ACK, None


def _device_status(d, s, f, payload):
    if len(payload) != 3:
        return NACK_INVALID_PARAM, None
    if payload[2] == 0xFF:
        STATE.reset_pending = True
        STATE.resets += 1
    return ACK, (0x90, bytes(payload))


def install(emulator):
    """Registers the commands; the data sets are registered on import."""
    device = emulator.device
    device.register(0x01, 0x05, _built_in_test)
    device.register(0x01, 0x08, _continuous_bit)
    device.register(0x0C, 0x2C, _trigger_status)
    device.register(0x0C, 0x2B, _event_control)
    device.register(0x0C, 0x42, _gpio_state)
    device.register(0x0C, 0x64, _device_status)

    def after_demo_install():
        # The demo loads its settings and descriptor list after this hook:
        # finish on the first turn of the event loop, before any command.
        for pin, feature, behavior, mode in GPIO_CONFIG:
            emulator.settings.set_stored(0x0C, 0x41, bytes([pin, feature, behavior, mode]))
    emulator.call_at(0, after_demo_install)

    def diag_state(command):
        return {"triggers": STATE.triggers, "gpio": STATE.gpio, "resets": STATE.resets}

    def diag_triggers(command):
        triggers = command.get("triggers")
        if (not isinstance(triggers, list) or not 1 <= len(triggers) <= 100
                or any(not isinstance(t, list) or len(t) != 2 or any(not isinstance(v, int) or not 0 <= v <= 255
                                                                       for v in t) for t in triggers)):
            return {"ok": False, "error": '"triggers" must be a list of 1 to 100 [type, status] bytes'}
        STATE.triggers = [list(t) for t in triggers]
        return {}
    emulator._cmd_diag_state = diag_state
    emulator._cmd_diag_triggers = diag_triggers
