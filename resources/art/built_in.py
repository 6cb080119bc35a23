"""The pictures that belong to the program itself, whatever the skin."""

from picture import Picture
from shapes import BUTTON_GLYPHS, WHITE, disc, fill, framed, logo, placed, rect, stroke, wordmark

# What the pictures are shown on, where the program fixes that.
PLAIN_BAR = "535353"
FIND_BAR = "4A70A8"
SPLASH = "003473"

BLUE = "3F8AE8"
PALE_BLUE = "D6E7FD"
AMBER = "F5B53D"
DEEP_AMBER = "D9931A"
GREEN = "35A866"
SLATE = "7F93AD"


def button(glyph, colour=WHITE):
    return Picture(24, 24, stroke(BUTTON_GLYPHS[glyph], colour), PLAIN_BAR)


def find_button(path):
    return Picture(24, 24, stroke(path, WHITE), FIND_BAR)


def lines(x, y, widths, colour=WHITE):
    return "".join(rect(x, y + 2 * row, width, 1, colour) for row, width in enumerate(widths))


def calendar():
    """Square and opaque, because the date picker draws a frame right around it."""
    days = "".join(rect(x, y, 1, 1, BLUE) for x in (2, 4, 6, 8, 10) for y in (6, 8, 10))
    return rect(0, 0, 13, 13, WHITE) + rect(0, 0, 13, 4, BLUE) + days


def small_logo():
    """The logo redrawn on the pixel grid of 17 x 17."""
    return (rect(0, 0, 17, 17, "2F80ED", 3) + rect(8, 2, 1, 2, "FFC94D") + fill("M7 4h3l2 2h-7ZM6 7h5l2.5 2h-10ZM5 10h7l3 2h-13Z", WHITE)
            + fill("M7 6h3v1h-3ZM6 9h5v1h-5ZM5 12h7v3h-2v-2h-3v2h-2Z", "BBD8FF"))


IMAGES = {
    "back": button("back"),
    "back-disabled": button("back", "8C8C8C"),
    "forward": button("forward"),
    "forward-disabled": button("forward", "8C8C8C"),
    "new-window": button("new"),
    "close-window": button("close"),
    "home": button("home"),
    "find-close": find_button("M7 7L17 17M17 7L7 17"),
    "find-previous": find_button("M6 15L12 9L18 15"),
    "find-next": find_button("M6 9L12 15L18 9"),
    "calendar": Picture(13, 13, calendar()),
    "title": Picture(17, 17, small_logo()),
    "list-item": Picture(16, 16, fill("M3 1H10L14 5V14L13 15H3L2 14V2Z", BLUE) + fill("M10 1L14 5H10Z", "A9CCFA")
                         + lines(4, 7, (8, 8, 5))),
    "clip": Picture(16, 16, framed(2, 2, 12, 13, WHITE, BLUE, radius=2) + rect(5, 1, 6, 3, SLATE, 1)
                    + lines(5, 7, (6, 6, 4), BLUE)),
    "phrase": Picture(16, 16, rect(1, 2, 14, 10, GREEN, 2) + fill("M4 11H9L4 16Z", GREEN) + lines(4, 5, (8, 6))),
    "folder": Picture(16, 16, rect(1, 2, 6, 6, DEEP_AMBER, 1) + rect(1, 4, 14, 9, DEEP_AMBER, 1) + rect(1, 6, 14, 8, AMBER, 1)),
    "bookmark": Picture(16, 16, fill("M4 1H12L13 2V15.5L8 10.5L3 15.5V2Z", BLUE) + lines(5, 4, (6, 6))),
    "folder-alt": Picture(12, 14, rect(0, 2, 5, 5, "B98426", 1) + rect(0, 4, 12, 7, "B98426", 1) + rect(0, 6, 12, 7, "E8B44E", 1)),
    "bookmark-alt": Picture(15, 12, fill("M3 0H11L12 1V12.5L7 7.5L2 12.5V1Z", "6FAEFA") + lines(4, 2, (6, 6), "17365C")),
    "forum": Picture(11, 16, rect(0, 3, 11, 8, BLUE, 2) + fill("M2 10H7L2 15Z", BLUE) + lines(2, 5, (7, 5))),
    "forum-user": Picture(40, 40, rect(0, 0, 40, 40, PALE_BLUE, 4) + disc(20, 15, 7, "7BA7E0")
                          + fill("M7 40V36Q7 25 20 25Q33 25 33 36V40Z", "7BA7E0")),
    "forum-logo": Picture(73, 26, rect(0, 0, 73, 21, "2F80ED", 4) + fill("M9 20H17L9 27Z", "2F80ED")
                          + placed(10, 6, wordmark(WHITE))),
    "forum-attach": Picture(16, 16, rect(1, 1, 14, 14, SLATE, 2)
                            + stroke("M11.5 5V10Q11.5 12.5 9 12.5H8Q5.5 12.5 5.5 10V5Q5.5 3.5 7 3.5Q8.5 3.5 8.5 5V10", WHITE, 1)),
}

ICON = Picture(64, 64, logo(64))

SPLASH_LOGO = Picture(108, 132, rect(0, 0, 108, 132, SPLASH) + placed(22, 0, logo(64)) + placed(1, 80, wordmark(WHITE), 2))

# Plain bars, which lose nothing by being stretched.
SPLASH_STRIP = {
    "SplashProgressBG": Picture(160, 5, rect(0, 0, 160, 5, "174A8C")),
    "SplashProgress": Picture(36, 3, rect(0, 0, 36, 3, "FFC94D")),
}
