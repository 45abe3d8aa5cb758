#pragma once
// What the plane and space libraries do alike when a function or sequence object is made ready
// from its stored formula, and when the texts of a function by values add or delete its points.
// Each library gives what differs: how a formula is loaded, its objects' values, its message
// numbers.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/chaines.h"
#include "base/chainefixe.h"
#include "base/fonctionsformules.h"
#include "base/machine.h"
#include "base/nombres.h"

namespace base {

// The called records of a record are rebuilt at each loading; those it owns are freed.
template <class Fonction>
void videFonctionsImbriquees(Fonction& f) noexcept {
    for (std::size_t k = 0; k < f.fonctionsImbriquees.size(); ++k) {
        if (f.imbriqueesPossedees[k]) libereFonction(f.fonctionsImbriquees[k]);
        f.fonctionsImbriquees[k] = nullptr;
        f.imbriqueesPossedees[k] = 0;
    }
}

// A loaded image without instruction whose lone operand is an object: the formula is that
// object's value (valeurObjet(o), its real 1), taken now.
template <class Fonction, class ValeurObjet>
bool prendObjetSeul(Fonction& f, const TenteteProgramme& h, ValeurObjet&& valeurObjet) {
    if (h.nbObjets != 1) return false;
    f.estConstante = 1;
    f.valeurConstante = valeurObjet(f.programme[3]);
    return true;
}

// A function of one to three variables from its formula: a constant keeps its value; otherwise
// charge(f) loads the formula, and an image without instruction is one object's value or one
// variable alone.
template <class Fonction, class Charge, class ValeurObjet>
void compileFonctionFormule(Fonction& f, bool constante, double valeurConstante, Charge&& charge,
                            ValeurObjet&& valeurObjet) {
    videFonctionsImbriquees(f);
    f.estConstante = constante;
    f.variableSeule = {};
    if (constante) {
        f.valeurConstante = valeurConstante;
        return;
    }
    const TenteteProgramme h = charge(f);
    if (!h.sansInstruction() || prendObjetSeul(f, h, valeurObjet)) return;
    const std::uint8_t variable = f.programme[3];
    if (variable >= 1 && variable <= f.variableSeule.size()) f.variableSeule[variable - 1u] = 1;
}

// A sequence u(n) = formula from its first index: an image without instruction that is no
// object's value is n alone.
template <class Fonction, class Charge, class ValeurObjet>
void compileSuite(Fonction& s, std::int32_t premierIndice, bool constante, double valeurConstante, Charge&& charge,
                  ValeurObjet&& valeurObjet) {
    videFonctionsImbriquees(s);
    s.premierIndice = premierIndice;
    s.nSeul = 0;
    s.estConstante = constante;
    if (constante) {
        s.valeurConstante = valeurConstante;
        return;
    }
    const TenteteProgramme h = charge(s);
    if (!h.sansInstruction() || prendObjetSeul(s, h, valeurObjet)) return;
    s.nSeul = 1;
}

// What a recurrent sequence is made of besides its formula.
struct DonneesSuiteRecurrente {
    std::int32_t premierIndice{};
    bool constante{};
    double valeurConstante{};
    bool ordreDeux{};
    double terme0{};
    double terme1{};  // order two only
};

// A recurrent sequence of order one or two: the cache starts on the first terms and no failing
// index is known. An image without instruction is an object's value, n alone, u(n-1) alone (the
// last first term from then on) or u(n-2) alone (the two first terms alternate).
template <class Fonction, class Charge, class ValeurObjet>
void compileSuiteRecurrente(Fonction& s, const DonneesSuiteRecurrente& d, Charge&& charge, ValeurObjet&& valeurObjet) {
    enum : std::uint8_t { variableN = 1, variableTerme1 = 2, variableTerme2 = 3 };
    videFonctionsImbriquees(s);
    s.premierIndice = d.premierIndice;
    s.estConstante = d.constante;
    s.nSeul = 0;
    s.alternee = 0;
    s.ordreDeux = d.ordreDeux ? 1 : 0;
    s.terme0 = d.terme0;
    if (d.ordreDeux) s.terme1 = d.terme1;
    s.indiceEchec = 0;
    remetCacheAuDebut(s);
    if (s.estConstante) {
        s.valeurConstante = d.valeurConstante;
        return;
    }
    const TenteteProgramme h = charge(s);
    if (!h.sansInstruction() || prendObjetSeul(s, h, valeurObjet)) return;
    switch (s.programme[h.longueur - 1u]) {
        case variableN: s.nSeul = 1; break;
        case variableTerme1:
            s.estConstante = 1;
            s.valeurConstante = s.ordreDeux ? s.terme1 : s.terme0;
            break;
        case variableTerme2: s.alternee = 1; break;
        default: break;
    }
}

// Message numbers of the points reader, which differ between the libraries.
struct MessagesPointsFonction {
    std::uint16_t dernierNonBloquant{};  // nothing happens from it on
    std::uint16_t syntaxe{};
    std::uint16_t donneeManquante{};
    std::uint16_t valeurIncorrecte{};  // #1 the group without its parentheses
    std::uint16_t structureSaturee{};
};

// Adds the points "(x, y)" of the text, separated by blanks or commas, to function f by values;
// litCoordonnee(text, value) reads x and y. A group is cut to longueurGroupe characters before it
// is read. Points read before an error stay.
template <class Fonction, class LitCoordonnee>
void analysePointsFonction(Fonction& f, std::string texte, std::size_t longueurGroupe, LitCoordonnee&& litCoordonnee,
                           const MessagesPointsFonction& messages, ChaineCourte& nomErreur, std::uint16_t& erreur) {
    constexpr std::size_t longueurNomErreur = 80;
    if (erreur >= messages.dernierNonBloquant) return;
    TgroupeArgument g;
    while (true) {
        switch (lisGroupe(texte, g, longueurGroupe)) {
            case LectureGroupe::lu: break;
            case LectureGroupe::fin: return;
            case LectureGroupe::syntaxe: erreur = messages.syntaxe; return;
            case LectureGroupe::vide: erreur = messages.donneeManquante; return;
        }
        double x = 0, y = 0;
        if (!litCoordonnee(std::string_view(g.premier), x) || !litCoordonnee(std::string_view(g.second), y)) {
            std::string nom = g.premier + ',' + g.second;
            coupe(nom, longueurNomErreur);
            nomErreur.affecte(nom);
            erreur = messages.valeurIncorrecte;
            return;
        }
        if (!ajoutePointFonction(f, x, y)) {
            erreur = messages.structureSaturee;
            return;
        }
    }
}

// Deletes the images the text names from function f by values: items "a", or "a..b" for an
// interval, separated by commas, "-inf" and "+inf" standing for the ends of the function;
// valeur(text, erreur, value) computes a bound, and a bound that cannot be computed ends the work
// with its error. Nothing happens above dernierNonBloquant.
template <class Fonction, class Valeur>
void analyseDomaine(Fonction& f, std::string texte, std::uint16_t dernierNonBloquant, Valeur&& valeur,
                    std::uint16_t& erreur) {
    if (erreur > dernierNonBloquant) return;
    texte = supprimeBlancs(texte);
    if (texte.empty()) return;
    texte += ',';
    remplaceToutLong(texte, "-inf", texteReel(f.xMin));
    remplaceToutLong(texte, "+inf", texteReel(f.xMax));
    std::size_t debut = 0;
    for (std::size_t fin; (fin = texte.find(',', debut)) != std::string::npos; debut = fin + 1) {
        std::string article = texte.substr(debut, fin - debut);
        for (std::size_t p; (p = article.find("...")) != std::string::npos;) article.erase(p, 1);
        const std::size_t points = article.find("..");
        double a = 0, b = 0;
        if (points != std::string::npos) {
            valeur(std::string_view(article).substr(0, points), erreur, a);
            if (erreur == 0) valeur(std::string_view(article).substr(points + 2), erreur, b);
        } else {
            valeur(std::string_view(article), erreur, a);
            b = a;
        }
        if (erreur != 0) return;
        supprimePointsFonction(f, a, b);
    }
}

}  // namespace base
