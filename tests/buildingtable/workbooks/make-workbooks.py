#!/usr/bin/python3
"""Makes the registration workbooks the import tests read, with the programs users
edit them in: openpyxl (which saves no formula results) and LibreOffice Calc, run
headless in an English (en-US) locale, so that a date it saves takes that locale's
m/d/yyyy. The tests read only the files committed beside this script; run it again
(with both programs installed) to make them anew:

    tests/buildingtable/workbooks/make-workbooks.py [BUILD_DIR]

    apt-get install -y --no-install-recommends libreoffice-calc-nogui python3-openpyxl

BUILD_DIR (default build) holds tests_buildingtable, which writes the demo garage's
export for the round trip.

The files:
  endurvistud.xlsx      a filled-in workbook saved by openpyxl, then opened and saved
                        by LibreOffice (en-US): formulas computed, the table date as
                        m/d/yyyy, shares as percentages, numbers with thousands
                        formats, shared strings, merged cells.
  formulur-openpyxl.xlsx  the same workbook as openpyxl saved it: formulas without
                        a saved result.
  dagar1904.xlsx        as endurvistud.xlsx, in the 1904 date system.
  innistrengir.xlsx     endurvistud.xlsx with its strings written inline in the
                        sheets (<is>) instead of the shared-strings part, as writers
                        that stream their sheets do; rewritten here, since neither
                        program at hand writes them.
  hringferd.xlsx        the demo garage's table as "Skrifa skráningu" exported it,
                        opened in LibreOffice (en-US), one cell changed (Hæðir C9,
                        the ground floor's area, 34.7 -> 36.2) and saved.
  hringferd-almennt.xlsx the demo garage's table exported into a template of General
                        cells, opened in LibreOffice (en-US) and saved as it is.
  umbreytt-utflutt.xlsx the demo garage's export, opened in LibreOffice (en-US) and
                        saved as it is.
  umbreytt-linur.xlsx   the export with two rows deleted above every data sheet's
                        headings, one inserted below them and its sheets reordered,
                        then opened in LibreOffice (en-US) and saved.
"""
import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

import openpyxl
from openpyxl.utils.datetime import CALENDAR_MAC_1904

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
from testwrites import run_writer  # noqa: E402


# The headings the program's template writes over each data sheet, in row 6 from the
# column given; the import finds each sheet's data below them.
HEADINGS = {
    "Sameign_sumra": (2, ["Rýmisnr. eignar", "Notkun", "Sameign", "Notkun", "Skipti regla", "Eignarhlutur",
                          "Fj. hesta"]),
    "Hæðir": (1, ["Hæð", "Heiti", "Botn flötur m2", "Brúttó rúmmál m3"]),
    "Athugasemdir": (1, ["Athugasemd"]),
    "Matshluti": (2, ["Botnplata m³", "Botnplata m²", "Útveggir m²", "Gluggar og dyraop m²", "Þak m²",
                      "Þakgluggar og op m²"]),
}


def headed(sheet):
    first, heads = HEADINGS[sheet.title]
    for c, head in enumerate(heads, start=first):
        sheet.cell(row=6, column=c, value=head)
    return sheet


def filled_workbook(date1904=False):
    """A filled-in registration workbook of part 01 of parcel 100200 (version 4), each
    data sheet headed as the template heads it."""
    wb = openpyxl.Workbook()
    if date1904:
        wb.epoch = CALENDAR_MAC_1904
    cover = wb.active
    cover.title = "Forsíða"
    cover["E6"] = "Sandholt 3"
    cover.merge_cells("E6:G6")
    cover["E8"] = "L100200"
    cover["E9"] = "01"
    cover["B12"] = "Reikningi lokið 05.03.2021 14:10"
    cover["E13"] = datetime.date(2021, 3, 5)
    cover["E13"].number_format = "mm-dd-yy"  # the short date of the user's locale
    cover.merge_cells("E13:G13")
    cover["A21"] = "Skráningartafla útgáfa 4.2"

    units = wb.create_sheet("Samantekt")
    units.append(["Samantekt"])
    units.merge_cells("A1:E1")
    for c, head in enumerate(["Lokun", "Rými", "Notkun", "Fl.", "Eign", "Botnflötur"], start=1):
        units.cell(row=6, column=c, value=head)
    # The floor area computed from the measures beside the table (columns W and X).
    row7 = ["A", "0101", "Íbúð", "N", "0101", "=W7*X7", 0, 0, 0, "=F7*1.05"]
    for c, v in enumerate(row7, start=1):
        units.cell(row=7, column=c, value=v)
    units["N7"] = 1234.5
    units["N7"].number_format = "#,##0.0"
    units["W7"] = 8.5
    units["X7"] = 11.2
    row8 = ["B", "0102", "Geymsla", "T", "B1", 8]
    for c, v in enumerate(row8, start=1):
        units.cell(row=8, column=c, value=v)

    shared = headed(wb.create_sheet("Sameign_sumra"))
    shared.append(["Sameign sumra"])
    rows = [
        (7, ["01", "0102", "Geymsla", "00101", "Stigagangur", "P", 0.5, None, "1"], "0%"),
        (8, ["01", "0101", "Íbúð", "00101", "Stigagangur", "P", 1, None, "1"], "0.00%"),
    ]
    for r, values, share_format in rows:
        for c, v in enumerate(values, start=1):
            if v is not None:
                shared.cell(row=r, column=c, value=v)
        shared.cell(row=r, column=7).number_format = share_format

    floors = headed(wb.create_sheet("Hæðir"))
    floors["A1"] = "Hæðir"
    floors.merge_cells("A1:D1")
    for c, v in enumerate(["", "Matshluti", "=SUM(C8:C9)", "=SUM(D8:D9)"], start=1):
        if v:
            floors.cell(row=7, column=c, value=v)
    for r, values in ((8, ["01", "Jarðhæð", 150, 400]), (9, ["02", "Ris", 20.5, 40])):
        for c, v in enumerate(values, start=1):
            floors.cell(row=r, column=c, value=v)

    comments = headed(wb.create_sheet("Athugasemdir"))
    comments["A7"] = "Þak endurnýjað"
    comments["B7"] = 1
    comments["A8"] = "Gluggar yfirfarnir"
    comments["B8"] = 2

    part = headed(wb.create_sheet("Matshluti"))
    for c, v in enumerate(["", 45, 160, 62, 8.5, 38, 0], start=1):
        if v != "":
            part.cell(row=7, column=c, value=v)
    return wb


def libreoffice(source, target_dir, target_format, profile):
    """Opens source in LibreOffice (en-US) and saves it in target_dir as target_format."""
    env = dict(os.environ, LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8")
    subprocess.run(
        ["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--convert-to", target_format,
         "--outdir", target_dir, source],
        check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    name = os.path.splitext(os.path.basename(source))[0] + "." + target_format.split(":")[0]
    return os.path.join(target_dir, name)


def resaved(wb, name, work, profile):
    source = os.path.join(work, name)
    wb.save(source)
    out = libreoffice(source, os.path.join(work, "out"), 'xlsx:Calc MS Excel 2007 XML', profile)
    shutil.copy(out, os.path.join(HERE, name))


def inline_strings(source, target):
    """Rewrites the sheets' shared-string cells as inline strings."""
    with zipfile.ZipFile(source) as z:
        parts = {n: z.read(n) for n in z.namelist()}
    sst = parts["xl/sharedStrings.xml"].decode()
    items = re.findall(r"<si>(.*?)</si>", sst, re.S)
    for name in list(parts):
        if not re.match(r"xl/worksheets/sheet\d+\.xml$", name):
            continue
        xml = parts[name].decode()
        xml = re.sub(r'<c ([^>]*?)t="s"([^>]*)><v>(\d+)</v></c>',
                     lambda m: '<c %st="inlineStr"%s><is>%s</is></c>' % (m.group(1), m.group(2), items[int(m.group(3))]),
                     xml)
        parts[name] = xml.encode()
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as z:
        for n, data in parts.items():
            z.writestr(n, data)


def round_trip(build, work, profile):
    export = run_writer(build, "buildingtable", "RegistrationWorkbookRoundTrip.DISABLED_WritesTheExport",
                        "KORVALL_ROUNDTRIP_EXPORT", os.path.join(work, "hringferd.xlsx"))
    # Opened in LibreOffice and kept as its own document, where the user's change is made.
    flat = libreoffice(export, os.path.join(work, "fods"), "fods", profile)
    with open(flat, encoding="utf-8") as f:
        doc = f.read()
    ground = doc.index("<text:p>Jarðhæð</text:p>", doc.index('<table:table table:name="Hæðir"'))
    changed, n = re.subn(r'office:value="34.7"([^>]*)>(\s*)<text:p>34.7</text:p>',
                         r'office:value="36.2"\1>\2<text:p>36.2</text:p>', doc[ground:], count=1)
    assert n == 1, "the ground floor's area was not found"
    with open(flat, "w", encoding="utf-8") as f:
        f.write(doc[:ground] + changed)
    out = libreoffice(flat, os.path.join(work, "out"), 'xlsx:Calc MS Excel 2007 XML', profile)
    shutil.copy(out, os.path.join(HERE, "hringferd.xlsx"))


def round_trip_general(build, work, profile):
    export = run_writer(build, "buildingtable",
                        "RegistrationWorkbookRoundTrip.DISABLED_WritesTheExportIntoAGeneralTemplate",
                        "KORVALL_ROUNDTRIP_EXPORT", os.path.join(work, "hringferd-almennt.xlsx"))
    out = libreoffice(export, os.path.join(work, "out"), 'xlsx:Calc MS Excel 2007 XML', profile)
    shutil.copy(out, os.path.join(HERE, "hringferd-almennt.xlsx"))


def changed_exports(build, work, profile):
    """The demo garage's export, and the export with two rows deleted above every data
    sheet's headings, one inserted below them and the sheets reordered, as the tests
    write them, each opened and saved by LibreOffice (en-US)."""
    out = os.path.join(work, "changed")
    os.makedirs(out, exist_ok=True)
    run_writer(build, "buildingtable", "RegistrationWorkbookRoundTrip.DISABLED_WritesTheChangedExport",
               "KORVALL_CHANGED_EXPORTS", out)
    for name in ("umbreytt-utflutt.xlsx", "umbreytt-linur.xlsx"):
        saved = libreoffice(os.path.join(out, name), os.path.join(work, "out"), 'xlsx:Calc MS Excel 2007 XML', profile)
        shutil.copy(saved, os.path.join(HERE, name))


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    work = tempfile.mkdtemp()
    profile = os.path.join(work, "profile")
    try:
        resaved(filled_workbook(), "endurvistud.xlsx", work, profile)
        resaved(filled_workbook(date1904=True), "dagar1904.xlsx", work, profile)
        filled_workbook().save(os.path.join(HERE, "formulur-openpyxl.xlsx"))
        inline_strings(os.path.join(HERE, "endurvistud.xlsx"), os.path.join(HERE, "innistrengir.xlsx"))
        round_trip(build, work, profile)
        round_trip_general(build, work, profile)
        changed_exports(build, work, profile)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
