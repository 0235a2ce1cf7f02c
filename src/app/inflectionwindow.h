#pragma once

#include "format/side.h"
#include "forms/inflectiontable.h"

#include <QWidget>

class QTextBrowser;

// The inflection table of a headword in a window of its side's language: its forms grouped as
// a grammar shows them, selectable and copyable. One window a side, shown again for each
// headword; closing it only hides it.
class InflectionWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InflectionWindow)

public:
    explicit InflectionWindow(Side side, QWidget *parent = nullptr);

    Side side() const { return m_side; }
    // Shows `table` of `headword`, or `noTable` where it has no reading.
    void showTable(const QString &headword, const InflectionTable &table, const QString &noTable);
    // What the window shows, as plain text.
    QString text() const;
    QString headword() const { return m_headword; }

    // The table as HTML: a heading for each reading, a grid for each section.
    static QString tableHtml(const QString &headword, const InflectionTable &table);

private:
    Side m_side;
    QString m_headword;
    QTextBrowser *m_view = nullptr;
};
