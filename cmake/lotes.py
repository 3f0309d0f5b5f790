#!/usr/bin/env python3
"""Writes the units of a program's or a library's files (see cmake/Lotes.cmake).

    lotes.py --modo FONTES|TESTES --nome NAME --raiz ROOT --saida DIR --tamanho N
             [--inclui DIR ...] [--guarda FILE] [--lista FILE] -- FILE ...
    lotes.py --pedidos FILE [--guarda FILE] [--lista FILE]     (every target of a configuration)
    lotes.py --testes-repetidos DIR                            (tests named more than once)
    lotes.py --self-test

Prints one line per file or unit the target compiles: "unidade <path>" or "sozinho <path>"
(with --pedidos, each line begins with the target's name).

Two files share a unit only when nothing one of them brings can change what a name of the other
means: no name one declares for itself (a helper of its own: an anonymous namespace, a file
static, a using-declaration, or in a test file anything at namespace scope; a function it
defines) meets a name of the other or of the project headers the other includes; the headers of
both declare the same overloads of each function both see; and both see the same headers'
using-directives. A name met that way could be a redefinition, which the compiler refuses, or an
overload, which it would choose between without a word; either way the two files go to different
units. The reading of C++ here is a plain one (blocks, declarations at namespace scope); it errs
on the side of keeping files apart.
"""
import argparse
import hashlib
import os
import pickle
import re
import sys

TAMANHO = 8

# A file stays alone when it needs the global namespace or a build step of its own.
SO_TESTE = re.compile(
    r'Q_OBJECT|Q_GADGET|\.moc"|Q_DECLARE_METATYPE|template\s*<>|PrintTo|operator\s*(==|!=|<<|<|\(\))'
    r'|extern\s+"C"|\bmain\s*\(|namespace\s+(std|testing|QTest)\s*\{|\n\s*#\s*if')
SO_FONTE = re.compile(r'Q_OBJECT|Q_GADGET|\.moc"')
# The mark of a using-directive at namespace scope, which would reach the files after it.
DIRETIVA = '#using namespace'
# The mark of a definition of something declared elsewhere (a::b), which in a test file's
# namespace would define another thing.
QUALIFICADO = '#a::b'
# The tests a file defines (Suite.Name), which GoogleTest registers by name.
TESTES = '#TEST'
TESTE = re.compile(r'\b(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\s*\(\s*(\w+)\s*,\s*(\w+)\s*\)')
INCLUSAO = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
DEFINICAO = re.compile(r'^\s*#\s*define\s+([A-Za-z_]\w*)', re.M)
MACRO = re.compile(r'^[A-Z0-9_]+$')


def limpo(texto):
    """The text without comments, literals and preprocessor lines."""
    texto = re.sub(r'\\\n', ' ', texto)
    saida = []
    i, n = 0, len(texto)
    while i < n:
        c = texto[i]
        if texto.startswith('//', i):
            j = texto.find('\n', i)
            i = n if j < 0 else j
        elif texto.startswith('/*', i):
            j = texto.find('*/', i + 2)
            i = n if j < 0 else j + 2
            saida.append(' ')
        elif c == 'R' and texto.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', texto[i:])
            if m:
                fim = texto.find(')' + m.group(1) + '"', i)
                i = n if fim < 0 else fim + len(m.group(1)) + 2
                saida.append('""')
            else:
                saida.append(c)
                i += 1
        elif c in '"\'':
            j = i + 1
            while j < n and texto[j] != c:
                j += 2 if texto[j] == '\\' else 1
            i = j + 1
            saida.append('""' if c == '"' else "''")
        elif c == '#' and (i == 0 or texto[i - 1] == '\n' or texto[:i].rsplit('\n', 1)[-1].strip() == ''):
            j = texto.find('\n', i)
            i = n if j < 0 else j
        else:
            saida.append(c)
            i += 1
    return ''.join(saida)


def sem_modelos(s):
    """'template <...>' prefixes taken off a declaration."""
    while True:
        m = re.match(r'\s*template\s*<', s)
        if not m:
            return s
        prof, i = 1, m.end()
        while i < len(s) and prof:
            prof += {'<': 1, '>': -1}.get(s[i], 0)
            i += 1
        s = s[i:]


def nome_declarado(decl):
    """(name, kind) of a declaration at namespace scope: kind 'tipo', 'funcao' or 'variavel';
    'usando:<qualified name>' for a using-declaration; 'qualificado' for an out-of-line definition
    (a::b); None when it declares no name."""
    d = sem_modelos(decl).strip()
    d = re.sub(r'\[\[[^\]]*\]\]', ' ', d).strip()
    if not d or d.startswith('using namespace') or d.startswith('static_assert') or d == 'extern ""':
        return None, None
    m = re.match(r'using\s+([\w:]+::)?(\w+)\s*=', d)
    if m:
        return m.group(2), 'tipo'
    m = re.match(r'using\s+(?:typename\s+)?([\w:<>, ]*::(\w+))\s*$', d)
    if m:
        return m.group(2), 'usando:' + re.sub(r'\s+', '', m.group(1)).lstrip(':')
    m = re.match(r'namespace\s+(\w+)\s*=', d)
    if m:
        return m.group(1), 'tipo'
    m = re.match(r'(?:typedef\b.*?\b)(\w+)\s*(\[[^\]]*\])*\s*$', d, re.S)
    if m and d.startswith('typedef'):
        return m.group(1), 'tipo'
    m = re.match(r'(?:(?:static|inline|constexpr|const|extern|typename)\s+)*(class|struct|union|enum(?:\s+class|\s+struct)?)\s+(?:alignas\([^)]*\)\s*)?(\w+)\s*(final\s*)?(:|$)', d)
    if m:
        return m.group(2), 'tipo'
    if re.match(r'(class|struct|union|enum)\b', d):
        return None, None
    antes = d
    igual = d.find('=')
    parenteses = d.find('(')
    chave = d.find('{')
    corte = len(d)
    for p in (igual, parenteses, chave):
        if p >= 0:
            corte = min(corte, p)
    antes = d[:corte].rstrip()
    m = re.search(r'(operator\s*\S+?|~?[A-Za-z_][\w]*)\s*(<[^<>]*>)?\s*(\[[^\]]*\])*$', antes)
    if not m:
        return None, None
    nome = re.sub(r'\s+', '', m.group(1))
    if antes[:m.start()].rstrip().endswith('::'):
        return nome, 'qualificado'
    if MACRO.match(nome) or nome in ('return', 'else', 'do'):
        return None, None
    return nome, 'funcao' if corte == parenteses else 'variavel'


def declaracoes(texto):
    """Names declared at namespace scope: {name: set of marks}: 'local' (anonymous namespace,
    static) or 'externo', with 'k:<kind>' (tipo, funcao, variavel) and 'q:<qualified name>'; or
    'usando:<qualified name>' for a using-declaration (the same one in two files names the same
    thing)."""
    s = limpo(texto)
    nomes = {}
    pilha = []   # 'ns', 'anon', 'bloco'
    caminhos = []   # the namespace each entry of the stack opened ('' for the others)
    caminho = []    # the named namespaces open
    atual = []

    def anotar(decl, definicao=False):
        if any(k == 'bloco' for k in pilha):
            return
        if re.match(r'\s*using\s+namespace\b', decl):
            nomes.setdefault(DIRETIVA, set()).add('local')
            return
        nome, tipo = nome_declarado(decl)
        if not nome:
            return
        if tipo == 'qualificado':
            nomes.setdefault(QUALIFICADO, set()).add('local')
            return
        if tipo.startswith('usando:'):
            nomes.setdefault(nome, set()).add(tipo)
            return
        local = 'anon' in pilha or re.match(r'\s*(template\s*<.*?>\s*)?static\b', decl, re.S)
        nomes.setdefault(nome, set()).add('local' if local else 'externo')
        nomes[nome].add('k:' + tipo)
        if definicao and not local and tipo == 'funcao' and not re.search(r'\b(inline|constexpr|consteval)\b|template\s*<', decl):
            # A definition the linker sees: two files of a program that both have it link only
            # when a unit's namespaces keep them apart.
            nomes[nome].add('def')
        # Where it is declared, for a using-declaration of another file to tell whether it
        # names the same thing.
        nomes[nome].add('q:' + '::'.join(caminho + [nome]))

    for m in re.finditer(r'[{};]|[^{};]+', s):
        t = m.group(0)
        if t == '{':
            decl = ''.join(atual)
            atual = []
            ns = re.search(r'(?:^|[\s;])(inline\s+)?namespace(\s+[\w:]+)?\s*$', decl)
            if ns and not any(k == 'bloco' for k in pilha):
                pilha.append('ns' if ns.group(2) else 'anon')
                partes = ns.group(2).strip().split('::') if ns.group(2) else []
                caminhos.append(len(partes))
                caminho.extend(partes)
                continue
            if re.search(r'extern\s*""\s*$', decl):
                pilha.append('ns')
                caminhos.append(0)
                continue
            anotar(decl, True)
            pilha.append('bloco')
            caminhos.append(0)
        elif t == '}':
            if pilha:
                pilha.pop()
                for _ in range(caminhos.pop()):
                    caminho.pop()
            atual = []
        elif t == ';':
            anotar(''.join(atual))
            atual = []
        else:
            atual.append(t)
    for m in TESTE.finditer(s):
        nomes.setdefault(TESTES, set()).add(m.group(2) + '.' + m.group(3))
    return nomes


def _versao():
    """This script's own content: what was read by another version of it is read again."""
    with open(os.path.abspath(__file__), 'rb') as f:
        return hashlib.sha1(f.read()).hexdigest()


class Projeto:
    """The files read, with what each includes and declares; kept between runs in 'guarda'
    (each entry by the file's size and time, the whole by this script's content)."""

    def __init__(self, raizes, guarda=None):
        self.raizes = raizes
        self.cabecalhos = {}
        self.funcoes = {}
        self.inclusoes = {}
        self.guarda = guarda
        self.lidos = {}
        self.conferidos = set()   # checked against the file in this run
        self.mudou = False
        if guarda and os.path.isfile(guarda):
            try:
                with open(guarda, 'rb') as f:
                    guardado = pickle.load(f)
                if isinstance(guardado, dict) and guardado.get('versao') == _versao():
                    self.lidos = guardado['lidos']
            except Exception:
                self.lidos = {}

    def salvar(self):
        if self.guarda and self.mudou:
            tmp = self.guarda + '.tmp'
            with open(tmp, 'wb') as f:
                pickle.dump({'versao': _versao(), 'lidos': self.lidos}, f)
            os.replace(tmp, self.guarda)

    def ler(self, caminho):
        with open(caminho, encoding='utf-8', errors='replace') as f:
            return f.read()

    def _entrada(self, caminho):
        e = self.lidos.get(caminho)
        if caminho in self.conferidos:
            return e
        self.conferidos.add(caminho)
        st = os.stat(caminho)
        marca = (st.st_size, st.st_mtime_ns)
        if not e or e[0] != marca:
            texto = self.ler(caminho)
            e = (marca, INCLUSAO.findall(texto), declaracoes(texto),
                 (bool(SO_TESTE.search(texto)), bool(SO_FONTE.search(texto))))
            self.lidos[caminho] = e
            self.mudou = True
        return e

    def marcas(self, caminho):
        """Whether the file needs the global namespace or a build step of its own, as a test
        file and as a source."""
        return self._entrada(caminho)[3]

    def declarados(self, caminho):
        return self._entrada(caminho)[2]

    def incluidos(self, caminho):
        """The project headers a file includes, directly."""
        if caminho not in self.inclusoes:
            achados = []
            pasta = os.path.dirname(caminho)
            for aspas, nome in self._entrada(caminho)[1]:
                for base in ([pasta] if aspas == '"' else []) + self.raizes:
                    c = os.path.normpath(os.path.join(base, nome))
                    if os.path.isfile(c):
                        achados.append(c)
                        break
            self.inclusoes[caminho] = achados
        return self.inclusoes[caminho]

    def fecho(self, caminho):
        vistos, fila = set(), list(self.incluidos(caminho))
        while fila:
            h = fila.pop()
            if h in vistos:
                continue
            vistos.add(h)
            fila.extend(self.incluidos(h))
        return vistos

    def funcoes_de_cabecalho(self, h):
        """The names a header declares a function under."""
        return self._de_cabecalho(h)[0]

    def funcoes_qualificadas(self, h):
        """The qualified names a header declares a function under."""
        return self._de_cabecalho(h)[1]

    def _de_cabecalho(self, h):
        if h not in self.funcoes:
            d = self.declarados(h)
            self.funcoes[h] = ({n for n, tipos in d.items() if 'k:funcao' in tipos},
                               {k[2:] for tipos in d.values() if 'k:funcao' in tipos
                                for k in tipos if k.startswith('q:')})
        return self.funcoes[h]

    def nomes_de_cabecalho(self, h):
        """{name: the qualified names a header declares under it}."""
        if h not in self.cabecalhos:
            self.cabecalhos[h] = {n: {k[2:] for k in tipos if k.startswith('q:')}
                                  for n, tipos in self.declarados(h).items() if not n.startswith('#')}
        return self.cabecalhos[h]


class Recusa(Exception):
    """Files of one program that would not link compiled each alone."""


def agrupar(projeto, modo, nome, raiz, saida, tamanho, arquivos):
    """Writes the units of one target under 'saida'; returns the lines to print and the lines
    that say which unit holds each file."""
    raiz = os.path.normpath(raiz)
    o = argparse.Namespace(modo=modo, nome=nome, saida=saida, tamanho=tamanho, arquivos=arquivos)

    sozinhos, candidatos = [], []
    for f in o.arquivos:
        base = os.path.basename(f)
        if not f.endswith('.cpp') or not os.path.normpath(f).startswith(raiz + os.sep):
            sozinhos.append(f)
            continue
        so_teste, so_fonte = projeto.marcas(f)
        if o.modo == 'TESTES':
            if not re.match(r'(test|bench)_.*\.cpp$', base) or so_teste:
                sozinhos.append(f)
                continue
        elif so_fonte:
            sozinhos.append(f)
            continue
        candidatos.append(f)

    # What each file brings into a unit: its own names, each with what it names (a
    # using-declaration names its target, anything else the file's own entity), and the names
    # its project headers declare.
    proprio, cabecalhos, funcoes, funcoes_proprias = {}, {}, {}, {}
    # The headers that declare each function a file's headers name (by its qualified name), and
    # the headers with a using-directive: within a unit, a file sees the headers of the files
    # before it (in a test unit, of every file), so that a call could find another overload or a
    # name through another's directive.
    sobrecargas, diretivas = {}, {}
    for f in list(candidatos):
        nomes = dict(projeto.declarados(f))
        cab, fun, sob, dirs = {}, set(), {}, set()
        for h in projeto.fecho(f):
            for n, qs in projeto.nomes_de_cabecalho(h).items():
                cab.setdefault(n, set()).update(qs)
            fun |= projeto.funcoes_de_cabecalho(h)
            for q in projeto.funcoes_qualificadas(h):
                sob.setdefault(q, set()).add(h)
            if DIRETIVA in projeto.declarados(h):
                dirs.add(h)
        funcoes[f] = fun
        sobrecargas[f] = sob
        diretivas[f] = dirs
        funcoes_proprias[f] = {n for n, k in nomes.items() if 'k:funcao' in k}
        diretiva = nomes.pop(DIRETIVA, None) is not None
        qualificado = nomes.pop(QUALIFICADO, None) is not None
        nomes.pop(TESTES, None)
        # A test file that defines what a header declares would define another thing in its
        # namespace; a function of its own would hide, in that namespace, the function of that
        # name its headers declare, which alone is one more overload to choose from.
        if (diretiva and o.modo == 'FONTES') or (o.modo == 'TESTES' and (
                qualificado or any(('externo' in k and n in cab) or ('k:funcao' in k and n in fun)
                                   for n, k in nomes.items()))):
            candidatos.remove(f)
            sozinhos.append(f)
            continue
        cabecalhos[f] = cab
        proprio[f] = {}
        for n, tipos in nomes.items():
            tipos = {t for t in tipos if not t.startswith(('q:', 'k:'))}
            usando = {t for t in tipos if t.startswith('usando:')}
            if o.modo == 'TESTES':
                # Everything of a test file is its own (its namespace); it meets the global
                # names of the others' headers by argument-dependent lookup.
                proprio[f][n] = tipos if usando == tipos else {f}
            elif 'local' in tipos or ('externo' in tipos and n not in cab):
                proprio[f][n] = {f}
            elif usando:
                proprio[f][n] = usando

    def encontra(f, g):
        if diretivas[f] != diretivas[g]:
            return True
        menor, maior = sorted((sobrecargas[f], sobrecargas[g]), key=len)
        if any(q in maior and hs != maior[q] for q, hs in menor.items()):
            return True
        if o.modo == 'TESTES':
            return encontra_teste(f, g)
        for a, b in ((f, g), (g, f)):
            for n, quem in proprio[a].items():
                outro = proprio[b].get(n)
                if outro is not None and outro != quem:
                    return True
                if n in cabecalhos[b]:
                    # A using-declaration meets a header's name unless both name one thing.
                    if not all(q.startswith('usando:') for q in quem):
                        return True
                    if {'usando:' + q for q in cabecalhos[b][n]} != quem:
                        return True
        return False

    def encontra_teste(f, g):
        # A test file's own names live in its namespace: found first by ordinary lookup, they
        # meet the others' only through argument-dependent lookup, which adds the functions the
        # other's headers declare to a call of the file's own function or using-declaration.
        for a, b in ((f, g), (g, f)):
            for n, quem in proprio[a].items():
                if n not in funcoes[b]:
                    continue
                if all(q.startswith('usando:') for q in quem):
                    if {'usando:' + q for q in cabecalhos[b][n]} != quem:
                        return True
                elif n in funcoes_proprias[a]:
                    return True
        return False

    if o.modo == 'TESTES':
        recusar_repetidos(projeto, [f for f in o.arquivos if f.endswith('.cpp')], raiz)

    unidades = []
    for f in candidatos:
        for u in unidades:
            if len(u) < o.tamanho and not any(encontra(f, g) for g in u):
                u.append(f)
                break
        else:
            unidades.append([f])

    os.makedirs(o.saida, exist_ok=True)
    saida, membros = [], []
    n = 0
    for u in unidades:
        if len(u) == 1:
            sozinhos.append(u[0])
            continue
        n += 1
        caminho = os.path.join(o.saida, '%s_%d.cpp' % (o.nome, n))
        membros += ['%s unidade %s: %s' % (o.nome, caminho, f) for f in u]
        topo, corpo, vistas = [], [], set()
        for f in u:
            rel = os.path.relpath(f, raiz).replace(os.sep, '/')
            texto = projeto.ler(f)
            if o.modo == 'TESTES':
                pasta = os.path.dirname(f)
                for linha in re.findall(r'^[ \t]*#[ \t]*include[ \t]*[<"][^>"]+[>"]', texto, re.M):
                    linha = linha.strip()
                    m = re.search(r'"([^"]+)"', linha)
                    if m and os.path.isfile(os.path.join(pasta, m.group(1))):
                        # Beside the file: named from the root, as the unit lives elsewhere.
                        h = os.path.relpath(os.path.join(pasta, m.group(1)), raiz).replace(os.sep, '/')
                        linha = '#include "%s"' % h
                    if linha not in vistas:
                        vistas.add(linha)
                        topo.append(linha)
                ident = re.sub(r'\W', '_', rel)
                corpo.append('\nnamespace zel_lote_%s {\n#include "%s"\n}  // namespace zel_lote_%s' % (ident, rel, ident))
            else:
                corpo.append('#include "%s"' % rel)
            for macro in DEFINICAO.findall(texto):
                corpo.append('#undef %s' % macro)
        conteudo = '// %s: files compiled as one unit (cmake/Lotes.cmake).\n%s\n%s\n' % (
            o.nome, '\n'.join(topo), '\n'.join(corpo))
        antigo = None
        if os.path.isfile(caminho):
            with open(caminho, encoding='utf-8') as f:
                antigo = f.read()
        # Written only when it changed, so that a configuration run rebuilds nothing by itself.
        if antigo != conteudo:
            with open(caminho, 'w', encoding='utf-8') as f:
                f.write(conteudo)
        saida.append('unidade ' + caminho)
    # Units of an earlier run beyond this one's are no longer compiled: gone, so that nobody
    # reads them for sources.
    for velho in os.listdir(o.saida):
        m = re.match(re.escape(o.nome) + r'_(\d+)\.cpp$', velho)
        if m and int(m.group(1)) > n:
            os.remove(os.path.join(o.saida, velho))
    saida += ['sozinho ' + f for f in sozinhos]
    membros += ['%s sozinho %s' % (o.nome, f) for f in sozinhos]
    return saida, membros


def recusar_repetidos(projeto, arquivos, raiz):
    """A function defined in two test files of one program, or a test named twice: each file
    compiled alone would not link (or the test would run twice), while a unit's namespaces
    would hide it."""
    vistos = {}
    for f in arquivos:
        for n, k in projeto.declarados(f).items():
            chaves = ['teste ' + t for t in k] if n == TESTES else (
                ['função ' + n] if 'def' in k and 'externo' in k else [])
            for c in chaves:
                if c in vistos and vistos[c] != f:
                    raise Recusa('%s defined in both %s and %s' % (
                        c, os.path.relpath(vistos[c], raiz), os.path.relpath(f, raiz)))
                vistos.setdefault(c, f)


def testes_repetidos(pasta):
    """["Suite.Name: file, file", ...] for each test named in more than one place under 'pasta':
    GoogleTest would run both under one name (or the files compiled alone would not link)."""
    onde = {}
    for base, pastas, arquivos in os.walk(pasta):
        pastas.sort()
        for a in sorted(arquivos):
            if a.endswith('.cpp'):
                c = os.path.join(base, a)
                with open(c, encoding='utf-8', errors='replace') as f:
                    for m in TESTE.finditer(limpo(f.read())):
                        onde.setdefault(m.group(2) + '.' + m.group(3), []).append(os.path.relpath(c, pasta))
    return ['%s: %s' % (t, ', '.join(fs)) for t, fs in sorted(onde.items()) if len(fs) > 1]


def main():
    a = argparse.ArgumentParser()
    a.add_argument('--modo', choices=['FONTES', 'TESTES'])
    a.add_argument('--nome')
    a.add_argument('--raiz')
    a.add_argument('--saida')
    a.add_argument('--tamanho', type=int, default=TAMANHO)
    a.add_argument('--inclui', action='append', default=[])
    a.add_argument('--guarda', help='where what was read is kept between runs')
    a.add_argument('--pedidos', help='a file of the targets, one line each: NAME MODE ROOT OUT SIZE '
                   'INCLUDE;... FILE;... (each line\'s output prefixed by NAME)')
    a.add_argument('--lista', help='where to write which unit holds each file')
    a.add_argument('arquivos', nargs='*')
    o = a.parse_args()
    guarda = None
    saida, membros = [], []
    try:
        if o.pedidos:
            with open(o.pedidos, encoding='utf-8') as f:
                pedidos = [l.rstrip('\n').split('\t') for l in f if l.strip()]
        else:
            pedidos = [[o.nome, o.modo, o.raiz, o.saida, str(o.tamanho), ';'.join(o.inclui), ';'.join(o.arquivos)]]
        projetos = {}   # by the include folders, which decide what an include names
        for nome, modo, raiz, pasta, tamanho, inclui, arquivos in pedidos:
            raiz = os.path.normpath(raiz)
            raizes = tuple(os.path.normpath(r) for r in inclui.split(';') if r) or (raiz,)
            projeto = projetos.get(raizes)
            if projeto is None:
                projeto = projetos[raizes] = Projeto(list(raizes), o.guarda if guarda is None else None)
                if guarda is None:
                    guarda = projeto
                projeto.lidos, projeto.conferidos = guarda.lidos, guarda.conferidos
            linhas, quem = agrupar(projeto, modo, nome, raiz, pasta, int(tamanho), [f for f in arquivos.split(';') if f])
            saida += [(nome + ' ' + l) if o.pedidos else l for l in linhas]
            membros += quem
        for projeto in projetos.values():
            guarda.mudou |= projeto.mudou
    except Recusa as e:
        sys.stderr.write('%s\n' % e)
        return 1
    finally:
        if guarda is not None:
            guarda.salvar()
    if o.lista:
        with open(o.lista, 'w', encoding='utf-8') as f:
            f.write(''.join(l + '\n' for l in membros))
    print('\n'.join(saida))
    return 0




def _agrupar(modo, arquivos, tamanho=TAMANHO, guarda_velha=False):
    """For the self-test: writes the files into a temporary root and returns ({file: unit or
    None when alone}, {unit: text}); (None, the message) when the files are refused.
    guarda_velha: what was read is taken from a cache an older script left, which read every
    file as declaring nothing."""
    import contextlib
    import io
    import tempfile
    with tempfile.TemporaryDirectory() as raiz:
        for nome, texto in arquivos.items():
            os.makedirs(os.path.dirname(os.path.join(raiz, nome)), exist_ok=True)
            with open(os.path.join(raiz, nome), 'w', encoding='utf-8') as f:
                f.write(texto)
        saida = os.path.join(raiz, 'lotes')
        fontes = [os.path.join(raiz, n) for n in sorted(arquivos) if n.endswith('.cpp')]
        args = ['--modo', modo, '--nome', 'u', '--raiz', raiz, '--saida', saida, '--tamanho', str(tamanho),
                '--inclui', raiz]
        if guarda_velha:
            guarda = os.path.join(raiz, 'lidos.pickle')
            velho = {}
            for nome in arquivos:
                c = os.path.join(raiz, nome)
                st = os.stat(c)
                velho[c] = ((st.st_size, st.st_mtime_ns), [], {}, (False, False))
            with open(guarda, 'wb') as f:
                pickle.dump(velho, f)
            args += ['--guarda', guarda]
        args += ['--'] + fontes
        antes = sys.argv
        sys.argv = ['lotes.py'] + args
        try:
            with contextlib.redirect_stdout(io.StringIO()) as out, contextlib.redirect_stderr(io.StringIO()) as err:
                rc = main()
        finally:
            sys.argv = antes
        if rc:
            return None, err.getvalue()
        onde, textos = {}, {}
        for linha in out.getvalue().splitlines():
            tipo, caminho = linha.split(' ', 1)
            if tipo == 'unidade':
                with open(caminho, encoding='utf-8') as f:
                    textos[os.path.basename(caminho)] = f.read()
                for m in re.findall(r'#include "([^"]+\.cpp)"', textos[os.path.basename(caminho)]):
                    onde[m] = os.path.basename(caminho)
            else:
                onde.setdefault(os.path.relpath(caminho, raiz), None)
        return onde, textos


def autoteste():
    H_RS = 'namespace odbc { class Recordset {}; }\n'
    casos = [
        # (what it holds, mode, files, pairs together, pairs apart, files alone)
        ('two helpers of one name are a redefinition or an overload', 'FONTES',
         {'a.cpp': 'namespace {\nint ajuda() { return 1; }\n}\n',
          'b.cpp': 'namespace {\nint ajuda(int x) { return x; }\n}  // namespace\n',
          'c.cpp': 'static int outra() { return 2; }\n'},
         [('a.cpp', 'c.cpp')], [('a.cpp', 'b.cpp')], []),
        ('a file static meets a function a header of the other declares', 'FONTES',
         {'h.h': '#pragma once\nnamespace fmt { int texto(const char*); }\n',
          'a.cpp': '#include "h.h"\nint usa() { return fmt::texto(""); }\n',
          'b.cpp': 'static int texto(int) { return 0; }\n'},
         [], [('a.cpp', 'b.cpp')], []),
        ('the same using-declaration names one thing; another of the name does not', 'FONTES',
         {'rs.h': H_RS, 'arg.h': 'namespace reg { struct Arg {}; }\n',
          'a.cpp': '#include "rs.h"\nusing odbc::Recordset;\n',
          'b.cpp': '#include "rs.h"\nusing odbc::Recordset;\nnamespace { int b() { return 0; } }\n',
          'c.cpp': '#include "arg.h"\nnamespace reg { int c(Arg); }\n',
          'd.cpp': 'namespace reg {\nnamespace {\nusing db::Arg;\n}\n}\n'},
         [('a.cpp', 'b.cpp')], [('c.cpp', 'd.cpp')], []),
        ('a using-directive at file scope stays alone; one in a function does not', 'FONTES',
         {'a.cpp': 'using namespace registries;\nint a() { return 0; }\n',
          'b.cpp': 'int b() {\n    using namespace forms::layout;\n    return 0;\n}\n',
          'c.cpp': 'int c() { return 1; }\n'},
         [('b.cpp', 'c.cpp')], [], ['a.cpp']),
        ('comments and literals are not read as code', 'FONTES',
         {'a.cpp': '// namespace { int ajuda(); }\nconst char* t = "namespace { int ajuda() {";\n'
                   'const char* r = R"x(}})x";\nint a() { return 0; }\n',
          'b.cpp': 'namespace {\nint ajuda() { return 1; }\n}\n'},
         [('a.cpp', 'b.cpp')], [], []),
        ('a test file that defines what a header declares, or a member, stays alone', 'TESTES',
         {'r.h': '#pragma once\nnamespace robot { int carga(); }\nstruct Fix { void bar(); };\n',
          'test_a.cpp': '#include "r.h"\nnamespace robot {\nint carga() { return 1; }\n}\n',
          'test_b.cpp': '#include "r.h"\nvoid Fix::bar() {}\n',
          'test_c.cpp': '#include "r.h"\nnamespace { int c() { return robot::carga(); } }\n',
          'test_d.cpp': '#include <vector>\nnamespace { int d() { return 0; } }\n',
          'raiz.cpp': 'int raiz() { return 0; }\n'},
         [('test_c.cpp', 'test_d.cpp')], [], ['test_a.cpp', 'test_b.cpp', 'raiz.cpp']),
        ('a test helper meets a global name of the other\'s headers (argument lookup)', 'TESTES',
         {'ui.h': '#pragma once\nclass QWidget;\nvoid escolher(QWidget&, const char*);\n',
          'test_a.cpp': '#include "ui.h"\nnamespace { int a() { return 0; } }\n',
          'test_b.cpp': 'class QWidget;\nvoid escolher(QWidget&, int) {}\n'},
         [], [('test_a.cpp', 'test_b.cpp')], []),
        ('a test file\'s own type or constant hides a header\'s: no meeting', 'TESTES',
         {'imp.h': '#pragma once\nstruct Impressao {};\nconst int kSql = 1;\n',
          'test_a.cpp': '#include "imp.h"\nint a() { return kSql; }\n',
          'test_b.cpp': 'namespace { struct Impressao { int x; }; const char* kSql = ""; }\n'},
         [('test_a.cpp', 'test_b.cpp')], [], []),
        ('a test file\'s own function would hide the one of that name its header declares', 'TESTES',
         {'h.h': '#pragma once\nconst char* texto(long long);\n',
          'test_a.cpp': '#include "h.h"\nnamespace {\nconst char* texto(double) { return "42.0"; }\n}\n'
                        'const char* a() { return texto(42LL); }\n',
          'test_b.cpp': '#include "h.h"\nconst char* b() { return texto(1LL); }\n',
          'test_c.cpp': 'int c() { return 0; }\n'},
         [('test_b.cpp', 'test_c.cpp')], [], ['test_a.cpp']),
        ('files whose headers bring different overloads of one name', 'FONTES',
         {'d.h': '#pragma once\nnamespace fmt { const char* texto(double); }\n',
          'i.h': '#pragma once\nnamespace fmt { const char* texto(int); }\n',
          'a.cpp': '#include "d.h"\nconst char* a() { return fmt::texto(100); }\n',
          'b.cpp': '#include "i.h"\nconst char* b() { return fmt::texto(1); }\n',
          'c.cpp': '#include "d.h"\nconst char* c() { return fmt::texto(2.0); }\n'},
         [('a.cpp', 'c.cpp')], [('a.cpp', 'b.cpp')], []),
        ('a test file whose headers bring another overload', 'TESTES',
         {'d.h': '#pragma once\nnamespace fmt { const char* texto(double); }\n',
          'i.h': '#pragma once\nnamespace fmt { const char* texto(int); }\n',
          'test_a.cpp': '#include "d.h"\nconst char* a() { return fmt::texto(100); }\n',
          'test_b.cpp': '#include "i.h"\nconst char* b() { return fmt::texto(1); }\n'},
         [], [('test_a.cpp', 'test_b.cpp')], []),
        ('a header\'s using-directive keeps its includers from the others', 'FONTES',
         {'e.h': '#pragma once\nnamespace report {\nusing namespace errnum;\n}\n',
          'a.cpp': '#include "e.h"\nint a() { return 0; }\n',
          'b.cpp': 'int b() { return 0; }\n',
          'c.cpp': '#include "e.h"\nint c() { return 0; }\n'},
         [('a.cpp', 'c.cpp')], [('a.cpp', 'b.cpp')], []),
    ]
    falhas = 0
    # What an older script read is not trusted: the pair that must stay apart stays apart.
    casos.append(('a cache another version of the script wrote is read again',) + casos[0][1:] + (True,))
    for nome, modo, arquivos, juntos, separados, sozinhos, *velha in casos:
        onde, _ = _agrupar(modo, arquivos, guarda_velha=bool(velha))
        if onde is None:
            print('FAIL %s: refused (%s)' % (nome, _.strip()))
            falhas += 1
            continue
        for a, b in juntos:
            if onde.get(a) is None or onde.get(a) != onde.get(b):
                print('FAIL %s: %s and %s should share a unit (%s)' % (nome, a, b, onde))
                falhas += 1
        for a, b in separados:
            if onde.get(a) is not None and onde.get(a) == onde.get(b):
                print('FAIL %s: %s and %s must not share a unit' % (nome, a, b))
                falhas += 1
        for a in sozinhos:
            if onde.get(a) is not None:
                print('FAIL %s: %s should compile alone, is in %s' % (nome, a, onde.get(a)))
                falhas += 1
    # A test unit: the includes at its top (a header beside the file named from the root), each
    # file in a namespace of its own, and its macros undefined after it.
    onde, textos = _agrupar('TESTES', {
        'pasta/Ajuda.h': '#pragma once\n',
        'pasta/test_a.cpp': '#include "Ajuda.h"\n#include <QString>\n#define VEZES 3\nint a() { return VEZES; }\n',
        'pasta/test_b.cpp': '#include <QString>\nint b() { return 2; }\n'})
    esperado = ('// u: files compiled as one unit (cmake/Lotes.cmake).\n#include "pasta/Ajuda.h"\n#include <QString>\n'
                '\nnamespace zel_lote_pasta_test_a_cpp {\n#include "pasta/test_a.cpp"\n}  // namespace zel_lote_pasta_test_a_cpp\n'
                '#undef VEZES\n\nnamespace zel_lote_pasta_test_b_cpp {\n#include "pasta/test_b.cpp"\n}'
                '  // namespace zel_lote_pasta_test_b_cpp\n')
    if textos.get('u_1.cpp') != esperado:
        print('FAIL test unit text:\n%s' % textos.get('u_1.cpp'))
        falhas += 1
    # A function or a test defined in two files of one program: compiled alone they would not
    # link (or the test would run twice), so the configuration stops naming both.
    for nome, texto, esperado in [
            ('a function', 'int ajuda() { return 1; }\n', 'função ajuda'),
            ('a test', '#include <gtest/gtest.h>\nTEST(Login, Recusa) {}\n', 'teste Login.Recusa')]:
        onde, erro = _agrupar('TESTES', {'test_a.cpp': texto, 'test_b.cpp': texto})
        if onde is not None or esperado not in erro or 'test_a.cpp' not in erro or 'test_b.cpp' not in erro:
            print('FAIL %s defined in two files is not refused: %s' % (nome, onde or erro))
            falhas += 1
    # The same name in an anonymous namespace, inline or in a header is no second definition.
    onde, erro = _agrupar('TESTES', {
        'h.h': '#pragma once\ninline int comum() { return 0; }\n',
        'test_a.cpp': '#include "h.h"\nnamespace { int ajuda() { return 1; } }\ninline int dois() { return 2; }\n',
        'test_b.cpp': '#include "h.h"\nstatic int ajuda() { return 1; }\ninline int dois() { return 2; }\n'})
    if onde is None:
        print('FAIL names of a file\'s own refused: %s' % erro)
        falhas += 1
    # A test named twice in a tree, in two files or in one.
    import tempfile
    with tempfile.TemporaryDirectory() as pasta:
        for nome, texto in {'a/test_a.cpp': 'TEST(Login, Recusa) {}\nTEST_F(Login, Aceita) {}\n',
                            'b/test_b.cpp': '// TEST(Login, Aceita)\nTEST(Login, Recusa) {}\nTEST(Outro, Aceita) {}\n'}.items():
            os.makedirs(os.path.dirname(os.path.join(pasta, nome)), exist_ok=True)
            with open(os.path.join(pasta, nome), 'w', encoding='utf-8') as f:
                f.write(texto)
        achados = testes_repetidos(pasta)
        if achados != ['Login.Recusa: a/test_a.cpp, b/test_b.cpp']:
            print('FAIL tests named twice: %s' % achados)
            falhas += 1
    # No more than the size to a unit.
    onde, textos = _agrupar('FONTES', {'f%d.cpp' % i: 'int f%d() { return 0; }\n' % i for i in range(5)}, 2)
    if sorted(textos) != ['u_1.cpp', 'u_2.cpp'] or list(onde.values()).count(None) != 1:
        print('FAIL size: %s' % onde)
        falhas += 1
    print('%d failures' % falhas)
    return 1 if falhas else 0


if __name__ == '__main__':
    if sys.argv[1:] == ['--self-test']:
        sys.exit(autoteste())
    if sys.argv[1:2] == ['--testes-repetidos']:
        repetidos = testes_repetidos(sys.argv[2])
        print('\n'.join(['tests named more than once:'] + repetidos) if repetidos else 'every test has a name of its own')
        sys.exit(1 if repetidos else 0)
    sys.exit(main())
