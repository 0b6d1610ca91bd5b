"""Loads the Norv message-definition table into plain objects and checks it.

The table is the set of *.toml files beside this module, one per descriptor
set, plus shared.toml for value types used by several sets. Emitters (C++
records, metadata, the emulator settings profile, later the descriptor XML)
all start from `load_table()` so the table stays the single source.

Python standard library only (tomllib needs Python 3.11).
"""

from __future__ import annotations

import os
import tomllib
from dataclasses import dataclass, field as dc_field
from typing import Optional

TABLE_DIR = os.path.dirname(os.path.abspath(__file__))

# name: (C++ type, wire bytes, metadata type code, Python struct code)
PRIMITIVES = {
    "char":   ("char", 1, 1, "B"),
    "bool":   ("bool", 1, 2, "B"),
    "u8":     ("uint8_t", 1, 3, "B"),
    "s8":     ("int8_t", 1, 4, "b"),
    "u16":    ("uint16_t", 2, 5, "H"),
    "s16":    ("int16_t", 2, 6, "h"),
    "u32":    ("uint32_t", 4, 7, "I"),
    "s32":    ("int32_t", 4, 8, "i"),
    "u64":    ("uint64_t", 8, 9, "Q"),
    "s64":    ("int64_t", 8, 10, "q"),
    "float":  ("float", 4, 11, "f"),
    "double": ("double", 8, 12, "d"),
}
INTEGER_TYPES = ("u8", "s8", "u16", "s16", "u32", "s32", "u64", "s64")
UNDERLYING_TYPES = ("u8", "s8", "u16", "u32")

# Fixed-size vectors: table name -> (C++ type, element type, count, metadata record)
VECTORS = {
    "float3": ("norv::Vector3f", "float", 3, "Vector3f"),
    "float4": ("norv::Vector4f", "float", 4, "Vector4f"),
    "float9": ("norv::Matrix3f", "float", 9, "Matrix3d"),
    "double3": ("norv::Vector3d", "double", 3, "Vector3d"),
}

TYPE_ENUM, TYPE_BITFIELD, TYPE_STRUCT, TYPE_UNION = 13, 14, 15, 16

SEL_WRITE, SEL_READ, SEL_SAVE, SEL_LOAD, SEL_DEFAULT = 1, 2, 3, 4, 5
SELECTOR_NAMES = {1: "WRITE", 2: "READ", 3: "SAVE", 4: "LOAD", 5: "DEFAULT"}
FUNCTION_LETTERS = {"W": 0x01, "R": 0x02, "S": 0x04, "L": 0x08, "D": 0x10}
MASK_ALL = 0x1F
MASK_IMPLIED = 0x40
MASK_ECHO = 0x80
MAX_FIELD_PAYLOAD = 253


class TableError(Exception):
    pass


@dataclass
class Entry:
    value: int
    name: str
    help: str = ""


@dataclass
class Param:
    name: str
    type: str
    help: str = ""
    mask: int = 0x01
    count: int = 1               # fixed element count (arrays without counter)
    capacity: int = 0            # counted / open-ended arrays
    counter: Optional[str] = None   # name of the u8 count parameter
    open_count: Optional[str] = None  # open-ended array: its implied count member
    meta_count: Optional[int] = None  # element count shown in the metadata
    selector: Optional[str] = None    # union: the sibling that chooses the alternative
    when: Optional[int] = None        # union alternative: selector value
    when_param: Optional[str] = None  # struct member present only when ...
    when_value: Optional[int] = None  # ... that sibling holds this value
    shares: Optional[str] = None      # occupies the same storage as that member
    raw: bool = False                 # bool kept as its raw byte in memory
    reply_mask: Optional[int] = None  # mask of the echoed copy in the reply

    @property
    def is_array(self) -> bool:
        return self.counter is not None or self.open_count is not None or self.count > 1

    @property
    def implied(self) -> bool:
        return bool(self.mask & MASK_IMPLIED)

    @property
    def echoed(self) -> bool:
        return bool(self.mask & MASK_ECHO)


@dataclass
class TypeDef:
    name: str                 # qualified below the set namespace, e.g. "EventTrigger::GpioParams"
    kind: str                 # enum | bitfield | struct | union
    namespace: str            # C++ namespace below norv ("" for shared types)
    underlying: str = "u8"
    entries: list = dc_field(default_factory=list)
    members: list = dc_field(default_factory=list)
    title: str = ""
    help: str = ""
    meta_name: str = ""
    cpp: str = ""             # hand-written C++ type (external)
    in_union: bool = False    # used as a union alternative: no member initialisers
    metadata: bool = True     # False: a value record with no metadata entry

    @property
    def short(self) -> str:
        return self.name.split("::")[-1]

    @property
    def external(self) -> bool:
        return bool(self.cpp)

    @property
    def cpp_name(self) -> str:
        if self.cpp:
            return self.cpp
        return f"norv::{self.namespace}::{self.name}" if self.namespace else f"norv::{self.name}"


@dataclass
class Record:
    """A command, a reply or a data field: one field of a descriptor set."""
    kind: str                 # command | reply | data
    field: int
    name: str                 # record name below the namespace, replies "X::Response"
    title: str
    help: str
    functions: int            # function flags (0 for actions, replies, data)
    params: list
    namespace: str
    descriptor_set: int
    reply: Optional["Record"] = None
    command: Optional["Record"] = None   # for replies: the command answered
    internal: bool = False
    custom: tuple = ()        # hand-written pieces: "insert", "extract", "read", "function"
    extra_timeout: Optional[str] = None  # parameter that lengthens the reply wait (ms)
    emulator: bool = True     # listed in the emulator settings profile
    overfull: bool = False    # capacity holds more than one field carries (refused at run time)
    metadata_only: bool = False  # no C++ record: known only by its metadata
    name_space: str = ""      # namespace in the qualified name when it differs from the set's

    @property
    def is_settings(self) -> bool:
        return self.kind == "command" and (self.functions & MASK_ALL) != 0

    @property
    def short(self) -> str:
        return self.name.split("::")[-1]

    @property
    def qualified(self) -> str:
        return f"{self.name_space or self.namespace}::{self.name}"

    def supports(self, selector: int) -> bool:
        return bool(self.functions & (1 << (selector - 1)))


@dataclass
class DescriptorSet:
    number: int
    namespace: str
    name: str                 # display name
    record: str               # C++ name of the set record, e.g. COMMANDS_BASE
    source: str               # table file, relative to the repository
    internal: bool = False    # the whole set is internal: only a full record, in the full list only
    full_record: str = ""     # record of every field, public and internal, when some are internal
    aliases: list = dc_field(default_factory=list)  # (set, record, name) sharing this field list
    metadata_only: bool = False  # known only by its metadata: no C++ records
    types: list = dc_field(default_factory=list)
    commands: list = dc_field(default_factory=list)
    data: list = dc_field(default_factory=list)

    @property
    def typed(self) -> list:
        """Commands and data fields that have C++ records, in table order."""
        return [r for r in list(self.commands) + list(self.data) if not r.metadata_only]

    @property
    def typed_commands(self) -> list:
        return [r for r in self.commands if not r.metadata_only]

    @property
    def records(self) -> list:
        """Every field of the set in metadata order: by descriptor, ties in listing order."""
        fields = list(self.commands) + list(self.data) + [c.reply for c in self.commands if c.reply]
        return sorted(fields, key=lambda r: r.field)


@dataclass
class Table:
    sets: list
    shared_types: list

    def find_type(self, namespace: str, name: str) -> Optional[TypeDef]:
        for s in self.sets:
            if s.namespace == namespace:
                for t in s.types:
                    if t.name == name:
                        return t
        for t in self.shared_types:
            if t.name == name:
                return t
        return None

    def type_of(self, owner_ns: str, param: Param):
        """("prim", name) | ("vector", name) | ("named", TypeDef)."""
        if param.type in PRIMITIVES:
            return ("prim", param.type)
        if param.type in VECTORS:
            return ("vector", param.type)
        t = self.find_type(owner_ns, param.type)
        if t is None:
            raise TableError(f"{owner_ns}: unknown type '{param.type}' of parameter '{param.name}'")
        return ("named", t)

    def all_records(self):
        for s in self.sets:
            for r in s.records:
                yield s, r


# ---------------------------------------------------------------- loading

def _param(raw: dict, default_mask: int) -> Param:
    known = {"name", "type", "help", "mask", "count", "capacity", "counter", "open_count", "meta_count",
             "selector", "when", "when_param", "when_value", "shares", "raw", "index", "echo", "reply_mask",
             "implied"}
    unknown = set(raw) - known
    if unknown:
        raise TableError(f"parameter {raw.get('name')}: unknown keys {sorted(unknown)}")
    mask = raw.get("mask")
    if mask is None:
        mask = default_mask
        if raw.get("index"):
            mask = 0x9F
        elif raw.get("echo"):
            mask = 0x81
        elif raw.get("implied"):
            mask = MASK_IMPLIED
    return Param(name=raw["name"], type=raw["type"], help=raw.get("help", ""), mask=mask,
                 count=raw.get("count", 1), capacity=raw.get("capacity", 0), counter=raw.get("counter"),
                 open_count=raw.get("open_count"), meta_count=raw.get("meta_count"),
                 selector=raw.get("selector"), when=raw.get("when"), when_param=raw.get("when_param"),
                 when_value=raw.get("when_value"), shares=raw.get("shares"), raw=raw.get("raw", False),
                 reply_mask=raw.get("reply_mask"))


def _functions(text: str) -> int:
    if text in ("", "-"):
        return 0
    flags = 0
    for letter in text:
        if letter not in FUNCTION_LETTERS:
            raise TableError(f"unknown function letter '{letter}' in '{text}'")
        flags |= FUNCTION_LETTERS[letter]
    return flags


def _typedef(raw: dict, namespace: str) -> TypeDef:
    kind = raw["kind"]
    t = TypeDef(name=raw["name"], kind=kind, namespace=namespace, underlying=raw.get("underlying", "u8"),
                title=raw.get("title", ""), help=raw.get("help", ""), meta_name=raw.get("meta_name", ""),
                cpp=raw.get("cpp", ""), metadata=raw.get("metadata", True))
    for e in raw.get("entries", []):
        t.entries.append(Entry(value=e[0], name=e[1], help=e[2] if len(e) > 2 else ""))
    for m in raw.get("members", []):
        t.members.append(_param(m, 0x00))
    if kind == "union":
        for m in t.members:
            if m.when is None:
                raise TableError(f"{namespace}::{t.name}: union alternative '{m.name}' needs 'when'")
    return t


def _reply(cmd: Record, raw: dict, settings: bool) -> Record:
    params = []
    explicit_echo = any(p.get("echo") or p.get("index") or p.get("mask", 0) & MASK_ECHO for p in raw.get("params", []))
    for p in cmd.params:
        if p.echoed and not explicit_echo:
            copy = Param(**{**p.__dict__})
            copy.mask = p.reply_mask if p.reply_mask is not None else p.mask
            params.append(copy)
    if "params" in raw:
        params += [_param(p, 0x01) for p in raw["params"]]
    elif settings:
        for p in cmd.params:
            if p.name == "function" or p.echoed:
                continue
            copy = Param(**{**p.__dict__})
            copy.mask = MASK_IMPLIED if p.implied else 0x01
            params.append(copy)
    reply = Record(kind="reply", field=raw["field"], name=f"{cmd.name}::Response", title="response", help="",
                   functions=0, params=params, namespace=cmd.namespace, descriptor_set=cmd.descriptor_set,
                   command=cmd, internal=cmd.internal, overfull=raw.get("overfull", False),
                   custom=tuple(raw.get("custom", ())))
    return reply


def load_set(path: str) -> DescriptorSet:
    with open(path, "rb") as f:
        raw = tomllib.load(f)
    ns = raw["namespace"]
    s = DescriptorSet(number=raw["set"], namespace=ns, name=raw["name"], record=raw["record"],
                      source=os.path.relpath(path, os.path.dirname(os.path.dirname(TABLE_DIR))),
                      internal=raw.get("internal", False), full_record=raw.get("full_record", ""),
                      aliases=[tuple(a) for a in raw.get("aliases", [])],
                      metadata_only=raw.get("metadata_only", False))
    for t in raw.get("types", []):
        s.types.append(_typedef(t, ns))
    for c in raw.get("commands", []):
        functions = _functions(c.get("functions", "-"))
        settings = functions & MASK_ALL != 0
        params = []
        if settings:
            params.append(Param(name="function", type="FunctionSelector", mask=MASK_ALL,
                                help="Function selector: what the command does with the setting."))
        params += [_param(p, 0x01) for p in c.get("params", [])]
        rec = Record(kind="command", field=c["field"], name=c["name"], title=c["title"], help=c.get("help", ""),
                     functions=functions, params=params, namespace=ns, descriptor_set=s.number,
                     internal=c.get("internal", s.internal), custom=tuple(c.get("custom", ())),
                     extra_timeout=c.get("extra_timeout"), emulator=c.get("emulator", True),
                     overfull=c.get("overfull", False), metadata_only=c.get("metadata_only", s.metadata_only),
                     name_space=c.get("name_space", ""))
        if "reply" in c:
            rec.reply = _reply(rec, c["reply"], settings)
            rec.reply.metadata_only = rec.metadata_only
            rec.reply.name_space = rec.name_space
        s.commands.append(rec)
    for d in raw.get("data", []):
        params = [_param(p, 0x01) for p in d.get("params", [])]
        for p in params:
            # a data record copies a bool byte unchanged both ways
            if p.type == "bool" and "raw" not in [k for k in d.get("params", []) if k.get("name") == p.name][0]:
                p.raw = True
        rec = Record(kind="data", field=d["field"], name=d["name"], title=d["title"], help=d.get("help", ""),
                     functions=0, params=params, namespace=ns, internal=d.get("internal", s.internal),
                     descriptor_set=s.number, custom=tuple(d.get("custom", ())),
                     metadata_only=d.get("metadata_only", s.metadata_only), name_space=d.get("name_space", ""))
        s.data.append(rec)
    return s


def load_table(directory: str = TABLE_DIR, check_table: bool = True) -> Table:
    sets, shared = [], []
    for name in sorted(os.listdir(directory)):
        if not name.endswith(".toml"):
            continue
        path = os.path.join(directory, name)
        if name == "shared.toml":
            with open(path, "rb") as f:
                raw = tomllib.load(f)
            shared = [_typedef(t, "") for t in raw.get("types", [])]
        else:
            sets.append(load_set(path))
    sets.sort(key=lambda s: s.number)
    table = Table(sets=sets, shared_types=shared)
    for s in sets:
        for r in s.records:
            for p in r.params:
                kind, t = table.type_of(s.namespace, p) if p.type != "FunctionSelector" else ("fs", None)
                if kind == "named" and t.kind == "union":
                    for m in t.members:
                        _mark_union(table, s.namespace, m)
    if check_table:
        errors = check(table)
        if errors:
            raise TableError("definition table check failed:\n  " + "\n  ".join(errors))
    return table


def _mark_union(table: Table, ns: str, member: Param):
    kind, t = table.type_of(ns, member)
    if kind == "named" and t.kind == "struct":
        t.in_union = True


# ---------------------------------------------------------------- wire sizes

def fixed_size(table: Table, ns: str, p: Param) -> Optional[int]:
    """Wire bytes of one parameter when it has one fixed size, else None."""
    if p.implied:
        return 0
    if p.counter or p.open_count:
        return None
    if p.type in PRIMITIVES:
        return PRIMITIVES[p.type][1] * p.count
    if p.type in VECTORS:
        v = VECTORS[p.type]
        return PRIMITIVES[v[1]][1] * v[2] * p.count
    if p.type == "FunctionSelector":
        return 1
    t = table.find_type(ns, p.type)
    if t.kind in ("enum", "bitfield"):
        return PRIMITIVES[t.underlying][1] * p.count
    if t.kind == "union":
        return None
    total = 0
    for m in t.members:
        if m.when_param is not None:
            return None
        size = fixed_size(table, t.namespace or ns, m)
        if size is None:
            return None
        total += size
    return total * p.count


def max_size(table: Table, ns: str, p: Param) -> int:
    """Largest wire size of one parameter (arrays at capacity, largest alternative)."""
    if p.implied:
        return 0
    size = fixed_size(table, ns, Param(**{**p.__dict__, "counter": None, "open_count": None, "count": 1}))
    if size is None:
        t = table.find_type(ns, p.type)
        if t.kind == "union":
            size = max(max_size(table, t.namespace or ns, m) for m in t.members)
        else:
            size = 0
            done = set()
            for m in t.members:
                if m.name in done:
                    continue
                partners = [x for x in t.members if x.shares == m.name or m.shares == x.name]
                done.update(x.name for x in partners)
                size += max([max_size(table, t.namespace or ns, m)] +
                            [max_size(table, t.namespace or ns, x) for x in partners])
    if p.counter or p.open_count:
        return size * p.capacity
    return size * p.count


# ---------------------------------------------------------------- checks

def _fits(value: int, underlying: str) -> bool:
    bits = PRIMITIVES[underlying][1] * 8
    if underlying.startswith("s"):
        return -(1 << (bits - 1)) <= value < (1 << (bits - 1))
    return 0 <= value < (1 << bits)


def _check_params(table: Table, ns: str, owner: str, params: list, errors: list, in_struct: bool,
                  metadata_only: bool = False):
    names = [p.name for p in params]
    if len(set(names)) != len(names):
        errors.append(f"{owner}: duplicate parameter names {names}")
    for i, p in enumerate(params):
        where = f"{owner}.{p.name}"
        if p.type != "FunctionSelector":
            try:
                kind, t = table.type_of(ns, p)
            except TableError as e:
                errors.append(str(e))
                continue
        if p.counter:
            if p.capacity <= 0 and not metadata_only:
                errors.append(f"{where}: counted array without capacity")
            if p.counter not in names[:i]:
                errors.append(f"{where}: counter '{p.counter}' must be an earlier parameter")
            else:
                c = params[names.index(p.counter)]
                if c.type != "u8":
                    errors.append(f"{where}: counter '{p.counter}' must be u8")
                if c.mask != p.mask and not in_struct and not metadata_only:
                    errors.append(f"{where}: counter and array travel with different selectors")
            if p.capacity > 255:
                errors.append(f"{where}: capacity above what a u8 count can name")
        if p.open_count:
            if p.capacity <= 0:
                errors.append(f"{where}: open-ended array without capacity")
            if i + 1 >= len(params) or params[i + 1].name != p.open_count or not params[i + 1].implied:
                errors.append(f"{where}: open-ended array must be followed by its implied count '{p.open_count}'")
            elif params[i + 1].type != "u8":
                errors.append(f"{where}: implied count must be u8")
        if p.implied and not (i > 0 and params[i - 1].open_count == p.name):
            errors.append(f"{where}: implied count without its open-ended array before it")
        if p.selector:
            if p.selector not in names[:i]:
                errors.append(f"{where}: union selector '{p.selector}' must be an earlier parameter")
            if p.type == "FunctionSelector" or table.type_of(ns, p)[0] != "named" or \
                    table.type_of(ns, p)[1].kind != "union":
                errors.append(f"{where}: 'selector' given for a parameter that is not a union")
        elif p.type not in PRIMITIVES and p.type not in VECTORS and p.type != "FunctionSelector":
            t = table.find_type(ns, p.type)
            if t is not None and t.kind == "union":
                errors.append(f"{where}: union without 'selector'")
        if p.when_param is not None:
            if not in_struct:
                errors.append(f"{where}: conditions are for structure members")
            if p.when_param not in names[:i]:
                errors.append(f"{where}: condition on '{p.when_param}', which is not an earlier member")
        if p.shares is not None and p.shares not in names[:i]:
            errors.append(f"{where}: shares storage with unknown earlier member '{p.shares}'")
        if p.raw and p.type != "bool":
            errors.append(f"{where}: 'raw' is for bool parameters")


def check(table: Table) -> list:
    errors = []
    seen_sets = set()
    for s in table.sets:
        if s.number in seen_sets:
            errors.append(f"set 0x{s.number:02X} defined twice")
        seen_sets.add(s.number)
        type_names = [t.name for t in s.types]
        if len(set(type_names)) != len(type_names):
            errors.append(f"{s.namespace}: duplicate type names")
        for t in s.types + ([] if s is not table.sets[0] else table.shared_types):
            owner = f"{t.namespace or 'norv'}::{t.name}"
            if t.kind in ("enum", "bitfield"):
                if t.underlying not in UNDERLYING_TYPES:
                    errors.append(f"{owner}: underlying type {t.underlying} not one of {UNDERLYING_TYPES}")
                    continue
                names = [e.name for e in t.entries]
                if len(set(names)) != len(names):
                    errors.append(f"{owner}: duplicate entry names")
                for e in t.entries:
                    if not _fits(e.value, t.underlying):
                        errors.append(f"{owner}::{e.name}: value {e.value} does not fit {t.underlying}")
            elif t.kind in ("struct", "union"):
                _check_params(table, s.namespace, owner, t.members, errors, in_struct=True,
                              metadata_only=s.metadata_only)
            else:
                errors.append(f"{owner}: unknown kind '{t.kind}'")
        fields = {}
        for r in s.records:
            key = (r.field, r.kind)
            if not (0 < r.field <= 0xFF):
                errors.append(f"{r.qualified}: field descriptor 0x{r.field:02X} out of range")
            if r.kind == "command" and r.field >= 0x80:
                errors.append(f"{r.qualified}: command descriptor 0x{r.field:02X} has bit 7 set")
            if r.kind == "reply" and not (0x80 <= r.field <= 0xEF):
                errors.append(f"{r.qualified}: reply descriptor 0x{r.field:02X} outside 0x80-0xEF")
            if r.kind == "command" and key in fields:
                errors.append(f"{r.qualified}: field descriptor 0x{r.field:02X} used twice in set "
                              f"0x{s.number:02X}")
            fields[key] = r
            _check_params(table, s.namespace, r.qualified, r.params, errors, in_struct=False,
                          metadata_only=r.metadata_only)
            if r.is_settings and r.params[0].name != "function":
                errors.append(f"{r.qualified}: settings command must start with 'function'")
            for p in r.params[1:] if r.is_settings else r.params:
                if r.kind == "command" and not r.is_settings and p.mask not in (0x01, 0x81, MASK_IMPLIED):
                    errors.append(f"{r.qualified}.{p.name}: mask 0x{p.mask:02X} in an action command")
            # the largest encoding must fit one field
            try:
                biggest = sum(max_size(table, s.namespace, p) for p in r.params)
            except Exception as e:  # unknown types are reported above
                biggest = 0
            if (biggest > MAX_FIELD_PAYLOAD) != r.overfull and not r.metadata_only:
                errors.append(f"{r.qualified}: encodes to up to {biggest} bytes "
                              f"({'more' if biggest > MAX_FIELD_PAYLOAD else 'no more'} than a field holds) "
                              f"but overfull is {r.overfull}")
            if r.extra_timeout and r.extra_timeout not in [p.name for p in r.params]:
                errors.append(f"{r.qualified}: extra_timeout names no parameter")
        # replies sharing one descriptor must share one layout
        by_field = {}
        for c in s.commands:
            if c.reply:
                other = by_field.setdefault(c.reply.field, c.reply)
                if other is not c.reply and [p.type for p in other.params] != [p.type for p in c.reply.params]:
                    errors.append(f"{c.reply.qualified}: shares descriptor 0x{c.reply.field:02X} with "
                                  f"{other.qualified} but not its layout")
    return errors
