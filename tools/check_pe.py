#!/usr/bin/env python3
"""What Windows checks in a built exe and Wine does not, read from the file itself.

    check_pe.py EXE --version V --allowed LIST --subsystem gui|console [--dpi] [--shipped]
                [--max-bytes N]
    check_pe.py --self-test EXE ...same options...

manifest   the manifest resource (RT_MANIFEST 1) is well-formed XML; its identity is type win32,
           version V and the architecture of the file's machine type; it asks for asInvoker and
           names Windows 7, 8, 8.1 and 10/11 as supported, and declares longPathAware true (paths of
           MAX_PATH characters or more, where the system allows them); with --dpi per-monitor
           DPI awareness: dpiAware true/pm and dpiAwareness "PerMonitorV2, PerMonitor" (Windows
           10 before 1703 does not know PerMonitorV2 and takes the next value). Windows'
           side-by-side loader refuses to start an exe whose manifest is malformed or names
           another architecture; Wine reads none of it.
subsystem  the subsystem is the one given, and its version is at most 6.1: Windows refuses to
           start an exe that asks for a newer Windows than itself. The file is marked terminal-
           server aware, or a Remote Desktop session host applies its compatibility layer for old
           programs to it.
imports    every function imported at load time is on LIST, the functions Windows 7 is known to
           export; none is imported by ordinal, and there are no delay-load imports. A function
           newer than Windows 7 must be looked up at run time (GetProcAddress).
runtime    with --shipped (the exes that are zipped, built with the win32-threads compilers):
           no import of SuspendThread, GetThreadContext, SetThreadContext or OpenProcess, and no
           more TLS callbacks than the C runtime's own two. The posix-threads runtime
           (winpthreads) brings those imports and a third callback into a program that starts no
           thread, and anti-virus heuristics score small unsigned exes on exactly these.
size       with --max-bytes N: the file is at most N bytes (the exes stay small without a
           packer, whose unpacking stub anti-virus heuristics distrust).

--self-test damages copies of EXE in memory, one fault each, and fails unless each check above
reports its fault (and passes on the undamaged file).
"""

import argparse
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree

MACHINE_ARCHITECTURES = {0x014C: "x86", 0x8664: "amd64", 0xAA64: "arm64"}
SUBSYSTEMS = {"gui": 2, "console": 3}
WINDOWS_7 = (6, 1)
RT_MANIFEST = 24
IMPORT_DIRECTORY, RESOURCE_DIRECTORY, TLS_DIRECTORY, DELAY_IMPORT_DIRECTORY = 1, 2, 9, 13
TERMINAL_SERVER_AWARE = 0x8000
# What the posix-threads runtime imports to suspend and inspect threads.
THREAD_RUNTIME_IMPORTS = ("SuspendThread", "GetThreadContext", "SetThreadContext", "OpenProcess")
# The MinGW-w64 C runtime's own TLS callbacks: thread-local set-up and tear-down.
RUNTIME_TLS_CALLBACKS = 2

ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
TRUST_NAMESPACES = ("urn:schemas-microsoft-com:asm.v3", "urn:schemas-microsoft-com:asm.v2")
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
COMPATIBILITY = "urn:schemas-microsoft-com:compatibility.v1"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"
SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}


class PeError(Exception):
    pass


class PeFile:
    """The parts of a PE image these checks read, with the file offsets of what the self-test
    damages."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise PeError("not an exe: no MZ header")
        (pe,) = struct.unpack_from("<I", data, 0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise PeError("not a PE file: no PE signature")
        self.machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        (magic,) = struct.unpack_from("<H", data, optional)
        if magic not in (0x10B, 0x20B):
            raise PeError(f"unknown optional header magic {magic:#x}")
        self.pe32_plus = magic == 0x20B
        self.subsystem_version_offset = optional + 48
        self.subsystem_version = struct.unpack_from("<HH", data, optional + 48)
        (self.subsystem,) = struct.unpack_from("<H", data, optional + 68)
        self.dll_characteristics_offset = optional + 70
        (self.dll_characteristics,) = struct.unpack_from("<H", data, optional + 70)
        (self.image_base,) = struct.unpack_from("<Q" if self.pe32_plus else "<I", data,
                                                optional + (24 if self.pe32_plus else 28))
        count_offset = optional + (108 if self.pe32_plus else 92)
        (directory_count,) = struct.unpack_from("<I", data, count_offset)
        self.directories = [struct.unpack_from("<II", data, count_offset + 4 + 8 * i)
                            for i in range(directory_count)]
        self.sections = []
        for i in range(sections):
            _, virtual_size, address, raw_size, raw_offset = struct.unpack_from(
                "<8sIIII", data, optional + optional_size + 40 * i)
            self.sections.append((address, max(virtual_size, raw_size), raw_offset))
        self.imports = self._read_imports()
        self.resources = self._read_resources()
        self.tls_callbacks_offset, self.tls_callbacks = self._read_tls_callbacks()

    def directory(self, index):
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def offset(self, rva):
        for address, size, raw_offset in self.sections:
            if address <= rva < address + size:
                return raw_offset + rva - address
        raise PeError(f"address {rva:#x} is in no section")

    def _string(self, offset):
        return self.data[offset:self.data.index(b"\0", offset)].decode("ascii")

    def _read_imports(self):
        """(dll in lower case, function name or None for an ordinal, offset of its thunk)."""
        rva, _ = self.directory(IMPORT_DIRECTORY)
        imports = []
        if rva == 0:
            return imports
        entry = self.offset(rva)
        thunk_size, ordinal_flag = (8, 1 << 63) if self.pe32_plus else (4, 1 << 31)
        while True:
            lookup, _, _, name, first_thunk = struct.unpack_from("<IIIII", self.data, entry)
            if name == 0 and first_thunk == 0:
                return imports
            dll = self._string(self.offset(name)).lower()
            thunk = self.offset(lookup or first_thunk)
            while True:
                (value,) = struct.unpack_from("<Q" if self.pe32_plus else "<I", self.data, thunk)
                if value == 0:
                    break
                function = None if value & ordinal_flag else self._string(self.offset(value) + 2)
                imports.append((dll, function, thunk))
                thunk += thunk_size
            entry += 20

    def _read_tls_callbacks(self):
        """(file offset of the callback list or None, the callbacks' addresses)."""
        rva, _ = self.directory(TLS_DIRECTORY)
        if rva == 0:
            return None, []
        pointer = "<Q" if self.pe32_plus else "<I"
        width = struct.calcsize(pointer)
        (list_address,) = struct.unpack_from(pointer, self.data, self.offset(rva) + 3 * width)
        if list_address == 0:
            return None, []
        at = start = self.offset(list_address - self.image_base)
        callbacks = []
        while True:
            (callback,) = struct.unpack_from(pointer, self.data, at)
            if callback == 0:
                return start, callbacks
            callbacks.append(callback)
            at += width

    def _read_resources(self):
        """(type, name, language, file offset of the data, size, file offset of the type's
        directory entry) for every resource; names given as strings appear as str."""
        rva, _ = self.directory(RESOURCE_DIRECTORY)
        if rva == 0:
            return []
        root = self.offset(rva)

        def entries(directory):
            named, ids = struct.unpack_from("<HH", self.data, directory + 12)
            for i in range(named + ids):
                at = directory + 16 + 8 * i
                key, target = struct.unpack_from("<II", self.data, at)
                if key & 0x80000000:
                    length_at = root + (key & 0x7FFFFFFF)
                    (length,) = struct.unpack_from("<H", self.data, length_at)
                    key = self.data[length_at + 2:length_at + 2 + 2 * length].decode("utf-16-le")
                yield key, target, at

        found = []
        for kind, names, kind_at in entries(root):
            for name, languages, _ in entries(root + (names & 0x7FFFFFFF)):
                for language, leaf, _ in entries(root + (languages & 0x7FFFFFFF)):
                    data_rva, size = struct.unpack_from("<II", self.data, root + leaf)
                    found.append((kind, name, language, self.offset(data_rva), size, kind_at))
        return found


def check_manifest(pe, options):
    manifests = [r for r in pe.resources if r[0] == RT_MANIFEST]
    if not manifests:
        return ["no manifest resource: Windows would start the program without asInvoker"]
    if [r[1] for r in manifests] != [1]:
        return [f"manifest resources {[r[1] for r in manifests]}, expected exactly one, ID 1"]
    _, _, _, offset, size, _ = manifests[0]
    text = pe.data[offset:offset + size]
    try:
        root = ElementTree.fromstring(text)
    except ElementTree.ParseError as error:
        return [f"the manifest is not well-formed XML: {error}"]
    failures = []

    def need(condition, message):
        if not condition:
            failures.append(message)

    need(text.lstrip(b"\xef\xbb\xbf").startswith(b"<?xml"), "the manifest does not start with an XML declaration")
    need(root.tag == f"{{{ASM_V1}}}assembly" and root.get("manifestVersion") == "1.0",
         f"the root element is {root.tag} (manifestVersion {root.get('manifestVersion')}), not an asm.v1 assembly 1.0")
    identity = root.find(f"{{{ASM_V1}}}assemblyIdentity")
    if identity is None:
        failures.append("the manifest has no assemblyIdentity")
    else:
        need(identity.get("type") == "win32", f"the identity's type is {identity.get('type')!r}, not 'win32'")
        need(bool(identity.get("name")), "the identity has no name")
        need(identity.get("version") == options.version,
             f"the identity's version is {identity.get('version')!r}, not {options.version!r}")
        machine = MACHINE_ARCHITECTURES.get(pe.machine, f"unknown machine {pe.machine:#x}")
        need(identity.get("processorArchitecture") == machine,
             f"the identity's architecture is {identity.get('processorArchitecture')!r}, "
             f"but the file is for {machine!r}: Windows refuses to start it")

    levels = [element for namespace in TRUST_NAMESPACES
              for element in root.iterfind(f"{{{namespace}}}trustInfo/{{{namespace}}}security/"
                                           f"{{{namespace}}}requestedPrivileges/{{{namespace}}}requestedExecutionLevel")]
    need([(e.get("level"), e.get("uiAccess")) for e in levels] == [("asInvoker", "false")],
         f"requested execution levels {[(e.get('level'), e.get('uiAccess')) for e in levels]}, "
         "expected one: asInvoker, uiAccess false")

    declared = {element.get("Id", "").lower() for element in
                root.iterfind(f"{{{COMPATIBILITY}}}compatibility/{{{COMPATIBILITY}}}application/"
                              f"{{{COMPATIBILITY}}}supportedOS")}
    for guid, system in SUPPORTED_OS.items():
        need(guid in declared, f"supportedOS does not name {system} ({guid})")
    for guid in sorted(declared - SUPPORTED_OS.keys()):
        failures.append(f"supportedOS names an unknown system {guid}")

    settings = f"{{{ASM_V3}}}application/{{{ASM_V3}}}windowsSettings/"
    long_paths = [(e.text or "").strip() for e in root.iterfind(f"{settings}{{{SETTINGS_2016}}}longPathAware")]
    need(long_paths == ["true"], f"longPathAware is {long_paths}, expected ['true']: Windows 10 would refuse "
         "paths of MAX_PATH characters or more to the program even where long paths are enabled")

    if options.dpi:
        aware = [(e.text or "").strip() for e in root.iterfind(f"{settings}{{{SETTINGS_2005}}}dpiAware")]
        awareness = [(e.text or "").strip() for e in root.iterfind(f"{settings}{{{SETTINGS_2016}}}dpiAwareness")]
        need(aware == ["true/pm"], f"dpiAware is {aware}, expected ['true/pm'] (per monitor, before Windows 10)")
        need(awareness == ["PerMonitorV2, PerMonitor"],
             f"dpiAwareness is {awareness}, expected ['PerMonitorV2, PerMonitor'] (Windows 10; PerMonitor for "
             "those before 1703, which do not know PerMonitorV2)")
    return failures


def check_subsystem(pe, options):
    failures = []
    if pe.subsystem != SUBSYSTEMS[options.subsystem]:
        failures.append(f"subsystem {pe.subsystem}, expected {SUBSYSTEMS[options.subsystem]} ({options.subsystem})")
    if pe.subsystem_version > WINDOWS_7:
        failures.append("subsystem version %d.%d is newer than Windows 7 (6.1): Windows 7 refuses to start it"
                        % pe.subsystem_version)
    if not pe.dll_characteristics & TERMINAL_SERVER_AWARE:
        failures.append(f"DllCharacteristics {pe.dll_characteristics:#x} lacks TERMINAL_SERVER_AWARE: a Remote "
                        "Desktop session host would apply its legacy compatibility to it (link with --tsaware)")
    return failures


def read_allowed(path):
    """{(dll, function): architectures it exists in, or None for all} from lines
    'dll function [architecture,...]'."""
    allowed = {}
    with open(path, encoding="utf-8") as listing:
        for number, line in enumerate(listing, 1):
            fields = line.split("#", 1)[0].split()
            if not fields:
                continue
            if len(fields) not in (2, 3):
                raise SystemExit(f"{path}:{number}: expected 'dll function [architecture,...]'")
            architectures = set(fields[2].split(",")) if len(fields) == 3 else None
            allowed[(fields[0].lower(), fields[1])] = architectures
    return allowed


def check_imports(pe, options):
    failures = []
    if not pe.imports:
        failures.append("no imports found")
    machine = MACHINE_ARCHITECTURES.get(pe.machine)
    for dll, function, _ in pe.imports:
        if function is None:
            failures.append(f"imports a function of {dll} by ordinal: name it, so it can be checked")
            continue
        if (dll, function) not in options.allowed:
            failures.append(f"imports {function} from {dll}, which is not on the list of functions Windows 7 "
                            f"has ({options.allowed_path}): if Windows 7 has it, add it there; if it is "
                            "newer, look it up at run time (GetProcAddress)")
            continue
        architectures = options.allowed[(dll, function)]
        if architectures is not None and machine not in architectures:
            failures.append(f"imports {function} from {dll}, which Windows 7 has only for "
                            f"{', '.join(sorted(architectures))}, not for {machine}")
    if pe.directory(DELAY_IMPORT_DIRECTORY)[0] != 0:
        failures.append("the file has delay-load imports, which this check does not read")
    return failures


def check_runtime(pe, options):
    failures = []
    for dll, function, _ in pe.imports:
        if function in THREAD_RUNTIME_IMPORTS:
            failures.append(f"imports {function} from {dll}: the posix-threads runtime's; build with the "
                            "win32-threads compilers")
    if len(pe.tls_callbacks) > RUNTIME_TLS_CALLBACKS:
        failures.append(f"{len(pe.tls_callbacks)} TLS callbacks, more than the C runtime's own "
                        f"{RUNTIME_TLS_CALLBACKS}: the posix-threads runtime's are linked in")
    return failures


def check_size(data, options):
    if len(data) > options.max_bytes:
        return [f"{len(data):,} bytes, more than {options.max_bytes:,}"]
    return []


CHECKS = {"manifest": check_manifest, "subsystem": check_subsystem, "imports": check_imports}


def run_checks(data, options):
    """{check name: [failures]} for the file's bytes."""
    try:
        pe = PeFile(data)
    except (PeError, struct.error, ValueError) as error:
        return {"file": [str(error)]}
    checks = {**CHECKS, "runtime": check_runtime} if options.shipped else CHECKS
    found = {name: check(pe, options) for name, check in checks.items()}
    if options.max_bytes is not None:
        found["size"] = check_size(data, options)
    return found


# --- the self-test: one fault at a time, each of which its check must report ---------------------

def replaced_in_manifest(old, new):
    def damage(data, pe, options):
        manifest = next(r for r in pe.resources if r[0] == RT_MANIFEST)
        start, end = manifest[3], manifest[3] + manifest[4]
        at = data.find(old, start, end)
        if at < 0:
            raise PeError(f"{old!r} is not in the manifest")
        assert len(old) == len(new)
        data[at:at + len(old)] = new
    return damage


def other_architecture(data, pe, options):
    machine = MACHINE_ARCHITECTURES[pe.machine]
    other = {"x86": b"arm", "amd64": b"arm64", "arm64": b"amd64"}[machine]
    replaced_in_manifest(b'processorArchitecture="%s"' % machine.encode(),
                         b'processorArchitecture="%s"' % other)(data, pe, options)


def subsystem_version_6_2(data, pe, options):
    struct.pack_into("<HH", data, pe.subsystem_version_offset, 6, 2)


def unknown_import(data, pe, options):
    dll, function, thunk = next(i for i in pe.imports if i[1] is not None)
    (value,) = struct.unpack_from("<I", data, thunk)
    name_at = pe.offset(value) + 2
    last = name_at + len(function) - 1
    data[last] = ord("Q") if data[last] != ord("Q") else ord("R")


def import_by_ordinal(data, pe, options):
    thunk = pe.imports[0][2]
    if pe.pe32_plus:
        struct.pack_into("<Q", data, thunk, (1 << 63) | 1)
    else:
        struct.pack_into("<I", data, thunk, (1 << 31) | 1)


def listed_for_another_architecture(data, pe, options):
    """Not a change of the file: the list says its first import exists only on another machine."""
    dll, function, _ = next(i for i in pe.imports if i[1] is not None)
    allowed = dict(options.allowed)
    allowed[(dll, function)] = {"arm64"} if MACHINE_ARCHITECTURES[pe.machine] != "arm64" else {"x86"}
    return argparse.Namespace(**{**vars(options), "allowed": allowed})


def not_terminal_server_aware(data, pe, options):
    struct.pack_into("<H", data, pe.dll_characteristics_offset, pe.dll_characteristics & ~TERMINAL_SERVER_AWARE)


def thread_suspending_import(data, pe, options):
    """The name of an import of the same length becomes SuspendThread; the list allows it."""
    dll, function, thunk = next(i for i in pe.imports if i[1] is not None and len(i[1]) == len("SuspendThread"))
    (value,) = struct.unpack_from("<Q" if pe.pe32_plus else "<I", data, thunk)
    name_at = pe.offset(value) + 2
    data[name_at:name_at + len(function)] = b"SuspendThread"
    allowed = dict(options.allowed)
    allowed[(dll, "SuspendThread")] = None
    return argparse.Namespace(**{**vars(options), "allowed": allowed})


def third_tls_callback(data, pe, options):
    """The list's terminating null becomes a callback, and the zero after it ends the list."""
    if pe.tls_callbacks_offset is None or len(pe.tls_callbacks) != RUNTIME_TLS_CALLBACKS:
        raise PeError(f"expected the C runtime's {RUNTIME_TLS_CALLBACKS} TLS callbacks, found {pe.tls_callbacks}")
    width = 8 if pe.pe32_plus else 4
    end = pe.tls_callbacks_offset + width * len(pe.tls_callbacks)
    if any(data[end + width:end + 2 * width]):
        raise PeError("no room after the TLS callback list")
    data[end:end + width] = data[pe.tls_callbacks_offset:pe.tls_callbacks_offset + width]


def no_manifest(data, pe, options):
    manifest = next(r for r in pe.resources if r[0] == RT_MANIFEST)
    struct.pack_into("<I", data, manifest[5], 25)


def grown_past_the_limit(data, pe, options):
    """Zeros appended (as an overlay, which the loader ignores) until the file is a byte too big."""
    data.extend(bytes(max(options.max_bytes + 1 - len(data), 0)))


FAULTS = [
    ("a manifest that is not well-formed", replaced_in_manifest(b"</assembly>", b"</assemblx>"),
     "manifest", "not well-formed"),
    ("the manifest names another architecture", other_architecture, "manifest", "architecture"),
    ("the manifest's identity without type win32", replaced_in_manifest(b'type="win32"', b'type="win64"'),
     "manifest", "type"),
    ("the manifest asks for another execution level", replaced_in_manifest(b'"asInvoker"', b'"asInvokeX"'),
     "manifest", "asInvoker"),
    ("the manifest leaves Windows 7 out",
     replaced_in_manifest(b"{35138b9a-5d96", b"{35138b9a-5d97"), "manifest", "Windows 7"),
    ("no manifest", no_manifest, "manifest", "no manifest"),
    ("the manifest without longPathAware", replaced_in_manifest(b">true</longPathAware>", b">fals</longPathAware>"),
     "manifest", "longPathAware"),
    ("subsystem version 6.2 (Windows 8)", subsystem_version_6_2, "subsystem", "newer than Windows 7"),
    ("not terminal-server aware", not_terminal_server_aware, "subsystem", "TERMINAL_SERVER_AWARE"),
    ("an import not on the list", unknown_import, "imports", "not on the list"),
    ("an import by ordinal", import_by_ordinal, "imports", "by ordinal"),
    ("an import Windows 7 has only on another machine", listed_for_another_architecture, "imports", "only for"),
]
DPI_FAULTS = [
    ("the manifest without PerMonitorV2", replaced_in_manifest(b">PerMonitorV2,", b">PerMonitorX2,"),
     "manifest", "PerMonitorV2"),
    ("the manifest without the PerMonitor fallback", replaced_in_manifest(b", PerMonitor<", b",PerMonitorX<"),
     "manifest", "PerMonitor for"),
    ("the manifest without per-monitor dpiAware", replaced_in_manifest(b">true/pm<", b">true/xx<"),
     "manifest", "dpiAware"),
]

SHIPPED_FAULTS = [
    ("a thread-suspending import", thread_suspending_import, "runtime", "SuspendThread"),
    ("a third TLS callback", third_tls_callback, "runtime", "TLS callbacks"),
]

SIZE_FAULTS = [("a byte more than the size allowed", grown_past_the_limit, "size", "more than")]


def self_test(data, options):
    failures = []
    clean = run_checks(data, options)
    if any(clean.values()):
        failures.append(f"the undamaged file fails: {clean}")
    pe = PeFile(data)
    faults = FAULTS + (DPI_FAULTS if options.dpi else []) + (SHIPPED_FAULTS if options.shipped else [])
    faults += SIZE_FAULTS if options.max_bytes is not None else []
    for description, damage, check, expected in faults:
        damaged = bytearray(data)
        damaged_options = damage(damaged, pe, options) or options
        found = run_checks(bytes(damaged), damaged_options)
        others = {name: f for name, f in found.items() if name != check and f}
        if not any(re.search(re.escape(expected), f) for f in found.get(check, [])):
            failures.append(f"{description}: the {check} check did not report it ({found.get(check)})")
        elif others:
            failures.append(f"{description}: other checks failed too: {others}")
        else:
            print(f"caught: {description}: {found[check][0]}")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0])
    parser.add_argument("exe")
    parser.add_argument("--version", required=True, help="the identity version the manifest must give")
    parser.add_argument("--allowed", dest="allowed_path", required=True,
                        help="the list of functions Windows 7 exports, one 'dll function' a line")
    parser.add_argument("--subsystem", choices=SUBSYSTEMS, required=True)
    parser.add_argument("--dpi", action="store_true", help="the manifest must declare per-monitor DPI awareness")
    parser.add_argument("--shipped", action="store_true",
                        help="the exe is one the zip ships: no posix-threads runtime in it")
    parser.add_argument("--max-bytes", type=int, help="the most bytes the file may have")
    parser.add_argument("--self-test", action="store_true")
    options = parser.parse_args()
    options.allowed = read_allowed(options.allowed_path)
    with open(options.exe, "rb") as exe:
        data = exe.read()

    if options.self_test:
        failures = self_test(data, options)
    else:
        failures = []
        for name, found in run_checks(data, options).items():
            failures += [f"{name}: {f}" for f in found]
            if not found:
                print(f"OK: {name}")
    for failure in failures:
        print(f"FAIL: {options.exe}: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
