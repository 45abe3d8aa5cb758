#pragma once
// The protocol of a library's tool windows, the same for both libraries: each kind registers
// how it closes (hidden, detached, freed) and comes to the front again; the library's hidden
// mother window answers the shared table's requests with them (2076 show again, 2077 close),
// and a tool window that closed itself gives the keyboard back to its figure.
#include <array>
#include <cstdint>
#include <functional>

#include "base/tablepartagee.h"
#include "platform/types.h"

namespace fen {

// Every handler of a tool window (a button, a menu item, a key, a double click, a close) runs
// through gereAnnexe: guarded as an entry point, and under the library's check of the change it
// makes to the figure that owns the tool window (base/changementdemande.h), so that an Ok, an
// applied style or a filter kept is refused as any other request would be. The library installs
// its check once; without one the handler runs as it is.
using ControleAnnexe = void (*)(const std::function<void()>& faire);
void installeControleAnnexe(ControleAnnexe controle);
void gereAnnexe(const std::function<void()>& faire);

using OperationFenetreAnnexe = void (*)();
// The tool window's close-box questions, nothing closed: false when the user keeps it.
using QuestionFenetreAnnexe = bool (*)();

// What a library gives: the range of its kinds, its table, and its figures by number.
struct TcrochetsAnnexes {
    std::uint8_t premierGenre = 1, dernierGenre = 255;
    TtableDesVariablesPartagees* (*table)() = nullptr;
    // Whether a figure has the number, and whether it lies in a host (a control) rather than in
    // the main program.
    bool (*figureExiste)(std::int32_t numero) = nullptr;
    bool (*figureHebergee)(std::int32_t numero) = nullptr;
    // The host's top window activated.
    void (*activeHote)(std::int32_t numero) = nullptr;
    plat::Hwnd (*fenetreDessin)(std::int32_t numero) = nullptr;
};

class TannexesBibliotheque {
public:
    constexpr explicit TannexesBibliotheque(const TcrochetsAnnexes& crochets) : crochets_(crochets) {}

    // A kind out of the library's range is left alone; one left empty has nothing to close:
    // closing it only frees the place.
    void enregistre(std::uint8_t genre, OperationFenetreAnnexe ferme, OperationFenetreAnnexe remontre,
                    QuestionFenetreAnnexe accepteFermeture = nullptr);
    // Closes this library's open tool window, the closing flag set while its close runs; a tool
    // window of the other library is left to it.
    void ferme();
    // Shows the open tool window again; nothing when none of this library is open.
    void remontre();
    // The open tool window's questions before the program closes it; true for a kind that asks
    // nothing, or when none of this library is open.
    bool accepteFermeture();

    // The mother window's handlers. 2077 with wParam 1 comes from the tool window itself, posted
    // so that its own handler has returned: the input goes back to its owner figure.
    plat::LResult surMontre(plat::WParam w, plat::LParam l);
    plat::LResult surFerme(plat::WParam w, plat::LParam l);
    // 2078: 1 when the user keeps the tool window open.
    plat::LResult surDemandeFermeture(plat::WParam w, plat::LParam l);

    // What a tool window does while one of the library's is open, under the library's check
    // (its ChangementDemande) on the figure that owns it; with none open it runs as it is.
    template <class Changement, class Figure>
    void controle(Figure* (*figure)(std::int32_t numero), const std::function<void()>& faire) const {
        const TtableDesVariablesPartagees* t = crochets_.table ? crochets_.table() : nullptr;
        Figure* f = t && aMoi(t->typeFenetreAnnexe) ? figure(t->figureProprietaireAnnexe) : nullptr;
        if (!f) {
            faire();
            return;
        }
        Changement changement(*f);
        faire();
        changement.accepte();
    }

private:
    struct Operations {
        OperationFenetreAnnexe ferme = nullptr;
        OperationFenetreAnnexe remontre = nullptr;
        QuestionFenetreAnnexe accepteFermeture = nullptr;
    };
    bool aMoi(std::uint8_t genre) const {
        return genre != 0 && genre >= crochets_.premierGenre && genre <= crochets_.dernierGenre;
    }
    void rendClavier(const TtableDesVariablesPartagees& t, std::int32_t numero);

    const TcrochetsAnnexes& crochets_;
    std::array<Operations, 256> operations_{};
};

}  // namespace fen
