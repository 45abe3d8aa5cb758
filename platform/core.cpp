// Window table, message queue, focus, timers and clock: the process-wide state of the layer.
#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "platform/keystate.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace plat {

namespace {

// The due field is an absolute time on the nowMs scale, not a delay, and order is a creation
// number that settles which of several timers due together posts first.
struct TimerEntry {
    std::uint32_t interval;
    std::uint64_t due;
    std::uint64_t order;
};

// A posted message; an input message carries the keyboard as it was when it came.
struct Waiting {
    Msg msg;
    std::optional<KeyboardState> keys;
};

struct Core {
    // The pointers are not owned: the Window constructor adds its own address and destroy takes it
    // out again, so a Window must not go away without destroy having run.
    std::unordered_map<Hwnd, Window*> windows;
    // Handles are unique across processes: the process id sits in the high half.
    std::uint64_t nextHandle = (static_cast<std::uint64_t>(::getpid()) << 32) | 0x100u;
    std::deque<Waiting> queue;
    // True from the moment a pump is queued on the Qt event loop until it starts, so that a burst
    // of posts costs one event.
    bool drainScheduled = false;
    Hwnd focus = 0;
    Hwnd active = 0;
    Hwnd capture = 0;

    std::map<std::pair<Hwnd, std::uint32_t>, TimerEntry> timers;
    std::uint64_t timerOrder = 0;
    bool manualClock = false;
    std::uint64_t manualNow = 0;
    QTimer* driver = nullptr;
};

// Never destroyed: libraries unloading at exit may still touch it.
Core& core() {
    static Core* c = new Core;
    return *c;
}

// The real clock is monotonic, so setting the system time does not disturb timers. Under the
// manual clock the value stands still until advanceClock moves it.
std::uint64_t nowMs() {
    Core& c = core();
    if (c.manualClock) return c.manualNow;
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// A zero hwnd accepts every window and a range of 0 to 0 every message; otherwise both ends of the
// range are included.
bool matches(const Msg& m, Hwnd hwnd, std::uint32_t first, std::uint32_t last) {
    if (hwnd != 0 && m.hwnd != hwnd) return false;
    if (first == 0 && last == 0) return true;
    return m.message >= first && m.message <= last;
}

// A message that leaves the queue brings the key state to its own. One taken out of order
// (a coalesced key, a window's messages dropped) leaves that to the input waiting after it,
// whose state counts its key already, so that the messages before it are still read with theirs.
Msg leaveQueue(std::deque<Waiting>::iterator it) {
    auto& q = core().queue;
    if (it->keys && std::none_of(std::next(it), q.end(), [](const Waiting& e) { return e.keys.has_value(); }))
        keyboardStateReached(*it->keys);
    return it->msg;
}

template <class Pred>
std::size_t removeWhere(Pred pred) {
    auto& q = core().queue;
    std::size_t n = 0;
    for (auto it = q.begin(); it != q.end();) {
        if (!pred(it->msg)) {
            ++it;
            continue;
        }
        // leaveQueue looks at what waits behind the message, so it has to run before the erase
        // invalidates the iterator.
        leaveQueue(it);
        it = q.erase(it);
        ++n;
    }
    return n;
}

// The queue must not be empty; both pump loops test that first. The key state is applied before
// the handler runs, so that the handler reads the keyboard as it was when the input came.
Msg takeFront() {
    auto& q = core().queue;
    if (q.front().keys) keyboardStateReached(*q.front().keys);
    const Msg m = q.front().msg;
    q.pop_front();
    return m;
}

void scheduleDrain() {
    Core& c = core();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || c.drainScheduled) return;
    c.drainScheduled = true;
    QMetaObject::invokeMethod(
        app,
        [] {
            // Cleared before pumping, so that a post made by a handler can queue the next run. The
            // check after the pump covers messages still waiting, since pumpMessages stops at the
            // count it started with.
            core().drainScheduled = false;
            pumpMessages();
            if (!core().queue.empty()) scheduleDrain();
        },
        Qt::QueuedConnection);
}

void fireDueTimers();

// Real time: one single-shot Qt timer, set for the earliest due tick.
void scheduleTimerDriver() {
    Core& c = core();
    if (c.manualClock || c.timers.empty()) {
        if (c.driver) c.driver->stop();
        return;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    if (!c.driver) {
        // The application owns the driver as its parent and deletes it; the destroyed handler then
        // clears the pointer, so that a later call makes a new timer instead of using a dead one.
        c.driver = new QTimer(app);
        c.driver->setSingleShot(true);
        QObject::connect(c.driver, &QTimer::timeout, [] { fireDueTimers(); });
        QObject::connect(c.driver, &QObject::destroyed, [] { core().driver = nullptr; });
    }
    std::uint64_t earliest = UINT64_MAX;
    for (const auto& [key, t] : c.timers) earliest = std::min(earliest, t.due);
    const std::uint64_t now = nowMs();
    // An overdue tick gives a delay of 0. The cap of 2^30 ms keeps the delay within an int; when
    // it ends the wait early, fireDueTimers finds nothing due and simply sets the driver again.
    c.driver->start(static_cast<int>(earliest > now ? std::min<std::uint64_t>(earliest - now, 1u << 30) : 0));
}

void fireDueTimers() {
    Core& c = core();
    const std::uint64_t now = nowMs();
    // The due keys are copied out with their order number first, because the map is sorted by
    // window and id while ticks are to be posted in the order the timers were set.
    std::vector<std::pair<std::uint64_t, std::pair<Hwnd, std::uint32_t>>> due;
    for (auto& [key, t] : c.timers)
        if (t.due <= now) due.push_back({t.order, key});
    std::sort(due.begin(), due.end());
    for (const auto& [order, key] : due) {
        auto it = c.timers.find(key);
        if (it == c.timers.end()) continue;
        // Counted from now, so missed ticks are not made up: with an interval of 100, due at 1000
        // and now at 1250, the next tick is due at 1350. The minimum of 1 keeps a zero interval
        // from staying due at the same instant, which would leave advanceClock looping forever.
        it->second.due = now + std::max<std::uint32_t>(it->second.interval, 1);
        // Plain names: lambdas of clang 14 cannot capture structured bindings.
        const Hwnd hwnd = key.first;
        const std::uint32_t id = key.second;
        // A tick is dropped while an earlier one of the same timer still waits, so a slow handler
        // does not find a pile of them. The timer has already moved on to its next due time either
        // way.
        const bool waiting = std::any_of(c.queue.begin(), c.queue.end(), [&](const Waiting& e) {
            return e.msg.hwnd == hwnd && e.msg.message == WM_TIMER && e.msg.wParam == id;
        });
        if (!waiting) post(hwnd, WM_TIMER, id, 0);
    }
    scheduleTimerDriver();
}

// The driver is left as it is: if it was set for one of these timers, it fires, finds nothing due,
// and is then set again or stopped.
void dropTimersOf(Hwnd hwnd) {
    Core& c = core();
    for (auto it = c.timers.begin(); it != c.timers.end();)
        it = it->first.first == hwnd ? c.timers.erase(it) : std::next(it);
}

}  // namespace

// ---- windows ----

Window::Window(Hwnd parent) : handle_(core().nextHandle++), parent_(parent) {
    core().windows.emplace(handle_, this);
}

Window::~Window() { destroy(); }

// A zero handle_ marks a window already destroyed, so the destructor does nothing more after an
// explicit destroyWindow. Only the registration ends here; the Window object itself is not freed.
void Window::destroy() {
    if (handle_ == 0) return;
    Core& c = core();
    const Hwnd h = handle_;
    if (c.windows.count(h)) {
        // Handled while the handle is still in the table, so that the handler can still reach its
        // own window by handle. Once it is erased, enqueue and setTimer refuse the handle.
        handleMessage(WM_DESTROY, 0, 0);
        c.windows.erase(h);
    }
    // This comes after the erase so that messages posted by the WM_DESTROY handler go as well.
    // Focus, activation and capture are then cleared without telling any window.
    removeMessages(h, 0, 0);
    dropTimersOf(h);
    if (c.focus == h) c.focus = 0;
    if (c.active == h) c.active = 0;
    if (c.capture == h) c.capture = 0;
    handle_ = 0;
}

bool isWindow(Hwnd hwnd) { return hwnd != 0 && core().windows.count(hwnd) != 0; }

Window* windowFromHandle(Hwnd hwnd) {
    auto it = core().windows.find(hwnd);
    return it == core().windows.end() ? nullptr : it->second;
}

Hwnd getParent(Hwnd hwnd) {
    Window* w = windowFromHandle(hwnd);
    return w ? w->parent() : 0;
}

void setParent(Hwnd hwnd, Hwnd parent) {
    if (Window* w = windowFromHandle(hwnd)) w->setParent(parent);
}

bool destroyWindow(Hwnd hwnd) {
    Window* w = windowFromHandle(hwnd);
    if (!w) return false;
    w->destroy();
    return true;
}

// Calls the handler directly, past the queue, and returns its result. An unknown window also gives
// 0, so the result alone does not tell the two cases apart.
LResult send(Hwnd hwnd, std::uint32_t message, WParam wParam, LParam lParam) {
    Window* w = windowFromHandle(hwnd);
    return w ? w->handleMessage(message, wParam, lParam) : 0;
}

namespace {

bool enqueue(Hwnd hwnd, std::uint32_t message, WParam wParam, LParam lParam, std::optional<KeyboardState> keys) {
    if (!isWindow(hwnd)) return false;
    core().queue.push_back({{hwnd, message, wParam, lParam, tickCount()}, std::move(keys)});
    scheduleDrain();
    return true;
}

}  // namespace

bool post(Hwnd hwnd, std::uint32_t message, WParam wParam, LParam lParam) {
    return enqueue(hwnd, message, wParam, lParam, std::nullopt);
}

// The keyboard is captured at posting time, because by the time the message is read further keys
// may have gone down or up.
bool postInput(Hwnd hwnd, std::uint32_t message, WParam wParam, LParam lParam) {
    return enqueue(hwnd, message, wParam, lParam, asyncKeyboardState());
}

// Gives the first match in queue order, which need not be the front. Without remove, neither the
// queue nor the key state changes, so the same message is found again.
std::optional<Msg> peekMessage(Hwnd hwnd, std::uint32_t first, std::uint32_t last, bool remove) {
    auto& q = core().queue;
    auto it = std::find_if(q.begin(), q.end(), [&](const Waiting& e) { return matches(e.msg, hwnd, first, last); });
    if (it == q.end()) return std::nullopt;
    if (!remove) return it->msg;
    const Msg m = leaveQueue(it);
    q.erase(it);
    return m;
}

std::size_t removeMessages(Hwnd hwnd, std::uint32_t first, std::uint32_t last) {
    return removeWhere([&](const Msg& m) { return matches(m, hwnd, first, last); });
}

std::size_t removeMessagesWithParam(Hwnd hwnd, std::uint32_t message, WParam wParam) {
    return removeWhere([&](const Msg& m) { return matches(m, hwnd, message, message) && m.wParam == wParam; });
}

std::size_t queuedMessageCount() { return core().queue.size(); }

std::size_t pumpMessages() {
    // Only as many messages as wait at the start are handled, so a handler that keeps posting
    // cannot hold up the Qt event loop. The queue is tested as well, since a handler may remove
    // messages or pump by itself.
    std::size_t waiting = core().queue.size();
    std::size_t done = 0;
    while (waiting-- > 0 && !core().queue.empty()) {
        const Msg m = takeFront();
        send(m.hwnd, m.message, m.wParam, m.lParam);
        ++done;
    }
    return done;
}

// Unlike pumpMessages, this also handles what the handlers post along the way; the limit ends the
// loop when they never stop posting.
std::size_t pumpUntilIdle(std::size_t limit) {
    std::size_t done = 0;
    while (done < limit && !core().queue.empty()) {
        const Msg m = takeFront();
        send(m.hwnd, m.message, m.wParam, m.lParam);
        ++done;
    }
    return done;
}

Hwnd getFocus() { return core().focus; }

namespace {

// Moves the focus in the layer's state and tells both windows; false when nothing moved.
bool moveFocus(Hwnd hwnd) {
    Core& c = core();
    const Hwnd former = c.focus;
    if (former == hwnd) return false;
    // The state changes before either window is told, so a handler that calls getFocus sees the
    // new focus.
    c.focus = hwnd;
    if (former) send(former, WM_KILLFOCUS, hwnd, 0);
    if (hwnd) send(hwnd, WM_SETFOCUS, former, 0);
    return true;
}

// The child widget windows inside the top-level window, which follow its activation.
std::vector<Hwnd> enfantsSuivantActivation(Hwnd haut) {
    std::vector<Hwnd> enfants;
    // rootWindow gives 0 for a window without a parent, so without this test a zero handle would
    // match the parentless windows.
    if (haut == 0) return enfants;
    for (const auto& [h, w] : core().windows)
        if (w && w->followsTopLevelActivation() && rootWindow(h) == haut) enfants.push_back(h);
    return enfants;
}

bool moveActivation(Hwnd hwnd) {
    Core& c = core();
    const Hwnd former = c.active;
    if (former == hwnd) return false;
    c.active = hwnd;
    // Both lists are gathered before any message goes out: handlers may create or destroy windows,
    // which must not happen while the window table is being walked. A window that has gone by its
    // turn is skipped by send.
    const std::vector<Hwnd> perdent = enfantsSuivantActivation(former);
    const std::vector<Hwnd> gagnent = enfantsSuivantActivation(hwnd);
    if (former) send(former, WM_ACTIVATE, WA_INACTIVE, static_cast<LParam>(hwnd));
    for (const Hwnd h : perdent) send(h, WM_ACTIVATE, WA_INACTIVE, static_cast<LParam>(hwnd));
    if (hwnd) send(hwnd, WM_ACTIVATE, WA_ACTIVE, static_cast<LParam>(former));
    for (const Hwnd h : gagnent) send(h, WM_ACTIVATE, WA_ACTIVE, static_cast<LParam>(former));
    return true;
}

}  // namespace

Hwnd setFocus(Hwnd hwnd) {
    const Hwnd former = core().focus;
    if (hwnd != 0 && !isWindow(hwnd)) return 0;
    moveFocus(hwnd);
    // The handlers run by moveFocus may have moved the focus elsewhere or destroyed the window, so
    // both are checked again. The call is made even when the focus was already there.
    if (Window* w = windowFromHandle(hwnd); w && core().focus == hwnd) w->focusGiven();
    return former;
}

Hwnd getActiveWindow() { return core().active; }

bool activateWindow(Hwnd hwnd) {
    Window* w = windowFromHandle(hwnd);
    if (!w) return false;
    // The layer's own state and messages come first; activate is then called even when the window
    // was already the active one.
    moveActivation(hwnd);
    w->activate();
    return true;
}

bool getClientRect(Hwnd hwnd, Rect& rect) {
    Window* w = windowFromHandle(hwnd);
    if (!w) return false;
    rect = w->clientRect();
    return true;
}

Hwnd getCapture() { return core().capture; }

Hwnd setCapture(Hwnd hwnd) {
    Core& c = core();
    const Hwnd former = c.capture;
    if (!isWindow(hwnd)) return former;
    if (former == hwnd) return former;
    c.capture = hwnd;
    if (Window* w = windowFromHandle(former)) {
        w->captureChanged(false);
        send(former, WM_CAPTURECHANGED, 0, static_cast<LParam>(hwnd));
    }
    // The former window's handlers may have taken the capture back, released it or destroyed this
    // window, so it is told only if it still holds the capture.
    if (Window* w = windowFromHandle(hwnd); w && c.capture == hwnd) w->captureChanged(true);
    return former;
}

bool releaseCapture() {
    Core& c = core();
    const Hwnd former = c.capture;
    if (former == 0) return true;
    // Cleared before the former window is told, so that its handler sees no capture. With nothing
    // captured the function has already returned true.
    c.capture = 0;
    if (Window* w = windowFromHandle(former)) {
        w->captureChanged(false);
        send(former, WM_CAPTURECHANGED, 0, 0);
    }
    return true;
}

namespace detail {

// Records a focus change and sends the messages, but without the focusGiven call that setFocus
// makes. Zero means that no window has the focus; an unknown handle is ignored.
void noteFocus(Hwnd hwnd) {
    if (hwnd == 0 || isWindow(hwnd)) moveFocus(hwnd);
}

void noteActivation(Hwnd hwnd) {
    if (hwnd == 0 || isWindow(hwnd)) moveActivation(hwnd);
}

}  // namespace detail

// Gives 0 for a window that has no parent, not the window itself, so callers must handle a
// top-level window separately.
Hwnd rootWindow(Hwnd hwnd) {
    Hwnd p = getParent(hwnd);
    if (p == 0) return 0;
    // The bound ends the walk when parents form a ring, such as two windows each set as the
    // other's parent.
    for (int guard = 0; guard < 1000; ++guard) {
        const Hwnd up = getParent(p);
        if (up == 0) return p;
        p = up;
    }
    return p;
}

bool clientToScreen(Hwnd hwnd, Point& p) {
    Window* w = windowFromHandle(hwnd);
    if (!w) return false;
    const Point o = w->clientOrigin();
    p.x += o.x;
    p.y += o.y;
    return true;
}

bool screenToClient(Hwnd hwnd, Point& p) {
    Window* w = windowFromHandle(hwnd);
    if (!w) return false;
    const Point o = w->clientOrigin();
    p.x -= o.x;
    p.y -= o.y;
    return true;
}

// ---- timers and clock ----

bool setTimer(Hwnd hwnd, std::uint32_t id, std::uint32_t intervalMs) {
    if (!isWindow(hwnd)) return false;
    Core& c = core();
    // Setting an id that already exists replaces its interval, restarts the wait and gives it a
    // new place in the order. A WM_TIMER already waiting from before stays in the queue.
    c.timers[{hwnd, id}] = TimerEntry{intervalMs, nowMs() + std::max<std::uint32_t>(intervalMs, 1), c.timerOrder++};
    scheduleTimerDriver();
    return true;
}

bool killTimer(Hwnd hwnd, std::uint32_t id) {
    Core& c = core();
    const bool existed = c.timers.erase({hwnd, id}) != 0;
    auto& q = c.queue;
    // A tick posted before the timer was killed must not reach the window afterwards, so it is
    // taken out too.
    q.erase(std::remove_if(q.begin(), q.end(),
                           [&](const Waiting& e) {
                               return e.msg.hwnd == hwnd && e.msg.message == WM_TIMER && e.msg.wParam == id;
                           }),
            q.end());
    scheduleTimerDriver();
    return existed;
}

bool timerExists(Hwnd hwnd, std::uint32_t id) { return core().timers.count({hwnd, id}) != 0; }

// Keeps the low 32 bits, so the count wraps to 0 after about 49.7 days; subtract two values
// unsigned instead of comparing them.
std::uint32_t tickCount() { return static_cast<std::uint32_t>(nowMs()); }

void useManualClock(bool manual) {
    Core& c = core();
    // The manual clock starts from the current real time, so timers already set keep their
    // remaining wait. Asking for it again while it is on does not move it.
    if (manual && !c.manualClock) c.manualNow = nowMs();
    c.manualClock = manual;
    scheduleTimerDriver();
}

void advanceClock(std::uint32_t ms) {
    Core& c = core();
    if (!c.manualClock) return;
    // Step from one due tick to the next, so that a timer fires once per interval that passes,
    // each tick coalescing with the one still waiting.
    const std::uint64_t target = c.manualNow + ms;
    // With an interval of 10 set at 0, advancing by 25 fires at 10 and 20; the next due time, 30,
    // is past the target, and the clock ends at 25. No handler runs in the loop, so one WM_TIMER
    // waits at the end. Without timers, next stays at its maximum and the loop ends at once.
    for (;;) {
        std::uint64_t next = UINT64_MAX;
        for (const auto& [key, t] : c.timers) next = std::min(next, t.due);
        if (next > target) break;
        // A timer already overdue must not turn the clock back.
        c.manualNow = std::max(c.manualNow, next);
        fireDueTimers();
    }
    c.manualNow = target;
}

// Under the manual clock this returns at once, with the ticks that fell due posted. Otherwise it
// blocks the calling thread, which handles no messages meanwhile.
void pauseMs(std::uint32_t ms) {
    if (core().manualClock) {
        advanceClock(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace plat
