"""An X server the size of the phone, and programs on it, watched from outside as a user would."""

import ctypes
import mmap
import os
import re
import struct
import subprocess
import time
from pathlib import Path

WIDTH, HEIGHT = 240, 320
PIXEL_SIZE = 4
PATIENCE = 20  # Seconds.


def wait_until(condition):
    """Returns the time at which the condition was first seen to hold."""
    deadline = time.perf_counter() + PATIENCE
    while not condition():
        if time.perf_counter() > deadline:
            raise TimeoutError("the browser did not do what was expected of it")
        time.sleep(0.00002)
    return time.perf_counter()


class Desk:
    """The screen is read from the server's own memory, and input goes in as a mouse's and a keyboard's."""

    def __init__(self, folder):
        self._server = subprocess.Popen(
            ["Xvfb", "-displayfd", "1", "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-fbdir", folder, "-nocursor"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.name = ":" + self._server.stdout.readline().strip()
        with open(folder / "Xvfb_screen0", "rb") as file:
            self._dump = mmap.mmap(file.fileno(), 0, prot=mmap.PROT_READ)

        self._x, self._test = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXtst.so.6")
        self._x.XOpenDisplay.restype = ctypes.c_void_p
        self._display = ctypes.c_void_p(self._x.XOpenDisplay(self.name.encode()))
        self.move(WIDTH // 2, HEIGHT // 2)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self._x.XCloseDisplay(self._display)
        self._server.terminate()
        self._server.wait()

    def rows(self, top=0, bottom=HEIGHT):
        start = len(self._dump) - (HEIGHT - top) * WIDTH * PIXEL_SIZE
        return self._dump[start:start + (bottom - top) * WIDTH * PIXEL_SIZE]

    def find(self, colour):
        """The first pixel of that colour as (x, y), or None. Bytes that span two pixels, such as the end of a red
        one and the start of a blue one, are passed over."""
        pixels, pattern = self.rows(), struct.pack("<I", colour)[:3]
        offset = pixels.find(pattern)
        while offset > 0 and offset % PIXEL_SIZE:
            offset = pixels.find(pattern, offset + 1)
        return divmod(offset // PIXEL_SIZE, WIDTH)[::-1] if offset >= 0 else None

    def wait_for(self, colour):
        return wait_until(lambda: self.find(colour))

    # Each of these returns the time at which its last event was sent.

    def move(self, x, y):
        return self._send(self._test.XTestFakeMotionEvent, 0, x, y)

    def pen(self, down):
        return self._send(self._test.XTestFakeButtonEvent, 1, down)

    def key(self, name):
        code = self._x.XKeysymToKeycode(self._display, self._x.XStringToKeysym(name.encode()))
        pressed = self._send(self._test.XTestFakeKeyEvent, code, True)
        self._send(self._test.XTestFakeKeyEvent, code, False)
        return pressed

    def _send(self, fake, *arguments):
        fake(self._display, *arguments, ctypes.c_ulong(0))
        sent = time.perf_counter()
        self._x.XFlush(self._display)
        return sent


class Program:
    """A process with a window on the desk, for the length of a `with`."""

    def __init__(self, desk, path, errors=None, **environment):
        self._desk = desk
        self.started = time.perf_counter()
        self._process = subprocess.Popen([path], env={**os.environ, "DISPLAY": desk.name, **environment},
                                         stderr=errors)
        self._folder = Path(f"/proc/{self._process.pid}")

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()
        wait_until(lambda: not any(self._desk.rows(HEIGHT // 2, HEIGHT // 2 + 1)))

    def close(self):
        """Asks it to end, as closing its window does. Returns the time at which it had."""
        self._process.terminate()
        return wait_until(lambda: self._process.poll() is not None)

    def peak_memory(self):
        """The most that has been resident, shared libraries and the font included, in MiB."""
        return self._count("VmHWM", self._folder) / 1024

    def resident_memory(self):
        """What is resident now, in MiB."""
        return self._count("VmRSS", self._folder) / 1024

    def wake_ups(self):
        return sum(self._count("voluntary_ctxt_switches", thread) for thread in self._folder.glob("task/*"))

    def processor_time(self):
        clock = ctypes.c_int()
        ctypes.CDLL(None).clock_getcpuclockid(self._process.pid, ctypes.byref(clock))
        return time.clock_gettime(clock.value)

    def settle(self, probe=lambda: None):
        """Waits until it has no more to do, calling `probe` every few milliseconds meanwhile."""
        busy_until, used = time.perf_counter(), 0
        while time.perf_counter() - busy_until < 0.1:
            probe()
            before, used = used, self.processor_time()
            # A tick of the clock in the title bar takes less.
            if used - before > 0.0003:
                busy_until = time.perf_counter()
            time.sleep(0.005)

    @staticmethod
    def _count(name, folder):
        return int(re.search(rf"^{name}:\s*(\d+)", (folder / "status").read_text(), re.MULTILINE)[1])
