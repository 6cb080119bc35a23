#!/usr/bin/env python3
"""Renders resources/images and resources/Skin. Needs rsvg-convert and ImageMagick."""

import zipfile
from pathlib import Path
from xml.etree import ElementTree as xml

import built_in
import palettes
import skin
from picture import Sheet, encode_png

RESOURCES = Path(__file__).resolve().parent.parent
SKINS = {"default.zip": palettes.DEFAULT, "dark.zip": palettes.DARK}
SHEET_NAME = "skin"
SHEET_WIDTH = 256
STRETCH = 2


def add(parent, tag, **attributes):
    return xml.SubElement(parent, tag, {name: str(value) for name, value in attributes.items() if value is not None})


def serialise(root):
    xml.indent(root)
    return xml.tostring(root, encoding="utf-8", xml_declaration=True) + b"\n"


def png_files(name, picture, units=(1, 2)):
    """File name to content: the picture once for each unit."""
    return {f"{name}.png" if unit == 1 else f"{name}@{unit}x.png": encode_png(picture.size(unit), picture.pixels(unit))
            for unit in units}


def write_files(folder, files):
    folder.mkdir(exist_ok=True)
    for name, content in files.items():
        (folder / name).write_bytes(content)


def describe_widgets(palette):
    root = xml.Element("skin", name=palette.name, ignorefontcolor=str(int(palette.overrides_page_colours)))
    for name, states in skin.widgets(palette).items():
        widget = add(root, "widget", name=name)
        for state_name, state in states.items():
            element = add(widget, state_name, forecolor=state.text, backcolor=state.back, bordercolor=state.border)
            if state.image:
                layout = None if state.image.border else STRETCH
                add(element, "image", name=f"{name}.{state_name}", horzformat=layout, vertformat=layout)
    return serialise(root)


def describe_images(images, places):
    root = xml.Element("imageset", imagefile=f"{SHEET_NAME}.png")
    for name, picture in images.items():
        (x, y), (width, height) = places[picture], picture.size(1)
        image = add(root, "image", name=name)
        add(image, "exrect", x=x, y=y, w=width, h=height)
        if picture.border:
            left, top, right, bottom = picture.border
            add(image, "inrect", x=x + left, y=y + top, w=width - left - right, h=height - top - bottom)
    return serialise(root)


def write_skin(path, palette):
    images = skin.images(palette)
    sheet = Sheet(images.values(), SHEET_WIDTH)
    entries = {"skin.xml": describe_widgets(palette), "imageset.xml": describe_images(images, sheet.places),
               **png_files(SHEET_NAME, sheet)}
    with zipfile.ZipFile(path, "w") as package:
        for name, content in entries.items():
            # A ZipInfo of our own has a fixed date, so unchanged art gives an unchanged file.
            package.writestr(zipfile.ZipInfo(name), content, zipfile.ZIP_DEFLATED)


def main():
    images, skins = RESOURCES / "images", RESOURCES / "Skin"
    for name, picture in built_in.IMAGES.items():
        write_files(images, png_files(name, picture))
    write_files(images, {"icon.png": encode_png(built_in.ICON.size(1), built_in.ICON.smooth_pixels(1))})
    write_files(skins, png_files("Splash", built_in.SPLASH_LOGO))
    for name, picture in built_in.SPLASH_STRIP.items():
        write_files(skins, png_files(name, picture, units=(1,)))
    for name, palette in SKINS.items():
        write_skin(skins / name, palette)


if __name__ == "__main__":
    main()
