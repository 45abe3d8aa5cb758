/*
 * Turns the words of an argument item into object numbers, sets, values, stored formulas or a key
 * code. Object lists share one loop, litListeObjets, which looks up each word and applies a check
 * to it at once. analyseListeObjets adds the test for repetitions, and most stricter lists call it
 * and then pass the result to verifieListe with their own rule. These steps can be chained without
 * tests in between because each one does nothing once the error slot holds a blocking code. Errors
 * that concern an object or a text also leave it in the shared nomErreur1.
 */
#include "plane/text/listes.h"

#include <algorithm>

#include "base/chaines.h"
#include "base/formules.h"
#include "plane/model/arguments.h"
#include "plane/model/catalogue.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"
#include "plane/text/noms.h"

namespace vr {

namespace {

constexpr std::size_t longueurMaxItemListe = 255;
constexpr std::size_t longueurMaxTouche = 10;

std::string_view coupeItem(std::string_view s) { return s.substr(0, std::min(s.size(), longueurMaxItemListe)); }

// Appends an object read to the list; 519 on a full list (an item of 255 characters never
// fills it).
bool ajouteAListe(std::uint8_t n, std::uint8_t& nombre, TlisteObjets& liste, std::uint16_t& erreur) {
    // The capacity of 250 also keeps the count within its 8 bits.
    if (nombre >= capaciteListeObjets) {
        erreur = erreurStructureSaturee;
        return false;
    }
    liste[nombre++] = n;
    return true;
}

// The loop of the object lists: each word by chercheObjetParNom, then the check given, which
// sets the slot on a failure. A failing word is skipped while the figure runs line by line.
template <class Verification>
void litListeObjets(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                    std::uint8_t& nombre, TlisteObjets& liste, std::uint16_t& erreur, Verification verifie) {
    nombre = 0;
    for (const std::string& mot : motsDeListe(item)) {
        // Kept so that skipping a word puts back the code that was there before it, a non-blocking
        // one included.
        const std::uint16_t avant = erreur;
        std::uint8_t n = 0;
        chercheObjetParNom(figure, mot, origine, n, erreur);
        // The check runs only after a successful lookup, so it can use n as an index into the
        // figure's objects.
        if (erreur <= dernierCodeNonBloquant) verifie(n, mot, erreur);
        if (erreur > dernierCodeNonBloquant) {
            // Outside line-by-line running the first bad word ends the reading, and the objects
            // before it stay in the list.
            if (figure.executionEnLignes == 0) return;
            erreur = avant;
            continue;
        }
        // A full list stops the reading in both modes, unlike a bad word.
        if (!ajouteAListe(n, nombre, liste, erreur)) return;
    }
}

void sansVerification(std::uint8_t, const std::string&, std::uint16_t&) {}

// After the whole list is read, the first object that breaks the rule, in list order.
template <class Regle>
void verifieListe(const TfigureVarenda& figure, std::uint8_t nombre, const TlisteObjets& liste,
                  std::uint16_t& erreur, std::uint16_t code, Regle respecte) {
    if (erreur > dernierCodeNonBloquant) return;
    for (int i = 0; i < nombre; ++i) {
        const std::uint8_t n = liste[static_cast<std::size_t>(i)];
        if (respecte(figure.objets[n])) continue;
        erreur = code;
        // For erreurObjetNeConvientPas the name comes with the object's category, limited to a
        // short string; for the other codes it comes between delimiters.
        nomErreur1.affecte(code == erreurObjetNeConvientPas
                               ? nomAvecCategorie(nomObjet(figure, n), figure.objets[n].categorie,
                                                  base::ChaineCourte::capacite)
                               : nomObjetAvecDelimiteurs(figure, n));
        return;
    }
}

}  // namespace

void analyseListeObjets(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                        std::uint8_t& nombre, TlisteObjets& liste, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    litListeObjets(figure, item, origine, nombre, liste, erreur, sansVerification);
    if (erreur > dernierCodeNonBloquant) return;
    // Each entry is compared with those before it, at most 31125 pairs for a full list. Numbers
    // are compared, not words, so two words that lead to the same object count as a repetition.
    // The list 3, 7, 3 is refused at its third entry, with the name of object 3.
    for (int i = 1; i < nombre; ++i)
        for (int j = 0; j < i; ++j)
            if (liste[static_cast<std::size_t>(j)] == liste[static_cast<std::size_t>(i)]) {
                erreur = erreurObjetEnDouble;
                nomErreur1.affecte(nomObjetAvecDelimiteurs(figure, liste[static_cast<std::size_t>(i)]));
                return;
            }
}

void analyseListeObjetsLibres(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                              std::uint8_t& nombre, TlisteObjets& liste, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    analyseListeObjets(figure, item, origine, nombre, liste, erreur);
    // The rule is tested on the finished list, so a repetition anywhere is reported ahead of an
    // object that is not free.
    verifieListe(figure, nombre, liste, erreur, erreurObjetNonLibre,
                 [](const TdescripteurObjet& d) { return objetLibre(d); });
}

void analyseListeCommandes(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                           std::uint8_t& nombre, TlisteObjets& liste, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    analyseListeObjets(figure, item, origine, nombre, liste, erreur);
    verifieListe(figure, nombre, liste, erreur, erreurObjetNeConvientPas,
                 [](const TdescripteurObjet& d) { return d.categorie == categorieCommande; });
}

void analyseListeObjetsTracables(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                                 std::uint8_t& nombre, TlisteObjets& liste, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    analyseListeObjets(figure, item, origine, nombre, liste, erreur);
    verifieListe(figure, nombre, liste, erreur, erreurSansTrace, [](const TdescripteurObjet& d) {
        // A frame is refused even when objetDessinable accepts it.
        return objetDessinable(d) && d.categorie != categorieRepere;
    });
}

void analyseListeObjetsOrdonnee(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                                std::uint8_t& nombre, TlisteObjets& liste, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    analyseListeObjets(figure, item, origine, nombre, liste, erreur);
    if (erreur > dernierCodeNonBloquant) return;
    // Only the filled part is sorted; entries past the count hold nothing read here and would
    // otherwise mix with the result. Repetitions were refused before, so 7, 3, 5 gives the
    // strictly increasing 3, 5, 7.
    std::sort(liste.begin(), liste.begin() + nombre);
}

void analyseListeObjetsModifiables(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                                   std::uint8_t& nombre, TlisteObjets& liste, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    litListeObjets(figure, item, origine, nombre, liste, erreur,
                   [&figure, origine](std::uint8_t n, const std::string& mot, std::uint16_t& e) {
                       // Below origin 2 each object found is accepted, whatever its protection.
                       if (origine < 2) return;
                       const TdescripteurObjet& d = figure.objets[n];
                       // Forbidden access is tested first, so an object that is both forbidden and
                       // protected gives erreurAccesInterdit.
                       if (accesInterdit(d)) e = erreurAccesInterdit;
                       else if (objetProtege(d)) e = erreurObjetNonModifiable;
                       else return;
                       nomErreur1.affecte(mot);
                   });
}

void analyseListeObjetsDessinables(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                                   std::uint8_t& nombre, TlisteObjets& liste, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    analyseListeObjetsModifiables(figure, item, origine, nombre, liste, erreur);
    // Being drawable is tested after the reading, outside the loop that skips words: during
    // line-by-line running a protected object is passed over, but one that cannot be drawn still
    // fails the list. Repeated objects are accepted.
    verifieListe(figure, nombre, liste, erreur, erreurObjetNonDessinable,
                 [](const TdescripteurObjet& d) { return objetDessinable(d); });
}

void analyseListeObjetsDonnes(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                              std::uint8_t& nombre, TlisteObjets& liste, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    nombre = 0;
    std::string texte(coupeItem(item));
    // Taking out the separators first makes "(A, B, C)" and "ABC" the same text, and an item made
    // only of separators counts as empty.
    base::supprimeCaracteres(texte, base::Ensemble256::de({' ', '(', ')', ',', '[', ']'}));
    if (texte.empty()) {
        erreur = erreurDonneeManquante;
        return;
    }
    // The loop consumes the text, so a copy is kept for the error message to show the whole item.
    const std::string donnee = texte;
    while (erreur <= dernierCodeNonBloquant && !texte.empty() && nombre < nombreMaxPointsDonnes) {
        std::string nom;
        std::uint16_t coupe = 0;
        extraitNomObjetVerifie(texte, nom, coupe);
        // What is left of the text makes the test after the loop report the item. Text remaining
        // after the 40th point ends up there too.
        if (coupe != 0) break;
        std::uint8_t n = 0;
        objetDeNom(figure, nom, origine, n, erreur);
        if (erreur > dernierCodeNonBloquant) return;
        // Repetitions are not tested: "ABA" gives the number of A twice.
        liste[nombre++] = n;
    }
    if (erreur <= dernierCodeNonBloquant && !texte.empty()) {
        erreur = erreurDonneeIncorrecte;
        nomErreur1.affecte(donnee);
    }
}

void analyseEnsembleObjets(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                           TensembleObjets& ensemble, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    // Emptied only past the first test, so an earlier blocking error leaves the caller's set as it
    // was. A word that fails later leaves the objects added before it.
    ensemble.vide();
    for (const std::string& mot : motsDeListe(item)) {
        std::uint8_t n = 0;
        chercheObjetParNom(figure, mot, origine, n, erreur);
        if (erreur > dernierCodeNonBloquant) return;
        ensemble.ajoute(n);
    }
}

TensembleObjets ensembleObjetsDeNoms(const TfigureVarenda& figure, std::string_view item) {
    TensembleObjets ensemble{};
    for (const std::string& mot : motsDeListe(item)) {
        const std::uint8_t n = numeroObjetDesigne(figure, mot);
        // One comparison leaves out both unknown words and predefined objects, since user objects
        // are numbered above nombreObjetsPredefinis.
        if (n > nombreObjetsPredefinis) ensemble.ajoute(n);
    }
    return ensemble;
}

void analyseListeNombres(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                         std::uint8_t& nombre, TlisteNombres& valeurs, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    nombre = 0;
    for (const std::string& mot : motsDeListe(item)) {
        // Tested before counting: the 41st word stops the reading with the 40 values already in
        // place.
        if (nombre >= capaciteListeNombres) {
            erreur = erreurTropDExpressions;
            return;
        }
        // Counted before it is evaluated, so after a failure the count includes the number that
        // could not be read.
        ++nombre;
        // valeurExpression starts from a clear slot: an earlier reason must not be lost.
        std::uint16_t e = 0;
        // A value too long for the formula reader does not stop the read of the objects after it.
        std::string lu = mot;
        if (!base::valeurLigneLongue(lu, valeurs[nombre - 1u])) valeurExpression(figure, lu, origine, e, valeurs[nombre - 1u]);
        // Any code stops the reading here, even one that would not block elsewhere; with none, the
        // caller's slot keeps what it held.
        if (e != 0) {
            erreur = e;
            return;
        }
    }
}

void analyseListeExpressions(const TfigureVarenda& figure, std::string& item, std::size_t capacite,
                             std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    // Commas inside parentheses do not separate: "f(1,2) 3" is two formulas, not three.
    const std::vector<std::string> liste = motsDeListeProfondeur(item);
    if (liste.empty()) {
        erreur = erreurDonneeManquante;
        return;
    }
    std::string resultat;
    // A copy of each word, because normaliseExpression rewrites it in place.
    for (std::string mot : liste) {
        normaliseExpression(figure, mot, longueurMaxItemListe, erreur);
        if (erreur > dernierCodeNonBloquant) return;
        resultat += ' ';
        resultat += mot;
    }
    // The cut applies to the joined text, and the item is replaced only once all its formulas have
    // passed.
    base::coupe(resultat, capacite);
    item = std::move(resultat);
}

void analyseTouche(std::string_view item, std::uint8_t& touche, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    // A longer name is judged on its first ten characters, which are also what the error shows.
    const std::string_view texte = item.substr(0, std::min(item.size(), longueurMaxTouche));
    const std::uint8_t code = codeTouche(texte);
    if (code == 0) {
        erreur = erreurNomTouche;
        nomErreur1.affecte(texte);
        return;
    }
    touche = code;
}

bool toucheDejaUtilisee(const TfigureVarenda& figure, std::uint8_t touche, std::uint8_t objetIgnore) {
    // Any number of commands may have no key, so "none" is never taken.
    if (touche == toucheAucune) return false;
    for (int k = 1; k <= figure.nbObjets; ++k) {
        const TdescripteurObjet& d = figure.objets[static_cast<std::size_t>(k)];
        // Leaving out objetIgnore lets a command keep its own key; with 0 no object is left out,
        // as numbering starts at 1.
        if (k != objetIgnore && d.categorie == categorieCommande && toucheCommande(d) == touche) return true;
    }
    return false;
}

}  // namespace vr
