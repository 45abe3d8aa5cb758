// What the two math-text editors share.
#include "plane/mathtext/editeurmath.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <cstring>

#include "base/erreurs.h"
#include "base/gardes.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/phrases.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/ensembles.h"
#include "plane/mathtext/fiches.h"
#include "plane/mathtext/memo.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"
#include "platform/clipboard.h"
#include "platform/keys.h"
#include "platform/memory.h"
#include "platform/qtext.h"

namespace vr {

namespace {

// Runs the window, menu, palette and closing protocol common to both editors, leaving the field
// and the preview to virtual methods. A derived constructor creates its field and passes it to
// installe; ouvre then shows the window, and handleMessage turns keys, clicks and close requests
// into calls. Closing goes through preFermeture to rendResultat, which stores a memory block in
// the shared UniteEditeur, hides the window and posts a message to the owner. The editor object
// lives on until termineEditeur or libereEditeur deletes it.
constexpr int gaucheFenetre = 125;
constexpr int hauteurEtiquette = 16;
constexpr plat::Colorref noir = plat::rgb(0, 0, 0);

enum : std::uint16_t {
    phraseEditer = 231,
    phraseSelectionnerTout = 11002,
    phraseCopier = 11011,
    phraseColler = 11012,
    phraseAnnuler = 11015,
    phraseAide = 11050,
    phraseAppliquer = 11179,
    phraseCopierDessin = 11180,
};

QString phraseQt(std::uint16_t numero) { return plat::toQString(phraseDeNumero(numero)); }

}  // namespace

TFenEditeurMath::TFenEditeurMath(UniteEditeur& unite, plat::Hwnd proprietaire, std::uint16_t phraseTitre,
                                 std::uint16_t contexteAide, std::size_t limiteSaisie, int haut, int largeurClient,
                                 int hauteurClient)
    : unite_(unite), proprietaire_(proprietaire), contexteAide_(contexteAide), limiteSaisie_(limiteSaisie) {
    plat::setWindowText(handle(), phraseDeNumero(phraseTitre));
    setBackground(blanc);
    QWidget* c = client();
    c->setFocusPolicy(Qt::NoFocus);  // the keys go to the field
    c->setFont(policeFiche("MS Sans Serif", 13));
    // The labels are children of the client widget and inherit this navy text colour from its
    // palette.
    QPalette p = c->palette();
    p.setColor(QPalette::WindowText, couleurQt(bleuMarine));
    c->setPalette(p);
    plat::moveWindow(handle(), gaucheFenetre, haut, largeurClient, hauteurClient);
}

TFenEditeurMath::~TFenEditeurMath() { destroy(); }

QLabel* TFenEditeurMath::etiquette(std::uint16_t phrase, int x, int y) {
    auto* l = new QLabel(phraseQt(phrase), client());
    l->move(x, y);
    // The width follows the translated phrase, but the height is fixed, because the editors place
    // their drawing 16 + 5 pixels below the label's top.
    l->resize(l->sizeHint().width(), hauteurEtiquette);
    return l;
}

void TFenEditeurMath::installe(QWidget* champ, int basChamp) {
    champ_ = champ;
    // The palette starts 5 pixels under the field: a field ending at 56 puts it at 61. Painting
    // and hit testing both start from this value.
    hautPalette_ = basChamp + 5;
    QMenuBar* barre = menuBar();
    const auto action = [this](QMenu* menu, std::uint16_t phrase, const char* nom, QKeySequence raccourci,
                               auto&& faire) {
        // A null menu puts the action directly on the menu bar, as for apply and help.
        QAction* a = menu ? menu->addAction(phraseQt(phrase)) : menuBar()->addAction(phraseQt(phrase));
        a->setObjectName(nom);
        if (!raccourci.isEmpty()) a->setShortcut(raccourci);
        // The callable is captured by copy, since the connection outlives this call to installe.
        QObject::connect(a, &QAction::triggered, [faire] { base::gardeEntree(faire); });
    };
    QMenu* editer = barre->addMenu(phraseQt(phraseEditer));
    action(editer, phraseCopier, "Copier", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { commandeChamp("copy"); });
    action(editer, phraseColler, "Coller", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { commandeChamp("paste"); });
    action(editer, phraseCopierDessin, "CopierDessin", {}, [this] { CopierDessinClick(); });
    action(editer, phraseAnnuler, "Dfaire1", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { commandeChamp("undo"); });
    action(editer, phraseSelectionnerTout, "Slectionnertout1", {}, [this] { commandeChamp("selectAll"); });
    action(nullptr, phraseAppliquer, "Appliquer", {}, [this] { preFermeture(false); });
    action(nullptr, phraseAide, "Aide", {}, [this] { appelleAide(); });
}

void TFenEditeurMath::ouvre() {
    plat::setParent(handle(), plat::rootWindow(proprietaire_));
    plat::showWindow(handle(), plat::SW_SHOW);
    // The focus comes last, once the window has its final parent and is shown.
    if (champ_) champ_->setFocus(Qt::OtherFocusReason);
}

// A template's label in navy, size code 1, centred in its cell; the default font after.
void peintEtiquetteModele(plat::Dc& dc, const std::string& texte, const plat::Rect& c) {
    // The font is chosen before measuring, because the width and cell height read below depend on
    // it.
    SetFontTailleEtType(1, 0);
    SetTexteCoul(dc, std::int32_t(bleuMarine));
    bool drapeau = false;
    const int w = encombrementExpression(texte, drapeau, grilleCourante()).largeur;
    const int h = vr::haut();
    // In a cell 40 pixels wide, a label of 20 starts at (40 - 20) / 2 - 1 = 9 pixels from the
    // left; with h at 12 its origin is 6 + 2 = 8 pixels down. Dividing by larg() and h turns
    // pixels into cells.
    KRexpformTailleTypCol(dc, texte, 1, double(c.left + (largeurCelluleModele - w) / 2 - 1) / larg(),
                          double(c.top + h / 2 + 2) / h, 0, std::int32_t(bleuMarine));
    SetFontTailleEtType(0, 0);
}

void peintModeles(plat::Dc& dc, int haut) { fen::peintModeles(dc, haut, peintEtiquetteModele); }

plat::Rect TFenEditeurMath::rectangleCellule(int i) const { return rectangleModele(hautPalette_, i); }

// Uses the same top as the painting, so a click lands on the cell the user sees.
int TFenEditeurMath::celluleSous(plat::Point p) const { return modeleSous(hautPalette_, p); }

void TFenEditeurMath::insereModele(int i) {
    // celluleSous gives 0 outside the cells, so a click elsewhere in the window ends here.
    if (i < 1 || i > nombreModeles) return;
    const std::string modele(modelesEditeur[std::size_t(i - 1)].substr(0, 80));
    // The selection is subtracted because the insertion replaces it. With a limit of 80, a text of
    // 75 with 5 selected takes a template of 10 (80 in all); with 4 selected it would make 81, and
    // the clipboard is left untouched.
    if (longueurChamp() + modele.size() - longueurSelection() > limiteSaisie_) return;
    // The template goes through the clipboard, which keeps it.
    if (!poseTexteDansPressePapiers(handle(), modele)) return;
    insereDansChamp(modele);
}

void TFenEditeurMath::commandeChamp(const char* slot) {
    // The slot is found by name at run time, so one call serves both kinds of field; a misspelt
    // name compiles and does nothing useful.
    if (champ_) QMetaObject::invokeMethod(champ_, slot);
}

void TFenEditeurMath::appelleAide() { appelleAideQuillmark(handle(), contexteAide_); }

void TFenEditeurMath::rendResultat(std::string_view resultat) {
    // A result the owner has not collected is freed before a new one replaces it, so the unit
    // holds one block at most.
    if (unite_.resultat) {
        plat::globalFree(unite_.resultat);
        unite_.resultat = 0;
    }
    // A failed allocation leaves no result; the owner is told all the same.
    if (const plat::HGlobal bloc = plat::globalAlloc(plat::GMEM_FIXED, resultat.size() + 1)) {
        char* p = static_cast<char*>(plat::globalLock(bloc));
        std::memcpy(p, resultat.data(), resultat.size());
        p[resultat.size()] = '\0';
        plat::globalUnlock(bloc);
        unite_.resultat = bloc;
    }
    if (const plat::Hwnd racine = plat::rootWindow(proprietaire_)) plat::activateWindow(racine);
    // Hidden and not deleted, because this method is still running on the object.
    plat::showWindow(handle(), plat::SW_HIDE);
    // Posted, not sent: the owner answers by calling the function that deletes this editor, which
    // must not happen before the present call has returned.
    plat::post(proprietaire_, plat::WM_KEYUP, toucheTexteModifie, 0);
}

void TFenEditeurMath::paint(plat::Dc& dc, const plat::PaintStruct&) {
    base::gardeEntree([&] { PeintBoiteDeDialogue(dc); });
}

void TFenEditeurMath::PeintBoiteDeDialogue(plat::Dc& dc) {
    base::ModeFond transparent(dc, plat::TRANSPARENT);
    plat::Rect r{};
    plat::getClientRect(handle(), r);
    const double L = hautSeparateur_;
    // For a separator value of 96, the white line runs at 90 and the black one at 92.
    DessineSegment(dc, 1, std::int32_t(blanc), 1, L - 6, r.right, L - 6);
    DessineSegment(dc, 1, std::int32_t(noir), 1, L - 4, r.right, L - 4);
    peintModeles(dc, hautPalette_);
    // The palette has just drawn in navy, and the preview measures with the current font, so both
    // are set again before it.
    SetTexteCoul(dc, 1);
    SetFontTailleEtType(0, 0);
    peintApercu(dc);
    SetFontTailleEtType(0, 0);
}

void TFenEditeurMath::EditKeyDown(plat::WParam touche) {
    switch (touche) {
    case plat::VK_RETURN: preFermeture(false); break;
    case plat::VK_ESCAPE:
    case plat::VK_F4: preFermeture(true); break;
    case plat::VK_F1: appelleAide(); break;
    default: break;
    }
}

// Closing is the editor's own business: while the user works, the close box cancels.
void TFenEditeurMath::FormCloseQuery() {
    // The flags are up while termineEditeur or libereEditeur deletes the editor. A close request
    // arriving then must not go through preFermeture, which would store a new result and notify
    // the owner.
    if (unite_.dechargement || unite_.terminaison)
        plat::showWindow(handle(), plat::SW_HIDE);
    else
        preFermeture(true);
}

plat::LResult TFenEditeurMath::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
    case plat::WM_KEYDOWN: base::gardeEntree([&] { EditKeyDown(w); }); return 0;
    case plat::WM_LBUTTONDOWN:
    case plat::WM_RBUTTONDOWN:
    case plat::WM_MBUTTONDOWN:
        // The click position is packed in l: x in the low word, y in the high word.
        base::gardeEntree([&] { insereModele(celluleSous({plat::loWord(l), plat::hiWord(l)})); });
        return 0;
    case plat::WM_CLOSE: base::gardeEntree([&] { FormCloseQuery(); }); return 0;
    default: return WidgetWindow::handleMessage(message, w, l);
    }
}

plat::HGlobal termineEditeur(UniteEditeur& unite) {
    // The block is taken out of the unit before the deletion and belongs to the caller from here
    // on. An editor still being used gives 0 and is destroyed all the same.
    const plat::HGlobal resultat = unite.resultat;
    unite.resultat = 0;
    unite.terminaison = true;
    delete unite.editeur;
    unite.editeur = nullptr;
    unite.terminaison = false;
    return resultat;
}

void libereEditeur(UniteEditeur& unite) {
    unite.dechargement = true;
    // No owner will collect the result at unloading, so it is freed here.
    if (unite.resultat) plat::globalFree(unite.resultat);
    unite.resultat = 0;
    delete unite.editeur;
    unite.editeur = nullptr;
    unite.dechargement = false;
}

}  // namespace vr
