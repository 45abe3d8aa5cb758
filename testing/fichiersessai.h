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
#include "testing/numerotest.h"

namespace vktest {

// The name given in a folder of the temporary one that no other test program, of this suite or
// of another one running at the same time, uses: the folder is named by the process's number.
inline std::filesystem::path cheminTemporaire(const std::string& nom) {
    const std::filesystem::path d = std::filesystem::temp_directory_path() / ("vk-essai-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d / nom;
}

// An empty folder in the temporary one named by the prefix and the running test's number.
inline std::filesystem::path dossierEssaiNeuf(const std::string& prefixe) {
    const std::filesystem::path d =
        cheminTemporaire(prefixe + numeroDuTest());
    std::filesystem::remove_all(d);
    return d;
}

inline std::string contenuFichierEssai(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// A text of the code page as an editor saves it in UTF-16 (unit of 2 bytes) or UTF-32 (of 4):
// little- or big-endian, with its byte-order mark or without; the characters of `debut`, of any
// script, before the text.
inline std::string enUnicode(std::u32string_view debut, std::string_view texte, bool grandBoutiste, bool marque,
                             int unite = 2) {
    std::string octets;
    const auto ajoute = [&](char32_t u) {
        std::string o;
        for (int k = unite - 1; k >= 0; --k) o += static_cast<char>((u >> (8 * k)) & 0xFF);
        if (!grandBoutiste) o.assign(o.rbegin(), o.rend());
        octets += o;
    };
    if (marque) ajoute(0xFEFF);
    for (const char32_t u : debut) ajoute(u);
    const std::string utf8 = plat::cp1252ToUtf8(texte);
    char32_t c = 0;
    for (std::size_t i = 0; i < utf8.size();)
        if (plat::readUtf8(utf8, i, c)) ajoute(c);  // the code page's letters are all in one unit
    return octets;
}
inline std::string enUnicode(std::string_view texte, bool grandBoutiste, bool marque, int unite = 2) {
    return enUnicode(U"", texte, grandBoutiste, marque, unite);
}
inline std::string enUtf16(std::string_view texte, bool grandBoutiste, bool marque) {
    return enUnicode(texte, grandBoutiste, marque, 2);
}

// A figure text as a teacher's editor or a host may save it. UTF-16 and UTF-32, of either order,
// with the mark or without, are no text and are refused. Windows-1252 and UTF-8 (with its mark or
// without) read, and so does the text followed by what only pads it: its zero, the zeros of a
// host's buffer and a line end, an old editor's Ctrl-Z and zeros. A text that its zero and what
// the host's buffer held before follow reads too, the figure untitled (sansTitre): saved under
// the file's name, it would cut the file short. UTF-16 and UTF-32 are known however many blank
// lines come before the figure, and by a first line of one letter; the code page's text reads with
// its blank lines (avant: what the text read holds before the figure's). After a mark, UTF-16 is
// known whatever its first character: a Greek letter, the euro, a CJK letter hold no zero byte.
struct CodageFigure {
    std::string nom;
    std::string octets;
    bool refuse;
    bool sansTitre = false;
    std::string avant = {};
};
inline std::vector<CodageFigure> codagesFigure(std::string_view texte) {
    const std::string t(texte);
    using namespace std::string_literals;
    std::string vides;
    for (int i = 0; i < 300; ++i) vides += "\r\n";
    const std::string uneLettre = "A\r\n" + t;
    return {{"utf16le marque", enUnicode(texte, false, true), true},
            {"utf16le", enUnicode(texte, false, false), true},
            {"utf16be marque", enUnicode(texte, true, true), true},
            {"utf16be", enUnicode(texte, true, false), true},
            {"utf32le marque", enUnicode(texte, false, true, 4), true},
            {"utf32le", enUnicode(texte, false, false, 4), true},
            {"utf32be marque", enUnicode(texte, true, true, 4), true},
            {"utf32be", enUnicode(texte, true, false, 4), true},
            {"windows1252", t, false},
            {"utf8", plat::cp1252ToUtf8(texte), false},
            {"utf8 marque", "\xEF\xBB\xBF" + plat::cp1252ToUtf8(texte), false},
            {"zero final", t + "\0"s, false},
            {"zeros et fin de ligne", t + std::string(5, '\0') + "\r\n", false},
            {"ctrl-z et zeros", t + "\x1A" + std::string(300, '\0'), false},
            {"zero et reste du tampon", t + "\0"s + "s: 3, 4\r\nFin de la figure\r\n" + std::string(40, '\0'), false,
             true},
            {"utf16le marque 300 lignes vides", enUnicode(vides + t, false, true), true},
            {"utf16le 300 lignes vides", enUnicode(vides + t, false, false), true},
            {"utf16be marque 300 lignes vides", enUnicode(vides + t, true, true), true},
            {"utf16be 300 lignes vides", enUnicode(vides + t, true, false), true},
            {"utf32le marque 300 lignes vides", enUnicode(vides + t, false, true, 4), true},
            {"utf32le 300 lignes vides", enUnicode(vides + t, false, false, 4), true},
            {"utf32be marque 300 lignes vides", enUnicode(vides + t, true, true, 4), true},
            {"utf32be 300 lignes vides", enUnicode(vides + t, true, false, 4), true},
            {"utf16be 1 ligne vide", enUnicode("\r\n" + t, true, false), true},
            {"utf16le marque une lettre", enUnicode(uneLettre, false, true), true},
            {"utf16be une lettre", enUnicode(uneLettre, true, false), true},
            {"utf32le une lettre", enUnicode(uneLettre, false, false, 4), true},
            {"utf16le marque alpha", enUnicode(U"\u03B1", texte, false, true), true},
            {"utf16be marque alpha", enUnicode(U"\u03B1", texte, true, true), true},
            {"utf16le marque euro", enUnicode(U"\u20AC", texte, false, true), true},
            {"utf16be marque euro", enUnicode(U"\u20AC", texte, true, true), true},
            {"utf16le marque cjk", enUnicode(U"\u4E2D\u6587", texte, false, true), true},
            {"utf16be marque cjk", enUnicode(U"\u4E2D\u6587", texte, true, true), true},
            {"windows1252 300 lignes vides", vides + t, false, false, vides}};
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
