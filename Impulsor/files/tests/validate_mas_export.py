#!/usr/bin/env python3
"""Validates the MAS documents impulsor-cli writes (--mas FILE.json) against our schema of the
members written, Impulsor/files/mas/mas-subset.schema.json (JSON Schema draft 2020-12, from the
format's own schema files; see its $comment).

Designs: the program's start (its optimization), the refined design, a 150 W and a three-output
mains converter, a design whose core empties before the period ends, every shipped series'
automatic design, a bipolar switch, and the same in English (the document is data and does not
change with the language). Also: a design that stopped writes nothing and says why, and no point
of a sweep writes a document. Fetches nothing; runs on a copy of the data folder.

    validate_mas_export.py IMPULSOR_CLI DATA_DIR SCHEMA

Exit status 0 when every document is valid, 1 otherwise (each failure is printed).
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

try:
    import jsonschema
except ImportError:
    sys.exit("validate_mas_export.py needs python3-jsonschema (tools/install-deps.sh installs it)")

MAINS_150W = ["--supply", "ac", "--set", "F=80", "--set", "Umin=200", "--set", "Unom=230",
              "--set", "Umax=253", "--set", "Umirror=120", "--set", "Utrmax=650", "--set",
              "Rds=0.5", "--set", "U21=48", "--set", "I21=3.1", "--set", "Ud1=0.8"]
MAINS_THREE_OUTPUTS = ["--supply", "ac", "--set", "F=80", "--set", "Umin=200", "--set",
                       "Unom=230", "--set", "Umax=253", "--set", "Utrmax=650", "--set", "Rds=0.5",
                       "--set", "U21=24", "--set", "I21=2", "--set", "U22=12", "--set", "I22=1.5",
                       "--set", "U23=5", "--set", "I23=2", "--set", "Ud1=0.8", "--set", "Ud2=0.6",
                       "--set", "Ud3=0.5"]


def designs(series):
    yield "default", []
    yield "default refined", ["--refine"]
    yield "mains 150 W", MAINS_150W + ["--refine"]
    yield "mains, three outputs", MAINS_THREE_OUTPUTS + ["--refine"]
    yield "discontinuous", ["--set", "Iccm=0", "--auto"]
    yield "bipolar switch", ["--transistor", "bipolar", "--set", "Unas=1", "--auto"]
    for name in series:
        yield name, ["--series", name, "--auto"]


def main():
    cli, data, schema_path = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
    schema = json.loads(schema_path.read_text(encoding="utf-8"))
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    series = sorted(p.stem for p in data.glob("*.txt")
                    if p.name not in ("ReadMe.txt", "ReadMe.en.txt"))
    failures = 0
    checked = 0
    with tempfile.TemporaryDirectory() as folder:
        for f in data.glob("*.txt"):
            shutil.copy(f, folder)
        for language in ("ru", "en"):
            environment = dict(os.environ, LANGUAGE=language)
            for index, (name, args) in enumerate(designs(series)):
                file = f"design-{language}-{index}.json"
                run = subprocess.run([cli, "--dir", folder] + args + ["--mas", file],
                                     capture_output=True, env=environment)
                if run.returncode != 0:
                    print(f"{name} ({language}): exit {run.returncode}: "
                          f"{run.stderr.decode('utf-8', 'replace')}")
                    failures += 1
                    continue
                raw = (Path(folder) / file).read_bytes()
                document = json.loads(raw.decode("utf-8"))
                errors = sorted(validator.iter_errors(document), key=lambda e: list(e.path))
                for error in errors[:5]:
                    where = "/".join(map(str, error.path))
                    print(f"{name} ({language}): {where}: {error.message[:200]}")
                failures += bool(errors)
                if language == "en":
                    russian = (Path(folder) / f"design-ru-{index}.json").read_bytes()
                    if raw != russian:
                        print(f"{name}: the English document differs from the Russian one")
                        failures += 1
                checked += 1
        # A design that stopped writes nothing and says why; no point of a sweep writes one.
        refused = subprocess.run([cli, "--dir", folder, "--set", "F=abc", "--auto", "--mas",
                                  "refused.json"], capture_output=True,
                                 env=dict(os.environ, LANGUAGE="ru"))
        if (refused.returncode != 1 or (Path(folder) / "refused.json").exists() or
                "Документ MAS не записан: расчет не завершен" not in refused.stderr.decode()):
            print(f"a design that stopped: exit {refused.returncode}, {refused.stderr.decode()}")
            failures += 1
        sweep = subprocess.run([cli, "--dir", folder, "--sweep", "F=80:100:20", "--then", "--mas",
                                "sweep.json"], capture_output=True)
        if sweep.returncode != 2 or b"cannot run at every point of a sweep" not in sweep.stderr:
            print(f"--mas at every point of a sweep: exit {sweep.returncode}")
            failures += 1
    print(f"{checked} documents checked, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
