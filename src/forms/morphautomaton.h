#pragma once

#include "format/outcome.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A finite-state automaton in the compact "CFSA2" layout of Debian's Polish morphology
// (the `pl.dict` of the morfologik-polish data): read in place from its bytes, never
// copied. Every read is checked against the end of the data, so a damaged file gives
// fewer answers, never a fault.
class MorphAutomaton {
public:
    // The automaton in `bytes` (which must outlive it); a failure when the header is not
    // that of a CFSA2 automaton without numbers.
    static Outcome<MorphAutomaton> fromBytes(std::string_view bytes);

    // Calls `found(tail)` for each accepted sequence that begins with `prefix`, with the
    // bytes after the prefix, in the automaton's order; stops after `limit` sequences.
    template <typename Found>
    void forEachCompletion(std::string_view prefix, Found &&found, int limit = 64) const
    {
        const std::optional<std::uint32_t> node = follow(prefix);
        if (!node)
            return;
        std::string tail;
        int left = limit;
        int budget = maxArcsVisited;
        complete(*node, tail, found, left, budget, 0);
    }

    // Calls `found(sequence)` for every sequence the automaton accepts, in its order, with
    // no limit on their number: a walk of the whole automaton, for tools that read all of
    // a trusted file at build time (a damaged one could make it run very long).
    template <typename Found> void forEachSequence(Found &&found) const
    {
        std::string sequence;
        completeAll(m_root, sequence, found, 0);
    }

    // The node that the bytes lead to from `node` (the root when none is given); nothing
    // where the automaton has no such path.
    std::optional<std::uint32_t> follow(std::string_view bytes) const
    {
        return follow(m_root, bytes);
    }
    std::optional<std::uint32_t> follow(std::uint32_t node, std::string_view bytes) const;

private:
    static constexpr std::uint8_t targetNext = 0x80;
    static constexpr std::uint8_t lastArc = 0x40;
    static constexpr std::uint8_t finalArc = 0x20;
    static constexpr std::uint8_t labelIndexMask = 0x1f;
    // Longer than any word with its encoded lemma and the tags of all its readings.
    static constexpr int maxDepth = 4096;
    // A damaged file could make the arcs loop: no query visits more than this.
    static constexpr int maxArcsVisited = 100000;

    std::uint8_t byteAt(std::uint32_t offset) const;
    std::uint8_t label(std::uint32_t arc) const;
    std::uint32_t afterArc(std::uint32_t arc) const;
    std::uint32_t target(std::uint32_t arc) const;
    std::uint32_t readVInt(std::uint32_t &offset) const;
    bool isLast(std::uint32_t arc) const { return byteAt(arc) & lastArc; }
    bool isFinal(std::uint32_t arc) const { return byteAt(arc) & finalArc; }
    std::optional<std::uint32_t> arcWithLabel(std::uint32_t node, std::uint8_t label) const;

    template <typename Found>
    void complete(std::uint32_t node, std::string &tail, Found &found, int &left, int &budget,
                  int depth) const
    {
        if (depth > maxDepth)
            return;
        for (std::uint32_t arc = node; left > 0 && budget-- > 0 && arc < m_arcs.size();
             arc = afterArc(arc)) {
            tail.push_back(char(label(arc)));
            if (isFinal(arc)) {
                found(std::string_view(tail));
                --left;
            }
            const std::uint32_t next = target(arc);
            if (next != 0)
                complete(next, tail, found, left, budget, depth + 1);
            tail.pop_back();
            if (isLast(arc))
                break;
        }
    }

    // As complete(), without a limit on the sequences or the arcs visited.
    template <typename Found>
    void completeAll(std::uint32_t node, std::string &tail, Found &found, int depth) const
    {
        if (depth > maxDepth)
            return;
        for (std::uint32_t arc = node; arc < m_arcs.size(); arc = afterArc(arc)) {
            tail.push_back(char(label(arc)));
            if (isFinal(arc))
                found(std::string_view(tail));
            const std::uint32_t next = target(arc);
            if (next != 0)
                completeAll(next, tail, found, depth + 1);
            tail.pop_back();
            if (isLast(arc))
                break;
        }
    }

    std::string_view m_labels; // label byte of each label index (index 0 means "explicit")
    std::string_view m_arcs;
    std::uint32_t m_root = 0;
};
