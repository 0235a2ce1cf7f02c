#include "compiler/dictionarybuilder.h"
#include "compiler/dictionarysource.h"
#include "compiler/generator.h"
#include "dict/loader.h"
#include "dict/qtcollation.h"
#include "dict/qtdatafiles.h"

#include "dictfixture.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCompiler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parsesSourceFormat();
    void rejectsBadSource_data();
    void rejectsBadSource();
    void buildsSortedMergedTables();
    void keepsSourceOrderWithinHeadword();
    void esperantoCommentsOfTheirOwn();
    void filesWithoutADictionaryAreTheSerializedOnes();
    void storesKeepEachTextOnceInOrder_data();
    void storesKeepEachTextOnceInOrder();
    void failedMakerLeavesTheFolder_data();
    void failedMakerLeavesTheFolder();
    void roundTripThroughFiles();
    void bundledDictionaryCompiles();
    void replacesFolderWhole();
    void refusesUnsafeOutput_data();
    void refusesUnsafeOutput();
    void leftoversOfInterruptedBuilds();
    void generatorIsDeterministic();
};

// One source holds every accepted line shape. The byte order mark comes directly before the #
// sign, so the first line counts as a comment only if the mark is dropped first.
void TestCompiler::parsesSourceFormat()
{
    const QByteArray source = "\xEF\xBB\xBF# comment line\n"
                              "\n"
                              "dom\tdomo\r\n"
                              "   \t  \n"
                              "kot\tkato\tzool.\n"
                              "iść\tiri\tNP\tNP U\n"
                              "mówić\tparoli\tNP\t\n";
    const SourceParseResult parsed = parseDictionarySource(source, QStringLiteral("s.tsv"));
    QVERIFY2(parsed.ok(), qPrintable(parsed.error));
    // Seven lines give four rows: the comment, the empty line and the line of blanks with a tab in
    // it are skipped. That last one would otherwise be a row with empty words.
    QCOMPARE(parsed.rows.size(), 4u);
    // This row ends in CR LF, so the exact match also shows that the CR does not stay on the last
    // field.
    QCOMPARE(parsed.rows[0].esperanto, QStringLiteral("domo"));
    QVERIFY(parsed.rows[0].plComment.isEmpty());
    QCOMPARE(parsed.rows[1].plComment, QStringLiteral("zool."));
    QCOMPARE(parsed.rows[1].eoComment, QStringLiteral("zool.")); // three columns: both sides
    // With a fourth column the sides part: the third is the Polish comment, the fourth the
    // Esperanto one.
    QCOMPARE(parsed.rows[2].eoComment, QStringLiteral("NP U"));
    QVERIFY(parsed.rows[3].eoComment.isEmpty()); // an empty fourth column: none
}

// Each expected error is the start of the message, with the source name and a line number counted
// from 1.
void TestCompiler::rejectsBadSource_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing column")
        << QByteArray("dom\tdomo\nkot\n") << QStringLiteral("bad.tsv:2: missing column");
    QTest::newRow("tab inside a field")
        << QByteArray("a\tb\tc\td\te\n") << QStringLiteral("bad.tsv:1: too many columns");
    // U+0085 is well-formed UTF-8 (C2 85), so this row gets past the encoding check and has to be
    // caught as a control character.
    QTest::newRow("C1 control character")
        << QByteArray("dom\tdo\xC2\x85mo\n") << u"bad.tsv:1: Esperanto word holds a control"_s;
    QTest::newRow("control character")
        << QByteArray("# x\ndom\tdo\x01mo\n")
        << QStringLiteral("bad.tsv:2: Esperanto word holds a control");
    // A CR is accepted only as part of a CR LF break; within a field it is a control character
    // like the others.
    QTest::newRow("lone CR inside") << QByteArray("dom\tdo\rmo\n")
                                    << QStringLiteral("bad.tsv:1: Esperanto word holds a control");
    QTest::newRow("invalid UTF-8")
        << QByteArray("dom\tdomo\n\n\xBF\xF3\tx\n") << QStringLiteral("bad.tsv:3: not valid UTF-8");
    QTest::newRow("empty headword")
        << QByteArray("\tdomo\n") << QStringLiteral("bad.tsv:1: Polish word is empty");
    QTest::newRow("empty translation")
        << QByteArray("dom\t\tU\n") << QStringLiteral("bad.tsv:1: Esperanto word is empty");
}

void TestCompiler::rejectsBadSource()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, error);
    const SourceParseResult parsed = parseDictionarySource(source, QStringLiteral("bad.tsv"));
    QVERIFY(!parsed.ok());
    QVERIFY2(parsed.error.startsWith(error), qPrintable(parsed.error));
    // A failed parse hands over no rows at all, not even the good ones before the bad line:
    // "missing column" has a valid first row.
    QVERIFY(parsed.rows.empty());
}

void TestCompiler::buildsSortedMergedTables()
{
    const std::vector<SourceRow> rows = {
        {QStringLiteral("żaba"), QStringLiteral("rano"), {}, {}},
        {QStringLiteral("zebra"), QStringLiteral("zebro"), {}, {}},
        {QStringLiteral("Kot"), QStringLiteral("kato"), {}, {}},
        {QStringLiteral("kot"), QStringLiteral("kato"), {}, {}},
        {QStringLiteral("kot"), QStringLiteral("kato"), {}, {}}, // identical: merged
        // A new Polish entry; its Esperanto entry has no comment and merges.
        {QStringLiteral("kot"), QStringLiteral("kato"), QStringLiteral("zool."), {}},
        {QStringLiteral("źle"), QStringLiteral("malbone"), {}, {}},
        {QStringLiteral("ćma"), QStringLiteral("tineo"), {}, {}},
        {QStringLiteral("cyrk"), QStringLiteral("cirko"), {}, {}},
    };
    const Dictionary d = buildDictionary(rows, QStringLiteral("id"));
    QCOMPARE(d.entryCount(Side::pl), 8);
    QCOMPARE(d.entryCount(Side::eo), 7);

    QStringList heads;
    for (qsizetype i = 0; i < d.entryCount(Side::pl); ++i)
        heads << d.headword(Side::pl, i).toString();
    QCOMPARE(heads, (QStringList{u"cyrk"_s, u"ćma"_s, u"Kot"_s, u"kot"_s, u"kot"_s, u"zebra"_s,
                                 u"źle"_s, u"żaba"_s}));
    // Every table is in ascending key order of its headwords.
    for (Side side : {Side::pl, Side::eo}) {
        QString previous, current;
        for (qsizetype i = 0; i < d.entryCount(side); ++i) {
            qtToCollationKeys(d.headword(side, i), current);
            QVERIFY(qtCompareKeys(previous, current) <= 0);
            previous = current;
        }
    }
    // Identical texts share a line: "kato" is stored once, and serves both tables.
    QCOMPARE(d.eoLines.count(), 6);
    QCOMPARE(d.plEntries[2].trans, d.plEntries[3].trans);
    QCOMPARE(d.headword(Side::eo, 2), u"kato");
}

// `build` makes the files straight from the builder's UTF-8 stores: they are byte for byte
// what the dictionary built of the same rows serializes to, for texts of one to four UTF-8
// bytes a character, a first text that starts with U+FEFF, comments of either side,
// repeated rows, texts equal but for their case and a headword of many rows.
void TestCompiler::filesWithoutADictionaryAreTheSerializedOnes()
{
    std::vector<SourceRow> rows = {
        {u"\uFEFFznak"_s, u"signo"_s, {}, {}},
        {u"żółw"_s, u"testudo"_s, u"zool."_s, u"zool. gad"_s},
        {u"kot"_s, u"kato"_s, {}, {}},
        {u"Kot"_s, u"kato"_s, {}, {}},
        {u"kot"_s, u"kato"_s, {}, {}},
        {u"euro"_s, u"eŭro €"_s, {}, {}},
        {u"emotka \U0001F600"_s, u"emoĝio"_s, {}, u""_s},
    };
    for (int i = 0; i < 40; ++i)
        rows.push_back({u"mieć"_s, u"havi %1"_s.arg(i % 23), {}, {}});
    // Headwords that the first eight keys do not tell apart, or that differ first in keys
    // without a byte of their own (× ÷ between ASCII and the letters, € ₽ and a surrogate
    // above them), each pair in the wrong order: the sort must go on to their texts.
    for (const auto &[first, second] :
         {std::pair{u"abcdefghb"_s, u"abcdefgha"_s}, {u"abcdefgh"_s, u"abcdefg"_s},
          {u"÷a"_s, u"×b"_s}, {u"₽a"_s, u"€b"_s}, {u"\U0001F601a"_s, u"\U0001F600b"_s},
          {u"xy÷a"_s, u"xy×b"_s}, {u"ABCDEFGHI"_s, u"abcdefghi"_s}}) {
        rows.push_back({first, u"para %1"_s.arg(rows.size()), {}, {}});
        rows.push_back({second, u"para %1"_s.arg(rows.size()), {}, {}});
    }
    for (const SourceRow &row : generateSourceRows(500, 3))
        rows.push_back(row);
    DictionaryBuilder forFiles, forDictionary;
    for (const SourceRow &row : rows) {
        forFiles.add(row);
        forDictionary.add(row);
    }
    const std::vector<QByteArray> files = forFiles.finishFiles(u"id"_s, {u"notice"_s});
    const std::vector<QByteArray> serialized =
        serializeDictionary(forDictionary.finish(u"id"_s, {u"notice"_s}));
    QCOMPARE(files.size(), serialized.size());
    for (std::size_t f = 0; f < files.size(); ++f)
        QCOMPARE(files[f], serialized[f]);
}

void TestCompiler::storesKeepEachTextOnceInOrder_data()
{
    QTest::addColumn<double>("hint"); // the source size given, as a share of its real one
    QTest::newRow("no size") << 0.0;
    QTest::newRow("the real size") << 1.0;
    QTest::newRow("far too small") << 0.01;
    QTest::newRow("far too large") << 50.0;
}

// Past a few thousand lines the text index grows, once or more, at once to the size the
// source promises; whatever the source's size was said to be, each text has one line, in
// the order it was first seen, and every row its entry.
void TestCompiler::storesKeepEachTextOnceInOrder()
{
    QFETCH(double, hint);
    std::vector<SourceRow> rows;
    for (int i = 0; i < 6000; ++i)
        rows.push_back({u"słowo%1"_s.arg(i), u"vorto%1"_s.arg(i * 7 % 6000), {}, {}});
    for (int i = 0; i < 6000; i += 3) // repeated texts, and a case of their own
        rows.push_back({u"SŁOWO%1"_s.arg(i), u"vorto%1"_s.arg(i), {}, {}});
    qint64 bytes = 0;
    for (const SourceRow &row : rows)
        bytes += row.polish.toUtf8().size() + row.esperanto.toUtf8().size() + 2;
    DictionaryBuilder builder;
    if (hint > 0)
        builder.reserveForSource(qint64(double(bytes) * hint));
    for (const SourceRow &row : rows)
        builder.add(row);
    QCOMPARE(builder.rowCount(), qsizetype(rows.size()));
    const std::vector<QByteArray> files = builder.finishFiles(u"id"_s);

    QByteArray polish, esperanto;
    QSet<QString> seenPl, seenEo;
    for (const SourceRow &row : rows) {
        if (!seenPl.contains(row.polish)) {
            seenPl.insert(row.polish);
            polish += row.polish.toUtf8() + '\n';
        }
        if (!seenEo.contains(row.esperanto)) {
            seenEo.insert(row.esperanto);
            esperanto += row.esperanto.toUtf8() + '\n';
        }
    }
    QCOMPARE(files[std::size_t(DataFile::PolishLines)], polish);
    QCOMPARE(files[std::size_t(DataFile::EsperantoLines)], esperanto);
    for (DataFile table : {DataFile::PolishEntries, DataFile::EsperantoEntries})
        QCOMPARE(files[std::size_t(table)].size(), qsizetype(rows.size()) * EntryRecordSize);
}

void TestCompiler::failedMakerLeavesTheFolder_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("fileCount"); // files put before the maker stops
    QTest::addColumn<bool>("fails");    // or it ends without the rest
    QTest::newRow("new folder, a failure") << false << 3 << true;
    QTest::newRow("new folder, files missing") << false << 6 << false;
    QTest::newRow("existing folder, a failure") << true << 3 << true;
    QTest::newRow("existing folder, files missing") << true << 6 << false;
}

// Files are written as they are made: a maker that fails, or that leaves files out, leaves
// no folder or the old one as it was, and nothing of the new set beside it.
void TestCompiler::failedMakerLeavesTheFolder()
{
    QFETCH(bool, existing);
    QFETCH(int, fileCount);
    QFETCH(bool, fails);
    QTemporaryDir tmp;
    const QString out = tmp.filePath(u"nv"_s);
    if (existing)
        QVERIFY(writeDictionaryFolder(buildDictionary(generateSourceRows(5, 1), u"old"_s), out));
    const QByteArray before = existing ? fixture::folderBytes(out) : QByteArray();
    const std::vector<QByteArray> files =
        serializeDictionary(buildDictionary(generateSourceRows(9, 2), u"new"_s));
    const Status written = writeDictionaryFolder(
        [&](const PutDataFile &put) {
            for (int i = 0; i < fileCount; ++i) {
                if (Status one = put(DataFile(i), files[std::size_t(i)]); !one)
                    return one;
            }
            return fails ? Status::failure(u"no room"_s) : Status::success();
        },
        out);
    QVERIFY(!written);
    QVERIFY2(written.error().contains(fails ? u"no room"_s : u"was not made"_s),
             qPrintable(written.error()));
    if (existing)
        QCOMPARE(fixture::folderBytes(out), before);
    else
        QVERIFY(!QFileInfo::exists(out));
    QStringList left = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    left.removeAll(u"nv.lock"_s);
    QCOMPARE(left, existing ? QStringList{u"nv"_s} : QStringList{});
    if (existing) // no staged file left in it either
        QCOMPARE(QDir(out).entryList(QDir::Files).size(), DataFileCount);
}

// The Esperanto entries are the Polish ones turned round, with a comment of their own
// from the first row that gives one: the rows before it keep their shared comment.
void TestCompiler::esperantoCommentsOfTheirOwn()
{
    const std::vector<SourceRow> rows = {
        {u"a"_s, u"ba"_s, u"x"_s, u"x"_s},
        {u"c"_s, u"da"_s, u"y"_s, u"z"_s},
        {u"e"_s, u"fa"_s, {}, u"w"_s},
        {u"g"_s, u"ha"_s, u"v"_s, {}},
    };
    const Dictionary d = buildDictionary(rows, u"id"_s);
    QCOMPARE(d.entryCount(Side::eo), 4);
    const QStringList eo{u"x"_s, u"z"_s, u"w"_s, u""_s}, pl{u"x"_s, u"y"_s, u""_s, u"v"_s};
    for (qsizetype row = 0; row < 4; ++row) {
        QCOMPARE(d.comment(Side::eo, row).toString(), eo[row]);
        QCOMPARE(d.hasComment(Side::eo, row), !eo[row].isEmpty());
        QCOMPARE(d.comment(Side::pl, row).toString(), pl[row]);
        QCOMPARE(d.headword(Side::eo, row).toString(), rows[std::size_t(row)].esperanto);
        QCOMPARE(d.translation(Side::eo, row).toString(), rows[std::size_t(row)].polish);
    }
}

void TestCompiler::keepsSourceOrderWithinHeadword()
{
    // The first row of a headword is the one a lookup selects: the author's order holds
    // on both sides, even where the translations sort the other way.
    const std::vector<SourceRow> rows = {
        {u"kochać"_s, u"ami"_s, {}, {}},          {u"lubić"_s, u"ŝati"_s, {}, {}},
        {u"kochać"_s, u"amaĉi"_s, u"pot."_s, {}}, {u"cenić"_s, u"ŝati"_s, {}, {}},
        {u"kochać"_s, u"ami"_s, {}, {}}, // repeated: merged into the first
        {u"Kochać"_s, u"ami"_s, {}, {}}, // another text with the same keys: its own group
        {u"lubić"_s, u"ami"_s, {}, {}},
    };
    const Dictionary d = buildDictionary(rows, u"id"_s);
    const auto table = [&](Side side) {
        QStringList texts;
        for (qsizetype i = 0; i < d.entryCount(side); ++i)
            texts << d.headword(side, i).toString() + u" : "_s + d.translation(side, i).toString();
        return texts;
    };
    // Sorting by translation would put amaĉi before ami and, under lubić, ami before ŝati. Kochać
    // precedes kochać although its row comes later, so source order does not decide between
    // groups.
    QCOMPARE(table(Side::pl),
             (QStringList{u"cenić : ŝati"_s, u"Kochać : ami"_s, u"kochać : ami"_s,
                          u"kochać : amaĉi"_s, u"lubić : ŝati"_s, u"lubić : ami"_s}));
    // Under ŝati, lubić stays ahead of cenić because its row came first. The repeated "kochać :
    // ami" adds nothing here either.
    QCOMPARE(table(Side::eo),
             (QStringList{u"amaĉi : kochać"_s, u"ami : kochać"_s, u"ami : Kochać"_s,
                          u"ami : lubić"_s, u"ŝati : lubić"_s, u"ŝati : cenić"_s}));
}

// The target folder does not exist beforehand, so this also covers writing a dictionary to a new
// place.
void TestCompiler::roundTripThroughFiles()
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("nv"));
    const Dictionary built =
        buildDictionary(generateSourceRows(3000, 7), QStringLiteral("round trip"));
    const Status written = writeDictionaryFolder(built, dir);
    QVERIFY2(written, qPrintable(written.error()));

    const LoadResult loaded = loadDictionaryFiles(dir);
    QVERIFY2(loaded.ok(), qPrintable(loaded.failedFile + u": " + loaded.reason));
    const Dictionary &d = *loaded.dictionary;
    QCOMPARE(d.entryCount(Side::pl), 3000);
    QCOMPARE(d.entryCount(Side::eo), 3000);
    // The loaded checksums must equal those the builder set in memory, so writing may not alter
    // the data they cover.
    QCOMPARE(d.storedChecksums, built.storedChecksums);
    QCOMPARE(d.plEntries, built.plEntries);
    QCOMPARE(d.coLines.joinedText(), built.coLines.joinedText());
    QCOMPARE(d.programId(), QStringLiteral("round trip"));
}

void TestCompiler::bundledDictionaryCompiles()
{
    QFile source(QStringLiteral(TREMVIK_BUNDLED_SOURCE));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const SourceParseResult parsed = parseDictionarySource(source.readAll(), source.fileName());
    QVERIFY2(parsed.ok(), qPrintable(parsed.error));
    const Dictionary d = buildDictionary(parsed.rows, QStringLiteral("bundled"));
    // The core vocabulary a learner looks up first: at least 8,000 entries a side.
    QVERIFY2(d.entryCount(Side::pl) >= 8000, qPrintable(QString::number(d.entryCount(Side::pl))));
    QVERIFY2(d.entryCount(Side::eo) >= 8000, qPrintable(QString::number(d.entryCount(Side::eo))));
    // Both sides are joined before the search because the letters below are a mix of Polish and
    // Esperanto ones; each has to occur on at least one side.
    QString all = d.plLines.joinedText().toString() + d.eoLines.joinedText().toString();
    for (QChar letter : u"ąćęłńóśźżĉĝĥĵŝŭ"_s)
        QVERIFY2(all.contains(letter), qPrintable(QString(letter)));
}

// The two dictionaries differ in size and caption, so the caption read back tells which of them
// the folder holds.
void TestCompiler::replacesFolderWhole()
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("nv"));
    QVERIFY(writeDictionaryFolder(buildDictionary(generateSourceRows(10, 1), u"first"_s), dir));
    QVERIFY(writeDictionaryFolder(buildDictionary(generateSourceRows(20, 2), u"second"_s), dir));
    const LoadResult loaded = loadDictionaryFiles(dir);
    QVERIFY(loaded.ok());
    QCOMPARE(loaded.dictionary->programId(), u"second"_s);
    // Nothing of the staging or the old folder is left beside it, only the folder's lock.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{u"nv"_s, u"nv.lock"_s}));
}

void TestCompiler::refusesUnsafeOutput_data()
{
    // The setup is a kind, a space and a file name, which the test splits apart; the two link
    // kinds that replace the whole folder have no name.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("expected"); // part of the error
    QTest::newRow("another file") << u"file notes.txt"_s
                                  << u"notes.txt, which is not a data file"_s;
    QTest::newRow("a sub-folder named like a data file")
        << u"folder tpl.bin"_s << u"tpl.bin, which is not a regular file"_s;
    QTest::newRow("a data file that is a link")
        << u"file-link dpl.txt"_s << u"dpl.txt, which is not a regular file"_s;
    QTest::newRow("a link to a dictionary folder") << u"link"_s << u"is a symbolic link"_s;
    QTest::newRow("a link to nothing") << u"dangling"_s << u"is a symbolic link"_s;
}

// Nothing but a dictionary may ever be replaced, and nothing outside the folder touched.
void TestCompiler::refusesUnsafeOutput()
{
    QFETCH(QString, setup);
    QFETCH(QString, expected);
    QTemporaryDir tmp;
    const QString out = tmp.filePath(u"out"_s);
    const QString elsewhere = tmp.filePath(u"elsewhere"_s);
    // This second dictionary is what the links point to. Its bytes are compared afterwards to show
    // that a refused write did not reach through a link.
    QVERIFY(writeDictionaryFolder(buildDictionary(generateSourceRows(5, 1), u"old"_s), elsewhere));
    const QString kind = setup.section(u' ', 0, 0);
    const QString name = setup.section(u' ', 1);
    if (kind == u"link" || kind == u"dangling") {
        QVERIFY(QFile::link(kind == u"link" ? elsewhere : tmp.filePath(u"gone"_s), out));
    } else {
        QVERIFY(writeDictionaryFolder(buildDictionary(generateSourceRows(5, 1), u"old"_s), out));
        // Clears the name for the folder or link that takes the place of a real data file. For
        // notes.txt there is nothing to remove, so the result is not checked.
        QFile::remove(out + u'/' + name);
        if (kind == u"file")
            fixture::writeFile(out + u'/' + name, "keep me");
        else if (kind == u"folder")
            QVERIFY(QDir(out).mkpath(name + u"/inside"_s));
        else
            QVERIFY(QFile::link(elsewhere + u"/dpl.txt"_s, out + u'/' + name));
    }
    // When the output is itself a link there are no bytes of its own to record; that case is
    // checked below by the link still being there.
    const QByteArray outBefore =
        QFileInfo(out).isSymLink() ? QByteArray() : fixture::folderBytes(out);
    const QByteArray elsewhereBefore = fixture::folderBytes(elsewhere);

    // Other rows and another caption than the old dictionary, so that any file written despite the
    // refusal would show in the byte comparison.
    const Status refused =
        writeDictionaryFolder(buildDictionary(generateSourceRows(7, 2), u"new"_s), out);
    QVERIFY(!refused);
    QVERIFY2(refused.error().contains(expected), qPrintable(refused.error()));
    QCOMPARE(fixture::folderBytes(elsewhere), elsewhereBefore);
    if (kind == u"link" || kind == u"dangling") {
        QVERIFY(QFileInfo(out).isSymLink());
    } else {
        QCOMPARE(fixture::folderBytes(out), outBefore);
        if (kind == u"folder")
            QVERIFY(QFileInfo::exists(out + u'/' + name + u"/inside"_s));
    }
}

// Both leftovers hold the same complete dictionary, so only their names tell them apart: the .new-
// folder is removed, the .old- folder is kept and reported.
void TestCompiler::leftoversOfInterruptedBuilds()
{
    QTemporaryDir tmp;
    const QString out = tmp.filePath(u"nv"_s);
    // A staging folder that was never renamed, and a kept folder of an earlier version.
    for (const QString &leftover : {u"nv.new-a1B2c3"_s, u"nv.old-x9Y8z7"_s}) {
        QVERIFY(QDir(tmp.path()).mkdir(leftover));
        fixture::writeDictionary(tmp.filePath(leftover), fixture::sampleDictionary());
    }
    QStringList notes;
    QVERIFY(
        writeDictionaryFolder(fixture::sampleDictionary(), out, systemFileOperations(), &notes));
    // Listing folders only keeps the nv.lock file out of the comparison.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             (QStringList{u"nv"_s, u"nv.old-x9Y8z7"_s}));
    // One note for each leftover, whether it was removed or left.
    QCOMPARE(notes.size(), 2);
    QVERIFY(notes.join(u'\n').contains(u"removed "_s + tmp.filePath(u"nv.new-a1B2c3"_s)));
    QVERIFY(notes.join(u'\n').contains(tmp.filePath(u"nv.old-x9Y8z7"_s) + u" was left"_s));
}

// The same count and seed must give the same rows, since other tests rely on generated data being
// repeatable; another seed must change at least one row.
void TestCompiler::generatorIsDeterministic()
{
    const std::vector<SourceRow> a = generateSourceRows(2000, 42);
    const std::vector<SourceRow> b = generateSourceRows(2000, 42);
    const std::vector<SourceRow> c = generateSourceRows(2000, 43);
    QCOMPARE(a.size(), 2000u);
    bool same = true, differs = false;
    int commented = 0, phrases = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        same = same && a[i].polish == b[i].polish && a[i].esperanto == b[i].esperanto &&
               a[i].plComment == b[i].plComment;
        differs = differs || a[i].plComment != c[i].plComment || a[i].esperanto != c[i].esperanto;
        // Adds 1 for a row with a comment; the next line does so for a Polish text with a space in
        // it. The limits below ask for more than a tenth and more than a hundredth of the 2000
        // rows.
        commented += !a[i].plComment.isEmpty();
        phrases += a[i].polish.contains(u' ');
    }
    QVERIFY(same);
    QVERIFY(differs);
    QVERIFY(commented > 200);
    QVERIFY(phrases > 20);
    // Every row survives as its own entry on both sides.
    for (qsizetype n : {1, 2, 3, 7})
        QCOMPARE(generateSourceRows(n, 5).size(), std::size_t(n));
    const Dictionary d = buildDictionary(a, u"g"_s);
    // Identical entries merge, so 2000 on each side means that no two generated rows coincide
    // there.
    QCOMPARE(d.entryCount(Side::pl), 2000);
    QCOMPARE(d.entryCount(Side::eo), 2000);
    // Equal texts share a line, so fewer than 1000 lines for 2000 entries means more than two
    // entries per Polish headword on average.
    QVERIFY(d.plLines.count() < 1000); // several translations per headword
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc include has to follow
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestCompiler)
#include "tst_compiler.moc"
