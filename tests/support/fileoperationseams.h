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

    bool writeFile(const QString &path, QByteArrayView bytes, QString *error) override
    {
        if (proceed())
            return FileOperations::writeFile(path, bytes, error);
        if (m_count == m_limit + 1) {
            QFile torn(path);
            if (torn.open(QIODevice::WriteOnly | QIODevice::Truncate))
                torn.write(bytes.data(), bytes.size() / 2);
        }
        return stop(error);
    }
    bool syncFolder(const QString &path, QString *error) override
    {
        return proceed() ? FileOperations::syncFolder(path, error) : stop(error);
    }
    bool rename(const QString &from, const QString &to, QString *error) override
    {
        return proceed() ? FileOperations::rename(from, to, error) : stop(error);
    }
    bool remove(const QString &path, QString *error) override
    {
        return proceed() ? FileOperations::remove(path, error) : stop(error);
    }
    bool makeFolder(const QString &path, QString *error) override
    {
        return proceed() ? FileOperations::makeFolder(path, error) : stop(error);
    }
    bool removeFolder(const QString &path, QString *error) override
    {
        return proceed() ? FileOperations::removeFolder(path, error) : stop(error);
    }

private:
    bool proceed() { return ++m_count <= m_limit; }
    static bool stop(QString *error)
    {
        if (error)
            *error = QStringLiteral("stopped");
        return false;
    }

    int m_limit;
    int m_count = 0;
};

// Fails, without doing anything, the operations that `fails` picks by their name
// ("write", "rename", ...) and path.
class FailingFileOperations final : public FileOperations {
public:
    using Picker = std::function<bool(const char *operation, const QString &path)>;
    explicit FailingFileOperations(Picker fails) : m_fails(std::move(fails)) {}

    bool writeFile(const QString &path, QByteArrayView bytes, QString *error) override
    {
        return m_fails("write", path) ? fail(error) : FileOperations::writeFile(path, bytes, error);
    }
    bool syncFolder(const QString &path, QString *error) override
    {
        return m_fails("sync", path) ? fail(error) : FileOperations::syncFolder(path, error);
    }
    bool rename(const QString &from, const QString &to, QString *error) override
    {
        return m_fails("rename", from) ? fail(error) : FileOperations::rename(from, to, error);
    }
    bool remove(const QString &path, QString *error) override
    {
        return m_fails("remove", path) ? fail(error) : FileOperations::remove(path, error);
    }

private:
    static bool fail(QString *error)
    {
        if (error)
            *error = QStringLiteral("injected failure");
        return false;
    }

    Picker m_fails;
};
