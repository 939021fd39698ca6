#!/usr/bin/env python3
"""Writes the seed corpus of each harness from the utilities' worked examples.

A seed is a control byte (0: no padding; 0x8N: the first text padded to 32,760 + N characters)
and the texts, separated by 0xFF bytes (see FuzzInput.h). Run it from the repository root:

    python3 fuzz/make_seeds.py
"""
import hashlib
import os

HERE = os.path.dirname(os.path.abspath(__file__))

PATHS = ["C:\\Apps\\Tool", "C:\\", "\\\\server\\share\\dir", "C:\\Program Files\\Tool 1.0",
         "C:\\Apps\\My.Tools\\Bin", ".\\sub\\x", "file.txt", "a.b.c", "C:file.txt", "\\file.txt",
         "Apps\\Tool", "C:\\\\Apps", "C:\\Apps\\Tool ", "Tool ", " ", "C:\\A\\ ",
         "C:\\A\\B\\file.lic", "C:\\A\\B\\", "C:\\A\\B", "C:\\A\\B\\file", "\\\\srv\\sh\\x.lic",
         "  C:\\A\\x.lic  ", "C:", "abc", "C:\\x.lic", "C:\\A.B\\C", "C:\\A.B\\C\\x.lic",
         "C:\\A\\B.C\\x.lic", "x:y:z.lic", "C: \\A\\x.lic", "C:\\Program Files\\Tool\\TALVO.LIC",
         "C:\\A\\\\B\\x.lic", "\\\\srv\\sh\\dir\\x.lic", "C:A\\B\\x.lic", "A\\B\\x.lic",
         "C:\\\"a\\b\"\\x.lic", ""]

SEEDS = {
    "fuzz_next_token": [
        ["C:\\A\\B", "\\"], ["C:\\A\\B\\", "\\"], ["abc", "\\"], ["a,,b", ","], ["a, b, c", ", "],
        ["  a ,  b  ", ","], ["x,\"a,b\",y", ","], ["x,\"a,b\",y", ",", "\""], ["a,\"b,c\"", ","],
        ["\"a\"x\"b,c\",d", ","], ["\",a,b", ","], ["\"\"", ",", "\""], ["'ab' ", ",", "'"],
        ["'ab' ,c", ",", "'"], ["'ab',c", ",", "''"], ["abc", ""],
    ],
    "fuzz_folder_part": [[p] for p in PATHS],
    "fuzz_split_file_spec": [[p, "."] for p in PATHS] + [["abcabc", "bc"], ["aaa", "aa"], ["ab", "abc"]],
    "fuzz_file_name_parts": [
        ["My File.Lic", "LIC"], ["a.b.c", "X"], ["name", ""], ["name.", ""], [".lic", "b.c"],
        ["licence.old.lic", "."], [" x .lic ", ".LIC"], ["TALVO", "LIC"], ["dir\\", "LIC"],
        ["C:", "LIC"], ["", "LIC"], ["dir\\file.txt", "X"], ["dir.old\\file.txt", "X"],
        [".hidden", "X"], ["file.txt", "b.c"],
    ],
    "fuzz_capitalise_name": [[t] for t in [
        "MY FILE.LIC", "TALVO.LIC", "&file", "a-b.c d\\e", "x-&y", "  spaced  ", "", "   ", "&",
        "&&x", "ab-", "ab-&", "a--b", "a - b", "-x", "report_final.txt", "it's-here",
        "c:\\my docs\\file.lic", "\tx"]],
    "fuzz_make_folder_tree": [[p] for p in PATHS],
}

# Texts near the 16-bit limit: padded seeds with the interesting characters at the end.
PADDED = {
    "fuzz_next_token": [(0x86, ["a\\b", "\\"]), (0x8F, ["\"", "\\"]), (0x85, ["\",", ","])],
    "fuzz_folder_part": [(0x87, ["\\x"]), (0x88, ["."])],
    "fuzz_split_file_spec": [(0x87, [":x.lic", "."]), (0x86, ["\\x.lic", "\\"])],
    "fuzz_file_name_parts": [(0x87, [".lic", ""]), (0x88, [".lic", "X"]), (0xA9, ["x", ""])],
    "fuzz_capitalise_name": [(0x85, ["-x"]), (0x85, ["-&"]), (0x86, ["-x"])],
    "fuzz_make_folder_tree": [(0x80, ["\\A\\x.lic"]), (0x98, ["x.lic"])],
}


def encode(control, texts):
    return bytes([control]) + b"\xff".join(t.encode("latin-1") for t in texts)


def main():
    for harness, seeds in SEEDS.items():
        folder = os.path.join(HERE, "corpus", harness)
        os.makedirs(folder, exist_ok=True)
        entries = [encode(0, texts) for texts in seeds]
        entries += [encode(control, texts) for control, texts in PADDED.get(harness, [])]
        for data in entries:
            name = hashlib.sha1(data).hexdigest()
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)


if __name__ == "__main__":
    main()
