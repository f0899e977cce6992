#!/usr/bin/env python3
"""The program's memory against a server that nests its replies deep.

Starts the real program (build/<preset>/app/Tilora) as a player would, with a
fresh HOME on a virtual display (scripts/run-window-test.sh), pointed at
tests/support/hostile_server, and reads its VmHWM and VmRSS from
/proc/<pid>/status from outside. Three runs, each a fresh program and
server: a normal server (the baseline), one that answers every table read
with 4,000,000 arrays inside one another (8 MB) and one with 1,000,000
objects inside one another; each hostile server turns normal once it has
answered a few reads deep. Printed: the peak while the server was hostile
and the resident memory after it turned normal, in MB and as ratios to the
normal server's run.

Usage: bench/hostile_reply_memory.py [build-dir]   (default build/default;
needs the targets Tilora and hostile_server)
"""
import os
import select
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Reads answered deep before the server turns normal, and normal reads
# answered after that before "after" is read.
DEEP_READS = 30
NORMAL_READS = 30
# Only a bound on a run that never gets there (a program that does not
# connect at all); the figures never depend on it.
GIVE_UP_SECONDS = 600


def status_kb(pid, field):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def descendants(root):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            children.setdefault(int(fields[1]), []).append(int(entry))
        except OSError:
            continue
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        for child in children.get(pid, []):
            found.append(child)
            todo.append(child)
    return found


def program_pid(wrapper):
    for pid in descendants(wrapper.pid):
        try:
            if os.path.basename(os.readlink(f"/proc/{pid}/exe")) == "Tilora":
                return pid
        except OSError:
            continue
    return None


class Server:
    def __init__(self, build, config, mode):
        self.process = subprocess.Popen(
            [os.path.join(build, "tests", "hostile_server"), "--config-dir", config, *mode],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.address = self.read_line().split()[1]

    def read_line(self):
        line = self.process.stdout.readline()
        if not line:
            raise SystemExit("hostile_server ended")
        return line.strip()

    def command(self, text):
        self.process.stdin.write(text + "\n")
        self.process.stdin.flush()
        return self.read_line()

    def counts(self):
        words = self.command("requests").split()
        return int(words[1]), int(words[3])

    def stop(self):
        try:
            self.command("quit")
        except (BrokenPipeError, SystemExit):
            pass
        self.process.wait(timeout=60)


def wait_sampling(pid, done, samples):
    """Samples the program's resident memory until done() holds."""
    start = time.monotonic()
    while not done():
        rss = status_kb(pid, "VmRSS")
        if rss is None:
            raise SystemExit("the program ended")
        samples.append(rss)
        if time.monotonic() - start > GIVE_UP_SECONDS:
            raise SystemExit("the program never made the reads this run waits for")
        select.select([], [], [], 0.2)


def run(build, label, mode):
    with tempfile.TemporaryDirectory(prefix="tilora-hostile-") as tmp:
        config = os.path.join(tmp, "config")
        server = Server(build, config, mode)
        env = dict(os.environ, TILORA_CONFIG_DIR=config)
        wrapper = subprocess.Popen([os.path.join(ROOT, "scripts", "run-window-test.sh"),
                                    os.path.join(build, "app", "Tilora")],
                                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   start_new_session=True)
        try:
            pid = None
            while pid is None:
                if wrapper.poll() is not None:
                    raise SystemExit("the program did not start")
                pid = program_pid(wrapper)
                select.select([], [], [], 0.1)
            during = []
            if mode:
                wait_sampling(pid, lambda: server.counts()[1] >= DEEP_READS, during)
                peak = status_kb(pid, "VmHWM")
                server.command("normal")
            else:
                wait_sampling(pid, lambda: server.counts()[0] >= DEEP_READS, during)
                peak = status_kb(pid, "VmHWM")
            taken = server.counts()[0]
            after = []
            wait_sampling(pid, lambda: server.counts()[0] >= taken + NORMAL_READS, after)
            return {"label": label, "peak": max(peak, status_kb(pid, "VmHWM")), "during": max(during),
                    "after": status_kb(pid, "VmRSS")}
        finally:
            os.killpg(wrapper.pid, 15)
            wrapper.wait(timeout=60)
            server.stop()


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "default"))
    runs = [run(build, "normal server", []),
            run(build, "4,000,000-deep arrays (8 MB)", ["--deep-arrays", "4000000"]),
            run(build, "1,000,000-deep objects (6 MB)", ["--deep-objects", "1000000"])]
    base = runs[0]
    print(f"{'server':34} {'peak MB':>8} {'after MB':>9} {'peak/base':>10} {'after/base':>11}")
    for r in runs:
        print(f"{r['label']:34} {r['peak'] / 1024:8.0f} {r['after'] / 1024:9.0f} "
              f"{r['peak'] / base['peak']:10.2f} {r['after'] / base['after']:11.2f}")


if __name__ == "__main__":
    main()
