"""A user who does anything at all, against a portal that misbehaves."""

import random
import re
import time
from collections import Counter
from itertools import islice
from pathlib import Path

from phone import SCREENS, Exited, Failure, Phone, prepare_root
from unruly import PATHS

SOURCES = Path(__file__).resolve().parents[2] / "src"
SESSION_LENGTH = 1000  # Actions with one seed, one device and one root.
FAULT_RATES = (0.15, 0.4, 0.7)

BROWSER, PROMPT = "CGeneralView", "ZQCPromptDlg"
SYSTEM_BARS = {"HHTaskBar", "MenuBar"}
PLACES = {
    BROWSER, PROMPT, "ZQCBookmarkEditView", "ZQCBookmarkView", "ZQCClipboardView", "ZQCFavoriteView", "ZQCHelpView",
    "ZQCHistoryView", "ZQCImageView", "ZQCPreviewView", "ZQCSearchView", "ZQCSettingView",
    "ZQCTextInputView", "ZQCUploadImgView", "ZQCUrlView",
    "Dialog", "FilePicker", "MNU", "SysDateTimePick32", "SysMonthCal32", "edit",
}

FORMS = ["/sample/form.gbza"] * 4 + ["/sample/upload.gbza", "/sample/commands.gbza", "/form.wml"]
KEYS = ["down"] * 8 + ["enter"] * 6 + ["up", "left", "right", "soft1", "soft2", "back"] * 2 + list("0123456789*#")
WORDS = ["塔诺", "山", "a", "2468", "form", "two words", " ", "%s%n", "a/b\\c", "<&\">", "😀", "很长的一句话，" * 40]


def read_commands():
    """The browser view's commands by name."""
    header = (SOURCES / "ui/ViewCommand.h").read_text()
    return {name: int(number) for name, number in re.findall(r"^ +(\w+) = (\d+),", header, re.MULTILINE)}


COMMANDS = read_commands()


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

    def choose(self, layers):
        habits = {self.press: 20, self.walk: 12, self.use_menu: 6, self.turn: 1, self.linger: 3,
                  self.write: 25 if "edit" in layers else 1}
        if self.phone.device != "phone":
            habits |= {self.tap_text: 40, self.tap: 14, self.drag: 5, self.hold: 1}
        if set(layers) - SYSTEM_BARS == {BROWSER}:
            habits |= {self.give_command: 16, self.visit: 12, self.fill_form: 2, self.navigate: 8, self.juggle_windows: 4}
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
        return open_address(self.portal.address(self.dice.choice(PATHS)))

    def fill_form(self):
        """The controls far down a form are out of reach of a short walk."""
        yield from open_address(self.portal.address(self.dice.choice(FORMS)))
        time.sleep(0.25)
        yield from ["key down"] * self.dice.randint(1, 10)
        yield "key enter"

    def navigate(self):
        return [command(self.dice.choice(["Back", "Forward", "Reload", "Stop", "Home", "NextHomeTab", "Preview"]))]

    def juggle_windows(self):
        names = ["NewWindow", "OpenInNewWindow", "OpenInBackground", "NextWindow", "CloseWindow"]
        return [command(self.dice.choice(names))]


def play_session(program, portal, folder, seed, length, places):
    """A user who exits starts the program again, with what it has stored."""
    dice = random.Random(seed)
    device = list(SCREENS)[seed % len(SCREENS)]
    portal.misbehave(seed, dice.choice(FAULT_RATES))
    root = prepare_root(folder / f"seed-{seed}", portal)

    done = 0
    while done < length:
        with Phone(program, root, device) as phone:
            monkey = Monkey(phone, portal, dice)
            try:
                while done < length:
                    layers = phone.layers()
                    places.update(set(layers) - SYSTEM_BARS)
                    for action in islice(monkey.choose(layers), length - done):
                        phone.do(action)
                        done += 1
                phone.exit()
            except Exited:
                pass


def print_tally(title, counts, expected=()):
    print(f"{title}: " + ", ".join(f"{name} {count}" for name, count in counts.most_common()))
    if missed := sorted(set(expected) - set(counts)):
        print("  never reached: " + ", ".join(missed))


def run(program, portal, folder, seed, count):
    places = Counter()
    failed = []
    for seed, start in enumerate(range(0, count, SESSION_LENGTH), seed):
        try:
            play_session(program, portal, folder, seed, min(SESSION_LENGTH, count - start), places)
        except Failure as failure:
            print(f"seed {seed}: {failure}", flush=True)
            failed.append(seed)

    print_tally("screens", places, PLACES)
    print_tally("pages", portal.visits, PATHS)
    print_tally("answers", portal.deliveries)
    if failed:
        raise Failure(f"failed with the seeds {failed}")
    print(f"{count} actions without a fault")
