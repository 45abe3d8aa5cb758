#pragma once
// What the tests of saving and opening figure files share: names and a fresh folder of the test's
// own, the bytes of a file, and the file dialogs answered in the user's place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/filedialogs.h"

namespace vktest {

// The name given in a folder of the temporary one that no other test program, of this suite or
// of another one running at the same time, uses: the folder is named by the process's number.
inline std::filesystem::path cheminTemporaire(const std::string& nom) {
    const std::filesystem::path d = std::filesystem::temp_directory_path() / ("vk-essai-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d / nom;
}

// An empty folder in the temporary one named by the prefix and the running test.
inline std::filesystem::path dossierEssaiNeuf(const std::string& prefixe) {
    const std::filesystem::path d =
        cheminTemporaire(prefixe + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(d);
    return d;
}

inline std::string contenuFichierEssai(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Answers every file dialog while it lives: notes each request in `dialogues` and gives the
// answers of `choix` in turn, cancelling once they run out.
class DialoguesFichiersNotes {
public:
    DialoguesFichiersNotes() {
        plat::setFileDialogResponder([this](const plat::FileDialogRequest& r) {
            dialogues.push_back(r);
            if (choix.empty()) return std::optional<std::string>();
            std::optional<std::string> c = choix.front();
            choix.erase(choix.begin());
            return c;
        });
    }
    ~DialoguesFichiersNotes() { plat::setFileDialogResponder(nullptr); }
    DialoguesFichiersNotes(const DialoguesFichiersNotes&) = delete;
    DialoguesFichiersNotes& operator=(const DialoguesFichiersNotes&) = delete;

    std::vector<plat::FileDialogRequest> dialogues;
    std::vector<std::optional<std::string>> choix;
};

}  // namespace vktest
