#!/usr/bin/env python3
"""Tries to break the browser. README.md tells how."""

import argparse
import importlib
import shutil
import sys
import tempfile
from pathlib import Path

from phone import Failure
from unruly import Portal


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("program", type=Path, help="a build of tarno-drive")
    parser.add_argument("trial", choices=["monkey", "loads", "kills", "fulldisk"])
    parser.add_argument("count", type=int, help="of actions, page loads or kills")
    parser.add_argument("--seed", type=int, default=0)
    arguments = parser.parse_args()

    folder = Path(tempfile.mkdtemp(prefix="tarno-stress-"))
    try:
        with Portal() as portal:
            trial = importlib.import_module(arguments.trial)
            trial.run(arguments.program.resolve(), portal, folder, arguments.seed, arguments.count)
    except Failure as failure:
        sys.exit(f"{failure}\nthe phones' files are in {folder}")
    shutil.rmtree(folder)


if __name__ == "__main__":
    main()
