#!/usr/bin/python3
"""Checks saved recordings and writes a grouping oracle for the saver.

Usage:
  writer_check.py check FILE       checks every packet of a saved model and
                                   prints the packets as JSON
  writer_check.py oracle OUTDIR [MS]
                                   writes OUTDIR/interleaved.bin (packets of a
                                   device in time order, MS milliseconds of
                                   them, default 600) and OUTDIR/grouped.bin
                                   (the same packets as a save groups them)

An independent peer of the recording writer: its own strict framing and
tables of the write order of each group, written from the rules a saved model
follows; packets are encoded as make_recordings.py encodes them. Python
standard library only.
"""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True

# The reader's peer encodes packets the same way.
from make_recordings import W, checksum, field, packet, shared  # noqa: E402

# Fields of the epoch packets in the order a save writes them.
SENSOR_ORDER = [0x04, 0x05, 0x06, 0x17, 0x07, 0x08, 0x40]
GNSS_ORDER = [0x03, 0x05, 0x04, 0x06, 0x07, 0x08, 0x0A, 0x0B, 0x0D, 0x10, 0x11]
FILTER_ORDER = [0x10, 0x01, 0x02, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x03, 0x04, 0x0D, 0x13, 0x1C,
                0x0E, 0x12, 0x0F, 0x14, 0x15, 0x17, 0x19, 0x16, 0x18, 0x1A, 0x1B, 0x20, 0x21, 0x22, 0x30, 0x31,
                0x34, 0x35, 0x25, 0x26, 0x28, 0x29, 0x2A, 0x2C, 0x32, 0x33, 0x43, 0x44, 0x45, 0x42, 0x40, 0x41,
                0x36, 0x37, 0x46, 0x47, 0x48, 0x49]
SHARED = 0xD3
OWN_STAMP = {0x80: 0x12, 0x82: 0x11}
GNSS_OWN_STAMP = 0x09
EPHEMERIS = (0x61, 0x63, 0x62)
# Receiver packets after the epochs, in this order.
GNSS_ENTRY_PHASES = [0x22, 0x20, 0x71, 0x73]
SINGLES = (0x30, 0x31)


class Bad(Exception):
    pass


def packets_of(data):
    """Strict framing: packets back to back from the first byte to the last."""
    at = 0
    out = []
    while at < len(data):
        if len(data) - at < 6:
            raise Bad("%d stray bytes at the end" % (len(data) - at))
        if data[at] != 0x75 or data[at + 1] != 0x65:
            raise Bad("no sync bytes at offset %d" % at)
        total = data[at + 3] + 6
        raw = data[at:at + total]
        if len(raw) < total:
            raise Bad("packet at offset %d cut short" % at)
        if checksum(raw[:-2]) != raw[-2:]:
            raise Bad("bad checksum at offset %d" % at)
        out.append((raw[2], fields_of(raw[4:-2], at)))
        at += total
    return out


def fields_of(payload, where):
    fields = []
    at = 0
    while at < len(payload):
        length = payload[at]
        if length < 2 or at + length > len(payload) or payload[at + 1] == 0:
            raise Bad("malformed field in packet at offset %d" % where)
        fields.append((payload[at + 1], payload[at + 2:at + length]))
        at += length
    return fields


def size(fields):
    return sum(len(body) + 2 for _, body in fields)


def section_of(descriptor_set, fields):
    """Rank of a packet's section: sensor, receivers 0-4, single GNSS series, filter."""
    if descriptor_set == 0x80:
        return 0
    if 0x91 <= descriptor_set <= 0x95:
        if descriptor_set == 0x93 and fields and all(d in SINGLES for d, _ in fields):
            return 6
        return 1 + descriptor_set - 0x91
    if descriptor_set == 0x82:
        return 7
    raise Bad("set 0x%02X is never written" % descriptor_set)


def check_order(fields, order, where):
    ranks = [order.index(d) if d in order else None for d, _ in fields]
    if None in ranks:
        raise Bad("%s: field 0x%02X is not an epoch field" % (where, fields[ranks.index(None)][0]))
    if ranks != sorted(ranks):
        raise Bad("%s: fields out of write order %s" % (where, [hex(d) for d, _ in fields]))
    return ranks


class Group:
    """Epoch packets of one group: every packet starts with the time base, except
    continuation packets of a group on its own timestamp that repeats none."""

    def __init__(self, own, order, repeats_own):
        self.own = own
        self.order = order
        self.repeats_own = repeats_own
        self.base = None
        self.last = None  # (stamp bytes, fields, last rank) of the previous epoch packet

    def take(self, index, fields):
        where = "packet %d" % index
        if self.base is None:
            if not fields or fields[0][0] not in (SHARED, self.own):
                raise Bad("%s: a fresh epoch packet must start with its time base" % where)
            self.base = fields[0][0]
        starts_with_base = bool(fields) and fields[0][0] == self.base
        if not starts_with_base and (self.base == SHARED or self.repeats_own):
            raise Bad("%s: no time-base field 0x%02X first" % (where, self.base))
        if any(d in (SHARED, self.own) for d, _ in fields[1 if starts_with_base else 0:]):
            raise Bad("%s: a second timestamp field" % where)
        data = fields[1:] if starts_with_base else fields
        ranks = check_order(data, self.order, where)
        stamp = fields[0][1] if starts_with_base else None
        if not starts_with_base and self.last is None:
            raise Bad("%s: continuation without an epoch" % where)
        continuation = self.last is not None and (stamp is None or stamp == self.last[0])
        if continuation:
            previous_stamp, previous_fields, previous_rank = self.last
            if not data or size(previous_fields) + len(data[0][1]) + 2 <= 255:
                raise Bad("%s: continuation although the field fitted the packet before" % where)
            if previous_rank is not None and ranks[0] < previous_rank:
                raise Bad("%s: continuation goes back in write order" % where)
            stamp = previous_stamp
        self.last = (stamp, fields, ranks[-1] if ranks else None)


def check(data):
    packets = packets_of(data)
    section = 0
    groups = {}
    receiver_phase = {}
    for index, (descriptor_set, fields) in enumerate(packets):
        where = "packet %d" % index
        rank = section_of(descriptor_set, fields)
        if rank < section:
            raise Bad("%s: set 0x%02X after a later group" % (where, descriptor_set))
        section = rank
        descriptors = [d for d, _ in fields]
        if rank == 0:
            groups.setdefault(0, Group(OWN_STAMP[0x80], SENSOR_ORDER, False)).take(index, fields)
        elif rank == 7:
            groups.setdefault(7, Group(OWN_STAMP[0x82], FILTER_ORDER, False)).take(index, fields)
        elif rank == 6:
            if len(fields) != 1:
                raise Bad("%s: a base-station or RTK record shares its packet" % where)
        else:
            phase = receiver_phase.get(rank, -1)
            kinds = set(descriptors)
            if descriptors and descriptors[0] in (SHARED, GNSS_OWN_STAMP):
                if phase > 0:
                    raise Bad("%s: receiver epoch after its per-entry packets" % where)
                receiver_phase[rank] = 0
                groups.setdefault(rank, Group(GNSS_OWN_STAMP, GNSS_ORDER, True)).take(index, fields)
            elif kinds and len(kinds) == 1 and descriptors[0] in EPHEMERIS:
                if phase > 0 or rank not in groups:
                    raise Bad("%s: ephemeris packet outside the epochs" % where)
            elif not kinds or (len(kinds) == 1 and descriptors[0] in GNSS_ENTRY_PHASES):
                # An empty list gives an empty raw or satellite-status packet.
                new_phase = 1 + GNSS_ENTRY_PHASES.index(descriptors[0]) if descriptors else max(phase, 1)
                if new_phase < phase or new_phase > 2 and not descriptors:
                    raise Bad("%s: receiver packets out of order" % where)
                if descriptors and descriptors[0] in (0x71, 0x73) and len(fields) != 1:
                    raise Bad("%s: ionospheric correction shares its packet" % where)
                receiver_phase[rank] = new_phase
            else:
                raise Bad("%s: unexpected receiver fields %s" % (where, [hex(d) for d in descriptors]))
    return [{"set": s, "fields": [d for d, _ in f], "size": size(f), "stamp": leading_stamp(s, f)}
            for s, f in packets]


def leading_stamp(descriptor_set, fields):
    """The bytes of a timestamp that leads the packet, or None."""
    stamps = (SHARED, OWN_STAMP.get(descriptor_set, GNSS_OWN_STAMP))
    return fields[0][1].hex() if fields and fields[0][0] in stamps else None


# ---------------------------------------------------------------- oracle


def filler(descriptor, length, seed):
    """Bytes below 0x7F: every float and double in them is finite."""
    return field(descriptor, bytes((seed * 7 + descriptor + i) % 0x7F for i in range(length)))


# Record sizes of the fields used, in write order.
SENSOR_FIELDS = [(0x04, 12), (0x05, 12), (0x06, 12), (0x17, 4), (0x07, 12), (0x08, 12), (0x40, 10)]
GNSS_FIELDS = [(0x03, 42), (0x05, 34), (0x06, 18), (0x07, 30), (0x08, 13), (0x11, 3)]
FILTER_FIELDS = [(0x01, 26), (0x02, 14), (0x05, 14), (0x03, 18), (0x0D, 14), (0x32, 11), (0x32, 11), (0x40, 26)]


def oracle(epochs=600):
    sensor, receivers, filt, interleaved = [], [[], [], [], []], [], []
    for ms in range(epochs):
        tow = 300.0 + ms / 1000.0
        p = packet(0x80, shared(tow, W), *[filler(d, n, ms) for d, n in SENSOR_FIELDS[:(ms % 7) + 1]])
        sensor.append(p)
        interleaved.append(p)
        if ms % 10 == 0:
            p = packet(0x82, shared(tow, W), *[filler(d, n, ms + k) for k, (d, n) in enumerate(FILTER_FIELDS)])
            filt.append(p)
            interleaved.append(p)
        if ms % 250 == 0:
            for r in range(4):
                p = packet(0x91 + r, shared(tow, W), *[filler(d, n, ms + r) for d, n in GNSS_FIELDS[r:]])
                receivers[r].append(p)
                interleaved.append(p)
    grouped = sensor + [p for r in receivers for p in r] + filt
    return b"".join(interleaved), b"".join(grouped)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    checked = commands.add_parser("check", help="check a saved model's packets")
    checked.add_argument("file")
    made = commands.add_parser("oracle", help="write the grouping oracle")
    made.add_argument("outdir")
    made.add_argument("ms", nargs="?", type=int, default=600)
    args = parser.parse_args(argv[1:])
    if args.command == "check":
        with open(args.file, "rb") as f:
            data = f.read()
        try:
            described = check(data)
        except Bad as error:
            print("%s: %s" % (args.file, error), file=sys.stderr)
            return 1
        json.dump({"packets": described}, sys.stdout)
        return 0
    os.makedirs(args.outdir, exist_ok=True)
    for name, data in zip(("interleaved", "grouped"), oracle(args.ms)):
        with open(os.path.join(args.outdir, name + ".bin"), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
