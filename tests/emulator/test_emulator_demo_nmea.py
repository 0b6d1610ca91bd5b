"""Factory streaming replaces the stored formats and enables the streams;
an NMEA poll is acknowledged only when its length matches its count."""

import types
import unittest

import emulator_demo_nmea
import emulator_device
import emulator_settings


class FactoryAndPollTest(unittest.TestCase):

    def setUp(self):
        self.store = emulator_settings.SettingsStore()
        self.store.load_profile({"commands": [{"set": 0x0C, "field": 0x0F, "reply": 0x8F, "key_bytes": 1},
                                              {"set": 0x0C, "field": 0x11, "reply": 0x85, "key_bytes": 1}]})
        self.device = emulator_device.Device(self.store)
        self.listed = emulator_demo_nmea.install(types.SimpleNamespace(device=self.device, settings=self.store))

    def test_lists_both_commands(self):
        self.assertEqual(sorted(self.listed), [0x0C04, 0x0C10])

    def test_factory_streaming_stores_the_factory_formats(self):
        self.store.set_stored(0x0C, 0x11, bytes([0x80, 0]))
        self.assertEqual(self.device.execute(0x0C, 0x10, b"\x00\x00"), (emulator_device.ACK, None))
        self.assertEqual(self.store.get_stored(0x0C, 0x0F, b"\x80"),
                         bytes.fromhex("8003" "12000a" "07000a" "08000a"))
        self.assertEqual(self.store.get_stored(0x0C, 0x11, b"\x80"), bytes([0x80, 1]))
        for bad in (b"", b"\x03\x00", b"\x00"):
            self.assertEqual(self.device.execute(0x0C, 0x10, bad)[0], emulator_device.NACK_INVALID_PARAM)

    def test_nmea_poll_lengths(self):
        gga = bytes([1, 1, 0x82, 0x01, 0xF4])  # GGA, GN, filter, decimation 500
        cases = [(b"\x00\x01" + gga, emulator_device.ACK),
                 (b"\x00\x02" + gga + gga, emulator_device.ACK),
                 (b"\x00\x02" + gga, emulator_device.NACK_INVALID_PARAM),
                 (b"\x00\x29" + gga * 41, emulator_device.NACK_INVALID_PARAM),
                 (b"\x00", emulator_device.NACK_INVALID_PARAM)]
        for payload, code in cases:
            self.assertEqual(self.device.execute(0x0C, 0x04, payload)[0], code, payload.hex())


if __name__ == "__main__":
    unittest.main()
