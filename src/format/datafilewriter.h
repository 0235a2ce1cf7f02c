#pragma once

#include "checksums.h"
#include "dictentry.h"
#include "littleendian.h"

#include <span>
#include <string_view>

// The bytes of the data files as their readers (linelist.h, dictentry.h, checksums.h) take
// them, written here beside the rules they are read by. `Bytes` is any byte buffer with
// size(), append(data, size) and push_back(char) (std::string, QByteArray), so that a
// large file is made once, in the buffer it is written from.

// Appends one line of a text store: its UTF-8 and a line feed. A first line that starts
// with U+FEFF gets a byte order mark before it, which the reader skips, so that the line's
// own U+FEFF is not taken for one.
template <typename Bytes> void appendStoreLine(Bytes &store, std::string_view utf8Line)
{
    if (store.size() == 0 && utf8Line.starts_with("\xEF\xBB\xBF"))
        store.append("\xEF\xBB\xBF", 3);
    store.append(utf8Line.data(), utf8Line.size());
    store.push_back('\n');
}

// Appends the records of an entry table: 12 bytes per entry, little-endian.
template <typename Bytes> void appendEntryRecords(Bytes &table, std::span<const DictEntry> entries)
{
    char record[EntryRecordSize];
    for (const DictEntry &e : entries) {
        storeLittleEndian(e.head, record);
        storeLittleEndian(e.trans, record + 4);
        storeLittleEndian(e.comment, record + 8);
        table.append(record, EntryRecordSize);
    }
}

// Appends tcrc.bin: the six words, little-endian.
template <typename Bytes> void appendChecksumWords(Bytes &file, const ChecksumWords &words)
{
    char word[4];
    for (const std::uint32_t w : words) {
        storeLittleEndian(w, word);
        file.append(word, 4);
    }
}
