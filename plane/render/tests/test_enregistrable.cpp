// A figure that a drag, a key, an animation or its opening leaves too large to be saved: the user
// is told when it happens, once; a save says why and leaves the file alone; made smaller, the
// figure saves and reads back whole.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "base/evenementsfigure.h"
#include "base/fichiers.h"
#include "base/gardes.h"
#include "base/textesbase.h"
#include "plane/foundation/phrases.h"
#include "plane/model/annulation.h"
#include "plane/model/crochetstexte.h"
#include "plane/render/evenements.h"
#include "plane/render/interfacehote.h"
#include "plane/render/tests/rendu.h"
#include "plane/text/ecriture.h"
#include "plane/text/execution.h"
#include "plane/text/sauvegarde.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/memory.h"
#include "platform/timer.h"
#include "testing/fichiersessai.h"
#include "testing/figuretropgrande.h"
#include "testing/retablissement.h"

namespace vr::test {
namespace {


class FigureTropGrande : public Rendu, protected vktest::DialoguesFichiersNotes {
protected:
    base::ValeurPendant<base::FonctionPhrase> phrasesBase{base::phraseDeNumeroBase, phraseDeNumero};

    FigureTropGrande() { plat::useManualClock(true); }
    ~FigureTropGrande() override { plat::useManualClock(false); }

    std::string ecrit(std::int32_t n) {
        std::string t;
        ecritTexteFigure(figure(n), t);
        return t;
    }
    static bool message(std::int32_t n, std::int32_t m, std::int32_t w, std::int32_t l = 0) {
        TmessageFigure r{m, w, l, 0};
        return traiteMessageVRParNumero(n, &r);
    }
    static std::int32_t pixel(std::int32_t x, std::int32_t y) {
        return static_cast<std::int32_t>((static_cast<std::uint32_t>(y) & 0xFFFF) << 16 | (x & 0xFFFF));
    }
    // A press on the point, a move and the release, as the window hands them over.
    void glisse(std::int32_t n, std::string_view nom, std::int32_t dx, std::int32_t dy) {
        TfigureVarenda& f = figure(n);
        const int o = numeroObjetDesigne(f, nom);
        const auto x = static_cast<std::int32_t>(std::lround(f.origineEcranX + reelObjet1(f, o) * f.pixelsParUnite));
        const auto y = static_cast<std::int32_t>(std::lround(f.origineEcranY - reelObjet2(f, o) * f.pixelsParUnite));
        message(n, messageGaucheBas, 0, pixel(x, y));
        message(n, messageSouris, 0, pixel(x + dx, y + dy));
        message(n, messageGaucheHaut, 0, pixel(x + dx, y + dy));
    }
    static void fleche(std::int32_t n) {
        message(n, messageToucheBas, plat::VK_RIGHT);
        message(n, messageToucheHaut, plat::VK_RIGHT);
    }
    // The repetition R started by its key and run to its end, tick by tick.
    void anime(std::int32_t n) {
        message(n, messageCaractere, 'r');
        const int r = numeroObjetDesigne(figure(n), "R");
        for (int k = 0; k < 5 && figure(n).repetitionEnCours; ++k) message(n, messageMinuterie, r);
        ASSERT_EQ(figure(n).repetitionEnCours, 0);
    }

    // A figure file whose figure writes exactly `taille` characters: its comment fills the rest.
    std::filesystem::path fichierPlein(const std::vector<std::string>& l, std::size_t taille) {
        std::vector<std::string> tout{"Figure Varenda"};
        tout.insert(tout.end(), l.begin(), l.end());
        tout.push_back("Fin de la figure");
        const std::int32_t n = ouvre(ecritFichier("source.v2w", lignes(tout)));
        EXPECT_GT(n, 0);
        EXPECT_EQ(vktest::remplitJusqua(taille,
                                        [&](const std::string& c) {
                                            figure(n).commentaire.affecte(c);
                                            return ecrit(n).size();
                                        }),
                  taille);
        const std::string chemin = vktest::nomInterne(dossier / "pleine.v2w");
        EXPECT_EQ(VRsauveFigure(n, chemin.c_str()), 0);
        VRdetruitFigureMeme(n);
        EXPECT_EQ(vktest::contenuFichierEssai(dossier / "pleine.v2w").size(), taille);
        return dossier / "pleine.v2w";
    }
};

// Each road from a figure that could be saved, or from a file that cannot.
TEST_F(FigureTropGrande, EachRoadIsToldOnceAndTheSaveLeavesTheFile) {
    const std::filesystem::path plein = fichierPlein(
        {"A point libre", "Objet libre A, param\xE8tres: 0, 0", "B point libre", "Objet libre B, param\xE8tres: 4, 2",
         "Segment [AB]", "x r\xE9""el libre", "Objet libre x, param\xE8tre: 0",
         "V (touche v) valeur(s) de x+1/3 affect\xE9""e(s) \xE0 x",
         "R (touche r) r\xE9p\xE9ter 5 fois: V (d\xE9lai 100 ms)", "Objet libre actif au clavier: A",
         "Z point libre", "Objet libre Z, param\xE8tres: 1, 1"},
        vktest::longueurFigurePleine);
    const vktest::GesteFigure supprimeZ = [](std::int32_t n) {
        VRExecuteLigneFig(static_cast<std::int16_t>(n), "Supprimer Z");
    };
    const std::vector<vktest::RouteTropGrande> routes = {
        {"a drag", plein, false, [&](std::int32_t n) { glisse(n, "A", 27, -26); },
         [&](std::int32_t n) { glisse(n, "A", 13, 9); }, supprimeZ},
        // Free points written back with their parameters, and a long comment: 63,000 characters.
        {"an opening", vktest::figureEssai("non-enregistrables/points-sans-parametres.v2w"), true,
         [](std::int32_t) {}, [&](std::int32_t n) { glisse(n, "P1", 5, 5); },
         [](std::int32_t n) {
             for (int k = 1; k <= 150; ++k)
                 VRExecuteLigneFig(static_cast<std::int16_t>(n), ("Supprimer P" + std::to_string(k)).c_str());
         }},
    };
    const vktest::BibliothequeTropGrande<TfigureVarenda> bibliotheque{
        [&](const std::string& chemin) { return ouvre(chemin); },
        VRdetruitFigureMeme,
        VRsauveFigure,
        VRsauveFigureSous,
        [&](std::int32_t n) -> TfigureVarenda& { return figure(n); },
        [&](std::int32_t n) { return ecrit(n); },
        texteFigureEcrivible,
        phraseDeNumero};
    vktest::verifieRoutesTropGrande(bibliotheque, routes, dossier / "copie.v2w", boites, dialogues);
    // An animation is refused at the tick that would make it so, and a piloting key at its step:
    // the figure stays as it was (its text, revision and mark), an animation's repetition stops,
    // and "Structure saturée" is told once.
    const auto texte = [&](std::int32_t k) {
        std::string t;
        ecritTexteFigure(figure(k), t);
        return t;
    };
    const std::pair<const char*, vktest::GesteFigure> demandes[] = {
        {"an animation", [&](std::int32_t k) { anime(k); }}, {"an arrow key", fleche}};
    for (const auto& [nom, change] : demandes) {
        SCOPED_TRACE(nom);
        boites.demandes.clear();
        const std::int32_t n = ouvre(vktest::nomInterne(plein));
        ASSERT_GT(n, 0);
        const std::string avant = texte(n);
        ASSERT_FALSE(avant.empty());
        const std::uint64_t revision = base::revision(figure(n));
        change(n);
        EXPECT_EQ(texte(n), avant);
        EXPECT_EQ(base::revision(figure(n)), revision);
        EXPECT_EQ(figure(n).figureModifiee, 0);
        ASSERT_EQ(boites.demandes.size(), 1u);
        EXPECT_NE(boites.demandes[0].text.find("Structure satur"), std::string::npos) << boites.demandes[0].text;
        VRdetruitFigureMeme(n);
    }
}

// Undo, then a change by any road: redo would lose it, and brings nothing back; reads between
// the undo and the redo leave it possible.
TEST_F(FigureTropGrande, RedoAfterAChangeMadeSinceTheUndoDoesNothing) {
    const auto n16 = [](std::int32_t n) { return static_cast<std::int16_t>(n); };
    // P is stuck to M, which moves with the time: a timer's step moves P, a change.
    // A stands apart from P, so that a drag grabs A and moves it.
    const std::string lignesFigure = lignes({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 1, 1",
                                             "M point de coordonn\xE9" "es (time,0) dans le rep\xE8re Roxy",
                                             "P point libre", "Objet libre P, param\xE8tres: 0, 0",
                                             "Le point P doit coller au point M",
                                             "Objet libre actif au clavier: A", "Fin de la figure"});
    const vktest::BibliothequeRetablissement b{
        [&] { return ouvre(ecritFichier("apres-annulation.v2w", lignesFigure)); },
        [&](std::int32_t n) {
            std::string t = ecrit(n);
            t.insert(t.find("Fin de la figure"), "B point libre\r\n   Objet libre B, param\xE8tres: 1, 1\r\n");
            VRExecuterTexte(n16(n), t.c_str());
        },
        [](std::int32_t n) { message(n, messageCommande, commandeAnnuler); },
        [](std::int32_t n) { message(n, messageCommande, commandeAnnulerAnnuler); },
        [&](std::int32_t n) {
            VRObjetValide(n16(n), "A");
            VRValeurScalaireDouble(n16(n), "A");
            plat::globalFree(VRTexteFigure(n16(n)));
            plat::globalFree(VRNomLibreActif(n16(n)));
            plat::globalFree(VRDernierLibreBouge(n16(n)));
            ecrit(n);
        },
        [&](std::int32_t n) { return ecrit(n); },
        [](std::int32_t n) { VRdetruitFigureMeme(n); }};
    const std::vector<vktest::RouteApresAnnulation> routes = {
        {"a host line", [&](std::int32_t n) { VRExecuteLigneFig(n16(n), "C point libre"); }},
        {"a host's placement line", [&](std::int32_t n) { VRExecuteLigneFig(n16(n), "Objet libre A, param\xE8tres: 2, 1"); }},
        {"a line typed in the direct execution box",
         [](std::int32_t n) {
             const plat::InputBoxResponder avant =
                 plat::setInputBoxResponder([](const plat::InputBoxRequest&) { return std::optional<std::string>("C point libre"); });
             base::gardeEntree([&] { demandeEtExecuteLigne(n); });
             plat::setInputBoxResponder(avant);
         }},
        {"a drag", [&](std::int32_t n) { glisse(n, "A", 27, -26); }},
        {"the view slid by the right button",
         [](std::int32_t n) {
             message(n, messageDroitBas, 0, pixel(300, 200));
             message(n, messageSouris, 0, pixel(320, 190));
             message(n, messageDroitHaut, 0, pixel(320, 190));
         },
         true},
        {"the view slid, then A dragged",
         [&](std::int32_t n) {
             message(n, messageDroitBas, 0, pixel(300, 200));
             message(n, messageSouris, 0, pixel(320, 190));
             message(n, messageDroitHaut, 0, pixel(320, 190));
             glisse(n, "A", 27, -26);
         }},
        {"a piloting key", fleche},
        {"a timer's step", [](std::int32_t n) { message(n, messageMinuterie, base::minuterieObjetTemps); }},
    };
    vktest::verifieRetablissementApresChangement(b, routes);
}

}  // namespace
}  // namespace vr::test
