#!/usr/bin/python3
"""Checks an exported configuration file against the emulator's settings
store (its dump_settings list), reading both on its own: the packet layout
(sync bytes, set, length, fields, Fletcher checksum) for binary files, and
for JSON files the entry values packed back into the store's bytes with the
layouts below.

usage: export_checks.py json FILE STORE      values of the table's commands
       export_checks.py bin FILE STORE       every packet of a binary dump
       export_checks.py absent FILE KEY...   commands not in a JSON file
Prints "ok", or one line per fault.
"""
import argparse
import json
import struct
import sys

from import_fixtures import fletcher

# Store bytes (after the function selector) of one entry, big-endian.
LAYOUTS = {
    "0C22": ">BHBHH",          # SBAS: enable, options, count 2, two PRNs
    "0C28": ">B",              # PPS source
    "0C37": ">3f", "0C38": ">3f", "0C3A": ">3f", "0C3B": ">9f",
    "0C3E": ">?",
    "0C41": ">4B",             # GPIO: pin, feature, behaviour, mode
    "0D11": ">3f", "0D12": ">3f", "0D13": ">3f", "0D1A": ">3f",
    "0D14": ">H",
    "0D26": ">?3d",            # reference position
    "0D50": ">H?",             # aiding source, enable
    "0D52": ">BBB3f3f3fB",     # initialization
    "0C0F": ">BBBHBH",         # message format with two descriptors
    "7F02": ">BII",            # port, incoming, outgoing protocols
}


def load_store(path):
    with open(path, encoding="utf-8") as f:
        store = {}
        for e in json.load(f):
            store.setdefault((e["set"], e["field"]), []).append((bytes.fromhex(e["key"]), bytes.fromhex(e["hex"])))
        return store


def flatten(node):
    """Leaf values of an entry object in parameter order."""
    if isinstance(node, list):
        return [v for element in node for v in flatten(element)]
    if isinstance(node, dict):
        if "Value" in node:
            return flatten(node["Value"])
        if "Values" in node:
            return flatten(node["Values"])
        return [v for key in sorted((k for k in node if k.isdigit()), key=int) for v in flatten(node[key])]
    return [] if node is None else [node]


def check_json(path, store_path):
    with open(path, encoding="utf-8") as f:
        settings = json.load(f)["Settings"]
    store = load_store(store_path)
    faults = []
    for key, command in settings.items():
        entries = command["Config"] if isinstance(command["Config"], list) else [command["Config"]]
        stored = sorted(store.get((int(key[:2], 16), int(key[2:], 16)), []))
        if stored and len(entries) != len(stored):
            faults.append("%s: %d entries, store has %d" % (key, len(entries), len(stored)))
            continue
        layout = LAYOUTS.get(key)
        if layout is None:
            continue
        if not stored:
            faults.append("%s: nothing stored" % key)
        for entry, (_, value) in zip(entries, stored):
            try:
                packed = struct.pack(layout, *flatten(entry))
            except struct.error as e:
                faults.append("%s: %s" % (key, e))
                continue
            if packed != value:
                faults.append("%s: file %s, store %s" % (key, packed.hex(), value.hex()))
    missing = sorted(set(LAYOUTS) - set(settings))
    if missing:
        faults.append("not in the file: " + " ".join(missing))
    return faults


def check_bin(path, store_path):
    with open(path, "rb") as f:
        data = f.read()
    store = load_store(store_path)
    faults, packets, at = [], [], 0
    while at < len(data):
        if data[at:at + 2] != b"\x75\x65" or at + 4 > len(data):
            return ["no packet at byte %d" % at]
        end = at + 4 + data[at + 3] + 2
        p = data[at:end]
        if len(p) != end - at or fletcher(p[:-2]) != p[-2:]:
            return ["bad packet at byte %d" % at]
        # One field per packet: length, descriptor, payload.
        if p[4] != len(p) - 6:
            faults.append("packet at byte %d has more than one field" % at)
        packets.append((p[2], p[5], p[6:-2]))
        at = end
    if len(packets) < 3:
        return ["only %d packets" % len(packets)]
    first, last = packets[0], packets[-1]
    if first[:2] != (0x01, 0x7A) or first[2][1] != 1:
        faults.append("opening header is %02X/%02X section %d" % (first[0], first[1], first[2][1]))
    if last[:2] != (0x01, 0x7A) or last[2][1] != 2:
        faults.append("closing header is %02X/%02X section %d" % (last[0], last[1], last[2][1]))
    checked = 0
    for s, f, payload in packets[1:-1]:
        if payload[:1] != b"\x01":
            faults.append("%02X%02X: selector %s" % (s, f, payload[:1].hex()))
        candidates = [v for k, v in store.get((s, f), []) if payload[1:1 + len(k)] == k]
        if (s, f) in store:
            checked += 1
            if payload[1:] not in candidates:
                faults.append("%02X%02X: file %s, store %s" % (s, f, payload[1:].hex(), [v.hex() for v in candidates]))
    if checked == 0:
        faults.append("no setting packet matched the store")
    return faults


def check_absent(path, keys):
    with open(path, encoding="utf-8") as f:
        settings = json.load(f).get("Settings", {})
    return ["%s is in the file" % k for k in keys if k in settings]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kind", choices=("json", "bin", "absent"))
    parser.add_argument("file")
    parser.add_argument("rest", nargs="+", metavar="STORE|KEY")
    args = parser.parse_args(argv[1:])
    if args.kind != "absent" and len(args.rest) != 1:
        parser.error("%s takes one STORE" % args.kind)
    if args.kind == "json":
        faults = check_json(args.file, args.rest[0])
    elif args.kind == "bin":
        faults = check_bin(args.file, args.rest[0])
    else:
        faults = check_absent(args.file, args.rest)
    print("\n".join(faults) if faults else "ok")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
