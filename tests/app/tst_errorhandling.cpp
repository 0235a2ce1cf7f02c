/*
 * Posts an event whose handler throws, then checks that the application passes the message to its
 * reporter and goes on delivering events. main() creates a TremvikApplication itself instead of
 * using QTEST_MAIN, because the test casts the running application to that type.
 */
#include "app/tremvikapplication.h"

#include <QTest>

#include <stdexcept>

// An exception that escapes an event handler is reported, and the loop goes on.
class TestErrorHandling : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void escapedExceptionIsReported();
};

namespace {
class ThrowingObject final : public QObject {
public:
    bool event(QEvent *e) override
    {
        // Throws for this one type; the queued call made later reaches the same object as another
        // event type and has to get through to QObject::event.
        if (e->type() == QEvent::User)
            throw std::runtime_error("clipboard is held by another program");
        return QObject::event(e);
    }
};
} // namespace

void TestErrorHandling::escapedExceptionIsReported()
{
    auto *app = static_cast<TremvikApplication *>(QCoreApplication::instance());
    QStringList reported;
    app->setExceptionReporter([&](const QString &message) { reported << message; });
    ThrowingObject target;
    // The event queue takes ownership of a posted event, so it is allocated with new.
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(reported, QStringList{QStringLiteral("clipboard is held by another program")});

    // The loop still delivers events afterwards.
    bool delivered = false;
    QMetaObject::invokeMethod(
        &target, [&] { delivered = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    QVERIFY(delivered);
}

int main(int argc, char *argv[])
{
    TremvikApplication app(argc, argv);
    TestErrorHandling test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorhandling.moc"
