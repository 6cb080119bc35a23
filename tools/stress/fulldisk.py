"""Fills the disk under a used phone and has the user change every store that a screen saves.

The root lies on a small file system of its own, mounted for the trial and unmounted whatever happens. With the disk
full, each save that the user causes must say "保存失败。", and afterwards every store must be as it was before.
Cookies that cannot be saved must still come back to their site for the rest of the run; with the disk made
read-only, a clearing must say that it failed; and closing the window must say that what changed was not saved.
"""

import shutil
import subprocess
from contextlib import contextmanager, suppress

from monkey import command, open_address
from phone import Exited, Failure, Phone, prepare_root

DISK_SIZE = "48m"
DEVICES = ("phone", "touch", "touch-vga")
DATA = "Program Files/Tarno/Data"
SAVE_FAILED = "保存失败。"
CLEAR_FAILED = "清除失败。"
HOME = command("Home")
# What the start page shows near its top, so on a turned screen too.
AT_HOME = "wait WAP站点"
# A card of the WAP site that sets 50 cookies and shows those that its request brought. Its link shares the first line
# of the site's index, which shows on a turned screen too.
COOKIE_CARD = ["click WAP站点", "wait 这是一个 WML 页面", "click 饼干", "wait 带回的饼干"]
# Written anew by each run, or kept by a store that nothing on the screen saves.
UNJUDGED = ("flowlog.xml", "cache*.dat", "indexof*.dat", "temp.gbf", "thirdcfg.dat", "tabinfo.gbza")


@contextmanager
def read_only(disk):
    subprocess.run(["mount", "-o", "remount,ro", str(disk)], check=True)
    try:
        yield
    finally:
        subprocess.run(["mount", "-o", "remount,rw", str(disk)], check=True)


@contextmanager
def small_disk(folder):
    folder.mkdir()
    subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={DISK_SIZE}", "tmpfs", str(folder)], check=True)
    try:
        yield folder
    finally:
        subprocess.run(["umount", "--lazy", str(folder)], check=True)


def fill(disk):
    """Takes every byte that is left, down to the last page."""
    filler = disk / "filler"
    with open(filler, "wb", buffering=0) as file:
        for size in (1 << 20, 1 << 12, 1):
            with suppress(OSError):
                while file.write(b"\0" * size):
                    pass
    return filler


def stores(root):
    folder = root / DATA
    return {path.name: path.read_bytes() for path in folder.iterdir()
            if path.is_file() and not any(map(path.match, UNJUDGED)) and not path.name.startswith(".new:")}


def changes(portal, user, turned):
    """Each step that saves, and what it shows when the save fails."""
    return [
        (["wait 今日要闻", *(["rotate"] if turned else []), *open_address(user)], "typed words"),
        ([command("AddBookmark"), "key soft1", "wait 搜索“", command("Bookmarks"), "wait 最近的书签", "key soft2"],
         "bookmarks"),
        ([command("History"), "wait 历史", "key soft2"], "history"),
    ]


def look_unchanged(phone):
    """Leaving the bookmarks, which nothing changed since they were read, writes nothing and says nothing."""
    phone.do("wait 今日要闻", command("Bookmarks"), "wait 最近的书签", "key soft2")
    if any(SAVE_FAILED in text.words for text in phone.texts()):
        raise Failure("leaving the unchanged bookmarks says that a save failed")


def use(phone, steps, full):
    for commands, what in steps:
        phone.do(*commands)
        if full:
            try:
                phone.do(f"wait {SAVE_FAILED}", "click 确定")
            except Failure as failure:
                raise Failure(f"a failed save of the {what} says nothing: {failure}") from None


def keep_cookies(phone):
    """The card's cookies, which the full disk cannot take, come back when the view returns from another site."""
    phone.do(HOME, AT_HOME, *COOKIE_CARD, HOME, AT_HOME, *COOKIE_CARD)
    if not any("c0_0=" in text.words for text in phone.texts()):
        raise Failure("cookies that could not be saved are gone once the view has left their site")


def clear_read_only(phone, disk):
    """Nothing can be deleted, so no clearing may say that it is done."""
    with read_only(disk):
        for records in ("ClearHistory", "ClearSearches", "ClearCache"):
            try:
                phone.do(HOME, command(records), f"wait {CLEAR_FAILED}", "click 确定")
            except Failure as failure:
                raise Failure(f"{records} on a read-only disk does not say that it failed: {failure}") from None


def close_window(phone):
    """A bookmark added from the page's menu is kept only at exit, which on a full disk must say so."""
    phone.do(HOME, AT_HOME, command("AddBookmark"), "key soft1", "close")
    try:
        phone.do(f"wait {SAVE_FAILED}", "click 确定")
    except Exited:
        raise Failure("closing the window on a full disk says nothing of the bookmark that was lost") from None
    except Failure as failure:
        raise Failure(f"closing the window on a full disk says nothing: {failure}") from None
    with suppress(Exited):
        phone.exit()


def run(program, portal, folder, seed, count):
    for number in range(count):
        device = DEVICES[(seed + number) % len(DEVICES)]
        turned = (seed + number) // len(DEVICES) % 2 == 1
        disk_folder = folder / f"disk{number}"
        with small_disk(disk_folder) as disk:
            root = prepare_root(disk / "root", portal)
            try:
                with Phone(program, root, device) as phone:
                    use(phone, changes(portal, "anna", turned), full=False)
                    phone.exit()
                before = stores(root)

                filler = fill(disk)
                with Phone(program, root, device) as phone:
                    look_unchanged(phone)
                    use(phone, changes(portal, "bert", turned), full=True)
                    keep_cookies(phone)
                    clear_read_only(phone, disk)
                    close_window(phone)
                filler.unlink()

                after = stores(root)
                for name, content in before.items():
                    if after.get(name) != content:
                        raise Failure(f"{name} was lost or changed on a full disk")
                with Phone(program, root, device) as phone:
                    phone.do("wait 今日要闻")
                    phone.exit()
            except Failure as failure:
                shutil.copytree(root, folder / f"root{number}", dirs_exist_ok=True)
                raise Failure(f"round {number + 1}, on a full disk: {failure}") from None
    print(f"{count} rounds on a full disk: every failed save and clearing said so, cookies lived on in memory, "
          "and every store was kept")
