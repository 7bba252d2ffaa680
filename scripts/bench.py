"""The cost of one save, against the tools people would otherwise use. Run by scripts/bench.

On a 2.6 MB file and on a 1 GiB sparse file, times side by side: trovix-cli apply (all three
areas), xdelta3 -d and bspatch applying a delta to the same result, and a plain Python r+b
script making the same writes. Prints the medians, the ratio of each to trovix-cli, and the
system calls one native apply makes on the file.

    python3 bench.py CLI WORKDIR REPS_SMALL REPS_BIG
"""

import bz2
import os
import random
import re
import shutil
import statistics
import struct
import subprocess
import sys
import time

CLI, WORK = sys.argv[1], sys.argv[2]
REPS = {"small": int(sys.argv[3]), "big": int(sys.argv[4])}
CHOICES = ["--pack", "zoo", "--arrow", "violet", "--meter", "yellow"]
SMALL_SIZE = 2_621_440   # 2.6 MB, like the game's file: every area inside it
BIG_SIZE = 1 << 30       # sparse: the cost of a save must not grow with the file

PYTHON_PATCH = '''import sys
# offset:hex ... as given; the writes in order, in place.
with open(sys.argv[1], "r+b") as f:
    for item in sys.argv[2:]:
        offset, data = item.split(":")
        f.seek(int(offset))
        f.write(bytes.fromhex(data))
'''


def run(args, **kwargs):
    return subprocess.run(args, check=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kwargs)


def plan_writes():
    """The save's writes as offset:hex, from trovix-cli's own dry run (no second copy of the table)."""
    out = run([CLI, "apply", "plan.wpc", "--dry-run", *CHOICES], text=True).stdout
    writes = []
    for line in out.splitlines():
        m = re.match(r"\s*\d+\s+\S+\s+\d+\s+(\d+)\s+((?:[0-9A-F]{2} ?){4})$", line)
        if m:
            writes.append(f"{m.group(1)}:{m.group(2).replace(' ', '')}")
    assert len(writes) == 7, out
    return writes


def signed_offset(value):
    """bsdiff's 8-byte sign-and-magnitude integer."""
    return struct.pack("<Q", abs(value) | (1 << 63 if value < 0 else 0))


def write_bsdiff_patch(old_path, new_path, patch_path, size):
    """A BSDIFF40 patch with one control entry: new = old + diff over the whole file. Written
    directly because bsdiff itself suffix-sorts the old file (about 17x its size in memory)."""
    control = bz2.compress(signed_offset(size) + signed_offset(0) + signed_offset(0))
    diff = bz2.BZ2Compressor(9)
    parts = []
    chunk = 1 << 24
    with open(old_path, "rb") as old, open(new_path, "rb") as new:
        while True:
            a, b = old.read(chunk), new.read(chunk)
            if not b:
                break
            if a == b:
                parts.append(diff.compress(bytes(len(b))))
            else:
                parts.append(diff.compress(bytes((y - x) & 0xFF for x, y in zip(a, b))))
    parts.append(diff.flush())
    diff_block = b"".join(parts)
    extra = bz2.compress(b"")
    with open(patch_path, "wb") as out:
        out.write(b"BSDIFF40" + signed_offset(len(control)) + signed_offset(len(diff_block))
                  + signed_offset(size))
        out.write(control + diff_block + extra)


def same_file(a, b):
    return subprocess.run(["cmp", "-s", a, b]).returncode == 0


def prepare(label, size, writes):
    """The original file, the patched reference, and the two deltas from one to the other."""
    old = os.path.join(WORK, f"{label}.orig.wpc")
    new = os.path.join(WORK, f"{label}.new.wpc")
    if label == "small":
        with open(old, "wb") as f:
            f.write(random.Random(6).randbytes(size))
    else:
        with open(old, "wb") as f:
            f.truncate(size)
    run(["cp", "--sparse=always", old, new])
    run([CLI, "apply", new, *CHOICES])
    notes = []
    xd3 = os.path.join(WORK, f"{label}.xd3")
    run(["xdelta3", "-e", "-f", "-9", "-s", old, new, xd3])
    bsd = os.path.join(WORK, f"{label}.bsdiff")
    if label == "small":
        run(["bsdiff", old, new, bsd])
    else:
        write_bsdiff_patch(old, new, bsd, size)
        notes.append("bspatch, 1 GiB: the patch is written directly in bsdiff's format "
                     "(bsdiff itself needs ~17x the file's size in memory and suffix-sorts it)")
    return old, new, xd3, bsd, notes


def timed(args, before=None):
    if before:
        before()
    start = time.perf_counter()
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def bench(label, size, writes):
    old, new, xd3, bsd, notes = prepare(label, size, writes)
    target = os.path.join(WORK, f"{label}.target.wpc")
    out = os.path.join(WORK, f"{label}.out.wpc")
    pyscript = os.path.join(WORK, "patch_rb.py")
    with open(pyscript, "w") as f:
        f.write(PYTHON_PATCH)

    def fresh_target():
        run(["cp", "--sparse=always", old, target])

    def no_output():
        if os.path.exists(out):
            os.unlink(out)

    tools = [
        ("trovix-cli apply", [CLI, "apply", target, *CHOICES], fresh_target, target),
        ("xdelta3 -d", ["xdelta3", "-d", "-f", "-s", old, xd3, out], no_output, out),
        ("bspatch", ["bspatch", old, out, bsd], no_output, out),
        ("python3 r+b script", [sys.executable, pyscript, target, *writes], fresh_target, target),
    ]
    rows = []
    for name, args, before, result in tools:
        # Once untimed: warms the caches and checks the tool really gives the patched file.
        timed(args, before)
        if not same_file(result, new):
            sys.exit(f"{name} on the {label} file did not give the patched file")
        times = [timed(args, before) for _ in range(REPS[label])]
        rows.append((name, statistics.median(times)))
        no_output()
    for path in (old, new, target, out):
        if os.path.exists(path):
            os.unlink(path)
    sizes = {"xdelta3 -d": os.path.getsize(xd3), "bspatch": os.path.getsize(bsd)}
    return rows, sizes, notes


def human_size(n):
    return f"{n / (1 << 30):.0f} GiB" if n >= 1 << 30 else f"{n / 1e6:.1f} MB"


def syscalls(writes):
    """strace of one apply, narrowed to the calls on the target file and its descriptor."""
    target = os.path.join(WORK, "trace.wpc")
    with open(target, "wb") as f:
        f.write(random.Random(6).randbytes(SMALL_SIZE))
    log = os.path.join(WORK, "strace.txt")
    run(["strace", "-f", "-e", "trace=file,desc", "-o", log, CLI, "apply", target, *CHOICES])
    lines = open(log).read().splitlines()
    shown, fd = [], None
    counts = {"open": 0, "pwrite64": 0, "close": 0, "read": 0, "other": 0}
    for line in lines:
        call = re.sub(r"^\d+\s+", "", line)
        name = call.split("(", 1)[0]
        if target in call:
            shown.append(call)
            m = re.match(r"open(?:at)?\(.*\)\s*=\s*(\d+)", call)
            if m:
                fd = m.group(1)
                counts["open"] += 1
            continue
        if fd is not None and re.match(rf"\w+\({fd}[,)]", call):
            shown.append(call)
            if name == "pwrite64":
                counts["pwrite64"] += 1
            elif name == "close":
                counts["close"] += 1
                fd = None
            elif "read" in name:
                counts["read"] += 1
            else:
                counts["other"] += 1
    os.unlink(target)
    return shown, counts


def main():
    writes = plan_writes()
    results = {}
    for label, size in (("small", SMALL_SIZE), ("big", BIG_SIZE)):
        print(f"== {human_size(size)}: {REPS[label]} timed runs per tool", flush=True)
        results[label] = bench(label, size, writes)

    print()
    print("Median wall time of one run (process start included), and its ratio to trovix-cli:")
    print(f"  {'file':<8} {'tool':<20} {'median':>10} {'ratio':>9}  delta")
    notes = []
    for label, size in (("small", SMALL_SIZE), ("big", BIG_SIZE)):
        rows, sizes, extra = results[label]
        notes += extra
        base = rows[0][1]
        for name, median in rows:
            delta = f"{sizes[name]:,} bytes" if name in sizes else ""
            print(f"  {human_size(size):<8} {name:<20} {median * 1e3:8.2f} ms {median / base:8.1f}x  {delta}")
    for note in notes:
        print(f"  note: {note}")
    print("  note: the Python script's time is mostly the interpreter's start-up.")

    print()
    print("System calls of one native apply on the file (strace -f -e trace=file,desc):")
    shown, counts = syscalls(writes)
    for call in shown:
        print(f"  {call}")
    print(f"  on the file: {counts['open']} open, {counts['pwrite64']} pwrite64, {counts['close']} close, "
          f"{counts['read']} read, {counts['other']} other")
    print("  (the stat by name is trovix-cli's check that the file exists; the fstat on the descriptor\n"
          "   is the writer learning the length, so a failed write could give it back)")
    goal = counts["open"] == 1 and counts["pwrite64"] == 7 and counts["close"] == 1 and counts["read"] == 0
    print("  goal (one open, seven positioned writes, one close, no read): " + ("met" if goal else "NOT met"))
    return 0 if goal else 1


if __name__ == "__main__":
    sys.exit(main())
