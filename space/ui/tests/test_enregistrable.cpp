// A space figure that a drag, a key or its opening leaves too large to be saved:
// the user is told when it happens, once; a save says why and leaves the file alone; made
// smaller, the figure saves and reads back whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "base/fichiers.h"
#include "base/gardes.h"
#include "base/textesbase.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/memory.h"
#include "platform/keystate.h"
#include "space/foundation/langues.h"
#include "space/foundation/phrases.h"
#include "space/model/formules.h"
#include "space/model/nouvellefigure.h"
#include "space/text/crochetsinterface.h"
#include "space/text/ecriture.h"
#include "space/text/sauvegarde.h"
#include "space/ui/evenements.h"
#include "space/model/commandes.h"
#include "space/solids/dessinecran.h"
#include "space/ui/executiontexte.h"
#include "space/ui/interfacehote.h"
#include "space/model/moteur.h"
#include "space/ui/pilotage.h"
#include "space/ui/souris.h"
#include "space/ui/tests/creationessai.h"
#include "testing/fichiersessai.h"
#include "testing/figuretropgrande.h"
#include "testing/retablissement.h"
#include "testing/languesfigures.h"
#include "testing/valeursdehors.h"

extern "C" void VRappliqueLangue(TcodeLangue langue);
extern "C" void VRKRChangeLangue(const char* nom);
extern "C" void installeLangueProvisoire(TcodeLangue langue);
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {
namespace {


class FigureTropGrandeEspace : public essai::CreationFigureEssai, protected vktest::DialoguesFichiersNotes {
protected:
    base::ValeurPendant<base::FonctionPhrase> phrasesBase{base::phraseDeNumeroBase, phraseDeNumero};
    std::filesystem::path dossier;

    void SetUp() override {
        CreationFigureEssai::SetUp();
        interfaceAvant_ = crochetsInterface();
        plat::releaseAllKeys();
        touchesTenues() = {};
        installeEvenements();
        installePilotage();
        installeSouris();
        dossier = vktest::dossierEssaiNeuf("kr-enregistrable-");
        std::filesystem::create_directories(dossier);
    }
    void TearDown() override {
        for (int n = 1; n <= nombreFiguresOuvertes; ++n) KRdetruitFigureMeme(n);
        crochetsInterface() = interfaceAvant_;
        plat::releaseAllKeys();
        touchesTenues() = {};
        std::filesystem::remove_all(dossier);
        CreationFigureEssai::TearDown();
    }

    TfigureKorimble& figure(std::int32_t n) { return *figureDeNumero(n); }
    // With changements, those are checked on the figure in place of the values.
    // With colle, x is instead the abscissa of a free point P at (1, 0, 0) stuck to C = (w, 0, 0)
    // that a clock's tick recomputes, and the road is that tick; with propre, that check is made
    // on the figure in place of the tables.
    void verifieValeursEspace(const std::vector<std::string>& autres, const std::vector<vktest::ValeurDuDehors>& valeurs,
                              const std::vector<vktest::ChangementEcrit>& changements = {}, bool colle = false,
                              const std::function<void(const vktest::BibliothequeValeurs&)>& propre = {});
    static std::vector<std::string> dependantsDeX() {
        return {"c = x*x", "d = -c", "m réel libre de [0,c]", "Objet libre m, paramètre: 0.5",
                "n réel libre de [d,c]", "Objet libre n, paramètre: 0.5",
                "Q point de coordonnées (x,c,0) dans le repère Rxyz"};
    }
    std::int32_t ouvre(const std::string& chemin) {
        return creeFigureKRPourFenetreExterne(fenetre.handle(), chemin.c_str(), 0xFFFFFF);
    }
    std::string ecrit(std::int32_t n) {
        std::string t;
        ecritTexteFigure(figure(n), t);
        return t;
    }
    static void message(std::int32_t n, std::int32_t m, std::int32_t w, std::int32_t l = 0) {
        TmessageFigure r{m, w, l, 0};
        traiteMessageKRParNumero(n, &r);
    }
    static std::int32_t pixel(std::int32_t x, std::int32_t y) {
        return static_cast<std::int32_t>((static_cast<std::uint32_t>(y) & 0xFFFF) << 16 | (x & 0xFFFF));
    }
    // The view turned by the right button: pressed, moved, released.
    static void tourne(std::int32_t n, std::int32_t dx) {
        message(n, messageFigureDroitBas, 0, pixel(200, 120));
        message(n, messageFigureSouris, 0, pixel(200 + dx, 131));
        message(n, messageFigureDroitHaut, 0, pixel(200 + dx, 131));
    }
    // Shift and the down arrow, pressed and released: the view turned by its step.
    static void fleche(std::int32_t n) {
        plat::setAsyncKeyState(plat::VK_SHIFT, true);
        message(n, messageFigureToucheBas, plat::VK_SHIFT);
        message(n, messageFigureToucheBas, plat::VK_DOWN);
        message(n, messageFigureToucheHaut, plat::VK_DOWN);
        plat::setAsyncKeyState(plat::VK_SHIFT, false);
        message(n, messageFigureToucheHaut, plat::VK_SHIFT);
    }
    // The repetition R started by its key and run to its end, tick by tick.
    void anime(std::int32_t n) {
        message(n, messageFigureCaractere, 'r');
        const int r = numeroObjetDesigne(figure(n), "R");
        for (int k = 0; k < 5 && figure(n).repetitionsEnMarche; ++k) message(n, messageFigureMinuterie, r);
        ASSERT_EQ(figure(n).repetitionsEnMarche, 0);
    }

    // A figure file whose figure writes exactly `taille` characters: its comment fills the rest.
    std::filesystem::path fichierPlein(const std::vector<std::string>& lignes, std::size_t taille) {
        std::string texte = cp(essai::creationEntete) + "\r\n";
        for (const std::string& l : lignes) texte += cp(l) + "\r\n";
        const std::int32_t n = ouvre(fichierCreation("source.k3w", texte + "Fin de la figure"));
        EXPECT_GT(n, 0);
        // Turned by the keyboard, the view's angles take more digits.
        figure(n).pasRotationClavier = 7.123456;
        EXPECT_EQ(vktest::remplitJusqua(taille,
                                        [&](const std::string& c) {
                                            libereTexte(figure(n).texteCommentaire);
                                            figure(n).texteCommentaire = nouveauTexte(c);
                                            return ecrit(n).size();
                                        }),
                  taille);
        const std::string chemin = vktest::nomInterne(dossier / "pleine.k3w");
        EXPECT_EQ(KRsauveFigure(n, chemin.c_str()), 0);
        KRdetruitFigureMeme(n);
        EXPECT_EQ(vktest::contenuFichierEssai(dossier / "pleine.k3w").size(), taille);
        return dossier / "pleine.k3w";
    }

    // A redo pending: a whole text that adds C, undone; the figure marked unmodified.
    void retablissementEnAttente(std::int32_t n) {
        std::string t = ecrit(n);
        t.insert(t.find("Fin de la figure"), cp("C point libre dans l'espace\r\n"));
        KRExecuterTexte(static_cast<std::int16_t>(n), t.c_str());
        message(n, messageFigureCommande, commandeAnnuler);
        figure(n).figureModifiee = 0;
    }
    // The text read into a figure of its own and written again; empty when refused.
    std::string relu(const std::string& texte) {
        const std::int32_t m = ouvre(fichierCreation("relue.k3w", texte));
        if (m <= 0) return std::string();
        const std::string t = ecrit(m);
        KRdetruitFigureMeme(m);
        return t;
    }

private:
    CrochetsInterface interfaceAvant_;
};

// Each road from a figure that could be saved, or from a file that cannot.
TEST_F(FigureTropGrandeEspace, EachRoadIsToldOnceAndTheSaveLeavesTheFile) {
    const std::filesystem::path plein = fichierPlein(
        {"Rotations de Rxyz: verticale: -20 horizontale: 25 frontale: 0", essai::creationPoint,
         "Objet libre A, paramètres: 0, 0, 0", "x réel libre", "Objet libre x, paramètre: 0",
         "V (touche v) valeur(s) de x+1/3 affectée(s) à x", "R (touche r) répéter 5 fois: V (délai 100 ms)",
         "Z point libre dans l'espace", "Objet libre Z, paramètres: 1, 1, 1"},
        vktest::longueurFigurePleine);
    const vktest::GesteFigure supprimeZ = [](std::int32_t n) {
        KRExecuteLigneFig(static_cast<std::int16_t>(n), "Supprimer Z");
    };
    const std::vector<vktest::RouteTropGrande> routes = {
        {"a drag", plein, false, [](std::int32_t n) { tourne(n, 37); }, [](std::int32_t n) { tourne(n, -23); },
         supprimeZ},
        {"a key", plein, false, fleche, fleche, supprimeZ},
        // Free points written back with their parameters, and a long comment: 63,000 characters.
        {"an opening", vktest::figureEssai("non-enregistrables/points-sans-parametres.k3w"), true,
         [](std::int32_t) {}, [](std::int32_t n) { tourne(n, 17); },
         [](std::int32_t n) {
             for (int k = 1; k <= 150; ++k)
                 KRExecuteLigneFig(static_cast<std::int16_t>(n), ("Supprimer P" + std::to_string(k)).c_str());
         }},
    };
    const vktest::BibliothequeTropGrande<TfigureKorimble> bibliotheque{
        [&](const std::string& chemin) { return ouvre(chemin); },
        KRdetruitFigureMeme,
        KRsauveFigure,
        KRsauveFigureSous,
        [&](std::int32_t n) -> TfigureKorimble& { return figure(n); },
        [&](std::int32_t n) { return ecrit(n); },
        texteFigureEcrivible,
        phraseDeNumero};
    vktest::verifieRoutesTropGrande(bibliotheque, routes, dossier / "copie.k3w", boites, dialogues);
    // An animation is refused at the tick that would make it so: the figure stays as it was, its
    // repetition stops, and "Structure saturée" is told once.
    boites.demandes.clear();
    const std::int32_t n = ouvre(vktest::nomInterne(plein));
    ASSERT_GT(n, 0);
    const auto texte = [&](std::int32_t k) {
        std::string t;
        ecritTexteFigure(figure(k), t);
        return t;
    };
    const std::string avant = texte(n);
    ASSERT_FALSE(avant.empty());
    anime(n);
    EXPECT_EQ(texte(n), avant);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_NE(boites.demandes[0].text.find("Structure satur"), std::string::npos) << boites.demandes[0].text;
}

// Undo, then a change by any road: redo would lose it, and brings nothing back; reads between
// the undo and the redo leave it possible.
TEST_F(FigureTropGrandeEspace, RedoAfterAChangeMadeSinceTheUndoDoesNothing) {
    const auto n16 = [](std::int32_t n) { return static_cast<std::int16_t>(n); };
    // A stands apart from P, so that a drag grabs A and moves it.
    const std::string texte = cp(essai::creationEntete + "\r\n" + essai::creationPoint +
                                 "\r\nObjet libre A, paramètres: 1, 1, 1\r\n"
                                 // P is stuck to M, which moves with the time: a timer's step moves P, a change.
                                 "M point de coordonnées (time,0,0) dans le repère Rxyz\r\n"
                                 "P point libre dans l'espace\r\nObjet libre P, paramètres: 0, 0, 0\r\n"
                                 "Le point P doit coller au point M\r\n"
                                 "Objet libre actif au clavier: A\r\nFin de la figure");
    const vktest::BibliothequeRetablissement b{
        [&] { return ouvre(fichierCreation("apres-annulation.k3w", texte)); },
        [&](std::int32_t n) {
            std::string t = ecrit(n);
            t.insert(t.find("Fin de la figure"), cp("B point libre dans l'espace\r\n   Objet libre B, paramètres: 1, 1, 1\r\n"));
            KRExecuterTexte(n16(n), t.c_str());
        },
        [](std::int32_t n) { message(n, messageFigureCommande, commandeAnnuler); },
        [](std::int32_t n) { message(n, messageFigureCommande, commandeAnnulerAnnuler); },
        [&](std::int32_t n) {
            KRObjetValide(n16(n), "A");
            KRValeurScalaireDouble(n16(n), "A");
            plat::globalFree(KRNomLibreActif(n16(n)));
            plat::globalFree(KRDernierLibreBouge(n16(n)));
            ecrit(n);
        },
        [&](std::int32_t n) { return ecrit(n); },
        [](std::int32_t n) { KRdetruitFigureMeme(n); }};
    const std::vector<vktest::RouteApresAnnulation> routes = {
        {"a host line", [&](std::int32_t n) { KRExecuteLigneFig(n16(n), "C point libre dans l'espace"); }},
        {"a host's placement line",
         [&](std::int32_t n) { KRExecuteLigneFig(n16(n), cp("Objet libre A, paramètres: 2, 1, 0").c_str()); }},
        {"a line typed in the direct execution box",
         [](std::int32_t n) {
             const plat::InputBoxResponder avant = plat::setInputBoxResponder(
                 [](const plat::InputBoxRequest&) { return std::optional<std::string>("C point libre dans l'espace"); });
             base::gardeEntree([&] { boiteExecutionDirecte(n); });
             plat::setInputBoxResponder(avant);
         }},
        {"a mouse drag of A",
         [&](std::int32_t n) {
             const TdessinObjet* d = dessinObjet(figure(n), numeroObjetDesigne(figure(n), "A"));
             ASSERT_NE(d, nullptr);
             // Copied: the press redraws the figure, and its screen records with it.
             const std::int32_t x = commeDessin<TdessinPoint>(*d).x, y = commeDessin<TdessinPoint>(*d).y;
             message(n, messageFigureGaucheBas, 0, pixel(x, y));
             message(n, messageFigureSouris, 0, pixel(x + 20, y + 15));
             message(n, messageFigureGaucheHaut, 0, pixel(x + 20, y + 15));
         }},
        {"a mouse drag turning the view", [](std::int32_t n) { tourne(n, 37); }, true},
        {"a piloting key",
         [](std::int32_t n) {
             message(n, messageFigureToucheBas, plat::VK_RIGHT);
             message(n, messageFigureToucheHaut, plat::VK_RIGHT);
         }},
        {"a key turning the view", fleche, true},
        {"a key turning the view, then A moved by a piloting key",
         [&](std::int32_t n) {
             fleche(n);
             message(n, messageFigureToucheBas, plat::VK_RIGHT);
             message(n, messageFigureToucheHaut, plat::VK_RIGHT);
         }},
        {"a timer's step", [](std::int32_t n) { message(n, messageFigureMinuterie, minuterieTemps); }},
    };
    vktest::verifieRetablissementApresChangement(b, routes);
}

// A number from outside the reader, by each road into a figure: a host's value, a command object
// by its name, its key or a repetition's ticks (its value w set to the number), a peer's shared
// value. The figure keeps
// only what its text writes back; one it cannot write is refused, a peer's taken as undefined.
// Every value by every road into the figure of the value tables: a free real x at 1 with the
// objects `autres` built on it, a command V that assigns w to x, a repetition R of V, and the
// import of shared values on.
void FigureTropGrandeEspace::verifieValeursEspace(const std::vector<std::string>& autres,
                                                  const std::vector<vktest::ValeurDuDehors>& valeurs,
                                                  const std::vector<vktest::ChangementEcrit>& changements, bool colle,
                                                  const std::function<void(const vktest::BibliothequeValeurs&)>& propre) {
    const auto n16 = [](std::int32_t n) { return static_cast<std::int16_t>(n); };
    plat::FunctionWindow autre{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }};
    autre.setClientSize(400, 300);
    const auto fichier = [&](const std::string& nom, const std::vector<std::string>& l) {
        std::string t = cp(essai::creationEntete) + "\r\n";
        for (const std::string& x : l) t += cp(x) + "\r\n";
        return fichierCreation(nom, t + "Fin de la figure");
    };
    std::vector<std::string> lignes = {"y réel libre", "Objet libre y, paramètre: 1", "w = 2*y", "x réel libre",
                                       "Objet libre x, paramètre: 1"};
    if (colle)
        lignes = {"y réel libre", "Objet libre y, paramètre: 0.5", "w = 2*y",
                  "C point de coordonnées (w,0*time,0) dans le repère Rxyz", "P point libre dans l'espace",
                  "Objet libre P, paramètres: 1, 0, 0", "Le point P doit coller au point C",
                  "x abscisse du point P (repère Rxyz)"};
    lignes.insert(lignes.end(), autres.begin(), autres.end());
    if (!colle)
        lignes.insert(lignes.end(), {"V (touche v) valeur(s) de w affectée(s) à x",
                                     "R (touche r) répéter 2 fois: V (délai 100 ms)"});
    lignes.push_back("Importation active");
    const std::string importatrice = fichier("importatrice.k3w", lignes);
    const std::string pair = fichier("pair.k3w", {"z réel libre", "Objet libre z, paramètre: 1", "x = 2*z"});
    const vktest::BibliothequeValeurs b{
        [&] {
            // A host's figure: the entry points act on those alone.
            const std::int32_t n = KRCreeFigEtRenvoieNumero(autre.handle(), importatrice.c_str(), nullptr, nullptr);
            if (n <= 0) return n;
            retablissementEnAttente(n);
            return n;
        },
        [&](std::int32_t n) { return ecrit(n); },
        [&](const std::string& texte) { return relu(texte); },
        [&](std::int32_t n) {
            const TfigureKorimble& f = figure(n);
            const int x = numeroObjetDesigne(f, "x");
            return vktest::EtatValeur{base::revision(f), f.figureModifiee != 0, f.retablissementPossible != 0,
                                      reelObjet1(f, x), objetNumero(f, x).objetInvalide != 0};
        },
        [&] {
            std::vector<std::string> t;
            for (const plat::MessageBoxRequest& r : boites.demandes) t.push_back(r.text);
            return t;
        },
        [&] { boites.demandes.clear(); },
        [&](std::int32_t n) { KRDetruitFigure(n16(n)); }};
    const auto commandeAvec = [&](std::function<void(std::int32_t)> execute) {
        return [this, execute](std::int32_t n, double v) {
            reelNumero(figure(n), objetNumero(figure(n), numeroObjetDesigne(figure(n), "w")).premierReel) = v;
            execute(n);
        };
    };
    const std::vector<vktest::RouteValeur> routes = {
        {"KRAffecteScalaire", [&](std::int32_t n, double v) { KRAffecteScalaire(n16(n), "x", v); }},
        {"KRExecuteCommande", commandeAvec([&](std::int32_t n) { KRExecuteCommande(n16(n), "V"); })},
        {"the command's key", commandeAvec([&](std::int32_t n) { message(n, messageFigureCaractere, 'v'); })},
        // Run by a clock's ticks, each checked as a request.
        {"a repetition's ticks", commandeAvec([&](std::int32_t n) {
             message(n, messageFigureCaractere, 'r');
             ASSERT_TRUE(figure(n).repetitionsEnMarche);
             const int r = numeroObjetDesigne(figure(n), "R");
             for (int k = 0; k < 5 && figure(n).repetitionsEnMarche; ++k) message(n, messageFigureMinuterie, r);
             ASSERT_FALSE(figure(n).repetitionsEnMarche);
         })},
        {"a peer's shared value",
         [&](std::int32_t n, double v) {
             const std::int32_t p = ouvre(pair);
             ASSERT_GT(p, 0);
             TfigureKorimble& g = figure(p);
             reelNumero(g, objetNumero(g, numeroObjetDesigne(g, "x")).premierReel) = v;
             exporteValeursPartagees(g);
             KRimporteMouvement(n);
             KRdetruitFigureMeme(p);
         },
         true},
    };
    // P joins C, gone to the value (w set to it), on a clock's tick.
    const std::vector<vktest::RouteValeur> routesColle = {
        {"a clock's tick", [&](std::int32_t n, double v) {
             reelNumero(figure(n), objetNumero(figure(n), numeroObjetDesigne(figure(n), "w")).premierReel) = v;
             message(n, messageFigureMinuterie, minuterieTemps);
         }}};
    if (propre) propre(b);
    else if (!changements.empty()) vktest::verifieMarqueSuitLeTexte(b, changements);
    else vktest::verifieValeurs(b, colle ? routesColle : routes, valeurs);
}

TEST_F(FigureTropGrandeEspace, EveryValueFromOutsideTheReaderIsOneTheTextWritesBack) {
    verifieValeursEspace({"b = 2*x"}, vktest::valeursDuDehors());
}

// The same roads, with objects built on x that grow faster than it: what its value moves must
// still be written. A value whose square a free real's line cannot hold is refused (a peer's
// taken as undefined), though x's own line holds it.
TEST_F(FigureTropGrandeEspace, AValueWhoseDependantsTheTextCouldNotWriteIsRefused) {
    verifieValeursEspace({"c = x*x", "d = -c", "m réel libre de [0,c]", "Objet libre m, paramètre: 0.5",
                          "n réel libre de [d,c]", "Objet libre n, paramètre: 0.5",
                          "P point de coordonnées (x,c,0) dans le repère Rxyz"},
                         vktest::valeursDependantes());
}

// A point stuck to another joins it on a clock's tick only where the figure can still be saved
// with what the join moves: the same objects built on its abscissa.
TEST_F(FigureTropGrandeEspace, AJoinWhoseDependantsTheTextCouldNotWriteIsRefused) {
    verifieValeursEspace(dependantsDeX(), vktest::valeursDependantes(), {}, true);
}

// A key step of P, stuck to C gone to w: P leaves C and comes back onto it, and what that moves is
// written, or the step is refused as a request is, the figure left as it was and told once.
TEST_F(FigureTropGrandeEspace, AKeyStepWhoseJoinTheTextCouldNotWriteIsRefused) {
    verifieValeursEspace(dependantsDeX(), {}, {}, true, [&](const vktest::BibliothequeValeurs& b) {
        for (const auto& [w, rejoint] : {std::pair{1e100, true}, std::pair{1e150, false}}) {
            SCOPED_TRACE(w);
            const std::int32_t n = b.ouvre();
            ASSERT_GT(n, 0);
            TfigureKorimble& f = figure(n);
            choisitObjetPilote(f, numeroObjetDesigne(f, "P"));
            const std::string avant = b.ecrit(n);
            ASSERT_FALSE(avant.empty());
            const vktest::EtatValeur etat = b.etat(n);
            reelNumero(f, objetNumero(f, numeroObjetDesigne(f, "w")).premierReel) = w;
            recalculeObjet(f, numeroObjetDesigne(f, "C"));
            b.effaceBoites();
            message(n, messageFigureToucheBas, plat::VK_UP);
            message(n, messageFigureToucheHaut, plat::VK_UP);
            const std::string texte = b.ecrit(n);
            ASSERT_FALSE(texte.empty()) << "the figure can no longer be saved";
            EXPECT_EQ(b.relit(texte), texte);
            const vktest::EtatValeur apres = b.etat(n);
            if (rejoint) {
                EXPECT_EQ(apres.valeur, w);
                EXPECT_TRUE(b.boites().empty());
            } else {
                EXPECT_EQ(texte, avant);
                EXPECT_EQ(apres.revision, etat.revision);
                EXPECT_EQ(apres.modifiee, etat.modifiee);
                EXPECT_TRUE(apres.retablissement);
                EXPECT_EQ(apres.valeur, 1);
                EXPECT_EQ(b.boites().size(), 1u);
            }
            b.ferme(n);
        }
    });
}

// A free real's line the text could not write back refused, and peers' values: one that turns
// x undefined alone, from a peer's square root of -1 or sent undefined, writes the text there
// was; one that moves x writes another.
TEST_F(FigureTropGrandeEspace, TheMarkAndRedoFollowTheWrittenText) {
    const auto n16 = [](std::int32_t n) { return static_cast<std::int16_t>(n); };
    const auto pair = [this](std::int32_t n, const char* definition, double z, bool indefini) {
        const std::string texte = cp(essai::creationEntete + "\r\nz réel libre\r\nObjet libre z, paramètre: 1\r\n" +
                                     definition + "\r\nFin de la figure");
        const std::int32_t p = ouvre(fichierCreation("pair.k3w", texte));
        ASSERT_GT(p, 0);
        TfigureKorimble& g = figure(p);
        reelNumero(g, objetNumero(g, numeroObjetDesigne(g, "z")).premierReel) = z;
        TensembleObjets z1;
        z1.ajoute(static_cast<unsigned>(numeroObjetDesigne(g, "z")));
        recalculeEtRedessineDependants(g, z1);
        if (indefini) objetNumero(g, numeroObjetDesigne(g, "x")).objetInvalide = 1;
        exporteValeursPartagees(g);
        KRimporteMouvement(n);
        KRdetruitFigureMeme(p);
    };
    const std::string ligne = cp("Objet libre x, paramètre: 1") + std::string(226, '0');
    verifieValeursEspace(
        {"a = rac(x)"}, {},
        {
            {"a line of 1e226 run by a host", [&](std::int32_t n) { KRExecuteLigneFig(n16(n), ligne.c_str()); }, false},
            {"a peer's square root of -1", [&](std::int32_t n) { pair(n, "x = rac(z)", -1, false); }, false},
            {"a peer's undefined value", [&](std::int32_t n) { pair(n, "x = 2*z", 1, true); }, false},
            {"a peer's value that moves x", [&](std::int32_t n) { pair(n, "x = 2*z", 1.5, false); }, true},
        });
}

// A point stuck to C follows it only where its own line writes it: C, at (w, 0, 0), goes to each
// value of the table by a clock's tick, by a tick then a key step of P itself, and by a key step
// of A it is built on, onto the point A sticks to. A join that could not be written is not made
// and P keeps its place; the figure can always be saved, and reads back, with no box.
TEST_F(FigureTropGrandeEspace, AStuckPointFollowsItsTargetOnlyWhereItsLineWritesIt) {
    const auto tic = [](std::int32_t n) { message(n, messageFigureMinuterie, minuterieTemps); };
    const auto pas = [&](std::int32_t n, const char* nom) {
        choisitObjetPilote(figure(n), numeroObjetDesigne(figure(n), nom));
        message(n, messageFigureToucheBas, plat::VK_UP);
        message(n, messageFigureToucheHaut, plat::VK_UP);
    };
    struct Route {
        const char* nom;
        std::function<void(std::int32_t)> mene;
        bool colle = false;  // A sticks to T
    };
    const Route routes[] = {
        {"a clock's tick", tic},
        {"a tick then a key step of P",
         [&](std::int32_t n) {
             tic(n);
             pas(n, "P");
         }},
        {"a key step of A onto T", [&](std::int32_t n) { pas(n, "A"); }, true},
    };
    const std::string chemin = fichierCreation(
        "colle.k3w", cp(essai::creationEntete +
                        "\r\ny réel libre\r\nObjet libre y, paramètre: 1\r\nw = 2*y\r\n"
                        "A point libre dans l'espace\r\nObjet libre A, paramètres: 0, 0, 0\r\n"
                        "a abscisse du point A (repère Rxyz)\r\n"
                        "C point de coordonnées (w,0*a*time,0) dans le repère Rxyz\r\n"
                        "T point libre dans l'espace\r\nObjet libre T, paramètres: 1, 1, 1\r\n"
                        "P point libre dans l'espace\r\nObjet libre P, paramètres: 3, 3, 3\r\n"
                        "Le point P doit coller au point C\r\nFin de la figure"));
    for (const Route& route : routes) {
        for (const vktest::ValeurDuDehors& v : vktest::valeursDuDehors()) {
            SCOPED_TRACE(std::string(route.nom) + ", " + v.nom);
            const std::int32_t n = ouvre(chemin);
            ASSERT_GT(n, 0);
            TfigureKorimble& f = figure(n);
            const int p = numeroObjetDesigne(f, "P"), c = numeroObjetDesigne(f, "C");
            ASSERT_EQ(objetNumero(f, p).pointColle, c);
            if (route.colle)
                objetNumero(f, numeroObjetDesigne(f, "A")).pointColle = static_cast<std::uint8_t>(numeroObjetDesigne(f, "T"));
            reelNumero(f, objetNumero(f, numeroObjetDesigne(f, "w")).premierReel) = v.valeur;
            boites.demandes.clear();
            route.mene(n);
            EXPECT_TRUE(boites.demandes.empty()) << boites.demandes.front().text;
            const bool suit = objetNumero(f, c).objetInvalide == 0 && reelObjet1(f, p) == reelObjet1(f, c) &&
                              base::ecritsPareil(reelObjet1(f, p), v.valeur);
            if (!suit) {
                EXPECT_NE(reelObjet1(f, p), reelObjet1(f, c));
            }
            // A point's indented line of three values holds fewer digits than a real's: 10^220
            // is past it.
            if (v.attendue == vktest::EcritureAttendue::ecrite && std::fabs(v.valeur) < 1e220) {
                EXPECT_TRUE(suit);
            }
            if (v.attendue == vktest::EcritureAttendue::refusee) {
                EXPECT_FALSE(suit);
            }
            const std::string t = ecrit(n);
            ASSERT_FALSE(t.empty()) << "the figure can no longer be saved";
            const std::int32_t m = ouvre(fichierCreation("relue.k3w", t));
            ASSERT_GT(m, 0);
            EXPECT_EQ(ecrit(m), t);
            EXPECT_TRUE(boites.demandes.empty());
            KRdetruitFigureMeme(m);
            KRdetruitFigureMeme(n);
        }
    }
}

// The peer holds x = 10^113 and a = x*x: 10^226 has more digits than the importing figure's line
// holds, and is taken as undefined there; the importing figure still gives its text.
TEST_F(FigureTropGrandeEspace, APeersValueTooLongToWriteIsTakenAsUndefined) {
    plat::FunctionWindow autre{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }};
    autre.setClientSize(400, 300);
    const std::string suitTexte = cp(essai::creationEntete + "\r\na réel libre\r\nObjet libre a, paramètre: 1\r\n"
                                     "d = a*10\r\nImportation active\r\nFin de la figure");
    const std::int32_t suit =
        creeFigureKRPourFenetreExterne(autre.handle(), fichierCreation("suit.k3w", suitTexte).c_str(), 0xFFFFFF);
    ASSERT_GT(suit, 0);
    const std::string pairTexte = cp(essai::creationEntete + "\r\nx réel libre\r\nObjet libre x, paramètre: 1" +
                                     std::string(113, '0') + "\r\na = x*x\r\nFin de la figure");
    const std::int32_t pair = ouvre(fichierCreation("pair.k3w", pairTexte));
    ASSERT_GT(pair, 0);
    ASSERT_DOUBLE_EQ(reelObjet1(figure(pair), numeroObjetDesigne(figure(pair), "a")), 1e226);
    exporteValeursPartagees(figure(pair));
    boites.demandes.clear();
    KRimporteMouvement(suit);
    const TfigureKorimble& f = figure(suit);
    EXPECT_EQ(objetNumero(f, numeroObjetDesigne(f, "a")).objetInvalide, 1);
    EXPECT_EQ(reelObjet1(f, numeroObjetDesigne(f, "a")), 1);
    EXPECT_NE(objetNumero(f, numeroObjetDesigne(f, "d")).objetInvalide, 0);
    EXPECT_EQ(KRObjetValide(static_cast<std::int16_t>(suit), "a"), 0);
    EXPECT_FALSE(ecrit(suit).empty());
    EXPECT_TRUE(boites.demandes.empty());
}

// A peer's value whose line fits but that the whole text, near its bound, has no room for is
// taken as undefined too; the figure keeps the value it had and still gives its text.
TEST_F(FigureTropGrandeEspace, APeersValueTheWholeTextHasNoRoomForIsTakenAsUndefined) {
    plat::FunctionWindow autre{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }};
    autre.setClientSize(400, 300);
    const std::string suitTexte = cp(essai::creationEntete + "\r\na réel libre\r\nObjet libre a, paramètre: 1\r\n"
                                     "d = a*10\r\nImportation active\r\nFin de la figure");
    const std::int32_t suit =
        creeFigureKRPourFenetreExterne(autre.handle(), fichierCreation("suit.k3w", suitTexte).c_str(), 0xFFFFFF);
    ASSERT_GT(suit, 0);
    ASSERT_EQ(vktest::remplitJusqua(vktest::tailleAvantImportations,
                                    [&](const std::string& c) {
                                        libereTexte(figure(suit).texteCommentaire);
                                        figure(suit).texteCommentaire = nouveauTexte(c);
                                        return ecrit(suit).size();
                                    }),
              vktest::tailleAvantImportations);
    base::avanceRevision(figure(suit));
    const std::string pairTexte =
        cp(essai::creationEntete + "\r\nz réel libre\r\nObjet libre z, paramètre: 1\r\na = 2*z\r\nFin de la figure");
    const std::int32_t pair = ouvre(fichierCreation("pair.k3w", pairTexte));
    ASSERT_GT(pair, 0);
    TfigureKorimble& g = figure(pair);
    double tenue = 1;
    for (const vktest::PasImporte& p : vktest::pasImportesTexteComble()) {
        SCOPED_TRACE(p.valeur);
        reelNumero(g, objetNumero(g, numeroObjetDesigne(g, "a")).premierReel) = p.valeur;
        exporteValeursPartagees(g);
        boites.demandes.clear();
        KRimporteMouvement(suit);
        if (p.pris) tenue = p.valeur;
        const TfigureKorimble& f = figure(suit);
        EXPECT_EQ(objetNumero(f, numeroObjetDesigne(f, "a")).objetInvalide, p.pris ? 0 : 1);
        EXPECT_EQ(reelObjet1(f, numeroObjetDesigne(f, "a")), tenue);
        EXPECT_EQ(ecrit(suit).size(), p.taille);
        EXPECT_TRUE(boites.demandes.empty());
    }
}

// The language of the figures' texts switched in turn, through either library, on a space
// figure near a bound of its text: a switch after which it could not be saved is refused and
// leaves everything as it was; one kept leaves a figure that saves and reads back.
TEST_F(FigureTropGrandeEspace, ALanguageUnderWhichAnOpenFigureCouldNotBeSavedIsRefused) {
    const auto n16 = [](std::int32_t n) { return static_cast<std::int16_t>(n); };
    TtableDesVariablesPartagees& t = *VRTableDesVariablesPartagees();
    const vktest::BibliothequeLangues b{
        [&](const vktest::FigureLangues& fig) {
            std::string texte = cp(essai::creationEntete) + "\r\n";
            for (const std::string& x : fig.lignes) texte += cp(x) + "\r\n";
            const std::int32_t n = ouvre(fichierCreation("langues.k3w", texte + "Fin de la figure"));
            if (n <= 0) return n;
            if (fig.tailleFrancaise != 0)
                vktest::remplitJusqua(fig.tailleFrancaise, [&](const std::string& c) {
                    libereTexte(figure(n).texteCommentaire);
                    figure(n).texteCommentaire = nouveauTexte(c);
                    return ecrit(n).size();
                });
            retablissementEnAttente(n);
            return n;
        },
        [&](std::int32_t n) { return ecrit(n); },
        [&](const std::string& texte) { return relu(texte); },
        [&](std::int32_t n) {
            const TfigureKorimble& f = figure(n);
            return vktest::EtatLangue{static_cast<std::uint8_t>(t.langue), base::revision(f), f.figureModifiee != 0,
                                      f.retablissementPossible != 0};
        },
        [&] {
            std::vector<std::string> textes;
            for (const plat::MessageBoxRequest& r : boites.demandes) textes.push_back(r.text);
            return textes;
        },
        [&] { boites.demandes.clear(); },
        [] { afficheErreur(erreurStructureSaturee); },
        [](std::int32_t n) { KRdetruitFigureMeme(n); },
        [&] {
            t.langueSauvee = 1;
            KRappliqueLangue(1);
        }};
    std::vector<std::string> points;
    for (int k = 1; k <= 20; ++k) {
        const std::string nom = "P" + std::to_string(k);
        points.push_back(nom + " point libre dans l'espace");
        points.push_back("Objet libre " + nom + ", paramètres: " + std::to_string(k) + ".125, -" + std::to_string(k) +
                         ".5, 0.25");
    }
    const std::vector<vktest::FigureLangues> figures = {
        {"a free real at 1e223", {"a réel libre", "Objet libre a, paramètre: " + vktest::chiffresDe(1e223)}, 0, true,
         true},
        {"a free real at 1e224", {"a réel libre", "Objet libre a, paramètre: " + vktest::chiffresDe(1e224)}, 0, true,
         true},
        {"a free real at 1e200", {"a réel libre", "Objet libre a, paramètre: " + vktest::chiffresDe(1e200)}, 0, false,
         true},
        {"20 points and a comment", points, 65525, true, true},
    };
    const std::vector<vktest::RouteLangue> routes = {
        {"KRappliqueLangue", [](std::uint8_t l) { KRappliqueLangue(l); }},
        {"VRappliqueLangue", [](std::uint8_t l) { VRappliqueLangue(l); }},
        {"VRKRChangeLangue", [](std::uint8_t l) { VRKRChangeLangue(l == 1 ? "FR" : l == 2 ? "EN" : l == 3 ? "DE" : "ES"); }},
        {"installeLangueProvisoire", [](std::uint8_t l) { ::installeLangueProvisoire(l); }},
    };
    vktest::verifieLanguesDesFigures(b, figures, routes);
}


// A free real whose interval cannot be computed (x*x past the largest double) keeps the value
// it holds in its text, read from a file or from a host's text: the figure read back writes it
// as it was, and once x is back at 1 both figures hold the numbers where they stood.
TEST_F(FigureTropGrandeEspace, AFreeRealWhoseIntervalIsUndefinedReadsBackAsItWasWritten) {
    const auto n16 = [](std::int32_t n) { return static_cast<std::int16_t>(n); };
    plat::FunctionWindow hote{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }};
    hote.setClientSize(400, 300);
    // As the library's installation leaves it, for a host's text.
    const base::ValeurPendant<void (*)(std::int16_t, const char*)> executeTexte{crochetsHoteKR().executeTexte,
                                                                               KRExecuterTexte};
    // Host's figures: the host's entry points act on those alone.
    const std::pair<const char*, std::function<std::int16_t(const std::string&)>> routes[] = {
        {"a file",
         [&](const std::string& texte) {
             const std::string chemin = fichierCreation("indefini.k3w", texte);
             return KRCreeFigEtRenvoieNumero(hote.handle(), chemin.c_str(), nullptr, nullptr);
         }},
        {"a host's text",
         [&](const std::string& texte) { return KRCreeFigEtRenvoieNumero(hote.handle(), nullptr, texte.c_str(), nullptr); }},
    };
    const auto valeur = [&](std::int32_t f, const char* nom) {
        return reelObjet1(figure(f), numeroObjetDesigne(figure(f), nom));
    };
    for (const auto& [route, ouvreHote] : routes) {
        SCOPED_TRACE(route);
        const std::int32_t n = ouvreHote(cp(essai::creationEntete +
                                            "\r\nx réel libre\r\nObjet libre x, paramètre: 1\r\na = x*x\r\nb = -a\r\n"
                                            "m réel libre de [b,a]\r\nObjet libre m, paramètre: 0.5\r\n"
                                            "e réel libre de [b,a]\r\nObjet libre e, paramètre: -1\r\n"
                                            "Fin de la figure"));
        ASSERT_GT(n, 0);
        const std::string original = ecrit(n);
        ASSERT_NE(original.find(cp("Objet libre e, paramètre: -1\r\n")), std::string::npos) << "the text was not read";
        ASSERT_EQ(KRAffecteScalaire(n16(n), "x", 1e200), 0);
        ASSERT_NE(objetNumero(figure(n), numeroObjetDesigne(figure(n), "m")).objetInvalide, 0);
        const std::string indefini = ecrit(n);
        for (const std::string ligne : {"Objet libre m, paramètre: 0.5\r\n", "Objet libre e, paramètre: -1\r\n"})
            EXPECT_NE(indefini.find(cp(ligne)), std::string::npos) << ligne;
        const std::int32_t relue = ouvreHote(indefini);
        ASSERT_GT(relue, 0);
        EXPECT_EQ(ecrit(relue), indefini);
        ASSERT_EQ(KRAffecteScalaire(n16(n), "x", 1), 0);
        ASSERT_EQ(KRAffecteScalaire(n16(relue), "x", 1), 0);
        EXPECT_EQ(ecrit(relue), ecrit(n));
        for (const auto& [nom, v] : {std::pair{"m", 0.5}, std::pair{"e", -1.0}}) {
            EXPECT_EQ(valeur(n, nom), v) << nom;
            EXPECT_EQ(valeur(relue, nom), v) << nom;
        }
        EXPECT_EQ(ecrit(n), original);
        EXPECT_TRUE(boites.demandes.empty()) << boites.demandes.front().text;
        KRDetruitFigure(n16(relue));
        KRDetruitFigure(n16(n));
    }
}

}  // namespace
}  // namespace kr
