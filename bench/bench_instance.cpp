// The one-window check a start makes: what it adds to a first start (no window runs: the
// lock, a failed connection and the socket it then listens on), and what a later start
// takes to hand its word to a window that runs (connect, send, the window's answer).
#include "app/singleinstance.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

void BM_InstanceFirstStart(benchmark::State &state)
{
    QTemporaryDir runtime;
    const QString name = runtime.filePath(QStringLiteral("tremvik-bench"));
    for (auto _ : state) {
        SingleInstance instance;
        const SingleInstance::Claim claim = instance.lockAndHandOver(name, {});
        if (claim != SingleInstance::Claim::Failed || !instance.listen())
            state.SkipWithError("the first start did not get the socket");
        benchmark::DoNotOptimize(instance.isListening());
    }
}
BENCHMARK(BM_InstanceFirstStart)->Unit(benchmark::kMicrosecond);

// The window answers from a thread of its own, as the running program would from its
// event loop.
void BM_InstanceHandOver(benchmark::State &state)
{
    QTemporaryDir runtime;
    const QString name = runtime.filePath(QStringLiteral("tremvik-bench"));
    QThread window;
    auto *listening = new SingleInstance;
    listening->moveToThread(&window);
    window.start();
    bool ready = false;
    QMetaObject::invokeMethod(
        listening, [&] { ready = listening->claim(name, {}) == SingleInstance::Claim::Listening; },
        Qt::BlockingQueuedConnection);
    if (!ready)
        state.SkipWithError("no window to hand over to");
    const QStringList arguments{QStringLiteral("--"), QStringLiteral("pies")};
    for (auto _ : state) {
        if (SingleInstance::handOver(name, arguments) != SingleInstance::Claim::HandedOver)
            state.SkipWithError("the window did not answer");
    }
    QMetaObject::invokeMethod(listening, &QObject::deleteLater);
    window.quit();
    window.wait();
}
BENCHMARK(BM_InstanceHandOver)->Unit(benchmark::kMicrosecond);

} // namespace
