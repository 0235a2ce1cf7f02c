#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class QClipboard;

// The word of a selected text, when it is short enough to be one: blanks and line breaks
// at the ends and punctuation around the words go; at most MaxWords words and MaxLength
// characters are taken. Nothing for an empty text or a longer one.
inline constexpr int SelectedWordsMax = 3;
inline constexpr int SelectedLengthMax = 60;
std::optional<QString> selectedWord(QStringView text);

// Where selected text comes from: the primary selection of X11, the clipboard where the
// desktop has no selection. Tests give the window a fake one.
class TextSelectionSource : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextSelectionSource)

public:
    explicit TextSelectionSource(QObject *parent = nullptr) : QObject(parent) {}
    ~TextSelectionSource() override = default;

    // The text selected now (read from its owner, which may be another program).
    virtual QString text() const = 0;
    // Whether this program itself owns the selection (a text selected in its own window).
    virtual bool ownedHere() const = 0;

Q_SIGNALS:
    // Something else was selected (in any program).
    void changed();
};

// The desktop's: QClipboard's selection where it is supported, else its clipboard.
class SystemSelection final : public TextSelectionSource {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SystemSelection)

public:
    explicit SystemSelection(QObject *parent = nullptr);

    QString text() const override;
    bool ownedHere() const override;

private:
    QClipboard *m_clipboard;
    bool m_selection;
};

// Follows a selection while it is on: each new word selected in another program is passed
// on once the selection has rested for a moment (a text selected by dragging changes at
// every letter). Off, it reads nothing.
class SelectionFollower final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectionFollower)

public:
    static constexpr int SettleMs = 150;

    explicit SelectionFollower(TextSelectionSource *source, QObject *parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return m_on; }
    TextSelectionSource *source() const { return m_source; }

Q_SIGNALS:
    void wordSelected(const QString &word);

private:
    void settled();

    TextSelectionSource *m_source;
    QTimer m_settle;
    bool m_on = false;
    QString m_last;
};
