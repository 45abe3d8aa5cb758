/*
 * Fills the global tables crochetsRendu, crochetsDialogues and crochetsActions with substitutes
 * for as long as a JournalCrochets lives, and empties them when it goes. A sentence run meanwhile
 * calls these substitutes, and the test compares the notes they leave, order included. The trace
 * substitutes also set the figure's mode fields, the menu ones work on the command set they are
 * handed, and the action ones that yield an error code give back whatever the test put in
 * resultatAction.
 */
#pragma once
// The hooks a figure's sentences call in the rendering, the tool windows and the parts of the
// model built later, noted in one journal ("calculeDessinObjet 9", "executeObjetCommande 12"),
// and a small menu tree in place of the figure's menus: menu 1 holds commands 1 to 40 at items
// "1-1" to "1-40", menu 2 holds command 94 at "2-1", menu 3 command 115 at "3-2" (the last two
// are positions of the real tree too, so that a file naming them reads the same with either).
#include <string>
#include <vector>

#include "plane/model/crochetsdialogues.h"
#include "plane/model/figures.h"
#include "plane/text/actions.h"

namespace vr::test {

// Only one may live at a time: a second would clear the first one's notes, and whichever went
// first would leave the other without hooks. As a fixture member it is made anew for each test,
// which so starts with an empty journal.
class JournalCrochets {
public:
    // Static because the substitutes capture nothing and so have no instance to reach.
    static inline std::vector<std::string> appels;
    // The error code the renaming and assignment substitutes report; 0 lets the sentence succeed.
    static inline std::uint16_t resultatAction = 0;

    JournalCrochets() {
        appels.clear();
        resultatAction = 0;
        CrochetsRendu& r = crochetsRendu;
        r.calculeDessinObjet = [](TfigureVarenda&, int k) { note("calculeDessinObjet " + std::to_string(k)); };
        r.redessineFigure = [](TfigureVarenda&) { note("redessineFigure"); };
        r.reconstruitDessinFigure = [](TfigureVarenda&) { note("reconstruitDessinFigure"); };
        r.metAJourEtatMenus = [](TfigureVarenda&) { note("metAJourEtatMenus"); };
        r.marqueDependantsPilote = [](TfigureVarenda& f) {
            note("marqueDependantsPilote " + std::to_string(f.objetPilote));
        };
        // Sets the mode as well as noting the call, since a later start or stop sentence must find
        // the figure already tracing to be tested for doing nothing twice.
        r.demarreModeTrace = [](TfigureVarenda& f) {
            f.modeTrace = 1;
            note("demarreModeTrace");
        };
        r.demarreTraceALaDemande = [](TfigureVarenda& f) {
            f.modeTraceALaDemande = 1;
            note("demarreTraceALaDemande");
        };
        r.arreteModesTrace = [](TfigureVarenda& f) {
            f.modeTrace = f.modeTraceALaDemande = 0;
            note("arreteModesTrace");
        };
        // The set holds the permitted commands, so forbidding takes them out. An unknown position
        // gives no command and leaves both the set and the error as they were, unlike
        // autoriseMenu, which reports 611.
        r.interditMenu = [](std::string_view p, TensembleObjets& c, std::uint16_t&) {
            for (unsigned k : commandesDe(p)) c.retire(k);
        };
        r.autoriseMenu = [](std::string_view p, TensembleObjets& c, std::uint16_t& e) {
            const std::vector<unsigned> k = commandesDe(p);
            if (k.empty()) e = 611;
            for (unsigned n : k) c.ajoute(n);
        };
        // Gives the commands absent from the set in increasing order: 1 to 40, then 94 and 115.
        r.listeMenusInterdits = [](const TensembleObjets& c) {
            std::vector<std::uint16_t> liste;
            for (std::uint16_t k = 1; k <= 40; ++k)
                if (!c.contient(k)) liste.push_back(k);
            if (!c.contient(94)) liste.push_back(94);
            if (!c.contient(115)) liste.push_back(115);
            return liste;
        };
        // The inverse of commandesDe for a single command: 7 gives "1-7", and a number outside the
        // small tree gives an empty text.
        r.codeMenuDeCommande = [](std::uint16_t k) -> std::string {
            if (k == 94) return "2-1";
            if (k == 115) return "3-2";
            return k >= 1 && k <= 40 ? "1-" + std::to_string(k) : std::string();
        };
        crochetsDialogues.afficheCommentaire = [](std::int32_t n) { note("afficheCommentaire " + std::to_string(n)); };
        CrochetsActions& a = crochetsActions;
        a.executeCommandesDeTouche = [](TfigureVarenda&, std::uint8_t t) {
            note("executeCommandesDeTouche " + std::to_string(t));
            return true;
        };
        a.executeObjetCommande = [](TfigureVarenda&, int k) { note("executeObjetCommande " + std::to_string(k)); };
        a.renommeObjetAvecSauvegarde = [](TfigureVarenda&, std::uint8_t acces, std::string_view t) {
            note("renommeObjetAvecSauvegarde " + std::to_string(acces) + " " + std::string(t));
            return resultatAction;
        };
        // The texts are noted as received, not evaluated, and the bool is written as 0 or 1. The
        // result is always overwritten, with 0 unless the test asked for a failure.
        a.affecteVariable = [](TfigureVarenda&, std::string_view n, std::string_view v, std::uint16_t& r, bool m,
                               std::uint8_t acces) {
            note("affecteVariable " + std::string(n) + " " + std::string(v) + " " + std::to_string(m) + " " +
                 std::to_string(acces));
            r = resultatAction;
        };
        a.affectePointSurPoint = [](TfigureVarenda&, std::string_view p, std::string_view q, std::uint16_t& r, bool,
                                    std::uint8_t) {
            note("affectePointSurPoint " + std::string(p) + " " + std::string(q));
            r = resultatAction;
        };
        a.affectePointParCoordonnees = [](TfigureVarenda&, std::string_view p, std::string_view x, std::string_view y,
                                          std::string_view repere, std::uint16_t& r, bool, std::uint8_t) {
            note("affectePointParCoordonnees " + std::string(p) + " " + std::string(x) + " " + std::string(y) + " " +
                 std::string(repere));
            r = resultatAction;
        };
        // Walks the set by number, so the note lists the objects in increasing order whatever
        // order the sentence named them in.
        a.supprimeEnsembleSansSauvegarde = [](TfigureVarenda& f, const TensembleObjets& e) {
            std::string t = "supprimeEnsembleSansSauvegarde";
            for (unsigned k = 0; k < 256; ++k)
                if (e.contient(k)) t += " " + std::to_string(k);
            note(t);
        };
    }
    ~JournalCrochets() {
        // Back to empty tables, so that no substitute stays installed after the test.
        crochetsRendu = {};
        crochetsDialogues = {};
        crochetsActions = {};
    }
    // A copy would empty the tables on its own destruction while the original was still in use.
    JournalCrochets(const JournalCrochets&) = delete;
    JournalCrochets& operator=(const JournalCrochets&) = delete;

    static void note(std::string appel) { appels.push_back(std::move(appel)); }

private:
    // The commands at a position of the small menu tree: "1" is all of menu 1.
    static std::vector<unsigned> commandesDe(std::string_view p) {
        if (p == "1") {
            std::vector<unsigned> tout;
            for (unsigned k = 1; k <= 40; ++k) tout.push_back(k);
            return tout;
        }
        if (p == "2-1") return {94};
        if (p == "3-2") return {115};
        // Past this test the text has at least two characters, so substr(2) cannot throw.
        if (p.substr(0, 2) != "1-") return {};
        const std::string n(p.substr(2));
        // Digits only and two at most, checked before std::stoi, which would throw on an empty or
        // non-numeric text. "1-12" gives 12; "1-", "1-x" and "1-123" give nothing, and "1-41"
        // falls to the range check below.
        if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos || n.size() > 2) return {};
        const unsigned k = static_cast<unsigned>(std::stoi(n));
        if (k >= 1 && k <= 40) return {k};
        return {};
    }
};

}  // namespace vr::test
