"""Gyroscope bias capture of the demo device (0x0C/0x39).

CaptureGyroBias carries averaging_time_ms (u16, big-endian). The device,
standing still, averages its gyroscope over that time: N = averaging_time_ms
samples at 1 kHz of a synthetic stationary signal, per axis
TRUE_BIAS + Gaussian noise of standard deviation NOISE_SIGMA drawn from
random.Random(SEED) (the same samples on every capture of the same length).
The whole answer (ACK and reply field 0x9B with the three 32-bit float means,
12 bytes) comes averaging_time_ms after the command, and the mean becomes
the stored gyroscope bias (0x0C/0x38), as the device puts it into RAM.

A payload that is not two bytes, or a time of 0, is refused with NACK 3.
The emulator's "nack" control refuses it at once. Control command added:
"gyro_capture_short" {"on": bool} makes the reply 8 bytes (too short).
"""

import math
import random
import struct

import emulator_device

CAPTURE = (0x0C, 0x39)
GYRO_BIAS = (0x0C, 0x38)
REPLY_FIELD = 0x9B
SAMPLE_RATE_HZ = 1000
SEED = 20260
TRUE_BIAS = (0.0123, -0.0456, 0.0031)  # rad/s
NOISE_SIGMA = 0.002                    # rad/s


def samples(count):
    """The gyroscope samples of a capture: count rows of (x, y, z)."""
    rng = random.Random(SEED)
    return [tuple(b + rng.gauss(0.0, NOISE_SIGMA) for b in TRUE_BIAS) for _ in range(count)]


def mean_bias(averaging_time_ms):
    rows = samples(averaging_time_ms * SAMPLE_RATE_HZ // 1000)
    return tuple(math.fsum(r[axis] for r in rows) / len(rows) for axis in range(3))


def install(emulator):
    """Answers the capture; returns the descriptors to list."""
    device = emulator.device
    state = {"short": False}
    delays = []  # averaging times of captures answered in the packet at hand

    def capture(dev, descriptor_set, field, payload):
        if len(payload) != 2:
            return emulator_device.NACK_INVALID_PARAM, None
        ms = int.from_bytes(payload, "big")
        if ms == 0:
            return emulator_device.NACK_INVALID_PARAM, None
        reply = struct.pack(">3f", *mean_bias(ms))
        emulator.settings.set_stored(GYRO_BIAS[0], GYRO_BIAS[1], reply)
        delays.append(ms)
        return emulator_device.ACK, (REPLY_FIELD, reply[:8] if state["short"] else reply)

    base_answer = device.answer

    def answer(packet):
        del delays[:]
        groups = base_answer(packet)
        if not delays:
            return groups
        extra = max(delays)
        return [(delay + extra, fields) for delay, fields in groups]

    def short(command):
        state["short"] = bool(command.get("on", True))
        return {"short": state["short"]}

    device.register(CAPTURE[0], CAPTURE[1], capture)
    device.answer = answer
    emulator._cmd_gyro_capture_short = short
    return [CAPTURE[0] << 8 | CAPTURE[1]]
