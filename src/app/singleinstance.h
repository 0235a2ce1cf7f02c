#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QLocalServer;
class QLockFile;

// One window per user and display. The first start listens on a local socket in the
// user's runtime folder (readable by the user alone); a later start connects, hands over
// its arguments and ends once the window has taken them.
//
// The exchange: the later start writes a 4-byte big-endian length and the arguments as
// UTF-8, each ended by U+0000; the window answers one byte when it has shown them.
class SingleInstance final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleInstance)

public:
    enum class Claim {
        Listening,  // no window ran: this process is the one, and listens
        HandedOver, // a window took the arguments
        NoAnswer,   // a window took the connection but did not answer in time
        Failed,     // no window and no socket (the program then runs on its own)
    };
    static constexpr int ConnectTimeoutMs = 1000;
    static constexpr int AnswerTimeoutMs = 10000;

    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // $XDG_RUNTIME_DIR/tremvik-DISPLAY (the user's runtime folder; on Windows a pipe of the
    // user's own).
    static QString defaultSocketName();

    // Hands `arguments` to the window listening on `name`, or, when none does, listens
    // there. A lock beside the socket makes two starts at once agree on one of them.
    // Needs the application object (the socket is watched by its event loop).
    Claim claim(const QString &name, const QStringList &arguments);

    // claim() in two steps, so that a start which hands over need not create the
    // application first: the lock is taken and the arguments handed over; when no window
    // took them (Failed), the lock stays held (isLocked()) until listen() has the socket.
    Claim lockAndHandOver(const QString &name, const QStringList &arguments);
    bool isLocked() const { return m_lock != nullptr; }
    // Listens on the name of lockAndHandOver and lets the lock go.
    bool listen();

    // Hands `arguments` to the window on `name`; false when none is there.
    static Claim handOver(const QString &name, const QStringList &arguments);

    bool isListening() const;
    QString socketName() const { return m_name; }

    static QByteArray encode(const QStringList &arguments);
    // The arguments of a whole message, or nullopt while it is still incomplete; an
    // unreadable message gives an empty list.
    static std::optional<QStringList> decode(const QByteArray &message);

Q_SIGNALS:
    // A later start's arguments; the answer goes back once the slots have returned.
    void received(const QStringList &arguments);

private:
    bool listen(const QString &name);
    void serve();

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    QString m_name;
};
