// The main of every test executable: a fault caught by an entry point or an event handler (an
// exception outside the run-time errors) fails the test that caused it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/erreurs.h"

namespace {

// The user's settings, data and sockets of the run (Qt's and the suite's own) in a folder of the
// program's: two suites running at once, of two builds or two clones, never share a settings
// file or a socket's name. A test that wants folders of its own sets them after this.
class DossiersDuProgramme {
public:
    DossiersDuProgramme() {
        std::error_code ec;
        dossier_ = std::filesystem::temp_directory_path(ec) / ("vk-tests-" + std::to_string(pid_));
        std::filesystem::remove_all(dossier_, ec);
        for (const char* s : {"config", "data", "run"}) std::filesystem::create_directories(dossier_ / s, ec);
        std::filesystem::permissions(dossier_ / "run", std::filesystem::perms::owner_all, ec);
        ::setenv("XDG_CONFIG_HOME", (dossier_ / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dossier_ / "data").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (dossier_ / "run").c_str(), 1);
    }
    ~DossiersDuProgramme() {
        std::error_code ec;
        if (::getpid() == pid_) std::filesystem::remove_all(dossier_, ec);
    }
    DossiersDuProgramme(const DossiersDuProgramme&) = delete;
    DossiersDuProgramme& operator=(const DossiersDuProgramme&) = delete;

private:
    const pid_t pid_ = ::getpid();
    std::filesystem::path dossier_;
};

}  // namespace

int main(int argc, char** argv) {
    const DossiersDuProgramme dossiers;
    ::testing::InitGoogleTest(&argc, argv);
    base::installeRapportFaute([](const char* quoi) {
        ADD_FAILURE() << "fault caught by an entry point or an event handler: " << quoi;
    });
    return RUN_ALL_TESTS();
}
