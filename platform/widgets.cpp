/*
 * Takes a widget out of its parent without deleting it.
 */
#include "platform/widgets.h"

#include <QWidget>

namespace plat {

void hideAndDetach(QWidget* widget) {
    if (!widget) return;
    widget->hide();
    // Passing the current flags keeps hints that one-argument setParent would reset.
    if (widget->parentWidget()) widget->setParent(nullptr, widget->windowFlags() | Qt::Window);
}

}  // namespace plat
