#pragma once
// The one tool window of the whole suite: every tool window of both libraries reserves the
// single place in the shared table before it opens. Kinds below 128 belong to the plane
// library, whose hidden parent window handles their requests; kinds from 128 to the space one.
#include "base/tablepartagee.h"

namespace base {

constexpr std::uint8_t premierTypeAnnexeEspace = 128;

bool fenetreAnnexeOuverte(const TtableDesVariablesPartagees* table);
// False when this owner already has the open tool window, which comes to the front instead;
// a tool window of another owner is closed first.
bool reserveFenetreAnnexe(TtableDesVariablesPartagees* table, plat::Hwnd proprietaire, std::int32_t figure);
void montreFenetreAnnexeDe(TtableDesVariablesPartagees* table, plat::Hwnd fenetre);
void fermeFenetreAnnexeDe(TtableDesVariablesPartagees* table, plat::Hwnd fenetre);
// The open tool window's own questions, those its close box asks (a text typed and not applied),
// with nothing closed: false when the user keeps it open. True when none is open.
bool fermetureAnnexeAcceptee(TtableDesVariablesPartagees* table);
void changeFigureActive(TtableDesVariablesPartagees* table, plat::Hwnd fenetre);

}  // namespace base
