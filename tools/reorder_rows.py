#!/usr/bin/env python3
"""Puts the rows of a dictionary source in the order its headwords should show them.

    reorder_rows.py SOURCE [--pl ORDER] [--eo ORDER] [--out FILE]

The compiler keeps the source order of the rows of one headword, on both sides, so the row
written first is the one a lookup selects. An ORDER file has a line per headword whose order
is to change, `headword<TAB>translation | translation | ...`, naming its translations on
that side in the order they should show. The rows are then sorted so that every headword of
both sides shows its rows in the wanted order (those not named keep theirs), moving as few
rows as a stable sort of those constraints allows; comment lines keep their places. A wish
that contradicts another (a cycle) is dropped and reported, and so is one naming a
translation the headword does not have. Without --out the source is rewritten in place.
"""

import argparse
import collections
import heapq
import sys


def read_lines(path):
    with open(path, encoding="utf-8-sig") as f:
        return [line.rstrip("\n") for line in f]


def is_row(line):
    return bool(line.strip()) and not line.startswith("#")


def read_orders(path):
    orders = {}
    for number, line in enumerate(read_lines(path), 1):
        if not is_row(line):
            continue
        head, _, rest = line.partition("\t")
        wanted = [t.strip() for t in rest.split("|") if t.strip()]
        if not head or not wanted:
            raise SystemExit(f"{path}:{number}: expected headword<TAB>translation | ...")
        orders[head] = wanted
    return orders


def wanted_sequences(rows, side, orders, problems):
    """For each headword of a side: its rows' indexes in the order they should show."""
    own, other = (0, 1) if side == "pl" else (1, 0)
    groups = collections.defaultdict(list)
    for index, fields in rows:
        groups[fields[own]].append(index)
    by_index = dict(rows)
    problems += [f"{side} {head}: no such headword" for head in orders if head not in groups]
    sequences = []
    for head, indexes in groups.items():
        wanted = orders.get(head)
        if wanted is None:
            sequences.append((head, indexes))
            continue
        left = list(indexes)
        ordered = []
        for translation in wanted:
            match = next((i for i in left if by_index[i][other] == translation), None)
            if match is None:
                problems.append(f"{side} {head}: no row translates it as {translation!r}")
                continue
            left.remove(match)
            ordered.append(match)
        sequences.append((head, ordered + left))
    return sequences


def reorder(lines, pl_orders, eo_orders):
    rows = [(i, line.split("\t")) for i, line in enumerate(lines) if is_row(line)]
    problems = []
    edges = collections.defaultdict(set)
    indegree = collections.Counter()

    def constrain(sequences, tag):
        for head, sequence in sequences:
            added = []
            for before, after in zip(sequence, sequence[1:]):
                if after not in edges[before]:
                    edges[before].add(after)
                    indegree[after] += 1
                    added.append((before, after))
            yield tag, head, added

    constraints = list(constrain(wanted_sequences(rows, "pl", pl_orders, problems), "pl"))
    constraints += constrain(wanted_sequences(rows, "eo", eo_orders, problems), "eo")

    while True:
        order = topological(len(lines), edges, indegree)
        if order is not None:
            return [lines[i] for i in order], problems
        # A cycle: drop the wishes of the headword whose rows are stuck, latest first.
        stuck = stuck_nodes(len(lines), edges, indegree)
        for at in range(len(constraints) - 1, -1, -1):
            tag, head, added = constraints[at]
            if any(a in stuck and b in stuck for a, b in added):
                for a, b in added:
                    edges[a].discard(b)
                    indegree[b] -= 1
                problems.append(f"{tag} {head}: its order contradicts another; left as it was")
                del constraints[at]
                break
        else:
            raise SystemExit("reorder_rows.py: a cycle that no wish explains")


def topological(count, edges, indegree):
    degree = indegree.copy()
    ready = [i for i in range(count) if degree[i] == 0]
    heapq.heapify(ready)
    order = []
    while ready:
        i = heapq.heappop(ready)
        order.append(i)
        for j in edges[i]:
            degree[j] -= 1
            if degree[j] == 0:
                heapq.heappush(ready, j)
    return order if len(order) == count else None


def stuck_nodes(count, edges, indegree):
    degree = indegree.copy()
    ready = [i for i in range(count) if degree[i] == 0]
    done = set()
    while ready:
        i = ready.pop()
        done.add(i)
        for j in edges[i]:
            degree[j] -= 1
            if degree[j] == 0:
                ready.append(j)
    return set(range(count)) - done


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("source")
    parser.add_argument("--pl", help="order file of Polish headwords")
    parser.add_argument("--eo", help="order file of Esperanto headwords")
    parser.add_argument("--out")
    args = parser.parse_args(argv)
    lines = read_lines(args.source)
    result, problems = reorder(lines, read_orders(args.pl) if args.pl else {},
                               read_orders(args.eo) if args.eo else {})
    for problem in problems:
        print(problem, file=sys.stderr)
    with open(args.out or args.source, "w", encoding="utf-8") as f:
        f.write("".join(line + "\n" for line in result))
    moved = sum(1 for a, b in zip(lines, result) if a != b)
    print(f"{moved} lines changed place; {len(problems)} wishes not applied", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
