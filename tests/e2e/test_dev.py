"""The developer script `dev`: each verb configures the build it asks for. CMake keeps a value in its cache, so
a verb that configured build/default without the window once took the window and its tests from every later
`./dev run` and `./dev test`. Runs `dev` in a scratch folder with stand-ins for cmake, ctest and the apps,
which record what they were asked."""
import argparse
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

DEV = None

RECORDER = """#!/bin/sh
printf '%s\\n' "$(basename "$0") $*" >> "$DEV_CALLS"
"""


def make_executable(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IEXEC | stat.S_IXGRP | stat.S_IXOTH)


class DevVerbs(unittest.TestCase):
    def run_verb(self, *args):
        """The cmake calls of `dev ARGS`, one list of words each."""
        with tempfile.TemporaryDirectory() as root:
            shutil.copy(DEV, os.path.join(root, "dev"))
            bin_dir = os.path.join(root, "stand-ins")
            for tool in ["cmake", "ctest", "apt-get", "sudo"]:
                make_executable(os.path.join(bin_dir, tool), RECORDER)
            # Every package counts as installed.
            make_executable(os.path.join(bin_dir, "dpkg-query"), "#!/bin/sh\nprintf 'install ok installed'\n")
            for app in ["build/default/apps/desktop/quivanta", "build/default/apps/cli/quivanta-cli",
                        "build/console/apps/cli/quivanta-cli", "build/default/bench/quivanta_bench"]:
                make_executable(os.path.join(root, app), RECORDER)
            make_executable(os.path.join(bin_dir, "python3"), RECORDER)
            calls = os.path.join(root, "calls")
            env = {**os.environ, "PATH": bin_dir + os.pathsep + os.environ["PATH"], "DEV_CALLS": calls}
            proc = subprocess.run([os.path.join(root, "dev"), *args], env=env, capture_output=True, text=True,
                                  timeout=60, stdin=subprocess.DEVNULL)
            self.assertEqual(proc.returncode, 0, proc.stderr)
            with open(calls) as f:
                lines = [line.split() for line in f]
            return [words[1:] for words in lines if words[0] == "cmake"]

    @staticmethod
    def configures_default(words):
        """Whether a cmake call configures build/default (the default preset without a folder of its own)."""
        return "--preset" in words and "--build" not in words and "-B" not in words and \
            words[words.index("--preset") + 1] == "default"

    def test_the_console_verb_leaves_the_full_build_alone(self):
        calls = self.run_verb("play")
        self.assertFalse([c for c in calls if self.configures_default(c)], calls)
        self.assertTrue([c for c in calls if "-B" in c and c[c.index("-B") + 1] == "build/console"], calls)

    def test_every_verb_on_the_full_build_asks_for_the_window(self):
        for verb in [["run"], ["test"], ["sim"], ["fit"], ["bench"]]:
            calls = [c for c in self.run_verb(*verb) if self.configures_default(c)]
            self.assertTrue(calls, verb)
            for c in calls:
                self.assertIn("-DQV_BUILD_DESKTOP=ON", c, verb)

    def test_the_sanitizer_builds_say_which_they_are(self):
        asan = [c for c in self.run_verb("asan") if "--preset" in c and "--build" not in c]
        self.assertTrue(asan and all("-DQV_BUILD_DESKTOP=ON" in c for c in asan), asan)
        tsan = [c for c in self.run_verb("tsan") if "--preset" in c and "--build" not in c]
        self.assertTrue(tsan and all("-DQV_BUILD_DESKTOP=OFF" in c for c in tsan), tsan)


def main():
    global DEV
    parser = argparse.ArgumentParser()
    parser.add_argument("--dev", required=True)
    args, rest = parser.parse_known_args()
    DEV = args.dev
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
