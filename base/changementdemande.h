#pragma once
// A change the user asks for (a line, a menu command, a setting), written once for both
// libraries: kept only when the figure could still be saved after it. One that turns a figure
// that could be saved into one whose text no longer fits is undone, with the undo steps it
// pushed, after "Structure saturée"; a figure already too large may still be changed, and so
// made smaller.
//
// A library instantiates it with a description of its records:
//   using Figure, Copie;                          Copie owns a backup copy of a figure
//   static Copie copie(const Figure&);
//   static void restaure(Figure&, Copie&);        the copy put back into the figure (used up)
//   static const Figure* figureOuverte(std::int32_t numero);
//   static bool devenueNonEcrivible(const Figure&, const Figure* avant);
//   static void refuse();                         "Structure saturée" told
//   static Releve releve(const Figure&);          the figure's undo snapshots noted
//   static void garde(const Releve&);             the change kept
//   static void revient(Figure&, const Releve&);  the change refused: the store as noted
#include <cstdint>
#include <utility>

namespace base {

template <class Bibliotheque>
class ChangementDemande {
public:
    using Figure = typename Bibliotheque::Figure;

    explicit ChangementDemande(Figure& f)
        : f_(f), numero_(f.numeroFigure), copie_(Bibliotheque::copie(f)), releve_(Bibliotheque::releve(f)) {}
    // Stopped by an error, the change stays as far as it went.
    ~ChangementDemande() {
        if (!regle_) Bibliotheque::garde(releve_);
    }
    ChangementDemande(const ChangementDemande&) = delete;
    ChangementDemande& operator=(const ChangementDemande&) = delete;

    // True when the change stays, false when it was refused. A figure the change closed is left
    // alone. Asked once, after the change.
    bool accepte() {
        regle_ = true;
        if ((numero_ != 0 && Bibliotheque::figureOuverte(numero_) != &f_) ||
            !Bibliotheque::devenueNonEcrivible(f_, copie_.get())) {
            Bibliotheque::garde(releve_);
            return true;
        }
        Bibliotheque::refuse();
        Bibliotheque::restaure(f_, copie_);
        Bibliotheque::revient(f_, releve_);
        return false;
    }

private:
    Figure& f_;
    const std::int32_t numero_;  // the figure's number, to tell whether the change closed it
    typename Bibliotheque::Copie copie_;
    decltype(Bibliotheque::releve(std::declval<const Figure&>())) releve_;
    bool regle_ = false;
};

}  // namespace base
