/*
 * Routes mouse messages to one gesture at a time. A left press with Ctrl shows a definition;
 * otherwise it goes to the figure's open tool window or, failing that, tries in turn a free point,
 * a side of the picture frame, the separation line and a display. The figure's own flags say that
 * a button holds something, while etatSouris, shared by all figures, says what; moves and releases
 * read both to pick their branch. A held free point has no flag of its own: it is what remains
 * when no other is raised. Releases clear the flags and the mouse capture.
 */
#include "plane/render/souris.h"

#include <algorithm>
#include <cmath>

#include "base/annexe.h"
#include "base/messages.h"
#include "base/messagesprives.h"
#include "base/noyau.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/infoobjet.h"
#include "plane/model/catalogue.h"
#include "plane/model/genreslibres.h"
#include "plane/model/figures.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"
#include "plane/render/affichages.h"
#include "plane/render/blocdessin.h"
#include "plane/render/cadrage.h"
#include "plane/render/crochetssouris.h"
#include "plane/render/pilotage.h"
#include "plane/render/pipeline.h"
#include "plane/render/selectionobjet.h"
#include "plane/text/definitions.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/keystate.h"
#include "platform/window.h"

namespace vr {

EtatSouris etatSouris;

namespace {

constexpr double distanceSaisieLibre = 5;   // pixels from a free point to grab it
constexpr double ecartPointsDistincts = 4;  // two points nearer than this are one for the mouse
constexpr double longueurMinSupport = 10;   // a support shorter on screen cannot be told from its ends
// Pixels: moves of a free point nearer than this to the edges of its zone are ignored.
constexpr std::int32_t margeGlissement = 2;
constexpr std::int32_t toleranceLigne = 2;
constexpr double ecartPanoramiquePerime = 20;
// The toggle bit alone gives 1, well below this, so a key that is switched on but released does
// not count as down.
constexpr std::uint16_t etatToucheEnfoncee = 256;
constexpr std::uint16_t phraseCouleurNonStandard = 11165;
constexpr std::uint16_t phraseAttention = 11308;
constexpr std::uint8_t stylesCouleursFin = 16;  // colour codes: below this, or 101 to 120
constexpr std::uint8_t stylesCouleursVariablesDebut = 101;
constexpr std::uint8_t stylesCouleursVariablesFin = 120;
constexpr std::uint8_t styleTraitPlein = 23;
constexpr std::uint8_t styleTraitPointille = 24;

enum : std::uint8_t { coteHaut = 1, coteGauche = 2, coteBas = 3, coteDroit = 4 };

// The halves of lParam are signed: during a capture the pointer can be left of or above the
// window, and 0xFFFB must read as -5, not 65531.
plat::Point positionDuMessage(const TmessageFigure& m) {
    return {static_cast<std::int16_t>(m.lParam & 0xFFFF), static_cast<std::int16_t>((m.lParam >> 16) & 0xFFFF)};
}

bool toucheEnfoncee(std::uint32_t vk) { return plat::getKeyState(vk) >= etatToucheEnfoncee; }

// The figure's tool window of that kind is open.
bool annexeDeLaFigure(const TfigureVarenda& f, std::uint8_t type) {
    const TtableDesVariablesPartagees* t = tablePartagee();
    return base::fenetreAnnexeOuverte(t) && t->typeFenetreAnnexe == type && t->fenetreProprietaireAnnexe == fenetreDessinFigure(f);
}

void montreAnnexe(const TfigureVarenda& f) { base::montreFenetreAnnexeDe(tablePartagee(), fenetreDessinFigure(f)); }

void curseurFleche() { plat::setCursor(plat::loadCursor(plat::SystemCursor::Arrow)); }

// Capture keeps the moves and the release coming to this window when the pointer leaves it.
void capture(const TfigureVarenda& f) {
    if (const plat::Hwnd h = fenetreDessinFigure(f)) plat::setCapture(h);
}

void pixelPoint(const TfigureVarenda& f, int o, std::int32_t& x, std::int32_t& y) {
    x = xEcranPoint(f, reelObjet1(f, o));
    y = yEcranPoint(f, reelObjet2(f, o));
}

// On screen, between the two points (or the two ends of an object with b = 0).
double longueurEcran(const TfigureVarenda& f, int a, int b) { return longueurVecteur(f, a, b) * f.pixelsParUnite; }

// The arc's two ends, reals 6 to 9, on screen.
double cordeEcran(const TfigureVarenda& f, int arc) {
    return std::hypot(reelObjet(f, arc, 8) - reelObjet(f, arc, 6), reelObjet(f, arc, 9) - reelObjet(f, arc, 7)) *
           f.pixelsParUnite;
}

bool candidatLibre(const TfigureVarenda& f, int o) {
    const TdescripteurObjet& d = objetNumero(f, o);
    return d.nonValide == 0 && d.categorie == categoriePoint && objetLibre(d) && !interditDePilotage(d) &&
           objetDessine(d.styleObjet);
}

// A point on a segment or an arc too small on screen is not taken for fear of its ends.
bool supportAssezGrand(const TfigureVarenda& f, int o) {
    const std::uint16_t code = objetNumero(f, o).codeConstruction;
    if (code == codePointSurSegment && longueurEcran(f, antecedent1(f, o), antecedent2(f, o)) < longueurMinSupport)
        return false;
    const int arc = antecedent1(f, o);
    if (code == codePointSurArc && arc >= 1 && arc <= f.nbObjets && cordeEcran(f, arc) < longueurMinSupport) return false;
    return true;
}

// Run once per grab. The record is cleared first so that nothing of an earlier support remains,
// and its code is kept even when the kind has no prepareSupport, because contraintAuSupport finds
// the kind through it.
void prepareContrainte(const TfigureVarenda& f, int p) {
    ContrainteSupport& c = etatSouris.contrainte;
    c = {};
    c.code = objetNumero(f, p).codeConstruction;
    const TobjetLibre& libre = objetLibreDeCode(c.code);
    if (libre.prepareSupport) libre.prepareSupport(f, p, c);
}

bool saisitObjetLibre(TfigureVarenda& f, std::int32_t x, std::int32_t y) {
    if (f.glissementBoutonDroit || f.saisieBoutonGauche) return false;
    const std::uint8_t o = objetLibreSousLaSouris(f, x, y);
    if (o == 0) return false;
    plat::setCursor(etatSouris.mainPincee);
    etatSouris.curseurPinceAffiche = true;
    f.saisieBoutonGauche = 1;
    capture(f);
    f.dernierLibreBouge = o;
    // The grabbed point is piloted before the host hears of it, so that the notice names it.
    etatSouris.pilotePrecedent = f.objetPilote;
    choisitObjetPilote(f, o);
    // The host may destroy the figure as it hears of the grab.
    if (!signaleMouvementPilote(f, raisonSaisie)) return true;
    std::int32_t px = 0, py = 0;
    pixelPoint(f, o, px, py);
    // The pointer jumps onto the point's exact pixel, so a press 3 pixels off does not shift the
    // point by 3 at the first move.
    placeSouris(f, {px, py});
    memoriseParametresPilote(f);
    prepareContrainte(f, o);
    return true;
}

// Sides of the picture frame, within 4 pixels inside and 2 outside.
bool saisitCoteCadreImage(TfigureVarenda& f, std::int32_t x, std::int32_t y) {
    // The buttons are not tested here: pressionSourisGauche has already turned away a press during
    // another gesture.
    if (!f.doubleCadreActif) return false;
    const double w = f.largeurFenetre, h = f.hauteurFenetre;
    // The frame is held as fractions of the window: 0.25 of a width of 800 puts the left side at
    // 200, taken from x = 198 to 204.
    const std::int32_t gauche = base::arrondiEntier(w * f.doubleCadreImage[0]);
    const std::int32_t haut = base::arrondiEntier(h * f.doubleCadreImage[1]);
    const std::int32_t droite = base::arrondiEntier(w * f.doubleCadreImage[2]);
    const std::int32_t bas = base::arrondiEntier(h * f.doubleCadreImage[3]);
    const bool entreGaucheDroite = gauche - 2 < x && x < droite + 2;
    const bool entreHautBas = haut - 2 < y && y < bas + 2;
    std::uint8_t cote = 0;
    // Top and bottom are tried first, so near a corner they win over the left and right sides.
    if (haut - 2 <= y && y <= haut + 4 && entreGaucheDroite) cote = coteHaut;
    else if (bas - 4 <= y && y <= bas + 2 && entreGaucheDroite) cote = coteBas;
    else if (gauche - 2 <= x && x <= gauche + 4 && entreHautBas) cote = coteGauche;
    else if (droite - 4 <= x && x <= droite + 2 && entreHautBas) cote = coteDroit;
    if (cote == 0) return false;
    etatSouris.coteCadre = cote;
    f.saisieBoutonGauche = 1;
    capture(f);
    etatSouris.glissementCote = true;
    const bool horizontal = cote == coteHaut || cote == coteBas;
    plat::setCursor(plat::loadCursor(horizontal ? plat::SystemCursor::SizeNS : plat::SystemCursor::SizeWE));
    return true;
}

bool saisitLigneSeparation(TfigureVarenda& f, std::int32_t y) {
    if (f.glissementBoutonDroit || f.saisieBoutonGauche) return false;
    const std::int32_t s = f.hauteurZoneAffichages;
    // A height of 0 leaves no line to take; at 120, a press with y from 118 to 122 takes it.
    if (s == 0 || y < s - toleranceLigne || y > s + toleranceLigne) return false;
    f.saisieBoutonGauche = 1;
    capture(f);
    plat::setCursor(plat::loadCursor(plat::SystemCursor::SizeNS));
    etatSouris.glissementLigne = true;
    return true;
}

const TdessinAffichageEcran* recordAffichage(const TfigureVarenda& f, int o) {
    const TdessinObjet* r = dessinObjet(f, o);
    return r ? std::get_if<TdessinAffichageEcran>(&r->donnees) : nullptr;
}

std::uint8_t affichageSousLaSouris(const TfigureVarenda& f, std::int32_t x, std::int32_t y) {
    // From the last object down, so where displays overlap the highest number wins; a press
    // exactly on the border misses.
    for (int o = f.nbObjets; o > nombreObjetsPredefinis; --o) {
        if (objetNumero(f, o).categorie != categorieAffichage) continue;
        const TdessinAffichageEcran* a = recordAffichage(f, o);
        if (a && a->x < x && x < a->x + a->largeur && a->y < y && y < a->y + a->hauteur)
            return static_cast<std::uint8_t>(o);
    }
    return 0;
}

bool saisitAffichage(TfigureVarenda& f, std::int32_t x, std::int32_t y) {
    if (f.glissementBoutonDroit || f.saisieBoutonGauche) return false;
    const std::uint8_t o = affichageSousLaSouris(f, x, y);
    if (o == 0) return false;
    // Cannot be null: affichageSousLaSouris returned o only after reading this same record.
    const TdessinAffichageEcran* a = recordAffichage(f, o);
    f.saisieBoutonGauche = 1;
    capture(f);
    etatSouris.glissementAffichage = true;
    etatSouris.affichageGlisse = o;
    // Keeps the grip: pressed at x = 130 on a display starting at 100, the offset is 30, and a
    // move to 150 asks for a left edge at 120.
    etatSouris.decalageSaisieX = x - a->x;
    etatSouris.decalageSaisieY = y - a->y;
    return true;
}

void deplaceObjetPilote(TfigureVarenda& f, std::int32_t x, std::int32_t y) {
    const int p = f.objetPilote;
    if (p < 1 || p > f.nbObjets) return;
    // A move outside these limits is dropped, not clamped, so the point stays where the last
    // accepted one put it.
    if (x < margeGlissement || x > f.largeurFenetre - margeGlissement ||
        y < f.hauteurZoneAffichages + margeGlissement || y > f.hauteurFenetre - margeGlissement)
        return;
    // placeSouris stored the point's own pixel, so a move message caused by its pointer jump
    // changes nothing.
    if (f.saisieBoutonGauche && x == f.xSaisie && y == f.ySaisie) return;
    // Each move taken is remembered, so that one back onto an earlier pixel is not lost.
    f.xSaisie = x;
    f.ySaisie = y;
    double p1 = 0, p2 = 0;
    contraintAuSupport(f, abscisseDuPixel(f, x), ordonneeDuPixel(f, y), p1, p2);
    // Different pixels can project to the same place on a support; there is then nothing to
    // recompute.
    if (p1 == parametresPilote.p1 && p2 == parametresPilote.p2) return;
    bougeObjetPilote(f, p1, p2);
}

void deplaceVue(TfigureVarenda& f, std::int32_t x, std::int32_t y) {
    // Pixels since the last accepted move: with echelleBase at 2, 10 pixels add 5 to decalageX.
    const double dx = x - f.xSaisie, dy = y - f.ySaisie;
    const double ancienX = f.decalageX, ancienY = f.decalageY;
    // Refused before anything changes. xSaisie and ySaisie stay too, so the next move is measured
    // from the last accepted place.
    if (!vueRelisible(f.zoom, ancienX + dx / f.echelleBase, ancienY + dy / f.echelleBase, margeCommandesVue)) return;
    f.decalageX += dx / f.echelleBase;
    f.decalageY += dy / f.echelleBase;
    calculeRepereEcran(f);
    recalculeCourbes(f);
    // A record from before the pointer moved on: where the platform tells where it is.
    plat::Point curseur{};
    if (f.glissementBoutonDroit && plat::cursorPositionKnown() && plat::getCursorPos(curseur) &&
        plat::screenToClient(fenetreDessinFigure(f), curseur) &&
        base::distanceEntiere(x, y, curseur.x, curseur.y) > ecartPanoramiquePerime) {
        // The shift has already been applied, so a stale message must be undone together with the
        // frame of reference and the curves. A message at (100, 100) with the pointer at (130,
        // 100) is 30 pixels behind, over the 20 allowed, and is dropped.
        f.decalageX = ancienX;
        f.decalageY = ancienY;
        calculeRepereEcran(f);
        recalculeCourbes(f);
        return;
    }
    f.xSaisie = x;
    f.ySaisie = y;
    if (f.decalageX != ancienX || f.decalageY != ancienY) f.figureModifiee.vueChangee();
    // Freed before calculeDessinFigure runs, and up to the capacity rather than the current number
    // of objects.
    if (f.blocDessin)
        for (int o = objetRoxy; o <= capaciteObjets; ++o) libereDessinObjet(*f.blocDessin, o);
    calculeDessinFigure(f);
    redessineFigure(f);
}

bool couleurDeStyle(std::uint8_t k) {
    return k < stylesCouleursFin || (k >= stylesCouleursVariablesDebut && k <= stylesCouleursVariablesFin);
}

void appliqueStyleSousLaSouris(TfigureVarenda& f, std::int32_t x, std::int32_t y) {
    const std::uint8_t o = objetSousLaSouris(f, x, y);
    if (o == 0) {
        montreAnnexe(f);
        return;
    }
    const std::uint8_t k = crochetsSouris.styleCourant ? crochetsSouris.styleCourant() : f.derniereCommandeStyle;
    f.derniereCommandeStyle = k;
    TdescripteurObjet& d = objetNumero(f, o);
    // Showing a hidden curve, or giving a locus a solid or dotted line, also recomputes the object
    // before the redraw. These cases return here, ahead of the colour question.
    if (d.categorie == categorieCourbe &&
        ((!objetDessine(d.styleObjet) && k == commandeStyleMontrer) ||
         (d.codeConstruction == codeLieu && (k == styleTraitPlein || k == styleTraitPointille)))) {
        appliqueStyle(d.styleObjet, k);
        recalculeObjet(f, o);
        f.figureModifiee = 1;
        reconstruitDessinFigure(f);
        if (crochetsSouris.remontreFenetreStyle) crochetsSouris.remontreFenetreStyle();
        return;
    }
    // Kept to compare after the change, so the figure is marked and rebuilt only when the style or
    // colour really differs.
    const std::uint16_t motAvant = d.styleObjet.motStyle;
    const base::Couleur couleurAvant = couleurRVB(d.styleObjet);
    // Asked before the style is applied, when a colour code meets an object whose colour is not a
    // standard one; any answer but yes leaves the object as it was.
    if (couleurDeStyle(k) && !couleurStandard(d.styleObjet)) {
        const int reponse = base::questionOuiNonSansIcone(phraseDeNumero(phraseCouleurNonStandard),
                                                          phraseDeNumero(phraseAttention));
        if (reponse != plat::IDYES) {
            montreAnnexe(f);
            return;
        }
    }
    appliqueStyle(d.styleObjet, k);
    // Hiding or showing objetRoxy carries over to the objects from objetOrigine up to the one
    // before it.
    if (o == objetRoxy && (k == commandeStyleCacher || k == commandeStyleMontrer))
        for (int a = objetOrigine; a < objetRoxy; ++a) appliqueStyle(objetNumero(f, a).styleObjet, k);
    if (d.styleObjet.motStyle != motAvant || couleurRVB(d.styleObjet) != couleurAvant) {
        f.figureModifiee = 1;
        reconstruitDessinFigure(f);
    }
    previentHoteModification(f.numeroFigure, false);
    montreAnnexe(f);
}

void choisitObjetPourDialogue(TfigureVarenda& f, std::int32_t x, std::int32_t y) {
    // A click replaces the selection; on empty ground it stays empty and the dialog gets no
    // message.
    f.selection = {};
    if (const std::uint8_t o = objetSousLaSouris(f, x, y)) f.selection.ajoute(o);
    montreAnnexe(f);
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (!f.selection.estVide() && t && t->fenetreAnnexe != 0)
        plat::post(t->fenetreAnnexe, base::WM_OBJETS_CHOISIS, 0, objetsChoisisParClic);
}

void montreDefinition(const TfigureVarenda& f, std::int32_t x, std::int32_t y) {
    const std::uint8_t o = objetSousLaSouris(f, x, y);
    if (o == 0) return;
    // The information box is placed in screen coordinates, hence the conversion; both release
    // handlers close it.
    plat::Point p{x, y};
    plat::clientToScreen(fenetreDessinFigure(f), p);
    afficheInfoObj(p.x, p.y, definitionObjetEtEtat(f, o));
}

}  // namespace

void initialiseSouris() {
    const plat::HCursor ouverte = plat::loadCursor("main"), pincee = plat::loadCursor("mainPincee");
    // The reset must come before the two cursors are stored, or it would wipe them out.
    etatSouris = {};
    etatSouris.mainOuverte = ouverte;
    etatSouris.mainPincee = pincee;
    initialiseDistancePointage();
}

// One pass over the free points that keeps a single best. With one at 3 pixels and a later one at
// 4, the first stays if they are 6 pixels apart on screen; if they are only 2 apart they count as
// one for the mouse, and the later wins although farther.
std::uint8_t objetLibreSousLaSouris(const TfigureVarenda& f, std::int32_t x, std::int32_t y) {
    int meilleur = 0;
    double distanceMeilleur = 0;
    for (int i = nombreObjetsPredefinis + 1; i <= f.nbObjets; ++i) {
        if (!candidatLibre(f, i)) continue;
        std::int32_t px = 0, py = 0;
        pixelPoint(f, i, px, py);
        const double d = base::distanceEntiere(x, y, px, py);
        if (d >= distanceSaisieLibre) continue;
        // Points apart on screen: the nearer; points one on the other: the later.
        if (meilleur != 0 && longueurEcran(f, i, meilleur) >= ecartPointsDistincts && d >= distanceMeilleur) continue;
        // Tested before the best is replaced, so a point on too short a support leaves the earlier
        // choice in place.
        if (!supportAssezGrand(f, i)) continue;
        meilleur = i;
        distanceMeilleur = d;
    }
    return static_cast<std::uint8_t>(meilleur);
}

void contraintAuSupport(const TfigureVarenda&, double X, double Y, double& p1, double& p2) {
    const ContrainteSupport& c = etatSouris.contrainte;
    const TobjetLibre& libre = objetLibreDeCode(c.code);
    // Starting from the current parameters, a kind without projette keeps the first as it is; p2
    // is 0 unless the kind has two reals.
    p1 = parametresPilote.p1;
    p2 = libre.nbReels == 2 ? parametresPilote.p2 : 0;
    if (libre.projette) libre.projette(c, X, Y, p1, p2);
}

void placeSouris(TfigureVarenda& f, plat::Point pixel) {
    // Stored before the conversion, which rewrites pixel in screen coordinates.
    f.xSaisie = pixel.x;
    f.ySaisie = pixel.y;
    if (plat::clientToScreen(fenetreDessinFigure(f), pixel)) plat::setCursorPos(pixel);
}

void pressionSourisGauche(TfigureVarenda& f, const TmessageFigure& m) {
    const plat::Point p = positionDuMessage(m);
    // Ctrl is tested before the tool windows, so a definition can be shown even while one of them
    // is open.
    etatSouris.ctrl = toucheEnfoncee(plat::VK_CONTROL);
    if (etatSouris.ctrl) {
        montreDefinition(f, p.x, p.y);
        return;
    }
    if (annexeDeLaFigure(f, typeAnnexeStyles)) {
        appliqueStyleSousLaSouris(f, p.x, p.y);
        return;
    }
    if (annexeDeLaFigure(f, typeAnnexeDialogue)) {
        choisitObjetPourDialogue(f, p.x, p.y);
        return;
    }
    etatSouris.glissementAffichage = false;
    if (f.glissementBoutonDroit || f.saisieBoutonGauche) return;
    // Nothing under way in this figure: what a figure destroyed in the middle of a drag left.
    etatSouris.glissementLigne = etatSouris.glissementCote = etatSouris.panoramique = false;
    // The order decides who wins where targets overlap: a free point lying on a display is
    // grabbed, not the display.
    if (saisitObjetLibre(f, p.x, p.y)) return;
    if (saisitCoteCadreImage(f, p.x, p.y)) return;
    if (saisitLigneSeparation(f, p.y)) return;
    saisitAffichage(f, p.x, p.y);
}

void mouvementSouris(TfigureVarenda& f, const TmessageFigure& m) {
    const plat::Point p = positionDuMessage(m);
    if (etatSouris.panoramique) {
        // etatSouris serves all figures, so the figure's own flag tells whether the pan under way
        // is its own.
        if (f.glissementBoutonDroit) deplaceVue(f, p.x, p.y);
        return;
    }
    if (!f.saisieBoutonGauche) return;
    if (etatSouris.glissementAffichage) {
        if (deplaceAffichage(f, etatSouris.affichageGlisse, p.x - etatSouris.decalageSaisieX,
                             p.y - etatSouris.decalageSaisieY))
            redessineFigure(f);
    } else if (etatSouris.glissementLigne)
        deplaceLigneSeparation(f, p.y);
    else if (etatSouris.glissementCote) {
        if (crochetsSouris.deplaceCoteCadreImage) crochetsSouris.deplaceCoteCadreImage(f, p.x, p.y, etatSouris.coteCadre);
    } else
        deplaceObjetPilote(f, p.x, p.y);
}

namespace {

// A free point held by the left button, as the release tells it from the other drags.
bool pointSaisi(const TfigureVarenda& f) {
    return f.saisieBoutonGauche && !etatSouris.glissementAffichage && !etatSouris.glissementLigne &&
           !etatSouris.glissementCote && !etatSouris.panoramique;
}

}  // namespace

std::uint8_t objetPiloteApresGeste(const TfigureVarenda& f) {
    // The button flag is read from the open figure, since a copy keeps the one it was taken with;
    // when no open figure has that number, the piloted object of f is the answer.
    const TfigureVarenda* ouverte = figureNumero(f.numeroFigure);
    return ouverte && pointSaisi(*ouverte) ? etatSouris.pilotePrecedent : f.objetPilote;
}

void relachementSourisGauche(TfigureVarenda& f, const TmessageFigure&) {
    // Comes before the button test, because a press with Ctrl opens the information box without
    // grabbing anything.
    fermeInfoObj();
    if (!f.saisieBoutonGauche) return;
    if (etatSouris.glissementAffichage) {
        const int o = etatSouris.affichageGlisse;
        // The number is checked against the current objects, then the corner reached is read from
        // the drawing record and stored in the object's reals 1 and 2.
        if (o > objetAxeY && o <= f.nbObjets)
            if (const TdessinAffichageEcran* a = recordAffichage(f, o)) {
                fixeReelObjet(f, o, 1, a->x);
                fixeReelObjet(f, o, 2, a->y);
            }
        etatSouris.glissementAffichage = false;
        f.saisieBoutonGauche = 0;
        plat::releaseCapture();
        return;
    }
    if (etatSouris.glissementLigne || etatSouris.glissementCote || etatSouris.panoramique) {
        etatSouris.glissementLigne = etatSouris.glissementCote = etatSouris.panoramique = false;
        f.saisieBoutonGauche = 0;
        curseurFleche();
        plat::releaseCapture();
        return;
    }
    f.saisieBoutonGauche = 0;
    plat::releaseCapture();
    if (etatSouris.curseurPinceAffiche) {
        curseurFleche();
        etatSouris.curseurPinceAffiche = false;
    }
    // The point was piloted for the drag only: the former piloted object returns, and dependants
    // are marked again unless there was none.
    f.objetPilote = etatSouris.pilotePrecedent;
    if (f.objetPilote != 0) marqueDependantsPilote(f);
    f.figureModifiee = 1;
}

void pressionSourisDroite(TfigureVarenda& f, const TmessageFigure& m) {
    // A pan starts only when no button holds anything, neither trace mode is on and framing is
    // allowed.
    if (f.glissementBoutonDroit || f.saisieBoutonGauche || f.modeTrace || f.modeTraceALaDemande || f.cadrageInterdit)
        return;
    const plat::Point p = positionDuMessage(m);
    etatSouris.panoramique = true;
    capture(f);
    f.glissementBoutonDroit = 1;
    f.xSaisie = p.x;
    f.ySaisie = p.y;
    plat::setCursor(etatSouris.mainOuverte);
}

void relachementSourisDroite(TfigureVarenda& f, const TmessageFigure&) {
    fermeInfoObj();
    if (!f.glissementBoutonDroit) return;
    plat::releaseCapture();
    f.glissementBoutonDroit = 0;
    curseurFleche();
    etatSouris.panoramique = false;
    // The moves marked the view as they moved it.
}

}  // namespace vr
