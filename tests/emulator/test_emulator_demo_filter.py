"""The demo device's navigation filter (set 0x82): listed, streamed from the
motion once its format is written, and the filter reset answered."""

import math
import struct
import unittest

import emulator_demo_filter as demo_filter
import norv_codec
from test_emulator_demo import DemoConnection, fields_of

# Sizes of the streamed fields, from the field tables.
SIZES = {0x01: 26, 0x02: 14, 0x05: 14, 0x06: 14, 0x07: 14, 0x08: 14, 0x09: 14, 0x0A: 14, 0x0E: 14,
         0x10: 6, 0x11: 12, 0x1C: 14, 0x32: 11, 0x42: 26, 0x43: 15, 0x46: 7, 0x49: 17, 0xD3: 12}


class DemoFilterTest(DemoConnection):

    ARGS = ("--demo-yaw-rate", "90")

    def ask(self, descriptor_set, field, payload=b""):
        """The reply fields of a command, skipping streamed data."""
        self.client.send(norv_codec.encode_packet(descriptor_set, [(field, payload)]))
        for _ in range(500):
            raw = self.client.receive(1)
            self.assertTrue(raw, "no answer")
            packet = norv_codec.StreamParser().feed(raw[0])[0]
            if packet.descriptor_set == descriptor_set:
                return dict(packet.fields()[0])
        self.fail("no answer")

    def test_lists_the_filter_and_its_reset(self):
        listed = self.ask(0x01, 0x04)[0x82] + self.ask(0x01, 0x07).get(0x86, b"")
        descriptors = set(struct.unpack(">%dH" % (len(listed) // 2), listed))
        self.assertTrue({0x0D01, 0x8240, 0x8249, 0x8246, 0x8243, 0x8210, 0x82D3} <= descriptors)
        self.assertFalse({0x8230, 0x8234, 0x8247} & descriptors)
        self.assertEqual(self.ask(0x0D, 0x01)[0xF1], b"\x01\x00")

    def test_streams_the_written_format_from_the_motion(self):
        self.emu.control(cmd="set_setting", set=12, field=15, hex=demo_filter.FORMAT_HEX)
        got = [f for f in fields_of(self.client.receive(400, 3.0), 0x82) if 0x02 in f]
        self.assertGreater(len(got), 40)
        seen = {}
        for fields in fields_of(self.client.receive(200, 3.0), 0x82):
            for field, payload in fields.items():
                self.assertEqual(len(payload), SIZES[field], hex(field))
                seen.setdefault(field, []).append(payload)
        self.assertEqual(set(seen), set(SIZES))
        for fields in got:
            yaw = struct.unpack(">3fH", fields[0x05])[2]
            north, east, down, valid = struct.unpack(">3fH", fields[0x02])
            self.assertAlmostEqual(north, 2.0 * math.cos(yaw), places=4)
            self.assertAlmostEqual(east, 2.0 * math.sin(yaw), places=4)
            self.assertEqual((down, valid), (-0.5, 1))
        # The aiding summary takes each type of the model in turn.
        types = {struct.unpack(">fBBB", p)[2] for p in seen[0x46]}
        self.assertEqual(types, {1, 2, 3, 4, 5, 6})
        heading, unc, fix, status, valid = struct.unpack(">fffBHH", seen[0x49][-1])[1:]
        self.assertEqual((fix, status, valid), (2, 7, 1))


if __name__ == "__main__":
    unittest.main()
