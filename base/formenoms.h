#pragma once
// The shape an object's name must have, as both libraries' readers check it before any object is
// looked for: its length, its first letter, the names its kind may not take, and what may stand
// after the first letter. Each library gives its own rules by kind and its own error numbers.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/nomsobjets.h"

namespace base {

// What the second character of a name may be.
enum class SecondCaractereNom : std::uint8_t {
    primeOuChiffre,   // points and their like: A', A1
    chiffreOuLettre,  // functions: f1, fg
    toutes,           // A', A1, Ab
};

// The rules for one kind of object.
struct RegleNom {
    std::size_t longueurMax = 0;
    SecondCaractereNom second = SecondCaractereNom::toutes;
    bool chiffresApres = false;                     // digits only from the third character on
    bool suite = false;                             // a sequence: one letter, not n
    std::span<const std::string_view> interdits{};  // names the kind may not take
};

// The error numbers of the broken rules, in the order they are checked.
struct ErreursNom {
    std::uint16_t tropLong, sansLettre, interdit, suite, deuxieme, troisieme, quatrieme;
};

// The error of the first rule the name breaks, 0 when its shape is good; a name refused for one of
// its characters is the one the message shows.
struct FauteNom {
    std::uint16_t erreur = 0;
    bool montreNom = false;
};
FauteNom fauteFormeNom(std::string_view nom, const RegleNom& regle, const ErreursNom& erreurs);

// A name's check: its shape, then, for a kind whose names formulas hold (dansFormules), no
// reserved word of formulas in it. erreur takes the error, left alone when the name is good;
// nom1 takes the name where the message shows it, nom2 the reserved word found.
template <class Chaine>
void verifieFormeNom(std::string_view nom, const RegleNom& regle, const ErreursNom& erreurs, bool dansFormules,
                     std::uint16_t erreurMotReserve, std::uint16_t& erreur, Chaine& nom1, Chaine& nom2) {
    if (const FauteNom faute = fauteFormeNom(nom, regle, erreurs); faute.erreur != 0) {
        erreur = faute.erreur;
        if (faute.montreNom) nom1.affecte(nom);
        return;
    }
    if (!dansFormules) return;
    if (const std::string_view mot = motReserveDansNom(nom); !mot.empty()) {
        erreur = erreurMotReserve;
        nom1.affecte(nom);
        nom2.affecte(mot);
    }
}

}  // namespace base
