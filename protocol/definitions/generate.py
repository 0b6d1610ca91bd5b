#!/usr/bin/python3
"""Generates the message records, free command functions, metadata, emulator
settings profile and round-trip test cases from the definition table.

    generate.py            write the generated files into the repository
    generate.py --out DIR  write them below DIR instead (same relative paths)
    generate.py --verify   regenerate into a temporary folder and fail on any
                           difference with the checked-in files

The table is checked first (norv_table.check); a failed check writes nothing.
"""

from __future__ import annotations

import argparse
import filecmp
import json
import os
import re
import struct
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import norv_table as nt  # noqa: E402

REPO = os.path.dirname(os.path.dirname(nt.TABLE_DIR))
GENERATOR = "protocol/definitions/generate.py"
GEN_DIR = "protocol/generated"
TEST_DIR = "tests/protocol/definitions/generated"
# The base set's procedural form is hand-written: its internal commands are not table records.
PROCEDURAL_SETS = [("commands_tnv", "tnv")]


def banner(source: str, comment: str = "//") -> str:
    return f"{comment} generated from {source} by {GENERATOR} — do not edit\n"


def cstr(text: str) -> str:
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def lower_first(name: str) -> str:
    return name[0].lower() + name[1:]


# ====================================================================== types

class Emitter:
    def __init__(self, table: nt.Table):
        self.table = table

    # --- type helpers ---------------------------------------------------
    def kind(self, ns: str, p: nt.Param):
        if p.type == "FunctionSelector":
            return ("fs", None)
        return self.table.type_of(ns, p)

    def cpp_type(self, ns: str, p: nt.Param, qualified: bool = False) -> str:
        kind, t = self.kind(ns, p)
        if kind == "fs":
            return "FunctionSelector"
        if kind == "prim":
            return "uint8_t" if p.raw else nt.PRIMITIVES[t][0]
        if kind == "vector":
            return nt.VECTORS[t][0]
        if t.external:
            return t.cpp
        if t.namespace == ns and not qualified:
            return t.name
        return t.cpp_name

    def element_cpp(self, ns: str, p: nt.Param) -> str:
        """Element type of a vector parameter (float or double)."""
        return nt.VECTORS[p.type][1]

    def vector_len(self, p: nt.Param) -> int:
        return nt.VECTORS[p.type][2]

    def fixed_bytes(self, ns: str, p: nt.Param) -> int:
        size = nt.fixed_size(self.table, ns, p)
        assert size is not None, p
        return size

    # --- declarations ---------------------------------------------------
    def member_decl(self, ns: str, p: nt.Param, init: bool) -> str:
        ctype = self.cpp_type(ns, p)
        dims = ""
        if p.counter or p.open_count:
            dims = f"[{p.capacity}]"
        elif p.count > 1:
            dims = f"[{p.count}]"
        return f"{ctype} {p.name}{dims}{' = {}' if init else ''};"

    def members(self, ns: str, params: list, indent: str, init: bool) -> list:
        out = []
        emitted = set()
        for p in params:
            if p.name in emitted:
                continue
            partners = [x for x in params if x.shares == p.name]
            if partners:
                # members laid over one another on the wire share storage
                out.append(f"{indent}union")
                out.append(f"{indent}{{")
                out.append(f"{indent}    {self.member_decl(ns, p, init)}")
                for x in partners:
                    out.append(f"{indent}    {self.member_decl(ns, x, False)}")
                    emitted.add(x.name)
                out.append(f"{indent}}};")
            else:
                out.append(f"{indent}{self.member_decl(ns, p, init)}")
            emitted.add(p.name)
        return out

    def nested_types(self, s: nt.DescriptorSet, prefix: str, indent: str) -> list:
        out = []
        depth = prefix.count("::") + 1 if prefix else 0
        for t in s.types:
            parts = t.name.split("::")
            if len(parts) != depth + 1 or "::".join(parts[:-1]) != prefix:
                continue
            out += self.type_decl(s, t, indent)
            out.append("")
        return out

    def type_decl(self, s: nt.DescriptorSet, t: nt.TypeDef, indent: str) -> list:
        out = []
        ns = s.namespace
        if t.help:
            out.append(f"{indent}// {t.help}")
        if t.kind == "enum":
            out.append(f"{indent}enum class {t.short} : {nt.PRIMITIVES[t.underlying][0]}")
            out.append(f"{indent}{{")
            for e in t.entries:
                out.append(f"{indent}    {e.name} = {self.literal(e.value, t.underlying)},")
            out.append(f"{indent}}};")
        elif t.kind == "bitfield":
            u = nt.PRIMITIVES[t.underlying][0]
            out.append(f"{indent}struct {t.short}")
            out.append(f"{indent}{{")
            for e in t.entries:
                out.append(f"{indent}    static constexpr {u} {e.name.upper()} = {self.literal(e.value, t.underlying)};")
            out.append(f"{indent}")
            out.append(f"{indent}    {u} value = 0;")
            out.append(f"{indent}")
            out.append(f"{indent}    constexpr {t.short}() = default;")
            out.append(f"{indent}    constexpr {t.short}({u} bits) : value(bits) {{}}")
            out.append(f"{indent}    constexpr operator {u}() const {{ return value; }}")
            out.append(f"{indent}    constexpr bool isSet({u} mask) const {{ return (value & mask) == mask; }}")
            out.append(f"{indent}    void insert(velmora::Serializer& serializer) const {{ serializer.insert(value); }}")
            out.append(f"{indent}    void extract(velmora::Serializer& serializer) {{ serializer.extract(value); }}")
            out.append(f"{indent}}};")
        elif t.kind == "struct":
            out.append(f"{indent}struct {t.short}")
            out.append(f"{indent}{{")
            inner = self.nested_types(s, t.name, indent + "    ")
            out += inner
            out += self.members(ns, t.members, indent + "    ", init=not t.in_union)
            out.append(f"{indent}")
            out.append(f"{indent}    void insert(velmora::Serializer& serializer) const;")
            out.append(f"{indent}    void extract(velmora::Serializer& serializer);")
            out.append(f"{indent}}};")
        elif t.kind == "union":
            out.append(f"{indent}union {t.short}")
            out.append(f"{indent}{{")
            for m in t.members:
                out.append(f"{indent}    {self.member_decl(ns, m, False)}")
            out.append(f"{indent}}};")
        return out

    @staticmethod
    def literal(value: int, underlying: str) -> str:
        if underlying.startswith("s"):
            return str(value)
        width = nt.PRIMITIVES[underlying][1] * 2
        return f"0x{value:0{width}X}"

    def record_decl(self, s: nt.DescriptorSet, r: nt.Record, indent: str) -> list:
        out = []
        title = f"{indent}// {r.title}" if r.kind != "reply" else f"{indent}// Reply of {r.command.short}"
        out.append(title + (f": {r.help}" if r.help else ""))
        out.append(f"{indent}struct {r.short}")
        out.append(f"{indent}{{")
        i2 = indent + "    "
        out.append(f"{i2}static constexpr uint8_t             DESCRIPTOR_SET   = 0x{s.number:02X};")
        out.append(f"{i2}static constexpr uint8_t             FIELD_DESCRIPTOR = 0x{r.field:02X};")
        out.append(f"{i2}static constexpr CompositeDescriptor DESCRIPTOR       = {{DESCRIPTOR_SET, FIELD_DESCRIPTOR}};")
        out.append("")
        out += self.nested_types(s, r.name, i2)
        out += self.members(s.namespace, r.params, i2, init=True)
        if r.params:
            out.append("")
        out.append(f"{i2}void insert(velmora::Serializer& serializer) const;")
        out.append(f"{i2}void extract(velmora::Serializer& serializer);")
        if r.reply:
            out.append("")
            out += self.record_decl(s, r.reply, i2)
        out.append(f"{indent}}};")
        return out

    # --- insert / extract -----------------------------------------------
    def io_lines(self, ns: str, params: list, direction: str, indent: str, settings: bool,
                 struct_members: bool = False) -> list:
        out = []
        counters = {p.counter: p for p in params if p.counter}
        positions = {p.name: p for p in params}
        for p in params:
            if p.name == "function" and settings:
                out.append(f"{indent}serializer.{direction}(function);")
                continue
            if p.implied:
                continue
            body = self.value_io(ns, p, params, direction, counters)
            cond = None
            if settings and (p.mask & nt.MASK_ALL) != nt.MASK_ALL:
                cond = f"detail::selectorIn(function, 0x{p.mask & nt.MASK_ALL:02X})"
            if p.when_param is not None:
                cond = f"static_cast<uint32_t>({p.when_param}) == {p.when_value}u"
            if cond:
                out.append(f"{indent}if({cond})")
                if len(body) == 1:
                    out.append(f"{indent}    {body[0]}")
                else:
                    out.append(f"{indent}{{")
                    out += [f"{indent}    {b}" for b in body]
                    out.append(f"{indent}}}")
            else:
                out += [f"{indent}{b}" for b in body]
        return out

    def value_io(self, ns: str, p: nt.Param, params: list, direction: str, counters: dict) -> list:
        kind, t = self.kind(ns, p)
        if p.name in counters and direction == "extract":
            return [f"serializer.extractCount({p.name}, {counters[p.name].capacity});"]
        if p.counter:
            if direction == "insert":
                # a count beyond the array would read past it: fail instead
                return [f"if({p.counter} > {p.capacity})",
                        "    serializer.invalidate();",
                        "else",
                        f"    serializer.insert({p.name}, {p.counter});"]
            return [f"serializer.extract({p.name}, {p.counter});"]
        if p.open_count:
            c = p.open_count
            if direction == "insert":
                return [f"if({c} > {p.capacity})",
                        "    serializer.invalidate();",
                        "else",
                        f"    serializer.insert({p.name}, {c});"]
            return [f"{c} = 0;",
                    f"while(serializer.remaining() > 0 && {c} < {p.capacity})",
                    f"    serializer.extract({p.name}[{c}++]);"]
        if kind == "named" and t.kind == "union":
            lines = [f"switch(static_cast<uint32_t>({p.selector}))", "{"]
            for m in t.members:
                lines.append(f"    case {m.when}u:")
                lines.append(f"        serializer.{direction}({p.name}.{m.name});")
                lines.append("        break;")
            lines += ["    default:", "        break; // no alternative: nothing follows", "}"]
            return lines
        return [f"serializer.{direction}({p.name});"]

    # --- free functions -------------------------------------------------
    def input_args(self, ns: str, params: list, qualified: bool = False) -> list:
        args = []
        for p in params:
            kind, t = self.kind(ns, p)
            if p.name == "function":
                continue
            if p.implied:
                args.append(f"uint8_t {p.name}")
            elif p.counter or p.open_count or p.count > 1:
                args.append(f"const {self.cpp_type(ns, p, qualified)}* {p.name}")
            elif kind == "vector":
                args.append(f"const {self.element_cpp(ns, p)}* {p.name}")
            elif kind == "named" and t.kind in ("struct", "union"):
                args.append(f"const {self.cpp_type(ns, p, qualified)}& {p.name}")
            else:
                args.append(f"{self.cpp_type(ns, p, qualified)} {p.name}")
        return args

    def output_args(self, ns: str, reply: nt.Record, qualified: bool = False) -> list:
        args = []
        counters = {p.counter for p in reply.params if p.counter}
        for p in reply.params:
            kind, t = self.kind(ns, p)
            if p.echoed:
                continue
            name = f"{p.name}Out"
            if p.name in counters:
                args += [f"uint8_t* {name}", f"uint8_t {name}Max"]
            elif p.implied:
                args.append(f"uint8_t* {name}")
            elif p.open_count:
                args += [f"{self.cpp_type(ns, p, qualified)}* {name}", f"uint64_t {name}Max"]
            elif kind == "vector":
                args.append(f"{self.element_cpp(ns, p)}* {name}")
            else:
                args.append(f"{self.cpp_type(ns, p, qualified)}* {name}")
        return args

    def fill_command(self, ns: str, r: nt.Record, params: list, selector: str | None) -> list:
        out = [f"    {r.short} command;"]
        if selector:
            out.append(f"    command.function = FunctionSelector::{selector};")
        for p in params:
            kind, t = self.kind(ns, p)
            if p.name == "function":
                continue
            if p.counter or p.open_count:
                count = p.counter or p.open_count
                out.append(f"    if({count} > {p.capacity})")
                out.append(f"        return detail::refuseRecord(__func__, {r.short}::DESCRIPTOR_SET, "
                           f"{r.short}::FIELD_DESCRIPTOR);")
                out.append(f"    for(size_t i = 0; i < {count}; ++i)")
                out.append(f"        command.{p.name}[i] = {p.name}[i];")
            elif p.count > 1:
                out.append(f"    for(size_t i = 0; i < {p.count}; ++i)")
                out.append(f"        command.{p.name}[i] = {p.name}[i];")
            elif kind == "vector":
                out.append(f"    for(size_t i = 0; i < {self.vector_len(p)}; ++i)")
                out.append(f"        command.{p.name}[i] = {p.name}[i];")
            else:
                out.append(f"    command.{p.name} = {p.name};")
        return out

    def decode_reply(self, ns: str, reply: nt.Record) -> list:
        out = ["    velmora::Serializer deserializer(responseBuffer, responseLength);"]
        counters = {p.counter: p for p in reply.params if p.counter}
        for p in reply.params:
            kind, t = self.kind(ns, p)
            name = f"{p.name}Out"
            if p.echoed:
                out.append(f"    deserializer.getPtrAndAdvance({self.fixed_bytes(ns, p)}); // echo of {p.name}, not compared")
            elif p.name in counters:
                out.append(f"    deserializer.extractCount(*{name}, {name}Max);")
            elif p.counter:
                out.append(f"    deserializer.extract({name}, *{p.counter}Out);")
            elif p.open_count:
                c = f"*{p.open_count}Out"
                out.append(f"    {c} = 0;")
                out.append(f"    while(deserializer.remaining() > 0 && {c} < {name}Max && {c} < 255)")
                out.append(f"        deserializer.extract({name}[({c})++]);")
            elif p.implied:
                continue
            elif kind == "vector":
                out.append(f"    deserializer.extract({name}, {self.vector_len(p)});")
            elif p.count > 1:
                out.append(f"    deserializer.extract({name}, {p.count});")
            elif kind == "named" and t.kind == "union":
                sel = [x for x in reply.params if x.name == p.selector][0]
                out.append(f"    switch(static_cast<uint32_t>(*{sel.name}Out))")
                out.append("    {")
                for m in t.members:
                    out.append(f"        case {m.when}u:")
                    out.append(f"            deserializer.extract({name}->{m.name});")
                    out.append("            break;")
                out.append("        default:")
                out.append("            break;")
                out.append("    }")
            else:
                out.append(f"    deserializer.extract(*{name});")
        out.append("    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);")
        return out

    def functions(self, s: nt.DescriptorSet, r: nt.Record, qualified: bool = False):
        """[(declaration, body lines or None when hand-written)]"""
        ns = s.namespace
        q = qualified
        fns = []
        dev = "C::norv_interface& device"
        timeout = f", {r.extra_timeout}" if r.extra_timeout else ""
        if r.is_settings:
            for sel in (1, 2, 3, 4, 5):
                if not r.supports(sel):
                    continue
                selname = nt.SELECTOR_NAMES[sel]
                fname = selname.lower() + r.short
                params = [p for p in r.params[1:] if p.mask & (1 << (sel - 1)) or (p.mask & 0x1F) == 0x1F]
                args = [dev] + self.input_args(ns, params, q)
                custom = "read" in r.custom and sel == 2
                if sel == 2 and r.reply:
                    args += self.output_args(ns, r.reply, q)
                decl = f"CmdResult {fname}({', '.join(args)})"
                if custom:
                    fns.append((decl, None))
                    continue
                body = self.fill_command(ns, r, params, selname)
                if sel == 2 and r.reply:
                    body += self.query_lines(r)
                    body += self.decode_reply(ns, r.reply)
                else:
                    body.append(f"    return detail::sendRecord(device, command{timeout});")
                fns.append((decl, body))
        else:
            fname = lower_first(r.short)
            args = [dev] + self.input_args(ns, r.params, q)
            if r.reply:
                args += self.output_args(ns, r.reply, q)
            decl = f"CmdResult {fname}({', '.join(args)})"
            if "function" in r.custom:
                return [(decl, None)]
            body = self.fill_command(ns, r, r.params, None)
            if r.reply:
                body += self.query_lines(r)
                body += self.decode_reply(ns, r.reply)
            else:
                body.append(f"    return detail::sendRecord(device, command{timeout});")
            fns.append((decl, body))
        return fns

    def query_lines(self, r: nt.Record) -> list:
        timeout = f", {r.extra_timeout}" if r.extra_timeout else ""
        return [f"    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];",
                f"    uint8_t   responseLength = sizeof(responseBuffer);",
                f"    CmdResult result = detail::queryRecord(device, command, {r.short}::Response::FIELD_DESCRIPTOR, "
                f"responseBuffer, &responseLength{timeout});",
                "    if(result != CmdResult::ACK_OK)",
                "        return result;"]

    # --- files ------------------------------------------------------------
    def records_header(self, s: nt.DescriptorSet) -> str:
        out = [banner(s.source).rstrip(), f"// Records of descriptor set 0x{s.number:02X} ({s.name}).", "#pragma once", "",
               "#include <cstddef>", "#include <cstdint>", "", '#include "protocol/norv_records.h"', "",
               f"namespace norv {{", f"namespace {s.namespace} {{", ""]
        out += self.nested_types(s, "", "")
        for r in s.typed:
            out += self.record_decl(s, r, "")
            out.append("")
        for r in s.typed_commands:
            for decl, _ in self.functions(s, r):
                out.append(decl + ";")
        out += ["", f"}} // namespace {s.namespace}", "} // namespace norv", ""]
        return "\n".join(out)

    def records_source(self, s: nt.DescriptorSet) -> str:
        ns = s.namespace
        out = [banner(s.source).rstrip(), f'#include "protocol/generated/{ns}.h"', "", "namespace norv {",
               f"namespace {ns} {{", ""]
        for t in s.types:
            if t.kind != "struct" or t.external:
                continue
            for direction in ("insert", "extract"):
                const = " const" if direction == "insert" else ""
                out.append(f"void {t.name}::{direction}(velmora::Serializer& serializer){const}")
                out.append("{")
                out += self.io_lines(ns, t.members, direction, "    ", False, struct_members=True)
                out.append("}")
                out.append("")
        for r in s.typed:
            for rec in [r] + ([r.reply] if r.reply else []):
                for direction in ("insert", "extract"):
                    if direction in rec.custom:
                        continue
                    const = " const" if direction == "insert" else ""
                    out.append(f"void {rec.name}::{direction}(velmora::Serializer& serializer){const}")
                    out.append("{")
                    lines = self.io_lines(ns, rec.params, direction, "    ", rec.is_settings)
                    if not lines:
                        out.append("    (void)serializer;")
                    out += lines
                    out.append("}")
                    out.append("")
        for r in s.typed_commands:
            for decl, body in self.functions(s, r):
                if body is None:
                    continue
                out.append(decl)
                out.append("{")
                out += body
                out.append("}")
                out.append("")
        out += [f"}} // namespace {ns}", "} // namespace norv", ""]
        return "\n".join(out)

    # --- procedural form ----------------------------------------------------
    @staticmethod
    def snake(name: str) -> str:
        return re.sub(r"(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])|(?<=[A-Za-z])(?=[0-9])|(?<=[0-9])(?=[A-Za-z])",
                      "_", name).lower()

    def procedural_records(self, s: nt.DescriptorSet, prefix: str) -> list:
        """(alias, qualified C++ record) of every record and of the structs nested in them."""
        out = []
        nested = [t for t in s.types if t.kind == "struct" and not t.external and "::" in t.name]
        for r in s.typed:
            base = f"norv_{prefix}_{self.snake(r.short)}"
            out.append((f"{base}_command", f"norv::{s.namespace}::{r.short}"))
            if r.reply:
                out.append((f"{base}_response", f"norv::{s.namespace}::{r.short}::Response"))
            for t in nested:
                if t.name.startswith(r.short + "::"):
                    rest = "_".join(self.snake(x) for x in t.name.split("::")[1:])
                    out.append((f"{base}_command_{rest}", f"norv::{s.namespace}::{t.name}"))
        return out

    def procedural_functions(self, s: nt.DescriptorSet, prefix: str) -> list:
        """(declaration, call) of every sending function: the free command function with the
        interface as a pointer and struct arguments by pointer."""
        out = []
        for r in s.typed_commands:
            for decl, _ in self.functions(s, r, qualified=True):
                head, args = decl[:-1].split("(", 1)
                fname = head.split()[-1]
                c_args, call = ["norv_interface* device"], ["*device"]
                for a in args.split(", ")[1:]:
                    name = a.split()[-1]
                    if a.endswith(f"& {name}"):
                        c_args.append(a[:-len(f"& {name}")] + f"* {name}")
                        call.append(f"*{name}")
                    else:
                        c_args.append(a)
                        call.append(name)
                out.append((f"norv::CmdResult norv_{prefix}_{self.snake(fname)}({', '.join(c_args)})",
                            f"norv::{s.namespace}::{fname}({', '.join(call)})"))
        return out

    def procedural_header(self, s: nt.DescriptorSet, prefix: str) -> str:
        out = [banner(s.source).rstrip(),
               f"// Procedural form of descriptor set 0x{s.number:02X} ({s.name}): the records under",
               f"// norv_{prefix}_<command>_command / _response names with their writers and readers,",
               "// and one sending function per command and selector. See protocol/norv_procedural.h.",
               "#pragma once", "", '#include "protocol/norv_procedural.h"', "", "// --- records ---"]
        for alias, record in self.procedural_records(s, prefix):
            out.append(f"using {alias} = {record};")
            out.append(f"void insert_{alias}(velmora_serializer* serializer, const {alias}* record);")
            out.append(f"void extract_{alias}(velmora_serializer* serializer, {alias}* record);")
        out += ["", "// --- sending functions ---"]
        out += [decl + ";" for decl, _ in self.procedural_functions(s, prefix)]
        out.append("")
        return "\n".join(out)

    def procedural_source(self, s: nt.DescriptorSet, prefix: str, header: str) -> str:
        out = [banner(s.source).rstrip(), f'#include "{header}"', "",
               "using norv::procedural_detail::extractRecord;", "using norv::procedural_detail::insertRecord;", ""]
        for alias, _ in self.procedural_records(s, prefix):
            out.append(f"void insert_{alias}(velmora_serializer* serializer, const {alias}* record) "
                       "{ insertRecord(serializer, *record); }")
            out.append(f"void extract_{alias}(velmora_serializer* serializer, {alias}* record) "
                       "{ extractRecord(serializer, *record); }")
        for decl, call in self.procedural_functions(s, prefix):
            out += ["", decl, "{", f"    return {call};", "}"]
        out.append("")
        return "\n".join(out)


    # --- metadata ---------------------------------------------------------
    def cpp_record_type(self, ns: str, name: str) -> str:
        return f"{ns}::{name}" if ns else name

    def type_meta_ref(self, ns: str, p: nt.Param):
        """(typeCode, typeInfo expression)"""
        kind, t = self.kind(ns, p)
        if kind == "fs":
            return nt.TYPE_ENUM, "&MetadataFor<FunctionSelector>::value"
        if kind == "prim":
            return nt.PRIMITIVES[t][2], "nullptr"
        if kind == "vector":
            return nt.TYPE_STRUCT, f"&MetadataFor<{nt.VECTORS[t][0]}>::value"
        code = {"enum": nt.TYPE_ENUM, "bitfield": nt.TYPE_BITFIELD, "struct": nt.TYPE_STRUCT,
                "union": nt.TYPE_UNION}[t.kind]
        return code, self.type_info_ref(t)

    def meta_type_name(self, t: nt.TypeDef) -> str:
        if t.external:
            return t.cpp
        return f"{t.namespace}::{t.name}" if t.namespace else t.name

    def local_set(self, ns: str) -> bool:
        return any(s.namespace == ns and s.metadata_only for s in self.table.sets)

    @staticmethod
    def local_name(prefix: str, name: str) -> str:
        return prefix + name.replace("::", "_")

    def type_info_ref(self, t: nt.TypeDef) -> str:
        if not t.external and t.namespace and self.local_set(t.namespace):
            return "&" + self.local_name("T_", t.name)
        return f"&MetadataFor<{self.meta_type_name(t)}>::value"

    def field_info_ref(self, s: nt.DescriptorSet, r: nt.Record) -> str:
        if r.metadata_only:
            return "&" + self.local_name("F_", r.qualified)
        return f"&MetadataFor<{s.namespace}::{r.name}>::value"

    def param_infos(self, ns: str, params: list, union_positions: dict) -> list:
        listed = [p for p in params if p.name != "function"]
        pos = {p.name: i + 1 for i, p in enumerate(listed)}
        out = []
        for p in params:
            code, info = self.type_meta_ref(ns, p)
            accessor = "&accessFunctionSelector" if p.name == "function" else "nullptr"
            if p.meta_count is not None:
                count = p.meta_count
            elif p.counter or p.open_count:
                count = p.capacity
            else:
                count = p.count
            counter = pos.get(p.counter or p.open_count or "", 0)
            ckind, cparam, cvalue = 0, 0, 0
            if p.when_param is not None:
                ckind, cparam, cvalue = 1, pos[p.when_param], p.when_value
            elif p.when is not None:
                ckind, cparam, cvalue = 1, union_positions.get(id(p), 0), p.when
            out.append(f"    {{{cstr(p.name)}, {cstr(p.help)}, {code}, {info}, {accessor}, 0x{p.mask:02X}, {count}, "
                       f"{counter}, {ckind}, {cparam}, {cvalue}}},")
        return out

    def union_positions(self, s: nt.DescriptorSet) -> dict:
        """Position of each union's selector among the union's siblings, per alternative."""
        result = {}
        seen = {}
        for r in s.records:
            listed = [p for p in r.params if p.name != "function"]
            for p in listed:
                kind, t = self.kind(s.namespace, p)
                if kind == "named" and t.kind == "union":
                    position = [x.name for x in listed].index(p.selector) + 1
                    if seen.setdefault(t.name, position) != position:
                        raise nt.TableError(f"union {t.name}: selector at different positions in its uses")
                    for m in t.members:
                        result[id(m)] = position
        return result

    def set_records(self, s: nt.DescriptorSet) -> list:
        """(C++ record name, set number, display name, fields) of every set record of s."""
        everything = s.records
        public = [r for r in everything if not r.internal]
        result = []
        if s.internal:
            result.append((s.record, s.number, s.name, everything))
        else:
            result.append((s.record, s.number, s.name, public))
            if len(public) != len(everything):
                if not s.full_record:
                    raise nt.TableError(f"{s.namespace}: internal fields need a 'full_record'")
                result.append((s.full_record, s.number, s.name, everything))
        for number, record, name in s.aliases:
            result.append((record, number, name, result[0][3]))
        return result

    def metadata_header(self, s: nt.DescriptorSet, shared: bool = False) -> str:
        ns = s.namespace
        src = s.source
        includes = ['#include "protocol/norv_definitions.h"']
        if not shared and not s.metadata_only:
            includes.append(f'#include "protocol/generated/{ns}.h"')
        includes.append('#include "protocol/generated/shared_metadata.h"')
        out = [banner(src).rstrip(), "#pragma once", ""] + includes + ["", "namespace norv {",
               "namespace metadata {", ""]
        if s.metadata_only:
            out.append(f"// Set 0x{s.number:02X} exists only as metadata: no records, only its set record.")
        else:
            for t in s.types:
                if not t.metadata:
                    continue
                name = self.meta_type_name(t)
                if t.kind in ("enum", "bitfield"):
                    info = "EnumInfo" if t.kind == "enum" else "BitfieldInfo"
                    out += ["template<>", f"struct MetadataFor<{name}>", "{",
                            f"    static const {info}                 value;",
                            f"    static const EnumInfo::Entry entries[{len(t.entries)}];", "};"]
                else:
                    out += ["template<>", f"struct MetadataFor<{name}>", "{", "    static const StructInfo    value;",
                            f"    static const ParameterInfo parameters[{len(t.members)}];", "};"]
            for r in s.records:
                if r.metadata_only:
                    continue
                out += ["template<>", f"struct MetadataFor<{ns}::{r.name}>", "{", "    static const FieldInfo     value;"]
                if r.params:
                    out.append(f"    static const ParameterInfo parameters[{len(r.params)}];")
                out.append("};")
        if not shared:
            for record, _, _, _ in self.set_records(s):
                out.append(f"extern const DescriptorSetInfo {record};")
        out += ["", "} // namespace metadata", "} // namespace norv", ""]
        return "\n".join(out)

    def metadata_source(self, s: nt.DescriptorSet, shared: bool = False) -> str:
        ns = s.namespace
        local = s.metadata_only
        out = [banner(s.source).rstrip(), f'#include "protocol/generated/{ns or "shared"}_metadata.h"', ""]
        out += ["namespace norv {", "namespace metadata {", ""]
        local_records = [r for r in s.records if r.metadata_only]
        if local or local_records:
            # Internal linkage; declared first because records point at each other.
            out.append("namespace {")
            for t in s.types if local else []:
                kind = {"enum": "EnumInfo", "bitfield": "BitfieldInfo"}.get(t.kind, "StructInfo")
                out.append(f"extern const {kind} {self.local_name('T_', t.name)};")
            for r in local_records:
                out.append(f"extern const FieldInfo {self.local_name('F_', r.qualified)};")
            out += ["} // namespace", ""]
        if local:
            out.append("namespace {")
        upos = self.union_positions(s) if not shared else {}
        for t in s.types:
            if not t.metadata:
                continue
            name = self.meta_type_name(t)
            tns = t.namespace or s.namespace
            mname = t.meta_name or t.short
            if local:
                value, items = self.local_name("T_", t.name), self.local_name("T_", t.name) + "_items"
            else:
                value, items = f"MetadataFor<{name}>::value", None
            if t.kind in ("enum", "bitfield"):
                info = "EnumInfo" if t.kind == "enum" else "BitfieldInfo"
                arr = items or f"MetadataFor<{name}>::entries"
                out.append(f"const EnumInfo::Entry {arr}[{len(t.entries)}] = {{")
                for e in t.entries:
                    out.append(f"    {{0x{e.value & 0xFFFFFFFF:X}u, {cstr(e.name)}, {cstr(e.help)}}},")
                out.append("};")
                out.append(f"const {info} {value} = {{{cstr(mname)}, {cstr(t.help)}, "
                           f"{nt.PRIMITIVES[t.underlying][2]}, {{{len(t.entries)}, {items or 'entries'}}}}};")
            else:
                arr = items or f"MetadataFor<{name}>::parameters"
                out.append(f"const ParameterInfo {arr}[{len(t.members)}] = {{")
                out += self.param_infos(tns, t.members, upos)
                out.append("};")
                out.append(f"const StructInfo {value} = {{{cstr(mname)}, "
                           f"{cstr(t.title or mname)}, {cstr(t.help)}, {{{len(t.members)}, {items or 'parameters'}}}}};")
            out.append("")
        for r in s.records:
            full = r.qualified
            value = self.field_info_ref(s, r)[1:]
            params = "{0, nullptr}"
            if r.metadata_only and not local:
                out.append("namespace {")
            if r.params:
                arr = value + "_parameters" if r.metadata_only else f"MetadataFor<{full}>::parameters"
                out.append(f"const ParameterInfo {arr}[{len(r.params)}] = {{")
                out += self.param_infos(ns, r.params, upos)
                out.append("};")
                params = f"{{{len(r.params)}, {arr if r.metadata_only else 'parameters'}}}"
            response = self.field_info_ref(s, r.reply) if r.reply else "nullptr"
            functions = r.functions | (0x80 if r.internal else 0)
            out.append(f"const FieldInfo {value} = {{")
            out.append(f"    {{{cstr(full)}, {cstr(r.title)}, {cstr(r.help)}, {params}}},")
            out.append(f"    {{0x{s.number:02X}, 0x{r.field:02X}}}, 0x{functions:02X}, {response}}};")
            if r.metadata_only and not local:
                out.append("} // namespace")
            out.append("")
        if local:
            out += ["} // namespace", ""]
        if not shared:
            emitted = {}
            for record, number, name, fields in self.set_records(s):
                key = tuple(id(r) for r in fields)
                if key not in emitted:
                    arr = f"{record}_FIELDS"
                    emitted[key] = arr
                    out.append(f"static const FieldInfo* const {arr}[{len(fields)}] = {{")
                    for r in fields:
                        out.append(f"    {self.field_info_ref(s, r)},")
                    out.append("};")
                out.append(f"const DescriptorSetInfo {record} = {{0x{number:02X}, {cstr(name)}, "
                           f"{{{len(fields)}, {emitted[key]}}}}};")
            out.append("")
        out += ["} // namespace metadata", "} // namespace norv", ""]
        return "\n".join(out)

    # The two lists in the devices' own order.
    ALL_ORDER = ["COMMANDS_BASE", "COMMANDS_TNV", "COMMANDS_FILTER", "COMMANDS_GNSS", "COMMANDS_RTK", "COMMANDS_AIDING",
                 "COMMANDS_SYSTEM", "DATA_SENSOR", "DATA_GNSS", "DATA_FILTER", "DATA_GNSS1", "DATA_GNSS2", "DATA_GNSS3",
                 "DATA_GNSS4", "DATA_GNSS5", "DATA_SYSTEM", "DATA_SHARED"]
    FULL_ORDER = ["FULL_COMMANDS_BASE", "FULL_COMMANDS_TNV", "COMMANDS_FILTER", "FULL_COMMANDS_GNSS", "COMMANDS_RTK",
                  "FULL_COMMANDS_CAN", "COMMANDS_AIDING", "FULL_COMMANDS_CALIBRATION", "FULL_COMMANDS_TANDREL",
                  "FULL_COMMANDS_HIL", "FULL_COMMANDS_BOOTLOADER", "COMMANDS_SYSTEM", "FULL_COMMANDS_DEBUG",
                  "FULL_COMMANDS_PRODUCTION_TEST", "DATA_SENSOR", "DATA_GNSS", "DATA_FILTER", "DATA_GNSS1",
                  "DATA_GNSS2", "DATA_GNSS3", "DATA_GNSS4", "DATA_GNSS5", "DATA_SYSTEM", "FULL_DATA_CALIBRATION",
                  "FULL_DATA_TANDREL", "FULL_DATA_DIAGNOSTICS", "DATA_SHARED"]

    def set_numbers(self) -> str:
        """The number of every descriptor set by its record's name, for code that names a set."""
        numbers = {}
        for s in self.table.sets:
            for record, number, _, _ in self.set_records(s):
                numbers[record[len("FULL_"):] if record.startswith("FULL_") else record] = number
        out = [banner("protocol/definitions").rstrip(), "// The number of every descriptor set, by the name of its set record.",
               "#pragma once", "", "#include <cstdint>", "", "namespace norv {", "namespace sets {", ""]
        width = max(len(r) for r in numbers)
        for record, number in sorted(numbers.items(), key=lambda kv: (kv[1], kv[0])):
            out.append(f"inline constexpr uint8_t {record.ljust(width)} = 0x{number:02X};")
        out += ["", "} // namespace sets", "} // namespace norv", ""]
        return "\n".join(out)

    def descriptor_sets(self) -> tuple:
        sources = ", ".join(os.path.basename(s.source) for s in self.table.sets)
        src = f"protocol/definitions ({sources})"
        records = {}
        for s in self.table.sets:
            for record, _, _, _ in self.set_records(s):
                records[record] = s
        # a set without internal fields stands in the full list through its public record
        full_order = [r if r in records else r.replace("FULL_", "", 1) for r in self.FULL_ORDER]
        all_order = [r for r in self.ALL_ORDER if r in records]
        full_order = [r for r in full_order if r in records]
        missing = set(records) - set(full_order) - set(all_order)
        if missing:
            raise nt.TableError(f"set records in neither list: {sorted(missing)}")
        h = [banner(src).rstrip(), "// The set records and the two set lists of the message metadata.", "#pragma once",
             "", "namespace norv {", "namespace metadata {", ""]
        for record in records:
            h.append(f"extern const DescriptorSetInfo {record};")
        h += ["", "// The public sets.", "extern const DescriptorSetList ALL_DESCRIPTOR_SETS;",
              "// Every set, public and internal.", "extern const DescriptorSetList FULL_DESCRIPTOR_SETS;", "",
              "} // namespace metadata", "} // namespace norv", ""]
        c = [banner(src).rstrip(), '#include "protocol/norv_definitions.h"', ""]
        for s in self.table.sets:
            c.append(f'#include "protocol/generated/{s.namespace}_metadata.h"')
        c += ["", "namespace norv {", "namespace metadata {", ""]
        c.append(f"static const DescriptorSetInfo* const ALL_SETS[{len(all_order)}] = {{")
        c += [f"    &{r}," for r in all_order]
        c.append("};")
        c.append(f"static const DescriptorSetInfo* const FULL_SETS[{len(full_order)}] = {{")
        c += [f"    &{r}," for r in full_order]
        c.append("};")
        c += [f"const DescriptorSetList ALL_DESCRIPTOR_SETS  = {{{len(all_order)}, ALL_SETS}};",
              f"const DescriptorSetList FULL_DESCRIPTOR_SETS = {{{len(full_order)}, FULL_SETS}};", "",
              "} // namespace metadata", "} // namespace norv", ""]
        return "\n".join(h), "\n".join(c)


# ============================================================ emulator profile

def emulator_profile(table: nt.Table) -> str:
    """Settings store of the test emulator: what READ answers after WRITE."""
    commands = []
    for s in table.sets:
        if s.metadata_only or s.number > 0x7F:
            continue  # the emulator's store serves the command sets 0x01 to 0x7F
        for r in s.typed_commands:
            if not r.is_settings or not r.emulator:
                continue
            key = sum(nt.fixed_size(table, s.namespace, p) for p in r.params[1:]
                      if p.echoed and p.mask & 0x02)
            entry = {"set": s.number, "field": r.field, "reply": r.reply.field if r.reply else 0,
                     "key_bytes": key, "name": r.qualified}
            commands.append(entry)
    doc = {"generated": f"from protocol/definitions by {GENERATOR} — do not edit", "commands": commands}
    return json.dumps(doc, indent=1) + "\n"


# ============================================================ round-trip cases

class CaseWriter:
    """Fills a record with values derived from each value's wire offset and
    computes the bytes it must encode to, so swapped or misaligned members show."""

    def __init__(self, table: nt.Table):
        self.table = table
        self.em = Emitter(table)
        self.trace = []  # (is_real, value) of every scalar, in wire order

    def value(self, ns, p, ptype, path, offset, raw_bool=False):
        """Returns (assignments, bytes) for one scalar at offset."""
        if ptype in nt.PRIMITIVES:
            ctype, width, _, code = nt.PRIMITIVES[ptype]
            if ptype == "float":
                v = offset + 0.25
                self.trace.append((True, v))
                return [f"{path} = {v}f;"], struct.pack(">f", v)
            if ptype == "double":
                v = offset + 0.125
                self.trace.append((True, v))
                return [f"{path} = {v};"], struct.pack(">d", v)
            if ptype == "bool" and not raw_bool:
                v = offset % 2 == 1
                self.trace.append((False, int(v)))
                return [f"{path} = {'true' if v else 'false'};"], bytes([int(v)])
            data = bytes(((offset + j + 1) * 7) & 0xFF for j in range(width))
            ctype = "uint8_t" if raw_bool else ctype
            value = int.from_bytes(data, "big")
            self.trace.append((False, int.from_bytes(data, "big", signed=ptype.startswith("s"))))
            return [f"{path} = static_cast<{ctype}>(UINT64_C(0x{value:X}));"], data
        raise AssertionError(ptype)

    def walk(self, ns, params, prefix, offset, choices, settings_sel, union_sel=None):
        """Yields assignments and bytes for a parameter list."""
        lines, data = [], b""
        values = {}
        counters = {p.counter: p for p in params if p.counter}
        for p in params:
            path = f"{prefix}{p.name}"
            kind, t = self.em.kind(ns, p)
            if p.name == "function" and settings_sel:
                self.trace.append((False, settings_sel))
                lines.append(f"{path} = FunctionSelector::{nt.SELECTOR_NAMES[settings_sel]};")
                data += bytes([settings_sel])
                continue
            if settings_sel and (p.mask & 0x1F) != 0x1F and not p.mask & (1 << (settings_sel - 1)):
                continue
            if p.when_param is not None and values.get(p.when_param) != p.when_value:
                continue
            if p.implied:
                n = values[f"#{p.name}"]
                self.trace.append((False, n))
                lines.append(f"{path} = {n};")
                continue
            off = offset + len(data)
            if p.name in counters:
                arr = counters[p.name]
                n = min(2, arr.capacity)
                values[p.name] = n
                self.trace.append((False, n))
                lines.append(f"{path} = {n};")
                data += bytes([n])
                continue
            if self.is_choice(ns, p, params):
                options = self.options(ns, p, params)
                key = (ns, id(p))
                v = options[choices.get(key, 0)]
                choices.setdefault("#seen", []).append((key, len(options)))
                values[p.name] = v
                choices.setdefault("#chosen", []).append((p.name, v))
                u = t.underlying if kind == "named" else p.type
                width = nt.PRIMITIVES[u][1]
                cast = self.em.cpp_type(ns, p, qualified=True)
                lines.append(f"{path} = static_cast<{cast}>({v});")
                self.trace.append((False, v))
                data += v.to_bytes(width, "big", signed=u.startswith("s"))
                continue
            if p.counter or p.open_count:
                n = values[p.counter] if p.counter else 2
                if p.open_count:
                    values[f"#{p.open_count}"] = n
                for i in range(n):
                    l, d = self.element(ns, p, kind, t, f"{path}[{i}]", offset + len(data), choices)
                    lines += l
                    data += d
                continue
            if kind == "named" and t.kind == "union":
                v = values[p.selector]
                alts = [m for m in t.members if m.when == v]
                for m in alts:
                    l, d = self.element(ns, m, *self.em.kind(ns, m), f"{path}.{m.name}", offset + len(data), choices)
                    lines += l
                    data += d
                continue
            for i in range(p.count):
                sub = f"{path}[{i}]" if p.count > 1 else path
                l, d = self.element(ns, p, kind, t, sub, offset + len(data), choices)
                lines += l
                data += d
        return lines, data

    def element(self, ns, p, kind, t, path, offset, choices):
        if kind == "prim":
            return self.value(ns, p, t, path, offset, raw_bool=p.raw)
        if kind == "vector":
            et, n = nt.VECTORS[t][1], nt.VECTORS[t][2]
            lines, data = [], b""
            for i in range(n):
                l, d = self.value(ns, p, et, f"{path}[{i}]", offset + len(data))
                lines += l
                data += d
            return lines, data
        if t.kind in ("enum", "bitfield"):
            width = nt.PRIMITIVES[t.underlying][1]
            data = bytes(((offset + j + 1) * 7) & 0xFF for j in range(width))
            v = int.from_bytes(data, "big", signed=t.underlying.startswith("s"))
            self.trace.append((False, v))
            target = f"{path}.value" if t.kind == "bitfield" else path
            cast = nt.PRIMITIVES[t.underlying][0] if t.kind == "bitfield" else self.em.cpp_type(ns, p, qualified=True)
            return [f"{target} = static_cast<{cast}>({v});"], data
        if t.kind == "struct":
            return self.walk(t.namespace or ns, t.members, f"{path}.", offset, choices, None)
        raise AssertionError(t.kind)

    def is_choice(self, ns, p, params):
        for x in params:
            if x.selector == p.name or x.when_param == p.name:
                return True
        return False

    def options(self, ns, p, params):
        values = []
        for x in params:
            if x.selector == p.name:
                t = self.table.find_type(ns, x.type)
                values += [m.when for m in t.members]
            if x.when_param == p.name and x.when_value not in values:
                values.append(x.when_value)
        return values

    def variants(self, ns, params, prefix, settings_sel):
        """Every combination of union alternatives and member conditions."""
        results = []
        self.last_traces = []
        pending = [{}]
        done = set()
        while pending:
            choices = pending.pop()
            key = tuple(sorted((k, v) for k, v in choices.items() if k != "#seen"))
            if key in done:
                continue
            done.add(key)
            run = dict(choices)
            run.pop("#seen", None)
            self.trace = []
            lines, data = self.walk(ns, params, prefix, 0, run, settings_sel)
            chosen = " ".join(f"{name}={value}" for name, value in run.get("#chosen", []))
            results.append((lines, data, chosen))
            self.last_traces.append(self.trace)
            for k, n in run.get("#seen", []):
                if k not in choices:
                    for i in range(1, n):
                        pending.append({**{a: b for a, b in choices.items() if a != "#seen"}, k: i})
        return results

    def cases(self) -> str:
        out = [banner("protocol/definitions").rstrip(),
               "// Round-trip cases: one per record, selector and union alternative. Values derive",
               "// from their wire offset so a swapped or misaligned member changes the bytes.",
               "// Included by round_trip_test.cpp, which defines ROUND_TRIP_CASE.", ""]
        for s in self.table.sets:
            ns = s.namespace
            if s.metadata_only:
                continue
            for r in s.typed:
                recs = [r] + ([r.reply] if r.reply else [])
                for rec in recs:
                    sels = [x for x in range(1, 6) if rec.supports(x)] if rec.is_settings else [None]
                    for sel in sels:
                        for lines, data, chosen in self.variants(ns, rec.params, "r.", sel):
                            label = rec.qualified + (f" {nt.SELECTOR_NAMES[sel]}" if sel else "")
                            label += f" {chosen}" if chosen else ""
                            body = " ".join(lines)
                            out.append(f"ROUND_TRIP_CASE({ns}::{rec.name}, {cstr(label)}, {cstr(data.hex())},")
                            out.append(f"                {{ {body} }})" if body else "                {})")
        out.append("")
        return "\n".join(out)

    def generic_cases(self) -> str:
        out = [banner("protocol/definitions").rstrip(),
               "// The values of every round-trip case in wire order, for the generic codec:",
               "// decoding the bytes through the metadata alone must give these. Included by",
               "// generic_codec_test.cpp, which defines GENERIC_CASE, I (integer) and F (real).", ""]
        for s in self.table.sets:
            if s.metadata_only:
                continue
            for r in s.typed:
                for rec in [r] + ([r.reply] if r.reply else []):
                    sels = [x for x in range(1, 6) if rec.supports(x)] if rec.is_settings else [None]
                    for sel in sels:
                        cases = self.variants(s.namespace, rec.params, "r.", sel)
                        for (lines, data, chosen), trace in zip(cases, self.last_traces):
                            label = rec.qualified + (f" {nt.SELECTOR_NAMES[sel]}" if sel else "")
                            label += f" {chosen}" if chosen else ""
                            vals = ", ".join(f"F({v!r})" if real else (f"I({v}u)" if v >= 1 << 63 else f"I({v})")
                                             for real, v in trace)
                            out.append(f"GENERIC_CASE({s.namespace}::{rec.name}, {cstr(label)}, {cstr(data.hex())},")
                            out.append(f"             {{{vals}}})")
        out.append("")
        return "\n".join(out)

    def symmetric(self, ns, r) -> bool:
        """READ answers with exactly what WRITE carried after the selector."""
        def shape(params):
            return [(p.type, p.count, p.capacity, p.counter is not None, p.open_count is not None, p.raw)
                    for p in params]
        return r.reply is not None and shape(r.params[1:]) == shape(r.reply.params)

    def emulator_cases(self) -> str:
        out = [banner("protocol/definitions").rstrip(),
               "// Settings commands whose READ reply repeats what WRITE stored: written to the",
               "// test emulator with distinct values and read back. Included by",
               "// emulator_settings_test.cpp, which defines EMULATOR_CASE.", ""]
        for s in self.table.sets:
            if s.metadata_only or s.number > 0x7F:
                continue
            for r in s.typed_commands:
                if not (r.is_settings and r.emulator and r.supports(1) and r.supports(2) and
                        self.symmetric(s.namespace, r)):
                    continue
                for lines, data, chosen in self.variants(s.namespace, r.params, "r.", 1):
                    label = r.qualified + (f" {chosen}" if chosen else "")
                    out.append(f"EMULATOR_CASE({s.namespace}::{r.name}, {cstr(label)},")
                    out.append(f"              {{ {' '.join(lines)} }})")
        out.append("")
        return "\n".join(out)

    def record_list(self) -> str:
        out = [banner("protocol/definitions").rstrip(),
               "// Every generated record type: RECORD(namespace::Type, \"qualified name\").", ""]
        for s in self.table.sets:
            if s.metadata_only:
                continue
            for r in s.typed:
                for rec in [r] + ([r.reply] if r.reply else []):
                    out.append(f"RECORD({s.namespace}::{rec.name}, {cstr(rec.qualified)})")
        out.append("")
        return "\n".join(out)


# ==================================================================== driver

def generate(table: nt.Table) -> dict:
    em = Emitter(table)
    files = {}
    for s in table.sets:
        if not s.metadata_only:
            files[f"{GEN_DIR}/{s.namespace}.h"] = em.records_header(s)
            files[f"{GEN_DIR}/{s.namespace}.cpp"] = em.records_source(s)
        files[f"{GEN_DIR}/{s.namespace}_metadata.h"] = em.metadata_header(s)
        files[f"{GEN_DIR}/{s.namespace}_metadata.cpp"] = em.metadata_source(s)
    shared = nt.DescriptorSet(number=0, namespace="", name="shared", record="", source="protocol/definitions/shared.toml",
                              types=table.shared_types)
    files[f"{GEN_DIR}/shared_metadata.h"] = em.metadata_header(shared, shared=True)
    files[f"{GEN_DIR}/shared_metadata.cpp"] = em.metadata_source(shared, shared=True)
    # The sets that have a procedural form besides their records, and its prefix.
    for namespace, prefix in PROCEDURAL_SETS:
        s = next(x for x in table.sets if x.namespace == namespace)
        header = f"{GEN_DIR}/{namespace}_procedural.h"
        files[header] = em.procedural_header(s, prefix)
        files[f"{GEN_DIR}/{namespace}_procedural.cpp"] = em.procedural_source(s, prefix, header)
    h, c = em.descriptor_sets()
    files[f"{GEN_DIR}/set_numbers.h"] = em.set_numbers()
    files[f"{GEN_DIR}/descriptor_sets.h"] = h
    files[f"{GEN_DIR}/descriptor_sets.cpp"] = c
    files[f"{GEN_DIR}/emulator_settings.json"] = emulator_profile(table)
    files[f"{GEN_DIR}/all_records.h"] = "\n".join(
        [banner("protocol/definitions").rstrip(), "// Every generated set of message records.", "#pragma once", ""] +
        [f'#include "protocol/generated/{s.namespace}.h"' for s in table.sets if not s.metadata_only] + [""])
    cw = CaseWriter(table)
    files[f"{TEST_DIR}/round_trip_cases.inc"] = cw.cases()
    files[f"{TEST_DIR}/record_list.inc"] = cw.record_list()
    files[f"{TEST_DIR}/emulator_cases.inc"] = cw.emulator_cases()
    files[f"{TEST_DIR}/generic_cases.inc"] = cw.generic_cases()
    return files


def write(files: dict, root: str):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)


def verify(files: dict) -> int:
    with tempfile.TemporaryDirectory() as tmp:
        write(files, tmp)
        problems = []
        for rel in files:
            ours = os.path.join(REPO, rel)
            if not os.path.exists(ours):
                problems.append(f"missing: {rel}")
            elif not filecmp.cmp(ours, os.path.join(tmp, rel), shallow=False):
                problems.append(f"differs: {rel}")
        for d in (GEN_DIR, TEST_DIR):
            folder = os.path.join(REPO, d)
            if os.path.isdir(folder):
                for name in os.listdir(folder):
                    if f"{d}/{name}" not in files:
                        problems.append(f"not generated (stale): {d}/{name}")
    if problems:
        print("generated files are out of date; run protocol/definitions/generate.py:")
        for p in problems:
            print("  " + p)
        return 1
    print(f"{len(files)} generated files up to date")
    return 0


def main(argv=None) -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", help="write below this folder instead of the repository")
    ap.add_argument("--verify", action="store_true", help="fail when the checked-in files differ")
    args = ap.parse_args(argv)
    try:
        table = nt.load_table()
        files = generate(table)
    except nt.TableError as e:
        print(e, file=sys.stderr)
        return 2
    if args.verify:
        return verify(files)
    write(files, args.out or REPO)
    return 0


if __name__ == "__main__":
    sys.exit(main())
