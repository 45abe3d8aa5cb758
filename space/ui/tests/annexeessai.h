#pragma once
// The shared table's open tool window emptied for a tool window's test and put back after it:
// none left over from another test of the program, none left to the next.
#include <cstdint>

#include "base/tablepartagee.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr::essai {

struct AnnexeEssaiKR {
    plat::Hwnd fenetre = 0;
    std::uint8_t genre = 0;
    plat::Hwnd proprietaire = 0;
    std::int32_t figure = 0;
    bool fermeture = false;
};

inline void remetAnnexeEssaiKR(const AnnexeEssaiKR& a) {
    TtableDesVariablesPartagees& t = *VRTableDesVariablesPartagees();
    t.fenetreAnnexe = a.fenetre;
    t.typeFenetreAnnexe = a.genre;
    t.fenetreProprietaireAnnexe = a.proprietaire;
    t.figureProprietaireAnnexe = a.figure;
    t.fermetureAnnexeEnCours = a.fermeture;
}

// Empties the fields and gives what they held.
inline AnnexeEssaiKR videAnnexeEssaiKR() {
    TtableDesVariablesPartagees& t = *VRTableDesVariablesPartagees();
    const AnnexeEssaiKR avant{t.fenetreAnnexe, t.typeFenetreAnnexe, t.fenetreProprietaireAnnexe,
                              t.figureProprietaireAnnexe, t.fermetureAnnexeEnCours};
    remetAnnexeEssaiKR({});
    return avant;
}

}  // namespace kr::essai
