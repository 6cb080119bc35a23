"""The transcoding service: fetches a web page and compiles what can be read of it."""

import re
import socket
import ssl
import time
import urllib.error
import urllib.request
from html.parser import HTMLParser
from pathlib import PurePosixPath
from urllib.parse import quote, unquote, urldefrag, urljoin, urlsplit

from compiled import MAGIC, element
from exchange import LARGE, Answer, download, page

TIME_LIMIT = 15
SIZE_LIMIT = 8 * 1024 * 1024
HTML_TYPES = {"text/html", "application/xhtml+xml"}
PICTURE_TYPES = {"image/bmp", "image/gif", "image/jpeg", "image/png"}

REASONS = {socket.gaierror: "找不到这个网站，请检查网址和网络。", ConnectionRefusedError: "网站拒绝了连接。",
           TimeoutError: "网站迟迟没有应答。", ssl.SSLError: "无法建立安全连接。"}

HIDDEN_TAGS = {"script", "style", "template", "svg", "select", "textarea", "title"}
BOLD_TAGS = {"b", "strong", "th", "dt", "h1", "h2", "h3", "h4", "h5", "h6"}
LARGE_TAGS = {"h1", "h2"}
LINE_TAGS = {"address", "article", "blockquote", "br", "dd", "div", "dt", "figcaption", "footer", "h1", "h2", "h3",
             "h4", "h5", "h6", "header", "hr", "li", "nav", "p", "pre", "section", "table", "tr"}


def web_opener():
    """Knows http and https only, so that neither an address nor a redirect reaches a local file."""
    opener = urllib.request.OpenerDirector()
    for handler in ("ProxyHandler", "HTTPHandler", "HTTPSHandler", "HTTPRedirectHandler", "HTTPErrorProcessor",
                    "HTTPDefaultErrorHandler", "UnknownHandler"):
        opener.add_handler(getattr(urllib.request, handler)())
    return opener


def open_url(url):
    if urlsplit(url).scheme not in ("http", "https"):
        raise ValueError("只支持 http 和 https 网址")
    return web_opener().open(quote(urldefrag(url).url, safe="%/:=&?~+!$,;'@()*[]"), timeout=TIME_LIMIT)


def read_bounded(response):
    deadline = time.monotonic() + TIME_LIMIT
    body = bytearray()
    while piece := response.read1(65536):
        body += piece
        if len(body) > SIZE_LIMIT or time.monotonic() > deadline:
            raise ValueError("网页太大或太慢")
    return bytes(body)


def explain(error):
    if isinstance(error, urllib.error.HTTPError):
        return f"网站回答：{error.code} {error.reason}"
    cause = error.reason if isinstance(error, urllib.error.URLError) else error
    return next((reason for kind, reason in REASONS.items() if isinstance(cause, kind)), str(cause))


def relay(url):
    """Passes on a picture or a file, but never a page: the browser would take that for the portal's own word."""
    with open_url(url) as response:
        kind, body = response.headers.get_content_type(), read_bounded(response)
    if body.startswith(MAGIC):
        raise ValueError("不转发其他网站的页面包")
    return Answer(kind if kind in PICTURE_TYPES else "application/octet-stream", body)


def reachable(url, origin):
    """An address that the browser, which has no TLS, can fetch by itself."""
    return f"{origin}/relay?url={quote(url, safe='')}" if url.startswith("https:") else url


def decode(body, charset):
    declared = re.search(rb"""(?:charset|encoding)\s*=\s*["']?([\w-]+)""", body[:4096])
    charset = (charset or (declared[1].decode() if declared else "utf-8")).lower()
    try:
        return body.decode("gb18030" if charset in ("gb2312", "gbk") else charset, "replace")
    except LookupError:
        return body.decode(errors="replace")


class Compiler(HTMLParser):
    def __init__(self, url, origin):
        super().__init__()
        self.url, self.origin = url, origin
        self.title = ""
        self.elements = []
        self.depth = dict.fromkeys(HIDDEN_TAGS | BOLD_TAGS | {"pre"}, 0)
        self.link = None
        self.bullet = ""
        self.on_line = False

    def inside(self, tags):
        return any(self.depth[tag] for tag in tags)

    def add(self, kind, *content, **attributes):
        self.elements.append(element(kind, *content, follow=self.on_line, **attributes))
        self.on_line = True

    def resolve_link(self, reference):
        address, fragment = urldefrag(urljoin(self.url, reference))
        if fragment and address == urldefrag(self.url).url:
            return "@" + unquote(fragment)
        return address if urlsplit(address).scheme in ("http", "https") else None

    def handle_starttag(self, tag, attrs):
        attributes = {name: value for name, value in attrs if value}
        if tag in self.depth:
            self.depth[tag] += 1
        if tag in LINE_TAGS:
            self.on_line = False
        if self.inside(HIDDEN_TAGS):
            return
        if not self.on_line and (name := attributes.get("id") or tag == "a" and attributes.get("name")):
            self.elements.append(element("anchor", name=name))

        match tag:
            case "a" if "href" in attributes:
                self.link = self.resolve_link(attributes["href"])
            case "img" if "src" in attributes:
                source = urljoin(self.url, attributes["src"])
                if urlsplit(source).scheme in ("http", "https"):
                    self.add("img", src=reachable(source, self.origin), link=self.link, bigpic=not self.link)
            case "hr":
                self.elements.append(element("line"))
            case "li":
                self.bullet = "· "
            case "td" | "th" if self.on_line:
                self.add("txt", " ")

    def handle_endtag(self, tag):
        if self.depth.get(tag):
            self.depth[tag] -= 1
        if tag in LINE_TAGS:
            self.on_line = False
        if tag == "a":
            self.link = None

    def handle_data(self, data):
        if self.depth["title"] and not self.depth["svg"]:
            self.title += data
        if self.inside(HIDDEN_TAGS):
            return
        if not self.depth["pre"]:
            words = re.sub(r"\s+", " ", data)
            self.add_text(words if self.on_line else words.lstrip())
            return
        for number, line in enumerate(data.expandtabs(4).split("\n")):
            self.on_line = self.on_line and number == 0
            self.add_text(line.rstrip("\r"))

    def add_text(self, words):
        if words:
            self.add("txt", self.bullet + words, link=self.link, bold=self.inside(BOLD_TAGS) or None,
                     fontsize=LARGE if self.inside(LARGE_TAGS) else None)
            self.bullet = ""


def transcode(request, url):
    """A page for a web page; for anything else, an attachment that the browser fetches itself."""
    with open_url(url) as response:
        url, headers = response.url, response.headers
        if headers.get_content_type() not in HTML_TYPES:
            name = headers.get_filename() or unquote(PurePosixPath(urlsplit(url).path).name)
            return download(request.at(url), name, reachable(url, request.origin), headers.get_content_type())
        html = decode(read_bounded(response), headers.get_content_charset())

    compiler = Compiler(url, request.origin)
    compiler.feed(html)
    compiler.close()
    return page(request.at(url), " ".join(compiler.title.split()) or urlsplit(url).hostname, *compiler.elements)
