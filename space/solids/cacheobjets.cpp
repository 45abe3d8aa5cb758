/*
 * Fills the screen records of polyhedra, nets and hatched curves with the seen and hidden pieces
 * of their edges and hatch lines. Each line goes from its pre-drawn end points through the hiding
 * solids to screen pieces. The object's own solid is mostly left out of the test by its position
 * in the occluder list, and its back edges are settled from the face flags of the view
 * preparation, which must therefore have run before. Hatchings are new allocations that the record
 * takes over, so the old ones are freed first.
 */
#include <algorithm>
#include <memory>
#include <utility>

#include "space/foundation/styles.h"
#include "space/solids/cache.h"

namespace kr {

// The segment split by every hiding solid but the one at position exclu.
void decoupeSegment(const TfigureKorimble& f, TdecoupageSegment& s, const TpointEntier& a, const TpointEntier& b,
                    int exclu, TsegmentDecoupe& morceaux) {
    // Starts the shared segment afresh, so nothing of the previous line remains in it.
    initialiseDecoupage(f, s, a, b);
    appliqueSolidesCachants(f, s, exclu);
    morceauxVersEcran(f, s, morceaux);
}

namespace {

// The segment wholly hidden without asking any solid (a back edge of a hiding solid).
void segmentCache(const TfigureKorimble& f, TdecoupageSegment& s, const TpointEntier& a, const TpointEntier& b,
                  TsegmentDecoupe& morceaux) {
    initialiseDecoupage(f, s, a, b);
    ajouteIntervalleCache(s, 0, 1);
    morceauxVersEcran(f, s, morceaux);
}

}  // namespace

// The hatch lines of one surface, each split by every hiding solid but exclu; null without lines.
ThachuresEcran* hachuresDecoupees(const TfigureKorimble& f, TdecoupageSegment& s, const THachures* h, int exclu) {
    if (!h || h->nombre == 0) return nullptr;
    auto e = std::make_unique<ThachuresEcran>();
    // Lines beyond the capacity of the screen record are dropped.
    e->nombre = static_cast<std::uint8_t>(std::min<int>(h->nombre, capaciteSegmentsHachuresEcran));
    for (int i = 0; i < e->nombre; ++i) {
        const auto k = static_cast<std::size_t>(i);
        decoupeSegment(f, s, h->premieres[k], h->secondes[k], exclu, e->segments[k]);
    }
    return e.release();
}

namespace {

// Each pointer is nulled as it is freed, so a second call frees nothing twice. The callers do this
// before their early returns, so an object that has lost its pre-drawing or its hatched style
// keeps no old hatching.
void libereFaces(TdessinPolyedre& d) {
    for (ThachuresEcran*& h : d.faces) delete std::exchange(h, nullptr);
    d.nombreFaces = 0;
}

// Turned towards the viewer in the current view; read from the face itself, since a solid that
// does not hide (a limited one) is not prepared for the view.
bool faceVersObservateur(const TfigureKorimble& f, const Tplan& plan) {
    return f.directionVue[0] * plan[0] + f.directionVue[1] * plan[1] + f.directionVue[2] * plan[2] > 1e-4;
}

const TpreDessinPolyedre* preDessinPolyedre(const TfigureKorimble& f, int objet) {
    const TpreDessin* p = preDessinObjet(f, objet);
    if (!p || p->genre != genrePreDessinPolyedre) return nullptr;
    return &commePreDessin<TpreDessinPolyedre>(*p);
}

// The cast is not checked by the language; the caller must pass the genre that belongs to Solide.
template <class Solide>
const Solide* solideDeGenre(const TfigureKorimble& f, int objet, std::uint8_t genre) {
    const Tsolide* s = solideObjet(f, objet);
    return s && s->genre == genre ? static_cast<const Solide*>(s) : nullptr;
}

// The record, the pre-drawing and the fixed arrays may disagree on the count; the smallest keeps
// every index in range.
int nombreAretes(const TdessinPolyedre& d, const TpreDessinPolyedre& p) {
    return std::min<int>({d.nombreAretes, p.nombreAretes, capaciteAretesEcran});
}

}  // namespace

void morceauxCachesPolyedre(const TfigureKorimble& f, int objet, TdessinPolyedre& d) {
    libereFaces(d);
    const TpreDessinPolyedre* pre = preDessinPolyedre(f, objet);
    if (!pre) return;
    const auto* p = solideDeGenre<TsolidePolyedre>(f, objet, solidePolyedre);
    const int j = positionSolideCachant(f, objet);
    TdecoupageSegment s;
    for (int k = 0; k < nombreAretes(d, *pre); ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (d.areteNonDessinee[i]) continue;
        // A back edge of a hiding solid is covered by the solid itself, so no other needs asking.
        // The test on j comes before deFace because that flag is kept up to date just for solids
        // in the occluder list.
        if (!f.planIsoleActif && j != 0 && p && k < p->nombreAretes && !p->aretes[i].deFace)
            segmentCache(f, s, pre->premieres[i], pre->secondes[i], d.aretes[i]);
        else
            decoupeSegment(f, s, pre->premieres[i], pre->secondes[i], j, d.aretes[i]);
    }
    if (f.filDeFer || !surfaceHachuree(objetNumero(f, objet).style)) return;
    const int faces = std::min<int>(pre->nombreFaces, capaciteFacesEcran);
    for (int k = 0; k < faces; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const THachures* h = pre->faces[i];
        if (!h) continue;
        // With a plane isolated, its own hatching is drawn whichever way it faces. Otherwise a
        // solid shows the faces turned to the viewer, while a polygon shows its hatching from both
        // sides.
        if (f.planIsoleActif) {
            if (!h->dansPlanIsole) continue;
        } else if (p && !p->polygone && !(k < p->nombreFaces && faceVersObservateur(f, p->faces[i].plan))) {
            continue;
        }
        d.faces[i] = hachuresDecoupees(f, s, h, j);
    }
    // Counts positions, not hatchings: a skipped face leaves a null pointer below this number.
    d.nombreFaces = static_cast<std::uint8_t>(faces);
}

void morceauxCachesPatron(const TfigureKorimble& f, int objet, TdessinPolyedre& d) {
    libereFaces(d);
    const TpreDessinPolyedre* pre = preDessinPolyedre(f, objet);
    if (!pre) return;
    const auto* p = solideDeGenre<TsolidePatron>(f, objet, solidePatron);
    const int j = positionSolideCachant(f, objet);
    // A flat net is neither closed nor open here, so its own solid is left out for all its edges
    // and faces.
    const bool ferme = p && p->ferme, ouvert = p && !p->ferme && !p->aPlat;
    TdecoupageSegment s;
    for (int k = 0; k < nombreAretes(d, *pre); ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (d.areteNonDessinee[i]) continue;
        const bool arriere = p && k < p->nombreAretes && !p->aretes[i].deFace;
        if (ferme && arriere && !f.planIsoleActif && j != 0)
            segmentCache(f, s, pre->premieres[i], pre->secondes[i], d.aretes[i]);
        else
            decoupeSegment(f, s, pre->premieres[i], pre->secondes[i], ouvert && arriere ? 0 : j, d.aretes[i]);
    }
    if (f.filDeFer || !surfaceHachuree(objetNumero(f, objet).style)) return;
    const int faces = std::min<int>(pre->nombreFaces, capaciteFacesEcran);
    for (int k = 0; k < faces; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const THachures* h = pre->faces[i];
        if (!h) continue;
        // A face that the solid does not have counts as turned away.
        const bool devant = p && k < p->nombreFaces && faceVersObservateur(f, p->faces[i].plan);
        if (f.planIsoleActif) {
            if (!h->dansPlanIsole) continue;
        } else if (ferme && !devant) {
            continue;
        }
        // The back of an open net's face is hatched as well, but the net's other faces may hide
        // it, so it is tested against its own solid.
        d.faces[i] = hachuresDecoupees(f, s, h, ouvert && !devant ? 0 : j);
    }
    d.nombreFaces = static_cast<std::uint8_t>(faces);
}

void morceauxCachesHachures(const TfigureKorimble& f, int objet, TdessinCourbe& d) {
    // Freed before the wire-frame return, so switching to that mode removes the old hatching.
    delete std::exchange(d.hachures, nullptr);
    if (f.filDeFer) return;
    const TpreDessin* p = preDessinObjet(f, objet);
    if (!p || p->genre != genrePreDessinCourbe) return;
    TdecoupageSegment s;
    d.hachures = hachuresDecoupees(f, s, commePreDessin<TpreDessinCourbe>(*p).hachures, positionSolideCachant(f, objet));
}

void morceauxCachesSegments(const TfigureKorimble& f, const TpreDessinAretes& aretes, TdessinPolyedre& d) {
    const int n = std::min<int>({d.nombreAretes, aretes.nombreAretes, capaciteAretesEcran});
    TdecoupageSegment s;
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // No solid is left out, so the edges of a kept position can be hidden by the object's
        // present solid too.
        if (!d.areteNonDessinee[i]) decoupeSegment(f, s, aretes.premieres[i], aretes.secondes[i], 0, d.aretes[i]);
    }
}

}  // namespace kr
