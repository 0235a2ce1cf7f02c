#include "searchkeys.h"

#include "dict/fileoperations.h"
#include "dict/qtverificationstamp.h"

#include <QFile>

namespace {

// The side's keys file of the folder's stamp, checked whole (made first when there is none
// or it is not whole); null when the folder has no stamp that matches or no file can be
// made.
std::unique_ptr<KeySearch> keysFile(const VerificationStamp &stamp, const QString &folder,
                                    Side side)
{
    const std::string stampPath = QFile::encodeName(stamp.stampPath).toStdString();
    // Checked whole, its pages need not stay until a search reads them.
    std::unique_ptr<KeySearch> keys =
        KeySearch::openFile(stampPath, stamp.matched, side, true, true);
    if (keys || !KeySearch::makeFile(stampPath, stamp.matched,
                                     QFile::encodeName(folder).toStdString(), side))
        return keys;
    return KeySearch::openFile(stampPath, stamp.matched, side, true, true);
}

} // namespace

std::shared_ptr<const SearchKeys>
SearchKeys::build(const std::shared_ptr<const Dictionary> &dictionary,
                  const std::atomic<bool> *cancelled, const SideBuilder &buildSide,
                  const KeysFileSource *file)
{
    const SideBuilder builder = buildSide ? buildSide : SideBuilder(&buildEntryKeyTexts);
    auto keys = std::make_shared<SearchKeys>();
    keys->m_dictionary = dictionary;
    keys->m_address = dictionary.get();
    // The folder's stamp: the one it has, or one written now for what was loaded (nothing
    // when the files changed since, or so lately that no stamp may be made of them).
    std::optional<VerificationStamp> stamp;
    if (file && !buildSide) {
        Result<VerificationStamp> matched = matchingVerificationStamp(file->folder);
        if (!matched && writeVerificationStamp(file->folder, file->before, *dictionary,
                                               file->indexes, systemFileOperations()))
            matched = matchingVerificationStamp(file->folder);
        if (matched)
            stamp = std::move(matched).value();
    }
    for (Side side : {Side::pl, Side::eo}) {
        SideKeys &keysOfSide = keys->m_sides[index(side)];
        // Files for the dictionary that was loaded: the stamp vouches for the files it read.
        if (stamp && qint64(stamp->entryCount(side)) == dictionary->entryCount(side))
            keysOfSide.file = keysFile(*stamp, file->folder, side);
        if (keysOfSide.file) {
            keysOfSide.view = keysOfSide.file->keys();
        } else {
            keysOfSide.built = builder(*dictionary, side, cancelled);
            keysOfSide.view = keysOfSide.built.view();
        }
        if (cancelled && cancelled->load())
            return nullptr;
    }
    return keys;
}

const KeyTextsView *SearchKeys::side(const Dictionary &dictionary, Side side) const
{
    // The address alone could be reused by a later dictionary; the weak reference tells.
    const std::shared_ptr<const Dictionary> owner = m_dictionary.lock();
    if (owner.get() != &dictionary || m_address != &dictionary)
        return nullptr;
    return &m_sides[index(side)].view;
}
