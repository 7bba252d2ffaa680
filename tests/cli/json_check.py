"""Reads a trovix-cli JSON report with Python's own parser and checks it against the bytes of
the real files it names (one FILE per entry of "files", in order):

    json_check.py REPORT now FILE...     every area's "bytes", "length" and "meaning" are what
                                         FILE holds now (show, a dry run, the file before apply)
    json_check.py REPORT after FILE...   every area's "new_bytes" and "length_after" are what
                                         FILE holds now (after apply; a dry run's forecast)

The choices' bytes come from tests/support/choice_bytes.table, not from the program. Prints
"FAIL: ..." for each broken check and exits 1 if there was one.
"""

import json
import os
import re
import sys

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "choice_bytes.table")
AREA_LENGTH = {"pack": 4, "ARROW": 8, "METER": 8}

failures = 0


def fail(message):
    global failures
    failures += 1
    print(f"FAIL: {message}")


def read_table():
    offsets, choices = {}, {"pack": {}, "ARROW": {}, "METER": {}}
    with open(TABLE, encoding="utf-8") as table:
        for line in table:
            m = re.match(r"^([A-Z]+)\((.*)\)$", line.strip())
            if not m:
                continue
            row, fields = m.group(1), [f.strip() for f in m.group(2).split(",")]
            if row == "AREA":
                offsets[{"Pack": "pack", "Arrow": "ARROW", "Meter": "METER"}[fields[0]]] = int(fields[1])
            else:
                choices["pack" if row == "PACK" else row][bytes.fromhex(fields[2])] = fields[1]
    return offsets, choices


def area_bytes(path, offset, length):
    with open(path, "rb") as f:
        f.seek(offset)
        return f.read(length)


def check_area(where, area, held, offsets, choices, prefix):
    name = area["name"]
    if area["offset"] != offsets[name] or area["length"] != AREA_LENGTH[name]:
        fail(f"{where}: {name} at {area['offset']}+{area['length']}, expected {offsets[name]}+{AREA_LENGTH[name]}")
    got = bytes.fromhex(area[prefix + "bytes"])
    if got != held:
        fail(f"{where}: {name} {prefix}bytes {got.hex()}, the file holds {held.hex()}")
    meaning = choices[name].get(held, "unknown") if len(held) == AREA_LENGTH[name] else "unknown"
    if area[prefix + "meaning"] != meaning:
        fail(f"{where}: {name} {prefix}meaning {area[prefix + 'meaning']!r}, expected {meaning!r}")
    if prefix == "":
        content = ("known" if meaning != "unknown" else "unknown") if len(held) == AREA_LENGTH[name] else \
            "ends-inside" if held else "ends-before"
        if area["content"] != content:
            fail(f"{where}: {name} content {area['content']!r}, expected {content!r}")


def main():
    report_path, mode, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(report_path, "rb") as f:
        text = f.read()
    if text.count(b"\n") != 1 or not text.endswith(b"\n"):
        fail("the report is not one line ending in a newline")
    if any(byte >= 0x80 for byte in text):
        fail(f"the report is not plain ASCII: byte {max(text):#x}")
    report = json.loads(text)
    if report.get("format") != "trovix-cli" or report.get("version") != 2:
        fail(f"format {report.get('format')!r}, version {report.get('version')!r}")
    offsets, choices = read_table()
    if len(report["files"]) != len(files):
        fail(f"{len(report['files'])} files in the report, expected {len(files)}")
    for entry, path in zip(report["files"], files):
        where = entry["path"]
        size = os.path.getsize(path)
        length_key = "length" if mode == "now" else "length_after"
        if entry[length_key] != size:
            fail(f"{where}: {length_key} {entry[length_key]}, the file has {size} bytes")
        if [a["name"] for a in entry["areas"]] != ["pack", "ARROW", "METER"]:
            fail(f"{where}: areas {[a['name'] for a in entry['areas']]}")
        prefix = "" if mode == "now" else "new_"
        for area in entry["areas"]:
            held = area_bytes(path, offsets[area["name"]], AREA_LENGTH[area["name"]])
            check_area(where, area, held, offsets, choices, prefix)
        if mode == "now":
            recognised = all(a["meaning"] != "unknown" for a in entry["areas"])
            if entry["recognised"] != recognised:
                fail(f"{where}: recognised {entry['recognised']}, expected {recognised}")
    sys.exit(1 if failures else 0)


main()
