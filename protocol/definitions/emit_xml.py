"""Emits the descriptor-definition XML files (data/descriptors) from the table.

The reader and the schema are in app/norv_definitions.h. One file per
descriptor set plus types.xml for the value types shared by several sets, so
that names, parameters and types always agree with the compiled metadata.

Usage: emit_xml.py OUTPUT_FOLDER        (Python standard library only)
"""

from __future__ import annotations

import argparse
import os
import sys
from xml.sax.saxutils import quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import norv_table as nt  # noqa: E402

BANNER = "<!-- generated from protocol/definitions by protocol/definitions/emit_xml.py - do not edit -->"

# Basic type of the table -> XML basic type.
BASIC = {"char": "u8", "bool": "bool", "u8": "u8", "s8": "s8", "u16": "u16", "s16": "s16", "u32": "u32",
         "s32": "s32", "u64": "u64", "s64": "s64", "float": "float", "double": "double"}
VECTOR_MEMBERS = {"float3": ["x", "y", "z"], "float4": ["w", "x", "y", "z"], "double3": ["x", "y", "z"],
                  "float9": [f"m{r}{c}" for r in range(1, 4) for c in range(1, 4)]}


def qualified(t: nt.TypeDef) -> str:
    return f"{t.namespace}::{t.name}" if t.namespace else t.name


def attr(name: str, value) -> str:
    return f" {name}={quoteattr(str(value))}"


class Emitter:
    def __init__(self, table: nt.Table):
        self.table = table
        self.extra_structs: dict[str, list[str]] = {}  # wrappers of non-struct union alternatives

    def type_name(self, ns: str, p: nt.Param) -> str:
        kind, what = self.table.type_of(ns, p)
        if kind == "prim":
            return BASIC[what]
        if kind == "vector":
            return nt.VECTORS[what][3]
        return qualified(what)

    def params(self, ns: str, params: list, functions: int) -> list[str]:
        out = []
        names = {p.name for p in params}
        for p in params:
            if p.implied or p.shares:
                continue  # not on the wire of its own
            if p.type == "FunctionSelector":
                continue  # the reader adds the selector to every field with functions
            a = attr("name", p.name) + attr("type", self.type_name(ns, p))
            if p.counter:
                a += attr("count", 0)
                if p.counter in names:
                    a += attr("counter", p.counter)
            elif p.open_count:
                a += attr("count", 0)
            elif p.count > 1:
                a += attr("count", p.count)
            if p.when_param and p.when_value is not None:
                a += attr("condition", p.when_param) + attr("value", p.when_value)
            if functions:
                fn = p.mask & nt.MASK_ALL
                if fn != functions:
                    a += attr("functions", hex(fn))
            out.append(f"      <param{a}/>")
        return out

    def typedef(self, t: nt.TypeDef) -> list[str]:
        name = qualified(t)
        if t.kind == "enum":
            lines = [f"  <enum{attr('name', name)}{attr('type', t.underlying)}>"]
            lines += [f"    <entry{attr('value', e.value)}{attr('name', e.name)}/>" for e in t.entries]
            return lines + ["  </enum>"]
        if t.kind == "bitfield":
            lines = [f"  <bitfield{attr('name', name)}{attr('type', t.underlying)}>"]
            lines += [f"    <entry{attr('mask', hex(e.value))}{attr('name', e.name)}/>" for e in t.entries]
            return lines + ["  </bitfield>"]
        if t.kind == "struct":
            lines = [f"  <struct{attr('name', name)}>"]
            lines += [line[2:] for line in self.params(t.namespace, t.members, 0)]
            return lines + ["  </struct>"]
        # union: every alternative is a struct; wrap the others in one
        lines = [f"  <union{attr('name', name)}>"]
        for m in t.members:
            kind, what = self.table.type_of(t.namespace, m)
            if kind == "named" and what.kind == "struct":
                vtype = qualified(what)
            else:
                vtype = f"{name}::{m.name}"
                self.extra_structs[vtype] = [
                    f"    <param{attr('name', m.name)}{attr('type', self.type_name(t.namespace, m))}/>"]
            lines.append(f"    <variant{attr('name', m.name)}{attr('type', vtype)}/>")
        return lines + ["  </union>"]

    def set_file(self, s: nt.DescriptorSet) -> str:
        lines = ['<?xml version="1.0" encoding="UTF-8"?>', BANNER, "<descriptors>"]
        for t in (t for t in s.types if t.metadata):
            if not t.external:
                lines += self.typedef(t)
        first = len(lines)
        lines.append(f"  <set{attr('id', f'0x{s.number:02X}')}{attr('name', s.name)}>")
        seen = set()
        for r in s.records:
            if r.field in seen:
                continue  # a reply descriptor shared by several commands: one definition
            seen.add(r.field)
            title = r.title or (f"{r.command.title} Response" if r.command else r.short)
            a = attr("id", f"0x{r.field:02X}") + attr("name", title)
            if r.functions & nt.MASK_ALL:
                a += attr("functions", hex(r.functions & nt.MASK_ALL))
            if r.internal:
                a += attr("internal", "true")
            body = self.params(s.namespace, r.params, r.functions & nt.MASK_ALL)
            if body:
                lines.append(f"    <field{a}>")
                lines += body
                lines.append("    </field>")
            else:
                lines.append(f"    <field{a}/>")
        lines.append("  </set>")
        body = lines[first + 1:]
        for number, _record, name in s.aliases:
            # the receiver sets share the field list of their home set
            lines.append(f"  <set{attr('id', f'0x{number:02X}')}{attr('name', name)}>")
            lines += body
        lines += ["</descriptors>", ""]
        return "\n".join(lines)

    def types_file(self) -> str:
        lines = ['<?xml version="1.0" encoding="UTF-8"?>', BANNER, "<descriptors>"]
        for vector, (_cpp, element, _count, meta) in sorted(nt.VECTORS.items()):
            lines.append(f"  <struct{attr('name', meta)}>")
            lines += [f"    <param{attr('name', n)}{attr('type', element)}/>" for n in VECTOR_MEMBERS[vector]]
            lines.append("  </struct>")
        for t in self.table.shared_types:
            lines += self.typedef(t)
        for name, body in sorted(self.extra_structs.items()):
            lines += [f"  <struct{attr('name', name)}>"] + body + ["  </struct>"]
        lines += ["</descriptors>", ""]
        return "\n".join(lines)


def emit(out_dir: str, table: nt.Table | None = None) -> list[str]:
    table = table or nt.load_table()
    emitter = Emitter(table)
    files = {f"{s.namespace}.xml": emitter.set_file(s) for s in table.sets}
    files["types.xml"] = emitter.types_file()  # after the sets: collects the union wrappers
    os.makedirs(out_dir, exist_ok=True)
    written = []
    for name, text in sorted(files.items()):
        path = os.path.join(out_dir, name)
        tmp = path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(tmp, path)
        written.append(path)
    return written


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out_dir", help="folder the XML files are written to")
    args = parser.parse_args(argv)
    try:
        emit(args.out_dir)
    except nt.TableError as e:
        print(f"emit_xml: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
