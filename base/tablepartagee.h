#pragma once
// The one record of state that the whole suite shares at run time. The plane library owns it;
// every deliverable reaches it through VRTableDesVariablesPartagees and uses this declaration,
// so no deliverable may add, drop or reorder a field.
#include <array>
#include <cstdint>

#include "base/chainefixe.h"
#include "base/ensemble.h"
#include "platform/types.h"

// 1 French, 2 English, 3 German, 4 the fourth table, 0 none.
using TcodeLangue = std::int16_t;

constexpr int nombreMaxNomsPartages = 250;
constexpr int nombreMaxInscriptions = 100;
constexpr int nombreMaxVariablesFigure = 50;

// The free real variables of one importing figure, allocated by the figure's library and
// registered in a slot of the shared table.
struct TlisteVariablesPartagees {
    std::array<base::ChaineFixe<4>, nombreMaxVariablesFigure> nomsVariables;
    std::array<std::uint8_t, nombreMaxVariablesFigure> objetsVariables;
    // Index (1-based) of the name among the shared names; 0 before the merge.
    std::array<std::uint8_t, nombreMaxVariablesFigure> indicesPartages;
    std::array<double, nombreMaxVariablesFigure> valeursVariables;
    std::array<std::uint8_t, nombreMaxVariablesFigure> invalidesVariables;
    // Objects whose value or flag came in from outside and wait to be taken into the figure.
    base::Ensemble256 objetsModifies;
    plat::Hwnd fenetreFigure;
    std::uint8_t nombreVariables;
    // Registration slot 1..100; 0 while not registered.
    std::uint8_t numeroInscription;
};

// Arrays are indexed from 1 in the text of the system: entry i lives at [i - 1].
struct TtableDesVariablesPartagees {
    std::array<base::Chaine10, nombreMaxNomsPartages> nomsPartages;
    std::array<double, nombreMaxNomsPartages> valeursPartagees;
    std::array<std::uint8_t, nombreMaxNomsPartages> invalidesPartages;
    std::uint8_t nombreDeNomsPartages;
    plat::Hwnd fenetreMereKR;
    plat::Hwnd fenetreMereVR;
    std::int32_t derniereInscription;
    bool valeursModifiees;
    std::array<TlisteVariablesPartagees*, nombreMaxInscriptions> listesInscrites;
    plat::Hwnd fenetreAnnexe;
    std::uint8_t typeFenetreAnnexe;
    plat::Hwnd fenetreProprietaireAnnexe;
    bool rappelsPourDialogue;
    bool expressionOuverte;
    bool fermetureAnnexeEnCours;
    bool infoObjMontree;
    TcodeLangue langue;
    TcodeLangue langueSauvee;
    std::int32_t figureProprietaireAnnexe;
    plat::Hwnd fenetrePrincipale;
    void* fichePrincipale;
    bool figuresSurFondNoir;
    base::ChaineCourte dossierDeTravail;
    bool traitsEpaisProchaineFigure;
    base::Ensemble256 optionsMenusCachees;
    base::Ensemble256 autresChoix;
    base::ChaineCourte dossierConfiguration;
    TcodeLangue langueConfiguration;
    char* texteFigureNouvelleVR;
    char* texteFigureNouvelleKR;
    bool objetsNonValidesPermis;
    bool copieInterdite;
    bool suiviFigureActive;
    plat::Hwnd fenetreFigureActive;
    base::ChaineCourte dossierProgramme;
    std::int32_t origineImageX;
    std::int32_t origineImageY;
    std::int32_t largeurImage;
    std::int32_t hauteurImage;
    std::int32_t largeurImprimableMm;
    std::int32_t hauteurImprimableMm;
    double largeurCopieMm;
    std::int32_t pixelsParPouce;
    void* imageImpressionCopie;
};

static_assert(std::is_trivially_copyable_v<TtableDesVariablesPartagees>);
static_assert(std::is_standard_layout_v<TtableDesVariablesPartagees>);
