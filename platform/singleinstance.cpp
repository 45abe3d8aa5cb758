#include "platform/singleinstance.h"

#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <cstdlib>

#include "platform/filenames.h"

namespace plat {

namespace {

constexpr int attenteMs = 2000;

}  // namespace

std::string instanceServerName(std::string_view base) {
    std::string dossier;
    if (const char* d = std::getenv("XDG_RUNTIME_DIR"); d && *d == '/')
        dossier = d;
    else
        dossier = QDir::tempPath().toStdString();
    return dossier + "/" + std::string(base) + "-" + std::to_string(::getuid());
}

InstanceServer::InstanceServer(std::string name, Receiver receiver)
    : name_(std::move(name)), receiver_(std::move(receiver)) {}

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
                const auto t = handedOverText(std::string_view(texte->constData(), std::size_t(texte->size())));
                if (t && receiver_) receiver_(*t);
            });
        }
    });
    return true;
}

std::optional<std::string> handedOverText(std::string_view bytes) {
    if (bytes.empty() || bytes.back() != '\0' || bytes.size() > InstanceServer::maxText + 1) return std::nullopt;
    bytes.remove_suffix(1);
    // A zero inside would cut the name short where it is used.
    if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
    return programName(bytes);
}

bool instanceRunning(const std::string& name) {
    QLocalSocket s;
    s.connectToServer(QString::fromStdString(name));
    const bool ok = s.waitForConnected(attenteMs);
    if (ok) s.disconnectFromServer();
    return ok;
}

bool handOver(const std::string& name, std::string_view programText) {
    const std::string text = systemName(programText);
    if (text.size() > InstanceServer::maxText) return false;
    QLocalSocket s;
    s.connectToServer(QString::fromStdString(name));
    if (!s.waitForConnected(attenteMs)) return false;
    QByteArray donnees(text.data(), qsizetype(text.size()));
    donnees.append('\0');
    if (s.write(donnees) != donnees.size()) return false;
    if (!s.waitForBytesWritten(attenteMs) && s.bytesToWrite() > 0) return false;
    s.disconnectFromServer();
    if (s.state() != QLocalSocket::UnconnectedState) s.waitForDisconnected(attenteMs);
    return true;
}

}  // namespace plat
