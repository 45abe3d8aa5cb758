// The revision rule over every entry point the plane library exports, its menu's commands, its
// tool windows' applies and the mouse's gestures: the rows where the plane library differs, run
// by the table both libraries share (testing/revisionfigures.h).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/chainefixe.h"
#include "base/messagesprives.h"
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
#include "platform/filedialogs.h"
#include "platform/memory.h"
#include "platform/pictures.h"
#include "testing/figuretropgrande.h"
#include "testing/revisionfigures.h"
#include "testing/numerotest.h"

namespace vr::test {
namespace {

using vktest::revision::CasOutil;
using vktest::revision::Entree;
using vktest::revision::libere;

// Sends a window message to a figure by its number, through the same export a host uses. The last
// field of the structure is left at 0.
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

// The shared tests are templates over this class and reach it only by the names of its members,
// static ones included. Renaming one or changing its signature breaks their compilation, not this
// class's.
class RevisionPlan : public Hote {
public:
    using Figure = TfigureVarenda;
    static constexpr const char* bibliotheque = VR32_CHEMIN;
    static constexpr std::size_t exportsAuMoins = 50;
    // The vr:: is needed: a member's name is already in scope in its own initialiser, so without
    // it the constant would be defined by itself.
    static constexpr std::uint16_t commandeAnnuler = vr::commandeAnnuler;
    static constexpr std::uint16_t commandeAnnulerAnnuler = vr::commandeAnnulerAnnuler;
    // A free point, a free real and what depends on it, a command that sets it.
    std::string texteEssai =
        "Figure Varenda\r\nA point libre\r\n   Objet libre A, param\xE8tres: 1, 1\r\n"
        "a r\xE9" "el libre\r\n   Objet libre a, param\xE8tre: 2.5\r\nb = 2*a\r\n"
        "C (touche c) valeur(s) de 7.123 affect\xE9" "e(s) \xE0 a\r\nFin de la figure";
    // static inline lets a std::string be defined inside the class, with a single copy for the
    // program and no definition outside.
    static inline const std::string lignesB = "B point libre\r\n   Objet libre B, param\xE8tres: 1, 1\r\n";
    static inline const std::string ligneQ = "Qqqqqqqq point libre";
    // M's abscissa is the time and P is glued to M, so P moves as the time runs, with no action on
    // it. The literals are cut after \xE9 where the next letter is an e, which the escape would
    // otherwise take in as a digit.
    static inline const std::string lignesColle =
        "M point de coordonn\xE9" "es (time,0) dans le rep\xE8re Roxy\r\nP point libre\r\n"
        "   Objet libre P, param\xE8tres: 0, 0\r\nLe point P doit coller au point M\r\n";
    // Here only the end M of the segment follows the time. P moves on the screen with its
    // parameter still at 0.5, halfway along.
    static inline const std::string lignesSegmentTemps =
        "M point de coordonn\xE9" "es (time,0) dans le rep\xE8re Roxy\r\nP point libre sur le segment [AM]\r\n"
        "   Objet libre P, param\xE8tre: 0.5\r\n";
    // The upper bound grows with the time, from 1 at time 0, while r starts at the lower bound 0
    // and stays inside the interval.
    static inline const std::string lignesIntervalleTemps =
        "r r\xE9" "el libre de [0,time+1]\r\n   Objet libre r, param\xE8tre: 0\r\n";
    // Below the point A and the figure's displays.
    static constexpr plat::Point placeVide{400, 200};
    // Only the beginning of the line is compared, so the line is recognised whatever position it
    // gives.
    static bool ligneDeVue(std::string_view ligne) { return ligne.starts_with("Position de Roxy"); }
    // Each gesture is a name, an action and, where the action needs an object, a preparation run
    // first. They reach the view in different ways: keys, menu commands, an object's key, a host's
    // call, lines of text and a repetition.
    static std::vector<vktest::revision::Geste> changementsDeVue() {
        const auto zoomSurA = [](std::int16_t n) {
            // Z has both a name and the key z, so the same preparation serves the gestures that
            // press the key and those that run the command by name.
            VRExecuteLigneFig(n, "Z (touche z) zoom sur le point A, rapport 2");
            // If the line were refused, the zoom gestures would act on nothing. An ASSERT leaves
            // only the lambda in which it stands, and that lambda must return void.
            ASSERT_NE(numeroObjetDesigne(*figureNumero(n), "Z"), 0);
        };
        return {{"Shift+Up", [](std::int16_t n) { vktest::revision::toucheAvecMaj<RevisionPlan>(n, plat::VK_UP); }},
                {"Shift+Left", [](std::int16_t n) { vktest::revision::toucheAvecMaj<RevisionPlan>(n, plat::VK_LEFT); }},
                {"the zoom", [](std::int16_t n) {
                     message(n, plat::WM_COMMAND, 86, 0);
                     // The command may leave work in the queue, so it is run before the caller
                     // looks at the figure.
                     plat::pumpUntilIdle();
                 }},
                {"zoom out", [](std::int16_t n) {
                     message(n, plat::WM_COMMAND, 87, 0);
                     plat::pumpUntilIdle();
                 }},
                {"'>'", [](std::int16_t n) { vktest::revision::caractere<RevisionPlan>(n, '>'); }},
                {"'<'", [](std::int16_t n) { vktest::revision::caractere<RevisionPlan>(n, '<'); }},
                {"the key of a zoom on a point", [](std::int16_t n) { vktest::revision::caractere<RevisionPlan>(n, 'z'); },
                 zoomSurA},
                {"a zoom on a point run by the host", [](std::int16_t n) { VRExecuteCommande(n, "Z"); }, zoomSurA},
                {"a line that runs the key of a zoom on a point",
                 [](std::int16_t n) {
                     // This goes through a key by way of a line of text. It is run twice, so the
                     // view is enlarged by 2 * 2 = 4 in all.
                     VRExecuteLigneFig(n, "Ex\xE9" "cuter 2 fois la ou les commandes associ\xE9" "es \xE0 la touche z");
                 },
                 zoomSurA},
                {"a line that runs a zoom on a point",
                 [](std::int16_t n) { VRExecuteLigneFig(n, "Ex\xE9" "cuter 1 fois les commandes Z"); }, zoomSurA},
                // The key starts the repetition, which writes nothing; its ticks zoom.
                {"a repetition of a zoom on a point",
                 [](std::int16_t n) {
                     vktest::revision::caractere<RevisionPlan>(n, 'r');
                     // Two repetitions 100 ms apart need about 200 ms, so 1000 leaves ample time
                     // for the last one. The next check confirms that none is still running when
                     // the view is examined.
                     avance(1000);
                     EXPECT_EQ(figureNumero(n)->repetitionEnCours, 0);
                 },
                 [](std::int16_t n) {
                     // Here Z has no key, so nothing but the repetition R can run it.
                     VRExecuteLigneFig(n, "Z (touche aucune) zoom sur le point A, rapport 2");
                     VRExecuteLigneFig(n, "R (touche r) r\xE9p\xE9ter 2 fois: Z (d\xE9lai 100 ms)");
                     // R refers to Z by name, so finding R shows that both lines were accepted.
                     ASSERT_NE(numeroObjetDesigne(*figureNumero(n), "R"), 0);
                 }}};
    }

    static TfigureVarenda* figure(std::int16_t n) { return figureNumero(n); }
    // The hook returns 0 on success, which is turned here into true.
    static bool ecrit(const TfigureVarenda& f, std::string& t) { return crochetsTexte.ecritTexteFigure(f, t) == 0; }
    // Messages left by the creation are run before the number is returned, so that their effects
    // are not taken for those of the action tried next.
    std::int16_t ouvre(const std::string& texte) {
        const std::int16_t n = cree(texte.c_str());
        plat::pumpUntilIdle();
        return n;
    }
    static void ferme(std::int16_t n) { VRDetruitFigure(n); }
    // Language 1 is French, the one in which the texts and lines of this class are written. They
    // can be read again only once it is back in force.
    static void langueInitiale() { VRappliqueLangue(1); }
    // The qualification picks the function defined above. Without it the member would call itself.
    static void message(std::int16_t n, std::uint32_t m, std::int32_t w, std::int32_t l) { test::message(n, m, w, l); }
    static void executeTexte(std::int16_t n, const std::string& t) { VRExecuterTexte(n, t.c_str()); }
    static double valeurScalaire(std::int16_t n, const char* nom) { return VRValeurScalaireDouble(n, nom); }
    static void executeLigne(std::int16_t n, const std::string& l) { VRExecuteLigneFig(n, l.c_str()); }
    // libere takes what the export returned and gives its content as a string, so callers have
    // nothing to release.
    static std::string texteFigure(std::int16_t n) { return libere(VRTexteFigure(n)); }
    static void sauve(std::int16_t n, const std::string& c) { VRsauveFigure(n, c.c_str()); }
    static constexpr const char* nomFichier = "tenue.v2w";
    static const std::set<std::string>& sansFigure() { return test::sansFigure; }
    // The sentence is fetched at each call and not kept, since its wording depends on the language
    // in force.
    static std::string phraseSaturee() { return phraseDeNumero(erreurStructureSaturee); }
    // The check matters because a figure whose time had not started would not move, and a test
    // expecting no change would then pass without having tried anything.
    static void demarreTemps(std::int16_t n) {
        message(n, plat::WM_COMMAND, vktest::revision::commandeTempsActif, 0);
        EXPECT_TRUE(figureNumero(n)->tempsActif);
    }
    static void copieAjustee(std::int16_t n, std::int16_t mm) { VRCopierDessinAjuste(n, mm); }
    static int mmReference(const TfigureVarenda& f) { return f.mmUniteReference; }
    // Returned by reference, so that the caller can set the shared width as well as read it.
    static auto& largeurCopieMm() { return tablePartagee()->largeurCopieMm; }
    // The object's two reals are its coordinates in the figure, and the figure's own conversions
    // turn them into the pixel where it is drawn, so the result follows the current view. The name
    // must be that of a point in the figure.
    static plat::Point pixelLibre(std::int16_t n, const char* nom) {
        const TfigureVarenda& f = *figureNumero(n);
        const int o = numeroObjetDesigne(f, nom);
        return {xEcranPoint(f, reelObjet1(f, o)), yEcranPoint(f, reelObjet2(f, o))};
    }

protected:
    // The process number and the test number both enter the name, so that tests run side by side
    // do not write to or remove each other's files.
    std::filesystem::path dossier = std::filesystem::temp_directory_path() /
                                    ("vr_revision_" + std::to_string(::getpid()) + "_" + vktest::numeroDuTest());
    plat::FileDialogResponder ancienDialogue;
    RevisionPlan() {
        std::filesystem::create_directories(dossier);
        // Every file box is answered as cancelled, so no test waits for a user. The previous
        // responder is kept to be put back by the destructor.
        ancienDialogue = plat::setFileDialogResponder([](const plat::FileDialogRequest&) { return std::nullopt; });
    }
    ~RevisionPlan() override {
        plat::setFileDialogResponder(std::move(ancienDialogue));
        // The language is common to all figures and several entries change it, so it is put back
        // even when a test ends early on a failure.
        VRappliqueLangue(1);
        std::filesystem::remove_all(dossier);
    }
    std::string chemin(const char* nom) const { return vktest::nomInterne(dossier / nom); }

    // What every entry point does, by its exported name.
    std::vector<Entree> entrees() {
        // A second figure is created and destroyed while the tested one stays as it is. The
        // argument has no name because the tested figure is not touched.
        const auto autreFigure = [this](std::int16_t) {
            const std::int16_t m = cree("Figure Varenda\r\nZ point libre\r\n   Objet libre Z, param\xE8tres: 3, 3\r\nFin de la figure");
            VRDetruitFigure(m);
        };
        // The lambda keeps the pointer and not a copy of the text, so it must be given a literal,
        // which lasts as long as the program. Accented letters are written as single bytes.
        const auto ligne = [](const char* l) { return [l](std::int16_t n) { VRExecuteLigneFig(n, l); }; };
        const auto ligneRedessinee = [](const char* l) {
            return [l](std::int16_t n) { VRExecuteLigneFigEtRedessine(n, l); };
        };
        // A dragged by a pixel, a redo waiting, then A's own line as the host reads it.
        const auto glisseA = [](std::int16_t n) { vktest::revision::glisseDUnPixel<RevisionPlan>(n, "A"); };
        // The line is read from the figure at the moment of the action. After a drag by a pixel,
        // the coordinates in the text are those the host would see and send back.
        const auto ligneDeA = [](std::int16_t n) { return vktest::revision::ligneDePlacement<RevisionPlan>(n, "A"); };
        // Each entry gives the exported name, then the actions that must count as a change of the
        // figure, then those that must not. An action may be followed by a preparation run before
        // it, and by true when a redo is to be waiting. An export that cannot change the figure
        // has an empty first list. A new export needs an entry here or a place in sansFigure.
        return {
            {"VRExecuteLigneFig",
             {{"a new real", ligne("c = 3*a")},
              {"a placement", ligne("Objet libre A, param\xE8tres: 2, 3")}},
             {{"a faulty line", ligne("B n'importe quoi")},
              {"zz, a redo waiting", ligne("zz"), nullptr, true},
              {"an unknown name placed, a redo waiting", ligne("Objet libre Z, param\xE8tres: 2, 3"), nullptr, true},
              {"b, which is not free, placed, a redo waiting", ligne("Objet libre b, param\xE8tre: 3"), nullptr, true},
              {"r placed out of its interval, a redo waiting", ligne("Objet libre r, param\xE8tre: 7"),
               ligne("r r\xE9" "el libre de [0,1]"), true},
              {"A placed where it is", ligne("Objet libre A, param\xE8tres: 1, 1")},
              {"A dragged, placed where its text shows it", [=](std::int16_t n) { VRExecuteLigneFig(n, ligneDeA(n).c_str()); },
               glisseA, true},
              {"the time on, nothing depending on it", ligne("Temps actif")},
              {"a query", [](std::int16_t n) { libere(VRfournitHandleSurTexte(n, "Valeur de b")); }}},
             true},
            {"VRExecuteLigneFigEtRedessine",
             {{"a new real", ligneRedessinee("c = 3*a")},
              {"a placement", ligneRedessinee("Objet libre A, param\xE8tres: 2, 3")}},
             {{"a faulty line", ligneRedessinee("B n'importe quoi")},
              {"A placed where it is", ligneRedessinee("Objet libre A, param\xE8tres: 1, 1")},
              {"A dragged, placed where its text shows it",
               [=](std::int16_t n) { VRExecuteLigneFigEtRedessine(n, ligneDeA(n).c_str()); }, glisseA, true}},
             true},
            {"VRExecuterTexte",
             {{"a whole text",
               [](std::int16_t n) {
                   // The text describes a whole figure, not a line to add, so B takes the place of
                   // all the figure held.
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
             {{"Importation active", [](std::int16_t n) { message(n, plat::WM_COMMAND, 112, 0); }},
              // Objects moved by a command's key: a change of the objects, which leaves nothing to redo.
              {"the key of memorised positions, a redo waiting",
               [](std::int16_t n) { vktest::revision::caractere<RevisionPlan>(n, 'm'); },
               [](std::int16_t n) {
                   // M is created while a is still 2.5, and C then sets a to 7.123. Pressing m
                   // afterwards therefore has a different position to bring a back to.
                   VRExecuteLigneFig(n, "M (touche m) position m\xE9moris\xE9" "e de a");
                   VRExecuteCommande(n, "C");
               },
               true},
              // One view command among them: the key changes the objects all the same.
              {"the key of a zoom and of C, which sets a, a redo waiting",
               [](std::int16_t n) { vktest::revision::caractere<RevisionPlan>(n, 'c'); },
               [](std::int16_t n) { VRExecuteLigneFig(n, "Z (touche c) zoom sur le point A, rapport 2"); }, true}},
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
                   // The number given is that of the figure under test, so its content is replaced
                   // by the new text. This is why the call counts as a change, whereas number 70
                   // has no figure to change.
                   VRCreeFig(n, nullptr, "Figure Varenda\r\nB point libre\r\n   Objet libre B, param\xE8tres: 5, 5\r\n"
                                         "Fin de la figure", nullptr);
               }}},
             {{"no such figure", [this](std::int16_t) { VRCreeFig(70, nullptr, texteEssai.c_str(), nullptr); }}}},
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
                   // The figure is painted into an image in memory. Drawing must leave the figure
                   // unchanged whatever surface it is given.
                   plat::ImageDc dc(492, 264);
                   VRRepeintFigure(n, &dc);
               }}}},
            {"repeintFigureVRparNumero", {},
             {{"", [](std::int16_t n) {
                   plat::ImageDc dc(492, 264);
                   // The same painting through the other export, which has its own row so that
                   // each exported name is tried.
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
                   // The structure starts at zero and receives the state of the menus. Asking for
                   // that state only reads the figure.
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
                   // The name is passed by address, so it needs a variable of its own. The
                   // responder set by the constructor cancels the box, and nothing is saved.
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
                   // The new figure is destroyed at once, so the action leaves no figure behind
                   // and its number is free again.
                   const std::int32_t m = creeFigureVRPourFenetreExterne(hote.handle(), nullptr, 0xFFFFFF);
                   VRdetruitFigureMeme(m);
               }}}},
            {"VRdetruitFigureMeme", {},
             {{"another figure", [this](std::int16_t) {
                   // The number goes straight from the creation to the destruction, which is the
                   // call of interest here.
                   VRdetruitFigureMeme(creeFigureVRPourFenetreExterne(hote.handle(), nullptr, 0xFFFFFF));
               }}}},
            {"VRAfficheRappels", {},
             {{"", [](std::int16_t n) {
                   VRAfficheRappels(n);
                   // The hook is filled only when the dialogs are installed, which this class does
                   // not do, so it is tested before the call. Closing at once keeps one row's
                   // window from being found open by the next.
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
                   // The host's list gives a the value 9, while the figure holds 2.5. As the
                   // figure imports nothing, it must keep its own value.
                   TlisteVariablesPartagees liste{};
                   liste.nombreVariables = 1;
                   liste.nomsVariables[0].affecte("a");
                   liste.valeursVariables[0] = 9.0;
                   inscription(&liste);
                   // The number was written into the list by its registration. The list is taken
                   // out before this local variable goes out of scope, so no entry is left for a
                   // list that has ended.
                   desinscription(liste.numeroInscription);
               }}}},
            {"desinscription", {}, {{"no such list", [](std::int16_t) { desinscription(40); }}}},
        };
    }

    // The figure's text brought to `taille` characters by its comment.
    static void remplit(std::int16_t n, std::size_t taille) {
        // The helper proposes a comment and the lambda answers with the length of the whole text
        // it produces. The helper can then adjust the comment until the text has the length
        // wanted, the other lines counting for their real size.
        vktest::remplitJusqua(taille, [n](const std::string& c) {
            TfigureVarenda& f = *figureNumero(n);
            // The comment is put directly into the figure, not through a command or a line of
            // text, so the figure is marked as modified by hand just after.
            f.commentaire = TtexteDetenu(c);
            f.figureModifiee = 1;
            std::string t;
            ecrit(f, t);
            return t.size();
        });
    }
};

// A figure with a prototype and objects of several kinds, a comment, a function by values and
// a command, so that every command of the menu has something to act on.
constexpr const char* texteMenusPlan =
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

// The library's tool windows in place as its loading puts them, over figures in a host.
class RevisionPlanAnnexes : public RevisionPlan {
public:
    static constexpr std::uint16_t commandeImporter = 112;
    // Held as a std::string under the name the shared tests look for, apart from the smaller
    // texteEssai of the base class.
    std::string texteMenus = texteMenusPlan;

    // Both kinds of window are closed, the tool window through its hook and the chooser by its own
    // function, since a companion does not hold the tool window's place. Calling this with nothing
    // open is allowed.
    static void fermeOutils() {
        if (crochetsInterface.fermeFenetreAnnexe) crochetsInterface.fermeFenetreAnnexe();
        fermeRappelsUtiles();
        // A closing may wait for the message loop, so the pending ones are completed before the
        // next action opens a window.
        vktest::revision::acheveFermetures();
    }
    static plat::Hmenu menuDeLaFigure(std::int16_t n) {
        // The menu is displayed first and its handle asked for afterwards, so the handle is that
        // of the menu for the figure's present state.
        VRAfficheMenu(n);
        return VRMenuDeLaFigure(n);
    }
    static void verifieFigureMenus(std::int16_t n) {
        // The prototype [Milieu] must have been read from the text, or the menu commands that use
        // prototypes would have nothing to act on.
        EXPECT_NE(prototypeNumero(figureNumero(n)->listePrototypes, 1), nullptr);
    }
    // Written with vr:: because the member has the same name and would hide the function it calls.
    static int nbAnnulations(std::int16_t n) { return vr::nbAnnulations(*figureNumero(n)); }

protected:
    // These copies are made before the constructor's body runs, so they hold the hooks as they
    // were before the dialogs were installed. A member initialised later than the installation
    // would save the wrong state.
    CrochetsEvenements evenementsAvant = crochetsEvenements;
    CrochetsDialogues dialoguesAvant = crochetsDialogues;
    vktest::revision::ReponsesUtilisateur reponses;

    RevisionPlanAnnexes() {
        // The shared values reach figures by their numbers.
        initialiseFiguresOuvertes();
        // This fills the hooks through which commands open the tool windows. The eligibility hook
        // is set after it, so the value given here is the one that stays.
        installeDialogues();
        crochetsEvenements.codeEligibiliteDeCommande = codeEligibiliteDeCommande;
    }
    ~RevisionPlanAnnexes() override {
        // The windows are closed while the hooks are still those that opened them. Only then are
        // the former ones put back.
        fermeOutils();
        crochetsEvenements = evenementsAvant;
        crochetsDialogues = dialoguesAvant;
    }
    // Sends a menu command and runs the waiting messages, so that the window it opens can be
    // looked up straight afterwards.
    static void commande(std::int16_t n, std::uint16_t c) {
        message(n, plat::WM_COMMAND, c, 0);
        plat::pumpUntilIdle();
    }
    // The first style of the Styles window given to P through "Objets de la figure".
    static void styleDeP(std::int16_t n) {
        // This runs twice in its case, once as the preparation and once as the action. The first
        // run gives P the style, and the second gives it the same one again, which must leave the
        // written figure as it was.
        commande(n, 88);
        // The chooser is passed as a function and not as a pointer, so the helper can ask for it
        // when it needs it. P is named by its number, which is what the chooser's rows carry.
        vktest::revision::donnePremierStyle(fenetreStyleOuverte(), rappelsUtilesOuverts,
                                            numeroObjetDesigne(*figureNumero(n), "P"));
        // The windows are closed each time, so the second run opens them anew instead of finding
        // those of the first.
        fermeOutils();
    }
    // The tool windows' Ok and apply that leave the written figure as it was.
    std::vector<CasOutil> casOutils() {
        using vktest::revision::clique;
        using vktest::revision::declencheAction;
        // Each case opens a window by its menu command, confirms it with nothing edited, then
        // closes it. The lookup comes after the command because the window does not exist before.
        // Some cases have a preparation that first brings the figure to the state the action is to
        // repeat.
        return {
            {"the comment editor's Appliquer, nothing edited",
             [](std::int16_t n) {
                 commande(n, 120);
                 // The action is found by its label, so the label must be the one the window shows
                 // in French.
                 declencheAction(editeurCommentaireOuvert(), "Appliquer");
                 fermeOutils();
             }},
            {"the figure-text editor's Appliquer, nothing edited",
             [](std::int16_t n) {
                 commande(n, 118);
                 // Appliquer hands the editor's unedited text back to the figure. As that text
                 // describes the figure as it stands, reading it must not count as a change.
                 declencheAction(fenetreEditeurOuverte(), "Appliquer");
                 fermeOutils();
             }},
            {"the menu filter's Ok, nothing forbidden",
             [](std::int16_t n) {
                 commande(n, 114);
                 // Nothing was ticked in the filter, so Ok confirms an empty list of forbidden
                 // commands, the same as before.
                 clique(filtreMenusOuvert(), "BoutonOk");
                 fermeOutils();
             }},
            {"function by values' Ok on f, its values as they were",
             [](std::int16_t n) {
                 // An unset hook could not be called, so this is asserted first.
                 ASSERT_TRUE(crochetsDialogues.editeFonctionParValeurs);
                 // The hook is given the figure and f's number, which the menu command below does
                 // not carry.
                 crochetsDialogues.editeFonctionParValeurs(*figureNumero(n), numeroObjetDesigne(*figureNumero(n), "f"));
                 commande(n, 128);
                 TFenetreValFon* w = fenetreValFonOuverte();
                 ASSERT_NE(w, nullptr);
                 // Ok must act on f: on another object, an unchanged figure would say nothing
                 // about f's values.
                 ASSERT_EQ(w->objet(), numeroObjetDesigne(*figureNumero(n), "f"));
                 clique(w, "BoutonOk");
                 fermeOutils();
             },
             nullptr, true},
            {"the style P already has, from Objets de la figure", styleDeP, styleDeP},
            // A peer's value of a delivered as the figure holds it: noted in its list, taken in by
            // its window.
            {"shared values taken in, each as the figure holds it",
             [](std::int16_t n) {
                 // The list exists because the preparation sent the command that makes the figure
                 // import shared values. Without it the pointer would be null.
                 TlisteVariablesPartagees* l = figureNumero(n)->listeVariablesPartagees.get();
                 ASSERT_NE(l, nullptr);
                 // The free real a is the only shared value of this figure, since b is computed
                 // from it and cannot be set, so index 0 below is a.
                 ASSERT_EQ(l->nombreVariables, 1);
                 // a is noted as modified while its value in the list is left alone, so the
                 // delivery carries what the figure already holds.
                 l->objetsModifies.ajoute(l->objetsVariables[0]);
                 // The message is sent to the figure's own window, so the value has been handled
                 // when the call returns. What it may have posted is run on the next line.
                 plat::send(l->fenetreFigure, base::WM_IMPORTATION_A_INTEGRER, 0, 0);
                 plat::pumpUntilIdle();
                 // The empty set shows that the note was really taken in. Otherwise the figure
                 // would be unchanged only because nothing had happened.
                 EXPECT_TRUE(l->objetsModifies.estVide());
             },
             [](std::int16_t n) { commande(n, 112); }},
        };
    }
};

}  // namespace
}  // namespace vr::test

namespace vktest::revision {

// The shared suites are instantiated inside their own namespace, as Google Test requires. The
// prefix Plan appears in the test names and tells these runs from those of another library using
// the same suites.
INSTANTIATE_TYPED_TEST_SUITE_P(Plan, Revision, vr::test::RevisionPlan);
// This suite needs the class with the dialogs installed, because its cases look up real tool
// windows.
INSTANTIATE_TYPED_TEST_SUITE_P(Plan, RevisionAnnexes, vr::test::RevisionPlanAnnexes);
INSTANTIATE_TYPED_TEST_SUITE_P(Plan, RevisionMenus, Tranches<vr::test::RevisionPlanAnnexes>);

}  // namespace vktest::revision
