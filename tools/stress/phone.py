"""One run of tarno-drive, watched for everything that must not happen."""

import os
import re
import select
import signal
import struct
import subprocess
import tempfile
import time
from collections import deque
from dataclasses import dataclass
from pathlib import Path

SCREENS = {"phone": (240, 320), "touch": (240, 320), "touch-vga": (480, 640)}
PATIENCE = 60  # Seconds that the program may take to start or to end.
# Seconds within which any command is answered, even by a sanitized build that has just been given a page of
# 50,000 paragraphs; `wait` and `pause` may take their own time on top. No answer within it is a hang, unless the
# trial has measured the build to be so slow that it gives a longer limit.
ANSWER_LIMIT = 20
WAIT_LIMIT = 10  # Of the driver's `wait` and `click`.
SETTINGS = "Program Files/Tarno/Data/Setting.ini"  # In the program's root, in UTF-16.
STRETCH_LIMIT = 100  # Milliseconds in which the UI thread takes no message, or an input waits (TARNO_TURNS).
# A turn names the message that the program took last, and its word, in hexadecimal.
STRETCH = re.compile(rb"^(?:turn [0-9.]+ (?P<turn>[0-9.]+) (?P<message>[0-9a-f]+ [0-9a-f]+)"
                     rb"|input [0-9.]+ (?P<wait>[0-9.]+))$")
SANITIZER_OPTIONS = {
    "ASAN_OPTIONS": "handle_abort=1:detect_stack_use_after_return=1",
    "UBSAN_OPTIONS": "print_stacktrace=1",
    "TSAN_OPTIONS": "handle_abort=1:halt_on_error=1:second_deadlock_stack=1",
}

DEVICE_INI = """\
[portal]
content = {portal}
transcoding = {portal}
config = {portal}
installer = {portal}
music = {portal}

[programs]
call = true
sms = true
installer = true
open = true

[camera]
picture = My Documents/view.png
"""


class Failure(Exception):
    pass


class Exited(Exception):
    """The user has left the program, and it has ended well."""


@dataclass
class Text:
    x: int  # Of its middle.
    y: int
    words: str
    height: int = 0
    width: int = 0


def prepare_root(root, portal):
    (root / "My Documents").mkdir(parents=True)
    (root / "My Documents/view.png").write_bytes(portal.photograph())
    (root / "device.ini").write_text(DEVICE_INI.format(portal=portal.host))
    return root


def limit_of(command, answer_limit=ANSWER_LIMIT):
    """Seconds within which the driver answers the command."""
    name, _, argument = command.partition(" ")
    if name in ("wait", "click"):
        return answer_limit + WAIT_LIMIT
    if name == "pause" and argument.isdigit():
        return answer_limit + int(argument) / 1000
    return answer_limit


@dataclass
class Stretches:
    """Those longer than STRETCH_LIMIT that a phone has seen, as (milliseconds, the command, what the program did),
    and whether each is a failure."""
    fail: bool
    seen: list


class Phone:
    """Raises Failure when the program hangs, ends badly or writes anything at all to its error stream. With
    `stretches`, the program writes each stretch longer than STRETCH_LIMIT there, which are noted instead."""

    def __init__(self, program, root, device, answer_limit=ANSWER_LIMIT, stretches=None):
        self.root, self.device, self.answer_limit, self.stretches = root, device, answer_limit, stretches
        # The build folders of the sanitized builds say so: build-asan, build-stress-tsan.
        self.sanitized = "san" in Path(program).resolve().parent.name
        self.recent = deque(maxlen=30)
        self.took = 0  # Seconds that the last command took to be answered.
        self.errors = tempfile.TemporaryFile()
        self.errors_read = 0  # Bytes of the error stream that have been looked at.
        turns = {"TARNO_TURNS": str(STRETCH_LIMIT)} if stretches else {}
        self.process = subprocess.Popen(
            [program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.errors, bufsize=0,
            env={**SANITIZER_OPTIONS, **os.environ, **turns,
                 "TARNO_ROOT": str(root), "TARNO_DEVICE": device, "TARNO_DEBUG": "0"})

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.kill()
        for stream in (self.process.stdin, self.process.stdout, self.errors):
            stream.close()

    def send(self, command):
        """Does not wait for the answer."""
        self.recent.append(command)
        try:
            self.process.stdin.write(command.encode() + b"\n")
        except BrokenPipeError:
            self._leave()

    def do(self, *commands):
        """Gives the lines of the last answer."""
        for command in commands:
            self.send(command)
            *lines, verdict = self._read_answer(limit_of(command, self.answer_limit))
            self._check_errors()
            if verdict != "ok":
                raise self._failure(f"{verdict} among {[text.words for text in self.texts()]}")
        return lines

    def seen(self, fault):
        """A fault that shows on the screen, while the program runs on."""
        self.kill()
        return self._failure(fault)

    def texts(self):
        fields = (line.split(" ", 4) for line in self._ask("texts"))
        return [Text(int(x) + int(width) // 2, int(y) + int(height) // 2, words, int(height), int(width))
                for x, y, width, height, words in fields]

    def screen_size(self):
        """As the screen stands now, upright or turned."""
        with tempfile.NamedTemporaryFile(suffix=".png") as shot:
            self._ask("shot " + shot.name)
            return struct.unpack(">II", shot.read()[16:24])

    def layers(self):
        return self._ask("layers")

    def setting(self, name):
        """The value that the program has stored last for the setting; None when it has stored none."""
        path = self.root / SETTINGS
        text = path.read_bytes().decode("utf-16-le", errors="replace") if path.exists() else ""
        stored = re.search(rf"^{name}=(.*?)\r?$", text, re.MULTILINE)
        return stored[1] if stored else None

    def resources(self):
        """Resident KiB, threads and descriptors."""
        process = Path(f"/proc/{self.process.pid}")
        status = dict(line.split(":", 1) for line in (process / "status").read_text().splitlines())
        return int(status["RssAnon"].split()[0]), int(status["Threads"]), len(os.listdir(process / "fd"))

    def begin_exit(self):
        self.recent.append("(end of input)")
        self.process.stdin.close()

    def exit(self):
        self.begin_exit()
        self._await_end()

    def kill(self):
        self.process.kill()
        self.process.wait()

    def _ask(self, question):
        """A question changes nothing, so it is left out of the recent commands."""
        recent = self.recent.copy()
        lines = self.do(question)
        self.recent = recent
        return lines

    def _read_answer(self, limit):
        answer = b""
        start = time.monotonic()
        while True:
            if not select.select([self.process.stdout], [], [], max(0, start + limit - time.monotonic()))[0]:
                raise self._hang(limit)
            piece = self.process.stdout.read(65536)
            if not piece:
                self._leave()
            answer += piece
            *lines, rest = answer.decode(errors="replace").split("\n")
            if not rest and (lines[-1] == "ok" or lines[-1].startswith("fail: ")):
                self.took = time.monotonic() - start
                return lines

    def _leave(self):
        self._await_end()
        raise Exited

    def _await_end(self):
        try:
            code = self.process.wait(PATIENCE)
        except subprocess.TimeoutExpired:
            raise self._hang(PATIENCE) from None
        if code != 0:
            raise self._failure(f"the program ended with {code}")
        self._check_errors(ended=True)

    def _check_errors(self, ended=False):
        written = os.pread(self.errors.fileno(), 1 << 20, self.errors_read)
        # A line still being written waits for the next look, unless the program has ended.
        lines = written.split(b"\n")
        for line in lines if ended else lines[:-1]:
            stretch = STRETCH.match(line) if self.stretches else None
            if line and not stretch:
                raise self._failure("the program wrote to its error stream")
            self.errors_read += len(line) + 1
            if not stretch:
                continue
            if stretch["turn"]:
                taken, handling = float(stretch["turn"]), f"message {stretch['message'].decode()}"
            else:
                taken, handling = float(stretch["wait"]), "an input that waited"
            self.stretches.seen.append((taken, self.recent[-1] if self.recent else "(start)", handling))
            if self.stretches.fail:
                raise self._failure(f"the UI thread took no message for {taken:.0f} ms, in {handling}"
                                    if stretch["turn"] else f"an input waited {taken:.0f} ms in the queue")

    def _hang(self, limit):
        self.process.send_signal(signal.SIGABRT)  # A sanitizer answers with the stack.
        return self._failure(f"no answer in {limit:g} s")

    def _failure(self, reason):
        try:
            self.process.wait(10)  # A report may be half written.
        except subprocess.TimeoutExpired:
            self.kill()
        self.errors.seek(0)
        return Failure("\n".join([f"{reason}, on {self.device} after:", *self.recent,
                                  self.errors.read().decode(errors="replace")]))
