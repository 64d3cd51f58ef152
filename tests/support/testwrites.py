"""What the fixture scripts ask of the built tests: a disabled test run on its own,
writing its files where an environment variable names, as the scripts then open and
save them in a spreadsheet program."""
import os
import subprocess


def run_writer(build, folder, test, variable, target):
    """Runs the disabled test (e.g. "RegisterViewRoundTrip.DISABLED_WritesTheExport") of
    tests/<folder>/tests_<folder> in build, offscreen, with variable naming target."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", **{variable: target})
    subprocess.run([os.path.join(build, "tests", folder, "tests_" + folder),
                    "--gtest_also_run_disabled_tests", "--gtest_filter=" + test],
                   check=True, env=env, stdout=subprocess.DEVNULL)
    return target
