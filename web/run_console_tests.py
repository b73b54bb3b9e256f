"""Runs the console's end-to-end suites against another build of quivanta-cli (the browser build under node).

The console under node has no network: the tests that answer the country lookup over a loopback HTTP server
are left out, by name, and listed in the output; everything else must give the native build's answers.
"""
import argparse
import importlib.util
import pathlib
import sys
import unittest

E2E = pathlib.Path(__file__).resolve().parent.parent / "tests" / "e2e"
SUITES = ["test_console", "test_console_rewards", "test_console_boosters", "test_console_rooms",
          "test_console_roulette", "test_console_settings", "test_console_daily_gifts"]
# Tests that need the loopback geolocation server to answer.
NEEDS_NETWORK = {
    "test_a_first_start_in_germany_asks_then_loads_and_later_starts_skip_the_screen",
    "test_canada_online_within_five_seconds_loads_without_the_screen",
}


def tests_of(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from tests_of(item)
        else:
            yield item


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("suites", nargs="*", default=SUITES)
    args = parser.parse_args()
    sys.path.insert(0, str(E2E))
    everything = unittest.TestSuite()
    for name in args.suites:
        spec = importlib.util.spec_from_file_location(name, E2E / f"{name}.py")
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        module.CLI = args.cli
        for test in tests_of(unittest.defaultTestLoader.loadTestsFromModule(module)):
            if test._testMethodName in NEEDS_NETWORK:
                print(f"left out (needs the network): {name}.{test._testMethodName}")
                continue
            everything.addTest(test)
    result = unittest.TextTestRunner(verbosity=1).run(everything)
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
