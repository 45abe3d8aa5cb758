#include "plane/model/moteur.h"

#include "base/tablepartagee.h"
#include "plane/model/catalogue.h"
#include "plane/model/expressionsstockees.h"
#include "plane/model/figures.h"
#include "plane/model/objets.h"
#include "plane/model/raisons.h"
#include "plane/model/styles.h"

namespace vr {

std::uint8_t lieuxEnPointsSepares = 1;

namespace {

constexpr std::uint16_t codeLieu = 37;
constexpr std::uint16_t codeTableValeurs = 127;
constexpr std::uint16_t codeTrace = 64;
constexpr std::uint16_t codeTraceALaDemande = 72;

constexpr TensembleObjets codesDependantsDeLaVue = TensembleObjets::de({23, 37, 55, 131, 154, 155, 156, 175, 177});

// The given objects of a prototype's sub-figure: their values come from the object the
// prototype makes, never from a computation of their own.
bool objetDonneDePrototype(std::uint16_t code) {
    return (code >= 230 && code <= 242) || code == codeDroiteDonnee || code == codeSegmentDonne;
}

bool invalide(const TfigureVarenda& f, int objet) { return f.objets[static_cast<std::size_t>(objet)].nonValide != 0; }

}  // namespace

bool dependDeLaVue(std::uint16_t code) { return codesDependantsDeLaVue.contient(code); }

bool evalueExpressionObjet(TfigureVarenda& figure, int objet, int k, int i, double& valeur) {
    valeur = valeurExpressionObjet(figure, objet, k, i);
    return objetNumero(figure, objet).nonValide == 0;
}

void fixeValiditeAntecedents(TfigureVarenda& f, int objet) {
    TdescripteurObjet& d = objetNumero(f, objet);
    const std::uint16_t code = d.codeConstruction;
    if (objetDonneDePrototype(code)) {
        d.nonValide = 1;
        return;
    }
    // A shared variable just received from another figure keeps the validity it came with.
    if (code == codeVariableReelleLibre && f.listeVariablesPartagees &&
        f.listeVariablesPartagees->objetsModifies.contient(static_cast<unsigned>(objet)))
        return;
    d.nonValide = 0;
    if (code == codeTrace || code == codeTraceALaDemande) return;

    // Every antecedent numbered below the object counts, however many there are (a command
    // object has up to 250). A table of values does not depend on the validity of the
    // objects it tabulates.
    TensembleObjets colonnes{};
    if (code == codeTableValeurs)
        for (int k = 0; k < d.nbAntecedentsObj; ++k) colonnes.ajoute(octetAntecedentNumero(f, d.premierAntecedent + k));
    bool nonValide = false;
    parcourtAntecedents(f, objet, [&](std::uint8_t a, int) {
        if (a < objet && !colonnes.contient(a) && invalide(f, a)) nonValide = true;
    });
    // A locus whose point is invalid at the pilot's current position is still sampled.
    if (nonValide && code == codeLieu && invalide(f, antecedent1(f, objet))) nonValide = false;
    if (nonValide) marqueNonValide(d, raisonAntecedentNonValide);
}

void calculeObjetSelonCode(TfigureVarenda& f, int objet) {
    fixeValiditeAntecedents(f, objet);
    TdescripteurObjet& d = objetNumero(f, objet);
    if (d.nonValide) return;
    const TligneCatalogue* ligne = ligneCatalogue(d.codeConstruction);
    if (ligne && ligne->calcul) marqueNonValide(d, ligne->calcul(f, static_cast<std::uint8_t>(objet)));
    // The piloting step of a free object follows the objects it is written with.
    if (!d.nonValide && objetLibre(d) && d.nbExpressionsObj > 0)
        valeurExpressionObjet(f, objet, d.nbExpressionsObj, d.nbReelsObj);
}

void recalculeObjet(TfigureVarenda& f, int objet) {
    const TdescripteurObjet& d = objetNumero(f, objet);
    // An object made by a prototype takes its values from the prototype's sub-figure, which
    // its own recomputation computes; here it follows the validity of its antecedents.
    if (d.numeroPrototype != 0)
        fixeValiditeAntecedents(f, objet);
    else
        calculeObjetSelonCode(f, objet);
    if (crochetsRendu.evalueCouleurVariable) crochetsRendu.evalueCouleurVariable(f, objet);
}

void recalculeCourbes(TfigureVarenda& f) {
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k)
        if (dependDeLaVue(f.objets[static_cast<std::size_t>(k)].codeConstruction)) recalculeObjet(f, k);
}

}  // namespace vr
