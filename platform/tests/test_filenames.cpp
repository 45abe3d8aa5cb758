// Names where they meet the system: the program's Windows-1252 names reach the files that a
// teacher's UTF-8 system names, and a system name that the code page cannot hold is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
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
        racine = dossierEssai().string();  // ASCII: the same in both
    }
    void TearDown() override {
        plat::setFileDialogResponder(nullptr);
        plat::setRefusedNameNotice(nullptr);
        fs::remove_all(dossierEssai());
    }
    std::string racine;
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
    plat::setRefusedNameNotice([&](const std::string& n) { refus.push_back(n); });
    const plat::FileDialogRequest ouvre{plat::FileDialogKind::Open, "", "", racine + "/" + geometrie, "", "", true};

    reponse = racine + "/" + geometrieUtf8 + "/" + leconUtf8;
    EXPECT_EQ(plat::fileDialog(ouvre), racine + "/" + geometrie + "/" + lecon);
    reponse = racine + "/" + grecUtf8 + "/" + leconUtf8;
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
