#pragma once
// The space library's hidden mother window: start-up countdowns of figures, the one tool window
// closed and shown again, shared values and language for the other library.
#include <cstdint>

#include "base/fenetremere.h"
#include "fenetres/annexes.h"
#include "platform/types.h"
#include "space/foundation/figure.h"

namespace kr {

// The space library's tool-window kinds in the shared table (the plane's are below 128).
enum : std::uint8_t {
    genreAnnexeDialogueCommande = 129,
    genreAnnexeRappelsUtiles = 130,
    genreAnnexeRappels = 131,
    genreAnnexeStyles = 132,
    genreAnnexeFiltreMenus = 133,
    genreAnnexeEditeurFigure = 134,
    genreAnnexeCommentaire = 136,
    genreAnnexeTableValeurs = 137,
    genreAnnexeValFon = 138,
    genreAnnexeEditeurCommentaire = 139,
};

// A figure's start-up lines run this many ticks of this period after it asked.
constexpr std::int32_t ticksAvantDemarrage = 10;
constexpr std::uint32_t periodeMinuterieDemarrage = 100;
// The mother window's timer of figure n's start-up countdown.
constexpr std::uint32_t identifiantDemarrage(std::int32_t n) { return static_cast<std::uint32_t>(n) * 65536u + 1u; }

// Creates the window and stores its handle in the shared table's fenetreMereKR.
void creeFenetreMereKR();
// Every timer stopped, the handle in the shared table cleared, the window freed.
void detruitFenetreMereKR();
// The record behind the window freed, its handlers with it: the last thing the library does as it
// unloads.
void libereFenetreMereKR();
plat::Hwnd fenetreMereKR();

// The window's timer table: false, nothing started, when its 100 entries are taken.
bool ajouteMinuterie(std::uint32_t identifiant, std::uint32_t periodeMs);
void retireMinuterie(std::uint32_t identifiant);
void retireToutesMinuteries();
bool minuterieEnCours(std::uint32_t identifiant);

// Asks the mother window to run the figure's start-up lines ten ticks from now; nothing when
// it has none.
void annonceDemarrage(const TfigureKorimble& figure);
// The countdown of figure n dropped with its timer (the figure goes).
void oublieDemarrage(std::int32_t numero);

// How a kind of tool window closes (hidden, detached, freed) and comes to the front again,
// through the protocol both libraries share; each tool window registers its kind when its code
// loads. A kind left empty only frees the shared table's place.
using OperationFenetreAnnexe = fen::OperationFenetreAnnexe;
using QuestionFenetreAnnexe = fen::QuestionFenetreAnnexe;
// accepteFermeture asks what the window's close box asks, before the program closes it.
void enregistreGenreFenetreAnnexe(std::uint8_t genre, OperationFenetreAnnexe ferme, OperationFenetreAnnexe remontre,
                                  QuestionFenetreAnnexe accepteFermeture = nullptr);
// Closes this library's open tool window, the closing flag set while its close runs. A tool
// window of the plane library is left to it.
void fermeFenetreAnnexe();
void remontreFenetreAnnexe();
// The values of the objects named like shared variables, for the plane library's publication.
void collecteValeursPartagees();

void installeFenetreMere();

}  // namespace kr
