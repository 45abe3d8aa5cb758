#include "plane/model/arguments.h"

#include <cmath>

#include "base/chaines.h"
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

constexpr double toleranceParametre = 0.000001;
constexpr std::size_t longueurMaxQuestion = 80;
constexpr std::size_t chiffresApresLettre = 3;

// The words of formulas a name may not hold, in the order they are looked for.
constexpr std::string_view motsReserves[] = {
    "MIN", "MAX", "NORM", "DIST", "ANP", "CNP", "ABS", "COS", "SIN", "TAN", "EXP", "INT", "LN",
    "PI",  "SQRT", "VEC", "ET",   "OU",  "NON", "RAC", "ARC", "HAT", "PROD", "LIM", "BAR", "ROOT",
};

bool estLettre(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool estChiffre(char c) { return c >= '0' && c <= '9'; }

std::string majuscules10(std::string_view texte) { return base::majuscules(texte.substr(0, longueurMaxNom)); }

}  // namespace

void retireMessagesEnAttente(const TfigureVarenda& figure, std::uint32_t message) {
    const plat::Hwnd fenetre = fenetreDessinFigure(figure);
    if (fenetre != 0) plat::removeMessages(fenetre, message, message);
}

bool borneParametre(double& t) {
    if (!(t >= -toleranceParametre && t <= 1 + toleranceParametre)) return true;
    if (t < 0) t = 0;
    else if (t > 1) t = 1;
    return false;
}

std::string nomAvecCategorie(std::string_view nom, TcategorieObjet categorie, std::size_t capacite) {
    std::string texte(nom);
    texte += " (";
    texte += phraseDeNumero(phraseNomCategorie(categorie));
    texte += ')';
    base::coupe(texte, capacite);
    return texte;
}

void extraitNomObjetVerifie(std::string& texte, std::string& nom, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    nom.clear();
    const std::size_t debut = texte.find_first_not_of(" ,");
    texte.erase(0, debut == std::string::npos ? texte.size() : debut);
    if (texte.empty()) return;
    if (!estLettre(texte[0])) {
        erreur = erreurNomSansLettre;
        return;
    }
    std::size_t n = 1;
    while (n < texte.size() && n <= chiffresApresLettre &&
           (estChiffre(texte[n]) || texte[n] == '"' || texte[n] == '\''))
        ++n;
    nom = texte.substr(0, n);
    texte.erase(0, n);
}

bool questionOuiNon(std::string_view texte) {
    return demandeOuiNon(texte.substr(0, longueurMaxQuestion), {}, false);
}

std::uint8_t codeTouche(std::string_view texte) {
    const std::string t = majuscules10(texte);
    if (t == base::majuscules(phraseDeNumero(phraseEspace))) return ' ';
    if (t == base::majuscules(phraseDeNumero(phraseAucune))) return toucheAucune;
    if (t.size() == 1 && (estChiffre(t[0]) || estLettre(t[0]))) return static_cast<std::uint8_t>(t[0]);
    constexpr std::string_view ctrl = "CTRL-";
    if (t.size() == ctrl.size() + 1 && t.starts_with(ctrl)) {
        const char c = t.back();
        if (estLettre(c) && c != 'B' && c != 'M') return static_cast<std::uint8_t>(c + 64);
    }
    return 0;
}

bool contientAffichage(const TfigureVarenda& figure) {
    for (int o = nombreObjetsPredefinis + 1; o <= figure.nbObjets; ++o)
        if (figure.objets[static_cast<std::size_t>(o)].categorie == categorieAffichage) return true;
    return false;
}

void extraitNomVecteur(std::string& texte, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    const bool forme = texte.size() > 5 && base::majuscules(std::string_view(texte).substr(0, 4)) == "VEC(" &&
                       texte.back() == ')';
    if (!forme) {
        nomErreur1.affecte(texte);
        erreur = erreurVecteurSansVec;
        return;
    }
    texte = texte.substr(4, texte.size() - 5);
}

bool motReserveDansNom(std::string_view nom) {
    const std::string t = majuscules10(nom);
    for (std::string_view mot : motsReserves) {
        if (t.find(mot) == std::string::npos) continue;
        nomErreur2.affecte(mot);
        return true;
    }
    return false;
}

}  // namespace vr
