#include "searchkeys.h"

std::shared_ptr<const SearchKeys>
SearchKeys::build(const std::shared_ptr<const Dictionary> &dictionary,
                  const std::atomic<bool> *cancelled, const SideBuilder &buildSide)
{
    const SideBuilder builder = buildSide ? buildSide : SideBuilder(&buildEntryKeyTexts);
    auto keys = std::make_shared<SearchKeys>();
    keys->m_dictionary = dictionary;
    keys->m_address = dictionary.get();
    for (Side side : {Side::pl, Side::eo}) {
        keys->m_sides[side == Side::pl ? 0 : 1] = builder(*dictionary, side, cancelled);
        if (cancelled && cancelled->load())
            return nullptr;
    }
    return keys;
}

const EntryKeyTexts *SearchKeys::side(const Dictionary &dictionary, Side side) const
{
    // The address alone could be reused by a later dictionary; the weak reference tells.
    const std::shared_ptr<const Dictionary> owner = m_dictionary.lock();
    if (owner.get() != &dictionary || m_address != &dictionary)
        return nullptr;
    return &m_sides[side == Side::pl ? 0 : 1];
}
