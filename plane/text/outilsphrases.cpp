/*
 * Gives sentence handlers their shared steps: numeric arguments are read as plain numbers or
 * formulas, and a failure is both stored in the sentence and displayed at once, so callers of
 * valeur and entierDansIntervalle need only stop on false.
 */
#include "plane/text/outilsphrases.h"

#include <cmath>
#include <string>

#include "base/formules.h"
#include "plane/model/figures.h"
#include "plane/model/fonctionsobjets.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"

namespace vr {

void echoue(TphraseAnalysee& a, std::uint16_t erreur) {
    a.erreur = erreur;
    afficheErreur(erreur);
}

bool echec(TphraseAnalysee& a, std::uint16_t erreur) {
    // Codes up to 516 do not stop the sentence; they are neither stored nor shown.
    if (erreur <= dernierCodeNonBloquant) return false;
    echoue(a, erreur);
    return true;
}

std::string nom10(std::string_view texte) { return std::string(texte.substr(0, longueurMaxNom)); }

void redessine(TfigureVarenda& f, const TphraseAnalysee& a) {
    if (a.redessiner && crochetsRendu.reconstruitDessinFigure) crochetsRendu.reconstruitDessinFigure(f);
}

void metAJourMenus(TfigureVarenda& f) {
    if (crochetsRendu.metAJourEtatMenus) crochetsRendu.metAJourEtatMenus(f);
}

bool valeur(const TfigureVarenda& f, TphraseAnalysee& a, const std::string& texte, double& v) {
    // A value too long for the formula reader does not stop the read of the objects after it.
    std::string lue = texte;
    if (base::valeurLigneLongue(lue, v)) return true;
    std::uint16_t e = 0;
    valeurExpression(f, lue, a.niveauAcces, e, v);
    // Stricter than echec: any code but 0 refuses the value.
    if (e == 0) return true;
    echoue(a, e);
    return false;
}

// Infinity equals its own floor, hence the first test.
bool entier(double v) { return std::isfinite(v) && std::floor(v) == v; }

bool entierDansIntervalle(const TfigureVarenda& f, TphraseAnalysee& a, const std::string& texte, double bas,
                          double haut, double& v) {
    if (!valeur(f, a, texte, v)) return false;
    if (entier(v) && v >= bas && v <= haut) return true;
    // Set before echoue, which shows the message at once. With bounds 1 and 10, 3.5 and 11 both
    // end here.
    nomErreur1.affecte(texte);
    echoue(a, erreurValeurIncorrecte);
    return false;
}

}  // namespace vr
