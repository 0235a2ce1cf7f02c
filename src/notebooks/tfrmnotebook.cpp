#include "tfrmnotebook.h"

#include "notebookexport.h"
#include "notebooktext.h"

#include "widgets/accessibility.h"
#include "widgets/editmenu.h"
#include "widgets/fonts.h"
#include "widgets/framerequest.h"
#include "widgets/windowsize.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

namespace {

struct NotebookTexts {
    const char16_t *caption;
    const char16_t *welcome;
    const char16_t *countPrefix;
    const char16_t *deleteHint;
    const char16_t *saveHint, *exportHint, *textFiles, *cardFiles, *fileName, *cardsName;
    const char16_t *saved, *notSaved;
};

const NotebookTexts &textsFor(Side side)
{
    static const NotebookTexts pl{u"Notatnik",
                                  u" Witaj w notatniku Tremvik 3.0",
                                  u" Liczba wierszy: ",
                                  u"Usuń tekst",
                                  u"Zapisz notatnik do pliku (Ctrl+S)",
                                  u"Eksportuj fiszki dla Anki (hasło, tłumaczenie, komentarz)",
                                  u"Pliki tekstowe (*.txt)",
                                  u"Fiszki rozdzielone tabulatorami (*.tsv *.txt)",
                                  u"notatnik.txt",
                                  u"fiszki.tsv",
                                  u" Zapisano (wierszy: %1): %2",
                                  u" Nie zapisano: %1"};
    static const NotebookTexts eo{u"Noticlibro",
                                  u" Bonvenon al la noticlibro de Tremvik 3.0",
                                  u" Nombro de linioj: ",
                                  u"Forviŝu la tekston",
                                  u"Konservu la noticlibron en dosieron (Ctrl+S)",
                                  u"Eksportu kartojn por Anki (vorto, traduko, komento)",
                                  u"Tekstaj dosieroj (*.txt)",
                                  u"Kartoj apartigitaj per taboj (*.tsv *.txt)",
                                  u"noticlibro.txt",
                                  u"kartoj.tsv",
                                  u" Konservita (linioj: %1): %2",
                                  u" Ne konservita: %1"};
    return side == Side::pl ? pl : eo;
}

constexpr int StripHeight = 25;
constexpr int DeleteButtonSize = 23;

} // namespace

TfrmNotebook::TfrmNotebook(Side side, QWidget *parent) : QWidget(parent, Qt::Window), m_side(side)
{
    const NotebookTexts &texts = textsFor(side);
    setObjectName(side == Side::pl ? QStringLiteral("frmplNotebook")
                                   : QStringLiteral("frmeoNotebook"));
    setWindowTitle(QString::fromUtf16(texts.caption));
    exposeAsWindow(this);
    setFont(windowFont(8));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    resize(392, 369);

    memText = new QPlainTextEdit(this);
    memText->setObjectName(QStringLiteral("memText"));
    memText->setLineWrapMode(QPlainTextEdit::NoWrap);
    memText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memText->setFont(windowFont(12));
    useEditMenu(memText, side);

    pnlMsg = new QWidget(this);
    pnlMsg->setObjectName(QStringLiteral("pnlMsg"));
    m_caption = new QLabel(QString::fromUtf16(texts.welcome), pnlMsg);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sbtDelete = new QToolButton(pnlMsg);
    sbtDelete->setObjectName(QStringLiteral("sbtDelete"));
    sbtDelete->setToolTip(QString::fromUtf16(texts.deleteHint));
    sbtDelete->setAccessibleName(sbtDelete->toolTip());
    sbtDelete->setIcon(QIcon(QStringLiteral(":/icons/delete.svg")));
    sbtDelete->setAutoRaise(true);
    sbtDelete->setFocusPolicy(Qt::NoFocus);
    sbtDelete->setFixedSize(DeleteButtonSize, DeleteButtonSize);
    sbtSave = stripButton("sbtSave", texts.saveHint, ":/icons/save.svg");
    sbtExport = stripButton("sbtExport", texts.exportHint, ":/icons/export.svg");
    auto *stripLayout = new QHBoxLayout(pnlMsg);
    stripLayout->setContentsMargins(0, 0, 1, 0);
    stripLayout->setSpacing(0);
    stripLayout->addWidget(m_caption, 1);
    stripLayout->addWidget(sbtSave);
    stripLayout->addWidget(sbtExport);
    stripLayout->addWidget(sbtDelete);
    auto *save = new QAction(this);
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &TfrmNotebook::sbtSaveClick);
    addAction(save);
    connect(sbtSave, &QToolButton::clicked, this, &TfrmNotebook::sbtSaveClick);
    connect(sbtExport, &QToolButton::clicked, this, &TfrmNotebook::sbtExportClick);
    m_chooseFile = [](QWidget *parent, const QString &title, const QString &suggested,
                      const QString &filter) {
        return QFileDialog::getSaveFileName(parent, title, suggested, filter);
    };

    connect(memText, &QPlainTextEdit::textChanged, this, &TfrmNotebook::memTextChange);
    connect(sbtDelete, &QToolButton::clicked, this, &TfrmNotebook::sbtDeleteClick);
    layoutControls();
    askForFrame();
}

// A window manager frames the window only once it is shown, and a user's first resize may
// come before the frame is seen on a move or resize. So the frame is asked for while the
// window is still hidden, and the minimum holds the outer size from the first showing on.
void TfrmNotebook::askForFrame()
{
    auto *request = new FrameRequest(this);
    connect(request, &FrameRequest::answered, this, [this, request](QMargins frame) {
        request->deleteLater();
        m_frame = QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        holdOuterMinimum();
    });
    connect(request, &FrameRequest::unanswered, request, &QObject::deleteLater);
    if (!request->start(FrameWaitMs))
        delete request;
}

QToolButton *TfrmNotebook::stripButton(const char *name, const char16_t *hint, const char *icon)
{
    auto *button = new QToolButton(pnlMsg);
    button->setObjectName(QLatin1StringView(name));
    button->setToolTip(QString::fromUtf16(hint));
    button->setAccessibleName(button->toolTip());
    button->setIcon(QIcon(QLatin1StringView(icon)));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(DeleteButtonSize, DeleteButtonSize);
    return button;
}

void TfrmNotebook::sbtSaveClick()
{
    const NotebookTexts &texts = textsFor(m_side);
    saveAs(QString::fromUtf16(texts.saveHint), QString::fromUtf16(texts.fileName),
           QString::fromUtf16(texts.textFiles), notebookTextFile(text()), lineCount());
}

void TfrmNotebook::sbtExportClick()
{
    const NotebookTexts &texts = textsFor(m_side);
    const QByteArray cards = ankiCards(text());
    saveAs(QString::fromUtf16(texts.exportHint), QString::fromUtf16(texts.cardsName),
           QString::fromUtf16(texts.cardFiles), cards, cards.count('\n') - 3);
}

void TfrmNotebook::saveAs(const QString &title, const QString &suggested, const QString &filter,
                          const QByteArray &bytes, qsizetype lines)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = m_chooseFile(this, title, QDir(documents).filePath(suggested), filter);
    if (path.isEmpty())
        return; // cancelled: nothing written
    const NotebookTexts &texts = textsFor(m_side);
    // The old file stays whole until the new one is complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_caption->setText(QString::fromUtf16(texts.notSaved).arg(file.errorString()));
        return;
    }
    m_caption->setText(QString::fromUtf16(texts.saved)
                           .arg(QString::number(lines), QDir::toNativeSeparators(path)));
}

QString TfrmNotebook::text() const
{
    return memText->toPlainText();
}

QString TfrmNotebook::stripText() const
{
    return m_caption->text();
}

int TfrmNotebook::lineCount() const
{
    // Every line break starts a block; an empty last block is not a line.
    const QTextDocument *doc = memText->document();
    return doc->blockCount() - (doc->lastBlock().length() <= 1 ? 1 : 0);
}

void TfrmNotebook::appendLine(const QString &line)
{
    QTextCursor cursor(memText->document());
    cursor.movePosition(QTextCursor::End);
    // After a final line break the new line fills the empty last line.
    if (memText->document()->lastBlock().length() > 1)
        cursor.insertBlock();
    cursor.insertText(notebookLine(line));
}

void TfrmNotebook::appendLines(const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    QTextCursor cursor(memText->document());
    cursor.movePosition(QTextCursor::End);
    if (memText->document()->lastBlock().length() > 1)
        cursor.insertBlock();
    QStringList safe;
    safe.reserve(lines.size());
    for (const QString &line : lines)
        safe << notebookLine(line);
    cursor.insertText(safe.join(u'\n'));
}

void TfrmNotebook::memTextChange()
{
    const int count = lineCount();
    if (count == m_lastLineCount)
        return;
    m_lastLineCount = count;
    m_caption->setText(QString::fromUtf16(textsFor(m_side).countPrefix) + QString::number(count));
}

void TfrmNotebook::sbtDeleteClick()
{
    memText->clear();
    memTextChange();
}

void TfrmNotebook::layoutControls()
{
    memText->setGeometry(0, 0, width(), std::max(0, height() - StripHeight));
    pnlMsg->setGeometry(0, height() - StripHeight, width(), StripHeight);
}

void TfrmNotebook::holdOuterMinimum()
{
    const QSize shown = windowFrameSize(this);
    if (shown.width() > 0 || shown.height() > 0)
        m_frame = shown;
    setMinimumSize(clientMinimum(QSize(MinimumOuterSize, MinimumOuterSize), m_frame));
}

void TfrmNotebook::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (isVisible())
        holdOuterMinimum(); // a window manager's frame turns up with a move
}

void TfrmNotebook::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        holdOuterMinimum();
    if (growToMinimumSize(this))
        return;
    layoutControls();
    memTextChange();
}

void TfrmNotebook::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The minimum holds for the whole window, frame included; a window manager's frame
    // turns up after the window is shown, so it is taken again on each move and resize.
    holdOuterMinimum();
    if (!m_placed) {
        m_placed = true;
        if (const QScreen *screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
        }
    }
}
