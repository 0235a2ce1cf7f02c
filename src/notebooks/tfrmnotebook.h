#pragma once

#include "dict/dictionary.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QToolButton;

// A notebook window: one free, editable plain text, kept in memory for the run, with a
// strip at the bottom that shows a welcome text until the line count first changes.
// Closing the window only hides it.
class TfrmNotebook final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmNotebook)

public:
    static constexpr int MinimumOuterSize = 300;
    // How long a window manager may take to name the frame it will put around the window.
    static constexpr int FrameWaitMs = 1000;

    TfrmNotebook(Side side, QWidget *parent = nullptr);

    Side side() const { return m_side; }
    QString text() const;
    QString stripText() const;
    int lastLineCount() const { return m_lastLineCount; }

    // Appends `line` as a new last line (the memo's Lines.Add).
    void appendLine(const QString &line);
    // Appends several lines in one edit, as appendLine would one by one.
    void appendLines(const QStringList &lines);
    // The line count by the notebook's rule, in constant time.
    int lineCount() const;

    QPlainTextEdit *memText = nullptr;
    QWidget *pnlMsg = nullptr;
    QToolButton *sbtDelete = nullptr;
    // Keep the notebook on request: its lines as a text file (Ctrl+S), its entries as cards
    // for Anki.
    QToolButton *sbtSave = nullptr;
    QToolButton *sbtExport = nullptr;

    // Asks where to write (title, suggested path, file-type filter); empty when the user
    // cancels. The file dialog unless a test answers.
    using FileChooser = std::function<QString(QWidget *parent, const QString &title,
                                              const QString &suggested, const QString &filter)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

public Q_SLOTS:
    void memTextChange();
    void sbtDeleteClick();
    void sbtSaveClick();
    void sbtExportClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void layoutControls();
    // The minimum size less the frame's share, for the frame known so far.
    void askForFrame();
    void holdOuterMinimum();
    // Writes `bytes` where the user chooses and says in the strip how it went.
    void saveAs(const QString &title, const QString &suggested, const QString &filter,
                const QByteArray &bytes, qsizetype lines);
    QToolButton *stripButton(const char *name, const char16_t *hint, const char *icon);

    Side m_side;
    QLabel *m_caption = nullptr;
    int m_lastLineCount = 0;
    bool m_placed = false;
    QSize m_frame{0, 0};
    FileChooser m_chooseFile;
};
