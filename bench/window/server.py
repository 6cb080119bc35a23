"""The stand-in portal with pages to measure by. Each begins with bands of colour, by which it is known on the
screen and which are its links."""

import contextlib
import functools
import gzip
import multiprocessing
import random
import sys
import threading
import time
from urllib.parse import parse_qsl, urlsplit
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[2] / "tools/portal"))

import portal
import compiled
from compiled import element
from desk import PATIENCE
from exchange import FULL_WIDTH, LINK, Answer, Request, page, tab_page, text

TO_NEXT_PAGE, TO_STALL, ON_NEXT_PAGE, TO_LONG, TO_LARGE = 0xC0FFE2, 0xC0FFE3, 0xC0FFE4, 0xC0FFE5, 0xC0FFE6
LONG_SIZE = 8 << 20
DECK_SIZE = 58 << 20  # Of the text of a deck that costs a kept page several times as much once built.
DECK_HEAD = "<!--head-->" + " " * 80  # The place of the deck's head, which each address fills in as it is asked for.
LONG_PIECE = 64 << 10  # Of an endless answer.
COMPILED_TEXT_SIZE = (4 << 20) - 64  # The most text that a compiled deck may have, less that of the card.
PAGE_ELEMENTS = 1_000_000  # The most that a page may hold, attributes counted.
# For a large saved start page, in place of a number of paragraphs: of PAGE_ELEMENTS, or of 10,000 texts of 6 KB.
LARGE_STARTS = {"elements": f"{PAGE_ELEMENTS:,} elements", "texts": "10,000 texts of 6 KB"}
NEXT_TO_LARGE = "large"  # For a next page with the link 大页 under its band, in place of a number of paragraphs.

# The 3,755 everyday characters of GB2312. As in real text, a few make up most of a page and most are rare.
CHARACTERS = bytes(byte for number in range(3755) for byte in (0xB0 + number // 94, 0xA1 + number % 94)).decode("gb2312")
WEIGHTS = random.Random(0).sample([1 / rank for rank in range(1, len(CHARACTERS) + 1)], len(CHARACTERS))
PARAGRAPH_LENGTH = 70


def paragraphs(count, seed):
    words = "".join(random.Random(seed).choices(CHARACTERS, WEIGHTS, k=count * PARAGRAPH_LENGTH))
    return [text(words[start:start + PARAGRAPH_LENGTH]) for start in range(0, len(words), PARAGRAPH_LENGTH)]


def band(colour, link, words="下一页"):
    return element("block", text(words), bgcolor=colour, select=LINK, width=FULL_WIDTH, link=link)


def long_body(kind):
    """A WML page of LONG_SIZE bytes: one word of them, in a paragraph or not, in an attribute, or
    ordinary markup; or the word compressed, compiled, or of Chinese characters in GB2312; or a deck of DECK_SIZE.
    None for one that never ends, at full speed or in a trickle of 64 KiB every 4 ms."""
    letters = b"a" * LONG_SIZE
    head, tail = b"<?xml version='1.0'?><wml><card title='\xe9\x95\xbf'><p>", b"</p></card></wml>"
    return {
        "letters": lambda: letters,
        "word": lambda: head + letters + tail,
        "attribute": lambda: head + b"<a href='" + letters + b"'>x</a>" + tail,
        "markup": lambda: head + b"".join(b"<br/>word %d" % n for n in range(LONG_SIZE // 16)) + tail,
        "gzip": lambda: gzip.compress(head + letters + tail, compresslevel=1),
        "gb2312": lambda: "<?xml version='1.0'?><wml><card title='长'><p>".encode("gb2312")
        + CHARACTERS.encode("gb2312") * (LONG_SIZE // (2 * len(CHARACTERS))) + tail,
        "wmlc": lambda: compiled_deck(letters[:COMPILED_TEXT_SIZE]),
        "deck": deck,
        "endless": lambda: None,
        "trickle": lambda: None,
    }[kind]()


def deck():
    """A WML deck of DECK_SIZE of text, in paragraphs of 8 KiB of Chinese and Latin words. Its head is DECK_HEAD."""
    words = "一些文字 and a few Latin words that wrap, " * 200
    pieces, size, number = ["<?xml version='1.0'?><wml><card title='大页'>", DECK_HEAD], 0, 0
    while size < DECK_SIZE:
        pieces.append(f"<p>第{number}段 {words}</p>\n")
        size += len(pieces[-1].encode())
        number += 1
    return "".join(pieces).encode() + b"</card></wml>"


def deck_head(query):
    """The head of the deck at long.wml?n=N, for this query: its number on a line of its own, then a link to the
    next, so that each visit is to an address of its own."""
    number = int(dict(parse_qsl(query)).get("n", 0))
    return f"<p>第{number}个</p><p><a href='long.wml?n={number + 1}'>下一个</a></p>".encode().ljust(len(DECK_HEAD))


def compiled_deck(words):
    """WML 1.1 in UTF-8: a card with a paragraph of these words."""
    return b"\x01\x04\x6a\x00\x7f\x67\x60\x03" + words + b"\x00\x01\x01\x01"


def large_package(kind):
    """One compiled page of a million short texts (or one more than a page may hold), of 10,000 texts of 6 KB each, or with a list of 20,000 options of
    500 characters, as the portal would send it if it did not cut long pages into parts. Each packs to a few KiB.
    None for the kinds of long_body."""
    if kind in ("elements", "beyond"):
        content = element("txt", "大") * (1_000_000 if kind == "elements" else 1_000_001)
    elif kind == "texts":
        content = element("txt", "大" * 3_072) * 10_000
    elif kind == "list":
        options = b"".join(element("listboxitem", f"{number:05}" + "长" * 495) for number in range(20_000))
        content = element("txt", "大") + element("listbox", options, name="list")
    else:
        return None
    return Answer(compiled.CONTENT_TYPE, compiled.package([content], elements_per_page=1))


# How the converted forms of a long page are sent, by the kinds of long_body.
LONG_HEADERS = {"gzip": [("Content-Encoding", "gzip")],
                "gb2312": [("Content-Type", "text/vnd.wap.wml; charset=gb2312")],
                "wmlc": [("Content-Type", "application/vnd.wap.wmlc")]}


@functools.cache
def start_page(origin, length):
    return tab_page(Request(origin + "/tab/home.gbza"), text("首页"), band(TO_NEXT_PAGE, origin + "/next.gbza"),
                    band(TO_STALL, origin + "/stall.gbza"),
                    band(TO_LONG, f"http://wap.localhost:{urlsplit(origin).port}/long.wml", "长页"),
                    band(TO_LARGE, origin + "/large.gbza", "大页"),
                    *paragraphs(length, seed=1))


@functools.cache
def large_start_page(origin, kind):
    """A start page of PAGE_ELEMENTS in all, or of 10,000 texts of 6 KB that unpack to some 60 MB: the band to the
    next page at its top, then the texts, in one part, as a portal would send it if it did not cut long pages into
    parts."""
    top = 13  # The base with its five attributes, 首页, and the band with its four and its text.
    texts = element("txt", "大") * (PAGE_ELEMENTS - top) if kind == "elements" else element("txt", "大" * 3_072) * 10_000
    return tab_page(Request(origin + "/tab/home.gbza"), text("首页"), band(TO_NEXT_PAGE, origin + "/next.gbza"), texts)


@functools.cache
def next_page(origin, length):
    if length == NEXT_TO_LARGE:
        return page(Request(origin + "/next.gbza"), "下一页", text("正文"), band(ON_NEXT_PAGE, origin + "/stall.gbza"),
                    band(TO_LARGE, origin + "/large.gbza", "大页"))
    return page(Request(origin + "/next.gbza"), "下一页", text("正文"), band(ON_NEXT_PAGE, origin + "/stall.gbza"),
                *paragraphs(length, seed=2))


class Handler(portal.Handler):
    def do_GET(self):
        if urlsplit(self.path).path != "/long.wml":
            return super().do_GET()
        body = self.server.long_page
        if self.server.long_kind == "deck":
            body = body.replace(DECK_HEAD.encode(), deck_head(urlsplit(self.path).query), 1)
        headers = dict([("Content-Type", "text/vnd.wap.wml"), *LONG_HEADERS.get(self.server.long_kind, [])])
        self.send_response(200)
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header(*("Content-Length", len(body)) if body is not None else ("Transfer-Encoding", "chunked"))
        self.end_headers()
        try:
            if body is not None:
                # In one piece, as the portal sends every answer.
                self.wfile.write(body)
                self.server.sent.put(time.perf_counter())
            else:
                self.server.stalled.put(time.perf_counter())
                self.wfile.write(b"%x\r\n<wml><card><p>\r\n" % 14)
                piece = b"%x\r\n" % LONG_PIECE + b"a" * LONG_PIECE + b"\r\n"
                while True:
                    self.wfile.write(piece)
                    if self.server.long_kind == "trickle":
                        time.sleep(0.004)
        except OSError:
            self.server.hung_up.put(time.perf_counter())
            raise ConnectionAbortedError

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
    def __init__(self, stalled, hung_up, sent):
        super().__init__(("127.0.0.1", 0), Handler)
        self.stalled, self.hung_up, self.sent = stalled, hung_up, sent
        self.long_kind, self.long_page = None, None


def serve(orders, stalled, hung_up, sent):
    """Runs the portal, and publishes the pages that the orders ask for until they stop coming."""
    server = Portal(stalled, hung_up, sent)
    address = f"127.0.0.1:{server.server_port}"
    threading.Thread(target=server.serve_forever, daemon=True).start()
    orders.send(address)

    origin = "http://" + address
    with contextlib.suppress(EOFError):
        while True:
            order = orders.recv()
            if order[0] == "long":
                large = large_package(order[1])
                server.long_kind, server.long_page = order[1], None if large else long_body(order[1])
                portal.pages.ROUTES["/large.gbza"] = lambda _, large=large: (sent.put(time.perf_counter()), large)[1]
                orders.send(True)
                continue
            start_length, next_length = order
            start = (large_start_page(origin, start_length) if start_length in LARGE_STARTS
                     else start_page(origin, start_length))
            following = next_page(origin, next_length)
            portal.pages.ROUTES.update({"/tab/home.gbza": lambda _: start, "/next.gbza": lambda _: following})
            orders.send(True)


class Server:
    """The portal, in a process of its own: in the measuring one it would answer only when the watcher of the
    screen let go of the interpreter, and so take several times as long as it does.

    `stalled` gets the time of each request that is left unanswered, `hung_up` that at which it was given up,
    `sent` that at which a long page has been sent whole."""

    def __init__(self):
        context = multiprocessing.get_context("fork")
        self.stalled, self.hung_up, self.sent = context.Queue(), context.Queue(), context.Queue()
        self._orders, orders = context.Pipe()
        self._process = context.Process(target=serve, args=(orders, self.stalled, self.hung_up, self.sent), daemon=True)
        self._process.start()
        self.address = self._orders.recv()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self._orders.close()
        self._process.join(PATIENCE)
        self._process.kill()

    def publish(self, start_length, next_length):
        """Sets the pages' numbers of paragraphs, or one of LARGE_STARTS for that of the start page and NEXT_TO_LARGE for that
        of the next. They are compiled now, so that no measurement includes it."""
        self._orders.send((start_length, next_length))
        self._orders.recv()

    def publish_long(self, kind):
        """Chooses the page that the link 长页 brings, by a name of long_body's, or that 大页 brings, by one of
        large_package's."""
        self._orders.send(("long", kind))
        self._orders.recv()

    def device_ini(self):
        return "[portal]\n" + "".join(f"{name} = {self.address}\n" for name in ("content", "transcoding", "config"))
