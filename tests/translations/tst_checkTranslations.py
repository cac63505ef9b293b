#!/usr/bin/env python3
"""The check of the translations fails on each kind of fault, and passes a finished file.

tst_checkTranslations.py LUPDATE
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

CODE = """#include <QObject>
class Door : public QObject {
    Q_OBJECT
    void texts() {
        tr("Open");
        tr("%n keys", nullptr, 2);
    }
};
"""

HEAD = '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="de">\n<context>\n' \
       '    <name>Door</name>\n'
TAIL = '</context>\n</TS>\n'
OPEN = '    <message>\n        <source>Open</source>\n        <translation>Öffnen</translation>\n    </message>\n'
KEYS = '    <message numerus="yes">\n        <source>%n keys</source>\n        <translation>\n' \
       '            <numerusform>%n Schlüssel</numerusform>\n            <numerusform>%n Schlüssel</numerusform>\n' \
       '        </translation>\n    </message>\n'

# name, the file, whether the check passes, a piece of what it says
ROWS = [
    ("finished", HEAD + OPEN + KEYS + TAIL, True, "every translation is finished"),
    ("a text of the code missing", HEAD + OPEN + TAIL, False, "unfinished: Door: '%n keys'"),
    ("one not translated yet", HEAD + OPEN.replace("<translation>Öffnen", '<translation type="unfinished">')
     + KEYS + TAIL, False, "unfinished: Door: 'Open'"),
    ("a text the code no longer has", HEAD + OPEN + KEYS
     + '    <message>\n        <source>Close</source>\n        <translation>Schließen</translation>\n'
       '    </message>\n' + TAIL, False, "vanished: Door: 'Close'"),
    ("a plural form left empty", HEAD + OPEN + KEYS.replace("<numerusform>%n Schlüssel</numerusform>\n"
     "        </translation>", "<numerusform></numerusform>\n        </translation>") + TAIL, False,
     "translated as nothing: Door: '%n keys'"),
]


def main(lupdate):
    failed = 0
    for name, ts, passes, says in ROWS:
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "translations"))
            os.makedirs(os.path.join(root, "src"))
            with open(os.path.join(root, "src", "door.cpp"), "w") as code:
                code.write(CODE)
            with open(os.path.join(root, "translations", "door_de.ts"), "w", encoding="utf-8") as file:
                file.write(ts)
            run = subprocess.run([sys.executable, os.path.join(HERE, "checkTranslations.py"), lupdate, root,
                                  "door:de:src", "--", "-locations", "none"], capture_output=True, text=True)
            ok = (run.returncode == 0) == passes and says in run.stdout
            print(f"{'PASS' if ok else 'FAIL'}: {name}")
            if not ok:
                print(run.stdout + run.stderr)
                failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
