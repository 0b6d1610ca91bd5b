"""The demo device's factory streaming and NMEA poll.

  0x0C/0x10 FactoryStreaming  2 bytes: action (0 overwrite, 1 merge, 2 add),
                              reserved. Acknowledged; the stored formats
                              become the factory ones below and every stream
                              is switched on.
  0x0C/0x04 NmeaPollData      suppress ACK, count (at most 40), then count
                              sentences of 5 bytes (id, talker, source set,
                              decimation u16). Acknowledged when the length
                              matches the count.

Either is refused with NACK 3 (invalid parameter) when malformed; what
arrived is in the command log. A NACK rule ("nack" control command) answers
in their place as for any command.

Factory formats (set: [(field, decimation)]):
  0x80: GPS time, delta theta, delta velocity at 10 (100 Hz of 1000 Hz)
  0x82: filter timestamp, LLH position, NED velocity at 50 (10 Hz of 500 Hz)
"""

import struct

import emulator_device

FACTORY_STREAMING = (0x0C, 0x10)
NMEA_POLL = (0x0C, 0x04)
MESSAGE_FORMAT = (0x0C, 0x0F)
STREAM_CONTROL = (0x0C, 0x11)
NMEA_MAX = 40
NMEA_ENTRY_BYTES = 5

FACTORY_FORMATS = {
    0x80: [(0x12, 10), (0x07, 10), (0x08, 10)],
    0x82: [(0x11, 50), (0x01, 50), (0x02, 50)],
}


def _format_bytes(descriptor_set, fields):
    return bytes([descriptor_set, len(fields)]) + b"".join(struct.pack(">BH", f, d) for f, d in fields)


def install(emulator):
    """Registers the two handlers; returns the descriptors to list."""
    store = emulator.settings

    def factory_streaming(device, s, f, payload):
        if len(payload) != 2 or payload[0] > 2:
            return emulator_device.NACK_INVALID_PARAM, None
        for descriptor_set, fields in FACTORY_FORMATS.items():
            store.set_stored(MESSAGE_FORMAT[0], MESSAGE_FORMAT[1], _format_bytes(descriptor_set, fields))
            store.set_stored(STREAM_CONTROL[0], STREAM_CONTROL[1], bytes([descriptor_set, 1]))
        return emulator_device.ACK, None

    def nmea_poll(device, s, f, payload):
        if len(payload) < 2 or payload[1] > NMEA_MAX or len(payload) != 2 + payload[1] * NMEA_ENTRY_BYTES:
            return emulator_device.NACK_INVALID_PARAM, None
        return emulator_device.ACK, None

    emulator.device.register(FACTORY_STREAMING[0], FACTORY_STREAMING[1], factory_streaming)
    emulator.device.register(NMEA_POLL[0], NMEA_POLL[1], nmea_poll)
    return [s << 8 | f for s, f in (FACTORY_STREAMING, NMEA_POLL)]
