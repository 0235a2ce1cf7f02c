#include "formscommand.h"

#include "analysis/headwordindex.h"
#include "analysis/installeddata.h"
#include "analysis/polishformtables.h"
#include "analysis/polishmorphology.h"
#include "format/datafiles.h"
#include "format/folderlock.h"
#include "format/replacementleftovers.h"
#include "format/stampedfolder.h"
#include "format/utf8text.h"
#include "query/arguments.h"
#include "query/formsanswer.h"
#include "query/inputlines.h"
#include "query/queryfolder.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

void printOut(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void printErr(const std::string &line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

// The ways of openFolderForQuery (query/queryfolder.h): a folder to settle or to verify in
// full is the full tool's.
struct FormsDoor {
    std::unique_ptr<StampedFolder> files;

    bool settle(const std::string &folder) const { return !hasReplacementLeftovers(folder); }
    bool openStamped(FolderForQuery &folder)
    {
        files = StampedFolder::open(folder.folder, *folder.stamp, nullptr);
        return files != nullptr;
    }
    bool loadInFull(FolderForQuery &) const { return false; }
};

// The arguments of `forms` or `forms-of` (SIDE TEXT|-) when they are plain enough for this
// process; nothing for what the full tool answers (help, an error, another side).
std::optional<ParsedOptions> plainArguments(const std::vector<std::string_view> &arguments,
                                            const OptionSpec &options)
{
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (argumentRefusal(arguments[i], int(i) + 1))
            return std::nullopt; // the full tool says which argument
    }
    ParsedOptions parsed = parseOptions(
        std::vector<std::string_view>(arguments.begin() + 1, arguments.end()), options);
    if (!parsed.error.empty() || parsed.help)
        return std::nullopt;
    const std::string &side = parsed.positional[0];
    if ((side != "pl" && side != "eo") || (parsed.dashedPositional && parsed.positional[1] != "-"))
        return std::nullopt;
    return parsed;
}

// Answers `text`, or with "-" each line of the standard input, by `answer` (UTF-16 in).
int answerTextOrEachLine(const std::string &text,
                         const std::function<int(std::u16string_view)> &answer)
{
    if (text != "-") {
        std::u16string typed;
        utf8ToUtf16(text, typed); // UTF-8, as argumentRefusal saw
        return answer(typed);
    }
    return answerEachInputLine(stdin, answer, printOut, printErr);
}

// forms-of SIDE HEADWORD|- [--labels]: the inflection table as TAG<TAB>FORM lines (or the
// window's labels), as the full tool prints it.
std::optional<int> answerFormsOf(const std::vector<std::string_view> &arguments)
{
    const std::optional<ParsedOptions> parsed = plainArguments(arguments, formsOfOptions());
    if (!parsed)
        return std::nullopt;
    const Side side = parsed->positional[0] == "pl" ? Side::pl : Side::eo;
    std::unique_ptr<PolishFormTables> polish;
    if (side == Side::pl) {
        polish = PolishFormTables::openInstalled(runningProgramFolder());
        if (!polish)
            return std::nullopt;
    }
    const bool labels = parsed->hasFlag("--labels");
    std::string out;
    return answerTextOrEachLine(parsed->positional[1], [&](std::u16string_view headword) {
        const InflectionTable table = inflectionTableOf(side, headword, polish.get());
        const auto lines = labels ? labelledForms(table) : taggedForms(table);
        if (lines.empty()) {
            printErr("tremvik-cli: " + noInflectionTableMessage(side, toUtf8(headword)));
            return 1;
        }
        out.clear();
        for (const auto &[tag, form] : lines)
            out += tag + '\t' + form + '\n';
        printOut(out);
        return 0;
    });
}

} // namespace

std::optional<int> answerFormsCommand(const std::vector<std::string_view> &arguments)
{
    if (!arguments.empty() && arguments[0] == "forms-of")
        return answerFormsOf(arguments);
    if (arguments.empty() || arguments[0] != "forms")
        return std::nullopt;
    const std::optional<ParsedOptions> parsed = plainArguments(arguments, formsOptions());
    if (!parsed)
        return std::nullopt;
    const std::string &text = parsed->positional[1];
    const bool batch = text == "-";
    const Side side = parsed->positional[0] == "pl" ? Side::pl : Side::eo;
    std::unique_ptr<PolishMorphology> polish;
    if (side == Side::pl) {
        polish = PolishMorphology::openInstalled(runningProgramFolder());
        if (!polish)
            return std::nullopt;
    }
    FolderForQuery folder;
    const std::string *data = parsed->value("--data");
    folder.folder = data ? *data : std::string(defaultDataFolder);
    FormsDoor door;
    {
        // Held while the files are matched and opened: no writer renames into them meanwhile.
        const FolderLock reading = FolderLock::acquire(folder.folder, FolderLock::Part::files,
                                                       FolderLock::Mode::shared, FolderLockWait);
        if (!openFolderForQuery(folder, door))
            return std::nullopt;
    }
    const StampedFolder &files = *door.files;
    const HeadwordIndex index(HeadwordTable::of(files, side));
    std::string out;
    if (!batch) {
        std::u16string typed;
        utf8ToUtf16(text, typed); // UTF-8, as argumentRefusal saw
        const bool any = appendFormsAnswer(index, typed, polish.get(), out);
        // A line that did not fit the stamp's index: the full tool reports it and drops the stamp.
        if (!files.readError().empty())
            return std::nullopt;
        printOut(out);
        return any ? 0 : 1;
    }
    const int code = answerEachInputLine(
        stdin,
        [&](std::u16string_view query) {
            out.clear();
            const bool any = appendFormsAnswer(index, query, polish.get(), out);
            printOut(out);
            return any ? 0 : 1;
        },
        printOut, printErr);
    if (!files.readError().empty()) {
        // The answers since are not to be trusted: the stamp goes, so that the next run
        // verifies the folder in full.
        std::error_code ignored;
        std::filesystem::remove(folder.stampPath, ignored);
        printErr("tremvik-cli: " + files.readError() + "; run the command again");
        return 1;
    }
    return code;
}
