#include "platform/singleinstance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <cerrno>
#include <cstdlib>

namespace plat {

namespace {

constexpr int attenteMs = 2000;

// A name that another user holds already, a socket or a file of theirs in a folder that everyone
// writes to (/tmp): this user can neither listen on it nor remove it.
bool nomDAutrui(const std::string& nom) {
    struct stat st{};
    return ::lstat(nom.c_str(), &st) == 0 && st.st_uid != ::getuid();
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
            QObject::connect(s, &QLocalSocket::readyRead, s, [s, texte] {
                *texte += s->readAll();
                if (std::size_t(texte->size()) > maxText + 1) s->abort();
            });
            QObject::connect(s, &QLocalSocket::disconnected, this, [this, s, texte] {
                *texte += s->readAll();
                s->deleteLater();
                // A connection cut short hands nothing over.
                const std::string_view octets(texte->constData(), std::size_t(texte->size()));
                if (const auto t = handedOverText(octets)) {
                    if (receiver_) receiver_(*t);
                } else if (const auto r = refusalReceiver_ ? handedOverRefusal(octets) : std::nullopt) {
                    refusalReceiver_(r->shown, r->why);
                }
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

// True when the instance reached is this user's. A name in a folder that others write to (/tmp)
// may be another user's socket, which would take the text and end this start.
bool memeUtilisateur(const QLocalSocket& s) {
    ucred c{};
    socklen_t n = sizeof c;
    return ::getsockopt(int(s.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &c, &n) == 0 && c.uid == ::getuid();
}

// Hands the bytes over, a zero byte after them.
bool envoie(const std::string& name, const std::string& text) {
    if (text.size() > InstanceServer::maxText) return false;
    QLocalSocket s;
    s.connectToServer(QString::fromStdString(name));
    if (!s.waitForConnected(attenteMs) || !memeUtilisateur(s)) return false;
    QByteArray donnees(text.data(), qsizetype(text.size()));
    donnees.append('\0');
    if (s.write(donnees) != donnees.size()) return false;
    if (!s.waitForBytesWritten(attenteMs) && s.bytesToWrite() > 0) return false;
    s.disconnectFromServer();
    if (s.state() != QLocalSocket::UnconnectedState) s.waitForDisconnected(attenteMs);
    return true;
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
    QLocalSocket s;
    s.connectToServer(QString::fromStdString(name));
    if (!s.waitForConnected(attenteMs)) return false;
    const bool ok = memeUtilisateur(s);
    s.disconnectFromServer();
    return ok;
}

bool handOver(const std::string& name, std::string_view programText) { return envoie(name, systemName(programText)); }

bool handOver(const std::string& name, const SystemName& text) { return envoie(name, text.utf8); }

}  // namespace plat
