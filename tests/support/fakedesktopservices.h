#pragma once

#include "app/desktopservices.h"

#include <QStringList>

// Answers dialogs without a modal loop and records what the window asked for.
class FakeDesktopServices final : public DesktopServices {
public:
    struct Message {
        QString title;
        QString text;
        Side language = Side::pl;
    };
    QList<Message> messages;
    QList<Message> questions;
    QStringList openedUrls;
    QStringList clipboard;
    QList<int> exitCodes;
    bool nextAnswer = false;
    // When set, no program takes an opened address.
    bool noProgramForUrls = false;

    void showMessage(QWidget *, const QString &title, const QString &text, Side language) override
    {
        messages.append({title, text, language});
    }
    // The actions offered with each message, and the one the next such message chooses.
    QList<QStringList> messageActions;
    int nextAction = -1;
    int showMessageWithActions(QWidget *, const QString &title, const QString &text, Side language,
                               const QStringList &actions) override
    {
        messages.append({title, text, language});
        messageActions.append(actions);
        return nextAction;
    }
    bool askYesNo(QWidget *, const QString &title, const QString &text, Side language) override
    {
        questions.append({title, text, language});
        return nextAnswer;
    }
    void openUrl(const QString &url, const std::function<void()> &failed) override
    {
        openedUrls << url;
        if (noProgramForUrls && failed)
            failed();
    }
    void terminate(int code) override { exitCodes << code; }
    void copyToClipboard(const QString &text) override { clipboard << text; }
};
