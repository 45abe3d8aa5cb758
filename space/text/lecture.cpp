#include "space/text/lecture.h"

#include <algorithm>
#include <memory>

#include "base/etat.h"
#include "base/fichiers.h"
#include "base/fintextefigure.h"
#include "base/gardes.h"
#include "base/tablepartagee.h"
#include "space/foundation/figures.h"
#include "space/foundation/langues.h"
#include "space/foundation/phrases.h"
#include "space/model/crochets.h"
#include "space/model/formules.h"
#include "space/model/listeprototypes.h"
#include "space/model/nouvellefigure.h"
#include "space/model/prototypes.h"
#include "space/text/ecriture.h"
#include "space/text/execution.h"
#include "space/text/gestionnaires.h"
#include "space/text/reglagesfigure.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();
extern "C" void VRInstalleTexteFigureNouvelleEspace(const char* texte);

namespace kr {

bool demarrageDiffere = true;

namespace {

constexpr std::uint16_t erreurLigneTropLongue = erreurCreationPhrase;
constexpr char marqueRemarque = '%';
constexpr std::uint8_t modeAutreTexte = 1;

bool blancLecture(char c) { return c == ' ' || c == '\t'; }
bool finDeLigneLecture(char c) { return c == '\r' || c == '\n'; }

// The start-up lines of the read in progress; a prototype's figure read inside its owner's
// read has its own.
struct LectureEnCours {
    std::string demarrage;
};
LectureEnCours* lectureEnCours = nullptr;

// The language of the text's header in force for one top-level read, the one before it back
// after.
class LangueDuTexteLu {
public:
    LangueDuTexteLu(const TfigureKorimble& f, std::string_view texte) {
        TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
        if (!t || (f.figureProprietaire && f.figureProprietaire != &f)) return;
        // The first line as every reader of a figure takes it (the text need not end here).
        const std::string entete(base::premiereLigneFigure(texte));
        const TcodeLangue langue = langueDuTexteFigure(entete.c_str());
        if (langue == 0 || (langue == t->langue && langue == langueDesTables())) return;
        precedente_ = t->langue;
        installeLangueProvisoire(langue);
    }
    ~LangueDuTexteLu() {
        if (precedente_ != 0) installeLangueProvisoire(precedente_);
    }
    LangueDuTexteLu(const LangueDuTexteLu&) = delete;
    LangueDuTexteLu& operator=(const LangueDuTexteLu&) = delete;

private:
    TcodeLangue precedente_ = 0;
};

// Skips blanks, tabs and line breaks, counting each line break (CR LF is one).
void passeBlancs(CurseurTexte& c, bool aussiTabulations = true) {
    const std::string_view t = c.texte;
    std::size_t p = c.position;
    while (p < t.size() && ((aussiTabulations ? blancLecture(t[p]) : t[p] == ' ') || finDeLigneLecture(t[p]))) {
        if (t[p] == '\r' || (t[p] == '\n' && (p == 0 || t[p - 1] != '\r'))) ++c.numeroLigne;
        ++p;
    }
    c.position = p;
}

// The line from the cursor to its end, trailing blanks off; the cursor on its line break.
std::string_view coupeLigne(CurseurTexte& c) {
    const std::string_view t = c.texte;
    const std::size_t debut = c.position;
    std::size_t fin = debut;
    while (fin < t.size() && !finDeLigneLecture(t[fin])) ++fin;
    c.position = fin;
    std::size_t dernier = fin;
    while (dernier > debut && blancLecture(t[dernier - 1])) --dernier;
    return t.substr(debut, dernier - debut);
}

// The rest of the text after the cursor's line: the comment, without the line breaks and
// blanks at its end.
std::string_view resteApresLigne(const CurseurTexte& c) {
    const std::string_view t = c.texte;
    std::size_t debut = c.position;
    if (debut < t.size() && t[debut] == '\r') ++debut;
    if (debut < t.size() && t[debut] == '\n') ++debut;
    std::size_t fin = t.size();
    while (fin > debut && (finDeLigneLecture(t[fin - 1]) || t[fin - 1] == ' ')) --fin;
    return t.substr(debut, fin - debut);
}

// A prototype block from its first line: false when it does not read (the prototype reader has
// said why); the cursor past the block, or on the faulty line.
bool litBlocPrototype(TfigureKorimble& f, CurseurTexte& c, std::size_t debutLigne) {
    TfigureKorimble& proprietaire = f.figureProprietaire ? *f.figureProprietaire : f;
    const bool nouvelle = !proprietaire.listePrototypes;
    if (nouvelle) nouvelleListePrototypes(proprietaire);
    std::size_t position = debutLigne;
    std::int32_t ligne = c.numeroLigne;
    const int slot = litPrototype(*proprietaire.listePrototypes, f, c.texte, position, ligne);
    c.numeroLigne = ligne;
    if (slot == 0) {
        if (nouvelle) liberePrototypes(proprietaire.listePrototypes);
        return false;
    }
    c.position = position;
    return true;
}

std::int32_t litTexte(TfigureKorimble& f, std::string_view texte, std::uint8_t mode) {
    LectureEnCours lecture;
    const base::ValeurPendant<LectureEnCours*> enCours(lectureEnCours, &lecture);
    const LangueDuTexteLu langue(f, texte);
    oublieParametresCommande();
    CurseurTexte c{texte.substr(0, finTexteFigure(texte))};
    std::uint16_t code = 0;
    std::string_view ligne;
    for (;;) {
        if (!ligneSuivanteTexteFigure(c, ligne, code)) break;
        const std::size_t debutLigne = static_cast<std::size_t>(ligne.data() - c.texte.data());
        code = executePhrase(f, ligne, false, mode);
        if (code == 0) continue;
        if (code == resultatDebutPrototype) {
            if (litBlocPrototype(f, c, debutLigne)) {
                code = 0;
                continue;
            }
            // The prototype reader has shown its message.
            return c.numeroLigne;
        }
        if (code == resultatCommentaire || code == resultatDescriptionInterface) {
            libereTexte(f.texteCommentaire);
            if (const std::string_view commentaire = resteApresLigne(c); !commentaire.empty())
                f.texteCommentaire = nouveauTexte(commentaire);
            code = 0;
            break;
        }
        if (code == resultatDemarrageDiffere) {
            if (ajouteLigneDemarrage(ligneDemarrageCodee)) {
                code = 0;
                continue;
            }
            code = phraseStructureSaturee;
        }
        break;
    }
    if (code != 0) {
        montrePhraseIncorrecte(ligne);
        return c.numeroLigne;
    }
    if (!lecture.demarrage.empty()) {
        libereTexte(f.texteDemarrage);
        f.texteDemarrage = nouveauTexte(lecture.demarrage);
    }
    return 0;
}

}  // namespace

bool ajouteLigneDemarrage(std::string_view ligne) {
    if (!lectureEnCours) return true;
    std::string& d = lectureEnCours->demarrage;
    // Room is kept for the terminating zero.
    if (d.size() + 2 + ligne.size() >= capaciteTexteDemarrage) {
        afficheErreur(phraseStructureSaturee);
        return false;
    }
    d += finDeLigneTexte;
    d += ligne;
    return true;
}

bool lectureTexteEnCours() { return lectureEnCours != nullptr; }

bool ligneSuivanteTexteFigure(CurseurTexte& c, std::string_view& ligne, std::uint16_t& code) {
    code = 0;
    for (;;) {
        passeBlancs(c);
        if (c.position >= c.texte.size()) {
            ligne = {};
            return false;
        }
        const std::size_t debut = c.position;
        ligne = coupeLigne(c);
        if (ligne.size() > longueurMaxLigneTexteLu) {
            code = erreurLigneTropLongue;
            return false;
        }
        if (ligne.front() != marqueRemarque) return true;
        if (!ajouteLigneDemarrage(ligne)) {
            code = phraseStructureSaturee;
            c.position = debut;
            return false;
        }
    }
}

std::size_t finTexteFigure(std::string_view t) {
    return base::finTexteFigure(t, phraseDeNumero(phraseFinFigure), phraseDeNumero(phraseCommentaireFigure));
}

std::int32_t litTexteFigure(TfigureKorimble& f, std::string_view texte, std::uint8_t mode) {
    // The text ends at its first zero, as the files and blocks it comes from do; an editor's
    // mark before it is no line.
    return litTexte(f, base::sansMarqueUtf8(texte.substr(0, std::min(texte.find('\0'), texte.size()))), mode);
}

bool ligneSuivanteDemarrage(CurseurTexte& c, std::string& ligne) {
    for (;;) {
        passeBlancs(c);
        if (c.position >= c.texte.size()) {
            ligne.clear();
            return false;
        }
        const std::string_view l = coupeLigne(c);
        if (l.front() == marqueRemarque) continue;
        ligne.assign(l.substr(0, std::min(l.find(marqueRemarque), l.size())));
        while (!ligne.empty() && blancLecture(ligne.back())) ligne.pop_back();
        return true;
    }
}

void executeTexteDemarrage(std::int32_t numero) {
    TfigureKorimble* f = figureDeNumero(numero);
    if (!f || !f->texteDemarrage) return;
    // Read from a copy: a line may change the figure's own.
    const std::string demarrage(f->texteDemarrage);
    CurseurTexte c{demarrage};
    std::string ligne;
    while (ligneSuivanteDemarrage(c, ligne)) {
        if (ligne.empty()) continue;
        if (executePhrase(*f, ligne, false, modeAutreTexte) != 0) {
            montrePhraseIncorrecte(ligne);
            return;
        }
    }
}

std::int32_t testeTexteFigureNouvelle(std::string_view texte) {
    const base::ValeurPendant<bool> silence(base::modeSilencieux, true);
    auto* f = new TfigureKorimble{};
    f->largeurFenetre = largeurFigureSansFenetre;
    f->hauteurFenetre = hauteurFigureSansFenetre;
    initialiseFigure(*f);
    std::int32_t ligne = 0;
    {
        const base::ValeurPendant<bool> differe(demarrageDiffere, true);
        ligne = litTexteFigure(*f, texte, modeAutreTexte);
    }
    libereFigure(f);
    return ligne;
}

void installeCrochetsLecture() {
    crochetsTexte.litTexteFigure = [](TfigureKorimble& f, std::string_view texte, bool& dessinDernier) {
        particularitesDernierObjet = false;
        const std::int32_t ligne = litTexteFigure(f, texte, modeAutreTexte);
        dessinDernier = particularitesDernierObjet;
        return ligne;
    };
    crochetsTexte.litPrototypesAnnulation = [](TfigureKorimble& f, std::string_view texte) {
        const base::ValeurPendant<bool> differe(demarrageDiffere, true);
        return litTexteFigure(f, texte, modeAutreTexte);
    };
}

}  // namespace kr

VK_EXPORT bool KRInstalleTexteFigureNouvelle(const base::ChaineCourte* nom) {
    return base::gardeEntree(false, [&] {
        if (!nom) return false;
        auto tampon = std::make_unique<char[]>(kr::longueurMaxFichierFigure + 1);
        // A missing file, or one of 65,536 characters or more, is no template.
        if (base::litFichierTexte(nom->str(), tampon.get(), kr::longueurMaxFichierFigure + 1) != 0) return false;
        if (kr::testeTexteFigureNouvelle(tampon.get()) != 0) return false;
        VRInstalleTexteFigureNouvelleEspace(tampon.get());
        return true;
    });
}
