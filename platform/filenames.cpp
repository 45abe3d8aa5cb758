#include "platform/filenames.h"

#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <filesystem>
#include <fstream>

#include "platform/cp1252.h"
#include "platform/qtext.h"

namespace plat {

namespace {

RefusedNameNotice& avis() {
    static auto* a = new RefusedNameNotice;
    return *a;
}

std::filesystem::path chemin(std::string_view name) { return std::filesystem::path(systemName(name)); }

bool ascii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Composed (NFC), as the program's names are, or decomposed (NFD), as a Mac writes them. Bytes
// that are no UTF-8 are left as they are, for the conversion to refuse.
std::string normalise(std::string_view utf8, QString::NormalizationForm forme) {
    if (ascii(utf8)) return std::string(utf8);
    char32_t point;
    for (std::size_t i = 0; i < utf8.size();)
        if (!readUtf8(utf8, i, point)) return std::string(utf8);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).normalized(forme).toStdString();
}

std::string compose(std::string_view utf8) { return normalise(utf8, QString::NormalizationForm_C); }

bool present(const std::string& s) {
    struct stat st {};
    return ::lstat(s.c_str(), &st) == 0;
}

// The entry of the folder that the part spells in the other form: the one whose composed or
// decomposed spelling the part is; the part itself when none or several are. A part of ASCII
// only is looked for too: a letter such as the Kelvin sign composes to one. An entry of ASCII
// only is spelled so in both forms, and is not the part, which is not there.
std::string entreeTenue(const std::string& dossier, const std::string& partie) {
    DIR* d = ::opendir(dossier.empty() ? "." : dossier.c_str());
    if (!d) return partie;
    std::string trouvee;
    int n = 0;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view nom = e->d_name;
        if (ascii(nom) || nom == partie) continue;
        if (compose(nom) == partie || normalise(nom, QString::NormalizationForm_D) == partie) {
            trouvee = nom;
            ++n;
        }
    }
    ::closedir(d);
    return n == 1 ? trouvee : partie;
}

// The entry the system holds for a UTF-8 name, part by part: each folder and the leaf as it is
// where the system holds those bytes, else the one entry it spells in the other form; past a
// part that is not there, nothing is.
std::string nomTenu(const std::string& nom) {
    if (nom.empty() || present(nom)) return nom;
    std::string r;
    std::size_t debut = 0;
    if (nom.front() == '/') {
        r = "/";
        debut = 1;
    }
    bool absent = false;
    while (debut <= nom.size()) {
        std::size_t fin = nom.find('/', debut);
        if (fin == std::string::npos) fin = nom.size();
        std::string partie = nom.substr(debut, fin - debut);
        if (!absent && !partie.empty() && partie != "." && partie != ".." && !present(r + partie)) {
            partie = entreeTenue(r, partie);
            absent = !present(r + partie);
        }
        r += partie;
        if (fin < nom.size()) r += '/';
        debut = fin + 1;
    }
    return r;
}

FileStatus statut(const std::string& s) {
    FileStatus r;
    if (s.empty()) return r;
    struct stat lien {};
    if (::lstat(s.c_str(), &lien) != 0) return r;
    r.exists = true;
    struct stat st {};
    if (::stat(s.c_str(), &st) != 0) {
        r.dangling = S_ISLNK(lien.st_mode) && errno == ENOENT;
        return r;
    }
    r.regularFile = S_ISREG(st.st_mode);
    r.folder = S_ISDIR(st.st_mode);
    r.readableByMarks = (st.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) != 0;
    // The read-only mark holds for the superuser too.
    r.readOnly = r.regularFile && (::access(s.c_str(), W_OK) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0);
    r.writableFolder = r.folder && ::access(s.c_str(), W_OK | X_OK) == 0;
    return r;
}

bool lisible(const std::string& s) { return statut(s).regularFile && ::access(s.c_str(), R_OK) == 0; }

std::optional<std::string> debutDuFichier(const std::string& s, std::size_t limit) {
    if (!statut(s).regularFile) return std::nullopt;
    std::ifstream f(std::filesystem::path(s), std::ios::binary);
    if (!f) return std::nullopt;
    std::string texte(limit, '\0');
    f.read(texte.data(), std::streamsize(texte.size()));
    texte.resize(std::size_t(f.gcount()));
    return texte;
}

}  // namespace

std::string systemName(std::string_view name) { return nomTenu(cp1252ToUtf8(name)); }

std::optional<std::string> programName(std::string_view s) {
    const std::string compose_ = compose(s);
    std::optional<std::string> nom = utf8ToCp1252Exact(compose_);
    // A name that composing changed is kept only where the way back reaches the very entry the
    // name given reaches, whatever the spelling of each of its parts (a name typed composed in a
    // box that begins in a Mac's folder): not when the composed spelling is another file beside
    // it, nor for a new name that would be made under another spelling.
    if (nom && compose_ != s && nomTenu(compose_) != nomTenu(std::string(s))) return std::nullopt;
    return nom;
}

NameRefusal nameRefusal(std::string_view s) {
    if (!utf8ToCp1252Exact(compose(s))) return NameRefusal::unheld;
    // Where the entries the name given and its composed spelling reach part ways: a twin when that
    // folder holds another entry that composes as the given one does.
    const std::string donne = nomTenu(std::string(s)), compose_ = nomTenu(compose(s));
    std::size_t debut = 0;
    while (debut < donne.size()) {
        std::size_t fin = donne.find('/', debut);
        if (fin == std::string::npos) fin = donne.size();
        if (donne.compare(0, fin, compose_, 0, fin) != 0 || (fin < compose_.size() && compose_[fin] != '/')) {
            const std::string partie = donne.substr(debut, fin - debut), composee = compose(partie);
            const std::string dossier = donne.substr(0, debut);
            bool jumeau = false;
            if (DIR* d = ::opendir(dossier.empty() ? "." : dossier.c_str())) {
                while (const dirent* e = ::readdir(d))
                    if (e->d_name != partie && compose(e->d_name) == composee) jumeau = true;
                ::closedir(d);
            }
            return jumeau ? NameRefusal::twinInFolder : NameRefusal::unheld;
        }
        debut = fin + 1;
    }
    return NameRefusal::unheld;
}

std::string shownName(std::string_view s) { return utf8ToCp1252(compose(s), '?'); }

SystemName SystemName::operator+(std::string_view programText) const { return {utf8 + cp1252ToUtf8(programText)}; }

SystemName SystemName::folder() const {
    const std::size_t barre = utf8.rfind('/');
    return {barre == std::string::npos ? std::string() : utf8.substr(0, barre + 1)};
}

SystemName systemNameOfQt(const QString& name) { return {name.toStdString()}; }

QString qtName(const SystemName& name) { return QString::fromStdString(name.utf8); }

QString qtName(std::string_view name) { return qtName(SystemName{systemName(name)}); }

std::optional<std::string> programNameFromQt(const QString& name) {
    return programName(name.toStdString());
}

std::string shownNameFromQt(const QString& name) { return fromQString(name.normalized(QString::NormalizationForm_C)); }

FileStatus fileStatus(std::string_view name) { return statut(systemName(name)); }
FileStatus fileStatus(const SystemName& name) { return statut(name.utf8); }

bool isRegularFile(std::string_view name) { return fileStatus(name).regularFile; }
bool isFolder(std::string_view name) { return fileStatus(name).folder; }

bool isReadableFile(std::string_view name) { return lisible(systemName(name)); }
bool isReadableFile(const SystemName& name) { return lisible(name.utf8); }

std::FILE* openFile(std::string_view name, const char* mode) {
    if (name.empty()) return nullptr;
    return std::fopen(systemName(name).c_str(), mode);
}

std::optional<std::string> readFileStart(std::string_view name, std::size_t limit) {
    return debutDuFichier(systemName(name), limit);
}

std::optional<std::string> readFileStart(const SystemName& name, std::size_t limit) {
    return debutDuFichier(name.utf8, limit);
}

std::optional<std::string> currentFolder() {
    std::error_code ec;
    const std::string ici = std::filesystem::current_path(ec).string();
    if (ec) return std::nullopt;
    return programName(ici);
}

std::string shownCurrentFolder() {
    std::error_code ec;
    const std::string ici = std::filesystem::current_path(ec).string();
    return ec ? std::string() : shownName(ici);
}

NameRefusal currentFolderRefusal() {
    std::error_code ec;
    const std::string ici = std::filesystem::current_path(ec).string();
    return ec ? NameRefusal::unheld : nameRefusal(ici);
}

bool setCurrentFolder(std::string_view name) {
    return !name.empty() && ::chdir(systemName(name).c_str()) == 0;
}

SystemName programPath() {
    std::error_code ec;
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    return {ec ? std::string() : exe};
}

SystemName absoluteSystemName(std::string_view systemName) {
    std::filesystem::path p{std::string(systemName)};
    if (p.is_relative()) {
        std::error_code ec;
        const std::filesystem::path ici = std::filesystem::current_path(ec);
        if (ec) return {};
        p = ici / p;
    }
    return {p.lexically_normal().string()};
}

std::string absoluteName(std::string_view name, std::string_view folder) {
    namespace fs = std::filesystem;
    if (name.empty() || (name.front() != '/' && folder.empty())) return std::string(name);
    // Bytes of the code page are taken as they are: only '/' and '.' count here.
    const fs::path joint = name.front() == '/' ? fs::path(std::string(name)) : fs::path(std::string(folder)) / std::string(name);
    fs::path propre = "/";
    for (const fs::path& partie : joint.relative_path()) {
        if (partie.empty() || partie == ".") continue;
        if (partie != "..") {
            propre /= partie;
            continue;
        }
        // Out of a link, ".." leads above the link's target, not back to the folder that holds it.
        std::error_code ec;
        if (fs::is_symlink(chemin(propre.string()), ec)) {
            const fs::path cible = fs::canonical(chemin(propre.string()), ec);
            if (const std::optional<std::string> nom = ec ? std::nullopt : programName(cible.string())) propre = *nom;
        }
        propre = propre.parent_path();
    }
    // A name that ends in a folder keeps its final '/'.
    std::string r = propre.string();
    if (name.back() == '/' && r.back() != '/') r += '/';
    return r;
}

void* openLibrary(std::string_view name, int flags) { return ::dlopen(systemName(name).c_str(), flags); }

void* openLibrary(const SystemName& name, int flags) { return ::dlopen(name.utf8.c_str(), flags); }

SystemName libraryHolding(const void* address) {
    Dl_info info{};
    if (!::dladdr(address, &info) || !info.dli_fname) return {};
    return {info.dli_fname};
}

std::vector<SystemName> loaderSearchFolders(const SystemName& library) {
    std::vector<SystemName> dossiers;
    void* soi = ::dlopen(library.utf8.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!soi) return dossiers;
    Dl_serinfo taille{};
    if (::dlinfo(soi, RTLD_DI_SERINFOSIZE, &taille) == 0 && taille.dls_size >= sizeof(Dl_serinfo)) {
        std::vector<char> tampon(taille.dls_size);
        auto* info = reinterpret_cast<Dl_serinfo*>(tampon.data());
        *info = taille;
        if (::dlinfo(soi, RTLD_DI_SERINFO, info) == 0)
            for (unsigned i = 0; i < info->dls_cnt; ++i)
                if (info->dls_serpath[i].dls_name) dossiers.push_back({info->dls_serpath[i].dls_name});
    }
    ::dlclose(soi);
    return dossiers;
}

RefusedNameNotice setRefusedNameNotice(RefusedNameNotice notice) {
    RefusedNameNotice ancien = std::move(avis());
    avis() = std::move(notice);
    return ancien;
}

void tellRefusedName(const std::string& shown, NameRefusal why) {
    if (avis()) avis()(shown, why);
}

void tellRefusedName(const SystemName& refused) { tellRefusedName(shownName(refused.utf8), nameRefusal(refused.utf8)); }

}  // namespace plat
