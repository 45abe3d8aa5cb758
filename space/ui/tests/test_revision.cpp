// Every entry point the space library exports, each with arguments that change its figure and
// arguments that do not: the figure's written text changed exactly when its revision moved (a
// read, a paint, a copy, a refused request, a clock's tick that moves nothing written: no new
// revision), and a change after which the figure could not be saved is refused with its
// message, the figure and its revision as they were. The exports are read from the library.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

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
#include "platform/filedialogs.h"
#include "platform/memory.h"
#include "platform/popupmenu.h"
#include "platform/widgetwindow.h"
#include "space/foundation/figures.h"
#include "space/foundation/langues.h"
#include "space/foundation/phrases.h"
#include "space/model/annulation.h"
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
#include "space/ui/fenetrefigure.h"
#include "space/ui/fenetremere.h"
#include "space/ui/interfacehote.h"
#include "space/ui/menusfigure.h"
#include "space/ui/pilotage.h"
#include "space/ui/rappels.h"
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

}  // namespace
}  // namespace kr
