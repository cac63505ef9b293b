#!/usr/bin/env python3
"""The shipped translations are finished and follow the code.

checkTranslations.py LUPDATE SOURCE_DIR PART:LANGUAGE:FOLDER[,FOLDER...] ... [-- LUPDATE OPTIONS]

Each PART_LANGUAGE.ts of SOURCE_DIR/translations is copied and brought up to date from its folders by lupdate,
as the target update_translations would. The check fails, naming the entries, when the copy then holds an
entry that is unfinished (a text of the code missing from the file, or one not translated yet), vanished or
obsolete (the file holds a text the code no longer has), or translated as nothing.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree


def problems(ts_path):
    found = []
    root = ElementTree.parse(ts_path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            kind = translation.get("type", "") if translation is not None else "missing"
            forms = [form.text or "" for form in translation.iter("numerusform")] if translation is not None else []
            text = "".join(forms) if forms else (translation.text or "") if translation is not None else ""
            if kind in ("unfinished", "vanished", "obsolete", "missing"):
                found.append(f"{kind}: {name}: {source!r}")
            elif not text or (forms and not all(forms)):
                found.append(f"translated as nothing: {name}: {source!r}")
    return found


def main(arguments):
    options = []
    if "--" in arguments:
        at = arguments.index("--")
        arguments, options = arguments[:at], arguments[at + 1:]
    lupdate, source_dir, parts = arguments[0], arguments[1], arguments[2:]
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        for part in parts:
            name, language, folders = part.split(":")
            shipped = os.path.join(source_dir, "translations", f"{name}_{language}.ts")
            if not os.path.exists(shipped):
                failures.append(f"{name}_{language}.ts: there is no such file")
                continue
            copy = os.path.join(scratch, f"{name}_{language}.ts")
            shutil.copyfile(shipped, copy)
            only = ["-pluralonly"] if language == "en" else []
            run = subprocess.run([lupdate, "-silent", *options, *only, "-target-language", language,
                                  *folders.split(","), "-ts", copy],
                                 cwd=source_dir, capture_output=True, text=True)
            if run.returncode != 0:
                failures.append(f"{name}_{language}.ts: lupdate failed: {run.stderr.strip()}")
                continue
            for problem in problems(copy):
                failures.append(f"{name}_{language}.ts: {problem}")
    for failure in failures:
        print(failure)
    if failures:
        print(f"{len(failures)} problems; bring the files up to date with the target update_translations and "
              "translate what it marks unfinished")
        return 1
    print("every translation is finished and follows the code")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
