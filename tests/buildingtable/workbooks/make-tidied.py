#!/usr/bin/python3
"""Makes the workbooks of tests/buildingtable/workbooks/tiltekt: the program's own
export of the demo garage and the demo's filled-in workbook, each changed in
LibreOffice Calc as spreadsheet users fill and tidy a registration table, through
Calc's own API (Python-UNO, headless, en-US), then saved as .xlsx by Calc. The tests
read only the committed files; run this again (with LibreOffice installed) to make
them anew:

    tests/buildingtable/workbooks/make-tidied.py [BUILD_DIR] [NAME...]

    apt-get install -y --no-install-recommends libreoffice-calc-nogui python3-uno

BUILD_DIR (default build) holds tests_buildingtable, which writes the demo garage's
export, and korvall-demoworkbook, which writes the demo's workbook. NAMEs, when given,
make only those changes ("stafir-b"), leaving the other files as committed.

The files, "utflutt-" made from the export, "demo-" from the demo's workbook:
  *-stafir.xlsx          a length check beside the comments: "Stafir" over column C
                         and =LEN(A8) (the first comment's row) filled down to row 20.
  *-radad.xlsx           the units' rows and the shares' rows each sorted by the space
                         number with their heading row (ascending: the headings land
                         below the data).
  *-ofar.xlsx            the share's row cut and pasted above the headings (row 3).
  *-forsida-*.xlsx       empty rows of the cover deleted or inserted: "eydd7" row 7,
                         "eyddar2-5" rows 2 to 5, "eyddar14-17" rows 14 to 17 (between
                         the date and the version), "sett7" one row at 7, "settar14" four
                         rows at 14, "settar10" two rows at 10.
  utflutt-heild.xlsx, utflutt-total.xlsx, utflutt-heildarflotur.xlsx
                         the template's totals row of "Hæðir" ("Hæðir samtals" beside
                         its sums) with its caption retyped "Heild", "Total",
                         "Heildarflötur".
  *-tvaer-linur.xlsx     headings on two rows: on "Hæðir" "Hæð" and "Heiti" merged down
                         over two rows and a caption "Stærðir" over C:D, the columns'
                         own headings below it; on "Sameign_sumra" every heading merged
                         down but a group caption "Sameign" over D:E with "Rými" and
                         "Notkun" below it (the demo's workbook, whose data starts
                         right under its headings, gets a row inserted for the second
                         row).
  *-undirskrift.xlsx     below the floors after one blank row, "Skráð af: Jón Jónsson"
                         with its date (15.09.2020) in the next cell; below the units,
                         "Skráð af:" and the name "Jón Jónsson" in the cell beside it.
  *-nafn-utan-a.xlsx     a signature typed outside column A below the floors
                         ("Skráð af: Jón" in B).
  *-athugasemd-b.xlsx    a note in "Sameign_sumra"!B below the shares.
  *-rymi-titill.xlsx     a title "Rými" typed in A3 above the units' headings.
  *-stafir-b.xlsx        a text computed in the comments' number column: =LEFT(A8,7)
                         (the first comment's row) filled down the comments.
  *-lengd-b.xlsx         the comment's length =LEN(A8) filled down the number column.
  *-ath-nidur.xlsx, *-ath-upp.xlsx
                         the comments sorted by their text with the sheet's title and
                         headings inside the range, descending and ascending.
  *-undirtitill.xlsx     a subtitle typed in A2 under the comments' title.
  *-ath-undirskrift.xlsx "Skráð af: Jón Jónsson" with its date below the comments after
                         a blank row.
  *-flokkar.xlsx         group captions over the units' headings, in the row above
                         them: "Flatarmál" merged over F:K, "Salarhæð" over L:M.
  *-titill-heimili.xlsx  an address "Laugavegur 1" in C1 beside the floors' title.
  *-forsida-leidrett.xlsx
                         a note "Leiðrétt útgáfa 14.4.2021" in A3 of the cover.
  *-dagsetning.xlsx      a date line ("Dagsetning:" and the date) in row 3 above the
                         comments' headings.
  *-ath-endurnefnt.xlsx  the comments' title retitled "Athugasemdir við skráningu".
  *-merki.xlsx           a logo's text on the floors: "Merki" merged over A1:C4, the
                         title moved to D1.
  *-ath-bil.xlsx         a blank row inserted between the first two comments.
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.table import CellAddress, CellRangeAddress
from com.sun.star.table import TableSortField

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
from testwrites import run_writer  # noqa: E402
OUT = os.path.join(HERE, "tiltekt")


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Calc:
    """LibreOffice Calc, headless, in an en-US locale, driven through its API."""

    def __init__(self, work):
        port = free_port()
        env = dict(os.environ, LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8")
        self.proc = subprocess.Popen(
            ["soffice", "-env:UserInstallation=file://" + os.path.join(work, "profile"), "--headless",
             "--invisible", "--norestore", "--nologo",
             "--accept=socket,host=127.0.0.1,port=%d;urp;StarOffice.ComponentContext" % port],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        for _ in range(120):
            try:
                ctx = resolver.resolve(
                    "uno:socket,host=127.0.0.1,port=%d;urp;StarOffice.ComponentContext" % port)
                break
            except Exception:
                time.sleep(0.5)
        else:
            raise RuntimeError("LibreOffice did not answer")
        self.desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)

    def open(self, path):
        return self.desktop.loadComponentFromURL(uno.systemPathToFileUrl(path), "_blank", 0,
                                                 (prop("Hidden", True),))

    def save(self, doc, path):
        doc.calculateAll()
        doc.storeToURL(uno.systemPathToFileUrl(path), (prop("FilterName", "Calc MS Excel 2007 XML"),))
        doc.close(True)

    def close(self):
        try:
            self.desktop.terminate()
        except Exception:
            pass
        self.proc.wait(timeout=60)


def last_row(sheet, columns):
    """The last row (from 1) holding anything in the first `columns` columns."""
    cursor = sheet.createCursor()
    cursor.gotoEndOfUsedArea(False)
    last = cursor.RangeAddress.EndRow + 1
    while last > 1:
        cells = sheet.getCellRangeByPosition(0, last - 1, columns - 1, last - 1)
        if any(str(v).strip() for v in cells.DataArray[0]):
            return last
        last -= 1
    return last


def heading_row(sheet, first_heading):
    for r in range(1, 21):
        for c in range(0, 20):
            if sheet.getCellByPosition(c, r - 1).String == first_heading:
                return r
    raise RuntimeError("no heading %s on %s" % (first_heading, sheet.Name))


def first_data_row(sheet, heading, column):
    """The first row below the sheet's headings holding anything in column (from 0)."""
    row = heading_row(sheet, heading) + 1
    while not sheet.getCellByPosition(column, row - 1).String:
        row += 1
    return row


def units_sheet(doc):
    return doc.Sheets.getByName("Samantekt" if doc.Sheets.hasByName("Samantekt") else "Einingar")


def stafir(doc):
    sheet = doc.Sheets.getByName("Athugasemdir")
    head = heading_row(sheet, "Athugasemd")
    first = first_data_row(sheet, "Athugasemd", 0)
    sheet.getCellByPosition(2, head - 1).String = "Stafir"
    sheet.getCellByPosition(2, first - 1).Formula = "=LEN(A%d)" % first
    fill = sheet.getCellRangeByPosition(2, first - 1, 2, 19)
    fill.fillAuto(uno.Enum("com.sun.star.sheet.FillDirection", "TO_BOTTOM"), 1)


def sort_area(area, column, ascending):
    """Sorts every row of the area, its first too (no header), by one column."""
    field = TableSortField()
    field.Field = column
    field.IsAscending = ascending
    field.IsCaseSensitive = False
    desc = area.createSortDescriptor()
    for p in desc:
        if p.Name == "SortFields":
            p.Value = uno.Any("[]com.sun.star.table.TableSortField", (field,))
        elif p.Name == "ContainsHeader":
            p.Value = False
    area.sort(desc)


def sort_with_headings(sheet, head, columns):
    last = last_row(sheet, columns)
    sort_area(sheet.getCellRangeByPosition(0, head - 1, columns - 1, last - 1), 1, True)


def radad(doc):
    units = units_sheet(doc)
    sort_with_headings(units, heading_row(units, "Lokun"), 18)
    shared = doc.Sheets.getByName("Sameign_sumra")
    sort_with_headings(shared, heading_row(shared, "Rýmisnr. eignar"), 9)


def ofar(doc):
    sheet = doc.Sheets.getByName("Sameign_sumra")
    row = first_data_row(sheet, "Rýmisnr. eignar", 1)
    index = doc.Sheets.ElementNames.index("Sameign_sumra")
    source = CellRangeAddress(index, 0, row - 1, 8, row - 1)
    sheet.moveRange(CellAddress(index, 0, 2), source)


def cover(delete=None, insert=None):
    def change(doc):
        rows = doc.Sheets.getByName("Forsíða").Rows
        if delete:
            first, count = delete
            rows.removeByIndex(first - 1, count)
        if insert:
            at, count = insert
            rows.insertByIndex(at - 1, count)
    return change


def caption(text):
    def change(doc):
        sheet = doc.Sheets.getByName("Hæðir")
        for r in range(1, 40):
            cell = sheet.getCellByPosition(1, r - 1)
            if cell.String == "Hæðir samtals":
                cell.String = text
                return
        raise RuntimeError("no totals row")
    return change


def merge(sheet, name):
    sheet.getCellRangeByName(name).merge(True)


def tvaer_linur(doc):
    floors = doc.Sheets.getByName("Hæðir")
    head = heading_row(floors, "Hæð")
    shared = doc.Sheets.getByName("Sameign_sumra")
    shared_head = heading_row(shared, "Rýmisnr. eignar")
    # Data right under the headings: the second row of headings needs a row of its own.
    for sheet, h in ((floors, head), (shared, shared_head)):
        if any(str(v).strip() for v in sheet.getCellRangeByPosition(0, h, 8, h).DataArray[0]):
            sheet.Rows.insertByIndex(h, 1)
    second = head + 1
    floors.getCellByPosition(2, second - 1).String = floors.getCellByPosition(2, head - 1).String
    floors.getCellByPosition(3, second - 1).String = floors.getCellByPosition(3, head - 1).String
    floors.getCellByPosition(2, head - 1).String = "Stærðir"
    floors.getCellByPosition(3, head - 1).String = ""
    merge(floors, "C%d:D%d" % (head, head))
    merge(floors, "A%d:A%d" % (head, second))
    merge(floors, "B%d:B%d" % (head, second))
    h, s = shared_head, shared_head + 1
    shared.getCellByPosition(3, s - 1).String = "Rými"
    shared.getCellByPosition(4, s - 1).String = "Notkun"
    shared.getCellByPosition(4, h - 1).String = ""
    merge(shared, "D%d:E%d" % (h, h))
    for col in "BCFGH":
        merge(shared, "%s%d:%s%d" % (col, h, col, s))


def date_format(doc):
    from com.sun.star.lang import Locale
    formats = doc.NumberFormats
    locale = Locale("en", "US", "")
    key = formats.queryKey("DD.MM.YYYY", locale, False)
    return key if key != -1 else formats.addNew("DD.MM.YYYY", locale)


def below(sheet, columns):
    """The row after one blank row below the sheet's data."""
    return last_row(sheet, columns) + 2


def undirskrift(doc):
    floors = doc.Sheets.getByName("Hæðir")
    r = first_blank_pair(floors)
    floors.getCellByPosition(0, r - 1).String = "Skráð af: Jón Jónsson"
    date = floors.getCellByPosition(1, r - 1)
    date.Value = 44089  # 15.09.2020
    date.NumberFormat = date_format(doc)
    units = units_sheet(doc)
    r = below(units, 18)
    units.getCellByPosition(0, r - 1).String = "Skráð af:"
    units.getCellByPosition(1, r - 1).String = "Jón Jónsson"


def first_blank_pair(sheet):
    """The floors' row after the first blank row below their data (above a totals row)."""
    head = heading_row(sheet, "Hæð")
    r = head + 1
    seen = False
    while True:
        blank = not any(str(v).strip() for v in sheet.getCellRangeByPosition(0, r - 1, 3, r - 1).DataArray[0])
        if not blank:
            seen = True
        elif seen:
            return r + 1
        r += 1


def nafn_utan_a(doc):
    floors = doc.Sheets.getByName("Hæðir")
    floors.getCellByPosition(1, first_blank_pair(floors) - 1).String = "Skráð af: Jón"


def athugasemd_b(doc):
    shared = doc.Sheets.getByName("Sameign_sumra")
    shared.getCellByPosition(1, below(shared, 9) - 1).String = "Athugið: sameign skipt 2020"


def rymi_titill(doc):
    units_sheet(doc).getCellByPosition(0, 2).String = "Rými"


def comments_column_b(formula):
    def change(doc):
        sheet = doc.Sheets.getByName("Athugasemdir")
        first = first_data_row(sheet, "Athugasemd", 0)
        last = last_row(sheet, 1)
        sheet.getCellByPosition(1, first - 1).Formula = formula % first
        fill = sheet.getCellRangeByPosition(1, first - 1, 1, last - 1)
        fill.fillAuto(uno.Enum("com.sun.star.sheet.FillDirection", "TO_BOTTOM"), 1)
    return change


def sort_comments(ascending):
    def change(doc):
        sheet = doc.Sheets.getByName("Athugasemdir")
        last = last_row(sheet, 2)
        sort_area(sheet.getCellRangeByPosition(0, 0, 1, last - 1), 0, ascending)
    return change


def undirtitill(doc):
    doc.Sheets.getByName("Athugasemdir").getCellByPosition(0, 1).String = "Lyngvíkurvegur 14, bílskúr"


def ath_undirskrift(doc):
    sheet = doc.Sheets.getByName("Athugasemdir")
    r = below(sheet, 2)
    sheet.getCellByPosition(0, r - 1).String = "Skráð af: Jón Jónsson"
    date = sheet.getCellByPosition(1, r - 1)
    date.Value = 44089  # 15.09.2020
    date.NumberFormat = date_format(doc)


def flokkar(doc):
    units = units_sheet(doc)
    head = heading_row(units, "Lokun")
    if any(str(v).strip() for v in units.getCellRangeByPosition(0, head - 2, 17, head - 2).DataArray[0]):
        units.Rows.insertByIndex(head - 1, 1)
        head += 1
    units.getCellByPosition(5, head - 2).String = "Flatarmál"
    units.getCellByPosition(11, head - 2).String = "Salarhæð"
    merge(units, "F%d:K%d" % (head - 1, head - 1))
    merge(units, "L%d:M%d" % (head - 1, head - 1))


def titill_heimili(doc):
    doc.Sheets.getByName("Hæðir").getCellByPosition(2, 0).String = "Laugavegur 1"


def forsida_leidrett(doc):
    doc.Sheets.getByName("Forsíða").getCellByPosition(0, 2).String = "Leiðrétt útgáfa 14.4.2021"


def dagsetning(doc):
    sheet = doc.Sheets.getByName("Athugasemdir")
    sheet.getCellByPosition(0, 2).String = "Dagsetning:"
    date = sheet.getCellByPosition(1, 2)
    date.Value = 44089
    date.NumberFormat = date_format(doc)


def ath_endurnefnt(doc):
    doc.Sheets.getByName("Athugasemdir").getCellByPosition(0, 0).String = "Athugasemdir við skráningu"


def merki(doc):
    floors = doc.Sheets.getByName("Hæðir")
    floors.getCellByPosition(3, 0).String = floors.getCellByPosition(0, 0).String
    floors.getCellByPosition(0, 0).String = "Merki"
    merge(floors, "A1:C4")


def ath_bil(doc):
    sheet = doc.Sheets.getByName("Athugasemdir")
    first = first_data_row(sheet, "Athugasemd", 0)
    sheet.Rows.insertByIndex(first, 1)


CHANGES = [
    ("stafir", stafir, ("utflutt", "demo")),
    ("radad", radad, ("utflutt", "demo")),
    ("ofar", ofar, ("utflutt", "demo")),
    ("forsida-eydd7", cover(delete=(7, 1)), ("utflutt", "demo")),
    ("forsida-eyddar2-5", cover(delete=(2, 4)), ("utflutt", "demo")),
    ("forsida-eyddar14-17", cover(delete=(14, 4)), ("utflutt", "demo")),
    ("forsida-sett7", cover(insert=(7, 1)), ("utflutt", "demo")),
    ("forsida-settar14", cover(insert=(14, 4)), ("utflutt", "demo")),
    ("forsida-settar10", cover(insert=(10, 2)), ("utflutt", "demo")),
    ("heild", caption("Heild"), ("utflutt",)),
    ("total", caption("Total"), ("utflutt",)),
    ("heildarflotur", caption("Heildarflötur"), ("utflutt",)),
    ("tvaer-linur", tvaer_linur, ("utflutt", "demo")),
    ("undirskrift", undirskrift, ("utflutt", "demo")),
    ("nafn-utan-a", nafn_utan_a, ("utflutt", "demo")),
    ("athugasemd-b", athugasemd_b, ("utflutt", "demo")),
    ("rymi-titill", rymi_titill, ("utflutt", "demo")),
    ("stafir-b", comments_column_b("=LEFT(A%d;7)"), ("utflutt", "demo")),
    ("lengd-b", comments_column_b("=LEN(A%d)"), ("utflutt", "demo")),
    ("ath-nidur", sort_comments(False), ("utflutt", "demo")),
    ("ath-upp", sort_comments(True), ("utflutt", "demo")),
    ("undirtitill", undirtitill, ("utflutt", "demo")),
    ("ath-undirskrift", ath_undirskrift, ("utflutt", "demo")),
    ("flokkar", flokkar, ("utflutt", "demo")),
    ("titill-heimili", titill_heimili, ("utflutt", "demo")),
    ("forsida-leidrett", forsida_leidrett, ("utflutt", "demo")),
    ("dagsetning", dagsetning, ("utflutt", "demo")),
    ("ath-endurnefnt", ath_endurnefnt, ("utflutt", "demo")),
    ("merki", merki, ("utflutt", "demo")),
    ("ath-bil", ath_bil, ("utflutt", "demo")),
]


def bases(build, work):
    export = run_writer(build, "buildingtable", "RegistrationWorkbookRoundTrip.DISABLED_WritesTheExport",
                        "KORVALL_ROUNDTRIP_EXPORT", os.path.join(work, "utflutt.xlsx"))
    demo = os.path.join(work, "demo.xlsx")
    subprocess.run([os.path.join(build, "korvall-demoworkbook"), demo], check=True)
    return {"utflutt": export, "demo": demo}


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    only = set(sys.argv[2:])
    work = tempfile.mkdtemp()
    os.makedirs(OUT, exist_ok=True)
    calc = Calc(work)
    try:
        for base, path in bases(build, work).items():
            for name, change, on in CHANGES:
                if base not in on or (only and name not in only):
                    continue
                doc = calc.open(path)
                change(doc)
                calc.save(doc, os.path.join(OUT, "%s-%s.xlsx" % (base, name)))
    finally:
        calc.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
