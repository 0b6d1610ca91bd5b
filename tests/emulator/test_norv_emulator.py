"""The emulator program end to end, as the C++ tests use it: a real process,
a real pseudo-terminal or TCP socket, the control channel on its stdin."""

import json
import os
import select
import signal
import socket
import subprocess
import sys
import tempfile
import termios
import time
import unittest

import norv_codec

HERE = os.path.dirname(os.path.abspath(__file__))
EMULATOR = os.path.join(HERE, "norv_emulator.py")
PROFILE = os.path.join(HERE, "profiles", "test_settings.json")
PING = bytes.fromhex("756501020201E0C6")


def ack(descriptor_set, field, code=0, reply=None):
    fields = [(0xF1, bytes((field, code)))]
    if reply is not None:
        fields.append(reply)
    return norv_codec.encode_packet(descriptor_set, fields)


class EmulatorProcess:

    def __init__(self, *args):
        self.proc = subprocess.Popen([sys.executable, EMULATOR] + list(args), stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.events = []
        self._buffer = b""
        self.ready = self._line(5.0)
        assert self.ready.get("event") == "ready", self.ready

    def _line(self, timeout):
        # Own buffer: several lines may arrive in one read.
        deadline = time.monotonic() + timeout
        while b"\n" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.proc.stdout], [], [], left)[0]:
                raise TimeoutError("no line from the emulator")
            data = os.read(self.proc.stdout.fileno(), 65536)
            if not data:
                raise EOFError(self.proc.stderr.read().decode())
            self._buffer += data
        line, _, self._buffer = self._buffer.partition(b"\n")
        return json.loads(line)

    def control(self, **command):
        self.proc.stdin.write((json.dumps(command) + "\n").encode())
        self.proc.stdin.flush()
        while True:
            message = self._line(5.0)
            if "event" not in message:
                return message
            self.events.append(message)

    def wait_event(self, name, timeout=5.0):
        deadline = time.monotonic() + timeout
        while True:
            for i, event in enumerate(self.events):
                if event["event"] == name:
                    return self.events.pop(i)
            self.events.append(self._line(max(0.0, deadline - time.monotonic())))

    def close(self):
        if self.proc.poll() is None:
            self.proc.stdin.close()
            self.proc.wait(5)
        self.proc.stdout.close()
        self.proc.stderr.close()


class Client:
    """Reads packets from a socket or a tty descriptor."""

    def __init__(self, fd, write, read):
        self.fd = fd
        self._write = write
        self._read = read
        self.parser = norv_codec.StreamParser()
        self.packets = []

    def send(self, data):
        self._write(data)

    def receive(self, count, timeout=2.0):
        deadline = time.monotonic() + timeout
        while len(self.packets) < count:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                break
            data = self._read()
            if not data:
                break
            self.packets += self.parser.feed(data)
        got, self.packets = self.packets[:count], self.packets[count:]
        return [p.raw for p in got]

    def silent_for(self, seconds):
        return self.receive(1, seconds) == []


def tcp_client(port):
    sock = socket.create_connection(("127.0.0.1", port), timeout=5)
    return sock, Client(sock.fileno(), sock.sendall, lambda: sock.recv(4096))


class TcpEmulatorTest(unittest.TestCase):

    def setUp(self):
        self.emu = EmulatorProcess("--tcp", "127.0.0.1:0", "--settings", PROFILE)
        self.sock, self.client = tcp_client(self.emu.ready["tcp_port"])
        self.emu.wait_event("client")

    def tearDown(self):
        self.sock.close()
        self.emu.close()

    def test_commands_and_rules(self):
        c = self.client
        cases = [
            ("ping", None, PING, [ack(1, 1)]),
            ("unknown command", None, norv_codec.encode_packet(1, [(0x55, b"")]), [ack(1, 0x55, 1)]),
            ("data from the host is ignored", None, norv_codec.encode_packet(0x80, [(1, b"")]), []),
            ("two commands, one packet", None, norv_codec.encode_packet(1, [(1, b""), (0x55, b"")]),
             [norv_codec.encode_packet(1, [(0xF1, b"\x01\x00"), (0xF1, b"\x55\x01")])]),
            ("nack", {"cmd": "nack", "set": 1, "field": 1, "code": 4}, PING, [ack(1, 1, 4)]),
            ("nack once", {"cmd": "nack", "set": 1, "field": 1, "code": 5, "times": 1}, PING + PING,
             [ack(1, 1, 5), ack(1, 1)]),
            ("silent", {"cmd": "silent", "set": 1, "field": 1}, PING, []),
            ("silent for every command", {"cmd": "silent"}, PING, []),
        ]
        for name, rule, request, expected in cases:
            with self.subTest(name):
                self.assertTrue(self.emu.control(cmd="normal")["ok"])
                if rule is not None:
                    self.assertEqual(self.emu.control(**rule), {"ok": True})
                c.send(request)
                if expected:
                    self.assertEqual(c.receive(len(expected)), expected)
                self.assertTrue(c.silent_for(0.1))

    def test_delay_rule(self):
        self.emu.control(cmd="delay", ms=150)
        start = time.monotonic()
        self.client.send(PING)
        self.assertEqual(self.client.receive(1), [ack(1, 1)])
        self.assertGreaterEqual(time.monotonic() - start, 0.14)
        # A specific rule wins over the rule for every command.
        self.emu.control(cmd="nack", set=1, field=1, code=3)
        start = time.monotonic()
        self.client.send(PING)
        self.assertEqual(self.client.receive(1), [ack(1, 1, 3)])
        self.assertLess(time.monotonic() - start, 0.1)

    def test_settings_over_the_link(self):
        c = self.client
        write = norv_codec.encode_packet(0x0C, [(0x41, bytes.fromhex("01" "07" "AABB"))])
        read = norv_codec.encode_packet(0x0C, [(0x41, bytes.fromhex("02" "07"))])
        c.send(write + read)
        self.assertEqual(c.receive(2), [ack(0x0C, 0x41), ack(0x0C, 0x41, 0, (0x86, bytes.fromhex("07AABB")))])
        self.assertEqual(self.emu.control(cmd="get_setting", set=12, field=0x41, key="07")["hex"], "07aabb")
        self.assertTrue(self.emu.control(cmd="set_setting", set=12, field=0x41, hex="08CC")["ok"])
        self.assertFalse(self.emu.control(cmd="set_setting", set=12, field=0x42, hex="08")["ok"])
        dump = self.emu.control(cmd="dump_settings")["settings"]
        self.assertEqual([d["hex"] for d in dump], ["07aabb", "08cc"])

    def test_stream_keeps_its_rate(self):
        c = self.client
        self.emu.control(cmd="stream", id="imu", set=0x80, fields=[[4, "00112233"]], rate_hz=200, count=40)
        start = time.monotonic()
        packets = c.receive(40, timeout=3.0)
        elapsed = time.monotonic() - start
        self.assertEqual(packets, [norv_codec.encode_packet(0x80, [(4, bytes.fromhex("00112233"))])] * 40)
        # 40 packets at 200 Hz: the last is due 195 ms after the first.
        self.assertGreater(elapsed, 0.17)
        self.assertLess(elapsed, 0.6)
        self.assertEqual(self.emu.wait_event("stream_done")["sent"], 40)

    def test_stream_script_sends_its_packets_in_order(self):
        c = self.client
        script = [[[4, "%02x" % i]] for i in range(3)]
        self.emu.control(cmd="stream", id="s", set=0x80, script=script, rate_hz=500, count=5)
        expected = [norv_codec.encode_packet(0x80, [(4, bytes([i % 3]))]) for i in range(5)]
        self.assertEqual(c.receive(5, timeout=3.0), expected)
        self.assertEqual(self.emu.wait_event("stream_done")["sent"], 5)
        self.assertFalse(self.emu.control(cmd="stream", id="t", set=0x80, script=[], rate_hz=5)["ok"])

    def test_stop_stream_and_commands_while_streaming(self):
        c = self.client
        self.emu.control(cmd="stream", id="fast", set=0x82, fields=[[1, "00"]], rate_hz=500)
        c.send(PING)
        packets = c.receive(30)
        self.assertIn(ack(1, 1), packets)
        sent = self.emu.control(cmd="stop_stream", id="fast")["sent"]
        self.assertGreater(sent, 0)
        c.receive(1000, timeout=0.1)  # drain what was already in flight
        self.assertTrue(c.silent_for(0.1))
        self.assertFalse(self.emu.control(cmd="stop_stream", id="fast")["ok"])

    def test_send_raw_and_stats(self):
        c = self.client
        self.assertTrue(self.emu.control(cmd="send_raw", hex="0000" + PING.hex())["ok"])
        self.assertEqual(c.receive(1), [PING])
        corrupt = bytearray(PING)
        corrupt[-1] ^= 1
        c.send(b"\x01\x02" + bytes(corrupt) + PING)
        c.receive(1)
        stats = self.emu.control(cmd="stats")
        self.assertEqual(stats["rx_bytes"], 2 + 8 + 8)
        self.assertEqual(stats["rx_packets"], 1)
        self.assertEqual(stats["rx_bad_checksums"], 1)
        self.assertEqual(stats["tx_bytes"], 10 + 10)
        self.assertEqual(stats["commands"], [{"set": 1, "field": 1, "count": 1}])

    def test_hangup_then_next_client(self):
        self.assertTrue(self.emu.control(cmd="hangup")["ok"])
        self.assertEqual(self.sock.recv(10), b"")
        self.assertFalse(self.emu.control(cmd="send_raw", hex="00")["ok"])
        self.sock.close()
        self.sock, self.client = tcp_client(self.emu.ready["tcp_port"])
        self.emu.wait_event("client")
        self.client.send(PING)
        self.assertEqual(self.client.receive(1), [ack(1, 1)])

    def test_control_errors(self):
        for line in ['nonsense', '{"cmd": "fly"}', '{"cmd": "nack", "set": 1, "field": 1}',
                     '{"cmd": "stream", "id": "x", "set": 128, "fields": [[1, "zz"]], "rate_hz": 5}',
                     '{"cmd": "delay", "ms": -1}']:
            with self.subTest(line):
                self.emu.proc.stdin.write(line.encode() + b"\n")
                self.emu.proc.stdin.flush()
                answer = self.emu._line(5.0)
                self.assertFalse(answer["ok"])
                self.assertTrue(answer["error"])


class PtyEmulatorTest(unittest.TestCase):

    def test_ping_logs_and_hangup(self):
        with tempfile.TemporaryDirectory() as tmp:
            link = os.path.join(tmp, "ttyEMU")
            rx = os.path.join(tmp, "rx.bin")
            tx = os.path.join(tmp, "tx.bin")
            emu = EmulatorProcess("--pty", "--link", link, "--log-rx", rx, "--log-tx", tx)
            try:
                self.assertEqual(os.path.realpath(link), emu.ready["pty"])
                fd = os.open(link, os.O_RDWR | os.O_NOCTTY)
                client = Client(fd, lambda d: os.write(fd, d), lambda: os.read(fd, 4096))
                client.send(PING)
                self.assertEqual(client.receive(1), [ack(1, 1)])
                # Raw both ways: bytes that a cooked tty would translate pass unchanged.
                raw = bytes(range(256))
                self.assertTrue(emu.control(cmd="send_raw", hex=raw.hex())["ok"])
                got = b""
                while len(got) < 256 and select.select([fd], [], [], 2.0)[0]:
                    got += os.read(fd, 4096)
                self.assertEqual(got, raw)
                self.assertEqual(emu.control(cmd="stats")["rx_bytes"], 8)
                with open(rx, "rb") as f:
                    self.assertEqual(f.read(), PING)
                with open(tx, "rb") as f:
                    self.assertEqual(f.read(), ack(1, 1) + raw)
                emu.control(cmd="hangup")
                with self.assertRaises(OSError):
                    if select.select([fd], [], [], 2.0)[0]:
                        if os.read(fd, 10) == b"":
                            raise OSError("end of file")
                os.close(fd)
            finally:
                emu.close()
            self.assertFalse(os.path.lexists(link))

    def test_hangup_and_link_data_in_one_round(self):
        # The emulator is held while both arrive, so that one select round
        # reports the control line and the link bytes together.
        emu = EmulatorProcess("--pty")
        try:
            fd = os.open(emu.ready["pty"], os.O_RDWR | os.O_NOCTTY)
            os.kill(emu.proc.pid, signal.SIGSTOP)
            try:
                os.write(fd, PING)
                emu.proc.stdin.write(b'{"cmd": "hangup"}\n')
                emu.proc.stdin.flush()
            finally:
                os.kill(emu.proc.pid, signal.SIGCONT)
            self.assertTrue(emu._line(5.0)["ok"])
            stats = emu.control(cmd="stats")
            self.assertTrue(stats["ok"])
            self.assertFalse(stats["connected"])
            self.assertTrue(emu.control(cmd="relink")["ok"])
            os.close(fd)
        finally:
            emu.close()

    def test_slave_is_raw(self):
        emu = EmulatorProcess("--pty")
        try:
            fd = os.open(emu.ready["pty"], os.O_RDWR | os.O_NOCTTY)
            lflag = termios.tcgetattr(fd)[3]
            self.assertFalse(lflag & (termios.ICANON | termios.ECHO))
            os.close(fd)
        finally:
            emu.close()


class ProgramTest(unittest.TestCase):

    def run_emulator(self, *args):
        return subprocess.run([sys.executable, EMULATOR] + list(args), stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=10)

    def test_exits_when_stdin_closes(self):
        result = self.run_emulator("--tcp", "127.0.0.1:0")
        self.assertEqual(result.returncode, 0)
        self.assertEqual(json.loads(result.stdout.splitlines()[0])["event"], "ready")

    def test_refuses_bad_setup(self):
        with tempfile.NamedTemporaryFile("w", suffix=".json") as bad:
            bad.write('{"commands": [{"set": 1}]}')
            bad.flush()
            cases = [
                (["--tcp", "127.0.0.1:0", "--settings", bad.name], b"entry 0"),
                (["--tcp", "192.0.2.1:0"], b"not a loopback"),
                (["--pty", "--link", bad.name], b"not a symbolic link"),
            ]
            for args, message in cases:
                with self.subTest(args=args):
                    result = self.run_emulator(*args)
                    self.assertEqual(result.returncode, 2)
                    self.assertIn(message, result.stderr)


if __name__ == "__main__":
    unittest.main()
