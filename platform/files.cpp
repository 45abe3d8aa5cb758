#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/filenames.h"

namespace plat {

namespace {

std::optional<WriteFault> panne;
std::size_t ecritsDepuisPanne = 0;

// Short writes are taken up again; a fault set by a test cuts the write where the disk fills.
int ecritTout(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        std::size_t essai = n;
        if (panne) {
            const std::size_t reste =
                panne->bytesBeforeFailure > ecritsDepuisPanne ? panne->bytesBeforeFailure - ecritsDepuisPanne : 0;
            if (reste == 0) return panne->error;
            essai = std::min(essai, reste);
        }
        const ssize_t r = ::write(fd, p, essai);
        if (r < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (r == 0) return EIO;
        ecritsDepuisPanne += static_cast<std::size_t>(r);
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return 0;
}

// The file a chain of links ends at; the name itself when it is no link.
std::filesystem::path cibleDesLiens(std::filesystem::path p) {
    std::error_code ec;
    for (int i = 0; i < 40 && std::filesystem::is_symlink(p, ec); ++i) {
        std::filesystem::path suivant = std::filesystem::read_symlink(p, ec);
        if (ec) break;
        p = suivant.is_absolute() ? suivant : p.parent_path() / suivant;
    }
    return p;
}

mode_t masqueCreation() {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

}  // namespace

void setWriteFault(std::optional<WriteFault> fault) {
    panne = fault;
    ecritsDepuisPanne = 0;
}

int replaceFile(const std::string& path, std::string_view data) {
    return path.empty() ? ENOENT : replaceFile(SystemName{systemName(path)}, data);
}

int replaceFile(const SystemName& path, std::string_view data) {
    const FileReplacement f{path, data};
    return replaceFiles({&f, 1});
}

namespace {

// A new contents written beside its target, not yet under the target's name.
struct Temporaire {
    std::filesystem::path dossier;
    std::string cible;  // the target's name, links followed
    std::string nom;    // the temporary's
    bool existait = false;
    bool enPlace = false;
    // Taken in place by an exchange: the temporary's name now holds the former file.
    bool echange = false;
};

int ecritTemporaire(const SystemName& path, std::string_view data, Temporaire& t) {
    if (path.empty()) return ENOENT;
    const std::filesystem::path cible = cibleDesLiens(path.utf8);
    t.cible = cible.string();
    if (t.cible.size() >= PATH_MAX || cible.filename().string().size() > NAME_MAX) return ENAMETOOLONG;
    struct stat ancien {};
    t.existait = ::stat(t.cible.c_str(), &ancien) == 0;
    if (t.existait && !S_ISREG(ancien.st_mode)) return S_ISDIR(ancien.st_mode) ? EISDIR : EINVAL;
    t.dossier = cible.has_parent_path() ? cible.parent_path() : std::filesystem::path(".");
    // A short name of its own, so that a target name near the limit still leaves room for it.
    std::string modele = (t.dossier / ".vk-XXXXXX").string();
    const int fd = ::mkostemp(modele.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    t.nom = modele;
    // The replaced file's owner where the process may give it (the superuser saving a pupil's
    // file); its permissions always.
    if (t.existait && (ancien.st_uid != ::geteuid() || ancien.st_gid != ::getegid())) {
        [[maybe_unused]] const int refuse = ::fchown(fd, ancien.st_uid, ancien.st_gid);
    }
    int erreur = ::fchmod(fd, t.existait ? (ancien.st_mode & 07777) : (0666 & ~masqueCreation())) == 0 ? 0 : errno;
    if (erreur == 0) erreur = ecritTout(fd, data.data(), data.size());
    if (erreur == 0 && ::fsync(fd) != 0) erreur = errno;
    if (::close(fd) != 0 && erreur == 0) erreur = errno;
    return erreur;
}

}  // namespace

int replaceFiles(std::span<const FileReplacement> files, std::size_t* failed) {
    std::vector<Temporaire> temporaires(files.size());
    int erreur = 0;
    std::size_t i = 0;
    for (; i < files.size(); ++i)
        if ((erreur = ecritTemporaire(files[i].path, files[i].data, temporaires[i])) != 0) break;
    if (erreur == 0)
        for (i = 0; i < files.size(); ++i) {
            Temporaire& t = temporaires[i];
            // A file that a later one's failure may have to give back is exchanged with its new
            // contents where the file system can; the last one is simply renamed.
            t.echange = t.existait && i + 1 < files.size() &&
                        ::renameat2(AT_FDCWD, t.nom.c_str(), AT_FDCWD, t.cible.c_str(), RENAME_EXCHANGE) == 0;
            if (!t.echange && ::rename(t.nom.c_str(), t.cible.c_str()) != 0) {
                erreur = errno;
                break;
            }
            t.enPlace = true;
        }
    if (erreur != 0) {
        if (failed) *failed = i;
        // What took its place already is taken back: the former file, or no file. A former
        // file that cannot be put back stays under the temporary's name rather than be lost.
        for (Temporaire& t : temporaires)
            if (t.enPlace && t.echange) {
                [[maybe_unused]] const int rendu = ::rename(t.nom.c_str(), t.cible.c_str());
                t.nom.clear();
            } else if (t.enPlace && !t.existait) {
                ::unlink(t.cible.c_str());
            }
    }
    for (const Temporaire& t : temporaires)
        if (!t.nom.empty() && (!t.enPlace || t.echange)) ::unlink(t.nom.c_str());
    if (erreur != 0) return erreur;
    // The new names themselves reach the disk with their folders.
    for (std::size_t j = 0; j < temporaires.size(); ++j) {
        bool vu = false;
        for (std::size_t k = 0; k < j && !vu; ++k) vu = temporaires[k].dossier == temporaires[j].dossier;
        if (vu) continue;
        if (const int d = ::open(temporaires[j].dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
            ::fsync(d);
            ::close(d);
        }
    }
    return 0;
}

}  // namespace plat
