#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs the real tremvik-cli (TREMVIK_CLI_PATH, from the test's build) and collects what it
// printed.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The cache folder the tool keeps its verification stamps in while a test runs it: one of
// the test's own, never the user's.
inline QString cliCacheFolder()
{
    static const QTemporaryDir folder;
    return folder.path();
}

inline CliRun runProgram(const QString &program, const QStringList &args, const QString &workingDir,
                         const QByteArray &input, const QString &cacheFolder)
{
    QProcess process;
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cacheFolder);
    process.setProcessEnvironment(environment);
    process.start(program, args);
    process.write(input);
    process.closeWriteChannel();
    CliRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

inline CliRun runCli(const QStringList &args, const QString &workingDir = {},
                     const QByteArray &input = {}, const QString &cacheFolder = cliCacheFolder())
{
    return runProgram(QStringLiteral(TREMVIK_CLI_PATH), args, workingDir, input, cacheFolder);
}

#ifdef TREMVIK_CLI_FULL_PATH
// The full tool itself, which tremvik-cli starts for what it does not answer on its own.
inline CliRun runFullCli(const QStringList &args, const QString &cacheFolder = cliCacheFolder())
{
    return runProgram(QStringLiteral(TREMVIK_CLI_FULL_PATH), args, {}, {}, cacheFolder);
}
#endif
