#!/usr/bin/env python3
"""Fails on a test named (Suite.Name) in more than one file under the folder given.

Within one test program the link refuses it; across programs CTest would hold two tests of one
name, report a failure of either under it and run both for a -R that asks for one.
    testes_repetidos.py DIR
    testes_repetidos.py --self-test
"""
import os
import re
import sys
import tempfile

TESTE = re.compile(r'\b(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\s*\(\s*(\w+)\s*,\s*(\w+)\s*\)')
# Comments and literals, where a TEST( is no test.
RUIDO = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def repetidos(pasta):
    """["Suite.Name: file, file", ...] for each test named in more than one file under 'pasta'."""
    onde = {}
    for base, pastas, arquivos in os.walk(pasta):
        pastas.sort()
        for a in sorted(arquivos):
            if a.endswith('.cpp'):
                c = os.path.join(base, a)
                with open(c, encoding='utf-8', errors='replace') as f:
                    texto = RUIDO.sub(' ', f.read())
                for m in TESTE.finditer(texto):
                    onde.setdefault(m.group(2) + '.' + m.group(3), []).append(os.path.relpath(c, pasta))
    return ['%s: %s' % (t, ', '.join(fs)) for t, fs in sorted(onde.items()) if len(fs) > 1]


def autoteste():
    with tempfile.TemporaryDirectory() as pasta:
        arquivos = {
            'a/test_a.cpp': 'TEST(Login, Recusa) {}\nTEST_F(Login, Aceita) {}\n// TEST(Login, Comentado)\n',
            'b/test_b.cpp': 'TEST(Login, Recusa) {}\nconst char* s = "TEST(Login, Aceita)";\n'
                            '/* TEST(Login, Comentado) */\nTEST(Outro, Aceita) {}\n',
        }
        for nome, texto in arquivos.items():
            os.makedirs(os.path.dirname(os.path.join(pasta, nome)), exist_ok=True)
            with open(os.path.join(pasta, nome), 'w', encoding='utf-8') as f:
                f.write(texto)
        achados = repetidos(pasta)
    if achados != ['Login.Recusa: a/test_a.cpp, b/test_b.cpp']:
        print('FAIL: %s' % achados)
        return 1
    return 0


if __name__ == '__main__':
    if sys.argv[1:] == ['--self-test']:
        sys.exit(autoteste())
    achados = repetidos(sys.argv[1])
    print('\n'.join(['tests named more than once:'] + achados) if achados else 'every test has a name of its own')
    sys.exit(1 if achados else 0)
