// A Qt program embedding a figure control through the widget for hosts, its bag an INI file.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSettings>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/abi.h"
#include "controls/qt/widgetcontrole.h"
#include "platform/cp1252.h"
#include "platform/filenames.h"
#include "platform/qtext.h"
#include "platform/settings.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"
#include "testing/attente.h"
#include "testing/fichiersessai.h"
#include "testing/lanceprogramme.h"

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
    const plat::RefusedNameNotice ancien = plat::setRefusedNameNotice([&](const std::string& n, plat::NameRefusal) { refus.push_back(n); });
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

// The orders a Qt program ends its controls in. Each control has a bag of its own, new, and its
// figure active (the library's figure window inside the control's).
struct FinWidget {
    const char* nom;
    // Ends the window (and with it what it owns) and the controls left.
    std::function<void(std::unique_ptr<QWidget>&, std::vector<QPointer<controls::qt::WidgetControle>>&)> fin;
};

TEST(WidgetControleTest, ControlsGoInAnyOrderWithTheirWindowAndWriteTheirBagOnce) {
    ASSERT_TRUE(plat::widgetApplication());
    const std::vector<FinWidget> fins = {
        {"the controls before their window",
         [](auto& fenetre, auto& controles) {
             for (auto& c : controles) delete c.data();
             fenetre.reset();
         }},
        {"with their window", [](auto& fenetre, auto&) { fenetre.reset(); }},
        {"the window closed by the user",
         [](auto& fenetre, auto&) {
             fenetre->setAttribute(Qt::WA_DeleteOnClose);
             QWidget* f = fenetre.release();
             f->windowHandle()->close();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
        {"the window deleted later, from an event",
         [](auto& fenetre, auto&) {
             fenetre.release()->deleteLater();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
        {"one control with the window, the other before it",
         [](auto& fenetre, auto& controles) {
             delete controles.back().data();
             fenetre.reset();
         }},
    };
    const std::vector<std::vector<const char*>> ensembles = {{VR0_CHEMIN}, {KR0_CHEMIN}, {VR0_CHEMIN, KR0_CHEMIN}};
    const std::filesystem::path dossier = vktest::dossierEssaiNeuf("fins-");
    std::filesystem::create_directories(dossier);
    int numero = 0;
    for (const FinWidget& f : fins) {
        for (const auto& ensemble : ensembles) {
            SCOPED_TRACE(std::string(f.nom) + ", " + std::to_string(ensemble.size()) + " control(s), the first " +
                         std::filesystem::path(ensemble.front()).filename().string());
            auto fenetre = std::make_unique<QWidget>();
            fenetre->resize(400, 300);
            std::vector<QPointer<controls::qt::WidgetControle>> controles;
            std::vector<std::pair<std::filesystem::path, std::string>> sacs;
            for (std::size_t k = 0; k < ensemble.size(); ++k) {
                auto* w = new controls::qt::WidgetControle(fenetre.get());
                w->setGeometry(int(controles.size()) * 200, 0, 200, 300);
                controles.push_back(w);
                const std::string nom = "cas " + std::to_string(++numero);
                sacs.push_back({dossier / (nom + ".ini"), nom});
            }
            fenetre->show();
            for (std::size_t i = 0; i < controles.size(); ++i) {
                QString echec;
                ASSERT_TRUE(controles[i]->charge(ensemble[i], QString::fromStdString(sacs[i].first.string()), &echec))
                    << echec.toStdString();
                ASSERT_TRUE(controles[i]->ecrit("NomDuFichier", QString::fromStdString(sacs[i].second), &echec))
                    << echec.toStdString();
                // The figure takes the input: its own window over the control.
                controles[i]->appelle("ExecuteSelonCode", {3, 0}, &echec);
                EXPECT_TRUE(echec.isEmpty()) << echec.toStdString();
            }
            plat::pumpUntilIdle();
            // What the bag holds when its control has gone; nothing may write it afterwards.
            std::vector<std::string> ecrits(controles.size());
            for (std::size_t i = 0; i < controles.size(); ++i)
                QObject::connect(controles[i], &QObject::destroyed, [&, i] {
                    ecrits[i] = vktest::contenuFichierEssai(sacs[i].first);
                    std::filesystem::remove(sacs[i].first);
                });
            f.fin(fenetre, controles);
            for (const auto& c : controles) EXPECT_TRUE(c.isNull());
            plat::pumpUntilIdle();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            for (std::size_t i = 0; i < sacs.size(); ++i) {
                EXPECT_NE(ecrits[i].find("NomDuFichier=\"T" + sacs[i].second + "\"\n"), std::string::npos) << ecrits[i];
                EXPECT_FALSE(std::filesystem::exists(sacs[i].first)) << sacs[i].first;
            }
        }
    }
    std::filesystem::remove_all(dossier);
}

// A save says whether it saved and why not, by its return and when the control goes; the
// window's end goes on all the same.
TEST(WidgetControleTest, AFailedSaveOfTheBagIsToldAndTheWindowStillGoes) {
    ASSERT_TRUE(plat::widgetApplication());
    const std::filesystem::path dossier = vktest::dossierEssaiNeuf("sauvegarde-");
    std::filesystem::create_directories(dossier);
    struct Cas {
        const char* nom;
        // Makes the bag's place before the control reads it, and spoils it after.
        std::function<void(const std::filesystem::path&)> avant, apres;
        bool enregistre;
        const char* raison;  // a part of the reason given
    };
    const auto lectureSeule = [](const std::filesystem::path& p) {
        std::filesystem::permissions(p, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                            std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
    };
    const std::vector<Cas> cas = {
        {"a new bag", [](auto&) {}, [](auto&) {}, true, ""},
        {"a bag read", [](const auto& p) { std::ofstream(p) << "Initialisation=TRien\n"; }, [](auto&) {}, true, ""},
        {"a read-only file", [](const auto& p) { std::ofstream(p) << "Initialisation=TRien\n"; }, lectureSeule, false,
         "lecture seule"},
        {"the folder gone, a file in its place", [](auto&) {},
         [](const auto& p) {
             std::filesystem::remove_all(p.parent_path());
             std::ofstream(p.parent_path()) << "x";
         },
         false, "n'existe pas"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::filesystem::path sousDossier = dossier / ("le\xC3\xA7on " + std::string(c.nom));
        std::filesystem::create_directories(sousDossier);
        const std::filesystem::path sac = sousDossier / "sac.ini";
        c.avant(sac);
        for (const bool parLeRetour : {true, false}) {
            SCOPED_TRACE(parLeRetour ? "enregistreSac" : "the window's end");
            auto fenetre = std::make_unique<QWidget>();
            auto* w = new controls::qt::WidgetControle(fenetre.get());
            fenetre->show();
            QString echec = "un \u00E9chec d'avant";
            ASSERT_TRUE(w->charge(VR0_CHEMIN, QString::fromStdString(sac.string()), &echec)) << echec.toStdString();
            // A success leaves no failure of before.
            EXPECT_TRUE(echec.isEmpty()) << echec.toStdString();
            ASSERT_TRUE(w->ecrit("NomDuFichier", "essai"));
            const bool existait = std::filesystem::exists(sac);
            const std::string avant = existait ? vktest::contenuFichierEssai(sac) : std::string();
            c.apres(sac);
            std::vector<QString> dits;
            QObject::connect(w, &controls::qt::WidgetControle::sacNonEnregistre,
                             [&](const QString& raison) { dits.push_back(raison); });
            if (parLeRetour) {
                echec = "un \u00E9chec d'avant";
                EXPECT_EQ(w->enregistreSac(&echec), c.enregistre);
                if (c.enregistre) {
                    EXPECT_TRUE(echec.isEmpty()) << echec.toStdString();
                } else {
                    EXPECT_TRUE(echec.contains(c.raison)) << echec.toStdString();
                    EXPECT_TRUE(echec.contains("sac.ini")) << echec.toStdString();
                }
            }
            fenetre.reset();
            // The control's end tries again, and tells its own failure.
            if (c.enregistre) {
                EXPECT_TRUE(dits.empty());
            } else {
                ASSERT_EQ(dits.size(), 1u);
                EXPECT_TRUE(dits[0].contains(c.raison)) << dits[0].toStdString();
            }
            if (c.enregistre) {
                QSettings s(QString::fromStdString(sac.string()), QSettings::IniFormat);
                EXPECT_EQ(s.value("NomDuFichier").toString(), "Tessai");
            } else if (std::filesystem::is_regular_file(sac)) {
                EXPECT_EQ(vktest::contenuFichierEssai(sac), avant);
            } else {
                EXPECT_FALSE(std::filesystem::exists(sac));
            }
            // The next round starts from the place as it was made.
            std::filesystem::remove_all(sousDossier);
            std::filesystem::create_directories(sousDossier);
            c.avant(sac);
        }
    }
    std::filesystem::remove_all(dossier);

    // Without a bag there is nothing to save, and nothing to tell when the control goes.
    QWidget fenetre;
    auto* w = new controls::qt::WidgetControle(&fenetre);
    QString echec;
    EXPECT_FALSE(w->enregistreSac(&echec));
    EXPECT_TRUE(echec.contains("contr\u00F4le")) << echec.toStdString();
    ASSERT_TRUE(w->charge(VR0_CHEMIN, {}, &echec)) << echec.toStdString();
    EXPECT_FALSE(w->enregistreSac(&echec));
    EXPECT_TRUE(echec.contains("sac")) << echec.toStdString();
}

// A control named as a host names it is found without LD_LIBRARY_PATH; one that is nowhere is
// refused with the places tried.
TEST(WidgetControleTest, AControlIsFoundByItsNameAndTheFailureNamesThePlacesTried) {
    ASSERT_TRUE(plat::widgetApplication());
    QWidget fenetre;
    auto* w = new controls::qt::WidgetControle(&fenetre);
    fenetre.show();
    QString echec = "un \u00E9chec d'avant";
    ASSERT_TRUE(w->charge("VR0", {}, &echec)) << echec.toStdString();
    EXPECT_TRUE(echec.isEmpty());
    EXPECT_EQ(w->appelle("ObjetValide", {"a"}, &echec).toInt(), 0) << echec.toStdString();

    auto* x = new controls::qt::WidgetControle(&fenetre);
    EXPECT_FALSE(x->charge("PasDeTelControle", {}, &echec));
    const QString programme = plat::qtName(plat::programPath().folder());
    const QString controles = QString::fromStdString(std::filesystem::path(VR0_CHEMIN).parent_path().string()) + "/";
    EXPECT_TRUE(echec.contains("libPasDeTelControle.so")) << echec.toStdString();
    EXPECT_TRUE(echec.contains(programme)) << echec.toStdString();
    EXPECT_TRUE(echec.contains(controles)) << echec.toStdString();
    EXPECT_TRUE(echec.contains("LD_LIBRARY_PATH")) << echec.toStdString();
    EXPECT_LT(echec.indexOf(programme), echec.indexOf(controles + ",")) << echec.toStdString();
}

// The application quits with its control open, then its window goes, owning the control: the
// test host through the widget, as a program of its own, VR0 and KR0 alike.
TEST(WidgetControleTest, TheApplicationQuitsWithItsControlOpenAndTheWindowTakesTheControlAlong) {
    for (const char* controle : {"VR0", "KR0"}) {
        SCOPED_TRACE(controle);
        const std::filesystem::path sac = vktest::cheminTemporaire(std::string("quitte ") + controle + ".ini");
        const std::filesystem::path image = vktest::cheminTemporaire(std::string("quitte ") + controle + ".png");
        std::filesystem::remove(sac);
        std::vector<std::string> a{HOTE_CONTROLES, controle, sac.string(), "--widget", "--capture", image.string()};
        std::vector<char*> argv;
        for (std::string& s : a) argv.push_back(s.data());
        argv.push_back(nullptr);
        pid_t enfant = 0;
        ASSERT_EQ(posix_spawn(&enfant, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        int statut = 0;
        ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
        ASSERT_TRUE(WIFEXITED(statut)) << "ended by signal " << (WIFSIGNALED(statut) ? WTERMSIG(statut) : 0);
        EXPECT_EQ(WEXITSTATUS(statut), 0);
        EXPECT_NE(vktest::contenuFichierEssai(sac).find("Numero_Provisoire_Pour_Imprimer"), std::string::npos);
        std::filesystem::remove(sac);
        std::filesystem::remove(image);
    }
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

// The lines of a text, each without its line end.
std::vector<std::string> lignesDe(const std::string& t) {
    std::vector<std::string> l;
    for (std::size_t debut = 0; debut < t.size();) {
        const std::size_t fin = std::min(t.find('\n', debut), t.size());
        std::string ligne = t.substr(debut, fin - debut);
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        l.push_back(ligne);
        debut = fin + 1;
    }
    return l;
}

// Whether every line of `avant` but those of the control's keys stands in `apres`, in its order.
bool garde(const std::string& avant, const std::string& apres, const std::vector<std::string>& clesDuControle) {
    const std::vector<std::string> la = lignesDe(apres);
    auto suite = la.begin();
    for (const std::string& ligne : lignesDe(avant)) {
        const bool duControle = std::any_of(clesDuControle.begin(), clesDuControle.end(),
                                            [&](const std::string& c) { return ligne.starts_with(c + "="); });
        if (duControle) continue;
        suite = std::find(suite, la.end(), ligne);
        if (suite == la.end()) return false;
        ++suite;
    }
    return true;
}

const std::vector<std::string> clesVR0{"TexteDeLaFigure", "Initialisation", "NomDuFichier", "Affecter_TexteDeLaFigure",
                                       "BackColor", "Numero_Provisoire_Pour_Imprimer", "Version"};

// What is not INI text is refused, says why, and is never written. Any INI text is a bag: its
// keys the control lacks read as their defaults, and every line not of the control's keys stays:
// another program's settings, a comment alone, the other controls' bags. An empty file is a bag
// still to be written, as a teacher makes one to name it.
TEST(WidgetControleTest, WhatIsNotIniTextIsRefusedAndAnyIniTextIsABagKeepingItsLines) {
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
        // Another program's settings, one of them by a name the control has but not in its form:
        // that one reads as its default.
        {"autre.ini", "[Fen\xC3\xAAtre]\nLargeur=640\nHauteur=480\n[General]\nBackColor=16777215\nLangue=fr\n", true},
        {"commentaire.ini", "; \xC3\xA0 remplir\n", true},
        {"quillmark.ini", "[General]\nExpression=\"T\\\\x+1\\\\\"\nCouleur=\"O4\"\n", true},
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
            EXPECT_TRUE(echec.contains("n'est pas un texte INI")) << echec.toStdString();
            EXPECT_FALSE(w->lit("NumeroFigure").isValid());
            // The widget takes a control all the same, with no bag.
            EXPECT_TRUE(w->charge(VR0_CHEMIN, {}, &echec)) << echec.toStdString();
        } else {
            EXPECT_TRUE(w->lit("NumeroFigure").toInt() > 0);
            if (std::string(c.nom) == "autre.ini") { EXPECT_EQ(w->lit("BackColor").toInt(), 0xFFFFFF); }
        }
        delete w;
        plat::pumpUntilIdle();
        const std::string apres = vktest::contenuFichierEssai(p);
        if (!c.lu) {
            EXPECT_EQ(apres, c.octets);
            continue;
        }
        EXPECT_TRUE(garde(c.octets, apres, clesVR0)) << apres;
        const plat::IniValues v = valeursDuSac(p);
        EXPECT_EQ(v.at("Version"), "T1.4.0") << apres;
        // A value the control could not read was its default, which it does not write.
        EXPECT_FALSE(v.contains("BackColor") && std::string(c.nom) == "autre.ini") << apres;
        if (std::string(c.nom) == "vr0.ini") {
            EXPECT_TRUE(v.at("TexteDeLaFigure").starts_with("TFigure Varenda\r\n")) << apres;
            EXPECT_EQ(v.at("Initialisation"), "TRien");
            EXPECT_EQ(v.at("Auteur"), "Mme Dur\xC3\xA9, classe 4");
            EXPECT_EQ(plat::readIniFile({p.string()}).sections.at("H\xC3\xB4te").at("Page"), "3");
        }
        if (std::string(c.nom) == "kr0.ini") { EXPECT_EQ(v.at("BackColor"), "L255"); }
        if (std::string(c.nom) == "quillmark.ini") { EXPECT_EQ(v.at("Couleur"), "O4"); }
    }
    std::filesystem::remove_all(dossier);
}

// The keys a control owns are its whole table, whatever the bag held when it was loaded: a value
// set, saved, then put back at its default loses its line, on a lesson program's first run (no
// bag, an empty one) as on a bag that held the control's keys, by enregistreSac or as the widget
// goes; the next load reads the default.
TEST(WidgetControleTest, AValueBackAtItsDefaultLosesItsLineWhateverTheBagHeldAtLoad) {
    ASSERT_TRUE(plat::widgetApplication());
    const std::filesystem::path dossier = vktest::cheminTemporaire("sacs d\xC3\xA9" "faut");
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier);
    struct Controle {
        const char* chemin;
        const char* propriete;
        QVariant valeur, defaut;
        const char* sesCles;  // a bag holding some of its keys
    } controles[] = {
        {VR0_CHEMIN, "NomDuFichier", QString::fromUtf8("le\xC3\xA7on 1.v2w"), QString(), "Initialisation=TRien\n"},
        {KR0_CHEMIN, "NomDuFichier", QString::fromUtf8("cube \xC3\xA9l\xC3\xA8ve.k3w"), QString(),
         "Affecter_TexteDeLaFigure=B0\n"},
        {QUILLMARK_CHEMIN, "Couleur", 4, 0, "Expression=T\\x+1\\\nTailleAuto=B0\n"},
    };
    struct Sac {
        const char* nom;
        std::optional<std::string> octets;  // none: no file
    };
    QWidget fenetre;
    fenetre.show();
    for (const Controle& c : controles) {
        for (const Sac& sac : {Sac{"aucun", std::nullopt}, Sac{"vide", std::string()},
                               Sac{"ses cl\xC3\xA9s", std::string("; le\xC3\xA7on\n") + c.sesCles}}) {
            for (const bool parLeWidget : {false, true}) {
                SCOPED_TRACE(std::string(c.chemin) + " / " + sac.nom + (parLeWidget ? " / widget" : " / enregistreSac"));
                const std::filesystem::path p = dossier / (std::string(sac.nom) + ".ini");
                std::filesystem::remove(p);
                if (sac.octets) ecritFichier(p, *sac.octets);
                const QString nom = QString::fromStdString(p.string());
                QString echec;
                auto* w = new controls::qt::WidgetControle(&fenetre);
                ASSERT_TRUE(w->charge(c.chemin, nom, &echec)) << echec.toStdString();
                ASSERT_TRUE(w->ecrit(c.propriete, c.valeur, &echec)) << echec.toStdString();
                ASSERT_TRUE(w->enregistreSac(&echec)) << echec.toStdString();
                ASSERT_TRUE(valeursDuSac(p).contains(c.propriete)) << vktest::contenuFichierEssai(p);
                ASSERT_TRUE(w->ecrit(c.propriete, c.defaut, &echec)) << echec.toStdString();
                if (!parLeWidget) { EXPECT_TRUE(w->enregistreSac(&echec)) << echec.toStdString(); }
                delete w;
                plat::pumpUntilIdle();
                const std::string apres = vktest::contenuFichierEssai(p);
                EXPECT_EQ(apres.find(std::string(c.propriete) + "="), std::string::npos) << apres;
                if (sac.octets) { EXPECT_TRUE(garde(*sac.octets, apres, {})) << apres; }
                w = new controls::qt::WidgetControle(&fenetre);
                ASSERT_TRUE(w->charge(c.chemin, nom, &echec)) << echec.toStdString();
                EXPECT_EQ(w->lit(c.propriete), c.defaut) << apres;
                delete w;
                plat::pumpUntilIdle();
            }
        }
    }
    std::filesystem::remove_all(dossier);
}

// A host that keeps its settings in the bag writes them first, with QSettings, then loads the
// control: the file is the control's bag at its defaults. A Quillmark left at its defaults writes
// none of its keys; the host's key added to that bag, the next load takes it all the same. Each
// side reads back what it wrote.
TEST(WidgetControleTest, AHostsSettingsWrittenBeforeTheControlMakeABagAtItsDefaults) {
    ASSERT_TRUE(plat::widgetApplication());
    const std::filesystem::path dossier = vktest::cheminTemporaire("r\xC3\xA9glages d'abord");
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier);
    QWidget fenetre;
    fenetre.show();
    const auto hoteEcrit = [](const QString& sac) {
        QSettings s(sac, QSettings::IniFormat);
        s.setValue("derniere", QString::fromUtf8("le\xC3\xA7on 3"));
        s.setValue("Fen\u00EAtre/largeur", 640);
    };
    const auto hoteRelit = [](const QString& sac) {
        QSettings s(sac, QSettings::IniFormat);
        EXPECT_EQ(s.value("derniere").toString(), QString::fromUtf8("le\xC3\xA7on 3"));
        EXPECT_EQ(s.value("Fen\u00EAtre/largeur").toInt(), 640);
    };
    for (const char* controle : {VR0_CHEMIN, KR0_CHEMIN, QUILLMARK_CHEMIN}) {
        SCOPED_TRACE(controle);
        const bool quillmark = controle == std::string(QUILLMARK_CHEMIN);
        const char* propriete = quillmark ? "Expression" : "NomDuFichier";
        const QString valeur = QString::fromUtf8("\\x+1\\ \xC3\xA9l\xC3\xA8ve");
        const std::filesystem::path fichier = dossier / (std::filesystem::path(controle).stem().string() + ".ini");
        const QString sac = QString::fromStdString(fichier.string());
        QFile::remove(sac);
        // The host's settings first, then the control.
        hoteEcrit(sac);
        QString echec;
        auto* w = new controls::qt::WidgetControle(&fenetre);
        ASSERT_TRUE(w->charge(controle, sac, &echec)) << echec.toStdString();
        EXPECT_EQ(w->lit(propriete).toString(), quillmark ? "Quillmark" : "");
        ASSERT_TRUE(w->ecrit(propriete, valeur, &echec)) << echec.toStdString();
        delete w;
        plat::pumpUntilIdle();
        hoteRelit(sac);
        w = new controls::qt::WidgetControle(&fenetre);
        ASSERT_TRUE(w->charge(controle, sac, &echec)) << echec.toStdString();
        EXPECT_EQ(w->lit(propriete).toString(), valeur);
        delete w;
        plat::pumpUntilIdle();
    }
    // Quillmark at its defaults, then the host's key, then Quillmark again.
    const QString sac = QString::fromStdString((dossier / "formule.ini").string());
    QString echec;
    auto* w = new controls::qt::WidgetControle(&fenetre);
    ASSERT_TRUE(w->charge(QUILLMARK_CHEMIN, sac, &echec)) << echec.toStdString();
    delete w;
    plat::pumpUntilIdle();
    hoteEcrit(sac);
    const std::string avant = vktest::contenuFichierEssai(std::filesystem::path(sac.toStdString()));
    w = new controls::qt::WidgetControle(&fenetre);
    ASSERT_TRUE(w->charge(QUILLMARK_CHEMIN, sac, &echec)) << echec.toStdString();
    EXPECT_EQ(w->lit("Expression").toString(), "Quillmark");
    delete w;
    plat::pumpUntilIdle();
    EXPECT_EQ(vktest::contenuFichierEssai(std::filesystem::path(sac.toStdString())), avant);
    hoteRelit(sac);
    std::filesystem::remove_all(dossier);
}

// Each control reads exactly the keys of its table and writes no other, so that the lines it
// owns in a bag are those of the table.
TEST(WidgetControleTest, EachControlReadsTheKeysOfItsTableAndWritesNoOther) {
    ASSERT_TRUE(plat::widgetApplication());
    struct Attendu {
        const char* chemin;
        std::vector<std::string> cles;
    } controles[] = {
        {VR0_CHEMIN, clesVR0},
        {KR0_CHEMIN, std::vector<std::string>(clesVR0.begin(), clesVR0.end() - 1)},
        {QUILLMARK_CHEMIN,
         {"Expression", "Couleur", "IndicTaille", "AntiSlashParDLL", "TailleAuto", "ExpressionModifiable", "BackColor"}},
    };
    plat::HostWindow hote([](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; });
    for (const Attendu& a : controles) {
        SCOPED_TRACE(a.chemin);
        void* lib = dlopen(a.chemin, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        const auto nombre = reinterpret_cast<decltype(&VKControleNombreCles)>(dlsym(lib, "VKControleNombreCles"));
        const auto cle = reinterpret_cast<decltype(&VKControleCle)>(dlsym(lib, "VKControleCle"));
        ASSERT_TRUE(nombre && cle);
        std::vector<std::string> table;
        for (int32_t i = 0; i < nombre(); ++i) table.push_back(cle(i));
        EXPECT_EQ(table, a.cles);
        EXPECT_EQ(cle(nombre()), nullptr);
        EXPECT_EQ(cle(-1), nullptr);
        VKcontrole* c = reinterpret_cast<decltype(&VKControleCree)>(dlsym(lib, "VKControleCree"))(hote.handle());
        ASSERT_NE(c, nullptr);
        // Every key offered with a value that is no default of any: a number the texts take too.
        struct Lu {
            std::vector<std::string> demandees;
        } lu;
        reinterpret_cast<decltype(&VKControleLitProprietes)>(dlsym(lib, "VKControleLitProprietes"))(
            c,
            [](void* contexte, const char* nom, VKvariant* v) -> int32_t {
                static_cast<Lu*>(contexte)->demandees.push_back(nom);
                *v = {VK_ENTIER32, 7, 0, nullptr};
                return 1;
            },
            &lu);
        std::vector<std::string> triees = lu.demandees, attendues = a.cles;
        std::sort(triees.begin(), triees.end());
        std::sort(attendues.begin(), attendues.end());
        EXPECT_EQ(triees, attendues);
        std::vector<std::string> ecrites;
        reinterpret_cast<decltype(&VKControleEcritProprietes)>(dlsym(lib, "VKControleEcritProprietes"))(
            c,
            [](void* contexte, const char* nom, const VKvariant*) {
                static_cast<std::vector<std::string>*>(contexte)->push_back(nom);
            },
            &ecrites);
        EXPECT_FALSE(ecrites.empty());
        for (const std::string& e : ecrites) EXPECT_NE(std::find(a.cles.begin(), a.cles.end(), e), a.cles.end()) << e;
        reinterpret_cast<decltype(&VKControleDetruit)>(dlsym(lib, "VKControleDetruit"))(c);
    }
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

// The lines of two texts that differ.
std::vector<std::pair<std::string, std::string>> lignesChangees(const std::string& a, const std::string& b) {
    const auto lignes = [](const std::string& t) {
        std::vector<std::string> l;
        for (std::size_t debut = 0; debut < t.size();) {
            const std::size_t fin = std::min(t.find('\n', debut), t.size());
            l.push_back(t.substr(debut, fin - debut));
            debut = fin + 1;
        }
        return l;
    };
    const std::vector<std::string> la = lignes(a), lb = lignes(b);
    std::vector<std::pair<std::string, std::string>> r;
    for (std::size_t i = 0; i < std::max(la.size(), lb.size()); ++i) {
        const std::string x = i < la.size() ? la[i] : "", y = i < lb.size() ? lb[i] : "";
        if (x != y) r.push_back({x, y});
    }
    return r;
}

// A host that keeps its own settings in the bag with QSettings, saved before the control's and
// after them, as a window saves its geometry when it closes: each control rewrites only its own
// lines, so QSettings reads back its byte array, its list and its keys as it wrote them; a bag
// loaded and saved with nothing changed is the same file, byte for byte; and a property changed
// changes its line alone.
TEST(WidgetControleTest, AHostsOwnSettingsInTheBagReadBackAsQSettingsWroteThem) {
    ASSERT_TRUE(plat::widgetApplication());
    const std::filesystem::path dossier = vktest::cheminTemporaire("sacs d'h\xC3\xB4tes");
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier);
    QByteArray geometrie;
    for (int b = 0; b < 256; ++b) geometrie += char(b);
    const QStringList fichiers{"le\u00E7on 1.v2w", "cours, chapitre 2.k3w", "dit \"oui\"", "C:\\cours\\"};
    struct Cas {
        const char* controle;
        const char* propriete;
        QString valeur, autre;
    } cas[] = {
        {VR0_CHEMIN, "NomDuFichier", "cours, chapitre 2; \u00E9l\u00E8ve", "C:\\new\\table"},
        {KR0_CHEMIN, "NomDuFichier", "\"entre guillemets\"", "  blancs  "},
        {QUILLMARK_CHEMIN, "Expression", "\\x+1\\", "\\frac{a}{b} \u00E9"},
    };
    QWidget fenetre;
    fenetre.show();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.controle);
        const std::filesystem::path p = dossier / (std::filesystem::path(c.controle).stem().string() + ".ini");
        const QString sac = QString::fromStdString(p.string());
        const auto hoteEnregistre = [&](int fois) {
            QSettings s(sac, QSettings::IniFormat);
            s.setValue("geometrie", geometrie + char(fois));
            s.setValue("derniere", QString("le\u00E7on %1").arg(fois));
            s.setValue("H\u00F4te/fichiers", fichiers);
            s.setValue("H\u00F4te/zoom", 1.5 * fois);
        };
        const auto hoteRelit = [&](int fois) {
            QSettings s(sac, QSettings::IniFormat);
            EXPECT_EQ(s.value("geometrie").toByteArray(), geometrie + char(fois)) << vktest::contenuFichierEssai(p);
            EXPECT_EQ(s.value("derniere").toString(), QString("le\u00E7on %1").arg(fois));
            EXPECT_EQ(s.value("H\u00F4te/fichiers").toStringList(), fichiers) << vktest::contenuFichierEssai(p);
            EXPECT_EQ(s.value("H\u00F4te/zoom").toDouble(), 1.5 * fois);
        };
        // Loads the bag, sets the property when asked, and saves the bag as the widget goes.
        const auto charge = [&](const QString* valeur) {
            auto* w = new controls::qt::WidgetControle(&fenetre);
            QString echec;
            EXPECT_TRUE(w->charge(c.controle, sac, &echec)) << echec.toStdString();
            plat::pumpUntilIdle();
            if (valeur) {
                EXPECT_TRUE(w->ecrit(c.propriete, *valeur, &echec)) << echec.toStdString();
            }
            const QString lu = w->lit(c.propriete).toString();
            delete w;
            plat::pumpUntilIdle();
            return lu;
        };
        std::filesystem::remove(p);

        // A new bag, the host's settings saved while the control is open.
        {
            auto* w = new controls::qt::WidgetControle(&fenetre);
            QString echec;
            ASSERT_TRUE(w->charge(c.controle, sac, &echec)) << echec.toStdString();
            ASSERT_TRUE(w->ecrit(c.propriete, c.valeur, &echec)) << echec.toStdString();
            hoteEnregistre(1);
            delete w;
            plat::pumpUntilIdle();
        }
        hoteRelit(1);
        const std::string premier = vktest::contenuFichierEssai(p);
        EXPECT_EQ(charge(nullptr), c.valeur) << premier;
        EXPECT_EQ(vktest::contenuFichierEssai(p), premier);

        // The host writes the whole file in its own way, the control's lines too.
        hoteEnregistre(2);
        const std::string parQSettings = vktest::contenuFichierEssai(p);
        EXPECT_EQ(charge(nullptr), c.valeur) << parQSettings;
        EXPECT_EQ(vktest::contenuFichierEssai(p), parQSettings);
        hoteRelit(2);

        EXPECT_EQ(charge(&c.autre), c.autre);
        const std::string change = vktest::contenuFichierEssai(p);
        const auto changees = lignesChangees(parQSettings, change);
        ASSERT_EQ(changees.size(), 1u) << change;
        EXPECT_TRUE(changees[0].first.starts_with(std::string(c.propriete) + "=")) << changees[0].first;
        EXPECT_TRUE(changees[0].second.starts_with(std::string(c.propriete) + "=\"T")) << changees[0].second;
        hoteRelit(2);
        EXPECT_EQ(charge(nullptr), c.autre) << change;
        EXPECT_EQ(vktest::contenuFichierEssai(p), change);
    }
    std::filesystem::remove_all(dossier);
}

// A bag typed in an editor of Windows' code page, with line ends of Windows, a comment, a key
// and a section of the host's: the control's changed lines are written in the code page, the
// key it no longer writes goes, the one it adds follows its others, and the rest stays as typed.
TEST(WidgetControleTest, ABagInTheCodePageIsWrittenBackInItAndKeepsTheHostsLines) {
    ASSERT_TRUE(plat::widgetApplication());
    const std::filesystem::path p = vktest::cheminTemporaire("le\xC3\xA7on 1252.ini");
    const std::string tape =
        "; le\xE7on 3 \x96 g\xE9om\xE9trie\r\n"
        "[General]\r\n"
        "Auteur=Mme Dur\xE9, classe 4\r\n"
        "Initialisation=TRien, passive\r\n"
        "NomDuFichier=Tcours \xE9l\xE8ve\r\n"
        "BackColor=L255\r\n"
        "\r\n"
        "[H\xF4te]\r\n"
        "Page=3\r\n"
        "Titre=G\xE9om\xE9trie \x80\r\n";
    const std::string attendu =
        "; le\xE7on 3 \x96 g\xE9om\xE9trie\r\n"
        "[General]\r\n"
        "Auteur=Mme Dur\xE9, classe 4\r\n"
        "Initialisation=TRien, passive\r\n"
        "NomDuFichier=\"T\xE9l\xE8ve \xE0 l'\xE9" "cole \x80\"\r\n"
        "Version=\"T1.4.0\"\r\n"
        "\r\n"
        "[H\xF4te]\r\n"
        "Page=3\r\n"
        "Titre=G\xE9om\xE9trie \x80\r\n";
    ecritFichier(p, tape);
    QWidget fenetre;
    fenetre.show();
    const QString sac = QString::fromStdString(p.string());
    for (int fois = 0; fois < 2; ++fois) {
        auto* w = new controls::qt::WidgetControle(&fenetre);
        QString echec;
        ASSERT_TRUE(w->charge(VR0_CHEMIN, sac, &echec)) << echec.toStdString();
        plat::pumpUntilIdle();
        if (fois == 0) {
            EXPECT_EQ(plat::fromQString(w->lit("NomDuFichier").toString()), "cours \xE9l\xE8ve");
            EXPECT_EQ(w->lit("BackColor").toInt(), 255);
            ASSERT_TRUE(w->ecrit("NomDuFichier", plat::toQString("\xE9l\xE8ve \xE0 l'\xE9" "cole \x80"), &echec));
            ASSERT_TRUE(w->ecrit("BackColor", 0xFFFFFF, &echec)) << echec.toStdString();
        } else {
            EXPECT_EQ(plat::fromQString(w->lit("NomDuFichier").toString()), "\xE9l\xE8ve \xE0 l'\xE9" "cole \x80");
        }
        delete w;
        plat::pumpUntilIdle();
        EXPECT_EQ(vktest::contenuFichierEssai(p), attendu) << fois;
    }
    std::filesystem::remove(p);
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

// A host that makes its window with new and never deletes it, as many Qt programs do: the bag
// holds what the host set once the application has quit.
TEST(WidgetControleTest, AWindowNeverDeletedKeepsItsBagWhenTheApplicationQuits) {
    for (const char* controle : {"VR0", "KR0"}) {
        SCOPED_TRACE(controle);
        const std::filesystem::path sac = vktest::cheminTemporaire(std::string("jamais d\xC3\xA9truite ") + controle + ".ini");
        const std::filesystem::path image = vktest::cheminTemporaire(std::string("jamais ") + controle + ".png");
        std::filesystem::remove(sac);
        std::vector<std::string> a{HOTE_CONTROLES,  controle, sac.string(), "--widget", "--fenetre-jamais-detruite",
                                   "--capture",     image.string(), "NomDuFichier=le\xC3\xA7on 3",
                                   "Initialisation=Rien"};
        std::vector<char*> argv;
        for (std::string& s : a) argv.push_back(s.data());
        argv.push_back(nullptr);
        pid_t enfant = 0;
        ASSERT_EQ(posix_spawn(&enfant, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        int statut = 0;
        ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
        ASSERT_TRUE(WIFEXITED(statut)) << "ended by signal " << (WIFSIGNALED(statut) ? WTERMSIG(statut) : 0);
        EXPECT_EQ(WEXITSTATUS(statut), 0);
        ASSERT_TRUE(std::filesystem::exists(sac));
        QSettings s(QString::fromStdString(sac.string()), QSettings::IniFormat);
        EXPECT_EQ(s.value("NomDuFichier").toString(), "Tle\u00E7on 3") << vktest::contenuFichierEssai(sac);
        EXPECT_EQ(s.value("Initialisation").toString(), "TRien");
        std::filesystem::remove(sac);
        std::filesystem::remove(image);
    }
}

// A program of its own run to its end: its exit status, and what it printed.
vktest::FinProgramme lanceEnfant(std::vector<std::string> a, const std::filesystem::path& sortie) {
    return vktest::lanceJusquAuBout(std::move(a), sortie);
}

// A host whose window, never deleted, holds figure controls side by side, its application
// quitting: under the sanitizer, with leak detection and the suppressions the README gives a
// host, it ends with nothing unreachable (elsewhere it simply ends). The loader pins only the
// first library of a kind to load, so in each order the other figure library, with the figure
// of a control never destroyed, must stay in place to the end as well.
TEST(WidgetControleTest, AHostWhoseWindowIsNeverDeletedEndsWithoutALeakWhateverTheOrderOfItsControls) {
    const std::filesystem::path dossier = vktest::dossierEssaiNeuf("g\xC3\xA9om\xC3\xA9trie ");
    std::filesystem::create_directories(dossier);
    std::vector<std::string> environnement;
    std::string asan = "detect_leaks=1";
    for (char** e = environ; *e; ++e) {
        const std::string_view v(*e);
        if (v.starts_with("ASAN_OPTIONS="))
            asan = std::string(v.substr(13)) + ":" + asan;
        else if (!v.starts_with("LSAN_OPTIONS="))
            environnement.emplace_back(v);
    }
    environnement.push_back("ASAN_OPTIONS=" + asan);
    environnement.push_back(std::string("LSAN_OPTIONS=suppressions=") + FUITES_X_SUPP);
    std::vector<char*> env;
    for (std::string& v : environnement) env.push_back(v.data());
    env.push_back(nullptr);

    const std::vector<std::vector<std::string>> cas = {
        {"VR0", "KR0"}, {"KR0", "VR0"}, {"Quillmark", "KR0", "VR0"}, {"VR0", "Quillmark", "KR0"}};
    for (const std::vector<std::string>& controles : cas) {
        std::string noms;
        for (const std::string& c : controles) noms += c + " ";
        SCOPED_TRACE(noms);
        std::vector<std::string> a{FENETRE_JAMAIS_DETRUITE, dossier.string()};
        a.insert(a.end(), controles.begin(), controles.end());
        std::vector<char*> argv;
        for (std::string& s : a) argv.push_back(s.data());
        argv.push_back(nullptr);
        const std::filesystem::path sortie = dossier / "sortie.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t enfant = 0;
        const int rendu = posix_spawn(&enfant, argv[0], &actions, nullptr, argv.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(rendu, 0);
        int statut = 0;
        ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
        const std::string texte = vktest::contenuFichierEssai(sortie);
        ASSERT_TRUE(WIFEXITED(statut)) << "ended by signal " << (WIFSIGNALED(statut) ? WTERMSIG(statut) : 0) << "\n"
                                       << texte;
        EXPECT_EQ(WEXITSTATUS(statut), 0) << texte;
        EXPECT_EQ(texte.find("LeakSanitizer"), std::string::npos) << texte;
        // The run reached the quit: each figure control wrote its bag there.
        for (const char* c : {"VR0", "KR0"})
            EXPECT_TRUE(std::filesystem::exists(dossier / (std::string("le\xC3\xA7on ") + c + ".ini"))) << c;
        for (const std::string& c : controles) std::filesystem::remove(dossier / ("le\xC3\xA7on " + c + ".ini"));
    }
    std::filesystem::remove_all(dossier);
}

// The application's quit writes the bag, and tells a failure, once; the widget's end then writes
// only what changed since: a host's own lines added after the quit stay as they are.
TEST(WidgetControleTest, TheQuitWritesTheBagOnceForOneStateAndTheEndOnlyWhatChangedSince) {
    const std::filesystem::path dossier = vktest::dossierEssaiNeuf("quitte-");
    std::filesystem::create_directories(dossier);
    const std::string hote = "\n[H\xC3\xB4te]\ngeometry=@ByteArray(\\x1\\xd9)\n";
    const std::string figure = std::string("TexteDeLaFigure=\"T") + figureVR0 + "\"\n";
    struct Cas {
        const char* mode;
        bool reecrit;
        const char* attendu;  // in the bag at the end, when rewritten
    } cas[] = {
        {"rien", false, nullptr},
        {"propriete", true, "NomDuFichier=\"Tapr\xC3\xA8s\""},
        {"figure", true, "param\xC3\xA8tre: 4"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.mode);
        const std::filesystem::path sac = dossier / "le\xC3\xA7on.ini";
        ecritFichier(sac, figure);
        const vktest::FinProgramme fin = lanceEnfant({QUITTE_WIDGET, sac.string(), c.mode, hote}, dossier / "sortie.txt");
        EXPECT_EQ(fin.statut, 0) << fin.sortie;
        EXPECT_EQ(fin.sortie, "exec fini\n");
        const std::string contenu = vktest::contenuFichierEssai(sac);
        if (c.reecrit) {
            EXPECT_NE(contenu.find(c.attendu), std::string::npos) << contenu;
            continue;
        }
        // Written before exec() returned, and not again: the host's lines end the file.
        EXPECT_NE(contenu.find("NomDuFichier=\"Tavant\""), std::string::npos) << contenu;
        EXPECT_TRUE(contenu.ends_with(hote)) << contenu;
    }

    // A bag that cannot be written is told at the quit, once, and not again at the end.
    const std::filesystem::path sac = dossier / "lecture seule.ini";
    ecritFichier(sac, figure);
    std::filesystem::permissions(sac, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                          std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    const vktest::FinProgramme fin = lanceEnfant({QUITTE_WIDGET, sac.string(), "rien"}, dossier / "sortie.txt");
    EXPECT_EQ(fin.statut, 0) << fin.sortie;
    EXPECT_TRUE(fin.sortie.starts_with("non enregistre: ")) << fin.sortie;
    EXPECT_NE(fin.sortie.find("lecture seule"), std::string::npos) << fin.sortie;
    EXPECT_TRUE(fin.sortie.ends_with("\nexec fini\n")) << fin.sortie;
    EXPECT_EQ(std::count(fin.sortie.begin(), fin.sortie.end(), '\n'), 2) << fin.sortie;
    EXPECT_EQ(vktest::contenuFichierEssai(sac), figure);
    std::filesystem::permissions(sac, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    std::filesystem::remove_all(dossier);
}

// The property page the user closed by its title bar shows again, with the control's text as it
// is now, VR0 and KR0 alike.
TEST(WidgetControleTest, ThePropertyPageShowsAgainAfterTheUserClosedIt) {
    ASSERT_TRUE(plat::widgetApplication());
    const auto pageMontree = []() -> QWidget* {
        for (QWidget* f : QApplication::topLevelWidgets())
            if (f->isVisible() && f->windowTitle() == QString("Propri\u00E9t\u00E9s")) return f;
        return nullptr;
    };
    for (const char* controle : {VR0_CHEMIN, KR0_CHEMIN}) {
        SCOPED_TRACE(controle);
        QWidget fenetre;
        auto* w = new controls::qt::WidgetControle(&fenetre);
        fenetre.show();
        QString echec;
        ASSERT_TRUE(w->charge(controle, {}, &echec)) << echec.toStdString();
        ASSERT_TRUE(w->ecrit("TexteDeLaFigure", "premier"));
        for (const char* texte : {"premier", "second", "troisi\u00E8me"}) {
            SCOPED_TRACE(texte);
            ASSERT_TRUE(w->ecrit("TexteDeLaFigure", QString(texte)));
            ASSERT_TRUE(w->ouvrePage());
            QWidget* page = pageMontree();
            ASSERT_NE(page, nullptr);
            const auto* boite = page->findChild<QPlainTextEdit*>("Text1");
            ASSERT_NE(boite, nullptr);
            EXPECT_EQ(boite->toPlainText(), QString(texte));
            // Asked again while it shows: the same page.
            EXPECT_TRUE(w->ouvrePage());
            EXPECT_EQ(pageMontree(), page);
            // Closed as the user closes it.
            ASSERT_NE(page->windowHandle(), nullptr);
            page->windowHandle()->close();
            plat::pumpUntilIdle();
            EXPECT_EQ(pageMontree(), nullptr);
        }
        delete w;
        plat::pumpUntilIdle();
    }
}

// A host as the README shows one quits, by each of Qt's roads, while a window of its control is
// open: the property page, the figure's text editor (a window of the figure's own), a box of the
// figure's or a question of the layer's in its modal loop. It ends with 0, exec() having
// returned, and the bag holds the figure, VR0 and KR0 alike; the box gets the answer of its close
// box. A box blocks the host's window, whose close box then does nothing (the box is answered
// first): with a box the host quits by its own action only. A host that holds its first quit
// back, by a filter on the application installed before the control or by its window refusing
// to close, sees that quit, and the control's window stands as it stood until the second.
TEST(WidgetControleTest, TheHostQuitsWhateverWindowOfItsControlIsOpenAndWritesTheBag) {
    const std::filesystem::path dossier = vktest::dossierEssaiNeuf("quitte-ouvert-");
    std::filesystem::create_directories(dossier);
    struct Controle {
        const char* nom;
        const char* ligne;  // of the figure made, as its bag holds it
    } controles[] = {{"VR0", "b = 2*a"}, {"KR0", "Objet libre A, param\xC3\xA8tres: 1, 2, 3"}};
    for (const Controle& c : controles)
        for (const std::string fenetre : {"page", "editeur", "boite", "question"})
            for (const std::string sortie : {"quit", "ferme", "exit", "filtre", "refus"}) {
                const bool boite = fenetre == "boite" || fenetre == "question";
                const bool retenu = sortie == "filtre" || sortie == "refus";
                if (boite && retenu) continue;
                SCOPED_TRACE(std::string(c.nom) + " " + fenetre + " " + sortie);
                const std::filesystem::path sac = dossier / "le\xC3\xA7on.ini";
                std::filesystem::remove(sac);
                const vktest::FinProgramme fin = vktest::lanceJusquAuBout(
                    {QUITTE_OUVERT, c.nom, sac.string(), fenetre, sortie}, dossier / "sortie.txt", false, vktest::limiteAttenteMs);
                EXPECT_EQ(fin.statut, 0) << fin.sortie;
                EXPECT_TRUE(fin.sortie.starts_with("montree: ")) << fin.sortie;
                // A box the quit ended answers as its close box does: No to a question.
                if (fenetre == "question") {
                    EXPECT_NE(fin.sortie.find("\nreponse 7\n"), std::string::npos) << fin.sortie;
                }
                // The quit the host held back reached it, and left the control's window as it
                // stood, whatever order Qt closes the windows in; the second quit ended the host.
                if (retenu) {
                    const std::string titre = fin.sortie.substr(0, fin.sortie.find('\n')).substr(sizeof "montree: " - 1);
                    EXPECT_NE(fin.sortie.find(sortie == "filtre" ? "\nquit retenu\n" : "\nfermeture refusee\n"),
                              std::string::npos)
                        << fin.sortie;
                    EXPECT_NE(fin.sortie.find("\ntoujours montree: " + titre + "\n"), std::string::npos) << fin.sortie;
                }
                EXPECT_TRUE(fin.sortie.ends_with("exec fini\n")) << fin.sortie;
                EXPECT_NE(vktest::contenuFichierEssai(sac).find(c.ligne), std::string::npos)
                    << vktest::contenuFichierEssai(sac);
            }
    std::filesystem::remove_all(dossier);
}

// The mathematical-text control sizes itself to its formula: the widget asks for that size,
// follows each change, and a layout never cuts it.
TEST(WidgetControleTest, AFormulaInALayoutShowsWholeAsItsWidthChanges) {
    ASSERT_TRUE(plat::widgetApplication());
    QWidget fenetre;
    auto* disposition = new QVBoxLayout(&fenetre);
    auto* w = new controls::qt::WidgetControle(&fenetre);
    disposition->addWidget(w);
    fenetre.show();
    QString echec;
    ASSERT_TRUE(w->charge(QUILLMARK_CHEMIN, {}, &echec)) << echec.toStdString();
    ASSERT_TRUE(w->lit("TailleAuto").toBool());
    const auto formule = [&]() -> QWidget* {
        for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (plat::windowOfWidget(c) != 0) return c;
        return nullptr;
    };
    ASSERT_NE(formule(), nullptr);
    int largeurAvant = 0;
    for (const char* expression : {"\\x+1\\", "\\x+1+x^2+x^3+x^4+x^5+x^6+x^7+x^8+x^9+x^10+x^11\\", "\\y\\"}) {
        SCOPED_TRACE(expression);
        ASSERT_TRUE(w->ecrit("Expression", expression, &echec)) << echec.toStdString();
        const QSize taille = formule()->size();
        ASSERT_GT(taille.width(), 0);
        EXPECT_NE(taille.width(), largeurAvant);
        largeurAvant = taille.width();
        EXPECT_EQ(w->sizeHint(), taille);
        // The window made as small as it goes: the layout keeps the formula whole.
        fenetre.resize(10, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        plat::pumpUntilIdle();
        EXPECT_GE(w->width(), taille.width());
        EXPECT_GE(w->height(), taille.height());
        EXPECT_TRUE(w->rect().contains(formule()->geometry())) << formule()->geometry().width() << " in " << w->width();
    }
    delete w;
    plat::pumpUntilIdle();
}

// A value typed by hand whose backslashes all begin escapes is decoded, as README.md tells: a
// backslash is then written twice; one that begins no escape leaves the value as typed.
TEST(WidgetControleTest, BackslashesTypedByHandReadAsTheReadmeSays) {
    ASSERT_TRUE(plat::widgetApplication());
    const std::filesystem::path p = vktest::cheminTemporaire("barres \xC3\xA0 la main.ini");
    struct Cas {
        const char* ligne;
        const char* valeur;
    } cas[] = {
        {"NomDuFichier=TC:\\new\\table", "C:\new\table"},
        {"NomDuFichier=TC:\\\\new\\\\table", "C:\\new\\table"},
        {"NomDuFichier=TC:\\cours\\chapitre 2.v2w", "C:\\cours\\chapitre 2.v2w"},
    };
    QWidget fenetre;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        ecritFichier(p, std::string(c.ligne) + "\n");
        auto* w = new controls::qt::WidgetControle(&fenetre);
        QString echec;
        ASSERT_TRUE(w->charge(VR0_CHEMIN, QString::fromStdString(p.string()), &echec)) << echec.toStdString();
        EXPECT_EQ(plat::fromQString(w->lit("NomDuFichier").toString()), c.valeur);
        delete w;
        plat::pumpUntilIdle();
    }
    std::filesystem::remove(p);
}

}  // namespace
