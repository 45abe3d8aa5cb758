#include "space/model/moteur.h"

#include "space/foundation/catalogue.h"
#include "space/model/expressionsstockees.h"
#include "space/model/formules.h"

namespace kr {

std::uint8_t pointsNonLiesPermis = 1;
TcalculParPrototype calculParPrototype = nullptr;

void initialiseMoteur() {
    pointsNonLiesPermis = 1;
    rapportErreurActif = true;
}

void marqueInvalide(TfigureKorimble& f, int objet, std::uint16_t raison) {
    TdescripteurObjet& d = objetNumero(f, objet);
    d.objetInvalide = 1;
    if (raison != 0) d.raisonInvalidite = raison;
}

bool evalueExpressionDansReel(TfigureKorimble& f, int objet, int k, int j, double& valeur) {
    valeur = valeurExpressionObjet(f, objet, k, j);
    return objetNumero(f, objet).objetInvalide == 0;
}

void fixeReel(TfigureKorimble& f, int objet, int k, double valeur) {
    const TdescripteurObjet& d = objetNumero(f, objet);
    reelNumero(f, d.premierReel + k - 1L) = valeur;
}

void fixeCoordonnees(TfigureKorimble& f, int objet, double x, double y, double z) {
    fixeReel(f, objet, 1, x);
    fixeReel(f, objet, 2, y);
    fixeReel(f, objet, 3, z);
}

namespace {

// Given objects of a prototype's sub-figure stand for what the made object names: they are
// valid only while the prototype fills them in. The functions a prototype makes (243-245) and
// its dummy variable (246) are not among them.
bool objetDonneDePrototype(std::uint16_t code) {
    return (code >= codePointDonne && code <= codeFonctionTroisVariablesDonnee) || code >= codeDroiteDonnee;
}

bool codeDeLieu(std::uint16_t code) { return code == codeLieu || code == codeLieuDeuxPilotes; }

}  // namespace

void fixeValiditeAntecedents(TfigureKorimble& f, int objet) {
    TdescripteurObjet& d = objetNumero(f, objet);
    d.objetInvalide = 0;
    const std::uint16_t code = d.codeConstruction;
    if (objetDonneDePrototype(code)) {
        d.objetInvalide = 1;
        return;
    }
    // A table of values tabulates its columns whatever their validity: its columns are exactly
    // its own antecedent bytes, never the objects its formulas name past them.
    TensembleObjets colonnes{};
    if (code == codeTableauValeurs)
        for (int k = 1; k <= d.nbAntecedents; ++k) colonnes.ajoute(antecedentObjet(f, objet, k));
    // The antecedent list read in place (its unit, its bytes, the objects its formulas name):
    // a drag step runs this for every dependant, so no set of the list is built.
    const auto invalideDansListe = [&](int a) {
        return a > 0 && a < objet && !colonnes.contient(static_cast<unsigned>(a)) && objetInvalide(f, a);
    };
    bool invalide = invalideDansListe(d.objetUnite);
    for (int k = 0; k < d.nbAntecedents && !invalide; ++k)
        invalide = invalideDansListe(antecedentNumero(f, d.premierAntecedent + k));
    for (int e = 0; e < d.nbExpressions && !invalide; ++e) {
        const TdescripteurExpression& x = expressionNumero(f, d.premiereExpression + e);
        if (x.nbOperandes == 0) continue;
        // The second operand byte counts the object numbers that follow from the fourth.
        const int nombre = operandeNumero(f, x.premierOperande + 1L);
        for (int i = 0; i < nombre && !invalide; ++i)
            invalide = invalideDansListe(operandeNumero(f, x.premierOperande + 3L + i));
    }
    // A locus whose traced point is invalid at the pilot's position is still swept; so is one
    // with two pilots whose traced point, or failing that whose second antecedent, is invalid.
    if (invalide && code == codeLieu && objetInvalide(f, antecedent(f, objet, 1))) invalide = false;
    if (invalide && code == codeLieuDeuxPilotes &&
        (objetInvalide(f, antecedent(f, objet, 1)) || objetInvalide(f, antecedent(f, objet, 2))))
        invalide = false;
    if (invalide) marqueInvalide(f, objet, raisonAntecedentNonValide);
}

void calculeObjetSelonCode(TfigureKorimble& f, int objet) {
    fixeValiditeAntecedents(f, objet);
    TdescripteurObjet& d = objetNumero(f, objet);
    if (d.objetInvalide) return;
    if (const TcalculConstruction calcul = calculConstruction(d.codeConstruction))
        calcul(f, static_cast<std::uint8_t>(objet));
    if (d.objetInvalide) return;
    // The piloting reference of a free object follows the objects its formula names.
    if (objetLibre(d) && d.nbExpressions > 0 && d.nbReels > 0) {
        double valeur = 0;
        evalueExpressionDansReel(f, objet, d.nbExpressions, d.nbReels, valeur);
    }
}

void recalculeObjet(TfigureKorimble& f, int objet) {
    TdescripteurObjet& d = objetNumero(f, objet);
    if (d.prototypeObjet != 0) {
        if (calculParPrototype) calculParPrototype(f, static_cast<std::uint8_t>(objet));
        return;
    }
    if (codeDeLieu(d.codeConstruction)) {
        fixeValiditeAntecedents(f, objet);
        if (d.objetInvalide) return;
        if (const TcalculConstruction calcul = calculConstruction(d.codeConstruction))
            calcul(f, static_cast<std::uint8_t>(objet));
        return;
    }
    calculeObjetSelonCode(f, objet);
}

void recalculeCourbes(TfigureKorimble& f) {
    for (int n = nombreObjetsPredefinis + 1; n <= f.nombreObjets; ++n) {
        const std::uint16_t code = objetNumero(f, n).codeConstruction;
        if (code == codeCourbeParametree || code == codeLieu || code == codeGrapheFormule) recalculeObjet(f, n);
    }
}

}  // namespace kr
