"""Kills the program in the middle of an errand that writes every store.

A rehearsal shows which contents each file has between the errand's steps. After a kill it must have one of those.
"""

import os
import random
import shutil
import struct
import time
from collections import Counter
from contextlib import suppress

from monkey import command, open_address
from phone import Failure, Phone, prepare_root

START, EXIT = "wait 首页", "(exit)"
# Closing the window as its close button does: the stores are saved while it is shown, and the program ends.
CLOSE = "close"

REHEARSALS = 3
AIMED = 0.8  # The share of kills that fall into a step that writes.

# No stores: a download under way, the cache's rings, and what each run writes anew and never reads.
SCRATCH = ("*.tmp", "cache*.dat", "temp.gbf", "thirdcfg.dat")
# With random numbers, times or byte counts in them, only their size is the same in each run.
UNREPEATABLE = ("System/*", "Setting.ini", "UserInfo.dat", "cList.dat", "flowlog.xml", "indexof*.dat")


def errand(portal, user):
    def fill_next_field(text):
        return ["key down", "key enter", "type " + text, "key enter"]

    return [
        START, "wait 今日要闻",
        *open_address(user), "wait 搜索“",
        command("AddBookmark"), "key soft1", "wait 搜索“",
        command("CopyPageAddress"), "click 确定",
        command("Settings"), "click 粗体", "key soft1", "key 1", "click 确定",
        *open_address(portal.address("/sample/login.gbza")), "wait 确认登录",
        *fill_next_field(user), *fill_next_field("secret"), "click 确认登录", "click 是", "wait 登录成功",
        # The card's cookies are written when the view leaves its site.
        command("Home"), "wait 今日要闻", "click WAP站点", "wait 拨打电话", "click 饼干", "wait 带回的饼干",
        command("Home"), "wait 今日要闻",
        command("ClearSearches"), "click 确定",
        *open_address(portal.address("/sample/attachment.gbza")), "wait 下载附件", "key soft1", "wait 提示信息",
        CLOSE, EXIT,
    ]


def read_files(root):
    files = {}
    for path in root.rglob("*"):
        if not any(map(path.match, SCRATCH)):
            with suppress(FileNotFoundError, IsADirectoryError):
                files[path.relative_to(root)] = path.read_bytes()
    return files


def typed_sites(content):
    """A typed address is saved at once and labelled with its page's title by a second write, which may come
    before the step has been answered: a kill between the two leaves the address under its stand-in label. So the
    labels are left out, and each record's kind, use count and text must be as before or after a step."""
    records, offset = [], 0
    while offset + 32 <= len(content):
        _, size, kind, uses, _, _, text_at, text_size = struct.unpack_from("<IIiiIIII", content, offset)
        records.append((kind, uses, content[offset + text_at:offset + text_at + text_size]))
        offset += max(size, 32)
    return tuple(records), content[offset:]


def state(name, files):
    if name not in files:
        return None
    if any(map(name.match, UNREPEATABLE)):
        return len(files[name])
    return typed_sites(files[name]) if name.match("Site.dat") else files[name]


def is_temporary(name):
    return name.startswith(".new:")


def draft_of(name):
    """The folder that a start fills with the shipped files and names last, when the file lies in one."""
    return next((folder for folder in name.parents if folder.suffix == ".new"), None)


class Scene:
    """An errand that always sets out from what the root holds now."""

    def __init__(self, program, root, steps):
        self.program, self.root, self.steps = program, root, steps
        self.outset = read_files(root)
        takes = [self.rehearse() for _ in range(REHEARSALS)]
        self.durations, states = takes[-1]
        self.writing_steps = [step for step in range(len(steps)) if states[step] != states[step + 1]]
        self.names = {name for _, states in takes for files in states for name in files if not is_temporary(name.name)}
        self.allowed = {name: {state(name, files) for _, states in takes for files in states} for name in self.names}
        self.shipped = {name: content for name, content in states[-1].items() if name.parent.name == "Skin"}

    def start(self):
        return Phone(self.program, self.root, "phone")

    def rewind(self):
        """Temporary files stay, so that it shows when they pile up."""
        for path in sorted(self.root.rglob("*"), reverse=True):
            if path.is_file() and not is_temporary(path.name):
                path.unlink()
            elif path.is_dir() and (path.name == "Skin" or not any(path.iterdir())):
                shutil.rmtree(path)
        for name, content in self.outset.items():
            (self.root / name).parent.mkdir(parents=True, exist_ok=True)
            (self.root / name).write_bytes(content)

    def rehearse(self):
        """How long each step takes, and the files before each and at the end."""
        self.rewind()
        durations, states = [], [self.outset]
        with self.start() as phone:
            for step in self.steps:
                began = time.monotonic()
                phone.exit() if step == EXIT else phone.do(step)
                durations.append(time.monotonic() - began)
                states.append(read_files(self.root))
        return durations, states

    def kill(self, dice):
        self.rewind()
        step = dice.choice(self.writing_steps if dice.random() < AIMED else range(len(self.steps)))
        with self.start() as phone:
            for earlier in self.steps[:step]:
                phone.do(earlier)
            phone.begin_exit() if self.steps[step] == EXIT else phone.send(self.steps[step])
            self.await_moment(self.durations[step], dice)
            phone.kill()
        return self.steps[step]

    def await_moment(self, duration, dice):
        """Chance alone seldom hits a write, so every other kill lies in wait for one."""
        if dice.random() < 0.5:
            return time.sleep(dice.uniform(0, duration))
        deadline = time.monotonic() + 2 * duration
        writes_left = dice.choice([1, 1, 2, 3, 5])
        known = self.temporary_files()
        while writes_left and time.monotonic() < deadline:
            known, before = self.temporary_files(), known
            writes_left -= bool(known - before)

    def temporary_files(self):
        return {(folder, name) for folder, _, names in os.walk(self.root) for name in names if is_temporary(name)}

    def check_stores(self):
        files = read_files(self.root)
        for name in self.names:
            if state(name, files) not in self.allowed[name]:
                raise Failure(f"{name} is neither old nor new")

        # A kill may leave one temporary file in a folder, and a draft that the next start completes.
        strays, drafted = Counter(), False
        for name in files.keys() - self.names:
            if draft := draft_of(name):
                drafted = True
                shipped = self.shipped.get(draft.with_suffix("") / name.relative_to(draft))
                if not is_temporary(name.name) and files[name] != shipped:
                    raise Failure(f"{name} is no whole shipped file")
            else:
                strays[name.parent] += 1
        if strays and max(strays.values()) > 1:
            raise Failure(f"temporary files pile up in {strays.most_common(1)[0][0]}")
        return bool(strays) or drafted

    def check_start(self):
        with self.start() as phone:
            phone.do("wait 今日要闻")
            phone.exit()
        if not self.shipped.items() <= read_files(self.root).items():
            raise Failure("a shipped file is missing for good")


def run(program, portal, folder, seed, count):
    dice = random.Random(seed)
    first_use = Scene(program, prepare_root(folder / "new", portal), errand(portal, "anna"))
    shutil.copytree(first_use.root, folder / "used")
    later_use = Scene(program, folder / "used", errand(portal, "bert"))

    in_writing = 0
    for number in range(count):
        scene = (first_use, later_use)[number % 2]
        step = scene.kill(dice)
        try:
            in_writing += scene.check_stores()
            scene.check_start()
        except Failure as failure:
            raise Failure(f"kill {number + 1}, in '{step}': {failure}") from None
    print(f"{count} kills, {in_writing} of them with a file half written: all {len(later_use.names)} files old or new, every start good")
