#include "command.h"
#include "qtoutput.h"
#include "sidearguments.h"

#include "compiler/dictionarybuilder.h"
#include "compiler/generator.h"
#include "dict/fileoperations.h"
#include "dict/loader.h"
#include "dict/qtcollation.h"
#include "dict/qtdatafiles.h"
#include "dict/qtlinelist.h"
#include "lookup/entrylayout.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

const QString dataOption = QStringLiteral("--data");

int runVerify(const ParsedArguments &args)
{
    const std::shared_ptr<const Dictionary> loaded = loadForCommand(args);
    if (!loaded)
        return ExitFailure;
    const Dictionary &d = *loaded;
    qtPrintOut(QStringLiteral("pl entries: %1").arg(d.plEntries.size()));
    qtPrintOut(QStringLiteral("eo entries: %1").arg(d.eoEntries.size()));
    qtPrintOut(QStringLiteral("pl lines: %1").arg(d.plLines.count()));
    qtPrintOut(QStringLiteral("eo lines: %1").arg(d.eoLines.count()));
    qtPrintOut(QStringLiteral("comment lines: %1").arg(d.coLines.count()));
    QStringList words;
    for (quint32 w : d.storedChecksums)
        words << checksumHex(w);
    qtPrintOut(QStringLiteral("checksums: ") + words.join(u' '));
    // The lines after the caption: the data's licence and attribution.
    for (qsizetype i = 1; i < d.idLines.count(); ++i)
        qtPrintOut(QStringLiteral("notice: ") + d.idLines.at(i).toString());
    return ExitOk;
}

int writeFolder(const DataFileMaker &content, const QString &out)
{
    QStringList notes;
    const Status written = writeDictionaryFolder(content, out, systemFileOperations(), &notes);
    for (const QString &note : std::as_const(notes))
        printErr(QStringLiteral("tremvik-cli: ") + note);
    if (!written) {
        printErr(QStringLiteral("tremvik-cli: ") + written.error());
        return ExitFailure;
    }
    return ExitOk;
}

int runKeys(const ParsedArguments &args)
{
    QString keys = args.positional.at(0);
    qtToCollationKeys(keys);
    QStringList numbers;
    numbers.reserve(keys.size());
    for (QChar key : std::as_const(keys))
        numbers << QString::number(key.unicode());
    qtPrintOut(numbers.join(u' '));
    return ExitOk;
}

int runBuild(const CommandSpec &spec, const ParsedArguments &args)
{
    const QString out = args.value(QStringLiteral("--out"));
    if (out.isEmpty())
        return usageError(spec, QStringLiteral("--out DIR is required"));
    if (!args.values.contains(QStringLiteral("--id")))
        return usageError(spec, QStringLiteral("--id TEXT is required"));
    const QString id = args.value(QStringLiteral("--id"));
    if (id.isEmpty() || id.contains(u'\n') || id.contains(u'\r') || id.contains(QChar(0)))
        return usageError(spec, QStringLiteral("--id must be one non-empty line"));

    QStringList notice;
    if (args.values.contains(QStringLiteral("--notice-file"))) {
        const QString noticePath = args.value(QStringLiteral("--notice-file"));
        LineList lines;
        if (const Status loaded = lines.loadFromFile(noticePath); !loaded) {
            printErr(QStringLiteral("tremvik-cli: %1: %2").arg(noticePath, loaded.error()));
            return ExitFailure;
        }
        for (qsizetype i = 0; i < lines.count(); ++i)
            notice << lines.at(i).toString();
    }

    const QString sourcePath = args.positional.at(0);
    DictionaryBuilder builder;
    builder.reserveForSource(QFileInfo(sourcePath).size());
    const SourceReadResult read =
        readDictionarySource(sourcePath, [&](SourceRow &&row) { builder.add(row); });
    if (!read.ok()) {
        printErr(QStringLiteral("tremvik-cli: ") + read.error);
        return ExitFailure;
    }
    // One wrong name must not wipe a dictionary: an empty one is built only when asked for.
    if (read.rows == 0 && !args.flags.contains(QStringLiteral("--allow-empty"))) {
        printErr(QStringLiteral("tremvik-cli: %1 holds no entries; give --allow-empty to build "
                                "an empty dictionary")
                     .arg(sourcePath));
        return ExitFailure;
    }
    // Each file goes to the disk as soon as it is made.
    return writeFolder([&](const PutDataFile &put) { return builder.makeFiles(id, notice, put); },
                       out);
}

int runCheckSource(const ParsedArguments &args)
{
    const QString path = args.positional.at(0);
    const bool rows = args.flags.contains(QStringLiteral("--rows"));
    const bool comments = args.flags.contains(QStringLiteral("--comments"));
    qsizetype problems = 0;
    const auto problem = [&](const QString &text) { printErr(text); };
    const auto row = [&](qsizetype line, SourceRow &&r) {
        if (rows) {
            QStringList fields{QString::number(line), r.polish, r.esperanto};
            if (r.fieldCount >= 3)
                fields << r.plComment;
            if (r.fieldCount == 4)
                fields << r.eoComment;
            qtPrintOut(fields.join(u'\t'));
        }
        if (!comments)
            return;
        QStringList found;
        if (r.fieldCount >= 3)
            found << commentProblems(r.plComment);
        if (r.fieldCount == 4)
            found << commentProblems(r.eoComment);
        found.removeDuplicates();
        for (const QString &text : std::as_const(found))
            problem(QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(text));
        problems += found.size();
    };
    problems += checkDictionarySource(path, row, problem);
    return problems == 0 ? ExitOk : ExitFailure;
}

int runGenerate(const CommandSpec &spec, const ParsedArguments &args)
{
    bool countOk = false, seedOk = false;
    const qlonglong entries = args.value(QStringLiteral("--entries")).toLongLong(&countOk);
    const uint seed = args.value(QStringLiteral("--seed"), QStringLiteral("1")).toUInt(&seedOk);
    const QString out = args.value(QStringLiteral("--out"));
    if (!countOk || entries < 1 || entries > 20'000'000)
        return usageError(spec,
                          QStringLiteral("--entries takes a whole number from 1 to 20000000"));
    if (!seedOk)
        return usageError(spec, QStringLiteral("--seed takes a whole number from 0 to 4294967295"));
    if (out.isEmpty())
        return usageError(spec, QStringLiteral("--out DIR is required"));

    const QString id =
        QStringLiteral("Tremvik 3.0 — generated test dictionary (%1 entries, seed %2)")
            .arg(entries)
            .arg(seed);
    return writeFolder(
        dataFilesOf(serializeDictionary(buildDictionary(generateSourceRows(entries, seed), id))),
        out);
}

} // namespace

std::vector<Command> dictionaryCommands()
{
    std::vector<Command> commands;
    commands.push_back({{QStringLiteral("verify"),
                         QStringLiteral("verify [--data DIR]"),
                         QStringLiteral("Load and verify the seven data files (DIR defaults to "
                                        "nv/) and print their counts, checksums and the "
                                        "notice of the data (licence and attribution)."),
                         {},
                         {dataOption},
                         0,
                         0},
                        runVerify});
    commands.push_back({{QStringLiteral("keys"),
                         QStringLiteral("keys TEXT"),
                         QStringLiteral("Print the collation keys of TEXT as decimal numbers."),
                         {},
                         {},
                         1,
                         1},
                        runKeys});
    CommandSpec build{
        QStringLiteral("build"),
        QStringLiteral("build SOURCE --out DIR --id TEXT [--notice-file FILE] [--allow-empty]"),
        QStringLiteral("Compile a tab-separated dictionary source into the seven "
                       "data files in DIR; TEXT becomes the program identification, "
                       "and the lines of FILE (the data's licence and attribution) "
                       "follow it in program_id.txt. SOURCE must be a regular file; "
                       "a source without entries is refused unless --allow-empty is given."),
        {QStringLiteral("--allow-empty")},
        {QStringLiteral("--out"), QStringLiteral("--id"), QStringLiteral("--notice-file")},
        1,
        1};
    commands.push_back({build, [build](const ParsedArguments &a) { return runBuild(build, a); }});
    commands.push_back(
        {{QStringLiteral("check-source"),
          QStringLiteral("check-source SOURCE [--rows] [--comments]"),
          QStringLiteral("Check a dictionary source by the rules build reads it with, on past "
                         "every bad line: one line per problem on the standard error, as "
                         "FILE:LINE: reason, and exit code 1 when there is any. --rows prints "
                         "each row as LINE<TAB>its fields; --comments also checks each comment "
                         "as the entry list reads it (markers, U, the subject abbreviations)."),
          {QStringLiteral("--rows"), QStringLiteral("--comments")},
          {},
          1,
          1},
         runCheckSource});
    CommandSpec generate{
        QStringLiteral("generate"),
        QStringLiteral("generate --entries N [--seed S] --out DIR"),
        QStringLiteral("Write a generated dictionary of N entries per side, the "
                       "same for the same seed (default 1)."),
        {},
        {QStringLiteral("--entries"), QStringLiteral("--seed"), QStringLiteral("--out")},
        0,
        0};
    commands.push_back(
        {generate, [generate](const ParsedArguments &a) { return runGenerate(generate, a); }});
    return commands;
}
