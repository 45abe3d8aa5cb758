// The names of a figure's objects after a creation or a rename, and the rename itself.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/model/creation.h"
#include "space/model/crochets.h"
#include "space/model/descripteurobjet.h"
#include "space/model/formules.h"

namespace kr {

namespace {

// Bounds the whole stored region, which is the name, a space and the display text together, so its
// length also fits the one-byte longueurNom.
constexpr std::size_t longueurMaxRegionNom = 80;


// Both name slots are written at each call, so a message that needs one name does not keep the
// second name of an earlier error.
void echec(std::uint16_t& erreur, std::uint16_t numero, std::string_view un, std::string_view deux = {}) {
    erreur = numero;
    nomErreur1.affecte(un);
    nomErreur2.affecte(deux);
}

bool nommeParDeuxPoints(const TfigureKorimble& f, int n) {
    return codeNommeParDeuxPoints(objetNumero(f, n).codeConstruction);
}

// The first character of the object's k-th stored formula, 0 when it has none.
char premierCaractere(const TfigureKorimble& f, int n, int k) {
    const TdescripteurObjet& d = objetNumero(f, n);
    // k counts from 1, and asking for a formula the object does not have is allowed and gives 0.
    if (k > d.nbExpressions) return 0;
    const TdescripteurExpression& x = expressionNumero(f, expressionObjet(f, n, k));
    // debutTexte counts from 1 in the shared formula text, so 0 and any start past the end are
    // turned away before the index is lowered by one.
    if (x.longueurTexte == 0 || x.debutTexte < 1 || x.debutTexte > f.texteExpressions.size()) return 0;
    return f.texteExpressions[x.debutTexte - 1u];
}

// The letters an object's formulas read as variables; none for most objects.
std::string lettresReservees(const TfigureKorimble& f, int n, std::uint16_t& erreur) {
    const TdescripteurObjet& d = objetNumero(f, n);
    switch (d.codeConstruction) {
        case codeCourbeParametree: {
            // Formulas 1-3 are the interval and the count, 4-6 the coordinates headed by the
            // parameter.
            const char t = premierCaractere(f, n, 4);
            // The curve already reads X, Y and Z, so a parameter with one of these letters would
            // have two meanings; a parameter t gives the set "XYZt".
            if (t == 'X' || t == 'Y' || t == 'Z') {
                echec(erreur, erreurNomDeuxSens, std::string(1, t), designationObjet(f, n));
                return {};
            }
            return std::string("XYZ") + t;
        }
        case codeFonctionUneVariable: return std::string(1, premierCaractere(f, n, 1));
        case codePlanEquation: return "XYZ";
        case codeFonctionDeuxVariables:
        case codeFonctionTroisVariables: {
            const TdescripteurExpression& x = expressionNumero(f, expressionObjet(f, n, 1));
            const int nombre = d.codeConstruction == codeFonctionDeuxVariables ? 2 : 3;
            // The formula's text is headed by its variable letters, so its first two or three
            // characters are the reserved ones; a shorter formula gives fewer.
            std::string lettres = f.texteExpressions.substr(x.debutTexte - 1u, std::min<int>(nombre, x.longueurTexte));
            return lettres;
        }
        default: return {};
    }
}

void verifieNomsObjet(const TfigureKorimble& f, int i, std::uint16_t& erreur) {
    const TdescripteurObjet& d = objetNumero(f, i);
    const std::string designation = designationObjet(f, i);
    std::string nom = designation;
    // For a vector the name rules apply to the bare u of "vec(u)", while designation keeps the
    // full form for the duplicate search and the messages.
    if (d.categorie == categorieVecteur) {
        if (crochetsCreation.extraitNomVecteur) crochetsCreation.extraitNomVecteur(nom, erreur);
        else nom = nomObjet(f, i);
    }
    if (bloque(erreur)) return;
    if (crochetsCreation.verifieNom) crochetsCreation.verifieNom(d.categorie, nom, erreur);
    if (bloque(erreur)) return;
    // A sequence u refuses any other object such as u1, a longer name starting with its letter.
    // The test is made only from the sequence's side, which is enough because verifieNoms reaches
    // the sequence even when u1 was the one renamed.
    if (d.categorie == categorieSuite && nom.size() == 1) {
        for (int k = premierObjetUtilisateur; k <= f.nombreObjets; ++k) {
            if (k == i || nommeParDeuxPoints(f, k)) continue;
            const std::string autre = nomObjet(f, k);
            if (autre.size() >= 2 && autre[0] == nom[0]) {
                echec(erreur, erreurNomGenantSuite, nom, autre);
                return;
            }
        }
    }
    const std::string reservees = lettresReservees(f, i, erreur);
    if (bloque(erreur)) return;
    if (!reservees.empty()) {
        // Only antecedents can clash with a variable letter: a function of x that depends on an
        // object named x gives 647, while an unrelated object x is accepted.
        const TensembleObjets antecedents = ensembleAntecedents(f, i);
        for (unsigned k = 1; k < 256; ++k) {
            if (!antecedents.contient(k) || static_cast<int>(k) > f.nombreObjets) continue;
            const std::string autre = nomObjet(f, static_cast<int>(k));
            if (autre.size() == 1 && reservees.find(autre[0]) != std::string::npos) {
                echec(erreur, erreurNomDeuxSens, autre, designation);
                return;
            }
        }
    }
    // Looking only at lower numbers compares each pair once: of two objects named A, the lower
    // passes here and the higher gives 538. Starting at 1 also protects the names of objects below
    // premierObjetUtilisateur.
    for (int k = 1; k < i; ++k) {
        if (nommeParDeuxPoints(f, k)) continue;
        if (designeSousSonNom(f, k, designation)) {
            echec(erreur, erreurNomDejaPris, designation);
            return;
        }
    }
}

// The code of the same object with a name of its own.
std::uint8_t codeAvecNomPropre(std::uint8_t code) {
    // Only the code changes with the rename; the antecedents stay as they are, and any code not
    // listed comes back unchanged.
    switch (code) {
        case codeDroiteDeuxPoints: return codeDroiteNommee;
        case codeDemiDroiteDeuxPoints: return codeDemiDroiteOriginePoint;
        case codeSegmentDeuxPoints: return codeSegmentNomme;
        default: return code;
    }
}

}  // namespace

std::uint16_t verifieNoms(TfigureKorimble& f) {
    std::uint16_t erreur = 0;
    for (int i = premierObjetUtilisateur; i <= f.nombreObjets && erreur == 0; ++i)
        if (!nommeParDeuxPoints(f, i)) verifieNomsObjet(f, i, erreur);
    // verifieNomsObjet only records the error, so it is shown once, here, and callers need not
    // show it again.
    if (erreur != 0) afficheErreur(erreur);
    return erreur;
}

std::uint16_t renommeObjets(TfigureKorimble& f, std::uint8_t origine, std::string_view texte) {
    const std::size_t p = texte.find(';');
    // Without a ";" the whole text is the object list and no new name is given, so a list of one
    // or more objects ends in the unequal lists error.
    const std::string_view liste = texte.substr(0, p);
    const std::string_view suite = p == std::string_view::npos ? std::string_view{} : texte.substr(p + 1);
    std::uint8_t nombre = 0;
    std::array<std::uint8_t, 256> objets{};
    std::uint16_t erreur = 0;
    if (crochetsCreation.analyseListeObjetsRenommables)
        crochetsCreation.analyseListeObjetsRenommables(f, liste, origine, nombre, objets, erreur);
    else erreur = erreurDonneeIncorrecte;
    if (bloque(erreur)) {
        afficheErreur(erreur);
        // Field 1 of the dialog is the object list and field 2 the new names.
        if (f.modeleDialogue) f.modeleDialogue->champACorriger = 1;
        return erreur;
    }
    std::vector<std::string> noms;
    std::string courant;
    // Runs of spaces produce no empty name, so "A  B" gives two names; the last one has no space
    // after it and is added after the loop.
    for (char c : suite) {
        if (c == ' ') {
            if (!courant.empty()) noms.push_back(courant);
            courant.clear();
        } else courant += c;
    }
    if (!courant.empty()) noms.push_back(courant);
    // The counts are compared before anything is written, so a mismatch leaves the figure
    // untouched.
    if (noms.size() != nombre) {
        afficheErreur(erreurListesInegales);
        if (f.modeleDialogue) f.modeleDialogue->champACorriger = 2;
        return erreurListesInegales;
    }
    // Names are checked only once all are replaced, which lets "A B;B A" swap two names without a
    // false duplicate halfway.
    for (std::size_t k = 0; k < nombre; ++k) {
        const int n = objets[k];
        TdescripteurObjet& d = objetNumero(f, n);
        std::string region = noms[k];
        // The display text shares the region with the name, so it is read and carried over before
        // the old region is erased.
        if (const std::string affichage = texteAffichageObjet(f, n); !affichage.empty()) region += " " + affichage;
        if (region.size() > longueurMaxRegionNom) region.resize(longueurMaxRegionNom);
        // The old region is still counted here, so the start really stored below is never above
        // the value tested.
        if (f.texteNoms.size() + 1 > debutMaxTexte) {
            afficheErreur(erreurStructureSaturee);
            return erreurStructureSaturee;
        }
        // Removing b characters moves every later region down by b: with a start of 5 and a length
        // of 3, a region at 8 goes to 5. Without this shift the other objects would read the wrong
        // part of the text.
        if (const int b = d.longueurNom; b > 0) {
            const int debut = d.debutNom;
            for (int i = premierObjetUtilisateur; i <= f.nombreObjets; ++i) {
                TdescripteurObjet& o = objetNumero(f, i);
                if (o.longueurNom != 0 && o.debutNom > debut) o.debutNom = static_cast<std::uint16_t>(o.debutNom - b);
            }
            f.texteNoms.erase(static_cast<std::size_t>(debut - 1), static_cast<std::size_t>(b));
        }
        d.longueurNom = static_cast<std::uint8_t>(region.size());
        // The start is taken before the region is appended and counts from 1: after 12 remaining
        // characters it is 13.
        d.debutNom = static_cast<std::uint16_t>(f.texteNoms.size() + 1);
        f.texteNoms += region;
        d.codeConstruction = codeAvecNomPropre(d.codeConstruction);
    }
    const std::uint16_t resultat = verifieNoms(f);
    // Shared values go to the other figures only when every name has passed the check.
    if (resultat == 0 && crochetsCreation.exporteValeursPartagees) crochetsCreation.exporteValeursPartagees(f);
    return resultat;
}

}  // namespace kr
