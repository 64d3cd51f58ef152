#!/usr/bin/python3
"""Makes the workbooks of tests/buildingtable/workbooks/tegundir: the filled-in
workbook of make-workbooks.py with one cell that is not what its column means (or one
sheet renamed), written by openpyxl and then opened and saved by LibreOffice Calc
(en-US, headless), as a user's file reaches the import. The tests read only the
committed files; run this again (with both programs installed) to make them anew:

    tests/buildingtable/workbooks/make-kinds.py [NAME ...]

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
  haed-bil.xlsx        Hæðir!A8, the floor number, " 01": a blank before the key.
  sameign-bil.xlsx     Sameign_sumra!B7, the space number, "0102 ": a blank after it.
  rymi-nbsp.xlsx       Samantekt!B7, the space number, "01" U+00A0 "01": a no-break
                       blank inside it.
  haed-linubil.xlsx    Hæðir!A8, the floor number, "1" and a line feed (Alt+Enter).
  dags-null.xlsx       Forsíða!E13, the table date, 0 under its date format.
  dags-tomur.xlsx      Forsíða!E13, the table date, a formula pointing at an empty cell
                       (computed 0).
  ath-aukastafir.xlsx  Athugasemdir!B7, the comment's line number, 1.5.
  sameign-037e.xlsx    Sameign_sumra!B7, the space number, "0101" U+037E "02" (the Greek
                       question mark, ";" composed).
  texti-037e.xlsx      Sameign_sumra!C7, the space's usage, "Geymsla" U+037E "kjallari".
  bok.ods              the filled-in workbook saved by LibreOffice as .ods.

With names (haed-bil ...), only those workbooks are made.
"""
import importlib.util
import os
import shutil
import subprocess
import sys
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


def haed_bil(wb):
    wb["Hæðir"]["A8"] = " 01"


def sameign_bil(wb):
    wb["Sameign_sumra"]["B7"] = "0102 "


def rymi_nbsp(wb):
    wb["Samantekt"]["B7"] = "01\u00a001"


def haed_linubil(wb):
    wb["Hæðir"]["A8"] = "1\n"


def dags_null(wb):
    wb["Forsíða"]["E13"] = 0
    wb["Forsíða"]["E13"].number_format = "mm-dd-yy"


def dags_tomur(wb):
    wb["Forsíða"]["E13"] = "=H40"
    wb["Forsíða"]["E13"].number_format = "mm-dd-yy"


def ath_aukastafir(wb):
    wb["Athugasemdir"]["B7"] = 1.5


def sameign_037e(wb):
    wb["Sameign_sumra"]["B7"] = "0101\u037e02"


def texti_037e(wb):
    wb["Sameign_sumra"]["C7"] = "Geymsla\u037ekjallari"


CASES = {
    "villa-deiling": villa_deiling,
    "villa-na": villa_na,
    "sanngildi": sanngildi,
    "hlutur-texti": hlutur_texti,
    "haed-kjallari": haed_kjallari,
    "hlutfallssnid": hlutfallssnid,
    "rymi-tala": rymi_tala,
    "blad-endurnefnt": blad_endurnefnt,
    "haed-bil": haed_bil,
    "sameign-bil": sameign_bil,
    "rymi-nbsp": rymi_nbsp,
    "haed-linubil": haed_linubil,
    "dags-null": dags_null,
    "dags-tomur": dags_tomur,
    "ath-aukastafir": ath_aukastafir,
    "sameign-037e": sameign_037e,
    "texti-037e": texti_037e,
}


def main():
    names = sys.argv[1:]
    unknown = [n for n in names if n not in CASES and n != "bok"]
    if unknown:
        sys.exit("no such workbook: " + ", ".join(unknown))
    os.makedirs(OUT, exist_ok=True)
    work = tempfile.mkdtemp()
    profile = os.path.join(work, "profile")
    try:
        for name, change in CASES.items():
            if names and name not in names:
                continue
            wb = mw.filled_workbook()
            change(wb)
            source = os.path.join(work, name + ".xlsx")
            wb.save(source)
            out = mw.libreoffice(source, os.path.join(work, "out"), "xlsx:Calc MS Excel 2007 XML", profile)
            shutil.copy(out, os.path.join(OUT, name + ".xlsx"))
        if not names or "bok" in names:
            source = os.path.join(work, "bok.xlsx")
            mw.filled_workbook().save(source)
            out = mw.libreoffice(source, os.path.join(work, "out"), "ods", profile)
            shutil.copy(out, os.path.join(OUT, "bok.ods"))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
