"""A caller whose processor time runs out just as the helper starts as root: no core file.

The caller sets RLIMIT_CPU (soft 1 s) and an unlimited core size, spends its processor time up to
just before the kernel's next SIGXCPU and then starts the helper, which writes a licence from its
standard input. SIGXCPU's default is a core dump, and a process that runs as root for root (as the
helper does, under pkexec too) is dumpable: had the signal landed before the helper's own code,
a core file of root's would be left where core_pattern puts it, the helper's working folder for a
relative pattern (with pkexec --keep-cwd, the caller's).

Each try aims the signal at a slightly different moment after the helper's start (the kernel sends
it at a timer tick once the process's processor time passes the limit; the caller finds the tick
from the limit's first SIGXCPU and ITIMER_PROF, which count on the same clock). A try in which the
signal came before the helper started counts as missed. Checked after every try: no core file in
the working folder or the licence folder, no temporary file in the licence folder, the licence
whole (the bytes of this try or of an earlier one) or absent.

    cpu_limit_core.py [--pkexec] [--program PATH] [--tries N]

As root: the helper is started directly from a scratch working folder. With --pkexec (as the user
whom a polkit rule grants the helper's action): through pkexec --keep-cwd from the licence folder.
Exit status 0: no core file; 1: a core file or a broken licence; 77: nothing can be checked here
(core_pattern hands cores to a program, which this test cannot look into).
"""

import argparse
import os
import resource
import signal
import sys
import tempfile
import time

FOLDER = "/opt/zav"
LICENCE = "SOLAN2VIRK.LIC"
DEADLINE = 30
MISSED = 75
# The kernel's timer tick at HZ=250; at a higher HZ a try only aims less well.
TICK = 0.004


def core_pattern():
    with open("/proc/sys/kernel/core_pattern") as file:
        return file.read().strip()


def core_places(pattern, folders):
    """(folder, name prefix) where the kernel would put a core file for this pattern."""
    before_specifier = pattern.split("%", 1)[0]
    if os.path.isabs(pattern):
        return [(os.path.dirname(before_specifier), os.path.basename(before_specifier))]
    return [(os.path.join(folder, os.path.dirname(before_specifier)),
             os.path.basename(before_specifier)) for folder in folders]


def cores(places):
    found = []
    for folder, prefix in places:
        try:
            found += [os.path.join(folder, name) for name in os.listdir(folder)
                      if name.startswith(prefix) and name != LICENCE]
        except FileNotFoundError:
            pass
    return found


def profiling_time():
    """The process's processor time as the kernel's limit check counts it (per tick)."""
    return 1000.0 - signal.getitimer(signal.ITIMER_PROF)[0]


def spend_and_start(command, lead, earlier_ticks, working_folder, licence_bytes):
    """In a child: spends processor time until the tick before the kernel's next SIGXCPU (less
    earlier_ticks), then lead seconds more, and starts command. Returns the child's wait status."""
    reading, writing = os.pipe()
    os.write(writing, licence_bytes)
    os.close(writing)
    child = os.fork()
    if child == 0:
        try:
            os.dup2(reading, 0)
            os.chdir(working_folder)
            signal.setitimer(signal.ITIMER_PROF, 1000.0)
            arrived = []
            signal.signal(signal.SIGXCPU, lambda *_: arrived.append(profiling_time()))
            resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY,) * 2)
            # After the first SIGXCPU the kernel raises the soft limit by one second: the next
            # comes 250 ticks later. The hard limit (SIGKILL) stays out of reach.
            resource.setrlimit(resource.RLIMIT_CPU, (1, 3))
            while not arrived:
                pass
            # Ticks count a little less than their length when the host takes the processor
            # (steal time): the last one before the signal is within two ticks of it.
            aim = arrived[0] + 1.0 - (1.875 + earlier_ticks) * TICK
            while profiling_time() < aim:
                pass
            # The process's clock moves at ticks too while a limit is set; the thread's does not.
            until = time.thread_time() + lead
            while time.thread_time() < until:
                pass
            signal.setitimer(signal.ITIMER_PROF, 0)
            if len(arrived) > 1:
                os._exit(MISSED)
            os.execv(command[0], command)
        finally:
            os._exit(127)
    os.close(reading)
    deadline = time.monotonic() + DEADLINE
    while time.monotonic() < deadline:
        finished, status = os.waitpid(child, os.WNOHANG)
        if finished:
            return status
        time.sleep(0.01)
    os.kill(child, signal.SIGKILL)
    os.waitpid(child, 0)
    raise RuntimeError("the helper did not end within %d seconds" % DEADLINE)


def processor_time_of(command):
    """The processor time of one refused start of command (its usage error), in seconds."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    child = os.fork()
    if child == 0:
        try:
            null = os.open(os.devnull, os.O_RDWR)
            for descriptor in (0, 1, 2):
                os.dup2(null, descriptor)
            os.execv(command[0], command)
        finally:
            os._exit(127)
    os.waitpid(child, 0)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime + after.ru_stime) - (before.ru_utime + before.ru_stime)


def licence_in(folder):
    try:
        with open(os.path.join(folder, LICENCE), "rb") as file:
            return file.read()
    except FileNotFoundError:
        return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pkexec", action="store_true")
    parser.add_argument("--program", default=FOLDER + "/applylic-helper")
    parser.add_argument("--tries", type=int, default=30)
    options = parser.parse_args()
    folder = os.path.dirname(options.program)
    prefix = ["/usr/bin/pkexec", "--disable-internal-agent", "--keep-cwd"] if options.pkexec else []

    pattern = core_pattern()
    if pattern.startswith("|"):
        print("skipped: core_pattern hands core files to %s, where this test cannot look"
              % pattern[1:].split()[0])
        return 77

    failures = []
    counts = {"core": 0, "killed by SIGXCPU": 0, "written": 0, "missed": 0}
    # pkexec's own work comes first: start it as many ticks earlier as that work takes.
    earlier_ticks = 0
    if options.pkexec:
        usage = prefix + [options.program]
        spent = sorted(processor_time_of(usage) for _ in range(5))[2]
        earlier_ticks = int(spent / TICK)
        print("pkexec and a refused helper take %.1f ms of processor time" % (spent * 1000))
    with tempfile.TemporaryDirectory(prefix="applylic-cpu-limit-") as scratch:
        working_folder = folder if options.pkexec else scratch
        places = core_places(pattern, sorted({working_folder, folder}))
        print("core_pattern %r: core files would land as %s"
              % (pattern, ", ".join(os.path.join(place, name_start + "*")
                                    for place, name_start in places)))
        earlier = cores(places)
        if earlier:
            print("FAILED: core files before the first try: %s" % earlier)
            return 1
        # What an earlier test left may stay until a try writes.
        sent = {licence_in(folder)}
        for attempt in range(options.tries):
            licence_bytes = b"licence of try %d\n" % attempt
            lead = (attempt % 10 + 0.5) * TICK * 0.15
            command = prefix + [options.program, "write-licence", LICENCE,
                                "--size", str(len(licence_bytes))]
            status = spend_and_start(command, lead, earlier_ticks, working_folder, licence_bytes)
            sent.add(licence_bytes)
            left = cores(places)
            temporary = [name for name in os.listdir(folder) if name.startswith(".~al")]
            content = licence_in(folder)
            if os.WIFEXITED(status) and os.WEXITSTATUS(status) == MISSED:
                counts["missed"] += 1
                outcome = "missed: SIGXCPU came before the start"
            elif os.WIFSIGNALED(status):
                killer = "killed by SIGXCPU" if os.WTERMSIG(status) == signal.SIGXCPU else "killed"
                counts[killer] = counts.get(killer, 0) + 1
                outcome = "killed by signal %d" % os.WTERMSIG(status)
            else:
                outcome = "status %d" % os.WEXITSTATUS(status)
                if os.WEXITSTATUS(status) == 0 and content == licence_bytes:
                    counts["written"] += 1
                    # The first stage's group (nogroup) is not the write's.
                    group = os.stat(os.path.join(folder, LICENCE)).st_gid
                    if group != 0:
                        failures.append("try %d wrote the licence with group %d" % (attempt, group))
            print("  try %2d, started %.1f ms after a tick: %s%s" % (attempt, lead * 1000, outcome,
                                                      ", core file " + " ".join(left) if left else ""))
            if left:
                counts["core"] += 1
                failures.append("try %d left %s" % (attempt, " ".join(left)))
                try:
                    for path in left:
                        os.remove(path)
                except PermissionError:
                    break  # root's, in the licence folder: later tries could not tell theirs
            if temporary:
                failures.append("try %d left temporary files %s" % (attempt, temporary))
            if content not in sent:
                failures.append("try %d left %s that is no licence sent whole" % (attempt, LICENCE))
    print("%d tries: %s" % (options.tries,
                            ", ".join("%s %d" % (what, count) for what, count in counts.items())))
    if counts["written"] == 0:
        failures.append("no try wrote the licence: the helper never ran")
    for failure in failures:
        print("  FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
