#!/bin/sh
# A file or folder name reaches the system only through platform/filenames, where it passes the
# conversion between the program's code page and the system's UTF-8. Any other call of the file
# system in the program's sources (the platform, tests and tools apart) is named here with its
# file and line, and the test fails: opening, listing and naming files, loading libraries,
# settings files, programs started, and pictures or files made, saved or loaded from a name.
racine=${1:?usage: noms-systeme.sh source-folder}
cd "$racine" || exit 2
motifs='fopen|std::[io]?fstream|std::filesystem|[^A-Za-z_.>]l?stat\(|::access\(|::open\(|::chdir\(|getcwd|realpath|opendir|readlink|::unlink\(|::rename\(|\bQFile\b|QFileInfo|\bQDir\b|QImageReader|QImageWriter|QUrl::fromLocalFile|current_path|\bdlopen\(|\bQSettings\b|\bQProcess\b|\bQLibrary\b'
# A picture made from a name: a text, a QString, or one value alone or before a format's text
# (not the sizes of a new picture).
motifs="$motifs"'|\b(QImage|QPixmap)( +[A-Za-z_][A-Za-z0-9_]*)? *[({] *("|u"|QString|QLatin1String|[A-Za-z_][A-Za-z0-9_.:>-]*(\(\))? *([)}]|, *"))'
cherche() {
    grep -rnE "$1" --include='*.cpp' --include='*.h' \
        --exclude-dir=platform --exclude-dir=tests --exclude-dir=testing --exclude-dir=bench \
        --exclude-dir=fuzz --exclude-dir=tools --exclude-dir=build . |
        grep -vE '^[^:]+:[0-9]+:[[:space:]]*//'
}
# A picture saved or loaded by a name. Let by: the painter's state (no argument), a device
# ("&tampon"), a std::string, which only the platform's own writers take (a Qt picture takes a
# QString), and the toolkit's translations, named by the toolkit in its own folder.
sauves=$(cherche '(\.|->)(save|load) *\( *[^) ]' |
    grep -vE '(\.|->)(save|load) *\( *(&|std::string\b)' | grep -v 'QLibraryInfo::')
trouves=$(cherche "$motifs")
trouves=$(printf '%s\n%s\n' "$trouves" "$sauves" | grep -v '^$')
if [ -n "$trouves" ]; then
    echo "Names handed to the file system outside platform/filenames:"
    echo "$trouves"
    exit 1
fi
echo "Every name reaches the file system through platform/filenames."
