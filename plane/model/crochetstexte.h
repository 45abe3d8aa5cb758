#pragma once
// What the model asks of the figure text, the subsystem built above it: the reading of a
// request's arguments, the rules of names, the writing of an object's creation line. The figure
// text fills this one table when the library loads (and later parts of the model add their
// entries to it); tests fill it with the real routines or with fakes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/changementdemande.h"
#include "base/textefigure.h"
#include "base/tablepartagee.h"
#include "plane/model/demande.h"
#include "plane/model/figure.h"

namespace vr {

struct CrochetsTexte {
    // Reads the request's argument text by its code into its descriptor, reals, list, formulas,
    // name and object number; leaves 0, a reason of invalidity or an error in its result. Left
    // empty, every request is refused with 517.
    void (*analyseArgumentsCommande)(TfigureVarenda& figure, TdemandeCreation& demande) = nullptr;
    // Leaves the slot alone when the name is valid for the category, else the phrase of the rule
    // broken. Left empty, every name is valid.
    void (*verifieNom)(TcategorieObjet categorie, std::string_view nom, std::uint16_t& erreur) = nullptr;
    // The object's creation line as the writer would write it in that language (1 French,
    // 2 English, 3 German): CR LF, indentation and sentence, not cut. Left empty, no line is
    // measured.
    std::string (*ligneCreationObjet)(const TfigureVarenda& figure, int objet, TcodeLangue langue) = nullptr;
    // Reads a whole figure text into the figure: 0, or the number of the line it stopped on.
    std::uint16_t (*litTexteFigure)(TfigureVarenda& figure, const char* texte, std::uint8_t origine) = nullptr;
    // Writes the figure's whole text: 0, or 519 (and no text) when it would not fit.
    std::uint16_t (*ecritTexteFigure)(const TfigureVarenda& figure, std::string& texte) = nullptr;
    // The parameters of free object n for a wanted place (x, y), or a free number's value x:
    // the error slot gets 589 when it cannot be reached, 588 when the object is not free.
    void (*parametresObjetLibre)(const TfigureVarenda& figure, int objet, double x, double y, double& p1,
                                 double& p2, std::uint16_t& erreur) = nullptr;
    // Free object n's settings line as the text writes it, with the reals it holds now. Left
    // empty, every value is taken as written.
    std::string (*ligneObjetLibre)(const TfigureVarenda& figure, int objet) = nullptr;
    // The figure's prototypes as its text writes them, after the text's first line (its
    // language); empty when it has none. Left empty, an undo snapshot keeps no prototypes.
    void (*ecritPrototypesAnnulation)(const TfigureVarenda& figure, std::string& texte) = nullptr;
    // Reads them back into the emptied figure, slot after slot as they were written, as a
    // file's are read: 0, or the line it stopped on.
    std::uint16_t (*litPrototypesAnnulation)(TfigureVarenda& figure, const char* texte) = nullptr;

    // The names and lists the commands on existing objects read (renaming, assignments, limits
    // of drawings), with the readers' conventions: the error slot, nomErreur1, the origin. Left
    // empty, every reading fails with 517.
    // Objects that may be modified, in the order written, with no repetition test.
    void (*analyseListeObjetsModifiables)(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                                          std::uint8_t& nombre, std::array<std::uint8_t, capaciteListeDemande>& liste,
                                          std::uint16_t& erreur) = nullptr;
    // The same, every object drawable.
    void (*analyseListeObjetsDessinables)(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                                          std::uint8_t& nombre, std::array<std::uint8_t, capaciteListeDemande>& liste,
                                          std::uint16_t& erreur) = nullptr;
    // An existing object of the category.
    void (*objetExistant)(const TfigureVarenda& figure, TcategorieObjet categorie, std::string_view nom,
                          std::uint8_t origine, std::uint8_t& numero, std::uint16_t& erreur) = nullptr;
    // Command 95: a prototype made from the slots of the figure's dialog model; true when it was
    // made, else after its message. Left empty, the command fails.
    bool (*creePrototype)(TfigureVarenda& figure) = nullptr;
};

extern CrochetsTexte crochetsTexte;

// Whether the figure's whole text can still be written; with no writer it can. A change after
// which it could not is refused: the figure could no longer be saved.
inline bool texteFigureEcrivible(const TfigureVarenda& figure) {
    std::string texte;
    return !crochetsTexte.ecritTexteFigure || crochetsTexte.ecritTexteFigure(figure, texte) == 0;
}
// Whether free object o's settings line, with the values it holds now, is written so that its
// reader reads it back; with no writer it is.
inline bool ligneLibreEcrivible(const TfigureVarenda& figure, int objet) {
    return !crochetsTexte.ligneObjetLibre ||
           base::ligneEcrivible([&] { return crochetsTexte.ligneObjetLibre(figure, objet); });
}
// Whether a change made a figure that could be saved into one that cannot; avant is the figure
// before it, when kept. A figure that was already too large may still be changed, and so made
// smaller.
inline bool devenueNonEcrivible(const TfigureVarenda& figure, const TfigureVarenda* avant) {
    return base::changementRefuse(texteFigureEcrivible(figure), [&] { return !avant || texteFigureEcrivible(*avant); });
}

}  // namespace vr
