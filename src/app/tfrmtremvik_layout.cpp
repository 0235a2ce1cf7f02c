// Window layout and view modes of the main window.
#include "tfrmtremvik.h"

#include "formhint.h"

#include "sidepanel.h"
#include "widgets/drawgrid.h"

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
    SidePanel *pl = pnlpl, *eo = pnleo;
    const int cw = width();
    const int ch = height();
    const int statusHeight = sbrMsg->height();
    sbrMsg->setGeometry(0, ch - statusHeight, cw, statusHeight);
    placeFollowLabel();

    pl->resize(cw - 16, pl->height());
    eo->resize(pl->width(), eo->height());
    pl->dgd->resize(pl->width() - 16, pl->dgd->height());
    eo->dgd->resize(pl->dgd->width(), eo->dgd->height());
    // The single column leaves room for the vertical scroll bar.
    pl->dgd->setColWidth(pl->dgd->width() - 22);
    eo->dgd->setColWidth(pl->dgd->width() - 22);

    // The group boxes line up leftwards from the grid's right edge, 6 pixels apart.
    const auto place = [](QGroupBox *plBox, QGroupBox *eoBox, int left) {
        plBox->move(left, plBox->y());
        eoBox->move(left, eoBox->y());
    };
    place(pl->gbxInternet, eo->gbxInternet,
          pl->dgd->x() + pl->dgd->width() - pl->gbxInternet->width());
    place(pl->gbxClipboard, eo->gbxClipboard, pl->gbxInternet->x() - 6 - pl->gbxClipboard->width());
    place(pl->gbxView, eo->gbxView, pl->gbxClipboard->x() - 6 - pl->gbxView->width());
    place(pl->gbxSearch, eo->gbxSearch, pl->gbxView->x() - 6 - pl->gbxSearch->width());

    const int fieldWidth = pl->gbxSearch->x() - 6 - pl->edtWord->x();
    for (QLineEdit *edit : {pl->edtWord, eo->edtWord, pl->edtPhrase, eo->edtPhrase})
        edit->resize(fieldWidth, edit->height());
    if (m_plFormHint) {
        m_plFormHint->relayout();
        m_eoFormHint->relayout();
    }

    if (m_viewMode == 1) {
        const int h = (ch - statusHeight - 24) / 2;
        pl->resize(pl->width(), h);
        eo->resize(eo->width(), h);
        eo->move(eo->x(), pl->y() + pl->height() + 8);
    } else {
        const int h = ch - statusHeight - 16;
        pl->resize(pl->width(), h);
        eo->resize(eo->width(), h);
        eo->move(eo->x(), pl->y());
    }
    pl->dgd->resize(pl->dgd->width(), pl->height() - pl->dgd->y() - 8);
    eo->dgd->resize(eo->dgd->width(), pl->dgd->height());

    pl->setVisible(m_viewMode != 2);
    eo->setVisible(m_viewMode != 0);
    showStatusCounts();
}

void TfrmTremvik::sbtplPolishClick(int mode)
{
    if (mode == m_viewMode)
        return;
    m_viewMode = mode;
    FormResize();
}
