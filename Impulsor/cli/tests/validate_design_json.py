#!/usr/bin/env python3
"""Validates the members "design", "check", "build" and "tests" of impulsor-cli's JSON against
impulsor-design.schema.json ("check", "build" and "tests" against its $defs/check,
$defs/buildSheet and $defs/tests).

Runs a few hundred generated command lines (inputs set, now and then an odd text, automatic
selection, spins, sizes, supply and transistor, winding order) on the shipped series, each with
--format json, and checks every "design" and "check" member against the schema (draft 2020-12):
"design" and then "check" are the last members, and the check's verdict is the worst of its
items' and null exactly when every item is.

    validate_design_json.py IMPULSOR_CLI DATA_DIR SCHEMA [COUNT]

Exit status 0 when every output is valid, 1 otherwise (each failure is printed).
"""
import json
import random
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

try:
    import jsonschema
except ImportError:
    sys.exit("validate_design_json.py needs python3-jsonschema (tools/install-deps.sh installs it)")


def number(value):
    return "%.4g" % value


def random_command(rng, series):
    args = []

    def put(key, value):
        args.extend(["--set", f"{key}={value}"])

    chosen = "KVZN-TH cores"
    if rng.random() < 0.8:
        chosen = rng.choice(series)
        args.extend(["--series", chosen])
    ac = rng.random() < 0.3
    if ac:
        args.extend(["--supply", "ac"])
    bipolar = rng.random() < 0.3
    if bipolar:
        args.extend(["--transistor", "bipolar"])
    if ac:
        put("Umin", number(rng.uniform(85, 200)))
        put("Unom", number(rng.uniform(200, 240)))
        put("Umax", number(rng.uniform(240, 265)))
    elif rng.random() < 0.8:
        umin = rng.uniform(9, 400)
        put("Umin", number(umin))
        put("Unom", number(umin * rng.uniform(1, 1.5)))
        put("Umax", number(umin * rng.uniform(1.5, 2)))
    if rng.random() < 0.7:
        put("F", number(rng.uniform(20, 400)))
    if rng.random() < 0.5:
        put("Umirror", number(rng.uniform(20, 200)))
    if rng.random() < 0.3:
        put("Utrmax", number(rng.uniform(100, 900)))
    if bipolar:
        if rng.random() < 0.5:
            put("Unas", number(rng.uniform(0.1, 2)).replace(".", ","))
    elif rng.random() < 0.5:
        put("Rds", number(rng.uniform(0.02, 4)))
    if rng.random() < 0.3:
        put("j", number(rng.uniform(3, 8)))
    if rng.random() < 0.3:
        put("ko", number(rng.uniform(0.2, 0.45)))
    if rng.random() < 0.3:
        put("Iccm", number(rng.uniform(0, 70)))
    if rng.random() < 0.3:
        put("stek", str(rng.randint(1, 3)))
    if rng.random() < 0.3:
        put("tamax", number(rng.uniform(20, 85)))
    put("U21", number(rng.uniform(3, 48)))
    put("I21", number(rng.uniform(0.1, 6)))
    if rng.random() < 0.4:
        put("U22", number(rng.uniform(3, 24)))
        put("I22", number(rng.uniform(0.05, 2)))
        put("Ud2", number(rng.uniform(0.3, 1)))
    if rng.random() < 0.2:
        put("U23", number(rng.uniform(3, 24)))
        put("I23", number(rng.uniform(0.05, 1)))
        put("Ud3", number(rng.uniform(0.3, 1)))
    if rng.random() < 0.1:
        # A text the computation refuses or reads oddly: the inputs show null or a far number.
        put(rng.choice(["F", "Umirror", "j", "ko", "U22", "I21", "tamax", "Racdc", "d11"]),
            rng.choice(["", "abc", "1e999", "0", "-5", "0,5", "12a"]))
    if rng.random() < 0.85:
        args.append("--auto")
    for _ in range(rng.randint(0, 5)):
        action = rng.randint(0, 9)
        if action == 0:
            args.extend(["--spin", f"1098:{rng.randint(-4, 4)}"])
        elif action == 1:
            args.extend(["--spin", f"{rng.randint(1099, 1102)}:{rng.randint(-2, 2)}"])
        elif action == 2:
            args.extend(["--spin", f"{1103 + 2 * rng.randint(0, 3)}:{rng.randint(-1, 2)}"])
        elif action == 3:
            args.append("--next")
        elif action == 4:
            args.append("--prev")
        elif action == 5:
            args.append("--recalc")
        elif action == 6:
            args.append("--optimize")
        elif action == 7:
            args.extend(["--order", str(rng.randint(0, 2))])
        elif action == 8:
            args.extend(["--supply", rng.choice(["dc", "ac"]), "--auto"])
        else:
            args.extend(["--core", chosen.split("-")[0] + str(rng.randint(180, 193))])
    return args


CHECK_ITEMS = ("proximity", "coreLoss", "temperature", "leakage", "copper", "insulation")
VERDICTS = ("ok", "attention", "fails")


def worst_verdict(check):
    verdicts = [check[item]["verdict"] for item in CHECK_ITEMS if check[item] is not None]
    return max(verdicts, key=VERDICTS.index) if verdicts else None


def main():
    cli, data, schema_path = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
    count = int(sys.argv[4]) if len(sys.argv) > 4 else 300
    schema = json.loads(schema_path.read_text(encoding="utf-8"))
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    check_schema = {key: schema[key] for key in ("$schema", "$id", "$defs")}
    check_schema["$ref"] = "#/$defs/check"
    check_validator = jsonschema.Draft202012Validator(check_schema)
    member_validators = {}
    for member, definition in (("build", "buildSheet"), ("tests", "tests")):
        member_schema = {key: schema[key] for key in ("$schema", "$id", "$defs")}
        member_schema["$ref"] = f"#/$defs/{definition}"
        member_validators[member] = jsonschema.Draft202012Validator(member_schema)

    helps = ("ReadMe.txt", "ReadMe.en.txt")
    series = sorted(p.stem for p in data.glob("*.txt") if p.name not in helps)
    rng = random.Random(20261214)
    failures = 0
    statuses = {}
    with tempfile.TemporaryDirectory(prefix="impulsor-schema-") as folder:
        for shipped in data.glob("*.txt"):
            shutil.copy(shipped, folder)
        commands = [[]] + [random_command(rng, series) for _ in range(count - 1)]
        for n, args in enumerate(commands):
            run = subprocess.run([cli, "--dir", folder, *args, "--format", "json"],
                                 capture_output=True, text=True, encoding="utf-8")
            if run.returncode != 0:
                print(f"case {n}: exit {run.returncode}: {run.stderr.strip()}\n  {args}")
                failures += 1
                continue
            report = json.loads(run.stdout)
            if list(report)[-4:] != ["design", "check", "build", "tests"]:
                print(f"case {n}: \"design\", \"check\", \"build\" and \"tests\" are not the last members\n  {args}")
                failures += 1
                continue
            design = report["design"]
            statuses[design["status"]] = statuses.get(design["status"], 0) + 1
            errors = sorted(validator.iter_errors(design), key=lambda e: list(e.path))
            for error in errors:
                where = "/".join(str(p) for p in error.path)
                print(f"case {n}: design/{where}: {error.message}\n  {args}")
            failures += bool(errors)
            check = report["check"]
            check_errors = sorted(check_validator.iter_errors(check), key=lambda e: list(e.path))
            for error in check_errors:
                where = "/".join(str(p) for p in error.path)
                print(f"case {n}: check/{where}: {error.message}\n  {args}")
            failures += bool(check_errors)
            if not check_errors and check["verdict"] != worst_verdict(check):
                print(f"case {n}: check verdict {check['verdict']} is not its items' worst\n  {args}")
                failures += 1
            for member, member_validator in member_validators.items():
                member_errors = sorted(member_validator.iter_errors(report[member]),
                                       key=lambda e: list(e.path))
                for error in member_errors:
                    where = "/".join(str(p) for p in error.path)
                    print(f"case {n}: {member}/{where}: {error.message}\n  {args}")
                failures += bool(member_errors)
            # A design the check fails is never one to build.
            if check["verdict"] == "fails" and report["build"]["verdict"] != "doNotBuild":
                print(f"case {n}: the check fails but the verdict is {report['build']['verdict']}\n  {args}")
                failures += 1
            if design["status"] != report["status"]:
                print(f"case {n}: design status {design['status']} != status {report['status']}")
                failures += 1
    print(f"{len(commands)} outputs validated, {failures} failed; statuses "
          + ", ".join(f"{k}: {v}" for k, v in sorted(statuses.items(), key=str)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
