// Every entry point the plane library exports, each with arguments that change its figure and
// arguments that do not: the figure's written text changed exactly when its revision moved (a
// read, a paint, a copy, a refused request: no new revision), and a change after which the
// figure could not be saved is refused with its message, the figure and its revision as they
// were. The exports are read from the library itself, so that a new one cannot be left out; the
// menu's commands from the menu, each sent through the dispatcher; and the tool windows' Ok and
// apply are driven through their handlers. What leaves the written figure as it was keeps a
// waiting redo.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/chainefixe.h"
#include "base/evenementsfigure.h"
#include "base/messagesprives.h"
#include "base/revision.h"
#include "base/textefigure.h"
#include "plane/dialogs/commentaire.h"
#include "plane/dialogs/fenetrestyle.h"
#include "plane/dialogs/filtremenus.h"
#include "plane/dialogs/installation.h"
#include "plane/dialogs/rappels.h"
#include "plane/dialogs/rappelsutiles.h"
#include "plane/dialogs/valeursfonction.h"
#include "plane/dialogs/tests/hote.h"
#include "plane/foundation/crochets.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/partagefigures.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/annulation.h"
#include "plane/model/crochetsdialogues.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/prototypes.h"
#include "plane/render/crochetsevenements.h"
#include "plane/render/eligibilite.h"
#include "plane/render/evenements.h"
#include "plane/properties/phrasestest.h"
#include "plane/render/imagefigure.h"
#include "plane/render/arbremenus.h"
#include "plane/render/menusfigure.h"
#include "plane/render/pilotage.h"
#include "plane/render/pipeline.h"
#include "plane/text/editeur.h"
#include "plane/text/sauvegarde.h"
#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/dialogs.h"
#include "platform/documents.h"
#include "platform/filedialogs.h"
#include "platform/memory.h"
#include "platform/menu.h"
#include "platform/modal.h"
#include "platform/pictures.h"
#include "testing/figuretropgrande.h"
#include "testing/symbolesexportes.h"

namespace vr::test {
namespace {

std::string texteEcrit(std::int16_t n) {
    std::string t;
    if (const TfigureVarenda* f = figureNumero(n)) crochetsTexte.ecritTexteFigure(*f, t);
    return t;
}
std::uint64_t revisionDe(std::int16_t n) {
    const TfigureVarenda* f = figureNumero(n);
    return f ? base::revision(*f) : 0;
}

// A free point, a free real and what depends on it, a command that sets it.
constexpr const char* texteEssai =
    "Figure Varenda\r\nA point libre\r\n   Objet libre A, param\xE8tres: 1, 1\r\n"
    "a r\xE9" "el libre\r\n   Objet libre a, param\xE8tre: 2.5\r\nb = 2*a\r\n"
    "C (touche c) valeur(s) de 7.123 affect\xE9" "e(s) \xE0 a\r\nFin de la figure";

struct Geste {
    const char* quoi;
    std::function<void(std::int16_t)> fait;
    std::function<void(std::int16_t)> prepare = nullptr;  // before the figure is taken
};
struct Entree {
    const char* nom;
    std::vector<Geste> changent;  // each changes what the figure writes
    std::vector<Geste> laissent;  // each leaves it as written
    bool refusable = false;       // a change the figure has no room for is refused
};

std::string libere(plat::HGlobal h) {
    if (h == 0) return {};
    const auto* p = static_cast<const char*>(plat::globalLock(h));
    std::string t = p ? std::string(p, strnlen(p, plat::globalSize(h))) : std::string();
    plat::globalUnlock(h);
    plat::globalFree(h);
    return t;
}

void message(std::int16_t n, std::uint32_t m, std::int32_t w, std::int32_t l) {
    TmessageFigure msg{static_cast<std::int32_t>(m), w, l, 0};
    traiteMessageVRParNumero(n, &msg);
}

// The exports that take no figure and change none: the math-text layout, sets and editors, the
// picture and printer slots, text files and their boxes, messages, phrases, help, cursors, the
// version.
const std::set<std::string> sansFigure = {
    "EncombrementExpG", "EncombrementExp", "EncomBrementTexteG", "EncombrementExpCellulesG",
    "AfficheEditeurExpression", "TermineEditeurExpression", "montreExpression", "fermeFenetreExpression",
    "expressionSecondaireActive", "ExpFormColExpColTxtTypExpTypTxtTaille", "KRexpformTailleTypCol", "expformTexte",
    "expformTexteColExpColTxtTypExpTypTxtTaille", "copieDessinTexte", "larg", "haut", "CouleurTexte",
    "SetTexteCoul", "SetFontTaille", "SetFontTailleEtType", "EmessG", "EmessStylePave", "DessineRectangle",
    "DessineSegment", "setSaveDCautorise", "HauteurExpression", "LargeurExpression", "AudessusExpression",
    "AudessousExpression", "PeindreFenQuillmark", "PeindreFenQuillmarkDansWord", "afficheInfoObj", "fermeInfoObj",
    "VRalerte", "Alerte", "VRalerteEnCours", "AfficheEditeurTexteMathematique", "TermineEditeurTexteMathematique",
    "EcritExpr", "ParamEncombr", "EnregistreTexteEtRenvoieLongueur", "CurseurVR", "VR32NumeroVersion",
    "VRphraseDeNumero", "VRphraseSansEtCommercial", "VRHandleSurPhraseDeNumero", "VRDessineFigureEnTexte",
    "remplitBitmapImpressionCopie", "remplitBitmapImpressionNommee", "enregistreImageJpegFigureDunmarel",
    "copieBitmapFigureDunmarel", "copieAjusteeBitmapFigureDunmarel", "imprimeFigureDunmarel", "VRmetAjourPrinter",
    "impressionPossible", "VRconfigureImprimante", "AppelAideVR32", "largeurCombo", "VRTableDesVariablesPartagees",
    "DemandeFermetureFenetreDuTableauDeValeurs", "Syntax", "ListeDesVariables", "testeEgaliteEnsembles",
    "VREnregistreTexte", "VREnregistreTexteSous", "EnregistreTexteSous", "NomDuFichierAcharger",
    "LitFichierTexteEtRenvoieHandle", "RenvoieHandleNomFichier",
};

class RevisionPlan : public Hote {
protected:
    std::filesystem::path dossier = std::filesystem::temp_directory_path() /
                                    ("vr_revision_" + std::to_string(::getpid()) + "_" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    plat::FileDialogResponder ancienDialogue;
    RevisionPlan() {
        std::filesystem::create_directories(dossier);
        ancienDialogue = plat::setFileDialogResponder([](const plat::FileDialogRequest&) { return std::nullopt; });
    }
    ~RevisionPlan() override {
        plat::setFileDialogResponder(std::move(ancienDialogue));
        VRappliqueLangue(1);
        std::filesystem::remove_all(dossier);
    }
    std::string chemin(const char* nom) const { return (dossier / nom).string(); }
    // B added by a whole text, which undo takes back alone.
    static void ajouteB(std::int16_t n) {
        std::string t = texteEcrit(n);
        t.insert(t.find("Fin de la figure"), "B point libre\r\n   Objet libre B, param\xE8tres: 1, 1\r\n");
        VRExecuterTexte(n, t.c_str());
    }

    // What every entry point does, by its exported name.
    std::vector<Entree> table() {
        const auto autreFigure = [this](std::int16_t) {
            const std::int16_t m = cree("Figure Varenda\r\nZ point libre\r\n   Objet libre Z, param\xE8tres: 3, 3\r\nFin de la figure");
            VRDetruitFigure(m);
        };
        const auto ligne = [](const char* l) { return [l](std::int16_t n) { VRExecuteLigneFig(n, l); }; };
        const auto ligneRedessinee = [](const char* l) {
            return [l](std::int16_t n) { VRExecuteLigneFigEtRedessine(n, l); };
        };
        return {
            {"VRExecuteLigneFig",
             {{"a new real", ligne("c = 3*a")},
              {"a placement", ligne("Objet libre A, param\xE8tres: 2, 3")}},
             {{"a faulty line", ligne("B n'importe quoi")},
              {"A placed where it is", ligne("Objet libre A, param\xE8tres: 1, 1")},
              {"the time on, nothing depending on it", ligne("Temps actif")},
              {"a query", [](std::int16_t n) { libere(VRfournitHandleSurTexte(n, "Valeur de b")); }}},
             true},
            {"VRExecuteLigneFigEtRedessine",
             {{"a new real", ligneRedessinee("c = 3*a")},
              {"a placement", ligneRedessinee("Objet libre A, param\xE8tres: 2, 3")}},
             {{"a faulty line", ligneRedessinee("B n'importe quoi")},
              {"A placed where it is", ligneRedessinee("Objet libre A, param\xE8tres: 1, 1")}},
             true},
            {"VRExecuterTexte",
             {{"a whole text",
               [](std::int16_t n) {
                   VRExecuterTexte(n, "Figure Varenda\r\nB point libre\r\n   Objet libre B, param\xE8tres: 5, 5\r\n"
                                      "Fin de la figure");
               }}},
             {{"a faulty text", [](std::int16_t n) { VRExecuterTexte(n, "Figure Varenda\r\nB n'importe quoi\r\n"); }}},
             true},
            {"VRAffecteScalaire",
             {{"a set to 4.125", [](std::int16_t n) { VRAffecteScalaire(n, "a", 4.125); }}},
             {{"a set to what it is", [](std::int16_t n) { VRAffecteScalaire(n, "a", 2.5); }},
              {"no such real", [](std::int16_t n) { VRAffecteScalaire(n, "zz", 1); }},
              {"b, which is not free", [](std::int16_t n) { VRAffecteScalaire(n, "b", 1); }}},
             true},
            {"VRExecuteCommande",
             {{"C sets a", [](std::int16_t n) { VRExecuteCommande(n, "C"); }}},
             {{"no such command", [](std::int16_t n) { VRExecuteCommande(n, "zz"); }},
              {"C again", [](std::int16_t n) { VRExecuteCommande(n, "C"); },
               [](std::int16_t n) { VRExecuteCommande(n, "C"); }}},
             true},
            {"VRCopierDessinAjuste",
             {{"83 mm", [](std::int16_t n) { VRCopierDessinAjuste(n, 83); }},
              {"83 mm then 120 mm", [](std::int16_t n) { VRCopierDessinAjuste(n, 120); },
               [](std::int16_t n) { VRCopierDessinAjuste(n, 83); }}},
             {{"the width it keeps", [](std::int16_t n) { VRCopierDessinAjuste(n, 83); },
               [](std::int16_t n) { VRCopierDessinAjuste(n, 83); }},
              {"no width, none kept", [](std::int16_t n) { VRCopierDessinAjuste(n, 0); }}},
             true},
            {"traiteMessageVRParNumero",
             {{"Importation active", [](std::int16_t n) { message(n, plat::WM_COMMAND, 112, 0); }}},
             {{"Temps actif", [](std::int16_t n) { message(n, plat::WM_COMMAND, 99, 0); }},
              {"a paint", [](std::int16_t n) { message(n, plat::WM_PAINT, 0, 0); }},
              {"a copy", [](std::int16_t n) { message(n, plat::WM_COMMAND, 123, 0); }}},
             true},
            {"VRappliqueLangue",
             {{"English", [](std::int16_t) { VRappliqueLangue(2); }}},
             {{"French, in force", [](std::int16_t) { VRappliqueLangue(1); }}}},
            {"VRKRChangeLangue",
             {{"EN", [](std::int16_t) { VRKRChangeLangue("EN"); }}},
             {{"FR, in force", [](std::int16_t) { VRKRChangeLangue("FR"); }},
              {"no language", [](std::int16_t) { VRKRChangeLangue("XX"); }}}},
            {"installeLangueProvisoire",
             {{"German", [](std::int16_t) { installeLangueProvisoire(3); }}},
             {{"French, in force", [](std::int16_t) { installeLangueProvisoire(1); }}}},
            {"desinstalleLangueProvisoire",
             {{"German taken back", [](std::int16_t) { desinstalleLangueProvisoire(); },
               [](std::int16_t) { installeLangueProvisoire(3); }}},
             {{"none in force", [](std::int16_t) { desinstalleLangueProvisoire(); }}}},
            {"VRCreeFig",
             {{"another text in the slot",
               [](std::int16_t n) {
                   VRCreeFig(n, nullptr, "Figure Varenda\r\nB point libre\r\n   Objet libre B, param\xE8tres: 5, 5\r\n"
                                         "Fin de la figure", nullptr);
               }}},
             {{"no such figure", [](std::int16_t) { VRCreeFig(70, nullptr, texteEssai, nullptr); }}}},
            {"VRValeurScalaireDouble", {}, {{"b", [](std::int16_t n) { VRValeurScalaireDouble(n, "b"); }}}},
            {"VRObjetValide", {}, {{"b", [](std::int16_t n) { VRObjetValide(n, "b"); }}}},
            {"VRNomLibreActif", {}, {{"", [](std::int16_t n) { libere(VRNomLibreActif(n)); }}}},
            {"VRDernierLibreBouge", {}, {{"", [](std::int16_t n) { libere(VRDernierLibreBouge(n)); }}}},
            {"VRTexteFigure", {}, {{"", [](std::int16_t n) { libere(VRTexteFigure(n)); }}}},
            {"VRfigureModifiee", {}, {{"", [](std::int16_t n) { VRfigureModifiee(n); }}}},
            {"VRHandleSurligneCreation", {}, {{"b", [](std::int16_t n) { libere(VRHandleSurligneCreation(n, "b")); }}}},
            {"VRfournitHandleSurTexte", {},
             {{"a query", [](std::int16_t n) { libere(VRfournitHandleSurTexte(n, "Valeur de b")); }},
              {"not a query", [](std::int16_t n) { libere(VRfournitHandleSurTexte(n, "B point libre")); }}}},
            {"VRTestParTexte", {}, {{"a test", [](std::int16_t n) { VRTestParTexte(n, "b = 5"); }}}},
            {"VRCopierDessin", {}, {{"", [](std::int16_t n) { VRCopierDessin(n); }}}},
            {"VRRepeintFigure", {},
             {{"", [](std::int16_t n) {
                   plat::ImageDc dc(492, 264);
                   VRRepeintFigure(n, &dc);
               }}}},
            {"repeintFigureVRparNumero", {},
             {{"", [](std::int16_t n) {
                   plat::ImageDc dc(492, 264);
                   repeintFigureVRparNumero(n, &dc);
               }}}},
            {"VRRedessineBrutal", {}, {{"", [](std::int16_t n) { VRRedessineBrutal(n); }}}},
            {"VRSize", {}, {{"", [](std::int16_t n) { VRSize(n, 0); }}}},
            {"VRmetAjourFenetre", {}, {{"", [](std::int16_t n) { VRmetAjourFenetre(n); }}}},
            {"VRChangeCouleurFondFigure", {}, {{"red", [](std::int16_t n) { VRChangeCouleurFondFigure(n, 0xFF); }}}},
            {"VRMouseDown", {},
             {{"a press", [](std::int16_t n) { VRMouseDown(n, 1, 0, 10, 10); }},
              {"the menu", [](std::int16_t n) { VRMouseDown(n, 1, 1, 10, 10); }}}},
            {"VRAfficheMenu", {}, {{"", [](std::int16_t n) { VRAfficheMenu(n); }}}},
            {"VRMenuDeLaFigure", {}, {{"", [](std::int16_t n) { VRMenuDeLaFigure(n); }}}},
            {"VRmiseAjourMenus", {},
             {{"", [](std::int16_t n) {
                   TetatMenus e{};
                   VRmiseAjourMenus(n, &e);
               }}}},
            {"VRmiseAjourBoutons", {},
             {{"", [](std::int16_t n) {
                   TetatBoutons e{};
                   VRmiseAjourBoutons(n, &e);
               }}}},
            {"VRenregistreImageFigure", {},
             {{"", [this](std::int16_t n) { VRenregistreImageFigure(n, chemin("image.jpg").c_str()); }}}},
            {"VRsauveFigure", {}, {{"", [this](std::int16_t n) { VRsauveFigure(n, chemin("figure.v2w").c_str()); }}}},
            {"VRsauveFigureSous", {},
             {{"the box cancelled", [](std::int16_t n) {
                   const base::ChaineCourte nom = base::ChaineCourte::de("autre");
                   VRsauveFigureSous(n, &nom);
               }}}},
            {"VRimporteMouvement", {}, {{"importing nothing", [](std::int16_t n) { VRimporteMouvement(n); }}}},
            {"VRInstalleTexteFigureNouvelle", {},
             {{"", [](std::int16_t) {
                   const base::ChaineCourte nom = base::ChaineCourte::de("");
                   VRInstalleTexteFigureNouvelle(&nom);
               }}}},
            {"VRInstalleTexteFigureNouvelleEspace", {},
             {{"", [](std::int16_t) { VRInstalleTexteFigureNouvelleEspace(nullptr); }}}},
            {"VRCreeFigEtRenvoieNumero", {}, {{"another figure", autreFigure}}},
            {"VRDetruitFigure", {}, {{"another figure", autreFigure}}},
            {"creeFigureVRPourFenetreExterne", {},
             {{"another figure", [this](std::int16_t) {
                   const std::int32_t m = creeFigureVRPourFenetreExterne(hote.handle(), nullptr, 0xFFFFFF);
                   VRdetruitFigureMeme(m);
               }}}},
            {"VRdetruitFigureMeme", {},
             {{"another figure", [this](std::int16_t) {
                   VRdetruitFigureMeme(creeFigureVRPourFenetreExterne(hote.handle(), nullptr, 0xFFFFFF));
               }}}},
            {"VRAfficheRappels", {},
             {{"", [](std::int16_t n) {
                   VRAfficheRappels(n);
                   if (crochetsInterface.fermeFenetreAnnexe) crochetsInterface.fermeFenetreAnnexe();
               }}}},
            {"VRAfficheCommentaire", {},
             {{"", [](std::int16_t n) {
                   VRAfficheCommentaire(n);
                   if (crochetsInterface.fermeFenetreAnnexe) crochetsInterface.fermeFenetreAnnexe();
               }}}},
            {"VRAfficheEditeurFigure", {},
             {{"", [](std::int16_t n) {
                   VRAfficheEditeurFigure(n);
                   if (crochetsInterface.fermeFenetreAnnexe) crochetsInterface.fermeFenetreAnnexe();
               }}}},
            {"inscription", {},
             {{"a host's list, the figure importing nothing", [](std::int16_t) {
                   TlisteVariablesPartagees liste{};
                   liste.nombreVariables = 1;
                   liste.nomsVariables[0].affecte("a");
                   liste.valeursVariables[0] = 9.0;
                   inscription(&liste);
                   desinscription(liste.numeroInscription);
               }}}},
            {"desinscription", {}, {{"no such list", [](std::int16_t) { desinscription(40); }}}},
        };
    }

    // The figure's text brought to `taille` characters by its comment.
    static void remplit(std::int16_t n, std::size_t taille) {
        vktest::remplitJusqua(taille, [n](const std::string& c) {
            TfigureVarenda& f = *figureNumero(n);
            f.commentaire = TtexteDetenu(c);
            f.figureModifiee = 1;
            return texteEcrit(n).size();
        });
    }
};

TEST_F(RevisionPlan, EveryExportIsInTheTableOrTakesNoFigure) {
    const std::set<std::string> exportes = vktest::symbolesExportes(VR32_CHEMIN);
    ASSERT_GT(exportes.size(), 50u);
    std::set<std::string> connus = sansFigure;
    for (const Entree& e : table()) EXPECT_TRUE(connus.insert(e.nom).second) << e.nom << " twice";
    for (const std::string& nom : exportes) EXPECT_TRUE(connus.contains(nom)) << nom << " is in no table";
    for (const std::string& nom : connus) EXPECT_TRUE(exportes.contains(nom)) << nom << " is not exported";
}

// The rule over every entry point: a change takes a new revision, anything else none.
TEST_F(RevisionPlan, TheRevisionMovesExactlyWhenTheWrittenFigureChanges) {
    for (const Entree& e : table()) {
        SCOPED_TRACE(e.nom);
        for (const bool change : {false, true}) {
            for (const Geste& g : change ? e.changent : e.laissent) {
                SCOPED_TRACE(g.quoi);
                const std::int16_t n = cree(texteEssai);
                ASSERT_GT(n, 0);
                plat::pumpUntilIdle();
                if (g.prepare) g.prepare(n);
                plat::pumpUntilIdle();
                const std::string avant = texteEcrit(n);
                const std::uint64_t revision = revisionDe(n);
                boites.demandes.clear();
                g.fait(n);
                plat::pumpUntilIdle();
                ASSERT_NE(figureNumero(n), nullptr);
                if (change) {
                    EXPECT_TRUE(texteEcrit(n) != avant);
                    EXPECT_NE(revisionDe(n), revision);
                } else {
                    EXPECT_TRUE(texteEcrit(n) == avant);
                    EXPECT_EQ(revisionDe(n), revision);
                }
                VRDetruitFigure(n);
                VRappliqueLangue(1);
            }
        }
    }
}

// A change the figure has no room for: refused with its message, the figure as it was, its
// revision too.
TEST_F(RevisionPlan, AChangeTheFigureHasNoRoomForIsRefusedAndTakesNoRevision) {
    const std::string sature = phraseDeNumero(erreurStructureSaturee);
    int refusees = 0;
    for (const Entree& e : table()) {
        if (!e.refusable) continue;
        SCOPED_TRACE(e.nom);
        for (const Geste& g : e.changent) {
            SCOPED_TRACE(g.quoi);
            // How much the change lengthens the text.
            std::int16_t n = cree(texteEssai);
            if (g.prepare) g.prepare(n);
            plat::pumpUntilIdle();
            const std::size_t court = texteEcrit(n).size();
            g.fait(n);
            plat::pumpUntilIdle();
            const std::size_t long_ = texteEcrit(n).size();
            VRDetruitFigure(n);
            if (long_ <= court) continue;

            n = cree(texteEssai);
            if (g.prepare) g.prepare(n);
            plat::pumpUntilIdle();
            remplit(n, base::longueurMaxTexteFigure - (long_ - court) + 1);
            const std::string avant = texteEcrit(n);
            ASSERT_FALSE(avant.empty());
            const std::uint64_t revision = revisionDe(n);
            boites.demandes.clear();
            g.fait(n);
            plat::pumpUntilIdle();
            EXPECT_TRUE(texteEcrit(n) == avant);
            EXPECT_EQ(revisionDe(n), revision);
            ASSERT_EQ(boites.demandes.size(), 1u);
            EXPECT_NE(boites.demandes[0].text.find(sature), std::string::npos) << boites.demandes[0].text;
            ++refusees;
            VRDetruitFigure(n);
        }
    }
    EXPECT_GE(refusees, 6);
}

// The adjusted copy refused for the figure's size still copies the picture at the width asked.
TEST_F(RevisionPlan, AnAdjustedCopyRefusedForTheFiguresSizeIsStillCopiedAtTheWidthAsked) {
    const std::int16_t n = cree(texteEssai);
    plat::pumpUntilIdle();
    const std::size_t court = texteEcrit(n).size();
    VRCopierDessinAjuste(n, 83);
    const std::size_t long_ = texteEcrit(n).size();
    ASSERT_GT(long_, court);
    VRCopierDessinAjuste(n, 0);
    remplit(n, base::longueurMaxTexteFigure - (long_ - court) + 1);
    tablePartagee()->largeurCopieMm = 0;
    VRCopierDessinAjuste(n, 120);
    EXPECT_EQ(figureNumero(n)->mmUniteReference, 0);
    EXPECT_EQ(tablePartagee()->largeurCopieMm, 120);
}

// Undo, a request refused for the figure's size, then redo: the refused request changed nothing
// and redo brings the undone change back.
TEST_F(RevisionPlan, ARefusedRequestAfterUndoLeavesRedo) {
    const char* ligneQ = "Qqqqqqqq point libre";
    const auto croissanceQ = [&] {
        const std::int16_t m = cree(texteEssai);
        const std::size_t avant = texteEcrit(m).size();
        VRExecuteLigneFig(m, ligneQ);
        const std::size_t apres = texteEcrit(m).size();
        VRDetruitFigure(m);
        return apres - avant;
    };
    const std::int16_t n = cree(texteEssai);
    plat::pumpUntilIdle();
    const std::size_t sansRien = texteEcrit(n).size();
    ajouteB(n);
    const std::size_t b = texteEcrit(n).size() - sansRien;
    ASSERT_GT(croissanceQ(), b);
    message(n, plat::WM_COMMAND, commandeAnnuler, 0);
    remplit(n, base::longueurMaxTexteFigure - b);
    ajouteB(n);
    const std::string avecB = texteEcrit(n);
    ASSERT_EQ(avecB.size(), base::longueurMaxTexteFigure);
    message(n, plat::WM_COMMAND, commandeAnnuler, 0);
    const std::string sansB = texteEcrit(n);
    ASSERT_TRUE(sansB != avecB);
    const std::uint64_t r = revisionDe(n);
    boites.demandes.clear();
    VRExecuteLigneFig(n, ligneQ);
    EXPECT_EQ(boites.demandes.size(), 1u);
    EXPECT_TRUE(texteEcrit(n) == sansB);
    EXPECT_EQ(revisionDe(n), r);
    message(n, plat::WM_COMMAND, commandeAnnulerAnnuler, 0);
    EXPECT_TRUE(texteEcrit(n) == avecB);
}

// With the time running and nothing written depending on it, undo then redo a while later
// brings the change back; a tick that moves a point stuck to one that moves with time is a
// change, and redo has nothing to bring back after it.
TEST_F(RevisionPlan, ATickIsAChangeExactlyWhenItMovesSomethingWritten) {
    const std::string colle = std::string(texteEssai).insert(
        std::string(texteEssai).find("Fin de la figure"),
        "M point de coordonn\xE9" "es (time,0) dans le rep\xE8re Roxy\r\nP point libre\r\n"
        "   Objet libre P, param\xE8tres: 0, 0\r\nLe point P doit coller au point M\r\n");
    for (const bool mouvement : {false, true}) {
        SCOPED_TRACE(mouvement ? "P stuck to M" : "nothing depends on the time");
        const std::int16_t n = cree(mouvement ? colle.c_str() : texteEssai);
        ASSERT_GT(n, 0);
        plat::pumpUntilIdle();
        message(n, plat::WM_COMMAND, 99, 0);
        ASSERT_TRUE(figureNumero(n)->tempsActif);
        ajouteB(n);
        const std::string avecB = texteEcrit(n);
        message(n, plat::WM_COMMAND, commandeAnnuler, 0);
        const std::string sansB = texteEcrit(n);
        ASSERT_TRUE(sansB != avecB);
        const std::uint64_t r = revisionDe(n);
        for (int tick = 0; tick < 3; ++tick) {
            avance(500);
            message(n, plat::WM_TIMER, base::minuterieObjetTemps, 0);
        }
        EXPECT_EQ(revisionDe(n) != r, mouvement);
        EXPECT_EQ(texteEcrit(n) != sansB, mouvement);
        const std::string apresTicks = texteEcrit(n);
        message(n, plat::WM_COMMAND, commandeAnnulerAnnuler, 0);
        EXPECT_TRUE(texteEcrit(n) == (mouvement ? apresTicks : avecB));
        message(n, plat::WM_COMMAND, 99, 0);
        VRDetruitFigure(n);
    }
}

// Random sequences of the table's gestures on one figure: after each, the text changed exactly
// when the revision moved.
TEST_F(RevisionPlan, RandomSequencesOfEntryPointsKeepTheRule) {
    std::vector<Geste> gestes;
    for (const Entree& e : table())
        for (const auto* liste : {&e.changent, &e.laissent})
            for (const Geste& g : *liste)
                if (!g.prepare && std::string_view(e.nom) != "VRCreeFig") gestes.push_back(g);
    std::mt19937 alea(126);
    for (int suite = 0; suite < 3; ++suite) {
        const std::int16_t n = cree(texteEssai);
        plat::pumpUntilIdle();
        for (int pas = 0; pas < 60; ++pas) {
            const Geste& g = gestes[std::uniform_int_distribution<std::size_t>(0, gestes.size() - 1)(alea)];
            SCOPED_TRACE(std::to_string(suite) + "/" + std::to_string(pas) + " " + g.quoi);
            const std::string avant = texteEcrit(n);
            const std::uint64_t revision = revisionDe(n);
            g.fait(n);
            plat::pumpUntilIdle();
            ASSERT_NE(figureNumero(n), nullptr);
            EXPECT_EQ(texteEcrit(n) != avant, revisionDe(n) != revision);
        }
        VRDetruitFigure(n);
        VRappliqueLangue(1);
    }
}

// A figure with a prototype and objects of several kinds, a comment, a function by values and
// a command, so that every command of the menu has something to act on.
constexpr const char* texteMenus =
    "Figure Varenda\r\n"
    "D\xE9" "but de [Milieu]\r\nA point donn\xE9\r\nB point donn\xE9\r\nM milieu du segment [AB]\r\n"
    "Description de l'interface\r\nM milieu de AB\r\nAnt\xE9" "c\xE9" "dent 1 (point):\r\n"
    "Ant\xE9" "c\xE9" "dent 2 (point):\r\nR\xE9" "sultat (point):\r\nFin de [Milieu]\r\n"
    "A point libre\r\n   Objet libre A, param\xE8tres: 1, 1\r\n"
    "P point libre\r\n   Objet libre P, param\xE8tres: -2, 1\r\n"
    "Segment [AP]\r\nc cercle de centre A passant par P\r\nd droite (AP)\r\nI milieu de AP\r\n"
    "a r\xE9" "el libre\r\n   Objet libre a, param\xE8tre: 2.5\r\nb = 2*a\r\n"
    "f fonction d\xE9" "finie par valeurs (avec interpolation)\r\nValeurs pour f: (0,0) (1,1) (2,4)\r\n"
    "C (touche c) valeur(s) de 7.123 affect\xE9" "e(s) \xE0 a\r\n"
    "\r\nCommentaire\r\nUn segment et son milieu\r\nFin de la figure";

// The commands of a menu and of its sub-menus, as they stand in it.
void commandesDe(plat::Hmenu menu, std::set<std::uint16_t>& commandes) {
    for (int i = 0; i < plat::getMenuItemCount(menu); ++i) {
        if (const plat::Hmenu sous = plat::getSubMenu(menu, i)) {
            commandesDe(sous, commandes);
            continue;
        }
        const std::uint32_t c = plat::getMenuItemID(menu, i);
        if (c != 0 && c <= 0xFFFF) commandes.insert(static_cast<std::uint16_t>(c));
    }
}

// What the user answers to whatever a command opens and waits on: the fixture's message boxes,
// and here the input box, the modal dialogs and the help's viewer.
class ReponsesUtilisateur {
public:
    ReponsesUtilisateur()
        : saisie_(plat::setInputBoxResponder([](const plat::InputBoxRequest&) { return std::nullopt; })),
          modal_(plat::setModalResponder([](QDialog&) { return static_cast<int>(QDialog::Rejected); })),
          document_(plat::setDocumentOpener([](const std::string&) { return true; })) {}
    ~ReponsesUtilisateur() {
        plat::setInputBoxResponder(std::move(saisie_));
        plat::setModalResponder(std::move(modal_));
        plat::setDocumentOpener(std::move(document_));
    }
    ReponsesUtilisateur(const ReponsesUtilisateur&) = delete;
    ReponsesUtilisateur& operator=(const ReponsesUtilisateur&) = delete;

private:
    plat::InputBoxResponder saisie_;
    plat::ModalResponder modal_;
    plat::DocumentOpener document_;
};

// The library's tool windows in place as its loading puts them, over figures in a host.
class RevisionPlanAnnexes : public RevisionPlan {
protected:
    CrochetsEvenements evenementsAvant = crochetsEvenements;
    CrochetsDialogues dialoguesAvant = crochetsDialogues;
    ReponsesUtilisateur reponses;

    RevisionPlanAnnexes() {
        // The shared values reach figures by their numbers.
        initialiseFiguresOuvertes();
        installeDialogues();
        crochetsEvenements.codeEligibiliteDeCommande = codeEligibiliteDeCommande;
    }
    ~RevisionPlanAnnexes() override {
        fermeAnnexe();
        crochetsEvenements = evenementsAvant;
        crochetsDialogues = dialoguesAvant;
    }
    static void fermeAnnexe() {
        if (crochetsInterface.fermeFenetreAnnexe) crochetsInterface.fermeFenetreAnnexe();
        fermeRappelsUtiles();
        plat::pumpUntilIdle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void commande(std::int16_t n, std::uint16_t c) {
        message(n, plat::WM_COMMAND, c, 0);
        plat::pumpUntilIdle();
    }
    // The figure's menu, built as it shows.
    static std::set<std::uint16_t> commandesDuMenu(std::int16_t n) {
        VRAfficheMenu(n);
        std::set<std::uint16_t> c;
        if (const plat::Hmenu m = VRMenuDeLaFigure(n)) commandesDe(m, c);
        return c;
    }
    // B added then undone: a redo waits.
    static std::string attendRetablissement(std::int16_t n) {
        ajouteB(n);
        const std::string avecB = texteEcrit(n);
        commande(n, commandeAnnuler);
        EXPECT_EQ(figureNumero(n)->retablissementPossible, 1);
        return avecB;
    }
    // After a gesture: the revision moved exactly when the written text changed; a change leaves
    // no redo, anything else leaves the redo that waited (`avecB`, empty: none waited).
    static void verifie(std::int16_t n, const std::string& avant, std::uint64_t revision, const std::string& avecB,
                        bool annulation = false) {
        TfigureVarenda* f = figureNumero(n);
        ASSERT_NE(f, nullptr);
        const std::string apres = texteEcrit(n);
        if (apres != avant) {
            EXPECT_NE(revisionDe(n), revision) << "the text changed, the revision stayed";
            // Undo's own change is what redo brings back.
            if (!avecB.empty() && !annulation) {
                annuleAnnulation(*f);
                EXPECT_TRUE(texteEcrit(n) == apres) << "redo undid the change";
            }
            return;
        }
        EXPECT_EQ(revisionDe(n), revision) << "the text stayed, the revision moved";
        if (avecB.empty()) return;
        EXPECT_EQ(f->retablissementPossible, 1) << "redo was dropped";
        EXPECT_TRUE(annuleAnnulation(*f));
        EXPECT_TRUE(texteEcrit(n) == avecB);
    }

    // The chooser open on the figure: the row of the object, then its Ok.
    static void choisitEtConfirme(std::int16_t n, const char* nom) {
        TFenRaPour* choix = rappelsUtilesOuverts();
        ASSERT_NE(choix, nullptr);
        const std::vector<std::uint8_t> o = choix->objetsDesLignes();
        const auto ligne = std::find(o.begin(), o.end(), static_cast<std::uint8_t>(numeroObjetDesigne(*figureNumero(n), nom)));
        ASSERT_NE(ligne, o.end()) << nom;
        choix->liste()->clearSelection();
        choix->liste()->choisit(static_cast<int>(ligne - o.begin()), true);
        choix->client()->findChild<QPushButton*>("BoutonOk")->click();
        plat::pumpUntilIdle();
    }
    // The first style of the Styles window given to P through "Objets de la figure".
    static void styleDeP(std::int16_t n) {
        commande(n, 88);
        TFenetreStyle* palette = fenetreStyleOuverte();
        ASSERT_NE(palette, nullptr);
        palette->cliqueEn({4, 4});
        palette->boutonRappelClick();
        choisitEtConfirme(n, "P");
        fermeAnnexe();
    }
    static void declencheAction(plat::WidgetWindow* w, const char* nom) {
        ASSERT_NE(w, nullptr);
        auto* a = w->frame()->findChild<QAction*>(nom);
        ASSERT_NE(a, nullptr) << nom;
        a->trigger();
        plat::pumpUntilIdle();
    }
    static void clique(plat::WidgetWindow* w, const char* nom) {
        ASSERT_NE(w, nullptr);
        auto* b = w->frame()->findChild<QPushButton*>(nom);
        ASSERT_NE(b, nullptr) << nom;
        b->click();
        plat::pumpUntilIdle();
    }
};

// Every command the figure's menu holds, sent through the dispatcher as the menu sends it, with
// and without a redo waiting: one that changes the written figure moves the revision and leaves
// nothing to redo; one that does not keeps the revision and the redo. The commands are taken in
// slices, run apart.
constexpr int tranchesMenu = 4;
class RevisionPlanMenus : public RevisionPlanAnnexes, public ::testing::WithParamInterface<int> {};

TEST_P(RevisionPlanMenus, EveryMenuCommandMovesTheRevisionExactlyWhenTheWrittenFigureChanges) {
    std::set<std::uint16_t> commandes;
    {
        const std::int16_t n = cree(texteMenus);
        ASSERT_GT(n, 0);
        plat::pumpUntilIdle();
        ASSERT_NE(prototypeNumero(figureNumero(n)->listePrototypes, 1), nullptr);
        commandes = commandesDuMenu(n);
        VRDetruitFigure(n);
    }
    // The tree's commands, the prototype's and the help.
    EXPECT_GT(commandes.size(), 150u);
    EXPECT_TRUE(commandes.contains(112));
    EXPECT_TRUE(commandes.contains(premiereCommandePrototype + 1));
    EXPECT_TRUE(commandes.contains(commandeAide));
    int rang = 0;
    for (const std::uint16_t c : commandes) {
        if (rang++ % tranchesMenu != GetParam()) continue;
        for (const bool retablissement : {false, true}) {
            SCOPED_TRACE("command " + std::to_string(c) + (retablissement ? ", a redo waiting" : ""));
            const std::int16_t n = cree(texteMenus);
            ASSERT_GT(n, 0);
            plat::pumpUntilIdle();
            const std::string avecB = retablissement ? attendRetablissement(n) : std::string();
            const std::string avant = texteEcrit(n);
            const std::uint64_t revision = revisionDe(n);
            commande(n, c);
            fermeAnnexe();
            verifie(n, avant, revision, avecB, c == commandeAnnuler);
            VRDetruitFigure(n);
            VRappliqueLangue(1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tranches, RevisionPlanMenus, ::testing::Range(0, tranchesMenu));

// The tool windows' Ok and apply, driven through their handlers, leaving the written figure as
// it was: no undo step, no revision, the waiting redo kept.
TEST_F(RevisionPlanAnnexes, AToolWindowsApplyThatChangesNothingKeepsTheRevisionAndTheRedo) {
    struct Cas {
        const char* quoi;
        std::function<void(std::int16_t)> fait;
        std::function<void(std::int16_t)> prepare = nullptr;  // before the redo is made to wait
        bool confirme = false;  // the user confirms a box: the text replaces the figure, f is redefined
    };
    const Cas cas[] = {
        {"the comment editor's Appliquer, nothing edited",
         [](std::int16_t n) {
             commande(n, 120);
             declencheAction(editeurCommentaireOuvert(), "Appliquer");
             fermeAnnexe();
         }},
        {"the figure-text editor's Appliquer, nothing edited",
         [](std::int16_t n) {
             commande(n, 118);
             declencheAction(fenetreEditeurOuverte(), "Appliquer");
             fermeAnnexe();
         }},
        {"the menu filter's Ok, nothing forbidden",
         [](std::int16_t n) {
             commande(n, 114);
             clique(filtreMenusOuvert(), "BoutonOk");
             fermeAnnexe();
         }},
        {"function by values' Ok on f, its values as they were",
         [](std::int16_t n) {
             ASSERT_TRUE(crochetsDialogues.editeFonctionParValeurs);
             crochetsDialogues.editeFonctionParValeurs(*figureNumero(n), numeroObjetDesigne(*figureNumero(n), "f"));
             commande(n, 128);
             TFenetreValFon* w = fenetreValFonOuverte();
             ASSERT_NE(w, nullptr);
             ASSERT_EQ(w->objet(), numeroObjetDesigne(*figureNumero(n), "f"));
             clique(w, "BoutonOk");
             fermeAnnexe();
         },
         nullptr, true},
        {"the style P already has, from Objets de la figure", styleDeP, styleDeP},
        // A peer's value of a delivered as the figure holds it: noted in its list, taken in by
        // its window.
        {"shared values taken in, each as the figure holds it",
         [](std::int16_t n) {
             TlisteVariablesPartagees* l = figureNumero(n)->listeVariablesPartagees.get();
             ASSERT_NE(l, nullptr);
             ASSERT_EQ(l->nombreVariables, 1);
             l->objetsModifies.ajoute(l->objetsVariables[0]);
             plat::send(l->fenetreFigure, base::WM_IMPORTATION_A_INTEGRER, 0, 0);
             plat::pumpUntilIdle();
             EXPECT_TRUE(l->objetsModifies.estVide());
         },
         [](std::int16_t n) { commande(n, 112); }},
    };
    for (const Cas& k : cas) {
        for (const bool retablissement : {false, true}) {
            SCOPED_TRACE(std::string(k.quoi) + (retablissement ? ", a redo waiting" : ""));
            const std::int16_t n = cree(texteMenus);
            ASSERT_GT(n, 0);
            plat::pumpUntilIdle();
            if (k.prepare) k.prepare(n);
            const std::string avecB = retablissement ? attendRetablissement(n) : std::string();
            const std::string avant = texteEcrit(n);
            const std::uint64_t revision = revisionDe(n);
            const int annulations = nbAnnulations(*figureNumero(n));
            boites.demandes.clear();
            boites.reponse = k.confirme ? plat::IDYES : plat::IDOK;
            k.fait(n);
            ASSERT_NE(figureNumero(n), nullptr);
            EXPECT_TRUE(texteEcrit(n) == avant);
            EXPECT_EQ(boites.demandes.size(), k.confirme ? 1u : 0u);
            EXPECT_EQ(nbAnnulations(*figureNumero(n)), annulations) << "an undo step for nothing";
            verifie(n, avant, revision, avecB);
            VRDetruitFigure(n);
        }
    }
}

}  // namespace
}  // namespace vr::test
