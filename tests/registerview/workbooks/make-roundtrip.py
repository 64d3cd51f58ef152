#!/usr/bin/python3
"""Makes the workbooks of the register view's round trip from what its export writes
(RegisterViewRoundTrip.DISABLED_WritesTheExport, into a template of General cells),
opened and saved by LibreOffice Calc (en-US, headless) as a user saves it. The tests
read only the files committed beside this script; run it again (with LibreOffice
installed and the tests built) to make them anew:

    tests/registerview/workbooks/make-roundtrip.py [BUILD_DIR]

    apt-get install -y --no-install-recommends libreoffice-calc-nogui

The files:
  skra-endurvistud.xlsx  the export opened and saved as it is.
  skra-slegid.xlsx       the export with the first space number (Einingar!B8) typed
                         over as 0101, which the program keeps as the number 101.
  hringferd/STATE-EXPORT-TEMPLATE.xlsx
                         every register state of the round trip through both exports
                         and every template (WorkbookRoundTrip.DISABLED_WritesTheExports),
                         each opened and saved as it is.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
from testwrites import run_writer  # noqa: E402


def libreoffice(source, target_dir, target_format, profile):
    env = dict(os.environ, LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8")
    subprocess.run(
        ["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--convert-to", target_format,
         "--outdir", target_dir, source],
        check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    name = os.path.splitext(os.path.basename(source))[0] + "." + target_format.split(":")[0]
    return os.path.join(target_dir, name)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    work = tempfile.mkdtemp()
    profile = os.path.join(work, "profile")
    xlsx = "xlsx:Calc MS Excel 2007 XML"
    try:
        exports = os.path.join(work, "hringferd")
        os.makedirs(exports)
        run_writer(build, "registerview", "WorkbookRoundTrip.DISABLED_WritesTheExports", "KORVALL_ROUNDTRIP_EXPORTS",
                   exports)
        saved = os.path.join(HERE, "hringferd")
        shutil.rmtree(saved, ignore_errors=True)
        os.makedirs(saved)
        for name in sorted(os.listdir(exports)):
            out = libreoffice(os.path.join(exports, name), os.path.join(work, "hringferd-out"), xlsx, profile)
            shutil.copy(out, os.path.join(saved, name))

        export = run_writer(build, "registerview", "RegisterViewRoundTrip.DISABLED_WritesTheExport",
                            "KORVALL_ROUNDTRIP_EXPORT", os.path.join(work, "skra.xlsx"))
        out = libreoffice(export, os.path.join(work, "out"), xlsx, profile)
        shutil.copy(out, os.path.join(HERE, "skra-endurvistud.xlsx"))

        flat = libreoffice(export, os.path.join(work, "fods"), "fods", profile)
        with open(flat, encoding="utf-8") as f:
            doc = f.read()
        sheet = doc.index('<table:table table:name="Einingar"')
        typed, n = re.subn(r'<table:table-cell office:value-type="string" calcext:value-type="string">'
                           r'(\s*)<text:p>0101</text:p>',
                           r'<table:table-cell office:value-type="float" office:value="101" '
                           r'calcext:value-type="float">\1<text:p>101</text:p>',
                           doc[sheet:], count=1)
        assert n == 1, "the space number was not found"
        with open(flat, "w", encoding="utf-8") as f:
            f.write(doc[:sheet] + typed)
        out = libreoffice(flat, os.path.join(work, "out"), xlsx, profile)
        shutil.copy(out, os.path.join(HERE, "skra-slegid.xlsx"))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
