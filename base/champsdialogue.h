#pragma once
// The fields a command adds to its dialog's model, the same in both libraries over their own
// model records. The libraries name two members of a field differently: the kind of answer it
// accepts and whether its prompt stands beside the edit; they are given as member pointers.
#include <cstdint>

namespace base {

// A field after those in the model (at most nombreMax, false past them): its prompt phrase, its
// length and the kind it accepts, its prompt beside the edit; a formula field for genreExpression.
template <class Modele, class Champ>
bool ajouteChampAuModele(Modele& modele, int nombreMax, std::uint16_t phraseInvite, std::uint8_t longueurMax,
                         std::uint16_t genre, std::uint16_t genreExpression, std::uint16_t Champ::*genreAttendu,
                         std::uint8_t Champ::*inviteAGauche) {
    if (modele.nombreChamps >= nombreMax) return false;
    ++modele.nombreChamps;
    Champ& c = modele.champs[modele.nombreChamps];
    c.phraseInvite = phraseInvite;
    c.longueurMax = longueurMax;
    c.*genreAttendu = genre;
    c.*inviteAGauche = 1;
    if (genre == genreExpression) c.estExpression = 1;
    return true;
}

// The last added field (1 to nombreMax) gets a wide edit under its prompt.
template <class Modele, class Champ>
void effaceInviteAGaucheDernierChamp(Modele& modele, int nombreMax, std::uint8_t Champ::*inviteAGauche) {
    if (modele.nombreChamps >= 1 && modele.nombreChamps <= nombreMax)
        modele.champs[modele.nombreChamps].*inviteAGauche = 0;
}

}  // namespace base
