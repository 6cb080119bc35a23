"""SVG fragments. Colours are RRGGBB. Edges lie on whole pixels wherever they can, to stay crisp."""

WHITE = "FFFFFF"


def rect(x, y, width, height, colour, radius=0):
    return f'<rect x="{x}" y="{y}" width="{width}" height="{height}" rx="{radius}" fill="#{colour}"/>'


def framed(x, y, width, height, colour, frame, thickness=1, radius=0):
    inset = 2 * thickness
    return (rect(x, y, width, height, frame, radius)
            + rect(x + thickness, y + thickness, width - inset, height - inset, colour, max(radius - thickness, 0)))


def disc(x, y, radius, colour):
    return f'<circle cx="{x}" cy="{y}" r="{radius}" fill="#{colour}"/>'


def fill(path, colour):
    return f'<path d="{path}" fill="#{colour}" fill-rule="evenodd"/>'


def stroke(path, colour, width=2, cap="round"):
    join = "round" if cap == "round" else "miter"
    return (f'<path d="{path}" fill="none" stroke="#{colour}" stroke-width="{width}" '
            f'stroke-linecap="{cap}" stroke-linejoin="{join}"/>')


def placed(x, y, svg, scale=1):
    return f'<g transform="translate({x} {y}) scale({scale})">{svg}</g>'


# The buttons of the bottom bar, as strokes in 24 x 24. The bar shows them one pixel low, so their
# middle is at (12, 11).
BUTTON_GLYPHS = {
    "menu": "M5 6H19M5 11H19M5 16H19",
    "home": "M4 11L12 3L20 11M6 10V18H10V13H14V18H18V10",
    "back": "M19 11H5M11 5L5 11L11 17",
    "forward": "M5 11H19M13 5L19 11L13 17",
    "new": "M5 4H19V18H5ZM12 8V14M9 11H15",
    "close": "M5 4H19V18H5ZM9.5 8.5L14.5 13.5M14.5 8.5L9.5 13.5",
    "cancel": "M7 6L17 16M17 6L7 16",
}


def logo(side):
    """A pagoda, the 塔 of the name, on a rounded square."""
    roofs = "".join(f"M{32 - span} {y}Q{32 - span + 7} {y} {32 - span + 9} {y - 6}H{32 + span - 9}"
                    f"Q{32 + span - 7} {y} {32 + span} {y}L{32 + span - 2} {y + 2}H{32 - span + 2}Z"
                    for span, y in ((13, 22), (17, 34), (21, 46)))
    walls = "M28 24h8v4h-8ZM25 36h14v4h-14ZM21 48h22v8h-8v-6h-6v6h-8Z"
    art = (rect(0, 0, 64, 64, "2F80ED", 14) + fill(walls, "BBD8FF") + fill(roofs, WHITE)
           + fill("M32 6L35 16H29Z", "FFC94D"))
    return placed(0, 0, art, side / 64)


def wordmark(colour):
    """TARNO, 54 x 10."""
    letters = ("M0 1H8M4 1V10M12 10V3Q12 1 14 1H16Q18 1 18 3V10M12 6H18M23 10V1H27Q29 1 29 3V4Q29 6 27 6H23"
               "M26 6Q29 6 29 9V10M34 10V1H38Q40 1 40 3V10M47 1H50Q52 1 52 3V7Q52 9 50 9H47Q45 9 45 7V3Q45 1 47 1Z")
    return stroke(letters, colour, cap="butt")
