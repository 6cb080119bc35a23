"""Loads page after page in one run, which must not cost ever more memory, threads or descriptors.

It needs a build without sanitizers, which hold on to freed memory and to a record of every thread.
"""

import itertools
import time

from monkey import open_address
from phone import PATIENCE, Failure, Phone, prepare_root

# Each page with a text that shows that it has arrived.
TOUR = {
    "/sample/text.gbza": "靠右", "/sample/pictures.gbza": "随页面一起到达", "/index.wml": "连载小说",
    "/sample/blocks.gbza": "展开的一节", "/sample/form.gbza": "昵称", "/news/article.gbza": "塔诺新闻",
    "/form.wml": "喜欢的季节", "/sample/long.gbza": "1. 清晨", "/sample/login.gbza": "用户名",
    "/lanpo/subjectlist.gbza": "热门贴子",
}
READINGS = 10
WARM_UP = 2       # Readings in which the caches and the history are still filling.
SLACK_KIB = 1024  # What the allocator's own ups and downs may add.


def read_at_rest(phone):
    readings = [phone.resources()]
    deadline = time.monotonic() + PATIENCE
    while readings[-5:] != readings[-1:] * 5 and time.monotonic() < deadline:
        time.sleep(0.1)
        readings.append(phone.resources())
    return readings[-1]


def run(program, portal, folder, _seed, count):
    tour = itertools.cycle(TOUR.items())
    readings = []
    print("loads  KiB    threads  descriptors")
    with Phone(program, prepare_root(folder / "root", portal), "touch") as phone:
        phone.do("wait 今日要闻")
        for load in range(1, count + 1):
            path, text = next(tour)
            phone.do(*open_address(f"{portal.address(path)}?load={load}"), "wait " + text)
            if load % max(1, count // READINGS) == 0:
                readings.append(read_at_rest(phone))
                print("{:<6} {:<6} {:<8} {}".format(load, *readings[-1]), flush=True)
        phone.exit()

    limits = [max(column) for column in zip(*readings[:WARM_UP])]
    for name, last, limit, slack in zip(("memory", "threads", "descriptors"), readings[-1], limits, (SLACK_KIB, 0, 0)):
        if last > limit + slack:
            raise Failure(f"{name} grew from {limit} to {last}")
    print(f"level after {count} loads")
