/*
 * Provides a local HTTPS server and the certificates to run it with. TestCertificates::make
 * produces an authority, for the client to trust, and a server certificate and key, which go to
 * start. Each connection then feeds answer, which collects bytes until a request head is complete,
 * records it and picks a response. The public sets and the redirects are looked up at each
 * request, so a test can change them while the server runs.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

// Certificates made for one test run with the openssl command: a certificate authority
// and a server certificate for "localhost" that it signed.
struct TestCertificates {
    QSslCertificate authority;
    QSslCertificate server;
    QSslKey serverKey;

    // File names in the arguments are relative to `dir`. A missing openssl command, a run over 60
    // seconds and a non-zero exit code all give false.
    static bool run(const QString &dir, const QStringList &args)
    {
        QProcess openssl;
        openssl.setWorkingDirectory(dir);
        openssl.start(QStringLiteral("openssl"), args);
        return openssl.waitForFinished(60000) && openssl.exitCode() == 0;
    }

    // Makes a CA called `name` and a server certificate for localhost signed by it.
    static TestCertificates make(const QString &dir, const QString &name)
    {
        // Keys are left without a passphrase, because they are read back below without one.
        const auto ec =
            QStringList{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        const QString ca = name + QStringLiteral("-ca");
        const QString server = name + QStringLiteral("-server");
        // Clients match the host name against subjectAltName, so the name has to be in the signed
        // certificate. The file is closed before openssl reads it.
        QFile ext(QDir(dir).filePath(server + QStringLiteral(".ext")));
        ext.open(QIODevice::WriteOnly);
        ext.write("subjectAltName=DNS:localhost\nbasicConstraints=CA:FALSE\n");
        ext.close();
        // Three steps, each using files of the one before; the first failure skips the rest. With
        // the name "x" they make x-ca.key and x-ca.pem, then x-server.key and x-server.csr, then
        // x-server.pem signed by the authority.
        const bool ok =
            run(dir, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                         QStringList{QStringLiteral("-keyout"), ca + QStringLiteral(".key"),
                                     QStringLiteral("-out"), ca + QStringLiteral(".pem"),
                                     QStringLiteral("-days"), QStringLiteral("2"),
                                     QStringLiteral("-subj"), QStringLiteral("/CN=") + ca}) &&
            run(dir, QStringList{QStringLiteral("req")} + ec +
                         QStringList{QStringLiteral("-keyout"), server + QStringLiteral(".key"),
                                     QStringLiteral("-out"), server + QStringLiteral(".csr"),
                                     QStringLiteral("-subj"), QStringLiteral("/CN=localhost")}) &&
            run(dir,
                {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                 server + QStringLiteral(".csr"), QStringLiteral("-CA"),
                 ca + QStringLiteral(".pem"), QStringLiteral("-CAkey"), ca + QStringLiteral(".key"),
                 QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("2"),
                 QStringLiteral("-extfile"), server + QStringLiteral(".ext"),
                 QStringLiteral("-out"), server + QStringLiteral(".pem")});
        // After a failure the certificates and the key stay null, which the caller can test for.
        TestCertificates certs;
        if (!ok)
            return certs;
        const auto read = [&](const QString &file) {
            QFile f(QDir(dir).filePath(file));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        };
        certs.authority = QSslCertificate(read(ca + QStringLiteral(".pem")));
        certs.server = QSslCertificate(read(server + QStringLiteral(".pem")));
        // The algorithm given here has to match the key type made above.
        certs.serverKey = QSslKey(read(server + QStringLiteral(".key")), QSsl::Ec);
        return certs;
    }
};

// A small HTTPS server on loopback that answers GET requests with files below a folder.
// It records each request path and can be told to fail some of them.
class TestHttpsServer final : public QObject {
    Q_OBJECT

public:
    // The request path is appended as it stands: its leading slash separates the two.
    QString root;
    QStringList requests;
    QSet<QString> failing;                // paths answered with 404
    QSet<QString> silent;                 // paths never answered
    QSet<QString> dripping;               // bodies sent one byte every 50 ms
    QHash<QString, QByteArray> redirects; // path -> Location of a 302
    QList<QByteArray> userAgents;

    bool start(const TestCertificates &certs)
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(certs.server);
        tls.setPrivateKey(certs.serverKey);
        tls.setPeerVerifyMode(QSslSocket::VerifyNone); // the server asks no client certificate
        m_server.setSslConfiguration(tls);
        // This signal comes when a connection is already in the queue, so accept can take it from
        // there.
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, &TestHttpsServer::accept);
        // Port 0 lets the system choose a free one, so test runs do not collide. Read it with
        // port() after start.
        return m_server.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return m_server.serverPort(); }
    // Ends listening only; connections already accepted are not closed here.
    void stop() { m_server.close(); }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void answer(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        // A request can arrive in several pieces. Until the empty line that ends the head is
        // there, the bytes wait in the buffer for the next readyRead.
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        buffer.remove(0, end + 4);
        // Splitting at the line feed leaves a carriage return, which trimmed removes. "GET /a.bin
        // HTTP/1.1" gives "GET" and "/a.bin"; value() gives an empty text where a part is absent.
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
        const QString path = QString::fromUtf8(request.value(1));
        for (const QByteArray &line : lines) {
            // The name is compared in lower case, but the value is cut from the original line,
            // after the 11 characters of "user-agent:".
            if (line.toLower().startsWith("user-agent:"))
                userAgents << line.mid(11).trimmed();
        }
        requests << path;
        // The request is already recorded and the connection stays open, so the client is left
        // waiting.
        if (silent.contains(path))
            return;
        QFile file(root + path);
        QByteArray response;
        // A redirect wins over `failing`. Other methods, paths with ".." and files that cannot be
        // opened end as 404.
        if (redirects.contains(path)) {
            response = "HTTP/1.1 302 Found\r\nLocation: " + redirects.value(path) +
                       "\r\nContent-Length: 0\r\n\r\n";
        } else if (request.value(0) == "GET" && !failing.contains(path) && !path.contains(u"..") &&
                   file.open(QIODevice::ReadOnly)) {
            const QByteArray body = file.readAll();
            response = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                       "Content-Length: " +
                       QByteArray::number(body.size()) + "\r\n\r\n" + body;
        } else {
            response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
        }
        if (dripping.contains(path))
            drip(socket, response);
        else
            socket->write(response);
    }

    void drip(QTcpSocket *socket, const QByteArray &response)
    {
        // A child of the socket, so it goes away with it and cannot write to a deleted one.
        auto *timer = new QTimer(socket);
        // The head goes out at once and only the body is slowed: 100 bytes take about 5 seconds.
        // With an empty body the first tick just stops the timer.
        const qsizetype bodyStart = response.indexOf("\r\n\r\n") + 4;
        socket->write(response.left(bodyStart));
        // The position is shared because the lambda's own copies are const. The response is
        // captured by value, as it has to outlive this call.
        auto sent = std::make_shared<qsizetype>(bodyStart);
        connect(timer, &QTimer::timeout, socket, [socket, timer, response, sent] {
            if (*sent >= response.size()) {
                timer->stop();
                return;
            }
            socket->write(response.mid((*sent)++, 1));
        });
        timer->start(50);
    }

    QSslServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
