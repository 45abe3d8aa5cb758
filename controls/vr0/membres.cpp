// VR0's members in the order of its interface, a property's get before its let.
#include <array>

#include "controls/commun/membres.h"

namespace controls {

// The table is built on the first call and the same vector is returned afterwards, so callers may
// keep the reference for the life of the program.
const std::vector<Membre>& tableDesMembres() {
    // The size is written out and must follow the list: a 43rd name with 42 left here does not
    // compile, while a name removed without lowering it leaves a null pointer in the last place
    // for membresDeFigure to receive.
    static constexpr std::array<const char*, 42> ordre{
        "TexteDeLaFigure", "Initialisation", "NomDuFichier", "ExecuteLigneVR", "NumeroFigure",
        "ExecuteLigneSansDessinerVR", "NomLibreActifVR", "RedessineBrutalVR", "ChangeCouleurFondFigureVR",
        "ObjetValideVR", "AffecteScalaireVR", "ValeurScalaireDoubleVR", "TestParTexteVR", "EcritExpression",
        "NomDernierLibreBougeVR", "NomDansInitialisation", "InfoEtBoutons", "CopierDessinAjusteVR",
        "TexteFigureVR", "CopierDessinVR", "Affecter_TexteDeLaFigure", "BackColor", "ExecuteSelonCode",
        "Activer", "AffecteScalaire", "CopierDessinAjuste", "CopierDessin", "EnregistreHtmlSous",
        "EnregistreFichierTexteSous", "ExecuteLigne", "ExecuteLigneSansDessiner", "LitFichierTexte",
        "NomDeFichierParOpenDialog", "NomLibreActif", "NomDernierLibreBouge", "ObjetValide", "RedessineBrutal",
        "TestParTexte", "TexteFigure", "ValeurScalaireDouble", "ChangeLangue", "FournitTexte"};
    // NomDansInitialisation is hidden in VR0.
    static const std::vector<Membre> table = membresDeFigure("VR", ordre, true);
    return table;
}

}  // namespace controls
