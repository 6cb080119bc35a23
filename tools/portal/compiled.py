"""The portal's side of the wire: compiled pages and packages out, request records in."""

import struct
import zlib

CONTENT_TYPE = "application/zq-gbz"
MAGIC = b"xq1\0"

ELEMENTS = dict(
    txt=0x01, img=0x02, line=0x03, field=0x09, listboxitem=0x0B, checkbox=0x0F, radio=0x12, title=0x13,
    page=0x14, base=0x15, cookie=0x16, dialog=0x17, datepicker=0x18, anchor=0x19, reset=0x1A, submit=0x1B,
    filepicker=0x1C, attachment=0x1D, seccode=0x1E, jump=0x1F, button=0x20, param=0x21, pagedata=0x22,
    tablink=0x23, pkey=0x24, func=0x25, dpmitem=0x26, listbox=0xF001, block=0xF002, tab=0xF003,
    subpage=0xF004, collapse=0xF005, data=0xF006, dpmenu=0xF007, form=0xF00A, tabdata=0xF00B,
    linkgroup=0xF00C, prompt=0xF00D, a=0xF00E)

ATTRIBUTES = dict(
    align=0x01, follow=0x02, valign=0x03, type=0x05, hide=0x06, select=0x07, underline=0x08, bold=0x09,
    checked=0x0C, lines=0x0D, password=0x0E, method=0x13, enctype=0x14, border=0x15, bigpic=0x16,
    fontsize=0x17, shrink=0x18, size=0x19, nobr=0x1A, collapse=0x1B, ia=0x1C, noempty=0x1D, digionly=0x1E,
    update=0x1F, focus=0x20, width=0x2000, height=0x2001, lspace=0x2005, rspace=0x2006, tspace=0x2007,
    bspace=0x2008, ispace=0x2009, ospace=0x200A, maxlen=0x200B, lnspace=0x200C, color=0x4001, id=0x4002,
    bgcolor=0x4004, nidx=0x4005, link=0x8001, src=0x8002, name=0x8003, value=0x8005, label=0x8006,
    stock=0x8007, charset=0x800B, scheme=0x8010, userpw=0x8011, host=0x8012, port=0x8013, path=0x8014,
    cmd=0x8015, appuri=0x8016, ctype=0x8017, domain=0x8018, load=0x8019, sid=0x801B)

PAGE_PART, PICTURE_PART = 1, 2
LONGEST_TEXT_ATTRIBUTE = 16000


def attribute(name, value):
    number = ATTRIBUTES[name]
    if number >= 0x8000:
        text = str(value).encode()[:LONGEST_TEXT_ATTRIBUTE]
        return struct.pack("<HH", number, len(text)) + text
    size = 1 if number < 0x2000 else 2 if number < 0x4000 else 4
    return struct.pack("<H", number) + (int(value) % 256**size).to_bytes(size, "little")


def element(kind, /, *content, **attributes):
    """A leaf takes its text, a container its encoded children. An attribute that is None is left out."""
    header = b"".join(attribute(name, value) for name, value in attributes.items() if value is not None)
    body = b"".join(part.encode("utf-16-le", "replace") if isinstance(part, str) else part for part in content)
    return struct.pack("<HHI", ELEMENTS[kind], len(header), len(body)) + header + body


def package(elements, pictures=(), elements_per_page=60):
    """A long page is cut into parts, so that its start is shown while the rest is on its way."""
    pages = [b"".join(elements[start:start + elements_per_page])
             for start in range(0, len(elements), elements_per_page)]
    parts = [(PAGE_PART, struct.pack("<I", len(page)) + zlib.compress(page)) for page in pages]
    parts += [(PICTURE_PART, picture) for picture in pictures]

    table, offset = b"", 10 + 4 * len(parts)
    for kind, part in parts:
        table += struct.pack("<I", kind << 28 | offset)
        offset += len(part)
    return MAGIC + struct.pack("<IH", offset, len(parts)) + table + b"".join(part for _, part in parts)


def text_of(data):
    return data.decode(errors="replace")


def split_at_line_end(data):
    first, _, rest = text_of(data).partition("\r\n")
    return first, rest


def values_by_id(data):
    values = {}
    while data:
        value, _, rest = data[4:].partition(b"\0")
        values[struct.unpack_from("<i", data)[0]] = text_of(value)
        data = rest
    return values


class Records:
    """What a request's body says. Raises ValueError when it is not a list of records."""

    def __init__(self, body=b""):
        self.page = ""        # The page on which the user acted.
        self.target = ""      # The link or form action, perhaps relative to that page.
        self.picture = ""     # A picture that is wanted at full size.
        self.code = ""        # The address of a security code.
        self.action = None    # The number of the element that the server is to act on.
        self.headers = {}
        self.fields = {}
        self.files = []       # (name, bytes)
        self.values = {}
        self.parameters = {}
        try:
            while body:
                kind, length = struct.unpack_from("<iI", body)
                if length > len(body) - 8:
                    raise ValueError("a record is cut short")
                self._take(kind, body[8:8 + length])
                body = body[8 + length:]
        except (struct.error, IndexError) as error:
            raise ValueError(error) from error

    def _take(self, kind, data):
        lines = text_of(data).split("\r\n") if kind not in (24, 27) else []
        match kind:
            case 1 | 4:
                self.page, self.target = lines[:2]
            case 2:
                self.headers.update(line.split(": ", 1) for line in lines if line)
            case 5:
                self.picture = lines[0]
            case 6:
                self.code = lines[0]
            case 7:
                self.page, self.action = text_of(data[:-5]), struct.unpack("<i", data[-4:])[0]
            case 21:
                name, text = split_at_line_end(data)
                self.fields[name] = text
            case 23:
                self.files.append((lines[1], b""))
            case 24:
                self.files[-1] = (self.files[-1][0], data)
            case 25:
                self.values = values_by_id(data)
            case 26:
                self.parameters = values_by_id(data)
            case 27:
                name, _, content = data[4:].partition(b"\0")
                self.files.append((text_of(name), content))
            case 30:
                self.fields.update(line.split("=", 1) for line in lines if line)
