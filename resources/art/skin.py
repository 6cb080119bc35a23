"""Every widget and image of a skin, drawn from a palette. docs/skins.md says where each is shown."""

from dataclasses import dataclass

from picture import Picture
from shapes import BUTTON_GLYPHS, WHITE, disc, fill, framed, placed, rect, stroke


@dataclass(frozen=True)
class State:
    text: str | None = None
    image: Picture | None = None
    back: str | None = None
    border: str | None = None


# Pictures

def flat(colour, top=None, bottom=None):
    """An opaque area, perhaps with a line along its top or bottom."""
    svg = rect(0, 0, 4, 6, colour) + rect(0, 0, 4, 1, top or colour) + rect(0, 5, 4, 1, bottom or colour)
    return Picture(4, 6, svg, border=(0, 1, 0, 1))


def box(colour, matte, frame=None, thickness=1, radius=3, margin=(0, 0, 0, 0)):
    """A rounded rectangle of any size, `margin` within the one it is drawn in."""
    left, top, right, bottom = margin
    corner = max(radius, thickness)
    side = 2 * corner + 4
    svg = (framed(left, top, side, side, colour, frame, thickness, radius) if frame
           else rect(left, top, side, side, colour, radius))
    return Picture(left + side + right, top + side + bottom, svg, matte, tuple(edge + corner for edge in margin))


def button_icon(p, glyph, colour, plate=None):
    svg = (rect(0, 0, 24, 22, plate, 4) if plate else "") + stroke(BUTTON_GLYPHS[glyph], colour)
    # Menus draw these a little short. The nine-grid takes that out of the empty last rows.
    return Picture(24, 24, svg, p.bar, border=(0, 22, 0, 0))


# Widgets. A picture without a border is stretched into place, and is sharp only at the size it gets there.

def text_widgets(p):
    return {
        "page": {"normal": State(p.text, back=p.page)},
        "common_text": {"normal": State(p.text)},
        "link": {"normal": State(p.link), "hover": State(WHITE, back=p.accent)},
        "preread": {"normal": State(p.read_ahead)},
        "select_area": {"normal": State(p.text, back=p.deep_tint)},
        "find_word": {"normal": State("1C2733", back="FFE58A"), "hover": State("1C2733", back="FF9F3D")},
    }


def bar_widgets(p):
    def pressed_key(x):
        return {"normal": State(image=Picture(100, 26, rect(x, 2, 41, 22, p.key, 4), p.bar))}

    widgets = {
        "titlebar": {"normal": State(p.on_bar, flat(p.bar))},
        "bottombar": {"normal": State(p.on_bar, flat(p.bar, top=p.bar_edge))},
        "bottom_push_left": pressed_key(2),
        "bottom_push_right": pressed_key(57),
        "icon_menu_switch": {
            "normal": State(p.on_bar),
            "hover": State(p.bar, box(p.key, p.bar, radius=4, margin=(2, 7, 2, 3))),
        },
        "processbar_bg": {"normal": State(p.on_bar, box(p.bar_well, p.bar, p.bar_edge, radius=2))},
        "processbar": {"normal": State(WHITE, flat(p.accent))},
    }
    for glyph in BUTTON_GLYPHS:
        widgets[f"icon_menu_{glyph}"] = {
            "normal": State(image=button_icon(p, glyph, p.on_bar)),
            "push": State(image=button_icon(p, glyph, p.bar, plate=p.key)),
        }
    for glyph in ("back", "forward"):
        widgets[f"icon_menu_{glyph}"]["disable"] = State(image=button_icon(p, glyph, p.on_bar_faint))
    return widgets


def tab_widgets(p):
    def tab(colour):
        return Picture(14, 10, rect(1, 1, 12, 20, colour, 4), p.bar, border=(5, 5, 5, 1))

    def arrow(path):
        return {"normal": State(image=Picture(6, 10, stroke(path, p.on_bar, 1.6), p.bar)),
                "disable": State(image=Picture(6, 10, stroke(path, p.on_bar_faint, 1.6), p.bar))}

    def pill(colour, matte, frame=None, thickness=1):
        return box(colour, matte, frame, thickness, radius=4, margin=(1, 1, 1, 1))

    strip = {"normal": State(image=flat(p.bar, bottom=p.band))}
    tabs = {"normal": State(p.link, tab(p.band)), "hover": State(WHITE, tab(p.header_focus)),
            "disable": State(p.on_bar)}
    return {
        "system_tabbar_bg": strip,
        "tabbar": tabs,
        "download_tab_bg": strip,
        "download_tab": tabs,
        "tabbar_line": {"normal": State(image=Picture(1, 10, rect(0, 0, 1, 10, p.on_bar_faint)))},
        "tabbar_arrow_left": arrow("M5 1L1 5L5 9"),
        "tabbar_arrow_right": arrow("M1 1L5 5L1 9"),
        "window_tab": {"normal": State(p.muted, pill(p.band, p.page)), "hover": State(WHITE, pill(p.accent, p.page))},
        "window_tab_loading": {"normal": State(p.muted, pill(p.band, p.page, "F2A21B", 2))},
        "linkgroup_bg": {"normal": State(image=flat(p.band))},
        "linkgroup_tab": {
            "normal": State(WHITE, pill(p.accent, p.band)),
            "hover": State(p.link, pill(p.tint, p.band, p.ring, 2)),
            "disable": State(p.link),
        },
        "linkgroup_mark": {"normal": State(image=Picture(5, 4, fill("M2.5 .5L5 3V4H0V3Z", p.band), p.accent))},
    }


def menu_widgets(p):
    def arrow(height, colour, matte):
        return State(image=Picture(4, height, stroke("M.7 1.5L3.2 4.3L.7 7.1", colour, 1.3), matte))

    return {
        "menu": {"normal": State(p.text, box(p.surface, None, p.outline, radius=0))},
        "menu_item": {
            "normal": State(p.text),
            "disable": State(p.faint),
            "hover": State(WHITE, box(p.accent, p.surface, margin=(1, 0, 0, 0))),
        },
        "menu_arrow_left": {
            "normal": arrow(9, p.muted, p.surface),
            "disable": arrow(9, p.faint, p.surface),
            "hover": arrow(8, WHITE, p.accent),
        },
        "tooltip_in_rect": {"normal": State(p.link, box(p.tint, p.surface, radius=4))},
        "dialog": {"normal": State(p.text, box(p.surface, None, p.outline, radius=4))},
    }


def field_widgets(p):
    # While a field is edited, the edit window covers its inside with the colour of the page.
    field = {
        "normal": State(p.text, box(p.surface, p.band, p.outline, margin=(1, 1, 1, 1))),
        "disable": State(p.faint, box(p.page, p.band, p.line, margin=(1, 1, 1, 1))),
        "hover": State(p.text, box(p.page, p.band, p.ring, 2, radius=4)),
    }

    def lens(colour, matte):
        svg = stroke("M8.3 8.3L11.5 11.5M5.5 1.7a3.8 3.8 0 1 0 .01 0Z", colour, 1.4)
        return State(image=Picture(13, 13, svg, matte))

    def chevron(side, colour, matte):
        return State(image=Picture(side, side, placed(side / 2, side / 2, stroke("M-4 -2L0 2L4 -2", colour, 1.8)), matte))

    return {
        "textbox": field,
        "combobox": field,
        "search_bg": {"normal": State(p.text, flat(p.band, bottom=p.line))},
        "search_icon": {"normal": lens(p.muted, p.surface), "disable": lens(p.faint, p.page), "hover": lens(p.ring, p.page)},
        "listbox": {"normal": State(p.text, box(p.surface, p.page, p.ring))},
        "listbox_arrow": {"normal": chevron(22, p.muted, p.surface), "hover": chevron(18, p.ring, p.page)},
        "listbox_item": {
            "normal": State(p.text),
            "push": State(WHITE, box(p.pressed, p.surface, radius=2)),
            "hover": State(WHITE, box(p.accent, p.surface, radius=2)),
        },
    }


def choice_widgets(p):
    def check_box(face):
        halo = rect(0, 0, 15, 15, p.ring, 4)
        return {"normal": State(image=Picture(13, 13, face, p.page)),
                "hover": State(image=Picture(15, 15, halo + placed(1, 1, face), p.page))}

    def radio_button(face):
        halo = disc(10, 10, 10, p.ring) + disc(10, 10, 8.5, p.page)
        return {"normal": State(image=Picture(18, 18, placed(9, 9, face), p.page)),
                "hover": State(image=Picture(20, 20, halo + placed(10, 10, face), p.page))}

    return {
        "checkbox": check_box(framed(0, 0, 13, 13, p.surface, p.outline, 1, 2.5)),
        "checkbox_checked": check_box(rect(0, 0, 13, 13, p.accent, 2.5) + stroke("M3.2 6.8L5.5 9.1L9.8 4.2", WHITE)),
        "radiobox": radio_button(disc(0, 0, 7.3, p.outline) + disc(0, 0, 5.8, p.surface)),
        "radiobox_checked": radio_button(disc(0, 0, 7.3, p.accent) + disc(0, 0, 3, WHITE)),
    }


def control_widgets(p):
    inset = (1, 1, 1, 1)
    return {
        "button": {
            "normal": State(p.link, box(p.tint, p.band, p.outline, margin=inset)),
            "push": State(WHITE, box(p.pressed, p.band, radius=4)),
            "disable": State(p.faint, box(p.page, p.band, p.line, margin=inset)),
            "hover": State(WHITE, box(p.accent, p.band, p.ring, radius=4)),
        },
        "image_ctrl": {"hover": State(border=p.ring)},
        "scrollbar_bg": {"normal": State(image=box(p.band, None, radius=0, margin=inset))},
        "scrollbar_bg_line": {"normal": State(back=p.line)},
        "scrollbar": {"normal": State(image=box(p.outline, p.band, radius=1)),
                      "hover": State(image=box(p.ring, p.band, radius=2))},
        "download_progress_bg": {"normal": State(image=box(p.surface, p.page, p.outline, radius=2))},
        "download_progress": {"normal": State(image=flat(p.ring))},
    }


def block_widgets(p):
    def sign(path):
        return {"normal": State(image=Picture(15, 15, stroke(path, p.link, 1.8), p.band)),
                "hover": State(image=Picture(15, 15, stroke(path, WHITE, 1.8), p.header_focus))}

    def plus(plate, colour):
        return State(image=Picture(15, 15, rect(1, 1, 13, 13, plate, 3) + stroke("M7.5 4.5V10.5M4.5 7.5H10.5", colour, 1.6), None))

    inset = (1, 1, 1, 1)
    row = {
        "normal": State(p.text),
        "push": State(p.text, box(p.deep_tint, p.page, p.ring, radius=4)),
        "hover": State(p.text, box(p.tint, p.page, p.ring, radius=4)),
    }
    return {
        "block_content": row,
        "image_item": row,
        "stretch_block": {"normal": State(image=box(p.band, p.page, margin=inset)),
                          "hover": State(image=box(p.header_focus, p.page, margin=inset))},
        "stretch_block_content": {"normal": State(image=box(p.surface, p.page, p.line, margin=(1, 0, 1, 0))),
                                  "hover": State(image=box(p.surface, p.page, p.ring, margin=(1, 0, 1, 0)))},
        "stretch_block_arrow": sign("M3.5 5.5L7.5 9.5L11.5 5.5"),
        "stretch_block_arrow_hide": sign("M5.5 3.5L9.5 7.5L5.5 11.5"),
        "symbol": {"normal": plus(p.accent, WHITE), "hover": plus(WHITE, p.accent)},
    }


def widgets(p):
    """Widget name, then state name, to State."""
    groups = (text_widgets, bar_widgets, tab_widgets, menu_widgets, field_widgets, choice_widgets, control_widgets,
              block_widgets)
    return {name: states for group in groups for name, states in group(p).items()}


# The images that painters ask for by name, and the widget states that they look like.
NAMED_IMAGES = {
    "001": "window_tab.hover", "002": "window_tab.normal",
    "004": "radiobox.normal", "005": "radiobox_checked.normal", "006": "radiobox.hover", "024": "radiobox_checked.hover",
    "013": "checkbox.normal", "014": "checkbox_checked.normal", "023": "checkbox.hover", "015": "checkbox_checked.hover",
    "008": "menu_arrow_left.normal", "009": "menu.normal", "010": "processbar_bg.normal", "012": "symbol.normal",
    "016": "textbox.normal", "017": "textbox.hover", "020": "button.normal", "021": "button.hover",
    "022": "icon_menu_switch.hover", "026": "stretch_block_arrow.hover", "028": "block_content.hover",
    "030": "dialog.normal", "bar": "bottombar.normal", "titlebar": "titlebar.normal", "search_bg": "search_bg.normal",
    "tab": "tabbar.normal", "tabbar": "system_tabbar_bg.normal",
    "tab03": "stretch_block.normal", "tab04": "stretch_block.hover", "tab05": "stretch_block.normal",
    "tab06": "stretch_block_content.normal",
    "jiantou001": "tabbar_arrow_left.disable", "jiantou002": "tabbar_arrow_right.disable",
    "jiantou003": "tabbar_arrow_left.normal", "jiantou004": "tabbar_arrow_right.normal",
    "jiantou005": "stretch_block_arrow.normal", "jiantou006": "stretch_block_arrow_hide.normal",
    "jiantou010": "stretch_block_arrow_hide.hover",
    "gundongtao": "scrollbar.normal", "gundongtao01": "scrollbar.hover",
}


def images(p):
    """Image name to Picture. The image of a widget's state is named "widget.state"."""
    result = {f"{name}.{state_name}": state.image
              for name, states in widgets(p).items() for state_name, state in states.items() if state.image}
    result |= {name: result[model] for name, model in NAMED_IMAGES.items()}
    result["button004"] = box(p.pressed, None)
    return result
