"""The definition table's check refuses tables the generator must not emit."""
import os
import sys
import tempfile
import textwrap
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "protocol", "definitions"))
import norv_table  # noqa: E402

HEADER = 'set = 0x42\nnamespace = "commands_test"\nname = "Test"\nrecord = "COMMANDS_TEST"\n'


class TableCheck(unittest.TestCase):
    def errors(self, body):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "commands_test.toml"), "w") as f:
                f.write(HEADER + textwrap.dedent(body))
            try:
                norv_table.load_table(folder)
            except norv_table.TableError as e:
                return str(e)
        return ""

    def test_bad_tables_are_refused(self):
        cases = [
            ("enum value wider than its type", """
                [[types]]
                name = "Mode"
                kind = "enum"
                entries = [ [256, "TOO_BIG"] ]
             """, "does not fit u8"),
            ("counted array without capacity", """
                [[commands]]
                field = 0x01
                name = "A"
                title = "A"
                params = [ { name = "n", type = "u8" }, { name = "list", type = "u8", counter = "n" } ]
             """, "without capacity"),
            ("counter after its array", """
                [[commands]]
                field = 0x01
                name = "A"
                title = "A"
                params = [ { name = "list", type = "u8", capacity = 4, counter = "n" }, { name = "n", type = "u8" } ]
             """, "must be an earlier parameter"),
            ("field descriptor used twice", """
                [[commands]]
                field = 0x01
                name = "A"
                title = "A"
                [[commands]]
                field = 0x01
                name = "B"
                title = "B"
             """, "used twice"),
            ("record longer than a field", """
                [[commands]]
                field = 0x01
                name = "A"
                title = "A"
                params = [ { name = "blob", type = "double", count = 32 } ]
             """, "more than a field holds"),
            ("unknown type", """
                [[commands]]
                field = 0x01
                name = "A"
                title = "A"
                params = [ { name = "x", type = "Nowhere" } ]
             """, "unknown type"),
        ]
        for what, body, message in cases:
            with self.subTest(what):
                self.assertIn(message, self.errors(body))

    def test_the_checked_in_table_passes(self):
        norv_table.load_table()


if __name__ == "__main__":
    unittest.main()
