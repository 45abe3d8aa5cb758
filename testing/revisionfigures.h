#pragma once
// The revision rule checked alike over both libraries, one table run for each: every entry
// point a library exports, each with arguments that change its figure and arguments that do
// not: the figure's written text changed exactly when its revision moved (a read, a paint, a
// copy, a refused request, a clock's tick that moves nothing written: no new revision), and a
// change after which the figure could not be saved is refused with its message, the figure and
// its revision as they were. The exports are read from the library itself, so that a new one
// cannot be left out; the menu's commands from the menu, each sent through the dispatcher; the
// tool windows' Ok and apply are driven through their handlers, and the mouse's gestures through
// the dispatcher as the figure's window sends them. What leaves the written figure as it was
// keeps a waiting redo; so does a change of the view alone, after which redo brings back the
// state undone, its view with it.
//
// A library's test gives its fixture B (a ::testing::Test over figures in a host, the library's
// load-time state in place), which holds its rows and the hooks where the libraries differ:
//   using Figure;
//   static Figure* figure(std::int16_t);                  the open figure of the number
//   static bool ecrit(const Figure&, std::string&);       its whole text
//   std::int16_t ouvre(const std::string& texte);         made by the host's entry, the queue drained
//   static void ferme(std::int16_t);                      destroyed by the host's entry
//   static void langueInitiale();                         French again, whatever was set
//   static void message(std::int16_t, std::uint32_t, std::int32_t w, std::int32_t l);
//                                                         a record through the library's dispatcher
//   static void executeTexte(std::int16_t, const std::string&), executeLigne(...): the host's entries
//   static std::string texteFigure(std::int16_t);         the text a host reads (its TexteFigure)
//   static double valeurScalaire(std::int16_t, const char*);   a real as a host reads it
//   static void sauve(std::int16_t, const std::string& chemin);   saved by the host's entry
//   static constexpr const char* nomFichier;              a figure file's name, its extension with it
//   std::string chemin(const char* nom) const;            that name in the test's own folder
//   static void avance(std::uint32_t ms);                 the clock, tick by tick, the queue drained
//   std::vector<Entree> entrees();                        every exported entry point with its gestures
//   static const std::set<std::string>& sansFigure();     the exports that take no figure
//   static constexpr const char* bibliotheque; exportsAuMoins;   the library built, how many it exports
//   void remplit(std::int16_t, std::size_t taille);       the text brought to that many characters
//   std::string texteEssai;                               A free, a real a, b = 2*a, a command C
//   static const std::string lignesB, ligneQ, lignesColle;   B added; a point Q; P stuck to M(time)
//   static const std::string lignesSegmentTemps, lignesIntervalleTemps;
//                                                         P on [AM], M(time); r at 0 in [0, time + 1]
//   static bool ligneDeVue(std::string_view ligne);       a line that writes the view (framing, angles)
//   static std::vector<Geste> changementsDeVue();         the view keys and commands, each moving the view
//                                                         (its prepare, before the redo is made to wait)
//   static void demarreTemps(std::int16_t);               the time object's clock started
//   static void copieAjustee(std::int16_t, std::int16_t mm); static int mmReference(const Figure&);
//   static auto& largeurCopieMm();                       the adjusted copy and the width it keeps
//   static std::string phraseSaturee();                   "Structure saturée" as the library tells it
//   static constexpr std::uint16_t commandeAnnuler, commandeAnnulerAnnuler;   the menu's undo and redo
//   vktest::BoitesNotees boites;                          the message boxes asked
// and, for the tool windows' fixture BA (derived from B):
//   static void fermeOutils();                            every tool window closed
//   static plat::Hmenu menuDeLaFigure(std::int16_t);      the figure's menu, built as it shows
//   static void verifieFigureMenus(std::int16_t);         what the menu's figure holds
//   std::string texteMenus;                               objects of every kind, a prototype, f by values
//   std::vector<CasOutil> casOutils();                    applies that change nothing
//   static int nbAnnulations(std::int16_t);
//   static constexpr std::uint16_t commandeImporter;
//   static constexpr plat::Point placeVide;               where nothing of texteEssai is grabbed
// and, for both, where the mouse grabs a free point:
//   static plat::Point pixelLibre(std::int16_t, const char* nom);
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPushButton>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/arbremenus.h"
#include "base/evenementsfigure.h"
#include "base/revision.h"
#include "base/textefigure.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/keystate.h"
#include "platform/documents.h"
#include "platform/memory.h"
#include "platform/menu.h"
#include "platform/modal.h"
#include "platform/types.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"
#include "testing/fichiersessai.h"
#include "testing/figuretropgrande.h"
#include "testing/symbolesexportes.h"

namespace vktest::revision {

constexpr std::uint16_t commandeTempsActif = 99;

struct Geste {
    const char* quoi;
    std::function<void(std::int16_t)> fait;
    std::function<void(std::int16_t)> prepare = nullptr;  // before the figure is taken
    bool retablissement = false;  // made with a redo waiting, after prepare: one that leaves
                                  // the written figure as it was keeps it
};
struct Entree {
    const char* nom;
    std::vector<Geste> changent;  // each changes what the figure writes
    std::vector<Geste> laissent;  // each leaves it as written
    bool refusable = false;       // a change the figure has no room for is refused
};
// A tool window's Ok or apply that leaves the written figure as it was.
struct CasOutil {
    const char* quoi;
    std::function<void(std::int16_t)> fait;
    std::function<void(std::int16_t)> prepare = nullptr;  // before the redo is made to wait
    bool confirme = false;  // the user confirms a box: the text replaces the figure, f is redefined
};

// The text of a block a host frees, freed.
inline std::string libere(plat::HGlobal h) {
    if (h == 0) return {};
    const auto* p = static_cast<const char*>(plat::globalLock(h));
    std::string t = p ? std::string(p, strnlen(p, plat::globalSize(h))) : std::string();
    plat::globalUnlock(h);
    plat::globalFree(h);
    return t;
}

// The commands of a menu and of its sub-menus, as they stand in it.
inline void commandesDe(plat::Hmenu menu, std::set<std::uint16_t>& commandes) {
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

// The queue drained after windows were closed, and the windows deleted.
inline void acheveFermetures() {
    plat::pumpUntilIdle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
inline void declencheAction(plat::WidgetWindow* w, const char* nom) {
    ASSERT_NE(w, nullptr);
    auto* a = w->frame()->findChild<QAction*>(nom);
    ASSERT_NE(a, nullptr) << nom;
    a->trigger();
    plat::pumpUntilIdle();
}
inline void clique(plat::WidgetWindow* w, const char* nom) {
    ASSERT_NE(w, nullptr);
    auto* b = w->frame()->findChild<QPushButton*>(nom);
    ASSERT_NE(b, nullptr) << nom;
    b->click();
    plat::pumpUntilIdle();
}
// The recall chooser open on the figure: the row of the object, then its Ok.
template <class Choix>
void choisitEtConfirme(Choix* choix, int objet) {
    ASSERT_NE(choix, nullptr);
    const std::vector<std::uint8_t> o = choix->objetsDesLignes();
    const auto ligne = std::find(o.begin(), o.end(), static_cast<std::uint8_t>(objet));
    ASSERT_NE(ligne, o.end()) << objet;
    choix->liste()->clearSelection();
    choix->liste()->choisit(static_cast<int>(ligne - o.begin()), true);
    choix->client()->template findChild<QPushButton*>("BoutonOk")->click();
    plat::pumpUntilIdle();
}

// The free point dragged by one pixel, through the dispatcher as the figure's window sends the
// mouse: its values now carry more digits than its text writes.
template <class B>
void glisseDUnPixel(std::int16_t n, const char* nom) {
    std::string avant;
    B::ecrit(*B::figure(n), avant);
    const plat::Point p = B::pixelLibre(n, nom);
    const auto envoie = [&](std::uint32_t m, std::int32_t w, std::int32_t dx) {
        B::message(n, m, w, plat::makeLParam(p.x + dx, p.y));
        plat::pumpUntilIdle();
    };
    envoie(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 0);
    envoie(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 1);
    envoie(plat::WM_LBUTTONUP, 0, 1);
    std::string apres;
    B::ecrit(*B::figure(n), apres);
    EXPECT_TRUE(apres != avant) << nom << " did not move";
}

// A key pressed and let go with Shift and Ctrl held as asked, as the figure's window sends them.
template <class B>
void touche(std::int16_t n, std::uint16_t vk, bool maj = false, bool ctrl = false) {
    const auto envoie = [&](std::uint32_t m, std::uint16_t t) {
        B::message(n, m, t, 0);
        plat::pumpUntilIdle();
    };
    const auto tient = [&](std::uint16_t modificateur, bool tenu) {
        plat::setAsyncKeyState(modificateur, tenu);
        envoie(tenu ? plat::WM_KEYDOWN : plat::WM_KEYUP, modificateur);
    };
    if (maj) tient(plat::VK_SHIFT, true);
    if (ctrl) tient(plat::VK_CONTROL, true);
    envoie(plat::WM_KEYDOWN, vk);
    envoie(plat::WM_KEYUP, vk);
    if (ctrl) tient(plat::VK_CONTROL, false);
    if (maj) tient(plat::VK_SHIFT, false);
}
template <class B>
void toucheAvecMaj(std::int16_t n, std::uint16_t vk, bool ctrl = false) {
    touche<B>(n, vk, true, ctrl);
}
// A character typed, as the figure's window sends it.
template <class B>
void caractere(std::int16_t n, char c) {
    B::message(n, plat::WM_CHAR, static_cast<std::uint8_t>(c), 0);
    plat::pumpUntilIdle();
}

// The free point's own placement line, as a host reads it in the figure's text.
template <class B>
std::string ligneDePlacement(std::int16_t n, const char* nom) {
    const std::string t = B::texteFigure(n);
    const std::string cle = std::string("Objet libre ") + nom + ",";
    const std::size_t debut = t.find(cle);
    EXPECT_NE(debut, std::string::npos) << t;
    if (debut == std::string::npos) return {};
    return t.substr(debut, t.find('\r', debut) - debut);
}

// The first style of the Styles window given to an object through "Objets de la figure": the
// palette's first cell, its recall button, then the object's row in the chooser it opens.
template <class Palette, class Choix>
void donnePremierStyle(Palette* palette, Choix* (*choixOuvert)(), int objet) {
    ASSERT_NE(palette, nullptr);
    palette->cliqueEn({4, 4});
    palette->boutonRappelClick();
    choisitEtConfirme(choixOuvert(), objet);
}

template <class B>
class Revision : public B {
protected:
    static std::string texteEcrit(std::int16_t n) {
        std::string t;
        if (const auto* f = B::figure(n)) B::ecrit(*f, t);
        return t;
    }
    // Saved by the host's entry, and the file's bytes.
    std::string sauveEtRelit(std::int16_t n) const {
        const std::string c = this->chemin(B::nomFichier);
        B::sauve(n, c);
        return vktest::contenuFichierEssai(vktest::cheminSysteme(c));
    }
    static std::uint64_t revisionDe(std::int16_t n) {
        const auto* f = B::figure(n);
        return f ? base::revision(*f) : 0;
    }
    // B added by a whole text, which undo takes back alone.
    static void ajouteB(std::int16_t n) {
        std::string t = texteEcrit(n);
        t.insert(t.find("Fin de la figure"), B::lignesB);
        B::executeTexte(n, t);
    }
    static void commande(std::int16_t n, std::uint16_t c) {
        B::message(n, plat::WM_COMMAND, c, 0);
        plat::pumpUntilIdle();
    }
    // B added then undone: a redo waits.
    static std::string attendRetablissement(std::int16_t n) {
        ajouteB(n);
        const std::string avecB = texteEcrit(n);
        commande(n, B::commandeAnnuler);
        EXPECT_EQ(B::figure(n)->retablissementPossible, 1);
        return avecB;
    }
    // The text without the lines that write the view.
    static std::string sansVue(const std::string& texte) {
        std::string reste;
        for (std::size_t debut = 0; debut < texte.size();) {
            std::size_t fin = texte.find("\r\n", debut);
            fin = fin == std::string::npos ? texte.size() : fin + 2;
            const std::string_view ligne(texte.data() + debut, fin - debut);
            if (!B::ligneDeVue(ligne.substr(ligne.find_first_not_of(' ') == std::string_view::npos
                                                ? 0
                                                : ligne.find_first_not_of(' '))))
                reste += ligne;
            debut = fin;
        }
        return reste;
    }
    // After a gesture: the revision moved exactly when the written text changed; a change of the
    // objects leaves no redo, anything else leaves the redo that waited (`avecB`, empty: none
    // waited), which a change of the view alone keeps unless it pushed an undo step of its own.
    static void verifie(std::int16_t n, const std::string& avant, std::uint64_t revision, const std::string& avecB,
                        bool annulation = false) {
        auto* f = B::figure(n);
        ASSERT_NE(f, nullptr);
        const std::string apres = texteEcrit(n);
        if (apres != avant) {
            EXPECT_NE(revisionDe(n), revision) << "the text changed, the revision stayed";
            // Undo's own change is what redo brings back.
            if (!avecB.empty() && !annulation) {
                const bool vueSeule = sansVue(apres) == sansVue(avant);
                const bool attend = f->retablissementPossible && f->revisionRetablissement == base::revisionObjets(*f);
                annuleAnnulation(*f);
                if (vueSeule && attend) {
                    EXPECT_TRUE(texteEcrit(n) == avecB) << "redo did not bring the step back";
                } else {
                    EXPECT_TRUE(texteEcrit(n) == apres) << "redo undid the change";
                }
            }
            return;
        }
        EXPECT_EQ(revisionDe(n), revision) << "the text stayed, the revision moved";
        if (avecB.empty()) return;
        EXPECT_EQ(f->retablissementPossible, 1) << "redo was dropped";
        EXPECT_TRUE(annuleAnnulation(*f));
        EXPECT_TRUE(texteEcrit(n) == avecB);
    }
};

TYPED_TEST_SUITE_P(Revision);

TYPED_TEST_P(Revision, EveryExportIsInTheTableOrTakesNoFigure) {
    const std::set<std::string> exportes = vktest::symbolesExportes(TypeParam::bibliotheque);
    ASSERT_GT(exportes.size(), TypeParam::exportsAuMoins);
    std::set<std::string> connus = TypeParam::sansFigure();
    for (const Entree& e : this->entrees()) EXPECT_TRUE(connus.insert(e.nom).second) << e.nom << " twice";
    for (const std::string& nom : exportes) EXPECT_TRUE(connus.contains(nom)) << nom << " is in no table";
    for (const std::string& nom : connus) EXPECT_TRUE(exportes.contains(nom)) << nom << " is not exported";
}

// The rule over every entry point: a change takes a new revision, anything else none.
TYPED_TEST_P(Revision, TheRevisionMovesExactlyWhenTheWrittenFigureChanges) {
    for (const Entree& e : this->entrees()) {
        SCOPED_TRACE(e.nom);
        for (const bool change : {false, true}) {
            for (const Geste& g : change ? e.changent : e.laissent) {
                SCOPED_TRACE(g.quoi);
                const std::int16_t n = this->ouvre(this->texteEssai);
                ASSERT_GT(n, 0);
                if (g.prepare) g.prepare(n);
                plat::pumpUntilIdle();
                const std::string avecB = g.retablissement ? this->attendRetablissement(n) : std::string();
                const std::string avant = this->texteEcrit(n);
                const std::uint64_t revision = this->revisionDe(n);
                this->boites.demandes.clear();
                g.fait(n);
                plat::pumpUntilIdle();
                ASSERT_NE(TypeParam::figure(n), nullptr);
                EXPECT_EQ(this->texteEcrit(n) != avant, change);
                if (change) EXPECT_NE(this->revisionDe(n), revision);
                else EXPECT_EQ(this->revisionDe(n), revision);
                if (!avecB.empty()) this->verifie(n, avant, revision, avecB);
                TypeParam::ferme(n);
                TypeParam::langueInitiale();
            }
        }
    }
}

// A change the figure has no room for: refused with its message, the figure as it was, its
// revision too.
TYPED_TEST_P(Revision, AChangeTheFigureHasNoRoomForIsRefusedAndTakesNoRevision) {
    const std::string sature = TypeParam::phraseSaturee();
    int refusees = 0;
    for (const Entree& e : this->entrees()) {
        if (!e.refusable) continue;
        SCOPED_TRACE(e.nom);
        for (const Geste& g : e.changent) {
            SCOPED_TRACE(g.quoi);
            // How much the change lengthens the text.
            std::int16_t n = this->ouvre(this->texteEssai);
            if (g.prepare) g.prepare(n);
            plat::pumpUntilIdle();
            const std::size_t court = this->texteEcrit(n).size();
            g.fait(n);
            plat::pumpUntilIdle();
            const std::size_t long_ = this->texteEcrit(n).size();
            TypeParam::ferme(n);
            if (long_ <= court) continue;

            n = this->ouvre(this->texteEssai);
            if (g.prepare) g.prepare(n);
            plat::pumpUntilIdle();
            this->remplit(n, base::longueurMaxTexteFigure - (long_ - court) + 1);
            const std::string avant = this->texteEcrit(n);
            ASSERT_FALSE(avant.empty());
            const std::uint64_t revision = this->revisionDe(n);
            this->boites.demandes.clear();
            g.fait(n);
            plat::pumpUntilIdle();
            EXPECT_TRUE(this->texteEcrit(n) == avant);
            EXPECT_EQ(this->revisionDe(n), revision);
            ASSERT_EQ(this->boites.demandes.size(), 1u);
            EXPECT_NE(this->boites.demandes[0].text.find(sature), std::string::npos) << this->boites.demandes[0].text;
            ++refusees;
            TypeParam::ferme(n);
        }
    }
    EXPECT_GE(refusees, 6);
}

// The adjusted copy refused for the figure's size still copies the picture at the width asked.
TYPED_TEST_P(Revision, AnAdjustedCopyRefusedForTheFiguresSizeIsStillCopiedAtTheWidthAsked) {
    const std::int16_t n = this->ouvre(this->texteEssai);
    const std::size_t court = this->texteEcrit(n).size();
    TypeParam::copieAjustee(n, 83);
    const std::size_t long_ = this->texteEcrit(n).size();
    ASSERT_GT(long_, court);
    TypeParam::copieAjustee(n, 0);
    this->remplit(n, base::longueurMaxTexteFigure - (long_ - court) + 1);
    TypeParam::largeurCopieMm() = 0;
    TypeParam::copieAjustee(n, 120);
    EXPECT_EQ(TypeParam::mmReference(*TypeParam::figure(n)), 0);
    EXPECT_EQ(TypeParam::largeurCopieMm(), 120);
}

// Undo, a request refused for the figure's size, then redo: the refused request changed nothing
// and redo brings the undone change back.
TYPED_TEST_P(Revision, ARefusedRequestAfterUndoLeavesRedo) {
    const std::string& ligneQ = TypeParam::ligneQ;
    const auto croissanceQ = [&] {
        const std::int16_t m = this->ouvre(this->texteEssai);
        const std::size_t avant = this->texteEcrit(m).size();
        TypeParam::executeLigne(m, ligneQ);
        const std::size_t apres = this->texteEcrit(m).size();
        TypeParam::ferme(m);
        return apres - avant;
    };
    const std::int16_t n = this->ouvre(this->texteEssai);
    const std::size_t sansRien = this->texteEcrit(n).size();
    this->ajouteB(n);
    const std::size_t b = this->texteEcrit(n).size() - sansRien;
    ASSERT_GT(croissanceQ(), b);
    TypeParam::message(n, plat::WM_COMMAND, TypeParam::commandeAnnuler, 0);
    this->remplit(n, base::longueurMaxTexteFigure - b);
    this->ajouteB(n);
    const std::string avecB = this->texteEcrit(n);
    ASSERT_EQ(avecB.size(), base::longueurMaxTexteFigure);
    TypeParam::message(n, plat::WM_COMMAND, TypeParam::commandeAnnuler, 0);
    const std::string sansB = this->texteEcrit(n);
    ASSERT_TRUE(sansB != avecB);
    const std::uint64_t r = this->revisionDe(n);
    this->boites.demandes.clear();
    TypeParam::executeLigne(n, ligneQ);
    EXPECT_EQ(this->boites.demandes.size(), 1u);
    EXPECT_TRUE(this->texteEcrit(n) == sansB);
    EXPECT_EQ(this->revisionDe(n), r);
    TypeParam::message(n, plat::WM_COMMAND, TypeParam::commandeAnnulerAnnuler, 0);
    EXPECT_TRUE(this->texteEcrit(n) == avecB);
}

// With the time running and nothing written depending on it, undo then redo a while later
// brings the change back, and a save before the ticks still holds after them; so it is when what
// moves with the time is never written (where a point on a segment whose end moves lies, the
// bound of an interval). A tick that moves a point stuck to one that moves with time is a
// change, and redo has nothing to bring back after it.
TYPED_TEST_P(Revision, ATickIsAChangeExactlyWhenItMovesSomethingWritten) {
    const struct {
        const char* quoi;
        const std::string* lignes;
        bool mouvement;
        const char* cree;  // what the text must hold once read
    } cas[] = {
        {"nothing depends on the time", nullptr, false, nullptr},
        {"a point on a segment whose end moves with the time", &TypeParam::lignesSegmentTemps, false, "Objet libre P"},
        {"a real in an interval bounded by the time", &TypeParam::lignesIntervalleTemps, false, "Objet libre r"},
        {"P stuck to M", &TypeParam::lignesColle, true, "Objet libre P"},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.quoi);
        const bool mouvement = k.mouvement;
        std::string texte = this->texteEssai;
        if (k.lignes) texte.insert(texte.find("Fin de la figure"), *k.lignes);
        const std::int16_t n = this->ouvre(texte);
        ASSERT_GT(n, 0);
        if (k.cree) {
            ASSERT_NE(this->texteEcrit(n).find(k.cree), std::string::npos) << this->texteEcrit(n);
        }
        TypeParam::demarreTemps(n);
        this->ajouteB(n);
        const std::string avecB = this->texteEcrit(n);
        TypeParam::message(n, plat::WM_COMMAND, TypeParam::commandeAnnuler, 0);
        const std::string sansB = this->texteEcrit(n);
        ASSERT_TRUE(sansB != avecB);
        const std::string fichier = this->sauveEtRelit(n);
        ASSERT_FALSE(fichier.empty());
        ASSERT_EQ(static_cast<int>(TypeParam::figure(n)->figureModifiee), 0);
        const std::uint64_t r = this->revisionDe(n);
        for (int tick = 0; tick < 3; ++tick) {
            TypeParam::avance(500);
            TypeParam::message(n, plat::WM_TIMER, base::minuterieObjetTemps, 0);
        }
        EXPECT_EQ(this->revisionDe(n) != r, mouvement);
        EXPECT_EQ(this->texteEcrit(n) != sansB, mouvement) << sansB << "\n----\n" << this->texteEcrit(n);
        EXPECT_EQ(TypeParam::figure(n)->figureModifiee != 0, mouvement) << "the saved mark";
        const std::string apresTicks = this->texteEcrit(n);
        TypeParam::message(n, plat::WM_COMMAND, TypeParam::commandeAnnulerAnnuler, 0);
        EXPECT_TRUE(this->texteEcrit(n) == (mouvement ? apresTicks : avecB));
        TypeParam::message(n, plat::WM_COMMAND, commandeTempsActif, 0);
        TypeParam::ferme(n);
    }
}

// Undo, then a change of the view alone (the right button dragged through the dispatcher, the
// view keys and commands): the view is written anew, and redo brings the undone step back, the
// redo snapshot whole. Undo, a change of the view, then a free point dragged: redo has nothing to
// bring back, and the point stays where it was dragged.
TYPED_TEST_P(Revision, AChangeOfViewAloneKeepsRedo) {
    std::vector<Geste> vues = TypeParam::changementsDeVue();
    vues.push_back({"the right button dragged", [](std::int16_t n) {
                        const plat::Point p = TypeParam::placeVide;
                        const auto envoie = [&](std::uint32_t m, std::uint32_t w, std::int32_t d) {
                            TypeParam::message(n, m, static_cast<std::int32_t>(w), plat::makeLParam(p.x + d, p.y + d / 2));
                            plat::pumpUntilIdle();
                        };
                        envoie(plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, 0);
                        for (const std::int32_t d : {4, 9, 15}) envoie(plat::WM_MOUSEMOVE, plat::MK_RBUTTON, d);
                        envoie(plat::WM_RBUTTONUP, 0, 15);
                    }});
    ASSERT_GE(vues.size(), 3u);
    for (const bool objetBouge : {false, true})
        for (const Geste& g : vues) {
            SCOPED_TRACE(std::string(g.quoi) + (objetBouge ? ", then A dragged" : ""));
            const std::int16_t n = this->ouvre(this->texteEssai);
            ASSERT_GT(n, 0);
            if (g.prepare) g.prepare(n);
            const std::string avecB = this->attendRetablissement(n);
            const std::string sansB = this->texteEcrit(n);
            const std::uint64_t r = this->revisionDe(n);
            g.fait(n);
            plat::pumpUntilIdle();
            const std::string vue = this->texteEcrit(n);
            EXPECT_TRUE(vue != sansB) << "the view did not move";
            EXPECT_TRUE(this->sansVue(vue) == this->sansVue(sansB)) << vue;
            EXPECT_NE(this->revisionDe(n), r);
            EXPECT_NE(static_cast<int>(TypeParam::figure(n)->figureModifiee), 0);
            EXPECT_EQ(TypeParam::figure(n)->retablissementPossible, 1) << "redo was dropped";
            if (objetBouge) {
                glisseDUnPixel<TypeParam>(n, "A");
                const std::string glisse = this->texteEcrit(n);
                this->commande(n, TypeParam::commandeAnnulerAnnuler);
                EXPECT_TRUE(this->texteEcrit(n) == glisse) << "redo undid the drag";
                EXPECT_EQ(this->texteEcrit(n).find("B point"), std::string::npos);
            } else {
                this->commande(n, TypeParam::commandeAnnulerAnnuler);
                EXPECT_TRUE(this->texteEcrit(n) == avecB) << this->texteEcrit(n);
            }
            TypeParam::ferme(n);
        }
}

// A modified figure saved while a button is held on it, then let go with no move or a move of no
// pixel: the file holds the figure as it is, and the figure is left unmodified.
TYPED_TEST_P(Revision, ASaveWhileAButtonIsHeldThenAReleaseThatMovesNothingLeavesTheFigureUnmodified) {
    const struct {
        const char* quoi;
        std::uint32_t bas, haut, tenu;
        bool surA;
    } boutons[] = {
        {"left, on A", plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP, plat::MK_LBUTTON, true},
        {"left, on an empty place", plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP, plat::MK_LBUTTON, false},
        {"right", plat::WM_RBUTTONDOWN, plat::WM_RBUTTONUP, plat::MK_RBUTTON, false},
    };
    for (const auto& b : boutons)
        for (const bool mouvementNul : {false, true}) {
            SCOPED_TRACE(std::string(b.quoi) + (mouvementNul ? ", a move of 0 pixels" : ", no move"));
            const std::int16_t n = this->ouvre(this->texteEssai);
            ASSERT_GT(n, 0);
            this->ajouteB(n);
            ASSERT_NE(static_cast<int>(TypeParam::figure(n)->figureModifiee), 0);
            const std::string texte = this->texteEcrit(n);
            const plat::Point p = b.surA ? TypeParam::pixelLibre(n, "A") : TypeParam::placeVide;
            const auto envoie = [&](std::uint32_t m, std::uint32_t w) {
                TypeParam::message(n, m, static_cast<std::int32_t>(w), plat::makeLParam(p.x, p.y));
                plat::pumpUntilIdle();
            };
            envoie(b.bas, b.tenu);
            const std::string fichier = this->sauveEtRelit(n);
            ASSERT_FALSE(fichier.empty());
            EXPECT_EQ(static_cast<int>(TypeParam::figure(n)->figureModifiee), 0);
            if (mouvementNul) envoie(plat::WM_MOUSEMOVE, b.tenu);
            envoie(b.haut, 0);
            ASSERT_NE(TypeParam::figure(n), nullptr);
            EXPECT_TRUE(this->texteEcrit(n) == texte);
            EXPECT_EQ(static_cast<int>(TypeParam::figure(n)->figureModifiee), 0) << "the file holds the figure";
            EXPECT_TRUE(this->sauveEtRelit(n) == fichier);
            TypeParam::ferme(n);
        }
}

// Random sequences of the table's gestures on one figure: after each, the text changed exactly
// when the revision moved.
TYPED_TEST_P(Revision, RandomSequencesOfEntryPointsKeepTheRule) {
    std::vector<Geste> gestes;
    for (const Entree& e : this->entrees())
        for (const auto* liste : {&e.changent, &e.laissent})
            for (const Geste& g : *liste)
                if (!g.prepare && !std::string_view(e.nom).ends_with("CreeFig")) gestes.push_back(g);
    std::mt19937 alea(126);
    for (int suite = 0; suite < 3; ++suite) {
        const std::int16_t n = this->ouvre(this->texteEssai);
        for (int pas = 0; pas < 60; ++pas) {
            const Geste& g = gestes[std::uniform_int_distribution<std::size_t>(0, gestes.size() - 1)(alea)];
            SCOPED_TRACE(std::to_string(suite) + "/" + std::to_string(pas) + " " + g.quoi);
            const std::string avant = this->texteEcrit(n);
            const std::uint64_t revision = this->revisionDe(n);
            g.fait(n);
            plat::pumpUntilIdle();
            ASSERT_NE(TypeParam::figure(n), nullptr);
            EXPECT_EQ(this->texteEcrit(n) != avant, this->revisionDe(n) != revision);
        }
        TypeParam::ferme(n);
        TypeParam::langueInitiale();
    }
}

REGISTER_TYPED_TEST_SUITE_P(Revision, EveryExportIsInTheTableOrTakesNoFigure,
                            TheRevisionMovesExactlyWhenTheWrittenFigureChanges,
                            AChangeTheFigureHasNoRoomForIsRefusedAndTakesNoRevision,
                            AnAdjustedCopyRefusedForTheFiguresSizeIsStillCopiedAtTheWidthAsked,
                            ARefusedRequestAfterUndoLeavesRedo, ATickIsAChangeExactlyWhenItMovesSomethingWritten,
                            AChangeOfViewAloneKeepsRedo,
                            ASaveWhileAButtonIsHeldThenAReleaseThatMovesNothingLeavesTheFigureUnmodified,
                            RandomSequencesOfEntryPointsKeepTheRule);

// The library's tool windows in place as its loading puts them.
template <class BA>
class RevisionAnnexes : public Revision<BA> {
protected:
    // The figure's menu, built as it shows.
    static std::set<std::uint16_t> commandesDuMenu(std::int16_t n) {
        std::set<std::uint16_t> c;
        if (const plat::Hmenu m = BA::menuDeLaFigure(n)) commandesDe(m, c);
        return c;
    }
};

TYPED_TEST_SUITE_P(RevisionAnnexes);

// The tool windows' Ok and apply, driven through their handlers, leaving the written figure as
// it was: no undo step, no revision, the waiting redo kept.
TYPED_TEST_P(RevisionAnnexes, AToolWindowsApplyThatChangesNothingKeepsTheRevisionAndTheRedo) {
    for (const CasOutil& k : this->casOutils()) {
        for (const bool retablissement : {false, true}) {
            SCOPED_TRACE(std::string(k.quoi) + (retablissement ? ", a redo waiting" : ""));
            const std::int16_t n = this->ouvre(this->texteMenus);
            ASSERT_GT(n, 0);
            if (k.prepare) k.prepare(n);
            const std::string avecB = retablissement ? this->attendRetablissement(n) : std::string();
            const std::string avant = this->texteEcrit(n);
            const std::uint64_t revision = this->revisionDe(n);
            const int annulations = TypeParam::nbAnnulations(n);
            this->boites.demandes.clear();
            this->boites.reponse = k.confirme ? plat::IDYES : plat::IDOK;
            k.fait(n);
            ASSERT_NE(TypeParam::figure(n), nullptr);
            EXPECT_TRUE(this->texteEcrit(n) == avant);
            EXPECT_EQ(this->boites.demandes.size(), k.confirme ? 1u : 0u);
            EXPECT_EQ(TypeParam::nbAnnulations(n), annulations) << "an undo step for nothing";
            this->verifie(n, avant, revision, avecB);
            TypeParam::ferme(n);
        }
    }
}

// A mouse gesture, sent through the dispatcher as the figure's window sends it, with a redo
// waiting: each button pressed and released with no move, with a move to the pixel it was
// pressed at, with moves of several pixels, and with moves there and back, on a free point and
// on an empty place. What leaves the written figure as it was (a right click looking for a menu,
// a point grabbed and let go, a view turned and brought back, the middle button, which acts on
// nothing) keeps the revision and the redo; a point dragged, a view panned or turned is a change.
// While the button is held and nothing has moved, a host reads and saves the figure as it was
// before the press: what a release there leaves.
TYPED_TEST_P(RevisionAnnexes, AMouseGestureKeepsTheRevisionAndTheRedoExactlyWhenTheWrittenFigureStays) {
    enum class Bouton { gauche, droit, milieu };
    enum class Mouvement { aucun, nul, plusieurs, allerRetour };
    struct Cas {
        Bouton bouton;
        Mouvement mouvement;
        bool surPoint;  // on the free point A, else on an empty place
        std::optional<bool> change;  // what the figure writes changes; none: A lands where the pixels say
    };
    std::vector<Cas> cas;
    for (const Bouton b : {Bouton::gauche, Bouton::droit, Bouton::milieu})
        for (const Mouvement m : {Mouvement::aucun, Mouvement::nul, Mouvement::plusieurs, Mouvement::allerRetour})
            for (const bool surPoint : {true, false}) {
                // A drag moves A; the right button moves the view wherever it is pressed, and
                // turns it back exactly. A dragged back is put at its pixel's coordinates.
                const bool glisse = b == Bouton::gauche && surPoint;
                std::optional<bool> change = m == Mouvement::plusieurs && (glisse || b == Bouton::droit);
                if (glisse && m == Mouvement::allerRetour) change.reset();
                cas.push_back({b, m, surPoint, change});
            }
    const char* nomsBoutons[] = {"left", "right", "middle"};
    const char* nomsMouvements[] = {"no move", "a move of 0 pixels", "moves of several pixels", "moves there and back"};
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::string(nomsBoutons[static_cast<int>(k.bouton)]) + ", " +
                     nomsMouvements[static_cast<int>(k.mouvement)] + (k.surPoint ? ", on A" : ", on an empty place"));
        const std::int16_t n = this->ouvre(this->texteEssai);
        ASSERT_GT(n, 0);
        const std::string avecB = this->attendRetablissement(n);
        const plat::Point p = k.surPoint ? TypeParam::pixelLibre(n, "A") : TypeParam::placeVide;
        const std::string avant = this->texteEcrit(n);
        const std::string luAvant = TypeParam::texteFigure(n);
        const std::string sauveAvant = this->sauveEtRelit(n);
        ASSERT_FALSE(sauveAvant.empty());
        const std::uint64_t revision = this->revisionDe(n);
        const auto [bas, haut, tenu] =
            k.bouton == Bouton::gauche  ? std::tuple{plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP, plat::MK_LBUTTON}
            : k.bouton == Bouton::droit ? std::tuple{plat::WM_RBUTTONDOWN, plat::WM_RBUTTONUP, plat::MK_RBUTTON}
                                        : std::tuple{plat::WM_MBUTTONDOWN, plat::WM_MBUTTONUP, plat::MK_MBUTTON};
        const auto envoie = [&](std::uint32_t m, std::uint32_t w, std::int32_t dx, std::int32_t dy) {
            TypeParam::message(n, m, static_cast<std::int32_t>(w), plat::makeLParam(p.x + dx, p.y + dy));
            plat::pumpUntilIdle();
        };
        const auto commeAvant = [&](const char* quand) {
            SCOPED_TRACE(quand);
            EXPECT_TRUE(TypeParam::texteFigure(n) == luAvant) << TypeParam::texteFigure(n);
            EXPECT_TRUE(this->sauveEtRelit(n) == sauveAvant);
        };
        envoie(bas, tenu, 0, 0);
        commeAvant("held");
        if (k.mouvement == Mouvement::nul) {
            envoie(plat::WM_MOUSEMOVE, tenu, 0, 0);
            commeAvant("held, after a move of 0 pixels");
        }
        if (k.mouvement == Mouvement::plusieurs || k.mouvement == Mouvement::allerRetour)
            for (const std::int32_t d : {4, 9, 15}) envoie(plat::WM_MOUSEMOVE, tenu, d, d * 2 / 3);
        if (k.mouvement == Mouvement::allerRetour)
            for (const std::int32_t d : {9, 4, 0}) envoie(plat::WM_MOUSEMOVE, tenu, d, d * 2 / 3);
        const std::int32_t fin = k.mouvement == Mouvement::plusieurs ? 15 : 0;
        envoie(haut, 0, fin, fin * 2 / 3);
        ASSERT_NE(TypeParam::figure(n), nullptr);
        if (k.change) {
            EXPECT_EQ(this->texteEcrit(n) != avant, *k.change);
        }
        // Saved while held: a gesture that leaves the text as the file holds it leaves it unmodified.
        if (this->texteEcrit(n) == avant) {
            EXPECT_EQ(static_cast<int>(TypeParam::figure(n)->figureModifiee), 0) << "saved, then marked modified";
        }
        this->verifie(n, avant, revision, avecB);
        TypeParam::ferme(n);
    }
}

// A shared real taken in is a change exactly when it changes what the figure's text writes. A
// figure that takes them in, saved, a redo waiting: a peer's value with more digits than the
// text keeps, given by a host's text, then the value its own file holds, opened in another
// figure, are taken in and leave it unmodified, at its revision, the redo waiting; a value
// written otherwise is a change.
TYPED_TEST_P(RevisionAnnexes, ASharedValueTakenInIsAChangeExactlyWhenItChangesWhatTheTextWrites) {
    const auto avecA = [this](const char* valeur) {
        std::string t = this->texteEssai;
        return t.replace(t.find("2.5", t.find("Objet libre a,")), 3, valeur);
    };
    const std::int16_t n = this->ouvre(this->texteEssai);
    ASSERT_GT(n, 0);
    this->commande(n, TypeParam::commandeImporter);
    const std::string avecB = this->attendRetablissement(n);
    ASSERT_FALSE(this->sauveEtRelit(n).empty());
    ASSERT_EQ(static_cast<int>(TypeParam::figure(n)->figureModifiee), 0);
    const std::string avant = this->texteEcrit(n);
    const std::uint64_t revision = this->revisionDe(n);
    const auto commeAvant = [&](const char* quoi, double a) {
        SCOPED_TRACE(quoi);
        EXPECT_EQ(TypeParam::valeurScalaire(n, "a"), a) << "not taken in";
        EXPECT_TRUE(this->texteEcrit(n) == avant) << this->texteEcrit(n);
        EXPECT_EQ(this->revisionDe(n), revision);
        const auto* f = TypeParam::figure(n);
        EXPECT_EQ(static_cast<int>(f->figureModifiee), 0) << "the file holds the figure";
        EXPECT_TRUE(f->retablissementPossible && f->revisionRetablissement == base::revisionObjets(*f))
            << "redo was dropped";
    };
    const std::int16_t pair = this->ouvre(this->texteEssai);
    ASSERT_GT(pair, 0);
    TypeParam::executeTexte(pair, avecA("2.5000000000001"));
    plat::pumpUntilIdle();
    ASSERT_EQ(TypeParam::valeurScalaire(pair, "a"), 2.5000000000001);
    commeAvant("a peer's value with more digits than the text keeps", 2.5000000000001);
    const std::string fichier = this->sauveEtRelit(n);
    const std::int16_t copie = this->ouvre(fichier);
    ASSERT_GT(copie, 0);
    commeAvant("its file opened in another figure", 2.5);
    TypeParam::ferme(copie);
    TypeParam::executeTexte(pair, avecA("4.125"));
    plat::pumpUntilIdle();
    EXPECT_EQ(TypeParam::valeurScalaire(n, "a"), 4.125);
    EXPECT_NE(static_cast<int>(TypeParam::figure(n)->figureModifiee), 0);
    this->verifie(n, avant, revision, avecB);
    TypeParam::ferme(pair);
    TypeParam::ferme(n);
}

REGISTER_TYPED_TEST_SUITE_P(RevisionAnnexes, AToolWindowsApplyThatChangesNothingKeepsTheRevisionAndTheRedo,
                            AMouseGestureKeepsTheRevisionAndTheRedoExactlyWhenTheWrittenFigureStays,
                            ASharedValueTakenInIsAChangeExactlyWhenItChangesWhatTheTextWrites);

// Every command the figure's menu holds, sent through the dispatcher as the menu sends it, with
// and without a redo waiting: one that changes the written figure moves the revision and leaves
// nothing to redo; one that does not keeps the revision and the redo. The commands are taken in
// slices, run apart: the tool windows' fixture BA for slice k.
constexpr int tranchesMenu = 4;
template <class BA, int k>
struct Tranche : BA {
    static constexpr int tranche = k;
};
template <class BA>
using Tranches = ::testing::Types<Tranche<BA, 0>, Tranche<BA, 1>, Tranche<BA, 2>, Tranche<BA, 3>>;

template <class T>
class RevisionMenus : public RevisionAnnexes<T> {};

TYPED_TEST_SUITE_P(RevisionMenus);

TYPED_TEST_P(RevisionMenus, EveryMenuCommandMovesTheRevisionExactlyWhenTheWrittenFigureChanges) {
    std::set<std::uint16_t> commandes;
    {
        const std::int16_t n = this->ouvre(this->texteMenus);
        ASSERT_GT(n, 0);
        TypeParam::verifieFigureMenus(n);
        commandes = this->commandesDuMenu(n);
        TypeParam::ferme(n);
    }
    // The tree's commands, the prototype's and the help.
    EXPECT_GT(commandes.size(), 150u);
    EXPECT_TRUE(commandes.contains(TypeParam::commandeImporter));
    EXPECT_TRUE(commandes.contains(base::premiereCommandePrototype + 1));
    EXPECT_TRUE(commandes.contains(base::commandeAide));
    int rang = 0;
    for (const std::uint16_t c : commandes) {
        if (rang++ % tranchesMenu != TypeParam::tranche) continue;
        for (const bool retablissement : {false, true}) {
            SCOPED_TRACE("command " + std::to_string(c) + (retablissement ? ", a redo waiting" : ""));
            const std::int16_t n = this->ouvre(this->texteMenus);
            ASSERT_GT(n, 0);
            const std::string avecB = retablissement ? this->attendRetablissement(n) : std::string();
            const std::string avant = this->texteEcrit(n);
            const std::uint64_t revision = this->revisionDe(n);
            this->commande(n, c);
            TypeParam::fermeOutils();
            this->verifie(n, avant, revision, avecB, c == TypeParam::commandeAnnuler);
            TypeParam::ferme(n);
            TypeParam::langueInitiale();
        }
    }
}

REGISTER_TYPED_TEST_SUITE_P(RevisionMenus, EveryMenuCommandMovesTheRevisionExactlyWhenTheWrittenFigureChanges);

}  // namespace vktest::revision
