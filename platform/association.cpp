#include "platform/association.h"

#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/filenames.h"
#include "platform/files.h"

namespace plat {

namespace {

constexpr const char* typePlan = "application/x-varenda-figure";
constexpr const char* typeEspace = "application/x-korimble-figure";
constexpr const char* groupeDefauts = "[Default Applications]";
// A list of default applications larger than this is no user's: it is left alone.
constexpr std::size_t tailleMaxListe = std::size_t(1) << 22;

// As the system names them: a folder whose name is no valid UTF-8 is still the one checked.
std::string dossierApplications() { return userDataFolder() + "/applications"; }
std::string dossierPaquetsMime() { return userDataFolder() + "/mime/packages"; }

// Why the association's files cannot go into the folder (0 when they can: it is there or was
// made, and this user may write into it), and the folder that refused them: where a folder could
// not be made for want of writing, the nearest one that is there, the one she can act on.
std::pair<int, std::string> refusDuDossier(const std::string& dossier) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dossier, ec);
    if (!ec && !fs::is_directory(dossier, ec)) return {ENOTDIR, dossier};
    if (ec) {
        const int e = ec.value();
        if (e != EROFS && e != EACCES && e != EPERM) return {e, dossier};
        fs::path la = dossier;
        while (la.has_relative_path() && !fs::exists(la, ec)) la = la.parent_path();
        return {e, la.string()};
    }
    if (::access(dossier.c_str(), W_OK | X_OK) != 0) return {errno, dossier};
    return {0, {}};
}

std::vector<std::string> dossiersEcrits() {
    return {dossierApplications(), dossierPaquetsMime(), userConfigFolder()};
}

// The updaters take the folder as one argument each: no shell is involved.
void lanceSiPresent(const char* programme, const QStringList& arguments) {
    const QString chemin = QStandardPaths::findExecutable(QString::fromLatin1(programme));
    if (!chemin.isEmpty()) QProcess::execute(chemin, arguments);
}

std::string_view sansBlancsNiFinDeLigne(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r' || t.back() == '\n')) t.remove_suffix(1);
    return t;
}

bool enteteDeGroupe(std::string_view ligne) {
    const std::string_view t = sansBlancsNiFinDeLigne(ligne);
    return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

// The list's value: the entry first, then those named before it, each once.
std::string valeurAvecEntree(std::string_view ancienne, std::string_view entree) {
    std::string valeur = std::string(entree) + ";";
    std::size_t debut = 0;
    while (debut < ancienne.size()) {
        std::size_t fin = ancienne.find(';', debut);
        if (fin == std::string_view::npos) fin = ancienne.size();
        const std::string_view nom = sansBlancsNiFinDeLigne(ancienne.substr(debut, fin - debut));
        if (!nom.empty() && nom != entree) valeur += std::string(nom) + ";";
        debut = fin + 1;
    }
    return valeur;
}

}  // namespace

const char* const figureTypes[2] = {typePlan, typeEspace};
const char* const desktopEntryName = "varenda-korimble.desktop";

std::string withDefaultApplications(std::string_view list, std::string_view entry, const std::vector<std::string>& types) {
    // The lines, each with its own end; the last may have none.
    std::vector<std::string> lignes;
    for (std::size_t debut = 0; debut < list.size();) {
        const std::size_t fin = list.find('\n', debut);
        const std::size_t suite = fin == std::string_view::npos ? list.size() : fin + 1;
        lignes.emplace_back(list.substr(debut, suite - debut));
        debut = suite;
    }
    const auto sansFin = [](const std::string& l) { return sansBlancsNiFinDeLigne(l); };
    std::size_t groupe = lignes.size();
    for (std::size_t i = 0; i < lignes.size() && groupe == lignes.size(); ++i)
        if (sansFin(lignes[i]) == groupeDefauts) groupe = i;
    if (groupe == lignes.size()) {
        if (!lignes.empty() && lignes.back().back() != '\n') lignes.back() += '\n';
        lignes.push_back(std::string(groupeDefauts) + "\n");
    }
    std::vector<bool> fait(types.size(), false);
    std::vector<std::string> sortie(lignes.begin(), lignes.begin() + std::ptrdiff_t(groupe + 1));
    std::size_t finGroupe = sortie.size();  // after the group's last line that is not blank
    std::size_t i = groupe + 1;
    for (; i < lignes.size() && !enteteDeGroupe(lignes[i]); ++i) {
        const std::string_view l = sansFin(lignes[i]);
        const std::size_t egal = l.find('=');
        bool remplacee = false;
        if (egal != std::string_view::npos && l.front() != '#')
            for (std::size_t t = 0; t < types.size(); ++t)
                if (sansBlancsNiFinDeLigne(l.substr(0, egal)) == types[t]) {
                    // A second line for the same type would contradict the first: it goes.
                    if (!fait[t]) {
                        const bool crlf = lignes[i].size() >= 2 && lignes[i][lignes[i].size() - 2] == '\r';
                        sortie.push_back(types[t] + "=" + valeurAvecEntree(l.substr(egal + 1), entry) + (crlf ? "\r\n" : "\n"));
                        fait[t] = true;
                    }
                    remplacee = true;
                }
        if (!remplacee) sortie.push_back(lignes[i]);
        if (!l.empty()) finGroupe = sortie.size();
    }
    std::vector<std::string> ajout;
    for (std::size_t t = 0; t < types.size(); ++t)
        if (!fait[t]) ajout.push_back(types[t] + "=" + std::string(entry) + ";\n");
    // Only the file's last line can lack its end.
    if (!ajout.empty() && sortie[finGroupe - 1].back() != '\n') sortie[finGroupe - 1] += '\n';
    sortie.insert(sortie.begin() + std::ptrdiff_t(finGroupe), ajout.begin(), ajout.end());
    sortie.insert(sortie.end(), lignes.begin() + std::ptrdiff_t(i), lignes.end());
    std::string r;
    for (const std::string& l : sortie) r += l;
    return r;
}

std::string userConfigFolder() {
    if (const char* d = std::getenv("XDG_CONFIG_HOME"); d && *d == '/') return d;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config";
}

std::string userDataFolder() {
    if (const char* d = std::getenv("XDG_DATA_HOME"); d && *d == '/') return d;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/share";
}

bool canWriteAssociations() {
    for (const std::string& dossier : dossiersEcrits())
        if (refusDuDossier(dossier).first != 0) return false;
    return true;
}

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

std::string desktopEntryFile() { return dossierApplications() + "/" + desktopEntryName; }
std::string mimePackageFile() { return dossierPaquetsMime() + "/varenda-korimble.xml"; }
std::string defaultApplicationsFile() { return userConfigFolder() + "/mimeapps.list"; }

AssociationResult associateFiles(const SystemName& programPath) {
    // A program without a known path would be an entry that starts nothing.
    if (programPath.empty()) return {EINVAL, {}};
    for (const std::string& dossier : dossiersEcrits())
        if (auto [erreur, refuse] = refusDuDossier(dossier); erreur != 0) return {erreur, std::move(refuse), true};
    const SystemName entree{desktopEntryFile()}, paquet{mimePackageFile()}, liste{defaultApplicationsFile()};
    // A file the user made read-only is left as it is, by the superuser too (the platform's rule
    // for figure files); nothing is written then, so that no half of the association is made.
    for (const SystemName* f : {&entree, &paquet, &liste})
        if (fileStatus(*f).readOnly) return {EROFS, f->utf8};
    // The user's list is rewritten only when it was read whole: none of its lines is lost.
    std::string ancienne;
    if (fileStatus(liste).exists) {
        const std::optional<std::string> lue = readFileStart(liste, tailleMaxListe);
        if (!lue || lue->size() == tailleMaxListe) return {EINVAL, liste.utf8};
        ancienne = *lue;
    }
    const std::string texteEntree = "[Desktop Entry]\nType=Application\nName=Varenda-Korimble\nExec=" +
                                    desktopExec(programPath.utf8) + "\nTerminal=false\nNoDisplay=true\nMimeType=" +
                                    typePlan + ";" + typeEspace + ";\n";
    const std::string textePaquet =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                    "  <mime-type type=\"") + typePlan + "\">\n    <comment>Varenda figure</comment>\n"
                    "    <glob pattern=\"*.v2w\" case-sensitive=\"false\"/>\n  </mime-type>\n"
                    "  <mime-type type=\"" + typeEspace + "\">\n    <comment>Korimble figure</comment>\n"
                    "    <glob pattern=\"*.k3w\" case-sensitive=\"false\"/>\n  </mime-type>\n</mime-info>\n";
    const std::string texteListe = withDefaultApplications(ancienne, desktopEntryName, {typePlan, typeEspace});
    // All three or none: a full disk at the second must not leave the first written.
    const FileReplacement fichiers[] = {{entree, texteEntree}, {paquet, textePaquet}, {liste, texteListe}};
    std::size_t fautif = 0;
    if (const int erreur = replaceFiles(fichiers, &fautif); erreur != 0) return {erreur, fichiers[fautif].path.utf8};
    lanceSiPresent("update-desktop-database", {QString::fromStdString(dossierApplications())});
    lanceSiPresent("update-mime-database", {QString::fromStdString(userDataFolder()) + "/mime"});
    return {};
}

}  // namespace plat
