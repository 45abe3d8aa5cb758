#pragma once
// Windows by handle, in one table for the whole process, and the message queue.
//
// send() calls the target's handler before it returns (and may nest); post() appends to the
// layer's own queue, which is drained in order by the Qt event loop when a Qt application
// exists, or by pumpMessages() / pumpUntilIdle(). The queue needs no Qt application.
#include <cstddef>
#include <functional>
#include <optional>

#include "platform/types.h"

namespace plat {

// A window of the layer. It gets its handle when constructed and loses it when destroyed;
// windows with no widget behind them (hidden parent windows) are plain Window objects.
class Window {
public:
    explicit Window(Hwnd parent = 0);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Hwnd handle() const { return handle_; }
    Hwnd parent() const { return parent_; }
    // Widget windows move their widget along.
    virtual void setParent(Hwnd parent) { parent_ = parent; }

    // Sends WM_DESTROY, drops the window's waiting messages and timers and frees its handle.
    // Safe to call more than once; the destructor calls it.
    void destroy();

    virtual LResult handleMessage(std::uint32_t message, WParam wParam, LParam lParam) = 0;

    // Client origin in screen coordinates; widget-backed windows override it.
    virtual Point clientOrigin() const { return {0, 0}; }
    // Client rectangle, from (0, 0): a window without a widget answers the size its owner set;
    // widget-backed windows override it with their widget's.
    virtual Rect clientRect() const { return {0, 0, clientSize_.cx, clientSize_.cy}; }
    virtual void setClientSize(std::int32_t width, std::int32_t height) { clientSize_ = {width, height}; }
    // Brings the window to the front and gives it the input; widget-backed windows override it.
    virtual void activate() {}
    // Child widget windows get WM_ACTIVATE too when their top-level window gains or loses the
    // activation.
    virtual bool followsTopLevelActivation() const { return false; }

    // Called after the layer gave the window the focus or the mouse capture (or took it away),
    // so that widget windows do the same with their widget.
    virtual void focusGiven() {}
    virtual void captureChanged(bool captured) {}

private:
    Hwnd handle_;
    Hwnd parent_;
    struct {
        std::int32_t cx = 0;
        std::int32_t cy = 0;
    } clientSize_;
};

// A window whose handler is a function: hidden windows and test sinks.
class FunctionWindow final : public Window {
public:
    using Handler = std::function<LResult(Hwnd, std::uint32_t, WParam, LParam)>;
    explicit FunctionWindow(Handler handler, Hwnd parent = 0)
        : Window(parent), handler_(std::move(handler)) {}
    ~FunctionWindow() override { destroy(); }
    LResult handleMessage(std::uint32_t message, WParam wParam, LParam lParam) override {
        return handler_ ? handler_(handle(), message, wParam, lParam) : 0;
    }

private:
    Handler handler_;
};

bool isWindow(Hwnd hwnd);
Window* windowFromHandle(Hwnd hwnd);
Hwnd getParent(Hwnd hwnd);
void setParent(Hwnd hwnd, Hwnd parent);
bool destroyWindow(Hwnd hwnd);

// Handled before it returns; 0 for a handle that is not a window.
LResult send(Hwnd hwnd, std::uint32_t message, WParam wParam = 0, LParam lParam = 0);
// False for a handle that is not a window.
bool post(Hwnd hwnd, std::uint32_t message, WParam wParam = 0, LParam lParam = 0);
// A key or mouse message, posted with the asynchronous key state as it is now: the key state
// its handler reads (getKeyState) is that one.
bool postInput(Hwnd hwnd, std::uint32_t message, WParam wParam, LParam lParam);

// First waiting message for the window (0: any window) whose number lies in [first, last]
// (both 0: any number); removed from the queue when remove is true. A message leaving the queue,
// handled or removed, sets the key state it carries.
std::optional<Msg> peekMessage(Hwnd hwnd, std::uint32_t first, std::uint32_t last, bool remove);
// Removes every such waiting message; returns how many.
std::size_t removeMessages(Hwnd hwnd, std::uint32_t first, std::uint32_t last);
// Removes the waiting messages of that number whose first parameter is wParam (one key, one
// character, one timer): coalescing one of them leaves the others alone.
std::size_t removeMessagesWithParam(Hwnd hwnd, std::uint32_t message, WParam wParam);
std::size_t queuedMessageCount();

// Dispatches the messages waiting now (not those they post); returns how many.
std::size_t pumpMessages();
// Dispatches until the queue is empty, at most limit messages; returns how many.
std::size_t pumpUntilIdle(std::size_t limit = 1000000);

// Keyboard focus, by handle; WM_KILLFOCUS and WM_SETFOCUS are sent as focus moves.
Hwnd getFocus();
Hwnd setFocus(Hwnd hwnd);

// The active top-level window; WM_ACTIVATE (WA_INACTIVE, then WA_ACTIVE, lParam the other
// window) is sent as the activation moves. 0 when none, or when it has been destroyed.
Hwnd getActiveWindow();
// Activates the window; false, with nothing changed, for a handle that is not a window.
bool activateWindow(Hwnd hwnd);
// The window's client rectangle; false for a handle that is not a window.
bool getClientRect(Hwnd hwnd, Rect& rect);

// The window that receives the mouse wherever it is; WM_CAPTURECHANGED goes to the window that
// loses it.
Hwnd getCapture();
Hwnd setCapture(Hwnd hwnd);
bool releaseCapture();

namespace detail {
// What Qt did on its own (the user clicked, the window manager activated): the layer's state
// follows and the messages are sent, without calling back into the widget.
void noteFocus(Hwnd hwnd);
void noteActivation(Hwnd hwnd);
}  // namespace detail

// Outermost ancestor, or 0 for a window without a parent.
Hwnd rootWindow(Hwnd hwnd);
bool clientToScreen(Hwnd hwnd, Point& p);
bool screenToClient(Hwnd hwnd, Point& p);

}  // namespace plat
