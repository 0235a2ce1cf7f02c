#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QUrl>

class QNetworkAccessManager;

// GET over verified HTTPS into memory, waiting in a local event loop so that the window
// keeps repainting. TLS 1.2 or later; the server's certificate and host name are checked
// against the system's trust store; redirects are followed only to https addresses.
class HttpsClient final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HttpsClient)

public:
    static constexpr int DefaultTimeoutMs = 30000;
    static const int DefaultDeadlineMs; // a build setting

    explicit HttpsClient(QObject *parent = nullptr);

    struct Response {
        bool ok = false;
        QByteArray body;
        QString error;
    };

    // Waits for the whole body or an error: a connection or TLS failure, an HTTP error
    // status, no data for the timeout, no whole body by the deadline, or an address that
    // is not https.
    Response get(const QUrl &url);

    // Trusts exactly these certificate authorities instead of the system's. For a
    // private server (and tests); verification itself is never switched off.
    void setTrustedAuthorities(const QList<QSslCertificate> &authorities);
    // Milliseconds without any data after which a request fails.
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    // Milliseconds after which a request fails however steadily its data arrive.
    void setDeadline(int milliseconds) { m_deadlineMs = milliseconds; }

private:
    QNetworkAccessManager *m_manager;
    QList<QSslCertificate> m_authorities;
    bool m_customAuthorities = false;
    int m_timeoutMs = DefaultTimeoutMs;
    int m_deadlineMs = DefaultDeadlineMs;
};
