"""GetFirmwareInfo (0x01/0x7B) of a device profile with "firmware_headers",
end to end over TCP: the header bytes, the format byte and the refusals."""

import binascii
import json
import os
import struct
import tempfile
import unittest

import norv_codec
from test_norv_emulator import EmulatorProcess, ack, tcp_client

HERE = os.path.dirname(os.path.abspath(__file__))


def request(target, index=1):
    return norv_codec.encode_packet(1, [(0x7B, struct.pack(">IB", target, index))])


class FirmwareInfoTest(unittest.TestCase):

    def start(self, profile):
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
            json.dump(profile, f)
        self.addCleanup(os.unlink, f.name)
        emu = EmulatorProcess("--tcp", "127.0.0.1:0", "--profile", f.name)
        self.addCleanup(emu.close)
        sock, client = tcp_client(emu.ready["tcp_port"])
        self.addCleanup(sock.close)
        return client

    def test_headers_from_the_profile(self):
        with open(os.path.join(HERE, "device_profiles", "imu.json")) as f:
            profile = json.load(f)
        raw = bytes(range(192))
        profile["firmware_headers"] = {
            "0xFFFFFFFF": {"hardware_id": "0x02000009", "version": 1205, "app_length": 100,
                           "app_offset": -512, "app_crc": "0xDEADBEEF", "part": "PN-1", "revision": "B",
                           "description": "main"},
            "0xFFFFFFFE": {"hex": raw.hex(), "format": 2},
            "0xFFFFFFFC": {"hardware_id": 1, "length": 191},
        }
        c = self.start(profile)

        c.send(request(0xFFFFFFFF))
        [reply] = c.receive(1)
        fields, _ = norv_codec.Packet(reply[2], reply[4:-2], reply).fields()
        self.assertEqual(fields[0], (0xF1, b"\x7b\x00"))
        self.assertEqual(fields[1][0], 0x87)
        body = fields[1][1]
        self.assertEqual(body[0], 1)
        header = body[1:]
        self.assertEqual(len(header), 192)
        self.assertEqual(header[:2], b"\x00\xff")
        crc, length, flags = struct.unpack_from("<HHB", header, 2)
        self.assertEqual((length, flags), (192, 0))
        self.assertEqual(crc, binascii.crc_hqx(header[4:192], 0))
        self.assertEqual(struct.unpack_from("<IiI", header, 8), (100, -512, 0xDEADBEEF))
        self.assertEqual(struct.unpack_from("<HI", header, 34), (1205, 0x02000009))
        self.assertEqual(header[96:108], b"PN-1".ljust(12, b"\0"))
        self.assertEqual(header[112:116], b"main")

        cases = [
            ("raw bytes, format 2", request(0xFFFFFFFE), [ack(1, 0x7B, 0, (0x87, b"\x02" + raw))]),
            ("cut to 191", request(0xFFFFFFFC), None),
            ("target not in the profile", request(0x12345678), [ack(1, 0x7B, 3)]),
            ("index other than 1", request(0xFFFFFFFF, 2), [ack(1, 0x7B, 3)]),
        ]
        for name, packet, expected in cases:
            with self.subTest(name):
                c.send(packet)
                got = c.receive(1)
                if expected is None:
                    fields, _ = norv_codec.Packet(got[0][2], got[0][4:-2], got[0]).fields()
                    self.assertEqual(len(fields[1][1]), 192)  # format byte + 191
                else:
                    self.assertEqual(got, expected)

    def test_without_headers_the_command_stays_unknown(self):
        c = self.start({"name": "plain"})
        c.send(request(0xFFFFFFFF))
        self.assertEqual(c.receive(1), [ack(1, 0x7B, 1)])


if __name__ == "__main__":
    unittest.main()
