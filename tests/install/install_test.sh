#!/usr/bin/env bash
# Installs the build into a staging folder and runs the staged program as the menu
# entry does (--user-data), with its own home and data folders.
#   install_test.sh BUILD_DIR EXITPROBE
# The exit probe is the program's real entry point with its message boxes printed; staged
# beside the installed program it finds the installed dictionary the same way.
set -euo pipefail
build=$1
probe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
usr="$work/stage/usr"
for f in bin/tremvik bin/tremvik-cli libexec/tremvik/tremvik-cli-full share/tremvik/nv/tcrc.bin \
         share/tremvik/morphology/pl.dict share/tremvik/morphology/pl-ranks.txt \
         share/tremvik/morphology/pl-forms.bin \
         share/applications/org.tremvik.Tremvik.desktop \
         share/metainfo/org.tremvik.Tremvik.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.tremvik.Tremvik.svg \
         share/icons/hicolor/48x48/apps/org.tremvik.Tremvik.png \
         share/man/man1/tremvik.1.gz share/man/man1/tremvik-cli.1.gz \
         share/doc/tremvik/copyright \
         bin/tremvik-import share/man/man1/tremvik-import.1.gz \
         share/tremvik/import/dictionary_import.py share/tremvik/import/dictionary_notice.txt \
         share/tremvik/import/revo_import.py share/tremvik/import/revo_notice.txt \
         share/tremvik/import/tremvik.tsv; do
    [ -f "$usr/$f" ] || fail "not installed: $f"
done
grep -qx 'Exec=tremvik --user-data' "$usr/share/applications/org.tremvik.Tremvik.desktop" ||
    fail "the menu entry does not start the per-user mode"
grep -qx 'Exec=tremvik --user-data --selection' "$usr/share/applications/org.tremvik.Tremvik.desktop" ||
    fail "the menu entry has no action for the selection"
# One main category, or menus may list the program once under each.
main=$(grep '^Categories=' "$usr/share/applications/org.tremvik.Tremvik.desktop" | tr ';=' '\n\n' |
    grep -cxE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' || true)
[ "$main" = 1 ] || fail "the menu entry names $main main categories"
# The installed tool leads an inflected Polish word to its headword through the morphology.
"$usr/bin/tremvik-cli" forms pl psa --data "$usr/share/tremvik/nv" | grep -q $'\tpies$' ||
    fail "forms pl psa does not give pies"
# It finds the installed index of the inflection tables beside the morphology.
"$usr/bin/tremvik-cli" forms-of pl pies | grep -qx $'subst:sg:inst:m2\tpsem' ||
    fail "forms-of pl pies does not give psem"
cp "$probe" "$usr/bin/tremvik-probe"

export HOME="$work/home" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$work/elsewhere"
mkdir -m 700 "$XDG_RUNTIME_DIR"
user="$XDG_DATA_HOME/tremvik/nv"
start() { (cd "$work/elsewhere" && "$usr/bin/tremvik-probe" --user-data); }

# First start: the user's folder is made from the installed dictionary.
out=$(start) || fail "first start ended with $?: $out"
[ -z "$out" ] || fail "first start showed a message: $out"
expected=$("$usr/bin/tremvik-cli" verify --data "$usr/share/tremvik/nv")
seeded=$("$usr/bin/tremvik-cli" verify --data "$user") || fail "the seeded copy does not verify"
[ "$seeded" = "$expected" ] || fail "the seeded copy differs from the installed one"
[ -z "$(ls -A "$XDG_DATA_HOME/tremvik" | grep -v '^nv$' | grep -v '^nv.lock$' | grep -v '^installed-tcrc.bin$')" ] ||
    fail "leftovers in the user folder: $(ls -A "$XDG_DATA_HOME/tremvik")"

# Second start: the same copy is used again, untouched.
before=$(stat -c '%i %Y %s' "$user"/*)
out=$(start) || fail "second start ended with $?: $out"
[ "$(stat -c '%i %Y %s' "$user"/*)" = "$before" ] || fail "the second start changed the copy"

# A damaged copy is the user's: the offer to restore it from the installed one, and
# declined, the load-failure message and the copy as it was.
printf 'zepsute\n' >> "$user/dpl.txt"
damaged=$(sha256sum "$user"/*)
set +e
out=$(start)
code=$?
set -e
[ "$code" = 1 ] || fail "a declined restore ended with $code"
[[ "$out" == "?Uszkodzone słowniki|Twoja kopia słowników jest uszkodzona"*"$user"* ]] ||
    fail "a damaged copy was not offered a restore: $out"
[[ "$out" == *"Błąd!!!|Aplikacja nie może załadować słowników."* ]] ||
    fail "a declined restore showed: $out"
[ "$(sha256sum "$user"/*)" = "$damaged" ] || fail "a declined restore changed the copy"

# Accepted: the damaged copy kept under its dated name, a fresh one in its place.
out=$(cd "$work/elsewhere" && TREMVIK_PROBE_ANSWER=yes "$usr/bin/tremvik-probe" --user-data) ||
    fail "the restore ended with $?: $out"
kept=$(ls -d "$XDG_DATA_HOME"/tremvik/nv-damaged-* | head -n 1)
[ -n "$kept" ] || fail "the damaged copy was not kept"
[ "$(cd "$kept" && sha256sum * | sort)" = "$(cd "$user" && printf '%s\n' "$damaged" | sed "s|$user/||" | sort)" ] ||
    fail "the kept copy is not the damaged one"
restored=$("$usr/bin/tremvik-cli" verify --data "$user") || fail "the restored copy does not verify"
[ "$restored" = "$expected" ] || fail "the restored copy differs from the installed one"

# Started anywhere without a folder, the installed program runs on the user's copy too.
out=$(cd "$work/elsewhere" && "$usr/bin/tremvik-probe") || fail "a start without nv ended with $?: $out"
[ -z "$out" ] || fail "a start without nv showed: $out"

# tremvik-cli answers a lookup of a folder it has verified without the full tool, which
# it starts for everything else from its installed place.
# The installed files are new: the tool stamps only files left alone for a while (two
# seconds; this test build's seam shortens it).
export TREMVIK_TEST_STAMP_SETTLE_MS=100
sleep 0.15
installed="$usr/share/tremvik/nv"
full=$("$usr/bin/tremvik-cli" lookup pl kot --data "$installed") || fail "lookup ended with $?"
[ -n "$full" ] || fail "lookup printed nothing"
mv "$usr/libexec/tremvik/tremvik-cli-full" "$work/full-tool"
quick=$("$usr/bin/tremvik-cli" lookup pl kot --data "$installed") ||
    fail "the stamped lookup needed the full tool"
mv "$work/full-tool" "$usr/libexec/tremvik/tremvik-cli-full"
[ "$quick" = "$full" ] || fail "the stamped lookup printed $quick, not $full"

# tremvik-import, staged, on the importer's snippets of each source: the machine-made pairs
# follow the core (here one row the snippets lack) in what tremvik-cli then reads.
fixtures=$(cd "$(dirname "$0")/../data/import" && pwd)
sources=(--pol-eng "$fixtures/pol-eng" --epo-eng "$fixtures/epo-eng" --pol-fra "$fixtures/pol-fra"
         --apertium-eo-en "$fixtures/apertium-eo-en.tsv"
         --apertium-en-eo "$fixtures/apertium-en-eo.tsv"
         --apertium-fra-eo "$fixtures/apertium-fra-eo.tsv" --wordnet "$fixtures/wordnet"
         --eng-pol "" --pol-spa "" --fra-pol "" --apertium-spa-eo "")
import_staged() { "$usr/bin/tremvik-import" --cli "$usr/bin/tremvik-cli" "$@" 2>&1; }
printf 'kot\tkato\n' >"$work/core.tsv"
large="$work/large"
out=$(import_staged --core "$work/core.tsv" "${sources[@]}" "$large") ||
    fail "tremvik-import ended with $?: $out"
lookup() { "$usr/bin/tremvik-cli" lookup pl "$1" --data "$large/nv" | cut -f2; }
[[ "$(lookup niedźwiedź)" == "niedźwiedź : urso"* ]] ||
    fail "no machine-made pair: $(lookup niedźwiedź)"
[ "$(lookup kot)" = "kot : kato" ] || fail "no core row: $(lookup kot)"
caption=$(head -n 1 "$large/nv/program_id.txt")
[ "$caption" = "Tremvik 3.0 — słownik maszynowy / maŝine farita vortaro" ] ||
    fail "the caption does not say machine-made: $caption"

# With Reta Vortaro's articles (the test's own, in its format) their rows follow the core;
# --revo-all, as the snippets of the other sources confirm none of them.
revo=$(cd "$(dirname "$0")/../data/revo" && pwd)
out=$(import_staged --core "$work/core.tsv" "${sources[@]}" --revo "$revo" --revo-all "$work/large-revo") ||
    fail "tremvik-import --revo ended with $?: $out"
[ "$("$usr/bin/tremvik-cli" lookup pl głowa --data "$work/large-revo/nv" | cut -f2)" = \
  "głowa : kapo" ] || fail "no ReVo row after tremvik-import --revo"
head -n 1 "$work/large-revo/nv/program_id.txt" | grep -q "Reta Vortaro" ||
    fail "the caption does not name Reta Vortaro"

# A missing source installs nothing, names its package and leaves DIR/nv alone. The core and
# notice are the staged defaults here.
before=$(sha256sum "$large/nv"/*)
set +e
out=$(import_staged "${sources[@]}" --wordnet "$work/absent" "$large")
code=$?
set -e
[ "$code" = 1 ] || fail "a missing source ended with $code: $out"
grep -qx '  apt-get install wordnet-base' <<<"$out" || fail "the package is not named: $out"
[ "$(sha256sum "$large/nv"/*)" = "$before" ] || fail "a failed import changed DIR/nv"

echo "install test: 1 passed, 0 failed"
