#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (fuzz/corpus/TARGET/seed-*) and dictionaries
(fuzz/TARGET.dict) from the real content. Run it again after the content changes; the
regression cases (regress-*) are left alone."""
import glob
import json
import os
import re

FUZZ = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(FUZZ)
CONTENT = os.path.join(ROOT, "content")
KINDS = ["rooms/", "templates/", "scenes/", "animations/", "audio/"]  # as fuzz_content.cpp reads the first byte


def content_files():
    files = {}
    for path in sorted(glob.glob(os.path.join(CONTENT, "**", "*.json"), recursive=True)):
        rel = os.path.relpath(path, CONTENT).replace(os.sep, "/")
        with open(path, "rb") as f:
            files[rel] = f.read()
    return files


def keys_of(value, out):
    if isinstance(value, dict):
        for k, v in value.items():
            out.add(k)
            keys_of(v, out)
    elif isinstance(value, list):
        for v in value:
            keys_of(v, out)


def strings_of(value, out):
    if isinstance(value, str):
        out.add(value)
    elif isinstance(value, dict):
        for v in value.values():
            strings_of(v, out)
    elif isinstance(value, list):
        for v in value:
            strings_of(v, out)


def spread(items, n):
    """n items spread evenly over the list (all of them when it is shorter)."""
    if len(items) <= n:
        return list(items)
    return [items[i * len(items) // n] for i in range(n)]


def dict_entry(word):
    b = word.encode() if isinstance(word, str) else word
    esc = "".join(chr(c) if 0x20 <= c < 0x7f and c not in (0x22, 0x5c) else f"\\x{c:02x}" for c in b)
    return f'"{esc}"\n'


def write_dict(target, words, comment):
    with open(os.path.join(FUZZ, f"{target}.dict"), "w") as f:
        f.write(f"# {comment}\n# Written by fuzz/make_seeds.py.\n")
        for w in sorted(set(words)):
            if 0 < len(w.encode() if isinstance(w, str) else w) <= 64:
                f.write(dict_entry(w))


def write_corpus(target, seeds):
    d = os.path.join(FUZZ, "corpus", target)
    os.makedirs(d, exist_ok=True)
    for old in glob.glob(os.path.join(d, "seed-*")):
        os.remove(old)
    for name, data in seeds:
        safe = re.sub(r"[^A-Za-z0-9_.-]+", "_", name)
        with open(os.path.join(d, f"seed-{safe}"), "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode())


def main():
    files = content_files()
    parsed = {p: json.loads(t) for p, t in files.items()}
    keys = set()
    for v in parsed.values():
        keys_of(v, keys)
    small = {p: t for p, t in files.items() if len(t) <= 12000}

    # JSON reader: files of every folder, and the shapes of the grammar.
    by_folder = {}
    for p in sorted(small):
        by_folder.setdefault(p.split("/")[0], []).append(p)
    seeds = []
    for folder, paths in by_folder.items():
        seeds += [(p, small[p]) for p in spread(paths, 6)]
    seeds += [("grammar", b'{"a": [1, -2.5e3, true, false, null, "\\u00e9\\n\\"x\\""], "b": {}}')]
    write_corpus("json", seeds)
    json_words = [f'"{k}"' for k in keys] + ['{', '}', '[', ']', ':', ',', 'true', 'false', 'null', '"',
                                             '\\u', '\\"', 'e+', 'E-', '-0', '1e308', '\\ud800']
    write_dict("json", json_words, "The JSON reader: the content's keys (quoted) and the grammar's tokens.")

    # A content file through the loader and the check: kind byte, file byte, the text.
    seeds = []
    for k, folder in enumerate(KINDS):
        paths = [p for p in sorted(files) if p.startswith(folder) and (k != 4 or p.count("/") == 1)]
        picks = spread(list(range(len(paths))), {0: 14, 1: 16, 2: 10, 3: 8, 4: 2}[k])
        for i in picks:
            if len(files[paths[i]]) <= 60000:
                seeds.append((paths[i], bytes([k, i % 256]) + files[paths[i]]))
    write_corpus("content", seeds)
    strings = set()
    for p, v in parsed.items():
        if not p.startswith(("text/", "sprites/")):
            strings_of(v, strings)
    content_words = [f'"{k}"' for k in keys] + [f'"{s}"' for s in strings if len(s) <= 40 and "\n" not in s]
    content_words += ['{', '}', '[', ']', 'null', 'true', 'false', '1e39', '-1', '0.0', '4294967296',
                      '9223372036854775808']
    write_dict("content", content_words, "A content file: the content's keys and names (quoted), numbers at the edges.")

    # The tile-map reader: the rooms' maps, one row a line.
    maps = []
    for p in sorted(parsed):
        if not p.startswith("rooms/"):
            continue
        found = []

        def walk(o):
            if isinstance(o, dict):
                if o.get("type") == "TileMap" and isinstance(o.get("fields", {}).get("rows"), list):
                    found.append(o["fields"]["rows"])
                elif isinstance(o.get("rows"), list) and all(isinstance(r, str) for r in o["rows"]):
                    found.append(o["rows"])
                for v in o.values():
                    walk(v)
            elif isinstance(o, list):
                for v in o:
                    walk(v)
        walk(parsed[p])
        maps += [(p, "\n".join(r) + "\n") for r in found]
    write_corpus("tile_map", spread(maps, 24) + [("tiny", ".#=\n-H^\n")])
    write_dict("tile_map", [".", "#", "=", "-", "H", "^", "\n", "#" * 32, "." * 32, "#" + "." * 30 + "#"],
               "Tile maps: the legend's symbols and whole rows.")

    # The input-script reader.
    readme = open(os.path.join(ROOT, "README.md")).read()
    example = re.search(r"### Input scripts\n\n.*?```\n(.*?)```", readme, re.S).group(1)
    seeds = [("readme", example),
             ("keys", "1 press <Keyboard>/d\n30 press <Keyboard>/space\n32 release <Keyboard>/space\n"
                      "61 release <Keyboard>/d\n70 press <Keyboard>/escape\n72 release <Keyboard>/escape\n"),
             ("pad", "1 pad connected\n2 press <Gamepad>/buttonSouth\n3 value <Gamepad>/leftStick/x -0.5\n"
                     "5 press <XInputController>/start\n6 press <DualShockGamepad>/dpad/up\n9 pad disconnected\n"),
             ("touch", "1 touch down 0.1 0.2\n2 touch move 0.2 0.2\n3 touch down 0.9 0.1 4\n4 touch up 0.9 0.1 4\n"
                       "5 touch up 0.2 0.2\n6 window focusLost\n7 window focusGained\n")]
    for sh in sorted(glob.glob(os.path.join(ROOT, "tests", "e2e", "*.sh"))):
        for i, m in enumerate(re.finditer(r"<<'?EOF'?\n(.*?)\nEOF", open(sh).read(), re.S)):
            if re.match(r"\s*\d+\s+\w+", m.group(1)):
                seeds.append((f"{os.path.basename(sh)}-{i}", m.group(1) + "\n"))
    write_corpus("input_script", seeds)
    controls = set(re.findall(r"<(?:Keyboard|Gamepad|XInputController|DualShockGamepad)>/[A-Za-z0-9/]+", readme))
    controls |= {"<Keyboard>/escape", "<Keyboard>/tab", "<Keyboard>/enter", "<Keyboard>/leftShift",
                 "<Gamepad>/start", "<Gamepad>/select", "<Gamepad>/leftStick/y", "<Gamepad>/rightTrigger"}
    write_dict("input_script", sorted(controls) + ["press", "release", "value", "window", "focusLost", "focusGained",
                                                    "pad", "connected", "disconnected", "touch", "down", "move",
                                                    "up", "#", "\n", " ", "\t", "1e9", "-1", "0.5", "99",
                                                    "18446744073709551615"],
               "Input scripts: actions, controls, words and numbers.")

    # The settings file.
    settings_keys = ["musicVolume", "effectsVolume", "language", "screenShake", "screenFlash", "softwareGl",
                     "fullScreen", "resolutionIndex", "qualityLevel", "bindings"]
    seeds = [("typical", '{\n  "effectsVolume": 0.8,\n  "language": 1,\n  "musicVolume": 0.5,\n'
                         '  "screenFlash": 1,\n  "screenShake": 2,\n  "bindings": "{\\"jump\\": \\"<Keyboard>/k\\"}"\n}\n'),
             ("empty", "{}\n"),
             ("gl", '{"softwareGl": "card0:1234", "fullScreen": 0}\n'),
             ("corrupt", '{"musicVolume": 0.5,'),
             ("mixed", '{"a": null, "b": [1], "c": {"d": 2}, "e": "text", "f": -0.0}\n')]
    write_corpus("settings", seeds)
    write_dict("settings", [f'"{k}"' for k in settings_keys] + ['{', '}', ':', ',', '"', '0.5', '1', '-1', 'null',
                                                                  '\\u', '\\"'],
               "The settings file: its keys and the JSON tokens.")

    # The command line: arguments separated by NUL bytes.
    flags = re.findall(r"`(--[a-z-]+)", readme)
    seeds = [("level", "--headless\0--scene\0" "2\0--seed\0" "1\0--frames\0" "1"),
             ("files", "--input\0script.txt\0--dump-state\0state.json\0--screenshot\0x.png\0--content\0content"),
             ("check", "--check-content"),
             ("soak", "--headless\0--soak-stats\0" "600\0--frames\0" "6000\0--all-rooms-live\0--arena"),
             ("help", "--help")]
    write_corpus("command_line", seeds)
    write_dict("command_line", sorted(set(flags)) + ["-h", "\0", "0", "-1", "99", "18446744073709551616", "x"],
               "The command line: the flags, the separator and numbers.")


if __name__ == "__main__":
    main()
