// The revision rule over every entry point the space library exports, its menu's commands, its
// tool windows' applies and the mouse's gestures: the rows where the space library differs, run
// by the table both libraries share (testing/revisionfigures.h).
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPushButton>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/chainefixe.h"
#include "base/messagesprives.h"
#include "base/revision.h"
#include "base/textefigure.h"
#include "platform/dc.h"
#include "platform/dialogs.h"
#include "platform/documents.h"
#include "platform/filedialogs.h"
#include "platform/memory.h"
#include "platform/menu.h"
#include "platform/modal.h"
#include "platform/popupmenu.h"
#include "platform/widgetwindow.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/langues.h"
#include "space/foundation/phrases.h"
#include "space/model/annulation.h"
#include "space/model/commandedialogue.h"
#include "space/model/commandes.h"
#include "space/model/formules.h"
#include "space/model/nouvellefigure.h"
#include "space/properties/phrasestest.h"
#include "space/solids/dessinecran.h"
#include "space/solids/mouvement.h"
#include "space/solids/peinture.h"
#include "space/solids/sortieimage.h"
#include "space/solids/vues.h"
#include "space/text/ecriture.h"
#include "space/text/lecture.h"
#include "space/text/sauvegarde.h"
#include "space/ui/commentaire.h"
#include "space/ui/creationfigure.h"
#include "space/ui/editeur.h"
#include "space/ui/evenements.h"
#include "space/ui/executiontexte.h"
#include "space/ui/fenetrestyle.h"
#include "space/ui/filtremenus.h"
#include "space/ui/installation.h"
#include "space/ui/rappelsutiles.h"
#include "space/ui/selectionobjet.h"
#include "space/ui/valeursfonction.h"
#include "space/ui/fenetrefigure.h"
#include "space/ui/fenetremere.h"
#include "space/ui/interfacehote.h"
#include "space/ui/menusfigure.h"
#include "space/ui/pilotage.h"
#include "space/ui/rappels.h"
#include "space/ui/souris.h"
#include "space/ui/tests/annexeessai.h"
#include "space/ui/tests/creationessai.h"
#include "testing/figuretropgrande.h"
#include "testing/revisionfigures.h"
#include "testing/numerotest.h"

// These two come from the plane library and are declared by hand at global scope. The
// KRappliqueLangue rows call them to switch the language from outside the space library. The
// second is called there with a leading ::, so that a function of the same name inside kr cannot
// be picked instead.
extern "C" void VRappliqueLangue(TcodeLangue langue);
extern "C" void installeLangueProvisoire(TcodeLangue langue);

namespace kr {
namespace {

using vktest::revision::CasOutil;
using vktest::revision::Entree;
using vktest::revision::libere;

// The tool window a gesture opened closed again, as the language switch closes it.
void fermeAnnexe() {
    // The tool window is closed through the mother window with the same message that a language
    // switch uses, so the row follows the real closing path instead of deleting the widget itself.
    plat::send(fenetreMereKR(), base::WM_FERME_FENETRE_ANNEXE, 0, 0);
    // Qt destroys an object given to deleteLater only when its DeferredDelete event is delivered.
    // Delivering those events here, for whatever receiver holds one, keeps a closed tool window
    // from living on into the next row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The exports that take no figure and change none: help, phrases, the version, the cursor.
const std::set<std::string> sansFigure = {"AppelAideKR32", "KR32NumeroVersion", "KRPhraseDeNumero", "CurseurKR"};

// The top-level window that plays the host: ouvre passes its handle to the library as the parent
// of the figures it creates.
class FenetreHoteRevision final : public plat::WidgetWindow {
public:
    FenetreHoteRevision() : WidgetWindow(plat::WindowKind::TopLevel) {}
    // The window is destroyed while this object is still whole. Once the base class's destructor
    // runs, virtual calls no longer reach this class.
    ~FenetreHoteRevision() override { destroy(); }
};

// Fixture and description of the space library in one. The public static members give the shared
// suites the library's types, commands, texts and calls under neutral names such as ouvre, ferme
// and message. The protected part builds the state the rows run in and holds the table of exports.
class RevisionEspace : public essai::CreationFigureEssai {
public:
    using Figure = TfigureKorimble;
    static constexpr const char* bibliotheque = KORIMBLE_CHEMIN;
    static constexpr std::size_t exportsAuMoins = 30;
    // The kr:: is needed here and on the next line: inside the class the bare name would mean the
    // member being declared, which would then be initialised from itself.
    static constexpr std::uint16_t commandeAnnuler = kr::commandeAnnuler;
    static constexpr std::uint16_t commandeAnnulerAnnuler = kr::commandeAnnulerAnnuler;
    // A free point, a free real and what depends on it, a command that sets it.
    std::string texteEssai = cp("Figure Korimble\r\nA point libre dans l'espace\r\n   Objet libre A, paramètres: 1, 1, 1\r\n"
                                "a réel libre\r\n   Objet libre a, paramètre: 2.5\r\nb = 2*a\r\n"
                                "C (touche c) valeur(s) de 7.123 affectée(s) à a\r\nFin de la figure");
    static inline const std::string lignesB = cp("B point libre dans l'espace\r\n   Objet libre B, paramètres: 1, 1, 1\r\n");
    // A name longer than B's: Q's lines outgrow B's wherever Q is drawn, even at 0, 0, 0.
    static inline const std::string ligneQ = cp("Q123 point libre dans l'espace");
    // M's first coordinate is the time, so M moves when the clock runs, and P, a free point, is
    // told to stick to it. P starts at 0, 0, 0, which is where M stands at time 0.
    static inline const std::string lignesColle =
        cp("M point de coordonnées (time,0,0) dans le repère Rxyz\r\nP point libre dans l'espace\r\n"
           "   Objet libre P, paramètres: 0, 0, 0\r\nLe point P doit coller au point M\r\n");
    // The segment starts at A, so these lines only make sense in a figure that already has that
    // point, as texteEssai does. P's own parameter can stay at 0.5 while its place in space moves
    // along with M.
    static inline const std::string lignesSegmentTemps =
        cp("M point de coordonnées (time,0,0) dans le repère Rxyz\r\nP point libre sur le segment [AM]\r\n"
           "   Objet libre P, paramètre: 0.5\r\n");
    // The upper bound grows with the time: [0,1] at time 0, [0,4] at time 3. The value 0 is the
    // lower bound, so it stays inside the interval for any time from 0 on.
    static inline const std::string lignesIntervalleTemps = cp("r réel libre de [0,time+1]\r\n   Objet libre r, paramètre: 0\r\n");
    // Away from the point A and the figure's displays.
    static constexpr plat::Point placeVide{330, 250};
    // Tells the lines of a written figure that hold its view from the others, by how they begin.
    // Comparing beginnings leaves out the numbers that follow, which change with the view. The
    // third beginning goes through cp, as the accented figure texts do, so that both sides of the
    // comparison are in the same form.
    static bool ligneDeVue(std::string_view ligne) {
        return ligne.starts_with("Uxyz par rapport") || ligne.starts_with("Rotations de Rxyz") ||
               ligne.starts_with(cp("Paramètres de position de Rxyz"));
    }
    // The gestures that change the view alone, through keys, menu commands, command objects run by
    // key or by the host, and a repetition. A row holds a name, the gesture and, where it needs
    // one, a preparation run first. The lambdas capture by value because the rows are run after
    // this function has returned.
    static std::vector<vktest::revision::Geste> changementsDeVue() {
        using vktest::revision::caractere;
        using vktest::revision::touche;
        using vktest::revision::toucheAvecMaj;
        const auto commandeVue = [](std::uint16_t c) {
            return [c](std::int16_t n) {
                // The command goes straight to the figure's message handler, then the queue is
                // emptied, so that whatever the command posted is done before the figure is
                // compared.
                message(n, messageFigureCommande, c);
                plat::pumpUntilIdle();
            };
        };
        const auto fonction = [](int k, bool maj = false, bool ctrl = false) {
            // The function keys have consecutive codes, so k counts from 1: for F7 it is VK_F1 + 7
            // - 1, six codes after F1. The two flags stand for Shift and Ctrl.
            return [=](std::int16_t n) { touche<RevisionEspace>(n, static_cast<std::uint16_t>(plat::VK_F1 + k - 1), maj, ctrl); };
        };
        // The view turned before the redo is made to wait, so that a gesture that brings a view
        // back has one to bring back.
        const auto tourne = [](std::int16_t n) { toucheAvecMaj<RevisionEspace>(n, plat::VK_UP); };
        const auto commandeObjet = [tourne](const char* ligne, bool tourner = false) {
            // The line is converted once and its copy kept in the lambda, so the pointer given to
            // the library stays valid during the call.
            return [=, l = cp(ligne)](std::int16_t n) {
                KRExecuteLigneFig(n, l.c_str());
                // The object's name is the first letter of its line: "V (touche v) ..." must have
                // created V. Without this check a line that was refused would leave a key that
                // does nothing, and the row would fail for the wrong reason. The ASSERT leaves
                // this lambda only, not the test that called it.
                ASSERT_NE(numeroObjetDesigne(*figureDeNumero(n), l.substr(0, 1)), 0) << l;
                // The turn comes after the object is created. The memorised view then differs from
                // the view on screen, and bringing it back is a real change.
                if (tourner) tourne(n);
            };
        };
        return {{"Shift+Up turns", [](std::int16_t n) { toucheAvecMaj<RevisionEspace>(n, plat::VK_UP); }},
                {"Shift+Ctrl+Left slides", [](std::int16_t n) { toucheAvecMaj<RevisionEspace>(n, plat::VK_LEFT, true); }},
                {"the zoom", commandeVue(commandeAgrandir)},
                {"F7", fonction(7)},
                {"F8", fonction(8)},
                {"F9", fonction(9)},
                {"Ctrl+F1", fonction(1, false, true), tourne},
                {"Shift+F1", fonction(1, true), tourne},
                {"F11", fonction(11), tourne},
                {"Vues: oyz in front", commandeVue(commandeVueDeDessus)},
                {"Vues: oxy in front", commandeVue(commandeVueDeFace)},
                {"Vues: ozx in front", commandeVue(commandeVueDeCote)},
                {"Vues: Vue initiale", commandeVue(commandeVueInitiale), tourne},
                {"the key of a memorised view", [](std::int16_t n) { caractere<RevisionEspace>(n, 'v'); },
                 commandeObjet("V (touche v) vue mémorisée", true)},
                {"the key of an absolute rotation", [](std::int16_t n) { caractere<RevisionEspace>(n, 'r'); },
                 commandeObjet("R (touche r) rotation absolue d'angle 30 (degré) dirigée par (0,0,1)")},
                {"the key of a face-on view of a plane", [](std::int16_t n) { caractere<RevisionEspace>(n, 'f'); },
                 commandeObjet("F (touche f) vue de face du plan oxy en 1 étape(s)")},
                {"the key of a relative rotation", [](std::int16_t n) { caractere<RevisionEspace>(n, 'q'); },
                 commandeObjet("Q (touche q) rotation relative d'angle 30 (degré) dirigée par vec(k)")},
                {"a memorised view run by the host", [](std::int16_t n) { KRExecuteCommande(n, "V"); },
                 commandeObjet("V (touche v) vue mémorisée", true)},
                {"an absolute rotation run by the host", [](std::int16_t n) { KRExecuteCommande(n, "R"); },
                 commandeObjet("R (touche r) rotation absolue d'angle 30 (degré) dirigée par (0,0,1)")},
                {"a face-on view of a plane run by the host", [](std::int16_t n) { KRExecuteCommande(n, "F"); },
                 commandeObjet("F (touche f) vue de face du plan oxy en 1 étape(s)")},
                {"a relative rotation run by the host", [](std::int16_t n) { KRExecuteCommande(n, "Q"); },
                 commandeObjet("Q (touche q) rotation relative d'angle 30 (degré) dirigée par vec(k)")},
                {"a line that runs the key of a memorised view",
                 [](std::int16_t n) { KRExecuteLigneFig(n, cp("Exécuter 2 fois la ou les commandes associées à la touche v").c_str()); },
                 commandeObjet("V (touche v) vue mémorisée", true)},
                {"a line that runs an absolute rotation and a relative one",
                 [](std::int16_t n) { KRExecuteLigneFig(n, cp("Exécuter 1 fois les commandes R, Q").c_str()); },
                 [=](std::int16_t n) {
                     // Both objects must exist before the gesture, whose single line runs R and
                     // then Q. Each call builds a preparation and runs it at once on figure n,
                     // with its own check that the object was created.
                     commandeObjet("R (touche r) rotation absolue d'angle 30 (degré) dirigée par (0,0,1)")(n);
                     commandeObjet("Q (touche q) rotation relative d'angle 30 (degré) dirigée par vec(k)")(n);
                 }},
                // The key starts the repetition, which writes nothing; its ticks, as the host's
                // window hands them over, turn the view.
                {"a repetition of a relative rotation",
                 [](std::int16_t n) {
                     // The key only starts the repetition. The ticks below are then sent by hand
                     // with the number of P as their parameter, so the row does not wait for the
                     // 100 ms timer.
                     caractere<RevisionEspace>(n, 'p');
                     const int p = numeroObjetDesigne(*figureDeNumero(n), "P");
                     for (int tick = 0; tick < 2; ++tick) message(n, messageFigureMinuterie, p);
                     // P repeats its command twice, so after two ticks no repetition may still be
                     // running. A count other than 0 would mean that the ticks did not reach P or
                     // that it had not finished.
                     EXPECT_EQ(figureDeNumero(n)->repetitionsEnMarche, 0);
                 },
                 [](std::int16_t n) {
                     // Q is given no key, so it can turn the view only through the repetition. It
                     // must be created before P, whose line refers to it by name.
                     KRExecuteLigneFig(n, cp("Q (touche aucune) rotation relative d'angle 30 (degré) dirigée par vec(k)").c_str());
                     KRExecuteLigneFig(n, cp("P (touche p) répéter 2 fois: Q (délai 100 ms)").c_str());
                     ASSERT_NE(numeroObjetDesigne(*figureDeNumero(n), "P"), 0);
                 }}};
    }

    static TfigureKorimble* figure(std::int16_t n) { return figureDeNumero(n); }
    // The writer returns 0 when it succeeds, which this turns into the true that the shared table
    // expects.
    static bool ecrit(const TfigureKorimble& f, std::string& t) { return ecritTexteFigure(f, t) == 0; }
    // Creates a figure in the host window and returns the number by which the exports know it. The
    // queue is emptied before returning, so that messages left over from the creation are not
    // taken for the effect of the row that follows.
    std::int16_t ouvre(const std::string& texte) {
        const std::int16_t n = KRCreeFigEtRenvoieNumero(hote.handle(), nullptr, texte.c_str(), nullptr);
        plat::pumpUntilIdle();
        return n;
    }
    // Closing a figure leaves widgets waiting for deletion; they are deleted here, before another
    // figure is opened.
    static void ferme(std::int16_t n) {
        KRDetruitFigure(n);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void langueInitiale() { KRappliqueLangue(1); }
    // Hands a message to the figure by its number, as a host's window would, without going through
    // a queue: the handler has run when this returns. The parameter l can be left out, and is then
    // 0.
    static void message(std::int16_t n, std::uint32_t m, std::int32_t w, std::int32_t l = 0) {
        TmessageFigure msg{static_cast<std::int32_t>(m), w, l, 0};
        traiteMessageKRParNumero(n, &msg);
    }
    static void executeTexte(std::int16_t n, const std::string& t) { KRExecuterTexte(n, t.c_str()); }
    static double valeurScalaire(std::int16_t n, const char* nom) { return KRValeurScalaireDouble(n, nom); }
    static void executeLigne(std::int16_t n, const std::string& l) { KRExecuteLigneFig(n, l.c_str()); }
    static std::string texteFigure(std::int16_t n) { return libere(KRTexteFigure(n)); }
    static void sauve(std::int16_t n, const std::string& c) { KRsauveFigure(n, c.c_str()); }
    static constexpr const char* nomFichier = "tenue.k3w";
    static void avance(std::uint32_t ms) { avanceCreation(ms); }
    // The qualified name is the set at the top of the file; the bare name would be this function.
    static const std::set<std::string>& sansFigure() { return kr::sansFigure; }
    static std::string phraseSaturee() { return phraseDeNumero(erreurStructureSaturee); }
    static void demarreTemps(std::int16_t n) { KRExecuteLigneFig(n, "Temps actif"); }
    static void copieAjustee(std::int16_t n, std::int16_t mm) { KRCopierDessinAjuste(n, mm); }
    static int mmReference(const TfigureKorimble& f) { return f.millimetresReference; }
    static auto& largeurCopieMm() { return table().largeurCopieMm; }
    // Where a free point is drawn, in pixels, for the mouse to take hold of it. The kind of
    // drawing is checked before the conversion to TdessinPoint, because other kinds do not have
    // its fields. A name with no drawing, or one drawn as something other than a point, gives a
    // default Point, so callers should pass the name of a visible point.
    static plat::Point pixelLibre(std::int16_t n, const char* nom) {
        const TfigureKorimble& f = *figureDeNumero(n);
        const TdessinObjet* d = dessinObjet(f, numeroObjetDesigne(f, nom));
        if (!d || d->genre != genreDessinPoint) return {};
        const TdessinPoint& p = commeDessin<TdessinPoint>(*d);
        return {p.x, p.y};
    }

protected:
    // As a member, the host window outlives TearDown, which closes the figures created inside it.
    FenetreHoteRevision hote;
    plat::PopupMenuResponder ancienMenu;
    plat::FileDialogResponder ancienDialogue;
    CrochetsHoteKR hoteAvant;
    CrochetsCommandes commandesVuesAvant;
    // The process number and the test's number keep tests that run side by side, in one process or
    // several, from writing into or deleting one another's folder.
    std::filesystem::path dossier = std::filesystem::temp_directory_path() /
                                    ("kr_revision_" + std::to_string(::getpid()) + "_" + vktest::numeroDuTest());

    // Puts in place by hand what the rows need from the library's loading: events, mouse, view
    // commands and hooks. The base fixture comes first, because what follows builds on its state,
    // and TearDown undoes the steps with the base last.
    void SetUp() override {
        CreationFigureEssai::SetUp();
        installeEvenements();
        // The mouse as the library's loading puts it: a row drags a point.
        installeSouris();
        // The hooks are copied after the events and the mouse are installed but before
        // executeTexte is set below, so that is the state TearDown brings back.
        hoteAvant = crochetsHoteKR();
        // As the library's loading does: the command objects turn the view and move objects.
        commandesVuesAvant = crochetsCommandes();
        // A reference, so the assignments below change the shared hooks themselves. The copy taken
        // just above is what undoes them.
        CrochetsCommandes& c = crochetsCommandes();
        c.fixeVueEtMemorise = fixeVueEtMemorise;
        c.tourneVuePasAPas = tourneVuePasAPas;
        c.memoriseVue = memoriseVue;
        c.tourneVueAutourAxeEcran = tourneVueAutourAxeEcran;
        c.tourneVueEtMemorise = tourneVueEtMemorise;
        c.tourneVueEtRedessine = tourneVueEtRedessine;
        c.recalculeEtRedessineDependants = recalculeEtRedessineDependants;
        // A figure closed frees its undo steps, which would otherwise fill the store the next rows share.
        crochetsFigure().libereAnnulations = oublieAnnulations;
        // As the library's loading does: a host's text runs as a whole text.
        crochetsHoteKR().executeTexte = KRExecuterTexte;
        std::filesystem::create_directories(dossier);
        // The same 400 by 300 as the image the repaint rows draw into. It also contains placeVide,
        // at 330, 250, which must fall inside the figure to be a press on an empty place.
        hote.setClientSize(400, 300);
        plat::showWindow(hote.handle(), plat::SW_SHOW);
        // A popup menu is answered with 0, no command chosen, and a file dialog below with no
        // name, as if cancelled. Otherwise the rows that open one would wait for a user.
        ancienMenu = plat::setPopupMenuResponder([](const plat::PopupMenuRequest&) { return 0u; });
        ancienDialogue = plat::setFileDialogResponder([](const plat::FileDialogRequest&) { return std::nullopt; });
    }
    void TearDown() override {
        // Figure numbers start at 1. The check on the window passes over numbers that have no
        // figure, since a row may already have closed its own. Figures are closed before the
        // responders and the hooks are put back, so that closing them still runs under the test's
        // own settings.
        for (std::int16_t n = 1; n <= nombreFiguresOuvertes; ++n)
            if (fenetreFigureHote(n)) KRDetruitFigure(n);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        plat::setPopupMenuResponder(std::move(ancienMenu));
        plat::setFileDialogResponder(std::move(ancienDialogue));
        crochetsHoteKR() = hoteAvant;
        crochetsCommandes() = commandesVuesAvant;
        // The language rows leave English or German in force, and the language is shared by the
        // whole process. Without this the next test's French texts would be read under the wrong
        // language.
        KRappliqueLangue(1);
        std::filesystem::remove_all(dossier);
        CreationFigureEssai::TearDown();
    }
    std::int16_t cree(const std::string& texte) { return ouvre(texte); }
    std::string chemin(const char* nom) const { return vktest::nomInterne(dossier / nom); }

    // Builds the table afresh for the fixture that runs it. Some rows capture this, for the
    // temporary folder, the test text or a window, so the table must not outlive the fixture.
    std::vector<Entree> entrees() {
        // Makes a gesture that runs one line. The converted text is stored in the lambda, so a row
        // can be run more than once, long after the table was built.
        const auto ligne = [](std::string l) {
            return [l = cp(l)](std::int16_t n) { KRExecuteLigneFig(n, l.c_str()); };
        };
        const auto ligneRedessinee = [](std::string l) {
            return [l = cp(l)](std::int16_t n) { KRExecuteLigneFigEtRedessine(n, l.c_str()); };
        };
        // Ignores the number it is given: it opens a second figure and closes it at once. The
        // figure under test must not notice, which is why the same gesture serves both the export
        // that creates and the one that destroys.
        const auto autreFigure = [this](std::int16_t) {
            KRDetruitFigure(cree(cp("Figure Korimble\r\nZ point libre dans l'espace\r\n"
                                    "   Objet libre Z, paramètres: 3, 3, 3\r\nFin de la figure")));
        };
        const auto tousLesMessages = [](std::int16_t n, std::uint32_t m, std::int32_t w) { message(n, m, w); };
        // A dragged by a pixel, a redo waiting, then A's own line as the host reads it.
        const auto glisseA = [](std::int16_t n) { vktest::revision::glisseDUnPixel<RevisionEspace>(n, "A"); };
        // The line is read from the figure when the gesture runs, not when the table is built,
        // because the drag has changed A's parameters by then.
        const auto ligneDeA = [](std::int16_t n) { return vktest::revision::ligneDePlacement<RevisionEspace>(n, "A"); };
        // An entry names an export, then the gestures that must count as a change, then those that
        // must not. A gesture may carry a preparation. The expected results rest on texteEssai,
        // where a is 2.5: setting a to 4.125 is a change, setting it to 2.5 is not. Command C sets
        // a to 7.123, so its second run, with the first as preparation, changes nothing. Copying
        // at 83 mm works the same way: the first time stores the width, the second finds it
        // stored.
        return {
            {"KRExecuteLigneFig",
             {{"a new real", ligne("c = 3*a")},
              {"a placement", ligne("Objet libre A, paramètres: 2, 3, 4")}},
             {{"a faulty line", ligne("B n'importe quoi")},
              {"zz, a redo waiting", ligne("zz"), nullptr, true},
              {"an unknown name placed, a redo waiting", ligne("Objet libre Z, paramètres: 2, 3, 4"), nullptr, true},
              {"b, which is not free, placed, a redo waiting", ligne("Objet libre b, paramètre: 3"), nullptr, true},
              {"r placed out of its interval, a redo waiting", ligne("Objet libre r, paramètre: 7"),
               ligne("r réel libre de [0,1]"), true},
              {"A placed where it is", ligne("Objet libre A, paramètres: 1, 1, 1")},
              {"A dragged, placed where its text shows it", [=](std::int16_t n) { KRExecuteLigneFig(n, ligneDeA(n).c_str()); },
               glisseA, true},
              {"the time on, nothing depending on it", ligne("Temps actif")}},
             true},
            {"KRExecuteLigneFigEtRedessine",
             {{"a new real", ligneRedessinee("c = 3*a")}},
             {{"a faulty line", ligneRedessinee("B n'importe quoi")},
              {"A placed where it is", ligneRedessinee("Objet libre A, paramètres: 1, 1, 1")},
              {"A dragged, placed where its text shows it",
               [=](std::int16_t n) { KRExecuteLigneFigEtRedessine(n, ligneDeA(n).c_str()); }, glisseA, true}},
             true},
            {"KRExecuterTexte",
             {{"a whole text",
               [](std::int16_t n) {
                   // The new text has only B, so A, a, b and C disappear and the written figure is
                   // bound to differ.
                   KRExecuterTexte(n, cp("Figure Korimble\r\nB point libre dans l'espace\r\n"
                                         "   Objet libre B, paramètres: 5, 5, 5\r\nFin de la figure")
                                          .c_str());
               }}},
             {{"a faulty text", [](std::int16_t n) { KRExecuterTexte(n, "Figure Korimble\r\nB n'importe quoi\r\n"); }}},
             true},
            {"KRAffecteScalaire",
             {{"a set to 4.125", [](std::int16_t n) { KRAffecteScalaire(n, "a", 4.125); }}},
             {{"a set to what it is", [](std::int16_t n) { KRAffecteScalaire(n, "a", 2.5); }},
              {"no such real", [](std::int16_t n) { KRAffecteScalaire(n, "zz", 1); }}},
             true},
            {"KRExecuteCommande",
             {{"C sets a", [](std::int16_t n) { KRExecuteCommande(n, "C"); }}},
             {{"no such command", [](std::int16_t n) { KRExecuteCommande(n, "zz"); }},
              {"C again", [](std::int16_t n) { KRExecuteCommande(n, "C"); },
               [](std::int16_t n) { KRExecuteCommande(n, "C"); }}},
             true},
            {"KRCopierDessinAjuste",
             {{"83 mm", [](std::int16_t n) { KRCopierDessinAjuste(n, 83); }},
              {"83 mm then 120 mm", [](std::int16_t n) { KRCopierDessinAjuste(n, 120); },
               [](std::int16_t n) { KRCopierDessinAjuste(n, 83); }}},
             {{"the width it keeps", [](std::int16_t n) { KRCopierDessinAjuste(n, 83); },
               [](std::int16_t n) { KRCopierDessinAjuste(n, 83); }},
              {"no width, none kept", [](std::int16_t n) { KRCopierDessinAjuste(n, 0); }}},
             true},
            {"traiteMessageKRParNumero",
             {{"the points' names", [=](std::int16_t n) { tousLesMessages(n, messageFigureCommande, commandeNomsDesPoints); }},
              // Objects moved by a command's key: a change of the objects, which leaves nothing to redo.
              {"the key of memorised positions, a redo waiting",
               [](std::int16_t n) { vktest::revision::caractere<RevisionEspace>(n, 'm'); },
               [](std::int16_t n) {
                   // M must memorise a while it is still 2.5, before C sets it to 7.123. The key m
                   // then brings a back to 2.5, a real change. In the other order M would memorise
                   // 7.123 and the key would change nothing.
                   KRExecuteLigneFig(n, cp("M (touche m) position mémorisée de a").c_str());
                   KRExecuteCommande(n, "C");
               },
               true},
              // One view command among them: the key changes the objects all the same.
              {"the key of a rotation and of C, which sets a, a redo waiting",
               [](std::int16_t n) { vktest::revision::caractere<RevisionEspace>(n, 'c'); },
               [](std::int16_t n) {
                   // This rotation shares the key c with the command C of the test's figure.
                   // Pressing it turns the view and also takes a from 2.5 to 7.123, and that
                   // second effect is what makes the gesture more than a change of view.
                   KRExecuteLigneFig(n, cp("R (touche c) rotation absolue d'angle 30 (degré) dirigée par (0,0,1)").c_str());
               },
               true}},
             {{"Temps actif", [=](std::int16_t n) { tousLesMessages(n, messageFigureCommande, commandeTempsActif); }},
              {"a clock's tick, nothing depending on time",
               [=](std::int16_t n) { tousLesMessages(n, messageFigureMinuterie, minuterieTemps); }},
              {"a paint", [=](std::int16_t n) { tousLesMessages(n, plat::WM_PAINT, 0); }}},
             true},
            {"KRappliqueLangue",
             {{"English", [](std::int16_t) { KRappliqueLangue(2); }},
              {"English, through the plane library", [](std::int16_t) { VRappliqueLangue(2); }},
              {"German for a while, through the plane library", [](std::int16_t) { ::installeLangueProvisoire(3); }}},
             {{"French, in force", [](std::int16_t) { KRappliqueLangue(1); }}}},
            {"KRCreeFig",
             {{"another text in the slot",
               [](std::int16_t n) {
                   // The number of the figure under test is used again: its slot receives another
                   // text, while the row below tries number 70, where there is no figure.
                   KRCreeFig(n, nullptr, cp("Figure Korimble\r\nB point libre dans l'espace\r\n"
                                            "   Objet libre B, paramètres: 5, 5, 5\r\nFin de la figure").c_str(), nullptr);
               }}},
             {{"no such figure", [this](std::int16_t) { KRCreeFig(70, nullptr, texteEssai.c_str(), nullptr); }}}},
            {"KRValeurScalaireDouble", {}, {{"b", [](std::int16_t n) { KRValeurScalaireDouble(n, "b"); }}}},
            {"KRObjetValide", {}, {{"b", [](std::int16_t n) { KRObjetValide(n, "b"); }}}},
            {"KRNomLibreActif", {}, {{"", [](std::int16_t n) { libere(KRNomLibreActif(n)); }}}},
            {"KRDernierLibreBouge", {}, {{"", [](std::int16_t n) { libere(KRDernierLibreBouge(n)); }}}},
            {"KRTexteFigure", {}, {{"", [](std::int16_t n) { libere(KRTexteFigure(n)); }}}},
            {"KRfigureModifiee", {}, {{"", [](std::int16_t n) { KRfigureModifiee(n); }}}},
            {"KRfournitHandleSurTexte", {},
             {{"a query", [](std::int16_t n) { libere(KRfournitHandleSurTexte(n, "Valeur de b")); }}}},
            {"KRTestParTexte", {}, {{"a test", [](std::int16_t n) { KRTestParTexte(n, "b = 5"); }}}},
            {"KRCopierDessin", {}, {{"", [](std::int16_t n) { KRCopierDessin(n); }}}},
            {"KRRepeintFigure", {},
             {{"", [](std::int16_t n) {
                   // An off-screen image stands for the host's drawing surface. It lives until the
                   // end of the gesture, so the pointer is valid for the whole repaint.
                   plat::ImageDc dc(400, 300);
                   KRRepeintFigure(n, &dc);
               }}}},
            {"repeintFigureKRparNumero", {},
             {{"", [](std::int16_t n) {
                   plat::ImageDc dc(400, 300);
                   repeintFigureKRparNumero(n, &dc);
               }}}},
            {"KRRedessineBrutal", {}, {{"", [](std::int16_t n) { KRRedessineBrutal(n); }}}},
            {"KRSize", {}, {{"", [](std::int16_t n) { KRSize(n, 0); }}}},
            {"KRmetAjourFenetre", {}, {{"", [](std::int16_t n) { KRmetAjourFenetre(n); }}}},
            {"KRChangeCouleurFondFigure", {}, {{"red", [](std::int16_t n) { KRChangeCouleurFondFigure(n, 0xFF); }}}},
            {"KRMouseDown", {}, {{"a press on nothing", [](std::int16_t n) { KRMouseDown(n, 1, 0, 5, 5); }}}},
            {"KRMouseUp", {}, {{"a release", [](std::int16_t n) { KRMouseUp(n, 1, 0, 5, 5); }}}},
            {"KRMouseMove", {}, {{"a move, no button", [](std::int16_t n) { KRMouseMove(n, 0, 0, 7, 7); }}}},
            {"KRKeyDown", {}, {{"Shift", [](std::int16_t n) { KRKeyDown(n, 16); }}}},
            {"KRKeyPress", {}, {{"a letter of no command", [](std::int16_t n) { KRKeyPress(n, 'q'); }}}},
            {"KRAfficheMenu", {}, {{"", [](std::int16_t n) { KRAfficheMenu(n); }}}},
            {"KRMenuDeLaFigure", {}, {{"", [](std::int16_t n) { KRMenuDeLaFigure(n); }}}},
            {"KRmiseAjourMenus", {},
             {{"", [](std::int16_t n) {
                   // The menu state is a local structure that starts zeroed and is thrown away:
                   // the row checks only that asking for it leaves the figure alone.
                   base::TetatMenus e{};
                   KRmiseAjourMenus(n, &e);
               }}}},
            {"KRmiseAjourBoutons", {},
             {{"", [](std::int16_t n) {
                   base::TetatBoutons e{};
                   KRmiseAjourBoutons(n, &e);
               }}}},
            {"KRenregistreImageFigure", {},
             {{"", [this](std::int16_t n) { KRenregistreImageFigure(n, chemin("image.jpg").c_str()); }}}},
            {"KRsauveFigure", {}, {{"", [this](std::int16_t n) { KRsauveFigure(n, chemin("figure.k3w").c_str()); }}}},
            {"KRsauveFigureSous", {},
             {{"the box cancelled", [](std::int16_t n) {
                   // The dialog is answered with no file by the responder set in SetUp, so this
                   // follows the path of a user who cancels.
                   const base::ChaineCourte nom = base::ChaineCourte::de("autre");
                   KRsauveFigureSous(n, &nom);
               }}}},
            {"KRimporteMouvement", {}, {{"importing nothing", [](std::int16_t n) { KRimporteMouvement(n); }}}},
            {"KRInstalleTexteFigureNouvelle", {},
             {{"", [](std::int16_t) {
                   const base::ChaineCourte nom = base::ChaineCourte::de("");
                   KRInstalleTexteFigureNouvelle(&nom);
               }}}},
            {"KRCreeFigEtRenvoieNumero", {}, {{"another figure", autreFigure}}},
            {"KRDetruitFigure", {}, {{"another figure", autreFigure}}},
            {"creeFigureKRPourFenetreExterne", {},
             {{"another figure", [this](std::int16_t) {
                   // The figure made for an outside window is passed straight to the export that
                   // destroys it. The next entry uses the same pair, so each of the two exports
                   // has its own row in the table.
                   KRdetruitFigureMeme(creeFigureKRPourFenetreExterne(fenetre.handle(), nullptr, 0xFFFFFF));
               }}}},
            {"KRdetruitFigureMeme", {},
             {{"another figure", [this](std::int16_t) {
                   KRdetruitFigureMeme(creeFigureKRPourFenetreExterne(fenetre.handle(), nullptr, 0xFFFFFF));
               }}}},
            {"KRAfficheRappels", {}, {{"", [](std::int16_t n) {
                   // The tool window is opened and closed within the row, as in the next two
                   // entries, so that it is not still open when another row starts.
                   KRAfficheRappels(n);
                   fermeAnnexe();
               }}}},
            {"KRAfficheCommentaire", {}, {{"", [](std::int16_t n) {
                   KRAfficheCommentaire(n);
                   fermeAnnexe();
               }}}},
            {"KRAfficheEditeurFigure", {}, {{"", [](std::int16_t n) {
                   KRAfficheEditeurFigure(n);
                   fermeAnnexe();
               }}}},
        };
    }

    // The figure's text brought to `taille` characters by its comment, its last line made
    // longer or shorter until it is.
    static void remplit(std::int16_t n, std::size_t taille) {
        // The length is measured on the text as written, not on the comment alone, because the
        // target size includes the objects and the headings around the comment.
        const auto longueur = [n] {
            std::string t;
            ecrit(*figureDeNumero(n), t);
            return t.size();
        };
        // Replaces the figure's comment directly, without the editor. The old text is released
        // before the new one is allocated, and the modified mark is set by hand because no command
        // does it on this path. Returns the new written length, which the filling helper uses to
        // approach its target.
        const auto commente = [n, &longueur](const std::string& c) {
            TfigureKorimble& g = *figureDeNumero(n);
            libereTexte(g.texteCommentaire);
            g.texteCommentaire = nouveauTexte(c);
            g.figureModifiee = 1;
            return longueur();
        };
        vktest::remplitJusqua(taille, commente);
        // A copy is needed: commente releases the figure's own text, so c must not point into it.
        std::string c = figureDeNumero(n)->texteCommentaire;
        // Corrects what is left one character at a time, measuring before each step. With a target
        // of 1000 and a length of 997, three passes add an x and the fourth finds 1000 and
        // returns. The bound of 400 passes ends the loop if the exact size is not met.
        for (int essai = 0; essai < 400; ++essai) {
            const std::size_t l = longueur();
            if (l == taille) return;
            if (l < taille) c += 'x';
            else c.pop_back();
            commente(c);
        }
    }
};

// The library's interface in place as its loading puts it: the menus, the command dialog and
// every tool window.
class RevisionEspaceAnnexes : public RevisionEspace {
public:
    // Qualified for the same reason as the undo commands in the base class: the bare name would be
    // this member.
    static constexpr std::uint16_t commandeImporter = kr::commandeImporter;
    // A figure with a prototype and objects of several kinds, a comment, a function by values
    // and a command, so that every command of the menu has something to act on.
    std::string texteMenus = cp(
        "Figure Korimble\r\n"
        "Début de [Milieu]\r\nA point donné\r\nB point donné\r\nM milieu du segment [AB]\r\n"
        "Description de l'interface\r\nM milieu de AB\r\nAntécédent 1 (point):\r\nAntécédent 2 (point):\r\n"
        "Résultat (point):\r\nFin de [Milieu]\r\n"
        "A point libre dans l'espace\r\n   Objet libre A, paramètres: 0, 0, 0\r\n"
        "B point libre dans l'espace\r\n   Objet libre B, paramètres: 2, 0, 0\r\n"
        "C point libre dans l'espace\r\n   Objet libre C, paramètres: 0, 2, 0\r\n"
        "P point libre dans l'espace\r\n   Objet libre P, paramètres: 0, 0, 2\r\n"
        "s segment [AB]\r\nd droite (BC)\r\nQ plan (ABC)\r\n"
        "S sphère de centre A et de rayon 2 (unité de longueur Uxyz)\r\nc cercle d'axe d passant par A\r\n"
        "I milieu de AC\r\n"
        "a réel libre\r\n   Objet libre a, paramètre: 2.5\r\nb = 2*a\r\n"
        "f fonction définie par valeurs (avec interpolation)\r\nValeurs pour f: (0,0) (1,1) (2,4)\r\n"
        "K (touche c) valeur(s) de 7.123 affectée(s) à a\r\n"
        "\r\nCommentaire\r\nUn tétraèdre\r\nFin de la figure");

    // Closes both sorts of window a tool row can leave open, the annex and the useful reminders,
    // then lets the closings finish, so that the next row starts with neither.
    static void fermeOutils() {
        fermeFenetreAnnexe();
        fermeRappelsUtiles();
        vktest::revision::acheveFermetures();
    }
    // The menu is displayed first and its handle asked for afterwards, so the caller gets the menu
    // as it stands for this figure.
    static plat::Hmenu menuDeLaFigure(std::int16_t n) {
        KRAfficheMenu(n);
        return KRMenuDeLaFigure(n);
    }
    static void verifieFigureMenus(std::int16_t n) {
        EXPECT_NE(figureDeNumero(n)->listePrototypes, nullptr);
        EXPECT_GT(numeroObjetDesigne(*figureDeNumero(n), "f"), 0);
        EXPECT_GT(numeroObjetDesigne(*figureDeNumero(n), "I"), 0);
    }
    // The qualified call takes the figure itself; the bare name would find this function, which
    // takes a number.
    static int nbAnnulations(std::int16_t n) { return kr::nbAnnulations(figureDeNumero(n)); }

protected:
    vktest::revision::ReponsesUtilisateur reponses;
    // Stands for the program's main window and answers 0 to every message. It is a member, so its
    // handle in the shared table remains valid through TearDown.
    plat::FunctionWindow principale{
        [](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }};

    // The hooks are saved here after the base has set its own and before installeInterfaceEspace
    // installs the interface. The saved copy of the commands therefore already contains the base's
    // view functions, and the two fixtures undo their changes in layers.
    void SetUp() override {
        RevisionEspace::SetUp();
        annexeAvant_ = essai::videAnnexeEssaiKR();
        paletteAvant_ = crochetsPaletteStyle();
        commandesAvant_ = crochetsCommandes();
        pointageAvant_ = crochetsPointage();
        table().rappelsPourDialogue = false;
        principale.setClientSize(800, 600);
        table().fenetrePrincipale = principale.handle();
        installeInterfaceEspace();
    }
    // Undoes SetUp in reverse. The tool windows close first, while the hooks they were opened with
    // are still there. The base then closes the figures, and the annex state saved at the start
    // comes back last, when no figure of this test is left.
    void TearDown() override {
        fermeOutils();
        crochetsPaletteStyle() = paletteAvant_;
        crochetsCommandes() = commandesAvant_;
        crochetsPointage() = pointageAvant_;
        RevisionEspace::TearDown();
        essai::remetAnnexeEssaiKR(annexeAvant_);
    }
    // Runs a menu command as the host would and waits for what it posts. The tool rows rely on
    // this: their window must be open when the call returns.
    static void commande(std::int16_t n, std::uint16_t c) {
        message(n, messageFigureCommande, c);
        plat::pumpUntilIdle();
    }
    // The first style of the Styles window given to P through "Objets de la figure".
    static void styleDeP(std::int16_t n) {
        // Serves as both preparation and gesture in its row. The first run gives P the style, the
        // second gives it again, and only the second must leave the figure as it was. P's number
        // is looked up on each run instead of being kept.
        commande(n, commandeStyleCrayon);
        vktest::revision::donnePremierStyle(fenetreStyleOuverteKR(), rappelsUtilesOuverts,
                                            numeroObjetDesigne(*figureDeNumero(n), "P"));
        fermeOutils();
    }
    // The tool windows' Ok and apply, and a host's text, that leave the written figure as it was.
    std::vector<CasOutil> casOutils() {
        using vktest::revision::clique;
        using vktest::revision::declencheAction;
        // A row holds a name, a gesture and possibly a preparation, with nullptr where there is
        // none but a further field follows. The first row reads the figure's text and runs it
        // straight back; the temporary string lasts until the end of that call.
        return {
            {"the figure's own text, from a host",
             [](std::int16_t n) { KRExecuterTexte(n, libere(KRTexteFigure(n)).c_str()); }},
            {"the figure-text editor's Appliquer, nothing edited",
             [](std::int16_t n) {
                 // The editor is opened by its menu command, and its action is found by the label
                 // shown. Nothing is typed in between, so Appliquer hands back the text the editor
                 // was given.
                 commande(n, commandeEditeurFigure);
                 declencheAction(editeurFigureOuvert(), "Appliquer");
                 fermeOutils();
             },
             nullptr, true},
            {"the comment editor's Appliquer, nothing edited",
             [](std::int16_t n) {
                 commande(n, commandeEditeurCommentaire);
                 declencheAction(editeurCommentaireOuvert(), "Appliquer");
                 fermeOutils();
             }},
            {"the menu filter's Ok, nothing forbidden",
             [](std::int16_t n) {
                 // Here the button is found by its object name and not by a label. The filter is
                 // left as it opens, with nothing forbidden.
                 commande(n, commandeFiltreMenus);
                 clique(filtreMenusOuvertKR(), "BoutonOk");
                 fermeOutils();
             }},
            {"function by values' Ok on f, its values as they were",
             [](std::int16_t n) {
                 TfigureKorimble& f = *figureDeNumero(n);
                 const int k = numeroObjetDesigne(f, "f");
                 // The function to edit is chosen before the command opens the window, so that the
                 // window comes up on f with its present values.
                 editeFonctionParValeursKR(f, k);
                 commande(n, commandeValeursFonction);
                 TFenetreValFonKR* w = fenetreValFonOuverteKR();
                 ASSERT_NE(w, nullptr);
                 // Makes sure the window is editing f itself. If it had opened on another object,
                 // Ok would not be giving f back its own values, and the row would prove nothing.
                 ASSERT_EQ(w->objet(), k);
                 clique(w, "BoutonOk");
                 fermeOutils();
             },
             nullptr, true},
            {"the style P already has, from Objets de la figure", styleDeP, styleDeP},
            // A peer's value of a delivered as the figure holds it: noted in its list, taken in by
            // its window.
            {"shared values taken in, each as the figure holds it",
             [](std::int16_t n) {
                 // The list exists because the preparation ran the import command. Exactly one
                 // variable is expected in it, the free real a, so that index 0 below can only be
                 // that one.
                 TlisteVariablesPartagees* l = figureDeNumero(n)->variablesPartagees;
                 ASSERT_NE(l, nullptr);
                 ASSERT_EQ(l->nombreVariables, 1);
                 // Does what a peer's change would do, marking the object as modified, but without
                 // altering its value. The message that follows asks the figure's window to take
                 // it in.
                 l->objetsModifies.ajoute(l->objetsVariables[0]);
                 plat::send(l->fenetreFigure, base::WM_IMPORTATION_A_INTEGRER, 0, 0);
                 plat::pumpUntilIdle();
                 // An emptied list shows that the window did take the value in. Without this
                 // check, a message that was ignored would also leave the figure unchanged and the
                 // row would pass.
                 EXPECT_TRUE(l->objetsModifies.estVide());
             },
             [](std::int16_t n) { commande(n, commandeImporter); }},
        };
    }

private:
    // These members are copies of the shared state taken in SetUp, not references to it, so they
    // keep the old values while the interface replaces the live ones.
    essai::AnnexeEssaiKR annexeAvant_;
    CrochetsPaletteStyle paletteAvant_;
    CrochetsCommandes commandesAvant_;
    CrochetsPointage pointageAvant_;
};

}  // namespace
}  // namespace kr

namespace vktest::revision {

// The shared suites run for this library only through these lines. The macro builds identifiers
// from the suite's bare name, so it has to stand in the namespace where the suite was registered,
// which is why the kr namespace is closed first. Espace becomes the prefix of the test names.
INSTANTIATE_TYPED_TEST_SUITE_P(Espace, Revision, kr::RevisionEspace);
INSTANTIATE_TYPED_TEST_SUITE_P(Espace, RevisionAnnexes, kr::RevisionEspaceAnnexes);
// The menu suite uses the same fixture as the tool windows but receives it through Tranches, which
// supplies the types to run over in place of a single fixture.
INSTANTIATE_TYPED_TEST_SUITE_P(Espace, RevisionMenus, Tranches<kr::RevisionEspaceAnnexes>);

}  // namespace vktest::revision
