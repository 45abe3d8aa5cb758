#!/usr/bin/env python3
"""Lists the functions longer than LIMITE lines (120 by default) in the C++ sources under the given
folders, longest first: scripts/fonctionslongues.py plane shell platform base space"""
import re, sys, os

NON_FONCTIONS = re.compile(r'\b(namespace|class|struct|union|enum)\b[^;{}()]*$|=\s*$|^\s*(extern\s+"C")\s*$')
CONTROLE = re.compile(r'\b(if|for|while|switch|catch|do|else|try)\s*(\(|$)')

def nettoie(texte):
    # Comments, strings and characters become blanks, line breaks kept.
    sortie, i, n = [], 0, len(texte)
    while i < n:
        c = texte[i]
        if texte.startswith('//', i):
            j = texte.find('\n', i); j = n if j < 0 else j
            sortie.append(' ' * (j - i)); i = j
        elif texte.startswith('/*', i):
            j = texte.find('*/', i + 2); j = n if j < 0 else j + 2
            sortie.append(re.sub(r'[^\n]', ' ', texte[i:j])); i = j
        elif c == 'R' and texte.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', texte[i:])
            if m:
                fin = texte.find(')' + m.group(1) + '"', i); fin = n if fin < 0 else fin + len(m.group(1)) + 2
                sortie.append(re.sub(r'[^\n]', ' ', texte[i:fin])); i = fin
            else:
                sortie.append(c); i += 1
        elif c in '"\'':
            if c == "'" and i > 0 and (texte[i-1].isalnum()):  # digit separator 1'000
                sortie.append(' '); i += 1; continue
            j = i + 1
            while j < n and texte[j] != c and texte[j] != '\n':
                j += 2 if texte[j] == '\\' else 1
            sortie.append(c + ' ' * (j - i - 1) + c); i = j + 1
        else:
            sortie.append(c); i += 1
    return ''.join(sortie)

def fonctions(chemin):
    texte = nettoie(open(chemin, encoding='latin-1').read())
    texte = re.sub(r'(?m)^\s*#.*(\\\n.*)*$', lambda m: re.sub(r'[^\n]', ' ', m.group(0)), texte)
    pile = []  # per open brace: None (scope) or (name, start line) for a function body
    debut_decl, ligne = 0, 1
    for i, c in enumerate(texte):
        if c == '\n':
            ligne += 1
        elif c in ';':
            debut_decl = i + 1
        elif c == '{':
            dans_fonction = any(p and p != 'init' for p in pile)
            decl = texte[debut_decl:i]
            if not dans_fonction and re.search(r'\)\s*(noexcept\s*)?:[^:]', decl) and re.search(r'[\w>]\s*$', decl):
                pile.append('init')  # a member's braced initialiser before the body
                continue
            est = None
            if not dans_fonction and ')' in decl and not NON_FONCTIONS.search(decl.strip()) \
                    and not CONTROLE.search(decl.strip()):
                d = decl.strip()
                m = re.search(r'([~\w:<>]+)\s*\((?:[^()]|\([^()]*\))*\)[^()]*$', d)
                nom = m.group(1) if m else d[:40]
                debut = ligne - decl.lstrip().count('\n')  # the line the declaration starts on
                est = (nom, debut)
            pile.append(est)
            debut_decl = i + 1
        elif c == '}':
            if pile:
                est = pile.pop()
                if est == 'init':
                    continue
                if est:
                    yield est[0], est[1], ligne
            debut_decl = i + 1

def main():
    limite = int(os.environ.get('LIMITE', '120'))
    trouve = []
    for racine in sys.argv[1:]:
        for dossier, _, fichiers in os.walk(racine):
            for f in fichiers:
                if f.endswith(('.cpp', '.h', '.hpp', '.cc')):
                    chemin = os.path.join(dossier, f)
                    for nom, debut, fin in fonctions(chemin):
                        if fin - debut + 1 > limite:
                            trouve.append((fin - debut + 1, chemin, debut, nom))
    for longueur, chemin, debut, nom in sorted(trouve, reverse=True):
        print(f'{longueur:5} {chemin}:{debut} {nom}')

main()
