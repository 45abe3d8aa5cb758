#pragma once
// A tool window closed while one of its own handlers runs is deleted once that handler is over:
// the handlers count themselves in, and the last one out deletes an abandoned window after the
// Qt events under way.
#include <QObject>

#include "base/erreurs.h"
#include "fenetres/annexes.h"

namespace fen {

template <class T>
class SuppressionDifferee final : public QObject {
public:
    explicit SuppressionDifferee(T* fenetre) : fenetre_(fenetre) {}
    ~SuppressionDifferee() override { delete fenetre_; }

    // Runs a handler of the window; errors stop at it. A paint changes no figure: it runs
    // outside the library's check.
    template <class F>
    static void gere(T* fenetre, int& occupe, const bool& abandonne, F&& f, bool peinture = false) {
        ++occupe;
        if (peinture) base::gardeEntree(f);
        else gereAnnexe(f);
        if (--occupe == 0 && abandonne) (new SuppressionDifferee(fenetre))->deleteLater();
    }
    // Deletes the window now, or marks it for its last handler.
    static void libere(T* fenetre, int occupe, bool& abandonne) {
        if (occupe > 0)
            abandonne = true;
        else
            delete fenetre;
    }

private:
    T* fenetre_;
};

}  // namespace fen
