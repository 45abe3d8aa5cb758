/*
 * Holds the one table of variables shared inside the library, from its creation with default
 * values to its release. Creating does nothing when the table exists and releasing does nothing
 * when it does not, so either call may be repeated. Before the table itself goes, two hooks filled
 * from outside free what this code knows only by pointer; a null hook is skipped.
 */
#include "plane/foundation/variablespartagees.h"

#include "base/etatcharge.h"
#include "base/export.h"

namespace vr {

namespace {
// Initialised at compile time, so a lookup made during start-up finds an empty holder, not an
// unconstructed one.
constinit base::EtatCharge<TtableDesVariablesPartagees> table;
}

void (*libereImageImpressionCopie)(void* image) = nullptr;
void (*libereFenetreExpression)() = nullptr;

TtableDesVariablesPartagees* tablePartagee() { return table.get(); }

void initialiseTablePartagee() {
    if (table) return;
    // Cleared first: the fields left without a load value then read as zero, never garbage.
    TtableDesVariablesPartagees& t = table.cree();
    t.nombreDeNomsPartages = 0;
    t.fenetreMereKR = 0;
    t.fenetreMereVR = 0;
    t.fenetreProprietaireAnnexe = 0;
    t.typeFenetreAnnexe = 0;
    t.derniereInscription = 0;
    t.valeursModifiees = false;
    t.expressionOuverte = false;
    t.rappelsPourDialogue = false;
    t.fermetureAnnexeEnCours = false;
    t.infoObjMontree = false;
    t.listesInscrites.fill(nullptr);
    t.langue = 1;
    t.langueSauvee = 1;
    t.figureProprietaireAnnexe = 0;
    t.fenetrePrincipale = 0;
    t.fichePrincipale = nullptr;
    t.figuresSurFondNoir = false;
    t.dossierDeTravail.vide();
    t.traitsEpaisProchaineFigure = false;
    t.optionsMenusCachees.vide();
    t.autresChoix.vide();
    t.dossierConfiguration.vide();
    t.langueConfiguration = 0;
    t.texteFigureNouvelleVR = nullptr;
    t.texteFigureNouvelleKR = nullptr;
    t.objetsNonValidesPermis = true;
    t.copieInterdite = false;
    t.suiviFigureActive = false;
    t.fenetreFigureActive = 0;
    t.dossierProgramme.vide();
    t.origineImageX = 0;
    t.origineImageY = 0;
    t.largeurImage = 700;
    t.hauteurImage = 500;
    t.pixelsParPouce = 96;
    t.imageImpressionCopie = nullptr;
}

void libereTablePartagee() {
    if (!table) return;
    // Runs while tablePartagee still gives the table, so the window's clean-up can read and update
    // it.
    if (libereFenetreExpression) libereFenetreExpression();
    // Whoever fills these texts must allocate them with new char[].
    delete[] table->texteFigureNouvelleVR;
    delete[] table->texteFigureNouvelleKR;
    table->texteFigureNouvelleVR = nullptr;
    table->texteFigureNouvelleKR = nullptr;
    if (table->imageImpressionCopie && libereImageImpressionCopie) libereImageImpressionCopie(table->imageImpressionCopie);
    table->imageImpressionCopie = nullptr;
    table.libere();
}

}  // namespace vr

VK_EXPORT TtableDesVariablesPartagees* VRTableDesVariablesPartagees() { return vr::tablePartagee(); }
