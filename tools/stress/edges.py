"""Pages at the edges of what the format allows, which the sample pages stay well inside.

Each page keeps its marker texts plain, so that a check can find them on the screen.
"""

import struct
import sys
import zlib
from pathlib import Path

sys.path.append(str(Path(__file__).resolve().parent.parent / "portal"))

import compiled
import pages
import pictures
import wap
from compiled import element
from exchange import Answer, base, text

ROUTES = {}

KEYED_PART = 3            # A picture drawn with the transparent colour 0xFF00FF.
UNDECODABLE = 0xFFFFFFFF  # An uncompressed length that no buffer can hold.
ABOVE, BELOW = "图片上面", "图片下面"  # The texts around the pictures, then their number.
SIZED = "（定大小）"  # After the number, when the pictures have a size.
TALL_FIELD = "很高的留言框"
BROKEN = "坏掉的包"
TAB_LABELS = ("甲页", "乙页")  # The tabs of the page of tab pictures; each tab's texts are its label and a number.
LONG = "很长的页面"


def route(path):
    def register(function):
        ROUTES[path] = function
        return function
    return register


def number(request, name, default, highest):
    try:
        return max(0, min(int(request.query.get(name, default)), highest))
    except ValueError:
        return default


def answer(elements, pictures=(), page_parts=None, kinds=None):
    """A package whose page parts and picture parts may be given as they are, and typed at will."""
    body = compiled.package(elements, pictures)
    if page_parts is None and kinds is None:
        return Answer(compiled.CONTENT_TYPE, body)
    count = struct.unpack_from("<H", body, 8)[0]
    table = [divmod(entry, 1 << 28) for entry in struct.unpack_from(f"<{count}I", body, 10)]
    ends = [start for _, start in table[1:]] + [len(body)]
    parts = [body[start:end] for (_, start), end in zip(table, ends)]
    pages = page_parts or parts[:len(parts) - len(pictures)]
    kinds = kinds or [compiled.PAGE_PART] * len(pages) + [compiled.PICTURE_PART] * len(pictures)
    return Answer(compiled.CONTENT_TYPE, assemble(list(zip(kinds, [*pages, *pictures]))))


def assemble(parts):
    table, offset = b"", 10 + 4 * len(parts)
    for kind, part in parts:
        table += struct.pack("<I", kind << 28 | offset)
        offset += len(part)
    return compiled.MAGIC + struct.pack("<IH", offset, len(parts)) + table + b"".join(part for _, part in parts)


def head(request, title):
    return [base(request.url), element("title", title), element("page", lspace=4, rspace=4, tspace=4, bspace=4)]


@route("/edge/tall-field.gbza")
def tall_field(request):
    """A multi-line field taller than any screen, between lines that let the page scroll."""
    rows = number(request, "rows", 20, 60)
    lines = number(request, "lines", 30, 200)
    return answer([
        *head(request, TALL_FIELD),
        *(text(f"上面第{n + 1}行") for n in range(5)),
        element("form", text(TALL_FIELD), element("field", "\r\n".join(f"第{n + 1}行留言" for n in range(lines)),
                                                   name="message", lines=rows),
                element("submit", "发送"), link=request.origin + "/sample/echo.gbza", method=2),
        *(text(f"下面第{n + 1}行") for n in range(10))])


@route("/edge/pictures.gbza")
def package_pictures(request):
    """Package pictures with and without a size, plain and keyed, each between two texts."""
    sized = request.query.get("sized", "0") == "1"
    scenes = list(pictures.SCENES)
    width, height = 60 * request.unit, 40 * request.unit
    shown = []
    for n, scene in enumerate(scenes):
        size = dict(width=60, height=40) if sized else {}
        mark = SIZED if sized else ""
        shown += [text(f"{ABOVE}{n + 1}{mark}"), element("img", stock=f"@{n + 1}", **size),
                  text(f"{BELOW}{n + 1}{mark}")]
    kinds = [compiled.PAGE_PART] + [compiled.PICTURE_PART, KEYED_PART] * len(scenes)
    return answer([*head(request, "包里的图片"), *shown],
                  [pictures.landscape(scene, width, height) for scene in scenes], kinds=kinds[:1 + len(scenes)])


@route("/edge/tab-pictures.gbza")
def tab_pictures(request):
    """Two tabs, the second hidden at first, each with a package picture with a size, the same without one, and a
    picture by address: the texts of a tab run from 0 to 3 with a picture between each two."""
    deliver = request.query.get("deliver")
    late = f"{request.origin}/edge/picture.png?scene=%s" + (f"&deliver={deliver}" if deliver else "")
    scenes = list(pictures.SCENES)

    def tab(number, label):
        shown = [text(f"{label}0")]
        for n, picture in enumerate([element("img", stock="@1", width=30, height=20), element("img", stock="@1"),
                                     element("img", src=late % scenes[number])], 1):
            shown += [picture, text(f"{label}{n}")]
        return element("subpage", *shown, label=label, checked=1 if number == 0 else None)

    return answer([*head(request, "标签里的图片"), element("tab", *(tab(*pair) for pair in enumerate(TAB_LABELS)))],
                  [small_picture(scenes[-1])])


@route("/edge/picture.png")
def late_picture(request):
    """As large as the pictures of a tab page."""
    return Answer("image/png", small_picture(request.query.get("scene", "noon")))


def small_picture(scene):
    """A page shows it in units, as large as a picture of 30 by 20."""
    return pictures.landscape(scene, 30, 20)


@route("/edge/broken.gbza")
def broken_package(request):
    """A sound first page part, then one that cannot be unpacked: too long to hold, or not a zlib stream."""
    first = [*head(request, BROKEN), text(BROKEN + "的第一页")]
    page = compiled.package(first)
    sound = page[14:]
    if request.query.get("how") == "stream":
        broken = struct.pack("<I", 64) + b"\x78\x9c" + b"\xff" * 30
    else:
        broken = struct.pack("<I", UNDECODABLE) + zlib.compress(b"".join(text("看不到") for _ in range(3)))
    parts = [broken] if request.query.get("first") == "1" else [sound, broken]
    return answer([], page_parts=parts)


@route("/edge/long.gbza")
def long_page(request):
    """Long enough that its layout is still running when the user leaves it."""
    count = number(request, "n", 5000, 50000)
    return answer([*head(request, LONG), *(text(f"{n + 1}. {LONG}：{pages.PARAGRAPH}") for n in range(count)),
                   text("全文完")])


@route("/edge/paragraphs.gbza")
def paragraphs_page(request):
    """Numbered paragraphs, a screen's worth many times over, so that a check can tell which is at the top."""
    count = number(request, "n", 200, 5000)
    return answer([*head(request, "段落"), *map(text, wap.numbered_paragraphs(count))])

