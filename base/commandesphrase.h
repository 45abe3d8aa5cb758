#pragma once
// The command objects a sentence of figure text runs, those of a key or those of a list in list
// order, a number of times: written once for both libraries, each checking the sentence's
// arguments in its own words before.
//
// A library instantiates it with a description of its figure:
//   using Figure;
//   static std::vector<std::uint8_t> commandesDeTouche(Figure&, std::uint8_t touche);
//   static bool commandesDeVueSeule(const Figure&, const std::vector<std::uint8_t>& objets);
//   static std::string nomObjet(const Figure&, int objet);
//   static int chercheCommande(const Figure&, std::string_view nom);   0 when none has that name
//   static void executeCommandesDeTouche(Figure&, std::uint8_t touche);
//   static void executeObjetCommande(Figure&, int objet);
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace base {

// Runs them n times. `vueSeule` is told, before any runs, whether every one of them changes the
// view alone (base/genrescommandes.h).
template <class Bibliotheque>
void executeCommandesPhrase(typename Bibliotheque::Figure& f, bool parTouche, std::uint8_t touche,
                            std::span<const std::uint8_t> liste, int n, bool& vueSeule) {
    vueSeule = Bibliotheque::commandesDeVueSeule(
        f, parTouche ? Bibliotheque::commandesDeTouche(f, touche) : std::vector<std::uint8_t>(liste.begin(), liste.end()));
    // A command may move objects (an iterative creation puts its copies beside its block): the
    // list is held by names, each found again when its turn comes.
    std::vector<std::string> noms;
    if (!parTouche)
        for (const std::uint8_t o : liste) noms.push_back(Bibliotheque::nomObjet(f, o));
    for (int i = 0; i < n; ++i) {
        if (parTouche) {
            Bibliotheque::executeCommandesDeTouche(f, touche);
            continue;
        }
        for (const std::string& nom : noms)
            if (const int k = Bibliotheque::chercheCommande(f, nom); k != 0) Bibliotheque::executeObjetCommande(f, k);
    }
}

}  // namespace base
