#pragma once
// The check of a command dialog's current field, the same in both libraries: the field's text
// prepared as its command reads it (dummy variables named in earlier fields, the term of a
// recurrent sequence, a fixed prefix), then analysed by the library. Each library gives, in a
// record L: Figure; champ(model, k), the field's trimmed text; lectureChamp(command, k, last);
// analyse(figure, how, text, error); afficheErreur(error); the errors erreurMuetteManquante,
// erreurVariablesMemeNom, erreurSuiteSansNom, erreurNomSuite and dernierCodeAccepte; and
// texteTravailRefuse, whether a refused text is still left as the working text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/listesdialogue.h"

namespace base {

// How a field is analysed.
enum class AnalyseChamp : std::uint8_t { expression, liste, ponderes, vecteur, objetsOuExpressions, affichage, tableau };

// How a command reads one of its fields.
struct LectureChamp {
    AnalyseChamp analyse = AnalyseChamp::expression;
    int muettes = 0;            // fields 1 to muettes name the formula's dummy variables
    bool terme = false;         // a term of the recurrent sequence named in the last field
    std::string_view prefixe;   // written before the text
};

// accepte: the field's text, prepared and analysed, became the model's working text. An empty
// field is refused with no message; any other refusal shows its error.
template <class L>
void verifieChampDialogue(typename L::Figure& f, bool& accepte) {
    accepte = false;
    if (!f.modeleDialogue) return;
    auto& m = *f.modeleDialogue;
    const int k = m.champCourant;
    std::string t = L::champ(m, k);
    m.texteTravail.affecte(t);
    if (t.empty()) return;

    const int dernier = m.nombreChamps;
    const LectureChamp lecture = L::lectureChamp(f.commandeDialogue, k, dernier);
    std::uint16_t e = 0;
    if (lecture.muettes > 0) {
        std::vector<std::string> muettes;
        for (int i = 1; i <= lecture.muettes; ++i) muettes.push_back(L::champ(m, i));
        e = prefixeMuettes(muettes, t, L::erreurMuetteManquante, L::erreurVariablesMemeNom);
    }
    if (lecture.terme) e = prefixeTermeSuite(L::champ(m, dernier), t, L::erreurSuiteSansNom, L::erreurNomSuite);
    t.insert(0, lecture.prefixe);
    if (e == 0) L::analyse(f, lecture.analyse, t, e);
    accepte = e <= L::dernierCodeAccepte;
    if (accepte || L::texteTravailRefuse) m.texteTravail.affecte(t);
    if (!accepte) L::afficheErreur(e);
}

}  // namespace base
