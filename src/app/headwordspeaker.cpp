#include "headwordspeaker.h"

#include <QProcess>

HeadwordSpeaker::HeadwordSpeaker(QObject *parent) : QObject(parent) {}

HeadwordSpeaker::~HeadwordSpeaker()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

QStringList HeadwordSpeaker::arguments(Side side, const QString &word)
{
    // "--" ends the options: an Esperanto affix headword (-ej-) is a word, not an option.
    return {QStringLiteral("-v"), side == Side::pl ? QStringLiteral("pl") : QStringLiteral("eo"),
            QStringLiteral("--"), word};
}

QString HeadwordSpeaker::missingMessage(Side side)
{
    if (side == Side::pl)
        return QStringLiteral("Nie można wymówić wyrazu: brak programu espeak-ng. Zainstaluj "
                              "pakiet espeak-ng (apt-get install espeak-ng).");
    return QStringLiteral("Ne eblas prononci la vorton: mankas la programo espeak-ng. Instalu "
                          "la pakaĵon espeak-ng (apt-get install espeak-ng).");
}

void HeadwordSpeaker::speak(Side side, const QString &word,
                            const std::function<void(Side)> &missing)
{
    if (word.trimmed().isEmpty())
        return;
    if (m_process) {
        // The word before is cut off; its process goes when it has ended.
        QProcess *previous = m_process;
        previous->disconnect(this);
        connect(previous, &QProcess::finished, previous, &QObject::deleteLater);
        previous->kill();
    }
    m_process = new QProcess(this);
    m_process->setProgram(QLatin1StringView(Program));
    m_process->setArguments(arguments(side, word));
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process, &QProcess::errorOccurred, this,
            [missing, side](QProcess::ProcessError error) {
                if (error == QProcess::FailedToStart && missing)
                    missing(side);
            });
    m_process->start();
}

bool HeadwordSpeaker::waitForFinished(int ms)
{
    return !m_process || m_process->state() == QProcess::NotRunning ||
           m_process->waitForFinished(ms);
}
