#pragma once
// Folders where writing fails as on a teacher's machine: a full disk and a read-only place.
// Where the test may mount (the superuser, as `make test` runs), a small tmpfs of its own is
// mounted; elsewhere the platform's writes are made to fail, so that the test always runs.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"

namespace vktest {

class DossierEnPanne {
public:
    // A fresh folder at `chemin`: a 64 KB tmpfs when one can be mounted there and `monter` asks.
    explicit DossierEnPanne(std::filesystem::path chemin, bool monter = true) : chemin_(std::move(chemin)) {
        std::filesystem::create_directories(chemin_);
        monte_ = monter && ::mount("tmpfs", chemin_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
    }
    ~DossierEnPanne() {
        plat::setWriteFault(std::nullopt);
        if (monte_) ::umount2(chemin_.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::permissions(chemin_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(chemin_, ec);
    }
    DossierEnPanne(const DossierEnPanne&) = delete;
    DossierEnPanne& operator=(const DossierEnPanne&) = delete;

    const std::filesystem::path& chemin() const { return chemin_; }
    bool monte() const { return monte_; }

    // From now on the disk is full: the mounted one is filled to its last byte, otherwise every
    // write fails with ENOSPC once `reste` more bytes were written.
    void remplit(std::size_t reste = 0) {
        if (!monte_) {
            plat::setWriteFault(plat::WriteFault{reste, ENOSPC});
            return;
        }
        std::ofstream f(chemin_ / "remplissage", std::ios::binary);
        const std::string bloc(1024, 'r');
        for (int i = 0; i < 256 && f.write(bloc.data(), std::streamsize(bloc.size())) && f.flush(); ++i) {
        }
        // What the last block left goes byte by byte.
        f.clear();
        for (int i = 0; i < 4096 && f.put('r') && f.flush(); ++i) {
        }
    }

    // From now on the folder is read-only: the mount is made read-only, or the folder loses its
    // write permission for a user who heeds it, or the writes fail with EROFS.
    void metEnLectureSeule() {
        if (monte_ && ::mount(nullptr, chemin_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0) return;
        std::filesystem::permissions(chemin_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        if (::access(chemin_.c_str(), W_OK) != 0) return;
        plat::setWriteFault(plat::WriteFault{0, EROFS});
    }

private:
    std::filesystem::path chemin_;
    bool monte_ = false;
};

}  // namespace vktest
