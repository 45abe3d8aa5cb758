#pragma once
// Checks of a form laid out by hand: its visible controls do not overlap, stay inside it, and
// each caption is whole in the control's width. Each fault is one line of the list.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

namespace vktest {

inline std::string nomControle(const QWidget* w) {
    return w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString();
}

inline std::string rectangleTexte(const QRect& r) {
    return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height()) + ")";
}

// The direct children of form that are shown with it.
inline std::vector<std::string> defautsDisposition(QWidget* form) {
    std::vector<QWidget*> controles;
    for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(form)) controles.push_back(w);
    std::vector<std::string> defauts;
    for (std::size_t i = 0; i < controles.size(); ++i) {
        const QWidget* a = controles[i];
        if (!form->rect().contains(a->geometry()))
            defauts.push_back(nomControle(a) + " " + rectangleTexte(a->geometry()) + " leaves the form " +
                              rectangleTexte(form->rect()));
        for (std::size_t j = i + 1; j < controles.size(); ++j) {
            const QWidget* b = controles[j];
            if (a->geometry().intersects(b->geometry()))
                defauts.push_back(nomControle(a) + " " + rectangleTexte(a->geometry()) + " overlaps " + nomControle(b) +
                                  " " + rectangleTexte(b->geometry()));
        }
        // A caption is whole when the control is at least as large as what its text asks for.
        QString texte;
        if (const auto* l = qobject_cast<const QLabel*>(a)) {
            texte = l->text();
            const int voulu = QFontMetrics(l->font()).horizontalAdvance(texte);
            if (voulu > l->contentsRect().width())
                defauts.push_back(nomControle(a) + " cuts \"" + texte.toStdString() + "\": " + std::to_string(voulu) +
                                  " > " + std::to_string(l->contentsRect().width()));
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(a)) {
            const QSize voulu = b->sizeHint();
            if (voulu.width() > b->width() || QFontMetrics(b->font()).height() > b->height())
                defauts.push_back(nomControle(a) + " cuts \"" + b->text().toStdString() + "\": wants " +
                                  std::to_string(voulu.width()) + ", has " + std::to_string(b->width()));
        }
    }
    return defauts;
}

}  // namespace vktest
