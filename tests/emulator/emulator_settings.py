"""Settings store of the test emulator.

A settings command carries a function selector as its first payload byte
(WRITE 1, READ 2, SAVE 3, LOAD 4, DEFAULT 5), then its index parameters
(the key, key_bytes long), then its values. The store keeps exactly what a
WRITE carried after the selector and hands it back on READ, so a host-side
record that survives write-then-read has been encoded and decoded alike.

Profile (JSON):
  {"commands": [{"set": S, "field": F, "reply": R, "key_bytes": K,
                 "default": "hex" (optional), "reply_transform": NAME (optional)}, ...]}
"reply": 0 means READ answers with the ACK only. "reply_transform" names a
function of REPLY_TRANSFORMS for a command whose reply is laid out unlike what
its WRITE carries.
"""

import json

WRITE = 1
READ = 2
SAVE = 3
LOAD = 4
DEFAULT = 5

ACK = 0
NACK_INVALID_PARAM = 3

MAX_FIELD_PAYLOAD = 253


class ProfileError(ValueError):
    """A profile that cannot be used; the message names the entry and the fault."""


# --- reply transforms ------------------------------------------------------
# Each takes what WRITE stored after the selector and returns the READ reply.

CONSTELLATION_CHANNELS_AVAILABLE = 64


def _constellation_settings(stored):
    # WRITE: max_channels u16, count, entries. The reply puts the channels the
    # receiver has before the channels in use: available u16, in use u16, count, entries.
    return CONSTELLATION_CHANNELS_AVAILABLE.to_bytes(2, "big") + stored


REPLY_TRANSFORMS = {"constellation_settings": _constellation_settings}


class SettingsCommand:
    __slots__ = ("descriptor_set", "field", "reply", "key_bytes", "default", "transform")

    def __init__(self, descriptor_set, field, reply, key_bytes, default, transform=None):
        self.descriptor_set = descriptor_set
        self.field = field
        self.reply = reply
        self.key_bytes = key_bytes
        self.default = default
        self.transform = transform


def _int_in(entry, name, low, high, where, default=None):
    value = entry.get(name, default)
    if isinstance(value, bool) or not isinstance(value, int):
        raise ProfileError("%s: %r must be an integer" % (where, name))
    if not low <= value <= high:
        raise ProfileError("%s: %r = %d is outside %d..%d" % (where, name, value, low, high))
    return value


def parse_hex(text, what):
    if not isinstance(text, str):
        raise ProfileError("%s must be a hex string" % what)
    try:
        return bytes.fromhex(text)
    except ValueError:
        raise ProfileError("%s is not valid hex: %r" % (what, text)) from None


class SettingsStore:

    def __init__(self):
        self._commands = {}  # (set, field) -> SettingsCommand
        self._values = {}    # (set, field, key bytes) -> bytes after the selector

    # Profile -------------------------------------------------------------

    def load_profile_file(self, path):
        try:
            with open(path, "r", encoding="utf-8") as f:
                profile = json.load(f)
        except OSError as e:
            raise ProfileError("cannot read settings profile %s: %s" % (path, e.strerror)) from None
        except ValueError as e:
            raise ProfileError("settings profile %s is not valid JSON: %s" % (path, e)) from None
        self.load_profile(profile)

    def load_profile(self, profile):
        """Adds the commands of a profile; nothing is added when any entry is bad."""
        if not isinstance(profile, dict) or not isinstance(profile.get("commands"), list):
            raise ProfileError('settings profile needs a "commands" list')
        added = {}
        for index, entry in enumerate(profile["commands"]):
            where = "settings profile entry %d" % index
            if not isinstance(entry, dict):
                raise ProfileError("%s is not an object" % where)
            descriptor_set = _int_in(entry, "set", 0x01, 0x7F, where)
            field = _int_in(entry, "field", 0x01, 0x7F, where)
            reply = _int_in(entry, "reply", 0x00, 0xFF, where)
            key_bytes = _int_in(entry, "key_bytes", 0, MAX_FIELD_PAYLOAD - 1, where, 0)
            default = None
            if entry.get("default") is not None:
                default = parse_hex(entry["default"], where + ' "default"')
                if len(default) < key_bytes or len(default) > MAX_FIELD_PAYLOAD - 1:
                    raise ProfileError("%s: default of %d bytes does not fit key_bytes %d and one field"
                                       % (where, len(default), key_bytes))
            transform = entry.get("reply_transform")
            if transform is not None and transform not in REPLY_TRANSFORMS:
                raise ProfileError("%s: unknown reply_transform %r" % (where, transform))
            key = (descriptor_set, field)
            if key in added or key in self._commands:
                raise ProfileError("%s: command 0x%02X/0x%02X listed twice" % ((where,) + key))
            added[key] = SettingsCommand(descriptor_set, field, reply, key_bytes, default,
                                         REPLY_TRANSFORMS.get(transform))
        self._commands.update(added)

    def command(self, descriptor_set, field):
        return self._commands.get((descriptor_set, field))

    # Device side ---------------------------------------------------------

    def execute(self, descriptor_set, field, payload):
        """Runs one settings command.

        Returns (code, reply) where reply is None or (descriptor, payload).
        """
        command = self._commands[(descriptor_set, field)]
        if not payload:
            return NACK_INVALID_PARAM, None
        selector = payload[0]
        args = bytes(payload[1:])
        k = command.key_bytes
        if selector == WRITE:
            if len(args) < k:
                return NACK_INVALID_PARAM, None
            self._values[(descriptor_set, field, args[:k])] = args
            return ACK, None
        if selector == READ:
            if len(args) < k:
                return NACK_INVALID_PARAM, None
            value = self.read(descriptor_set, field, args[:k])
            if value is None:
                return NACK_INVALID_PARAM, None
            if command.reply == 0:
                return ACK, None
            if command.transform is not None:
                value = command.transform(value)
            return ACK, (command.reply, value)
        if selector in (SAVE, LOAD):
            return ACK, None
        if selector == DEFAULT:
            if len(args) >= k:
                self._values.pop((descriptor_set, field, args[:k]), None)
            else:
                # A DEFAULT that does not name the instance resets every one.
                for stored in [s for s in self._values if s[:2] == (descriptor_set, field)]:
                    del self._values[stored]
            return ACK, None
        return NACK_INVALID_PARAM, None

    def read(self, descriptor_set, field, key):
        """The value READ would return for this key, or None."""
        value = self._values.get((descriptor_set, field, bytes(key)))
        if value is not None:
            return value
        command = self._commands.get((descriptor_set, field))
        if command is None or command.default is None:
            return None
        return bytes(key) + command.default[len(key):]

    # Control side --------------------------------------------------------

    def get_stored(self, descriptor_set, field, key):
        return self._values.get((descriptor_set, field, bytes(key)))

    def set_stored(self, descriptor_set, field, data):
        """Stores data as a WRITE would; False when the command is not known or too short."""
        command = self._commands.get((descriptor_set, field))
        if command is None or len(data) < command.key_bytes or len(data) > MAX_FIELD_PAYLOAD - 1:
            return False
        self._values[(descriptor_set, field, bytes(data[:command.key_bytes]))] = bytes(data)
        return True

    def dump(self):
        return [{"set": s, "field": f, "key": k.hex(), "hex": v.hex()}
                for (s, f, k), v in sorted(self._values.items())]
