#!/usr/bin/env python3
"""Names that Windows cannot check out: the program runs there in production, and a clone with
one such file fails to check out whole.

  git ls-files -z | .ci/windows_names.py     prints each bad path and why; exits 1 if any
  .ci/windows_names.py --self-test           checks the rule against a table of names
"""
import re
import sys

FORBIDDEN = set('<>:"|?*\\')
# Reserved whatever the extension and the case: "nul.txt" and "Com1" are devices too.
RESERVED = re.compile(r'^(CON|PRN|AUX|NUL|COM[0-9¹²³]|LPT[0-9¹²³])(\..*)?$', re.IGNORECASE)


def problem(path):
    """Why 'path' (slash-separated, as git lists it) cannot be checked out on Windows, or None."""
    for part in path.split('/'):
        bad = sorted({c for c in part if c in FORBIDDEN or ord(c) < 32})
        if bad:
            return '%r holds %s' % (part, ' '.join(repr(c) for c in bad))
        if part.endswith('.') or part.endswith(' '):
            return '%r ends with %s' % (part, 'a dot' if part.endswith('.') else 'a blank')
        if RESERVED.match(part.rstrip(' ')):
            return '%r is a reserved device name' % part
    return None


CASES = [
    ('src/shell/MDIMain.cpp', None),
    ("db/demo/O'Brien.sql", None),           # an apostrophe is allowed
    ('Relatorios/Relação de Lojas.rpt', None),
    ('docs/console.md', None),                # only the whole name is reserved
    ('tests/COM10.txt', None),
    ('"', 'holds'),
    ('tests/a<b', 'holds'),
    ('x>y', 'holds'),
    ('a:b', 'holds'),
    ('pipe|name', 'holds'),
    ('what?', 'holds'),
    ('star*', 'holds'),
    ('back\\slash', 'holds'),
    ('tab\there', 'holds'),
    ('dir./file', 'ends with a dot'),
    ('file.', 'ends with a dot'),
    ('blank ', 'ends with a blank'),
    ('CON', 'reserved'),
    ('src/nul.txt', 'reserved'),
    ('Com1', 'reserved'),
    ('lpt9.log', 'reserved'),
    ('aux/readme', 'reserved'),
]


def self_test():
    wrong = []
    for path, expected in CASES:
        got = problem(path)
        if (got is None) != (expected is None) or (expected and expected not in got):
            wrong.append('%r: expected %s, got %s' % (path, expected or 'no problem', got or 'no problem'))
    for w in wrong:
        print(w)
    return 1 if wrong else 0


def main():
    if sys.argv[1:] == ['--self-test']:
        return self_test()
    names = sys.stdin.buffer.read().decode('utf-8', 'surrogateescape').split('\0')
    bad = [(n, problem(n)) for n in names if n and problem(n)]
    for n, why in bad:
        print('cannot be checked out on Windows: %s (%s)' % (n, why))
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
