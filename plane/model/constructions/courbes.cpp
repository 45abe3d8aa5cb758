#include "plane/model/constructions/courbes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "plane/model/constructions/geometrie.h"
#include "plane/model/expressionsstockees.h"
#include "plane/model/formules.h"
#include "plane/model/fonctions.h"
#include "plane/model/raisons.h"
#include "plane/model/styles.h"

namespace vr {

namespace {

using namespace geometrie;
using Figure = TfigureVarenda;


constexpr double coteSuite = 0.95;   // a step turning less goes on with the stroke
constexpr double coteCassure = 0.1;  // one turning more (about 84 degrees) breaks it
constexpr int dernierIndiceSuite = 30000;

// The stored points of one object: positions in the window through the frame, the mark of a
// stroke's start, never more than the object's run holds.
class Traceur {
public:
    Traceur(Figure& f, int repere, int objet)
        : f_(f), r_(geometrie::repere(f, repere)), premier_(objetNumero(f, objet).premierPoint),
          capacite_(objetNumero(f, objet).nbPointsObj) {}

    bool plein() const { return nombre_ >= capacite_; }
    int nombre() const { return nombre_; }

    void stocke(Vecteur p, bool debutDeTrait) {
        if (plein()) return;
        const double s = f_.pixelsParUnite;
        const double x = (r_.o.x + p.x * r_.i.x + p.y * r_.j.x) * s + f_.origineEcranX;
        const double y = f_.origineEcranY - (r_.o.y + p.x * r_.i.y + p.y * r_.j.y) * s;
        fixeSommetEcran(sommetNumero(f_, premier_ + nombre_), debutDeTrait || nombre_ == 0, x, y);
        ++nombre_;
    }

private:
    Figure& f_;
    Repere r_;
    int premier_;
    int capacite_;
    int nombre_ = 0;
};

// The joining rule over n samples a + k pas: evalue(t, P) gives the point of parameter t, false
// where there is none. Each point of a sequence is a stroke of its own.
template <class Evalue>
void echantillonne(Traceur& traceur, Evalue&& evalue, double a, double pas, int n, bool pointsSepares) {
    // 0 no previous point, 1 the previous one starts a stroke, 2 inside a stroke going along d.
    int etat = 0;
    Vecteur precedent{0, 0}, d{0, 0};
    double tPrecedent = 0;
    for (int k = 0; k < n && !traceur.plein(); ++k) {
        const double t = k * pas + a;
        Vecteur p{0, 0};
        if (!evalue(t, p)) {
            etat = 0;
            continue;
        }
        if (etat == 0 || pointsSepares) {
            etat = 1;
        } else {
            bool milieu = etat == 1;
            if (etat == 2) {
                Vecteur corde = p - precedent;
                const bool normee = unitaire(corde);
                const double produit = scalaire(corde, d);
                d = corde;
                if (!normee || produit > coteSuite) etat = 2;
                else if (produit < coteCassure) etat = 1;
                else milieu = true;
            }
            if (milieu) {
                Vecteur m{0, 0};
                if (!evalue((t + tPrecedent) / 2, m)) {
                    etat = 1;
                } else {
                    Vecteur u1 = m - precedent, u2 = p - m;
                    const bool n1 = unitaire(u1), n2 = unitaire(u2);
                    if (!n1 || !n2 || scalaire(u1, u2) > coteSuite) {
                        etat = 2;
                        d = u2;
                    } else {
                        etat = 1;
                    }
                }
            }
        }
        traceur.stocke(p, etat == 1);
        precedent = p;
        tPrecedent = t;
    }
}

std::uint16_t termine(Figure& f, int objet, const Traceur& traceur) {
    fixeReelObjet(f, objet, 2, traceur.nombre());
    return traceur.nombre() == 0 ? raisonCourbeSansPoint : 0;
}

bool nombrePointsCorrect(double n) { return n >= 2 && n <= nombreMaxPointsCourbe && n == std::floor(n); }

// The interval [a, b] of the object's reals 3 and 4 in increasing order.
void bornes(const Figure& f, int objet, double& a, double& b) {
    a = reelObjet3(f, objet);
    b = reelObjet4(f, objet);
    if (a > b) std::swap(a, b);
}

// Within the window's X range in the frame (its reals 7 and 8); false when nothing is left.
bool dansFenetre(const Figure& f, int repere, double& a, double& b) {
    a = std::max(a, reelObjet7(f, repere));
    b = std::min(b, reelObjet8(f, repere));
    return a <= b;
}

// One loaded formula of the curve, run with its parameter.
struct Formule {
    const Figure& f;
    std::unique_ptr<TexpressionCompilee> x;

    bool valeur(double t, double& v) {
        x->registres[x->registreParametre] = t;
        evalueExpressionCompilee(f, *x);
        v = x->registres[registreResultat];
        return x->erreurExecution == 0 && std::isfinite(v);
    }
};

Formule charge(const Figure& f, int objet, int k, int reel) {
    const TdescripteurObjet& d = objetNumero(f, objet);
    return {f, chargeExpressionStockee(f, objet, expressionObjet(f, objet, k), d.premierReel + reel - 1)};
}

}  // namespace

namespace {

// The sampler of a curve given by its formulas: X(t), Y(t); Y = f(X) within the window's X
// range; rho(t).
enum class Forme { parametree, graphe, polaire };

template <Forme forme>
std::uint16_t calculeCourbe(Figure& f, int repere, int c) {
    const double n = reelObjet1(f, c);
    if (!nombrePointsCorrect(n)) return raisonNombrePointsCourbe;
    double a = 0, b = 0;
    bornes(f, c, a, b);
    if (forme == Forme::graphe && !dansFenetre(f, repere, a, b)) return raisonGrapheHorsFenetre;
    if (b - a < toleranceNormeNulle) return raisonBornes;
    const int points = static_cast<int>(n);

    Traceur traceur(f, repere, c);
    Formule premiere = charge(f, c, 4, 5);
    if constexpr (forme == Forme::parametree) {
        Formule seconde = charge(f, c, 5, 6);
        echantillonne(traceur, [&](double t, Vecteur& p) { return premiere.valeur(t, p.x) && seconde.valeur(t, p.y); },
                      a, (b - a) / (points - 1), points, false);
    } else if constexpr (forme == Forme::graphe) {
        echantillonne(traceur, [&](double t, Vecteur& p) {
            p.x = t;
            return premiere.valeur(t, p.y);
        }, a, (b - a) / (points - 1), points, false);
    } else {
        echantillonne(traceur, [&](double t, Vecteur& p) {
            double rho = 0;
            if (!premiere.valeur(t, rho)) return false;
            p = {rho * std::cos(t), rho * std::sin(t)};
            return true;
        }, a, (b - a) / (points - 1), points, false);
    }
    return termine(f, c, traceur);
}

// The bounds and the number of points (but for a sequence's graph) from their formulas. False
// leaves the curve as it is: hidden, it keeps its points until it is shown again; else the
// reason is set.
bool prepare(Figure& f, std::uint8_t o, bool nombre, std::uint16_t& raison) {
    raison = 0;
    if (!objetDessine(objetNumero(f, o).styleObjet)) return false;
    double x = 0;
    if ((nombre && !formule(f, o, 3, 1, x)) || !formule(f, o, 2, 4, x) || !formule(f, o, 1, 3, x)) {
        raison = raisonCalculImpossible;
        return false;
    }
    return true;
}

template <Forme forme>
std::uint16_t courbeFormule(Figure& f, std::uint8_t o) {
    std::uint16_t raison = 0;
    if (!prepare(f, o, true, raison)) return raison;
    return calculeCourbe<forme>(f, antecedent(f, o, 1), o);
}

}  // namespace

std::uint16_t calculeGrapheFonction(Figure& f, int repere, int g, bool suite) {
    const int fonction = antecedentObjet(f, g, 2);
    double n = 0;
    if (!suite) {
        n = reelObjet1(f, g);
        if (!nombrePointsCorrect(n)) return raisonNombrePointsCourbe;
    }
    double a = 0, b = 0;
    bornes(f, g, a, b);
    if (!dansFenetre(f, repere, a, b)) return raisonGrapheHorsFenetre;
    double pas = 0;
    int points = 0;
    if (suite) {
        a = std::max(a, 0.0);
        b = std::min(b, static_cast<double>(dernierIndiceSuite));
        if (a > b) return raisonBornes;
        const double premier = std::ceil(a);
        double dernier = std::floor(b);
        if (dernier < premier) return raisonBornes;
        dernier = std::min(dernier, premier + nombreMaxPointsCourbe - 1);
        a = premier;
        pas = 1;
        points = static_cast<int>(dernier - premier) + 1;
    } else {
        if (b - a < toleranceNormeNulle) return raisonBornes;
        points = static_cast<int>(n);
        pas = (b - a) / (points - 1);
    }

    Traceur traceur(f, repere, g);
    echantillonne(traceur, [&](double x, Vecteur& p) {
        bool erreur = false;
        if (suite) x = std::nearbyint(x);
        p.x = x;
        valeurFonctionObjet(f, fonction, erreur, p.y, x, 0, 0);
        return !erreur && std::isfinite(p.y);
    }, a, pas, points, suite);
    return termine(f, g, traceur);
}

std::uint16_t calculeGrapheParValeurs(Figure& f, int repere, int g) {
    const Tfonction* fonction = fonctionObjet(f, antecedentObjet(f, g, 2));
    if (!fonction || fonction->nbPoints == 0) return raisonCourbeSansPoint;
    const Tfonction& v = *fonction;
    const int n = v.nbPoints;
    double a = 0, b = 0;
    bornes(f, g, a, b);
    a = std::max(a, v.xMin);
    b = std::min(b, v.xMax);
    if (!dansFenetre(f, repere, a, b)) return raisonGrapheHorsFenetre;
    if (b - a < toleranceNormeNulle) return raisonBornes;
    // Its own points from the first at or after a to the last at or before b.
    int i = 0;
    while (i < n && v.abscisses[static_cast<std::size_t>(i)] < a) ++i;
    int j = n - 1;
    while (j >= 0 && v.abscisses[static_cast<std::size_t>(j)] > b) --j;

    const bool joint = v.interpolee != 0;
    Traceur traceur(f, repere, g);
    auto stocke = [&](double x, double y) { traceur.stocke({x, y}, !joint); };
    auto bout = [&](double x) {
        bool erreur = false;
        double y = 0;
        valeurFonctionParValeurs(v, erreur, y, x);
        if (!erreur) stocke(x, y);
    };
    if (joint && (i >= n || a + 1e-6 < v.abscisses[static_cast<std::size_t>(i)])) bout(a);
    for (int k = i; k <= j; ++k) stocke(v.abscisses[static_cast<std::size_t>(k)], v.ordonnees[static_cast<std::size_t>(k)]);
    if (joint && (j < 0 || b - 1e-6 > v.abscisses[static_cast<std::size_t>(j)])) bout(b);
    return termine(f, g, traceur);
}

namespace constructions {

std::uint16_t courbeParametree(Figure& f, std::uint8_t o) { return courbeFormule<Forme::parametree>(f, o); }
std::uint16_t grapheFormule(Figure& f, std::uint8_t o) { return courbeFormule<Forme::graphe>(f, o); }
std::uint16_t courbePolaire(Figure& f, std::uint8_t o) { return courbeFormule<Forme::polaire>(f, o); }

std::uint16_t grapheFonction(Figure& f, std::uint8_t o) {
    std::uint16_t raison = 0;
    if (!prepare(f, o, true, raison)) return raison;
    const int repere = antecedent(f, o, 1);
    if (objetNumero(f, antecedent(f, o, 2)).codeConstruction == codeFonctionParValeurs)
        return calculeGrapheParValeurs(f, repere, o);
    return calculeGrapheFonction(f, repere, o, false);
}

std::uint16_t grapheSuite(Figure& f, std::uint8_t o) {
    std::uint16_t raison = 0;
    if (!prepare(f, o, false, raison)) return raison;
    return calculeGrapheFonction(f, antecedent(f, o, 1), o, true);
}

}  // namespace constructions

}  // namespace vr
