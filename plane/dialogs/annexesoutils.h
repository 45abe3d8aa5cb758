#pragma once
// What the comment, function-by-values and table-of-values windows share: their going away
// once the handlers under way are over, and their close box, which only the manager obeys.
#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/widgetwindow.h"

namespace vr {

// Hides the window, takes it from its parent and deletes it when control is back in the event
// loop: a close asked from inside one of its own handlers finds it still there.
void libereFenetreAnnexe(plat::WidgetWindow* fenetre);

// The close box: while the manager closes the window it hides; otherwise the manager is asked
// to close it (posted: the window's handler returns first). True when the close goes on.
bool fermetureParGestionnaire(plat::WidgetWindow& fenetre);

// Phrase n in Qt's text.
QString phraseQt(std::uint16_t numero);

}  // namespace vr
