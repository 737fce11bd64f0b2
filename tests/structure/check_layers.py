#!/usr/bin/env python3
"""Layers point down: a file of the plug-in includes files of its own layer or of layers below it.

    check_layers.py SOURCE_DIR    checks the tree and prints every include that points up
    check_layers.py --self-test   checks that the checker finds a planted upward include

A file belongs to the layer of the longest pattern below that matches its path (relative to
plugin/ or interface/), so that a shared helper kept in a window's folder can be named on its own.
pvrsim (sim/) sees the plug-in only through the host interface.
"""
import fnmatch
import os
import re
import sys
import tempfile

# From the top down: who may call whom.
LAYERS = [
    ("spine", "start-up, events, key dispatch, routines and idle work: they call the windows", [
        "core/main.cpp", "core/entry.h", "core/events.*", "core/key_handler.*", "core/idle.*",
        "core/routines.*", "core/surf.*",
    ]),
    ("windows", "what the user sees and keys; a window may open another", [
        "timerlist/*", "edit/*", "epg/*", "files/*",
        "config/config_menu*", "config/config_credits.cpp", "config/config_time_edit.cpp",
    ]),
    ("shared", "what the windows share: log switches, timer rows, run-time state, services, key codes, "
               "configuration, texts, guide descriptions, remote-unit tables", [
        "core/*", "config/*", "epg/genre.*", "files/remote_units*", "files/text_timer*",
        "files/html_decode.*",
        "files/timer_file.*",
    ]),
    ("support", "the bottom library: firmware records, time, fonts, folders, encodings, the log's writer", [
        "support/*",
    ]),
    ("host", "the host interface the plug-in and pvrsim share", ["host/*"]),
]

# Includes that point up on purpose, each with its reason.
EXCEPTIONS = [
    ("config/config.cpp", "timerlist/layouts.h",
     "committing the menu's settings loads the custom layout at once, as the list will draw with it"),
    ("config/language.cpp", "config/config_menu.h",
     "while the configuration menu is open, the texts follow its working copy of the language"),
]

PLUGIN_FOLDERS = ("core", "config", "edit", "epg", "files", "support", "timerlist")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = (".cpp", ".h", ".inc", ".c")


def layer_of(path):
    """(rank, name) of a path relative to plugin/ or interface/; rank 0 is the top."""
    best = None
    for rank, (name, _, patterns) in enumerate(LAYERS):
        for pattern in patterns:
            if fnmatch.fnmatchcase(path, pattern) and (best is None or len(pattern) > best[0]):
                best = (len(pattern), rank, name)
    return None if best is None else best[1:]


def source_files(root):
    for dirpath, _, names in os.walk(root):
        for name in sorted(names):
            if name.endswith(SOURCES):
                yield os.path.join(dirpath, name)


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


def check(source_dir):
    """Every violation as a line of text."""
    problems = []
    roots = [os.path.join(source_dir, "plugin"), os.path.join(source_dir, "interface")]
    for root in roots:
        for path in source_files(root):
            name = os.path.relpath(path, root)
            own = layer_of(name)
            if own is None:
                problems.append(f"{os.path.relpath(path, source_dir)}: in no layer; add it to LAYERS")
                continue
            for number, target in includes(path):
                if not any(os.path.exists(os.path.join(r, target)) for r in roots):
                    if not os.path.exists(os.path.join(os.path.dirname(path), target)):
                        problems.append(f"{os.path.relpath(path, source_dir)}:{number}: \"{target}\" not found")
                    continue
                other = layer_of(target)
                if other is None or other[0] >= own[0] or (name, target) in ((a, b) for a, b, _ in EXCEPTIONS):
                    continue
                problems.append(f"{os.path.relpath(path, source_dir)}:{number}: {own[1]} includes "
                                f"\"{target}\" of the {other[1]} above it")
    sim = os.path.join(source_dir, "sim")
    for path in source_files(sim):
        for number, target in includes(path):
            if target.split("/")[0] in PLUGIN_FOLDERS:
                problems.append(f"{os.path.relpath(path, source_dir)}:{number}: pvrsim includes the "
                                f"plug-in's \"{target}\"; it sees only host/")
    return problems


def self_test():
    with tempfile.TemporaryDirectory() as d:
        files = {
            "plugin/support/a.cpp": '#include "support/b.h"\n#include "host/tap.h"\n',
            "plugin/support/b.h": '#include "core/log.h"\n',
            "plugin/core/log.h": "",
            "plugin/core/main.cpp": '#include "edit/w.h"\n',
            "plugin/edit/w.h": '#include "core/idle.h"\n',
            "plugin/core/idle.h": "",
            "interface/host/tap.h": "",
            "sim/lib/x.cpp": '#include "host/tap.h"\n#include "core/log.h"\n',
        }
        for name, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(d, name)), exist_ok=True)
            with open(os.path.join(d, name), "w") as f:
                f.write(text)
        found = check(d)
        expected = [
            'plugin/edit/w.h:1: windows includes "core/idle.h" of the spine above it',
            'plugin/support/b.h:1: support includes "core/log.h" of the shared above it',
            'sim/lib/x.cpp:2: pvrsim includes the plug-in\'s "core/log.h"; it sees only host/',
        ]
        if sorted(found) != expected:
            print("self-test: expected", expected, "found", found)
            return 1
    print("self-test: upward includes are found")
    return 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    problems = check(sys.argv[1])
    for line in problems:
        print(line)
    if problems:
        print(f"{len(problems)} include(s) break the layers (see LAYERS and EXCEPTIONS in {sys.argv[0]})")
        return 1
    print("layers: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
