#!/usr/bin/env python3
"""Tries to break the browser. README.md tells how."""

import argparse
import importlib
import shutil
import sys
import tempfile
from pathlib import Path

from phone import STRETCH_LIMIT, Failure
from unruly import Portal


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("program", type=Path, help="a build of tarno-drive")
    parser.add_argument("trial", choices=["monkey", "loads", "kills", "fulldisk"])
    parser.add_argument("count", type=int, help="of actions, page loads or kills")
    parser.add_argument("--seed", type=int, default=0)
    parser.add_argument("--fail-on-stretch", action="store_true",
                        help=f"the random user fails at a stretch of more than {STRETCH_LIMIT} ms in which the program "
                             "takes no message, where it only prints them otherwise")
    parser.add_argument("--answer-limit", type=float,
                        help="seconds in which the random user expects each answer, where it measures the build's "
                             "pace on the deck of 58 MiB otherwise")
    arguments = parser.parse_args()
    options = {"fail_on_stretch": arguments.fail_on_stretch,
               "answer_limit": arguments.answer_limit} if arguments.trial == "monkey" else {}

    folder = Path(tempfile.mkdtemp(prefix="tarno-stress-"))
    try:
        with Portal() as portal:
            trial = importlib.import_module(arguments.trial)
            trial.run(arguments.program.resolve(), portal, folder, arguments.seed, arguments.count, **options)
    except Failure as failure:
        sys.exit(f"{failure}\nthe phones' files are in {folder}")
    shutil.rmtree(folder)


if __name__ == "__main__":
    main()
