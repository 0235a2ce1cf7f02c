#pragma once

#include "format/side.h"

#include <QObject>
#include <QString>

#include <functional>

class QProcess;

// Speaks a headword with espeak-ng in its side's language (-v pl, -v eo): the program is
// started directly with the word as one argument, never through a shell. A word still
// being spoken is cut off by the next.
class HeadwordSpeaker final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeadwordSpeaker)

public:
    static constexpr auto Program = "espeak-ng";

    explicit HeadwordSpeaker(QObject *parent = nullptr);
    ~HeadwordSpeaker() override;

    // `missing` runs, with the side, when the program cannot be started.
    void speak(Side side, const QString &word, const std::function<void(Side)> &missing);
    // The arguments a word is spoken with.
    static QStringList arguments(Side side, const QString &word);
    // The message for a missing espeak-ng, in the side's language, naming its package.
    static QString missingMessage(Side side);
    // Waits for the word being spoken (for tests and the end of the program).
    bool waitForFinished(int ms);

private:
    QProcess *m_process = nullptr;
};
