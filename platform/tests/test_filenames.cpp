// Names where they meet the system: the program's Windows-1252 names reach the files that a
// teacher's UTF-8 system names, and a system name that the code page cannot hold is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/filedialogs.h"
#include "platform/filenames.h"
#include "platform/files.h"
#include "platform/singleinstance.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace noms_essai {

// "Géométrie" and "leçon.v2w" as the program holds them and as the system names them.
const std::string geometrie = "G\xE9om\xE9trie", lecon = "le\xE7on.v2w";
const std::string geometrieUtf8 = "G\xC3\xA9om\xC3\xA9trie", leconUtf8 = "le\xC3\xA7on.v2w";
const std::string grecUtf8 = "\xCE\x93\xCE\xB5\xCF\x89";  // Greek, which the code page lacks

fs::path dossierEssai() {
    const fs::path d = fs::temp_directory_path() / ("vk-noms-" + std::to_string(::getpid()));
    return d;
}

std::string contenu(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void ecrit(const fs::path& p, const std::string& texte) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << texte;
}

class NomsFichiers : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(dossierEssai());
        fs::create_directories(dossierEssai() / geometrieUtf8);
        // The temporary folder may hold accents: its name differs between the two.
        racineSysteme = dossierEssai().string();
        racine = plat::programName(racineSysteme).value_or("");
        ASSERT_FALSE(racine.empty()) << racineSysteme;
    }
    void TearDown() override {
        plat::setFileDialogResponder(nullptr);
        plat::setRefusedNameNotice(nullptr);
        fs::remove_all(dossierEssai());
    }
    std::string racine, racineSysteme;  // as the program names it, as the system does
};

}  // namespace noms_essai

using namespace noms_essai;

TEST(NomsSysteme, EveryByteOfTheCodePageGoesOutAndComesBack) {
    for (int b = 1; b < 256; ++b) {
        const std::string nom = "a"s + char(b) + "b";
        EXPECT_EQ(plat::programName(plat::systemName(nom)), nom) << b;
    }
    EXPECT_EQ(plat::systemName(geometrie + "/" + lecon), geometrieUtf8 + "/" + leconUtf8);
}

TEST(NomsSysteme, ANameTheCodePageCannotHoldIsRefusedNotReplaced) {
    for (const std::string& refuse : {grecUtf8, "le\xE7on.v2w"s /* code-page bytes are no UTF-8 */,
                                      "\xC0\xAF"s /* overlong '/' */, "\xED\xA0\x80"s /* surrogate */,
                                      "\xC3"s /* cut short */, "\xF4\x90\x80\x80"s /* past Unicode */}) {
        EXPECT_EQ(plat::programName("/d/" + refuse), std::nullopt) << refuse;
        EXPECT_NE(plat::shownName("/d/" + refuse).find('?'), std::string::npos) << refuse;
    }
    EXPECT_EQ(plat::shownName(geometrieUtf8 + "/" + grecUtf8), geometrie + "/???");
}

TEST_F(NomsFichiers, TheProgramsNamesReachTheTeachersFiles) {
    const fs::path fichier = dossierEssai() / geometrieUtf8 / leconUtf8;
    ecrit(fichier, "figure");
    // A twin written under the code page's bytes beside it is not the teacher's file.
    ecrit(dossierEssai() / geometrieUtf8 / lecon, "jumeau");
    const std::string nom = racine + "/" + geometrie + "/" + lecon;

    const plat::FileStatus etat = plat::fileStatus(nom);
    EXPECT_TRUE(etat.exists && etat.regularFile && etat.readableByMarks && !etat.readOnly && !etat.folder);
    EXPECT_TRUE(plat::isFolder(racine + "/" + geometrie));
    EXPECT_TRUE(plat::isReadableFile(nom));
    std::FILE* f = plat::openFile(nom, "rb");
    ASSERT_NE(f, nullptr);
    char lu[16] = {};
    EXPECT_EQ(std::fread(lu, 1, sizeof lu, f), 6u);
    std::fclose(f);
    EXPECT_EQ(std::string(lu), "figure");
    EXPECT_EQ(plat::readFileStart(nom, 3), "fig");

    ASSERT_EQ(plat::replaceFile(racine + "/" + geometrie + "/neuve.v2w", "n"), 0);
    EXPECT_EQ(contenu(dossierEssai() / geometrieUtf8 / "neuve.v2w"), "n");
    ASSERT_EQ(plat::replaceFile(nom, "remplace"), 0);
    EXPECT_EQ(contenu(fichier), "remplace");
    EXPECT_EQ(contenu(dossierEssai() / geometrieUtf8 / lecon), "jumeau");

    // The current folder, both ways.
    const fs::path ici = fs::current_path();
    ASSERT_TRUE(plat::setCurrentFolder(racine + "/" + geometrie));
    EXPECT_EQ(fs::current_path(), dossierEssai() / geometrieUtf8);
    EXPECT_EQ(plat::currentFolder(), racine + "/" + geometrie);
    EXPECT_EQ(plat::absoluteName(lecon, *plat::currentFolder()), nom);
    fs::create_directories(dossierEssai() / grecUtf8);
    fs::current_path(dossierEssai() / grecUtf8);
    EXPECT_EQ(plat::currentFolder(), std::nullopt);
    EXPECT_EQ(plat::shownCurrentFolder(), racine + "/???");
    fs::current_path(ici);
}

TEST_F(NomsFichiers, TheDialogsChoiceComesBackAsTheProgramsNameOrIsRefused) {
    std::optional<std::string> reponse;
    std::vector<plat::FileDialogRequest> demandes;
    plat::setFileDialogResponder([&](const plat::FileDialogRequest& r) {
        demandes.push_back(r);
        return reponse;
    });
    std::vector<std::string> refus;
    plat::setRefusedNameNotice([&](const std::string& n, plat::NameRefusal) { refus.push_back(n); });
    const plat::FileDialogRequest ouvre{plat::FileDialogKind::Open, "", "", racine + "/" + geometrie, "", "", true};

    reponse = racineSysteme + "/" + geometrieUtf8 + "/" + leconUtf8;
    EXPECT_EQ(plat::fileDialog(ouvre), racine + "/" + geometrie + "/" + lecon);
    reponse = racineSysteme + "/" + grecUtf8 + "/" + leconUtf8;
    EXPECT_EQ(plat::fileDialog(ouvre), std::nullopt);
    EXPECT_EQ(refus, std::vector<std::string>{racine + "/??" "?/" + lecon});
    reponse.reset();
    EXPECT_EQ(plat::fileDialog(ouvre), std::nullopt);
    EXPECT_EQ(refus.size(), 1u);
    EXPECT_EQ(demandes.back().initialFolder, racine + "/" + geometrie);
}

TEST(NomsSysteme, TheHandOverCarriesTheSystemsName) {
    EXPECT_EQ(plat::handedOverText("/d/" + leconUtf8 + '\0'), "/d/" + lecon);
    EXPECT_EQ(plat::handedOverText("/" + grecUtf8 + "/a.v2w" + '\0'), std::nullopt);
    // A name refused comes as the running program shows it, for it to tell; a name it takes, or
    // bytes cut short, are no refusal.
    const auto refus = plat::handedOverRefusal("/" + grecUtf8 + "/a.v2w" + '\0');
    ASSERT_TRUE(refus);
    EXPECT_EQ(refus->shown, "/??" "?/a.v2w");
    EXPECT_EQ(refus->why, plat::NameRefusal::unheld);
    EXPECT_FALSE(plat::handedOverRefusal("/d/" + leconUtf8 + '\0'));
    EXPECT_FALSE(plat::handedOverRefusal("/" + grecUtf8 + "/a.v2w"));
    EXPECT_FALSE(plat::handedOverRefusal("/" + grecUtf8 + '\0' + "/a.v2w" + '\0'));
}

// Names written on a Mac spell an accent as a letter and a combining mark: the program shows them
// composed, and its composed names reach the file the system holds, per part of the path; a
// save over it writes that file and makes no twin beside it.
TEST_F(NomsFichiers, NamesWrittenOnAMacAreShownComposedAndReachTheFileTheSystemHolds) {
    const std::string cedille = "c\xCC\xA7", eAigu = "e\xCC\x81", eGrave = "e\xCC\x80";  // decomposed
    const std::string geometrieMac = "G" + eAigu + "om" + eAigu + "trie", leconMac = "le" + cedille + "on.v2w";
    const std::string theoremeMac = "th" + eAigu + "or" + eGrave + "me.v2w", theoreme = "th\xE9or\xE8me.v2w";
    struct Cas {
        const char* quoi;
        std::vector<std::string> ecrits;  // the files there, as the system names them
        std::string nom;                  // the program's name, under the root
        std::string tenu;                 // the file it reaches
    };
    const std::vector<Cas> cas = {
        {"file decomposed", {geometrieUtf8 + "/" + leconMac}, geometrie + "/" + lecon, geometrieUtf8 + "/" + leconMac},
        {"folder decomposed", {geometrieMac + "/" + leconUtf8}, geometrie + "/" + lecon, geometrieMac + "/" + leconUtf8},
        {"both, two marks", {geometrieMac + "/" + theoremeMac}, geometrie + "/" + theoreme, geometrieMac + "/" + theoremeMac},
        {"the composed one there too", {geometrieUtf8 + "/" + leconMac, geometrieUtf8 + "/" + leconUtf8},
         geometrie + "/" + lecon, geometrieUtf8 + "/" + leconUtf8},
        // Two spellings and neither composed: none is the one, and a new file gets the composed name.
        {"two spellings",
         {geometrieUtf8 + "/th" + eAigu + "or\xC3\xA8me.v2w", geometrieUtf8 + "/th\xC3\xA9or" + eGrave + "me.v2w"},
         geometrie + "/" + theoreme, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        fs::remove_all(dossierEssai());
        for (const std::string& e : c.ecrits) ecrit(dossierEssai() / e, e);
        const std::string nom = racine + "/" + c.nom;
        if (c.tenu.empty()) {
            EXPECT_FALSE(plat::fileStatus(nom).exists);
            continue;
        }
        const std::string tenu = racineSysteme + "/" + c.tenu;
        // In: the system's name, as the dialogs and the command line give it, shown composed.
        EXPECT_EQ(plat::programName(tenu), nom);
        EXPECT_EQ(plat::shownName(tenu), nom);
        EXPECT_EQ(plat::programNameFromQt(QString::fromStdString(tenu)), nom);
        // Out: every road reaches it.
        EXPECT_EQ(plat::systemName(nom), tenu);
        EXPECT_TRUE(plat::isReadableFile(nom));
        EXPECT_EQ(plat::readFileStart(nom, 100), c.tenu);
        EXPECT_EQ(plat::qtName(nom).toStdString(), tenu);
        ASSERT_EQ(plat::replaceFile(nom, "remplace"), 0);
        EXPECT_EQ(contenu(tenu), "remplace");
        std::size_t fichiers = 0;
        for (const auto& e : fs::recursive_directory_iterator(dossierEssai())) fichiers += e.is_regular_file();
        EXPECT_EQ(fichiers, c.ecrits.size());
    }
    // The current folder decomposed comes in composed (alone: beside its composed twin it would
    // go back out as that twin, and is refused).
    fs::remove_all(dossierEssai());
    fs::create_directories(dossierEssai() / geometrieMac);
    const fs::path ici = fs::current_path();
    fs::current_path(dossierEssai() / geometrieMac);
    EXPECT_EQ(plat::currentFolder(), racine + "/" + geometrie);
    EXPECT_EQ(plat::absoluteName(lecon, *plat::currentFolder()), racine + "/" + geometrie + "/" + lecon);
    fs::create_directories(dossierEssai() / geometrieUtf8);
    EXPECT_EQ(plat::currentFolder(), std::nullopt);
    EXPECT_EQ(plat::currentFolderRefusal(), plat::NameRefusal::twinInFolder);
    fs::current_path(ici);
}

// The program's own path is the system's name, whatever the code page holds: what lies beside it
// is found there.
TEST_F(NomsFichiers, TheProgramsOwnPathIsTheSystemsName) {
    const fs::path grec = dossierEssai() / grecUtf8;
    fs::create_directories(grec);
    const fs::path programme = grec / "chemin_programme";
    fs::copy_file(CHEMIN_PROGRAMME, programme);
    const std::string sortie = (dossierEssai() / "sortie").string();
    ASSERT_EQ(std::system(("'" + programme.string() + "' > '" + sortie + "'").c_str()), 0);
    EXPECT_EQ(contenu(sortie), programme.string() + "\n" + grec.string() + "/\n");
    ecrit(grec / "aide.pdf", "x");
    EXPECT_TRUE(plat::isReadableFile(plat::SystemName{grec.string() + "/"} + "aide.pdf"));
    EXPECT_EQ(plat::readFileStart(plat::SystemName{grec.string() + "/aide.pdf"}, 10), "x");
}

// Names come in from the boxes and the command line as typed, "." and ".." among them: each is
// made one clean absolute name, so that one file is never listed twice. Out of a link, ".." is
// the folder above the link's target, as the system takes it.
TEST_F(NomsFichiers, NamesComeInCleanAndAbsolute) {
    const std::string quatreB = geometrie + "/4e B", eleves = "\xC9l\xE8ves";
    const std::string quatreBUtf8 = geometrieUtf8 + "/4e B", elevesUtf8 = "\xC3\x89l\xC3\xA8ves";
    fs::create_directories(dossierEssai() / "Documents");
    fs::create_directories(dossierEssai() / quatreBUtf8);
    fs::create_directories(dossierEssai() / "Classes" / elevesUtf8);
    // "raccourci" leads to Classes/Élèves: its ".." is Classes, not the root.
    fs::create_directory_symlink(dossierEssai() / "Classes" / elevesUtf8, dossierEssai() / "raccourci");
    const std::string documents = racine + "/Documents", cube = "Cube section.k3w";
    const std::string reel = *plat::programName(fs::canonical(dossierEssai()).string());  // the link's target, resolved
    struct Cas {
        std::string nom, dossier, propre;
    };
    const std::vector<Cas> cas = {
        {"../" + quatreB + "/" + cube, documents, racine + "/" + quatreB + "/" + cube},
        {"./../" + quatreB + "/./" + cube, documents, racine + "/" + quatreB + "/" + cube},
        {documents + "/../" + quatreB + "/" + cube, "", racine + "/" + quatreB + "/" + cube},
        {documents + "/../" + quatreB + "/" + cube, documents, racine + "/" + quatreB + "/" + cube},
        {racine + "/" + quatreB + "/../" + eleves + "/../4e B/" + cube, "", racine + "/" + quatreB + "/" + cube},
        {racine + "//" + eleves + "/./" + lecon, "", racine + "/" + eleves + "/" + lecon},
        {"raccourci/../" + lecon, racine, reel + "/Classes/" + lecon},
        {racine + "/raccourci/" + lecon, "", racine + "/raccourci/" + lecon},
        {"/../" + lecon, "", "/" + lecon},
        {lecon, racine + "/" + eleves, racine + "/" + eleves + "/" + lecon},
        {racine + "/" + quatreB + "/", "", racine + "/" + quatreB + "/"},
        {"../" + lecon, "", "../" + lecon},  // no folder to lean on
        {"", documents, ""},
    };
    for (const Cas& c : cas) EXPECT_EQ(plat::absoluteName(c.nom, c.dossier), c.propre) << c.nom << " in " << c.dossier;

    // The open and save boxes give back the name typed after their folder: it comes in clean.
    std::optional<std::string> reponse;
    plat::setFileDialogResponder([&](const plat::FileDialogRequest&) { return reponse; });
    for (const plat::FileDialogKind genre : {plat::FileDialogKind::Open, plat::FileDialogKind::Save}) {
        const plat::FileDialogRequest demande{genre, "", "", documents, "", "k3w", false};
        reponse = racineSysteme + "/Documents/../" + quatreBUtf8 + "/./" + cube;
        EXPECT_EQ(plat::fileDialog(demande), racine + "/" + quatreB + "/" + cube);
        reponse = racineSysteme + "/raccourci/../" + elevesUtf8 + "/" + leconUtf8;
        EXPECT_EQ(plat::fileDialog(demande), reel + "/Classes/" + eleves + "/" + lecon);
    }
}

// Composing is canonical: a letter that is another's canonical spelling (the Kelvin sign is a K,
// the angstrom sign an Å) comes in as that letter, one that is only compatible ("²", "½") stays
// itself. A name given reaches, folder by folder and its leaf, the entry of those bytes, else the
// one entry it spells in the other form (composed or decomposed): a name typed composed in a box
// that begins in a Mac's folder, a Mac's spelling of a file stored composed. A name that composing
// changed comes in only when its way back out is the entry the name given reaches: never another
// file beside it, opened and then overwritten at the next save; where it cannot be kept it is
// refused, through the notice of the dialogs' choice. A new leaf is written as the program spells
// it, in the folder found as the name given found it.
TEST_F(NomsFichiers, ANameComesInOnlyWhereItsWayBackIsTheEntryTheNameReaches) {
    const std::string kelvin = "\xE2\x84\xAA" "elvin.v2w", angstrom = "\xE2\x84\xAB" ".v2w";  // K, Å signs
    const std::string leconMac = "le" "c\xCC\xA7" "on.v2w", aRond = "\xC3\x85.v2w";
    const std::string eAigu = "e\xCC\x81", eGrave = "e\xCC\x80";  // decomposed
    const std::string geometrieMac = "G" + eAigu + "om" + eAigu + "trie";
    const std::string theoremeUtf8 = "th\xC3\xA9or\xC3\xA8me.v2w", theoremeMac = "th" + eAigu + "or" + eGrave + "me.v2w";
    const std::string theoremeMele = "th\xC3\xA9or" + eGrave + "me.v2w";  // one accent of each form
    const std::string theoreme = "th\xE9or\xE8me.v2w";
    struct Cas {
        const char* quoi;
        std::vector<std::string> ecrits;    // the files there, as the system names them
        std::string donne;                  // the name the system gives (a click, the command line)
        std::optional<std::string> nom;     // the program's name, or refused
        std::string tenu{};                 // the entry it reaches, when not the name given
        // Refused for another entry of its folder, or of a folder on its way, with the same name
        // in another spelling: the message says so.
        bool jumeau = false;
    };
    const std::vector<Cas> cas = {
        {"Kelvin sign alone", {kelvin}, kelvin, "Kelvin.v2w"},
        {"Kelvin sign beside Kelvin", {kelvin, "Kelvin.v2w"}, kelvin, std::nullopt, {}, true},
        {"Kelvin beside the Kelvin sign", {kelvin, "Kelvin.v2w"}, "Kelvin.v2w", "Kelvin.v2w"},
        {"angstrom sign alone", {angstrom}, angstrom, "\xC5.v2w"},
        {"angstrom sign beside A ring", {angstrom, aRond}, angstrom, std::nullopt, {}, true},
        {"decomposed beside composed", {leconMac, leconUtf8}, leconMac, std::nullopt, {}, true},
        {"composed beside decomposed", {leconMac, leconUtf8}, leconUtf8, lecon},
        {"decomposed alone", {leconMac}, leconMac, lecon},
        // A new name: made under another spelling than the one given, it could not be kept.
        {"decomposed, new", {}, leconMac, std::nullopt},
        {"Kelvin sign, new", {}, kelvin, std::nullopt},
        {"Kelvin sign, new, beside Kelvin", {"Kelvin.v2w"}, kelvin, std::nullopt, {}, true},
        // Only compatible: kept as it is, never made the plainer letters of the file beside it.
        {"superscript beside plain", {"x\xC2\xB2.v2w", "x2.v2w"}, "x\xC2\xB2.v2w", "x\xB2.v2w"},
        {"one half beside plain", {"\xC2\xBD.v2w", "1\xE2\x81\x84" "2.v2w"}, "\xC2\xBD.v2w", "\xBD.v2w"},
        {"ligature", {"\xEF\xAC\x81gure.v2w", "figure.v2w"}, "\xEF\xAC\x81gure.v2w", std::nullopt},
        // A leaf in the other form: one entry so spelled is that file; beside another spelling of
        // the same letters, none is; with no entry, a decomposed name could not be kept.
        {"composed, stored decomposed", {leconMac}, leconUtf8, lecon, leconMac},
        {"decomposed, stored composed", {leconUtf8}, leconMac, lecon, leconUtf8},
        {"decomposed, two marks, stored composed", {theoremeUtf8}, theoremeMac, theoreme, theoremeUtf8},
        {"decomposed, stored mixed", {theoremeMele}, theoremeMac, theoreme, theoremeMele},
        {"decomposed, stored composed and mixed", {theoremeUtf8, theoremeMele}, theoremeMac, std::nullopt, {}, true},
        {"composed, stored decomposed and mixed: a new file", {theoremeMac, theoremeMele}, theoremeUtf8, theoreme},
        // Folders and leaves each in its own form, as a box that begins in a Mac's folder gives a
        // name typed composed.
        {"folder decomposed, leaf typed composed", {geometrieMac + "/" + leconMac}, geometrieMac + "/" + leconUtf8,
         geometrie + "/" + lecon, geometrieMac + "/" + leconMac},
        {"folder decomposed, leaf typed composed, stored composed", {geometrieMac + "/" + leconUtf8},
         geometrieMac + "/" + leconUtf8, geometrie + "/" + lecon},
        {"folder composed, leaf decomposed, both stored decomposed", {geometrieMac + "/" + leconMac},
         geometrieUtf8 + "/" + leconMac, geometrie + "/" + lecon, geometrieMac + "/" + leconMac},
        {"folder decomposed, stored composed", {geometrieUtf8 + "/" + leconUtf8}, geometrieMac + "/" + leconUtf8,
         geometrie + "/" + lecon, geometrieUtf8 + "/" + leconUtf8},
        {"all decomposed, stored composed", {geometrieUtf8 + "/" + theoremeUtf8}, geometrieMac + "/" + theoremeMac,
         geometrie + "/" + theoreme, geometrieUtf8 + "/" + theoremeUtf8},
        // A composed twin beside the decomposed folder: the composed name would reach the twin.
        {"folder decomposed beside its composed twin", {geometrieMac + "/" + leconMac, geometrieUtf8 + "/" + leconUtf8},
         geometrieMac + "/" + leconUtf8, std::nullopt, {}, true},
        {"folder decomposed beside its composed twin, leaf only there",
         {geometrieMac + "/" + leconMac, geometrieUtf8 + "/autre.v2w"}, geometrieMac + "/" + leconUtf8, std::nullopt, {}, true},
        // Beside a twin on its way, refused for a new leaf under another spelling.
        {"folder beside its twin, leaf decomposed and new", {geometrieMac + "/autre.v2w", geometrieUtf8 + "/autre.v2w"},
         geometrieUtf8 + "/" + leconMac, std::nullopt},
        {"folder decomposed, none", {}, geometrieMac + "/" + leconUtf8, std::nullopt},
        {"folder decomposed, leaf decomposed and new", {geometrieMac + "/autre.v2w"}, geometrieMac + "/" + leconMac,
         std::nullopt},
        // A new file in a Mac's folder: the folder found as it is, the leaf as the program spells it.
        {"folder decomposed, new leaf typed composed", {geometrieMac + "/autre.v2w"}, geometrieMac + "/" + theoremeUtf8,
         geometrie + "/" + theoreme},
        {"folder typed composed, stored decomposed, new leaf", {geometrieMac + "/autre.v2w"},
         geometrieUtf8 + "/" + theoremeUtf8, geometrie + "/" + theoreme, geometrieMac + "/" + theoremeUtf8},
    };
    std::optional<std::string> reponse;
    plat::setFileDialogResponder([&](const plat::FileDialogRequest&) { return reponse; });
    std::vector<std::pair<std::string, plat::NameRefusal>> refus;
    plat::setRefusedNameNotice([&](const std::string& n, plat::NameRefusal pourquoi) { refus.emplace_back(n, pourquoi); });
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        fs::remove_all(dossierEssai());
        fs::create_directories(dossierEssai());
        for (const std::string& e : c.ecrits) ecrit(dossierEssai() / e, e);
        const std::string donne = racineSysteme + "/" + c.donne;
        const std::optional<std::string> nom = c.nom ? std::optional(racine + "/" + *c.nom) : std::nullopt;
        EXPECT_EQ(plat::programName(donne), nom);
        refus.clear();
        reponse = donne;
        EXPECT_EQ(plat::fileDialog({plat::FileDialogKind::Open, "", "", racine, "", "", true}), nom);
        EXPECT_EQ(refus.size(), nom ? 0u : 1u);
        if (!nom) {
            if (!refus.empty()) {
                EXPECT_EQ(refus[0].first, plat::shownName(donne));
                EXPECT_EQ(refus[0].second, c.jumeau ? plat::NameRefusal::twinInFolder : plat::NameRefusal::unheld);
            }
            EXPECT_EQ(plat::nameRefusal(donne), c.jumeau ? plat::NameRefusal::twinInFolder : plat::NameRefusal::unheld);
            continue;
        }
        EXPECT_FALSE(c.jumeau);
        // The way back is the entry the name given reaches: it is what the program reads and
        // writes, and a new file is made there.
        const std::string tenu = c.tenu.empty() ? c.donne : c.tenu;
        EXPECT_EQ(plat::systemName(*nom), racineSysteme + "/" + tenu);
        const bool existe = std::find(c.ecrits.begin(), c.ecrits.end(), tenu) != c.ecrits.end();
        EXPECT_EQ(plat::fileStatus(*nom).exists, existe);
        if (existe) { EXPECT_EQ(plat::readFileStart(*nom, 100), tenu); }
        ASSERT_EQ(plat::replaceFile(*nom, "remplace"), 0);
        EXPECT_EQ(contenu(dossierEssai() / tenu), "remplace");
        for (const std::string& e : c.ecrits)
            if (e != tenu) { EXPECT_EQ(contenu(dossierEssai() / e), e) << e; }
        std::size_t fichiers = 0;
        for (const auto& e : fs::recursive_directory_iterator(dossierEssai())) fichiers += e.is_regular_file();
        EXPECT_EQ(fichiers, c.ecrits.size() + !existe);
    }
}
