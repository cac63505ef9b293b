#!/usr/bin/python3
"""Reads the companion's clock off a screenshot of a desktop panel, with tesseract.

    panelClock.py SHOT --kind label|icon --box X,Y,W,H --expect HH:MM [--expect HH:MM] --work DIR

The box is the part of the screen where the panel shows its status items. A label is read as one line of
text; a clock drawn into an icon is found as a square of text on a dark plate and read as its two lines,
each scaled up. Tiny digits read differently with each preprocessing, so every reading is kept, and the
clock counts as read when one of the expected texts (the title taken just before and just after the
screenshot) is among them. Prints the matching text and leaves with 0, or prints what was read and leaves
with 1.
"""
import argparse
import itertools
import os
import re
import subprocess
import sys

from PIL import Image, ImageOps

TIME = re.compile(r"(\d{1,2}):(\d{2})")


def tesseract(image, work, name, psm):
    path = os.path.join(work, name + ".png")
    image.save(path)
    result = subprocess.run(
        ["tesseract", path, "-", "--psm", str(psm), "-c", "tessedit_char_whitelist=0123456789:"],
        capture_output=True, text=True)
    return result.stdout.strip()


def luminance(pixel):
    r, g, b = pixel[:3]
    return (299 * r + 587 * g + 114 * b) // 1000


def dark_text_on_light(image):
    """The image in grey, with its text dark on a light ground as tesseract reads best."""
    grey = ImageOps.grayscale(image)
    pixels = sorted(grey.getdata())
    if pixels[len(pixels) // 2] < 128:  # mostly dark: light text on a dark panel
        grey = ImageOps.invert(grey)
    return grey


def threshold(grey, fraction):
    low, high = grey.getextrema()
    cut = low + (high - low) * fraction
    return grey.point(lambda v: 255 if v >= cut else 0)


def read_label(box_image, work):
    readings = []
    grey = dark_text_on_light(box_image)
    big = grey.resize((grey.width * 4, grey.height * 4), Image.LANCZOS)
    for n, (fraction, psm) in enumerate(itertools.product((0.6, 0.5, 0.7), (7, 11, 6))):
        text = tesseract(threshold(big, fraction), work, "label-%d" % n, psm)
        readings.extend("%d:%s" % (int(h), m) for h, m in TIME.findall(text.replace(" ", "")))
        readings.append("[" + text.replace("\n", " ") + "]")
    return readings


def components(mask, width, height):
    """Bounding boxes (x0, y0, x1, y1) of the 8-connected regions of a mask."""
    seen = bytearray(width * height)
    boxes = []
    for start in range(width * height):
        if not mask[start] or seen[start]:
            continue
        seen[start] = 1
        stack = [start]
        x0 = x1 = start % width
        y0 = y1 = start // width
        while stack:
            p = stack.pop()
            x, y = p % width, p // width
            x0, x1, y0, y1 = min(x0, x), max(x1, x), min(y0, y), max(y1, y)
            for dx, dy in ((-1, -1), (0, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (0, 1), (1, 1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < width and 0 <= ny < height:
                    q = ny * width + nx
                    if mask[q] and not seen[q]:
                        seen[q] = 1
                        stack.append(q)
        boxes.append((x0, y0, x1 + 1, y1 + 1))
    return boxes


def icon_candidates(image):
    """Squares that may be the clock's icon: dark plates with light letters in them, and compact groups of
    light letters (a plate that does not stand out from a dark panel)."""
    width, height = image.size
    pixels = list(image.convert("RGB").getdata())
    light = [luminance(p) > 170 for p in pixels]
    plate = [max(p) < 80 and max(p) - min(p) < 24 for p in pixels]
    found = []
    for x0, y0, x1, y1 in components(plate, width, height):
        w, h = x1 - x0, y1 - y0
        if 10 <= w <= 64 and 10 <= h <= 64 and 0.7 <= w / h <= 1.4:
            inside = sum(light[y * width + x] for y in range(y0, y1) for x in range(x0, x1))
            if inside >= 6:
                found.append((x0, y0, x1, y1))
    # Letters two pixels apart belong together.
    grown = [False] * (width * height)
    for i, on in enumerate(light):
        if on:
            x, y = i % width, i // width
            for yy in range(max(0, y - 2), min(height, y + 3)):
                for xx in range(max(0, x - 2), min(width, x + 3)):
                    grown[yy * width + xx] = True
    for x0, y0, x1, y1 in components(grown, width, height):
        w, h = x1 - x0, y1 - y0
        if 8 <= w <= 60 and 8 <= h <= 60 and 0.5 <= w / h <= 1.8:
            side = max(w, h)
            cx, cy = (x0 + x1) // 2, (y0 + y1) // 2
            found.append((max(0, cx - side // 2 - 1), max(0, cy - side // 2 - 1),
                          min(width, cx + side // 2 + 2), min(height, cy + side // 2 + 2)))
    return found


def split_rows(grey):
    """The row between the icon's two lines: the emptiest row near the middle."""
    width, height = grey.size
    data = list(grey.getdata())
    ink = [sum(1 for x in range(width) if data[y * width + x] < 128) for y in range(height)]
    middle = range(max(1, height * 3 // 10), min(height - 1, height * 7 // 10 + 1))
    return min(middle, key=lambda y: (ink[y], abs(y - height // 2)))


def read_line(half, work, name, wanted):
    """Reads one line of the icon in several preprocessings, until one of them reads as one of wanted."""
    texts = []
    for scale, fraction, psm in itertools.product((10, 6), (0.5, 0.35, 0.65), (7, 8)):
        big = half.resize((half.width * scale, half.height * scale), Image.LANCZOS)
        framed = ImageOps.expand(threshold(big, fraction), border=20, fill=255)
        text = re.sub(r"\D", "", tesseract(framed, work, "%s-%d-%d-%d" % (name, scale, int(fraction * 100), psm),
                                           psm))
        if text:
            texts.append(text)
        if text in wanted:
            return text, texts
    return None, texts


def read_icon(box_image, work, expected):
    """The first candidate whose two lines read as the hours and minutes of an expected time."""
    hours = {e.split(":")[0] for e in expected} | {e.split(":")[0].zfill(2) for e in expected}
    readings = []
    for n, (x0, y0, x1, y1) in enumerate(icon_candidates(box_image)):
        square = dark_text_on_light(box_image.crop((x0, y0, x1, y1)))
        cut = split_rows(threshold(square, 0.5))
        # Where the lines nearly touch, the emptiest row may lie a pixel or two inside one of them: the halves
        # are also tried with the cut moved so that each keeps its line whole.
        hour, top_texts = None, []
        for end in (cut, cut + 1, cut + 2):
            hour, texts = read_line(square.crop((0, 0, square.width, end)), work,
                                    "icon-%d-top-%d" % (n, end), hours)
            top_texts += texts
            if hour is not None:
                break
        minutes = {e.split(":")[1] for e in expected if hour is not None and
                   (e.split(":")[0] == hour or e.split(":")[0].zfill(2) == hour)}
        minute, bottom_texts = None, []
        for start in (cut, cut - 1, cut - 2) if minutes else ():
            minute, texts = read_line(square.crop((0, start, square.width, square.height)), work,
                                      "icon-%d-bottom-%d" % (n, start), minutes)
            bottom_texts += texts
            if minute is not None:
                break
        if hour is not None and minute is not None:
            return ["%d:%s" % (int(hour), minute)]
        readings.append("[%s over %s at %d,%d]" % ("/".join(top_texts), "/".join(bottom_texts), x0, y0))
    return readings


def normalised(text):
    match = TIME.fullmatch(text.strip())
    return "%d:%s" % (int(match.group(1)), match.group(2)) if match else text.strip()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("shot")
    parser.add_argument("--kind", choices=("label", "icon"), required=True)
    parser.add_argument("--box", required=True)
    parser.add_argument("--expect", action="append", default=[])
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    x, y, w, h = (int(v) for v in args.box.split(","))
    box_image = Image.open(args.shot).convert("RGB").crop((x, y, x + w, y + h))
    box_image.save(os.path.join(args.work, "box.png"))
    expected = {normalised(e) for e in args.expect}
    if args.kind == "label":
        readings = read_label(box_image, args.work)
    else:
        readings = read_icon(box_image, args.work, expected)
    for reading in readings:
        if reading in expected:
            print(reading)
            return 0
    print("unread: " + " ".join(readings)[:600])
    return 1


if __name__ == "__main__":
    sys.exit(main())
