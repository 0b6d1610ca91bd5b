import unittest

import norv_codec

PING = bytes.fromhex("756501020201E0C6")
EMPTY_BASE = bytes.fromhex("75650100DB05")


class ChecksumAndFraming(unittest.TestCase):

    def test_known_packets(self):
        cases = [
            (PING, 0x01, [(0x01, b"")]),
            (EMPTY_BASE, 0x01, []),
        ]
        for raw, descriptor_set, fields in cases:
            with self.subTest(raw=raw.hex()):
                self.assertEqual(norv_codec.encode_packet(descriptor_set, fields), raw)
                self.assertEqual(bytes(norv_codec.checksum(raw[:-2])), raw[-2:])

    def test_checksum_sums_wrap_modulo_256(self):
        # 255 bytes of 0xFF: a Fletcher-16 (mod 255) would give 0, 0.
        data = b"\xff" * 255
        a = sum(data) % 256
        b = sum((i + 1) * 0xFF for i in range(255)) % 256
        self.assertEqual(norv_codec.checksum(data), (a, b))

    def test_size_limits(self):
        self.assertEqual(len(norv_codec.encode_packet(0x80, [(0x01, bytes(253))])), 261)
        with self.assertRaises(ValueError):
            norv_codec.encode_fields([(0x01, bytes(254))])
        with self.assertRaises(ValueError):
            norv_codec.encode_packet(0x80, [(0x01, bytes(200)), (0x02, bytes(60))])

    def test_pack_fields_splits_between_fields(self):
        fields = [(0xF1, bytes(2))] * 70  # 4 bytes each: 63 fit into 255
        packets = norv_codec.pack_fields(0x0C, fields)
        self.assertEqual([p[3] for p in packets], [252, 28])

    def test_pack_fields_keeps_a_reply_with_its_ack(self):
        # 62 ACKs fill 248 bytes; the next ACK (4) would fit, but not with its 10-byte reply.
        fields = [(0xF1, bytes(2))] * 62 + [(0xF1, b"\x41\x00"), (0x86, bytes(8))]
        packets = norv_codec.pack_fields(0x0C, fields)
        self.assertEqual([p[3] for p in packets], [248, 14])
        self.assertEqual(packets[1][4:8], bytes.fromhex("04F14100"))

    def test_decode_fields_stops_at_malformed_length(self):
        cases = [
            ("0201" "0402AABB", [(1, b""), (2, b"\xaa\xbb")], True),
            ("0201" "0102", [(1, b"")], False),          # length 1 ends the walk
            ("0201" "0902AABB", [(1, b"")], False),      # runs past the payload
            ("02", [], False),                           # lone length byte
        ]
        for payload, fields, well_formed in cases:
            with self.subTest(payload=payload):
                self.assertEqual(norv_codec.decode_fields(bytes.fromhex(payload)), (fields, well_formed))


class StreamParserTest(unittest.TestCase):

    DATA = norv_codec.encode_packet(0x80, [(0x04, bytes(range(12)))])

    def test_split_at_every_position(self):
        stream = PING + self.DATA
        for cut1 in range(len(stream)):
            for cut2 in range(cut1, len(stream)):
                parser = norv_codec.StreamParser()
                got = []
                for chunk in (stream[:cut1], stream[cut1:cut2], stream[cut2:]):
                    got += parser.feed(chunk)
                self.assertEqual([p.raw for p in got], [PING, self.DATA], (cut1, cut2))
                self.assertEqual(parser.pending(), 0)

    def test_garbage_and_corruption(self):
        corrupt = bytearray(self.DATA)
        corrupt[8] ^= 0x40
        # A good packet hidden inside a corrupt one's bytes is still found.
        hiding = bytearray(norv_codec.encode_packet(0x80, [(0x05, PING)]))
        hiding[-1] ^= 1
        cases = [
            ("garbage around", b"\x00\x75\x11" + PING + b"ab\x65" + PING, [PING, PING], 0),
            ("bad checksum", bytes(corrupt) + PING, [PING], 1),
            ("packet inside corrupt", bytes(hiding), [PING], 1),
            ("false sync then packet", b"\x75\x65\x01\x05" + PING, [PING], 1),
        ]
        for name, stream, expected, bad in cases:
            with self.subTest(name):
                whole = norv_codec.StreamParser()
                self.assertEqual([p.raw for p in whole.feed(stream)], expected)
                self.assertEqual(whole.bad_checksums, bad)
                single = norv_codec.StreamParser()
                got = []
                for i in range(len(stream)):
                    got += single.feed(stream[i:i + 1])
                self.assertEqual([p.raw for p in got], expected)

    def test_trailing_sync_byte_is_kept(self):
        parser = norv_codec.StreamParser()
        self.assertEqual(parser.feed(b"\x00\x00\x75"), [])
        self.assertEqual(parser.pending(), 1)
        self.assertEqual([p.raw for p in parser.feed(PING[1:])], [PING])


if __name__ == "__main__":
    unittest.main()
