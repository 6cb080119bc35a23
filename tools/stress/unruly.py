"""The stand-in portal on a bad day: it stalls, drips, cuts and garbles."""

import contextlib
import functools
import io
import random
import re
import select
import socket
import struct
import sys
import threading
import time
import zlib
from collections import Counter
from pathlib import Path
from urllib.parse import urlsplit

sys.path.append(str(Path(__file__).resolve().parent.parent / "portal"))

import compiled
import edges
import pages
import pictures
import portal
import transcode
import wap

PATHS = sorted([*pages.ROUTES, *wap.ROUTES])
EDGE_PATHS = sorted(edges.ROUTES)
pages.ROUTES.update(edges.ROUTES)
LONGEST_STALL = 3  # Seconds.
LONGEST_TOKEN = 8 << 20
HUGE_DECK = 58 << 20  # Bytes: a deck that costs a kept page several times as much.
LARGE_PAGE_ELEMENTS = 1_000_000  # As many as a compiled page may hold.
LARGE_PAGE_SHARE = 16  # Of the faulty answers, about one in this many is a large compiled page.
DELIVERY = re.compile(r"[?&]deliver=(behave|hold_pictures|break_pages|long_token|endless|break_off|cut_character|code_page"
                      r"|huge_deck|large_page)\b")  # Chosen by the address.
EXTREMES = (b"\x00", b"\xff", b"\xff\xff", b"\xff\x7f", b"\x00\x80", b"\xff\xff\xff\x7f")

# A garbled host would send the browser out into the real network.
LOCAL_HOST = re.compile(rb"(http://)?(127\.0\.0\.1|wap\.localhost)(:\d+/)?")


def garbled(data, dice, header=0):
    """With a few bytes changed, within the first `header` ones if that is given."""
    result = bytearray(data)
    for _ in range(dice.randint(1, 4) if data else 0):
        noise = dice.choice([dice.randbytes(1), bytes([dice.randrange(40)]), dice.choice(EXTREMES)])
        start = dice.randrange(header or len(data))
        result[start:start + len(noise)] = noise
    for host in LOCAL_HOST.finditer(data):
        result[host.start():host.end()] = host[0]
    return bytes(result[:len(data)])


def with_garbled_pages(package, dice):
    """A sound package around damaged pages, which get past the checksum to the builder."""
    parts = parts_of(package)
    return compiled.package(
        [garbled(zlib.decompress(part[4:]), dice) for kind, part in parts if kind == compiled.PAGE_PART],
        [part for kind, part in parts if kind == compiled.PICTURE_PART], elements_per_page=1)


@functools.cache
def large_package(elements):
    """One compiled page of this many texts, which packs to a few KiB."""
    words = compiled.element("txt", "大页开头"), compiled.element("txt", "字"), compiled.element("txt", "大页结尾")
    return compiled.package([words[0] + words[1] * (elements - 2) + words[2]], elements_per_page=1)


def parts_of(package):
    """The type and the bytes of each part."""
    size, count = struct.unpack_from("<IH", package, 4)
    table = [divmod(entry, 1 << 28) for entry in struct.unpack_from(f"<{count}I", package, 10)]
    ends = [start for _, start in table[1:]] + [size]
    return [(kind, package[start:end]) for (kind, start), end in zip(table, ends)]


def first_picture(package):
    """Where the first picture part starts; None without one."""
    try:
        count = struct.unpack_from("<H", package, 8)[0]
        kinds = [entry >> 28 for entry in struct.unpack_from(f"<{count}I", package, 10)]
        pages = max(1, kinds.count(compiled.PAGE_PART) + (kinds[:1] == [0]))
        return struct.unpack_from("<I", package, 10 + 4 * pages)[0] % (1 << 28) if pages < count else None
    except struct.error:
        return None


def with_broken_page(package, dice):
    """One page part that cannot be unpacked: it states more than any buffer holds, or is no zlib stream."""
    parts = parts_of(package)
    pages = [number for number, (kind, _) in enumerate(parts) if kind == compiled.PAGE_PART]
    if not pages:
        return package
    kind, part = parts[dice.choice(pages)]
    broken = dice.choice([struct.pack("<I", edges.UNDECODABLE) + part[4:], part[:4] + garbled(part[4:], dice, 8)])
    parts[parts.index((kind, part))] = (kind, broken)
    return edges.assemble(parts)


class Handler(portal.Handler):
    def do_GET(self):
        wire, self.wfile = self.wfile, io.BytesIO()
        self.address = self.path
        super().do_GET()
        answer, self.wfile = self.wfile.getvalue(), wire

        self.dice = self.server.next_dice()
        faults = [self.stall, self.drip, self.drip, self.cut, self.garble_header, self.garble_body, self.garble_pages,
                  self.hold_pictures, self.hold_pictures, self.break_pages, self.long_token, self.endless,
                  self.break_off, self.cut_character, self.code_page, self.huge_deck]
        deliver = self.dice.choice(faults) if self.dice.random() < self.server.fault_rate else self.behave
        # Drawn apart, so that a seed's other answers stay as they were.
        if self.server.large_pages.random() < self.server.fault_rate / LARGE_PAGE_SHARE:
            deliver = self.large_page
        if chosen := DELIVERY.search(self.address):
            deliver = getattr(self, chosen[1])
        self.server.deliveries[deliver.__name__] += 1
        deliver(answer)

    do_POST = do_GET

    def read_request(self):
        request = super().read_request()
        # An address that the transcoding service is asked for chooses how its answer comes, as it would itself.
        if request.path == "/parse/":
            records = request.records
            self.address = records.picture or records.code or records.target
        return request

    def behave(self, answer):
        self.wfile.write(answer)

    def stall(self, answer):
        sent = self.dice.choice([0, self.dice.randrange(len(answer))])
        self.wfile.write(answer[:sent])
        select.select([self.connection], [], [], self.dice.uniform(0, LONGEST_STALL))
        self.wfile.write(answer[sent:])

    def drip(self, answer):
        cuts = sorted(self.dice.sample(range(1, len(answer)), self.dice.randint(2, 20)))
        for start, end in zip([0, *cuts], [*cuts, len(answer)]):
            self.wfile.write(answer[start:end])
            time.sleep(self.dice.uniform(0, 0.05))

    def cut(self, answer):
        self.send_last(answer[:self.dice.randrange(len(answer))])

    def garble_header(self, answer):
        self.send_last(garbled(answer, self.dice, header=answer.index(b"\r\n\r\n")))

    def garble_body(self, answer):
        header, gap, body = answer.partition(b"\r\n\r\n")
        self.wfile.write(header + gap + garbled(body, self.dice))

    def garble_pages(self, answer):
        self.rewrite_package(answer, with_garbled_pages)

    def hold_pictures(self, answer):
        """The pages at once, the pictures when the pages have long been laid out. Notes whether the browser still
        wanted them then: it hangs up when it has moved on, or when it shows no pictures."""
        header, gap, body = answer.partition(b"\r\n\r\n")
        start = first_picture(body) if compiled.CONTENT_TYPE.encode() in header else None
        if start is None:
            return self.drip(answer)
        self.wfile.write(header + gap + body[:start])
        self.wfile.flush()
        wanted = not self.hangs_up_within(self.dice.uniform(0.3, 1))
        if wanted:
            self.wfile.write(body[start:])
        self.server.held_pictures[portal.TRACKING_PARAMETERS.sub("", self.path)] = wanted

    def hangs_up_within(self, seconds):
        """Whether the browser closes the connection within the seconds. It sends nothing before the answer ends."""
        if not select.select([self.connection], [], [], seconds)[0]:
            return False
        try:
            return not self.connection.recv(1, socket.MSG_PEEK)
        except ConnectionError:
            return True

    def break_pages(self, answer):
        self.rewrite_package(answer, with_broken_page)

    def long_token(self, _answer):
        """A WML page in place of the answer, with its length, that is mostly one token of up to 8 MiB: the
        whole body, a word in a paragraph or an attribute."""
        token = b"a" * self.dice.randint(1 << 20, LONGEST_TOKEN)
        body = self.dice.choice([token, b"<wml><card><p>" + token + b"</p></card></wml>",
                                 b"<wml><card><p><a href='" + token + b"'>x</a></p></card></wml>"])
        self.send_last(b"HTTP/1.1 200 OK\r\nContent-Type: text/vnd.wap.wml\r\nContent-Length: %d\r\n\r\n"
                       % len(body) + body)

    def endless(self, _answer):
        """A WML page in chunks that never end, until the browser hangs up: at its size limit at the latest."""
        self.wfile.write(b"HTTP/1.1 200 OK\r\nContent-Type: text/vnd.wap.wml\r\nTransfer-Encoding: chunked\r\n\r\n"
                         b"e\r\n<wml><card><p>\r\n")
        piece = b"10000\r\n" + b"a" * 0x10000 + b"\r\n"
        with contextlib.suppress(OSError):
            while True:
                self.wfile.write(piece)
        self.close_connection = True

    def large_page(self, _answer):
        """A compiled page of a million elements in place of the answer, or of one more than a page may hold."""
        body = large_package(LARGE_PAGE_ELEMENTS + self.dice.randint(0, 1))
        self.send_last(b"HTTP/1.1 200 OK\r\nContent-Type: %s\r\nContent-Length: %d\r\n\r\n"
                       % (compiled.CONTENT_TYPE.encode(), len(body)) + body)

    def break_off(self, _answer):
        """A WML page in place of the answer, with its length, whose connection breaks mid-page: a long deck with
        its last words near the end, cut a few bytes short at once; or a link with a long address and text after
        it, then a stall before the connection breaks."""
        words = "最后的字 END".encode()
        if self.dice.random() < 0.5:
            blank = b" " * self.dice.randint(1 << 16, 1 << 20)
            body = "<wml><card><p>开头 ".encode() + blank + words + b"</p></card></wml>"
            sent = body[:-self.dice.randint(1, 16)]
            pause = 0
        else:
            href = b"/" + b"b" * self.dice.randint(257, 4096)
            sent = b"<wml><card><p><a href='" + href + "'>链接</a>".encode() + words
            body = sent + b"</p></card></wml>"
            pause = self.dice.uniform(0, LONGEST_STALL)
        self.wfile.write(b"HTTP/1.1 200 OK\r\nContent-Type: text/vnd.wap.wml\r\nContent-Length: %d\r\n\r\n"
                         % len(body) + sent)
        self.wfile.flush()
        select.select([self.connection], [], [], pause)
        self.close_connection = True

    def cut_character(self, _answer):
        """A WML deck in UTF-8 whose server cut a nickname by bytes, in the middle of a character; it names its
        charset or not, and now and then the cut falls between two pieces of the answer."""
        name = "塔诺的用户".encode()
        cut = name[:self.dice.choice([-1, -2, -4])]
        body = ("<wml><card title='截断的昵称'><p>%s</p><p>昵称之后的文字</p></card></wml>"
                % self.dice.choice(["昵称：", "", "<b>昵称</b>"])).encode()
        body = body.replace(b"</p><p>", b"%s</p><p>" % cut, 1)
        charset = self.dice.choice([b"", b"; charset=utf-8"])
        answer = b"HTTP/1.1 200 OK\r\nContent-Type: text/vnd.wap.wml%s\r\nContent-Length: %d\r\n\r\n%s" % (
            charset, len(body), body)
        at = answer.index(cut) + len(cut) - self.dice.choice([0, 1])
        self.wfile.write(answer[:at])
        self.wfile.flush()
        time.sleep(self.dice.uniform(0, 0.2))
        self.send_last(answer[at:])

    def code_page(self, _answer):
        """A WML deck in GBK that names no charset anywhere, as Chinese sites send them, now and then with a
        declaration that names none either."""
        text = "<wml><card title='没有字符集'><p>这一页用国标码写成，却没有说明。</p><p>%s</p></card></wml>" % (
            "第二段" * self.dice.randint(1, 2000))
        body = self.dice.choice([b"", b"<?xml version='1.0'?>\r\n"]) + text.encode("gbk")
        self.send_last(b"HTTP/1.1 200 OK\r\nContent-Type: text/vnd.wap.wml\r\nContent-Length: %d\r\n\r\n" % len(body)
                       + body)

    def huge_deck(self, _answer):
        """A WML deck of 58 MiB in place of the answer: paragraphs of 8 KiB of text with a link each. It begins
        with "大页" and the address's `v`, and ends with "大页完"."""
        label = re.search(r"[?&]v=(\w{1,16})", self.address)
        first = "<wml><card title='大页'><p>大页 %s</p>" % (label[1] if label else "")
        body = first.encode() + self.server.huge_deck_middle() + "<p>大页完</p></card></wml>".encode()
        self.send_last(b"HTTP/1.1 200 OK\r\nContent-Type: text/vnd.wap.wml; charset=utf-8\r\nContent-Length: %d\r\n\r\n"
                       % len(body) + body)

    def rewrite_package(self, answer, rewrite):
        """A package's parts changed by `rewrite`, under a length that fits them; any other answer garbled."""
        header, gap, body = answer.partition(b"\r\n\r\n")
        if compiled.CONTENT_TYPE.encode() not in header:
            return self.garble_body(answer)
        body = rewrite(body, self.dice)
        self.wfile.write(re.sub(rb"(?<=Content-Length: )\d+", b"%d" % len(body), header) + gap + body)

    def send_last(self, data):
        self.wfile.write(data)
        self.close_connection = True

    def log_request(self, code="-", size="-"):
        pass

    def log_error(self, *_):
        pass


class Portal(portal.Server):
    """Serves from threads of its own, inside a `with`. Counts the pages asked for and how they were delivered."""

    def __init__(self):
        super().__init__(("127.0.0.1", 0), Handler)
        self.host = f"127.0.0.1:{self.server_port}"
        self.visits = Counter()
        self.deliveries = Counter()
        self.held_pictures = {}  # Whether the browser still wanted the held pictures, by the path of the answer.
        self.misbehave(seed=0, fault_rate=0)

        for routes in (pages.ROUTES, wap.ROUTES):
            routes.update({path: self._counted(path, page) for path, page in routes.items()})
        transcode.open_url = self._kept_at_home(transcode.open_url)

    def __enter__(self):
        threading.Thread(target=self.serve_forever, daemon=True).start()
        return self

    def __exit__(self, *_):
        self.shutdown()
        self.server_close()

    def misbehave(self, seed, fault_rate):
        self.seeds = random.Random(seed)
        self.large_pages = random.Random(seed)
        self.fault_rate = fault_rate

    def next_dice(self):
        return random.Random(self.seeds.getrandbits(64))

    @functools.cache
    def huge_deck_middle(self):
        """The paragraphs of a huge deck, made once."""
        words = "一些文字 and a few Latin words that wrap, " * 200
        paragraph = "<p>第%d段 " + words + "<a href='/sample/text.gbza?p=%d'>链接%d</a></p>\n"
        pieces, size, number = [], 0, 0
        while size < HUGE_DECK:
            piece = (paragraph % (number, number, number)).encode()
            pieces.append(piece)
            size += len(piece)
            number += 1
        return b"".join(pieces)

    def address(self, path):
        return f"http://{self.host}{path}"

    def wap_address(self, path):
        """On the WAP site's name, which the browser fetches directly from any page, where an address of the
        portal's own is fetched through its transcoding unless a markup page is shown."""
        return f"http://wap.localhost:{self.server_port}{path}"

    def visits_so_far(self):
        """A copy of the visits, which the threads that serve may go on counting meanwhile."""
        return Counter(dict(self.visits))

    @staticmethod
    def photograph():
        return pictures.landscape("dusk", 160, 120)

    def _counted(self, path, page):
        def count(request):
            self.visits[path] += 1
            return page(request)
        return count

    def _kept_at_home(self, open_url):
        def open_own_url(url):
            if urlsplit(url).netloc != self.host:
                raise ValueError("the web is out of reach")
            return open_url(url)
        return open_own_url
