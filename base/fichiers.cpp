#include "base/fichiers.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "base/chaines.h"
#include "base/etat.h"
#include "base/gardes.h"
#include "base/messages.h"
#include "base/tablepartagee.h"
#include "base/textesbase.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/filedialogs.h"
#include "platform/filenames.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/window.h"

namespace base {

FonctionPhrase phraseDeNumeroBase = nullptr;

std::string phraseBase(std::uint16_t numero) { return phraseDeNumeroBase ? phraseDeNumeroBase(numero) : std::string(); }

namespace {

constexpr std::size_t tailleBlocNom = 256;
constexpr std::size_t capaciteLecture = 65536;
constexpr std::size_t limiteLecture = 65534;
constexpr std::size_t longueurMaxNom = 255;  // a short string's room
constexpr std::uint16_t phraseErreur = 11114;
constexpr std::uint16_t phraseLectureSeule = 11152;
constexpr std::uint16_t phraseNomIncorrect = 11276;
constexpr std::uint16_t phraseDisquePlein = 11282;
constexpr std::uint16_t phraseErreurEnregistrement = 11287;
constexpr std::uint16_t phraseNomJumeau = 11455;

bool estFichier(const std::string& nom) { return plat::isRegularFile(nom); }

plat::HGlobal blocTexte(std::string_view texte, std::size_t taille) {
    const plat::HGlobal h = plat::globalAlloc(plat::GMEM_ZEROINIT, taille);
    if (!h) return 0;
    auto* p = static_cast<char*>(plat::globalLock(h));
    std::memcpy(p, texte.data(), std::min(texte.size(), taille - 1));
    plat::globalUnlock(h);
    return h;
}

// Read-only by its mark or for this user; the mark holds for the superuser too.
bool lectureSeule(const std::string& nom) { return plat::fileStatus(nom).readOnly; }

// The file's name and why it was not written, under "Erreur"; nothing while silent.
void signaleEchecEcriture(const std::string& nom, int erreur) {
    std::string texte;
    switch (erreur) {
    case ENOSPC: case EDQUOT: case EFBIG: texte = nom + "\r" + phraseBase(phraseDisquePlein); break;
    case EROFS: case EACCES: case EPERM: texte = nom + "\r" + phraseBase(phraseLectureSeule); break;
    case ENAMETOOLONG:
        texte = phraseBase(phraseNomIncorrect);
        remplaceToutLong(texte, "#1", nom);
        break;
    default: texte = nom + "\r" + phraseBase(phraseErreurEnregistrement); break;
    }
    if (modeSilencieux) return;
    BoiteOuverte ouverte;
    plat::messageBox(0, texte, phraseBase(phraseErreur), plat::MB_OK | plat::MB_TASKMODAL);
}

}  // namespace

int confirmeEcrasement() {
    FocusRendu focus;  // declared first: the flag is put back before the focus comes back
    BoiteOuverte ouverte;
    return plat::messageBox(0, "Ce fichier existe d\xE9j\xE0; Confirmez vous?", "Confirmation",
                            plat::MB_YESNOCANCEL | plat::MB_ICONWARNING | plat::MB_TASKMODAL);
}

namespace {

// A text an editor saved in UTF-8, with its mark or without, is taken in the code page that every
// text of the figures is in, a character the code page lacks as '?': when, after the mark, it is
// valid UTF-8 holding letters past ASCII. The code page's own accented letters are no valid
// UTF-8, so its texts stay as they are, after a mark too.
void prendUtf8(char* tampon) {
    std::string_view t(tampon);
    if (t.starts_with("\xEF\xBB\xBF")) t.remove_prefix(3);
    bool auDelaDAscii = false;
    char32_t c = 0;
    for (std::size_t i = 0; i < t.size();) {
        if (!plat::readUtf8(t, i, c)) return;
        auDelaDAscii = auDelaDAscii || c > 0x7F;
    }
    if (!auDelaDAscii) return;
    // Never longer than its UTF-8: it fits where that was.
    const std::string texte = plat::utf8ToCp1252(t);
    std::memcpy(tampon, texte.data(), texte.size());
    tampon[texte.size()] = '\0';
}

}  // namespace

namespace {

// What may follow a text and still leave it whole: the zeros of a host's padded buffer, an old
// editor's Ctrl-Z, blanks and line ends.
bool remplissage(int c) { return c == 0 || c == finDeFichier || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool blancOuZero(unsigned char c) { return c == 0 || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Tells, as a file's bytes come, a text in UTF-16 or UTF-32, of either order, with its mark or
// without. Without a mark, by the first line that holds a character (a figure's header is ASCII),
// however many blank lines come before it: a zero beside that character, and another character
// after it before the line ends; a character alone on its line counts when its unit's zeros and
// the line end's follow it as they do in such a text. A text whose zeros only pad it, or come
// after that line, shows no such thing. After a mark, by the units that follow it, whatever their
// first character (a Greek letter, the euro, a CJK letter have no zero byte): a unit of one zero
// byte (every ASCII character and line end) or a control byte that the code page's texts never
// hold makes it UTF-16; a CR LF, an odd count of bytes or nothing but zeros after the mark make it
// a text of the code page that happens to begin as a mark does; units that show neither are
// UTF-16, as the mark says. Nothing is kept of the bytes but where the judgement stands.
class JugeTexteLarge {
public:
    enum class Verdict { attente, large, etroit };

    Verdict verdict() const { return verdict_; }
    // Still among the blanks before the first character.
    bool avantPremierCaractere() const { return verdict_ == Verdict::attente && etat_ == Etat::blancs; }

    void octet(unsigned char c) {
        if (verdict_ != Verdict::attente) return;
        if (nDebut_ < sizeof debut_ && etat_ == Etat::marque) {
            debut_[nDebut_++] = c;
            if (nDebut_ == sizeof debut_) passeMarque();
            return;
        }
        avance(c);
    }

    void fin() {
        if (verdict_ != Verdict::attente) return;
        if (etat_ == Etat::marque) passeMarque();
        if (verdict_ != Verdict::attente) return;
        verdict_ = etat_ == Etat::unites && octetsApresMarque_ % 2 == 0 && nonZeroApresMarque_ ? Verdict::large
                                                                                                 : Verdict::etroit;
    }

private:
    enum class Etat { marque, unites, blancs, apresPremier, apresFinDeLigne, suite };

    static bool finDeLigne(unsigned char c) { return c == '\r' || c == '\n'; }
    // A control character no text of the code page holds (its Ctrl-Z only ends one).
    static bool controle(unsigned char c) { return c != 0 && c < 0x20 && c != '\t' && !finDeLigne(c); }

    void passeMarque() {
        const std::string_view d(reinterpret_cast<const char*>(debut_), nDebut_);
        std::size_t m = 0;
        if (d.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
            m = 4;
        else if (d.starts_with("\xFF\xFE") || d.starts_with("\xFE\xFF"))
            m = 2;  // FF FE 00 00, UTF-32's mark, leaves a unit of zeros before the first character
        etat_ = m > 0 ? Etat::unites : Etat::blancs;
        for (std::size_t i = m; i < nDebut_ && verdict_ == Verdict::attente; ++i) avance(debut_[i]);
    }

    void avance(unsigned char c) {
        switch (etat_) {
        case Etat::marque: break;
        case Etat::unites:
            // Units are taken two bytes at a time: either order has the same zeros and controls.
            if (controle(c) || (octetsApresMarque_ % 2 == 1 && (c == 0) != (precedent_ == 0))) {
                verdict_ = Verdict::large;
            } else if (precedent_ == '\r' && c == '\n' && octetsApresMarque_ > 0) {
                verdict_ = Verdict::etroit;
            }
            nonZeroApresMarque_ = nonZeroApresMarque_ || c != 0;
            precedent_ = c;
            ++octetsApresMarque_;
            return;
        case Etat::blancs:
            if (blancOuZero(c)) {
                dernierZero_ = c == 0;
                return;
            }
            zeroAvant_ = dernierZero_;
            etat_ = Etat::apresPremier;
            return;
        case Etat::apresPremier:
            if (c == 0) {
                ++zerosApres_;
                return;
            }
            if (!zeroAvant_ && zerosApres_ == 0) {
                verdict_ = Verdict::etroit;
            } else if (finDeLigne(c)) {
                // A character alone on its line: in UTF-16 or UTF-32 one or three zeros lie
                // between it and the line end, and the line end has its own zeros, before it in
                // big-endian (as the character has), after it in little-endian.
                if (zerosApres_ != 1 && zerosApres_ != 3)
                    verdict_ = Verdict::etroit;
                else if (zeroAvant_)
                    verdict_ = Verdict::large;
                else
                    etat_ = Etat::apresFinDeLigne;
            } else if (c == static_cast<unsigned char>(finDeFichier)) {
                etat_ = Etat::suite;
            } else {
                verdict_ = Verdict::large;
            }
            return;
        case Etat::apresFinDeLigne:
            if (c != 0)
                verdict_ = Verdict::etroit;
            else if (++zerosFinDeLigne_ == zerosApres_)
                verdict_ = Verdict::large;
            return;
        case Etat::suite:
            if (finDeLigne(c))
                verdict_ = Verdict::etroit;
            else if (c != 0 && c != static_cast<unsigned char>(finDeFichier))
                verdict_ = Verdict::large;
            return;
        }
    }

    Verdict verdict_ = Verdict::attente;
    Etat etat_ = Etat::marque;
    unsigned char debut_[4] = {};
    std::size_t nDebut_ = 0;
    std::size_t octetsApresMarque_ = 0;
    unsigned char precedent_ = 0;
    bool nonZeroApresMarque_ = false;
    bool dernierZero_ = false;
    bool zeroAvant_ = false;
    std::size_t zerosApres_ = 0;
    std::size_t zerosFinDeLigne_ = 0;
};

// The text is what comes before the first zero or Ctrl-Z; suivant gives the next byte, or EOF.
// A file's length counts only its text: padding after it takes no room. The bytes are read once,
// the judgement on UTF-16 and UTF-32 along with the text, and only as far as both need.
template <class Suivant>
LectureTexte litTexte(Suivant&& suivant, char* tampon, std::size_t n) {
    JugeTexteLarge juge;
    std::size_t i = 0;
    bool texteFini = false;  // its zero, its Ctrl-Z or its n-th character came
    LectureTexte lecture = LectureTexte::entiere;
    int c = 0;
    while ((c = suivant()) != EOF) {
        juge.octet(static_cast<unsigned char>(c));
        // Decided before the length: such a text is refused as no text whatever its size.
        if (juge.verdict() == JugeTexteLarge::Verdict::large) return LectureTexte::pasTexte;
        if (!texteFini) {
            if (c == 0 || c == finDeFichier) {
                texteFini = true;
                if (i >= n) lecture = LectureTexte::tropLongue;  // no room left for the terminator
            } else if (i < n) {
                tampon[i++] = static_cast<char>(c);
            } else {
                texteFini = true;
                lecture = LectureTexte::tropLongue;
            }
        } else if (lecture == LectureTexte::entiere && !remplissage(c)) {
            lecture = LectureTexte::arretee;
        }
        const bool jugee = juge.verdict() == JugeTexteLarge::Verdict::etroit ||
                           // a text of n blanks: UTF-16 and UTF-32 put zeros among theirs
                           (lecture == LectureTexte::tropLongue && juge.avantPremierCaractere());
        if (jugee && lecture != LectureTexte::entiere) break;
    }
    if (c == EOF) {
        juge.fin();
        if (juge.verdict() == JugeTexteLarge::Verdict::large) return LectureTexte::pasTexte;
    }
    if (i >= n) return LectureTexte::tropLongue;
    tampon[i] = '\0';
    prendUtf8(tampon);
    return lecture;
}

}  // namespace

LectureTexte litTexteDOctets(std::string_view octets, char* tampon, std::size_t n) {
    if (!tampon) return LectureTexte::absente;
    std::size_t i = 0;
    return litTexte([&]() -> int { return i < octets.size() ? static_cast<unsigned char>(octets[i++]) : EOF; },
                    tampon, n);
}

LectureTexte litFichierTexteDetaille(const std::string& nom, char* tampon, std::size_t n) {
    if (!tampon || nom.empty()) return LectureTexte::absente;
    const plat::FileStatus etat = plat::fileStatus(nom);
    // A link to nothing is a name that is there but cannot be read.
    if (!etat.exists) return LectureTexte::absente;
    // A folder or a pipe is never opened: a pipe would wait for a writer.
    if (!etat.regularFile) return LectureTexte::illisible;
    // A file that nobody may read is unreadable for the superuser too, as its marks say.
    if (!etat.readableByMarks) return LectureTexte::illisible;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(plat::openFile(nom, "rb"), &std::fclose);
    if (!f) return LectureTexte::illisible;
    const LectureTexte l = litTexte([&] { return std::fgetc(f.get()); }, tampon, n);
    return std::ferror(f.get()) ? LectureTexte::illisible : l;
}

int litFichierTexte(const std::string& nom, char* tampon, std::size_t n) {
    switch (litFichierTexteDetaille(nom, tampon, n)) {
    case LectureTexte::entiere: case LectureTexte::arretee: return 0;
    default: return 1;
    }
}

int choisitEtLitFichierTexte(char* tampon, const char* filtre, std::size_t n) {
    auto nom = plat::fileDialog({plat::FileDialogKind::Open, "", filtre ? filtre : "", "", "", "", false});
    if (!nom || nomTropLong(*nom)) return 1;
    switch (litFichierTexteDetaille(*nom, tampon, n)) {
    case LectureTexte::entiere: case LectureTexte::arretee: return 0;
    case LectureTexte::pasTexte: signaleFichierIlisible(phraseBase, *nom, 0); return 1;
    default: return 1;
    }
}

void signaleFichierIlisible(std::string (*phrase)(std::uint16_t), std::string_view nom, std::uint16_t raison) {
    std::string texte = phrase(phraseChargementImpossible);
    if (!nom.empty()) texte += "\r\n" + std::string(nom);
    if (raison != 0) texte += "\r\n" + phrase(raison);
    afficheMessage(texte, phrase(phraseErreurChargement));
}

namespace {

// The file's name when there is one, then why the figure cannot be saved.
std::string texteFigureTropGrande(std::string (*phrase)(std::uint16_t), std::string_view nom) {
    const std::string raison = phrase(phraseFigureTropGrande);
    return nom.empty() ? raison : std::string(nom) + "\r\n" + raison;
}

}  // namespace

void signaleTexteTropGrand(std::string (*phrase)(std::uint16_t), bool depuisEditeur) {
    if (depuisEditeur)
        afficheMessage(texteFigureTropGrande(phrase, {}), phrase(phraseErreurChargement));
    else
        signaleFichierIlisible(phrase, {}, phraseFichierTropGrand);
}

bool refuseTexteTropLong(std::string (*phrase)(std::uint16_t), std::string_view texte, bool depuisEditeur) {
    if (texte.size() < longueurMaxFichierFigure) return false;
    signaleTexteTropGrand(phrase, depuisEditeur);
    return true;
}

void signaleEnregistrementTropGrand(std::string (*phrase)(std::uint16_t), std::string_view nom) {
    afficheMessage(texteFigureTropGrande(phrase, nom) + "\r\n" + phrase(phraseFichierNonEcrit),
                   phrase(phraseErreurChargement));
}

void signaleSiTropGrande(std::string (*phrase)(std::uint16_t), bool ecrivible, std::uint8_t& dejaSignale,
                         std::string_view nom) {
    if (ecrivible) dejaSignale = 0;
    if (ecrivible || dejaSignale) return;
    dejaSignale = 1;
    afficheMessage(texteFigureTropGrande(phrase, nom), phrase(phraseErreurChargement));
}

void litLigne(const char*& curseur, std::string& ligne) {
    ligne.clear();
    if (!curseur) return;
    const char* p = curseur;
    while (*p && *p != '\n' && *p != '\r' && *p != sautDeLigneMath) ++p;
    ligne.assign(curseur, std::min<std::size_t>(static_cast<std::size_t>(p - curseur), 255));
    curseur = p;
    for (std::size_t i; (i = ligne.find('\t')) != std::string::npos;) {
        // Blanks up to the next column that is a multiple of 8 (positions counted from 1).
        std::size_t blancs = 8 - (i % 8);
        ligne.replace(i, 1, blancs, ' ');
        coupe(ligne, 255);
    }
}

std::string_view sansMarqueUtf8(std::string_view texte) {
    constexpr std::string_view marque = "\xEF\xBB\xBF";
    if (texte.substr(0, marque.size()) == marque) texte.remove_prefix(marque.size());
    return texte;
}

std::string_view premiereLigneFigure(std::string_view texte) {
    texte = sansMarqueUtf8(texte);
    // The reader takes any run of line ends, blanks and tabs between lines as one separator.
    const std::size_t debut = texte.find_first_not_of(" \t\r\n");
    if (debut == std::string_view::npos) return {};
    texte.remove_prefix(debut);
    return texte.substr(0, texte.find_first_of("\r\n"));
}

bool premiereLigneContient(std::string_view motif, const char* texte) {
    if (motif.empty() || !texte) return false;
    return premiereLigneFigure(texte).find(motif) != std::string_view::npos;
}

std::string nomCourtDeFichier(std::string_view nom) {
    // Folders go first, so that a dot in a folder's name is no extension.
    if (const std::size_t p = nom.find_last_of("\\/"); p != std::string_view::npos) nom.remove_prefix(p + 1);
    if (const std::size_t p = nom.find(':'); p != std::string_view::npos) nom.remove_prefix(p + 1);
    if (const std::size_t p = nom.rfind('.'); p != std::string_view::npos) nom = nom.substr(0, p);
    return std::string(nom);
}

std::string nomSansCheminNiExtension(std::string_view nom) {
    // Folders end at '\' as the figure files name them and at '/' as this system does.
    const std::size_t sep = nom.find_last_of("\\/");
    if (sep != std::string_view::npos) nom.remove_prefix(sep + 1);
    const std::size_t deuxPoints = nom.find_last_of(':');
    if (deuxPoints != std::string_view::npos) nom.remove_prefix(deuxPoints + 1);
    const std::size_t point = nom.find('.');
    if (point != std::string_view::npos) nom = nom.substr(0, point);
    return std::string(nom);
}

bool fichierExiste(const std::string& nom) { return estFichier(nom); }

std::string dossierCourant() {
    // A folder the code page cannot hold is no folder of the program's: the dialogs then start
    // where the platform chooses.
    std::string d = plat::currentFolder().value_or(std::string());
    coupe(d, 255);
    return d;
}

std::string dossierDesFigures(const TtableDesVariablesPartagees* table) {
    if (table && !table->dossierDeTravail.estVide()) return table->dossierDeTravail.str();
    return dossierCourant();
}

std::string dossierDImpression(std::string_view fichier, const TtableDesVariablesPartagees* table) {
    if (fichier.empty()) return dossierDesFigures(table);
    // A bare name was read from the current folder.
    const std::size_t sep = fichier.find_last_of("\\/");
    return sep == std::string_view::npos ? dossierCourant() : std::string(fichier.substr(0, sep + 1));
}

void signaleNomIncorrect(const std::string& nom, plat::NameRefusal pourquoi) {
    std::string texte = phraseBase(pourquoi == plat::NameRefusal::twinInFolder ? phraseNomJumeau : phraseNomIncorrect);
    remplaceToutLong(texte, "#1", nom);
    afficheMessage(texte, phraseBase(phraseErreur));
}

namespace {

bool enregistre(const char* texte, const std::string& nom, bool toutEchecSignale) {
    if (!texte || nom.empty()) return false;
    // Replacing the file through another name would pass over its read-only mark, which holds
    // for every user, the superuser included.
    if (lectureSeule(nom)) {
        signaleEchecEcriture(nom, EROFS);
        return false;
    }
    const int erreur = plat::replaceFile(nom, texte);
    const bool refus = erreur == EROFS || erreur == EACCES || erreur == EPERM;
    // A folder gone since the figure was opened too: the user must learn the work is not saved.
    if (erreur != 0 && (toutEchecSignale || refus)) signaleEchecEcriture(nom, erreur);
    return erreur == 0;
}

}  // namespace

bool enregistreTexte(const char* texte, const std::string& nom) { return enregistre(texte, nom, true); }

bool enregistreTexteDeControle(const char* texte, const std::string& nom) {
    return enregistre(texte, nom, false);
}

bool nomTropLong(std::string_view nom) {
    if (nom.size() <= longueurMaxNom) return false;
    signaleEchecEcriture(std::string(nom), ENAMETOOLONG);
    return true;
}

std::string enregistreTexteSous(const char* texte, std::string_view nomPropose, std::string_view extension) {
    const std::string ext(extension);
    const std::string filtre = phraseBase(11151) + " " + ext + " (*." + ext + ")|*." + ext;
    auto choisi = plat::fileDialog({plat::FileDialogKind::Save, "", filtre, "", std::string(nomPropose), ext, false});
    if (!choisi || nomTropLong(*choisi)) return {};
    if (estFichier(*choisi) && confirmeEcrasement() != plat::IDYES) return {};
    return enregistreTexte(texte, *choisi) ? *choisi : std::string();
}

plat::HGlobal enregistreTexteSousBloc(const char* texte, const char* extension) {
    if (!texte) return 0;
    std::string ext = extension ? extension : "";
    coupe(ext, 255);
    std::string propose;
    const char* aEcrire = texte;
    if (const char* html = std::strstr(texte, "<HTML>"); html && html != texte) {
        propose.assign(texte, static_cast<std::size_t>(html - texte));
        coupe(propose, 255);
        // The proposed name is a bare name: it must not lead the dialog into another folder.
        if (const std::size_t sep = propose.find_last_of("\\/:"); sep != std::string::npos) propose.erase(0, sep + 1);
        aEcrire = html;
    }
    const std::string nom = enregistreTexteSous(aEcrire, propose, ext);
    return nom.empty() ? 0 : blocTexte(nom, tailleBlocNom);
}

plat::HGlobal litFichierTexteEtRenvoieBloc(const char* filtre) {
    std::unique_ptr<char[]> tampon(new char[capaciteLecture]);
    if (choisitEtLitFichierTexte(tampon.get(), filtre, limiteLecture) != 0) return 0;
    const std::size_t n = std::strlen(tampon.get());
    return blocTexte(std::string_view(tampon.get(), n), n + 1);
}

plat::HGlobal renvoieBlocNomFichier(const char* dossier, const char* filtre) {
    auto nom = plat::fileDialog({plat::FileDialogKind::Open, "", filtre ? filtre : "", dossier ? dossier : "", "", "", false});
    if (!nom) return 0;
    std::string contenu;
    if (estFichier(*nom) && !nomTropLong(*nom)) contenu = *nom;
    return blocTexte(contenu, tailleBlocNom);
}

std::string nomDuFichierAcharger(std::string_view filtre, std::string_view titre, const TtableDesVariablesPartagees* table) {
    auto nom = plat::fileDialog(
        {plat::FileDialogKind::Open, std::string(titre), std::string(filtre), dossierDesFigures(table), "", "", true});
    if (!nom || !estFichier(*nom) || nomTropLong(*nom)) return {};
    return *nom;
}

}  // namespace base
