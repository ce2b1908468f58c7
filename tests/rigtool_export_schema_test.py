#!/usr/bin/python3
"""Validates what rigtool export writes as JSON against its JSON Schema.

    rigtool_export_schema_test.py SCHEMA RIGTOOL

Makes an installation tree of varied setups in a temporary folder: random
bytes of every length from 0 to 200, IndyCar and NASCAR, compounds with
names and without, files of 4096 and 4097 bytes, a track long name and file
names in code page 437, a track without a long name and a setup outside
the tree; exports them all with RIGTOOL and validates the records with a
validator made for JSON Schema (draft 2020-12), after checking the schema
itself against the draft's meta-schema. Records changed in ways export never
writes them must fail to validate, so that the schema is seen to refuse
what it should. Exits 0 when all holds, 1 when not, and 77 (a skip) when
the validator is not installed (Debian python3-jsonschema, for Debian's
/usr/bin/python3).
"""

import copy
import json
import os
import random
import subprocess
import sys
import tempfile

try:
    import jsonschema
except ImportError:
    print("skipped: no JSON Schema validator (Debian python3-jsonschema)")
    sys.exit(77)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def make_tree(root):
    """Writes the setups under `root`; returns how many there are."""
    rng = random.Random(20261225)
    t = os.path.join(root, b"TRACKS", b"T")
    write(os.path.join(t, b"T.TXT"), b"FNAME Aut\x82dromo Jos\x82 \x9b\r\n")
    count = 0
    for length in range(201):
        data = bytearray(rng.getrandbits(8) for _ in range(length))
        if length % 3 == 0:
            # Compounds that have a name (IndyCar reads them at 0, 8, 16, 24).
            for tire in range(4):
                if 8 * tire + 1 < length:
                    data[8 * tire] = rng.randrange(4)
                    data[8 * tire + 1] = 0
        if length >= 128 and length % 5 == 0:
            data[124:128] = b"\xaa" * 4  # read as IndyCar
        if length % 7 == 0:
            name = b"N\x81rburgring qualifying \x82t\x82 %03d.STG" % length
        else:
            name = b"S%03d.STG" % length
        write(os.path.join(t, name), bytes(data))
        count += 1
    u = os.path.join(root, b"TRACKS", b"U")
    for name, length in ((b"EMPTY.STG", 0), (b"FULL.STG", 4096),
                         (b"LONG.STG", 4097)):
        write(os.path.join(u, name),
              bytes(rng.getrandbits(8) for _ in range(length)))
        count += 1
    write(os.path.join(root, b"loose.stg"), b"\xaa" * 128)
    return count + 1


def main():
    schema_path, rigtool = sys.argv[1], os.path.abspath(sys.argv[2])
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    validator_class = jsonschema.Draft202012Validator
    try:
        validator_class.check_schema(schema)
    except jsonschema.exceptions.SchemaError as error:
        print("FAIL: the schema is no valid draft 2020-12 schema:", error)
        return 1
    validator = validator_class(schema)

    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        root = os.fsencode(tmp)
        count = make_tree(root)
        run = subprocess.run([rigtool, "export", "T/ALL", "U/ALL", "loose"],
                             cwd=tmp, capture_output=True, check=False)
        if run.returncode != 0 or run.stderr:
            print("FAIL: rigtool export: status", run.returncode,
                  run.stderr.decode(errors="replace"))
            return 1
    records = json.loads(run.stdout)
    if len(records) != count:
        failures.append("%d records for %d setups" % (len(records), count))

    for error in validator.iter_errors(records):
        failures.append("%s: %s" % ("/".join(map(str, error.absolute_path)),
                                    error.message))

    # The tree holds what the schema tells apart: both simulations, names
    # and numbers of compounds, bytes carried and too many to carry.
    def having(test):
        return [r for r in records if test(r)]
    indycar = having(lambda r: r["sim"] == "indycar")
    nascar = having(lambda r: r["sim"] == "nascar")
    kinds = {
        "an IndyCar setup": indycar,
        "a NASCAR setup": nascar,
        "a named compound": having(
            lambda r: isinstance(r["fields"].get("rf_compound"), str)),
        "a compound's number": having(
            lambda r: isinstance(r["fields"].get("rf_compound"), int)),
        "a raw of null": having(lambda r: r["raw"] is None),
        "a setup outside the tree": having(lambda r: r["track"] == ""),
        "a code page 437 name": having(lambda r: "\u00fc" in r["setup"]),
    }
    for what, found in kinds.items():
        if not found:
            failures.append("the tree holds no %s" % what)

    # Records as export never writes them: each must fail.
    def changed(record, change):
        record = copy.deepcopy(record)
        change(record)
        return record
    if indycar and nascar:
        i, n = indycar[0], nascar[0]
        wrong = {
            "raw missing": changed(i, lambda r: r.pop("raw")),
            "raw in upper case": changed(i, lambda r: r.update(raw="AB")),
            "raw of an odd length": changed(i, lambda r: r.update(raw="abc")),
            "raw too long": changed(i, lambda r: r.update(raw="00" * 4097)),
            "an unknown key": changed(i, lambda r: r.update(extra=1)),
            "an unknown simulation": changed(i, lambda r: r.update(sim="gp")),
            "a size below zero": changed(i, lambda r: r.update(size=-1)),
            "a NASCAR key in IndyCar": changed(
                i, lambda r: r["fields"].update(air_dam=1)),
            "an IndyCar key in NASCAR": changed(
                n, lambda r: r["fields"].update(rf_compound="Soft")),
            "a key missing": changed(n, lambda r: r["fields"].pop("fuel")),
            "a number as text": changed(
                n, lambda r: r["fields"].update(fuel="35.5")),
            "a fraction where whole": changed(
                n, lambda r: r["fields"].update(steering_lock=1.5)),
            "beyond the stored integer": changed(
                n, lambda r: r["fields"].update(fuel=21474836.48)),
            "an unknown compound": changed(
                i, lambda r: r["fields"].update(rf_compound="Ultra")),
            "a named compound's number": changed(
                i, lambda r: r["fields"].update(rf_compound=2)),
        }
        for what, record in wrong.items():
            if validator.is_valid([record]):
                failures.append("the schema takes %s" % what)

    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print("%d records valid against %s" % (len(records), schema_path))
    return 0


if __name__ == "__main__":
    sys.exit(main())
