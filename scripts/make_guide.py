#!/usr/bin/env python3
"""Writes samples/GUIDE.TXT, the user's guide that ships with Ink-Peek.

The guide is a DOS text file, and so is meant to be read in the viewer itself:
code page 437 bytes, CR LF line ends, form feeds between chapters, box-drawn
tables and a shade-art banner, with a table of contents whose dot-leader
entries the L command follows to the chapter headings.

The text is written here in Unicode and encoded to code page 437. The page
numbers of the contents are worked out from where the headings land, and the
file is checked before it is written: every line fits 79 columns, and every
contents entry leads L to its own heading first.

Run from anywhere: python3 scripts/make_guide.py
"""

import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TARGET = ROOT / "samples" / "GUIDE.TXT"

ROWS_PER_PAGE = 23  # text rows of the 25-line screen
TAB_SIZE = 8        # the shipped tab size
WIDEST = 79
FORM_FEED = "\f"

# Glyphs of control characters, which Python's code page 437 codec maps to the
# control characters themselves rather than to what the PC shows for them.
CONTROL_GLYPHS = {"♦": 0x04, "‼": 0x13, "↑": 0x18, "↓": 0x19}

CHAPTERS = [
    "What Ink-Peek is",
    "Starting the viewer",
    "The screen",
    "Moving around",
    "Finding text",
    "Following the contents",
    "The bookmark",
    "Colours and hues",
    "Tabs and rows",
    "The help screen",
    "Printing",
    "Where settings are kept",
    "Troubleshooting",
    "Keys at a glance",
]


def heading_text(number):
    return f" {number}. {CHAPTERS[number - 1]}"


class Guide:
    def __init__(self):
        self.lines = []
        self.toc_at = None

    def add(self, *lines):
        for line in lines:
            self.lines.extend(line.split("\n"))

    def chapter(self, number):
        heading = heading_text(number)
        self.lines += [FORM_FEED, heading, "═" * len(heading)]

    def table(self, widths, header, rows, indent=" "):
        """A box-drawn table; a row of None draws a rule between rows."""

        def rule(left, middle, right):
            return indent + left + middle.join("─" * (w + 2) for w in widths) + right

        def row(cells):
            for cell, w in zip(cells, widths):
                assert len(cell) <= w, f"{cell!r} is wider than its column of {w}"
            padded = (f" {cell:<{w}} " for cell, w in zip(cells, widths))
            return indent + "│" + "│".join(padded) + "│"

        self.lines.append(rule("┌", "┬", "┐"))
        if header:
            self.lines.append(row(header))
            self.lines.append(rule("├", "┼", "┤"))
        for cells in rows:
            self.lines.append(rule("├", "┼", "┤") if cells is None else row(cells))
        self.lines.append(rule("└", "┴", "┘"))

    def contents(self):
        self.toc_at = len(self.lines)
        self.lines += [None] * len(CHAPTERS)

    def fill_contents(self):
        for index in range(len(CHAPTERS)):
            number = index + 1
            heading = self.lines.index(heading_text(number))
            page = heading // ROWS_PER_PAGE + 1
            entry = f"{number:>4}. {CHAPTERS[index]} "
            self.lines[self.toc_at + index] = entry.ljust(66, ".") + f" {page:>3}"


def banner(guide):
    indent = " " * 10
    frame = indent + "░░▒▒" + "▓▓" * 16 + "▒▒░░"

    def inside(text):
        return indent + "░░▒▒▓▓" + text.center(28) + "▓▓▒▒░░"

    guide.add(
        frame,
        inside(""),
        inside("I N K - P E E K"),
        inside("User's Guide"),
        inside("Kelpmark Press"),
        frame,
        "",
        " " * 8 + "───── a viewer for DOS text files, learnt in five minutes ─────",
        "",
        "   For Ink-Peek 2.0 on Linux terminals.",
    )


def front_matter(guide):
    guide.add(
        """\
Welcome! This guide is itself the kind of file Ink-Peek was made for: a DOS
text file with a table of contents, numbered chapters, lists, box-drawn tables
and a little shade art. Read it in the viewer and try each key as you meet it.
Nothing you press can change this file.

Contents
════════""")
    guide.contents()
    guide.add(
        """\

The numbers on the right are screen pages of 23 lines. To go to a chapter,
bring its line to the top of the screen with the Down arrow and press L: the
heading appears on the second row. Alt-L brings you back here, and chapter 6
tells how it works.""")


def what_it_is(guide):
    guide.chapter(1)
    guide.add(
        """\
Ink-Peek is a full-screen viewer for DOS text files: manuals, READMEs, release
notes and the like, written on PCs with code page 437. It shows the file a page
at a time on an 80-column screen, box-drawing lines, shades and all, the way a
PC with a colour monitor showed it. While it draws, it colours the parts of a
plain document that matter: headings, lists, quotations and tables. Those
colours are the hues.

Ink-Peek only reads. It never changes the file you view, and it never loads the
whole file into memory: it notes where each page begins, then reads only the
lines it needs to draw. Even a file of some gigabytes opens in moments; while
a big one is read through once, the bottom row says "Reading the file..." and
how far it has got.

> A DOS text file ends each line with a carriage return and a line feed (CR LF)
> and stores one byte for each character. Ink-Peek shows every byte as the PC
> did: accented letters, line-drawing pieces, shades and small symbols.

> A text file from the Unix world ends its lines with a line feed alone. When
> in the first 64 KiB of a file lone line feeds outnumber CR LF pairs,
> Ink-Peek ends its lines at the line feeds, and a carriage return elsewhere,
> such as the progress updates a download saves in its log, shows as a small
> note. Any other file is read the DOS way: its lines end at carriage
> returns, and a line feed without a carriage return before it stays in its
> line as a small symbol.

> Many DOS documents are kept today converted to UTF-8, as most new text is.
> A file whose first 64 KiB are valid UTF-8 with at least one character of
> two bytes or more, or that starts with a byte-order mark, is read as UTF-8:
> this guide converted with "iconv -f CP437 -t UTF-8" shows exactly the
> screens you see now, boxes, shades and colours alike, while characters the
> PC never had (curly quotes, Chinese, emoji) show as themselves, a wide one
> in two columns. Any other file, this guide as it is, shows one PC glyph for
> each byte.

What it does, in short:
  * moves by line, by page, ten columns sideways, to the top and to the end;
  * finds a text, then the next and the previous place it occurs;
  * follows a table of contents to its chapters, and comes back again;
  * keeps one bookmark, to jump to or to swap with;
  * prints the whole file, or just the lines you pick;
  * remembers your colours, hues and tab size for the next time.""")


def starting(guide):
    guide.chapter(2)
    guide.add(
        """\
Give Ink-Peek the name of one file:

\t inkpeek GUIDE.TXT

Example: inkpeek /usr/share/doc/inkpeek/GUIDE.TXT opens the installed copy.

The name is used exactly as you type it, so Readme.txt and README.TXT are two
different files, as always on Linux. The title row shows the name in capitals
all the same, because that is how DOS showed names. Only the first name counts;
anything after it is ignored. A name with blanks works when you quote it for
the shell. A name too long for the title row shows its end, after "...", so
the file's own name is always there. Whatever can be set is set with a key
while the file is on the screen; the only options are --help, which prints a
short usage text, and --version (a file named --help opens as ./--help).

   %PATH% was where DOS looked for programs; Linux shells use $PATH. With the
   directory that holds inkpeek in $PATH, the name alone starts it.

If the file cannot be opened (it is missing or unreadable, or it is not a
plain file but a directory or a pipe), the bottom row says

> File not found, or could not be opened!  Hit any key to exit...

and the next key ends the program. The same happens when no name is given.
Back at the shell prompt, one line tells why, such as "inkpeek: missing.txt:
No such file or directory", and the exit status is 1, so a script can tell.

Text can also be piped into Ink-Peek, from any command:

\t ls -l | inkpeek

or, the same, "inkpeek -". The text is copied into a temporary file that
disappears when you quit, and the title row names it "-". While the copy
runs, the bottom row tells how much has arrived; Q, Esc or Ctrl-C stops the
copy and shows what is there. Keys still come from the keyboard.

To leave Ink-Peek, press Q or Esc. Letter keys work in either case: q and Q are
the same key to Ink-Peek.""")


def the_screen(guide, line_count):
    top = 40
    percent = min(top + ROWS_PER_PAGE, line_count) * 100 // line_count
    title = " Ink-Peek ♦ " + f"{top + 1:>6}" + " ♦" + f"{percent:>4}" + "% ♦ GUIDE.TXT"
    guide.chapter(3)
    guide.add(
        f"""\
The top row is the title bar. With line {top + 1} of this guide at the top, it reads

 {title}

The first number is the line at the top of the text area, counted from 1. The
percentage tells how much of the file lies at or above the last row of text:
a short file shows 100% at once, and so does the last page of a long one.

Between the two bars lies the text, 23 lines of it on a 25-line screen. It
starts one column in from the left edge, so that a line's first character
never sits against the frame of the terminal.

The bottom row is the command bar. It names the main keys and shows two
states: the sign after H(ues is ‼ while the hues are on and a plain ! while
they are off, and JW stands in front of B(ookmark while a bookmark is set.
Messages and questions appear on this row too, in the colours of the bars:

> Text to Find (from top of file):
> Tab size:
> Printing...
> Text Not Found!

A message that needs an answer waits for a key; the command bar comes back
when it has served.""")


def moving(guide):
    guide.chapter(4)
    guide.add(
        """\
4.1 Lines and pages
    Up   one line back
  Down   one line on
  PgUp   one page back
  PgDn   one page on
  Home   the top of the file, at column 1
   End   the first line of the last page

Up and Down scroll the text by one row. PgUp and PgDn keep your place within
the page, so the line you were reading stays on the same row, except that the
last page is always shown from its first line. Down stops when the last line
of the file reaches the top row, and PgDn stops on the last page.

4.2 Going sideways
Lines wider than the screen run off its right edge. Right shows the ten
columns further on, Left goes back ten, and < returns to column 1 at once.
Once you scroll sideways the text uses the whole width of the screen; back
at column 1 it keeps its one-column margin again. On a terminal wider than
80 columns, the text runs on to its last column.

4.3 Good to know
4.3.1 - Down on the last line, and Up on the first, do nothing at all.
4.3.2 - End keeps your sideways scroll; Home takes you back to column 1.
4.3.3 - A line longer than 4,096 bytes is shown in pieces, a row for each.
4.3.4 - The title row and the percentage change with every move.""")


def finding(guide):
    guide.chapter(5)
    guide.add(
        """\
Press F and type what you are looking for on the bottom row:

> Text to Find (from top of file):

then press Enter. Ink-Peek searches from the top of the file, shows the line
that holds the first match on the seventh row of the text area, and paints
that whole line in the find colour, bright cyan on black. Press N, or A if
it sits better under your fingers, for the next match, and P to go back to
the one before. Alt-F finds in the same way but leaves the line unpainted.

  * Letters match in either case: "dos" finds DOS, Dos and dos. All other
    characters must match exactly, accented letters included.
  * The text can be up to 30 characters long; blanks at its end are dropped.
  * When there is nothing more to find, the bottom row says Text Not Found!
    and waits for a key; the view stays where it was.
  * Esc at the prompt cancels the search.
  * The painted line keeps its colour until you next press F, Alt-F or L.

5.1 Editing at the prompt
The find prompt and the tab-size prompt share these keys:""")
    guide.table(
        [14, 56],
        ["Key", "What it does at the prompt"],
        [
            ["Left, Right", "move the cursor along the text"],
            ["Home, End", "go to the start of the text, or just past its end"],
            ["Backspace", "delete the character left of the cursor"],
            ["Del", "delete the character under the cursor"],
            ["Ctrl-End", "delete from the cursor to the end of the text"],
            ["Insert", "switch between inserting and typing over"],
            ["Enter", "search (or set the tab size)"],
            ["Esc", "give up; nothing is searched and nothing changes"],
        ],
    )


def following(guide):
    guide.chapter(6)
    guide.add(
        """\
A table of contents with dot leaders, like the one at the start of this guide,
can be followed with one key. Bring an entry to the top row and press L.
Ink-Peek takes the text of the top line, leaves out the blanks in front of it
and everything from the dot leader on, and looks for that text below the top
line. The line it finds, which in a well-made contents is the chapter heading,
is shown on the second row of the text area.

  a) Press Home, then Down until the entry you want is on the top row.
  b) Press L: the chapter heading appears on the second row.
  c) Read on as far as you like, then press Alt-L to go back.

Alt-L returns to where the view stood when you pressed L, and it does so as
often as you press it, until the next L sends it somewhere else.

6.1 What counts as a dot leader
Two full stops in a row start a dot leader, and so does a full stop followed
by a blank and another full stop. A single full stop, as in a chapter number
or in "v2.0", belongs to the text. A top line that is empty, or that starts
with its dot leader, gives L nothing to look for, and L does nothing.

6.2 Not only for contents
L works on any top line: it finds the next line that holds the same text.
Use it on a report with a repeated header to step from one part to the next.
After an L, the N and A keys rest until your next F or Alt-F.""")


def bookmark(guide):
    guide.chapter(7)
    guide.add(
        """\
Ink-Peek keeps one bookmark. Press B and it remembers the view you are looking
at, sideways scroll included. The command bar then shows JW in front of
B(ookmark), to remind you that J and W have something to work with:

  * J jumps to the bookmark. The bookmark stays where it is.
  * W swaps: you go to the bookmark, and the bookmark moves to where you were.
    Press W again and you are back. It is the quick way to compare two places.
  * B again moves the bookmark to the new place.

Before the first B, J and W do nothing. Switching the number of rows with R
forgets the bookmark, and it is never kept from one run to the next.""")


def colours(guide):
    guide.chapter(8)
    guide.add(
        """\
With the hues on, Ink-Peek colours each line by a table of 23 pattern rules
built into the program. This guide shows off most of them:
  * numbered headings and contents entries near the top of a file turn blue;
  * further down, the number of a heading set in by a blank turns brown;
  * a line that starts with ">" is a quotation and turns red;
  * bullets get a light red star, and "a)" and "#1" a brown mark;
  * box-drawing lines turn cyan, the shade pairs at the very top of a file
    make the coloured banner, and a form feed between chapters is hidden.
H turns the hues off, and on again. The setting is kept for the next run.

8.1 Your own colours
Three colours are yours to choose: the text, the bars and messages, and the
found line. Each key from F1 to F6 steps one of them through the 16 colours
of the PC, one colour further for each press, and F9 puts back the shipped
colours of all three:""")
    guide.table(
        [4, 37, 20],
        ["Key", "Steps", "Shipped colour"],
        [
            ["F1", "the text's foreground", "black"],
            ["F2", "the text's background", "bright white"],
            ["F3", "the bars' and messages' foreground", "bright white"],
            ["F4", "the bars' and messages' background", "cyan"],
            ["F5", "the found line's foreground", "bright cyan"],
            ["F6", "the found line's background", "black"],
            ["F9", "all three back to the shipped colours", "works at any time"],
        ],
    )
    guide.add(
        """\

F1 to F6 work while the hues are off; with the hues on they do nothing, so
that the hue colours, chosen to suit the shipped text colour, stay readable.

8.2 Two colour sets
Ink-Peek keeps two sets of the three colours, and H changes sets as it turns
the hues on or off. Both sets start out the same, so at first H changes only
the hues. Turn the hues off, choose colours with F1 to F6, and from then on H
switches between your colours without hues and the shipped ones with them.
When the settings record a screen without colour, there is one set only, and
F1 to F6 work at any time.""")


def tabs_and_rows(guide):
    guide.chapter(9)
    guide.add(
        """\
9.1 Tabs
A tab in a file is shown as blanks up to the next tab stop: every 8 columns,
unless you change it. S asks for a new size on the bottom row:

> Tab size:

Type one or two digits, 0 to 59, and press Enter; of two digits, a first one
above 5 counts as 5. Esc leaves the size as it was, and so does Enter with no
digit. At 0 a tab takes no room at all. The tab size is kept for the next run.

T shows every tab as the PC's small circle instead of blanks, and T again
expands them once more. T lasts only until you quit.

The next three lines are laid out with tabs. Try S with 4, then with 12:

Key\tWhat it sets\tKept for next time
S\tthe tab size\tyes
T\ttabs as blanks\tno

9.2 Rows
Ink-Peek's screen is as tall as your terminal: the title bar on the first
row, the command bar on the last, and every row between them for text, so
PgDn moves by the terminal's height less two. At the heights of the PC's own
screens the layout is exactly theirs:""")
    guide.table(
        [19, 8, 9, 29],
        ["Terminal height", "Layout", "Text rows", "The PC screen it stands for"],
        [
            ["25 rows", "25", "23", "VGA in 80x25 text mode"],
            ["43 rows", "43", "41", "EGA with the 8x8 font"],
            ["50 rows", "50", "48", "VGA with the 8x8 font"],
            ["53 rows", "53", "51", "VGA with the 8x8 font"],
        ],
    )
    guide.add(
        """\

Any other height from 5 to 255 rows works the same way. R switches between
the 25-line layout and the terminal's full height. It starts the view again
at the top of the file and forgets the bookmark and the place Alt-L would
return to. On a terminal of 25 rows or fewer there is no taller layout to
switch to, so R only goes back to the top. The layout is not saved: every
run starts with your terminal's full height.

When you resize the terminal, the layout follows as soon as Ink-Peek waits
for a key again; the top line, the column, the bookmark and the finds stay
where they were.

The screen is as wide as your terminal too, from 80 to 255 columns: the text
runs to the last column, the two bars keep their words and fill the rest of
their rows in their colour, and the help screen keeps its 80 by 25 drawing.
At 80 columns every screen is the PC's own. A narrower terminal shows the
left part of the screen.""")


def help_screen(guide):
    guide.chapter(10)
    guide.add(
        """\
Press ? for a one-page summary of the keys. It is always shown in 25 lines,
whatever the layout, and it looks like this:""")
    guide.add(" ┌" + "─" * 76 + "┐", " │" + "INK-PEEK version 2.0".center(76) + "│")
    left = [
        "F - Find",
        "N/P - Find Next/Prev",
        "B - Set Bookmark",
        "J - Jump to Bookmark",
        "W - Swap with Bookmark",
        "S - Tab Size",
        "T - Tabs On/Off",
        "H - Hues On/Off",
        "",
    ]
    middle = [
        "L - Find Next Line Matching",
        "    the Top Line (for TOCs)",
        "    (Use <Alt-L> to Return)",
        "R - # Rows (if ega)",
        "< - Column 1",
        "F1/F2 - Text fg/bg",
        "F3/F4 - Message fg/bg",
        "F5/F6 - Find fg/bg",
        "F9 - Default Colors",
    ]
    right = [
        "<Alt-P> prints the",
        "document. <Alt-T>",
        "prints the top line",
        "& using the ↓ key",
        "prints subsequent",
        "lines. Any other key",
        "will terminate this",
        "'top-line-printing'!",
        "",
    ]
    guide.add(" ├" + "─" * 24 + "┬" + "─" * 29 + "┬" + "─" * 21 + "┤")
    guide.add(f" │ {'Commands':<22} │ {'':<27} │ {'Printing':<20}│")
    guide.add(" ├" + "─" * 24 + "┼" + "─" * 29 + "┼" + "─" * 21 + "┤")
    for l, m, r in zip(left, middle, right):
        guide.add(f" │ {l:<22} │ {m:<27} │ {r:<20}│")
    guide.add(" └" + "─" * 24 + "┴" + "─" * 29 + "┴" + "─" * 21 + "┘")
    guide.add(
        """\

The four lines on F1 to F9 are left out while the hues are on, since F1 to F6
do nothing then. Any key closes the help screen and puts back the view exactly
as it was; that key does nothing else, so Q closes the help without quitting.
The commands of the first two columns, one to a line:

    F - Find
    N - Find Next
    P - Find Prev
    B - Set Bookmark
    J - Jump to Bookmark
    W - Swap with Bookmark
    S - Tab Size
    T - Tabs On/Off
    H - Hues On/Off
    L - Find Next Line Matching the Top Line
    R - # Rows (the terminal's full height when it is taller than 25)
    < - Column 1""")


def printing(guide):
    guide.chapter(11)
    guide.add(
        """\
Ink-Peek prints through the system's print spooler, lp. Each line goes out as
the file holds it, followed by CR LF: no colours, tabs left as tabs, and no
page layout of its own. A form feed in the file, such as the one in front of
each chapter of this guide, starts a new sheet on most printers.""")
    guide.table(
        [13, 58],
        ["Key", "What it prints"],
        [
            ["Alt-P", "the whole file, first line to last; the view stays"],
            ["Alt-T", "the line at the top of the view"],
            ["Down", "right after Alt-T, or after a Down that printed:"],
            ["", "the new top line"],
            ["any other key", "nothing, and it ends top-line printing"],
        ],
    )
    guide.add(
        """\

To print a few lines of your choice:
  a) Scroll until the first line you want is at the top of the screen.
  b) Press Alt-T: that line is printed.
  c) Press Down once for each further line.
  d) Press any other key to stop; Down at the file's last line stops too.

11.1 Where the print goes
Ink-Peek runs "lp -s" the first time it prints, and everything printed during
the run goes into that one job, which lp hands to the printer when you quit.
The job goes to your default printer; with CUPS, set LPDEST to pick another.
If lp cannot be started, or stops taking the text, the bottom row says so,
as DOS itself told of a printer that was not ready:

> Printer not ready: lp could not be started.  Hit any key...

Printing stops there; the next key brings the bars back.""")


def settings(guide):
    guide.chapter(12)
    guide.add(
        """\
Ink-Peek has no settings file. It keeps its settings inside the program file
itself, in 13 bytes that begin with a marker, and the next run starts with
them. When you quit after changing one of them, Ink-Peek writes them into its
own file: it makes a copy beside itself with the new values, gives it the
file's owner, group and permissions, and puts the copy in the old one's place
in a single step. When two runs are open at once, the last to quit wins.""")
    guide.table(
        [18, 14, 35],
        ["Setting", "Changed with", "Shipped value"],
        [
            ["text colour", "F1, F2, F9", "black on bright white"],
            ["bar colour", "F3, F4, F9", "bright white on cyan"],
            ["found-line colour", "F5, F6, F9", "bright cyan on black"],
            ["hues", "H", "on"],
            ["the other colours", "H (swaps sets)", "the same three colours"],
            ["tab size", "S and Enter", "8"],
            ["colour monitor", "-", "yes: H swaps the two colour sets"],
            None,
            ["not kept", "T, R, B, F", "tab display, rows, bookmark, finds"],
        ],
    )
    guide.add(
        """\

A setting changed and changed back leaves the file as it was, and so do runs
that only move, find, print or switch T and R.

12.1 A system-wide install cannot keep settings
To write its settings, Ink-Peek needs you to be allowed to write both the
program file and the directory that holds it, and it never makes the file
change hands. An install in /usr/bin, or anywhere else that belongs to root, is
shared by every user and cannot be written: your changes last until you quit,
and the next run starts with the shipped settings again. Nothing warns you.
To keep settings of your own, run your own copy:
  1. Make a directory for your own programs, if you have none:
\t mkdir -p ~/bin
  2. Copy the program into it:
\t cp "$(command -v inkpeek)" ~/bin/
  3. Make sure ~/bin comes before /usr/bin in $PATH. Many shells add it at
     log-in when it exists, so log in again and check with: command -v inkpeek
Each copy keeps its own settings, so a copy per user, or even per kind of
document, is fine.""")


def troubleshooting(guide):
    guide.chapter(13)
    guide.add(
        """\
When the terminal cannot show everything the PC screen would, Ink-Peek says
so in one line on the terminal's bottom row, until the next key.

  #1 Only part of the screen shows.
     The terminal is smaller than 80 columns by 25 rows. Make the window
     bigger; Ink-Peek redraws as soon as it changes size.
  #2 Bright colours look bold, or the backgrounds look dim.
     The terminal offers 8 colours, not 16. Use a terminal type with more,
     such as TERM=xterm-256color, when your terminal supports it.
  #3 Accented letters and symbols show as plain look-alikes.
     The locale is not UTF-8, so the PC's characters cannot all be shown.
     Start Ink-Peek with a UTF-8 locale, for example LANG=C.UTF-8.
  #4 Alt-F, Alt-L, Alt-P or Alt-T do nothing.
     The terminal must send Esc before the letter for Alt. In xterm, turn on
     "Meta sends Escape"; most other terminals do it already.
  #5 F1 to F6 do nothing.
     The hues are on. Press H first, or use F9 for the shipped colours.
  #6 Colours, hues or tab size are forgotten.
     The program file cannot be written: see chapter 12.
  #7 Nothing comes out of the printer.
     The job goes to lp when you quit Ink-Peek. Check that lp is installed
     and that lpstat -d names a default printer.
  #8 Ink-Peek stops at once with a message in the shell.
     It found no terminal to run on, or TERM names a terminal type that is
     not known. It needs a real terminal window or console.
  #9 Another program wrote over the screen.
     A background job or a message to all users can write on the terminal
     too. Press Ctrl-L: Ink-Peek draws its whole screen again.""")


def keys(guide):
    guide.chapter(14)
    guide.add("Every key of the viewer; letters work in either case.")
    guide.table(
        [12, 59],
        ["Key", "What it does"],
        [
            ["Up, Down", "one line back or on; the text scrolls by one row"],
            ["PgUp, PgDn", "one page back or on, keeping your place in the page"],
            ["Home", "the top of the file, at column 1"],
            ["End", "the first line of the last page"],
            ["Left, Right", "ten columns left or right"],
            ["<", "back to column 1"],
            None,
            ["F", "find a text from the top; the line is painted"],
            ["Alt-F", "the same, without painting the line"],
            ["N or A", "the next match"],
            ["P", "back to the match before"],
            ["L", "find the next line matching the top line (contents)"],
            ["Alt-L", "back to where the last L began"],
            None,
            ["B", "set the bookmark"],
            ["J", "jump to the bookmark"],
            ["W", "swap the view and the bookmark"],
            None,
            ["H", "hues on or off (kept)"],
            ["F1 to F6", "step the text, bar or found-line colour (kept)"],
            ["F9", "the shipped colours again (kept)"],
            ["S", "tab size, 0 to 59 (kept)"],
            ["T", "tabs as blanks, or as the tab character"],
            ["R", "the 25-line layout, or the tall one"],
            ["?", "the help screen; any key goes back"],
            None,
            ["Alt-P", "print the whole file"],
            ["Alt-T", "print the top line; then each Down prints the next"],
            ["Q or Esc", "quit, saving changed settings"],
            None,
            ["Space", "one page on, as PgDn (as other pagers have it)"],
            ["/", "find, as F (as other pagers have it)"],
            ["Ctrl-L", "draw the whole screen again"],
        ],
    )


def closing(guide):
    guide.add(
        "",
        " " * 12 + "─" * 54,
        "",
        """\
Revision history of this guide (version,date and what changed)
  1.0,14/02/92  First edition, for Ink-Peek 1.0.
  1.5,30/11/92  Bookmarks, the L command for contents, tab sizes.
  2.0,16/05/94  Hues, 43- and 50-line screens, top-line printing.
This edition adds what is new on Linux: terminals, lp, and settings in ~/bin.

Thank you for reading. Press Home to go back to the top, or Q to quit.""",
    )


def build(line_count):
    guide = Guide()
    banner(guide)
    front_matter(guide)
    what_it_is(guide)
    starting(guide)
    the_screen(guide, line_count)
    moving(guide)
    finding(guide)
    following(guide)
    bookmark(guide)
    colours(guide)
    tabs_and_rows(guide)
    help_screen(guide)
    printing(guide)
    settings(guide)
    troubleshooting(guide)
    keys(guide)
    closing(guide)
    guide.fill_contents()
    return guide.lines


def encode(line):
    out = bytearray()
    for ch in line:
        out += bytes([CONTROL_GLYPHS[ch]]) if ch in CONTROL_GLYPHS else ch.encode("cp437")
    return bytes(out)


def expanded_width(data):
    column = 0
    for byte in data:
        column = column + TAB_SIZE - column % TAB_SIZE if byte == 0x09 else column + 1
    return column


def search_text_of(data):
    """The text L searches for when `data` is the top line."""
    start = 0
    while start < len(data) and data[start] in b" \t":
        start += 1
    stop = start
    while stop < len(data):
        if data[stop:stop + 1] == b"." and (data[stop + 1:stop + 2] == b"."
                                            or data[stop + 1:stop + 3] == b" ."):
            break
        stop += 1
    return data[start:stop].rstrip(b" ")[:79]


def problems(encoded):
    found = []
    for number, data in enumerate(encoded):
        if expanded_width(data) > WIDEST:
            found.append(f"line {number} is {expanded_width(data)} columns wide")
    fold = [data.upper() for data in encoded]
    toc = [n for n, data in enumerate(encoded) if b" ...." in data]
    if len(toc) != len(CHAPTERS):
        found.append(f"{len(toc)} contents entries for {len(CHAPTERS)} chapters")
    for number in toc:
        wanted = search_text_of(encoded[number]).upper()
        hit = next((n for n in range(number + 1, len(fold)) if wanted in fold[n]), None)
        if hit is None or fold[hit].strip(b" ") != wanted:
            found.append(f"L on line {number} stops at line {hit}, not at its heading")
    return found


def main():
    lines = build(line_count=1)
    lines = build(line_count=len(lines))  # the screen chapter quotes the percentage
    encoded = [encode(line) for line in lines]
    trouble = problems(encoded)
    if trouble:
        print("\n".join(trouble), file=sys.stderr)
        return 1
    TARGET.parent.mkdir(parents=True, exist_ok=True)
    TARGET.write_bytes(b"".join(data + b"\r\n" for data in encoded))
    print(f"{TARGET.relative_to(ROOT)}: {len(encoded)} lines")
    return 0


if __name__ == "__main__":
    sys.exit(main())
