// A Qt program embedding a figure control through the widget for hosts, its bag an INI file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "controls/qt/widgetcontrole.h"
#include "platform/cp1252.h"
#include "platform/filenames.h"
#include "platform/qtext.h"
#include "platform/settings.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"
#include "testing/fichiersessai.h"

namespace {

TEST(WidgetControleTest, EmbedsVR0FromAnIniBagAndCallsMembersByName) {
    ASSERT_TRUE(plat::widgetApplication());
    const QString sac = QString::fromStdString(vktest::cheminTemporaire("widget_vr0.ini").string());
    QFile::remove(sac);
    {
        QSettings s(sac, QSettings::IniFormat);
        s.setValue("TexteDeLaFigure",
                   "T" + plat::toQString("Figure Varenda\r\na r\xE9" "el libre\r\nObjet libre a, param\xE8tre: 2.5\r\n"
                                         "b = 2*a\r\nFin de la figure"));
    }
    QWidget fenetre;
    fenetre.resize(300, 200);
    auto* w = new controls::qt::WidgetControle(&fenetre);
    w->resize(300, 200);
    fenetre.show();
    QString echec;
    ASSERT_TRUE(w->charge(VR0_CHEMIN, sac, &echec)) << echec.toStdString();
    plat::pumpUntilIdle();
    // The control's window lies inside the widget.
    EXPECT_FALSE(w->findChildren<QWidget*>().isEmpty());

    EXPECT_DOUBLE_EQ(w->appelle("ValeurScalaireDoubleVR", {0, "b"}, &echec).toDouble(), 5.0) << echec.toStdString();
    EXPECT_DOUBLE_EQ(w->appelle("ValeurScalaireDouble", {"b"}, &echec).toDouble(), 5.0);
    EXPECT_FALSE(w->appelle("PasDeMembre", {}, &echec).isValid());
    EXPECT_FALSE(echec.isEmpty());
    EXPECT_TRUE(w->lit("TexteDeLaFigure").toString().startsWith("Figure Varenda"));

    // Closing writes the bag.
    ASSERT_TRUE(w->ecrit("NumeroFigure", 0));
    ASSERT_TRUE(w->ecrit("Initialisation", "Rien"));
    delete w;
    plat::pumpUntilIdle();
    QSettings s(sac, QSettings::IniFormat);
    EXPECT_EQ(s.value("Initialisation").toString(), "TRien");
    EXPECT_TRUE(s.value("TexteDeLaFigure").toString().startsWith("TFigure Varenda"));
}

// A host's names are the system's own: a bag in a folder the code page cannot hold is read, and
// written back with the figure it holds, never with an empty one.
TEST(WidgetControleTest, ABagInAFolderInGreekLettersIsReadAndKeepsItsFigure) {
    ASSERT_TRUE(plat::widgetApplication());
    const std::filesystem::path grec = vktest::cheminTemporaire("\xCE\x93\xCE\xB5\xCF\x89");
    std::filesystem::remove_all(grec);
    std::filesystem::create_directories(grec);
    const QString sac = QString::fromStdString((grec / "le\xC3\xA7on.ini").string());
    const QString figure = "T" + plat::toQString("Figure Varenda\r\na r\xE9" "el libre\r\nObjet libre a, param\xE8tre: 2.5\r\n"
                                                 "b = 2*a\r\nFin de la figure");
    {
        QSettings s(sac, QSettings::IniFormat);
        s.setValue("TexteDeLaFigure", figure);
        s.setValue("Initialisation", "TRien");
    }
    QWidget fenetre;
    auto* w = new controls::qt::WidgetControle(&fenetre);
    fenetre.show();
    QString echec;
    ASSERT_TRUE(w->charge(VR0_CHEMIN, sac, &echec)) << echec.toStdString();
    plat::pumpUntilIdle();
    EXPECT_DOUBLE_EQ(w->appelle("ValeurScalaireDouble", {"b"}, &echec).toDouble(), 5.0) << echec.toStdString();
    EXPECT_EQ(w->lit("Initialisation").toString(), "Rien");
    delete w;
    plat::pumpUntilIdle();
    QSettings s(sac, QSettings::IniFormat);
    EXPECT_TRUE(s.value("TexteDeLaFigure").toString().startsWith("TFigure Varenda")) << s.value("TexteDeLaFigure").toString().toStdString();
    EXPECT_EQ(s.value("Initialisation").toString(), "TRien");

    // A name no file can have (half of a surrogate pair) is refused with the message, and the
    // control then writes no bag under any name.
    std::vector<std::string> refus;
    const plat::RefusedNameNotice ancien = plat::setRefusedNameNotice([&](const std::string& n) { refus.push_back(n); });
    auto* x = new controls::qt::WidgetControle(&fenetre);
    const QString impossible = QString::fromStdString(grec.string() + "/x") + QChar(0xD800) + ".ini";
    ASSERT_TRUE(x->charge(VR0_CHEMIN, impossible, &echec)) << echec.toStdString();
    EXPECT_EQ(refus.size(), 1u);
    delete x;
    plat::pumpUntilIdle();
    plat::setRefusedNameNotice(ancien);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(grec), {}), 1);
    std::filesystem::remove_all(grec);
}

void ecritFichier(const std::filesystem::path& p, const std::string& octets) {
    std::ofstream(p, std::ios::binary) << octets;
}

// The bag's top-level values as the file holds them now.
plat::IniValues valeursDuSac(const std::filesystem::path& p) {
    const plat::IniFile f = plat::readIniFile({p.string()});
    const auto g = f.sections.find("");
    return g == f.sections.end() ? plat::IniValues{} : g->second;
}

const char* const figureVR0 = "Figure Varenda\\r\\na r\xC3\xA9" "el libre\\r\\nObjet libre a, param\xC3\xA8tre: 2.5\\r\\n"
                              "b = 2*a\\r\\nFin de la figure";

// A file the host names that the control cannot read as its bag is refused, says why, and is
// never written; an empty one is a bag still to be written, as a teacher makes one to name it.
TEST(WidgetControleTest, AFileThatIsNoBagOfTheControlIsRefusedAndKeptByteForByte) {
    ASSERT_TRUE(plat::widgetApplication());
    const std::filesystem::path dossier = vktest::cheminTemporaire("sacs le\xC3\xA7on");
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier);
    std::string binaire(4096, '\0');
    for (std::size_t i = 0; i < binaire.size(); ++i) binaire[i] = char((i * 7919 + 13) % 256);
    struct Cas {
        const char* nom;
        std::string octets;
        bool lu;
    } cas[] = {
        {"binaire.ini", binaire, false},
        {"r\xC3\xA9glages.json", "{\n  \"TexteDeLaFigure\": \"TFigure Varenda\",\n  \"Initialisation\": \"TRien\"\n}\n", false},
        {"ligne.json", "{\"Initialisation\": \"TRien=passive\"}", false},
        // Another program's settings, one of them by a name the control has but not in its form.
        {"autre.ini", "[Fen\xC3\xAAtre]\nLargeur=640\nHauteur=480\n[General]\nBackColor=16777215\nLangue=fr\n", false},
        {"commentaire.ini", "; \xC3\xA0 remplir\n", false},
        {"quillmark.ini", "[General]\nExpression=\"T\\\\x+1\\\\\"\nCouleur=\"O4\"\n", false},
        {"vide.ini", "", true},
        // The space-figure control's bag: the two figure controls share their keys.
        {"kr0.ini", "[General]\nNumero_Provisoire_Pour_Imprimer=I1\nBackColor=L255\n", true},
        // A bag with a key and a section of the host's own, which stay.
        {"vr0.ini",
         std::string("; le\xC3\xA7on 3\n[General]\nAuteur=Mme Dur\xC3\xA9, classe 4\nTexteDeLaFigure=\"T") + figureVR0 +
             "\"\nInitialisation=TRien\n[H\xC3\xB4te]\nPage=3\n",
         true},
    };
    QWidget fenetre;
    fenetre.show();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::filesystem::path p = dossier / c.nom;
        ecritFichier(p, c.octets);
        auto* w = new controls::qt::WidgetControle(&fenetre);
        QString echec;
        EXPECT_EQ(w->charge(VR0_CHEMIN, QString::fromStdString(p.string()), &echec), c.lu) << echec.toStdString();
        plat::pumpUntilIdle();
        if (!c.lu) {
            EXPECT_TRUE(echec.startsWith("Le fichier " + QString::fromStdString(p.string()))) << echec.toStdString();
            EXPECT_FALSE(w->lit("NumeroFigure").isValid());
            // The widget takes a control all the same, with no bag.
            EXPECT_TRUE(w->charge(VR0_CHEMIN, {}, &echec)) << echec.toStdString();
        } else {
            EXPECT_TRUE(w->lit("NumeroFigure").toInt() > 0);
        }
        delete w;
        plat::pumpUntilIdle();
        const std::string apres = vktest::contenuFichierEssai(p);
        if (!c.lu) {
            EXPECT_EQ(apres, c.octets);
            continue;
        }
        const plat::IniValues v = valeursDuSac(p);
        EXPECT_EQ(v.at("Version"), "T1.4.0") << apres;
        if (std::string(c.nom) == "vr0.ini") {
            EXPECT_TRUE(v.at("TexteDeLaFigure").starts_with("TFigure Varenda\r\n")) << apres;
            EXPECT_EQ(v.at("Initialisation"), "TRien");
            EXPECT_EQ(v.at("Auteur"), "Mme Dur\xC3\xA9, classe 4");
            EXPECT_EQ(plat::readIniFile({p.string()}).sections.at("H\xC3\xB4te").at("Page"), "3");
        }
        if (std::string(c.nom) == "kr0.ini") EXPECT_EQ(v.at("BackColor"), "L255");
    }
    std::filesystem::remove_all(dossier);
}

// Values typed by hand after "=", with commas, semicolons, quotes, backslashes and accents, read
// as typed: "passive" after a comma makes the control passive, and each value is written back
// so that it reads again the same; as does every text the control writes.
TEST(WidgetControleTest, HandWrittenValuesReadWholeAndEveryValueWritesBackTheSame) {
    ASSERT_TRUE(plat::widgetApplication());
    const std::filesystem::path dossier = vktest::cheminTemporaire("sacs \xC3\xA0 la main");
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier);
    struct Cas {
        const char* ligne;
        const char* valeur;  // the property, in the code page
    } cas[] = {
        {"NomDuFichier=Tcours, chapitre 2", "cours, chapitre 2"},
        {"NomDuFichier=Tun; deux;", "un; deux;"},
        {"NomDuFichier=T\"le\xC3\xA7on\" d'Ir\xC3\xA8ne", "\"le\xE7on\" d'Ir\xE8ne"},
        {"NomDuFichier=TC:\\cours\\chapitre 2.v2w", "C:\\cours\\chapitre 2.v2w"},
        {"NomDuFichier=T\\x+1\\ = \\a\\", "\\x+1\\ = \\a\\"},
        {"NomDuFichier=\"Tentre, guillemets\"", "entre, guillemets"},
        {"NomDuFichier = T\xC3\xA9l\xC3\xA8ve \xC3\xA0 l'\xC3\xA9" "cole  ", "\xE9l\xE8ve \xE0 l'\xE9" "cole"},
    };
    QWidget fenetre;
    fenetre.show();
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        const std::filesystem::path p = dossier / ("sac" + std::to_string(n++) + ".ini");
        ecritFichier(p, std::string("Initialisation=TRien, passive\r\n") + c.ligne + "\r\n");
        const QString sac = QString::fromStdString(p.string());
        for (int fois = 0; fois < 2; ++fois) {
            auto* w = new controls::qt::WidgetControle(&fenetre);
            QString echec;
            ASSERT_TRUE(w->charge(VR0_CHEMIN, sac, &echec)) << echec.toStdString();
            plat::pumpUntilIdle();
            EXPECT_EQ(plat::fromQString(w->lit("Initialisation").toString()), "Rien, passive");
            EXPECT_EQ(w->lit("NumeroFigure").toInt(), 0);  // passive
            EXPECT_EQ(plat::fromQString(w->lit("NomDuFichier").toString()), c.valeur);
            delete w;
            plat::pumpUntilIdle();
            const plat::IniValues v = valeursDuSac(p);
            EXPECT_EQ(v.at("Initialisation"), "TRien, passive") << vktest::contenuFichierEssai(p);
            EXPECT_EQ(v.at("NomDuFichier"), "T" + plat::cp1252ToUtf8(c.valeur)) << vktest::contenuFichierEssai(p);
        }
    }

    // And what the control writes reads back byte for byte, whatever the text holds.
    const std::filesystem::path p = dossier / "\xC3\xA9" "crit.ini";
    std::string tout;
    for (int b = 1; b < 256; ++b) tout += char(b);
    const std::string valeurs[] = {
        "cours, chapitre 2; suite",
        "\"entre guillemets\"",
        "  blancs autour  ",
        "C:\\new\\table\\x41\\",
        "\\\\serveur\\partage",
        "ligne 1\r\nligne 2\tfin\x01" "a",
        "=2*a, [General]",
        "\xE9l\xE8ve \xE0 l'\xE9" "cole \x80\x81\xFF",
        tout,
    };
    for (const std::string& v : valeurs) {
        SCOPED_TRACE(v);
        std::filesystem::remove(p);
        auto* w = new controls::qt::WidgetControle(&fenetre);
        QString echec;
        ASSERT_TRUE(w->charge(VR0_CHEMIN, QString::fromStdString(p.string()), &echec)) << echec.toStdString();
        ASSERT_TRUE(w->ecrit("NomDuFichier", plat::toQString(v), &echec)) << echec.toStdString();
        ASSERT_TRUE(w->ecrit("Initialisation", plat::toQString(v + " passive"), &echec)) << echec.toStdString();
        delete w;
        plat::pumpUntilIdle();
        w = new controls::qt::WidgetControle(&fenetre);
        ASSERT_TRUE(w->charge(VR0_CHEMIN, QString::fromStdString(p.string()), &echec)) << echec.toStdString();
        EXPECT_EQ(plat::fromQString(w->lit("NomDuFichier").toString()), v) << vktest::contenuFichierEssai(p);
        EXPECT_EQ(plat::fromQString(w->lit("Initialisation").toString()), v + " passive");
        delete w;
        plat::pumpUntilIdle();
    }
    std::filesystem::remove_all(dossier);
}

// The mathematical-text control's bytes from the bag: a number outside a byte leaves the default.
TEST(WidgetControleTest, QuillmarkTakesFromItsBagOnlyByteValuesThatFit) {
    ASSERT_TRUE(plat::widgetApplication());
    const std::filesystem::path p = vktest::cheminTemporaire("quillmark.ini");
    QWidget fenetre;
    fenetre.show();
    struct Cas {
        const char* valeur;
        int couleur;
    } cas[] = {{"O255", 255}, {"O256", 0}, {"O-1", 0}, {"O300", 0}, {"I300", 0}, {"L4294967340", 0}, {"O7", 7}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.valeur);
        ecritFichier(p, std::string("Expression=T\\x+1\\\nCouleur=") + c.valeur + "\nIndicTaille=" + c.valeur + "\n");
        auto* w = new controls::qt::WidgetControle(&fenetre);
        QString echec;
        ASSERT_TRUE(w->charge(QUILLMARK_CHEMIN, QString::fromStdString(p.string()), &echec)) << echec.toStdString();
        EXPECT_EQ(plat::fromQString(w->lit("Expression").toString()), "\\x+1\\");
        EXPECT_EQ(w->lit("Couleur").toInt(), c.couleur);
        EXPECT_EQ(w->lit("IndicTaille").toInt(), c.couleur == 0 ? 3 : c.couleur);
        delete w;
        plat::pumpUntilIdle();
    }
    std::filesystem::remove(p);
}

}  // namespace
