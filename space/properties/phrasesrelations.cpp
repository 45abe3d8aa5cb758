// The test sentences that compare objects through a relation of the driver: equality of two
// objects or values, order of two numbers, a point on a support, two lines, planes, circles or
// polygons, functions and sequences on an interval, an object equal to a given one. An
// expression given where an object is expected becomes a temporary real for the time of the
// test, deleted again without an undo step.
#include <string>

#include "base/chaines.h"
#include "base/gardes.h"
#include "base/nombres.h"
#include "base/resultatstest.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/model/creation.h"
#include "space/model/formules.h"
#include "space/model/suppression.h"
#include "space/properties/executiontest.h"
#include "space/properties/phrasestest.h"
#include "space/solids/peinture.h"
#include "space/text/noms.h"

namespace kr {

namespace {

constexpr std::size_t longueurDesignationCandidat = 10;
// The creation road of a figure text: an invalid result is made, not refused.
constexpr std::uint8_t origineTemporaire = 1;
constexpr std::uint8_t accesFormulesTest = 1;

std::string coupeTexteTest(std::string_view t) { return std::string(t.substr(0, std::min(t.size(), longueurMaxTexteTest))); }
std::string jointTest(std::string_view a, std::string_view b) { return std::string(a) + ";" + std::string(b); }

// Deletes the temporary objects of one test however it ends.
class TemporairesTest {
public:
    explicit TemporairesTest(TfigureKorimble& f) : f_(f), nombre_(f.nombreObjets) {}
    ~TemporairesTest() { supprimeObjetsTemporaires(f_, nombre_); }
    TemporairesTest(const TemporairesTest&) = delete;
    TemporairesTest& operator=(const TemporairesTest&) = delete;

private:
    TfigureKorimble& f_;
    int nombre_;
};

struct OperandeTest {
    std::string texte;
    TcategorieObjet categorie{};
};

// "Z" and the smallest number whose name designates nothing (nor, for an equality, in "vec(",
// ")").
std::string nomTemporaireEspace(const TfigureKorimble& f, bool vecteurAussi) {
    return base::nomTemporaireTest([&](const std::string& nom) {
        return numeroObjetDesigne(f, nom) == 0 && !(vecteurAussi && numeroObjetDesigne(f, "vec(" + nom + ")") != 0);
    });
}

// Replaces an expression operand by a temporary real object; false when none could be made.
bool prepareOperandeTest(TfigureKorimble& f, OperandeTest& o, bool egalite, bool formeVecteur) {
    o.categorie = genreObjetDesigne(f, o.texte);
    if (o.categorie != 0) return true;
    if (f.nombreObjets >= nombreMaxObjets) return false;
    // The creation reads its arguments by ";": a separator in the operand would name, and so
    // redefine, an object of the figure.
    if (o.texte.find(';') != std::string::npos) return false;
    std::string nom = nomTemporaireEspace(f, egalite);
    if (nom.empty()) return false;
    if (formeVecteur) nom = "vec(" + nom + ")";
    const int avant = f.nombreObjets;
    std::string cree;
    std::uint8_t invalide = 0, drapeau = 0;
    bool fait = false;
    {
        // A refused expression is the test's answer, not a failure to report.
        const base::ValeurPendant<bool> silence(signalementCreationActif, false);
        // A report not shown does not use up the one-shot suppression of the next one.
        const base::ValeurPendant<bool> uneFois(rapportErreurActif, rapportErreurActif);
        fait = creeObjetParPhrase(f, jointTest(o.texte, nom), origineTemporaire, codeCalculAlgebrique, cree, invalide,
                                  drapeau);
    }
    if (!fait || f.nombreObjets != avant + 1) return false;
    o.texte = nom;
    o.categorie = objet(f, f.nombreObjets).categorie;
    return true;
}

// Reads the tolerance argument k of a row with a tolerance; false after the refusal.
bool toleranceDeLigne(const TfigureKorimble& f, const TphraseAnalysee& a, const TligneTest& ligne, int k,
                      std::uint8_t& tolerance) {
    tolerance = 0;
    if (!ligne.tolerance) return true;
    if (lisToleranceTest(f, a.parametre(k), tolerance)) return true;
    refuseMotTest(a.parametre(k));
    return false;
}

std::uint8_t codeIndefini(int issue, std::uint8_t sinon) {
    switch (issue) {
        case issuePremierIndefini: return resultatPremierNonDefini;
        case issueSecondIndefini: return resultatSecondNonDefini;
        case issuePlageInutilisable: return resultatEchantillonnage;
        default: return sinon;
    }
}

// Equality, order and functions: the current figure, then in general unless the values form
// stops there. The direct test refutes (52) or finds an operand undefined; otherwise the formal
// test decides, its failure giving 53.
template <class Execute>
std::uint8_t iciPuisEnGeneral(Execute&& execute, bool valeursSeules, bool plageDecideEnGeneral) {
    const int ici = execute(true);
    if (ici == issueTestFausse) return resultatFaux;
    if (ici == issuePremierIndefini || ici == issueSecondIndefini) return codeIndefini(ici, resultatFaux);
    if (valeursSeules) return ici == issueTestVraie ? std::uint8_t{resultatVrai} : codeIndefini(ici, resultatFaux);
    if (ici != issueTestVraie && !plageDecideEnGeneral) return codeIndefini(ici, resultatFaux);
    const int general = execute(false);
    if (general == issueTestVraie) return resultatVrai;
    return codeIndefini(general, resultatVraiIciSeulement);
}

// Point on and two objects: the direct test, then the formal one for the general forms.
template <class Execute>
std::uint8_t appartenanceIciPuisEnGeneral(Execute&& execute, bool valeursSeules) {
    const int ici = execute(true);
    if (valeursSeules) {
        if (ici == issueTestVraie) return resultatVrai;
        return ici == issuePremierIndefini ? std::uint8_t{resultatNonDefini} : std::uint8_t{resultatFaux};
    }
    if (ici == issueTestFausse) return resultatFaux;
    if (execute(false) == issueTestVraie) return resultatVrai;
    return ici == issuePremierIndefini ? std::uint8_t{resultatNonDefini} : std::uint8_t{resultatVraiIciSeulement};
}

// The category an argument designates: 51 when none, 620 and 50 when not accepted.
template <class Accepte>
std::uint8_t verifieCategorieTest(const TfigureKorimble& f, const std::string& texte, Accepte&& accepte,
                                  TcategorieObjet& categorie) {
    categorie = genreObjetDesigne(f, texte);
    if (categorie == 0) return resultatSansObjet;
    return accepte(categorie) ? std::uint8_t{resultatVrai} : refuseMotTest(texte);
}

// The shared part of the equality and order tests.
std::uint8_t compareOperandes(TfigureKorimble& f, const TphraseAnalysee& a, const TligneTest& ligne, bool ordre) {
    std::uint8_t tolerance = 0;
    if (!ordre && !toleranceDeLigne(f, a, ligne, 3, tolerance)) return resultatNonReconnu;
    OperandeTest o[2] = {{coupeTexteTest(a.parametre(1))}, {coupeTexteTest(a.parametre(2))}};
    const bool formeVecteur =
        !ordre && (o[0].texte.find("vec") != std::string::npos || o[1].texte.find("vec") != std::string::npos);
    const TemporairesTest temporaires(f);
    for (OperandeTest& op : o)
        if (!prepareOperandeTest(f, op, !ordre, formeVecteur)) return resultatSansObjet;
    const std::string texte = jointTest(o[0].texte, o[1].texte);
    if (ordre) {
        if (o[0].categorie != categorieReel || o[1].categorie != categorieReel) return resultatPasDuGenre;
        return iciPuisEnGeneral(
            [&](bool direct) { return executeDemandeDeTestDOrdre(f, texte, relationReelsOrdonnes, direct); },
            ligne.valeurs, false);
    }
    if (o[0].categorie != o[1].categorie) return resultatFaux;
    // Curves, displays, commands, functions of several variables, nets: no equality relation,
    // which the driver would read as "does not hold".
    if (typeRelationEgalite(o[0].categorie) == 0) return refuseMotTest(a.parametre(1));
    return iciPuisEnGeneral(
        [&](bool direct) { return executeDemandeDeTest(f, texte, o[0].categorie, direct, tolerance); },
        ligne.valeurs, false);
}

std::string designationCandidatTest(const TfigureKorimble& f, int k) {
    const std::string d = designationObjet(f, k);
    return d.substr(0, std::min(d.size(), longueurDesignationCandidat));
}

// 2345 to 2348: the other objects of #1's category, each compared with #1.
std::uint8_t chercheParmiLesObjets(TfigureKorimble& f, const TphraseAnalysee& a, const TligneTest& ligne,
                                   bool enGeneral) {
    const std::string& p1 = a.parametre(1);
    const std::uint8_t o = objetNommeTest(f, p1);
    if (!o) return resultatSansObjet;
    const TcategorieObjet c = genreObjetDesigne(f, p1);
    if (typeRelationEgalite(c) == 0) return refuseMotTest(p1);
    const std::vector<std::uint8_t> candidats = listeObjetsDeCategorie(f, o, c);
    if (candidats.empty()) return resultatSansObjet;
    std::uint8_t tolerance = 0;
    if (!toleranceDeLigne(f, a, ligne, 2, tolerance)) return resultatNonReconnu;
    const std::string premier = coupeTexteTest(p1);
    bool egalIci = false;
    for (const std::uint8_t k : candidats) {
        const std::string texte = jointTest(premier, designationCandidatTest(f, k));
        if (!enGeneral) {
            if (executeDemandeDeTest(f, texte, c, true, tolerance) == issueTestVraie) return resultatVrai;
            continue;
        }
        if (executeDemandeDeTest(f, texte, c, false, tolerance) == issueTestVraie) return resultatVrai;
        if (executeDemandeDeTest(f, texte, c, true, tolerance) == issueTestVraie) egalIci = true;
    }
    return egalIci ? resultatVraiIciSeulement : resultatFaux;
}

}  // namespace

std::uint8_t testeEgalite(TfigureKorimble& f, const TphraseAnalysee& a, const TligneTest& ligne) {
    return compareOperandes(f, a, ligne, false);
}

std::uint8_t testeOrdre(TfigureKorimble& f, const TphraseAnalysee& a, const TligneTest& ligne) {
    return compareOperandes(f, a, ligne, true);
}

std::uint8_t testePointSur(TfigureKorimble& f, const TphraseAnalysee& a, const TligneTest& ligne) {
    TcategorieObjet c1 = 0, c2 = 0;
    if (const auto r = verifieCategorieTest(
            f, a.parametre(1), [](TcategorieObjet c) { return c == categoriePoint; }, c1))
        return r;
    auto support = [](TcategorieObjet c) {
        return (c >= categorieSegment && c <= categorieArc) || c == categorieSphere || c == categoriePlan;
    };
    if (const auto r = verifieCategorieTest(f, a.parametre(2), support, c2)) return r;
    std::uint8_t tolerance = 0;
    if (!toleranceDeLigne(f, a, ligne, 3, tolerance)) return resultatNonReconnu;
    const std::string texte = coupeTexteTest(jointTest(a.parametre(1), a.parametre(2)));
    return appartenanceIciPuisEnGeneral(
        [&](bool direct) { return executeDemandeDeTestDAppartenance(f, texte, c2, direct, tolerance); },
        ligne.valeurs);
}

std::uint8_t testeRelationDeuxObjets(TfigureKorimble& f, const TphraseAnalysee& a, const TligneTest& ligne) {
    TcategorieObjet c = 0;
    const TcategorieObjet attendues[2] = {ligne.categorie1, ligne.categorie2};
    for (int k = 0; k < 2; ++k) {
        const TcategorieObjet attendue = attendues[k];
        if (const auto r = verifieCategorieTest(
                f, a.parametre(k + 1), [attendue](TcategorieObjet g) { return g == attendue; }, c))
            return r;
    }
    std::uint8_t tolerance = 0;
    if (!toleranceDeLigne(f, a, ligne, 3, tolerance)) return resultatNonReconnu;
    const std::string texte = coupeTexteTest(jointTest(a.parametre(1), a.parametre(2)));
    return appartenanceIciPuisEnGeneral(
        [&](bool direct) { return executeDemandeDeTestDeDroites(f, texte, ligne.parametre, direct, tolerance); },
        ligne.valeurs);
}

std::uint8_t testeEgaliteFonctions(TfigureKorimble& f, const TphraseAnalysee& a, const TligneTest& ligne) {
    TcategorieObjet c = 0, c2 = 0;
    if (const auto r = verifieCategorieTest(
            f, a.parametre(1), [](TcategorieObjet g) { return g == categorieFonction || g == categorieSuite; }, c))
        return r;
    if (const auto r = verifieCategorieTest(f, a.parametre(2), [c](TcategorieObjet g) { return g == c; }, c2))
        return r;
    for (int k = 3; k <= 4; ++k) {
        std::uint16_t erreur = 0;
        double v = 0;
        valeurExpression(f, a.parametre(k), accesFormulesTest, erreur, v);
        if (erreur != 0) return refuseMotTest(a.parametre(k));
    }
    std::uint8_t tolerance = 0;
    if (!toleranceDeLigne(f, a, ligne, 5, tolerance)) return resultatNonReconnu;
    const std::string texte = coupeTexteTest(
        jointTest(jointTest(a.parametre(1), a.parametre(2)), jointTest(a.parametre(3), a.parametre(4))));
    return iciPuisEnGeneral([&](bool direct) { return executeDemandeDeTest(f, texte, c, direct, tolerance); },
                            ligne.valeurs, true);
}

std::uint8_t chercheObjetDeValeurEgale(TfigureKorimble& f, const TphraseAnalysee& a, const TligneTest& ligne) {
    return chercheParmiLesObjets(f, a, ligne, false);
}

std::uint8_t chercheObjetEgal(TfigureKorimble& f, const TphraseAnalysee& a, const TligneTest& ligne) {
    return chercheParmiLesObjets(f, a, ligne, true);
}

void supprimeObjetsTemporaires(TfigureKorimble& f, int nombreAvant) {
    const int faits = f.nombreObjets - nombreAvant;
    if (faits != 1 && faits != 2) return;
    TensembleObjets temporaires{};
    for (int k = nombreAvant + 1; k <= f.nombreObjets; ++k) temporaires.ajoute(static_cast<unsigned>(k));
    const std::uint8_t modifiee = f.figureModifiee;
    supprimeEnsembleSansSauvegarde(f, temporaires);
    f.figureModifiee = modifiee;
    prepareDessinComplet(f);
}

}  // namespace kr
