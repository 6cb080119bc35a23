"""A user who does anything at all, against a portal that misbehaves."""

import random
import re
import time
from collections import Counter
from itertools import islice
from pathlib import Path

import edges
import wap
from phone import ANSWER_LIMIT, SCREENS, STRETCH_LIMIT, Exited, Failure, Phone, Stretches, prepare_root
from unruly import EDGE_PATHS, PATHS

SOURCES = Path(__file__).resolve().parents[2] / "src"
SESSION_LENGTH = 1000  # Actions with one seed, one device and one root.
FAULT_RATES = (0.15, 0.4, 0.7)
# Seconds that the checks give a page to arrive, its pictures, a broken package, and a blank page.
PAGE_WAIT, PICTURE_WAIT, BROKEN_WAIT, BLANK_WAIT = 10, 5, 3, 2
BAR_HEIGHT = 24
# A sanitized build on a busy machine may take most of the usual answer limit to open the deck of 58 MiB, the slowest
# page that the portal sends. An answer may then take this many times what opening it took, since the machine may get
# busier still, and opening it may take at most the seconds after.
PACE_MARGIN, DECK_PATIENCE = 5, 120
LEAVES = []  # Seconds that each leave of a long page took to be answered.
SLOWEST = [(0, "")]  # The seconds of the action that took longest to be answered, and the action.

BROWSER, PROMPT = "CGeneralView", "ZQCPromptDlg"
SYSTEM_BARS = {"HHTaskBar", "MenuBar"}
PLACES = {
    BROWSER, PROMPT, "ZQCBookmarkEditView", "ZQCBookmarkView", "ZQCClipboardView", "ZQCFavoriteView", "ZQCHelpView",
    "ZQCHistoryView", "ZQCImageView", "ZQCPreviewView", "ZQCSearchView", "ZQCSettingView",
    "ZQCTextInputView", "ZQCUploadImgView", "ZQCUrlView",
    "Dialog", "FilePicker", "MNU", "SysDateTimePick32", "SysMonthCal32", "edit",
}

BROKEN_PATH = "/edge/broken.gbza"
BROKEN_OFF_WORDS = "最后的字"  # The last words that the portal sends of a page whose connection it breaks off.
FORM_NICK = "小塔"  # What the first field of the sample form holds, before the user types after it.
HUGE_DECK_WAIT = 60  # Seconds that a deck of 58 MiB gets to arrive.
FORMS = ["/sample/form.gbza"] * 4 + ["/sample/upload.gbza", "/sample/commands.gbza", "/form.wml"]
EDGE_FORMS = [f"/edge/tall-field.gbza?rows={rows}&lines={lines}" for rows in (3, 20, 20, 40) for lines in (30, 120)]
KEYS = ["down"] * 8 + ["enter"] * 6 + ["up", "left", "right", "soft1", "soft2", "back"] * 2 + list("0123456789*#")
WORDS = ["塔诺", "山", "a", "2468", "form", "two words", " ", "%s%n", "a/b\\c", "<&\">", "😀", "很长的一句话，" * 40]


def read_commands():
    """The browser view's commands by name."""
    header = (SOURCES / "ui/ViewCommand.h").read_text()
    return {name: int(number) for name, number in re.findall(r"^ +(\w+) = (\d+),", header, re.MULTILINE)}


def read_loading_texts():
    """What the status bar begins with while a view loads."""
    header = (SOURCES / "browser/loading/LoadingIndicator.h").read_text()
    return tuple(re.findall(r'^inline constexpr std::u16string_view k\w+ = u"(.+)";', header, re.MULTILINE))


COMMANDS = read_commands()
LOADING_TEXTS = read_loading_texts()


def command(name):
    return f"command {COMMANDS[name]}"


def open_address(url):
    """The steps that take the browser view to an address."""
    return [command("Search"), f"type {url}", "key enter"]


class Monkey:
    """Each habit gives the actions that come next."""

    def __init__(self, phone, portal, dice):
        self.phone, self.portal, self.dice = phone, portal, dice
        self.size = SCREENS[phone.device]
        self.paths, self.forms = PATHS + EDGE_PATHS, FORMS + EDGE_FORMS

    def choose(self, layers):
        habits = {self.press: 20, self.walk: 12, self.use_menu: 6, self.turn: 1, self.linger: 3,
                  self.write: 25 if "edit" in layers else 1}
        if self.phone.device != "phone":
            habits |= {self.tap_text: 40, self.tap: 14, self.drag: 5, self.hold: 1}
        if set(layers) - SYSTEM_BARS == {BROWSER}:
            habits |= {self.give_command: 16, self.visit: 12, self.fill_form: 4, self.navigate: 8, self.juggle_windows: 4,
                       self.leave_long_page: 2, self.look_at_pictures: 1, self.look_at_tab_pictures: 1,
                       self.open_broken_package: 1, self.read_words: 1, self.read_broken_off: 1,
                       self.read_nested: 1, self.send_variables: 1, self.read_stray: 1, self.read_gb18030: 1,
                       self.read_turned: 1}
            # A sanitized build takes longer than an answer may to build a deck of 58 MiB from markup.
            if not self.phone.sanitized:
                habits[self.fill_and_leave] = 1
        else:
            habits[self.answer] = 150 if PROMPT in layers else 6
        return self.dice.choices(list(habits), habits.values())[0]()

    def point(self):
        # Half of the points assume a turned screen; the bars at its edges get more than their share.
        width, height = self.dice.sample(self.size, 2)
        return f"{self.dice.randrange(width)} {int(self.dice.betavariate(0.7, 0.7) * (height - 1))}"

    def text_point(self):
        texts = [text for text in self.phone.texts() if text.x >= 0 and text.y >= 0]
        if not texts:
            return self.point()
        text = self.dice.choice(texts)
        return f"{text.x} {text.y}"

    def press(self):
        return ["key " + self.dice.choice(KEYS)]

    def walk(self):
        return ["key " + self.dice.choice(["down", "down", "down", "up", "right"])] * self.dice.randint(1, 6) + ["key enter"]

    def use_menu(self):
        return ["key soft1", *self.walk()]

    def answer(self):
        return ["key " + self.dice.choice(["soft1", "soft2", "soft2"])]

    def write(self):
        return ["type " + self.dice.choice(WORDS)]

    def tap(self):
        return ["tap " + self.point()]

    def tap_text(self):
        return ["tap " + self.text_point()]

    def hold(self):
        return ["hold " + self.text_point()]

    def drag(self):
        return [f"drag {self.text_point()} {self.point()} {self.dice.choice([0, 40, 100])}"]

    def turn(self):
        return ["rotate"]

    def linger(self):
        time.sleep(self.dice.uniform(0, 0.1))
        return []

    def give_command(self):
        return [command(self.dice.choice(list(COMMANDS)))]

    def visit(self):
        return open_address(self.portal.address(self.dice.choice(self.paths)))

    def fill_form(self):
        """The controls far down a form are out of reach of a short walk, or of a tap before the page is scrolled."""
        yield from open_address(self.portal.address(self.dice.choice(self.forms)))
        time.sleep(0.25)
        if self.phone.device == "phone" or self.dice.random() < 0.5:
            yield from ["key down"] * self.dice.randint(1, 10)
            yield "key enter"
            return
        width, height = self.phone.screen_size()
        for _ in range(self.dice.randint(1, 3)):
            x = self.dice.randrange(width // 4, width * 3 // 4)
            yield f"drag {x} {height * 3 // 4} {x} {height // 4} {self.dice.choice([0, 100])}"
        yield "tap " + self.text_point()

    def leave_long_page(self):
        """Home or Back while the layout of a long page is still running."""
        count = self.dice.choice([5000, 20000, 50000])
        yield from open_address(self.portal.address(f"/edge/long.gbza?n={count}&deliver=behave"))
        if self.await_texts(lambda texts: any(edges.LONG in text.words for text in texts), PAGE_WAIT):
            time.sleep(self.dice.uniform(0, 0.3))
            yield command(self.dice.choice(["Home", "Back"]))
            LEAVES.append(self.phone.took)

    def look_at_pictures(self):
        """A package picture without a size that arrives after the layout takes its room, as a sized one does."""
        yield from open_address(self.portal.address("/edge/pictures.gbza?sized=1&deliver=behave"))
        sized = self.await_texts(lambda texts: picture_gaps(texts, edges.SIZED), PAGE_WAIT)
        if not sized:
            return
        plain, pictured = picture_gaps(sized, edges.SIZED)
        least = plain + (pictured - plain) // 2

        held = "/edge/pictures.gbza?sized=0&deliver=hold_pictures"
        self.portal.held_pictures.pop(held, None)
        yield from open_address(self.portal.address(held))
        unsized = self.await_texts(lambda texts: picture_gaps(texts, ""), PAGE_WAIT)
        if not unsized or not self.awaits_pictures(held):
            return
        if self.await_texts(lambda texts: (picture_gaps(texts, "") or (0, least))[1] >= least, PICTURE_WAIT):
            return
        gaps = picture_gaps(self.phone.texts(), "")
        # A prompt shows a still copy of the page beneath it, as the page was when the prompt came.
        if gaps and set(self.phone.layers()) - SYSTEM_BARS == {BROWSER}:
            raise self.phone.seen(f"a package picture without a size that came after the page was never drawn: "
                                  f"its texts stay {gaps[1]} pixels apart, {least} with a sized one")

    def look_at_tab_pictures(self):
        """Pictures in tab pages take the room of their pictures, as anywhere else: in the tab that is shown first and,
        on a touch screen, in the one that the user chooses next."""
        yield from open_address(self.portal.address("/edge/tab-pictures.gbza?deliver=behave"))
        first, second = edges.TAB_LABELS
        if not self.await_texts(lambda texts: tab_picture_gaps(texts, first), PAGE_WAIT):
            return
        if self.phone.setting("VIEW_DOWN_IMAGE") == "0":
            return
        self.check_tab_pictures(first)
        if self.phone.device == "phone":
            return
        label = next((text for text in self.phone.texts() if text.words == second), None)
        if label is None:
            return
        yield f"tap {label.x} {label.y}"
        if self.await_texts(lambda texts: tab_picture_gaps(texts, second), PAGE_WAIT):
            self.check_tab_pictures(second)

    def check_tab_pictures(self, label):
        """The first picture has a size of its own. The two after it have none until their pictures are drawn, and then
        take at least as much room: without them they would take half a line."""
        def drawn(texts):
            measured = tab_picture_gaps(texts, label)
            if not measured:
                return False
            line, gaps = measured
            return min(gaps[1:]) >= gaps[0] - line // 2

        if self.await_texts(drawn, PICTURE_WAIT):
            return
        measured = tab_picture_gaps(self.phone.texts(), label)
        if measured and set(self.phone.layers()) - SYSTEM_BARS == {BROWSER}:
            raise self.phone.seen(f"pictures in the tab {label} were never drawn: its texts lie {measured[1]} pixels "
                                  f"apart, with lines {measured[0]} pixels high")

    def awaits_pictures(self, path):
        """Whether the pictures held back in the answer for the path went to a browser that shows pictures and still
        waited for them. One that shows none, or has begun another load meanwhile, hangs up before they come."""
        if self.phone.setting("VIEW_DOWN_IMAGE") == "0":
            return False
        deadline = time.monotonic() + PAGE_WAIT
        while path not in self.portal.held_pictures and time.monotonic() < deadline:
            time.sleep(0.1)
        return self.portal.held_pictures.get(path, False)

    def open_broken_package(self):
        """A package whose only page cannot be unpacked must not leave the user an empty page."""
        _, height = self.phone.screen_size()

        def readable(texts):
            """Some text between the title bar and the bar of soft keys."""
            return any(BAR_HEIGHT < text.y < height - BAR_HEIGHT for text in texts)

        def loading(texts):
            return any(text.words.startswith(LOADING_TEXTS) for text in texts)

        # An answer that is still on its way would take the place of the page that is read. Once the view is at
        # rest, only what it asks for later can, and the visits are counted from before that: a page may send for
        # another by itself, as a card with a timer does.
        visits = self.portal.visits_so_far()
        settled = self.await_texts(lambda texts: not loading(texts), PAGE_WAIT)
        if not settled or not readable(settled):
            return
        how = self.dice.choice(["length", "stream"])
        yield from open_address(self.portal.address(f"{BROKEN_PATH}?first=1&how={how}&deliver=behave"))
        if self.await_texts(lambda texts: not readable(texts), BROKEN_WAIT) is None:
            return
        # Whatever the view asked for since may have come spoiled, and is not the broken package's doing.
        if set(self.portal.visits_so_far() - visits) - {BROKEN_PATH}:
            return
        # A page that is being replaced may be blank for a moment.
        if self.await_texts(readable, BLANK_WAIT) is None and set(self.phone.layers()) - SYSTEM_BARS == {BROWSER}:
            raise self.phone.seen("a package whose only page could not be unpacked left an empty page")

    def read_words(self):
        """Latin runs that stand side by side on a line are parted by a blank."""
        yield from open_address(self.portal.address("/words.wml?deliver=behave"))
        texts = self.await_texts(lambda texts: all(any(text.words == word for text in texts)
                                                   for word in wap.WORD_RUNS), PAGE_WAIT)
        if not texts or set(self.phone.layers()) - SYSTEM_BARS != {BROWSER}:
            return
        runs = [next(text for text in texts if text.words == word) for word in wap.WORD_RUNS]
        for left, right in zip(runs, runs[1:]):
            # Edges found from the middles may be a pixel off; a blank is wider than two.
            gap = (right.x - right.width // 2) - (left.x + left.width // 2)
            if abs(left.y - right.y) < left.height // 2 and gap < 2:
                raise self.phone.seen(f"the runs {left.words!r} and {right.words!r} of a markup page run together")

    def read_broken_off(self):
        """A page whose connection breaks off shows all that came of it, its last words too, once its prompt is
        answered."""
        visits = self.portal.visits_so_far()
        yield from open_address(self.portal.wap_address("/words.wml?deliver=break_off"))
        deadline = time.monotonic() + PAGE_WAIT
        while PROMPT not in self.phone.layers():
            if time.monotonic() > deadline:
                return
            time.sleep(0.1)
        yield "key soft2"
        if self.await_texts(lambda texts: any(BROKEN_OFF_WORDS in text.words for text in texts), PAGE_WAIT):
            return
        # Another prompt, a menu or a screen may stand over the page, or the page may have sent for another.
        others = set(self.portal.visits_so_far() - visits) - {"/words.wml"}
        if set(self.phone.layers()) - SYSTEM_BARS == {BROWSER} and not others:
            raise self.phone.seen("a page whose connection broke off lost the words that had come")

    def read_nested(self):
        """Text inside nested inline elements reads in the order of the source, with none of it lost."""
        yield from open_address(self.portal.address("/nested.wml?deliver=behave"))
        texts = self.await_texts(lambda texts: any(text.words == "Tom $100 King" for text in texts), PAGE_WAIT)
        if not texts or set(self.phone.layers()) - SYSTEM_BARS != {BROWSER}:
            return
        lines = read_lines(texts)
        for line in wap.NESTED_LINES:
            if line not in lines:
                raise self.phone.seen(f"a markup page shows {line!r} as none of {lines!r}")

    def read_turned(self):
        """Turned, and turned back, the screen keeps the paragraph at the top of the view at the top: a paragraph
        that began above the view begins at its top, so the first number that shows is the same or one less."""
        path = self.dice.choice(["/edge/paragraphs.gbza", "/paragraphs.wml"])
        yield from open_address(self.portal.address(f"{path}?n=300&deliver=behave"))
        if not self.await_texts(top_paragraph, PAGE_WAIT):
            return
        yield from ["key down"] * self.dice.randint(4, 40)
        for _ in range(2):
            top = top_paragraph(self.await_still_texts())
            if not top or top < 3:
                return
            yield "rotate"
            if self.await_texts(lambda texts: top_paragraph(texts) in (top - 1, top), PAGE_WAIT):
                continue
            if set(self.phone.layers()) - SYSTEM_BARS == {BROWSER}:
                raise self.phone.seen(f"turning the screen took the page from {wap.PARAGRAPH % top} at its top to "
                                      f"{wap.PARAGRAPH % (top_paragraph(self.phone.texts()) or 0)}")
            return

    def fill_and_leave(self):
        """What the user typed into a form is there when he comes back to it by Back, after the decks of 58 MiB
        read since made it let go of its tree."""
        word = self.dice.choice(WORDS[:4])

        def shows(words):
            return lambda texts: any(text.words == words for text in texts)

        yield from open_address(self.portal.address("/sample/form.gbza?deliver=behave"))
        if not self.await_texts(shows(FORM_NICK), PAGE_WAIT):
            return
        yield from ["key down", "key enter", f"type {word}"]
        if not self.await_texts(shows(FORM_NICK + word), PAGE_WAIT):
            return
        decks = 3  # Each is counted as some 150 MiB: the form is behind two of them when it lets go.
        for deck in range(decks):
            yield from open_address(self.portal.wap_address(f"/index.wml?v=d{deck}&deliver=huge_deck"))
            if not self.await_texts(lambda texts: any(text.words.startswith(f"大页 d{deck}") for text in texts),
                                    HUGE_DECK_WAIT):
                return
        yield from [command("Back")] * decks
        if not self.await_texts(shows("昵称"), PAGE_WAIT) or self.await_texts(shows(FORM_NICK + word), PAGE_WAIT):
            return
        if set(self.phone.layers()) - SYSTEM_BARS == {BROWSER}:
            raise self.phone.seen(f"the form came back without {word!r}, which the user had typed into it")

    def await_still_texts(self):
        """The texts once two looks in a row find them the same, as a scroll ends."""
        texts = self.phone.texts()
        for _ in range(PAGE_WAIT * 10):
            time.sleep(0.1)
            again = self.phone.texts()
            if again == texts:
                break
            texts = again
        return texts

    def send_variables(self):
        """What a deck's link, go or postfield carries of its fields reaches the site whole: none of the user's "&",
        "=", "#" or "%" turns into the address's syntax, and what GB2312 lacks comes as its numeric reference."""
        yield from open_address(self.portal.wap_address("/vars.wml?deliver=behave"))
        way, label = self.dice.choice(list(wap.VARS_LINKS.items()))
        texts = self.await_texts(lambda texts: any(text.words == label for text in texts), PAGE_WAIT)
        if not texts or set(self.phone.layers()) - SYSTEM_BARS != {BROWSER}:
            return
        wap.VARS_RECEIVED.pop(way, None)
        link = next(text for text in texts if text.words == label)
        yield f"tap {link.x} {link.y}"
        deadline = time.monotonic() + PAGE_WAIT
        while way not in wap.VARS_RECEIVED:
            if time.monotonic() > deadline:
                return
            time.sleep(0.1)
        received, sent = wap.VARS_RECEIVED[way], wap.VARS_SENT[way]
        if received != sent:
            wrong = {name: received.get(name) for name in sent.keys() | received.keys()
                     if received.get(name) != sent.get(name)}
            raise self.phone.seen(f"the site read {wrong!r} of the deck's {label}, where it was sent {sent!r}")

    def read_stray(self):
        """A bare "&", a "<" that opens no tag and control characters cost a deck nothing that follows them."""
        yield from open_address(self.portal.address("/stray.wml?deliver=behave"))
        first = self.await_texts(lambda texts: any(text.words.startswith("A") for text in texts), PAGE_WAIT)
        if not first or set(self.phone.layers()) - SYSTEM_BARS != {BROWSER}:
            return
        texts = self.await_texts(lambda texts: wap.STRAY_LINES[-1] in read_lines(texts), PAGE_WAIT)
        # Another prompt, a menu or a screen may have come over the page meanwhile.
        if not texts and set(self.phone.layers()) - SYSTEM_BARS != {BROWSER}:
            return
        lines = read_lines(texts or self.phone.texts())
        for line in wap.STRAY_LINES:
            if line not in lines:
                raise self.phone.seen(f"a deck with stray characters shows {line!r} as none of {lines!r}")

    def read_gb18030(self):
        """A deck in GB18030 shows its characters of four bytes, and its form reaches the site in the charset that the
        site reads."""
        yield from open_address(self.portal.wap_address("/gb18030.wml?deliver=behave"))
        texts = self.await_texts(lambda texts: any(wap.GB18030_MARK in text.words for text in texts)
                                 and not any(text.words.startswith(LOADING_TEXTS) for text in texts), PAGE_WAIT)
        if not texts or set(self.phone.layers()) - SYSTEM_BARS != {BROWSER}:
            return
        # A narrow screen may wrap the words onto a second line.
        flowing = "".join(text.words for text in sorted(texts, key=lambda text: (text.y, text.x)))
        if wap.GB18030_WORDS not in flowing:
            raise self.phone.seen(f"a deck in GB18030 shows {read_lines(texts)!r}, not {wap.GB18030_WORDS!r}")
        submit = next((text for text in texts if wap.GB18030_SUBMIT in text.words), None)
        if submit is None:
            return
        # The site's answer may be garbled on its way back, so what the site read is judged, not what shows.
        wap.GB18030_RECEIVED.clear()
        yield f"tap {submit.x} {submit.y}"
        deadline = time.monotonic() + PAGE_WAIT
        while not wap.GB18030_RECEIVED:
            if time.monotonic() > deadline:
                return
            time.sleep(0.1)
        received = wap.GB18030_RECEIVED[-1].get("user")
        if received != wap.GB18030_USER:
            raise self.phone.seen(f"a deck in GB18030 sent its field as {received!r}, where the site reads "
                                  f"{wap.GB18030_USER!r}")

    def await_texts(self, holds, seconds):
        """The texts on the screen once `holds` is true of them; None if it is not within the seconds."""
        deadline = time.monotonic() + seconds
        while True:
            texts = self.phone.texts()
            if holds(texts):
                return texts
            if time.monotonic() > deadline:
                return None
            time.sleep(0.1)

    def navigate(self):
        return [command(self.dice.choice(["Back", "Forward", "Reload", "Stop", "Home", "NextHomeTab", "Preview"]))]

    def juggle_windows(self):
        names = ["NewWindow", "OpenInNewWindow", "OpenInBackground", "NextWindow", "CloseWindow"]
        return [command(self.dice.choice(names))]


def top_paragraph(texts):
    """The number of the highest numbered paragraph whose beginning shows, or None."""
    numbered = [(text.y, int(match[1])) for text in texts
                if (match := re.match(wap.PARAGRAPH.replace("%d", r"(\d+)"), text.words))]
    return min(numbered)[1] if numbered else None


def read_lines(texts):
    """The texts of each line of the screen, in their order, with a blank where a blank's room parts two."""
    lines = {}
    for text in sorted(texts, key=lambda text: text.x):
        line = next((y for y in lines if abs(y - text.y) < text.height // 2), text.y)
        lines.setdefault(line, []).append(text)
    read = []
    for runs in lines.values():
        words = runs[0].words
        for left, right in zip(runs, runs[1:]):
            gap = (right.x - right.width // 2) - (left.x + left.width // 2)
            # A link stands a pixel or two apart from what touches it; a blank is a quarter of a line high or more.
            words += (" " if gap > left.height // 4 else "") + right.words
        read.append(words.replace("\u00a0", " "))
    return read


def picture_gaps(texts, mark):
    """How far apart two texts lie without a picture between them, and with the first picture between them."""
    middles = {text.words: text.y for text in texts}
    names = [f"{edges.ABOVE}1{mark}", f"{edges.BELOW}1{mark}", f"{edges.ABOVE}2{mark}"]
    if not all(name in middles for name in names):
        return None
    above, below, next_above = (middles[name] for name in names)
    return next_above - below, below - above


def tab_picture_gaps(texts, label):
    """The height of the tab's texts, and how far apart each two of them lie, a picture between them."""
    marks = {text.words: text for text in texts}
    names = [f"{label}{n}" for n in range(4)]
    if not all(name in marks for name in names):
        return None
    middles = [marks[name].y for name in names]
    return marks[names[0]].height, [below - above for above, below in zip(middles, middles[1:])]


def measure_answer_limit(program, portal, folder):
    """Seconds that an answer may take on this build: the usual limit, or longer on a build whose own pace needs it,
    as measured on the largest screen."""
    with Phone(program, prepare_root(folder / "pace", portal), "touch-vga", answer_limit=DECK_PATIENCE) as phone:
        phone.do("layers")
        began = time.monotonic()
        phone.do(*open_address(portal.wap_address("/words.wml?deliver=huge_deck")))
        while not any(text.words.startswith("大页") for text in phone.texts()):
            if time.monotonic() > began + DECK_PATIENCE:
                raise phone.seen(f"the deck of 58 MiB did not show within {DECK_PATIENCE} s")
            time.sleep(0.1)
        phone.do("layers")
        took = time.monotonic() - began
        phone.exit()
    # The trial's tally counts what the user met.
    portal.visits.clear()
    portal.deliveries.clear()
    limit = max(ANSWER_LIMIT, PACE_MARGIN * took)
    print(f"this build opens the deck of 58 MiB in {took:.1f} s, so an answer may take {limit:.0f} s", flush=True)
    return limit


def play_session(program, portal, folder, seed, length, places, answer_limit, stretches):
    """A user who exits starts the program again, with what it has stored. Every other run of the devices has
    the screen turned."""
    dice = random.Random(seed)
    device = list(SCREENS)[seed % len(SCREENS)]
    turned = seed // len(SCREENS) % 2 == 1
    portal.misbehave(seed, dice.choice(FAULT_RATES))
    root = prepare_root(folder / f"seed-{seed}", portal)

    done = 0
    while done < length:
        with Phone(program, root, device, answer_limit, stretches) as phone:
            monkey = Monkey(phone, portal, dice)
            try:
                if turned:
                    phone.do("rotate")
                while done < length:
                    layers = phone.layers()
                    places.update(set(layers) - SYSTEM_BARS)
                    for action in islice(monkey.choose(layers), length - done):
                        phone.do(action)
                        SLOWEST.append(max(SLOWEST.pop(), (phone.took, action)))
                        done += 1
                phone.exit()
            except Exited:
                pass
            except Failure as failure:
                raise Failure(f"at action {done + 1} of {length}: {failure}") from None


def print_tally(title, counts, expected=()):
    print(f"{title}: " + ", ".join(f"{name} {count}" for name, count in counts.most_common()))
    if missed := sorted(set(expected) - set(counts)):
        print("  never reached: " + ", ".join(missed))


def run(program, portal, folder, seed, count, fail_on_stretch=False, answer_limit=None):
    began = time.monotonic()
    places = Counter()
    stretches = Stretches(fail=fail_on_stretch, seen=[])
    failed = []
    answer_limit = answer_limit or measure_answer_limit(program, portal, folder)
    for seed, start in enumerate(range(0, count, SESSION_LENGTH), seed):
        try:
            play_session(program, portal, folder, seed, min(SESSION_LENGTH, count - start), places, answer_limit,
                         stretches)
        except Failure as failure:
            print(f"seed {seed}: {failure}", flush=True)
            failed.append(seed)

    print_tally("screens", places, PLACES)
    print_tally("pages", portal.visits, PATHS + EDGE_PATHS)
    print_tally("answers", portal.deliveries)
    took, action = SLOWEST[0]
    print(f"the slowest answer took {took:.2f} s, to {action}")
    if LEAVES:
        print(f"leaving a long page during its layout took {max(LEAVES) * 1000:.0f} ms at most, "
              f"{sorted(LEAVES)[len(LEAVES) // 2] * 1000:.0f} ms halfway, in {len(LEAVES)} leaves")
    if stretches.seen:
        print(f"{len(stretches.seen)} stretches of more than {STRETCH_LIMIT} ms without a message: "
              + ", ".join(f"{taken:.0f} ms after {action} ({handling})"
                         for taken, action, handling in sorted(stretches.seen, reverse=True)[:10]))
    if failed:
        raise Failure(f"failed with the seeds {failed} in {time.monotonic() - began:.0f} s")
    print(f"{count} actions without a fault in {time.monotonic() - began:.0f} s")
