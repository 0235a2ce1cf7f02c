#pragma once

#include "dict/dictionary.h"

#include <QWidget>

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

public Q_SLOTS:
    void memTextChange();
    void sbtDeleteClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void layoutControls();
    // The minimum size less the frame's share, for the frame known so far.
    void askForFrame();
    void holdOuterMinimum();

    Side m_side;
    QLabel *m_caption = nullptr;
    int m_lastLineCount = 0;
    bool m_placed = false;
    QSize m_frame{0, 0};
};
