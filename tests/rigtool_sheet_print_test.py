#!/usr/bin/python3
"""Prints what rigtool sheet writes and reads the printed pages back.

    rigtool_sheet_print_test.py PRINT_HTML RIGTOOL PICTURE_DIR

Makes, in a temporary folder, a track with an IndyCar and a NASCAR setup
and an IndyCar setup outside the tree, each with other values at each
corner; writes their sheets with RIGTOOL (one HTML document) and prints it
to PDF with PRINT_HTML (scripts/print-html). The pages are read back with
poppler-utils: one page per setup, at the paper asked for (letter, A4);
on each page its own heading alone and every value of its setup with its
label and unit, in US units and in metric units, as the test works them
out from the files' bytes with its own reader; and each corner's values
placed on the car as the corners lie, the front at the top. Page 1 is
saved as rigtool-sheet.png in PICTURE_DIR, to be looked at. Exits 0 when
all holds, 1 when not, 77 (a skip) when Chromium or poppler-utils is not
installed.
"""

import html
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from fractions import Fraction

NO_BROWSER = 3  # print-html's status when it finds no Chromium

# The stored layout: (key, offset, bytes, signed, scale). The tires' rows
# come from TIRE_ROWS, with the tires stored in the order rf, rr, lr, lf.
COMMON_ROWS = [
    ("fuel", 32, 4, True, 100),
    ("stagger", 44, 4, True, 1000),
    ("steering_lock", 106, 2, True, 1),
]
TIRE_ORDER = ("rf", "rr", "lr", "lf")
INDYCAR_ROWS = COMMON_ROWS + [
    ("gear%d" % g, 76 + 4 * g, 4, True, 100) for g in range(1, 7)] + [
    ("front_wing", 36, 4, True, 100),
    ("rear_wing", 40, 4, True, 100),
    ("boost_level", 114, 2, True, 1),
    ("anti_roll_front", 104, 2, True, 1),
    ("anti_roll_rear", 108, 2, True, 1),
    ("brake_bias", 112, 2, True, 1),
]
NASCAR_ROWS = COMMON_ROWS + [
    ("gear%d" % g, 76 + 4 * g, 4, True, 100) for g in range(1, 5)] + [
    ("air_dam", 36, 4, True, 10),
    ("rear_spoiler", 40, 4, True, 100),
    ("left_bias", 116, 4, True, 1),
    ("rear_bias", 124, 4, True, 1),
    ("cross_weight", 120, 4, True, 1),
]


def tire_rows(indycar):
    rows = []
    for index, tire in enumerate(TIRE_ORDER):
        if indycar:
            rows.append((tire + "_compound", 8 * index, 2, False, 1))
        rows += [
            (tire + "_pressure", 8 * index + 4, 4, True, 1),
            (tire + "_camber", 48 + 4 * index, 4, True, 100),
            (tire + "_shocks", 64 + 4 * index, 4, True, 1),
        ]
    return rows


def rows_of(sim):
    if sim == "indycar":
        return INDYCAR_ROWS + tire_rows(True)
    return NASCAR_ROWS + tire_rows(False)


COMPOUNDS = ("Soft", "Med", "Hard", "Rain")
CAR_WEIGHT = 3500  # pounds; a cross weight counts from half of it


def encode(sim, values):
    """A setup file's bytes: each value (in stored units) at its row."""
    data = bytearray(124 if sim == "indycar" else 128)
    for key, offset, width, signed, _ in rows_of(sim):
        code = {2: "h", 4: "i"}[width]
        struct.pack_into("<" + (code if signed else code.upper()), data,
                         offset, values[key])
    return bytes(data)


def decode(data):
    """A setup file's simulation and values: key -> (units, scale), or the
    compound's name. Only the first 128 bytes count, read into a buffer of
    zeros whose bytes 124 to 127 are 0xAA; still 0xAA there is IndyCar."""
    buffer = bytearray(124) + bytearray(b"\xaa" * 4)
    buffer[:min(len(data), 128)] = data[:128]
    sim = "indycar" if buffer[124:128] == b"\xaa" * 4 else "nascar"
    values = {}
    for key, offset, width, signed, scale in rows_of(sim):
        code = {2: "h", 4: "i"}[width]
        units = struct.unpack_from("<" + (code if signed else code.upper()),
                                   buffer, offset)[0]
        if key.endswith("_compound") and units < len(COMPOUNDS):
            values[key] = COMPOUNDS[units]
        else:
            values[key] = (units, scale)
    if sim == "nascar":
        # Shares of the car's weight in tenths of a percent, rounded down.
        for key, pounds in (
                ("left_bias", values["left_bias"][0]),
                ("rear_bias", values["rear_bias"][0]),
                ("cross_weight", values["cross_weight"][0] + CAR_WEIGHT // 2)):
            values[key + "_pct"] = ((2 * pounds) // 7, 10)
    return sim, values


def decimal_text(units, scale):
    """units / scale at the scale's decimals: 3575, 100 gives 35.75."""
    places = len(str(scale)) - 1
    whole, part = divmod(abs(units), scale)
    text = "-" if units < 0 else ""
    text += str(whole)
    if places:
        text += ".%0*d" % (places, part)
    return text


def converted_text(value, factor, places):
    """value (units, scale) times factor, rounded half away from zero to
    places decimals, exactly."""
    units, scale = value
    exact = Fraction(units, scale) * Fraction(factor) * 10 ** places
    rounded = int(abs(exact) + Fraction(1, 2))
    return decimal_text(-rounded if exact < 0 else rounded, 10 ** places)


# Metric units: US gallon, psi and pound by their exact definitions.
LITRES_PER_GALLON = "3.785411784"
KPA_PER_PSI = "6.894757293168"
KG_PER_POUND = "0.45359237"

CORNERS = ("lf", "rf", "lr", "rr")


def expected(sim, values, metric):
    """What a sheet shows of a setup: (corner, label, value) for each value
    with its unit, corner None for what belongs to no corner; a corner's
    name is a value without a label."""
    def number(key):
        return decimal_text(*values[key])

    def fuel():
        if metric:
            return converted_text(values["fuel"], LITRES_PER_GALLON, 1) + " L"
        return number("fuel") + " gal"

    def pressure(tire):
        key = tire + "_pressure"
        if metric:
            return converted_text(values[key], KPA_PER_PSI, 0) + " kPa"
        return number(key) + " psi"

    def weight(key):
        if metric:
            return converted_text(values[key], KG_PER_POUND, 0) + " kg"
        return number(key) + " lb"

    shown = [(None, "Fuel", fuel()),
             (None, "Stagger", number("stagger")),
             (None, "Steering lock", number("steering_lock"))]
    for tire in CORNERS:
        shown.append((tire, None, tire.upper()))
        if sim == "indycar":
            compound = values[tire + "_compound"]
            if not isinstance(compound, str):
                compound = decimal_text(*compound)
            shown.append((tire, "Compound", compound))
        shown += [(tire, "Pressure", pressure(tire)),
                  (tire, "Camber", number(tire + "_camber")),
                  (tire, "Shocks", number(tire + "_shocks") + " %")]
    gears = 6 if sim == "indycar" else 4
    shown += [(None, "Gear %d" % g, number("gear%d" % g))
              for g in range(1, gears + 1)]
    if sim == "indycar":
        shown += [(None, "Front wing", number("front_wing")),
                  (None, "Rear wing", number("rear_wing")),
                  (None, "Front anti-roll", number("anti_roll_front")),
                  (None, "Rear anti-roll", number("anti_roll_rear")),
                  (None, "Brake bias", number("brake_bias")),
                  (None, "Boost level", number("boost_level"))]
    else:
        shown += [(None, "Air dam", number("air_dam")),
                  (None, "Rear spoiler", number("rear_spoiler"))]
        for key, label in (("left_bias", "Left bias"),
                           ("rear_bias", "Rear bias"),
                           ("cross_weight", "Cross weight")):
            shown.append((None, label, "%s %s %%" % (
                weight(key), number(key + "_pct"))))
    return shown


# The setups: each corner's values differ from the others', so that a
# value shown at the wrong corner is seen. Values in stored units.
def indycar_values(base):
    values = {
        "fuel": 3575, "stagger": 500, "steering_lock": 18,
        "front_wing": 1250, "rear_wing": 875, "boost_level": 4,
        "anti_roll_front": 6, "anti_roll_rear": 3, "brake_bias": 58,
    }
    for g, ratio in enumerate((350, 245, 190, 158, 136, 122), 1):
        values["gear%d" % g] = ratio
    corners = {"lf": (0, 28, 150, 45), "rf": (1, 30, -225, 50),
               "lr": (2, 32, 75, 55), "rr": (3, 34, -125, 60)}
    for tire, (compound, psi, camber, shocks) in corners.items():
        values[tire + "_compound"] = compound
        values[tire + "_pressure"] = psi
        values[tire + "_camber"] = camber
        values[tire + "_shocks"] = shocks
    values.update(base)
    return values


def nascar_values():
    values = {
        # 30.71 gallons are 116.2499959 litres: 116.2, where rounding
        # first to 116.25 would give 116.3.
        "fuel": 3071, "stagger": 375, "steering_lock": 21,
        "air_dam": 35, "rear_spoiler": 4500,
        # 1930 lb is 875.4 kg, 1666 lb 755.7 kg; -334 lb is -151.4999 kg:
        # -151, where rounding down would give -152.
        "left_bias": 1930, "rear_bias": 1666, "cross_weight": -334,
    }
    for g, ratio in enumerate((310, 215, 168, 131), 1):
        values["gear%d" % g] = ratio
    corners = {"lf": (31, 125, 40), "rf": (32, -300, 65),
               "lr": (33, 25, 48), "rr": (34, -50, 72)}
    for tire, (psi, camber, shocks) in corners.items():
        values[tire + "_pressure"] = psi
        values[tire + "_camber"] = camber
        values[tire + "_shocks"] = shocks
    return values


TRACK, LONG_NAME = "MICHIGAN", "Michigan Speedway"
MODIFIED = 1700000000  # 2023-11-14T22:13:20Z
MODIFIED_TEXT = "2023-11-14T22:13:20Z"


LONG_FOLDERS = ("SETUPS_ARCHIVE_OF_THE_1995_SEASON/SUPERSPEEDWAYS_AND_OVALS/"
                "DRAFTING_PRACTICE_WEEKEND")


def make_tree(root):
    """Writes the setups; returns, in the order the sheet's arguments name
    them, (path shown, heading, file bytes) for each."""
    track = os.path.join(root, "TRACKS", TRACK)
    os.makedirs(track)
    with open(os.path.join(track, TRACK + ".TXT"), "wb") as out:
        out.write(b"TRACK MICHIGAN\r\nFNAME " + LONG_NAME.encode() + b"\r\n")
    elsewhere = os.path.join(root, "elsewhere")
    os.makedirs(elsewhere)
    setups = [
        ("TRACKS/%s/ACE.STG" % TRACK, os.path.join(track, "ACE.STG"),
         "IndyCar ACE Setup for " + LONG_NAME,
         encode("indycar", indycar_values({}))),
        ("TRACKS/%s/FAST.STG" % TRACK, os.path.join(track, "FAST.STG"),
         "NASCAR FAST Setup for " + LONG_NAME,
         encode("nascar", nascar_values())),
        # Outside any track: no long name; a negative stagger and a
        # compound that has no name.
        ("elsewhere/OLD.STG", os.path.join(elsewhere, "OLD.STG"),
         "IndyCar OLD Setup",
         encode("indycar", indycar_values(
             {"stagger": -125, "fuel": 1010, "rr_compound": 7,
              "rf_pressure": 27, "brake_bias": 61}))),
        # Outside any track, in folders whose path, in capitals as DOS
        # names are, is too long for its line: cut with an ellipsis, the
        # time kept whole beside it.
        ("elsewhere/" + LONG_FOLDERS + "/LATE.STG",
         os.path.join(elsewhere, *LONG_FOLDERS.split("/"), "LATE.STG"),
         "IndyCar LATE Setup",
         encode("indycar", indycar_values({"fuel": 2222, "lf_pressure": 26}))),
    ]
    os.makedirs(os.path.join(elsewhere, *LONG_FOLDERS.split("/")))
    for _, path, _, data in setups:
        with open(path, "wb") as out:
            out.write(data)
        os.utime(path, (MODIFIED, MODIFIED))
    return [(shown, heading, data) for shown, _, heading, data in setups]


class Checks:
    """The failures found so far."""

    def __init__(self):
        self.failures = []

    def fail(self, what):
        self.failures.append(what)
        print("FAIL:", what)

    def expect(self, holds, what):
        if not holds:
            self.fail(what)
        return holds


def run(args, cwd=None):
    return subprocess.run(args, cwd=cwd, capture_output=True, check=False)


def pdf_info(pdf):
    """(pages, width, height) of a PDF, in points."""
    out = run(["pdfinfo", pdf]).stdout.decode()
    pages = int(re.search(r"^Pages:\s+(\d+)", out, re.M).group(1))
    size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", out, re.M)
    return pages, float(size.group(1)), float(size.group(2))


def page_text(pdf, page):
    """A page's text, each run of white space one blank."""
    out = run(["pdftotext", "-enc", "UTF-8", "-f", str(page), "-l", str(page),
               pdf, "-"]).stdout.decode()
    return " ".join(out.split())


WORD = re.compile(r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" '
                  r'xMax="([-\d.]+)" yMax="([-\d.]+)">(.*?)</word>')


def page_words(pdf, page):
    """A page's words as (text, x0, y0, x1, y1), in points, y downwards."""
    out = run(["pdftotext", "-enc", "UTF-8", "-bbox", "-f", str(page), "-l",
               str(page), pdf, "-"]).stdout.decode()
    return [(html.unescape(m.group(5)),) +
            tuple(float(m.group(i)) for i in range(1, 5))
            for m in WORD.finditer(out)]


def text_runs(words):
    """The words joined into runs as a reader sees them: words on one line
    (their middles within a third of their height) with at most half their
    height between them. Each run is (text, x0, y0, x1, y1, line), line
    telling which runs share a line."""
    lines = []
    for word in sorted(words, key=lambda w: (w[2] + w[4], w[1])):
        middle, height = (word[2] + word[4]) / 2, word[4] - word[2]
        for line in lines:
            if abs(line[0] - middle) < height / 3:
                line[1].append(word)
                break
        else:
            lines.append((middle, [word]))
    runs = []
    for number, (_, line) in enumerate(lines):
        run_words = []
        for word in sorted(line, key=lambda w: w[1]):
            if run_words and (word[1] - run_words[-1][3] >
                              (word[4] - word[2]) / 2):
                runs.append(joined(run_words, number))
                run_words = []
            run_words.append(word)
        runs.append(joined(run_words, number))
    return runs


def joined(words, line):
    return (" ".join(w[0] for w in words), min(w[1] for w in words),
            min(w[2] for w in words), max(w[3] for w in words),
            max(w[4] for w in words), line)


def readings(runs, label, value):
    """The boxes of value where the page shows it with label: one run that
    reads "label value"; or a run that reads label followed on its line by
    runs that together read value (a table's row); or a run that reads
    label with a run reading value right beneath it, the nearest below
    that shares its columns (a corner of the car). Without a label, the
    runs that read value."""
    if label is None:
        return [r[1:5] for r in runs if r[0] == value]
    found = [r[1:5] for r in runs if r[0] == label + " " + value]
    for run in runs:
        if run[0] != label:
            continue
        right = sorted((r for r in runs if r[5] == run[5] and r[1] > run[3]),
                       key=lambda r: r[1])
        if right and " ".join(r[0] for r in right) == value:
            found.append(joined([r[:5] for r in right], run[5])[1:5])
            continue
        height = run[4] - run[2]
        below = [r for r in runs if r[2] >= run[4] - height / 3 and
                 r[1] < run[3] and r[3] > run[1]]
        if below:
            nearest = min(below, key=lambda r: r[2])
            if nearest[0] == value and nearest[2] - run[4] < 2 * height:
                found.append(nearest[1:5])
    return found


HEADING = re.compile(r"\b(?:IndyCar|NASCAR) \S+ Setup\b")


def check_page(checks, pdf, page, setup, metric):
    """One page: its heading, path line and values; the corners' places."""
    shown_path, heading, data = setup
    name = "page %d (%s%s)" % (page, heading, ", metric" if metric else "")
    text = page_text(pdf, page)
    headings = HEADING.findall(text)
    checks.expect(headings == [heading[:HEADING.match(heading).end()]],
                  "%s: headings %s" % (name, headings))
    if " for " in heading:
        checks.expect(heading in text, "%s: no heading %r" % (name, heading))
    else:
        checks.expect(heading in text and heading + " for" not in text,
                      "%s: heading is not %r" % (name, heading))
    line = "%s · modified %s" % (shown_path, MODIFIED_TEXT)
    if len(shown_path) < 60:
        checks.expect(line in text, "%s: no line %r" % (name, line))
    else:
        # Cut to its line with an ellipsis, and the time whole after it.
        start = shown_path[:10]
        cut = re.search(re.escape(start) + r"(\S*)… · modified " +
                        re.escape(MODIFIED_TEXT), text)
        checks.expect(cut is not None and
                      shown_path.startswith(start + cut.group(1)) and
                      shown_path != start + cut.group(1),
                      "%s: no path cut before the whole time in %r" %
                      (name, text[:300]))
    if metric:
        for unit in ("gal", "psi", "lb"):
            checks.expect(unit not in text.split(),
                          "%s: %r in metric units" % (name, unit))

    # A value cut off by the edge of the sheet or of the car's drawing is
    # not printed at all, and so is missing here.
    runs = text_runs(page_words(pdf, page))
    sim, values = decode(data)
    placed = {}  # label: its value's box
    at_corner = {}  # label ("name" for the corner's): corner: (text, box)
    for corner, label, value in expected(sim, values, metric):
        shown = "%s %s" % (label, value) if label else value
        boxes = readings(runs, label, value)
        if not checks.expect(len(boxes) == 1, "%s: %r shown %d times" %
                             (name, shown, len(boxes))):
            continue
        if corner:
            at_corner.setdefault(label or "name", {})[corner] = (shown,
                                                                 boxes[0])
        else:
            placed[label] = boxes[0]
    # Each corner's values in its quadrant: the left corners' left of the
    # right ones', the front's above the rear's, without overlapping.
    for label in ("name", "Compound", "Pressure", "Camber", "Shocks"):
        at = at_corner.get(label, {})
        if len(at) != 4:
            continue
        for left, right in (("lf", "rf"), ("lr", "rr")):
            checks.expect(at[left][1][2] < at[right][1][0],
                          "%s: %r not left of %r" %
                          (name, at[left][0], at[right][0]))
        for front, rear in (("lf", "lr"), ("rf", "rr")):
            checks.expect(at[front][1][3] < at[rear][1][1],
                          "%s: %r not above %r" %
                          (name, at[front][0], at[rear][0]))
    # The aero at the ends of the car: the front's above the corners, the
    # rear's below them.
    front, rear = (("Front wing", "Rear wing") if sim == "indycar"
                   else ("Air dam", "Rear spoiler"))
    corners = at_corner.get("name", {})
    if front in placed and rear in placed and len(corners) == 4:
        checks.expect(placed[front][3] < corners["lf"][1][1] and
                      placed[front][3] < corners["rf"][1][1],
                      "%s: %s not above the front corners" % (name, front))
        checks.expect(placed[rear][1] > corners["lr"][1][3] and
                      placed[rear][1] > corners["rr"][1][3],
                      "%s: %s not below the rear corners" % (name, rear))


class Skip(Exception):
    """A tool the test needs is not installed."""


def printed_sheet(checks, print_html, rigtool, tmp, name, options, refs):
    """The PDF that PRINT_HTML makes of rigtool sheet's HTML of refs with
    options, in tmp; None when either step failed."""
    html_path = os.path.join(tmp, name + ".html")
    pdf = os.path.join(tmp, name + ".pdf")
    made = run([rigtool, "sheet", "-o", html_path] + options + refs, cwd=tmp)
    if made.returncode != 0 or made.stdout or made.stderr:
        checks.fail("rigtool sheet %s: status %d, %r %r" % (
            " ".join(options + refs), made.returncode, made.stdout,
            made.stderr))
        return None
    printed = run(["/bin/sh", print_html, html_path, pdf])
    if printed.returncode == NO_BROWSER:
        raise Skip("no Chromium")
    if printed.returncode != 0:
        checks.fail("print-html: status %d %s" % (
            printed.returncode, printed.stderr.decode(errors="replace")))
        return None
    return pdf


def check_paper(checks, pdf, what, pages, width, height):
    """pdf has pages pages of width x height points, within half a point:
    the browser lays a page out in whole CSS pixels (A4, 595.276 x 841.89
    points, prints as 594.96 x 841.92)."""
    found = pdf_info(pdf)
    checks.expect(found[0] == pages and abs(found[1] - width) < 0.5 and
                  abs(found[2] - height) < 0.5,
                  "%s: %d pages of %g x %g pts, not %d of %g x %g" %
                  ((what,) + found + (pages, width, height)))


def page_setups(pdf, setups):
    """The setup each page shows, by its heading; None for a page that
    shows none or several."""
    order = []
    for page in range(1, pdf_info(pdf)[0] + 1):
        text = page_text(pdf, page)
        found = [s for s in setups if s[1] in text and
                 (" for " in s[1] or s[1] + " for" not in text)]
        order.append(found[0] if len(found) == 1 else None)
    return order


def main():
    print_html = os.path.abspath(sys.argv[1])
    rigtool = os.path.abspath(sys.argv[2])
    picture_dir = os.path.abspath(sys.argv[3])
    missing = [p for p in ("pdfinfo", "pdftotext", "pdftoppm")
               if shutil.which(p) is None]
    if missing:
        print("skipped: no %s (Debian poppler-utils)" % ", ".join(missing))
        return 77

    checks = Checks()
    with tempfile.TemporaryDirectory() as tmp:
        setups = make_tree(tmp)
        every = [TRACK + "/ALL", "elsewhere/OLD.STG", setups[3][0]]
        try:
            def sheet(name, options, refs):
                return printed_sheet(checks, print_html, rigtool, tmp, name,
                                     options, refs)
            letter = sheet("letter", [], every)
            a4 = sheet("a4", ["--paper", "a4"], every)
            metric = sheet("metric", ["--units", "metric"], [TRACK + "/FAST"])
        except Skip as skip:
            print("skipped:", skip)
            return 77

        if letter:
            check_paper(checks, letter, "letter", len(setups), 612, 792)
            order = page_setups(letter, setups)
            checks.expect(sorted(s[1] for s in order if s) ==
                          sorted(s[1] for s in setups),
                          "letter: the pages show %s" %
                          [s[1] if s else None for s in order])
            for page, setup in enumerate(order, 1):
                if setup:
                    check_page(checks, letter, page, setup, False)
            picture = os.path.join(picture_dir, "rigtool-sheet")
            made = run(["pdftoppm", "-png", "-r", "80", "-f", "1", "-l", "1",
                        "-singlefile", letter, picture])
            if checks.expect(made.returncode == 0, "pdftoppm failed"):
                print("page 1 as a picture:", picture + ".png")
        if a4:
            check_paper(checks, a4, "a4", len(setups), 595.276, 841.89)
        if metric:
            check_paper(checks, metric, "metric", 1, 612, 792)
            check_page(checks, metric, 1, setups[1], True)

    if checks.failures:
        return 1
    print("%d sheets printed and read back, in US and metric units" %
          len(setups))
    return 0


if __name__ == "__main__":
    sys.exit(main())
