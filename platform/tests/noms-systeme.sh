#!/bin/sh
# A file or folder name reaches the system only through platform/filenames, where it passes the
# conversion between the program's code page and the system's UTF-8. Any other call of the file
# system in the program's sources (the platform, tests and tools apart) is named here with its
# file and line, and the test fails.
racine=${1:?usage: noms-systeme.sh source-folder}
cd "$racine" || exit 2
motifs='fopen|std::[io]?fstream|std::filesystem|[^A-Za-z_.>]l?stat\(|::access\(|::open\(|::chdir\(|getcwd|realpath|opendir|readlink|::unlink\(|::rename\(|\bQFile\b|QFileInfo|\bQDir\b|QImageReader|QImageWriter|QUrl::fromLocalFile|current_path|QPixmap\("|QImage\("'
trouves=$(grep -rnE "$motifs" --include='*.cpp' --include='*.h' \
    --exclude-dir=platform --exclude-dir=tests --exclude-dir=testing --exclude-dir=bench \
    --exclude-dir=fuzz --exclude-dir=tools --exclude-dir=build . |
    grep -vE '^[^:]+:[0-9]+:[[:space:]]*//')
if [ -n "$trouves" ]; then
    echo "Names handed to the file system outside platform/filenames:"
    echo "$trouves"
    exit 1
fi
echo "Every name reaches the file system through platform/filenames."
