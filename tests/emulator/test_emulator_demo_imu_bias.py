"""The gyroscope bias capture: the mean of the seeded stationary samples,
answered after the averaging time, stored as the gyroscope bias; refusals
and the short reply."""

import math
import struct
import types
import unittest

import emulator_demo_imu_bias as bias
import emulator_device
import emulator_settings
import norv_codec


class CaptureTest(unittest.TestCase):

    def setUp(self):
        self.settings = emulator_settings.SettingsStore()
        self.settings.load_profile({"commands": [{"set": 0x0C, "field": 0x38, "reply": 0x9B}]})
        self.device = emulator_device.Device(self.settings)
        self.emulator = types.SimpleNamespace(device=self.device, settings=self.settings)
        self.listed = bias.install(self.emulator)

    def answer(self, payload):
        packet = list(norv_codec.StreamParser().feed(norv_codec.encode_packet(0x0C, [(0x39, payload)])))[0]
        return self.device.answer(packet)

    def test_mean_within_three_sigma_and_stored(self):
        self.assertEqual(self.listed, [0x0C39])
        code, reply = self.device.execute(0x0C, 0x39, bytes([0x03, 0xE8]))  # 1000 ms
        self.assertEqual(code, emulator_device.ACK)
        self.assertEqual(reply[0], 0x9B)
        values = struct.unpack(">3f", reply[1])
        for value, truth in zip(values, bias.TRUE_BIAS):
            self.assertLess(abs(value - truth), 3 * bias.NOISE_SIGMA / math.sqrt(1000))
        self.assertEqual(self.settings.get_stored(0x0C, 0x38, b""), reply[1])

    def test_answered_after_the_averaging_time(self):
        groups = self.answer(bytes([0x27, 0x10]))
        self.assertEqual([delay for delay, _ in groups], [10000])
        self.assertEqual(groups[0][1][0], (norv_codec.ACK_FIELD, bytes([0x39, 0])))
        # A refusal is not held back.
        self.assertEqual([delay for delay, _ in self.answer(b"\x00")], [0])

    def test_refusals_and_short_reply(self):
        for payload in (b"", b"\x00", b"\x00\x00", b"\x00\x01\x02"):
            self.assertEqual(self.device.execute(0x0C, 0x39, payload)[0], emulator_device.NACK_INVALID_PARAM)
        self.emulator._cmd_gyro_capture_short({"on": True})
        code, reply = self.device.execute(0x0C, 0x39, b"\x00\x0a")
        self.assertEqual((code, len(reply[1])), (emulator_device.ACK, 8))


if __name__ == "__main__":
    unittest.main()
