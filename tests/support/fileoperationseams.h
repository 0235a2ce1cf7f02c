#pragma once

#include "dict/fileoperations.h"

#include <QFile>

#include <functional>

// Lets the first `limit` file operations through and stops every one after them, as if
// the process had been killed there. The operation that meets the stop, when it is a
// write, leaves a torn file: half of its bytes, never flushed.
class StoppingFileOperations final : public FileOperations {
public:
    explicit StoppingFileOperations(int limit) : m_limit(limit) {}

    bool stopped() const { return m_count > m_limit; }

    Status writeFile(const QString &path, QByteArrayView bytes,
                     Flush flush = Flush::toDisk) override
    {
        if (proceed())
            return FileOperations::writeFile(path, bytes, flush);
        if (m_count == m_limit + 1) {
            QFile torn(path);
            if (torn.open(QIODevice::WriteOnly | QIODevice::Truncate))
                torn.write(bytes.data(), bytes.size() / 2);
        }
        return stop();
    }
    Status syncFolder(const QString &path) override
    {
        return proceed() ? FileOperations::syncFolder(path) : stop();
    }
    Status rename(const QString &from, const QString &to) override
    {
        return proceed() ? FileOperations::rename(from, to) : stop();
    }
    Status remove(const QString &path) override
    {
        return proceed() ? FileOperations::remove(path) : stop();
    }
    Status makeFolder(const QString &path) override
    {
        return proceed() ? FileOperations::makeFolder(path) : stop();
    }
    Status removeFolder(const QString &path) override
    {
        return proceed() ? FileOperations::removeFolder(path) : stop();
    }

private:
    bool proceed() { return ++m_count <= m_limit; }
    static Status stop() { return Status::failure(QStringLiteral("stopped")); }

    int m_limit;
    int m_count = 0;
};

// Fails, without doing anything, the operations that `fails` picks by their name
// ("write", "rename", ...) and path.
class FailingFileOperations final : public FileOperations {
public:
    using Picker = std::function<bool(const char *operation, const QString &path)>;
    explicit FailingFileOperations(Picker fails) : m_fails(std::move(fails)) {}

    Status writeFile(const QString &path, QByteArrayView bytes,
                     Flush flush = Flush::toDisk) override
    {
        return m_fails("write", path) ? fail() : FileOperations::writeFile(path, bytes, flush);
    }
    Status syncFolder(const QString &path) override
    {
        return m_fails("sync", path) ? fail() : FileOperations::syncFolder(path);
    }
    Status rename(const QString &from, const QString &to) override
    {
        return m_fails("rename", from) ? fail() : FileOperations::rename(from, to);
    }
    Status remove(const QString &path) override
    {
        return m_fails("remove", path) ? fail() : FileOperations::remove(path);
    }

private:
    static Status fail() { return Status::failure(QStringLiteral("injected failure")); }

    Picker m_fails;
};
