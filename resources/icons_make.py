#!/usr/bin/env python3
"""Generates resources/icons_data.cpp: the program's icon resources as the
device stores them (an RT_GROUP_ICON directory per icon, one RT_ICON image
per size). Each icon is drawn here from simple shapes at 16 and 32 pixels,
so nothing is copied from anywhere. The build runs it and compiles its output
from the build folder; nothing it writes is committed:
    python3 resources/icons_make.py BUILD/generated/resources/icons_data.cpp
The same drawing always gives the same bytes.
"""
import os
import struct
import sys

RT_ICON = 3
RT_GROUP_ICON = 14


def canvas(size):
    return [[None] * size for _ in range(size)]


def fill(img, x0, y0, x1, y1, colour):
    n = len(img)
    for y in range(max(0, y0), min(n, y1)):
        for x in range(max(0, x0), min(n, x1)):
            img[y][x] = colour


def book(size):
    """The program's icon: a closed book, blue cover, white page edges."""
    s = size / 16.0
    img = canvas(size)
    fill(img, int(3 * s), int(1 * s), int(13 * s), int(15 * s), (0x1f, 0x3f, 0x9f))
    fill(img, int(11 * s), int(2 * s), int(13 * s), int(14 * s), (0xf0, 0xf0, 0xf0))
    fill(img, int(5 * s), int(4 * s), int(10 * s), int(5 * s), (0xff, 0xd7, 0x00))
    return img


def table_mark(size):
    """The wide-table mark: a small grid of cells."""
    s = size / 16.0
    img = canvas(size)
    fill(img, int(2 * s), int(3 * s), int(14 * s), int(13 * s), (0x40, 0x40, 0x40))
    for cy in range(2):
        for cx in range(3):
            fill(img, int((3 + cx * 4) * s), int((4 + cy * 4.5) * s), int((5 + cx * 4) * s + s),
                 int((7 + cy * 4.5) * s), (0xff, 0xff, 0xff))
    return img


def arrow(size, left):
    """A solid triangle pointing left or right (the table's scroll marks)."""
    img = canvas(size)
    half = size // 2
    for y in range(size // 4, size - size // 4):
        reach = half - abs(y - half + 0.5) * 1.0
        for x in range(size // 4, size // 4 + int(reach) + 1):
            px = size - 1 - x if left else x
            img[y][px] = (0x00, 0x60, 0x00)
    return img


def bullet(size, shape, colour):
    """A list bullet: a tick, a diagonal cross or an upright cross on a
    white square (the hospital sign), centred."""
    img = canvas(size)
    s = size / 16.0
    c = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            dx, dy = abs(x - c), abs(y - c)
            if shape == 'cross':
                inside = abs(dx - dy) <= 1.2 * s and dx <= 5 * s
            elif shape == 'hospital':
                if dx <= 6 * s and dy <= 6 * s:
                    img[y][x] = (0xff, 0xff, 0xff)
                inside = (dx <= 1.5 * s and dy <= 5 * s) or (dy <= 1.5 * s and dx <= 5 * s)
            else:  # tick: two strokes meeting low left of the centre
                u, v = x / s, y / s
                inside = (abs(v - (u + 3)) <= 1.2 and 3 <= u <= 7) or (abs(v - (17 - u)) <= 1.2 and 6 <= u <= 13)
            if inside:
                img[y][x] = colour
    return img


def check_box(size, checked, pressed):
    """A form check box: a black square frame, white inside (grey while the
    stylus holds it), a black tick mark when checked."""
    s = size / 16.0
    img = canvas(size)
    black = (0, 0, 0)
    inside = (0xc0, 0xc0, 0xc0) if pressed else (0xff, 0xff, 0xff)
    fill(img, int(2 * s), int(2 * s), int(14 * s), int(14 * s), black)
    fill(img, int(3 * s), int(3 * s), int(13 * s), int(13 * s), inside)
    if checked:
        # A tick: a short stroke down to the right, a long one up to the right.
        for i in range(int(3 * s)):
            fill(img, int(4 * s) + i, int(7 * s) + i, int(4 * s) + i + max(1, int(s)),
                 int(7 * s) + i + int(2 * s), black)
        for i in range(int(5 * s)):
            fill(img, int(7 * s) + i, int(10 * s) - i, int(7 * s) + i + max(1, int(s)),
                 int(10 * s) - i + int(2 * s), black)
    return img


def vertical_arrow(size, up):
    """A solid black triangle pointing up or down (the list box's scroll
    buttons): each row one pixel wider on either side than the one above
    it, symmetric about the icon's middle."""
    img = canvas(size)
    rows = size * 3 // 8
    top = (size - rows) // 2
    middle = size // 2
    for i in range(rows):
        y = top + i if up else top + rows - 1 - i
        fill(img, middle - 1 - i, y, middle + 1 + i, y + 1, (0x00, 0x00, 0x00))
    return img


def history_clock(size):
    """A look-up history row: a clock face, a dark blue ring on white with
    its two hands."""
    s = size / 16.0
    img = canvas(size)
    blue = (0x1f, 0x3f, 0x9f)
    centre = size / 2.0 - 0.5
    outer = 6.5 * s
    inner = outer - max(1.0, 1.5 * s)
    for y in range(size):
        for x in range(size):
            d = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5
            if d <= inner:
                img[y][x] = (0xff, 0xff, 0xff)
            elif d <= outer:
                img[y][x] = blue
    w = max(1, int(s))
    c = size // 2
    fill(img, c - w, int(4 * s), c, c, blue)          # the minute hand, up
    fill(img, c - w, c - w, int(11 * s), c, blue)     # the hour hand, right
    return img


def remove_mark(size):
    """The remove mark of a list item: a white diagonal cross on a red
    disc."""
    s = size / 16.0
    img = canvas(size)
    c = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            dx, dy = x - c, y - c
            if (dx * dx + dy * dy) ** 0.5 <= 7 * s:
                cross = abs(abs(dx) - abs(dy)) <= 1.2 * s and max(abs(dx), abs(dy)) <= 3.5 * s
                img[y][x] = (0xff, 0xff, 0xff) if cross else (0xc0, 0x10, 0x10)
    return img


def warning_mark(size):
    """The mark of an interaction: a dark "!" on an amber triangle with a
    dark rim, point up."""
    s = size / 16.0
    img = canvas(size)
    c = (size - 1) / 2.0
    top, bottom = 1 * s, 15 * s
    dark = (0x30, 0x30, 0x30)
    for y in range(size):
        v = y + 0.5
        if v < top or v > bottom:
            continue
        reach = (v - top) * 7.5 * s / (bottom - top)  # half the width at this row
        for x in range(size):
            d = abs(x - c)
            if d <= reach:
                edge = d > reach - 1.2 * s or v > bottom - 1.2 * s
                img[y][x] = dark if edge else (0xf0, 0xb0, 0x00)
    w = max(1, int(s))
    m = size // 2
    fill(img, m - w, int(6 * s), m + w, int(11 * s), dark)   # the stroke
    fill(img, m - w, int(12 * s), m + w, int(13.5 * s), dark)  # the dot
    return img


def star(set_star):
    """The rating's star: five points round a centre, filled in gold for a
    set star, outlined in grey for an unset one (also the annotations'
    button and the library's rating mark, 127)."""
    import math

    def draw(size):
        img = canvas(size)
        c = size / 2.0
        outer = size * 0.48
        inner = outer * 0.42
        points = []
        for k in range(10):
            r = outer if k % 2 == 0 else inner
            a = -math.pi / 2 + k * math.pi / 5
            points.append((c + r * math.cos(a), c + 0.04 * size + r * math.sin(a)))

        def inside(x, y):
            hit = False
            for i in range(10):
                x0, y0 = points[i]
                x1, y1 = points[(i + 1) % 10]
                if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                    hit = not hit
            return hit

        filled = [[inside(x + 0.5, y + 0.5) for x in range(size)] for y in range(size)]
        gold = (0xe8, 0xb0, 0x00)
        edge = (0x80, 0x60, 0x00) if set_star else (0x70, 0x70, 0x70)
        for y in range(size):
            for x in range(size):
                if not filled[y][x]:
                    continue
                border = any(not (0 <= y + dy < size and 0 <= x + dx < size and filled[y + dy][x + dx])
                             for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                if border:
                    img[y][x] = edge
                elif set_star:
                    img[y][x] = gold
        return img
    return draw


def frame_box(img, s, x0, y0, x1, y1, colour):
    """A one-unit outline of the box (x0, y0)-(x1, y1) in 16-pixel units."""
    w = max(1, int(s))
    fill(img, int(x0 * s), int(y0 * s), int(x1 * s), int(y0 * s) + w, colour)
    fill(img, int(x0 * s), int(y1 * s) - w, int(x1 * s), int(y1 * s), colour)
    fill(img, int(x0 * s), int(y0 * s), int(x0 * s) + w, int(y1 * s), colour)
    fill(img, int(x1 * s) - w, int(y0 * s), int(x1 * s), int(y1 * s), colour)


def bar_icon(kind, colour):
    """The soft-key bar's buttons: each a simple shape in one colour."""
    def draw(size):
        s = size / 16.0
        img = canvas(size)
        w = max(1, int(s))
        if kind == 'plus' or kind == 'minus':
            fill(img, int(3 * s), int(7 * s), int(13 * s), int(7 * s) + 2 * w, colour)
            if kind == 'plus':
                fill(img, int(7 * s), int(3 * s), int(7 * s) + 2 * w, int(13 * s), colour)
        elif kind in ('left', 'right'):
            return [[(c and colour) for c in row] for row in arrow(size, kind == 'left')]
        elif kind == 'play':
            for y in range(int(3 * s), int(13 * s)):
                reach = int((min(y - 3 * s, 13 * s - y)) * 1.2)
                fill(img, int(4 * s), y, int(4 * s) + reach + 1, y + 1, colour)
        elif kind == 'pause':
            fill(img, int(4 * s), int(3 * s), int(7 * s), int(13 * s), colour)
            fill(img, int(9 * s), int(3 * s), int(12 * s), int(13 * s), colour)
        elif kind == 'volume':
            for i in range(4):
                fill(img, int((3 + 3 * i) * s), int((11 - 2 * i) * s), int((5 + 3 * i) * s), int(13 * s), colour)
        elif kind == 'frame':
            frame_box(img, s, 2, 3, 14, 13, colour)
        elif kind == 'fit':
            frame_box(img, s, 2, 2, 14, 14, colour)
            fill(img, int(5 * s), int(5 * s), int(11 * s), int(11 * s), colour)
        elif kind == 'mark':
            fill(img, int(5 * s), int(2 * s), int(11 * s), int(14 * s), colour)
            for i in range(int(3 * s)):
                fill(img, int(8 * s) - i, int(14 * s) - i - 1, int(8 * s) + i, int(14 * s) - i, None)
        elif kind == 'unmark':
            fill(img, int(5 * s), int(2 * s), int(11 * s), int(14 * s), colour)
            fill(img, int(3 * s), int(7 * s), int(13 * s), int(7 * s) + 2 * w, (0xc0, 0, 0))
        elif kind == 'lens':
            frame_box(img, s, 2, 2, 10, 10, colour)
            for i in range(int(5 * s)):
                fill(img, int(9 * s) + i, int(9 * s) + i, int(9 * s) + i + 2 * w, int(9 * s) + i + 2 * w, colour)
        elif kind == 'lines':
            for i in range(4):
                fill(img, int(3 * s), int((3 + 3 * i) * s), int(13 * s), int((3 + 3 * i) * s) + w, colour)
        elif kind == 'turn':
            frame_box(img, s, 3, 2, 13, 14, colour)
            fill(img, int(9 * s), int(2 * s), int(13 * s), int(6 * s), colour)
        elif kind == 'letters':
            fill(img, int(3 * s), int(3 * s), int(5 * s), int(13 * s), colour)
            fill(img, int(3 * s), int(3 * s), int(9 * s), int(5 * s), colour)
            fill(img, int(10 * s), int(8 * s), int(12 * s), int(13 * s), colour)
        elif kind == 'gear':
            fill(img, int(4 * s), int(4 * s), int(12 * s), int(12 * s), colour)
            fill(img, int(6 * s), int(6 * s), int(10 * s), int(10 * s), None)
            fill(img, int(7 * s), int(2 * s), int(9 * s), int(14 * s), colour)
            fill(img, int(2 * s), int(7 * s), int(14 * s), int(9 * s), colour)
        elif kind == 'cart':
            frame_box(img, s, 2, 4, 14, 11, colour)
            fill(img, int(4 * s), int(12 * s), int(6 * s), int(14 * s), colour)
            fill(img, int(10 * s), int(12 * s), int(12 * s), int(14 * s), colour)
        elif kind == 'note':
            frame_box(img, s, 3, 2, 13, 14, colour)
            fill(img, int(5 * s), int(6 * s), int(11 * s), int(6 * s) + w, colour)
            fill(img, int(5 * s), int(9 * s), int(11 * s), int(9 * s) + w, colour)
        elif kind == 'open':
            # Two facing pages meeting at the spine, a line of text on each.
            frame_box(img, s, 1, 3, 8, 13, colour)
            frame_box(img, s, 8, 3, 15, 13, colour)
            for y in (6, 9):
                fill(img, int(3 * s), int(y * s), int(6 * s), int(y * s) + w, colour)
                fill(img, int(10 * s), int(y * s), int(13 * s), int(y * s) + w, colour)
        elif kind == 'bin':
            # A waste bin: its lid with a handle, its body with two ribs.
            fill(img, int(3 * s), int(3 * s), int(13 * s), int(3 * s) + w, colour)
            fill(img, int(6 * s), int(1 * s), int(10 * s), int(1 * s) + w, colour)
            frame_box(img, s, 4, 4, 12, 15, colour)
            fill(img, int(7 * s), int(6 * s), int(7 * s) + w, int(13 * s), colour)
            fill(img, int(9 * s), int(6 * s), int(9 * s) + w, int(13 * s), colour)
        elif kind == 'info':
            # A framed "i": its dot and its stem on a short foot.
            frame_box(img, s, 2, 1, 14, 15, colour)
            fill(img, int(7 * s), int(3 * s), int(9 * s), int(5 * s), colour)
            fill(img, int(7 * s), int(6 * s), int(9 * s), int(12 * s), colour)
            fill(img, int(6 * s), int(12 * s), int(10 * s), int(13 * s), colour)
        else:  # 'dot'
            fill(img, int(5 * s), int(5 * s), int(11 * s), int(11 * s), colour)
        return img
    return draw


BLUE = (0x1f, 0x3f, 0x9f)
GREEN = (0x00, 0x70, 0x20)
DARK = (0x30, 0x30, 0x30)
RED = (0xb0, 0x10, 0x10)

# The soft-key bars' icon buttons and the library's list icons.
BAR_ICONS = [
    (129, 'frame', DARK), (130, 'dot', GREEN),
    (137, 'lines', DARK), (138, 'lines', BLUE), (139, 'lines', GREEN),
    (141, 'frame', BLUE), (142, 'frame', GREEN), (143, 'frame', RED),
    (149, 'cart', GREEN), (150, 'letters', DARK), (151, 'lines', BLUE), (152, 'turn', DARK),
    (153, 'play', DARK), (154, 'lines', DARK), (155, 'left', DARK),
    (179, 'note', DARK), (190, 'plus', DARK), (191, 'minus', DARK), (192, 'fit', DARK), (193, 'frame', DARK),
    (197, 'left', BLUE), (198, 'right', BLUE), (199, 'fit', BLUE), (200, 'lens', DARK), (201, 'lens', BLUE),
    (202, 'mark', RED), (205, 'gear', DARK), (208, 'right', DARK), (220, 'unmark', RED),
    (237, 'left', GREEN), (238, 'right', GREEN), (239, 'play', GREEN), (240, 'pause', GREEN),
    (241, 'volume', GREEN),
    # ---- Block "annot": the annotation kinds' row icons (bookmark, note,
    # highlight, link, modification, drawing) and the memory dialog's
    # storage card and main memory.
    (181, 'mark', BLUE), (180, 'note', BLUE), (182, 'lines', GREEN), (194, 'right', BLUE),
    (195, 'letters', RED), (196, 'frame', GREEN), (212, 'frame', DARK), (213, 'gear', BLUE),
]


ICONS = [
    (126, book),
    (221, table_mark),
    (222, lambda n: arrow(n, True)),
    (223, lambda n: arrow(n, False)),
    (224, history_clock),
    (225, lambda n: bullet(n, 'tick', (0x00, 0x80, 0x00))),
    (226, lambda n: check_box(n, False, False)),
    (227, lambda n: check_box(n, True, False)),
    (228, lambda n: check_box(n, True, True)),
    (229, lambda n: check_box(n, False, True)),
    (230, lambda n: bullet(n, 'cross', (0xc0, 0x00, 0x00))),
    (232, lambda n: bullet(n, 'hospital', (0xc0, 0x00, 0x00))),
    (233, lambda n: vertical_arrow(n, False)),
    (234, lambda n: vertical_arrow(n, True)),
    (235, remove_mark),
    (236, warning_mark),
    (127, star(True)),
    (140, star(False)),
] + [(ident, bar_icon(kind, colour)) for ident, kind, colour in BAR_ICONS]

# The drawing bar's buttons (Delete, Background color, Pencil color, Gum),
# the reading lists' row icon and the library bar's buttons (Open, Delete,
# Properties...).
ICONS += [(ident, bar_icon(kind, colour)) for ident, kind, colour in [
    (178, 'minus', RED), (214, 'frame', BLUE), (215, 'dot', DARK), (216, 'unmark', DARK), (217, 'lines', GREEN),
    (246, 'open', BLUE), (247, 'bin', RED), (248, 'info', DARK),
]]
SIZES = [16, 32]


def icon_image(img):
    """A 32-bit icon image: header (height doubled), XOR rows, AND mask."""
    size = len(img)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    mask = bytearray()
    mask_stride = ((size + 31) // 32) * 4
    for y in reversed(range(size)):
        row_mask = bytearray(mask_stride)
        for x in range(size):
            c = img[y][x]
            if c is None:
                xor += bytes([0, 0, 0, 0])
                row_mask[x // 8] |= 0x80 >> (x % 8)
            else:
                r, g, b = c
                xor += bytes([b, g, r, 0])
        mask += row_mask
    return header + bytes(xor) + bytes(mask)


USAGE = 'usage: icons_make.py OUTPUT.cpp\n'


def parse_output(args):
    """The output file; anything else is help or a mistake. A name that
    begins with "-" is taken for a mistyped option."""
    if any(a in ('-h', '--help') for a in args):
        sys.stdout.write(USAGE)
        sys.exit(0)
    if len(args) != 1 or args[0].startswith('-'):
        sys.stderr.write(USAGE)
        sys.exit(2)
    return args[0]


def main():
    output = parse_output(sys.argv[1:])
    entries = []  # (type, id, bytes)
    next_image = 1000
    for group_id, draw in ICONS:
        directory = struct.pack('<HHH', 0, 1, len(SIZES))
        for size in SIZES:
            data = icon_image(draw(size))
            directory += struct.pack('<BBBBHHIH', size, size, 0, 0, 1, 32, len(data), next_image)
            entries.append((RT_ICON, next_image, data))
            next_image += 1
        entries.append((RT_GROUP_ICON, group_id, directory))

    out = []
    out.append('// Generated by resources/icons_make.py: the program\'s icons, each a')
    out.append('// group directory (RT_GROUP_ICON) with a 16- and a 32-pixel image (RT_ICON).')
    out.append('#include "resources/icons_data.h"')
    out.append('')
    out.append('namespace {')
    out.append('')
    for kind, ident, data in entries:
        out.append('const BYTE kResource%d_%d[] = {' % (kind, ident))
        for i in range(0, len(data), 16):
            out.append('    ' + ', '.join('0x%02x' % b for b in data[i:i + 16]) + ',')
        out.append('};')
    out.append('')
    out.append('const ResourceEntry kIconResources[] = {')
    for kind, ident, data in entries:
        out.append('    {%d, %d, kResource%d_%d, sizeof(kResource%d_%d)},' % (kind, ident, kind, ident, kind, ident))
    out.append('};')
    out.append('')
    out.append('}  // namespace')
    out.append('')
    out.append('const ResourceEntry* ProgramIconResources(size_t* count) {')
    out.append('  *count = sizeof(kIconResources) / sizeof(kIconResources[0]);')
    out.append('  return kIconResources;')
    out.append('}')
    folder = os.path.dirname(output)
    if folder:
        os.makedirs(folder, exist_ok=True)
    with open(output, 'w', newline='\n') as f:
        f.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
