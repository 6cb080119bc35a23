"""The colours of the shipped skins."""

from dataclasses import dataclass


@dataclass(frozen=True)
class Palette:
    name: str
    overrides_page_colours: bool

    page: str
    surface: str      # Menus, dialogs, fields.
    band: str         # Headers and the search box. It matches the line that the search box draws.
    line: str
    outline: str      # Around controls.
    text: str
    muted: str
    faint: str        # Disabled text.
    link: str
    read_ahead: str

    accent: str       # Fills that carry white text.
    pressed: str
    header_focus: str  # Carries white text as well as the page's own.
    ring: str         # The focus mark.
    tint: str         # Inside the focus mark.
    deep_tint: str

    bar: str          # Title, tabs and soft keys. Dark in every skin: tab titles cast a black shadow.
    bar_edge: str
    bar_well: str
    on_bar: str
    on_bar_faint: str
    key: str          # A pressed soft key. Light in every skin: its caption is drawn black.


DEFAULT = Palette(
    name="默认皮肤", overrides_page_colours=False,
    page="F7F9FC", surface="FFFFFF", band="DCE5F3", line="CBD6E6", outline="93A4BC",
    text="1C2733", muted="54657B", faint="9AA7B8", link="1557B0", read_ahead="237F46",
    accent="1F6BD0", pressed="164F9C", header_focus="3A80DE", ring="1F6BD0", tint="E4EFFE", deep_tint="C5DCFB",
    bar="1D4784", bar_edge="3C66A3", bar_well="143565", on_bar="F2F6FC", on_bar_faint="6689BC", key="CFE2FB")

DARK = Palette(
    name="夜间皮肤", overrides_page_colours=True,
    page="111C29", surface="1B2A3C", band="182C42", line="2B3F57", outline="566F8E",
    text="D9E2EC", muted="9DB0C6", faint="5F738B", link="82B9FF", read_ahead="6FD39A",
    accent="2A66B8", pressed="1F4D8C", header_focus="2A66B8", ring="5CA4FF", tint="1A3556", deep_tint="234873",
    bar="0A121C", bar_edge="26384E", bar_well="1B2A3C", on_bar="CBD8E6", on_bar_faint="42566E", key="82B9FF")
