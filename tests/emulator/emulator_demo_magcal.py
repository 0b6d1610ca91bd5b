"""Single magnetometer samples of the demo device, for magnetometer calibration.

  0x0C/0x0D PollData        desc_set, suppress ACK, count (at most 82), then
                            count field descriptors (3 + n bytes).
  0x0C/0x01 PollImuMessage  suppress ACK, count (at most 83), then count
                            entries of field descriptor and decimation u16
                            (2 + 3n bytes).

Either is acknowledged when well-formed and then answered with one 0x80
packet holding the requested fields the demo has values for. Scaled mag
(0x06) is the next point of the magnetometer script, three big-endian 32-bit
floats in gauss; once the script is used up the last point repeats (a device
standing still), and with no script the demo's turning motion gives it.
Other sensor fields come from the demo's motion. A malformed poll, or a
PollData for a set other than 0x80, is refused with NACK 3.

The demo's magnetometer calibration reads back as applied by no device:
soft-iron matrix (0x0C/0x3B) identity, hard-iron offset (0x0C/0x3A) zero.

Control commands added:
  "mag_script" {"points": [[x, y, z], ...]} -> {"count"}: replaces the script
      and starts counting polls again.
  "mag_script_state" -> {"next", "count", "polls"}: the index of the next
      point, the script's length and the polls answered.
"""

import struct
import sys
import time

import emulator_device

POLL_IMU = (0x0C, 0x01)
POLL_DATA = (0x0C, 0x0D)
SOFT_IRON = (0x0C, 0x3B)
SENSOR_SET = 0x80
SCALED_MAG = 0x06
POLL_DATA_MAX = 82
POLL_IMU_MAX = 83


def install(emulator):
    """Registers the two polls and the controls; returns the descriptors to list."""
    import emulator_demo  # loaded by now: this module is installed from it
    # The emulator's own module (it runs as the main script) names the error type.
    control_error = getattr(sys.modules.get(type(emulator).__module__), "ControlError", ValueError)

    script = {"points": [], "next": 0, "polls": 0}
    motion = emulator_demo.Motion(10.0)
    start = time.monotonic()
    emulator.settings.set_stored(SOFT_IRON[0], SOFT_IRON[1], struct.pack(">9f", 1, 0, 0, 0, 1, 0, 0, 0, 1))

    def mag_value(t):
        points = script["points"]
        if not points:
            return motion.sensor_field(SCALED_MAG, t, 0.0)
        point = points[min(script["next"], len(points) - 1)]
        script["next"] = min(script["next"] + 1, len(points))
        return struct.pack(">3f", *point)

    def answer(fields):
        t = time.monotonic() - start
        out = []
        for f in fields:
            payload = mag_value(t) if f == SCALED_MAG else motion.sensor_field(f, t, 0.0)
            if payload is not None:
                out.append((f, payload))
        script["polls"] += 1
        if out:
            # After the ACK, which goes out when the handler returns.
            emulator.call_at(time.monotonic(), lambda: emulator._send_fields(SENSOR_SET, out))
        return emulator_device.ACK, None

    def poll_data(device, s, f, payload):
        if len(payload) < 3 or payload[2] > POLL_DATA_MAX or len(payload) != 3 + payload[2]:
            return emulator_device.NACK_INVALID_PARAM, None
        if payload[0] != SENSOR_SET:
            return emulator_device.NACK_INVALID_PARAM, None
        return answer(list(payload[3:]))

    def poll_imu(device, s, f, payload):
        if len(payload) < 2 or payload[1] > POLL_IMU_MAX or len(payload) != 2 + 3 * payload[1]:
            return emulator_device.NACK_INVALID_PARAM, None
        return answer([payload[2 + 3 * i] for i in range(payload[1])])

    def set_script(command):
        points = command.get("points")
        if not isinstance(points, list) or not all(
                isinstance(p, list) and len(p) == 3 and all(isinstance(v, (int, float)) for v in p) for p in points):
            raise control_error('"points" must be a list of [x, y, z]')
        script.update(points=[tuple(float(v) for v in p) for p in points], next=0, polls=0)
        return {"count": len(points)}

    def state(command):
        return {"next": script["next"], "count": len(script["points"]), "polls": script["polls"]}

    emulator.device.register(POLL_DATA[0], POLL_DATA[1], poll_data)
    emulator.device.register(POLL_IMU[0], POLL_IMU[1], poll_imu)
    emulator._cmd_mag_script = set_script
    emulator._cmd_mag_script_state = state
    return [s << 8 | f for s, f in (POLL_DATA, POLL_IMU)]
