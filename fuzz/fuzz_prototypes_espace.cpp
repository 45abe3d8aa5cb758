// Any bytes as a prototype block of a space figure text, read into the figure's list with a
// stand-in figure-text reader (given points, midpoints) and written back: the reader never reads
// or writes outside its record, keeps at most 8 given objects and a block under 5000
// characters, answers with its own messages, and the block it accepts writes back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/dialogs.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/model/constructions/points.h"
#include "space/model/creation.h"
#include "space/model/crochets.h"
#include "space/model/prototypes.h"
#include "space/model/tests/objetessai.h"
#include "testing/lecteurprototypesespace.h"

namespace {

using namespace kr;

void analyse(TfigureKorimble& f, TdemandeCreation& d) {
    const std::string t(d.texteArguments.vue());
    std::string reste = t;
    TdescripteurObjet& o = d.descripteurDemande;
    if (o.codeConstruction == codeMilieu) {
        for (int k = 0; k < 2; ++k) {
            const std::size_t p = reste.find(';');
            if (p == std::string::npos) {
                d.erreur = erreurDonneeIncorrecte;
                return;
            }
            // As the real argument reader does, a name that no object bears is refused.
            const int a = numeroObjetDesigne(f, reste.substr(0, p));
            // Returning at the first unknown name leaves the requested name and the object number
            // unset, so the error must be looked at before them.
            if (a == 0) {
                d.erreur = 537;
                return;
            }
            d.antecedents[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(a);
            // Removes the name with its separator, so the next turn starts on the second point and
            // the text left at the end is the object's own name.
            reste.erase(0, p + 1);
        }
    }
    d.nomDemande.affecte(reste);
    const int n = numeroObjetDesigne(f, d.nomDemande.vue());
    // A name already borne gives that object's number; a new name gives the number following the
    // last object.
    d.numeroObjet = static_cast<std::uint8_t>(n != 0 ? n : f.nombreObjets + 1);
}

// "X point donné" and "X milieu de Y Z" up to the interface.
std::int32_t litTexte(TfigureKorimble& f, std::string_view texte, bool& dessin) {
    dessin = false;
    // The lambda answers for one line: true if it created its object, false if the line is
    // refused. "M milieu de B C" becomes the arguments "B;C;M", in the order that analyse takes
    // them apart.
    return essai::litLignesEssai(f, texte, [&f](const std::string& ligne) {
        const std::size_t b = ligne.find(' ');
        // A line without a space, or starting with one, has no name before its definition.
        if (b == std::string::npos || b == 0) return false;
        const std::string nom = ligne.substr(0, b), reste = ligne.substr(b + 1);
        // The accented letter is written as its single Windows-1252 byte, the same byte that ecrit
        // puts out.
        if (reste == "point donn\xE9") return essai::creeParPhraseEssai(f, codePointDonne, nom);
        if (!reste.starts_with("milieu de ")) return false;
        // 10 is the length of "milieu de ", which the test above has just found at the start.
        const std::string ab = reste.substr(10);
        const std::size_t c = ab.find(' ');
        return c != std::string::npos &&
               essai::creeParPhraseEssai(f, codeMilieu, ab.substr(0, c) + ";" + ab.substr(c + 1) + ";" + nom);
    });
}

// The inverse of litTexte. Whatever is not a given point is written as a midpoint, so a new kind
// of line in litTexte needs its own case here too.
std::string ecrit(const TfigureKorimble& f, int o) {
    const TdescripteurObjet& d = objetNumero(f, o);
    if (d.codeConstruction == codePointDonne) return nomObjet(f, o) + " point donn\xE9";
    return nomObjet(f, o) + " milieu de " + nomObjet(f, antecedentObjet(f, o, 1)) + " " +
           nomObjet(f, antecedentObjet(f, o, 2));
}

// Each character is one name: "ABC" gives three objects, and "AA" gives the same number twice.
void points(const TfigureKorimble& f, std::string_view texte, std::uint8_t, std::uint8_t& nombre,
            std::span<std::uint8_t> objets, std::uint16_t& erreur) {
    nombre = 0;
    for (const char c : texte) {
        const int n = numeroObjetDesigne(f, std::string(1, c));
        // Room is tested before the write below, so a full destination gives an error instead of
        // an overrun; the count then still tells how many were stored.
        if (n == 0 || nombre >= objets.size()) {
            erreur = 533;
            return;
        }
        objets[nombre++] = static_cast<std::uint8_t>(n);
    }
}

struct Installation {
    essai::FigureNeuve figure;
    Installation() {
        enregistreCalculsPoints();
        installePrototypes();
        crochetsCreation.analyseArgumentsCommande = analyse;
        crochetsTexte.litTexteFigure = litTexte;
        crochetsTexte.phraseDefinitionObjet = ecrit;
        crochetsTexte.analyseListeObjetsDonnes = points;
        // Questions are answered yes at once, so no dialog waits for a user.
        plat::setMessageBoxResponder([](const plat::MessageBoxRequest&) { return plat::IDYES; });
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static Installation* installation = new Installation;
    TfigureKorimble& f = *installation->figure;
    // The figure is kept between inputs but its prototype list is not: each input starts from a
    // new list, which the test of the first slot below relies on.
    nouvelleListePrototypes(f);
    // The cut lies above the 5000 characters of a block, so blocks that are too long still reach
    // the reader.
    const std::string texte(reinterpret_cast<const char*>(donnees), std::min<std::size_t>(taille, 6000));
    std::size_t position = 0;
    std::int32_t ligne = 1;
    // Slots are numbered from 1, and 0 means that the block was refused.
    const int slot = litPrototype(*f.listePrototypes, f, texte, position, ligne);
    if (slot == 0) {
        // A refused block must leave nothing behind in the list.
        if (f.listePrototypes->prototypes[0]) std::abort();
        return 0;
    }
    const Tprototype& p = *f.listePrototypes->prototypes[static_cast<std::size_t>(slot - 1)];
    // The kept text must contain its terminating zero, or reading it as a C string would run past
    // the record, and the mark of a reading in progress must be down again.
    if (p.nombreDonnes > nombreMaxDonnesUtilisables || p.nombreMuettes > 3 || position > texte.size() ||
        std::find(p.texte.begin(), p.texte.end(), '\0') == p.texte.end() || p.enLecture)
        std::abort();
    std::string ecrit;
    ecritPrototypes(p, ecrit);
    std::size_t relu = 2;
    ligne = 1;
    // The first prototype is still in the list here, so the written block is read in beside it.
    // The slot number may differ; only acceptance is required.
    if (litPrototype(*f.listePrototypes, f, ecrit, relu, ligne) == 0) std::abort();
    liberePrototypes(f.listePrototypes);
    return 0;
}
