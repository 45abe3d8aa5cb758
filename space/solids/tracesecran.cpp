/*
 * Turns the kept positions of traced objects into window coordinates and paints them. Projection
 * writes its results into the trace records themselves and painting only reads them back, so
 * calculeTraces or calculeDerniereTrace has to run before dessineTraces can show a new position or
 * a new view. The traceChangee mark links the two passes: the full one clears it, and the one over
 * the newest positions skips records without it. Starting a mode makes the table of records they
 * work on; leaving the modes frees it, and without a table projecting and painting do nothing.
 */
#include "space/solids/tracesecran.h"

#include <algorithm>

#include "space/foundation/objets.h"
#include "space/foundation/styles.h"
#include "space/solids/cache.h"
#include "space/solids/dessinobjets.h"
#include "space/solids/peinture.h"

namespace kr {

namespace {

bool cacheActifEcran(const TfigureKorimble& f) { return f.nombreSolidesCachants > 0 && !f.filDeFer; }
// Hidden kept points are drawn like the others in wire frame and in dotted mode.
bool pointsCachesOmis(const TfigureKorimble& f) { return cacheActifEcran(f) && !f.pointillesCaches; }

void projettePoint(const TfigureKorimble& f, TpositionPoint& p) {
    p.xEcran = xEcranPoint(f, p.point);
    p.yEcran = yEcranPoint(f, p.point);
    // The flag holds for the modes in force at projection. Painting tests the mode again, so a
    // switch to dotted mode shows hidden points at once, but a switch back needs a new projection:
    // until then their flag is still 0.
    p.cache = pointsCachesOmis(f) && pointCache(f, p.point) ? 1 : 0;
}

// Projects position i of object n's trace.
void projettePosition(TfigureKorimble& f, int n, Ttrace& t, int i) {
    switch (t.genre) {
    case genreTracePoint: projettePoint(f, positionTrace(commeTrace<TtracePoint>(t), i)); break;
    case genreTraceLigne: {
        TpositionLigne& l = positionTrace(commeTrace<TtraceLigne>(t), i);
        separeMorceauxCaches(f, l.premiere, l.seconde, l.ecran);
        break;
    }
    case genreTraceCourbe: projetteTraceCourbe(f, n, positionTrace(commeTrace<TtraceCourbe>(t), i)); break;
    case genreTracePolyedre: projetteTracePolyedre(f, n, positionTrace(commeTrace<TtracePolyedre>(t), i)); break;
    case genreTraceMaillage: projetteTraceMaillage(f, n, positionTrace(commeTrace<TtraceMaillage>(t), i)); break;
    default: break;
    }
}

// The screen record of a kept copy, made of the kind when missing, with the object's style.
template <class T>
T& ecranCopie(TfigureKorimble& f, int n, TpositionCopie& position) {
    // The next test relies on this release leaving the pointer null; a record of the right kind is
    // reused, so projecting again allocates nothing.
    if (position.ecran && position.ecran->genre != T::genreEnregistrement) libereDessinObjet(position.ecran);
    if (!position.ecran) position.ecran = new T;
    T& d = commeDessin<T>(*position.ecran);
    // Copied at each projection, so a style changed on the object reaches its kept copies the next
    // time they are projected.
    d.style = objetNumero(f, n).style;
    return d;
}

void effaceMarquesTrace(TfigureKorimble& f) {
    for (int n = nombreObjetsPredefinis + 1; n <= f.nombreObjets; ++n)
        objetNumero(f, n).style.motStyle &= static_cast<std::uint16_t>(~styleTrace);
}

// The colour a trace or a position is painted in.
std::int32_t couleurPeinte(std::int32_t couleur) { return couleurSurFond(couleur); }

void dessineTracePoints(TfigureKorimble& f, plat::Dc& dc, const TstyleObjet& style, const TtracePoint& t,
                        std::int32_t k) {
    choisitPlumePleine(f, tailleMarque(style), k);
    const bool omis = pointsCachesOmis(f);
    // Slots 1 to nombre are painted in slot order, not by age: once the ring is full, the newest
    // position may lie anywhere among them.
    for (int i = 1; i <= std::min(t.nombre, TtracePoint::capacite); ++i) {
        const TpositionPoint& p = t.positions[static_cast<std::size_t>(i - 1)];
        if (f.planIsoleActif && !p.dansPlanIsole) continue;
        if (omis && p.cache) continue;
        // With mixed colours the pen chosen before the loop does not hold, so each point takes one
        // of its own.
        if (t.couleursDiverses) choisitPlumePleine(f, tailleMarque(style), couleurPeinte(p.couleur));
        dessinePointIsole(dc, p.xEcran, p.yEcran);
    }
    restaurePlume(f);
}

// Paints in two passes, the visible pieces of all lines and then the hidden ones dotted. When the
// trace has one colour, the first pass uses the pen dessineTraces has already selected.
void dessineTraceLignes(TfigureKorimble& f, plat::Dc& dc, const TstyleObjet& style, const TtraceLigne& t) {
    const int nombre = std::min(t.nombre, TtraceLigne::capacite);
    auto retenue = [&](const TpositionLigne& l) { return !f.planIsoleActif || l.dansPlanIsole; };
    for (int i = 0; i < nombre; ++i) {
        const TpositionLigne& l = t.positions[static_cast<std::size_t>(i)];
        if (!retenue(l)) continue;
        if (t.couleursDiverses) choisitPlumeDescripteur(f, style, couleurPeinte(l.couleur));
        dessineMorceauxVisibles(dc, l.ecran);
    }
    // While a plane is isolated no hidden piece is drawn, which is why the second pass does not
    // filter its lines by plane.
    if (f.planIsoleActif || !f.pointillesCaches || !cacheActifEcran(f)) return;
    choisitPlumePointillee(f, couleurPeinte(t.premiereCouleur));
    for (int i = 0; i < nombre; ++i) {
        const TpositionLigne& l = t.positions[static_cast<std::size_t>(i)];
        if (t.couleursDiverses) choisitPlumePointillee(f, couleurPeinte(l.couleur));
        dessineMorceauxCaches(dc, l.ecran);
    }
}

// Curves, polyhedra and meshes: each kept copy's screen part with the object's painter, in its
// own colour when colours vary.
template <class T>
void dessineTraceCopies(TfigureKorimble& f, plat::Dc& dc, const TstyleObjet& style, const T& t, std::int32_t k) {
    // There is no isolated-plane test here: for curves and polyhedra the projection has already
    // left the counts at zero or marked the edges to skip. After a change of isolated plane they
    // must therefore be projected again before painting.
    for (int i = 0; i < std::min(t.nombre, T::capacite); ++i) {
        const TpositionCopie& p = t.positions[static_cast<std::size_t>(i)];
        // A slot kept but not yet projected has no screen record.
        if (!p.ecran) continue;
        std::int32_t c = k;
        if (t.couleursDiverses) {
            c = couleurPeinte(p.couleur);
            choisitPlumeDescripteur(f, style, c);
        }
        switch (p.ecran->genre) {
        case genreDessinCourbe: peintCourbe(f, dc, commeDessin<TdessinCourbe>(*p.ecran), c); break;
        case genreDessinPolyedre: peintPolyedre(f, dc, commeDessin<TdessinPolyedre>(*p.ecran), c); break;
        case genreDessinMaillage:
            // A mesh's lines take the solid pen of its line width.
            choisitPlumePleine(f, epaisseurTrait(style), c);
            peintMaillage(f, dc, commeDessin<TdessinMaillage>(*p.ecran), c);
            break;
        default: break;
        }
        // A dotted pass leaves the dotted pen: the next copy starts from the style's pen again.
        if (!t.couleursDiverses) choisitPlumeDescripteur(f, style, k);
    }
}

}  // namespace

// Making the table frees any earlier one, so starting this mode while trace on demand is running
// drops the positions kept so far. The same holds the other way round.
void demarreModeTrace(TfigureKorimble& f) {
    if (f.modeTrace || f.selectionTrace.estVide()) return;
    f.modeTrace = 1;
    creeTableTraces(f.traces);
    marqueObjetsTraces(f);
}

void demarreTraceALaDemande(TfigureKorimble& f) {
    if (f.modeTraceALaDemande || f.selectionTrace.estVide()) return;
    f.modeTraceALaDemande = 1;
    creeTableTraces(f.traces);
}

void arreteModesTrace(TfigureKorimble& f) {
    if (!f.modeTrace && !f.modeTraceALaDemande) return;
    f.modeTrace = f.modeTraceALaDemande = 0;
    effaceMarquesTrace(f);
    libereTableTraces(f.traces);
    // Repainting comes after the table is freed, so dessineTraces finds nothing to paint.
    redessineFigure(f);
}

// Only adds marks: an object taken out of the selection keeps its mark until arreteModesTrace
// clears it.
void marqueObjetsTraces(TfigureKorimble& f) {
    if (f.selectionTrace.estVide()) return;
    for (int n = 1; n <= f.nombreObjets; ++n)
        if (f.selectionTrace.contient(static_cast<unsigned>(n))) objetNumero(f, n).style.motStyle |= styleTrace;
}

// The former selection is lost and no mark is set here. An object without antecedents leaves the
// selection empty, and then neither trace mode will start.
void ensembleDesAntecedents(TfigureKorimble& f, int n) {
    f.selectionTrace.vide();
    const TdescripteurObjet& d = objetNumero(f, n);
    for (int k = 1; k <= d.nbAntecedents; ++k) f.selectionTrace.ajoute(antecedentObjet(f, n, k));
}

void calculeTraces(TfigureKorimble& f) {
    if (!f.traces) return;
    // Runs to the table's capacity, not to nombreObjets; numbers without a record are skipped.
    for (int n = premierObjetTrace; n <= capaciteObjets; ++n) {
        Ttrace* t = traceObjet(f, n);
        if (!t) continue;
        const int nombre = std::min(t->nombre, capaciteTrace(t->genre));
        for (int i = 1; i <= nombre; ++i) projettePosition(f, n, *t, i);
        // The newest position has just been projected with the others, so calculeDerniereTrace
        // need not do it again.
        t->traceChangee = 0;
    }
}

// Projects one position per changed trace, so it has to run after each kept position: if two
// arrive between calls, the first waits for the next calculeTraces.
void calculeDerniereTrace(TfigureKorimble& f) {
    if (!f.traces) return;
    for (int n = premierObjetTrace; n <= capaciteObjets; ++n) {
        Ttrace* t = traceObjet(f, n);
        if (!t || !t->traceChangee) continue;
        // plusRecente is 0 while a trace is empty, and positionTrace throws outside 1..capacity.
        if (t->plusRecente >= 1 && t->plusRecente <= capaciteTrace(t->genre)) projettePosition(f, n, *t, t->plusRecente);
        t->traceChangee = 0;
    }
}

void projetteTraceCourbe(TfigureKorimble& f, int n, TpositionCopie& position) {
    auto& d = ecranCopie<TdessinCourbe>(f, n, position);
    // Zeroed before the tests below, so that an early return leaves an empty curve rather than the
    // vertices of the previous view.
    d.nombreSommets = 0;
    if (!position.copie || position.copie->genre != genrePreDessinCourbe) return;
    const auto& p = commePreDessin<TpreDessinCourbe>(*position.copie);
    // This reads the flag of the copy, which follows the isolated plane, and not the one in the
    // slot, which tells where the curve lay when it was kept.
    if (f.planIsoleActif && !p.dansPlanIsole) return;
    projettePolyligne(f, p, d);
}

void projetteTracePolyedre(TfigureKorimble& f, int n, TpositionCopie& position) {
    auto& d = ecranCopie<TdessinPolyedre>(f, n, position);
    d.nombreAretes = 0;
    // A trace keeps edges only, so there are no faces to fill.
    d.nombreFaces = 0;
    if (!position.copie || position.copie->genre != genrePreDessinAretes) return;
    const auto& a = commePreDessin<TpreDessinAretes>(*position.copie);
    if (f.planIsoleActif && !a.dansPlanIsole) return;
    // The count is limited as an int before it is narrowed to a byte; the loop below then stays
    // within the screen record's edges.
    d.nombreAretes = static_cast<std::uint8_t>(std::min<int>(a.nombreAretes, capaciteAretesEcran));
    // An edge is skipped when it is marked outside, or when a plane is isolated and the edge does
    // not lie in it. For example, with an isolated plane an edge with areteDehors 0 and
    // areteDansPlanIsole 0 gets 1; without one it gets 0.
    for (std::size_t i = 0; i < d.nombreAretes; ++i)
        d.areteNonDessinee[i] = a.areteDehors[i] || (f.planIsoleActif && !a.areteDansPlanIsole[i]) ? 1 : 0;
    morceauxCachesSegments(f, a, d);
}

void projetteTraceMaillage(TfigureKorimble& f, int n, TpositionCopie& position) {
    auto& d = ecranCopie<TdessinMaillage>(f, n, position);
    // All three sizes are cleared together, so a missing copy leaves an empty mesh and not a grid
    // without its points.
    d.nU = d.nV = d.nombrePoints = 0;
    if (!position.copie || position.copie->genre != genrePreDessinMaillage) return;
    projetteMaillage(f, commePreDessin<TpreDessinMaillage>(*position.copie), d);
}

void dessineTraces(TfigureKorimble& f) {
    plat::Dc* pdc = contextePeinture(f);
    if (!pdc || !f.traces || !f.blocDessin) return;
    plat::Dc& dc = *pdc;
    for (int n = nombreObjetsPredefinis + 1; n <= f.nombreObjets; ++n) {
        const Ttrace* t = traceObjet(f, n);
        if (!t || t->nombre == 0) continue;
        const TdescripteurObjet& d = objetNumero(f, n);
        const std::int32_t k = couleurPeinte(t->premiereCouleur);
        // The clipping rectangle is shared painting state, so it is set again for each object
        // before its painter runs.
        etatPeintureEspace().rectangleDecoupage = f.blocDessin->zoneDessin;
        // A trace of one colour gets its pen here, once; with mixed colours the painters choose a
        // pen for each position.
        if (!t->couleursDiverses) choisitPlumeDescripteur(f, d.style, k);
        switch (t->genre) {
        case genreTracePoint: dessineTracePoints(f, dc, d.style, commeTrace<TtracePoint>(*t), k); break;
        case genreTraceLigne: dessineTraceLignes(f, dc, d.style, commeTrace<TtraceLigne>(*t)); break;
        case genreTraceCourbe: dessineTraceCopies(f, dc, d.style, commeTrace<TtraceCourbe>(*t), k); break;
        case genreTracePolyedre: dessineTraceCopies(f, dc, d.style, commeTrace<TtracePolyedre>(*t), k); break;
        case genreTraceMaillage: dessineTraceCopies(f, dc, d.style, commeTrace<TtraceMaillage>(*t), k); break;
        default: break;
        }
        // Undoes whichever pen was selected last, dotted ones included, before the next object.
        restaurePlume(f);
    }
}

}  // namespace kr
