#pragma once

#include "app/desktopservices.h"

#include <QStringList>

// Answers dialogs without a modal loop and records what the window asked for.
class FakeDesktopServices final : public DesktopServices {
public:
    struct Message {
        QString title;
        QString text;
    };
    QList<Message> messages;
    QList<Message> questions;
    QStringList openedUrls;
    QStringList clipboard;
    QList<int> exitCodes;
    bool nextAnswer = false;

    void showMessage(QWidget *, const QString &title, const QString &text) override
    {
        messages.append({title, text});
    }
    bool askYesNo(QWidget *, const QString &title, const QString &text) override
    {
        questions.append({title, text});
        return nextAnswer;
    }
    void openUrl(const QString &url) override { openedUrls << url; }
    void terminate(int code) override { exitCodes << code; }
    void copyToClipboard(const QString &text) override { clipboard << text; }
};
