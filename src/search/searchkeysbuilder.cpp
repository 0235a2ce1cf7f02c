#include "searchkeysbuilder.h"

#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
#if defined(__GLIBC__)
        // The load and the keys leave freed memory in the allocator's arenas; given back
        // here, off the window's thread (about 14 MB of 150 for 2,000,000 entries).
        malloc_trim(0);
#endif
        QMetaObject::invokeMethod(
            this, [this, keys] { Q_EMIT ready(keys); }, Qt::QueuedConnection);
    });
}
