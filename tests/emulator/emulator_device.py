"""What the emulated device does with command packets.

Every command field gets an ACK/NACK field 0xF1 [echoed descriptor, code];
a command with data gets its reply field right after the ACK, in the same
packet. Behaviour per command comes from a handler table, so device profiles
add commands by registering handlers; rules injected by a test (NACK,
silence, delay) sit in front of the handlers.
"""

import norv_codec

ACK = 0
NACK_UNKNOWN_COMMAND = 1
NACK_INVALID_CHECKSUM = 2
NACK_INVALID_PARAM = 3
NACK_COMMAND_FAILED = 4
NACK_DEVICE_ERROR = 5

BASE_SET = 0x01
PING = 0x01


class Rule:
    """How to treat matching commands instead of (or before) their handler."""

    __slots__ = ("nack", "silent", "delay_ms", "times")

    def __init__(self):
        self.nack = None      # answer with this NACK code
        self.silent = False   # never answer
        self.delay_ms = 0     # answer this much later
        self.times = None     # applies to this many more commands, None = always

    def as_dict(self):
        return {"nack": self.nack, "silent": self.silent, "delay_ms": self.delay_ms, "times": self.times}


class Rules:
    """Rules keyed by (set, field); the key (None, None) matches every command."""

    ANY = (None, None)

    def __init__(self):
        self._rules = {}

    def update(self, key, nack=None, silent=None, delay_ms=None, times=None):
        rule = self._rules.setdefault(key, Rule())
        if nack is not None:
            rule.nack = nack
        if silent is not None:
            rule.silent = silent
        if delay_ms is not None:
            rule.delay_ms = delay_ms
        if times is not None:
            rule.times = times

    def clear(self, key=None):
        """Forgets one rule, or every rule when key is None."""
        if key is None:
            self._rules.clear()
        else:
            self._rules.pop(key, None)

    def take(self, descriptor_set, field):
        """The rule for one command (the specific one wins), counting its use."""
        key = (descriptor_set, field)
        rule = self._rules.get(key)
        if rule is None:
            key = self.ANY
            rule = self._rules.get(key)
        if rule is None:
            return None
        if rule.times is not None:
            rule.times -= 1
            if rule.times <= 0:
                del self._rules[key]
        return rule

    def as_list(self):
        return [dict(set=s, field=f, **r.as_dict()) for (s, f), r in self._rules.items()]


def _ping(device, descriptor_set, field, payload):
    return ACK, None


class Device:
    """The device's command side; knows nothing about links or time."""

    def __init__(self, settings):
        self.settings = settings
        self.rules = Rules()
        self._handlers = {}
        self.command_counts = {}
        self.register(BASE_SET, PING, _ping)

    def register(self, descriptor_set, field, handler):
        """handler(device, set, field, payload) -> (code, None or (reply descriptor, payload))."""
        self._handlers[(descriptor_set, field)] = handler

    def execute(self, descriptor_set, field, payload):
        handler = self._handlers.get((descriptor_set, field))
        if handler is not None:
            return handler(self, descriptor_set, field, payload)
        if self.settings.command(descriptor_set, field) is not None:
            return self.settings.execute(descriptor_set, field, payload)
        return NACK_UNKNOWN_COMMAND, None

    def answer(self, packet):
        """Answers one packet from the host.

        Returns a list of (delay in ms, [(descriptor, payload), ...]) in the
        order the fields came; fields with the same delay share one entry so
        they go out in one packet where they fit.
        """
        if not norv_codec.is_command_set(packet.descriptor_set):
            return []
        fields, _ = packet.fields()
        by_delay = {}
        order = []
        for field, payload in fields:
            key = (packet.descriptor_set, field)
            self.command_counts[key] = self.command_counts.get(key, 0) + 1
            rule = self.rules.take(packet.descriptor_set, field)
            if rule is not None and rule.silent:
                continue
            if rule is not None and rule.nack is not None:
                code, reply = rule.nack, None
            else:
                code, reply = self.execute(packet.descriptor_set, field, payload)
            out = [(norv_codec.ACK_FIELD, bytes((field, code)))]
            if reply is not None and code == ACK:
                out.append(reply)
            delay = rule.delay_ms if rule is not None else 0
            if delay not in by_delay:
                by_delay[delay] = []
                order.append(delay)
            by_delay[delay].extend(out)
        return [(delay, by_delay[delay]) for delay in order]
