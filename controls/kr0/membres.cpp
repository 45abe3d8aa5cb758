// KR0's members in the order of its interface, a property's get before its let.
#include <array>

#include "controls/commun/membres.h"

namespace controls {

const std::vector<Membre>& tableDesMembres() {
    // The size must follow the list. With 42 names, adding one without raising it does not
    // compile, but removing one without lowering it compiles and leaves a null pointer at the end.
    static constexpr std::array<const char*, 42> ordre{
        "TexteDeLaFigure", "Initialisation", "ExecuteLigneKR", "NomDuFichier", "NumeroFigure",
        "ExecuteLigneSansDessinerKR", "NomLibreActifKR", "NomDernierLibreBougeKR", "RedessineBrutalKR",
        "ChangeCouleurFondFigureKR", "ObjetValideKR", "AffecteScalaireKR", "ValeurScalaireDoubleKR",
        "TestParTexteKR", "EcritExpression", "NomDansInitialisation", "InfoEtBoutons", "CopierDessinAjusteKR",
        "TexteFigureKR", "CopierDessinKR", "Affecter_TexteDeLaFigure", "BackColor", "ExecuteSelonCode", "Activer",
        "AffecteScalaire", "CopierDessinAjuste", "CopierDessin", "EnregistreHtmlSous", "EnregistreFichierTexteSous",
        "ExecuteLigne", "ExecuteLigneSansDessiner", "LitFichierTexte", "NomDeFichierParOpenDialog", "NomLibreActif",
        "NomDernierLibreBouge", "ObjetValide", "RedessineBrutal", "TestParTexte", "TexteFigure",
        "ValeurScalaireDouble", "FournitTexte", "ChangeLangue"};
    // Being static, the table is built from the names once, on the first call; later calls return
    // the same vector, so references to it stay valid.
    static const std::vector<Membre> table = membresDeFigure("KR", ordre, false);
    return table;
}

}  // namespace controls
