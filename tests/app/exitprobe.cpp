// The program's entry with its message boxes written to stdout instead of shown, so that
// a test can run it as a separate process and see how it ends.
//
// TREMVIK_PROBE_THROW: an error escapes once the window shows.
// TREMVIK_PROBE_STAY: the window stays until the process is ended; it writes "shown" once
// it is shown and "SIDE|FIELD|SELECTED ENTRY" whenever a headword field changes.
// TREMVIK_PROBE_ANSWER=yes: questions are answered Yes (else No); each is written as
// "?TITLE|TEXT".
#include "app/runtremvik.h"
#include "app/sidepanel.h"
#include "app/tfrmtremvik.h"
#include "printingdesktopservices.h"
#include "widgets/drawgrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <stdexcept>

namespace {

class ProbeServices final : public DesktopServices {
public:
    void showMessage(QWidget *parent, const QString &title, const QString &text, Side side) override
    {
        m_printing.showMessage(parent, title, text, side);
    }
    bool askYesNo(QWidget *parent, const QString &title, const QString &text, Side side) override
    {
        m_printing.showMessage(parent, u'?' + title, text, side);
        return qEnvironmentVariable("TREMVIK_PROBE_ANSWER") == QStringLiteral("yes");
    }
    void openUrl(const QString &url, const std::function<void()> &failed) override
    {
        m_printing.openUrl(url, failed);
    }
    void terminate(int code) override { m_printing.terminate(code); }
    void copyToClipboard(const QString &text) override { m_printing.copyToClipboard(text); }

private:
    PrintingDesktopServices m_printing{stdout};
};

void print(const QString &line)
{
    const QByteArray bytes = (line + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void reportFields()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<TfrmTremvik *>(top);
        if (!window)
            continue;
        for (Side side : {Side::pl, Side::eo}) {
            QLineEdit *field = window->panel(side)->edtWord;
            QObject::connect(field, &QLineEdit::textChanged, window, [window, side, field] {
                const DrawGrid *grid = window->grid(side);
                print((side == Side::pl ? QStringLiteral("pl|") : QStringLiteral("eo|")) +
                      field->text() + u'|' + grid->rowText(grid->row()));
            });
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    ProbeServices services;
    const bool fail = qEnvironmentVariableIsSet("TREMVIK_PROBE_THROW");
    const bool stay = qEnvironmentVariableIsSet("TREMVIK_PROBE_STAY");
    // A start that succeeds runs the event loop; leave it shortly after the window shows.
    return runTremvik(argc, argv, services, [fail, stay] {
        if (fail)
            throw std::runtime_error("probe error");
        if (stay) {
            reportFields();
            print(QStringLiteral("shown"));
            return;
        }
        QTimer::singleShot(200, qApp, [] { QCoreApplication::quit(); });
    });
}
