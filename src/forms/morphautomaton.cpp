#include "morphautomaton.h"

namespace {

constexpr std::string_view magic = "\\fsa";
constexpr std::uint8_t cfsa2Version = 0xC6;
constexpr std::uint16_t numbersFlag = 1u << 8; // per-node counts for perfect hashing

} // namespace

Outcome<MorphAutomaton> MorphAutomaton::fromBytes(std::string_view bytes)
{
    const auto fail = [](const char *why) { return Outcome<MorphAutomaton>::failure(why); };
    // Header: the magic, the version, two bytes of flags (big-endian), the number of
    // mapped labels and the labels themselves; the arcs follow.
    if (bytes.size() < 8 || bytes.substr(0, 4) != magic)
        return fail("not a morphology automaton");
    if (std::uint8_t(bytes[4]) != cfsa2Version)
        return fail("an automaton of another layout");
    const std::uint16_t flags = std::uint16_t(std::uint8_t(bytes[5]) << 8 | std::uint8_t(bytes[6]));
    if (flags & numbersFlag)
        return fail("an automaton with numbered nodes");
    const std::size_t labelCount = std::uint8_t(bytes[7]);
    if (bytes.size() < 8 + labelCount + 1)
        return fail("the automaton is cut short");
    MorphAutomaton automaton;
    automaton.m_labels = bytes.substr(8, labelCount);
    automaton.m_arcs = bytes.substr(8 + labelCount);
    // Node 0 holds one arc, to the root.
    automaton.m_root = automaton.target(0);
    if (automaton.m_root == 0 || automaton.m_root >= automaton.m_arcs.size())
        return fail("the automaton has no root");
    return automaton;
}

std::uint8_t MorphAutomaton::byteAt(std::uint32_t offset) const
{
    return offset < m_arcs.size() ? std::uint8_t(m_arcs[offset]) : 0;
}

std::uint8_t MorphAutomaton::label(std::uint32_t arc) const
{
    const std::uint8_t index = byteAt(arc) & labelIndexMask;
    if (index == 0)
        return byteAt(arc + 1);
    return index < m_labels.size() ? std::uint8_t(m_labels[index]) : 0;
}

std::uint32_t MorphAutomaton::readVInt(std::uint32_t &offset) const
{
    // Seven bits a byte, lowest first; a set high bit means another byte follows.
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 7) {
        const std::uint8_t b = byteAt(offset++);
        value |= std::uint32_t(b & 0x7f) << shift;
        if (!(b & 0x80))
            break;
    }
    return value;
}

std::uint32_t MorphAutomaton::afterArc(std::uint32_t arc) const
{
    const std::uint8_t flags = byteAt(arc);
    std::uint32_t offset = arc + 1;
    if ((flags & labelIndexMask) == 0)
        ++offset; // the label itself
    if (!(flags & targetNext))
        readVInt(offset); // the target's address
    return offset;
}

std::uint32_t MorphAutomaton::target(std::uint32_t arc) const
{
    // A target stored right after the node's last arc saves its address.
    if (byteAt(arc) & targetNext) {
        while (!isLast(arc) && arc < m_arcs.size())
            arc = afterArc(arc);
        return afterArc(arc);
    }
    std::uint32_t offset = arc + ((byteAt(arc) & labelIndexMask) ? 1 : 2);
    return readVInt(offset);
}

std::optional<std::uint32_t> MorphAutomaton::arcWithLabel(std::uint32_t node,
                                                          std::uint8_t wanted) const
{
    for (std::uint32_t arc = node; arc < m_arcs.size(); arc = afterArc(arc)) {
        if (label(arc) == wanted)
            return arc;
        if (isLast(arc))
            break;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> MorphAutomaton::follow(std::uint32_t node,
                                                    std::string_view bytes) const
{
    for (const char c : bytes) {
        const std::optional<std::uint32_t> arc = arcWithLabel(node, std::uint8_t(c));
        if (!arc)
            return std::nullopt;
        node = target(*arc);
        if (node == 0 || node >= m_arcs.size())
            return std::nullopt;
    }
    return node;
}
