"""An apply whose stdout and stderr are one pipe, full before it starts, that nobody reads: while
it blocks on its output it holds no lock on the file (none in /proc/locks for the file's inode),
another apply of the file (--force --meter yellow) is made, and once the pipe is read the first
apply ends with its report.

Usage: full_pipe_check.py TROVIX_CLI FILE ARGS...   (ARGS after FILE, for the apply that blocks)
Prints "FAIL: ..." for each broken check."""
import fcntl
import os
import subprocess
import sys
import time

cli, target, args = sys.argv[1], sys.argv[2], sys.argv[3:]
failed = False


def fail(message):
    global failed
    failed = True
    print(f"FAIL: {message}")


def blocked_on_output(pid):
    """Whether the process sleeps in a write to a pipe."""
    try:
        with open(f"/proc/{pid}/wchan") as f:
            wchan = f.read()
        with open(f"/proc/{pid}/stat") as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        return False
    return state == "S" and ("pipe" in wchan or wchan in ("", "0"))


def locks_on(path):
    inode = os.stat(path).st_ino
    with open("/proc/locks") as f:
        return [line for line in f if line.split()[5].rsplit(":", 1)[-1] == str(inode)]


read_end, write_end = os.pipe()
fcntl.fcntl(write_end, fcntl.F_SETFL, os.O_NONBLOCK)
try:
    while True:
        os.write(write_end, b"x" * 4096)
except BlockingIOError:
    pass
fcntl.fcntl(write_end, fcntl.F_SETFL, 0)
process = subprocess.Popen([cli, "apply", target, *args], stdout=write_end, stderr=write_end,
                           stdin=subprocess.DEVNULL)
os.close(write_end)
deadline = time.monotonic() + 10
while not blocked_on_output(process.pid) and time.monotonic() < deadline and process.poll() is None:
    time.sleep(0.01)
if process.poll() is not None:
    fail(f"the apply did not block on the full pipe (exit status {process.returncode})")
else:
    time.sleep(0.2)  # settled in its write
    held = locks_on(target)
    if held:
        fail(f"the apply holds a lock while it blocks on its output: {held}")
    second = subprocess.run([cli, "apply", target, "--force", "--meter", "yellow"], capture_output=True, text=True)
    if second.returncode != 0:
        fail(f"another apply meanwhile exits {second.returncode}: {second.stderr}")
# Read everything, so the first apply can finish.
output = b""
while True:
    chunk = os.read(read_end, 65536)
    if not chunk:
        break
    output += chunk
status = process.wait(timeout=10)
if status != 0:
    fail(f"the apply exited {status}: {output[-400:]!r}")
if b"Patched '" not in output:
    fail(f"the apply's report did not come: {output[-400:]!r}")
sys.exit(1 if failed else 0)
