"""The stand-in portal with pages to measure by. Each begins with bands of colour, by which it is known on the
screen and which are its links."""

import contextlib
import functools
import multiprocessing
import random
import sys
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[2] / "tools/portal"))

import portal
from compiled import element
from desk import PATIENCE
from exchange import FULL_WIDTH, LINK, Request, page, tab_page, text

TO_NEXT_PAGE, TO_STALL, ON_NEXT_PAGE = 0xC0FFE2, 0xC0FFE3, 0xC0FFE4

# The 3,755 everyday characters of GB2312. As in real text, a few make up most of a page and most are rare.
CHARACTERS = bytes(byte for number in range(3755) for byte in (0xB0 + number // 94, 0xA1 + number % 94)).decode("gb2312")
WEIGHTS = random.Random(0).sample([1 / rank for rank in range(1, len(CHARACTERS) + 1)], len(CHARACTERS))
PARAGRAPH_LENGTH = 70


def paragraphs(count, seed):
    words = "".join(random.Random(seed).choices(CHARACTERS, WEIGHTS, k=count * PARAGRAPH_LENGTH))
    return [text(words[start:start + PARAGRAPH_LENGTH]) for start in range(0, len(words), PARAGRAPH_LENGTH)]


def band(colour, link):
    return element("block", text("下一页"), bgcolor=colour, select=LINK, width=FULL_WIDTH, link=link)


@functools.cache
def start_page(origin, length):
    return tab_page(Request(origin + "/tab/home.gbza"), text("首页"), band(TO_NEXT_PAGE, origin + "/next.gbza"),
                    band(TO_STALL, origin + "/stall.gbza"), *paragraphs(length, seed=1))


@functools.cache
def next_page(origin, length):
    return page(Request(origin + "/next.gbza"), "下一页", text("正文"), band(ON_NEXT_PAGE, origin + "/stall.gbza"),
                *paragraphs(length, seed=2))


class Handler(portal.Handler):
    def read_request(self):
        request = super().read_request()
        if "/stall.gbza" in request.url + request.records.target:
            self.server.stalled.put(time.perf_counter())
            self.rfile.read()
            self.server.hung_up.put(time.perf_counter())
            raise ConnectionAbortedError
        return request

    def log_request(self, code="-", size="-"):
        pass


class Portal(portal.Server):
    def __init__(self, stalled, hung_up):
        super().__init__(("127.0.0.1", 0), Handler)
        self.stalled, self.hung_up = stalled, hung_up


def serve(orders, stalled, hung_up):
    """Runs the portal, and publishes the pages that the orders ask for until they stop coming."""
    server = Portal(stalled, hung_up)
    address = f"127.0.0.1:{server.server_port}"
    threading.Thread(target=server.serve_forever, daemon=True).start()
    orders.send(address)

    origin = "http://" + address
    with contextlib.suppress(EOFError):
        while True:
            start_length, next_length = orders.recv()
            start, following = start_page(origin, start_length), next_page(origin, next_length)
            portal.pages.ROUTES.update({"/tab/home.gbza": lambda _: start, "/next.gbza": lambda _: following})
            orders.send(True)


class Server:
    """The portal, in a process of its own: in the measuring one it would answer only when the watcher of the
    screen let go of the interpreter, and so take several times as long as it does.

    `stalled` gets the time of each request that is left unanswered, `hung_up` that at which it was given up."""

    def __init__(self):
        context = multiprocessing.get_context("fork")
        self.stalled, self.hung_up = context.Queue(), context.Queue()
        self._orders, orders = context.Pipe()
        self._process = context.Process(target=serve, args=(orders, self.stalled, self.hung_up), daemon=True)
        self._process.start()
        self.address = self._orders.recv()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self._orders.close()
        self._process.join(PATIENCE)
        self._process.kill()

    def publish(self, start_length, next_length):
        """Sets the pages' numbers of paragraphs. They are compiled now, so that no measurement includes it."""
        self._orders.send((start_length, next_length))
        self._orders.recv()

    def device_ini(self):
        return "[portal]\n" + "".join(f"{name} = {self.address}\n" for name in ("content", "transcoding", "config"))
