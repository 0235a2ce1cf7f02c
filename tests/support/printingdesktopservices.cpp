/*
 * Writes messages as UTF-8 and flushes each one, so that the text is out before terminate really
 * ends the process.
 */
#include "printingdesktopservices.h"

#include <cstdlib>

void PrintingDesktopServices::showMessage(QWidget *, const QString &title, const QString &text,
                                          Side)
{
    const QByteArray line = (title + u'|' + text + u'\n').toUtf8();
    std::fwrite(line.constData(), 1, std::size_t(line.size()), m_stream);
    std::fflush(m_stream);
}

void PrintingDesktopServices::terminate(int code)
{
    std::exit(code);
}
