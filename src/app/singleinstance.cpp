#include "singleinstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QtEndian>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype MaxMessage = 64 * 1024;
constexpr char Answer = 'k';

// The display's name as a file name's part: ":0" is "0", "localhost:10.0" "localhost_10.0".
QString displayTag()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return u"desktop"_s;
    QString tag;
    for (QChar c : std::as_const(display))
        tag += c.isLetterOrNumber() || c == u'.' || c == u'-' ? c : u'_';
    while (tag.startsWith(u'_'))
        tag.remove(0, 1);
    return tag.isEmpty() ? u"desktop"_s : tag;
}

} // namespace

SingleInstance::SingleInstance(QObject *parent) : QObject(parent) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultSocketName()
{
#ifdef Q_OS_WIN
    // A named pipe: UserAccessOption keeps it the user's; the name keeps sessions apart.
    return u"tremvik-"_s + qEnvironmentVariable("USERNAME") + u'-' +
           qEnvironmentVariable("SESSIONNAME");
#else
    // Made for the user alone (0700) by the session, or by Qt where no session did.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(runtime).filePath(u"tremvik-"_s + displayTag());
#endif
}

QByteArray SingleInstance::encode(const QStringList &arguments)
{
    QByteArray payload;
    for (const QString &argument : arguments) {
        payload += argument.toUtf8();
        payload += '\0';
    }
    QByteArray message(4, '\0');
    qToBigEndian(quint32(payload.size()), message.data());
    return message + payload;
}

std::optional<QStringList> SingleInstance::decode(const QByteArray &message)
{
    if (message.size() < 4)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(message.constData());
    if (length > MaxMessage)
        return QStringList();
    if (message.size() < 4 + qsizetype(length))
        return std::nullopt;
    const QByteArray payload = message.mid(4, length);
    if (payload.isEmpty())
        return QStringList();
    if (!payload.endsWith('\0'))
        return QStringList();
    QStringList arguments;
    for (const QByteArray &part : payload.chopped(1).split('\0'))
        arguments << QString::fromUtf8(part);
    return arguments;
}

SingleInstance::Claim SingleInstance::handOver(const QString &name, const QStringList &arguments)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return Claim::Failed;
    socket.write(encode(arguments));
    if (!socket.waitForBytesWritten(ConnectTimeoutMs))
        return Claim::NoAnswer;
    QElapsedTimer waited;
    waited.start();
    while (socket.bytesAvailable() < 1) {
        const qint64 left = AnswerTimeoutMs - waited.elapsed();
        if (left <= 0 || !socket.waitForReadyRead(int(left)))
            return Claim::NoAnswer;
    }
    return socket.read(1) == QByteArray(1, Answer) ? Claim::HandedOver : Claim::NoAnswer;
}

SingleInstance::Claim SingleInstance::lockAndHandOver(const QString &name,
                                                      const QStringList &arguments)
{
    m_name = name;
#ifndef Q_OS_WIN
    // Two starts at once: the lock lets one of them listen before the other looks. Without
    // it (a full disk, say) the start goes on all the same.
    m_lock = std::make_unique<QLockFile>(name + u".lock"_s);
    m_lock->setStaleLockTime(10000);
    if (!m_lock->tryLock(3000))
        m_lock.reset();
#endif
    const Claim handed = handOver(name, arguments);
    if (handed != Claim::Failed)
        m_lock.reset();
    return handed;
}

bool SingleInstance::listen()
{
    const bool listening = listen(m_name);
    m_lock.reset();
    return listening;
}

SingleInstance::Claim SingleInstance::claim(const QString &name, const QStringList &arguments)
{
    const Claim handed = lockAndHandOver(name, arguments);
    if (handed != Claim::Failed)
        return handed;
    return listen() ? Claim::Listening : Claim::Failed;
}

bool SingleInstance::listen(const QString &name)
{
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // No window answered: a socket left there is a crashed window's.
    if (!server->listen(name)) {
        QLocalServer::removeServer(name);
        if (!server->listen(name)) {
            delete server;
            return false;
        }
    }
    m_server = server;
    m_name = name;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::serve);
    return true;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::serve()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QByteArray message = socket->property("message").toByteArray() + socket->readAll();
            const std::optional<QStringList> arguments = decode(message);
            if (!arguments) {
                if (message.size() > 4 + MaxMessage)
                    socket->abort();
                else
                    socket->setProperty("message", message);
                return;
            }
            socket->setProperty("message", QByteArray());
            Q_EMIT received(*arguments);
            socket->write(QByteArray(1, Answer));
            socket->flush();
            socket->disconnectFromServer();
        });
    }
}
