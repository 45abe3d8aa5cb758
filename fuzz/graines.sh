#!/usr/bin/env bash
# Makes a seed folder for every fuzz target under build/fuzz/graines/<target>/ (or the folder
# given): the figures of testdata, and a few inputs of each reader's own form. A target run from
# its folder starts from inputs it reads whole, not from nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
g=${1:-build/fuzz/graines}
mkdir -p "$g"
dossier() { mkdir -p "$g/$1"; echo "$g/$1"; }
# printf's escapes: the files are in the figure files' encoding (Windows-1252).
graine() { printf "$3" > "$(dossier "$1")/$2"; }

# Plane figure texts, read and drawn.
for t in fuzz_texte_figure fuzz_dessin_figure; do cp testdata/figures/*.v2w "$(dossier $t)/"; done
# A prototype whose objects hold a remark, and a view and settings at their bounds.
graine fuzz_texte_figure remarque "Figure Varenda\r\nD\xe9but de [Milieu]\r\nA point donn\xe9\r\n%% le point B est le second\r\nB point donn\xe9\r\nM milieu du segment [AB]\r\nDescription de l'interface\r\nM milieu de AB\r\nAnt\xe9c\xe9dent 1 (point):\r\nAnt\xe9c\xe9dent 2 (point):\r\nR\xe9sultat (point):\r\nFin de [Milieu]\r\nP point libre\r\nQ point libre\r\nI milieu de PQ\r\nFin de la figure\r\n"
graine fuzz_texte_figure vue "Figure Varenda\r\nPosition de Roxy: Xmin: 0, Xmax: 0.00001, Ymax: 0.00001\r\nA point libre\r\nHeure mise \xe0 jour toutes les 50 ms\r\nObjets prot\xe9g\xe9s: A\r\nAngles en degr\xe9s par d\xe9faut\r\nFin de la figure\r\n"
# Views beyond the bounds, read with their objects, and one of large coordinates.
graine fuzz_texte_figure vue-hors-bornes "Figure Varenda\r\nA point libre\r\nPosition de Roxy: Xmin: 0, Xmax: 0.000001, Ymax: 0.000001\r\nB point libre\r\nPosition de Roxy: Xmin: 0, Xmax: 1, Ymax: 10000000000000\r\nFin de la figure\r\n"
graine fuzz_texte_figure vue-lointaine "Figure Varenda\r\nPosition de Roxy: Xmin: 78446.937742, Xmax: 186463.768732, Ymax: 39223.468871\r\nA point libre\r\nFin de la figure\r\n"
# Piloting steps of every size: a hundred and fifty digits, more than the formula reader reads.
grand=$(printf '1%0150d' 0)
graine fuzz_texte_figure pas-longs "Figure Varenda\r\nk r\xe9el libre\r\nPas de pilotage au clavier de k: $grand (modifiable)\r\nm r\xe9el libre de [0,10]\r\nPas de pilotage au clavier de m: 123456789.12345679104 (non modifiable)\r\nn r\xe9el libre\r\nPas de pilotage au clavier de n: 0.00000000001 (modifiable)\r\nFin de la figure\r\n"
# Files as the file reader takes them: UTF-16 and UTF-32 (refused), a text padded with zeros, a
# line end or Ctrl-Z, and one that what a host's buffer held follows.
graine fuzz_texte_figure utf16le "\xff\xfeF\x00i\x00g\x00u\x00r\x00e\x00\r\x00\n\x00"
graine fuzz_texte_figure utf16be "\x00F\x00i\x00g\x00u\x00r\x00e\x00\r\x00\n"
graine fuzz_texte_figure utf32le "\xff\xfe\x00\x00F\x00\x00\x00i\x00\x00\x00\r\x00\x00\x00"
graine fuzz_texte_figure utf32be "\x00\x00\x00F\x00\x00\x00i\x00\x00\x00\r"
# Known by the first line that holds a character: after blank lines, and a line of one letter.
graine fuzz_texte_figure utf16le-lignes-vides "\xff\xfe\r\x00\n\x00\r\x00\n\x00 \x00\r\x00\n\x00F\x00i\x00\r\x00\n\x00"
graine fuzz_texte_figure utf16be-une-lettre "\x00\r\x00\n\x00A\x00\r\x00\n\x00B\x00\r\x00\n"
graine fuzz_texte_figure utf32le-une-lettre "A\x00\x00\x00\n\x00\x00\x00B\x00\x00\x00"
graine fuzz_texte_figure lettre-et-remplissage "A\x00\r\n\x00\x00"
graine fuzz_texte_figure zeros "Figure Varenda\r\nA point libre\r\nFin de la figure\r\n\x00\x00\x00\x00\x00\r\n"
graine fuzz_texte_figure ctrl-z "Figure Varenda\r\nA point libre\r\nFin de la figure\r\n\x1a\x00\x00\x00"
graine fuzz_texte_figure reste "Figure Varenda\r\nA point libre\r\nFin de la figure\r\n\x00s: 3, 4\r\nFin de la figure\r\n"
# Lines on a living plane figure: the bodies of the plane figures.
d=$(dossier fuzz_lignes_figure)
for f in testdata/figures/*.v2w; do tail -n +3 "$f" > "$d/$(basename "$f")"; done
graine fuzz_lignes_figure milieu "I milieu du segment [AB]\r\nd droite (AI)\r\nn'importe quoi\r\nE point libre\r\n"
# A figure text, a zero, then mouse records.
d=$(dossier fuzz_souris)
for f in testdata/figures/*.v2w; do
  (cat "$f"; printf '\0'; printf '\x01\x00\x01\x40\x00\x02\x10\x00\x48\x00\x04\x10\x00\x48\x00\x03\x20\x00\x50\x00') > "$d/$(basename "$f")"
done
graine fuzz_test_par_texte alignes "Teste points A, B et C align\xe9s"
graine fuzz_test_par_texte existence "Existence d'un objet M"
graine fuzz_test_par_texte expression "Teste 3*x+1 est une expression alg\xe9brique"
# Event records: a byte of modifiers, then message, parameters and result (four 32-bit integers).
graine fuzz_messages_figure clic '\x00\x01\x02\x00\x00\x01\x00\x00\x00\x40\x00\x30\x00\x00\x00\x00\x00'
graine fuzz_proprietes_hote nom-image "Nom=Triangle;Image=fond.jpg"
graine fuzz_proprietes_hote bitmap "Nom=ABC\r\nBitMap=/images/fond.bmp"
graine fuzz_valeurs_collees tableau "x\ty\r\n1\t2\r\n2,5\t3\r\n-1\t0,5\r\n4;8\r\n"
graine fuzz_demarrage remise "figure.v2w\0VarendaKorimble\0-nouvelle\0"
# Property bags: as the control writes them, as a host wrote them before, and typed by hand.
graine fuzz_sac_proprietes ecrit '[General]\nTexteDeLaFigure="TFigure Varenda\\r\\nA point libre\\r\\nFin de la figure\\r\\n"\nInitialisation="TRien, passive"\nNumero_Provisoire_Pour_Imprimer="T01"\n'
graine fuzz_sac_proprietes ancien '[General]\nExpression=T\\\\x+1\\\\\nCouleur=O4\nNomDuFichier="Tcours, chapitre 2"\nTexte="Ta\\tb\\x1\\x61"\n'
graine fuzz_sac_proprietes main '\xef\xbb\xbf; bag\r\nInitialisation=TRien, passive\r\nNomDuFichier=Tcours, chapitre 2\r\nExpression=T\\x+1\\\r\n[Autre]\r\nCl\xc3\xa9 = "T\xc3\xa9l\xc3\xa8ve"\r\n'
# A bag a host shares, typed in Windows' code page: its comments, its section, its keys repeated.
graine fuzz_sac_proprietes hote '; le\xe7on 3\r\n[General]\r\nAuteur=Mme Dur\xe9\r\nInitialisation=TRien\r\nAuteur=M. Roux\r\nVide=\r\n\r\n[H\xf4te]\r\ngeometrie="@ByteArray(\\x1\\xd9)"\r\nfichiers=a, "b, c"\r\n# fin'
graine fuzz_configuration preferences "Varenda-Korimble (FR)\r\n\r\nOptions \xe0 retirer des menus :\r\nNouvelle figure de l'espace\r\n\r\nAutres choix :\r\nOuvrir une seule figure \xe0 la fois\r\n\r\nDossier de travail initial :\r\nC:\\\\Classe\\\\Figures\r\n"

# Space figure texts, among them a prototype with a remark and every kind of settings sentence.
cp testdata/figures/*.k3w "$(dossier fuzz_texte_figure_espace)/"
graine fuzz_texte_figure_espace zoom "Figure Korimble\r\nUxyz par rapport \xe0 la petite dimension de la fen\xeatre: 0.00001\r\nA point libre dans l'espace\r\nOptions interdites: 2-3, 4-1\r\nFin de la figure\r\n"
graine fuzz_texte_figure_espace zoom-hors-bornes "Figure Korimble\r\nA point libre dans l'espace\r\nUxyz par rapport \xe0 la petite dimension de la fen\xeatre: 0.000001\r\nB point libre dans l'espace\r\nFin de la figure\r\n"
graine fuzz_texte_figure_espace pas-longs "Figure Korimble\r\nA point libre dans l'espace\r\nObjet libre A, param\xe8tres: 1, 2, 3\r\nPas de pilotage au clavier de A: $grand (modifiable)\r\nB point libre dans l'espace\r\nPas de pilotage au clavier de B: 123456789.12345679104 (non modifiable)\r\nFin de la figure\r\n"
# Lines on the living space figure: the bodies of the space figures, and lines on its objects.
d=$(dossier fuzz_lignes_figure_espace)
for f in testdata/figures/*.k3w; do tail -n +6 "$f" > "$d/$(basename "$f")"; done
graine fuzz_lignes_figure_espace milieu "I milieu du segment [AB]\r\nd droite (AI)\r\nc cercle d'axe d passant par C\r\nDessin de I: rouge, tiret\xe9\r\n"
graine fuzz_lignes_figure_espace libres "Objet libre A, param\xe8tres: 1, 2, 3\r\nObjet libre M, param\xe8tre: 0.5\r\nP point libre sur la sph\xe8re S\r\nd2 droite parall\xe8le \xe0 (BC) passant par A\r\n"
graine fuzz_lignes_figure_espace faute "Titre: Essai\r\nh demi-droite d'origine A passant par C\r\nn'importe quoi\r\nD point libre dans l'espace\r\n"
# A space figure text (none: the built-in figure), a zero, then mouse records.
d=$(dossier fuzz_souris_espace)
printf '\0\x01\x00\x01\x40\x00\x02\x10\x00\x48\x00\x42\x20\x00\x50\x00\x03\x20\x00\x50\x00' > "$d/depart"
# The first byte picks the language: 1 French, 2 English.
d=$(dossier fuzz_phrases_espace)
(printf '\x01'; tail -n +2 testdata/figures/objets-espace.k3w) > "$d/objets-espace"
graine fuzz_formules_espace calcul "(a+b)*2-sqrt(abs(b))+AB"
graine fuzz_formules_espace vecteurs "xy;x*vec(u)+y*vec(v)"
graine fuzz_formules_espace affichage "AB = val(AB,2) et val(a*b)"
graine fuzz_points_fonction points "(1,2) (3,(4+a)), (-2.5,1e3) (7,8)|-inf..0, 2"
graine fuzz_listes_espace points "A, B, C"
graine fuzz_listes_espace nombres "1, 2.5, a, -3"
graine fuzz_noms_espace droite "(AB)"
graine fuzz_noms_espace plan "plan ABC"
graine fuzz_prototypes_espace milieu "D\xe9but de [M]\r\nA point donn\xe9\r\nB point donn\xe9\r\nM milieu de A B\r\nDescription de l'interface\r\nM milieu de AB\r\nA:\r\nB:\r\nM:\r\nFin de [M]\r\n"
graine fuzz_test_par_texte_espace sur "Teste point C sur [AB]"
graine fuzz_test_par_texte_espace sphere "Teste cercle c sur sph\xe8re S"
