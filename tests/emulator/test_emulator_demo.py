"""The demo device (--demo): streams like a device, stops on SetIdle,
restarts on Resume, follows a written message format, values from its motion."""

import math
import struct
import time
import unittest

import norv_codec
from test_norv_emulator import EmulatorProcess, tcp_client

SET_IDLE = norv_codec.encode_packet(0x01, [(0x02, b"")])
RESUME = norv_codec.encode_packet(0x01, [(0x06, b"")])


def fields_of(packets, descriptor_set=0x80):
    out = []
    for raw in packets:
        for packet in norv_codec.StreamParser().feed(raw):
            if packet.descriptor_set == descriptor_set:
                out.append(dict(packet.fields()[0]))
    return out


class DemoConnection(unittest.TestCase):
    """A demo emulator on TCP loopback with a client connected to it."""

    ARGS = ()

    def setUp(self):
        self.emu = EmulatorProcess("--tcp", "127.0.0.1:0", "--demo", *self.ARGS)
        self.sock, self.client = tcp_client(self.emu.ready["tcp_port"])
        self.emu.wait_event("client")

    def tearDown(self):
        self.sock.close()
        self.emu.close()


class DemoTest(DemoConnection):

    ARGS = ("--demo-yaw-rate", "90")

    def command(self, request):
        """Sends a command and returns the data packets that came before its ACK."""
        self.client.send(request)
        data = []
        for _ in range(500):
            raw = self.client.receive(1)
            self.assertTrue(raw, "no answer")
            packet = norv_codec.StreamParser().feed(raw[0])[0]
            if packet.descriptor_set == request[2]:
                self.assertEqual(dict(packet.fields()[0])[0xF1][1], 0, "NACK")
                return data
            data.append(raw[0])
        self.fail("no ACK")

    def sensor_fields(self, count, timeout):
        """The fields of the next `count` packets of set 0x80 (other sets stream too)."""
        out = []
        deadline = time.monotonic() + timeout
        while len(out) < count and time.monotonic() < deadline:
            out += fields_of(self.client.receive(1, max(0.0, deadline - time.monotonic())))
        return out[:count]

    def test_streams_the_stored_format_with_values_from_the_motion(self):
        first = self.sensor_fields(100, 3.0)
        self.assertGreaterEqual(len(first), 100)
        # One packet per output period with the five fields of the format.
        self.assertEqual(set(first[0]), {0x04, 0x05, 0x06, 0x0C, 0x12})
        self.assertEqual(struct.unpack(">3f", first[0][0x04]), (0.0, 0.0, -1.0))
        self.assertAlmostEqual(struct.unpack(">3f", first[0][0x05])[2], math.radians(90), places=5)
        tow = [struct.unpack(">dHH", f[0x12]) for f in first]
        self.assertEqual(tow[0][1:], (2300, 0x1F))
        # 100 Hz: consecutive packets 10 ms apart on the device's clock.
        self.assertAlmostEqual(tow[50][0] - tow[0][0], 0.5, places=6)
        # Yaw follows the rate (wrapping at +-180 degrees).
        yaw = [struct.unpack(">3f", f[0x0C])[2] for f in first]
        step = math.remainder(yaw[50] - yaw[0], 2 * math.pi)
        self.assertAlmostEqual(step, math.radians(90) * 0.5, places=4)
        mag = struct.unpack(">3f", first[50][0x06])
        self.assertAlmostEqual(mag[0], 0.3 * math.cos(yaw[50]), places=5)
        self.assertAlmostEqual(mag[1], -0.3 * math.sin(yaw[50]), places=5)

    def test_idle_resume_and_a_written_format(self):
        self.command(SET_IDLE)
        self.assertTrue(self.client.silent_for(0.3))
        self.assertFalse(self.emu.control(cmd="demo_state")["streaming"])

        # WRITE the 0x80 format: accel and delta theta, decimation 100 (10 Hz).
        written = bytes([0x01, 0x80, 2, 0x04, 0x00, 100, 0x07, 0x00, 100])
        self.command(norv_codec.encode_packet(0x0C, [(0x0F, written)]))
        self.assertEqual(self.emu.control(cmd="get_setting", set=12, field=15, key="80")["hex"],
                         "8002040064070064")
        self.assertTrue(self.client.silent_for(0.2))

        self.command(RESUME)
        start = time.monotonic()
        got = self.sensor_fields(5, 2.0)
        self.assertEqual(len(got), 5)
        self.assertLess(time.monotonic() - start, 1.0)
        for fields in got:
            self.assertEqual(set(fields), {0x04, 0x07})
            self.assertAlmostEqual(struct.unpack(">3f", fields[0x07])[2], math.radians(90) * 0.1, places=5)

    def test_settings_read_back_before_any_write(self):
        # A few settings across the sets, read with index 1 where they take one.
        for set_, field, payload, reply in [(0x0C, 0x11, b"\x02\x80", 0x85), (0x0D, 0x10, b"\x02", 0x80),
                                            (0x0C, 0x41, b"\x02\x01", 0xC1), (0x0D, 0x13, b"\x02", 0x83)]:
            with self.subTest(hex(set_ << 8 | field)):
                self.client.send(norv_codec.encode_packet(set_, [(field, payload)]))
                for _ in range(500):
                    packet = norv_codec.StreamParser().feed(self.client.receive(1)[0])[0]
                    if packet.descriptor_set == set_:
                        break
                answer = dict(packet.fields()[0])
                self.assertEqual(answer[0xF1], bytes([field, 0]))
                self.assertIn(reply, answer)
                key = payload[1:]
                self.assertEqual(answer[reply][:len(key)], key)


if __name__ == "__main__":
    unittest.main()
