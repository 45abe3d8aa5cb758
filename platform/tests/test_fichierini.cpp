// Files of settings a host names (a control's property bag): read as a person types them and as
// bags were always written, written so that they read back byte for byte, and refused when they
// are not INI text.
#include <gtest/gtest.h>

#include <QSettings>
#include <QSize>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/cp1252.h"
#include "platform/settings.h"
#include "testing/fichiersessai.h"

namespace {

std::string valeurSeule(std::string_view texte, const std::string& cle = "K") {
    const auto s = plat::parseIniText(texte);
    if (!s) return "(pas INI)";
    const auto g = s->find("");
    if (g == s->end() || !g->second.count(cle)) return "(absente)";
    return g->second.at(cle);
}

// Values as a teacher or an installer types them after "=": each reads as the text typed.
TEST(FichierIni, AHandWrittenValueReadsAsTheTextAfterTheSign) {
    struct Cas {
        const char* ligne;
        const char* valeur;
    } cas[] = {
        {"K=TRien, passive", "TRien, passive"},
        {"K=Tcours, chapitre 2", "Tcours, chapitre 2"},
        {"K=Tun; deux;", "Tun; deux;"},
        {"K=T\"cit\xC3\xA9\" et 'lui'", "T\"cit\xC3\xA9\" et 'lui'"},
        {"  K =   Tblancs autour \t", "Tblancs autour"},
        {"K=\"TRien, passive\"", "TRien, passive"},
        {"K=\"  Tblancs gard\xC3\xA9s  \"", "  Tblancs gard\xC3\xA9s  "},
        // Backslashes as formulas and folders have them.
        {"K=T\\x+1\\", "T\\x+1\\"},
        {"K=TSoit \\f(x)\\ et \\a\\.", "TSoit \\f(x)\\ et \\a\\."},
        {"K=TC:\\cours\\chapitre 2.v2w", "TC:\\cours\\chapitre 2.v2w"},
        {"K=\"T\\x+1\\\"", "T\\x+1\\"},
        {"K=\"Tun \"mot\" cit\xC3\xA9\"", "Tun \"mot\" cit\xC3\xA9"},
        {"K=T=2*a", "T=2*a"},
        {"K=T\xC3\xA9l\xC3\xA8ve \xC3\xA0 l'\xC3\xA9" "cole", "T\xC3\xA9l\xC3\xA8ve \xC3\xA0 l'\xC3\xA9" "cole"},
        {"K=", ""},
        {"K=\"\"", ""},
        {"K=\"", "\""},
        // The escaped form the writer makes, and bags always had.
        {"K=\"TFigure\\r\\nFin\"", "TFigure\r\nFin"},
        {"K=T\\\\x\\\\", "T\\x\\"},
        {"K=\"Ta\\tb\\x1\\x61\"", "Ta\tb\x01" "a"},
    };
    for (const Cas& c : cas) EXPECT_EQ(valeurSeule(c.ligne), c.valeur) << c.ligne;
}

TEST(FichierIni, SectionsCommentsAndLineEnds) {
    const auto s = plat::parseIniText(
        "\xEF\xBB\xBF; a bag typed by hand\r\nA=Tun\r\n# another comment\r\n\r\n[General]\rB=Ldeux\n"
        "[ Autre ]\nA=Ttrois\n[general]\nC=Tquatre\n[]\nD=Tcinq\n");
    ASSERT_TRUE(s);
    const plat::IniSections attendu{{"", {{"A", "Tun"}, {"B", "Ldeux"}, {"C", "Tquatre"}, {"D", "Tcinq"}}},
                                    {"Autre", {{"A", "Ttrois"}}}};
    EXPECT_EQ(*s, attendu);
    // A file of Windows' code page, as its editors write it.
    EXPECT_EQ(valeurSeule("K=T\xE9l\xE8ve \x80"), "T\xC3\xA9l\xC3\xA8ve \xE2\x82\xAC");
}

TEST(FichierIni, WhatIsNoIniTextIsRefused) {
    std::string binaire(4096, '\0');
    for (std::size_t i = 0; i < binaire.size(); ++i) binaire[i] = char((i * 7919 + 13) % 256);
    const std::string refuses[] = {
        binaire,
        "{\n  \"TexteDeLaFigure\": \"Figure\",\n  \"Initialisation\": \"Rien\"\n}\n",
        "Une lettre\r\nsans signe\r\n",
        "K=Tun\n=Tsans cl\xC3\xA9\n",
        "K=Tun\x01\n",
        std::string("K=Tun\0deux\n", 11),
    };
    for (const std::string& t : refuses) EXPECT_FALSE(plat::parseIniText(t)) << t.substr(0, 40);
    EXPECT_EQ(plat::parseIniText(""), plat::IniSections{});
}

// Values of every kind of character: each written reads back the same, through this writer and
// through the one bags were written with before, whose files still read.
TEST(FichierIni, EveryValueWrittenReadsBackByteForByte) {
    std::vector<std::string> valeurs = {
        "TRien, passive",
        "Tcours, chapitre 2; suite",
        "T\\x+1\\",
        "T\\\\serveur\\partage",
        "Tdit \"oui\"",
        "\"Tentre guillemets\"",
        "T  blancs  ",
        "TFigure Varenda\r\na r\xE9" "el libre\r\nb = 2*a\r\nFin de la figure\r\n",
        "Ttab\tet\x01" "a\x1f" "F\x7f",
        "T\xE9l\xE8ve \xE0 l'\xE9" "cole \x80 \x81 \xFF",
        "T[section]",
        "T;pas un commentaire",
        "T#pas plus",
        "L-16777216",
        "",
    };
    std::string tout;
    for (int b = 1; b < 256; ++b) tout += char(b);
    valeurs.push_back("T" + tout);

    const std::filesystem::path dossier = vktest::dossierEssaiNeuf("ini");
    std::filesystem::create_directories(dossier);
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        const std::string v = plat::cp1252ToUtf8(valeurs[i]);
        SCOPED_TRACE(valeurs[i]);
        const plat::IniSections sections{{"", {{"K", v}, {"Autre", "Tx"}}}, {"Section", {{"K", v}}}};
        const auto texte = plat::iniText(sections);
        ASSERT_TRUE(texte);
        EXPECT_EQ(plat::parseIniText(*texte), sections) << *texte;

        const plat::SystemName fichier{(dossier / ("nouveau" + std::to_string(i) + ".ini")).string()};
        ASSERT_TRUE(plat::writeIniFile(fichier, sections));
        const plat::IniFile lu = plat::readIniFile(fichier);
        EXPECT_EQ(lu.state, plat::IniFileState::Read);
        EXPECT_EQ(lu.sections, sections);
        // A host that reads the bag with Qt's own reader finds the same.
        {
            QSettings q(QString::fromStdString(fichier.utf8), QSettings::IniFormat);
            EXPECT_EQ(q.value("K").toString().toStdString(), v);
            EXPECT_EQ(q.value("Section/K").toString().toStdString(), v);
        }

        // A bag written before: by Qt's writer.
        const std::string ancien = (dossier / ("ancien" + std::to_string(i) + ".ini")).string();
        {
            QSettings q(QString::fromStdString(ancien), QSettings::IniFormat);
            q.setValue("K", QString::fromStdString(v));
        }
        EXPECT_EQ(valeurSeule(vktest::contenuFichierEssai(ancien)), v) << vktest::contenuFichierEssai(ancien);
    }
}

// A writer that owns some keys of the top level, as a control owns its properties in a bag a
// host shares: only their lines change, every other line stays as it is, in its place.
TEST(FichierIni, AnUpdateRewritesOnlyTheLinesOfTheOwnedKeys) {
    const std::set<std::string> proprietes{"Initialisation", "NomDuFichier", "BackColor"};
    struct Cas {
        const char* quoi;
        std::string avant;
        plat::IniValues valeurs;
        std::string apres;
    } cas[] = {
        {"comments, blank lines, a host's keys repeated or empty, Windows' line ends",
         "; le\xC3\xA7on 3\r\n# par Mme Dur\xC3\xA9\r\n\r\nAuteur=Mme Dur\xC3\xA9\r\nInitialisation=TRien\r\nVide=\r\n"
         "Auteur = M. Roux ; pas un commentaire\r\n \t\r\n[H\xC3\xB4te]\r\nInitialisation=Tautre\r\nNomDuFichier=\r\n",
         {{"Initialisation", "Tpassive"}, {"NomDuFichier", "Tcours, 2"}},
         "; le\xC3\xA7on 3\r\n# par Mme Dur\xC3\xA9\r\n\r\nAuteur=Mme Dur\xC3\xA9\r\nInitialisation=\"Tpassive\"\r\nVide=\r\n"
         "Auteur = M. Roux ; pas un commentaire\r\nNomDuFichier=\"Tcours, 2\"\r\n \t\r\n[H\xC3\xB4te]\r\n"
         "Initialisation=Tautre\r\nNomDuFichier=\r\n"},
        {"an unchanged value keeps its line as typed", "  Initialisation =  \"TRien\" \nNomDuFichier=Ta, b\n",
         {{"Initialisation", "TRien"}, {"NomDuFichier", "Ta, b"}}, "  Initialisation =  \"TRien\" \nNomDuFichier=Ta, b\n"},
        {"old Mac line ends, no end to the last line", "A=1\rInitialisation=TRien", {{"Initialisation", "TX"}},
         "A=1\rInitialisation=\"TX\""},
        {"a key added after a last line with no end", "Initialisation=TRien\rA=1",
         {{"Initialisation", "TRien"}, {"NomDuFichier", "Tn"}}, "Initialisation=TRien\rA=1\rNomDuFichier=\"Tn\"\r"},
        {"a key at its default goes", "BackColor=L255\nInitialisation=TRien\nA=1\n", {{"Initialisation", "TRien"}},
         "Initialisation=TRien\nA=1\n"},
        {"an owned key repeated: the last line read is rewritten, the others go",
         "Initialisation=TA\nA=1\nA=2\n[General]\nInitialisation=TB\n[Autre]\nInitialisation=TC\n",
         {{"Initialisation", "TD"}}, "A=1\nA=2\n[General]\nInitialisation=\"TD\"\n[Autre]\nInitialisation=TC\n"},
        {"an owned key repeated and unchanged stays", "Initialisation=TA\n[general]\nInitialisation=TB\n",
         {{"Initialisation", "TB"}}, "Initialisation=TA\n[general]\nInitialisation=TB\n"},
        {"an owned key repeated and at its default goes", "Initialisation=TA\n[]\nInitialisation=TB\nA=1\n", {},
         "[]\nA=1\n"},
        {"a key added after the top level's last key, in a later [General]",
         "[General]\nA=1\n[H\xC3\xB4te]\nP=2\n[general]\nB=2\n\n[Autre]\nQ=3\n", {{"NomDuFichier", "Tn"}},
         "[General]\nA=1\n[H\xC3\xB4te]\nP=2\n[general]\nB=2\nNomDuFichier=\"Tn\"\n\n[Autre]\nQ=3\n"},
        {"a key added under a heading with no key", "[H\xC3\xB4te]\nP=2\n[General]\n; vide\n", {{"NomDuFichier", "Tn"}},
         "[H\xC3\xB4te]\nP=2\n[General]\nNomDuFichier=\"Tn\"\n; vide\n"},
        {"no top level yet: one at the end", "; h\xC3\xB4te\n[H\xC3\xB4te]\nInitialisation=TA", {{"Initialisation", "TB"}},
         "; h\xC3\xB4te\n[H\xC3\xB4te]\nInitialisation=TA\n\n[General]\nInitialisation=\"TB\"\n"},
        {"a new bag, as bags were always begun", "", {{"NomDuFichier", "Tn"}, {"Initialisation", "TA"}},
         "[General]\nInitialisation=\"TA\"\nNomDuFichier=\"Tn\"\n"},
        {"a blank file", " \r\n", {{"Initialisation", "TA"}}, " \r\n[General]\r\nInitialisation=\"TA\"\r\n"},
        {"a byte order mark, and the first line's end for new lines",
         "\xEF\xBB\xBFInitialisation=TA\nA=1\r\n", {{"Initialisation", "TB"}, {"NomDuFichier", "Tn"}},
         "\xEF\xBB\xBFInitialisation=\"TB\"\nA=1\r\nNomDuFichier=\"Tn\"\n"},
        {"values escaped", "Initialisation=TA\n",
         {{"Initialisation", "T\"l\xC3\xA0\"\r\n\\x\t\x01" "a"}}, "Initialisation=\"T\\\"l\xC3\xA0\\\"\\r\\n\\\\x\\t\\x01\\x61\"\n"},
        {"a key of another case is the host's", "initialisation=TA\nInitialisation=TB\n", {{"Initialisation", "TC"}},
         "initialisation=TA\nInitialisation=\"TC\"\n"},
        {"names with tabs inside", "Cl\xC3\xA9\tdeux = 1\nInitialisation=TA\n", {{"Initialisation", "TB"}, {"N\tom", "Tn"}},
         "Cl\xC3\xA9\tdeux = 1\nInitialisation=\"TB\"\nN\tom=\"Tn\"\n"},
        {"a line that begins with the bytes of a byte order mark, first once the line before it goes",
         "Initialisation=TA\n\xEF\xBB\xBF" "A=1\n", {}, "\n\xEF\xBB\xBF" "A=1\n"},
        // Windows' code page: the host's lines as typed, the control's in the code page too.
        {"a text in the code page",
         "; le\xE7on \x96 g\xE9om\xE9trie\r\nAuteur=Mme Dur\xE9\r\nNomDuFichier=T\xE9l\xE8ve\r\n[H\xF4te]\r\nTitre=\x80\r\n",
         {{"NomDuFichier", "T\xC3\xA9l\xC3\xA8ve \xE2\x82\xAC"}, {"Initialisation", "T\xC5\x93" "a"}},
         "; le\xE7on \x96 g\xE9om\xE9trie\r\nAuteur=Mme Dur\xE9\r\nNomDuFichier=\"T\xE9l\xE8ve \x80\"\r\n"
         "Initialisation=\"T\x9C" "a\"\r\n[H\xF4te]\r\nTitre=\x80\r\n"},
        // What the code page lacks goes as its escape, a hex digit after it escaped too.
        {"a character the code page lacks", "A=\xE9\nInitialisation=TA\n", {{"Initialisation", "T\xCE\xA9" "a \xCE\xB3\xE2\x80\xA6"}},
         "A=\xE9\nInitialisation=\"T\\x3a9\\x61 \\x3b3\x85\"\n"},
        // The code page's bytes would read as UTF-8 there: the new lines are in UTF-8.
        {"a text in the code page that would read as UTF-8", "A=\xC3\xA9\nNomDuFichier=T\xE9\n",
         {{"NomDuFichier", "T\xC3\x83\xC2\xA9"}}, "A=\xC3\xA9\nNomDuFichier=\"T\xC3\x83\xC2\xA9\"\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const auto ecrit = plat::iniTextUpdated(c.avant, proprietes, c.valeurs);
        ASSERT_TRUE(ecrit);
        EXPECT_EQ(*ecrit, c.apres);
        // Read back: the owned keys as set, every other key as it was; and written again with
        // the same values, the same text.
        const auto avant = plat::parseIniText(c.avant);
        const auto lu = plat::parseIniText(*ecrit);
        ASSERT_TRUE(avant && lu);
        plat::IniSections attendu = *avant;
        std::erase_if(attendu[""], [&](const auto& v) { return proprietes.count(v.first) != 0; });
        attendu[""].insert(c.valeurs.begin(), c.valeurs.end());
        plat::IniSections obtenu = *lu;
        obtenu[""];
        if (std::string(c.quoi) != "a text in the code page that would read as UTF-8") {
            EXPECT_EQ(obtenu, attendu);
        } else {
            // The host's bytes, kept, now read as UTF-8 too.
            EXPECT_EQ(obtenu[""].at("NomDuFichier"), attendu[""].at("NomDuFichier"));
            EXPECT_EQ(obtenu[""].at("A"), "\xC3\xA9");
        }
        EXPECT_EQ(plat::iniTextUpdated(*ecrit, proprietes, c.valeurs), *ecrit);
    }
    // Names and values that would not read back, and texts that are not INI, are not written.
    for (const plat::IniValues& v : {plat::IniValues{{"a=b", "T"}}, plat::IniValues{{"#a", "T"}},
                                     plat::IniValues{{"a\x01", "T"}}, plat::IniValues{{"a", std::string("T\0", 2)}},
                                     plat::IniValues{{"a", "T\xE9"}}})
        EXPECT_FALSE(plat::iniTextUpdated("A=1\n", {}, v));
    EXPECT_FALSE(plat::iniTextUpdated("A=1\n\xCE\xA9=\xE9\n", {}, {{"\xCE\xA9", "T"}}));  // no byte in the code page
    EXPECT_FALSE(plat::iniTextUpdated("Une lettre\n", {}, {{"A", "T"}}));
    EXPECT_FALSE(plat::iniTextUpdated("A=1\x02\n", {}, {{"A", "T"}}));
}

// Bags written before, by this writer's former self and by Qt's: read, and written again with
// the values they hold, they are the same files.
TEST(FichierIni, BagsWrittenBeforeAreWrittenAgainAsTheyWere) {
    const plat::IniSections sac{{"", {{"Initialisation", "TRien, passive"}, {"NomDuFichier", "TC:\\cours\\"}, {"Z", "1"}}},
                                {"H\xC3\xB4te", {{"Page", "3"}}}};
    const auto ancien = plat::iniText(sac);
    ASSERT_TRUE(ancien);
    const std::set<std::string> proprietes{"Initialisation", "NomDuFichier", "Version"};
    EXPECT_EQ(plat::iniTextUpdated(*ancien, proprietes, sac.at("")), *ancien);
    EXPECT_EQ(plat::iniTextUpdated("", proprietes, sac.at("")), plat::iniText({{"", sac.at("")}}));

    const std::filesystem::path dossier = vktest::dossierEssaiNeuf("ini");
    std::filesystem::create_directories(dossier);
    const std::string qt = (dossier / "qt.ini").string();
    {
        QSettings q(QString::fromStdString(qt), QSettings::IniFormat);
        q.setValue("Initialisation", "TRien, passive");
        q.setValue("NomDuFichier", "TC:\\cours\\ \u00E9l\u00E8ve");
        q.setValue("liste", QStringList{"a", "b, c"});
        q.setValue("H\u00F4te/taille", QSize(3, 4));
    }
    const std::string octets = vktest::contenuFichierEssai(qt);
    const auto lu = plat::parseIniText(octets);
    ASSERT_TRUE(lu);
    EXPECT_EQ(plat::iniTextUpdated(octets, proprietes, {{"Initialisation", "TRien, passive"},
                                                        {"NomDuFichier", "TC:\\cours\\ \xC3\xA9l\xC3\xA8ve"}}),
              octets);
    std::filesystem::remove_all(dossier);
}

// The file is read again when it is written: what a host wrote to it since stays; a file that is
// no longer INI text, or that cannot be read, is not written.
TEST(FichierIni, AFileIsUpdatedAsItIsWhenWritten) {
    const std::filesystem::path dossier = vktest::dossierEssaiNeuf("ini");
    std::filesystem::create_directories(dossier);
    const plat::SystemName sac{(dossier / "sac.ini").string()};
    const std::set<std::string> proprietes{"Initialisation"};
    ASSERT_TRUE(plat::updateIniFile(sac, proprietes, {{"Initialisation", "TA"}}));
    EXPECT_EQ(vktest::contenuFichierEssai(sac.utf8), "[General]\nInitialisation=\"TA\"\n");
    std::ofstream(sac.utf8, std::ios::app) << "; l'h\xC3\xB4te\nPage=3\n";
    ASSERT_TRUE(plat::updateIniFile(sac, proprietes, {{"Initialisation", "TB"}}));
    EXPECT_EQ(vktest::contenuFichierEssai(sac.utf8), "[General]\nInitialisation=\"TB\"\n; l'h\xC3\xB4te\nPage=3\n");
    for (const std::string& autre : {std::string("{\"Initialisation\": \"TC\"}\n"), std::string("PNG\x01\x02", 5)}) {
        std::ofstream(sac.utf8, std::ios::binary | std::ios::trunc) << autre;
        EXPECT_FALSE(plat::updateIniFile(sac, proprietes, {{"Initialisation", "TC"}}));
        EXPECT_EQ(vktest::contenuFichierEssai(sac.utf8), autre);
    }
    std::filesystem::create_directories(dossier / "dossier.ini");
    EXPECT_FALSE(plat::updateIniFile({(dossier / "dossier.ini").string()}, proprietes, {{"Initialisation", "TC"}}));
    EXPECT_FALSE(plat::updateIniFile({(dossier / "absent" / "sac.ini").string()}, proprietes, {{"Initialisation", "TC"}}));
    std::filesystem::remove_all(dossier);
}

TEST(FichierIni, AFileIsReadAsWhatItHolds) {
    const std::filesystem::path dossier = vktest::dossierEssaiNeuf("ini");
    std::filesystem::create_directories(dossier / "dossier.ini");
    const auto ecrit = [&](const char* nom, const std::string& t) {
        std::ofstream(dossier / nom, std::ios::binary) << t;
        return plat::SystemName{(dossier / nom).string()};
    };
    EXPECT_EQ(plat::readIniFile({(dossier / "absent.ini").string()}).state, plat::IniFileState::Missing);
    EXPECT_EQ(plat::readIniFile(ecrit("vide.ini", "")).state, plat::IniFileState::Blank);
    EXPECT_EQ(plat::readIniFile(ecrit("blancs.ini", " \r\n\t\n")).state, plat::IniFileState::Blank);
    EXPECT_EQ(plat::readIniFile(ecrit("commentaire.ini", "; rien\n")).state, plat::IniFileState::Read);
    EXPECT_EQ(plat::readIniFile(ecrit("json.ini", "{\"a\": 1}")).state, plat::IniFileState::NotIni);
    // Other formats whose every line holds an "=" are not settings either; INI text that begins
    // with a section, or holds a key in braces, still is.
    for (const auto& [nom, texte, etat] :
         std::vector<std::tuple<const char*, std::string, plat::IniFileState>>{
             {"json ligne.ini", "{\"Initialisation\": \"TRien=passive\"}", plat::IniFileState::NotIni},
             {"json tableau.ini", "\xEF\xBB\xBF [\"a=b\", {\"c=d\": 1}]\r\n", plat::IniFileState::NotIni},
             {"image.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>",
              plat::IniFileState::NotIni},
             {"page.ini", "\n<html lang=\"fr\"><body class=\"le\xC3\xA7on\"></body></html>\n",
              plat::IniFileState::NotIni},
             {"section.ini", "[H\xC3\xB4te]\nPage=3\n", plat::IniFileState::Read},
             {"accolades.ini", "{DA6462AE-9024-11D2-8454-004005195FED}=VR0\n", plat::IniFileState::Read},
             {"crochets.ini", "[a=b]\n", plat::IniFileState::Read},
         }) {
        EXPECT_EQ(plat::readIniFile(ecrit(nom, texte)).state, etat) << nom;
    }
    EXPECT_EQ(plat::readIniFile({(dossier / "dossier.ini").string()}).state, plat::IniFileState::Unreadable);
    // A link to no file is a bag still to be written, through the link; a link in a loop is none.
    std::filesystem::create_symlink("cible \xC3\xA0 venir.ini", dossier / "lien.ini");
    const plat::SystemName lien{(dossier / "lien.ini").string()};
    EXPECT_EQ(plat::readIniFile(lien).state, plat::IniFileState::Missing);
    ASSERT_TRUE(plat::updateIniFile(lien, {"Version"}, {{"Version", "L3"}}));
    EXPECT_TRUE(std::filesystem::is_symlink(dossier / "lien.ini"));
    EXPECT_EQ(plat::readIniFile({(dossier / "cible \xC3\xA0 venir.ini").string()}).sections,
              (plat::IniSections{{"", {{"Version", "L3"}}}}));
    std::filesystem::create_symlink("boucle.ini", dossier / "boucle.ini");
    EXPECT_EQ(plat::readIniFile({(dossier / "boucle.ini").string()}).state, plat::IniFileState::Unreadable);
    // Past 16 MiB: too large, told as such.
    EXPECT_EQ(plat::readIniFile(ecrit("grand.ini", "a=" + std::string(std::size_t(16) << 20, 'x'))).state,
              plat::IniFileState::TooLarge);
    const plat::IniFile lu = plat::readIniFile(ecrit("sac.ini", "[General]\nInitialisation=TRien, passive\n"));
    EXPECT_EQ(lu.state, plat::IniFileState::Read);
    EXPECT_EQ(lu.sections, (plat::IniSections{{"", {{"Initialisation", "TRien, passive"}}}}));
    // Names that would not read back are not written, and the file stays as it was.
    for (const plat::IniSections& s :
         {plat::IniSections{{"", {{"a=b", "T"}}}}, plat::IniSections{{"", {{";a", "T"}}}},
          plat::IniSections{{"", {{" a", "T"}}}}, plat::IniSections{{"general", {{"a", "T"}}}},
          plat::IniSections{{"", {{"a", std::string("T\0", 2)}}}}, plat::IniSections{{"", {{"a", "T\xE9"}}}}}) {
        EXPECT_FALSE(plat::iniText(s));
        EXPECT_FALSE(plat::writeIniFile({(dossier / "sac.ini").string()}, s));
    }
    EXPECT_EQ(vktest::contenuFichierEssai(dossier / "sac.ini"), "[General]\nInitialisation=TRien, passive\n");
    std::filesystem::remove_all(dossier);
}

}  // namespace
