#pragma once
// The creation of a prototype from the prototype dialog, the same in both libraries: the title,
// the given objects and the result checked field by field, the objects the result needs found,
// the prototype's block written in the figure-text language and read back into a free slot of
// the figure's list. Each library gives, in a record L, its records and what is its own:
//     Figure; capacitePrototypes, capaciteDonnes, nombrePredefinis, dernierCodeNonBloquant;
//     the errors erreurStructureSaturee, erreurDonneeManquante, erreurTitreInterdit,
//     erreurNonAntecedent, erreurResultatDonne, erreurDonneInutile, and champDonneInutile, the
//     field blamed for a given object the result does not need;
//     the phrases phraseDebutPrototype, phraseFinPrototype, phraseDescriptionInterface,
//     phraseAntecedent, phraseResultat, phraseAideNonEcrite, and phrase(n);
//     modele(f), nouvelleListe(f), liberePrototypes(f), liberePrototype(list, slot),
//     marqueChamp(model, field);
//     analyseListe(f, text, count, objects, error); chercheResultat(f, text, result): the error
//     the result's field is refused with, 0 when the search allows going on;
//     donnable(f, o); refuseResultat(f, o): its error (#1 set), 0 when it may be the result;
//     designation(f, o), antecedents(f, o), nomType(f, o); nomErreur1(), nomErreur2();
//     avecTitre(phrase, bracketed title), phraseDonne(f, o): the given-object line, empty for
//     none; phrasesCreation(f, o): the lines that make the object, each after its line break;
//     lisBloc(f, list, slot, block, error): the block read into the slot, true when it holds a
//     prototype; a fault the reader has shown leaves error 0; afficheErreur(error).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/blocsprototypes.h"
#include "base/ensemble.h"

namespace base {

// True when the prototype was made; otherwise the error is shown (unless the reader showed it),
// its field marked in the dialog's model, and the figure's list as it was.
template <class L>
bool creePrototype(typename L::Figure& f) {
    auto* m = L::modele(f);
    if (!m) return false;
    auto champ = [m](int k) { return std::string(m->champs[static_cast<std::size_t>(k)].texteChamp.vue()); };
    const bool nouvelleListe = !f.listePrototypes;
    if (nouvelleListe) L::nouvelleListe(f);
    auto& liste = *f.listePrototypes;
    int slot = 0;
    for (int k = 1; k <= L::capacitePrototypes && slot == 0; ++k)
        if (!liste.prototypes[static_cast<std::size_t>(k - 1)]) slot = k;

    std::uint16_t erreur = 0;
    std::uint8_t champFautif = 0;
    auto faute = [&](std::uint16_t e, std::uint8_t c) {
        erreur = e;
        champFautif = c;
    };
    const std::string titre = titreNettoye(champ(1));
    std::array<std::uint8_t, 256> donnes{};
    std::uint8_t nombre = 0;
    std::uint8_t resultat = 0;
    Ensemble256 ensembleDonnes{};
    if (slot == 0) faute(L::erreurStructureSaturee, 1);
    else if (titre.empty()) faute(L::erreurDonneeManquante, 1);
    else if (titre.find_first_of("[]%") != std::string::npos) faute(L::erreurTitreInterdit, 1);
    if (erreur == 0) {
        std::uint16_t e = 0;
        if (champ(2).find_first_not_of(' ') != std::string::npos) L::analyseListe(f, champ(2), nombre, donnes, e);
        if (e > L::dernierCodeNonBloquant) faute(e, 2);
        else if (nombre > L::capaciteDonnes) faute(L::erreurStructureSaturee, 2);
        for (int k = 0; k < nombre && erreur == 0; ++k) {
            const int o = donnes[static_cast<std::size_t>(k)];
            if (!L::donnable(f, o)) {
                L::nomErreur1().affecte(L::designation(f, o));
                faute(L::erreurNonAntecedent, 2);
            }
            ensembleDonnes.ajoute(static_cast<unsigned>(o));
        }
    }
    if (erreur == 0) {
        if (const std::uint16_t e = L::chercheResultat(f, champ(3), resultat); e != 0) faute(e, 3);
        else if (ensembleDonnes.contient(resultat)) faute(L::erreurResultatDonne, 3);
        else if (const std::uint16_t r = L::refuseResultat(f, resultat); r != 0) faute(r, 3);
    }
    Ensemble256 aCopier{};
    if (erreur == 0) {
        int inutile = 0;
        objetsNecessaires(
            resultat, ensembleDonnes, L::nombrePredefinis, [&f](int o) { return L::antecedents(f, o); }, inutile,
            aCopier);
        if (inutile != 0) {
            L::nomErreur1().affecte(L::designation(f, inutile));
            L::nomErreur2().affecte(L::designation(f, resultat));
            faute(L::erreurDonneInutile, L::champDonneInutile);
        }
    }
    if (erreur == 0) {
        // The block is built whole, with no fixed buffer: its length is judged by the reader.
        const std::string crochets = "[" + titre + "]";
        const std::string crlf = "\r\n";
        std::string bloc = L::avecTitre(L::phraseDebutPrototype, crochets);
        for (int k = 0; k < nombre; ++k)
            if (const std::string d = L::phraseDonne(f, donnes[static_cast<std::size_t>(k)]); !d.empty())
                bloc += crlf + d;
        for (int o = L::nombrePredefinis + 1; o <= resultat; ++o)
            if (aCopier.contient(static_cast<unsigned>(o))) bloc += L::phrasesCreation(f, o);
        bloc += crlf + L::phrase(L::phraseDescriptionInterface) + crlf + champ(4);
        for (int k = 0; k < nombre; ++k)
            bloc += crlf + L::phrase(L::phraseAntecedent) + " " + std::to_string(k + 1) + " (" +
                    L::nomType(f, donnes[static_cast<std::size_t>(k)]) + "):";
        bloc += crlf + L::phrase(L::phraseResultat) + " (" + L::nomType(f, resultat) + "):";
        bloc += crlf + L::phrase(L::phraseAideNonEcrite);
        bloc += crlf + L::avecTitre(L::phraseFinPrototype, crochets);
        if (L::lisBloc(f, liste, slot, bloc, erreur)) return true;
        champFautif = 4;
    }
    if (erreur != 0) L::afficheErreur(erreur);
    L::marqueChamp(*m, champFautif);
    if (slot != 0) L::liberePrototype(liste, slot);
    if (nouvelleListe) L::liberePrototypes(f);
    return false;
}

}  // namespace base
