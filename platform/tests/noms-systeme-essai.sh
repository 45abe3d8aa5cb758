#!/bin/sh
# The check of names reaching the system names each road a name could take outside the platform
# (the property bag read and written by QSettings among them, a picture saved or loaded by a
# name), and lets a new picture's sizes, the painter's state and a picture written to a device by.
verificateur=${1:?usage: noms-systeme-essai.sh noms-systeme.sh}
arbre=$(mktemp -d) || exit 2
trap 'rm -rf "$arbre"' EXIT
mkdir -p "$arbre/controls/qt" "$arbre/shell" "$arbre/platform" "$arbre/shell/tests"
cat > "$arbre/controls/qt/sac.cpp" <<'FIN'
    QSettings reglages(d_->sac, QSettings::IniFormat);
    void* lib = dlopen(nom.c_str(), RTLD_NOW);
    QProcess::execute(programme, {});
    QLibrary bibliotheque(nom);
    QFile f(nom);
    QImage image(nom);
    QPixmap("icone.png");
    QImage i(QString::fromStdString(n));
    const QPixmap p = QPixmap(chemin, "PNG");
    if (!image.save(QString::fromStdString(capture))) return;
    image.save(nom, "PNG");
    icone->load(chemin);
    QPixmap q; q.load(u"icone.png"_s);
FIN
cat > "$arbre/shell/permis.cpp" <<'FIN'
    QPixmap p(20, 20);
    QPixmap carre(cote, cote);
    QImage image(300, 300, QImage::Format_RGB32);
    QImage vue(donnees, largeur, hauteur, QImage::Format_RGB32);
    // QSettings in a comment
    t->load(QStringLiteral("qtbase_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    painter->save();
    p.save();
    image.save(&tampon, "PNG");
    return dc.save(std::string(nom));
FIN
echo 'QSettings s(nom);' > "$arbre/platform/permis.cpp"
echo 'QSettings s(nom);' > "$arbre/shell/tests/permis.cpp"
sortie=$(sh "$verificateur" "$arbre")
[ $? -eq 1 ] || { echo "the check passed a tree that hands names to the system"; exit 1; }
echo "$sortie" | grep -q permis && { echo "named a line it should let by:"; echo "$sortie"; exit 1; }
for ligne in 1 2 3 4 5 6 7 8 9 10 11 12 13; do
    echo "$sortie" | grep -q "^./controls/qt/sac.cpp:$ligne:" || { echo "line $ligne not named:"; echo "$sortie"; exit 1; }
done
echo "Every road of a name is named."
