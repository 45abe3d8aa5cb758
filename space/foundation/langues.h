#pragma once
// The space library in the user's language: switched for good with the plane library, or for
// the time of one reading; and the language named by a figure text's header line.
#include "base/export.h"
#include "base/tablepartagee.h"

namespace kr {

// What the language switch asks of the space figure windows.
struct CrochetsLangue {
    // Drops the pop-up menu of every figure; each is rebuilt in the new language when shown.
    void (*detruitMenusDesFigures)() = nullptr;
    // The figures' texts changed with the language: each told, once, when it is too large to be
    // saved now.
    void (*langueDesFiguresChangee)() = nullptr;
};

extern CrochetsLangue crochetsLangue;

// Makes the language current for a while (the user's choice, the saved language, stays); the
// space library's keywords and templates follow, the plane library's tables do not. Code 0, or
// the code both current and the one this library's tables read, changes nothing.
void installeLangueProvisoire(TcodeLangue langue);
// The language this library's keywords and templates were installed for.
TcodeLangue langueDesTables();
// This library's keywords and templates follow the language the plane library put in force.
void suitLangueCourante();
// Back to the saved language.
void desinstalleLangueProvisoire();
// 1, 2 or 3 as the first line of the text names French, English or German; 0 when it names none.
TcodeLangue langueDuTexteFigure(const char* texte);

}  // namespace kr

// Makes the language the user's, in both libraries; code 0 changes nothing.
VK_EXPORT void KRappliqueLangue(TcodeLangue langue);
