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
#include <string_view>
#include <vector>

#include "platform/cp1252.h"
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

// A text of the code page as an editor saves it in UTF-16: little- or big-endian, with its
// byte-order mark or without.
inline std::string enUtf16(std::string_view texte, bool grandBoutiste, bool marque) {
    std::string octets;
    const auto ajoute = [&](char32_t u) {
        const char fort = static_cast<char>(u >> 8), faible = static_cast<char>(u & 0xFF);
        octets += grandBoutiste ? std::string{fort, faible} : std::string{faible, fort};
    };
    if (marque) ajoute(0xFEFF);
    const std::string utf8 = plat::cp1252ToUtf8(texte);
    char32_t c = 0;
    for (std::size_t i = 0; i < utf8.size();)
        if (plat::readUtf8(utf8, i, c)) ajoute(c);  // the code page's letters are all in one unit
    return octets;
}

// A figure text as a teacher's editor may save it: UTF-16 of either order, with its mark or
// without, is no text and is refused; Windows-1252 and UTF-8 (with its mark or without) read.
struct CodageFigure {
    std::string nom;
    std::string octets;
    bool refuse;
};
inline std::vector<CodageFigure> codagesFigure(std::string_view texte) {
    return {{"utf16le marque", enUtf16(texte, false, true), true},
            {"utf16le", enUtf16(texte, false, false), true},
            {"utf16be marque", enUtf16(texte, true, true), true},
            {"utf16be", enUtf16(texte, true, false), true},
            {"windows1252", std::string(texte), false},
            {"utf8", plat::cp1252ToUtf8(texte), false},
            {"utf8 marque", "\xEF\xBB\xBF" + plat::cp1252ToUtf8(texte), false}};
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
