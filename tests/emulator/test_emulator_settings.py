import unittest

from emulator_settings import ProfileError, SettingsStore, WRITE, READ, SAVE, LOAD, DEFAULT

# 0x0C/0x08: keyed by nothing; 0x0C/0x41: one key byte (a pin) with a default;
# 0x0C/0x30: write-only (no reply data).
PROFILE = {"commands": [
    {"set": 0x0C, "field": 0x08, "reply": 0x80, "key_bytes": 0},
    {"set": 0x0C, "field": 0x41, "reply": 0x86, "key_bytes": 1, "default": "00AABBCC"},
    {"set": 0x0C, "field": 0x30, "reply": 0, "key_bytes": 0},
]}


def store():
    s = SettingsStore()
    s.load_profile(PROFILE)
    return s


class SettingsStoreTest(unittest.TestCase):

    def test_write_then_read_returns_the_written_bytes(self):
        s = store()
        self.assertEqual(s.execute(0x0C, 0x08, bytes([WRITE, 2, 4, 0, 1])), (0, None))
        self.assertEqual(s.execute(0x0C, 0x08, bytes([READ])), (0, (0x80, bytes([2, 4, 0, 1]))))
        # Keys are separate instances.
        s.execute(0x0C, 0x41, bytes([WRITE, 3, 9, 9, 9]))
        self.assertEqual(s.execute(0x0C, 0x41, bytes([READ, 3])), (0, (0x86, bytes([3, 9, 9, 9]))))
        self.assertEqual(s.execute(0x0C, 0x41, bytes([READ, 4])), (0, (0x86, bytes.fromhex("04AABBCC"))))

    def test_selectors_and_bad_requests(self):
        cases = [
            ("read unset without default", 0x08, [READ], (3, None)),
            ("save", 0x08, [SAVE], (0, None)),
            ("load", 0x08, [LOAD], (0, None)),
            ("empty payload", 0x08, [], (3, None)),
            ("selector 0", 0x08, [0], (3, None)),
            ("selector 6", 0x08, [6], (3, None)),
            ("write without key", 0x41, [WRITE], (3, None)),
            ("read without key", 0x41, [READ], (3, None)),
            ("default answered with the key replaced", 0x41, [READ, 7], (0, (0x86, bytes.fromhex("07AABBCC")))),
        ]
        for name, field, payload, expected in cases:
            with self.subTest(name):
                self.assertEqual(store().execute(0x0C, field, bytes(payload)), expected)

    def test_reply_0_acks_read_without_data(self):
        s = store()
        s.execute(0x0C, 0x30, bytes([WRITE, 1]))
        self.assertEqual(s.execute(0x0C, 0x30, bytes([READ])), (0, None))

    def test_default_forgets_one_key_or_all_when_none_given(self):
        s = store()
        for pin in (1, 2):
            s.execute(0x0C, 0x41, bytes([WRITE, pin, 5, 5, 5]))
        s.execute(0x0C, 0x41, bytes([DEFAULT, 1]))
        self.assertIsNone(s.get_stored(0x0C, 0x41, b"\x01"))
        self.assertEqual(s.get_stored(0x0C, 0x41, b"\x02"), bytes([2, 5, 5, 5]))
        s.execute(0x0C, 0x41, bytes([DEFAULT]))
        self.assertEqual(s.dump(), [])

    def test_control_side(self):
        s = store()
        self.assertTrue(s.set_stored(0x0C, 0x41, bytes([6, 1, 2, 3])))
        self.assertEqual(s.execute(0x0C, 0x41, bytes([READ, 6])), (0, (0x86, bytes([6, 1, 2, 3]))))
        self.assertFalse(s.set_stored(0x0C, 0x41, b""))       # shorter than the key
        self.assertFalse(s.set_stored(0x0C, 0x09, b"\x01"))   # not in the profile
        self.assertEqual(s.dump(), [{"set": 0x0C, "field": 0x41, "key": "06", "hex": "06010203"}])

    def test_bad_profiles_are_refused_whole(self):
        cases = [
            ("no list", {}),
            ("set 0", {"commands": [{"set": 0, "field": 1, "reply": 0}]}),
            ("data field descriptor", {"commands": [{"set": 1, "field": 0x80, "reply": 0}]}),
            ("bad hex", {"commands": [{"set": 1, "field": 1, "reply": 0, "default": "zz"}]}),
            ("default shorter than key", {"commands": [{"set": 1, "field": 1, "reply": 0, "key_bytes": 2,
                                                        "default": "00"}]}),
            ("twice", {"commands": [{"set": 1, "field": 1, "reply": 0}, {"set": 1, "field": 1, "reply": 0}]}),
            ("bool as number", {"commands": [{"set": True, "field": 1, "reply": 0}]}),
        ]
        for name, profile in cases:
            with self.subTest(name):
                s = SettingsStore()
                good = {"commands": [{"set": 2, "field": 2, "reply": 0}]}
                profile = dict(profile)
                if "commands" in profile:
                    profile["commands"] = good["commands"] + profile["commands"]
                with self.assertRaises(ProfileError):
                    s.load_profile(profile)
                self.assertIsNone(s.command(2, 2))


if __name__ == "__main__":
    unittest.main()
