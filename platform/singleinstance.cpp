#include "platform/singleinstance.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace plat {

namespace {

constexpr int attenteMs = 2000;

// After the text's zero, a start that waits for the answer says so; the instance answers once it
// has read the text whole and taken it. A program of the earlier kind, which never answers, takes
// no text so ended, and the start that waited in vain opens its file alone, once.
constexpr char demandeReponse = '\x05';
constexpr char reponse = '\x06';

// A name that another user holds already, a socket or a file of theirs in a folder that everyone
// writes to (/tmp): this user can neither listen on it nor remove it.
bool nomDAutrui(const std::string& nom) {
    struct stat st{};
    return ::lstat(nom.c_str(), &st) == 0 && st.st_uid != ::getuid();
}

// Tells the start at the other end that its text was taken; false when it is no longer there to
// hear it. Written past Qt's buffer, so that the answer is known to have reached it.
bool repond(const QLocalSocket& s) {
    const int d = int(s.socketDescriptor());
    return d >= 0 && ::send(d, &reponse, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1;
}

}  // namespace

bool ownPrivateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    // Made before by anyone, it is taken only as this user's folder that no one else enters: a
    // link, or a folder of another's, could hand the address to them.
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

std::string instanceServerName(std::string_view base) {
    std::string dossier;
    if (const char* d = std::getenv("XDG_RUNTIME_DIR"); d && *d == '/')
        dossier = d;
    else
        dossier = QDir::tempPath().toStdString();
    const std::string uid = std::to_string(::getuid());
    const std::string nom = dossier + "/" + std::string(base) + "-" + uid;
    if (nom.size() <= maxServerName && !nomDAutrui(nom)) return nom;
    // Too long for a socket's address, or taken by another user: a short name in a private folder
    // of the user's, made from the first one, so that two starts in the same folders meet and two
    // different folders (two suites at once) do not.
    const std::string prive = "/tmp/varenda-korimble-" + uid;
    if (!ownPrivateFolder(prive)) return {};
    const QByteArray empreinte =
        QCryptographicHash::hash(QByteArray::fromStdString(nom), QCryptographicHash::Sha256).toHex().left(16);
    return prive + "/" + std::string(base.substr(0, 40)) + "-" + empreinte.toStdString();
}

InstanceServer::InstanceServer(std::string name, Receiver receiver, RefusalReceiver refusalReceiver)
    : name_(std::move(name)), receiver_(std::move(receiver)), refusalReceiver_(std::move(refusalReceiver)) {}

InstanceServer::~InstanceServer() {
    if (server_) server_->close();
}

std::function<void()> InstanceServer::remiseDe(std::string_view bytes) const {
    if (const auto t = handedOverText(bytes)) {
        if (!receiver_) return {};
        return [r = receiver_, t = *t] { r(t); };
    }
    if (!refusalReceiver_) return {};
    if (auto r = handedOverRefusal(bytes)) return [f = refusalReceiver_, r = std::move(*r)] { f(r.shown, r.why); };
    return {};
}

bool InstanceServer::listening() const { return server_ && server_->isListening(); }

bool InstanceServer::listen() {
    if (listening()) return true;
    if (instanceRunning(name_)) return false;
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString nom = QString::fromStdString(name_);
    if (!server_->listen(nom)) {
        // Nobody answered: the name was left by an instance that ended without closing it.
        QLocalServer::removeServer(nom);
        if (!server_->listen(nom)) {
            server_.reset();
            return false;
        }
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            auto texte = std::make_shared<QByteArray>();
            auto fini = std::make_shared<bool>(false);
            QObject::connect(s, &QLocalSocket::readyRead, s, [this, s, texte, fini] {
                *texte += s->readAll();
                if (*fini) return;
                if (std::size_t(texte->size()) > maxText + 2) {
                    *fini = true;
                    s->abort();
                    return;
                }
                if (!texte->endsWith(QByteArray("\0", 1) + demandeReponse)) return;
                *fini = true;
                const std::function<void()> remise =
                    remiseDe(std::string_view(texte->constData(), std::size_t(texte->size()) - 1));
                // Taken only when the start hears it: one that gave up waiting opens it itself.
                const bool pris = remise && repond(*s);
                s->disconnectFromServer();
                if (pris) remise();
            });
            QObject::connect(s, &QLocalSocket::disconnected, this, [this, s, texte, fini] {
                *texte += s->readAll();
                s->deleteLater();
                if (*fini) return;
                // A connection cut short hands nothing over; nor does a start gone before its
                // answer came (it asked for one: its bytes do not end with the zero).
                if (const std::function<void()> remise =
                        remiseDe(std::string_view(texte->constData(), std::size_t(texte->size()))))
                    remise();
            });
        }
    });
    return true;
}

namespace {

// The name the bytes of a connection hold when they are whole: a zero byte at their end and no
// other, at most maxText bytes before it.
std::optional<std::string_view> nomEntier(std::string_view bytes) {
    if (bytes.empty() || bytes.back() != '\0' || bytes.size() > InstanceServer::maxText + 1) return std::nullopt;
    bytes.remove_suffix(1);
    // A zero inside would cut the name short where it is used.
    if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
    return bytes;
}

using Horloge = std::chrono::steady_clock;

// What is left of the time until the deadline, in whole milliseconds, none once it has passed.
int resteMs(Horloge::time_point fin) {
    const auto reste = std::chrono::ceil<std::chrono::milliseconds>(fin - Horloge::now()).count();
    return reste > 0 ? int(reste) : 0;
}

// A socket closed with the object.
class Prise {
public:
    explicit Prise(int d) : d_(d) {}
    ~Prise() {
        if (d_ >= 0) ::close(d_);
    }
    Prise(const Prise&) = delete;
    Prise& operator=(const Prise&) = delete;
    int get() const { return d_; }
    int lache() { return std::exchange(d_, -1); }

private:
    int d_;
};

// True when the instance reached is this user's. A name in a folder that others write to (/tmp)
// may be another user's socket, which would take the text and end this start.
bool memeUtilisateur(int d) {
    ucred c{};
    socklen_t n = sizeof c;
    return ::getsockopt(d, SOL_SOCKET, SO_PEERCRED, &c, &n) == 0 && c.uid == ::getuid();
}

// A connection to this user's instance on the name, made before the deadline; -1 otherwise. An
// instance that hangs with its queue of waiting connections full holds the connection back.
int connecte(const std::string& name, Horloge::time_point fin) {
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    if (name.empty() || name.size() >= sizeof adresse.sun_path) return -1;
    std::memcpy(adresse.sun_path, name.data(), name.size());
    Prise s(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (s.get() < 0) return -1;
    for (;;) {
        const int reste = resteMs(fin);
        if (reste == 0) return -1;
        // A blocking connect waits for room in the queue no longer than this.
        const timeval t{reste / 1000, (reste % 1000) * 1000};
        if (::setsockopt(s.get(), SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t) != 0) return -1;
        if (::connect(s.get(), reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0) break;
        if (errno != EINTR) return -1;
    }
    return memeUtilisateur(s.get()) ? s.lache() : -1;
}

// Sends every byte before the deadline.
bool ecrit(int d, std::string_view octets, Horloge::time_point fin) {
    while (!octets.empty()) {
        const ssize_t n = ::send(d, octets.data(), octets.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            octets.remove_prefix(std::size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
        pollfd p{d, POLLOUT, 0};
        if (::poll(&p, 1, resteMs(fin)) == 0) return false;
    }
    return true;
}

// True once the instance has answered that it took the text, before the deadline. At the
// deadline the connection is shut first: an answer already come is still read, and one the
// instance would give later finds no one, so that it does not take the text this start opens.
bool attendReponse(int d, Horloge::time_point fin) {
    for (;;) {
        pollfd p{d, POLLIN, 0};
        const int pret = ::poll(&p, 1, resteMs(fin));
        if (pret < 0 && errno == EINTR) continue;
        if (pret <= 0) break;
        char c = 0;
        const ssize_t n = ::recv(d, &c, 1, 0);
        if (n < 0 && errno == EINTR) continue;
        // Anything else, or the connection closed, is an instance that did not take it.
        return n == 1 && c == reponse;
    }
    ::shutdown(d, SHUT_RDWR);
    char c = 0;
    return ::recv(d, &c, 1, MSG_DONTWAIT) == 1 && c == reponse;
}

// Hands the bytes over, a zero byte after them, and waits for the instance's answer.
bool envoie(const std::string& name, const std::string& text) {
    if (text.size() > InstanceServer::maxText) return false;
    const Horloge::time_point fin = Horloge::now() + std::chrono::milliseconds(handOverAnswerMs);
    const Prise s(connecte(name, fin));
    if (s.get() < 0) return false;
    std::string octets = text;
    octets += '\0';
    octets += demandeReponse;
    return ecrit(s.get(), octets, fin) && attendReponse(s.get(), fin);
}
}  // namespace

std::optional<std::string> handedOverText(std::string_view bytes) {
    const std::optional<std::string_view> nom = nomEntier(bytes);
    return nom ? programName(*nom) : std::nullopt;
}

std::optional<HandedOverRefusal> handedOverRefusal(std::string_view bytes) {
    const std::optional<std::string_view> nom = nomEntier(bytes);
    if (!nom || programName(*nom)) return std::nullopt;
    return HandedOverRefusal{shownName(*nom), nameRefusal(*nom)};
}

bool instanceRunning(const std::string& name) {
    return Prise(connecte(name, Horloge::now() + std::chrono::milliseconds(attenteMs))).get() >= 0;
}

bool handOver(const std::string& name, std::string_view programText) { return envoie(name, systemName(programText)); }

bool handOver(const std::string& name, const SystemName& text) { return envoie(name, text.utf8); }

}  // namespace plat
