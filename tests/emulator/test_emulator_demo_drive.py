"""The demo device on a drive (--demo-drive): positions move with the time
stamp beside them, and the modem's state and latency follow their schedule."""

import struct
import unittest

import norv_codec
from test_emulator_demo import DemoConnection


class DemoDriveTest(DemoConnection):

    ARGS = ("--demo-drive",)

    def test_receivers_move_and_the_modem_reconnects(self):
        positions, rtk = [], []
        for raw in self.client.receive(4000, 4.6):
            for packet in norv_codec.StreamParser().feed(raw):
                fields = dict(packet.fields()[0])
                if packet.descriptor_set == 0x91 and 0x03 in fields:
                    tow = struct.unpack(">dHH", fields[0xD3])[0]
                    lat, lon = struct.unpack(">dd", fields[0x03][:16])
                    positions.append((tow - 345600.0, lat, lon))
                if packet.descriptor_set == 0x93:
                    rtk.append(struct.unpack(">dHHIffff4IH", fields[0x31]))
        self.assertGreater(len(positions), 8)
        for t, lat, lon in positions:
            self.assertAlmostEqual(lat, 47.3769 + 7.0 * t / 111320.0, places=9)
            self.assertGreater(lon, 8.5417 + 9.0 * t / 111320.0 - 1e-9)  # east by 7 m/s is more degrees
        # Each sample on its schedule (from 1 s on): 7, 7, 8, ... (8 from 3 s on), tower 1
        # until 6 s, GPS latency 0.75, 1.0, 1.25, 0.5 s, ...
        schedule = {1: (7, 0.75), 2: (7, 1.0), 3: (8, 1.25), 4: (8, 0.5), 5: (8, 0.75)}
        self.assertGreaterEqual(len(rtk), 3)
        for r in rtk:
            n = r[0] - 345600.0
            self.assertIn(n, schedule)
            self.assertEqual((r[3] & 0xF, (r[3] >> 20) & 0xF, r[4], r[5], r[12]),
                             (schedule[n][0], 1, schedule[n][1], 1.0, 0x3F), n)

    def test_the_drive_needs_the_demo(self):
        import subprocess
        import sys
        run = subprocess.run([sys.executable, "norv_emulator.py", "--tcp", "127.0.0.1:0", "--demo-drive"],
                             stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=30)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("--demo-drive needs --demo", run.stderr)


if __name__ == "__main__":
    unittest.main()
