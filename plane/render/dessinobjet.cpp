#include "plane/render/dessinobjet.h"

#include <cstddef>
#include <variant>

#include "plane/mathtext/polices.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"
#include "plane/render/affichages.h"
#include "plane/render/blocdessin.h"
#include "plane/render/couleursfigure.h"
#include "plane/render/etiquettes.h"
#include "plane/render/peinture.h"
#include "plane/render/reperes.h"

namespace vr {

namespace {

void dessineCourbe(TfigureVarenda& f, plat::Dc& dc, const TdessinObjet& r, base::Couleur couleur) {
    dessineSommetsCourbe(f, dc, r.style, std::get<TdessinCourbeEcran>(r.donnees).sommets, couleur);
}

// What an object's painting changes, put back however it ends.
class RemiseObjet {
public:
    explicit RemiseObjet(TfigureVarenda& f) : f_(f) {}
    ~RemiseObjet() {
        EtatPeinture& e = etatPeinture();
        if (e.etiquetteAgrandie) SetFontTailleEtType(0, 0);
        e.etiquetteAgrandie = false;
        e.tirets = false;
        if (f_.dcTampon) {
            retirePlume(f_);
            retireBrosse(f_);
        }
    }
    RemiseObjet(const RemiseObjet&) = delete;
    RemiseObjet& operator=(const RemiseObjet&) = delete;

private:
    TfigureVarenda& f_;
};

void dessineEtiquette(TfigureVarenda& f, plat::Dc& dc, TdessinObjet& r, base::Couleur couleurTrait) {
    auto& p = std::get<TdessinPointEcran>(r.donnees);
    retireBrosse(f);
    retirePlume(f);
    dc.setTextColor(couleurTrait);
    const EtatPeinture& e = etatPeinture();
    plat::Point position = p.etiquette;
    if (e.sortieEchelonnee) {
        const plat::Point point = echelonnePoint(p.point.x, p.point.y);
        if (horsZone(point.x, point.y)) return;
        position = {point.x + p.etiquette.x - p.point.x, point.y + p.etiquette.y - p.point.y};
    } else if (horsZone(position.x, position.y)) {
        return;
    }
    const std::int32_t taille = e.etiquetteAgrandie ? tailleEtiquette(f, r.style, p.texteMath != 0) : 0;
    if (e.sortieEchelonnee)
        ecritEtiquette(dc, position.x, position.y, taille, p.texteMath != 0, p.texte.vue());
    else
        ecritEtiquetteGardee(*f.blocDessin, dc, position.x, position.y, taille, p.texteMath != 0, p.texte.vue(),
                             &p.retenue);
}

// A paint reaches the records after the background's fill went through the cache: each line
// read is a miss. Those read after the first (the variant's tail, which holds the index of its
// alternative, and a point's math flag and kept label shapes) are asked for at once, so that
// their misses overlap. Alternatives lie at the start of the variant; a hint that misses costs
// nothing but the fetch.
void appelleLignesDessin(const TdessinObjet& r) {
    const char* v = reinterpret_cast<const char*>(&r.donnees);
    __builtin_prefetch(v + sizeof r.donnees - 1);
    __builtin_prefetch(v + offsetof(TdessinPointEcran, texteMath));
    __builtin_prefetch(v + offsetof(TdessinPointEcran, retenue));
    __builtin_prefetch(v + offsetof(TdessinPointEcran, retenue) + sizeof(TetiquetteRetenue) - 1);
}

}  // namespace

void dessineObjet(TfigureVarenda& f, int n) {
    if (!f.dcTampon) return;
    TdessinObjet* r = dessinObjet(f, n);
    if (!r) return;
    appelleLignesDessin(*r);
    plat::Dc& dc = *f.dcTampon;
    EtatPeinture& e = etatPeinture();
    const RemiseObjet remise(f);

    const base::Couleur couleur = f.copieNoirEtBlanc ? base::Couleur{1} : couleurRVB(r->style);
    SetTexteCoul(dc, static_cast<std::int32_t>(e.fondNoir && couleur == 1 ? blanc : couleur));
    const base::Couleur trait = couleurSurFondNoir(couleur, e.fondNoir);

    TblocDessin& b = *f.blocDessin;
    if (r->cadre != 0) {
        const TdecoupeCadre& d = decoupeCadre(b, r->cadre);
        if (d.vide) return;
        e.decoupe = d.rectangle;
    } else {
        e.decoupe = r->typeDessin == dessinAffichage ? b.zoneAffichages : b.zoneGeometrie;
    }

    // A point's mark is drawn with a brush of its own and no pen, its name with neither: the
    // object's pen and brush would only be selected and put back.
    if (r->typeDessin != dessinPoint) {
        if (r->typeDessin == dessinCercle || r->typeDessin == dessinArc)
            choisitPlumeCercle(f, r->style, trait);
        else
            choisitPlume(f, r->style, trait);
        if (estRempli(r->style))
            choisitBrosse(f, r->style, trait);
        else
            retireBrosse(f);
    }
    if (f.traitsEpais && r->typeDessin == dessinPoint) e.etiquetteAgrandie = true;

    const bool rempli = estRempli(r->style);
    switch (r->typeDessin) {
    case dessinPoint: {
        const auto& p = std::get<TdessinPointEcran>(r->donnees);
        // The name's kept shapes lie apart: asked for now, they come while the dot is drawn.
        for (const plat::PreparedTexts* t : p.retenue.textes)
            if (t) __builtin_prefetch(t);
        if (marqueDessinee(r->style)) dessineMarque(f, p.point.x, p.point.y, trait, tailleMarque(r->style));
        if (nomDessine(r->style) && f.nomsPointsAffiches && !e.dessinTrace) dessineEtiquette(f, dc, *r, trait);
        break;
    }
    case dessinSegment: {
        const auto& s = std::get<TdessinDeuxPoints>(r->donnees);
        traceSegmentEchelonne(dc, s.p1.x, s.p1.y, s.p2.x, s.p2.y);
        break;
    }
    case dessinCercle: dessineCercle(dc, std::get<TdessinCercleEcran>(r->donnees).boite, rempli); break;
    case dessinCourbe: dessineCourbe(f, dc, *r, trait); break;
    case dessinRectangle: {
        const auto& s = std::get<TdessinDeuxPoints>(r->donnees);
        dessineRectangleObjet(dc, s.p1, s.p2, rempli);
        break;
    }
    case dessinPolygone: {
        const TdescripteurObjet& d = objetNumero(f, n);
        dessinePolygone(dc, std::get<TdessinPolygoneEcran>(r->donnees).sommets, f, trait, demiPlanFerme(d),
                        d.categorie == categorieDemiPlan, rempli);
        break;
    }
    case dessinArc: {
        const auto& a = std::get<TdessinArcEcran>(r->donnees);
        dessineArc(dc, a.boite, rempli, a.debut, a.fin);
        break;
    }
    case dessinAffichage: dessineAffichage(f, n, trait); break;
    case dessinRepere: dessineRepere(f, *r, trait, n == objetRoxy); break;
    case dessinDroiteGraduee: dessineDroiteGraduee(f, *r, trait); break;
    default: break;
    }
}

}  // namespace vr
