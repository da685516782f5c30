"""Runs the steps of a command side by side, as far as the machine's cores go.

Each step is a command (or a few, one after another) with the steps it needs
done first and the number of cores it keeps busy. A step starts once the
steps it needs have passed and a core is free; among the steps that could
start, the one listed first does. So the machine is never short of work, and
never has more than one step's cores too many.

Each step's output goes to a log of its own; the console gets a line when a
step starts and when it ends, the whole log of a step that failed, and at the
end a table of when each step started, how long it took, its processor
time (of the step's processes and all they waited for: not of a server they
left running) and how many tests it ran, and last a line of how many tests
passed and failed in all the steps, in the form "N passed, N failed" (and
", N skipped" where some were). A step whose needs failed is not run; every
other step still is, so that one run shows every failure. A step that failed
counts one failed test at least, so that the last line says that the command
failed even where the step ran no test (a build, lint)."""
import os
import re
import shlex
import signal
import subprocess
import sys
import time
from dataclasses import dataclass, field
from pathlib import Path

from test_counts import Counts


@dataclass
class Step:
    name: str
    commands: list            # each a list of arguments, run in turn; the first to fail ends the step
    needs: list = field(default_factory=list)
    cores: float = 1
    shown: str = ""           # a pattern: the log's lines that match it are shown when it passes
    counted: object = None    # the step's tests' Counts, from the step's log path; None for none

    def log_name(self):
        return re.sub(r"[^A-Za-z0-9_.]+", "-", self.name).strip("-") + ".log"


@dataclass
class _Running:
    step: Step
    log: object
    started: float
    command_index: int = 0
    process: subprocess.Popen = None
    cpu: float = 0.0  # seconds of processor time of the commands and what they waited for


def _interrupt(_signal, _frame):
    raise KeyboardInterrupt


def _clock(seconds):
    return f"{int(seconds) // 60}:{int(seconds) % 60:02d}"


class StepRunner:
    def __init__(self, steps, cores, log_folder):
        names = [step.name for step in steps]
        for step in steps:
            unknown = [need for need in step.needs if need not in names]
            if unknown:
                raise ValueError(f"{step.name} needs unknown steps {unknown}")
        self.steps = steps
        self.cores = cores
        self.log_folder = Path(log_folder)
        self.start = time.monotonic()
        self.results = {}  # name: (status, started, took, cpu, counts or None)

    def now(self):
        return time.monotonic() - self.start

    def say(self, text):
        print(f"[{_clock(self.now())}] {text}", flush=True)

    def run(self):
        self.log_folder.mkdir(parents=True, exist_ok=True)
        for old in [*self.log_folder.glob("*.log"), *self.log_folder.glob("*.xml")]:
            old.unlink()
        waiting = list(self.steps)
        running = []
        # Each step runs in a session of its own, so that it ends with all it
        # started; an interrupt or a stop of this command ends every step.
        for stop in (signal.SIGTERM, signal.SIGHUP):
            signal.signal(stop, _interrupt)
        try:
            while waiting or running:
                self._start_what_can_start(waiting, running)
                time.sleep(0.1)
                for entry in list(running):
                    if self._advance(entry):
                        running.remove(entry)
        except KeyboardInterrupt:
            for entry in running:
                try:
                    os.killpg(entry.process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
            self.say(f"interrupted; stopped {', '.join(entry.step.name for entry in running)}")
            return 130
        return self._report()

    def _start_what_can_start(self, waiting, running):
        for step in list(waiting):
            states = [self.results.get(need, ("waiting",))[0] for need in step.needs]
            failed = [need for need, state in zip(step.needs, states) if state in ("failed", "not run")]
            if failed:
                waiting.remove(step)
                self.results[step.name] = ("not run", None, None, None, None)
                self.say(f"{step.name}: not run, as {', '.join(failed)} did not pass")
                continue
            if any(state != "passed" for state in states):
                continue
            if sum(entry.step.cores for entry in running) >= self.cores:
                continue
            waiting.remove(step)
            log = open(self.log_folder / step.log_name(), "w", buffering=1)
            entry = _Running(step, log, self.now())
            self._launch(entry)
            running.append(entry)
            self.say(f"{step.name}: started")

    def _launch(self, entry):
        command = entry.step.commands[entry.command_index]
        entry.log.write(f"$ {shlex.join(command)}\n")
        entry.process = subprocess.Popen(command, stdout=entry.log, stderr=subprocess.STDOUT,
                                         stdin=subprocess.DEVNULL, start_new_session=True)

    def _advance(self, entry):
        """Whether the step has ended; starts its next command when one ended well."""
        pid, wait_status, usage = os.wait4(entry.process.pid, os.WNOHANG)
        if pid == 0:
            return False
        status = entry.process.returncode = os.waitstatus_to_exitcode(wait_status)
        entry.cpu += usage.ru_utime + usage.ru_stime
        if status == 0 and entry.command_index + 1 < len(entry.step.commands):
            entry.command_index += 1
            self._launch(entry)
            return False
        entry.log.close()
        took = self.now() - entry.started
        log_path = self.log_folder / entry.step.log_name()
        counts = entry.step.counted(log_path) if entry.step.counted else None
        if status != 0 and (counts is None or counts.failed == 0):
            counts = (counts or Counts()) + Counts(failed=1)
        if status == 0:
            self.results[entry.step.name] = ("passed", entry.started, took, entry.cpu, counts)
            self.say(f"{entry.step.name}: passed in {took:.0f} s")
            if entry.step.shown:
                for line in log_path.read_text(errors="replace").splitlines():
                    if not line.startswith("$ ") and re.search(entry.step.shown, line):
                        print(f"    {line}", flush=True)
        else:
            self.results[entry.step.name] = ("failed", entry.started, took, entry.cpu, counts)
            self.say(f"{entry.step.name}: FAILED (exit status {status}) in {took:.0f} s; "
                     f"its log, {log_path}:")
            sys.stdout.write(log_path.read_text(errors="replace"))
            print(f"=== end of the log of {entry.step.name}", flush=True)
        return True

    def _report(self):
        print(f"\n{'step':<44} {'started':>8} {'took':>6} {'cpu':>6} {'tests':>9}  result")
        total_counts = Counts()
        for step in self.steps:
            status, started, took, cpu, counts = self.results[step.name]
            tests = "" if counts is None else str(counts.total())
            total_counts += counts or Counts()
            if started is None:
                print(f"{step.name:<44} {'':>8} {'':>6} {'':>6} {tests:>9}  {status}")
            else:
                print(f"{step.name:<44} {_clock(started):>8} {took:>5.0f}s {cpu:>5.0f}s "
                      f"{tests:>9}  {status}")
        failed = [step.name for step in self.steps if self.results[step.name][0] == "failed"]
        not_run = [step.name for step in self.steps if self.results[step.name][0] == "not run"]
        total = _clock(self.now())
        if failed:
            print(f"\nFailed after {total} (minutes:seconds): {'; '.join(failed)}"
                  + (f"; not run: {'; '.join(not_run)}" if not_run else "")
                  + f". The logs are in {self.log_folder}/")
        else:
            print(f"\nEvery step passed, in {total} (minutes:seconds) on {self.cores} cores; "
                  f"the logs are in {self.log_folder}/")
        # The last line, for a reader that looks for it (a CI).
        print(total_counts.line(), flush=True)
        return 1 if failed else 0
