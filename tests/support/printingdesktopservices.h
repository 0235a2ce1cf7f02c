#pragma once

#include "app/desktopservices.h"

#include <cstdio>

// Writes each message as "title|text" to a stream and answers No, for runs that nobody
// watches (the probes that time or check the real program as a process).
class PrintingDesktopServices final : public DesktopServices {
public:
    explicit PrintingDesktopServices(std::FILE *stream) : m_stream(stream) {}

    void showMessage(QWidget *parent, const QString &title, const QString &text, Side) override;
    bool askYesNo(QWidget *, const QString &, const QString &, Side) override { return false; }
    void openUrl(const QString &, const std::function<void()> &) override {}
    void terminate(int code) override;
    void copyToClipboard(const QString &) override {}

private:
    std::FILE *m_stream;
};
