#pragma once
// What the model asks of the figure text and of the windows, the subsystems built above it:
// the reading of a request's arguments, the rules of names, the list of objects to rename, an
// object's creation line, and two window services. Those subsystems fill this one table when
// the library loads; tests fill it with a request builder. An empty entry does what its
// comment says.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/changementdemande.h"
#include "base/textefigure.h"
#include "space/foundation/figure.h"
#include "space/model/demande.h"

namespace kr {

struct CrochetsCreation {
    // Reads the request's argument text by its code into its descriptor, reals, antecedents,
    // formulas, name and object number; leaves 0, a reason or an error in erreur. Empty: every
    // request is refused with 517.
    void (*analyseArgumentsCommande)(TfigureKorimble& figure, TdemandeCreation& demande) = nullptr;
    // Leaves erreur alone when the name follows the category's rules, else the rule's phrase
    // (595, 637-642) with #1 set. Empty: every name is valid.
    void (*verifieNom)(TcategorieObjet categorie, std::string_view nom, std::uint16_t& erreur) = nullptr;
    // The name u of a vector's designation "vec(u)"; erreur when it is not of that form. Empty:
    // the designation is read as it is.
    void (*extraitNomVecteur)(std::string& nom, std::uint16_t& erreur) = nullptr;
    // The existing objects a rename may take, in the order written (667 for codes 33 and 34).
    // Empty: 517.
    void (*analyseListeObjetsRenommables)(const TfigureKorimble& figure, std::string_view item, std::uint8_t origine,
                                          std::uint8_t& nombre, std::array<std::uint8_t, 256>& liste,
                                          std::uint16_t& erreur) = nullptr;
    // The object's creation line in that language (1 French, 2 English, 3 German), as the
    // figure text writes it, not cut. Empty: no line is measured.
    std::string (*ligneCreationObjet)(const TfigureKorimble& figure, int objet, std::uint8_t langue) = nullptr;
    // The dependants of the keyboard-piloted object marked again. Empty: nothing.
    void (*marqueDependantsPilote)(TfigureKorimble& figure) = nullptr;
    // The figure's shared values handed to the other figures. Empty: nothing.
    void (*exporteValeursPartagees)(TfigureKorimble& figure) = nullptr;
    // The existing object of a compatible category that a name designates (537, 596, 600; 437
    // from the command dialog for an invalid one). Empty: 517.
    void (*objetExistant)(const TfigureKorimble& figure, TcategorieObjet categorie, std::string_view nom,
                          std::uint8_t origine, std::uint8_t& numero, std::uint16_t& erreur) = nullptr;
    // A plane: a coordinate plane or a plane object and two zeros, or three points not aligned
    // (666, 437). Empty: 517.
    void (*analysePlan)(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                        std::uint8_t& a, std::uint8_t& b, std::uint8_t& c, std::uint16_t& erreur) = nullptr;
    // The existing objects of a list that may be drawn, in the order written (600, 606 from
    // origin 2; 619 for one that is not drawable). Empty: 517.
    void (*analyseListeObjetsDessinables)(const TfigureKorimble& figure, std::string_view item, std::uint8_t origine,
                                          std::uint8_t& nombre, std::array<std::uint8_t, 256>& liste,
                                          std::uint16_t& erreur) = nullptr;
    // The object's definition as mathematical text, the caption of a reviewed step. Empty: no
    // caption text.
    std::string (*definitionMathObjet)(const TfigureKorimble& figure, int objet) = nullptr;
};

extern CrochetsCreation crochetsCreation;

// The figure text's reader, writers and list readers that the prototypes use; the figure text
// fills them when the library loads. Lines come without their line breaks. An empty reader
// refuses every text at its first line; an empty writer writes nothing; an empty list reader
// gives 517.
struct CrochetsTexte {
    // Reads a figure text into the figure (its objects, style and option lines; everything after
    // "Description de l'interface" as the figure's comment): 0, or the line (from 1) of the first
    // fault, already reported. dessinDernier: whether a drawing-particulars line was read for the
    // object that was then the figure's last.
    std::int32_t (*litTexteFigure)(TfigureKorimble& figure, std::string_view texte, bool& dessinDernier) = nullptr;
    // The object's definition sentence in a prototype block (a given object's sentence, "#1
    // variable muette", else its creation sentence).
    std::string (*phraseDefinitionObjet)(const TfigureKorimble& figure, int objet) = nullptr;
    std::string (*phraseCreationObjet)(const TfigureKorimble& figure, int objet) = nullptr;
    // The value line of a free object; empty when it has none.
    std::string (*valeursObjetLibre)(const TfigureKorimble& figure, int objet) = nullptr;
    // The drawing-particulars line of the object ("Dessin de #1: #2").
    std::string (*particularitesDessin)(const TfigureKorimble& figure, int objet) = nullptr;
    void (*analyseListeObjets)(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                               std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur) = nullptr;
    void (*analyseListeObjetsDonnes)(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                                     std::uint8_t& nombre, std::span<std::uint8_t> objets,
                                     std::uint16_t& erreur) = nullptr;
    void (*chercheObjetParNom)(const TfigureKorimble& figure, std::string_view texte, std::uint8_t acces,
                               std::uint8_t& numero, std::uint16_t& erreur) = nullptr;
    // The parameters that bring free object n to (x, y, z), or a free number to the value x;
    // 604 or 605 with nothing written when it cannot. Empty: 605.
    void (*parametresObjetLibre)(const TfigureKorimble& figure, int objet, double& p1, double x, double y, double z,
                                 double& p2, double& p3, std::uint16_t& erreur) = nullptr;
    // Every waiting message of that number removed from the figure's drawing window. Empty:
    // nothing.
    void (*retireMessagesEnAttente)(const TfigureKorimble& figure, std::uint32_t message) = nullptr;
    // The prototypes of a list as an undo snapshot keeps them: the figure text's first line,
    // then each prototype's block as the figure text writes it; never cut. Empty: none kept.
    std::string (*ecritPrototypesAnnulation)(const TlistePrototypes& liste) = nullptr;
    // Reads such a text into the figure, which the store has just reset, as a file's
    // prototypes are read. 0, or the line of the first fault. Empty: none read.
    std::int32_t (*litPrototypesAnnulation)(TfigureKorimble& figure, std::string_view texte) = nullptr;
    // Whether the figure's whole text can still be written. Empty: it can.
    bool (*texteEcrivible)(const TfigureKorimble& figure) = nullptr;
    // The figure's whole text written; false when it cannot be. Empty: none is.
    bool (*ecritTexte)(const TfigureKorimble& figure, std::string& texte) = nullptr;
    // Whether two figures write the same whole text. Empty: it cannot be told.
    bool (*memeTexte)(const TfigureKorimble& a, const TfigureKorimble& b) = nullptr;
};

extern CrochetsTexte crochetsTexte;

// Whether free object o's settings line, with the values it holds now, is written so that its
// reader reads it back; with no writer it is. The hook gives the line without the CR LF that
// the writer's bound counts.
inline bool ligneLibreEcrivible(const TfigureKorimble& figure, int objet) {
    return !crochetsTexte.valeursObjetLibre || base::ligneEcrivible([&] {
        return std::string(base::finDeLigneTexte) + crochetsTexte.valeursObjetLibre(figure, objet);
    });
}

// Whether a change turned a figure that could be saved into one whose text no longer fits;
// avant is the figure before it, when kept. Such a change is refused; a figure that was already
// too large (a drag made it so) may still be changed, and so made smaller.
inline bool devenueNonEcrivible(const TfigureKorimble& figure, const TfigureKorimble* avant) {
    const auto ecrivible = [](const TfigureKorimble& g) {
        return !crochetsTexte.texteEcrivible || crochetsTexte.texteEcrivible(g);
    };
    return base::changementRefuse(ecrivible(figure), [&] { return !avant || ecrivible(*avant); });
}

}  // namespace kr
