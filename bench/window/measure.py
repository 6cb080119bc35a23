#!/usr/bin/env python3
"""Times the browser in a real window, from an input to the pixels on the screen, and prints a Markdown table.

It is the program as users get it, with nothing added for the purpose. So each time includes the X server's part
and, where a page is fetched, the portal's."""

import argparse
import contextlib
import tempfile
import time
from pathlib import Path
from statistics import median

from desk import HEIGHT, PATIENCE, PIXEL_SIZE, WIDTH, Desk, Program, wait_until
from server import (DECK_SIZE, LARGE_STARTS, NEXT_TO_LARGE, ON_NEXT_PAGE, PAGE_ELEMENTS, TO_LARGE, TO_LONG,
                    TO_NEXT_PAGE, TO_STALL, Server)

FLOOR_BACKGROUND = 0xC0FFE1
HOME_BUTTON = (62, HEIGHT - 12)  # 首页 in the button bar.
BACK_BUTTON = (98, HEIGHT - 12)
SHORT, LONG, LONGER, LONGEST = 50, 2_000, 10_000, 100_000  # Paragraphs.
LEAVING = 5_000, 50_000
WINDOWS = 6  # As many as the browser opens.
LONG_PAGES = {"letters": "a WML page of 8 MiB of only the letter a", "word": "one of a paragraph with one word of 8 MiB",
              "attribute": "one with an attribute of 8 MiB", "markup": "one of 8 MiB of ordinary markup",
              "gzip": "the word gzip-encoded", "gb2312": "a word of 8 MiB in GB2312",
              "wmlc": "a compiled one (WMLC) with a word of 4 MiB",
              "endless": "an endless one, until it ends at the size limit",
              "elements": "a compiled page of 1,000,000 elements", "beyond": "one of 1,000,001, past the limit",
              "texts": "one of 10,000 texts of 6 KB",
              "list": "one with a list of 20,000 options of 500 characters"}
LARGE_PAGES = ("elements", "beyond", "texts", "list")  # Compiled, behind the link 大页.
TURNS_LONGER_THAN = 5  # Milliseconds, for TARNO_TURNS.
READ_TURN = 1  # Millisecond, for TARNO_TURNS: each slice of a large page that is read takes longer.
READ_TURNS = 10  # Of the sixty or so slices in which a page of PAGE_ELEMENTS is read.
CLOCK_TICKS_A_SECOND = 2
STATUS_X = 170  # Where the loading status, and not a button, lies in the bottom bar.
DECK_VISITS = 8
DECK_NUMBER = 28, 46  # The rows of the deck's first line, which gives its number.
DECK_LINK = 25, 65  # The deck's link to the next one, on its second line.


def milliseconds(start, end):
    return 1000 * (end - start)


def medians(samples):
    return [median(values) for values in zip(*samples)]


class Bench:
    def __init__(self, build, runs, folder, desk, server):
        self.build, self.runs, self.folder, self.desk, self.server = build, runs, folder, desk, server

    def repeat(self, measure, *arguments):
        return medians([measure(*arguments) for _ in range(self.runs)])

    def launch(self, root, start_length=SHORT, next_length=SHORT, **environment):
        self.server.publish(start_length, next_length)
        return Program(self.desk, self.build / "tarno", TARNO_ROOT=root, **{"TARNO_DEVICE": "touch", **environment})

    def new_phone(self):
        root = Path(tempfile.mkdtemp(dir=self.folder))
        (root / "device.ini").write_text(self.server.device_ini())
        return root

    def used_phone(self, start_length):
        """One that has been started before, and so has its start page saved."""
        root = self.new_phone()
        self.start(root, start_length)
        return root

    @contextlib.contextmanager
    def at_start_page(self, next_length=SHORT, **environment):
        with self.launch(self.new_phone(), next_length=next_length, **environment) as browser:
            self.desk.wait_for(TO_NEXT_PAGE)
            browser.settle()
            yield browser

    def tap(self, colour):
        _, y = self.desk.find(colour)
        self.desk.move(WIDTH // 2, y + 5)
        self.desk.pen(True)
        time.sleep(0.03)
        return self.desk.pen(False)

    def press(self, point):
        self.desk.move(*point)
        self.desk.pen(True)
        time.sleep(0.03)
        return self.desk.pen(False)

    def soft_keys(self):
        return self.desk.rows(HEIGHT - 20)

    def stall(self, browser, link=TO_STALL):
        self.tap(link)
        self.server.stalled.get(timeout=PATIENCE)
        browser.settle()

    # Each of these takes one sample of one or more figures.

    def floor(self):
        with Program(self.desk, self.build / "tarno-floor") as floor:
            shown = self.desk.wait_for(FLOOR_BACKGROUND)
            floor.settle()
            return milliseconds(floor.started, shown), floor.peak_memory()

    def start(self, root, length):
        with self.launch(root, length) as browser:
            shown = self.desk.wait_for(TO_NEXT_PAGE)
            browser.settle()
            return milliseconds(browser.started, shown), browser.peak_memory()

    def click(self, length):
        """The time until the slide's first frame; then the processor time and memory of the page all laid out."""
        with self.at_start_page(length) as browser:
            used, memory = browser.processor_time(), browser.peak_memory()
            tapped = self.tap(TO_NEXT_PAGE)
            shown = self.desk.wait_for(ON_NEXT_PAGE)
            browser.settle()
            return (milliseconds(tapped, shown), milliseconds(used, browser.processor_time()),
                    browser.peak_memory() - memory)

    def scroll(self, length):
        """The steps of a drag that brings new text into view."""
        with self.at_start_page(length) as browser:
            self.tap(TO_NEXT_PAGE)
            self.desk.wait_for(ON_NEXT_PAGE)
            browser.settle()
            self.desk.move(WIDTH // 2, HEIGHT - 50)
            self.desk.pen(True)
            steps = [self.drag_to(y) for y in range(HEIGHT - 80, 40, -4)]
            self.desk.pen(False)
            return [median(steps)]

    def drag_to(self, y):
        def middle():
            return self.desk.rows(HEIGHT // 2, HEIGHT // 2 + 10)

        time.sleep(0.004)
        before = middle()
        moved = self.desk.move(WIDTH // 2, y)
        return milliseconds(moved, wait_until(lambda: middle() != before))

    def leave(self, length):
        """From 首页, Back or the end of the program, each on a page whose layout has only just begun, until the
        start page shows or the program has ended."""
        with self.at_start_page(length) as browser:
            self.tap(TO_NEXT_PAGE)
            self.desk.wait_for(ON_NEXT_PAGE)
            browser.settle()
            buttons = self.soft_keys()
            self.press(HOME_BUTTON)
            self.desk.wait_for(TO_NEXT_PAGE)
            browser.settle()

            def enter(follow_link):
                follow_link()
                # Once the page has come in, its buttons show in place of the loading status; it is laid out
                # further, on its thread.
                self.desk.wait_for(ON_NEXT_PAGE)
                wait_until(lambda: self.soft_keys() == buttons)

            enter(lambda: self.tap(TO_NEXT_PAGE))
            home = milliseconds(self.press(HOME_BUTTON), self.desk.wait_for(TO_NEXT_PAGE))
            browser.settle()
            enter(lambda: self.tap(TO_NEXT_PAGE))
            # Back comes to the start page with the link to the page in focus, in other colours.
            back = milliseconds(self.press(BACK_BUTTON), self.desk.wait_for(TO_STALL))
            browser.settle()
            enter(lambda: self.desk.key("Return"))
            return [home, back, milliseconds(time.perf_counter(), browser.close())]

    def exit_from_windows(self, length):
        """The end of the program with a page in every window, each laid out on its thread while the others are
        opened, until the program has ended."""
        with self.at_start_page(length) as browser:
            start_keys = self.soft_keys()
            self.tap(TO_NEXT_PAGE)
            self.desk.wait_for(ON_NEXT_PAGE)
            browser.settle()
            buttons = self.soft_keys()
            for _ in range(WINDOWS - 1):
                self.desk.key("1")  # A new window, on the start page.
                self.desk.wait_for(TO_NEXT_PAGE)
                wait_until(lambda: self.soft_keys() == start_keys)
                self.tap(TO_NEXT_PAGE)
                self.desk.wait_for(ON_NEXT_PAGE)
                wait_until(lambda: self.soft_keys() == buttons)
            return [milliseconds(time.perf_counter(), browser.close())]

    def interruptions(self):
        """Stop, closing a window and exit, each until the server has been hung up on and the result shows."""
        with self.at_start_page() as browser:
            resting = self.soft_keys()
            self.stall(browser)
            stop = self.until_hung_up(self.desk.key("F2"), wait_until(lambda: self.soft_keys() == resting))

            self.open_second_window(browser)
            self.stall(browser)
            close = self.until_hung_up(self.desk.key("Escape"), self.desk.wait_for(ON_NEXT_PAGE))

            browser.settle()
            self.stall(browser, ON_NEXT_PAGE)
            return stop, close, self.until_hung_up(time.perf_counter(), browser.close())

    def until_hung_up(self, asked, shown):
        """From what was asked until both its result shows and the server has been hung up on."""
        return milliseconds(asked, max(shown, self.server.hung_up.get(timeout=PATIENCE)))

    def open_second_window(self, browser):
        """Goes to the next page, then opens a second window on the start page, which shows the link to stall."""
        self.tap(TO_NEXT_PAGE)
        self.desk.wait_for(ON_NEXT_PAGE)
        browser.settle()
        self.desk.key("1")
        self.desk.wait_for(TO_STALL)
        browser.settle()

    def long_page(self, kind):
        """The longest that an input waited, or the UI thread was busy at once, from the tap on a long page until
        the page has come and is laid out, or, for an endless one, has been given up at the size limit. A key is
        pressed every few milliseconds meanwhile, and the program writes what took longer than TURNS_LONGER_THAN
        (TARNO_TURNS)."""
        self.server.publish_long(kind)
        log = Path(self.folder) / f"turns-{kind}.txt"
        with log.open("w") as errors, self.at_start_page(errors=errors, TARNO_TURNS=str(TURNS_LONGER_THAN)) as browser:
            ended = self.server.hung_up if kind == "endless" else self.server.sent
            probe = self.poke()
            tapped = self.tap(TO_LARGE if kind in LARGE_PAGES else TO_LONG)
            while ended.empty():
                next(probe)
                time.sleep(0.004)
            ended.get()
            browser.settle(lambda: next(probe))
        records = (line.split() for line in log.read_text().splitlines())
        return [max((float(length) for what, start, length, *_ in records
                     if what in ("turn", "input") and float(start) >= 1000 * tapped), default=TURNS_LONGER_THAN)]

    def saved_start(self, root, start_length):
        """The longest that an input waited, or the UI thread was busy at once, from the start of the program until
        its saved start page has been built and laid out, which is when it has nothing more to do. A key is pressed
        every few milliseconds meanwhile; those before the window shows go nowhere. The log begins with the first
        message that the program takes, so the making of its window, which every start has, is not in it."""
        log = Path(self.folder) / "turns-saved.txt"
        with log.open("w") as errors, self.launch(root, start_length, errors=errors,
                                                  TARNO_TURNS=str(TURNS_LONGER_THAN)) as browser:
            probe = self.poke()
            while not self.desk.find(TO_NEXT_PAGE):
                next(probe)
                time.sleep(0.004)
            browser.settle(lambda: next(probe))
        records = (line.split() for line in log.read_text().splitlines())
        return max((float(length) for what, _, length, *_ in records if what in ("turn", "input")),
                   default=TURNS_LONGER_THAN)

    def poke(self):
        """Presses a key that a page without fields ignores, at each step."""
        while True:
            self.desk.key("Delete")
            yield

    def endless_interruptions(self):
        """Stop, closing a window and exit, each while an endless answer arrives, until the server has
        been hung up on and the result shows. The answer trickles, so that it is still arriving then."""
        self.server.publish_long("trickle")

        @contextlib.contextmanager
        def arriving():
            with self.at_start_page() as browser:
                self.tap(TO_LONG)
                self.server.stalled.get(timeout=PATIENCE)
                time.sleep(0.3)
                yield browser

        with arriving() as browser:
            # The buttons of the page that is left when it stops, once unmeasured.
            self.desk.key("F2")
            self.server.hung_up.get(timeout=PATIENCE)
            browser.settle()
            stopped = self.soft_keys()
        with arriving() as browser:
            stop = self.until_hung_up(self.desk.key("F2"), wait_until(lambda: self.soft_keys() == stopped))
        with self.at_start_page() as browser:
            self.open_second_window(browser)
            self.tap(TO_LONG)
            self.server.stalled.get(timeout=PATIENCE)
            time.sleep(0.3)
            close = self.until_hung_up(self.desk.key("Escape"), self.desk.wait_for(ON_NEXT_PAGE))
        with arriving() as browser:
            end = self.until_hung_up(time.perf_counter(), browser.close())
        return stop, close, end, self.back_while_endless()

    def back_while_endless(self):
        """Back (the key 7) while an endless answer trickles in and is built, until the start page shows. Back
        leaves the answer arriving."""
        self.server.publish_long("trickle")
        with self.at_start_page():
            self.tap(TO_LONG)
            self.server.stalled.get(timeout=PATIENCE)
            time.sleep(0.3)
            back = milliseconds(self.desk.key("7"), self.desk.wait_for(TO_NEXT_PAGE))
        self.server.hung_up.get(timeout=PATIENCE)
        return back

    def large_interruptions(self, moment):
        """Stop, closing a window, exit and Back, each while a compiled page of PAGE_ELEMENTS is read ("read") or
        built ("built"), until the result shows: the page before it for Stop and Back, the first window's page when
        the second is closed, and the end of the program.

        While it is read, nothing of it shows yet: an input is pressed once the program has written READ_TURNS
        turns of it (TARNO_TURNS) since it came whole, and the page before it still shows. It is built once its top
        shows, and an input is pressed then, while it still shows the loading status in place of its buttons."""
        self.server.publish_long("elements")
        # The buttons that Stop leaves, once unmeasured: while it is read, those of the start page; while it is
        # built, those of the page, which it has when built whole.
        with self.at_start_page() as browser:
            resting = self.soft_keys()
            self.tap(TO_LARGE)
            self.server.sent.get(timeout=PATIENCE)
            browser.settle()
            built = self.soft_keys()

        @contextlib.contextmanager
        def building(second_window=False, from_next_page=False):
            log = Path(self.folder) / "turns-large.txt"
            with log.open("w") as errors, log.open() as turns, self.at_start_page(
                    NEXT_TO_LARGE if from_next_page else SHORT, errors=errors, TARNO_TURNS=str(READ_TURN)) as browser:
                before = TO_NEXT_PAGE
                if second_window:
                    self.open_second_window(browser)
                if from_next_page:
                    self.tap(TO_NEXT_PAGE)
                    self.desk.wait_for(ON_NEXT_PAGE)
                    browser.settle()
                    before = ON_NEXT_PAGE
                self.tap(TO_LARGE)
                sent = self.server.sent.get(timeout=PATIENCE)
                if moment == "read":
                    written = [""]

                    def read_long():
                        written[0] += turns.read()
                        records = (line.split() for line in written[0].rpartition("\n")[0].splitlines())
                        return sum(what == "turn" and float(start) >= 1000 * sent
                                   for what, start, *_ in records) >= READ_TURNS

                    wait_until(read_long)
                    if not self.desk.find(before):
                        raise RuntimeError("the large page showed before it had been read for long")
                else:
                    wait_until(lambda: not self.desk.find(before))
                    if self.soft_keys() == built:
                        raise RuntimeError("the large page was built whole as soon as its top showed")
                yield browser

        with building():
            stop = milliseconds(self.desk.key("F2"),
                                wait_until(lambda: self.soft_keys() == (resting if moment == "read" else built)))
        with building(second_window=True):
            close = milliseconds(self.desk.key("Escape"), self.desk.wait_for(ON_NEXT_PAGE))
        with building() as browser:
            end = milliseconds(time.perf_counter(), browser.close())
        # While it is read, Back leaves the page whose link brought it, so that page follows another. The start page
        # comes back with the link to the page that was left in focus, in other colours. Whether it stays, or the
        # large page takes its place once it has been read, is the last figure: 1 when it stays.
        with building(from_next_page=moment == "read") as browser:
            back = milliseconds(self.desk.key("7"), self.desk.wait_for(TO_STALL))
            browser.settle()
            stays = 1 if self.desk.find(TO_STALL) else 0
        return stop, close, end, back, stays

    def visit_deck(self, browser, follow_link):
        """Until the loading status, in the place of the buttons, has come and gone, and the deck is built."""
        def status():
            return self.desk.rows(HEIGHT - 12, HEIGHT - 11)[STATUS_X * PIXEL_SIZE:(STATUS_X + 1) * PIXEL_SIZE]

        resting = status()
        follow_link()
        wait_until(lambda: status() != resting)
        wait_until(lambda: status() == resting)
        browser.settle()

    def deck_windows(self):
        """Resident memory at rest with a deck of DECK_SIZE in each of the WINDOWS windows, and after each window's
        turn, and the most that was resident."""
        self.server.publish_long("deck")
        with self.at_start_page() as browser:
            start_keys = self.soft_keys()
            for window in range(WINDOWS):
                if window:
                    self.desk.key("1")
                    self.desk.wait_for(TO_LONG)
                    wait_until(lambda: self.soft_keys() == start_keys)
                self.visit_deck(browser, lambda: self.tap(TO_LONG))
            opened = browser.resident_memory()
            for _ in range(WINDOWS):
                self.desk.key("3")
                browser.settle()
            return opened, browser.resident_memory(), browser.peak_memory()

    def deck_visits(self):
        """Resident memory at rest after DECK_VISITS visits to decks of DECK_SIZE, each at an address of its own,
        and after Back through them to the start page, and the most that was resident; then the time from each Back
        to the first screen of a deck that had let go of its tree and was read again, and to one that was kept."""
        self.server.publish_long("deck")
        with self.at_start_page() as browser:
            numbers = []
            for visit in range(DECK_VISITS):
                self.visit_deck(browser, lambda: self.press(DECK_LINK) if visit else self.tap(TO_LONG))
                numbers.append(self.desk.rows(*DECK_NUMBER))
            visited = browser.resident_memory()
            while not self.server.sent.empty():
                self.server.sent.get()
            read_again, kept = [], []
            # Back through those that the list keeps, and from the first of them to the start page.
            for number in reversed(numbers[:-1]):
                pressed = self.press(BACK_BUTTON)
                shown = wait_until(lambda: self.desk.rows(*DECK_NUMBER) == number or self.desk.find(TO_NEXT_PAGE))
                browser.settle()
                if self.desk.find(TO_NEXT_PAGE):
                    break
                (kept if self.server.sent.empty() else read_again).append(milliseconds(pressed, shown))
                while not self.server.sent.empty():
                    self.server.sent.get()
            else:
                self.press(BACK_BUTTON)
                self.desk.wait_for(TO_NEXT_PAGE)
                browser.settle()
            return visited, browser.resident_memory(), browser.peak_memory(), read_again, kept

    def idle(self, seconds):
        with self.at_start_page() as browser:
            time.sleep(1)
            before = browser.wake_ups()
            time.sleep(seconds)
            return browser.wake_ups() - before


def row(what, measured, limit="", met=None):
    print(f"| {what} | {measured} | {limit} | {'' if met is None else 'yes' if met else '**no**'} |", flush=True)


def report_starts(bench):
    short, long = bench.used_phone(SHORT), bench.used_phone(LONG)

    # In turns, so that whatever else the machine does falls on all alike.
    samples = [(*bench.floor(), *bench.start(short, SHORT), *bench.start(long, LONG),
                *bench.start(bench.new_phone(), SHORT)) for _ in range(2 * bench.runs - 1)]
    floor_time, floor_memory, *figures = medians(samples)
    row("the floor: a bare SDL window with Chinese text", f"{floor_time:.0f} ms, {floor_memory:.1f} MiB")

    def start_row(what, taken, memory, limits=None):
        measured = f"{taken:.0f} ms ({taken / floor_time:.2f} times), {memory:.1f} MiB"
        if not limits:
            return row(what, measured)
        times, most = limits
        row(what, measured, f"{times} times the floor, {most} MiB", taken <= times * floor_time and memory <= most)

    start_row(f"start to a start page of {SHORT} paragraphs on screen", *figures[0:2], (1.3, 18))
    start_row(f"the same with {LONG:,} paragraphs", *figures[2:4], (1.5, 22))
    start_row("the very first start, which installs its files and fetches the page", *figures[4:6])


def report_pages(bench):
    shown, _, _ = bench.repeat(bench.click, SHORT)
    row("click to the next page built, slide aside", f"{shown:.1f} ms", "10 ms", shown <= 10)

    for length in SHORT, LONGEST:
        step, = bench.repeat(bench.scroll, length)
        row(f"scroll step with its paint, {length:,} paragraphs", f"{step:.2f} ms", "1 ms", step <= 1)

    _, time_1, memory_1 = bench.repeat(bench.click, LONGER)
    _, time_10, memory_10 = bench.repeat(bench.click, LONGEST)
    row(f"ten times the page, {LONGER:,} to {LONGEST:,} paragraphs",
        f"{time_10 / time_1:.1f} times the processor time ({time_1:.0f} to {time_10:.0f} ms), "
        f"{memory_10 / memory_1:.1f} times the added memory ({memory_1:.1f} to {memory_10:.1f} MiB)",
        "12 times", time_10 <= 12 * time_1 and memory_10 <= 12 * memory_1)


def report_leaving(bench):
    for length in LEAVING:
        home, back, end = bench.repeat(bench.leave, length)
        for what, taken in (("to the start page", home), ("back", back), ("exit", end)):
            row(f"leave a page of {length:,} paragraphs while it is laid out, {what}", f"{taken:.1f} ms", "50 ms",
                taken <= 50)
    end, = bench.repeat(bench.exit_from_windows, LEAVING[-1])
    row(f"exit with {WINDOWS} windows, each laying out a page of {LEAVING[-1]:,} paragraphs", f"{end:.1f} ms", "50 ms",
        end <= 50)


def report_interruptions(bench):
    for what, taken in zip(("stop", "close a window", "exit"), bench.repeat(bench.interruptions)):
        row(f"{what} while a server stalls", f"{taken:.1f} ms", "50 ms", taken <= 50)


def report_long_pages(bench):
    for kind, what in LONG_PAGES.items():
        longest, = bench.repeat(bench.long_page, kind)
        row(f"longest time without input while {what} arrives", f"{longest:.0f} ms", "100 ms",
            longest <= 100)
    for what, taken in zip(("stop", "close a window", "exit", "back"), bench.repeat(bench.endless_interruptions)):
        row(f"{what} while an endless answer arrives", f"{taken:.1f} ms", "50 ms", taken <= 50)


def report_large_interruptions(bench):
    for moment, when in (("read", "is read, before its top shows"), ("built", "is built, once its top shows")):
        *taken, stays = bench.repeat(bench.large_interruptions, moment)
        for what, each in zip(("stop", "close a window", "exit", "back"), taken):
            left = "" if what != "back" or stays else ", then the page shows in its place"
            row(f"{what} while a compiled page of {PAGE_ELEMENTS:,} elements {when}", f"{each:.1f} ms{left}",
                "50 ms", each <= 50 and not left)


def report_saved_start(bench):
    for kind, contents in LARGE_STARTS.items():
        short, large = bench.used_phone(SHORT), bench.used_phone(kind)
        # In turns, as the starts are.
        samples = [(*bench.start(short, SHORT), *bench.start(large, kind), bench.saved_start(short, SHORT),
                    bench.saved_start(large, kind)) for _ in range(bench.runs)]
        short_time, _, large_time, memory, short_longest, large_longest = medians(samples)
        what = f"a saved start page of {contents}"
        row(f"start to the top of {what} on screen",
            f"{large_time:.0f} ms ({short_time:.0f} ms for one of {SHORT} paragraphs), {memory:.1f} MiB")
        row(f"longest time without input while {what} is built at start",
            f"{large_longest:.0f} ms ({short_longest:.0f} ms for one of {SHORT} paragraphs)", "100 ms",
            large_longest <= 100)


def report_decks(bench):
    """Once: it takes a minute or more."""
    opened, turned, most = bench.deck_windows()
    row(f"{WINDOWS} windows with a WML deck of {DECK_SIZE >> 20} MiB of text each, then each window in turn (touch): "
        "at rest, at most", f"{opened:.0f} and {turned:.0f} MiB, {most:.0f} MiB", "the bound of 256 MiB and the page shown")


def report_deck_visits(bench):
    """Once, as the windows with decks."""
    visited, back, most, read_again, kept = bench.deck_visits()
    row(f"{DECK_VISITS} visits to a WML deck of {DECK_SIZE >> 20} MiB of text, each at an address of its own, then "
        "Back to the start page (touch): resident at rest, at most",
        f"{visited:.0f} and {back:.0f} MiB, {most:.0f} MiB", "the bound of 256 MiB and the page shown")
    span = (lambda times: f"{min(times) / 1000:.2f} to {max(times) / 1000:.2f} s" if times else "none")
    row("Back to such a deck that let go of its tree, to its first screen; to one that was kept",
        f"{span(read_again)}; {span(kept)}")


def report_idle(bench, seconds=10):
    wake_ups = bench.idle(seconds)
    ticks = CLOCK_TICKS_A_SECOND * seconds
    row(f"idle for {seconds} s", f"{wake_ups} wake-ups", f"the clock's {ticks}", wake_ups <= ticks)


REPORTS = dict(starts=report_starts, pages=report_pages, leaving=report_leaving, interruptions=report_interruptions,
               long=report_long_pages, large=report_large_interruptions, saved=report_saved_start, decks=report_decks,
               visits=report_deck_visits, idle=report_idle)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("build", type=Path, help="the folder with tarno and tarno-floor")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--only", choices=REPORTS)
    options = parser.parse_args()

    print(f"| on loopback, {WIDTH}x{HEIGHT}, in a real window | median | at most | met |\n|---|---|---|---|")
    with tempfile.TemporaryDirectory() as folder, Desk(Path(folder)) as desk, Server() as server:
        bench = Bench(options.build.resolve(), options.runs, folder, desk, server)
        for name in [options.only] if options.only else REPORTS:
            REPORTS[name](bench)
    print("\nMemory is the peak resident set (VmHWM), which includes shared libraries and the mapped font.")


if __name__ == "__main__":
    main()
