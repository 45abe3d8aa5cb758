#pragma once
// What the rest of the library reads of one object of a figure: its reals, antecedents and
// expressions, its direction, its name and designation, the objects it is built from; the
// search of an object by name; the points of curve buffers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plane/model/figure.h"

namespace vr {

constexpr std::size_t longueurMaxNom = 10;      // names are compared on this many characters
constexpr std::size_t longueurMaxDesignation = 80;

// Real k of the object: reels[first real + k - 1]; a range error outside the pool. Inline:
// the engine reads reals for every dependant at every mouse move.
inline double reelObjet(const TfigureVarenda& figure, int objet, int k) {
    return reelNumero(figure, objetNumero(figure, objet).premierReel + k - 1);
}
inline double reelObjet1(const TfigureVarenda& f, int o) { return reelObjet(f, o, 1); }
inline double reelObjet2(const TfigureVarenda& f, int o) { return reelObjet(f, o, 2); }
inline double reelObjet3(const TfigureVarenda& f, int o) { return reelObjet(f, o, 3); }
inline double reelObjet4(const TfigureVarenda& f, int o) { return reelObjet(f, o, 4); }
inline double reelObjet5(const TfigureVarenda& f, int o) { return reelObjet(f, o, 5); }
inline double reelObjet6(const TfigureVarenda& f, int o) { return reelObjet(f, o, 6); }
inline double reelObjet7(const TfigureVarenda& f, int o) { return reelObjet(f, o, 7); }
inline double reelObjet8(const TfigureVarenda& f, int o) { return reelObjet(f, o, 8); }
inline double reelObjet9(const TfigureVarenda& f, int o) { return reelObjet(f, o, 9); }
// Writes real k of the object.
inline void fixeReelObjet(TfigureVarenda& f, int objet, int k, double valeur) {
    reelNumero(f, objetNumero(f, objet).premierReel + k - 1) = valeur;
}

// Antecedent k of the object, 0 when it has fewer; a range error outside the pool.
inline std::uint8_t antecedentObjet(const TfigureVarenda& figure, int objet, int k) {
    const TdescripteurObjet& d = objetNumero(figure, objet);
    if (k < 1 || k > d.nbAntecedentsObj) return 0;
    return octetAntecedentNumero(figure, d.premierAntecedent + k - 1);
}
inline std::uint8_t antecedent1(const TfigureVarenda& f, int o) { return antecedentObjet(f, o, 1); }
inline std::uint8_t antecedent2(const TfigureVarenda& f, int o) { return antecedentObjet(f, o, 2); }
inline std::uint8_t antecedent3(const TfigureVarenda& f, int o) { return antecedentObjet(f, o, 3); }

// Index of the object's expression k in descripteursExpressions.
int expressionObjet(const TfigureVarenda& figure, int objet, int k);
inline int expressionObjet1(const TfigureVarenda& f, int o) { return expressionObjet(f, o, 1); }
inline int expressionObjet2(const TfigureVarenda& f, int o) { return expressionObjet(f, o, 2); }
inline int expressionObjet3(const TfigureVarenda& f, int o) { return expressionObjet(f, o, 3); }
inline int expressionObjet4(const TfigureVarenda& f, int o) { return expressionObjet(f, o, 4); }

// The first real of the object's unit of length, 1 without one.
double valeurUniteLongueur(const TfigureVarenda& figure, int objet);

// The vector tied to a (and b when not 0); unchanged outputs for an object with no direction.
void vecteurDirecteur(const TfigureVarenda& figure, int a, int b, double& dx, double& dy);
void extremitesObjet(const TfigureVarenda& figure, int a, int b, double& x1, double& y1, double& x2,
                     double& y2);
double longueurVecteur(const TfigureVarenda& figure, int a, int b);
// The vector divided by its norm; nul set, and the vector left undivided, below 1e-10.
void vecteurDirecteurUnitaire(const TfigureVarenda& figure, int a, int b, double& dx, double& dy,
                              bool& nul);

// Names, at most 80 characters; empty for object 0 and past nbObjets.
std::string nomObjet(const TfigureVarenda& figure, int objet);
std::string texteAffichageObjet(const TfigureVarenda& figure, int objet);
// The same two as views into the names text, for the screen records remade at every step; the
// name's view is empty for an object named by two points, whose name is made (nomObjet).
std::string_view vueTexteAffichageObjet(const TfigureVarenda& figure, int objet);
std::string_view vueNomPropreObjet(const TfigureVarenda& figure, int objet);
std::string designationObjet(const TfigureVarenda& figure, int objet);
std::string nomObjetAvecDelimiteurs(const TfigureVarenda& figure, int objet);
// The highest-numbered object of the category named by the text (cut to 10); 0 when none.
std::uint8_t chercheObjetDeCategorie(const TfigureVarenda& figure, std::string_view texte,
                                     TcategorieObjet categorie);
// The object a text designates ("AB", "[AB]", "vec(u)" ...); 0 when none.
std::uint8_t numeroObjetDesigne(const TfigureVarenda& figure, std::string_view texte);

bool aucunRepereUtilisateur(const TfigureVarenda& figure);
bool aucuneUniteUtilisateur(const TfigureVarenda& figure);

// Calls visite(o, k) for every object o the object is built from directly, with repetitions
// and zeros: its unit and its antecedent bytes (k = 0), then the operands of its expression k.
template <class Visite>
void parcourtAntecedents(const TfigureVarenda& figure, int objet, Visite&& visite) {
    const TdescripteurObjet& d = objetNumero(figure, objet);
    visite(d.uniteObjet, 0);
    for (int i = 0; i < d.nbAntecedentsObj; ++i) visite(octetAntecedentNumero(figure, d.premierAntecedent + i), 0);
    for (int e = 0; e < d.nbExpressionsObj; ++e) {
        const TdescripteurExpression& x = expressionNumero(figure, d.premiereExpression + e);
        if (x.nbOperandes < 2) continue;
        // Code image: byte 2 the operand count, the operands from byte 4.
        const int n = octetOperandeNumero(figure, x.premierOperande + 1);
        for (int j = 0; j < n && 4 + j <= x.nbOperandes; ++j)
            visite(octetOperandeNumero(figure, x.premierOperande + 3 + j), e + 1);
    }
}

// The objects the object is built from directly: its unit, antecedents and the operands of its
// expressions; never object 0.
TensembleObjets ensembleAntecedents(const TfigureVarenda& figure, int objet);
// Those numbered below the object, in increasing order, every one of them.
std::vector<std::uint8_t> listeAntecedents(const TfigureVarenda& figure, int objet);
// True for every object: the trace list of the rendering relies on it.
bool objetMobile(const TfigureVarenda& figure, int objet);

// Curve points in window pixels, with eighths of a pixel.
void fixeSommetEcran(TsommetEcran& sommet, bool debutDeTrait, double x, double y);
double xSommetEcran(const TsommetEcran& sommet);
double ySommetEcran(const TsommetEcran& sommet);
bool sommetDebutDeTrait(const TsommetEcran& sommet);

}  // namespace vr
