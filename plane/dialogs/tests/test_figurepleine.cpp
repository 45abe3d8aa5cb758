// A figure whose text nearly fills its block: every change the user or a host asks for (a line,
// a menu command or its key, a tool window's Ok, the chooser's style, a host's value, a setting
// of the command dialog) after which the figure could no longer be saved is refused at once,
// the box shown over the figure as it was, the undo store as it was, and the same change is
// taken once the figure is smaller. Undo and redo into a state too large are taken and told.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/fichiers.h"
#include "base/textefigure.h"
#include "fenetres/editeur.h"
#include "plane/dialogs/fenetrestyle.h"
#include "plane/dialogs/filtremenus.h"
#include "plane/dialogs/listemath.h"
#include "plane/dialogs/rappelsutiles.h"
#include "plane/dialogs/tests/figuresenfenetre.h"
#include "plane/dialogs/valeursfonction.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/phrases.h"
#include "plane/model/annulation.h"
#include "plane/model/commandedialogue.h"
#include "plane/model/objets.h"
#include "plane/render/eligibilite.h"
#include "plane/render/interfacehote.h"
#include "plane/render/pilotage.h"
#include "plane/text/ecriture.h"
#include "plane/text/editeur.h"
#include "plane/text/execution.h"
#include "plane/text/sauvegarde.h"
#include "platform/keystate.h"
#include "platform/qtext.h"
#include "testing/figuretropgrande.h"
#include "testing/listesqt.h"

namespace vr::test {
namespace {

class FigurePleine : public FiguresEnFenetre {
protected:
    FigurePleine() { crochetsEvenements.codeEligibiliteDeCommande = codeEligibiliteDeCommande; }

    static std::string ecrit(std::int32_t n) {
        std::string t;
        ecritTexteFigure(*figureNumero(n), t);
        return t;
    }
    // The comment that brings the figure's text to `taille` characters.
    static void remplit(std::int32_t n, std::size_t taille) {
        TfigureVarenda& f = *figureNumero(n);
        f.commentaire = TtexteDetenu(std::string("c"));
        const std::size_t avecUn = ecrit(n).size();
        std::string commentaire;
        for (std::size_t k = 0; k < taille - avecUn + 1; ++k) commentaire += static_cast<char>('a' + k % 26);
        f.commentaire = TtexteDetenu(commentaire);
        // Marked changed, as the comment editor does: what was known of the figure no longer holds.
        f.figureModifiee = 1;
    }
    std::string chemin(const std::string& nom) { return vktest::nomInterne(dossier / nom); }

    // The chooser open on the figure: the row of the object chosen, then Ok.
    static void choisitEtConfirme(std::int32_t n, const char* nom) {
        TFenRaPour* choix = rappelsUtilesOuverts();
        ASSERT_NE(choix, nullptr);
        const std::vector<std::uint8_t> o = choix->objetsDesLignes();
        const auto objet = static_cast<std::uint8_t>(numeroObjetDesigne(*figureNumero(n), nom));
        const auto ligne = std::find(o.begin(), o.end(), objet);
        ASSERT_NE(ligne, o.end()) << nom;
        choix->liste()->clearSelection();
        choix->liste()->choisit(static_cast<int>(ligne - o.begin()), true);
        choix->client()->findChild<QPushButton*>("BoutonOk")->click();
        plat::pumpUntilIdle();
    }
    static void filtreSansPoints(std::int32_t n) {
        commande(n, commandeFiltreMenus);
        TBoiteFiltreMenu* filtre = filtreMenusOuvert();
        ASSERT_NE(filtre, nullptr);
        vktest::choisitLigne(filtre->frame()->findChild<QListWidget*>("boiteListeAutorises"), "       2-1 Point");
        filtre->frame()->findChild<QPushButton*>("BoutonInterdit")->click();
        filtre->frame()->findChild<QPushButton*>("BoutonOk")->click();
        plat::pumpUntilIdle();
    }
    static void fonctionParValeurs(std::int32_t n) {
        commande(n, 128);
        TFenetreValFon* w = fenetreValFonOuverte();
        ASSERT_NE(w, nullptr);
        w->editNom()->setText("g");
        for (const char* paire : {"1 2", "3 5", "4 7"}) {
            w->editAnteIm()->setText(paire);
            QTest::keyClick(w->editAnteIm(), Qt::Key_Return);
        }
        w->client()->findChild<QPushButton*>("BoutonOk")->click();
        plat::pumpUntilIdle();
    }
    static void styleParLeChoix(std::int32_t n) {
        commande(n, 88);
        TFenetreStyle* palette = fenetreStyleOuverte();
        ASSERT_NE(palette, nullptr);
        palette->cliqueEn({4, 4});
        palette->boutonRappelClick();
        choisitEtConfirme(n, "P");
        fermeFenetreAnnexe();
        plat::pumpUntilIdle();
    }
};

// Each road from a full figure: refused at once, told over the figure as it was, the undo store
// as it was (a pending redo step kept; with all 30 steps taken, none lost and none added, each
// bringing back its state); then taken once the figure is smaller.
TEST_F(FigurePleine, AChangeAfterWhichTheFigureCouldNotBeSavedIsRefusedAtOnce) {
    struct Cas {
        const char* quoi;
        std::function<void(std::int32_t n)> change;
    };
    const auto ligne = [](const char* l) {
        return [l](std::int32_t n) { VRExecuteLigneFig(static_cast<std::int16_t>(n), l); };
    };
    const Cas cas[] = {
        {"line Importation active", ligne("Importation active")},
        {"line Exportation interdite", ligne("Exportation interdite")},
        {"line Noms des points non affiches", ligne("Noms des points non affich\xE9s")},
        {"line Objets proteges", ligne("Objets prot\xE9g\xE9s: x")},
        {"line Objet libre actif au clavier", ligne("Objet libre actif au clavier: x")},
        {"line placing P, as a host drives a drag", ligne("Objet libre P, param\xE8tres: 0.123456789, 0.5")},
        {"menu 80", [](std::int32_t n) { commande(n, 80); }},
        {"Shift+N",
         [](std::int32_t n) {
             plat::setAsyncKeyState(plat::VK_SHIFT, true);
             caractere(n, 'N');
             plat::setAsyncKeyState(plat::VK_SHIFT, false);
         }},
        {"menu 112", [](std::int32_t n) { commande(n, 112); }},
        {"selection 107 by the chooser's Ok, an undo step",
         [](std::int32_t n) {
             commande(n, 107);
             choisitEtConfirme(n, "x");
         }},
        {"the chooser's style", [](std::int32_t n) { styleParLeChoix(n); }},
        {"the menu filter's Ok", [](std::int32_t n) { filtreSansPoints(n); }},
        {"function by values' Ok", [](std::int32_t n) { fonctionParValeurs(n); }},
        {"VRAffecteScalaire",
         [](std::int32_t n) { VRAffecteScalaire(static_cast<std::int16_t>(n), "x", 0.123456789123); }},
        {"picture settings in the dialog",
         [](std::int32_t n) {
             TfigureVarenda& f = *figureNumero(n);
             f.modeleDialogue = std::make_unique<TmodeleDialogue>();
             f.commandeDialogue = commandeReglagesImage;
             f.modeleDialogue->marqueGroupe = '-';
             f.modeleDialogue->nombreChamps = 1;
             f.modeleDialogue->champs[1].texteChamp.affecte("50");
             f.modeleDialogue->champs[1].longueurMax = 80;
             executeCommandeDialogue(f);
         }},
    };
    for (const Cas& c : cas) {
        for (const bool magasinPlein : {false, true}) {
            SCOPED_TRACE(std::string(c.quoi) + (magasinPlein ? ", the undo store full" : ", a redo step pending"));
            const std::int32_t n = ouvreFigure({"x r\xE9""el libre", "Objet libre x, param\xE8tre: 0", "P point libre",
                                                "Objet libre P, param\xE8tres: 1, 1"});
            ASSERT_NE(n, 0);
            TfigureVarenda& f = figure(n);
            // The states the undo steps bring back, oldest first.
            std::vector<std::string> etats;
            if (magasinPlein) {
                for (int k = 1; k <= base::capacitePileAnnulations + 1; ++k) {
                    etats.push_back(ecrit(n));
                    empileAnnulation(f, f);
                    VRExecuteLigneFig(static_cast<std::int16_t>(n),
                                      ("Objet libre x, param\xE8tre: " + std::to_string(k)).c_str());
                }
                // The store is full: the figure keeps as many of its newest as it owns.
                EXPECT_GT(nbAnnulations(f), base::capacitePileAnnulations / 2);
                etats.erase(etats.begin(), etats.end() - nbAnnulations(f));
            } else {
                VRExecuteLigneFig(static_cast<std::int16_t>(n), "y r\xE9""el libre");
                empileAnnulation(f, f);
                empileAnnulation(f, f);
                ASSERT_TRUE(annule(f));
                ASSERT_EQ(f.retablissementPossible, 1);
            }
            remplit(n, vktest::longueurFigurePleine);
            const std::string plein = ecrit(n);
            ASSERT_EQ(plein.size(), vktest::longueurFigurePleine);
            const int annulations = nbAnnulations(f);
            const std::uint8_t retablissement = f.retablissementPossible;

            boites.demandes.clear();
            std::vector<std::string> sousLaBoite;
            boites.pendant = [&](const plat::MessageBoxRequest&) { sousLaBoite.push_back(ecrit(n)); };
            c.change(n);
            boites.pendant = nullptr;
            EXPECT_EQ(ecrit(n), plein);
            EXPECT_FALSE(boites.demandes.empty());
            // The box stands over the figure as it was.
            if (!boites.demandes.empty()) {
                EXPECT_NE(boites.demandes.front().text.find("Structure satur"), std::string::npos)
                    << boites.demandes.front().text;
            }
            for (const std::string& t : sousLaBoite) EXPECT_EQ(t, plein);
            // A line refused so is told once: no "Phrase incorrecte." after it.
            if (std::string_view(c.quoi).starts_with("line")) { EXPECT_EQ(textesBoites().size(), 1u) << ::testing::PrintToString(textesBoites()); }
            EXPECT_EQ(nbAnnulations(f), annulations);
            EXPECT_EQ(f.annulationPossible, 1);
            EXPECT_EQ(f.retablissementPossible, retablissement);
            EXPECT_EQ(VRsauveFigure(n, chemin("pleine.v2w").c_str()), 0);
            if (magasinPlein) {
                // Walked back step by step, each brings back its state and the first is there.
                for (auto etat = etats.rbegin(); etat != etats.rend(); ++etat) {
                    if (!annule(f)) {
                        ADD_FAILURE() << "no undo step left before " << etats.rend() - etat;
                        break;
                    }
                    EXPECT_EQ(ecrit(n), *etat) << etats.rend() - etat;
                }
                EXPECT_FALSE(annule(f));
                VRdetruitFigureMeme(n);
                continue;
            }

            // Smaller, the figure takes the same change, saves it and reopens with it.
            remplit(n, vktest::longueurFigurePleine - 2000);
            const std::string avant = ecrit(n);
            boites.demandes.clear();
            c.change(n);
            const std::string apres = ecrit(n);
            EXPECT_TRUE(boites.demandes.empty()) << boites.demandes.front().text;
            EXPECT_GT(apres.size(), avant.size() + base::longueurMaxTexteFigure - vktest::longueurFigurePleine);
            ASSERT_EQ(VRsauveFigure(n, chemin("reduite.v2w").c_str()), 0);
            plat::FunctionWindow autre{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; }};
            const std::int32_t relue = creeFigureVRPourFenetreExterne(autre.handle(), chemin("reduite.v2w").c_str(), 0xFFFFFF);
            ASSERT_NE(relue, 0);
            EXPECT_EQ(ecrit(relue), apres);
            VRdetruitFigureMeme(relue);
            VRdetruitFigureMeme(n);
        }
    }
}

// A host driving a drag by placement lines on a figure with room for any usual place: a place
// far away, whose values the figure could no longer write whole, is refused with one box, the
// point where it was; the next places are taken.
TEST_F(FigurePleine, APlacementLineOutOfWhatAFileHoldsIsRefusedDuringADrag) {
    const std::int32_t n = ouvreFigure({"P point libre", "Objet libre P, param\xE8tres: 1, 1", "B point libre",
                                        "Objet libre B, param\xE8tres: 4, 3", "Segment [PB]"});
    ASSERT_NE(n, 0);
    const auto place = [n](const std::string& valeurs) {
        VRExecuteLigneFig(static_cast<std::int16_t>(n), ("Objet libre P, param\xE8tres: " + valeurs).c_str());
    };
    const auto valeurP = [&] { return reelObjet1(figure(n), numeroObjetDesigne(figure(n), "P")); };
    // Room for two values of 28 characters, no more.
    remplit(n, base::longueurMaxTexteFigure - 2 * 28 - 1);
    boites.demandes.clear();
    place("2, 1");
    place("3, 1");
    ASSERT_EQ(valeurP(), 3);
    const std::string avant = ecrit(n);
    place("123456789012345678901234567890, 123456789012345678901234567890");
    EXPECT_EQ(valeurP(), 3);
    EXPECT_EQ(ecrit(n), avant);
    ASSERT_EQ(textesBoites().size(), 1u) << ::testing::PrintToString(textesBoites());
    EXPECT_NE(boites.demandes[0].text.find("Structure satur"), std::string::npos) << boites.demandes[0].text;
    boites.demandes.clear();
    place("4, 1");
    EXPECT_EQ(valeurP(), 4);
    EXPECT_TRUE(boites.demandes.empty());
    VRdetruitFigureMeme(n);
}

// Made saveable again by the figure-text editor's Exécuter, a host's whole text or a host's
// placement line, the figure is told once the next time an undo makes it too large; a piloting
// key's step that would is refused, "Structure saturée", the figure as it was.
TEST_F(FigurePleine, MadeSaveableByAnyRoadTheNextGrowthIsToldOnce) {
    const std::string longues = "0.12345678901";
    struct Route {
        const char* quoi;
        std::function<void(std::int32_t n, const std::string& court)> rend;
    };
    const Route routes[] = {
        {"the editor's Ex\xE9""cuter",
         [this](std::int32_t n, const std::string& court) {
             crochetsEvenements.afficheEditeurFigure = afficheEditeurFigure;
             commande(n, 118);
             fen::TFenetreEditeur* e = fenetreEditeurOuverte();
             ASSERT_NE(e, nullptr);
             e->frame()->findChild<QPlainTextEdit*>("memo")->setPlainText(plat::toQString(court));
             boites.reponse = plat::IDYES;
             e->frame()->findChild<QAction*>("Appliquer")->trigger();
             plat::pumpUntilIdle();
             EXPECT_EQ(fenetreEditeurOuverte(), nullptr);
         }},
        {"a host's whole text",
         [](std::int32_t n, const std::string& court) { VRExecuterTexte(static_cast<std::int16_t>(n), court.c_str()); }},
        {"a host's placement line",
         [](std::int32_t n, const std::string&) {
             VRExecuteLigneFig(static_cast<std::int16_t>(n), "Objet libre A, param\xE8tres: 0, 0");
         }},
    };
    struct Pas {
        const char* quoi;
        std::function<void(std::int32_t n)> grandit;
        bool refuse = false;
    };
    const Pas pas[] = {
        {"undo", [](std::int32_t n) { commande(n, commandeAnnuler); }},
        {"an arrow key",
         [](std::int32_t n) {
             message(n, messageToucheBas, plat::VK_RIGHT);
             message(n, messageToucheHaut, plat::VK_RIGHT);
         },
         true},
    };
    const std::string raison = phraseDeNumero(base::phraseFigureTropGrande);
    for (const Route& r : routes) {
        for (const Pas& p : pas) {
            SCOPED_TRACE(std::string(r.quoi) + ", then " + p.quoi);
            const std::int32_t n = ouvreFigure({"A point libre", "Objet libre A, param\xE8tres: " + longues + ", " + longues,
                                                "Objet libre actif au clavier: A"});
            ASSERT_NE(n, 0);
            TfigureVarenda& f = figure(n);
            // A at 0, 0 would write exactly as much as a file may hold: its long places make it
            // too large, and the user was told so.
            const auto entier = [&] {
                std::string t;
                ecritTexteFigure(f, t, base::longueurTexteEditeur);
                return t;
            };
            remplit(n, base::longueurMaxTexteFigure + 2 * (longues.size() - 1));
            ASSERT_EQ(entier().size(), base::longueurMaxTexteFigure + 2 * (longues.size() - 1));
            ASSERT_TRUE(ecrit(n).empty());
            f.tropGrandeSignalee = 1;
            empileAnnulation(f, f);
            std::string court = entier();
            for (std::size_t i; (i = court.find(longues)) != std::string::npos;) court.replace(i, longues.size(), "0");

            boites.demandes.clear();
            r.rend(n, court);
            ASSERT_EQ(ecrit(n).size(), base::longueurMaxTexteFigure) << ::testing::PrintToString(textesBoites());
            boites.demandes.clear();
            const std::string avant = ecrit(n);
            p.grandit(n);
            ASSERT_EQ(boites.demandes.size(), 1u);
            if (p.refuse) {
                EXPECT_EQ(ecrit(n), avant);
                EXPECT_NE(boites.demandes[0].text.find("Structure satur"), std::string::npos) << boites.demandes[0].text;
            } else {
                EXPECT_TRUE(ecrit(n).empty());
                EXPECT_EQ(boites.demandes[0].text, raison);
            }
            VRdetruitFigureMeme(n);
        }
    }
}

// A language whose words are longer, under which the figure could no longer be saved, is refused
// and told each time. A value imported from another figure that the whole text has no room for
// is taken as undefined instead, with nothing told.
TEST_F(FigurePleine, ALanguageThatMakesTheFigureTooLargeIsToldOnceAnImportedValueIsTakenAsUndefined) {
    const auto dit = [&](const char* quoi, std::size_t boitesAttendues) {
        SCOPED_TRACE(quoi);
        EXPECT_EQ(boites.demandes.size(), boitesAttendues) << ::testing::PrintToString(textesBoites());
        // Told in the language now in use.
        for (const plat::MessageBoxRequest& b : boites.demandes) EXPECT_EQ(b.text, phraseDeNumero(base::phraseFigureTropGrande));
        boites.demandes.clear();
    };
    {
        SCOPED_TRACE("an imported value");
        const std::int32_t un = ouvreFigure({"a r\xE9""el libre", "Objet libre a, param\xE8tre: 1"});
        const std::int32_t deux =
            ouvreFigure({"a r\xE9""el libre", "Objet libre a, param\xE8tre: 1", "Importation active"});
        ASSERT_GT(deux, 0);
        // a = 1 fits, twelve more characters do not.
        remplit(deux, base::longueurMaxTexteFigure - 5);
        ASSERT_FALSE(ecrit(deux).empty());
        const auto importe = [&](double v, double tenue) {
            fixeReelObjet(figure(un), numeroObjetDesigne(figure(un), "a"), 1, v);
            exporteValeursPartagees(figure(un));
            VRimporteMouvement(deux);
            const int a = numeroObjetDesigne(figure(deux), "a");
            EXPECT_EQ(reelObjet1(figure(deux), a), tenue);
            EXPECT_EQ(figure(deux).objets[static_cast<std::size_t>(a)].nonValide, v == tenue ? 0 : 1);
            EXPECT_FALSE(ecrit(deux).empty());
        };
        boites.demandes.clear();
        importe(0.123456789012, 1);
        dit("no room", 0);
        importe(2, 2);
        dit("taken", 0);
        importe(0.345678901234, 2);
        dit("no room again", 0);
        VRdetruitFigureMeme(deux);
        VRdetruitFigureMeme(un);
    }
    {
        SCOPED_TRACE("German");
        std::vector<std::string> l;
        for (int k = 1; k <= 20; ++k) {
            l.push_back("P" + std::to_string(k) + " point libre");
            l.push_back("Objet libre P" + std::to_string(k) + ", param\xE8tres: 1, 1");
        }
        const std::int32_t n = ouvreFigure(l);
        ASSERT_GT(n, 0);
        const std::size_t francais = ecrit(n).size();
        VRappliqueLangue(3);
        const std::size_t allemand = ecrit(n).size();
        VRappliqueLangue(1);
        ASSERT_GT(allemand, francais + 2);
        remplit(n, base::longueurMaxTexteFigure - (allemand - francais) / 2);
        const std::string texte = ecrit(n);
        ASSERT_FALSE(texte.empty());
        // Refused each time it is asked, the figure and the language as they were.
        const auto refuse = [&](const char* quoi) {
            SCOPED_TRACE(quoi);
            boites.demandes.clear();
            VRappliqueLangue(3);
            EXPECT_EQ(tablePartagee()->langue, 1);
            EXPECT_EQ(ecrit(n), texte);
            ASSERT_EQ(boites.demandes.size(), 1u) << ::testing::PrintToString(textesBoites());
            EXPECT_NE(boites.demandes[0].text.find("Structure satur"), std::string::npos) << boites.demandes[0].text;
            boites.demandes.clear();
        };
        refuse("German");
        refuse("German again");
        VRappliqueLangue(1);
        dit("French", 0);
        VRdetruitFigureMeme(n);
    }
}

// Undo and redo stay possible into a state too large to be saved: told once, at the command.
TEST_F(FigurePleine, UndoAndRedoIntoAStateTooLargeAreTakenAndToldOnce) {
    const std::int32_t n = ouvreFigure({"x r\xE9""el libre", "Objet libre x, param\xE8tre: 0"});
    ASSERT_NE(n, 0);
    TfigureVarenda& f = figure(n);
    // Too large, as a drag leaves it, then made smaller.
    remplit(n, vktest::longueurFigurePleine + 100);
    ASSERT_TRUE(ecrit(n).empty());
    empileAnnulation(f, f);
    remplit(n, vktest::longueurFigurePleine - 100);
    const std::string petit = ecrit(n);
    ASSERT_FALSE(petit.empty());
    const std::string raison = phraseDeNumero(base::phraseFigureTropGrande);

    struct Pas {
        const char* quoi;
        std::uint16_t commande;
        bool tropGrande;
    };
    for (const Pas p : {Pas{"undo", commandeAnnuler, true}, Pas{"redo", commandeAnnulerAnnuler, false},
                        Pas{"undo again", commandeAnnuler, true}, Pas{"redo again", commandeAnnulerAnnuler, false}}) {
        SCOPED_TRACE(p.quoi);
        boites.demandes.clear();
        commande(n, p.commande);
        EXPECT_EQ(ecrit(n).empty(), p.tropGrande);
        if (p.tropGrande) {
            ASSERT_EQ(boites.demandes.size(), 1u);
            EXPECT_EQ(boites.demandes[0].text, raison);
        } else {
            EXPECT_TRUE(boites.demandes.empty()) << boites.demandes.front().text;
        }
    }
    EXPECT_EQ(f.annulationPossible, 1);
    VRdetruitFigureMeme(n);
}

}  // namespace
}  // namespace vr::test
