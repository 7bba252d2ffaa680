"""The cost of one save and of a start, against the least possible programs. Run by scripts/bench.

First, side by side from one run, alternated pair by pair, medians and their ratio, each with
its goal beside it:
  - trovix-cli apply against the least C program making the same open, seven pwrites and close
    (tests/bench/least_save.c, built static); trovix-cli also locks the file and makes its check
    (three preads) through that same open, which the least program leaves out; and the same
    apply with its JSON report (--json);
  - the window under Wine, from process start to a visible window (and on to its first paint,
    when it waits for input), against two least programs built with the same MinGW toolchain and
    run in the same prefix and display: the least window (a plain window class of the same size
    and style, no controls), and the least program with the same windowed controls (the least
    window with the table's buttons, options, boxes and frame, in their places, captions and
    fonts, made from the control table by least_controls_table); for each build, the 64-bit one
    under 64-bit Wine, the 32-bit one under 32-bit Wine;
  - the size of each exe as shipped, the window's and the CLI's, of each build.
Then, on a 2.6 MB file and on a 1 GiB sparse file: trovix-cli apply (all three areas), xdelta3 -d
and bspatch applying a delta to the same result, and a plain Python r+b script making the same
writes; and the system calls one native apply makes on the file.

A time never makes this fail: it prints figures. It fails only when a program does not do its
job (a wrong file, no window). The system calls are only printed: the native test
TrovixCli.SystemCalls (tests/cli/syscall_count_test.py) holds them.

    python3 bench.py CLI WORKDIR REPS_SMALL REPS_BIG   (the rest from the environment, see
    scripts/bench)
"""

import bz2
import json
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
CLIENT_SIZE = os.environ["BENCH_CLIENT_SIZE"]  # prints the window's client width and height in twips
CONTROLS_TABLE = os.environ["BENCH_CONTROLS_TABLE"]  # prints the windowed controls as C
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WINE_PREFIX = os.environ.get("BENCH_WINE_PREFIX", os.path.join(ROOT, "build", "bench-wineprefix"))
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


CLI_GOAL_RATIO = 1.05  # one apply, its check included, against the least possible save
CLI_JSON_GOAL_RATIO = 1.1  # the same apply with its JSON report
WINDOW_GOAL_RATIO = 1.05  # the window's start against the least program with its controls, each build
WINDOW_RUNTIME_GOAL_RATIO = 1.02  # against the same program built with Trovix's toolchain, flags and runtime
GOAL_SIZE = 256 * 1024  # bytes, each exe, no packer
# The least programs and the start-up timer, in C: tests/bench/*.c.
PROGRAMS = os.path.join(ROOT, "tests", "bench")


def run(args, **kwargs):
    return subprocess.run(args, check=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kwargs)


def plan_writes():
    """The save's writes as offset:hex, from trovix-cli's own dry run in JSON (no second copy of the
    table). The file need not exist: the dry run then exits 1, and its plan is the same."""
    out = subprocess.run([CLI, "apply", "plan.wpc", "--dry-run", "--json", *CHOICES], stdout=subprocess.PIPE,
                         text=True).stdout
    writes = [f"{w['offset']}:{w['bytes']}" for w in json.loads(out)["files"][0]["writes"]]
    assert len(writes) == 7, out
    return writes


def make_game_file(path, size, fill_random):
    """A file trovix-cli recognises as the game's (the normal values in its three areas), so its
    check before a write lets apply go on: random bytes, or a sparse file of zeros. The normal
    values come from trovix-cli itself (--force on a file that does not hold them yet)."""
    with open(path, "wb") as f:
        if fill_random:
            f.write(random.Random(6).randbytes(size))
        else:
            f.truncate(size)
    run([CLI, "apply", path, "--force", "--pack", "normal", "--arrow", "normal", "--meter", "normal"])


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
    make_game_file(old, size, fill_random=(label == "small"))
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
    make_game_file(target, SMALL_SIZE, fill_random=True)
    log = os.path.join(WORK, "strace.txt")
    run(["strace", "-f", "-e", "trace=file,desc", "-o", log, CLI, "apply", target, *CHOICES])
    lines = open(log).read().splitlines()
    shown, fd = [], None
    counts = {"open": 0, "open for reading": 0, "lock": 0, "fstat": 0, "pread64": 0, "pwrite64": 0, "close": 0,
              "other": 0}
    for line in lines:
        call = re.sub(r"^\d+\s+", "", line)
        name = call.split("(", 1)[0]
        # The program's own start and its report name the file too; neither is a call on it.
        if name == "execve" or re.match(r"write\([12],", call):
            continue
        if target in call:
            shown.append(call)
            m = re.match(r"open(?:at)?\(.*\)\s*=\s*(\d+)", call)
            if m:
                fd = m.group(1)
                counts["open for reading" if "O_RDONLY" in call else "open"] += 1
            else:
                counts["other"] += 1
            continue
        if fd is not None and re.match(rf"\w+\({fd}[,)]", call):
            shown.append(call)
            if name in ("fcntl", "flock") and ("F_OFD_SETLK" in call or "LOCK_EX" in call):
                key = "lock"
            elif name in ("fstat", "newfstatat", "statx"):
                key = "fstat"
            else:
                key = name if name in ("pwrite64", "pread64", "close") else "other"
            counts[key] += 1
            if name == "close":
                fd = None
    os.unlink(target)
    return shown, counts


def spawn_time(args, devnull):
    """Wall time of one run, from the spawn to the exit, with as little as possible around it."""
    start = time.perf_counter()
    pid = os.posix_spawn(args[0], args, os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1)])
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{args[0]} failed")
    return elapsed


def alternated(programs, pairs, run_one):
    """Median of each program's times, run pair by pair, the order turned round every pair."""
    times = [[] for _ in programs]
    for i in range(pairs):
        order = range(len(programs)) if i % 2 == 0 else reversed(range(len(programs)))
        for k in order:
            times[k].append(run_one(programs[k]))
    return [statistics.median(t) for t in times]


# The two values every timed apply alternates between, so that each one changes the file (an
# apply that changes nothing may write nothing); both written in full by each.
OTHER_CHOICES = ["--pack", "normal", "--arrow", "normal", "--meter", "normal"]


def plan_of(choices):
    out = subprocess.run([CLI, "apply", "plan.wpc", "--dry-run", "--json", *choices], stdout=subprocess.PIPE,
                         text=True).stdout
    return [f"{w['offset']}:{w['bytes']}" for w in json.loads(out)["files"][0]["writes"]]


def cli_against_least(pairs):
    """trovix-cli apply against the least C program making the same writes, on a game-sized file,
    every timed run changing the file (the two values in turn); beside them, the same apply with
    --json, an apply of the value the file already holds, and each program's start alone
    (trovix-cli --version against the least program given no file). Medians in seconds, by row,
    and whether the unchanged apply wrote."""
    built = os.path.join(WORK, "least_save.built")
    run([os.environ.get("CC", "cc"), "-O2", "-static", "-o", built, os.path.join(PROGRAMS, "least_save.c")])
    # Both timed as copies, as installed: a file just written by the linker starts measurably
    # slower (about 0.1 ms here) than the same bytes copied.
    cli, least = os.path.join(WORK, "trovix-cli"), os.path.join(WORK, "least_save")
    shutil.copy(CLI, cli)
    shutil.copy(built, least)
    target = os.path.join(WORK, "startup.wpc")
    make_game_file(target, SMALL_SIZE, fill_random=True)
    values = [CHOICES, OTHER_CHOICES]
    expected = []
    for k, choices in enumerate(values):
        path = os.path.join(WORK, f"startup.expected{k}.wpc")
        shutil.copy(target, path)
        run([cli, "apply", path, *choices])
        expected.append(path)
    plans = [plan_of(choices) for choices in values]
    if any(len(plan) != 7 for plan in plans):
        sys.exit(f"a save is not seven writes: {plans}")
    # What the file holds now (0: CHOICES, 1: OTHER_CHOICES); make_game_file left the normal values.
    state = {"holds": 1}

    def command(row, value):
        return {"apply": [cli, "apply", target, *values[value]],
                "least": [least, target, *plans[value]],
                "apply --json": [cli, "apply", target, "--json", *values[value]],
                "unchanged apply": [cli, "apply", target, *values[value]],
                "trovix-cli --version": [cli, "--version"],
                "least, no file": [least]}[row]

    def run_row(row, devnull):
        if row in ("trovix-cli --version", "least, no file"):
            return spawn_time(command(row, 0), devnull)
        value = state["holds"] if row == "unchanged apply" else 1 - state["holds"]
        elapsed = spawn_time(command(row, value), devnull)
        state["holds"] = value
        return elapsed

    rows = ["apply", "least", "apply --json", "unchanged apply", "trovix-cli --version", "least, no file"]
    devnull = os.open(os.devnull, os.O_WRONLY)
    for row in rows * 3:  # warm the caches
        run_row(row, devnull)
    # Whether an apply of what the file holds writes: its mtime moves when it does.
    before = os.stat(target).st_mtime_ns
    time.sleep(0.01)
    run_row("unchanged apply", devnull)
    unchanged_writes = os.stat(target).st_mtime_ns != before
    medians = alternated(rows, pairs, lambda row: run_row(row, devnull))
    os.close(devnull)
    if not same_file(target, expected[state["holds"]]):
        sys.exit("the alternated applies did not leave the file trovix-cli gives")
    for path in (target, *expected):
        os.unlink(path)
    return dict(zip(rows, medians)), unchanged_writes


# Each Windows build as shipped: the 64-bit one in a 64-bit prefix, the 32-bit one (the zip's) in a
# 32-bit prefix; the least window and the timer built with the same toolchain (win32 threads) for
# the same architecture.
WINDOW_BUILDS = {
    "64-bit": ("x86_64-w64-mingw32-gcc-win32", "win64", WINE_PREFIX),
    "32-bit": ("i686-w64-mingw32-gcc-win32", "win32", WINE_PREFIX + "-win32"),
}
# The reference of our own: the least program with the same controls built as Trovix is (the
# windows-product presets and CMakeLists.txt): C++ with the same compiler, flags and link, its C++
# runtime and the same cuts of it (TROVIX_RUNTIME_CUTS_64 and _32 name the build's objects).
TROVIX_COMPILE_FLAGS = ["-x", "c++", "-std=c++20", "-Os", "-DNDEBUG", "-ffunction-sections", "-fdata-sections",
                        "-flto", "-ffat-lto-objects", "-DUNICODE", "-D_UNICODE", "-DWIN32_LEAN_AND_MEAN", "-DNOMINMAX"]
TROVIX_LINK_FLAGS = ["-s", "-Wl,--gc-sections", "-Wl,--no-insert-timestamp", "-static", "-Wl,--tsaware", "-flto",
                     "-flto-partition=one", "-municode", "-mwindows"]


def wrap_options(cuts, cc):
    """-Wl,--wrap for each stub the cut objects define (__wrap_NAME), as the build links them."""
    if not cuts:
        sys.exit("no objects of the runtime cuts (TROVIX_RUNTIME_CUTS_64 or _32)")
    symbols = run([cc.split("-gcc")[0] + "-nm", "--defined-only", *cuts], text=True).stdout.split()
    return sorted({"-Wl,--wrap=" + re.sub(r"^_?__wrap_", "", name) for name in symbols
                   if re.match(r"^_?__wrap_", name)})


def window_against_least(exe, build, pairs):
    """The window's start under Wine against the least window and the least program with the same
    controls, alternated in one display and prefix: medians of (shown, idle, starts) for each, in
    ms. None when there is no such Windows build."""
    if not exe or not os.path.exists(exe):
        return None
    cc, arch, prefix = WINDOW_BUILDS[build]
    work = os.path.join(WORK, "window-" + build)
    os.makedirs(work, exist_ok=True)
    # The window's client size in twips, as its control table gives it (built natively).
    twips = [int(t) for t in run([CLIENT_SIZE], text=True).stdout.split()]
    width, height = (t * 96 // 1440 for t in twips)  # the prefix's 96 DPI
    # The windowed controls and their fonts, as the control table gives them (built natively).
    with open(os.path.join(work, "least_controls_table.h"), "w") as table:
        table.write(run([CONTROLS_TABLE], text=True).stdout)
    flags = {"least_window": ["-mwindows", f"-DCLIENT_WIDTH={width}", f"-DCLIENT_HEIGHT={height}"],
             "least_controls": ["-mwindows", "-I", work],
             "startup_timer": []}
    for name, extra in flags.items():
        run([cc, "-O2", "-static", "-s", "-municode", *extra, "-o", os.path.join(work, name + ".exe"),
             os.path.join(PROGRAMS, name + ".c")])
    cuts = os.environ.get("TROVIX_RUNTIME_CUTS_" + build.split("-")[0], "").split()
    run([cc.replace("-gcc-", "-g++-"), *TROVIX_COMPILE_FLAGS, "-I", work, *TROVIX_LINK_FLAGS, *wrap_options(cuts, cc),
         "-o", os.path.join(work, "least_controls_runtime.exe"), os.path.join(PROGRAMS, "least_controls.c"),
         "-x", "none", *cuts])
    shutil.copy(exe, os.path.join(work, "trovix.exe"))
    programs = ["least_window.exe", "least_controls.exe", "least_controls_runtime.exe", "trovix.exe"]
    # Another build of the window to compare with (BENCH_BASELINE_EXE_64 or _32), in the same runs.
    baseline = os.environ.get("BENCH_BASELINE_EXE_" + build.split("-")[0], "")
    if baseline:
        shutil.copy(baseline, os.path.join(work, "baseline.exe"))
        programs.append("baseline.exe")
    # Turned round every pair, as the timer repeats this list.
    order = programs + programs[::-1]
    script = ('source "$1/scripts/common.sh"; wine_prefix "$2" "$3" >&2; cd "$4"; '
              'in_display "$TROVIX_WINE_LOADER" startup_timer.exe "$5" "${@:6}"')
    count = (pairs + 1) // 2 + 1
    out = run(["bash", "-c", script, "bench", ROOT, prefix, arch, work, str(count), *order], text=True).stdout
    times = {name: ([], []) for name in programs}
    # The first round untimed: a program's first start in a display is slower.
    for line in out.splitlines()[len(order):]:
        index, _, shown, _, idle = line.split()
        name = order[int(index)]
        times[name][0].append(float(shown))
        times[name][1].append(float(idle))
    return {name: (statistics.median(shown), statistics.median(idle), len(shown))
            for name, (shown, idle) in times.items()}


# The steps of the window's start, in the order they come; the least program with the same
# controls marks those it has (tests/bench/least_controls.c built with LEAST_START_STEPS).
START_STEPS = [("main", "before wWinMain (the loader, DLLs, the runtime)"),
               ("classes", "window classes (Trovix: with its two icons)"),
               ("main-window", "main window"), ("drop-filter", "drop filter, elevation"),
               ("fonts", "fonts (Trovix: fitted to the captions)"), ("controls", "controls"),
               ("size", "client size"), ("shown", "ShowWindow"), ("painted", "first paint, focus")]


def window_steps(steps_exe, build, pairs):
    """The window built with timing marks against the least program with the same controls built
    with the same marks, alternated in one display and prefix: {program: {step: median ms of the
    step, from the mark before it}}, and the starts of each. None without a marked build."""
    if not steps_exe or not os.path.exists(steps_exe):
        return None
    cc, arch, prefix = WINDOW_BUILDS[build]
    work = os.path.join(WORK, "window-" + build)  # the table and the timer from window_against_least
    run([cc, "-O2", "-static", "-s", "-municode", "-mwindows", "-DLEAST_START_STEPS", "-I", work, "-o",
         os.path.join(work, "least_steps.exe"), os.path.join(PROGRAMS, "least_controls.c")])
    shutil.copy(steps_exe, os.path.join(work, "trovix_steps.exe"))
    marks = os.path.join(work, "start_steps.txt")
    if os.path.exists(marks):
        os.unlink(marks)
    order = ["trovix_steps.exe", "least_steps.exe", "least_steps.exe", "trovix_steps.exe"]
    script = ('source "$1/scripts/common.sh"; wine_prefix "$2" "$3" >&2; cd "$4"; '
              'in_display "$TROVIX_WINE_LOADER" startup_timer.exe "$5" "${@:6}"')
    run(["bash", "-c", script, "bench", ROOT, prefix, arch, work, str((pairs + 1) // 2 + 1), *order], text=True)
    starts = {"trovix": [], "least": []}
    program, marked = None, []
    for line in open(marks).read().splitlines():
        if line.startswith("program "):
            program, marked = line.split()[1], []
        elif line == "--":
            starts[program].append(marked)
        else:
            step, micros = line.split()
            marked.append((step, int(micros) / 1000))
    result = {}
    for program, runs in starts.items():
        runs = runs[2:]  # the first round untimed: a program's first start in a display is slower
        steps = {}
        for k, (step, _) in enumerate(runs[0]):
            steps[step] = statistics.median(r[k][1] - (r[k - 1][1] if k else 0) for r in runs)
        result[program] = steps
    return result, len(runs)


def print_steps(all_steps):
    print()
    print("The window's start step by step (marked builds, alternated, medians of each step in ms):")
    builds = [b for b, s in all_steps.items() if s]
    if not builds:
        print("  no marked build of the window")
        return
    print(f"  {'step':<46}" + "".join(f"{b + ' trovix':>14} {'least':>7}" for b in builds))
    for step, label in START_STEPS:
        row = f"  {label:<46}"
        for build in builds:
            steps = all_steps[build][0]
            trovix = steps["trovix"].get(step)
            least = steps["least"].get(step)
            row += f"{trovix:14.2f}" if trovix is not None else f"{'-':>14}"
            row += f" {least:7.2f}" if least is not None else f" {'-':>7}"
        print(row)
    counts = ", ".join(f"{all_steps[b][1]} starts of each under {b} Wine" for b in builds)
    print(f"    ({counts}; each step from the mark before it, the time since the process was created;\n"
          f"     the least program makes its fonts without fitting them, has no icon and no client-size step,\n"
          f"     and ends at ShowWindow)")


def met(ok):
    return "met" if ok else "NOT met"


def print_cli(cli, pairs, writes):
    times, unchanged_writes = cli
    least = times["least"]
    for label, row, goal in (("trovix-cli apply vs least C program", "apply", CLI_GOAL_RATIO),
                             ("trovix-cli apply --json vs least C program", "apply --json", CLI_JSON_GOAL_RATIO)):
        ratio = times[row] / least
        print(f"  {label:<44} {times[row] * 1e3:7.2f} ms {least * 1e3:7.2f} ms "
              f"{ratio:6.2f}x   <= {goal}x, {met(ratio <= goal)}")
    label = "  unchanged apply (" + ("it writes" if unchanged_writes else "it writes nothing") + ")"
    unchanged = times["unchanged apply"]
    print(f"  {label:<44} {unchanged * 1e3:7.2f} ms {least * 1e3:7.2f} ms {unchanged / least:6.2f}x   (no goal)")
    start_trovix, start_least = times["trovix-cli --version"], times["least, no file"]
    print(f"  {'  the start alone: --version vs no file':<44} {start_trovix * 1e3:7.2f} ms "
          f"{start_least * 1e3:7.2f} ms {start_trovix / start_least:6.2f}x   (no goal)")
    gap = times["apply"] - least
    start_gap = start_trovix - start_least
    print(f"    ({pairs} pairs; each timed apply changes the file: the two values in turn; the least program:\n"
          f"     open, {len(writes)} pwrite, close, static; trovix-cli also locks the file and reads its three\n"
          f"     areas through the same open. Of apply's {gap * 1e3:.3f} ms over the least program, the start\n"
          f"     (exec, the runtime, the arguments, an output) is {start_gap * 1e3:.3f} ms, the rest (fstat,\n"
          f"     lock, 3 pread, the report) {(gap - start_gap) * 1e3:.3f} ms)")


def print_side_by_side(cli, windows, exes, pairs, writes):
    print()
    print("Start-up and size, side by side (one run; alternated pair by pair, medians):")
    print(f"  {'':<44} {'trovix':>10} {'least':>10} {'ratio':>7}   goal")
    if cli:
        print_cli(cli, pairs, writes)
    for build, times in windows.items():
        if times is None:
            print(f"  window start-up, {build}: no such Windows build (MinGW-w64 or Wine missing)")
            continue
        shown_t, idle_t, count = times["trovix.exe"]
        shown_c, idle_c, _ = times["least_controls.exe"]
        shown_r, idle_r, _ = times["least_controls_runtime.exe"]
        shown_l, idle_l, _ = times["least_window.exe"]
        ratio = shown_t / shown_c
        print(f"  {'window ' + build + ': start to visible window':<44} {shown_t:7.1f} ms {shown_c:7.1f} ms "
              f"{ratio:6.2f}x   <= {WINDOW_GOAL_RATIO}x, {met(ratio <= WINDOW_GOAL_RATIO)}")
        ratio = shown_t / shown_r
        print(f"  {'  against the same built as Trovix is':<44} {shown_t:7.1f} ms {shown_r:7.1f} ms "
              f"{ratio:6.2f}x   <= {WINDOW_RUNTIME_GOAL_RATIO}x, {met(ratio <= WINDOW_RUNTIME_GOAL_RATIO)}")
        print(f"  {'  the same built as Trovix is, against it':<44} {shown_r:7.1f} ms {shown_c:7.1f} ms "
              f"{shown_r / shown_c:6.2f}x   (no goal; the toolchain's and runtime's own start)")
        print(f"  {'  against the least window':<44} {shown_t:7.1f} ms {shown_l:7.1f} ms "
              f"{shown_t / shown_l:6.2f}x   (no goal; the controls' cost and the machine's)")
        print(f"  {'window ' + build + ': start to first paint done':<44} {idle_t:7.1f} ms {idle_c:7.1f} ms "
              f"{idle_t / idle_c:6.2f}x   (no goal; the first paint and fonts)")
        print(f"  {'  against the same built as Trovix is':<44} {idle_t:7.1f} ms {idle_r:7.1f} ms "
              f"{idle_t / idle_r:6.2f}x")
        print(f"  {'  against the least window':<44} {idle_t:7.1f} ms {idle_l:7.1f} ms {idle_t / idle_l:6.2f}x")
        if "baseline.exe" in times:
            shown_b, idle_b, _ = times["baseline.exe"]
            print(f"  {'  baseline build: start to visible window':<44} {shown_b:7.1f} ms {shown_c:7.1f} ms "
                  f"{shown_b / shown_c:6.2f}x   (trovix / baseline: {shown_t / shown_b:.2f}x)")
            print(f"  {'  baseline build: to first paint done':<44} {idle_b:7.1f} ms {idle_c:7.1f} ms "
                  f"{idle_b / idle_c:6.2f}x   (trovix / baseline: {idle_t / idle_b:.2f}x)")
        print(f"    ({count} starts of each, alternated, under {build} Wine in one Xvfb display and prefix; the\n"
              f"     least programs: the same controls (C, the same MinGW-w64), the same built as Trovix is (C++,\n"
              f"     Trovix's flags, runtime and cuts), or a plain window of the same style and client size)")
    for label, exe in exes:
        if exe and os.path.exists(exe):
            size = os.path.getsize(exe)
            print(f"  {'size: ' + label:<44} {size:>10,} bytes{'':<11}<= {GOAL_SIZE:,} bytes, "
                  f"{met(size <= GOAL_SIZE)}")


def main():
    writes = plan_writes()
    pairs = int(os.environ.get("BENCH_PAIRS", "300"))
    window_pairs = int(os.environ.get("BENCH_WINDOW_PAIRS", "40"))
    parts = os.environ.get("BENCH_PARTS", "cli window steps saves").split()
    exes = [("trovix.exe, 64-bit", os.environ.get("TROVIX_EXE_64", "")),
            ("trovix.exe, 32-bit", os.environ.get("TROVIX_EXE_32", ""))]
    sizes = exes + [("trovix-cli.exe, 64-bit", os.environ.get("TROVIX_CLI_EXE_64", "")),
                    ("trovix-cli.exe, 32-bit", os.environ.get("TROVIX_CLI_EXE_32", ""))]
    cli = None
    if "cli" in parts:
        print(f"== trovix-cli apply against the least program: {pairs} pairs", flush=True)
        cli = cli_against_least(pairs)
    windows = {}
    for build, (_, exe) in zip(WINDOW_BUILDS, exes if "window" in parts else []):
        print(f"== the {build} window against the least programs under Wine: {window_pairs} pairs", flush=True)
        windows[build] = window_against_least(exe, build, window_pairs)
    print_side_by_side(cli, windows, sizes, pairs, writes)
    if "steps" in parts and "window" in parts:  # the steps reuse the window's table and timer
        steps = {}
        for build, (_, exe) in zip(WINDOW_BUILDS, exes):
            print(f"== the {build} window's steps, marked: {window_pairs} pairs", flush=True)
            steps[build] = window_steps(os.environ.get("TROVIX_STEPS_EXE_" + build.split("-")[0], ""), build,
                                        window_pairs)
        print_steps(steps)
    print()
    if "saves" not in parts:
        return 0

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
    c = counts
    print(f"  {c['open']} open for reading and writing, {c['open for reading']} open for reading only, "
          f"{c['lock']} lock, {c['fstat']} fstat, {c['pread64']} pread64, {c['pwrite64']} pwrite64, "
          f"{c['close']} close, {c['other']} other")
    print("  (one open for the check and the save: the fstat learns the length and the identity, the\n"
          "   lock keeps a second save out, the three reads are the check, the seven writes the save)")
    print("  (the native test TrovixCli.SystemCalls holds these counts)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
