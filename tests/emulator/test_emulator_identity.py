"""WriteDeviceIdString in calibration mode changes what GetDeviceInfo returns."""

import os
import struct
import unittest

import emulator_device
import emulator_identity
import emulator_profiles
import emulator_settings

HERE = os.path.dirname(os.path.abspath(__file__))


class FakeEmulator:
    def __init__(self):
        self.device = emulator_device.Device(emulator_settings.SettingsStore())
        self.link = None

    def call_at(self, when, callback):
        pass


class IdentityTest(unittest.TestCase):
    def setUp(self):
        self.profile = emulator_profiles.load_profile_file(
            os.path.join(HERE, "device_profiles", "gnss_ins.json"))
        self.emulator = FakeEmulator()
        emulator_profiles.install(self.emulator, self.profile)
        emulator_identity.install(self.emulator, self.profile)
        self.device = self.emulator.device

    def device_info_texts(self):
        code, (field, body) = self.device.execute(0x01, 0x03, b"")
        self.assertEqual((code, field), (0, 0x81))
        return [body[2 + 16 * i:18 + 16 * i].decode().strip() for i in range(5)]

    def test_writes_only_in_calibration_mode(self):
        before = self.device_info_texts()
        write = bytes([1]) + b"    6284.999999".rjust(16, b" ")
        self.assertEqual(self.device.execute(0x61, 0x06, write)[0], emulator_device.NACK_COMMAND_FAILED)
        self.assertEqual(self.device_info_texts(), before)

        enable = struct.pack(">I", self.profile.access_code) + bytes([1]) + bytes(5)
        self.assertEqual(self.device.execute(0x61, 0x01, enable)[0], emulator_device.ACK)
        # (string number, text) -> position in the GetDeviceInfo reply
        # (model name, model number, serial number, lot number, options).
        for number, text, position in ((0, "1111-2222", 1), (1, "6284.999999", 2), (2, "NEW NAME", 0),
                                       (3, "OPT", 4), (4, "LOT7", 3)):
            with self.subTest(number=number):
                payload = bytes([number]) + text.encode().rjust(16, b" ")
                self.assertEqual(self.device.execute(0x61, 0x06, payload)[0], emulator_device.ACK)
                self.assertEqual(self.device_info_texts()[position], text)

        for bad in (bytes([5]) + b" " * 16, bytes([1]) + b"short"):
            self.assertEqual(self.device.execute(0x61, 0x06, bad)[0], emulator_device.NACK_INVALID_PARAM)


if __name__ == "__main__":
    unittest.main()
