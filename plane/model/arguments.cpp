/*
 * These routines link the base text helpers to the figure, the numbered phrases and the dialogs,
 * for the readers of names, arguments and keys. The two extraction routines work in place on the
 * caller's text and return at once when its result is already above dernierCodeNonBloquant, so a
 * reader can chain them and test the result once. The words a message quotes pass through
 * nomErreur1 and nomErreur2, set just before the routine returns.
 */
#include "plane/model/arguments.h"

#include <cmath>

#include "base/chaines.h"
#include "base/nomsobjets.h"
#include "plane/foundation/phrases.h"
#include "plane/model/catalogue.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/rapport.h"
#include "plane/model/styles.h"
#include "platform/dialogs.h"
#include "platform/window.h"

namespace vr {

namespace {

constexpr std::size_t longueurMaxQuestion = 80;

}  // namespace

// The number is given as both ends of the range, so waiting messages of other numbers stay.
void retireMessagesEnAttente(const TfigureVarenda& figure, std::uint32_t message) {
    const plat::Hwnd fenetre = fenetreDessinFigure(figure);
    if (fenetre != 0) plat::removeMessages(fenetre, message, message);
}

bool borneParametre(double& t) { return base::rameneEntreZeroEtUn(t); }

std::string nomAvecCategorie(std::string_view nom, TcategorieObjet categorie, std::size_t capacite) {
    std::string texte(nom);
    texte += " (";
    texte += phraseDeNumero(phraseNomCategorie(categorie));
    texte += ')';
    // Cut last: a text that is too long loses its closing bracket first, then the end of the type
    // name.
    base::coupe(texte, capacite);
    return texte;
}

void extraitNomObjetVerifie(std::string& texte, std::string& nom, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    if (!base::extraitNomPoint(texte, nom)) erreur = erreurNomSansLettre;
}

bool questionOuiNon(std::string_view texte) {
    return demandeOuiNon(texte.substr(0, longueurMaxQuestion), {}, false);
}

std::uint8_t codeTouche(std::string_view texte) {
    return base::codeTouche(texte, phraseDeNumero(phraseEspace), phraseDeNumero(phraseAucune));
}

bool contientAffichage(const TfigureVarenda& figure) {
    for (int o = nombreObjetsPredefinis + 1; o <= figure.nbObjets; ++o)
        if (figure.objets[static_cast<std::size_t>(o)].categorie == categorieAffichage) return true;
    return false;
}

void extraitNomVecteur(std::string& texte, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    // More than 5 characters means at least one between the brackets: "vec()" has 5 and is
    // refused.
    const bool forme = texte.size() > 5 && base::majuscules(std::string_view(texte).substr(0, 4)) == "VEC(" &&
                       texte.back() == ')';
    if (!forme) {
        nomErreur1.affecte(texte);
        erreur = erreurVecteurSansVec;
        return;
    }
    // For "vec(AB)", 7 characters, this takes 2 from position 4: "AB".
    texte = texte.substr(4, texte.size() - 5);
}

bool motReserveDansNom(std::string_view nom) {
    const std::string_view mot = base::motReserveDansNom(nom);
    if (mot.empty()) return false;
    // nomErreur2 keeps its former content when no reserved word is found.
    nomErreur2.affecte(mot);
    return true;
}

}  // namespace vr
