/*
 * Answers the test sentences on equality, order, membership, parallel or orthogonal lines and
 * variability with a result code. A table ties each sentence number to a handler, whose template
 * flags select a test on current values only and a tolerance parameter. Relation handlers check
 * the categories, join the operands with ";" and call the front-ends; the plain forms also test in
 * general position, which separates true from true only here. In equality and order tests an
 * expression operand becomes a temporary object, deleted before the answer reaches the caller.
 */
#include "plane/properties/phrasesrelations.h"

#include <array>
#include <string>

#include "base/gardes.h"
#include "base/nombres.h"
#include "plane/model/catalogue.h"
#include "plane/model/creation.h"
#include "plane/model/demande.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/suppression.h"
#include "plane/properties/executiontest.h"
#include "plane/properties/variabilite.h"
#include "plane/text/groupes.h"

namespace vr {

namespace {
constexpr std::size_t longueurNom = 10;

std::string coupe80(std::string_view t) { return std::string(t.substr(0, std::min(t.size(), longueurMaxTexteTest))); }
std::string joint(std::string_view a, std::string_view b) { return std::string(a) + ";" + std::string(b); }

// Deletes the temporary objects of one test, however it ends, and leaves the modified flag as
// the test found it.
class Temporaires {
public:
    // The object count is taken at construction, so this must be built before the first temporary
    // is made: the destructor treats what lies above that count as temporary.
    explicit Temporaires(TfigureVarenda& f) : f_(f), nombre_(f.nbObjets) {}
    ~Temporaires() { supprimeObjetsTemporaires(f_, nombre_); }
    Temporaires(const Temporaires&) = delete;
    Temporaires& operator=(const Temporaires&) = delete;

private:
    TfigureVarenda& f_;
    int nombre_;
};

// Two operands of an equality or order test, an expression replaced by a temporary object.
struct Operande {
    // Starts as the text received and, for an expression, ends as the name of its temporary
    // object. The category stays 0 until the text designates something.
    std::string texte;
    TcategorieObjet categorie{};
};

// "Z" and the first number whose name is free: designating nothing, nor (for an equality)
// as a vector designation.
std::string nomTemporaire(const TfigureVarenda& f, bool vecteurAussi) {
    // A name is free when it resolves to no object. For an equality its vector form must be free
    // too, since prepareOperande may wrap the name in "vec(...)". An empty result means that no
    // name was found.
    return base::nomTemporaireTest([&](const std::string& nom) {
        return numeroObjetDesigne(f, nom) == 0 && !(vecteurAussi && numeroObjetDesigne(f, "vec(" + nom + ")") != 0);
    });
}

// Makes the temporary object of an expression operand; false when none could be made.
bool prepareOperande(TfigureVarenda& f, Operande& o, bool egalite, bool modeVecteur) {
    o.categorie = genreObjetDesigne(f, o.texte);
    // The operand already designates an object: its text is used as it stands and nothing is
    // created.
    if (o.categorie != 0) return true;
    // At this object count there is no room left for a temporary.
    if (f.nbObjets == nombreObjetsSansTemporaire) return false;
    // The creation reads its arguments by ";": a separator in the operand would name, and so
    // redefine, an object of the figure.
    if (o.texte.find(';') != std::string::npos) return false;
    std::string nom = nomTemporaire(f, egalite);
    if (nom.empty()) return false;
    // The wrapped name makes the creation produce a vector: the operand "vec(u)+vec(v)" is created
    // under a name such as "vec(Z1)".
    if (modeVecteur) nom = "vec(" + nom + ")";
    std::uint8_t drapeau = 0, invalide = 0;
    std::string cree;
    // The count before the creation is what later proves that exactly one object was added.
    const int nombre = f.nbObjets;
    bool fait = false;
    {
        // A refused expression is the test's answer, not a failure to report.
        const base::ValeurPendant<bool> silence(signalementCreationActif, false);
        fait = creeObjetParPhrase(f, joint(o.texte, nom), origineTexte, drapeau, invalide, cree, codeCalculAlgebrique);
    }
    // Exactly one new object is required, because the category is then read from the last object
    // of the figure. If the count differs, the operand is refused and the caller's Temporaires
    // does the deletion.
    if (!fait || f.nbObjets != nombre + 1) return false;
    o.texte = cree.empty() ? nom : cree;
    o.categorie = f.objets[f.nbObjets].categorie;
    return true;
}

std::uint8_t lisTolerance(const TfigureVarenda& f, const std::string& texte, std::uint8_t& tolerance) {
    // resultatVrai stands for success here. On failure refuseParametre receives the offending
    // text, while the handlers return resultatNonReconnu whatever code it gave.
    return lisToleranceTest(f, texte, tolerance) ? std::uint8_t{resultatVrai} : refuseParametre(texte);
}

std::string designationCandidat(const TfigureVarenda& f, int objet) {
    // Builds the text by which the front-ends will find the candidate again. A vector u becomes
    // "vec(u)"; an object whose catalogue row has the delimiters "(" and ")" turns from d into
    // "(d)"; without a row or delimiters the bare name is used.
    const std::string nom = nomObjet(f, objet).substr(0, longueurNom);
    const TdescripteurObjet& d = objetNumero(f, objet);
    if (d.categorie == categorieVecteur) return "vec(" + nom + ")";
    const TligneCatalogue* l = ligneCatalogue(d.codeConstruction);
    if (!l || !l->delimiteurs) return nom;
    return l->delimiteurs[0] + nom + l->delimiteurs[1];
}

// 2304..2307: an object of the figure equal to #1.
template <bool valeurs, bool avecTolerance>
std::uint8_t testeObjetEgal(TfigureVarenda& f, const TphraseAnalysee& a, std::uint8_t) {
    const std::string& p1 = a.parametre(1);
    const std::uint8_t o = objetNommeTest(f, p1);
    if (!o) return resultatSansObjet;
    const TcategorieObjet c = genreObjetDesigne(f, p1);
    // A category without an equality relation is refused before the search, since
    // executeDemandeDeTest would answer false for each candidate.
    if (genreEgalitePourCategorie(c) == 0) return refuseParametre(p1);
    const std::vector<std::uint8_t> candidats = listeAutresObjetsDeGenre(f, o, c);
    // The absence of candidates is answered before the tolerance is read, so a bad tolerance goes
    // unreported in that case.
    if (candidats.empty()) return resultatSansObjet;
    std::uint8_t tolerance = 0;
    if (avecTolerance && lisTolerance(f, a.parametre(2), tolerance) != resultatVrai) return resultatNonReconnu;
    bool egalIci = false;
    for (const std::uint8_t k : candidats) {
        const std::string texte = joint(p1, designationCandidat(f, k));
        if (valeurs) {
            if (executeDemandeDeTest(f, texte, c, tolerance, modeFigureActuelle) == issueVraie) return resultatVrai;
            continue;
        }
        // General truth ends the search at once. Equality on the current figure is only
        // remembered, because a later candidate may still be equal in general; with three
        // candidates of which the first is equal here only and the third in general, the answer is
        // resultatVrai.
        if (executeDemandeDeTest(f, texte, c, tolerance, modeEnGeneral) == issueVraie) return resultatVrai;
        if (executeDemandeDeTest(f, texte, c, tolerance, modeFigureActuelle) == issueVraie) egalIci = true;
    }
    return egalIci ? resultatVraiIciSeulement : resultatFaux;
}

std::uint8_t issueDefinie(int issue, std::uint8_t sinon) {
    // Translates only the two undefined outcomes; the caller chooses what every other outcome
    // means.
    switch (issue) {
        case issuePremierNonDefini: return resultatPremierNonDefini;
        case issueSecondNonDefini: return resultatSecondNonDefini;
        default: return sinon;
    }
}

// Steps 4 and 5 of the equality and order tests: the current figure, then in general.
template <class Execute>
std::uint8_t egaliteIciPuisEnGeneral(Execute&& execute, bool valeursSeules) {
    const int ici = execute(modeFigureActuelle);
    if (ici == issueFausse) return resultatFaux;
    if (ici == issuePremierNonDefini || ici == issueSecondNonDefini) return issueDefinie(ici, resultatFaux);
    if (ici == issueVraie && valeursSeules) return resultatVrai;
    const int general = execute(modeEnGeneral);
    if (general == issueFausse) return resultatVraiIciSeulement;
    // The false outcome has been dealt with above, so what is not undefined counts as true in
    // general.
    return issueDefinie(general, resultatVrai);
}

// Parameters 1 and 2 are the operands and 3 the tolerance, read only in the forms that have one.
// The tolerance is checked before any temporary object is made.
template <bool valeurs, bool avecTolerance>
std::uint8_t testeEgalite(TfigureVarenda& f, const TphraseAnalysee& a, std::uint8_t) {
    std::uint8_t tolerance = 0;
    if (avecTolerance && lisTolerance(f, a.parametre(3), tolerance) != resultatVrai) return resultatNonReconnu;
    return testeEgaliteObjets(f, a.parametre(1), a.parametre(2), valeurs, tolerance);
}

// The order sentences have no tolerance parameter; the flag only tells whether current values
// suffice.
template <bool valeurs>
std::uint8_t testeInferieur(TfigureVarenda& f, const TphraseAnalysee& a, std::uint8_t) {
    return testeOrdre(f, a.parametre(1), a.parametre(2), valeurs);
}

// 2284..2287, 2313..2320: functions, or sequences, whatever the sentence says.
template <bool valeurs, bool avecTolerance>
std::uint8_t testeFonctionsEgales(TfigureVarenda& f, const TphraseAnalysee& a, std::uint8_t) {
    // The first parameter fixes the category and the second must share it: a function against a
    // sequence is refused on parameter 2.
    const TcategorieObjet c = genreObjetDesigne(f, a.parametre(1));
    if (c == 0) return resultatSansObjet;
    if (c != categorieFonction && c != categorieSuite) return refuseParametre(a.parametre(1));
    const TcategorieObjet c2 = genreObjetDesigne(f, a.parametre(2));
    if (c2 == 0) return resultatSansObjet;
    if (c2 != c) return refuseParametre(a.parametre(2));
    // The bounds are evaluated only to refuse an expression in error, and the values are dropped.
    // The request carries their text, which the argument analysis resolves again.
    for (int k = 3; k <= 4; ++k) {
        std::uint16_t erreur = 0;
        double v = 0;
        valeurExpression(f, a.parametre(k), origineTexte, erreur, v);
        if (erreur != 0) return refuseParametre(a.parametre(k));
    }
    std::uint8_t tolerance = 0;
    if (avecTolerance && lisTolerance(f, a.parametre(5), tolerance) != resultatVrai) return resultatNonReconnu;
    // Gives "f;g;0;5" for the bounds 0 and 5. For functions the front-end appends the number of
    // sample points.
    const std::string texte = joint(joint(a.parametre(1), a.parametre(2)), joint(a.parametre(3), a.parametre(4)));
    const int ici = executeDemandeDeTest(f, texte, c, tolerance, modeFigureActuelle);
    // On current values the sampling outcome has its own answer, so that unusable bounds are not
    // mistaken for unequal functions.
    if (valeurs) {
        if (ici == issueVraie) return resultatVrai;
        if (ici == issueEchantillonnage) return resultatEchantillonnage;
        return issueDefinie(ici, resultatFaux);
    }
    // A sampling outcome is not settled here; it goes on to the general test, which reports it
    // below.
    if (ici == issueFausse) return resultatFaux;
    if (ici == issuePremierNonDefini || ici == issueSecondNonDefini) return issueDefinie(ici, resultatFaux);
    const int general = executeDemandeDeTest(f, texte, c, tolerance, modeEnGeneral);
    if (general == issueVraie) return resultatVrai;
    if (general == issueEchantillonnage) return resultatEchantillonnage;
    // Reached when the general test is false or undefined. A false one means that the moves broke
    // an equality seen on the current figure.
    return issueDefinie(general, resultatVraiIciSeulement);
}

// The point-on and line tests: the current figure, then, for the plain forms, in general.
template <bool valeurs, class Execute>
std::uint8_t ouiIciPuisEnGeneral(Execute&& execute) {
    // Unlike the equality tests, an undefined current figure does not end the plain form: the
    // general test still runs and its truth wins. Only when that fails does undefined here give
    // resultatNonDefini rather than resultatVraiIciSeulement.
    const int ici = execute(modeFigureActuelle);
    if (valeurs) {
        if (ici == issueVraie) return resultatVrai;
        return ici == issuePremierNonDefini ? std::uint8_t{resultatNonDefini} : std::uint8_t{resultatFaux};
    }
    if (ici == issueFausse) return resultatFaux;
    if (execute(modeEnGeneral) == issueVraie) return resultatVrai;
    return ici == issuePremierNonDefini ? std::uint8_t{resultatNonDefini} : std::uint8_t{resultatVraiIciSeulement};
}

// The category a parameter designates: 51 when none, 604 when not one of those accepted.
template <class Accepte>
std::uint8_t verifieCategorie(const TfigureVarenda& f, const std::string& texte, Accepte&& accepte,
                              TcategorieObjet& categorie) {
    // The category is also handed back, since testePointSur needs it to choose the relation.
    categorie = genreObjetDesigne(f, texte);
    if (categorie == 0) return resultatSansObjet;
    return accepte(categorie) ? std::uint8_t{resultatVrai} : refuseParametre(texte);
}

template <bool valeurs, bool avecTolerance>
std::uint8_t testePointSur(TfigureVarenda& f, const TphraseAnalysee& a, std::uint8_t) {
    TcategorieObjet c1 = 0, c2 = 0;
    // A non-zero code is returned at once as a refusal, so these checks rely on resultatVrai being
    // 0. The point is checked before the support, and the first refusal is the one reported.
    if (const auto r = verifieCategorie(f, a.parametre(1), [](TcategorieObjet c) { return c == categoriePoint; }, c1))
        return r;
    // The range test needs the categories from segment to arc to stay contiguous. The front-end
    // has a case for segment, line, half-line, circle and arc, and answers false for anything
    // else.
    auto support = [](TcategorieObjet c) { return c >= categorieSegment && c <= categorieArc; };
    if (const auto r = verifieCategorie(f, a.parametre(2), support, c2)) return r;
    std::uint8_t tolerance = 0;
    if (avecTolerance && lisTolerance(f, a.parametre(3), tolerance) != resultatVrai) return resultatNonReconnu;
    const std::string texte = joint(a.parametre(1), a.parametre(2));
    return ouiIciPuisEnGeneral<valeurs>(
        [&](std::uint8_t mode) { return executeDemandeDeTestDAppartenance(f, texte, c2, tolerance, mode); });
}

// One handler serves parallel and orthogonal lines: the table passes the relation kind as the last
// argument, and it goes unchanged to the front-end.
template <bool valeurs, bool avecTolerance>
std::uint8_t testeDroites(TfigureVarenda& f, const TphraseAnalysee& a, std::uint8_t relation) {
    auto droite = [](TcategorieObjet c) { return c == categorieDroite; };
    TcategorieObjet c = 0;
    for (int k = 1; k <= 2; ++k)
        if (const auto r = verifieCategorie(f, a.parametre(k), droite, c)) return r;
    // The tolerance is read after both lines are accepted, so a wrong category is reported first.
    std::uint8_t tolerance = 0;
    if (avecTolerance && lisTolerance(f, a.parametre(3), tolerance) != resultatVrai) return resultatNonReconnu;
    const std::string texte = joint(a.parametre(1), a.parametre(2));
    return ouiIciPuisEnGeneral<valeurs>(
        [&](std::uint8_t mode) { return executeDemandeDeTestDeDroites(f, texte, relation, tolerance, mode); });
}

// The table's last column selects the question put to testeVariabilite, whose 0 is the positive
// answer.
std::uint8_t testeVariable(TfigureVarenda& f, const TphraseAnalysee& a, std::uint8_t quoi) {
    if (!objetNommeTest(f, a.parametre(1))) return resultatSansObjet;
    return testeVariabilite(f, a.parametre(1), quoi) == 0 ? resultatVrai : resultatPasVariable;
}

// Each row holds the sentence number, its handler and the value passed as the handler's last
// parameter, 0 where that is ignored. Groups of four run in the same order: values with tolerance,
// values, plain with tolerance, plain. Thus 2296 to 2299 are the four forms of parallelism.
// Swapping two rows' flags would make a handler read a tolerance that its sentence does not have,
// or miss one.
constexpr TphraseTest lignes[] = {
    {2284, testeFonctionsEgales<true, true>, 0},
    {2285, testeFonctionsEgales<true, false>, 0},
    {2286, testeFonctionsEgales<false, true>, 0},
    {2287, testeFonctionsEgales<false, false>, 0},
    {2288, testeEgalite<true, true>, 0},
    {2289, testeEgalite<true, false>, 0},
    {2290, testeEgalite<false, true>, 0},
    {2291, testeEgalite<false, false>, 0},
    {2292, testePointSur<true, true>, 0},
    {2293, testePointSur<true, false>, 0},
    {2294, testePointSur<false, true>, 0},
    {2295, testePointSur<false, false>, 0},
    {2296, testeDroites<true, true>, relationParallelisme},
    {2297, testeDroites<true, false>, relationParallelisme},
    {2298, testeDroites<false, true>, relationParallelisme},
    {2299, testeDroites<false, false>, relationParallelisme},
    {2300, testeDroites<true, true>, relationOrthogonalite},
    {2301, testeDroites<true, false>, relationOrthogonalite},
    {2302, testeDroites<false, true>, relationOrthogonalite},
    {2303, testeDroites<false, false>, relationOrthogonalite},
    {2304, testeObjetEgal<true, true>, 0},
    {2305, testeObjetEgal<true, false>, 0},
    {2306, testeObjetEgal<false, true>, 0},
    {2307, testeObjetEgal<false, false>, 0},
    {2313, testeFonctionsEgales<true, true>, 0},
    {2314, testeFonctionsEgales<true, false>, 0},
    {2315, testeFonctionsEgales<false, true>, 0},
    {2316, testeFonctionsEgales<false, false>, 0},
    {2317, testeFonctionsEgales<true, true>, 0},
    {2318, testeFonctionsEgales<true, false>, 0},
    {2319, testeFonctionsEgales<false, true>, 0},
    {2320, testeFonctionsEgales<false, false>, 0},
    {2323, testeEgalite<true, true>, 0},
    {2324, testeEgalite<true, false>, 0},
    {2325, testeEgalite<false, true>, 0},
    {2326, testeEgalite<false, false>, 0},
    {2330, testeInferieur<true>, 0},
    {2331, testeInferieur<false>, 0},
    {2332, testePointSur<true, true>, 0},
    {2333, testePointSur<true, false>, 0},
    {2334, testePointSur<false, true>, 0},
    {2335, testePointSur<false, false>, 0},
    {2336, testeDroites<true, true>, relationParallelisme},
    {2337, testeDroites<true, false>, relationParallelisme},
    {2338, testeDroites<false, true>, relationParallelisme},
    {2339, testeDroites<false, false>, relationParallelisme},
    {2340, testeDroites<true, true>, relationOrthogonalite},
    {2341, testeDroites<true, false>, relationOrthogonalite},
    {2342, testeDroites<false, true>, relationOrthogonalite},
    {2343, testeDroites<false, false>, relationOrthogonalite},
    {2344, testeVariable, variabiliteAntecedents},
    {2345, testeVariable, variabiliteValeur},
};

// The shared part of the equality and order tests: the temporary objects, the categories and
// the two evaluations. Order: both operands must be real numbers.
std::uint8_t compare(TfigureVarenda& f, std::string_view premier, std::string_view second, bool valeursSeules,
                     std::uint8_t tolerance, bool ordre) {
    Operande o[2] = {{coupe80(premier)}, {coupe80(second)}};
    // One operand that mentions "vec" is enough to make both be treated as vectors, so that an
    // expression on the other side is created as a vector too. An order compares reals and never
    // does this.
    const bool modeVecteur = !ordre && (o[0].texte.find("vec") != std::string::npos ||
                                        o[1].texte.find("vec") != std::string::npos);
    // Declared before the loop so that a temporary made for the first operand is deleted even when
    // the second fails. It also lives until the evaluations in the return statements are over, as
    // these still need the objects.
    const Temporaires temporaires(f);
    for (Operande& op : o)
        if (!prepareOperande(f, op, !ordre, modeVecteur)) return resultatSansObjet;
    // Built after the preparation, when each operand is a designation: "a+b" and "c" may give
    // "Z1;c".
    const std::string texte = joint(o[0].texte, o[1].texte);
    if (ordre) {
        // Checked after the preparation because an expression has no category until its temporary
        // object exists.
        if (o[0].categorie != categorieReel || o[1].categorie != categorieReel) return resultatPasDuGenre;
        return egaliteIciPuisEnGeneral(
            [&](std::uint8_t mode) { return executeDemandeDeTestDOrdre(f, texte, relationOrdre, mode); }, valeursSeules);
    }
    // Objects of different categories are simply not equal: this is an answer, not a refused
    // parameter.
    if (o[0].categorie != o[1].categorie) return resultatFaux;
    // Curves, displays, box frames, commands, functions of several variables: no equality.
    if (genreEgalitePourCategorie(o[0].categorie) == 0) return refuseParametre(premier);
    // Both categories are equal at this point, so that of the first operand chooses the relation.
    return egaliteIciPuisEnGeneral(
        [&](std::uint8_t mode) { return executeDemandeDeTest(f, texte, o[0].categorie, tolerance, mode); },
        valeursSeules);
}

}  // namespace

std::uint8_t testeEgaliteObjets(TfigureVarenda& f, std::string_view premier, std::string_view second,
                                bool valeursSeules, std::uint8_t tolerance) {
    return compare(f, premier, second, valeursSeules, tolerance, false);
}

std::uint8_t testeOrdre(TfigureVarenda& f, std::string_view premier, std::string_view second, bool valeursSeules) {
    return compare(f, premier, second, valeursSeules, 0, true);
}

std::vector<std::uint8_t> listeAutresObjetsDeGenre(const TfigureVarenda& f, int objet, TcategorieObjet categorie) {
    std::vector<std::uint8_t> liste;
    // Object numbers start at 1, and the predefined objects take part as well. The given object is
    // left out, otherwise it would be found equal to itself.
    for (int k = 1; k <= f.nbObjets; ++k)
        if (k != objet && f.objets[static_cast<std::size_t>(k)].categorie == categorie)
            liste.push_back(static_cast<std::uint8_t>(k));
    return liste;
}

void supprimeObjetsTemporaires(TfigureVarenda& f, int nombreAvant) {
    const int faits = f.nbObjets - nombreAvant;
    // A comparison has two operands and makes at most one object for each. With no new object
    // there is nothing to delete, and any other difference is left alone rather than taken for
    // temporaries.
    if (faits != 1 && faits != 2) return;
    TensembleObjets temporaires{};
    for (int k = nombreAvant + 1; k <= f.nbObjets; ++k) temporaires.ajoute(static_cast<unsigned>(k));
    // Read just before the deletion and written back after it, so that removing temporaries does
    // not mark the figure as modified.
    const std::uint8_t modifiee = f.figureModifiee;
    supprimeEnsembleSansSauvegarde(f, temporaires);
    f.figureModifiee = modifiee;
    // Done after the deletion so that the drawing is rebuilt without the temporaries; the hook may
    // be unset.
    if (crochetsRendu.reconstruitDessinFigure) crochetsRendu.reconstruitDessinFigure(f);
}

// The span refers to the static table, so it stays valid for the whole run and the caller frees
// nothing.
std::span<const TphraseTest> lignesPhrasesRelations() { return lignes; }

}  // namespace vr
