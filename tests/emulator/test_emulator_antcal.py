"""The calibration drive replay: packets in GPS-time order, spaced by the
speed-up, ended by SetIdle like the emulator's other streams."""

import os
import struct
import tempfile
import unittest

import emulator_antcal
import norv_codec


def stamp(tow, week=2300):
    return (0xD3, struct.pack(">dHH", tow, week, 3))


class FakeEmulator:
    def __init__(self):
        self._streams = {}
        self.sent = []
        self.events = []
        self.timers = []

    def send(self, data, count_packets=1):
        self.sent.append(data)
        return True

    def emit(self, message):
        self.events.append(message)

    def call_at(self, when, callback):
        self.timers.append((when, callback))


class ReplayTest(unittest.TestCase):
    def setUp(self):
        fd, self.path = tempfile.mkstemp(suffix=".bin")
        # Groups one after the other, as a saved recording has them, plus a
        # command packet and a data packet without a timestamp (both skipped).
        packets = [norv_codec.encode_packet(0x80, [stamp(10.00), (0x08, b"\x00" * 12)]),
                   norv_codec.encode_packet(0x80, [stamp(10.01), (0x08, b"\x01" * 12)]),
                   norv_codec.encode_packet(0x91, [stamp(10.00), (0x04, b"\x02" * 30)]),
                   norv_codec.encode_packet(0x01, [(0x01, b"")]),
                   norv_codec.encode_packet(0x82, [(0x40, b"\x03" * 26)]),
                   norv_codec.encode_packet(0x82, [stamp(10.005), (0x40, b"\x04" * 26)])]
        with os.fdopen(fd, "wb") as f:
            f.write(b"".join(packets))
        self.packets = packets

    def tearDown(self):
        os.unlink(self.path)

    def test_order_and_spacing(self):
        drive = emulator_antcal.read_drive(self.path)
        self.assertEqual([p for _, p in drive],
                         [self.packets[0], self.packets[2], self.packets[5], self.packets[1]])
        self.assertAlmostEqual(drive[2][0], 0.005, places=5)
        self.assertAlmostEqual(drive[3][0], 0.01, places=5)

    def test_replay_sends_what_is_due_and_stops_when_idle(self):
        emulator = FakeEmulator()
        emulator_antcal.install(emulator, ValueError)
        answer = emulator._cmd_antcal_replay({"path": self.path, "speedup": 0.001})
        self.assertEqual(answer, {"packets": 4})
        # Time zero: the two packets of the first epoch, the next one scheduled.
        self.assertEqual(emulator.sent, [self.packets[0] + self.packets[2]])
        self.assertEqual(len(emulator.timers), 1)
        emulator._streams["antcal"].active = False  # what SetIdle does
        emulator.timers[0][1]()
        self.assertEqual(len(emulator.sent), 1)
        with self.assertRaises(ValueError):
            emulator._cmd_antcal_replay({"path": self.path, "speedup": 0})
        with self.assertRaises(ValueError):
            emulator._cmd_antcal_replay({"path": self.path + ".missing", "speedup": 1})


if __name__ == "__main__":
    unittest.main()
