// Widget windows: the layer's windows as Qt widgets, their painting and their input.
#include "platform/widgetwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <cmath>
#include <vector>

#include "platform/gdiinternal.h"
#include "platform/painterdc.h"
#include "platform/qtext.h"
#include "platform/keystate.h"
#include "platform/qtinput.h"

namespace plat {

namespace {

// Events of the layer's widgets being handled now: a window destroyed from inside one of them
// leaves its widgets to be deleted once the event is over.
int evenementsEnCours = 0;

struct EnEvenement {
    EnEvenement() { ++evenementsEnCours; }
    ~EnEvenement() { --evenementsEnCours; }
    EnEvenement(const EnEvenement&) = delete;
    EnEvenement& operator=(const EnEvenement&) = delete;
};

// A handler's fault never reaches Qt.
template <class F>
void sansException(F&& f) noexcept {
    try {
        f();
    } catch (...) {
    }
}

class FrameWidget;
class ClientWidget;

// Qt quits by closing every window and gives the quit up at the first that refuses: while the
// application handles its Quit event (QApplication::quit, the last window closed), a window of
// the layer does not refuse. Only then: the user's close box still goes to the window.
bool quitEnCours = false;

// The layer's windows the quit under way hid, in the order it hid them.
std::vector<Hwnd>* cacheesParLeQuit = nullptr;

class GardeDuQuit final : public QObject {
public:
    using QObject::QObject;

protected:
    // Installed as the application is made, the watch is the last of its filters: the host's
    // own filters have seen the Quit and let it go on before it comes here, and the application
    // handles it here as it would have after them, so that the flag holds for exactly that
    // handling, whatever it runs meanwhile. A quit the host's windows hold back (one that refuses
    // to close) leaves the layer's windows as they were: those it hid show again.
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() != QEvent::Quit || objet != QCoreApplication::instance() || quitEnCours) return false;
        std::vector<Hwnd> cachees;
        quitEnCours = true;
        cacheesParLeQuit = &cachees;
        struct Fin {
            ~Fin() {
                quitEnCours = false;
                cacheesParLeQuit = nullptr;
            }
        } fin;
        // The application ignores the event when a window refused to close.
        e->accept();
        objet->event(e);
        if (!e->isAccepted())
            for (const Hwnd h : cachees)
                if (!isWindowVisible(h)) sansException([&] { showWindow(h, SW_SHOWNOACTIVATE); });
        return true;
    }
};

// Once per application: as it is made when the layer is loaded before (a host that links it),
// else as the layer is loaded, and at the latest with the layer's first window.
void gardeLeQuit() {
    static QPointer<GardeDuQuit> garde;
    QCoreApplication* application = QCoreApplication::instance();
    if (garde || !application) return;
    garde = new GardeDuQuit(application);
    application->installEventFilter(garde);
}

}  // namespace

struct WidgetWindow::Impl {
    explicit Impl(WidgetWindow& w, WindowKind k);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    WidgetWindow& window;
    WindowKind kind;
    std::string caption;
    Point position{0, 0};  // of the frame: on the screen, or in the parent's client area
    Size clientSize{0, 0};
    Size sizeSent{0, 0};
    bool visible = false;
    bool borderIcons = true;
    Colorref background = CLR_INVALID;

    QPointer<FrameWidget> frame;
    QPointer<ClientWidget> client;
    QPointer<QMenuBar> menu;
    bool applying = false;

    // What waits to be painted.
    QRegion pending;
    bool eraseAsked = false;
    bool invalidatedWithoutErase = false;
    Dc* paintDc = nullptr;
    PaintStruct paint{};

    Hwnd handle() const { return window.handle(); }
    bool create();
    void applyParent();
    void applyGeometry();
    void layOutChildren();
    std::int32_t menuHeight() const;
    Size outerSize() const { return {clientSize.cx, clientSize.cy + menuHeight()}; }
    Point parentOrigin() const;
    bool parentHoldsWidget() const;
    void sendSize();
    void frameMoved();
    void clientResized(QSize s);
    void releaseWidgets();
    void forgetWidgets();

    // Every window of the layer, so that the frames inside a widget are found without walking
    // that widget's children, which Qt may be deleting (the host's window going with its
    // controls). Plain pointers: nothing here has a destructor to run at exit.
    static Impl* first;
    Impl* previous = nullptr;
    Impl* next = nullptr;
};

WidgetWindow::Impl* WidgetWindow::Impl::first = nullptr;

WidgetWindow::Impl::Impl(WidgetWindow& w, WindowKind k) : window(w), kind(k), next(first) {
    if (first) first->previous = this;
    first = this;
}

WidgetWindow::Impl::~Impl() {
    (previous ? previous->next : first) = next;
    if (next) next->previous = previous;
}

namespace {

// A widget of a window: it knows the window until the window forgets it.
class WidgetDeFenetre : public QWidget {
public:
    WidgetDeFenetre(WidgetWindow::Impl* owner, QWidget* parent)
        : QWidget(parent), owner_(owner), handle_(owner->handle()) {}
    WidgetWindow::Impl* owner() const { return owner_; }
    Hwnd handle() const { return handle_; }
    void forget() { owner_ = nullptr; }

protected:
    bool event(QEvent* e) override {
        EnEvenement en;
        return QWidget::event(e);
    }

    WidgetWindow::Impl* owner_;
    Hwnd handle_;
};

class FrameWidget final : public WidgetDeFenetre {
public:
    explicit FrameWidget(WidgetWindow::Impl* owner) : WidgetDeFenetre(owner, nullptr) {}

protected:
    // Closing is the window's decision: the close box sends WM_CLOSE. A frame inside a widget
    // of the host (a figure in its MDI frame) is closed by that widget, which has decided. The
    // application's quit is no one's to refuse: the window is hidden, and goes with its owner.
    void closeEvent(QCloseEvent* e) override {
        if (!isWindow() && windowOfWidget(parentWidget()) == 0) {
            e->accept();
            return;
        }
        if (quitEnCours) {
            if (owner_) {
                if (cacheesParLeQuit && isWindowVisible(handle_)) cacheesParLeQuit->push_back(handle_);
                sansException([&] { showWindow(handle_, SW_HIDE); });
            }
            e->accept();
            return;
        }
        e->ignore();
        if (owner_) sansException([&] { send(handle_, WM_CLOSE, 0, 0); });
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() != QEvent::ActivationChange || !owner_ || !isWindow()) return;
        sansException([&] {
            if (isActiveWindow())
                detail::noteActivation(handle_);
            else if (getActiveWindow() == handle_)
                detail::noteActivation(0);
        });
    }
    void moveEvent(QMoveEvent*) override {
        if (owner_) sansException([&] { owner_->frameMoved(); });
    }
    void resizeEvent(QResizeEvent*) override {
        if (owner_ && !owner_->applying) owner_->layOutChildren();
    }
};

class ClientWidget final : public WidgetDeFenetre {
public:
    ClientWidget(WidgetWindow::Impl* owner, QWidget* parent) : WidgetDeFenetre(owner, parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setFocusPolicy(politique_);
    }

protected:
    bool event(QEvent* e) override {
        const bool r = WidgetDeFenetre::event(e);
        if (e->type() == QEvent::ChildPolished || e->type() == QEvent::ChildRemoved) suitControles();
        return r;
    }
    void paintEvent(QPaintEvent* e) override {
        if (!owner_) return;
        QPainter painter(this);
        const bool erase = owner_->eraseAsked || !owner_->invalidatedWithoutErase;
        owner_->eraseAsked = owner_->invalidatedWithoutErase = false;
        owner_->pending = QRegion();
        if (erase) {
            const Colorref c = owner_->background;
            painter.fillRect(e->rect(), c == CLR_INVALID ? palette().color(QPalette::Window)
                                                         : QColor(redOf(c), greenOf(c), blueOf(c)));
        }
        PainterDc dc(painter);
        const QRect r = e->rect();
        owner_->paint = {{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, erase};
        owner_->paintDc = &dc;
        sansException([&] { send(handle_, WM_PAINT, 0, 0); });
        if (owner_) owner_->paintDc = nullptr;
    }
    void resizeEvent(QResizeEvent* e) override {
        if (owner_) sansException([&] { owner_->clientResized(e->size()); });
    }
    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        // The releases made in a dialog or a menu meanwhile were not seen here: the keyboard
        // is asked.
        noteModifiers(QGuiApplication::queryKeyboardModifiers());
        if (owner_) sansException([&] { detail::noteFocus(handle_); });
    }
    // The modifiers as the event gives them, then the key itself, which the event may count
    // before or after its own press; the messages carry that state to their handler.
    void keyPressEvent(QKeyEvent* e) override {
        noteEventModifiers(e->modifiers());
        for (const InputMessage& m : keyPressMessages(*e)) {
            noteKeyMessage(m.message, m.wParam);
            postInput(handle_, m.message, m.wParam, m.lParam);
        }
        e->accept();
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        noteEventModifiers(e->modifiers());
        for (const InputMessage& m : keyReleaseMessages(*e)) {
            noteKeyMessage(m.message, m.wParam);
            postInput(handle_, m.message, m.wParam, m.lParam);
        }
        e->accept();
    }
    void mousePressEvent(QMouseEvent* e) override {
        prendLesTouches();
        souris(*e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override { souris(*e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        prendLesTouches();
        souris(*e);
    }
    void mouseMoveEvent(QMouseEvent* e) override { souris(*e); }

private:
    // A press on the client area gives it the keys (a figure window wants them there), unless one
    // of the window's own controls has them: a press beside a box's fields and buttons leaves the
    // keys with its field, as a dialog of the system does. So a client that holds controls takes
    // no focus from Qt on a press (which comes before any handler of ours, even in a window not
    // yet active) and decides in its own; nor is it a stop of Tab among its controls, where the
    // keys would go to no field. A window that chose its client's policy keeps it.
    void suitControles() {
        if (!owner_ || focusPolicy() != politique_) return;
        bool controles = false;
        for (const QWidget* w : findChildren<QWidget*>())
            if (controleAFocus(w)) {
                controles = true;
                break;
            }
        politique_ = controles ? Qt::NoFocus : Qt::StrongFocus;
        setFocusPolicy(politique_);
    }
    // A widget of this window's own that can take the keys: not this area, nor a part of another
    // window of the layer laid inside it.
    bool controleAFocus(const QWidget* w) const {
        return w && w != this && w->focusPolicy() != Qt::NoFocus && windowOfWidget(w) == handle_;
    }
    void prendLesTouches() {
        if (!owner_ || politique_ != Qt::NoFocus || focusPolicy() != Qt::NoFocus) return;
        const QWidget* f = window()->focusWidget();
        if (controleAFocus(f) && isAncestorOf(f) && f->isVisible() && f->isEnabled()) return;
        setFocus(Qt::MouseFocusReason);
    }

    // The policy this area gave itself, by its controls.
    Qt::FocusPolicy politique_ = Qt::StrongFocus;

    // The window holding the capture gets the mouse wherever it is; without a capture the mouse
    // outside the client area belongs to the windows there.
    void souris(QMouseEvent& e) {
        e.accept();
        noteEventModifiers(e.modifiers());
        Point p{int(std::floor(e.position().x())), int(std::floor(e.position().y()))};
        Hwnd cible = handle_;
        const Hwnd capture = getCapture();
        if (capture != 0 && capture != handle_) {
            const QPointF g = e.globalPosition();
            p = {int(std::floor(g.x())), int(std::floor(g.y()))};
            screenToClient(capture, p);
            cible = capture;
        } else if (capture == 0 && !rect().contains(p.x, p.y)) {
            return;
        }
        if (const auto m = mouseMessage(e.type(), e.button(), e.buttons(), e.modifiers(), p))
            postInput(cible, m->message, m->wParam, m->lParam);
    }
};

}  // namespace

WidgetWindow::Impl* implOf(Hwnd hwnd) {
    auto* w = dynamic_cast<WidgetWindow*>(windowFromHandle(hwnd));
    return w ? w->d_.get() : nullptr;
}

struct HostWindow::Impl {
    Handler handler;
    QPointer<QWidget> widget;
};

namespace {

HostWindow* hostOf(Hwnd hwnd) { return dynamic_cast<HostWindow*>(windowFromHandle(hwnd)); }

QWidget* hostWidget(Hwnd hwnd) {
    const HostWindow* h = hostOf(hwnd);
    return h ? h->clientWidget() : nullptr;
}

// The top-level widget the windows owned by this one stay above: the first widget up the
// owners, past the layer's windows that have none (hidden windows), and from a child widget
// (a figure in the MDI frame) its top-level window.
QWidget* ownerTopLevel(Hwnd owner) {
    for (int guard = 0; owner != 0 && guard < 1000; ++guard, owner = getParent(owner)) {
        if (const WidgetWindow::Impl* p = implOf(owner); p && p->frame) return p->frame->window();
        if (QWidget* h = hostWidget(owner)) return h->window();
    }
    return nullptr;
}

bool ownedBy(Hwnd window, Hwnd owner) {
    for (int guard = 0; window != 0 && guard < 1000; ++guard) {
        window = getParent(window);
        if (window == owner) return true;
    }
    return false;
}

bool inside(const QWidget* w, const QWidget* ancestor) {
    for (w = w->parentWidget(); w; w = w->parentWidget())
        if (w == ancestor) return true;
    return false;
}

// Windows of the layer whose frames live inside this widget (those that are children of the
// given window, or owned by it through hidden windows, when one is given) become top-level
// windows again, hidden, rather than going with it. The widget may be one Qt is deleting with
// its children: the windows are found from the layer's list and their frames' parents, which
// are alive while their children are.
void letGoOfFrames(const QWidget* widget, const QWidget* keep, Hwnd parent = 0) {
    std::vector<Hwnd> partants;
    for (WidgetWindow::Impl* d = WidgetWindow::Impl::first; d; d = d->next) {
        FrameWidget* f = d->frame;
        if (!f || f == keep || !inside(f, widget)) continue;
        if (parent != 0 && d->window.parent() != parent && (d->kind == WindowKind::Child || !ownedBy(d->handle(), parent)))
            continue;
        partants.push_back(d->handle());
    }
    // Letting one go never makes or ends a window, but each is found again by its handle.
    for (const Hwnd h : partants) {
        WidgetWindow::Impl* d = implOf(h);
        if (!d || !d->frame) continue;
        d->frame->hide();
        d->window.setParent(0);
    }
}

// Owned windows whose frames were made before their owner's widget, or whose owner's top-level
// window changed, go above the one it has now.
void reattachOwnedFrames() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* f = dynamic_cast<FrameWidget*>(w);
        WidgetWindow::Impl* d = f ? f->owner() : nullptr;
        if (!d || d->kind == WindowKind::Child || d->window.parent() == 0) continue;
        if (f->parentWidget() != ownerTopLevel(d->window.parent())) d->applyParent();
    }
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(gardeLeQuit)

bool widgetApplication() {
    detail::makeApplication<QApplication>();
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// ---- the window's own state and its widgets ----

std::int32_t WidgetWindow::Impl::menuHeight() const { return menu ? menu->sizeHint().height() : 0; }

bool WidgetWindow::Impl::parentHoldsWidget() const {
    const Impl* p = implOf(window.parent());
    return kind == WindowKind::Child && ((p && p->client) || hostWidget(window.parent()));
}

Point WidgetWindow::Impl::parentOrigin() const {
    const Window* p = windowFromHandle(window.parent());
    return p ? p->clientOrigin() : Point{0, 0};
}

bool WidgetWindow::Impl::create() {
    if (frame) return true;
    if (!widgetApplication()) return false;
    frame = new FrameWidget(this);
    frame->setWindowTitle(toQString(caption));
    // The host's windows keep the application running, not the layer's: the host's last window
    // closed quits with a control's page or tool window still open.
    frame->setAttribute(Qt::WA_QuitOnClose, false);
    gardeLeQuit();
    client = new ClientWidget(this, frame);
    // Widgets outlive an application that goes first (a library unloads at exit after it):
    // from then on the window keeps its state and touches them no more.
    QObject::connect(QCoreApplication::instance(), &QObject::destroyed, frame, [this] { forgetWidgets(); });
    applyParent();
    applyGeometry();
    reattachOwnedFrames();
    return true;
}

void WidgetWindow::Impl::applyParent() {
    if (!frame) return;
    Qt::WindowFlags flags;
    switch (kind) {
    case WindowKind::TopLevel:
        flags = Qt::Window;
        if (!borderIcons) flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        break;
    case WindowKind::Child: flags = Qt::Widget; break;
    case WindowKind::Popup: flags = Qt::ToolTip | Qt::FramelessWindowHint; break;
    }
    QWidget* qtParent = nullptr;
    if (kind != WindowKind::Child) {
        // Owned: kept above its owner. On X only a dialog's or a tool's window is transient
        // for its parent; a plain one falls behind it at the owner's first click.
        qtParent = ownerTopLevel(window.parent());
        if (qtParent && kind == WindowKind::TopLevel) flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
    } else if (Impl* p = implOf(window.parent())) {
        p->create();
        qtParent = p->client;
    } else {
        qtParent = hostWidget(window.parent());
    }
    if (kind == WindowKind::Child && !qtParent) flags = Qt::Window | Qt::FramelessWindowHint;
    const bool shown = frame->isVisible();
    frame->setParent(qtParent, flags);
    frame->setAttribute(Qt::WA_ShowWithoutActivating, kind == WindowKind::Popup);
    if (shown) frame->show();
}

void WidgetWindow::Impl::layOutChildren() {
    if (!frame || !client) return;
    const std::int32_t mh = menuHeight();
    const QSize s = frame->size();
    if (menu) menu->setGeometry(0, 0, s.width(), mh);
    client->setGeometry(0, mh, s.width(), std::max(0, s.height() - mh));
}

void WidgetWindow::Impl::applyGeometry() {
    if (!frame) return;
    applying = true;
    QPoint p(position.x, position.y);
    if (window.parent() != 0 && !parentHoldsWidget()) {
        const Point o = parentOrigin();
        p += QPoint(o.x, o.y);
    }
    const Size o = outerSize();
    frame->move(p);
    frame->resize(o.cx, o.cy);
    layOutChildren();
    applying = false;
}

void WidgetWindow::Impl::sendSize() {
    if (clientSize.cx == sizeSent.cx && clientSize.cy == sizeSent.cy) return;
    sizeSent = clientSize;
    send(handle(), WM_SIZE, SIZE_RESTORED, makeLParam(clientSize.cx, clientSize.cy));
}

void WidgetWindow::Impl::frameMoved() {
    if (applying || !frame) return;
    QPoint p = frame->pos();
    if (window.parent() != 0 && !parentHoldsWidget()) {
        const Point o = parentOrigin();
        p -= QPoint(o.x, o.y);
    }
    if (p.x() == position.x && p.y() == position.y) return;
    position = {p.x(), p.y()};
    send(handle(), WM_MOVE, 0, makeLParam(position.x, position.y));
}

void WidgetWindow::Impl::clientResized(QSize s) {
    if (!applying) clientSize = {s.width(), s.height()};
    sendSize();
    // What was painted while the frame's geometry was changing may come from the window's
    // former size: the whole area is painted again once the change is over.
    if (client) client->update();
}

void WidgetWindow::Impl::forgetWidgets() {
    if (frame) frame->forget();
    if (client) client->forget();
    frame = nullptr;
    client = nullptr;
    menu = nullptr;
}

void WidgetWindow::Impl::releaseWidgets() {
    if (!frame) return;
    letGoOfFrames(frame, frame);
    frame->forget();
    if (client) client->forget();
    FrameWidget* f = frame;
    frame = nullptr;
    client = nullptr;
    menu = nullptr;
    // Without an application the widgets cannot be deleted any more: they are left.
    if (!QCoreApplication::instance()) return;
    if (evenementsEnCours > 0) {
        f->hide();
        f->deleteLater();
    } else {
        delete f;
    }
}

// ---- WidgetWindow ----

WidgetWindow::WidgetWindow(WindowKind kind, Hwnd parent) : Window(parent), d_(std::make_unique<Impl>(*this, kind)) {}

WidgetWindow::~WidgetWindow() {
    destroy();
    d_->releaseWidgets();
}

WindowKind WidgetWindow::kind() const { return d_->kind; }

QWidget* WidgetWindow::frame() {
    d_->create();
    return d_->frame;
}

QWidget* WidgetWindow::client() {
    d_->create();
    return d_->client;
}

bool WidgetWindow::hasWidget() const { return d_->frame != nullptr; }

QMenuBar* WidgetWindow::menuBar() {
    if (!d_->create()) return nullptr;
    if (!d_->menu) {
        d_->menu = new QMenuBar(d_->frame);
        d_->menu->setNativeMenuBar(false);
        d_->applyGeometry();
    }
    return d_->menu;
}

void WidgetWindow::setBackground(Colorref color) {
    d_->background = color;
    if (d_->client) d_->client->update();
}

void WidgetWindow::setBorderIcons(bool shown) {
    if (d_->borderIcons == shown) return;
    d_->borderIcons = shown;
    d_->applyParent();
    d_->applyGeometry();
}

LResult WidgetWindow::handleMessage(std::uint32_t message, WParam, LParam) {
    if (message == WM_PAINT) {
        PaintStruct ps{};
        if (Dc* dc = beginPaint(handle(), ps)) {
            paint(*dc, ps);
            endPaint(handle(), ps);
        }
    } else if (message == WM_CLOSE) {
        showWindow(handle(), SW_HIDE);
    }
    return 0;
}

Point WidgetWindow::clientOrigin() const {
    if (d_->client) {
        const QPoint g = d_->client->mapToGlobal(QPoint(0, 0));
        return {g.x(), g.y()};
    }
    Point o = parent() != 0 ? d_->parentOrigin() : Point{0, 0};
    return {o.x + d_->position.x, o.y + d_->position.y + d_->menuHeight()};
}

Rect WidgetWindow::clientRect() const { return {0, 0, d_->clientSize.cx, d_->clientSize.cy}; }

void WidgetWindow::setClientSize(std::int32_t width, std::int32_t height) {
    plat::setClientSize(handle(), width, height);
}

void WidgetWindow::setParent(Hwnd parent) {
    Window::setParent(parent);
    d_->applyParent();
    d_->applyGeometry();
    if (d_->frame) reattachOwnedFrames();
}

void WidgetWindow::focusGiven() {
    if (d_->client) d_->client->setFocus(Qt::OtherFocusReason);
}

void WidgetWindow::activate() {
    if (!d_->frame || d_->kind == WindowKind::Popup) return;
    d_->frame->window()->raise();
    d_->frame->window()->activateWindow();
}

void WidgetWindow::captureChanged(bool captured) {
    if (!d_->client) return;
    if (captured && d_->client->isVisible())
        d_->client->grabMouse();
    else if (!captured && QWidget::mouseGrabber() == d_->client)
        d_->client->releaseMouse();
}

// ---- HostWindow ----

HostWindow::HostWindow(Handler handler) : d_(std::make_unique<Impl>()) { d_->handler = std::move(handler); }

HostWindow::~HostWindow() {
    const Hwnd self = handle();
    if (d_->widget) letGoOfFrames(d_->widget->window(), nullptr, self);
    destroy();
}

void HostWindow::setClientWidget(QWidget* widget) {
    d_->widget = widget;
    if (widget) reattachOwnedFrames();
}
QWidget* HostWindow::clientWidget() const { return d_->widget; }

LResult HostWindow::handleMessage(std::uint32_t message, WParam wParam, LParam lParam) {
    return d_->handler ? d_->handler(handle(), message, wParam, lParam) : 0;
}

Point HostWindow::clientOrigin() const {
    if (!d_->widget) return {0, 0};
    const QPoint g = d_->widget->mapToGlobal(QPoint(0, 0));
    return {g.x(), g.y()};
}

Rect HostWindow::clientRect() const {
    if (!d_->widget) return Window::clientRect();
    return {0, 0, d_->widget->width(), d_->widget->height()};
}

void HostWindow::activate() {
    if (!d_->widget) return;
    d_->widget->window()->raise();
    d_->widget->window()->activateWindow();
}

// ---- by handle ----

bool showWindow(Hwnd hwnd, int command) {
    WidgetWindow::Impl* d = implOf(hwnd);
    if (!d) return false;
    const bool was = d->visible;
    if (command == SW_HIDE) {
        d->visible = false;
        if (d->frame) {
            // An owned window that goes while active gives the input back to its owner, as the
            // window manager does not always do.
            QWidget* proprietaire = d->frame->isWindow() ? d->frame->parentWidget() : nullptr;
            const bool active = d->frame->isActiveWindow();
            d->frame->hide();
            if (active && proprietaire && proprietaire->isVisible()) proprietaire->window()->activateWindow();
        }
        if (getCapture() == hwnd) releaseCapture();
        if (getActiveWindow() == hwnd) detail::noteActivation(0);
        return was;
    }
    d->visible = true;
    if (!d->create()) return was;
    d->sendSize();
    const bool activate = d->kind == WindowKind::TopLevel && command != SW_SHOWNOACTIVATE;
    d->frame->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    d->frame->show();
    if (activate) activateWindow(hwnd);
    return was;
}

bool isWindowVisible(Hwnd hwnd) {
    const WidgetWindow::Impl* d = implOf(hwnd);
    return d && d->visible;
}

bool setWindowText(Hwnd hwnd, std::string_view text) {
    WidgetWindow::Impl* d = implOf(hwnd);
    if (!d) return false;
    d->caption.assign(text);
    if (d->frame) d->frame->setWindowTitle(toQString(text));
    return true;
}

std::string getWindowText(Hwnd hwnd) {
    const WidgetWindow::Impl* d = implOf(hwnd);
    return d ? d->caption : std::string();
}

bool moveWindow(Hwnd hwnd, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    WidgetWindow::Impl* d = implOf(hwnd);
    if (!d) return false;
    const bool moved = x != d->position.x || y != d->position.y;
    d->position = {x, y};
    d->clientSize = {std::max(0, width), std::max(0, height - d->menuHeight())};
    d->applyGeometry();
    if (moved) send(hwnd, WM_MOVE, 0, makeLParam(x, y));
    d->sendSize();
    return true;
}

bool setWindowPosition(Hwnd hwnd, std::int32_t x, std::int32_t y) {
    const WidgetWindow::Impl* d = implOf(hwnd);
    if (!d) return false;
    const Size o = d->outerSize();
    return moveWindow(hwnd, x, y, o.cx, o.cy);
}

bool setClientSize(Hwnd hwnd, std::int32_t width, std::int32_t height) {
    const WidgetWindow::Impl* d = implOf(hwnd);
    if (!d) return false;
    return moveWindow(hwnd, d->position.x, d->position.y, width, std::max(0, height) + d->menuHeight());
}

bool getWindowRect(Hwnd hwnd, Rect& r) {
    const WidgetWindow::Impl* d = implOf(hwnd);
    if (!d) return false;
    Point p = d->position;
    if (d->window.parent() != 0) {
        const Point o = d->parentOrigin();
        p = {p.x + o.x, p.y + o.y};
    }
    const Size o = d->outerSize();
    r = {p.x, p.y, p.x + o.cx, p.y + o.cy};
    // A top-level window on screen has the window manager's frame around it.
    if (d->frame && d->frame->isWindow() && d->frame->isVisible()) {
        const QRect f = d->frame->frameGeometry();
        r = {f.left(), f.top(), f.left() + f.width(), f.top() + f.height()};
    }
    return true;
}

bool invalidateRect(Hwnd hwnd, const Rect* rect, bool erase) {
    WidgetWindow::Impl* d = implOf(hwnd);
    if (!d) return false;
    const QRect q = rect ? QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top)
                         : QRect(0, 0, d->clientSize.cx, d->clientSize.cy);
    if (q.isEmpty()) return true;
    d->pending += q;
    (erase ? d->eraseAsked : d->invalidatedWithoutErase) = true;
    if (d->client) d->client->update(q);
    return true;
}

bool updateWindow(Hwnd hwnd) {
    WidgetWindow::Impl* d = implOf(hwnd);
    if (!d) return false;
    if (d->client && d->visible && !d->pending.isEmpty()) d->client->repaint(d->pending);
    return true;
}

Dc* beginPaint(Hwnd hwnd, PaintStruct& paint) {
    const WidgetWindow::Impl* d = implOf(hwnd);
    if (!d || !d->paintDc) return nullptr;
    paint = d->paint;
    return d->paintDc;
}

bool endPaint(Hwnd hwnd, const PaintStruct&) { return implOf(hwnd) != nullptr; }

Rect desktopRect() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {0, 0, 0, 0};
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return {0, 0, 0, 0};
    const QRect g = s->geometry();
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

Hwnd windowOfWidget(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (const auto* f = dynamic_cast<const FrameWidget*>(w)) return f->owner() ? f->handle() : 0;
    }
    return 0;
}

}  // namespace plat
