#pragma once
// Windows of the layer backed by a Qt widget: a frame (a top-level window, a child widget or a
// popup, with an optional menu bar) around a client area that paints through WM_PAINT with a DC
// on the widget and turns Qt key and mouse input into messages posted through the layer's queue.
//
// The window keeps its caption, place, size and visibility itself, so it can be set up before
// any widget exists: the widget is made when the window is first shown or asked for, and only
// when a widget application exists or can be made. Loading a library never makes one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dc.h"
#include "platform/window.h"

class QWidget;
class QMenuBar;

namespace plat {

enum class WindowKind {
    TopLevel,  // framed; with a parent it is owned by it and placed in its client area
    Child,     // inside its parent's client area, moving with it
    Popup,     // borderless, above the others, never activated (tooltips)
};

enum : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
};

struct PaintStruct {
    Rect rcPaint;
    bool fErase;  // the background was erased before WM_PAINT
};

// True when widgets can be made: a QApplication exists, or no application exists and one is
// made now (released at exit). A process that made only a GUI application for its fonts shows
// no windows.
bool widgetApplication();

class WidgetWindow : public Window {
public:
    explicit WidgetWindow(WindowKind kind = WindowKind::TopLevel, Hwnd parent = 0);
    ~WidgetWindow() override;

    WindowKind kind() const;
    // The frame and the client area inside it, made on first need; null when no widget
    // application can be had.
    QWidget* frame();
    QWidget* client();
    bool hasWidget() const;
    // A menu bar above the client area, outside it as a window's menu is.
    QMenuBar* menuBar();

    // The colour the background is erased with; CLR_INVALID (the default) is the style's.
    void setBackground(Colorref color);
    // Without border icons the caption bar has no system menu and no minimise, maximise or
    // close box.
    void setBorderIcons(bool shown);

    // WM_PAINT calls paint with the DC on the widget; WM_CLOSE hides the window; every other
    // message is left alone.
    LResult handleMessage(std::uint32_t message, WParam wParam, LParam lParam) override;
    Point clientOrigin() const override;
    Rect clientRect() const override;
    // As plat::setClientSize by handle.
    void setClientSize(std::int32_t width, std::int32_t height) override;
    void setParent(Hwnd parent) override;
    void focusGiven() override;
    void activate() override;
    bool followsTopLevelActivation() const override { return kind() == WindowKind::Child; }
    void captureChanged(bool captured) override;

    struct Impl;

protected:
    // The painting of the window's client area, between beginPaint and endPaint.
    virtual void paint(Dc& dc, const PaintStruct& ps) {}

private:
    std::unique_ptr<Impl> d_;
    friend Impl* implOf(Hwnd hwnd);
};

// A window of the layer whose client area is a widget the host program made (the main
// program's MDI area). Top-level windows made its children are owned by the host's window, kept
// above it and placed in that widget; they are let go, hidden, when the host's window goes.
class HostWindow final : public Window {
public:
    using Handler = std::function<LResult(Hwnd, std::uint32_t, WParam, LParam)>;
    explicit HostWindow(Handler handler);
    ~HostWindow() override;

    void setClientWidget(QWidget* widget);
    QWidget* clientWidget() const;

    LResult handleMessage(std::uint32_t message, WParam wParam, LParam lParam) override;
    Point clientOrigin() const override;
    Rect clientRect() const override;
    void activate() override;

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

// By handle; false (or empty) for a handle that is not a widget window.
// SW_SHOW activates a top-level window; the result says whether it was visible before.
bool showWindow(Hwnd hwnd, int command);
bool isWindowVisible(Hwnd hwnd);
bool setWindowText(Hwnd hwnd, std::string_view text);  // Windows-1252
std::string getWindowText(Hwnd hwnd);
// The outer rectangle: on the screen, or in the parent's client area for a window that has a
// parent. WM_MOVE and WM_SIZE (SIZE_RESTORED, client width and height) are sent on change.
bool moveWindow(Hwnd hwnd, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
bool setWindowPosition(Hwnd hwnd, std::int32_t x, std::int32_t y);
bool setClientSize(Hwnd hwnd, std::int32_t width, std::int32_t height);
// The outer rectangle in screen coordinates.
bool getWindowRect(Hwnd hwnd, Rect& rect);
// Adds the rectangle (null: the whole client area) to what the next WM_PAINT paints; the
// background is erased first unless every invalidation since the last paint said not to.
bool invalidateRect(Hwnd hwnd, const Rect* rect, bool erase);
// Paints now (WM_PAINT sent before it returns) when anything waits to be painted.
bool updateWindow(Hwnd hwnd);
// The DC of the WM_PAINT being handled, on the widget; null outside WM_PAINT.
Dc* beginPaint(Hwnd hwnd, PaintStruct& paint);
bool endPaint(Hwnd hwnd, const PaintStruct& paint);

// The desktop window's rectangle: the primary screen; empty without a GUI application.
Rect desktopRect();
// The layer window a widget belongs to (its frame, client area or a control inside), or 0.
Hwnd windowOfWidget(const QWidget* widget);

}  // namespace plat
