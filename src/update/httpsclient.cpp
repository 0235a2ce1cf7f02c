/*
 * Performs one blocking HTTPS GET per call: get() starts the request on the shared network
 * manager, runs a local event loop until the reply finishes, and folds the outcome into a
 * Response. The authorities and time limits are read when get() starts, so they have to be set
 * before the call.
 */
#include "httpsclient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

const int HttpsClient::DefaultDeadlineMs = TREMVIK_DOWNLOAD_DEADLINE_SECONDS * 1000;

HttpsClient::HttpsClient(QObject *parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
}

void HttpsClient::setTrustedAuthorities(const QList<QSslCertificate> &authorities)
{
    m_authorities = authorities;
    m_customAuthorities = true;
}

HttpsClient::Response HttpsClient::get(const QUrl &url)
{
    if (url.scheme() != u"https" || !url.isValid())
        return {false, {}, QStringLiteral("not an https address: %1").arg(url.toString())};

    QNetworkRequest request(url);
    request.setRawHeader("Accept",
                         "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    // Under this policy Qt holds a redirect until redirectAllowed() is emitted, which leaves the
    // decision to the handler below.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(m_timeoutMs);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // The flag decides, not the list's emptiness: an empty list that was set explicitly still
    // replaces the system's authorities.
    if (m_customAuthorities)
        tls.setCaCertificates(m_authorities);
    request.setSslConfiguration(tls);

    QNetworkReply *reply = m_manager->get(request);
    connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &target) {
        // Never from https down to anything else.
        if (target.scheme() == u"https")
            Q_EMIT reply->redirectAllowed();
        else
            reply->abort();
    });
    // The transfer timeout only notices silence; a server that drips a byte now and then
    // is stopped by the deadline.
    bool pastDeadline = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, reply, [reply, &pastDeadline] {
        // Lets the code after the loop tell this abort from other failures, whose text comes from
        // errorString().
        pastDeadline = true;
        reply->abort();
    });
    deadline.start(m_deadlineMs);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Repaints go on; clicks and keys wait until the download has ended.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    Response response;
    response.ok = reply->error() == QNetworkReply::NoError;
    if (response.ok)
        response.body = reply->readAll();
    else if (pastDeadline)
        response.error = QStringLiteral("no whole answer within %1 ms").arg(m_deadlineMs);
    else
        response.error = reply->errorString();
    // The manager is the reply's parent, so without this the replies would pile up until the
    // client is destroyed.
    reply->deleteLater();
    return response;
}
