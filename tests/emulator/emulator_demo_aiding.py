"""The demo device as a target of external aiding: it lists and acknowledges
the aiding commands of set 0x13 that carry GNSS measurements, the filter's
external GNSS and heading updates and the GPS time update. What arrives is
in the command log ("command_log": [set, field, "hex payload"] in order).

  0x13/0x22 position LLH      49 bytes: time (timebase, reserved, u64 ns),
                              frame id, lat, lon, height (doubles),
                              uncertainty (3 floats), valid flags (u16)
  0x13/0x29 NED velocity      37 bytes: time, frame id, 3 + 3 floats, flags
  0x13/0x2A body velocity     37 bytes: the same layout
  0x13/0x31 true heading      21 bytes: time, frame id, heading, uncertainty, flags
  0x01/0x72 GPS time update    6 bytes: function, field id (1 week, 2 time of week), u32
  0x0D/0x16, 0x0D/0x17, 0x0D/0x1F: acknowledged as they come

A measurement of another length is refused with NACK 3 (invalid parameter).
"""

import emulator_device

LENGTHS = {
    (0x13, 0x22): 49,
    (0x13, 0x29): 37,
    (0x13, 0x2A): 37,
    (0x13, 0x31): 21,
    (0x01, 0x72): 6,
    (0x0D, 0x16): None,
    (0x0D, 0x17): None,
    (0x0D, 0x1F): None,
}


def _answer(device, descriptor_set, field, payload):
    length = LENGTHS[(descriptor_set, field)]
    if length is not None and len(payload) != length:
        return emulator_device.NACK_INVALID_PARAM, None
    return emulator_device.ACK, None


def install(emulator):
    """Registers the handlers; returns the descriptors to list."""
    for descriptor_set, field in LENGTHS:
        emulator.device.register(descriptor_set, field, _answer)
    return [s << 8 | f for s, f in LENGTHS]
