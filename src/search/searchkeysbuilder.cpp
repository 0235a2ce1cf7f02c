#include "searchkeysbuilder.h"

#include <new>

SearchKeysBuilder::SearchKeysBuilder(QObject *parent) : QObject(parent) {}

SearchKeysBuilder::~SearchKeysBuilder()
{
    cancel();
}

void SearchKeysBuilder::cancel()
{
    m_cancelled = true;
    if (m_worker.joinable())
        m_worker.join();
    m_cancelled = false;
}

void SearchKeysBuilder::start(std::shared_ptr<const Dictionary> dictionary,
                              std::shared_ptr<const KeysFileSource> file)
{
    cancel();
    // The worker only reads the dictionary, which never changes once loaded, and keeps it
    // alive until it is done.
    m_worker = std::thread([this, dictionary = std::move(dictionary), file = std::move(file)] {
        std::shared_ptr<const SearchKeys> keys;
        try {
            keys = SearchKeys::build(dictionary, &m_cancelled, m_buildSide, file.get());
        } catch (const std::bad_alloc &) {
            return;
        }
        if (!keys)
            return; // a newer start or the end of the builder stopped it
        QMetaObject::invokeMethod(
            this, [this, keys] { Q_EMIT ready(keys); }, Qt::QueuedConnection);
    });
}
