"""The system calls trovix-cli makes on the user's file, read with strace: an apply opens it once
for reading and writing, locks it, learns its length with one fstat, reads the three areas with
three positioned reads, makes the seven positioned writes and closes it; a show opens it once for
reading only, learns its length, reads the three areas and closes it. No second open of the path,
and no other call on the file or its descriptor.

Usage: syscall_count_test.py TROVIX_CLI"""
import os
import random
import re
import subprocess
import sys
import tempfile

CLI = sys.argv[1]
SIZE = 2_621_440  # like the game's file: every area inside it


def calls_on(target, args, folder):
    """Counts of the calls that name `target` or use the descriptor its open gave."""
    log = os.path.join(folder, "strace.txt")
    # LeakSanitizer cannot run under ptrace; the other tests look for leaks.
    env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
    subprocess.run(["strace", "-f", "-e", "trace=file,desc", "-o", log, CLI, *args], check=True,
                   stdout=subprocess.DEVNULL, env=env)
    counts = {"open": 0, "open for reading": 0, "lock": 0, "fstat": 0, "pread64": 0, "pwrite64": 0,
              "close": 0, "other": []}
    fd = None
    for line in open(log).read().splitlines():
        call = re.sub(r"^\d+\s+", "", line)
        name = call.split("(", 1)[0]
        # The program's own start and its report name the file too; neither is a call on it.
        if name == "execve" or re.match(r"write\([12],", call):
            continue
        if target in call:
            m = re.match(r"open(?:at)?\(.*\)\s*=\s*(\d+)", call)
            if m:
                fd = m.group(1)
                counts["open for reading" if "O_RDONLY" in call else "open"] += 1
            else:
                counts["other"].append(call)
            continue
        if fd is not None and re.match(rf"\w+\({fd}[,)]", call):
            if name in ("fcntl", "flock") and ("F_OFD_SETLK" in call or "LOCK_EX" in call):
                counts["lock"] += 1
            elif name in ("fstat", "newfstatat", "statx"):
                counts["fstat"] += 1
            elif name in ("pwrite64", "pread64", "close"):
                counts[name] += 1
            else:
                counts["other"].append(call)
            if name == "close":
                fd = None
    return counts


def main():
    failed = False
    with tempfile.TemporaryDirectory() as folder:
        target = os.path.join(folder, "qb_e.pab.wpc")
        with open(target, "wb") as f:
            f.write(random.Random(6).randbytes(SIZE))
        # The normal values in the three areas, so that the check lets apply go on.
        subprocess.run([CLI, "apply", target, "--force", "--pack", "normal", "--arrow", "normal", "--meter",
                        "normal"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        cases = [
            ("apply", ["apply", target, "--pack", "zoo", "--arrow", "violet", "--meter", "yellow"],
             {"open": 1, "open for reading": 0, "lock": 1, "fstat": 1, "pread64": 3, "pwrite64": 7, "close": 1,
              "other": []}),
            ("show", ["show", target],
             {"open": 0, "open for reading": 1, "lock": 0, "fstat": 1, "pread64": 3, "pwrite64": 0, "close": 1,
              "other": []}),
        ]
        for name, args, expected in cases:
            counts = calls_on(target, args, folder)
            if counts != expected:
                print(f"FAIL: {name}: calls on the file {counts}, expected {expected}")
                failed = True
            else:
                print(f"{name}: {counts}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
