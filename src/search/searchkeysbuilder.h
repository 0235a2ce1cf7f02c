#pragma once

#include "searchkeys.h"

#include <QObject>

#include <memory>
#include <thread>

// Makes a dictionary's search keys in a worker thread and hands them over on the thread
// that owns the builder. Starting again, or destroying the builder, cancels a build under
// way; keys of a cancelled build never arrive. When memory runs out the keys never arrive
// either, and the searches go on entry by entry.
class SearchKeysBuilder final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchKeysBuilder)

public:
    explicit SearchKeysBuilder(QObject *parent = nullptr);
    ~SearchKeysBuilder() override;

    // With `file`, the keys are the folder's keys files (see SearchKeys::build).
    void start(std::shared_ptr<const Dictionary> dictionary,
               std::shared_ptr<const KeysFileSource> file = nullptr);
    void cancel();
    // How each side is made; tests put in one that runs out of memory.
    void setSideBuilder(SearchKeys::SideBuilder builder) { m_buildSide = std::move(builder); }

Q_SIGNALS:
    void ready(std::shared_ptr<const SearchKeys> keys);

private:
    std::thread m_worker;
    std::atomic<bool> m_cancelled = false;
    SearchKeys::SideBuilder m_buildSide;
};
