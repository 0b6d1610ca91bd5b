"""The demo device's health and I/O (emulator_demo_diag.py): built-in tests,
trigger states, GPIO levels, the diagnostics reset and the 0xE0 and 0xA0
streams, checked byte for byte."""

import struct
import unittest

import norv_codec
from test_emulator_demo import DemoConnection


class DemoDiagTest(DemoConnection):

    def command(self, descriptor_set, field, payload):
        """The fields of the command's answer: {descriptor: payload}."""
        self.client.send(norv_codec.encode_packet(descriptor_set, [(field, payload)]))
        for _ in range(500):
            raw = self.client.receive(1)
            self.assertTrue(raw, "no answer")
            for packet in norv_codec.StreamParser().feed(raw[0]):
                if packet.descriptor_set == descriptor_set:
                    return dict(packet.fields()[0])
        self.fail("no answer")

    def streamed(self, descriptor_set, count):
        out = []
        for _ in range(400):
            for packet in norv_codec.StreamParser().feed(self.client.receive(1, 2.0)[0]):
                if packet.descriptor_set == descriptor_set:
                    out.append(packet.fields()[0])
            if len(out) >= count:
                return out
        self.fail("no stream of 0x%02X" % descriptor_set)

    def test_commands(self):
        built_in = self.command(0x01, 0x05, b"")
        self.assertEqual(built_in[0xF1], bytes([0x05, 0]))
        self.assertEqual(built_in[0x83], bytes(4))
        continuous = self.command(0x01, 0x08, b"")
        self.assertEqual(len(continuous[0x88]), 16)

        # Count, then (type, status) per slot; six slots, slot 3 enabled, testing, active.
        status = self.command(0x0C, 0x2C, b"\x00")[0xB6]
        self.assertEqual(status[0], 6)
        self.assertEqual(status[5:7], bytes([1, 0x07]))
        self.assertEqual(self.command(0x0C, 0x2B, bytes([1, 2, 2]))[0xF1], bytes([0x2B, 0]))
        self.assertEqual(self.command(0x0C, 0x2C, bytes([1, 2]))[0xB6], bytes([1, 1, 0x04]))
        self.assertEqual(self.command(0x0C, 0x2B, bytes([1, 2, 7]))[0xF1], bytes([0x2B, 3]))

        self.assertEqual(self.command(0x0C, 0x42, bytes([1, 2, 1]))[0xF1], bytes([0x42, 0]))
        self.assertEqual(self.command(0x0C, 0x42, bytes([2, 2]))[0xC2], bytes([2, 1]))
        # Pin 1 is configured as a GPIO output, high.
        self.assertEqual(self.command(0x0C, 0x41, bytes([2, 1]))[0xC1], bytes([1, 1, 3, 0]))

        reset = self.command(0x0C, 0x64, bytes([0x00, 0x00, 0xFF]))
        self.assertEqual(reset[0x90], bytes([0x00, 0x00, 0xFF]))
        self.assertEqual(self.emu.control(cmd="diag_state")["resets"], 1)
        # Listed in the first list or, past what one reply holds, the extended one.
        listed = self.command(0x01, 0x04, b"")[0x82] + self.command(0x01, 0x07, b"")[0x86]
        ids = {struct.unpack(">H", listed[i:i + 2])[0] for i in range(0, len(listed), 2)}
        self.assertTrue({0x0105, 0x0108, 0x0C2C, 0xE002, 0xE003, 0xA001, 0xA003} <= ids)

    def test_streams(self):
        diag = self.streamed(0xE0, 7)
        for fields in diag:
            self.assertEqual([d for d, _ in fields], [0x02, 0x03])
            self.assertEqual(len(fields[0][1]), 20)
            self.assertEqual(len(fields[1][1]), 28)
        buffer_ids = {struct.unpack(">H", f[0][1][:2])[0] for f in diag}
        self.assertEqual(buffer_ids, {0x111, 0x021, 0x200})
        timers = [tuple(f[1][1][:3]) for f in diag]
        self.assertIn((0x09, 0x00, 0x80), timers)  # a cycle whose process never comes
        system = dict(self.streamed(0xA0, 1)[0])
        self.assertEqual(len(system[0x01]), 16)
        self.assertEqual(system[0x03], bytes([0x01]))


if __name__ == "__main__":
    unittest.main()
