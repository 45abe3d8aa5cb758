// Files of settings a host names (a control's property bag): read as a person types them and as
// bags were always written, written so that they read back byte for byte, and refused when they
// are not INI text.
#include <gtest/gtest.h>

#include <QSettings>
#include <filesystem>
#include <fstream>
#include <string>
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
    EXPECT_EQ(plat::readIniFile({(dossier / "dossier.ini").string()}).state, plat::IniFileState::Unreadable);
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
