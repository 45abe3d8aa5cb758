// Every entry point the space library exports, each with arguments that change its figure and
// arguments that do not: the figure's written text changed exactly when its revision moved (a
// read, a paint, a copy, a refused request, a clock's tick that moves nothing written: no new
// revision), and a change after which the figure could not be saved is refused with its
// message, the figure and its revision as they were. The exports are read from the library, the
// menu's commands from the menu, each sent through the dispatcher; the tool windows' Ok and apply
// are driven through their handlers. What leaves the written figure as it was keeps a waiting
// redo.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPushButton>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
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
#include "space/solids/peinture.h"
#include "space/solids/sortieimage.h"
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
#include "space/ui/tests/annexeessai.h"
#include "space/ui/tests/creationessai.h"
#include "testing/figuretropgrande.h"
#include "testing/symbolesexportes.h"

extern "C" void VRappliqueLangue(TcodeLangue langue);
extern "C" void installeLangueProvisoire(TcodeLangue langue);

namespace kr {
namespace {

std::string texteEcrit(std::int16_t n) {
    std::string t;
    if (const TfigureKorimble* f = figureDeNumero(n)) ecritTexteFigure(*f, t);
    return t;
}
// The tool window a gesture opened closed again, as the language switch closes it.
void fermeAnnexe() {
    plat::send(fenetreMereKR(), base::WM_FERME_FENETRE_ANNEXE, 0, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
std::uint64_t revisionDe(std::int16_t n) {
    const TfigureKorimble* f = figureDeNumero(n);
    return f ? base::revision(*f) : 0;
}
std::string libere(plat::HGlobal h) {
    if (h == 0) return {};
    const auto* p = static_cast<const char*>(plat::globalLock(h));
    std::string t = p ? std::string(p, strnlen(p, plat::globalSize(h))) : std::string();
    plat::globalUnlock(h);
    plat::globalFree(h);
    return t;
}
void message(std::int16_t n, std::uint32_t m, std::int32_t w, std::int32_t l = 0) {
    TmessageFigure msg{static_cast<std::int32_t>(m), w, l, 0};
    traiteMessageKRParNumero(n, &msg);
}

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

// The exports that take no figure and change none: help, phrases, the version, the cursor.
const std::set<std::string> sansFigure = {"AppelAideKR32", "KR32NumeroVersion", "KRPhraseDeNumero", "CurseurKR"};

class FenetreHoteRevision final : public plat::WidgetWindow {
public:
    FenetreHoteRevision() : WidgetWindow(plat::WindowKind::TopLevel) {}
    ~FenetreHoteRevision() override { destroy(); }
};

class RevisionEspace : public essai::CreationFigureEssai {
protected:
    FenetreHoteRevision hote;
    plat::PopupMenuResponder ancienMenu;
    plat::FileDialogResponder ancienDialogue;
    CrochetsHoteKR hoteAvant;
    std::filesystem::path dossier = std::filesystem::temp_directory_path() /
                                    ("kr_revision_" + std::to_string(::getpid()) + "_" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string texteEssai;

    void SetUp() override {
        CreationFigureEssai::SetUp();
        installeEvenements();
        hoteAvant = crochetsHoteKR();
        // As the library's loading does: a host's text runs as a whole text.
        crochetsHoteKR().executeTexte = KRExecuterTexte;
        std::filesystem::create_directories(dossier);
        hote.setClientSize(400, 300);
        plat::showWindow(hote.handle(), plat::SW_SHOW);
        ancienMenu = plat::setPopupMenuResponder([](const plat::PopupMenuRequest&) { return 0u; });
        ancienDialogue = plat::setFileDialogResponder([](const plat::FileDialogRequest&) { return std::nullopt; });
        texteEssai = cp("Figure Korimble\r\nA point libre dans l'espace\r\n   Objet libre A, paramètres: 1, 1, 1\r\n"
                        "a réel libre\r\n   Objet libre a, paramètre: 2.5\r\nb = 2*a\r\n"
                        "C (touche c) valeur(s) de 7.123 affectée(s) à a\r\nFin de la figure");
    }
    void TearDown() override {
        for (std::int16_t n = 1; n <= nombreFiguresOuvertes; ++n)
            if (fenetreFigureHote(n)) KRDetruitFigure(n);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        plat::setPopupMenuResponder(std::move(ancienMenu));
        plat::setFileDialogResponder(std::move(ancienDialogue));
        crochetsHoteKR() = hoteAvant;
        KRappliqueLangue(1);
        std::filesystem::remove_all(dossier);
        CreationFigureEssai::TearDown();
    }
    std::int16_t cree(const std::string& texte) {
        const std::int16_t n = KRCreeFigEtRenvoieNumero(hote.handle(), nullptr, texte.c_str(), nullptr);
        plat::pumpUntilIdle();
        return n;
    }
    std::string chemin(const char* nom) const { return (dossier / nom).string(); }
    // B added by a whole text, which undo takes back alone.
    static void ajouteB(std::int16_t n) {
        std::string t = texteEcrit(n);
        t.insert(t.find("Fin de la figure"), cp("B point libre dans l'espace\r\n   Objet libre B, paramètres: 1, 1, 1\r\n"));
        KRExecuterTexte(n, t.c_str());
    }

    std::vector<Entree> entrees() {
        const auto ligne = [](std::string l) {
            return [l = cp(l)](std::int16_t n) { KRExecuteLigneFig(n, l.c_str()); };
        };
        const auto ligneRedessinee = [](std::string l) {
            return [l = cp(l)](std::int16_t n) { KRExecuteLigneFigEtRedessine(n, l.c_str()); };
        };
        const auto autreFigure = [this](std::int16_t) {
            KRDetruitFigure(cree(cp("Figure Korimble\r\nZ point libre dans l'espace\r\n"
                                    "   Objet libre Z, paramètres: 3, 3, 3\r\nFin de la figure")));
        };
        const auto tousLesMessages = [](std::int16_t n, std::uint32_t m, std::int32_t w) { message(n, m, w); };
        return {
            {"KRExecuteLigneFig",
             {{"a new real", ligne("c = 3*a")},
              {"a placement", ligne("Objet libre A, paramètres: 2, 3, 4")}},
             {{"a faulty line", ligne("B n'importe quoi")},
              {"A placed where it is", ligne("Objet libre A, paramètres: 1, 1, 1")},
              {"the time on, nothing depending on it", ligne("Temps actif")}},
             true},
            {"KRExecuteLigneFigEtRedessine",
             {{"a new real", ligneRedessinee("c = 3*a")}},
             {{"a faulty line", ligneRedessinee("B n'importe quoi")},
              {"A placed where it is", ligneRedessinee("Objet libre A, paramètres: 1, 1, 1")}},
             true},
            {"KRExecuterTexte",
             {{"a whole text",
               [](std::int16_t n) {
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
             {{"the points' names", [=](std::int16_t n) { tousLesMessages(n, messageFigureCommande, commandeNomsDesPoints); }}},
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
                   KRdetruitFigureMeme(creeFigureKRPourFenetreExterne(fenetre.handle(), nullptr, 0xFFFFFF));
               }}}},
            {"KRdetruitFigureMeme", {},
             {{"another figure", [this](std::int16_t) {
                   KRdetruitFigureMeme(creeFigureKRPourFenetreExterne(fenetre.handle(), nullptr, 0xFFFFFF));
               }}}},
            {"KRAfficheRappels", {}, {{"", [](std::int16_t n) {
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
    void remplit(std::int16_t n, std::size_t taille) {
        const auto commente = [n](const std::string& c) {
            TfigureKorimble& g = *figureDeNumero(n);
            libereTexte(g.texteCommentaire);
            g.texteCommentaire = nouveauTexte(c);
            g.figureModifiee = 1;
            return texteEcrit(n).size();
        };
        vktest::remplitJusqua(taille, commente);
        std::string c = figureDeNumero(n)->texteCommentaire;
        for (int essai = 0; essai < 400; ++essai) {
            const std::size_t l = texteEcrit(n).size();
            if (l == taille) return;
            if (l < taille) c += 'x';
            else c.pop_back();
            commente(c);
        }
    }
};

TEST_F(RevisionEspace, EveryExportIsInTheTableOrTakesNoFigure) {
    const std::set<std::string> exportes = vktest::symbolesExportes(KORIMBLE_CHEMIN);
    ASSERT_GT(exportes.size(), 30u);
    std::set<std::string> connus = sansFigure;
    for (const Entree& e : entrees()) EXPECT_TRUE(connus.insert(e.nom).second) << e.nom << " twice";
    for (const std::string& nom : exportes) EXPECT_TRUE(connus.contains(nom)) << nom << " is in no table";
    for (const std::string& nom : connus) EXPECT_TRUE(exportes.contains(nom)) << nom << " is not exported";
}

TEST_F(RevisionEspace, TheRevisionMovesExactlyWhenTheWrittenFigureChanges) {
    for (const Entree& e : entrees()) {
        SCOPED_TRACE(e.nom);
        for (const bool change : {false, true}) {
            for (const Geste& g : change ? e.changent : e.laissent) {
                SCOPED_TRACE(g.quoi);
                const std::int16_t n = cree(texteEssai);
                ASSERT_GT(n, 0);
                if (g.prepare) g.prepare(n);
                plat::pumpUntilIdle();
                const std::string avant = texteEcrit(n);
                const std::uint64_t revision = revisionDe(n);
                g.fait(n);
                plat::pumpUntilIdle();
                ASSERT_NE(figureDeNumero(n), nullptr);
                if (change) {
                    EXPECT_TRUE(texteEcrit(n) != avant);
                    EXPECT_NE(revisionDe(n), revision);
                } else {
                    EXPECT_TRUE(texteEcrit(n) == avant);
                    EXPECT_EQ(revisionDe(n), revision);
                }
                KRDetruitFigure(n);
                KRappliqueLangue(1);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
    }
}

TEST_F(RevisionEspace, AChangeTheFigureHasNoRoomForIsRefusedAndTakesNoRevision) {
    const std::string sature = phraseDeNumero(erreurStructureSaturee);
    int refusees = 0;
    for (const Entree& e : entrees()) {
        if (!e.refusable) continue;
        SCOPED_TRACE(e.nom);
        for (const Geste& g : e.changent) {
            SCOPED_TRACE(g.quoi);
            std::int16_t n = cree(texteEssai);
            if (g.prepare) g.prepare(n);
            plat::pumpUntilIdle();
            const std::size_t court = texteEcrit(n).size();
            g.fait(n);
            plat::pumpUntilIdle();
            const std::size_t long_ = texteEcrit(n).size();
            KRDetruitFigure(n);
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
            KRDetruitFigure(n);
        }
    }
    EXPECT_GE(refusees, 6);
}

TEST_F(RevisionEspace, AnAdjustedCopyRefusedForTheFiguresSizeIsStillCopiedAtTheWidthAsked) {
    const std::int16_t n = cree(texteEssai);
    const std::size_t court = texteEcrit(n).size();
    KRCopierDessinAjuste(n, 83);
    const std::size_t long_ = texteEcrit(n).size();
    ASSERT_GT(long_, court);
    KRCopierDessinAjuste(n, 0);
    remplit(n, base::longueurMaxTexteFigure - (long_ - court) + 1);
    table().largeurCopieMm = 0;
    KRCopierDessinAjuste(n, 120);
    EXPECT_EQ(figureDeNumero(n)->millimetresReference, 0);
    EXPECT_EQ(table().largeurCopieMm, 120);
}

// Undo, a request refused for the figure's size, then redo: the refused request changed
// nothing and redo brings the undone change back, as in the plane library.
TEST_F(RevisionEspace, ARefusedRequestAfterUndoLeavesRedo) {
    const std::string ligneQ = cp("Q point libre dans l'espace");
    const auto croissanceQ = [&] {
        const std::int16_t m = cree(texteEssai);
        const std::size_t avant = texteEcrit(m).size();
        KRExecuteLigneFig(m, ligneQ.c_str());
        const std::size_t apres = texteEcrit(m).size();
        KRDetruitFigure(m);
        return apres - avant;
    };
    const std::int16_t n = cree(texteEssai);
    const std::size_t sansRien = texteEcrit(n).size();
    ajouteB(n);
    const std::size_t b = texteEcrit(n).size() - sansRien;
    ASSERT_GT(croissanceQ(), b);
    message(n, messageFigureCommande, commandeAnnuler);
    remplit(n, base::longueurMaxTexteFigure - b);
    ajouteB(n);
    const std::string avecB = texteEcrit(n);
    ASSERT_EQ(avecB.size(), base::longueurMaxTexteFigure);
    message(n, messageFigureCommande, commandeAnnuler);
    const std::string sansB = texteEcrit(n);
    ASSERT_TRUE(sansB != avecB);
    const std::uint64_t r = revisionDe(n);
    boites.demandes.clear();
    KRExecuteLigneFig(n, ligneQ.c_str());
    EXPECT_EQ(boites.demandes.size(), 1u);
    EXPECT_TRUE(texteEcrit(n) == sansB);
    EXPECT_EQ(revisionDe(n), r);
    message(n, messageFigureCommande, commandeAnnulerAnnuler);
    EXPECT_TRUE(texteEcrit(n) == avecB);
}

// With the time running, undo then redo a while later: nothing written depends on the time and
// redo brings the change back; with a point stuck to one that moves with time, the ticks are
// a change and redo has nothing to bring back.
TEST_F(RevisionEspace, ATickIsAChangeExactlyWhenItMovesSomethingWritten) {
    std::string colle = texteEssai;
    colle.insert(colle.find("Fin de la figure"),
                 cp("M point de coordonnées (time,0,0) dans le repère Rxyz\r\nP point libre dans l'espace\r\n"
                    "   Objet libre P, paramètres: 0, 0, 0\r\nLe point P doit coller au point M\r\n"));
    for (const bool mouvement : {false, true}) {
        SCOPED_TRACE(mouvement ? "P stuck to M" : "nothing depends on the time");
        const std::int16_t n = cree(mouvement ? colle : texteEssai);
        ASSERT_GT(n, 0);
        KRExecuteLigneFig(n, "Temps actif");
        ajouteB(n);
        const std::string avecB = texteEcrit(n);
        message(n, messageFigureCommande, commandeAnnuler);
        const std::string sansB = texteEcrit(n);
        ASSERT_TRUE(sansB != avecB);
        const std::uint64_t r = revisionDe(n);
        for (int tick = 0; tick < 3; ++tick) {
            avanceCreation(500);
            message(n, messageFigureMinuterie, minuterieTemps);
        }
        EXPECT_EQ(revisionDe(n) != r, mouvement);
        EXPECT_EQ(texteEcrit(n) != sansB, mouvement);
        const std::string apresTicks = texteEcrit(n);
        message(n, messageFigureCommande, commandeAnnulerAnnuler);
        EXPECT_TRUE(texteEcrit(n) == (mouvement ? apresTicks : avecB));
        message(n, messageFigureCommande, commandeTempsActif);
        KRDetruitFigure(n);
    }
}

TEST_F(RevisionEspace, RandomSequencesOfEntryPointsKeepTheRule) {
    std::vector<Geste> gestes;
    for (const Entree& e : entrees())
        for (const auto* liste : {&e.changent, &e.laissent})
            for (const Geste& g : *liste)
                if (!g.prepare && std::string_view(e.nom) != "KRCreeFig") gestes.push_back(g);
    std::mt19937 alea(126);
    for (int suite = 0; suite < 3; ++suite) {
        const std::int16_t n = cree(texteEssai);
        for (int pas = 0; pas < 60; ++pas) {
            const Geste& g = gestes[std::uniform_int_distribution<std::size_t>(0, gestes.size() - 1)(alea)];
            SCOPED_TRACE(std::to_string(suite) + "/" + std::to_string(pas) + " " + g.quoi);
            const std::string avant = texteEcrit(n);
            const std::uint64_t revision = revisionDe(n);
            g.fait(n);
            plat::pumpUntilIdle();
            ASSERT_NE(figureDeNumero(n), nullptr);
            EXPECT_EQ(texteEcrit(n) != avant, revisionDe(n) != revision);
        }
        KRDetruitFigure(n);
        KRappliqueLangue(1);
    }
}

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

// The library's interface in place as its loading puts it: the menus, the command dialog and
// every tool window.
class RevisionEspaceAnnexes : public RevisionEspace {
protected:
    ReponsesUtilisateur reponses;
    plat::FunctionWindow principale{
        [](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }};
    std::string texteMenus;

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
        // A figure with a prototype and objects of several kinds, a comment, a function by
        // values and a command, so that every command of the menu has something to act on.
        texteMenus = cp(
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
    }
    void TearDown() override {
        fermeOutils();
        crochetsPaletteStyle() = paletteAvant_;
        crochetsCommandes() = commandesAvant_;
        crochetsPointage() = pointageAvant_;
        RevisionEspace::TearDown();
        essai::remetAnnexeEssaiKR(annexeAvant_);
    }
    static void fermeOutils() {
        fermeFenetreAnnexe();
        fermeRappelsUtiles();
        plat::pumpUntilIdle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void commande(std::int16_t n, std::uint16_t c) {
        message(n, messageFigureCommande, c);
        plat::pumpUntilIdle();
    }
    static std::set<std::uint16_t> commandesDuMenu(std::int16_t n) {
        KRAfficheMenu(n);
        std::set<std::uint16_t> c;
        if (const plat::Hmenu m = KRMenuDeLaFigure(n)) commandesDe(m, c);
        return c;
    }
    // B added then undone: a redo waits.
    static std::string attendRetablissement(std::int16_t n) {
        ajouteB(n);
        const std::string avecB = texteEcrit(n);
        commande(n, commandeAnnuler);
        EXPECT_EQ(figureDeNumero(n)->retablissementPossible, 1);
        return avecB;
    }
    // After a gesture: the revision moved exactly when the written text changed; a change leaves
    // no redo, anything else leaves the redo that waited (`avecB`, empty: none waited).
    static void verifie(std::int16_t n, const std::string& avant, std::uint64_t revision, const std::string& avecB,
                        bool annulation = false) {
        TfigureKorimble* f = figureDeNumero(n);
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
    static void choisitEtConfirme(std::int16_t n, const char* nom) {
        fen::TFenRaPour* choix = rappelsUtilesOuverts();
        ASSERT_NE(choix, nullptr);
        const std::vector<std::uint8_t> o = choix->objetsDesLignes();
        const auto ligne =
            std::find(o.begin(), o.end(), static_cast<std::uint8_t>(numeroObjetDesigne(*figureDeNumero(n), nom)));
        ASSERT_NE(ligne, o.end()) << nom;
        choix->liste()->clearSelection();
        choix->liste()->choisit(static_cast<int>(ligne - o.begin()), true);
        choix->client()->findChild<QPushButton*>("BoutonOk")->click();
        plat::pumpUntilIdle();
    }
    // The first style of the Styles window given to P through "Objets de la figure".
    static void styleDeP(std::int16_t n) {
        commande(n, commandeStyleCrayon);
        TFenetreStyleKR* palette = fenetreStyleOuverteKR();
        ASSERT_NE(palette, nullptr);
        palette->cliqueEn({4, 4});
        palette->boutonRappelClick();
        choisitEtConfirme(n, "P");
        fermeOutils();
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

private:
    essai::AnnexeEssaiKR annexeAvant_;
    CrochetsPaletteStyle paletteAvant_;
    CrochetsCommandes commandesAvant_;
    CrochetsPointage pointageAvant_;
};

// Every command the figure's menu holds, sent through the dispatcher as the menu sends it, with
// and without a redo waiting: one that changes the written figure moves the revision and leaves
// nothing to redo; one that does not keeps the revision and the redo. The commands are taken in
// slices, run apart.
constexpr int tranchesMenu = 4;
class RevisionEspaceMenus : public RevisionEspaceAnnexes, public ::testing::WithParamInterface<int> {};

TEST_P(RevisionEspaceMenus, EveryMenuCommandMovesTheRevisionExactlyWhenTheWrittenFigureChanges) {
    std::set<std::uint16_t> commandes;
    {
        const std::int16_t n = cree(texteMenus);
        ASSERT_GT(n, 0);
        ASSERT_NE(figureDeNumero(n)->listePrototypes, nullptr);
        ASSERT_GT(numeroObjetDesigne(*figureDeNumero(n), "f"), 0);
        ASSERT_GT(numeroObjetDesigne(*figureDeNumero(n), "I"), 0);
        commandes = commandesDuMenu(n);
        KRDetruitFigure(n);
    }
    // The tree's commands, the prototype's and the help.
    EXPECT_GT(commandes.size(), 150u);
    EXPECT_TRUE(commandes.contains(commandeImporter));
    EXPECT_TRUE(commandes.contains(base::premiereCommandePrototype + 1));
    EXPECT_TRUE(commandes.contains(base::commandeAide));
    int rang = 0;
    for (const std::uint16_t c : commandes) {
        if (rang++ % tranchesMenu != GetParam()) continue;
        for (const bool retablissement : {false, true}) {
            SCOPED_TRACE("command " + std::to_string(c) + (retablissement ? ", a redo waiting" : ""));
            const std::int16_t n = cree(texteMenus);
            ASSERT_GT(n, 0);
            const std::string avecB = retablissement ? attendRetablissement(n) : std::string();
            const std::string avant = texteEcrit(n);
            const std::uint64_t revision = revisionDe(n);
            commande(n, c);
            fermeOutils();
            verifie(n, avant, revision, avecB, c == commandeAnnuler);
            KRDetruitFigure(n);
            KRappliqueLangue(1);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tranches, RevisionEspaceMenus, ::testing::Range(0, tranchesMenu));

// The tool windows' Ok and apply, driven through their handlers, and a host's text, leaving the
// written figure as it was: no undo step, no revision, the waiting redo kept.
TEST_F(RevisionEspaceAnnexes, AnApplyThatChangesNothingKeepsTheRevisionAndTheRedo) {
    struct Cas {
        const char* quoi;
        std::function<void(std::int16_t)> fait;
        std::function<void(std::int16_t)> prepare = nullptr;  // before the redo is made to wait
        bool confirme = false;  // the user confirms a box: the text replaces the figure, f is redefined
    };
    const Cas cas[] = {
        {"the figure's own text, from a host",
         [](std::int16_t n) { KRExecuterTexte(n, libere(KRTexteFigure(n)).c_str()); }},
        {"the figure-text editor's Appliquer, nothing edited",
         [](std::int16_t n) {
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
             commande(n, commandeFiltreMenus);
             clique(filtreMenusOuvertKR(), "BoutonOk");
             fermeOutils();
         }},
        {"function by values' Ok on f, its values as they were",
         [](std::int16_t n) {
             TfigureKorimble& f = *figureDeNumero(n);
             const int k = numeroObjetDesigne(f, "f");
             editeFonctionParValeursKR(f, k);
             commande(n, commandeValeursFonction);
             TFenetreValFonKR* w = fenetreValFonOuverteKR();
             ASSERT_NE(w, nullptr);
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
             TlisteVariablesPartagees* l = figureDeNumero(n)->variablesPartagees;
             ASSERT_NE(l, nullptr);
             ASSERT_EQ(l->nombreVariables, 1);
             l->objetsModifies.ajoute(l->objetsVariables[0]);
             plat::send(l->fenetreFigure, base::WM_IMPORTATION_A_INTEGRER, 0, 0);
             plat::pumpUntilIdle();
             EXPECT_TRUE(l->objetsModifies.estVide());
         },
         [](std::int16_t n) { commande(n, commandeImporter); }},
    };
    for (const Cas& k : cas) {
        for (const bool retablissement : {false, true}) {
            SCOPED_TRACE(std::string(k.quoi) + (retablissement ? ", a redo waiting" : ""));
            const std::int16_t n = cree(texteMenus);
            ASSERT_GT(n, 0);
            if (k.prepare) k.prepare(n);
            const std::string avecB = retablissement ? attendRetablissement(n) : std::string();
            const std::string avant = texteEcrit(n);
            const std::uint64_t revision = revisionDe(n);
            const int annulations = nbAnnulations(figureDeNumero(n));
            boites.demandes.clear();
            boites.reponse = k.confirme ? plat::IDYES : plat::IDOK;
            k.fait(n);
            ASSERT_NE(figureDeNumero(n), nullptr);
            EXPECT_TRUE(texteEcrit(n) == avant);
            EXPECT_EQ(boites.demandes.size(), k.confirme ? 1u : 0u);
            EXPECT_EQ(nbAnnulations(figureDeNumero(n)), annulations) << "an undo step for nothing";
            verifie(n, avant, revision, avecB);
            KRDetruitFigure(n);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

}  // namespace
}  // namespace kr
