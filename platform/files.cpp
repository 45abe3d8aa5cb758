#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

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
    if (path.empty()) return ENOENT;
    const std::filesystem::path cible = cibleDesLiens(path.utf8);
    const std::string nom = cible.string();
    if (nom.size() >= PATH_MAX || cible.filename().string().size() > NAME_MAX) return ENAMETOOLONG;
    struct stat ancien {};
    const bool existe = ::stat(nom.c_str(), &ancien) == 0;
    if (existe && !S_ISREG(ancien.st_mode)) return S_ISDIR(ancien.st_mode) ? EISDIR : EINVAL;
    const std::filesystem::path dossier = cible.has_parent_path() ? cible.parent_path() : std::filesystem::path(".");
    // A short name of its own, so that a target name near the limit still leaves room for it.
    std::string modele = (dossier / ".vk-XXXXXX").string();
    const int fd = ::mkostemp(modele.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    // The replaced file's owner where the process may give it (the superuser saving a pupil's
    // file); its permissions always.
    if (existe && (ancien.st_uid != ::geteuid() || ancien.st_gid != ::getegid())) {
        [[maybe_unused]] const int refuse = ::fchown(fd, ancien.st_uid, ancien.st_gid);
    }
    int erreur = ::fchmod(fd, existe ? (ancien.st_mode & 07777) : (0666 & ~masqueCreation())) == 0 ? 0 : errno;
    if (erreur == 0) erreur = ecritTout(fd, data.data(), data.size());
    if (erreur == 0 && ::fsync(fd) != 0) erreur = errno;
    if (::close(fd) != 0 && erreur == 0) erreur = errno;
    if (erreur == 0 && ::rename(modele.c_str(), nom.c_str()) != 0) erreur = errno;
    if (erreur != 0) {
        ::unlink(modele.c_str());
        return erreur;
    }
    // The new name itself reaches the disk with the folder.
    if (const int d = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return 0;
}

}  // namespace plat
