#pragma once
// One running instance per user, in place of a named mutex: the first start listens on a local
// server; a later start that reaches it hands its text over and ends.
#include <sys/un.h>

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/filenames.h"

class QLocalServer;

namespace plat {

// The longest server's path a local socket takes: its address holds 108 bytes, and Qt keeps one
// for a zero at each end.
constexpr std::size_t maxServerName = sizeof(sockaddr_un::sun_path) - 2;

// The server's path for this user: "<folder>/<base>-<uid>" in $XDG_RUNTIME_DIR when set, else in
// the temporary folder. Where that is too long, or another user's socket or file holds it, a name
// made from it in the user's private folder /tmp/varenda-korimble-<uid>; empty when that folder is
// someone else's (each start then runs alone).
std::string instanceServerName(std::string_view base);
// True when the folder is, or is made, a folder of this user's that no one else can enter: not a
// link, the user's own, no access for group and others.
bool ownPrivateFolder(const std::string& path);

// The listening side. Every text handed over is given to the receiver, in the order the texts
// came whole, once the start that handed it over has been answered; a text longer than the limit is dropped whole. A name that the code page
// cannot hold, or that has a twin in its folder (a second start refuses it, and hands it over so
// that the refusal comes in this program's language), goes to the refusal's receiver when there
// is one, as shown and why.
class InstanceServer : public QObject {
public:
    using Receiver = std::function<void(std::string text)>;
    using RefusalReceiver = std::function<void(std::string shown, NameRefusal why)>;
    InstanceServer(std::string name, Receiver receiver, RefusalReceiver refusalReceiver = {});
    ~InstanceServer() override;

    // Listens with user-only access; a name left by a process that ended is removed first.
    // False when another instance answers on the name, or when listening failed.
    bool listen();
    bool listening() const;

    static constexpr std::size_t maxText = 1024;

private:
    // What giving the bytes of one connection to their receiver does; nothing when none takes them.
    std::function<void()> remiseDe(std::string_view bytes) const;

    std::string name_;
    Receiver receiver_;
    RefusalReceiver refusalReceiver_;
    std::unique_ptr<QLocalServer> server_;
};

// The text that the bytes of one connection hand over: they end with a zero byte, which the
// text does not hold, and hold at most maxText bytes before it, the system's name (UTF-8) of a
// text that the code page holds. Nothing otherwise.
std::optional<std::string> handedOverText(std::string_view bytes);
// The name, as shown, and why, that the bytes of one connection hand over when they are whole
// (as above) but the text they name is refused; nothing otherwise.
struct HandedOverRefusal {
    std::string shown;
    NameRefusal why;
};
std::optional<HandedOverRefusal> handedOverRefusal(std::string_view bytes);

// How long a start waits for the instance to answer that it took the text handed over, counted
// from the start of the hand-over: an instance that hangs (stopped, or busy in a long task)
// answers nothing, and the start then opens its file itself.
constexpr int handOverAnswerMs = 4000;

// True when an instance of this user's listens on the name; another user's is no instance.
bool instanceRunning(const std::string& name);
// Hands the text (the program's) over to this user's instance listening on the name; false when
// none answered within handOverAnswerMs that it took it. One that answers later takes nothing.
bool handOver(const std::string& name, std::string_view text);
// The same with a name as the system spells it, which may be one the code page cannot hold.
bool handOver(const std::string& name, const SystemName& text);

}  // namespace plat
