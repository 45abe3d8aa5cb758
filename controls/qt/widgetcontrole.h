#pragma once
// A control of the suite (VR0, KR0, Quillmark) as a widget of a Qt program: the control's
// library bound by name, its window inside this widget, its bag an INI file, its members called
// by name and its events as a signal.
#include <QString>
#include <QVariant>
#include <QWidget>

struct VKcontrole;
struct VKpage;

namespace controls::qt {

class WidgetControle : public QWidget {
    Q_OBJECT
public:
    // The bag is written when the application quits (before exec() returns), so that a window
    // that is never deleted keeps it too.
    explicit WidgetControle(QWidget* parent = nullptr);
    // Writes the bag when one was named and read, or none was there to read, unless the
    // application's quit wrote it and nothing changed since; a bag that cannot be written is told
    // by sacNonEnregistre, and the widget goes all the same. It may go before its window or with
    // it (the usual ownership), in any order with other controls.
    ~WidgetControle() override;

    // The control "VR0", "KR0", "Quillmark" (or a library's path), its properties read from the
    // bag when the file exists (a new control otherwise), then shown. Any INI text is a bag, its
    // missing keys at their defaults; a file that is not INI text is refused and never written.
    // The lines of the control's keys (its whole table) are its own. False with the reason; the
    // reason is emptied on success. Both names are the system's, as the host has them. A
    // control's name is looked for beside the program, then in the folder where the project's
    // build puts the controls, then by the loader's search (LD_LIBRARY_PATH); the reason names
    // the places tried.
    bool charge(const QString& controle, const QString& fichierSac = {}, QString* echec = nullptr);
    // A method, a property's get or its let, by name; an invalid variant and the reason on failure.
    QVariant appelle(const QString& membre, const QVariantList& arguments = {}, QString* echec = nullptr);
    QVariant lit(const QString& propriete, QString* echec = nullptr);
    bool ecrit(const QString& propriete, const QVariant& valeur, QString* echec = nullptr);
    // The control's property page in a window of its own, shown again after any close; true only
    // when a page shows.
    bool ouvrePage();
    // Writes the control's properties to its bag: false with the reason when nothing was written
    // (no control, no bag named, a bag refused when it was read, a read-only file, a folder that
    // is gone); the reason is emptied on success.
    bool enregistreSac(QString* echec = nullptr);
    // A control that sizes itself (Quillmark) asks for its own size, and no less; the layout
    // hears of each change.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    struct Etat;

signals:
    void evenement(int id, const QVariantList& arguments);
    // Emitted when the bag could not be written as the application quits, or from the
    // destructor: the widget is then going and must not be called.
    void sacNonEnregistre(const QString& raison);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void enregistreSiChange();
    Etat* d_;
};

}  // namespace controls::qt
