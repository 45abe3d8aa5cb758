#pragma once
// The base half of the shared real variables, built into both libraries.
#include "base/tablepartagee.h"

namespace base {

// Hands the table's changed values to every registered list whose window is not the sender,
// and posts 2074 to each list that has objects waiting.
void propageVariablesPartagees(TtableDesVariablesPartagees* table, plat::Hwnd expediteur);
bool existeInscription(const TtableDesVariablesPartagees* table);

}  // namespace base
