"""Norv packet codec of the test emulator.

Written on its own from the wire format, sharing nothing with the C++
library, so that a fault in one side cannot hide the same fault in the other.

Packet: 0x75 0x65, descriptor set, payload length, payload, checksum A, B.
The payload is a run of fields: length (whole field, header included),
descriptor, length - 2 bytes. The checksum runs over everything before it:
A += byte, B += A, both modulo 256.
"""
import itertools

SYNC1 = 0x75
SYNC2 = 0x65
HEADER_LENGTH = 4
CHECKSUM_LENGTH = 2
MAX_PAYLOAD = 255
MAX_FIELD_PAYLOAD = MAX_PAYLOAD - 2
MAX_PACKET = HEADER_LENGTH + MAX_PAYLOAD + CHECKSUM_LENGTH

ACK_FIELD = 0xF1


def checksum(data):
    """Returns (A, B) over the given bytes."""
    # B sums the running A; both modulo 256 at the end, as at every step.
    return sum(data) & 0xFF, sum(itertools.accumulate(data)) & 0xFF


def is_data_set(descriptor_set):
    return 0x80 <= descriptor_set <= 0xEF


def is_command_set(descriptor_set):
    # Sets a host sends commands to; 0x00 is never valid on the wire.
    return 0x01 <= descriptor_set <= 0x7F


def encode_fields(fields):
    """Concatenates (descriptor, payload) pairs into one packet payload."""
    out = bytearray()
    for descriptor, payload in fields:
        payload = bytes(payload)
        if not 0 <= descriptor <= 0xFF:
            raise ValueError("field descriptor %r out of range" % (descriptor,))
        if len(payload) > MAX_FIELD_PAYLOAD:
            raise ValueError("field payload of %d bytes exceeds %d" % (len(payload), MAX_FIELD_PAYLOAD))
        out.append(len(payload) + 2)
        out.append(descriptor)
        out += payload
    return bytes(out)


def encode_packet(descriptor_set, fields):
    """Builds a finished packet from (descriptor, payload) pairs."""
    return encode_raw_packet(descriptor_set, encode_fields(fields))


def encode_raw_packet(descriptor_set, payload):
    """Frames an already encoded payload (which need not be well formed)."""
    if not 0 <= descriptor_set <= 0xFF:
        raise ValueError("descriptor set %r out of range" % (descriptor_set,))
    if len(payload) > MAX_PAYLOAD:
        raise ValueError("packet payload of %d bytes exceeds %d" % (len(payload), MAX_PAYLOAD))
    packet = bytearray((SYNC1, SYNC2, descriptor_set, len(payload)))
    packet += payload
    packet += bytes(checksum(packet))
    return bytes(packet)


def pack_fields(descriptor_set, fields):
    """Encodes fields into as few packets as their sizes allow, in order.

    A reply to a packet with many command fields may not fit one packet. A
    field never straddles two packets, and a reply field stays in the packet
    of the ACK field before it: the host looks for it only right after the ACK.
    """
    units = []
    for descriptor, payload in fields:
        if descriptor != ACK_FIELD and units and len(units[-1]) == 1 and units[-1][0][0] == ACK_FIELD:
            units[-1].append((descriptor, payload))
        else:
            units.append([(descriptor, payload)])
    packets = []
    current = []
    size = 0
    for unit in units:
        unit_size = sum(len(payload) + 2 for _, payload in unit)
        if current and size + unit_size > MAX_PAYLOAD:
            packets.append(encode_packet(descriptor_set, current))
            current = []
            size = 0
        current.extend(unit)
        size += unit_size
    if current:
        packets.append(encode_packet(descriptor_set, current))
    return packets


def decode_fields(payload):
    """Splits a packet payload into (descriptor, payload) pairs.

    Returns (fields, well_formed). A field whose length byte is below 2 or
    runs past the payload ends the walk; such a payload is not well formed.
    """
    fields = []
    offset = 0
    while offset < len(payload):
        if len(payload) - offset < 2:
            return fields, False
        length = payload[offset]
        if length < 2 or offset + length > len(payload):
            return fields, False
        fields.append((payload[offset + 1], bytes(payload[offset + 2:offset + length])))
        offset += length
    return fields, True


class Packet:
    """One checksum-verified packet."""

    __slots__ = ("descriptor_set", "payload", "raw")

    def __init__(self, descriptor_set, payload, raw):
        self.descriptor_set = descriptor_set
        self.payload = payload
        self.raw = raw

    def fields(self):
        return decode_fields(self.payload)

    def __repr__(self):
        return "Packet(set=0x%02X, payload=%s)" % (self.descriptor_set, self.payload.hex())


class StreamParser:
    """Cuts a byte stream into packets.

    Bytes before a sync pair are skipped; a packet with a bad checksum costs
    only its first byte, so a good packet starting inside it is still found.
    A partial packet is kept until the rest arrives (reset() drops it).
    """

    def __init__(self):
        self._buffer = bytearray()
        self.packets = 0
        self.bad_checksums = 0
        self.skipped_bytes = 0

    def reset(self):
        self._buffer.clear()

    def pending(self):
        return len(self._buffer)

    def feed(self, data):
        """Adds bytes and returns the packets completed by them, in order."""
        self._buffer += data
        found = []
        buf = self._buffer
        while True:
            start = buf.find(b"\x75\x65")
            if start < 0:
                # Keep a trailing 0x75: its 0x65 may come with the next chunk.
                keep = 1 if buf and buf[-1] == SYNC1 else 0
                self.skipped_bytes += len(buf) - keep
                del buf[:len(buf) - keep]
                break
            if start:
                self.skipped_bytes += start
                del buf[:start]
            if len(buf) < HEADER_LENGTH:
                break
            total = buf[3] + HEADER_LENGTH + CHECKSUM_LENGTH
            if len(buf) < total:
                break
            if bytes(checksum(buf[:total - 2])) == bytes(buf[total - 2:total]):
                raw = bytes(buf[:total])
                found.append(Packet(raw[2], raw[4:total - 2], raw))
                self.packets += 1
                del buf[:total]
            else:
                self.bad_checksums += 1
                self.skipped_bytes += 1
                del buf[:1]
        return found
