"""The receiver model of a 6284 profile over TCP: UBX frames are taken only
in comm modes 5 and 6, Norv packets are answered there too, and the frames
are the ones the receiver update expects."""

import json
import os
import select
import struct
import tempfile
import time
import unittest

import emulator_receiver
import norv_codec
from test_norv_emulator import EmulatorProcess, tcp_client

PROFILE = {"name": "receiver",
           "device_info": {"firmware": 1205, "model_name": "TNV", "model_number": "6284-0001",
                           "serial_number": "6284.00042"},
           "receiver": {}}


def comm_mode(mode):
    return norv_codec.encode_packet(0x7F, [(0x10, bytes((1, mode)))])


class ReceiverModelTest(unittest.TestCase):

    def setUp(self):
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
            json.dump(PROFILE, f)
        self.addCleanup(os.unlink, f.name)
        self.emu = EmulatorProcess("--tcp", "127.0.0.1:0", "--profile", f.name)
        self.addCleanup(self.emu.close)
        self.sock, self.client = tcp_client(self.emu.ready["tcp_port"])
        self.addCleanup(self.sock.close)

    def raw(self, wanted, timeout=2.0):
        data = b""
        deadline = time.monotonic() + timeout
        while len(data) < wanted and select.select([self.sock], [], [], max(0, deadline - time.monotonic()))[0]:
            data += self.sock.recv(4096)
        return data

    def test_frames_byte_exact(self):
        cases = [((0x0A, 0x04, b""), "B5620A0400000E34"),
                 ((0x05, 0x01, b"\x06\x00"), "B5620501020006000E37"),
                 ((0x06, 0x04, b"\x00\x00\x08\x00"), "B56206040400000008001674"),
                 ((0x09, 0x16, b""), "B562091600001F66")]
        for args, hex_text in cases:
            self.assertEqual(emulator_receiver.frame(*args).hex().upper(), hex_text)

    def test_frames_only_in_receiver_modes(self):
        poll = emulator_receiver.frame(0x0A, 0x04)
        self.sock.sendall(poll)
        self.assertEqual(self.raw(1, 0.3), b"")  # comm mode 1: not for the receiver
        self.client.send(comm_mode(5))
        self.assertEqual(len(self.client.receive(1)), 1)
        # Split over two writes, with garbage before it.
        self.sock.sendall(b"\x00\x11" + poll[:3])
        self.sock.sendall(poll[3:])
        answer = self.raw(48)
        self.assertEqual(answer[:6], bytes.fromhex("B5620A042800"))
        self.assertEqual(answer[6 + 30:6 + 38], b"00190000")
        self.sock.sendall(emulator_receiver.frame(0x09, 0x25))
        rom = self.raw(20)
        self.assertEqual(struct.unpack_from("<I", rom, 6 + 8)[0], 0xDD3FE36C)
        # Norv still reaches the device: back to comm mode 1.
        self.client.send(comm_mode(1))
        self.assertEqual(len(self.client.receive(1)), 1)
        self.assertEqual(self.emu.control(cmd="receiver_state")["comm_mode"], 1)


if __name__ == "__main__":
    unittest.main()
