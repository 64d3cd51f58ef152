#!/usr/bin/python3
"""Makes the workbooks of tests/buildingtable/workbooks/tegundir: the filled-in
workbook of make-workbooks.py with one cell that is not what its column means (or one
sheet renamed), written by openpyxl and then opened and saved by LibreOffice Calc
(en-US, headless), as a user's file reaches the import. The tests read only the
committed files; run this again (with both programs installed) to make them anew:

    tests/buildingtable/workbooks/make-kinds.py

    apt-get install -y --no-install-recommends libreoffice-calc-nogui python3-openpyxl

The files (the import reads "Samantekt" for the units, the workbook being version 4):
  villa-deiling.xlsx   Samantekt!F7, the unit's floor area, a division by zero (#DIV/0!).
  villa-na.xlsx        Hæðir!C8, the ground floor's area, =NA(): #N/A there and in the
                       part's sum above it (C7).
  sanngildi.xlsx       Hæðir!D8, the ground floor's volume, the boolean TRUE.
  hlutur-texti.xlsx    Sameign_sumra!G7, the share, the text "50%".
  haed-kjallari.xlsx   Hæðir!A8, the floor number, "Kjallari".
  hlutfallssnid.xlsx   Samantekt!G7, an area, 0.5 under a percent format.
  rymi-tala.xlsx       Samantekt!B8, a space number typed as the number 102.
  blad-endurnefnt.xlsx the sheet "Hæðir" renamed "Hæðir (2)".
  bok.ods              the filled-in workbook saved by LibreOffice as .ods.
"""
import importlib.util
import os
import shutil
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "tegundir")

spec = importlib.util.spec_from_file_location("make_workbooks", os.path.join(HERE, "make-workbooks.py"))
mw = importlib.util.module_from_spec(spec)
spec.loader.exec_module(mw)


def villa_deiling(wb):
    wb["Samantekt"]["F7"] = "=W7/0"


def villa_na(wb):
    wb["Hæðir"]["C8"] = "=NA()"


def sanngildi(wb):
    wb["Hæðir"]["D8"] = True


def hlutur_texti(wb):
    wb["Sameign_sumra"]["G7"] = "50%"


def haed_kjallari(wb):
    wb["Hæðir"]["A8"] = "Kjallari"


def hlutfallssnid(wb):
    wb["Samantekt"]["G7"] = 0.5
    wb["Samantekt"]["G7"].number_format = "0%"


def rymi_tala(wb):
    wb["Samantekt"]["B8"] = 102


def blad_endurnefnt(wb):
    wb["Hæðir"].title = "Hæðir (2)"


CASES = {
    "villa-deiling": villa_deiling,
    "villa-na": villa_na,
    "sanngildi": sanngildi,
    "hlutur-texti": hlutur_texti,
    "haed-kjallari": haed_kjallari,
    "hlutfallssnid": hlutfallssnid,
    "rymi-tala": rymi_tala,
    "blad-endurnefnt": blad_endurnefnt,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    work = tempfile.mkdtemp()
    profile = os.path.join(work, "profile")
    try:
        for name, change in CASES.items():
            wb = mw.filled_workbook()
            change(wb)
            source = os.path.join(work, name + ".xlsx")
            wb.save(source)
            out = mw.libreoffice(source, os.path.join(work, "out"), "xlsx:Calc MS Excel 2007 XML", profile)
            shutil.copy(out, os.path.join(OUT, name + ".xlsx"))
        source = os.path.join(work, "bok.xlsx")
        mw.filled_workbook().save(source)
        out = mw.libreoffice(source, os.path.join(work, "out"), "ods", profile)
        shutil.copy(out, os.path.join(OUT, "bok.ods"))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
