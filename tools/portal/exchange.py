"""A request as the pages see it, an answer, and the pieces that most pages are made of."""

from dataclasses import dataclass, field, replace
from http.cookies import SimpleCookie
from urllib.parse import parse_qsl, urlsplit

import compiled
from compiled import Records, element

CENTRE, RIGHT = 1, 2
MIDDLE = 1
SMALL, LARGE = 64, 192
FULL_WIDTH = -100
GROUP, LINK, HEADER = 1, 2, 3  # How a block takes the focus.
GREY = 0x808A94


@dataclass
class Request:
    url: str  # Without the parameters that the browser adds for the portal.
    records: Records = field(default_factory=Records)
    cookie_header: str = ""
    form: dict = field(default_factory=dict)  # Of a WML page.
    body: bytes = b""  # Of a WML page's form, as it came.
    unit: int = 1  # The browser's pixels for one of a page's.

    @property
    def origin(self):
        return "http://" + urlsplit(self.url).netloc

    @property
    def path(self):
        return urlsplit(self.url).path

    @property
    def query(self):
        """The browser sends the portal's search words in the code page, whose bytes may also read as UTF-8."""
        return self.query_in("gb18030")

    def query_in(self, encoding):
        return dict(parse_qsl(urlsplit(self.url).query, encoding=encoding, errors="replace"))

    def at(self, url):
        """The same request, once it has led to another address."""
        return replace(self, url=url)

    def cookie(self, name):
        cookies = SimpleCookie(self.records.headers.get("Cookie", self.cookie_header))
        return cookies[name].value if name in cookies else ""


@dataclass
class Answer:
    content_type: str
    body: bytes
    headers: dict = field(default_factory=dict)
    status: int = 200


def base(url):
    parts = urlsplit(url)
    path = parts.path + ("?" + parts.query if parts.query else "")
    return element("base", scheme=parts.scheme, host=parts.hostname, port=parts.port, path=path, appuri=url)


def package(elements, pictures=()):
    return Answer(compiled.CONTENT_TYPE, compiled.package(elements, pictures))


def page(request, title, *content, pictures=()):
    margin = 6 * request.unit
    margins = element("page", lspace=margin, rspace=margin, tspace=margin, bspace=margin)
    return package([base(request.url), element("title", title), margins, *content], pictures)


def tab_page(request, *content, pictures=()):
    """A tab of the start page has neither a title nor margins of its own."""
    return package([base(request.url), *content], pictures)


def text(words, **attributes):
    return element("txt", words, **attributes)


def heading(words):
    return text(words, bold=1, fontsize=LARGE)


def note(words, **attributes):
    return text(words, fontsize=SMALL, color=GREY, **attributes)


def panel(request, *content, **attributes):
    """A block across the page that keeps its content off its edges."""
    return element("block", *content, width=FULL_WIDTH, ospace=4 * request.unit, **attributes)


def section(request, title, *content, opened=True):
    """A header that opens and closes the block below it."""
    return (element("block", text(title, bold=1), select=HEADER, collapse=opened, width=FULL_WIDTH)
            + panel(request, *content))


def download(request, name, address, content_type):
    return page(request, "下载", heading("下载附件"), text(f"文件：{name}"), note("按“确定”保存到手机"),
                element("attachment", label=name, link=address, ctype=content_type))


def failure(request, reason):
    return page(request, "无法打开", heading("无法打开这个网页"), text(reason), note(request.url),
                text("重试", cmd="{refresh}"))
