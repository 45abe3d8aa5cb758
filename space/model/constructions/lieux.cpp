/*
 * Runs one or two pilots over their range, recomputes what each move affects and records where the
 * traced point lands. Sets of object numbers are built first, crossing what depends on a pilot
 * with what the point depends on, so that a step recomputes just the objects in between, in
 * increasing number. With one pilot, Lieu turns the positions into curve points and cuts the curve
 * at jumps; with two, a double loop fills the object's mesh. The figure's own objects are moved,
 * so the pilots' parameters are saved first and put back before the sweep flag returns to 0.
 */
#include "space/model/constructions/lieux.h"

#include <cmath>
#include <numbers>

#include "space/foundation/objets.h"
#include "space/foundation/styles.h"
#include "space/model/constructions/courbes.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/constructions/maillages.h"
#include "space/model/constructions/polygones.h"
#include "space/model/moteur.h"
#include "space/model/raisons.h"
#include "space/model/stockage.h"

namespace kr {

namespace {

using Figure = TfigureKorimble;
using Liste = std::array<std::uint8_t, 256>;

constexpr double toleranceEntierLieu = 1e-6;

// A pilot on a circle is driven by an angle, so its step is stretched to a full turn: with 5
// points the step 0.25 becomes pi / 2 and the last parameter is 2 pi.
double pasPilote(const Figure& f, int pilote, double pas) {
    return objetNumero(f, pilote).codeConstruction == codePointSurCercle ? pas * 2 * std::numbers::pi : pas;
}

bool dansLesBornesLieu(const Figure& f, const Tvecteur3& p) {
    return !horsDesBornes(f, p.x) && !horsDesBornes(f, p.y) && !horsDesBornes(f, p.z);
}

// The objects from `bas` to `point` that depend on `pilote` (the pilot included).
TensembleObjets dependantsDe(const Figure& f, int pilote, int point) {
    TensembleObjets d{};
    d.ajoute(static_cast<unsigned>(pilote));
    // One upward pass is enough because antecedents are taken to have lower numbers than the
    // objects built on them.
    for (int n = pilote + 1; n <= point; ++n)
        if (!(ensembleAntecedents(f, n) & d).estVide()) d.ajoute(static_cast<unsigned>(n));
    return d;
}

// `a`, holding the point and what it depends on down to `haut` + 1, extended down to `bas`.
void etendAntecedents(const Figure& f, TensembleObjets& a, int haut, int bas) {
    // Going down lets antecedents just added be visited in their turn, so one pass follows whole
    // chains. Numbers under `bas` may enter the set but are not followed; a later call can go on
    // from there.
    for (int n = haut; n >= bas && n >= 1; --n)
        if (a.contient(static_cast<unsigned>(n))) a |= ensembleAntecedents(f, n);
}

int listeCroissante(const TensembleObjets& s, int de, int a, std::uint8_t* liste) {
    int nombre = 0;
    for (int n = de; n <= a; ++n)
        if (s.contient(static_cast<unsigned>(n))) liste[nombre++] = static_cast<std::uint8_t>(n);
    return nombre;
}

bool nombreEntier(double n, int min, int max, int& entier) {
    const double r = std::round(n);
    // The negated comparison also refuses a NaN. 4.9999995 gives 5, 4.99 is refused, and entier is
    // unchanged on refusal.
    if (!(std::fabs(n - r) <= toleranceEntierLieu) || r < min || r > max) return false;
    entier = static_cast<int>(r);
    return true;
}

// One sweep of a one-pilot locus, its points stored in the object's run.
class Lieu {
public:
    // The first point and the capacity of the run are read once, so the run must stay in place
    // during the sweep; the figure and the array behind `liste` must outlive this object.
    Lieu(Figure& f, int objet, int point, int pilote, std::span<const std::uint8_t> liste)
        : f_(f), point_(point), pilote_(pilote), liste_(liste),
          premier_(objetNumero(f, objet).premierPointCourbe), capacite_(objetNumero(f, objet).nbPointsCourbe) {}

    int stockes() const { return stockes_; }

    void balaie(int n, double pas, bool separes, bool pilotEntier) {
        pas_ = pas;
        // Each parameter comes from its index, so rounding errors do not pile up.
        for (int t = 0; t < n; ++t) pasLieu(t * pas, separes, pilotEntier);
    }

private:
    bool place(double parametre, Tvecteur3& p) {
        return placePiloteLieu(f_, pilote_, point_, liste_, parametre, p.x, p.y, p.z);
    }

    void pasLieu(double parametre, bool separes, bool piloteEntier) {
        Tvecteur3 m;
        if (!place(parametre, m)) {
            // An undefined position breaks the curve: the next valid one finds no previous point
            // and opens a new piece.
            etat_ = 0;
            return;
        }
        if (separes) {
            // Separate points skip the direction tests, and state 0 stores them without a piece
            // mark.
            etat_ = 0;
        } else if (etat_ == 0) {
            etat_ = 1;
        } else if (piloteEntier) {
            // An integer pilot's points are joined without the half-step test, which would put the
            // pilot between two of its samples.
            etat_ = 2;
        } else if (etat_ == 1) {
            // After the first point of a piece there is no direction to compare with yet, so the
            // midpoint alone decides.
            verifieMilieuLieu(parametre, m);
        } else {
            Tvecteur3 d = m - precedent_;
            if (!unitaire(d)) {
                // The same point again: it is not stored and the next one is tested afresh.
                etat_ = 1;
                return;
            }
            // A slight turn is accepted at once; a sharper one costs one more placement of all the
            // moved objects.
            if (!directionsProches(d.x, d.y, d.z, direction_.x, direction_.y, direction_.z))
                verifieMilieuLieu(parametre, m);
            direction_ = d;
        }
        stockePointLieu(m);
    }

    // A sharp turn within one step: the position half a step back tells a bend from a jump.
    void verifieMilieuLieu(double parametre, const Tvecteur3& m) {
        Tvecteur3 milieu;
        // This moves the pilot back, but m is already a copy and the next step places everything
        // anew. Between 0.2 and 0.3 the position at 0.25 is tried: the curve goes on if the chords
        // before and after it have close directions.
        if (place(parametre - pas_ / 2, milieu)) {
            Tvecteur3 d1 = milieu - precedent_, d2 = m - milieu;
            if (unitaire(d1) && unitaire(d2) && directionsProches(d1.x, d1.y, d1.z, d2.x, d2.y, d2.z)) {
                etat_ = 2;
                direction_ = d2;
                return;
            }
        }
        // With an undefined midpoint, a null chord or two distinct directions, m will be stored as
        // the start of a new piece.
        etat_ = 1;
    }

    void stockePointLieu(const Tvecteur3& m) {
        // Once the run is full, further points are dropped and the count stays at the capacity.
        if (stockes_ >= capacite_) return;
        TpointCourbe& c = pointCourbeNumero(f_, premier_ + stockes_);
        // The piece mark is read from etat_, so the state must be settled before this call.
        c.nouveauMorceau = etat_ == 1 ? 1 : 0;
        c.x = coordonneeEntiere(f_, m.x);
        c.y = coordonneeEntiere(f_, m.y);
        c.z = coordonneeEntiere(f_, m.z);
        ++stockes_;
        // The position is kept as computed, not as converted for storage, so that the next
        // direction is taken from the exact values.
        precedent_ = m;
    }

    Figure& f_;
    int point_, pilote_;
    std::span<const std::uint8_t> liste_;
    long premier_;
    int capacite_;
    int stockes_ = 0;
    // 0 no previous point, 1 the previous one starts a piece, 2 it continues one along direction_.
    int etat_ = 0;
    double pas_ = 0;
    Tvecteur3 precedent_, direction_;
};

void lieu(Figure& f, std::uint8_t objet) { calculeLieu(f, objet); }
void lieuDeuxPilotes(Figure& f, std::uint8_t objet) { calculeLieuDeuxPilotes(f, objet); }

constexpr TenregistrementCalcul tableLieux[] = {
    {codeLieu, lieu},
    {codeLieuDeuxPilotes, lieuDeuxPilotes},
};

}  // namespace

void objetsMusParPilote(const Figure& f, int pilote, int point, Liste& liste, int& nombre, bool& independant) {
    nombre = 0;
    const TensembleObjets d = dependantsDe(f, pilote, point);
    independant = !d.contient(static_cast<unsigned>(point));
    if (independant) return;
    TensembleObjets a{};
    a.ajoute(static_cast<unsigned>(point));
    etendAntecedents(f, a, point, pilote + 1);
    // The pilot itself is left out of this list, since placePiloteLieu recomputes it first.
    nombre = listeCroissante(a & d, pilote + 1, point, liste.data());
}

bool placePiloteLieu(Figure& f, int pilote, int point, std::span<const std::uint8_t> liste, double parametre,
                     double& x, double& y, double& z) {
    // The list must be in increasing number so that each object finds its antecedents up to date.
    // It is gone through entirely before the tests, so the objects stand at the parameter even
    // when the result is false and x, y, z are unchanged.
    fixeReel(f, pilote, 4, parametre);
    calculeObjetSelonCode(f, pilote);
    for (const std::uint8_t n : liste) recalculeObjet(f, n);
    if (objetInvalide(f, point)) return false;
    const Tvecteur3 p = pointObjet(f, point);
    if (!dansLesBornesLieu(f, p)) return false;
    x = p.x, y = p.y, z = p.z;
    return true;
}

void calculeLieu(Figure& f, int objet) {
    // An object that is not drawn costs no sweep: its stored points and its count stay as they
    // were.
    if (!objetDessine(objetNumero(f, objet).style)) return;
    const int point = antecedent(f, objet, 1), pilote = antecedent(f, objet, 2);
    Liste liste{};
    int nombre = 0;
    bool independant = false;
    if (objetInvalide(f, pilote)) return marqueInvalide(f, objet, raisonPiloteNonValide);
    objetsMusParPilote(f, pilote, point, liste, nombre, independant);
    if (independant) return marqueInvalide(f, objet, raisonLieuIndependant);
    double n = 0;
    if (!evalueExpressionDansReel(f, objet, 1, 1, n)) return;
    int points = 0;
    // The floor test is stricter than the tolerance: 5 passes, 4.9999995 does not. The minimum of
    // 2 keeps the divisor points - 1 from being null.
    if (!nombreEntier(n, 2, nombreMaxPointsLieu, points) || n != std::floor(n))
        return marqueInvalide(f, objet, raisonNombrePointsDemande);

    const bool separes = pointsNonLies(objetNumero(f, objet).style) && pointsNonLiesPermis != 0;
    const bool piloteEntier = objetNumero(f, pilote).codeConstruction == codeEntierDansIntervalle;
    const double pas = pasPilote(f, pilote, 1.0 / (points - 1));
    const double sauve = reelObjet(f, pilote, 4);
    const std::span<const std::uint8_t> mus(liste.data(), static_cast<std::size_t>(nombre));

    balayageLieu(f) = 1;
    Lieu l(f, objet, point, pilote, mus);
    l.balaie(points, pas, separes, piloteEntier);
    double x = 0, y = 0, z = 0;
    // The same placement serves to restore the pilot and its dependants, with the flag still at 1;
    // the result and the coordinates are not used.
    placePiloteLieu(f, pilote, point, mus, sauve, x, y, z);
    balayageLieu(f) = 0;

    if (l.stockes() == 0) marqueInvalide(f, objet, raisonCourbeSansPoint);
    fixeReel(f, objet, 2, l.stockes());
}

void calculeLieuDeuxPilotes(Figure& f, int objet) {
    TdescripteurObjet& d = objetNumero(f, objet);
    Tmaillage* m = f.maillages && d.rangementObjet >= 1 && d.rangementObjet <= capaciteMaillages
                       ? f.maillages->maillages[d.rangementObjet - 1u]
                       : nullptr;
    if (!m || m->type != typeMaillageLieu) return marqueInvalide(f, objet, raisonNonPrecisee);
    m->permute = 0;
    int p1 = antecedent(f, objet, 1), p2 = antecedent(f, objet, 2);
    const int point = antecedent(f, objet, 3);
    m->pilote1 = static_cast<std::uint8_t>(p1);
    m->pilote2 = static_cast<std::uint8_t>(p2);
    if (objetInvalide(f, p1) || objetInvalide(f, p2)) return marqueInvalide(f, objet, raisonPiloteNonValide);
    double v1 = 0, v2 = 0;
    if (!evalueExpressionDansReel(f, objet, 1, 1, v1) || !evalueExpressionDansReel(f, objet, 2, 2, v2)) return;
    int n1 = 0, n2 = 0;
    // Here the tolerance is the only rule, so 19.9999999 counts as 20. A size of 1 is allowed and
    // holds its pilot at parameter 0.
    if (!nombreEntier(v1, 1, nombreMaxPointsMaillage, n1) || !nombreEntier(v2, 1, nombreMaxPointsMaillage, n2))
        return marqueInvalide(f, objet, raisonNombrePointsDemande);
    // The outer loop runs on the lower-numbered pilot.
    if (p2 < p1) {
        // The sizes follow their pilots, and permute records the exchange. The higher-numbered
        // pilot may depend on the lower one, so it has to be the inner one.
        std::swap(p1, p2);
        std::swap(n1, n2);
        m->permute = 1;
    }
    // The product fits an int, each factor being at most 10000. 100 by 100 is accepted; 200 by 60
    // and 1 by 1 are refused.
    if (n1 * n2 > nombreMaxPointsMaillage || n1 * n2 == 1) return marqueInvalide(f, objet, raisonNombrePointsDemande);
    m->n1 = n1;
    m->n2 = n2;
    m->uneLigne = n1 == 1 || n2 == 1;
    m->pointTrace = static_cast<std::uint8_t>(point);

    // What the point depends on down to pilot 2, then down to pilot 1.
    TensembleObjets a{};
    a.ajoute(static_cast<unsigned>(point));
    etendAntecedents(f, a, point, p2 + 1);
    if (!a.contient(static_cast<unsigned>(p2))) return marqueInvalide(f, objet, raisonLieuIndependant);
    const TensembleObjets mus2 = dependantsDe(f, p2, point) & a;
    etendAntecedents(f, a, p2, p1 + 1);
    if (!a.contient(static_cast<unsigned>(p1))) return marqueInvalide(f, objet, raisonLieuIndependant);
    // Objects moved by both pilots stay in the second set alone, since the inner loop recomputes
    // them anyway. With pilots 5 and 8, 6 built on 5, 9 on 8 and the point 10 on 6 and 9, mus2 is
    // {8, 9, 10} and mus1 is {5, 6}.
    const TensembleObjets mus1 = (dependantsDe(f, p1, point) & a) - mus2;
    m->dependancesPoint = a;
    m->bougesParPilote1 = mus1;
    m->bougesParPilote2 = mus2;
    // Unlike the list of objetsMusParPilote, these two include their pilot, so recomputing a list
    // covers the pilot too.
    m->nombreARecalculer1 = static_cast<std::uint8_t>(listeCroissante(mus1, p1, point, m->aRecalculer1.data()));
    m->nombreARecalculer2 = static_cast<std::uint8_t>(listeCroissante(mus2, p2, point, m->aRecalculer2.data()));
    m->pilote1 = static_cast<std::uint8_t>(p1);
    m->pilote2 = static_cast<std::uint8_t>(p2);

    // A size of 1 takes a step of 1 to avoid dividing by zero; the index stays at 0, so the step
    // has no effect.
    m->pas1 = pasPilote(f, p1, n1 == 1 ? 1.0 : 1.0 / (n1 - 1));
    m->pas2 = pasPilote(f, p2, n2 == 1 ? 1.0 : 1.0 / (n2 - 1));
    m->parametre1 = reelObjet(f, p1, 4);
    m->parametre2 = reelObjet(f, p2, 4);
    m->reelPilote1 = static_cast<std::uint16_t>(objetNumero(f, p1).premierReel + 3);
    m->reelPilote2 = static_cast<std::uint16_t>(objetNumero(f, p2).premierReel + 3);
    const std::uint16_t reelPoint = objetNumero(f, point).premierReel;
    m->reelsPoint = {reelPoint, static_cast<std::uint16_t>(reelPoint + 1), static_cast<std::uint16_t>(reelPoint + 2)};

    const auto recalcule = [&f](const std::array<std::uint8_t, 250>& liste, int nombre) {
        for (int k = 0; k < nombre; ++k) recalculeObjet(f, liste[static_cast<std::size_t>(k)]);
    };
    balayageLieu(f) = 1;
    std::uint32_t k = 1;
    // The second pilot varies fastest: position (i, j) has number i * n2 + j + 1, so with n2 = 4,
    // i = 1 and j = 2 give 7.
    for (int i = 0; i < n1; ++i) {
        fixeReel(f, p1, 4, i * m->pas1);
        recalcule(m->aRecalculer1, m->nombreARecalculer1);
        for (int j = 0; j < n2; ++j) {
            fixeReel(f, p2, 4, j * m->pas2);
            recalcule(m->aRecalculer2, m->nombreARecalculer2);
            const Tvecteur3 p = pointObjet(f, point);
            const bool indefini = objetInvalide(f, point) || !dansLesBornesLieu(f, p);
            m->indefini[k - 1] = indefini ? 1 : 0;
            // An undefined position leaves the old coordinates in its cells, so indefini must be
            // read before them.
            if (!indefini) {
                m->x[k - 1] = static_cast<float>(p.x);
                m->y[k - 1] = static_cast<float>(p.y);
                m->z[k - 1] = static_cast<float>(p.z);
            }
            ++k;
        }
    }
    // Both parameters go back before anything is recomputed, then list 1 before list 2, whose
    // objects may depend on those of the first.
    fixeReel(f, p1, 4, m->parametre1);
    fixeReel(f, p2, 4, m->parametre2);
    recalcule(m->aRecalculer1, m->nombreARecalculer1);
    recalcule(m->aRecalculer2, m->nombreARecalculer2);
    balayageLieu(f) = 0;
    // k ends one past the last number: a 3 by 4 grid leaves 13.
    m->compteurPoints = k;
}

std::span<const TenregistrementCalcul> calculsLieux() { return tableLieux; }

void enregistreCalculsLieux() {
    enregistreCalculs(calculsLieux());
    enregistreCalculs(calculsMaillages());
    enregistreCalculs(calculsPolygones());
}

}  // namespace kr
