// Window layout and view modes of the main window.
#include "tfrmtremvik.h"

#include "drawgrid.h"

#include "widgets/windowsize.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

void TfrmTremvik::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A size below the minimum is raised to it; the layout follows that resize.
    if (isLoaded() && growToMinimumSize(this))
        return;
    if (isLoaded())
        FormResize();
}

void TfrmTremvik::FormResize()
{
    const int cw = width();
    const int ch = height();
    const int statusHeight = sbrMsg->height();
    sbrMsg->setGeometry(0, ch - statusHeight, cw, statusHeight);

    pnlpl->resize(cw - 16, pnlpl->height());
    pnleo->resize(pnlpl->width(), pnleo->height());
    dgdpl->resize(pnlpl->width() - 16, dgdpl->height());
    dgdeo->resize(dgdpl->width(), dgdeo->height());
    // The single column leaves room for the vertical scroll bar.
    dgdpl->setColWidth(dgdpl->width() - 22);
    dgdeo->setColWidth(dgdpl->width() - 22);

    // The group boxes line up leftwards from the grid's right edge, 6 pixels apart.
    const auto place = [](QGroupBox *plBox, QGroupBox *eoBox, int left) {
        plBox->move(left, plBox->y());
        eoBox->move(left, eoBox->y());
    };
    place(gbxplInternet, gbxeoInternet, dgdpl->x() + dgdpl->width() - gbxplInternet->width());
    place(gbxplClipboard, gbxeoClipboard, gbxplInternet->x() - 6 - gbxplClipboard->width());
    place(gbxplView, gbxeoView, gbxplClipboard->x() - 6 - gbxplView->width());
    place(gbxplSearch, gbxeoSearch, gbxplView->x() - 6 - gbxplSearch->width());

    const int fieldWidth = gbxplSearch->x() - 6 - edtplWord->x();
    for (QLineEdit *edit : {edtplWord, edteoWord, edtplPhrase, edteoPhrase})
        edit->resize(fieldWidth, edit->height());

    if (m_viewMode == 1) {
        const int h = (ch - statusHeight - 24) / 2;
        pnlpl->resize(pnlpl->width(), h);
        pnleo->resize(pnleo->width(), h);
        pnleo->move(pnleo->x(), pnlpl->y() + pnlpl->height() + 8);
    } else {
        const int h = ch - statusHeight - 16;
        pnlpl->resize(pnlpl->width(), h);
        pnleo->resize(pnleo->width(), h);
        pnleo->move(pnleo->x(), pnlpl->y());
    }
    dgdpl->resize(dgdpl->width(), pnlpl->height() - dgdpl->y() - 8);
    dgdeo->resize(dgdeo->width(), dgdpl->height());

    pnlpl->setVisible(m_viewMode != 2);
    pnleo->setVisible(m_viewMode != 0);
    showStatusCounts();
}

void TfrmTremvik::sbtplPolishClick()
{
    const int mode = tagOf(sender());
    if (mode == m_viewMode)
        return;
    m_viewMode = mode;
    FormResize();
}

// The whole rows the grid shows: rows are drawn a row height plus a grid line apart, and
// the last row needs no line below it.
int TfrmTremvik::rowsThatFit(const DrawGrid *grid)
{
    return grid->fullRowsInView();
}

void TfrmTremvik::keepRowVisible(DrawGrid *grid)
{
    grid->keepRowVisible();
}
