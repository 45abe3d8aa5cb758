#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "base/etat.h"
#include "base/fichiers.h"
#include "base/tablepartagee.h"
#include "base/textesbase.h"
#include "platform/dialogs.h"
#include "platform/filedialogs.h"
#include "platform/memory.h"
#include "platform/window.h"
#include "testing/fichiersessai.h"
#include "testing/nominterne.h"
#include "testing/pannes.h"
#include "testing/substituts.h"

namespace fs = std::filesystem;
using namespace base;

namespace {

class Fichiers : public ::testing::Test {
protected:
    fs::path dossier;
    std::vector<plat::FileDialogRequest> dialogues;
    std::optional<std::string> reponseDialogue;
    vktest::BoitesNotees boites{plat::IDYES};

    void SetUp() override {
        dossier = fs::temp_directory_path() / ("vk_fichiers_" + std::to_string(::getpid()));
        fs::create_directories(dossier);
        plat::setFileDialogResponder([this](const plat::FileDialogRequest& r) {
            dialogues.push_back(r);
            return reponseDialogue;
        });
        phraseDeNumeroBase = [](std::uint16_t n) -> std::string {
            switch (n) {
                case 11151: return "Fichiers";
                case 11152: return "est un fichier en lecture seule";
                case 11112: return "Chargement impossible";
                case 11114: return "Erreur";
                case 11276: return "Le nom  #1  est incorrect.";
                case 11282: return "Il n'y a pas assez de place sur le disque.";
                case 11287: return "Erreur d'enregistrement";
                default: return "?";
            }
        };
    }
    void TearDown() override {
        plat::setFileDialogResponder(nullptr);
        phraseDeNumeroBase = nullptr;
        std::error_code ec;
        fs::permissions(dossier / "lecture", fs::perms::owner_all, ec);
        fs::remove_all(dossier);
    }
    std::string ecrit(const std::string& nom, const std::string& contenu) {
        std::ofstream(dossier / nom, std::ios::binary) << contenu;
        return vktest::nomInterne(dossier / nom);
    }
    // The system's file of a name the libraries take.
    static fs::path sys(const std::string& nom) { return plat::systemName(nom); }
    static std::string lit(const std::string& nom) {
        std::ifstream f(sys(nom), std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
};

}  // namespace

TEST_F(Fichiers, ReadingStopsAtTheLimitAndAtCtrlZ) {
    char tampon[16];
    EXPECT_EQ(litFichierTexte(ecrit("neuf", "123456789"), tampon, 10), 0);
    EXPECT_STREQ(tampon, "123456789");
    const std::string dix = ecrit("dix", "1234567890");
    EXPECT_EQ(litFichierTexte(dix, tampon, 10), 1);
    EXPECT_TRUE(enregistreTexte("x", dix));  // closed: it can be written again at once
    EXPECT_EQ(litFichierTexte(ecrit("z", "ab\x1A" "cd"), tampon, 10), 0);
    EXPECT_STREQ(tampon, "ab");
    EXPECT_EQ(litFichierTexte(ecrit("crlf", "a\r\nb"), tampon, 10), 0);
    EXPECT_STREQ(tampon, "a\r\nb");
    EXPECT_EQ(litFichierTexte(vktest::nomInterne(dossier / "absent"), tampon, 10), 1);
    EXPECT_EQ(litFichierTexte(vktest::nomInterne(dossier), tampon, 10), 1);  // a folder
}

// Why a reading gave no whole text: what bears the name cannot be read (for the superuser too),
// is too long, or stops at a Ctrl-Z that more text follows.
TEST_F(Fichiers, ReadingsTellWhyTheyGaveNoWholeText) {
    const std::string ecritSeulement = ecrit("ecrit-seulement", "abc");
    fs::permissions(sys(ecritSeulement), fs::perms::owner_write);
    fs::create_directory(dossier / "dossier");
    ASSERT_EQ(::mkfifo((dossier / "tube").c_str(), 0644), 0);
    fs::create_symlink(dossier / "nulle-part", dossier / "lien");
    struct Cas {
        std::string nom;
        LectureTexte lecture;
        const char* texte;  // the buffer after a reading that gives text
    } cas[] = {
        {vktest::nomInterne(dossier / "absent"), LectureTexte::absente, nullptr},
        {ecritSeulement, LectureTexte::illisible, nullptr},
        {vktest::nomInterne(dossier / "dossier"), LectureTexte::illisible, nullptr},
        {vktest::nomInterne(dossier / "tube"), LectureTexte::illisible, nullptr},
        {vktest::nomInterne(dossier / "lien"), LectureTexte::illisible, nullptr},
        {ecrit("long", "1234567890"), LectureTexte::tropLongue, nullptr},
        {ecrit("z-suite", "ab\x1A" "cd"), LectureTexte::arretee, "ab"},
        {ecrit("z-final", "ab\r\n\x1A"), LectureTexte::entiere, "ab\r\n"},
        {ecrit("z-dos", "ab\x1A\r\n\x1A"), LectureTexte::entiere, "ab"},
        {ecrit("entier", "ab\r\ncd"), LectureTexte::entiere, "ab\r\ncd"},
    };
    for (const Cas& c : cas) {
        char tampon[16] = "avant";
        EXPECT_EQ(litFichierTexteDetaille(c.nom, tampon, 10), c.lecture) << c.nom;
        if (c.texte) {
            EXPECT_STREQ(tampon, c.texte) << c.nom;
        }
        const bool lu = c.lecture == LectureTexte::entiere || c.lecture == LectureTexte::arretee;
        EXPECT_EQ(litFichierTexte(c.nom, tampon, 10), lu ? 0 : 1) << c.nom;
    }
    fs::permissions(sys(ecritSeulement), fs::perms::owner_all);
}

// A text a teacher saved from an editor in UTF-8, with a byte-order mark or without, reads as the
// same letters in the code page; one in the code page, after a mark too, reads as it is.
TEST_F(Fichiers, ATextSavedInUtf8ReadsAsTheSameLetters) {
    struct Cas {
        const char* nom;
        std::string octets;
        std::string lu;
    } cas[] = {
        {"1252.v2w", "Th\xE9or\xE8me \x80\r\n", "Th\xE9or\xE8me \x80\r\n"},
        {"utf8.v2w", "Th\xC3\xA9or\xC3\xA8me \xE2\x82\xAC\r\n", "Th\xE9or\xE8me \x80\r\n"},
        {"utf8 marque.v2w", "\xEF\xBB\xBFTh\xC3\xA9or\xC3\xA8me \xE2\x82\xAC\r\n", "Th\xE9or\xE8me \x80\r\n"},
        {"1252 marque.v2w", "\xEF\xBB\xBFTh\xE9or\xE8me\r\n", "\xEF\xBB\xBFTh\xE9or\xE8me\r\n"},
        {"ascii marque.v2w", "\xEF\xBB\xBF" "Figure Varenda\r\n", "\xEF\xBB\xBF" "Figure Varenda\r\n"},
        // Letters the code page lacks (Greek) become '?'; the text is cut at a Ctrl-Z as ever.
        {"grec.v2w", "\xCE\xB1 = 2\xC3\xA9\x1A" "fin", "? = 2\xE9"},
        // One sequence cut short: the code page's text.
        {"coupe.v2w", "\xC3\xA9t\xC3", "\xC3\xA9t\xC3"},
    };
    for (const Cas& c : cas) {
        char tampon[64] = {};
        const LectureTexte l = litFichierTexteDetaille(ecrit(c.nom, c.octets), tampon, sizeof tampon - 1);
        EXPECT_TRUE(l == LectureTexte::entiere || l == LectureTexte::arretee) << c.nom;
        EXPECT_EQ(std::string(tampon), c.lu) << c.nom;
    }
}

// A text saved in UTF-16 or UTF-32, of either order, with its mark or without, holds zeros in its
// first line: it is no text, whatever its length, and nothing of it is handed on as one. Any other
// file reads as its text up to its first zero or Ctrl-Z: whole when only padding follows (zeros,
// Ctrl-Z, blanks, line ends), stopped when more does. The same bytes already in memory read alike.
TEST_F(Fichiers, OnlyATextInUtf16OrUtf32IsNoTextAnyOtherReadsUpToItsFirstZero) {
    const std::string texte = "Figure Varenda\r\nTh\xE9or\xE8me \x80\r\n";
    const auto lis = [&](const std::string& nom, const std::string& octets, char* tampon, std::size_t n) {
        std::vector<char> enMemoire(n + 1, 'x');
        const LectureTexte l = litFichierTexteDetaille(ecrit(nom, octets), tampon, n);
        EXPECT_EQ(litTexteDOctets(octets, enMemoire.data(), n), l) << nom;
        if (l == LectureTexte::entiere || l == LectureTexte::arretee) {
            EXPECT_STREQ(enMemoire.data(), tampon) << nom;
        }
        return l;
    };
    for (const std::string& ajout : {std::string(), std::string(2000, 'x')}) {
        for (const vktest::CodageFigure& c : vktest::codagesFigure(texte + ajout)) {
            char tampon[1024] = "avant";
            const LectureTexte l = lis(c.nom, c.octets, tampon, sizeof tampon - 1);
            if (c.refuse) {
                EXPECT_EQ(l, LectureTexte::pasTexte) << c.nom << ajout.size();
                EXPECT_EQ(litFichierTexte(vktest::nomInterne(dossier / c.nom), tampon, sizeof tampon - 1), 1) << c.nom;
            } else if (!ajout.empty()) {
                EXPECT_EQ(l, LectureTexte::tropLongue) << c.nom;
            } else {
                EXPECT_EQ(l, c.sansTitre ? LectureTexte::arretee : LectureTexte::entiere) << c.nom;
                EXPECT_EQ(std::string(tampon), c.avant + texte) << c.nom;
                EXPECT_EQ(litFichierTexte(vktest::nomInterne(dossier / c.nom), tampon, sizeof tampon - 1), 0) << c.nom;
            }
        }
    }
    // Known by the first line a figure's readers take, after its mark and the blanks before it.
    for (const bool grandBoutiste : {false, true})
        for (const bool marque : {false, true})
            for (const int unite : {2, 4}) {
                const std::string cas = std::to_string(unite) + (grandBoutiste ? "be" : "le") + (marque ? "m" : "");
                char tampon[64] = "avant";
                EXPECT_EQ(lis(cas, vktest::enUnicode("\r\n  Figure\r\n", grandBoutiste, marque, unite), tampon, 63),
                          LectureTexte::pasTexte)
                    << cas;
            }
    using namespace std::string_literals;
    const struct {
        const char* nom;
        std::string octets;
        LectureTexte lecture;
        const char* lu;
    } fins[] = {
        {"zero final", "ab\r\n\0"s, LectureTexte::entiere, "ab\r\n"},
        {"zeros finals", "ab\0\0\0"s, LectureTexte::entiere, "ab"},
        {"zeros", std::string(3, '\0'), LectureTexte::entiere, ""},
        {"zeros puis fin de ligne", "ab\0\0\0\0\0\r\n"s, LectureTexte::entiere, "ab"},
        {"zero puis blancs", "ab\0 \t\r\n\x1A\0"s, LectureTexte::entiere, "ab"},
        {"ctrl-z puis zeros", "ab\x1A\0\0\0"s, LectureTexte::entiere, "ab"},
        {"zero puis ctrl-z", "ab\0\x1A" "cd"s, LectureTexte::arretee, "ab"},
        {"ctrl-z puis zero", "ab\x1A\0c"s, LectureTexte::arretee, "ab"},
        {"zero au milieu", "ab\0cd"s, LectureTexte::arretee, "ab"},
        {"zero apres la premiere ligne", "ab\r\n\0c\0d"s, LectureTexte::arretee, "ab\r\n"},
        {"zeros puis ligne", "\0\0\r\nab"s, LectureTexte::arretee, ""},
        {"une lettre puis fin", "a\0\r\n\0"s, LectureTexte::entiere, "a"},
        {"zero en tete", "\0ab"s, LectureTexte::pasTexte, nullptr},
        // The code page's "ÿþ" before a line of its text is no mark.
        {"comme une marque", "\xFF\xFE" "ab\r\n"s, LectureTexte::entiere, "\xFF\xFE" "ab\r\n"},
        // Padding takes no room: a text of n - 1 characters reads whatever follows, one of n not.
        {"neuf puis zeros", "123456789"s + std::string(2000, '\0'), LectureTexte::entiere, "123456789"},
        {"dix puis zeros", "1234567890"s + std::string(2000, '\0'), LectureTexte::tropLongue, nullptr},
        {"neuf puis ctrl-z", "123456789\x1A\r\n"s, LectureTexte::entiere, "123456789"},
    };
    for (const auto& c : fins) {
        char tampon[16] = "avant";
        EXPECT_EQ(lis(c.nom, c.octets, tampon, 10), c.lecture) << c.nom;
        if (c.lu) {
            EXPECT_STREQ(tampon, c.lu) << c.nom;
        }
    }
    // A figure file's text of 65,000 characters that a host padded with 2,000 zeros.
    const std::string figure = "Figure Varenda\r\n" + std::string(65000 - 18, 'x') + "\r\n";
    std::vector<char> tampon(longueurMaxFichierFigure + 1);
    EXPECT_EQ(lis("long et zeros", figure + std::string(2000, '\0'), tampon.data(), longueurMaxFichierFigure),
              LectureTexte::entiere);
    EXPECT_EQ(std::string(tampon.data()), figure);
}

// UTF-16 and UTF-32 are known by the first line that holds a character, however many blank lines
// come before it (past the reading's limit too), and by a first line of one character; the same
// verdict for a file and for the same bytes in memory. The code page's texts with their blank
// lines, zeros that come only after the first line, and a letter that padding follows stay texts.
TEST_F(Fichiers, UnicodeIsKnownByTheFirstLineThatHoldsACharacter) {
    using namespace std::string_literals;
    const auto lis = [&](const std::string& nom, const std::string& octets, std::size_t n, std::string& lu) {
        std::vector<char> tampon(n + 1, 'x'), enMemoire(n + 1, 'x');
        const LectureTexte l = litFichierTexteDetaille(ecrit(nom, octets), tampon.data(), n);
        EXPECT_EQ(litTexteDOctets(octets, enMemoire.data(), n), l) << nom;
        const bool texte = l == LectureTexte::entiere || l == LectureTexte::arretee;
        EXPECT_EQ(litFichierTexte(vktest::nomInterne(dossier / nom), tampon.data(), n), texte ? 0 : 1) << nom;
        if (texte) {
            EXPECT_STREQ(enMemoire.data(), tampon.data()) << nom;
            lu = tampon.data();
        }
        return l;
    };
    const auto vides = [](std::size_t k, const char* fin) {
        std::string v;
        for (std::size_t i = 0; i < k; ++i) v += fin;
        return v;
    };
    for (const bool grandBoutiste : {false, true})
        for (const bool marque : {false, true})
            for (const int unite : {2, 4})
                for (const std::size_t lignes : {0u, 1u, 300u})
                    for (const char* fin : {"\r\n", "\n"})
                        for (const char* premiere : {"Figure Varenda", "A", " \tB"}) {
                            const std::string cas = std::to_string(unite * 8) + (grandBoutiste ? "be" : "le") +
                                                    (marque ? " marque " : " ") + std::to_string(lignes) +
                                                    (fin[0] == '\r' ? " crlf " : " lf ") + premiere;
                            const std::string octets = vktest::enUnicode(
                                vides(lignes, fin) + premiere + fin + "Fin de la figure" + fin, grandBoutiste, marque, unite);
                            std::string lu;
                            EXPECT_EQ(lis(cas, octets, 65536, lu), LectureTexte::pasTexte) << cas;
                        }
    // Blank lines past the limit of the reading, then the figure: still no text.
    for (const bool grandBoutiste : {false, true}) {
        std::string lu;
        EXPECT_EQ(lis("loin", vktest::enUnicode(vides(20000, "\r\n") + "Figure\r\n", grandBoutiste, true), 65536, lu),
                  LectureTexte::pasTexte);
        EXPECT_EQ(lis("loin une lettre", vktest::enUnicode(vides(20000, "\r\n") + "A\r\nB", grandBoutiste, false), 100, lu),
                  LectureTexte::pasTexte);
    }
    const std::string figure = "Figure Varenda\r\nA point libre\r\nFin de la figure\r\n";
    const struct {
        const char* nom;
        std::string octets;
        LectureTexte lecture;
        std::string lu;
    } textes[] = {
        {"1252 300 lignes vides", vides(300, "\r\n") + figure, LectureTexte::entiere, vides(300, "\r\n") + figure},
        {"1252 blancs et lignes vides", vides(300, " \t\n") + figure, LectureTexte::entiere, vides(300, " \t\n") + figure},
        {"1252 une lettre", "A\r\n" + figure, LectureTexte::entiere, "A\r\n" + figure},
        {"1252 une lettre seule", "A", LectureTexte::entiere, "A"},
        // Zeros only after the first line: the text is what precedes them.
        {"1252 zeros plus loin", vides(300, "\r\n") + "Figure Varenda\r\nA\0B\0C\0"s, LectureTexte::arretee,
         vides(300, "\r\n") + "Figure Varenda\r\nA"},
        {"1252 lettre puis zeros", "A\0\0\0\0"s, LectureTexte::entiere, "A"},
        {"1252 lettre, zero, fin de ligne", "A\0\r\n"s, LectureTexte::entiere, "A"},
        {"1252 lettre, deux zeros, fin de ligne", "A\0\0\r\0\0"s, LectureTexte::entiere, "A"},
        // Without a mark, one letter and its zero are a text and its padding; after one, UTF-16.
        {"lettre et zero", "A\0"s, LectureTexte::entiere, "A"},
        {"marque, lettre et zero", "\xFF\xFE" "A\0"s, LectureTexte::pasTexte, ""},
        {"marque, zero et lettre", "\xFE\xFF\0A"s, LectureTexte::pasTexte, ""},
    };
    for (const auto& t : textes) {
        std::string lu;
        EXPECT_EQ(lis(t.nom, t.octets, 65536, lu), t.lecture) << t.nom;
        EXPECT_EQ(lu, t.lu) << t.nom;
    }
}

// After a mark, UTF-16 is known by the units that follow, whatever its first character: one of
// no zero byte (a Greek letter, the euro, CJK letters) alone, before a line end or before ASCII,
// and ASCII at once. A text of the code page that begins as a mark does stays a text when a line
// end (CR LF) or an odd count of bytes follows, or only zeros; otherwise the mark is believed.
TEST_F(Fichiers, AfterAMarkUtf16IsKnownByTheUnitsThatFollow) {
    using namespace std::string_literals;
    const auto lis = [&](const std::string& nom, const std::string& octets, std::string& lu) {
        std::vector<char> tampon(1025, 'x'), enMemoire(1025, 'x');
        const LectureTexte l = litFichierTexteDetaille(ecrit(nom, octets), tampon.data(), 1024);
        EXPECT_EQ(litTexteDOctets(octets, enMemoire.data(), 1024), l) << nom;
        const bool texte = l == LectureTexte::entiere || l == LectureTexte::arretee;
        EXPECT_EQ(litFichierTexte(vktest::nomInterne(dossier / nom), tampon.data(), 1024), texte ? 0 : 1) << nom;
        lu = texte ? std::string(tampon.data()) : std::string();
        if (texte) {
            EXPECT_STREQ(enMemoire.data(), tampon.data()) << nom;
        }
        return l;
    };
    const struct {
        const char* nom;
        std::u32string premiers;
    } debuts[] = {
        {"alpha", U"\u03B1"}, {"alpha beta gamma", U"\u03B1\u03B2\u03B3"}, {"euro", U"\u20AC"},
        {"cjk", U"\u4E2D"}, {"cjk deux", U"\u4E2D\u6587"}, {"cjk cr lf", U"\u4E0D\u4E0A"}, {"ascii", U"A"},
    };
    for (const bool grandBoutiste : {false, true})
        for (const auto& d : debuts)
            for (const char* suite : {"", "\r\n", " = 2\r\nFigure Varenda\r\n"}) {
                const std::string cas =
                    std::string(grandBoutiste ? "be " : "le ") + d.nom + " " + std::to_string(std::strlen(suite));
                std::string lu;
                EXPECT_EQ(lis(cas, vktest::enUnicode(d.premiers, suite, grandBoutiste, true), lu),
                          LectureTexte::pasTexte)
                    << cas;
            }
    const struct {
        const char* nom;
        std::string octets;
        LectureTexte lecture;
    } textes[] = {
        {"1252 ligne", "\xFF\xFE" "Bonjour\r\n"s, LectureTexte::entiere},
        {"1252 ligne paire", "\xFF\xFE" "Bonjour !\r\nA point libre\r\n"s, LectureTexte::entiere},
        {"1252 sans fin de ligne, impaire", "\xFE\xFF" "abc"s, LectureTexte::entiere},
        {"1252 et zeros", "\xFF\xFE" "\0\0"s, LectureTexte::entiere},
        {"1252 seule", "\xFE\xFF"s, LectureTexte::entiere},
        // Two letters and nothing else read as one CJK letter, as the mark says.
        {"deux lettres", "\xFF\xFE" "ab"s, LectureTexte::pasTexte},
        // A control character no text of the code page holds.
        {"controle", "\xFF\xFE" "ab\x03" "cd\r\n"s, LectureTexte::pasTexte},
    };
    for (const auto& t : textes) {
        std::string lu;
        EXPECT_EQ(lis(t.nom, t.octets, lu), t.lecture) << t.nom;
        const std::string attendu = t.lecture == LectureTexte::entiere ? t.octets.substr(0, t.octets.find('\0')) : "";
        EXPECT_EQ(lu, attendu) << t.nom;
    }
}

// A text file chosen for a control that is no text is told as a file that cannot be loaded, and
// no text is handed on; a file that cannot be read stays untold as before.
TEST_F(Fichiers, AChosenTextFileInUtf16IsToldAndNotHandedOn) {
    const fs::path geometrie = dossier / "G\xC3\xA9om\xC3\xA9trie";
    fs::create_directories(geometrie);
    const fs::path lecon = geometrie / "le\xC3\xA7on.v2w";
    std::ofstream(lecon, std::ios::binary) << vktest::enUtf16("Figure Varenda\r\n", true, false);
    const std::string nom = *plat::utf8ToCp1252Exact(lecon.string());
    reponseDialogue = lecon.string();  // the box answers with the system's name
    EXPECT_EQ(litFichierTexteEtRenvoieBloc("*.v2w"), plat::HGlobal{0});
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Chargement impossible\r\n" + nom);
    EXPECT_EQ(boites.demandes[0].caption, "Erreur");
    reponseDialogue = (dossier / "absent.v2w").string();
    EXPECT_EQ(litFichierTexteEtRenvoieBloc("*.v2w"), plat::HGlobal{0});
    EXPECT_EQ(boites.demandes.size(), 1u);
}

TEST_F(Fichiers, LinesExpandTabsAndStopOnTheirTerminator) {
    struct Cas {
        const char* texte;
        const char* ligne;
        char terminateur;
    } cas[] = {
        {"x\ty", "x       y", '\0'},
        {"\ty", "        y", '\0'},
        {"abc\r\nd", "abc", '\r'},
        {"a\nb", "a", '\n'},
        {"a\xB6" "b", "a", '\xB6'},
        {"12345678\tz", "12345678        z", '\0'},
        {"", "", '\0'},
    };
    for (const Cas& c : cas) {
        const char* curseur = c.texte;
        std::string ligne = "avant";
        litLigne(curseur, ligne);
        EXPECT_EQ(ligne, c.ligne) << c.texte;
        EXPECT_EQ(*curseur, c.terminateur) << c.texte;
    }
    std::string longue(300, '\t');
    const char* curseur = longue.c_str();
    std::string ligne;
    litLigne(curseur, ligne);
    EXPECT_EQ(ligne, std::string(255, ' '));
}

// The first line of a figure text as every reader takes it, the libraries for its language and
// the main program for its kind: after an editor's byte-order mark and after blank lines, which
// the reader of the text passes over as it passes over every run of line ends and blanks.
TEST_F(Fichiers, TheFirstLineOfAFigureTextIsTheSameForEveryReader) {
    struct Cas {
        const char* quoi;
        std::string texte;
        std::string ligne;
    };
    const Cas cas[] = {
        {"CR LF", "Figure Varenda\r\nA point libre", "Figure Varenda"},
        {"LF alone", "Figure Varenda\nA point libre", "Figure Varenda"},
        {"CR alone", "Figure Varenda\rA point libre", "Figure Varenda"},
        {"no line end", "Figure Varenda", "Figure Varenda"},
        {"byte-order mark", "\xEF\xBB\xBF" "Figure Varenda\r\nA point libre", "Figure Varenda"},
        {"blank lines before", "\r\n\r\nVarenda figure (English)\r\n", "Varenda figure (English)"},
        {"blanks and tabs before", " \t\r\n  \tVarenda Figur (Deutsch)\r\n", "Varenda Figur (Deutsch)"},
        {"mark then blank lines", "\xEF\xBB\xBF\r\n\nFigure Korimble\n", "Figure Korimble"},
        {"blanks after kept", "Figure Varenda  \r\n", "Figure Varenda  "},
        {"a mark elsewhere is text", "\r\n\xEF\xBB\xBF" "Figure Varenda", "\xEF\xBB\xBF" "Figure Varenda"},
        {"the second line is not the first", "a\nFigure Varenda", "a"},
        {"only blank lines", "\r\n \r\n", ""},
        {"empty", "", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        EXPECT_EQ(premiereLigneFigure(c.texte), c.ligne);
        EXPECT_EQ(premiereLigneContient("Figure", c.texte.c_str()), c.ligne.find("Figure") != std::string::npos);
    }
}

TEST_F(Fichiers, FirstLineAndBareNames) {
    EXPECT_TRUE(premiereLigneContient("fig", "figure\r\n..."));
    EXPECT_FALSE(premiereLigneContient("fig", "a\nfig"));
    EXPECT_FALSE(premiereLigneContient("", "abc"));
    EXPECT_FALSE(premiereLigneContient("x", "abc"));
    struct Cas {
        const char* nom;
        const char* attendu;
    } cas[] = {{"C:\\Figures\\carre.v2w", "carre"}, {"C:carre.v2w", "carre"}, {"a.b.c", "a"},
               {"/home/eleve/figures/carre.v2w", "carre"}, {"carre", "carre"}};
    for (const Cas& c : cas) EXPECT_EQ(nomSansCheminNiExtension(c.nom), c.attendu);
}

TEST_F(Fichiers, ReadOnlyFilesAreToldAndKeptForEveryUser) {
    // A folder that is not there: the file and the failure are told.
    const std::string sansDossier = vktest::nomInterne(dossier / "absent" / "f.txt");
    EXPECT_FALSE(enregistreTexte("x", sansDossier));
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, sansDossier + "\rErreur d'enregistrement");
    boites.demandes.clear();
    boites.drapeaux.clear();

    // The mark holds for the superuser too, as `make test` runs: the file is never replaced.
    const std::string ro = ecrit("lecture", "ancien");
    fs::permissions(sys(ro), fs::perms::owner_read);
    EXPECT_FALSE(enregistreTexte("nouveau", ro));
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, ro + "\rest un fichier en lecture seule");
    EXPECT_EQ(boites.demandes[0].caption, "Erreur");
    EXPECT_TRUE(boites.drapeaux[0]);
    EXPECT_FALSE(boiteMessageOuverte);
    EXPECT_EQ(lit(ro), "ancien");

    modeSilencieux = true;
    EXPECT_FALSE(enregistreTexte("nouveau", ro));
    modeSilencieux = false;
    EXPECT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(lit(ro), "ancien");
}

TEST_F(Fichiers, SaveAsAsksBeforeOverwriting) {
    const std::string cible = vktest::nomInterne(dossier / "f.txt");
    reponseDialogue = sys(cible).string();
    EXPECT_EQ(enregistreTexteSous("un\r\ndeux", "prop", "txt"), cible);
    ASSERT_EQ(dialogues.size(), 1u);
    EXPECT_EQ(dialogues[0].filter, "Fichiers txt (*.txt)|*.txt");
    EXPECT_EQ(dialogues[0].initialName, "prop");
    EXPECT_EQ(dialogues[0].defaultExtension, "txt");
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_EQ(lit(cible), "un\r\ndeux");

    for (int reponse : {plat::IDNO, plat::IDCANCEL}) {
        boites.reponse = reponse;
        EXPECT_EQ(enregistreTexteSous("autre", "", "txt"), "");
        EXPECT_EQ(lit(cible), "un\r\ndeux");
    }
    EXPECT_EQ(boites.demandes.back().caption, "Confirmation");
    boites.reponse = plat::IDYES;
    EXPECT_EQ(enregistreTexteSous("autre", "", "txt"), cible);
    EXPECT_EQ(lit(cible), "autre");

    reponseDialogue.reset();
    EXPECT_EQ(enregistreTexteSous("x", "", "txt"), "");
}

// A box shown while another one is up (a timer's, say) leaves the open-box flag as the outer box
// needs it; a box that fails puts back the flag and the focus too.
TEST_F(Fichiers, BoxesLeaveTheFlagAndTheFocusAsTheyWere) {
    const std::string cible = ecrit("f.txt", "ancien");
    reponseDialogue = sys(cible).string();
    boites.reponse = plat::IDNO;
    const std::string ro = ecrit("lecture", "ancien");
    fs::permissions(sys(ro), fs::perms::owner_read);
    for (bool dehors : {true, false}) {
        boiteMessageOuverte = dehors;
        boites.drapeaux.clear();
        EXPECT_EQ(enregistreTexteSous("x", "", "txt"), "");
        EXPECT_FALSE(enregistreTexte("x", ro));
        EXPECT_EQ(boites.drapeaux, std::vector<bool>(2, true));
        EXPECT_EQ(boiteMessageOuverte, dehors);
    }

    plat::FunctionWindow fenetre(nullptr), boite(nullptr);
    plat::setFocus(fenetre.handle());
    plat::setMessageBoxResponder([&](const plat::MessageBoxRequest&) -> int {
        plat::setFocus(boite.handle());
        throw std::runtime_error("boite");
    });
    EXPECT_THROW(enregistreTexteSous("x", "", "txt"), std::runtime_error);
    EXPECT_FALSE(boiteMessageOuverte);
    EXPECT_EQ(plat::getFocus(), fenetre.handle());
    EXPECT_THROW(enregistreTexte("x", ro), std::runtime_error);
    EXPECT_FALSE(boiteMessageOuverte);
    plat::setFocus(0);
    EXPECT_EQ(lit(cible), "ancien");
    EXPECT_EQ(lit(ro), "ancien");
}

TEST_F(Fichiers, HtmlRuleProposesTheBareNameBeforeIt) {
    const std::string cible = vktest::nomInterne(dossier / "page.htm");
    reponseDialogue = sys(cible).string();
    plat::HGlobal h = enregistreTexteSousBloc("../../page<HTML><BODY>", "htm");
    ASSERT_NE(h, 0u);
    EXPECT_EQ(dialogues.back().initialName, "page");
    EXPECT_EQ(plat::globalSize(h), 256u);
    EXPECT_STREQ(static_cast<const char*>(plat::globalLock(h)), cible.c_str());
    plat::globalFree(h);
    EXPECT_EQ(lit(cible), "<HTML><BODY>");

    h = enregistreTexteSousBloc("<HTML>x", "htm");
    EXPECT_EQ(dialogues.back().initialName, "");
    EXPECT_EQ(lit(cible), "<HTML>x");
    plat::globalFree(h);

    reponseDialogue.reset();
    EXPECT_EQ(enregistreTexteSousBloc("x", "htm"), 0u);
}

TEST_F(Fichiers, BlocksForTheControls) {
    reponseDialogue = sys(ecrit("t.txt", "abc\r\n")).string();
    plat::HGlobal h = litFichierTexteEtRenvoieBloc("Textes|*.txt");
    ASSERT_NE(h, 0u);
    EXPECT_EQ(plat::globalSize(h), 6u);
    EXPECT_STREQ(static_cast<const char*>(plat::globalLock(h)), "abc\r\n");
    plat::globalFree(h);

    reponseDialogue = sys(ecrit("gros.txt", std::string(65534, 'a'))).string();
    EXPECT_EQ(litFichierTexteEtRenvoieBloc("Textes|*.txt"), 0u);

    reponseDialogue = (dossier / "t.txt").string();
    h = renvoieBlocNomFichier("/tmp", "Textes|*.txt");
    EXPECT_EQ(dialogues.back().initialFolder, "/tmp");
    EXPECT_EQ(static_cast<const char*>(plat::globalLock(h)), vktest::nomInterne(*reponseDialogue));
    plat::globalFree(h);

    reponseDialogue.reset();
    EXPECT_EQ(renvoieBlocNomFichier("/tmp", ""), 0u);
    EXPECT_EQ(nomDuFichierAcharger("Figures|*.v2w", "Ouvrir", nullptr), "");
    reponseDialogue = (dossier / "absent.v2w").string();
    EXPECT_EQ(nomDuFichierAcharger("Figures|*.v2w", "Ouvrir", nullptr), "");
    EXPECT_TRUE(dialogues.back().mustExist);
    EXPECT_EQ(dialogues.back().title, "Ouvrir");
}

// The open box begins where the save box does: in the working folder (the last figure's) when
// there is one, else in the current folder; a print is proposed beside its figure's file.
TEST_F(Fichiers, TheBoxesBeginInTheWorkingFolderAndAPrintBesideItsFile) {
    auto t = std::make_unique<TtableDesVariablesPartagees>();
    const std::string quatreB = "/classe/G\xE9om\xE9trie/4e B/", eleves = "/classe/\xC9l\xE8ves/";
    struct Cas {
        std::string travail, fichier, ouvre, imprime;
    };
    const std::vector<Cas> cas = {
        {quatreB, eleves + "le\xE7on.v2w", quatreB, eleves},
        {quatreB, "", quatreB, quatreB},
        {"", eleves + "le\xE7on.v2w", dossierCourant(), eleves},
        {"", "", dossierCourant(), dossierCourant()},
        {eleves, "le\xE7on.v2w", eleves, dossierCourant()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.travail + " / " + c.fichier);
        t->dossierDeTravail.affecte(c.travail);
        EXPECT_EQ(nomDuFichierAcharger("Figures|*.v2w", "Ouvrir", t.get()), "");
        EXPECT_EQ(dialogues.back().initialFolder, c.ouvre);
        EXPECT_EQ(dossierDesFigures(t.get()), c.ouvre);
        EXPECT_EQ(dossierDImpression(c.fichier, t.get()), c.imprime);
    }
    EXPECT_EQ(nomDuFichierAcharger("Figures|*.v2w", "Ouvrir", nullptr), "");
    EXPECT_EQ(dialogues.back().initialFolder, dossierCourant());
}

TEST(FiltresQt, WindowsFiltersBecomeQtFilters) {
    EXPECT_EQ(plat::qtFilter("Fichiers txt (*.txt)|*.txt"), "Fichiers txt (*.txt)");
    EXPECT_EQ(plat::qtFilter("Figures|*.v2w;*.k3w|Tous|*.*"), "Figures (*.v2w *.k3w);;Tous (*.*)");
}

// A full disk, a read-only folder, a name too long: the save fails as a whole, the old file keeps
// every byte, no temporary file stays behind, and the user is told the file and the reason. Each
// runs on a tmpfs of its own where the test may mount one, and always through failing writes.
class PannesEcriture : public Fichiers {
protected:
    static std::string figure(std::size_t n, char c) {
        std::string t = "Figure Varenda\r\n";
        while (t.size() < n) t += std::string(1, c) + " point libre\r\n";
        t.resize(n);
        return t;
    }
    static std::vector<std::string> contenu(const fs::path& d) {
        std::vector<std::string> noms;
        for (const auto& e : fs::directory_iterator(d)) noms.push_back(e.path().filename().string());
        std::sort(noms.begin(), noms.end());
        return noms;
    }
};

TEST_F(PannesEcriture, FullDiskKeepsTheOldFileAndSaysSo) {
    const std::string ancien = figure(8271, 'A'), nouveau = figure(13522, 'B');
    for (bool monter : {true, false}) {
        vktest::DossierEnPanne d(dossier / "plein", monter);
        if (monter && !d.monte()) continue;  // no mount here: the failing writes below stand in
        const std::string nom = vktest::nomInterne(d.chemin() / "carre.v2w");
        ASSERT_TRUE(enregistreTexte(ancien.c_str(), nom));
        d.remplit(4096);
        const auto avant = contenu(d.chemin());
        boites.demandes.clear();
        EXPECT_FALSE(enregistreTexte(nouveau.c_str(), nom)) << monter;
        EXPECT_EQ(lit(nom), ancien) << monter;
        EXPECT_EQ(contenu(d.chemin()), avant) << monter;
        ASSERT_EQ(boites.demandes.size(), 1u) << monter;
        EXPECT_EQ(boites.demandes[0].text, nom + "\rIl n'y a pas assez de place sur le disque.");
        EXPECT_EQ(boites.demandes[0].caption, "Erreur");

        // A new file on the full disk is not left behind empty.
        const std::string neuf = vktest::nomInterne(d.chemin() / "neuf.v2w");
        EXPECT_FALSE(enregistreTexte(nouveau.c_str(), neuf));
        EXPECT_FALSE(fs::exists(sys(neuf)));
        EXPECT_EQ(boites.demandes.size(), 2u);
    }
}

TEST_F(PannesEcriture, ReadOnlyFolderKeepsTheOldFileAndSaysSo) {
    vktest::DossierEnPanne d(dossier / "ro");
    const std::string nom = vktest::nomInterne(d.chemin() / "carre.v2w");
    ASSERT_TRUE(enregistreTexte("ancien", nom));
    d.metEnLectureSeule();
    for (const std::string& cible : {nom, vktest::nomInterne(d.chemin() / "neuf.v2w")}) {
        boites.demandes.clear();
        EXPECT_FALSE(enregistreTexte("nouveau", cible));
        ASSERT_EQ(boites.demandes.size(), 1u) << cible;
        EXPECT_EQ(boites.demandes[0].text, cible + "\rest un fichier en lecture seule");
    }
    EXPECT_EQ(lit(nom), "ancien");
    EXPECT_EQ(contenu(d.chemin()), std::vector<std::string>{"carre.v2w"});
}

TEST_F(PannesEcriture, NamesAreKeptWholeOrRefused) {
    const std::string longue = vktest::nomInterne(dossier / (std::string(300, 'n') + ".v2w"));
    EXPECT_FALSE(enregistreTexte("x", longue));
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Le nom  " + longue + "  est incorrect.");
    EXPECT_TRUE(contenu(dossier).empty());

    // A name longer than 255 characters that the system holds is written whole.
    const fs::path profond = dossier / std::string(200, 'd');
    fs::create_directories(profond);
    const std::string entier = vktest::nomInterne(profond / (std::string(100, 'f') + ".v2w"));
    ASSERT_GT(entier.size(), 255u);
    EXPECT_TRUE(enregistreTexte("tout", entier));
    EXPECT_EQ(lit(entier), "tout");
    EXPECT_EQ(contenu(profond), std::vector<std::string>{std::string(100, 'f') + ".v2w"});

    // The dialogs never cut a name into another file's: the long one is refused and told.
    reponseDialogue = sys(entier).string();
    boites.demandes.clear();
    EXPECT_EQ(enregistreTexteSous("x", "", "v2w"), "");
    EXPECT_EQ(nomDuFichierAcharger("*.v2w", "Ouvrir", nullptr), "");
    EXPECT_EQ(boites.demandes.size(), 2u);
    EXPECT_EQ(lit(entier), "tout");
}

TEST_F(PannesEcriture, LinksAndPermissionsSurviveTheReplacement) {
    const std::string cible = ecrit("cible.v2w", "ancien");
    fs::permissions(sys(cible), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path lien = dossier / "lien.v2w";
    fs::create_symlink("cible.v2w", lien);
    EXPECT_TRUE(enregistreTexte("nouveau", vktest::nomInterne(lien)));
    EXPECT_TRUE(fs::is_symlink(lien));
    EXPECT_EQ(lit(cible), "nouveau");
    EXPECT_EQ(fs::status(sys(cible)).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(contenu(dossier), (std::vector<std::string>{"cible.v2w", "lien.v2w"}));
    // The superuser saving somebody else's file leaves it theirs.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(sys(cible).c_str(), 65534, 65534), 0);
        EXPECT_TRUE(enregistreTexte("encore", cible));
        struct stat st {};
        ASSERT_EQ(::stat(sys(cible).c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
        EXPECT_EQ(lit(cible), "encore");
    }

    // A folder in the file's place is not a file to replace.
    fs::create_directory(dossier / "dossier.v2w");
    EXPECT_FALSE(enregistreTexte("x", vktest::nomInterne(dossier / "dossier.v2w")));
    EXPECT_TRUE(fs::is_directory(dossier / "dossier.v2w"));
    EXPECT_EQ(boites.demandes.size(), 1u);
}

namespace {

// A figure left too large by what could not be refused is told once per spell: the checks after
// each change answer whether it could be saved, and a spell ends when it could be again.
TEST(FigureTropGrande, ToldOnceUntilItCouldBeSavedAgain) {
    vktest::BoitesNotees boites;
    const auto phrase = [](std::uint16_t n) -> std::string { return n == phraseFigureTropGrande ? "trop" : "titre"; };
    std::uint8_t signale = 0;
    const struct {
        bool ecrivible;
        const char* nom;
        std::size_t boites;
    } etapes[] = {{true, "", 0}, {false, "f.v2w", 1}, {false, "", 1}, {false, "", 1}, {true, "", 1},
                  {true, "", 1}, {false, "", 2}, {false, "", 2}};
    for (const auto& e : etapes) {
        signaleSiTropGrande(phrase, e.ecrivible, signale, e.nom);
        EXPECT_EQ(signale, e.ecrivible ? 0 : 1);
        EXPECT_EQ(boites.demandes.size(), e.boites);
    }
    ASSERT_EQ(boites.demandes.size(), 2u);
    EXPECT_EQ(boites.demandes[0].text, "f.v2w\r\ntrop");
    EXPECT_EQ(boites.demandes[0].caption, "titre");
    EXPECT_EQ(boites.demandes[1].text, "trop");
}

}  // namespace
