#pragma once
// Operations on the Qt widgets that the libraries' forms are; callers need no Qt header.
class QWidget;

namespace plat {

// Hides the widget, then makes it a top-level window again when it has a parent.
void hideAndDetach(QWidget* widget);

}  // namespace plat
