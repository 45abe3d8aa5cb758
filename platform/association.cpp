#include "platform/association.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>

#include "platform/filenames.h"
#include "platform/files.h"

namespace plat {

namespace {

constexpr const char* typePlan = "application/x-varenda-figure";
constexpr const char* typeEspace = "application/x-korimble-figure";

QString dossierApplications() { return QString::fromStdString(userDataFolder()) + "/applications"; }
QString dossierPaquetsMime() { return QString::fromStdString(userDataFolder()) + "/mime/packages"; }

bool dossierInscriptible(const QString& dossier) {
    if (!QDir().mkpath(dossier)) return false;
    const QFileInfo f(dossier);
    return f.isDir() && f.isWritable();
}

bool ecrit(const QString& nom, const QByteArray& contenu) {
    return replaceFile(systemNameOfQt(nom), std::string_view(contenu.constData(), std::size_t(contenu.size()))) == 0;
}

// The updaters take the folder as one argument each: no shell is involved.
void lanceSiPresent(const char* programme, const QStringList& arguments) {
    const QString chemin = QStandardPaths::findExecutable(QString::fromLatin1(programme));
    if (!chemin.isEmpty()) QProcess::execute(chemin, arguments);
}

}  // namespace

std::string userDataFolder() {
    if (const char* d = std::getenv("XDG_DATA_HOME"); d && *d == '/') return d;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/share";
}

bool canWriteAssociations() { return dossierInscriptible(dossierApplications()) && dossierInscriptible(dossierPaquetsMime()); }

std::string desktopExec(std::string_view programPath) {
    // Inside the quotes '"', '`', '$' and '\' are escaped with a backslash; the file is then
    // read with '\' itself escaped once more, as for every string value.
    std::string quoted = "\"";
    for (char c : programPath) {
        if (c == '\\')
            quoted += "\\\\\\\\";
        else if (c == '"' || c == '`' || c == '$')
            quoted += std::string("\\\\") + c;
        else if (c == '%')
            quoted += "%%";
        else
            quoted += c;
    }
    return quoted + "\" %f";
}

std::string desktopEntryFile() { return (dossierApplications() + "/varenda-korimble.desktop").toStdString(); }
std::string mimePackageFile() { return (dossierPaquetsMime() + "/varenda-korimble.xml").toStdString(); }

bool associateFiles(const SystemName& programPath) {
    // A program without a known path would be an entry that starts nothing.
    if (programPath.empty() || !canWriteAssociations()) return false;
    const QByteArray entree = QByteArray("[Desktop Entry]\nType=Application\nName=Varenda-Korimble\nExec=") +
                              QByteArray::fromStdString(desktopExec(programPath.utf8)) +
                              "\nTerminal=false\nNoDisplay=true\nMimeType=" + typePlan + ";" + typeEspace + ";\n";
    const QByteArray paquet =
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                   "  <mime-type type=\"") + typePlan + "\">\n    <comment>Varenda figure</comment>\n"
                   "    <glob pattern=\"*.v2w\" case-sensitive=\"false\"/>\n  </mime-type>\n"
                   "  <mime-type type=\"" + typeEspace + "\">\n    <comment>Korimble figure</comment>\n"
                   "    <glob pattern=\"*.k3w\" case-sensitive=\"false\"/>\n  </mime-type>\n</mime-info>\n";
    const bool ok = ecrit(QString::fromStdString(desktopEntryFile()), entree) &&
                    ecrit(QString::fromStdString(mimePackageFile()), paquet);
    if (!ok) return false;
    lanceSiPresent("update-desktop-database", {dossierApplications()});
    lanceSiPresent("update-mime-database", {QString::fromStdString(userDataFolder()) + "/mime"});
    return true;
}

}  // namespace plat
