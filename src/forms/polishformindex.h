#pragma once

#include "format/outcome.h"

#include "morphautomaton.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// One form with one of its readings: "psem" with "subst:sg:inst:m2". A tag field may join
// alternatives with dots (`nom.voc`, `m1.m2.m3`), as the morphology writes them.
struct PolishTaggedForm {
    std::string form;
    std::string tag;
    bool operator==(const PolishTaggedForm &) const = default;
};

// What the inflection tables know of one Polish headword (UTF-8).
struct PolishWordForms {
    // Every form whose lemma is the headword, with each of its readings, in the
    // automaton's order.
    std::vector<PolishTaggedForm> forms;
    // The headword read as a form of another lemma: `form` is that lemma and `tag` the
    // reading ("piła" is "pić" as verb:praet:sg:f:ter:imperf:refl.nonrefl).
    std::vector<PolishTaggedForm> formOf;
    // Verbs of the other aspect that the dictionary translates the same way.
    std::vector<std::string> aspectPartners;
    bool operator==(const PolishWordForms &) const = default;
};

// Everything the automaton gives for `headwords`: a walk of all its sequences
// (form+LEMMACODE+tag+tag...), keeping those whose lemma or form is one of them.
std::map<std::string, PolishWordForms, std::less<>>
collectPolishForms(const MorphAutomaton &automaton,
                   const std::set<std::string, std::less<>> &headwords);

// A verb's aspect from its forms: "imperf", "perf", "imperf.perf" for a verb of both, or
// empty for a word that is no verb.
std::string polishVerbAspect(const PolishWordForms &word);

// The index file of the inflection tables (pl-forms.bin). A head that holds the tags and the
// sorted headwords is read at once; a headword's record, elsewhere in the file, is read only
// when its table is shown. All numbers are little-endian:
//
//   head:    "TVPF" version(u32) headBytes(u32) tagCount(u32) wordCount(u32)
//            tagCount × tagEnd(u32), the tags' bytes one after another,
//            wordCount × (wordEnd u32, recordOffset u32, recordBytes u32) sorted by word bytes,
//            the words' bytes one after another
//   records: formCount(u16), each form: byteCount(u8) bytes tagCount(u8) tagCount × tag(u16);
//            formOfCount(u16), each: lemma byteCount(u8) bytes tag(u16);
//            partnerCount(u8), each: byteCount(u8) bytes
Outcome<std::string>
polishFormIndexBytes(const std::map<std::string, PolishWordForms, std::less<>> &words);

class PolishFormIndex {
public:
    struct Record {
        std::uint64_t offset = 0;
        std::uint32_t size = 0;
    };

    // How many bytes the head has, from the file's first `headerBytes`; nothing when they are
    // not the start of an index of this version.
    static constexpr std::size_t headerBytes = 20;
    static std::optional<std::uint32_t> headSize(std::string_view firstBytes);
    // The index from its head (which it copies); a failure when the head is damaged.
    // `fileSize` bounds the records it will point to.
    static Outcome<PolishFormIndex> fromHead(std::string_view head, std::uint64_t fileSize);

    // Where the record of `headword` lies in the file; nothing for a word without one.
    std::optional<Record> find(std::string_view headword) const;
    // The forms of a record's bytes; nothing when they are damaged.
    std::optional<PolishWordForms> decode(std::string_view record) const;
    std::size_t wordCount() const { return m_wordCount; }

private:
    std::string m_head;
    std::vector<std::uint32_t> m_tagEnds; // each tag ends where the next begins
    std::size_t m_tags = 0;               // offset of the tags' bytes in m_head
    std::size_t m_wordCount = 0;
    std::size_t m_directory = 0; // offset of the word table in m_head
    std::size_t m_words = 0;     // offset of the words' bytes
    std::string_view tag(std::size_t i) const;
    std::string_view word(std::size_t i) const;
};
