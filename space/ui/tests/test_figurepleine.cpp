// A space figure whose text nearly fills its block: every change the user or a host asks for (a
// menu command or its key, a tool window's Ok, the chooser's style, a host's value or line, a
// setting of the command dialog) after which the figure could no longer be saved is refused at
// once, the box shown over the figure as it was, the undo store as it was, and the same change
// is taken once the figure is smaller. Undo and redo into a state too large are taken and told.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/annulations.h"
#include "base/fichiers.h"
#include "base/textefigure.h"
#include "fenetres/filtremenus.h"
#include "platform/keys.h"
#include "platform/keystate.h"
#include "space/foundation/langues.h"
#include "space/foundation/phrases.h"
#include "space/model/annulation.h"
#include "space/model/commandedialogue.h"
#include "space/model/commandes.h"
#include "space/text/ecriture.h"
#include "space/text/sauvegarde.h"
#include "space/ui/eligibilite.h"
#include "space/ui/evenements.h"
#include "space/ui/executiontexte.h"
#include "space/ui/fenetrestyle.h"
#include "space/ui/filtremenus.h"
#include "space/ui/interfacehote.h"
#include "space/ui/menusfigure.h"
#include "space/ui/modeledialogue.h"
#include "space/ui/rappelsutiles.h"
#include "space/ui/tests/annexeessai.h"
#include "space/ui/tests/creationessai.h"
#include "space/ui/valeursfonction.h"
#include "testing/figuretropgrande.h"
#include "testing/fichiersessai.h"
#include "testing/substituts.h"

namespace kr::essai {
namespace {

class FigurePleineEspace : public CreationFigureEssai {
protected:
    vktest::BoitesNotees boitesPleine;
    std::vector<std::unique_ptr<plat::FunctionWindow>> fenetres_;

    void SetUp() override {
        CreationFigureEssai::SetUp();
        if (!plat::widgetApplication()) GTEST_SKIP() << "no widget application in this run";
        annexeAvant_ = videAnnexeEssaiKR();
        paletteAvant_ = crochetsPaletteStyle();
        commandesAvant_ = crochetsCommandes();
        table().rappelsPourDialogue = false;
        principale.setClientSize(800, 600);
        table().fenetrePrincipale = principale.handle();
        installeEvenements();
        installeEligibilite();
        installeMenus();
        installeFenetreStyle();
        installeRappelsUtiles();
        installeFiltreMenus();
        installeValeursFonction();
    }
    void TearDown() override {
        if (!plat::widgetApplication()) return CreationFigureEssai::TearDown();
        fermeFenetreAnnexe();
        fermeRappelsUtiles();
        plat::pumpUntilIdle();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        crochetsPaletteStyle() = paletteAvant_;
        crochetsCommandes() = commandesAvant_;
        CreationFigureEssai::TearDown();
        remetAnnexeEssaiKR(annexeAvant_);
    }

    // A figure of the main program read from these lines, made in its own window; or in a host's.
    std::int32_t ouvre(const std::vector<std::string>& lignes, bool hebergee = false) {
        std::string texte = creationEntete + "\r\n";
        for (const std::string& l : lignes) texte += cp(l) + "\r\n";
        texte += "Fin de la figure";
        fenetres_.push_back(std::make_unique<plat::FunctionWindow>(
            [](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }));
        fenetres_.back()->setClientSize(500, 400);
        const std::string fichier = fichierCreation("pleine" + std::to_string(fenetres_.size()) + ".k3w", texte);
        if (hebergee) return KRCreeFigEtRenvoieNumero(fenetres_.back()->handle(), fichier.c_str(), nullptr, nullptr);
        return creeFigureKRPourFenetreExterne(fenetres_.back()->handle(), fichier.c_str(), 0xFFFFFF);
    }
    static void ferme(std::int32_t n, bool hebergee) {
        if (hebergee) KRDetruitFigure(static_cast<std::int16_t>(n));
        else KRdetruitFigureMeme(n);
    }
    static TfigureKorimble& fig(std::int32_t n) { return *figureDeNumero(n); }
    static std::string ecritN(std::int32_t n) {
        std::string t;
        ecritTexteFigure(fig(n), t);
        return t;
    }
    // The comment that brings the figure's text to `taille` characters.
    static void remplit(std::int32_t n, std::size_t taille) {
        TfigureKorimble& f = fig(n);
        libereTexte(f.texteCommentaire);
        f.texteCommentaire = nouveauTexte("c");
        const std::size_t avecUn = ecritN(n).size();
        std::string commentaire;
        for (std::size_t k = 0; k < taille - avecUn + 1; ++k) commentaire += static_cast<char>('a' + k % 26);
        libereTexte(f.texteCommentaire);
        f.texteCommentaire = nouveauTexte(commentaire);
    }
    static void message(std::int32_t n, std::int32_t m, std::int32_t w) {
        TmessageFigure r{m, w, 0, 0};
        traiteMessageKRParNumero(n, &r);
    }
    static void commande(std::int32_t n, std::int32_t c) { message(n, messageFigureCommande, c); }

    // The chooser open on the figure: the row of the object chosen, then Ok.
    static void choisitEtConfirme(std::int32_t n, const char* nom) {
        fen::TFenRaPour* choix = rappelsUtilesOuverts();
        ASSERT_NE(choix, nullptr);
        const std::vector<std::uint8_t> o = choix->objetsDesLignes();
        const auto objet = static_cast<std::uint8_t>(numeroObjetDesigne(fig(n), cp(nom)));
        const auto ligne = std::find(o.begin(), o.end(), objet);
        ASSERT_NE(ligne, o.end()) << nom;
        choix->liste()->clearSelection();
        choix->liste()->choisit(static_cast<int>(ligne - o.begin()), true);
        choix->client()->findChild<QPushButton*>("BoutonOk")->click();
        plat::pumpUntilIdle();
    }
    static void styleParLeChoix(std::int32_t n) {
        afficheFenetreStyle(n);
        TFenetreStyleKR* palette = fenetreStyleOuverteKR();
        ASSERT_NE(palette, nullptr);
        palette->cliqueEn({4, 4});
        palette->boutonRappelClick();
        choisitEtConfirme(n, "A");
        fermeFenetreAnnexe();
        plat::pumpUntilIdle();
    }
    static void filtreOk(std::int32_t n) {
        afficheFiltreMenus(n);
        fen::TBoiteFiltreMenu* filtre = filtreMenusOuvertKR();
        ASSERT_NE(filtre, nullptr);
        auto* autorises = filtre->frame()->findChild<QListWidget*>("boiteListeAutorises");
        ASSERT_NE(autorises, nullptr);
        // The first command of the list forbidden.
        for (int i = 0; i < autorises->count(); ++i)
            if (autorises->item(i)->text().trimmed().size() > 3) {
                autorises->setCurrentRow(i);
                autorises->item(i)->setSelected(true);
                break;
            }
        filtre->frame()->findChild<QPushButton*>("BoutonInterdit")->click();
        filtre->frame()->findChild<QPushButton*>("BoutonOk")->click();
        plat::pumpUntilIdle();
    }
    static void fonctionParValeurs(std::int32_t n) {
        crochetsEvenements().afficheFenetreValFon(n);
        TFenetreValFonKR* w = fenetreValFonOuverteKR();
        ASSERT_NE(w, nullptr);
        w->editNom()->setText("g");
        for (const char* paire : {"1 2", "3 5", "4 7"}) {
            w->editAnteIm()->setText(paire);
            w->touche(w->editAnteIm(), plat::VK_RETURN);
        }
        w->client()->findChild<QPushButton*>("BoutonOk")->click();
        plat::pumpUntilIdle();
    }

    plat::FunctionWindow principale{
        [](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }};

private:
    AnnexeEssaiKR annexeAvant_;
    CrochetsPaletteStyle paletteAvant_;
    CrochetsCommandes commandesAvant_;
};

// Each road from a full figure: refused at once, told over the figure as it was, the undo store
// as it was (a pending redo step kept; with all 30 steps taken, none lost and none added, each
// bringing back its state); then taken once the figure is smaller.
TEST_F(FigurePleineEspace, AChangeAfterWhichTheFigureCouldNotBeSavedIsRefusedAtOnce) {
    struct Cas {
        const char* quoi;
        std::function<void(std::int32_t n)> change;
        bool hebergee = false;  // in a host's window
    };
    const Cas cas[] = {
        {"menu 80", [](std::int32_t n) { commande(n, commandeNomsDesPoints); }},
        {"Shift+N",
         [](std::int32_t n) {
             plat::setAsyncKeyState(plat::VK_SHIFT, true);
             message(n, messageFigureCaractere, 'N');
             plat::setAsyncKeyState(plat::VK_SHIFT, false);
         }},
        {"menu 112", [](std::int32_t n) { commande(n, commandeImporter); }},
        {"menu 178", [](std::int32_t n) { commande(n, commandeRepereRxyz); }},
        {"menu 183", [](std::int32_t n) { commande(n, commandeFilDeFer); }},
        {"menu 193", [](std::int32_t n) { commande(n, commandeProjectionOblique); }},
        {"menu 215", [](std::int32_t n) { commande(n, commandePointillesCaches); }},
        {"protect by the chooser's Ok",
         [](std::int32_t n) {
             commande(n, commandeProteger);
             choisitEtConfirme(n, "A");
         }},
        {"the chooser's style", [](std::int32_t n) { styleParLeChoix(n); }},
        {"the menu filter's Ok", [](std::int32_t n) { filtreOk(n); }},
        {"function by values' Ok", [](std::int32_t n) { fonctionParValeurs(n); }},
        {"KRAffecteScalaire",
         [](std::int32_t n) { KRAffecteScalaire(static_cast<std::int16_t>(n), "q", 0.123456789123); }, true},
        {"copy settings in the dialog",
         [](std::int32_t n) {
             TfigureKorimble& f = fig(n);
             libereModeleDialogue(f);
             f.modeleDialogue = new TmodeleDialogue();
             f.commandeDialogue = commandeDialogueReglagesCopie;
             f.modeleDialogue->marqueGroupe = '-';
             f.modeleDialogue->nombreChamps = 1;
             f.modeleDialogue->champs[1].texteChamp.affecte("50");
             f.modeleDialogue->champs[1].longueurMax = 80;
             executeCommandeDialogue(f);
             libereModeleDialogue(f);
         }},
        {"a line that adds an object",
         [](std::int32_t n) { KRExecuteLigneFig(static_cast<std::int16_t>(n), "s r\xE9""el libre"); }},
    };
    const std::filesystem::path dossier = vktest::dossierEssaiNeuf("kr_pleine_");
    std::filesystem::create_directories(dossier);
    for (const Cas& c : cas) {
        for (const bool magasinPlein : {false, true}) {
            SCOPED_TRACE(std::string(c.quoi) + (magasinPlein ? ", the undo store full" : ", a redo step pending"));
            const std::int32_t n = ouvre({"m entier libre de [0,10]", "Objet libre m, paramètre: 4", "q réel libre",
                                          "Objet libre q, paramètre: 1", "A point libre dans l'espace"},
                                         c.hebergee);
            ASSERT_GT(n, 0);
            TfigureKorimble& f = fig(n);
            std::vector<std::string> etats;
            if (magasinPlein) {
                for (int k = 1; k <= base::capacitePileAnnulations + 1; ++k) {
                    etats.push_back(ecritN(n));
                    empileAnnulation(f, f);
                    KRExecuteLigneFig(static_cast<std::int16_t>(n), cp("Objet libre q, paramètre: " + std::to_string(k)).c_str());
                }
                // The store is full: the figure keeps as many of its newest as it owns.
                EXPECT_GT(nbAnnulations(&f), base::capacitePileAnnulations / 2);
                etats.erase(etats.begin(), etats.end() - nbAnnulations(&f));
            } else {
                KRExecuteLigneFig(static_cast<std::int16_t>(n), "y r\xE9""el libre");
                empileAnnulation(f, f);
                empileAnnulation(f, f);
                ASSERT_TRUE(annule(f));
                ASSERT_EQ(f.retablissementPossible, 1);
            }
            remplit(n, vktest::longueurFigurePleine);
            const std::string plein = ecritN(n);
            ASSERT_EQ(plein.size(), vktest::longueurFigurePleine);
            const int annulations = nbAnnulations(&f);
            const std::uint8_t retablissement = f.retablissementPossible;

            boitesPleine.demandes.clear();
            std::vector<std::string> sousLaBoite;
            boitesPleine.pendant = [&](const plat::MessageBoxRequest&) { sousLaBoite.push_back(ecritN(n)); };
            c.change(n);
            boitesPleine.pendant = nullptr;
            EXPECT_EQ(ecritN(n), plein);
            EXPECT_FALSE(boitesPleine.demandes.empty());
            // The box stands over the figure as it was.
            if (!boitesPleine.demandes.empty()) {
                EXPECT_EQ(boitesPleine.demandes.front().text, phraseDeNumero(erreurStructureSaturee));
            }
            for (const std::string& t : sousLaBoite) EXPECT_EQ(t, plein);
            EXPECT_EQ(nbAnnulations(&f), annulations);
            EXPECT_EQ(f.annulationPossible, 1);
            EXPECT_EQ(f.retablissementPossible, retablissement);
            EXPECT_EQ(KRsauveFigure(n, vktest::nomInterne(dossier / "pleine.k3w").c_str()), 0);
            if (magasinPlein) {
                // Walked back step by step, each brings back its state and the first is there.
                for (auto etat = etats.rbegin(); etat != etats.rend(); ++etat) {
                    if (!annule(f)) {
                        ADD_FAILURE() << "no undo step left before " << etats.rend() - etat;
                        break;
                    }
                    EXPECT_EQ(ecritN(n), *etat) << etats.rend() - etat;
                }
                EXPECT_FALSE(annule(f));
                ferme(n, c.hebergee);
                continue;
            }

            // Smaller, the figure takes the same change, saves it and reopens with it.
            remplit(n, vktest::longueurFigurePleine - 2000);
            const std::string avant = ecritN(n);
            boitesPleine.demandes.clear();
            c.change(n);
            const std::string apres = ecritN(n);
            EXPECT_TRUE(boitesPleine.demandes.empty()) << boitesPleine.demandes.front().text;
            EXPECT_GT(apres.size(), avant.size() + base::longueurMaxTexteFigure - vktest::longueurFigurePleine);
            ASSERT_EQ(KRsauveFigure(n, vktest::nomInterne(dossier / "reduite.k3w").c_str()), 0);
            FigureNeuve relue;
            ASSERT_EQ(litTexteFigure(*relue, vktest::contenuFichierEssai(dossier / "reduite.k3w"), 1), 0);
            EXPECT_EQ(ecrit(*relue), apres);
            ferme(n, c.hebergee);
        }
    }
    std::filesystem::remove_all(dossier);
}

// Made saveable again by a host's whole text (the road of the figure-text editor's Exécuter
// too) or a host's line, the figure is told once the next time an undo makes it too large; a
// language whose words are longer, under which it could no longer be saved, is refused and told
// each time.
TEST_F(FigurePleineEspace, MadeSaveableByAnyRoadTheNextGrowthIsToldOnce) {
    const std::string longues = "0.12345678901";
    const std::string raison = phraseDeNumero(base::phraseFigureTropGrande);
    struct Route {
        const char* quoi;
        std::function<void(std::int32_t n, const std::string& court)> rend;
    };
    const Route routes[] = {
        {"a host's whole text",
         [](std::int32_t n, const std::string& court) { KRExecuterTexte(static_cast<std::int16_t>(n), court.c_str()); }},
        {"a host's line",
         [](std::int32_t n, const std::string&) {
             KRExecuteLigneFig(static_cast<std::int16_t>(n), cp("Objet libre q, paramètre: 0").c_str());
         }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.quoi);
        const std::int32_t n = ouvre({"q réel libre", "Objet libre q, paramètre: " + longues});
        ASSERT_GT(n, 0);
        TfigureKorimble& f = fig(n);
        const auto entier = [&] {
            std::string t;
            ecritTexteFigure(f, t, sectionsSeparees, base::longueurTexteEditeur);
            return t;
        };
        // q at 0 would write exactly as much as a file may hold: its long value makes it too
        // large, and the user was told so.
        remplit(n, base::longueurMaxTexteFigure + longues.size() - 1);
        ASSERT_EQ(entier().size(), base::longueurMaxTexteFigure + longues.size() - 1);
        ASSERT_TRUE(ecritN(n).empty());
        f.tropGrandeSignalee = 1;
        empileAnnulation(f, f);
        std::string court = entier();
        for (std::size_t i; (i = court.find(longues)) != std::string::npos;) court.replace(i, longues.size(), "0");
        boitesPleine.demandes.clear();
        r.rend(n, court);
        ASSERT_EQ(ecritN(n).size(), base::longueurMaxTexteFigure);
        boitesPleine.demandes.clear();
        commande(n, commandeAnnuler);
        EXPECT_TRUE(ecritN(n).empty());
        ASSERT_EQ(boitesPleine.demandes.size(), 1u);
        EXPECT_EQ(boitesPleine.demandes[0].text, raison);
        KRdetruitFigureMeme(n);
    }

    SCOPED_TRACE("German");
    std::vector<std::string> l;
    for (int k = 1; k <= 20; ++k) {
        l.push_back("P" + std::to_string(k) + " point libre dans l'espace");
        l.push_back("Objet libre P" + std::to_string(k) + ", paramètres: 1, 1, 1");
    }
    const std::int32_t n = ouvre(l);
    ASSERT_GT(n, 0);
    const std::size_t francais = ecritN(n).size();
    KRappliqueLangue(3);
    const std::size_t allemand = ecritN(n).size();
    KRappliqueLangue(1);
    ASSERT_GT(allemand, francais + 2);
    remplit(n, base::longueurMaxTexteFigure - (allemand - francais) / 2);
    ASSERT_FALSE(ecritN(n).empty());
    const std::string texte = ecritN(n);
    // Refused each time it is asked, the figure and the language as they were.
    const auto refuse = [&](const char* quoi) {
        SCOPED_TRACE(quoi);
        boitesPleine.demandes.clear();
        KRappliqueLangue(3);
        EXPECT_EQ(VRTableDesVariablesPartagees()->langue, 1);
        EXPECT_EQ(ecritN(n), texte);
        ASSERT_EQ(boitesPleine.demandes.size(), 1u);
        EXPECT_EQ(boitesPleine.demandes[0].text, phraseDeNumero(erreurStructureSaturee));
    };
    refuse("German");
    refuse("German again");
    KRappliqueLangue(1);
    KRdetruitFigureMeme(n);
}

// Undo and redo stay possible into a state too large to be saved: told once, at the command.
TEST_F(FigurePleineEspace, UndoAndRedoIntoAStateTooLargeAreTakenAndToldOnce) {
    const std::int32_t n = ouvre({"q réel libre", "Objet libre q, paramètre: 1"});
    ASSERT_GT(n, 0);
    TfigureKorimble& f = fig(n);
    // Too large, as a drag leaves it, then made smaller.
    remplit(n, vktest::longueurFigurePleine + 100);
    ASSERT_TRUE(ecritN(n).empty());
    empileAnnulation(f, f);
    remplit(n, vktest::longueurFigurePleine - 100);
    ASSERT_FALSE(ecritN(n).empty());
    const std::string raison = phraseDeNumero(base::phraseFigureTropGrande);
    struct Pas {
        const char* quoi;
        std::uint16_t commande;
        bool tropGrande;
    };
    for (const Pas p : {Pas{"undo", commandeAnnuler, true}, Pas{"redo", commandeAnnulerAnnuler, false},
                        Pas{"undo again", commandeAnnuler, true}, Pas{"redo again", commandeAnnulerAnnuler, false}}) {
        SCOPED_TRACE(p.quoi);
        boitesPleine.demandes.clear();
        commande(n, p.commande);
        EXPECT_EQ(ecritN(n).empty(), p.tropGrande);
        if (p.tropGrande) {
            ASSERT_EQ(boitesPleine.demandes.size(), 1u);
            EXPECT_EQ(boitesPleine.demandes[0].text, raison);
        } else {
            EXPECT_TRUE(boitesPleine.demandes.empty()) << boitesPleine.demandes.front().text;
        }
    }
    EXPECT_EQ(f.annulationPossible, 1);
    KRdetruitFigureMeme(n);
}

}  // namespace
}  // namespace kr::essai
