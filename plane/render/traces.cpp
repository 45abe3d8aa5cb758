/*
 * Keeps the shapes that traced objects leave behind and puts them back under the figure. Each
 * recording does two things: it paints the shape into a trace bitmap and stores its pixels in the
 * object's ring. An ordinary paint just copies the bitmap, while the rings serve when the bitmap
 * cannot, for a scaled output or after a resize. After a resize recaleTraces has to move the
 * stored pixels before refaitBitmapTraces paints them into a new bitmap. Painting goes through the
 * figure's current DC and the global paint state, which are borrowed for the time of one painting
 * and then put back.
 */
#include "plane/render/traces.h"

#include <algorithm>
#include <cmath>

#include "base/noyau.h"
#include "plane/model/figures.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"
#include "plane/render/couleursfigure.h"
#include "plane/render/dessinobjet.h"
#include "plane/render/peinture.h"
#include "platform/window.h"

namespace vr {

namespace {

// Zero means that this kind of record is not traced, and enregistreTrace relies on it to turn such
// records away. A new kind needs its case here, in alloueTrace, in ecritForme and in rejoueTrace.
std::int32_t capaciteType(std::uint8_t type) {
    switch (type) {
    case dessinPoint: return capaciteTracePoint;
    case dessinSegment:
    case dessinCercle:
    case dessinRectangle: return capaciteTraceDeuxPoints;
    case dessinArc: return capaciteTraceArc;
    case dessinPolygone: return capaciteTracePolygone;
    case dessinCourbe: return capaciteTraceCourbe;
    default: return 0;
    }
}

// Allocates the whole ring at the first shape, in the one vector its kind uses, so that later
// recordings write by index without resizing. Segments, circles and rectangles share deuxPoints
// through the default case. The slots of a curve ring start as null pointers.
std::unique_ptr<Ttrace> alloueTrace(std::uint8_t type) {
    auto t = std::make_unique<Ttrace>();
    t->typeDessin = type;
    const auto n = static_cast<std::size_t>(capaciteType(type));
    switch (type) {
    case dessinPoint: t->points.resize(n); break;
    case dessinArc: t->arcs.resize(n); break;
    case dessinPolygone: t->polygones.resize(n); break;
    case dessinCourbe: t->courbes.resize(n); break;
    default: t->deuxPoints.resize(n); break;
    }
    return t;
}

// The figure's current DC and the trace-drawing flag for the time of one painting.
// The bitmap is painted as the figure's paints are: on black when they are.
class DcTemporaire {
public:
    DcTemporaire(TfigureVarenda& f, plat::Dc& dc, bool dessinTrace)
        : f_(f), ancien_(f.dcTampon), dessinTrace_(etatPeinture().dessinTrace), fondNoir_(etatPeinture().fondNoir) {
        f.dcTampon = &dc;
        etatPeinture().dessinTrace = dessinTrace;
        // rejoueTrace reads this flag to choose its colours, so it must suit the figure before
        // anything is painted into the bitmap.
        etatPeinture().fondNoir = figureSurFondNoir(f);
    }
    ~DcTemporaire() {
        f_.dcTampon = ancien_;
        etatPeinture().dessinTrace = dessinTrace_;
        etatPeinture().fondNoir = fondNoir_;
    }
    // A copy would put the saved DC and flags back a second time.
    DcTemporaire(const DcTemporaire&) = delete;
    DcTemporaire& operator=(const DcTemporaire&) = delete;

private:
    TfigureVarenda& f_;
    plat::Dc* ancien_;
    bool dessinTrace_;
    bool fondNoir_;
};

// Writes the record into the slot at position, replacing what was there. The ring must be of the
// record's kind, since std::get throws when the variant holds another alternative; enregistreTrace
// sees to that by changing the ring first.
void ecritForme(Ttrace& t, const TdessinObjet& r) {
    // position counts from 1: position 1 is slot 0.
    const auto i = static_cast<std::size_t>(t.position - 1);
    switch (t.typeDessin) {
    case dessinPoint: t.points[i] = std::get<TdessinPointEcran>(r.donnees).point; break;
    case dessinSegment:
    case dessinRectangle: {
        const auto& d = std::get<TdessinDeuxPoints>(r.donnees);
        t.deuxPoints[i] = {d.p1, d.p2};
        break;
    }
    case dessinCercle: {
        // A circle is kept as two opposite corners of its box, from which rejoueTrace makes the
        // rectangle again.
        const plat::Rect& b = std::get<TdessinCercleEcran>(r.donnees).boite;
        t.deuxPoints[i] = {plat::Point{b.left, b.top}, plat::Point{b.right, b.bottom}};
        break;
    }
    case dessinArc: {
        const auto& a = std::get<TdessinArcEcran>(r.donnees);
        t.arcs[i] = {a.boite, a.debut, a.fin};
        break;
    }
    case dessinPolygone: {
        const auto& s = std::get<TdessinPolygoneEcran>(r.donnees).sommets;
        TtracePolygone& p = t.polygones[i];
        // The count is limited before the narrowing cast, and vertices past the fixed array are
        // dropped.
        p.nbSommets = static_cast<std::uint8_t>(std::min<std::size_t>(s.size(), capaciteSommetsPolygone));
        std::copy_n(s.begin(), p.nbSommets, p.sommets.begin());
        break;
    }
    case dessinCourbe: {
        const auto& s = std::get<TdessinCourbeEcran>(r.donnees).sommets;
        auto copie = std::make_unique<TcopieCourbe>();
        const std::size_t n = std::min<std::size_t>(s.size(), capaciteSommetsCourbe);
        copie->nbSommets = static_cast<std::int16_t>(n);
        copie->sommets.assign(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
        t.courbes[i] = std::move(copie);  // the copy kept at that place is freed
        break;
    }
    default: break;
    }
}

// Rounds to whole pixels, so a point that goes through several resizes is rounded each time.
plat::Point recale(plat::Point p, double k, double dx, double dy) {
    return {base::arrondiEntier(p.x * k + dx), base::arrondiEntier(p.y * k + dy)};
}

// A key or a timer waiting for the figure's window: a long replay gives way to it.
bool saisieEnAttente(const TfigureVarenda& f) {
    const plat::Hwnd fenetre = fenetreDessinFigure(f);
    // Having no window counts as waiting input: a replay that may be interrupted is then not
    // painted.
    if (fenetre == 0) return true;
    // The last argument leaves the message in the queue for its normal handling. Keys and timers
    // are asked for separately, because one range covering both would also match the messages
    // numbered between them.
    return plat::peekMessage(fenetre, plat::WM_KEYDOWN, plat::WM_KEYLAST, false).has_value() ||
           plat::peekMessage(fenetre, plat::WM_TIMER, plat::WM_TIMER, false).has_value();
}

// Paints the shapes of one ring with the object's present style. A colour changed since the
// recording therefore applies to all its old shapes here, whereas the trace bitmap keeps them as
// they were painted.
void rejoueTrace(TfigureVarenda& f, plat::Dc& dc, int n, const Ttrace& t) {
    const TdescripteurObjet& d = objetNumero(f, n);
    const TstyleObjet& s = d.styleObjet;
    EtatPeinture& e = etatPeinture();
    const base::Couleur couleur =
        couleurSurFondNoir(f.copieNoirEtBlanc ? base::Couleur{1} : couleurRVB(s), e.fondNoir);
    TblocDessin& b = *f.blocDessin;
    // Clips to the geometry zone, or to the object's limiting frame when it has one whose clip is
    // not empty.
    e.decoupe = b.zoneGeometrie;
    if (d.cadreLimitant >= premierObjetCadre) {
        const TdecoupeCadre& c = decoupeCadre(b, d.cadreLimitant);
        if (!c.vide) e.decoupe = c.rectangle;
    }
    choisitPlumeRepere(f, s, couleur);
    const bool rempli = estRempli(s);
    if (rempli)
        choisitBrosse(f, s, couleur);
    else
        retireBrosse(f);
    // Stored shapes fill slots 0 to nombre - 1, and a full ring uses every slot. Once the ring has
    // wrapped, slot order is no longer the order of recording.
    const auto n1 = static_cast<std::size_t>(std::max(t.nombre, 0));
    switch (t.typeDessin) {
    case dessinPoint:
        choisitPlumePleine(f, tailleMarque(s), couleur);
        for (std::size_t i = 0; i < n1; ++i) dessinePoint(dc, t.points[i].x, t.points[i].y, couleur);
        break;
    case dessinSegment:
        for (std::size_t i = 0; i < n1; ++i) {
            const auto& p = t.deuxPoints[i];
            traceSegmentEchelonne(dc, p[0].x, p[0].y, p[1].x, p[1].y);
        }
        break;
    case dessinCercle:
        for (std::size_t i = 0; i < n1; ++i) {
            const auto& p = t.deuxPoints[i];
            dessineCercle(dc, {p[0].x, p[0].y, p[1].x, p[1].y}, rempli);
        }
        break;
    case dessinRectangle:
        for (std::size_t i = 0; i < n1; ++i) dessineRectangleObjet(dc, t.deuxPoints[i][0], t.deuxPoints[i][1], rempli);
        break;
    case dessinArc:
        for (std::size_t i = 0; i < n1; ++i) dessineArc(dc, t.arcs[i].boite, rempli, t.arcs[i].debut, t.arcs[i].fin);
        break;
    case dessinPolygone:
        for (std::size_t i = 0; i < n1; ++i) {
            const TtracePolygone& p = t.polygones[i];
            dessinePolygone(dc, std::span(p.sommets.data(), p.nbSommets), f, couleur, demiPlanFerme(d),
                            d.categorie == categorieDemiPlan, rempli);
        }
        break;
    case dessinCourbe:
        for (std::size_t i = 0; i < n1; ++i)
            if (const TcopieCourbe* c = t.courbes[i].get()) dessineSommetsCourbe(f, dc, s, c->sommets, couleur);
        break;
    default: break;
    }
    // The flag belongs to the shared paint state and must not carry over to what is painted next.
    e.tirets = false;
}

}  // namespace

std::int32_t Ttrace::capacite() const { return capaciteType(typeDessin); }

// Null for a number outside the table and for an object that has no ring yet.
Ttrace* TtracesFigure::tampon(int objet) const {
    if (objet < premierObjetCadre || objet > capaciteObjets) return nullptr;
    return tampons[static_cast<std::size_t>(objet - premierObjetCadre)].get();
}

// Defined where TtracesFigure is complete, so that delete also destroys the bitmap and the rings.
void LibereTracesFigure::operator()(TtracesFigure* traces) const noexcept { delete traces; }

TtracesFigure* tracesFigure(const TfigureVarenda& f) { return f.blocDessin ? f.blocDessin->traces.get() : nullptr; }

void marqueObjetsTraces(TfigureVarenda& f) {
    if (f.selectionTrace.estVide()) return;
    for (int n = 1; n <= f.nbObjets; ++n)
        if (f.selectionTrace.contient(static_cast<unsigned>(n)))
            objetNumero(f, n).styleObjet.motStyle |= styleTraceGardee;
}

void ensembleDesAntecedents(TfigureVarenda& f, int objet) { f.selectionTrace = ensembleAntecedents(f, objet); }

// Builds everything aside and hands it to the drawing block last; traces already attached there
// are freed by that move. A window of zero size still gets a bitmap of one pixel by one.
void attacheTraces(TfigureVarenda& f) {
    std::unique_ptr<TtracesFigure, LibereTracesFigure> t(new TtracesFigure());
    t->largeur = std::max(1, f.largeurFenetre);
    t->hauteur = std::max(1, f.hauteurFenetre);
    t->bitmap = std::make_unique<plat::ImageDc>(t->largeur, t->hauteur);
    {
        const DcTemporaire dc(f, *t->bitmap, false);
        peintFond(f, *t->bitmap);
    }
    // The figure holds a mere handle, the bitmap being owned by the traces. It must change
    // whenever the bitmap does, as in refaitBitmapTraces and libereTraces.
    f.bitmapTrace = t->bitmap->bitmap();
    f.largeurBitmapTrace = t->largeur;
    f.hauteurBitmapTrace = t->hauteur;
    f.blocDessin->traces = std::move(t);
}

void libereTraces(TfigureVarenda& f) {
    if (f.blocDessin) f.blocDessin->traces.reset();
    f.bitmapTrace = 0;
}

void enregistreTrace(TfigureVarenda& f, int n) {
    TtracesFigure* t = tracesFigure(f);
    TdessinObjet* r = dessinObjet(f, n);
    // Nothing is recorded while rejeu is on, so painting the rings again cannot add to them.
    if (!t || !r || t->rejeu || n < premierObjetCadre || n > capaciteObjets) return;
    if (capaciteType(r->typeDessin) == 0) return;  // frames, displays: never traced
    {
        const plat::ImageDc::Run suite(*t->bitmap);
        const DcTemporaire dc(f, *t->bitmap, true);
        dessineObjet(f, n);
    }
    // Counts the recordings of all objects together and does not fall when a ring overwrites a
    // shape. dessineTraces compares it with its replay limits.
    if (t->nombre < nombreTracesMax) ++t->nombre;
    auto& tampon = t->tampons[static_cast<std::size_t>(n - premierObjetCadre)];
    // An object whose kind of record changed (a redefinition) starts a new ring.
    if (!tampon || tampon->typeDessin != r->typeDessin) tampon = alloueTrace(r->typeDessin);
    Ttrace& trace = *tampon;
    ecritForme(trace, *r);
    const std::int32_t capacite = trace.capacite();
    if (trace.nombre < capacite) ++trace.nombre;
    // For a ring of 100 arcs, the 100th shape brings position from 100 back to 1; the 101st goes
    // into slot 0 and position becomes 2, while nombre stays at 100.
    trace.position = trace.position >= capacite ? 1 : trace.position + 1;
    // On demand, one mark gives one shape: the object waits for the next marqueObjetsTraces. In
    // the continuous mode the mark stays.
    if (f.modeTraceALaDemande) objetNumero(f, n).styleObjet.motStyle &= static_cast<std::uint16_t>(~styleTraceGardee);
}

void dessineTraces(TfigureVarenda& f) {
    TtracesFigure* t = tracesFigure(f);
    if (!t || !f.dcTampon) return;
    plat::Dc& dc = *f.dcTampon;
    const EtatPeinture& e = etatPeinture();
    // The bitmap holds pixels at window scale, so an output at another scale is painted from the
    // rings instead.
    if (!t->rejeu && !(e.sortieEchelonnee && e.echelle != 1)) {
        const std::int32_t separation = f.hauteurZoneAffichages;
        if (separation > 0)
            dc.bitBlt(0, separation + 1, f.largeurFenetre, f.hauteurFenetre - separation - 1, *t->bitmap, 0,
                      separation + 1, plat::SRCCOPY);
        else
            dc.bitBlt(0, 0, f.largeurFenetre, f.hauteurFenetre, *t->bitmap, 0, 0, plat::SRCCOPY);
        return;
    }
    // From 500 to 600 recordings, waiting input cancels the whole replay and this call paints
    // nothing.
    if (t->nombre > seuilRejeuInterruptible && t->nombre <= plafondRejeu && saisieEnAttente(f)) return;
    // Above 600 the replay runs to its end, but the count drops to 501, so the next one can be
    // interrupted. In the reverse order, the present replay could already be cancelled. The rings
    // lose no shape.
    if (t->nombre > plafondRejeu) t->nombre = reprisRejeu;
    for (int n = premierObjetCadre; n <= f.nbObjets; ++n)
        if (const Ttrace* trace = t->tampon(n)) rejoueTrace(f, dc, n, *trace);
    retirePlume(f);
    retireBrosse(f);
}

void recaleTraces(TfigureVarenda& f) {
    TtracesFigure* t = tracesFigure(f);
    if (!t || !f.blocDessin) return;
    const TblocDessin& b = *f.blocDessin;
    // Without a previous scale there is no ratio to compute. Written this way, the test also
    // refuses a value that is not a number.
    if (!(b.echelleBasePrecedente > 0)) return;
    const double k = f.echelleBase / b.echelleBasePrecedente;
    // The shift sends the centre of the previous window to the centre of the new one. From 400 to
    // 600 pixels wide at an unchanged scale, k is 1 and dx is 300 - 200 = 100, so abscissa 200
    // becomes 300.
    const double dx = f.largeurFenetre / 2.0 - b.largeurPrecedente * k / 2;
    const double dy = f.hauteurFenetre / 2.0 - b.hauteurPrecedente * k / 2;
    for (const auto& tampon : t->tampons) {
        if (!tampon) continue;
        // Unused slots are moved too, without effect: they are written before nombre lets them be
        // read.
        for (plat::Point& p : tampon->points) p = recale(p, k, dx, dy);
        for (auto& d : tampon->deuxPoints)
            for (plat::Point& p : d) p = recale(p, k, dx, dy);
        for (TtraceArc& a : tampon->arcs) {
            const plat::Point h = recale({a.boite.left, a.boite.top}, k, dx, dy);
            const plat::Point g = recale({a.boite.right, a.boite.bottom}, k, dx, dy);
            a.boite = {h.x, h.y, g.x, g.y};
            a.debut = recale(a.debut, k, dx, dy);
            a.fin = recale(a.fin, k, dx, dy);
        }
        for (TtracePolygone& p : tampon->polygones)
            for (int i = 0; i < p.nbSommets; ++i)
                p.sommets[static_cast<std::size_t>(i)] = recale(p.sommets[static_cast<std::size_t>(i)], k, dx, dy);
        for (auto& c : tampon->courbes) {
            if (!c) continue;
            // The start-of-stroke mark is read back and passed on, as the vertex is rewritten
            // whole. Unlike the other shapes, the coordinates are not rounded here.
            for (TsommetEcran& s : c->sommets)
                fixeSommetEcran(s, sommetDebutDeTrait(s), xSommetEcran(s) * k + dx, ySommetEcran(s) * k + dy);
        }
    }
}

void refaitBitmapTraces(TfigureVarenda& f) {
    TtracesFigure* t = tracesFigure(f);
    if (!t) return;
    t->largeur = std::max(1, f.largeurFenetre);
    t->hauteur = std::max(1, f.hauteurFenetre);
    // This frees the previous bitmap, so the handle and sizes kept in the figure are renewed at
    // once.
    t->bitmap = std::make_unique<plat::ImageDc>(t->largeur, t->hauteur);
    f.bitmapTrace = t->bitmap->bitmap();
    f.largeurBitmapTrace = t->largeur;
    f.hauteurBitmapTrace = t->hauteur;
    const plat::ImageDc::Run suite(*t->bitmap);
    const DcTemporaire dc(f, *t->bitmap, false);
    // The zones must match the new size before the replay, which clips to zoneGeometrie.
    calculeZonesDeDessin(f);
    peintFond(f, *t->bitmap);
    // Must come before dessineTraces, which would otherwise copy the new bitmap onto itself, the
    // current DC being that bitmap. The flag is still on at return, and enregistreTrace stores
    // nothing until it is cleared.
    t->rejeu = 1;
    dessineTraces(f);
}

}  // namespace vr
