#pragma once
// Tables of cases for the name checks and resolvers both libraries' text readers have: each case
// run from a known state, each answer compared, the case named in any failure.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vktest {

// A name given to a shape check, the error it answers and what it leaves in "#1" and "#2" (null:
// left alone).
template <class Categorie>
struct CasRegleNom {
    Categorie categorie;
    const char* nom;
    std::uint16_t erreur;
    const char* nom1;
    const char* nom2;
};

// Each case from no error, both names "avant"; `acceptable`, where given, must agree with the check.
template <class Categorie, class Verifie, class Nom>
void essaieReglesNoms(std::span<const CasRegleNom<Categorie>> cas, Verifie verifie, Nom& nom1, Nom& nom2,
                      bool (*acceptable)(Categorie, std::string_view) = nullptr) {
    for (const CasRegleNom<Categorie>& k : cas) {
        nom1.affecte("avant");
        nom2.affecte("avant");
        std::uint16_t erreur = 0;
        verifie(k.categorie, k.nom, erreur);
        EXPECT_EQ(erreur, k.erreur) << int(k.categorie) << " " << k.nom;
        EXPECT_EQ(nom1.str(), k.nom1 ? k.nom1 : "avant") << k.nom;
        EXPECT_EQ(nom2.str(), k.nom2 ? k.nom2 : "avant") << k.nom;
        if (acceptable) { EXPECT_EQ(acceptable(k.categorie, k.nom), k.erreur == 0) << k.nom; }
    }
}

// A name given to a resolver, and what it answers: the number (0: the object count + 1; below 0:
// left alone), the error and "#1".
template <class Categorie, class Numero>
struct CasResolutionNom {
    Categorie categorie;
    const char* nom;
    std::uint8_t origine;
    Numero numero;
    std::uint16_t erreur;
    std::string nom1;
};

// Each case from no error, the number 99 and "#1" empty; `suivant` is the figure's object count + 1.
template <class Figure, class Resolveur, class Cas, class Nom>
void essaieResolutionsNoms(const Figure& f, int suivant, Resolveur resout, std::span<const Cas> cas, Nom& nom1) {
    for (const Cas& k : cas) {
        nom1.vide();
        std::uint8_t n = 99;
        std::uint16_t erreur = 0;
        resout(f, k.categorie, k.nom, k.origine, n, erreur);
        EXPECT_EQ(erreur, k.erreur) << k.nom << " " << int(k.origine);
        const int numero = static_cast<int>(k.numero);
        EXPECT_EQ(n, numero == 0 ? suivant : numero < 0 ? 99 : numero) << k.nom << " " << int(k.origine);
        EXPECT_EQ(nom1.str(), k.nom1) << k.nom << " " << int(k.origine);
    }
}

}  // namespace vktest
