"""The demo device as an aiding target: the measurement commands of the
stated lengths are acknowledged, others refused, the filter updates taken."""

import types
import unittest

import emulator_demo_aiding
import emulator_device


class NoSettings:
    def command(self, descriptor_set, field):
        return None


class AidingTargetTest(unittest.TestCase):

    def setUp(self):
        self.device = emulator_device.Device(NoSettings())
        self.listed = emulator_demo_aiding.install(types.SimpleNamespace(device=self.device))

    def test_lists_the_aiding_filter_and_time_commands(self):
        for d in (0x1322, 0x1329, 0x132A, 0x1331, 0x0D16, 0x0D17, 0x0D1F, 0x0172):
            self.assertIn(d, self.listed)

    def test_lengths(self):
        cases = [((0x13, 0x22), 49), ((0x13, 0x29), 37), ((0x13, 0x2A), 37), ((0x13, 0x31), 21),
                 ((0x01, 0x72), 6)]
        for (s, f), length in cases:
            self.assertEqual(self.device.execute(s, f, bytes(length)), (emulator_device.ACK, None))
            for wrong in (length - 1, length + 1):
                self.assertEqual(self.device.execute(s, f, bytes(wrong))[0], emulator_device.NACK_INVALID_PARAM)
        self.assertEqual(self.device.execute(0x0D, 0x16, b"\x01\x02")[0], emulator_device.ACK)


if __name__ == "__main__":
    unittest.main()
