"""The demo device's GNSS receivers (0x91, 0x92) and RTK modem (0x93): record
sizes and values as the receiver records lay them out."""

import struct
import unittest

import norv_codec
from test_emulator_demo import DemoConnection


class DemoGnssTest(DemoConnection):

    def test_receivers_and_modem_stream_their_records(self):
        fields = {}  # (set, field) -> [payload]
        for raw in self.client.receive(2000, 2.5):
            for packet in norv_codec.StreamParser().feed(raw):
                for field, payload in packet.fields()[0]:
                    fields.setdefault((packet.descriptor_set, field), []).append(payload)
        for s in (0x91, 0x92):
            pos = fields[(s, 0x03)][0]
            self.assertEqual(len(pos), 42)
            lat, lon, h, _, hacc, _, valid = struct.unpack(">ddddffH", pos)
            self.assertAlmostEqual(lat, 47.3769)
            self.assertTrue(499.4 < h < 500.6)
            self.assertEqual(valid, 0x1F)
            self.assertEqual(len(fields[(s, 0x05)][0]), 34)
            self.assertEqual(len(fields[(s, 0x07)][0]), 30)
            self.assertEqual(len(fields[(s, 0xD3)][0]), 12)
            fix_type, num_sv, _, _ = struct.unpack(">BBHH", fields[(s, 0x0B)][0])
            self.assertEqual((fix_type, num_sv), (0 if s == 0x91 else 6, 7))
            sky = {}
            for payload in fields[(s, 0x20)]:
                self.assertEqual(len(payload), 25)
                _, _, _, _, gnss, sat, el, az, _, _ = struct.unpack(">BBdHBBffBH", payload)
                sky[(gnss, sat)] = (el, az)
            self.assertEqual(sky[(1, 5)], (60.0, 45.0))
            self.assertEqual(sky[(2, 7)], (45.0, 90.0))
            self.assertEqual(len(sky), 7)
            raw = {}
            for payload in fields[(s, 0x22)]:
                self.assertEqual(len(payload), 61)
                r = struct.unpack(">BBdHHBBBBfBddfffffH", payload)
                raw[(r[6], r[7], r[8])] = r[9]
            self.assertEqual(raw[(1, 5, 0x01)], 42.0)
            self.assertEqual(raw[(1, 5, 0x0B)], 36.0)
        rtk = fields[(0x93, 0x31)][0]
        self.assertEqual(len(rtk), 50)
        _, week, epoch, dongle, gps, glo, _, _, _, _, _, _, valid = struct.unpack(">dHHIffff4IH", rtk)
        self.assertEqual((week, epoch, valid), (2300, 0x0C, 0x3F))
        self.assertEqual((dongle & 0xF, (dongle >> 4) & 0xF, (dongle >> 8) & 0xFF), (8, 4, 75))
        self.assertEqual((gps, glo), (0.5, 1.0))


if __name__ == "__main__":
    unittest.main()
