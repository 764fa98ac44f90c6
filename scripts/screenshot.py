#!/usr/bin/python3
"""Makes docs/screenshot.png: the real viewer on the bundled user's guide in an
80x25 terminal, drawn in the VGA palette as a PC showed it.

The viewer runs in a private tmux server; its screen is read back with the
colours (capture-pane -e) and drawn cell by cell with DejaVu Sans Mono, the
shade and block characters as the PC's own dot patterns so that they tile.

Needs tmux, python3-pil and fonts-dejavu-core (Debian's Python, hence /usr/bin/python3),
and a built viewer:
    scripts/screenshot.py [--binary build/inkpeek] [--keys Down ...] [--output FILE]
Not part of the tests; rerun it when the screen changes.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COLUMNS, ROWS = 80, 25
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
FONT_SIZE = 16
SOCKET = "inkpeek-screenshot"

# The VGA palette in PC order; the terminal numbers its colours the ANSI way,
# with blue and red (bits 0 and 2) the other way round.
VGA = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
       0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
DEFAULT_FOREGROUND, DEFAULT_BACKGROUND = 7, 0  # PC colours

SGR = re.compile(r"\x1b\[([0-9;:]*)m")


def pc_colour(ansi):
    return (ansi & 0x0A) | (ansi & 0x01) << 2 | (ansi & 0x04) >> 2


def rgb(pc):
    value = VGA[pc]
    return (value >> 16, value >> 8 & 0xFF, value & 0xFF)


def tmux(*arguments, check=True):
    return subprocess.run(["tmux", "-L", SOCKET, *arguments], check=check,
                          capture_output=True, text=True).stdout


def capture_screen(binary, document, keys):
    """The 25 rows as captured with their colour escapes, once the viewer shows."""
    with tempfile.TemporaryDirectory() as scratch:
        # A copy, so that nothing the program writes back at exit reaches the build.
        program = shutil.copy(binary, os.path.join(scratch, "inkpeek"))
        config = os.path.join(scratch, "tmux.conf")
        with open(config, "w") as out:
            out.write("set -g default-terminal tmux-256color\nset -g status off\n")
        # Opened by its bare name, as a user in its folder would, for the title bar.
        command = f"env LC_ALL=C.UTF-8 '{program}' '{os.path.basename(document)}'"
        tmux("-f", config, "new-session", "-d", "-x", str(COLUMNS), "-y", str(ROWS),
             "-c", os.path.dirname(document), command)
        try:
            wait_for(lambda: " Ink-Peek" in tmux("capture-pane", "-p"))
            for key in keys:
                tmux("send-keys", key)
                time.sleep(0.2)
            time.sleep(0.5)
            return tmux("capture-pane", "-p", "-e", "-N").split("\n")[:ROWS]
        finally:
            tmux("kill-server", check=False)


def wait_for(condition, timeout=10.0):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            sys.exit("the viewer did not show in time")
        time.sleep(0.1)


def apply_sgr(parameters, state):
    codes = [int(p) if p else 0 for p in re.split("[;:]", parameters)] or [0]
    i = 0
    while i < len(codes):
        code = codes[i]
        if code == 0:
            state.update(fg=DEFAULT_FOREGROUND, bg=DEFAULT_BACKGROUND)
        elif 30 <= code <= 37 or 90 <= code <= 97:
            state["fg"] = pc_colour(code % 10 + (8 if code >= 90 else 0))
        elif 40 <= code <= 47 or 100 <= code <= 107:
            state["bg"] = pc_colour(code % 10 + (8 if code >= 100 else 0))
        elif code == 39:
            state["fg"] = DEFAULT_FOREGROUND
        elif code == 49:
            state["bg"] = DEFAULT_BACKGROUND
        elif code in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
            state["fg" if code == 38 else "bg"] = pc_colour(codes[i + 2] & 0x0F)
            i += 2
        i += 1


def parse_row(line, state):
    """Cells (character, foreground, background) of one captured row."""
    cells = []
    at = 0
    for match in SGR.finditer(line):
        cells += [(c, state["fg"], state["bg"]) for c in line[at:match.start()]]
        apply_sgr(match.group(1), state)
        at = match.end()
    cells += [(c, state["fg"], state["bg"]) for c in line[at:]]
    cells += [(" ", state["fg"], state["bg"])] * (COLUMNS - len(cells))
    return cells[:COLUMNS]


# The PC's shades: which pixels of each 2x2 (light) or 2x1 (medium) block
# are lit. Full and half blocks fill their part of the cell.
def draw_block(draw, character, box, foreground):
    left, top, right, bottom = box
    middle_x, middle_y = (left + right) // 2, (top + bottom) // 2
    fills = {"█": box, "▀": (left, top, right, middle_y), "▄": (left, middle_y, right, bottom),
             "▌": (left, top, middle_x, bottom), "▐": (middle_x, top, right, bottom)}
    if character in fills:
        draw.rectangle((fills[character][0], fills[character][1],
                        fills[character][2] - 1, fills[character][3] - 1), fill=foreground)
        return True
    patterns = {"░": lambda x, y: x % 2 == 0 and y % 2 == 0,
                "▒": lambda x, y: (x + y) % 2 == 0,
                "▓": lambda x, y: not (x % 2 == 1 and y % 2 == 1)}
    if character not in patterns:
        return False
    lit = patterns[character]
    for y in range(top, bottom):
        for x in range(left, right):
            if lit(x, y):
                draw.point((x, y), fill=foreground)
    return True


def render(rows, output):
    font = ImageFont.truetype(FONT, FONT_SIZE)
    ascent, descent = font.getmetrics()
    width, height = round(font.getlength("M")), ascent + descent
    image = Image.new("RGB", (COLUMNS * width, ROWS * height))
    draw = ImageDraw.Draw(image)
    state = {"fg": DEFAULT_FOREGROUND, "bg": DEFAULT_BACKGROUND}
    for row, line in enumerate(rows):
        for column, (character, fg, bg) in enumerate(parse_row(line, state)):
            box = (column * width, row * height, (column + 1) * width, (row + 1) * height)
            draw.rectangle((box[0], box[1], box[2] - 1, box[3] - 1), fill=rgb(bg))
            if character != " " and not draw_block(draw, character, box, rgb(fg)):
                draw.text((box[0], box[1]), character, font=font, fill=rgb(fg))
    image.save(output, optimize=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "inkpeek"))
    parser.add_argument("--document", default=os.path.join(ROOT, "samples", "GUIDE.TXT"))
    parser.add_argument("--keys", nargs="*", default=[], help="tmux key names to press first")
    parser.add_argument("--output", default=os.path.join(ROOT, "docs", "screenshot.png"))
    arguments = parser.parse_args()
    rows = capture_screen(arguments.binary, os.path.abspath(arguments.document), arguments.keys)
    render(rows, arguments.output)
    print(arguments.output)


if __name__ == "__main__":
    main()
