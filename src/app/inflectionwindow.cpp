#include "inflectionwindow.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

QString html(const std::string &text)
{
    return QString::fromStdString(text).toHtmlEscaped();
}

} // namespace

InflectionWindow::InflectionWindow(Side side, QWidget *parent)
    : QWidget(parent, Qt::Window), m_side(side)
{
    setObjectName(side == Side::pl ? QStringLiteral("frmplInflection")
                                   : QStringLiteral("frmeoInflection"));
    m_view = new QTextBrowser(this);
    m_view->setObjectName(side == Side::pl ? QStringLiteral("memplInflection")
                                           : QStringLiteral("memeoInflection"));
    m_view->setOpenLinks(false);
    m_view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_view);
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::hide);
    resize(720, 560);
}

QString InflectionWindow::tableHtml(const QString &headword, const InflectionTable &table)
{
    QString out = u"<h2>" + headword.toHtmlEscaped() + u"</h2>";
    for (const InflectionReading &reading : table.readings) {
        out += u"<h3>" + html(reading.title) + u"</h3>";
        for (const InflectionSection &section : reading.sections) {
            if (!section.title.empty())
                out += u"<p><b>" + html(section.title) + u"</b></p>";
            out += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">");
            const bool list = section.columns.size() == 1 && section.columns[0].empty();
            if (!list) {
                out += QStringLiteral("<tr><th></th>");
                for (const std::string &column : section.columns)
                    out += u"<th>" + html(column) + u"</th>";
                out += QStringLiteral("</tr>");
            }
            for (std::size_t r = 0; r < section.rows.size(); ++r) {
                out += u"<tr><th align=\"left\">" + html(section.rows[r]) + u"</th>";
                for (const InflectionCell &cell : section.cells[r]) {
                    QStringList forms;
                    for (const std::string &form : cell.forms)
                        forms << QString::fromStdString(form).toHtmlEscaped();
                    out += u"<td>" + forms.join(u" / ") + u"</td>";
                }
                out += QStringLiteral("</tr>");
            }
            out += QStringLiteral("</table>");
        }
    }
    return out;
}

void InflectionWindow::showTable(const QString &headword, const InflectionTable &table,
                                 const QString &noTable)
{
    m_headword = headword;
    setWindowTitle((m_side == Side::pl ? u"Odmiana: " : u"Formoj: ") + headword);
    if (table.readings.empty())
        m_view->setHtml(u"<h2>" + headword.toHtmlEscaped() + u"</h2><p>" + noTable.toHtmlEscaped() +
                        u"</p>");
    else
        m_view->setHtml(tableHtml(headword, table));
    show();
    raise();
    activateWindow();
}

QString InflectionWindow::text() const
{
    return m_view->toPlainText();
}
