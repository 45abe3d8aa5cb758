#pragma once
// Undo snapshots for the model's tests, while space figures cannot be written as text yet: the
// writer keeps a deep copy of the figure behind a token, which is the snapshot's text, and the
// reader puts the copy back into the reset figure as reading the text would (its objects,
// pools, stores and settings; no repetition running). A test holds one InstantanesParCopie for
// its length; the store is emptied and the hooks taken back when it ends.
#include <charconv>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "space/foundation/catalogue.h"
#include "space/foundation/figure.h"
#include "space/foundation/objets.h"
#include "space/model/annulation.h"
#include "space/model/crochets.h"
#include "space/model/nouvellefigure.h"

namespace kr::essai {

class InstantanesParCopie {
public:
    // The token every snapshot text starts with, followed by the copy's number.
    static constexpr std::string_view jeton = "instantane ";

    InstantanesParCopie() {
        crochetsTexte.ecritTexteAnnulation = ecrit;
        crochetsTexte.litTexteAnnulation = lit;
        crochetsFigure().libereAnnulations = oublieAnnulations;
    }
    ~InstantanesParCopie() {
        videPileAnnulations();
        faitEchouerAllocationsAnnulation(0);
        crochetsTexte.ecritTexteAnnulation = nullptr;
        crochetsTexte.litTexteAnnulation = nullptr;
        for (auto& [numero, copie] : copies()) libereFigure(copie);
        copies().clear();
        tailleTexte() = 0;
    }
    InstantanesParCopie(const InstantanesParCopie&) = delete;
    InstantanesParCopie& operator=(const InstantanesParCopie&) = delete;

    // The texts written from now on are padded to n characters (0: not padded).
    static void imposeTailleTexte(std::size_t n) { tailleTexte() = n; }
    // The number of the copy a snapshot text names, -1 for another text.
    static int numeroCopie(std::string_view texte) {
        if (texte.substr(0, jeton.size()) != jeton) return -1;
        int n = -1;
        const char* debut = texte.data() + jeton.size();
        std::from_chars(debut, texte.data() + texte.size(), n);
        return n;
    }
    // The copies' numbers of the store's entries, oldest first.
    static std::vector<int> numerosDansPile() {
        std::vector<int> numeros;
        for (int i = 1; i <= pileAnnulations.nombre; ++i) numeros.push_back(numeroCopie(texteAnnulation(i)));
        return numeros;
    }
    // The number the next snapshot written will have.
    static int prochainNumero() { return suivant(); }

private:
    static std::map<int, TfigureKorimble*>& copies() {
        static std::map<int, TfigureKorimble*> c;
        return c;
    }
    static int& suivant() {
        static int n = 1;
        return n;
    }
    static std::size_t& tailleTexte() {
        static std::size_t n = 0;
        return n;
    }

    static std::string ecrit(const TfigureKorimble& f) {
        const int n = suivant()++;
        TfigureKorimble* copie = nullptr;
        copieFigure(f, copie);
        // The copy owns no timer: freeing it must stop none of the figure's.
        copie->fenetreFigure = copie->fenetreDessinHote = copie->fenetreHote = 0;
        copie->horlogeEnMarche = copie->repetitionsEnMarche = 0;
        copies()[n] = copie;
        std::string texte = std::string(jeton) + std::to_string(n);
        if (texte.size() < tailleTexte()) texte.append(tailleTexte() - texte.size(), ' ');
        return texte;
    }

    static std::int32_t lit(TfigureKorimble& f, std::string_view texte) {
        const auto trouvee = copies().find(numeroCopie(texte));
        if (trouvee == copies().end()) return 1;
        TfigureKorimble* c = nullptr;
        copieFigure(*trouvee->second, c);
        std::swap(f.pointsCourbes, c->pointsCourbes);
        std::swap(f.extensions, c->extensions);
        std::swap(f.solides, c->solides);
        std::swap(f.maillages, c->maillages);
        std::swap(f.stockFonctions, c->stockFonctions);
        f.nombreObjets = c->nombreObjets;
        f.nombreReels = c->nombreReels;
        f.nombrePointsCourbes = c->nombrePointsCourbes;
        f.nombreAntecedents = c->nombreAntecedents;
        f.nombreExpressions = c->nombreExpressions;
        f.nombreConstantes = c->nombreConstantes;
        f.nombreOperandes = c->nombreOperandes;
        f.texteNoms = c->texteNoms;
        f.reels = c->reels;
        f.constantes = c->constantes;
        f.antecedents = c->antecedents;
        f.operandes = c->operandes;
        f.texteExpressions = c->texteExpressions;
        f.descripteursExpressions = c->descripteursExpressions;
        f.descripteurs = c->descripteurs;
        f.delaiHorloge = c->delaiHorloge;
        f.hauteurZoneAffichages = c->hauteurZoneAffichages;
        f.planIsole = c->planIsole;
        f.planDeFace = c->planDeFace;
        f.selectionTrace = c->selectionTrace;
        // A text starts no repetition.
        for (int n = nombreObjetsPredefinis + 1; n <= f.nombreObjets; ++n)
            if (objetNumero(f, n).codeConstruction == codeRepetitionCommandes) objetNumero(f, n).premierPointCourbe = 0;
        libereFigure(c);
        return 0;
    }
};

}  // namespace kr::essai
