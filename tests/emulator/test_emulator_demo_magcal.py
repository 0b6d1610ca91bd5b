"""Magnetometer sample polls of the demo device: each well-formed poll is
acknowledged and answered with the next scripted point (the last one
repeating), in a 0x80 packet after the ACK; malformed polls are refused."""

import struct
import types
import unittest

import emulator_demo_magcal as magcal
import emulator_device
import emulator_settings


class PollTest(unittest.TestCase):

    def setUp(self):
        self.settings = emulator_settings.SettingsStore()
        self.settings.load_profile({"commands": [{"set": 0x0C, "field": 0x3B, "reply": 0x9D}]})
        self.device = emulator_device.Device(self.settings)
        self.later = []
        self.sent = []
        self.emulator = types.SimpleNamespace(
            device=self.device, settings=self.settings,
            call_at=lambda when, fn: self.later.append(fn),
            _send_fields=lambda s, fields: self.sent.append((s, fields)))
        self.listed = magcal.install(self.emulator)

    def poll(self, field, payload):
        code, reply = self.device.execute(0x0C, field, bytes(payload))
        for fn in self.later:
            fn()
        del self.later[:]
        return code, reply

    def test_each_poll_answers_the_next_point_after_the_ack(self):
        self.assertEqual(sorted(self.listed), [0x0C01, 0x0C0D])
        self.assertEqual(self.settings.get_stored(0x0C, 0x3B, b""), struct.pack(">9f", 1, 0, 0, 0, 1, 0, 0, 0, 1))
        self.emulator._cmd_mag_script({"points": [[0.1, 0.2, 0.3], [-0.5, 0, 0.25]]})
        polls = [(0x0D, [0x80, 0, 1, 0x06]), (0x01, [0, 1, 0x06, 0, 0]), (0x0D, [0x80, 0, 1, 0x06])]
        want = [(0.1, 0.2, 0.3), (-0.5, 0, 0.25), (-0.5, 0, 0.25)]  # the last repeats: a still device
        for (field, payload), point in zip(polls, want):
            self.assertEqual(self.poll(field, payload), (emulator_device.ACK, None))
            s, fields = self.sent.pop(0)
            self.assertEqual((s, [f for f, _ in fields]), (0x80, [0x06]))
            self.assertEqual(fields[0][1], struct.pack(">3f", *point))
        self.assertEqual(self.emulator._cmd_mag_script_state({}), {"next": 2, "count": 2, "polls": 3})

    def test_malformed_polls_are_refused(self):
        for field, payload in [(0x0D, []), (0x0D, [0x80, 0, 2, 0x06]), (0x0D, [0x82, 0, 1, 0x06]),
                               (0x0D, [0x80, 0, 83] + [6] * 83), (0x01, [0, 1, 0x06, 0]), (0x01, [0])]:
            self.assertEqual(self.poll(field, payload)[0], emulator_device.NACK_INVALID_PARAM, (field, payload))
        self.assertEqual(self.sent, [])
        with self.assertRaises(ValueError):
            self.emulator._cmd_mag_script({"points": [[1, 2]]})


if __name__ == "__main__":
    unittest.main()
