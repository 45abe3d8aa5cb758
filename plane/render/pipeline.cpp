/*
 * Builds a drawing record for each object that is to appear, then paints those records in layers
 * into an off-screen bitmap, which is copied to the window. calculeDessinObjet remakes or drops
 * the record held in blocDessin for one object, and the painting code works from these records, so
 * a changed object looks different only once its record has been remade and the figure repainted.
 * redessineFigure repaints without remaking records, while reconstruitDessinFigure and
 * rafraichitFigure do both. dessineFigure needs dcTampon to be set, which RemisePeinture does for
 * the length of one paint. In the trace modes old records must survive until they are remade,
 * since the shape they hold is what goes into the trace.
 */
#include "plane/render/pipeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <utility>

#include "base/erreurs.h"
#include "base/sablier.h"
#include "base/tablepartagee.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/polices.h"
#include "plane/model/figures.h"
#include "plane/model/objets.h"
#include "plane/model/prototypes.h"
#include "plane/model/styles.h"
#include "plane/render/affichages.h"
#include "plane/render/blocdessin.h"
#include "plane/render/couleursfigure.h"
#include "plane/render/dessinobjet.h"
#include "plane/render/dessinsobjets.h"
#include "plane/render/peinture.h"
#include "plane/render/reperes.h"
#include "plane/render/traces.h"
#include "plane/text/definitions.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"

namespace vr {

// Called near the end of dessineFigure when the double frame is active, with a stock pen and the
// null brush already selected. While it is null the frame is skipped.
void (*peintCadreImage)(TfigureVarenda& figure, plat::Dc& dc) = nullptr;

namespace {

constexpr base::Couleur bleu = base::couleurRGB(0, 0, 255);
constexpr base::Couleur cyan = base::couleurRGB(0, 255, 255);
constexpr base::Couleur jaune = base::couleurRGB(255, 255, 0);
constexpr base::Couleur jauneClair = base::couleurRGB(255, 255, 192);
constexpr double composanteMin = -0.1;
constexpr double composanteMax = 255.1;
constexpr std::int32_t margeBoitePas = 10;
constexpr std::int32_t margeBandeau = 8;
constexpr std::int32_t retraitLegende = 4;

// Either flag is enough. The rebuild then keeps the old records instead of freeing them first.
bool modeTraceActifPipeline(const TfigureVarenda& f) { return f.modeTrace || f.modeTraceALaDemande; }

// The builder of a drawing type.
using Constructeur = ConstructeurDessin;
// A null result means the type has no builder, and calculeDessinObjet then leaves the object
// without a record.
Constructeur constructeur(const TdescripteurObjet& d, std::uint8_t type) {
    switch (type) {
    case dessinPoint: return calculeDessinPoint;
    case dessinSegment:
        // Segments, half-lines and lines share one drawing type, so the category decides between
        // them.
        if (d.categorie == categorieDroite) return calculeDessinDroite;
        if (d.categorie == categorieDemiDroite) return calculeDessinDemiDroite;
        return calculeDessinSegment;
    case dessinCercle: return calculeDessinCercle;
    case dessinArc: return calculeDessinArc;
    case dessinRectangle: return calculeDessinRectangle;
    case dessinPolygone: return calculeDessinPolygone;
    case dessinCourbe: return calculeDessinCourbe;
    case dessinAffichage: return calculeDessinAffichage;
    case dessinRepere: return calculeDessinRepere;
    case dessinDroiteGraduee: return calculeDessinDroiteGraduee;
    default: return nullptr;
    }
}

// The object's sheet, read again when its code, category or style changed.
const TficheDessin& ficheDessin(TblocDessin& b, const TdescripteurObjet& d, int n) {
    TficheDessin& fiche = b.fichesDessin[static_cast<std::size_t>(n)];
    // Code, category and style are the whole key of this cache. A sheet value that came to depend
    // on another descriptor field would go stale unless that field were compared here too.
    if (fiche.lue && fiche.code == d.codeConstruction && fiche.categorie == d.categorie && fiche.style == d.styleObjet)
        return fiche;
    const TstyleObjet& s = d.styleObjet;
    fiche.style = s;
    fiche.code = d.codeConstruction;
    fiche.categorie = d.categorie;
    fiche.lue = true;
    fiche.dessinable = objetDessinable(d);
    fiche.montre = objetDessine(s);
    fiche.marque = marqueDessinee(s);
    fiche.couleurIndefinie = couleurIndefinie(s);
    fiche.traceGardee = traceGardee(s);
    fiche.type = typeDessinObjet(d);
    fiche.constructeur = constructeur(d, fiche.type);
    return fiche;
}

// An invalid display is still drawn, unlike any other invalid object. A point without a visible
// mark keeps a record while names are shown, because its name has to be painted.
bool dessine(const TfigureVarenda& f, const TdescripteurObjet& d, const TficheDessin& fiche) {
    if (d.nonValide && d.categorie != categorieAffichage) return false;
    if (!fiche.montre) return false;
    return d.categorie != categoriePoint || fiche.marque || f.nomsPointsAffiches;
}

// What a paint sets on the figure and the library, put back however it ends.
class RemisePeinture {
public:
    // The former permission is read in the initialiser list, before the body turns it off, so that
    // the destructor can put it back.
    RemisePeinture(TfigureVarenda& f, plat::Dc& dc) : f_(f), dc_(dc), saveDc_(saveDCautorise()) {
        setSaveDCautorise(false);
        f.dcTampon = &dc;
    }
    // Pens, brushes and the font are deselected before anything is deleted, because a GDI object
    // must not be deleted while a device context holds it. The shared painting state is also
    // reset, so that one figure's dashes or black background do not carry over into the next
    // paint.
    ~RemisePeinture() {
        if (f_.styloSelectionne || f_.brosseSelectionnee) {
            retirePlume(f_);
            retireBrosse(f_);
        }
        dc_.selectObject(plat::getStockObject(plat::BLACK_PEN));
        dc_.selectObject(plat::getStockObject(plat::WHITE_BRUSH));
        // selectObject returns the font that was in place, so the stock font goes in first and the
        // one it replaces is then deleted.
        plat::deleteObject(dc_.selectObject(plat::getStockObject(plat::SYSTEM_FONT)));
        SetFontTailleEtType(0, 0);
        EtatPeinture& e = etatPeinture();
        e.tirets = e.etiquetteAgrandie = false;
        e.fondNoir = false;
        f_.dcTampon = nullptr;
        setSaveDCautorise(saveDc_);
    }
    // A copy would put everything back twice and delete a font that is no longer its own.
    RemisePeinture(const RemisePeinture&) = delete;
    RemisePeinture& operator=(const RemisePeinture&) = delete;

private:
    TfigureVarenda& f_;
    plat::Dc& dc_;
    bool saveDc_;
};

void ligneHorizontale(plat::Dc& dc, std::int32_t x1, std::int32_t x2, std::int32_t y) {
    dc.moveToEx(x1, y);
    dc.lineTo(x2, y);
}

// The piloting step, in yellow on black in the top-left corner, for one paint.
void dessineBoitePas(TfigureVarenda& f, plat::Dc& dc) {
    // Written before the test, so that a paint without the box also clears the flag.
    f.pasPilotageAffiche = f.modeChangementPas;
    if (!f.modeChangementPas) return;
    SetFontTaille(0);
    const std::string_view texte = f.textePasPilotage.vue();
    // The box grows with the text: 4 characters in cells 8 wide give 4 * 8 + 10 = 42.
    EmessStylePave(dc, texte, static_cast<std::int32_t>(jaune), 0, 0,
                   double(texte.size()) * larg() + margeBoitePas, double(haut()) + margeBoitePas,
                   static_cast<std::int32_t>(noirPalette), 2);
}

// The definition of the object made at the current step, in a band at the window's bottom.
void dessineBandeauRevue(TfigureVarenda& f, plat::Dc& dc) {
    // Steps count from 1 and the list from 0. Step 0 or a step past the capacity paints no band.
    if (!f.revueEtapes || f.etapeRevue < 1 || f.etapeRevue > capaciteRevueEtapes) return;
    TblocDessin& b = *f.blocDessin;
    const int objet = f.listeRevueEtapes[static_cast<std::size_t>(f.etapeRevue - 1)];
    // A step may name an object number outside the figure; the legend is then empty but the band
    // is still painted.
    b.legendeEtape = objet >= 1 && objet <= f.nbObjets ? definitionMathObjet(f, objet) : std::string();
    const std::int32_t taille = f.traitsEpais ? 3 : 0;
    // The font is set before measuring, because the measure is taken with the current grid and the
    // drawing below must use the same one.
    SetFontTailleEtType(taille, f.traitsEpais ? 2 : 0);
    bool drapeau = false;
    const Encombrement e = encombrementExpression(b.legendeEtape, drapeau, grilleCourante());
    b.largeurLegende = e.largeur;
    b.hautLegende = e.dessus;
    b.basLegende = e.dessous;
    // Relative to its base line, a legend from -12 to 6 is 18 high, so the band is 26 high; in a
    // window 400 high it runs from 374 to 400.
    b.hauteurBandeau = e.dessous - e.dessus + margeBandeau;
    b.hautBandeau = f.hauteurFenetre - b.hauteurBandeau;
    b.basBandeau = f.hauteurFenetre;
    remplitRectangle(dc, {0, b.hautBandeau, f.largeurFenetre, b.basBandeau}, jauneClair);
    {
        const plat::HPen plume = plat::createPen(plat::PS_SOLID, 1, etatPeinture().fondNoir ? blanc : noirPalette);
        const plat::HGdiObj ancienne = dc.selectObject(plume);
        ligneHorizontale(dc, 0, f.largeurFenetre, b.hautBandeau);
        // The former pen goes back in before the new one is deleted.
        dc.selectObject(ancienne);
        plat::deleteObject(plume);
    }
    std::int32_t couleurExpression = static_cast<std::int32_t>(bleu), couleurTexte = couleurExpression;
    std::int32_t styleExpression = 2, styleTexte = 0;
    const Grille g = grilleCourante();
    // The position is given in grid cells, hence the divisions. Subtracting hautLegende moves from
    // the top of the text to its base line: with a band at 374 and a top of -12 the base line is
    // at 390, and the text spans 378 to 396, 4 pixels from either edge.
    ExpFormColExpColTxtTypExpTypTxtTaille(dc, b.legendeEtape, couleurExpression, retraitLegende / g.larg,
                                          (b.hautBandeau + retraitLegende - b.hautLegende) / g.haut, couleurTexte,
                                          styleExpression, styleTexte, taille);
    SetFontTailleEtType(0, 0);
}

// During a step review, objects numbered above the one made at the current step stay hidden: if
// step 3 made object 19, painting stops at 19. The minimum keeps the limit inside the figure when
// the list names a higher number.
int dernierObjetPeint(const TfigureVarenda& f) {
    if (!f.revueEtapes || f.etapeRevue < 1 || f.etapeRevue > capaciteRevueEtapes) return f.nbObjets;
    return std::min<int>(f.nbObjets, f.listeRevueEtapes[static_cast<std::size_t>(f.etapeRevue - 1)]);
}

// The objects with a record that a paint draws, sorted in one pass into its three layers: the
// displays above the separation line, the lines and shapes, then the points over them; each
// layer in the figure's order.
struct CouchesPeinture {
    // Each number enters at most one layer once, so the array cannot overflow. Numbers are stored
    // as bytes, which requires capaciteObjets to stay within 255. vue() points into the layer
    // itself, which must outlive the span.
    struct Couche {
        std::array<std::uint8_t, capaciteObjets + 1> objets{};
        std::size_t nombre = 0;
        std::span<const std::uint8_t> vue() const { return {objets.data(), nombre}; }
        void ajoute(int n) { objets[nombre++] = static_cast<std::uint8_t>(n); }
    };
    Couche affichages, traits, points;
};

// Without a separation line displays join the lines and shapes, so they keep their rank in the
// figure's order instead of all going underneath.
CouchesPeinture couchesPeinture(const TfigureVarenda& f, int dernier, bool affichagesAPart) {
    CouchesPeinture c;
    const TblocDessin& b = *f.blocDessin;
    // Predefined objects are left out of the layers; dessineFigure paints objetRoxy by itself.
    for (int n = nombreObjetsPredefinis + 1; n <= dernier; ++n) {
        if (!b.dessins[static_cast<std::size_t>(n)]) continue;  // nothing to paint
        const TcategorieObjet k = objetNumero(f, n).categorie;
        if (k == categoriePoint)
            c.points.ajoute(n);
        else if (k != categorieAffichage)
            c.traits.ajoute(n);
        else if (affichagesAPart)
            c.affichages.ajoute(n);
    }
    return c;
}

// Asks for the shapes a point record's name was last written from at its label's place (their
// parity picks them). Its record must be at hand already. Always inlined: called, it would be
// found to do nothing and be dropped.
[[gnu::always_inline]] inline void prechargeEtiquette(const TblocDessin& b, int objet) {
    const TdessinObjet* r = b.dessins[static_cast<std::size_t>(objet)].get();
    const auto* p = r ? std::get_if<TdessinPointEcran>(&r->donnees) : nullptr;
    if (!p) return;
    // Bit 0 of the index is the parity of x and bit 1 that of y: a label at (7, 4) uses entry 1,
    // one at (7, 5) entry 3.
    const plat::PreparedTexts* t = p->retenue.textes[static_cast<std::size_t>((p->etiquette.x & 1) | ((p->etiquette.y & 1) << 1))];
    if (!t) return;
    __builtin_prefetch(t);
    // Reaches the following cache line when the start of the shapes straddles two.
    __builtin_prefetch(reinterpret_cast<const char*>(t) + 63);
}

// The colour objects of the style: red, green, blue.
bool colorieDepuisObjets(TfigureVarenda& f, TstyleObjet& s) {
    // An object number of 0 leaves that component as the style has it. On failure the components
    // already handled keep their new values, so the caller must mark the colour undefined rather
    // than use it.
    const std::uint8_t objets[3] = {s.objetRouge, s.objetVert, s.objetBleu};
    std::uint8_t* composantes[3] = {&s.rouge, &s.vert, &s.bleu};
    for (int i = 0; i < 3; ++i) {
        if (objets[i] == 0) continue;
        if (objets[i] > f.nbObjets) return false;
        const double v = reelObjet1(f, objets[i]);
        // The range test is written as a negation so that a NaN, which fails every comparison, is
        // refused too. An accepted 254.6 rounds to 255.
        if (objetNumero(f, objets[i]).nonValide || !(v >= composanteMin && v <= composanteMax)) return false;
        *composantes[i] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    }
    return true;
}

// 0 stands for no object. Both bounds are tested before the descriptor is read.
bool dependDuPiloteNumero(const TfigureVarenda& f, int n) {
    return n != 0 && n <= f.nbObjets && dependDuPilote(objetNumero(f, n));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Computing

void evalueCouleurVariable(TfigureVarenda& f, int objet) {
    TdescripteurObjet& d = objetNumero(f, objet);
    // A prototype's result coloured like the last object of its sub-figure takes that colour
    // from its recomputation; evaluating here would clear its undefined mark.
    if (d.numeroPrototype != 0) {
        const Tprototype* p = prototypeNumero(f.listePrototypes, d.numeroPrototype);
        if (p && p->couleurVariable) return;
    }
    TstyleObjet& s = d.styleObjet;
    // Cleared first, so that a colour which was undefined becomes usable again once its numbers
    // are back in range.
    marqueCouleurIndefinie(s, false);
    // Most objects take no component from a number.
    if (s.objetRouge == 0 && s.objetVert == 0 && s.objetBleu == 0) return;
    if (!colorieDepuisObjets(f, s)) marqueCouleurIndefinie(s, true);
}

void calculeDessinObjet(TfigureVarenda& f, int n) {
    if (!f.blocDessin || n < objetRoxy || n > f.nbObjets) return;
    TdescripteurObjet& d = objetNumero(f, n);
    TblocDessin& b = *f.blocDessin;
    const TficheDessin& fiche = ficheDessin(b, d, n);
    // Leaves at once for an object that is never drawable, without touching its place.
    if (!fiche.dessinable) return;
    // A drag remakes the records one after the other: the one two ahead is asked for.
    prechargeDessin(b, n + 2, LectureDessin::reconstruction);
    // In a trace mode the shape the object leaves goes into its trace first.
    if (const TtracesFigure* t = b.traces.get(); t && !t->rejeu && fiche.traceGardee && dessinObjet(f, n))
        enregistreTrace(f, n);
    // From here on the record may be overwritten or given away, which is why the trace had to be
    // taken above.
    std::unique_ptr<TdessinObjet>& place = b.dessins[static_cast<std::size_t>(n)];
    if (dessine(f, d, fiche)) {
        // Most objects take no colour from numbers and are made by no prototype: their colour
        // is defined.
        const TstyleObjet& s = d.styleObjet;
        bool couleurDefinie = true;
        if (d.numeroPrototype != 0 || s.objetRouge != 0 || s.objetVert != 0 || s.objetBleu != 0) {
            evalueCouleurVariable(f, n);
            couleurDefinie = !couleurIndefinie(s);
        } else if (fiche.couleurIndefinie) {
            // The style no longer takes components from numbers but still carries an old undefined
            // mark, which would otherwise stay.
            marqueCouleurIndefinie(d.styleObjet, false);
        }
        const std::uint8_t type = fiche.type;
        const Constructeur c = fiche.constructeur;
        if (couleurDefinie && c) {
            // The object's record is remade where it is, its storage kept: a drag remakes most
            // records at every step.
            if (!place) place = b.dessinDeReserve ? std::move(b.dessinDeReserve) : std::make_unique<TdessinObjet>();
            prepareDessinObjet(f, n, type, *place);
            // A builder that returns false found nothing to draw; control then falls through to
            // the removal below, so no half-filled record remains.
            if (c(f, n, *place)) return;
        }
    }
    // No new record: the object disappears from the screen.
    if (place && !b.dessinDeReserve) b.dessinDeReserve = std::move(place);
    place.reset();
}

void calculeDessinFigure(TfigureVarenda& f) {
    calculeZonesDeDessin(f);
    calculeDessinObjet(f, objetRoxy);
    for (int n = nombreObjetsPredefinis + 1; n <= f.nbObjets; ++n) calculeDessinObjet(f, n);
}

// Partial counterpart of calculeDessinFigure for a move of the piloted object. It relies on the
// marks left by marqueDependantsPilote: a stale mark would leave an old shape on the screen.
void redessineObjetsModifies(TfigureVarenda& f) {
    for (int n = objetRoxy; n <= f.nbObjets; ++n) {
        const TdescripteurObjet& d = objetNumero(f, n);
        const TstyleObjet& s = d.styleObjet;
        // An object that does not move itself must still be remade when the frame that limits it
        // or a number giving its colour depends on the piloted object.
        bool change = dependDuPilote(d) || dependDuPiloteNumero(f, d.cadreLimitant) ||
                      dependDuPiloteNumero(f, s.objetRouge) || dependDuPiloteNumero(f, s.objetVert) ||
                      dependDuPiloteNumero(f, s.objetBleu);
        // A display whose text contains val( is remade even when unmarked. The text search comes
        // last and only for an object that has a record.
        if (!change && dessinObjet(f, n) && vueTexteAffichageObjet(f, n).find("val(") != std::string_view::npos) change = true;
        if (change) calculeDessinObjet(f, n);
    }
    calculeZonesDeDessin(f);
}

void redessineObjetsPilotes(TfigureVarenda& f) {
    redessineObjetsModifies(f);
    redessineFigure(f);
}

// Looks at records, not pixels: a record hidden by the step review still counts.
bool existeObjetDessine(const TfigureVarenda& f) {
    for (int n = objetRoxy; n <= f.nbObjets; ++n)
        if (dessinObjet(f, n)) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Painting

bool fondNoirPourPeinture() { return etatPeinture().fondNoir; }

// The order of the steps is the stacking order, since each one covers what was painted before.
// Without a target or a drawing block nothing is painted.
void dessineFigure(TfigureVarenda& f) {
    if (!f.dcTampon || !f.blocDessin) return;
    plat::Dc& dc = *f.dcTampon;
    TblocDessin& b = *f.blocDessin;
    EtatPeinture& e = etatPeinture();
    selectionnePolice(dc, 0, 0);
    e.decoupe = b.zoneDessin;
    // Figures on black for this paint only: the shared byte is read, never written.
    e.fondNoir = figureSurFondNoir(f);

    peintFond(f, dc);
    dc.setBkMode(plat::TRANSPARENT);
    SetFontTaille(0);
    // Zero or less means the window has no separate display zone.
    const std::int32_t separation = f.hauteurZoneAffichages;
    const CouchesPeinture couches = couchesPeinture(f, dernierObjetPeint(f), separation > 0);
    // Each record asked for three objects ahead of its paint, and its name's shapes one ahead,
    // from the record then at hand.
    constexpr std::size_t avance = 3;
    const auto peintCouche = [&](std::span<const std::uint8_t> objets) {
        // The first three records are requested up front, then each paint requests the one three
        // places on. With five objects, 0, 1 and 2 are asked for here, 3 while painting 0, and 4
        // while painting 1.
        for (std::size_t i = 0; i < avance && i < objets.size(); ++i) prechargeDessin(b, objets[i], LectureDessin::peinture);
        for (std::size_t i = 0; i < objets.size(); ++i) {
            if (i + avance < objets.size()) prechargeDessin(b, objets[i + avance], LectureDessin::peinture);
            if (i + 1 < objets.size()) prechargeEtiquette(b, objets[i + 1]);
            dessineObjet(f, objets[i]);
        }
    };
    if (separation > 0) {
        peintCouche(couches.affichages.vue());
        // Wipes whatever the displays spilled below the separation line. It must therefore come
        // after them and before the traces and shapes, which it would otherwise erase.
        remplitRectangle(dc, {0, separation - 1, f.largeurFenetre, f.hauteurFenetre},
                e.fondNoir ? noirPalette : couleurFondFigure(f));
    }
    dessineTraces(f);
    dessineObjet(f, objetRoxy);
    peintCouche(couches.traits.vue());
    peintCouche(couches.points.vue());

    if (separation > 0) {
        // The lines are drawn after the shapes so that none of them cuts through. A separation at
        // 40 gives rows 39 and 41.
        const plat::HGdiObj ancienne = dc.selectObject(plat::getStockObject(e.fondNoir ? plat::WHITE_PEN : plat::BLACK_PEN));
        ligneHorizontale(dc, echelonne(0), echelonne(f.largeurFenetre), separation - 1);
        ligneHorizontale(dc, echelonne(0), echelonne(f.largeurFenetre), separation + 1);
        dc.selectObject(ancienne);
    }
    if (!f.copieMetafichierEnCours && f.doubleCadreActif && peintCadreImage) {
        const plat::HGdiObj plume = dc.selectObject(plat::getStockObject(e.fondNoir ? plat::WHITE_PEN : plat::BLACK_PEN));
        const plat::HGdiObj brosse = dc.selectObject(plat::getStockObject(plat::NULL_BRUSH));
        peintCadreImage(f, dc);
        // Brush and pen are put back before the box and the band are painted.
        dc.selectObject(brosse);
        dc.selectObject(plume);
    }
    // The step box and the review band come last, to stay readable over the figure.
    dessineBoitePas(f, dc);
    dessineBandeauRevue(f, dc);
}

void dessineFigureSurDC(TfigureVarenda& f, plat::Dc& dc) {
    // Must live until dessineFigure returns: it supplies dcTampon, and its destructor restores the
    // state even when the paint is left by an exception.
    const RemisePeinture remise(f, dc);
    dessineFigure(f);
}

void dessineFigureDansBitmap(TfigureVarenda& f) {
    if (!f.blocDessin) return;
    TblocDessin& b = *f.blocDessin;
    // A window with no width or height still gets a bitmap of at least one pixel each way.
    const std::int32_t l = std::max(1, f.largeurFenetre), h = std::max(1, f.hauteurFenetre);
    // The bitmap is kept from one paint to the next and replaced only when the window size has
    // changed.
    if (!b.tampon || b.tampon->width() != l || b.tampon->height() != h) b.tampon = std::make_unique<plat::ImageDc>(l, h);
    const plat::ImageDc::Run suite(*b.tampon);
    dessineFigureSurDC(f, *b.tampon);
}

void redessineFigure(TfigureVarenda& f) {
    dessineFigureDansBitmap(f);
    // An inactive hosted figure is painted by its host, whose window is then its drawing window.
    const plat::Hwnd fenetre = f.fenetreDessin;
    // Without a window the bitmap is still up to date, ready for copieImageFigureSurDC.
    if (fenetre == 0) return;
    // The background is not erased, which avoids a flash before the bitmap covers it; updateWindow
    // then has the window painted at once instead of waiting for the message queue.
    plat::invalidateRect(fenetre, nullptr, false);
    plat::updateWindow(fenetre);
}

void reconstruitDessinFigure(TfigureVarenda& f) {
    if (!f.blocDessin) return;
    // Goes up to the capacity rather than nbObjets, so that records left by objects since removed
    // are freed too. In a trace mode they are kept, because calculeDessinObjet needs the old shape
    // for the trace.
    if (!modeTraceActifPipeline(f))
        for (int n = objetRoxy; n <= capaciteObjets; ++n) libereDessinObjet(*f.blocDessin, n);
    calculeDessinFigure(f);
    redessineFigure(f);
}

void rafraichitFigure(TfigureVarenda& f) {
    if (modeTraceActifPipeline(f)) {
        calculeDessinFigure(f);
        redessineFigure(f);
    } else {
        reconstruitDessinFigure(f);
    }
}

void copieImageFigureSurDC(TfigureVarenda& f, plat::Dc& dc) {
    if (!f.blocDessin) return;
    // The first copy may come before any paint, in which case the bitmap is made here. Later
    // copies reuse it as it stands, without looking for changes in the figure.
    if (!f.blocDessin->tampon) dessineFigureDansBitmap(f);
    const plat::ImageDc& tampon = *f.blocDessin->tampon;
    dc.bitBlt(0, 0, f.largeurFenetre, f.hauteurFenetre, tampon, 0, 0, plat::SRCCOPY);
    if (figureAutonome(f)) return;
    // The frame of an embedded figure: blue while it is active, cyan otherwise.
    const plat::HPen plume =
        plat::createPen(plat::PS_SOLID, 1, f.fenetreRecouvrement == f.fenetreDessin ? bleu : cyan);
    const plat::HGdiObj anciennePlume = dc.selectObject(plume);
    const plat::HGdiObj ancienneBrosse = dc.selectObject(plat::getStockObject(plat::NULL_BRUSH));
    // The two rectangles share their top and left edges and differ by one pixel at the right and
    // bottom, where the frame is thus two pixels thick.
    dc.rectangle(0, 0, f.largeurFenetre - 1, f.hauteurFenetre - 1);
    dc.rectangle(0, 0, f.largeurFenetre, f.hauteurFenetre);
    dc.selectObject(ancienneBrosse);
    dc.selectObject(anciennePlume);
    dc.selectObject(plat::getStockObject(plat::BLACK_PEN));
    // The pen was deselected above, as its deletion requires.
    plat::deleteObject(plume);
}

// ---------------------------------------------------------------------------------------------
// What is shown

bool basculeNomsDesPoints(TfigureVarenda& f) {
    if (!f.commandesDisponibles.contient(commandeNomsDesPoints)) return false;
    f.nomsPointsAffiches = f.nomsPointsAffiches ? 0 : 1;
    // A repaint alone would not do: a point without a mark has a record only while names are
    // shown, so records must appear or go.
    rafraichitFigure(f);
    f.figureModifiee = 1;
    return true;
}

bool basculeRepereAffiche(TfigureVarenda& f) {
    if (!f.commandesDisponibles.contient(commandeRepereAffiche)) return false;
    TdescripteurObjet& roxy = objetNumero(f, objetRoxy);
    // A protected frame stays as it is, and false tells the caller that nothing changed.
    if (objetProtege(roxy)) return false;
    // Changing the style is enough to have the drawing sheet read again at the refresh, since the
    // style is part of its key.
    appliqueStyle(roxy.styleObjet, objetDessine(roxy.styleObjet) ? commandeStyleCacher : commandeStyleMontrer);
    f.figureModifiee = 1;
    rafraichitFigure(f);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Hourglass

void afficheSablier(plat::Hwnd fenetre) { base::afficheSablier(fenetre); }
void retireSablier(plat::Hwnd fenetre) { base::retireSablier(fenetre); }
bool sablierAffiche() { return base::sablierAffiche(); }

}  // namespace vr

// Copies the figure's bitmap to the given context, painting it first only if there is none. An
// unknown figure number or a null context gives false.
VK_EXPORT bool repeintFigureVRparNumero(std::int32_t numero, plat::Dc* dc) {
    return base::gardeEntree(false, [&] {
        vr::TfigureVarenda* f = vr::figureNumero(numero);
        if (!f || !dc) return false;
        vr::copieImageFigureSurDC(*f, *dc);
        return true;
    });
}

// Repaints from the existing records and updates the window; it does not recompute objects or
// remake records. An unknown number gives false.
VK_EXPORT bool VRmetAjourFenetre(std::int32_t numero) {
    return base::gardeEntree(false, [&] {
        vr::TfigureVarenda* f = vr::figureNumero(numero);
        if (!f) return false;
        vr::redessineFigure(*f);
        return true;
    });
}
