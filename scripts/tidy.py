"""Runs clang-tidy on the sources of a compile database whose path matches a pattern, as many at once as there are cores to run on.

usage: tidy.py BUILD_FOLDER PATTERN

A file passes when clang-tidy reports nothing. A pass is remembered under the hash of the checks, the tool's version, the
compile command and the file's preprocessed text with its comments (which hold any NOLINT), both without the path of the
source tree, so that another copy of the same sources finds it: while none of them changes, the file is not checked
again. The memory lives in $GLOAMVALE_TIDY_CACHE, or else ~/.cache/gloamvale/tidy.
"""

import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

TIDY = "clang-tidy-16"


def preprocessing_command(entry):
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    command, skip = [], False
    for word in words:
        if skip:
            skip = False
        elif word == "-o":
            skip = True
        elif word != "-c":
            command.append(word)
    return command + ["-E", "-C"]


def fingerprint(entry, salt, root):
    text = subprocess.run(preprocessing_command(entry), cwd=entry["directory"], capture_output=True, check=True).stdout
    digest = hashlib.sha256(salt)
    digest.update(json.dumps(entry, sort_keys=True).replace(root + os.sep, "").encode())
    digest.update(text.replace((root + os.sep).encode(), b""))
    return digest.hexdigest()


def check(entry, build, salt, cache, root):
    try:
        key = fingerprint(entry, salt, root)
    except subprocess.CalledProcessError as error:
        return entry["file"], False, error.stderr.decode(errors="replace")
    passed = os.path.join(cache, key)
    if os.path.exists(passed):
        return entry["file"], True, None
    result = subprocess.run([TIDY, "--quiet", "-p", build, entry["file"]], capture_output=True, text=True)
    report = "\n".join(
        line for line in (result.stdout + result.stderr).splitlines() if not re.fullmatch(r"\d+ warnings? generated\.", line)
    )
    ok = result.returncode == 0 and not report.strip()
    if ok:
        open(passed, "w").close()
    return entry["file"], ok, report


def main():
    build, pattern = sys.argv[1], sys.argv[2]
    root = os.getcwd()
    with open(os.path.join(build, "compile_commands.json")) as database:
        entries = [e for e in json.load(database) if re.search(pattern, os.path.relpath(e["file"], root))]
    if not entries:
        print(f"no source matches {pattern}", file=sys.stderr)
        return 1
    with open(".clang-tidy", "rb") as config:
        salt = config.read() + subprocess.run([TIDY, "--version"], capture_output=True, check=True).stdout
    cache = os.environ.get("GLOAMVALE_TIDY_CACHE") or os.path.expanduser("~/.cache/gloamvale/tidy")
    os.makedirs(cache, exist_ok=True)

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
        for path, ok, report in pool.map(lambda e: check(e, build, salt, cache, root), entries):
            if not ok:
                failed += 1
                print(f"{os.path.relpath(path, root)}:\n{report}", flush=True)
    print(f"clang-tidy: {len(entries) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
