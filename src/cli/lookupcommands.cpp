#include "batch.h"
#include "command.h"
#include "output.h"
#include "queryfolder.h"
#include "readcommand.h"
#include "sidearguments.h"

#include "lookup/inflectedforms.h"
#include "lookup/polishmorphology.h"
#include "lookup/xsystem.h"

namespace {

const QString dataOption = QStringLiteral("--data");

int runForms(const CommandSpec &spec, const ParsedArguments &args)
{
    const std::optional<Side> side = parseSide(args.positional[0]);
    if (!side)
        return usageError(spec, QStringLiteral("the side is pl or eo"));
    std::unique_ptr<PolishMorphology> polish;
    if (*side == Side::pl) {
        QString error;
        polish = PolishMorphology::openInstalled(&error);
        if (!polish) {
            printErr(u"tremvik-cli: " + error);
            return ExitFailure;
        }
    }
    const std::optional<QueryFolder> query = openForQuery(args);
    if (!query)
        return ExitFailure;
    // The headwords are indexed once, for the first query.
    std::optional<HeadwordIndex> index;
    const auto answer = [&](const QString &text) {
        return query->with([&](const auto &dict) {
            if (!index)
                index = HeadwordIndex::of(dict, *side);
            const std::vector<FormOffer> offers =
                headwordOffers(dict, *index, *side, text, polish.get());
            for (const FormOffer &offer : offers) {
                // How the text leads to the headword, where it is more than an inflection.
                printOut(QString::number(offer.row) + u'\t' + offer.headword +
                         (offer.how.isEmpty() ? QString() : u'\t' + offer.how));
            }
            return int(offers.empty() ? ExitFailure : ExitOk);
        });
    };
    const QString &text = args.positional[1];
    return finishQuery(*query, isBatchArgument(text) ? answerEachLine(answer) : answer(text));
}

int runXSystem(const ParsedArguments &args)
{
    printOut(convertXSystem(args.positional[0]));
    return ExitOk;
}

Command withSpec(CommandSpec spec, int (*run)(const CommandSpec &, const ParsedArguments &))
{
    return {spec, [spec, run](const ParsedArguments &a) { return run(spec, a); }};
}

} // namespace

std::vector<Command> lookupCommands()
{
    return {
        readCommandEntry(lookupCommand),
        withSpec({QStringLiteral("forms"),
                  QStringLiteral("forms pl|eo TEXT|- [--data DIR]"),
                  QStringLiteral("Print ROW<TAB>HEADWORD for each headword that TEXT may "
                                 "mean, the likeliest first: an inflected form's (psa: pies, "
                                 "hundojn: hundo), and with a third field <TAB>HOW where TEXT "
                                 "is more than an inflection of it: a derived word's affixes "
                                 "(laborado: labori -ad-), a spelling with the diacritics "
                                 "typed without (meza: mąż męża), an enclitic (jakże: jak -że). "
                                 "A group of words gives the headword of several words it "
                                 "makes. Exit code 1 when there is none. With -, each line of "
                                 "the standard input."),
                  {},
                  {dataOption},
                  2,
                  2},
                 runForms),
        {{QStringLiteral("xsystem"),
          QStringLiteral("xsystem TEXT"),
          QStringLiteral("Print TEXT with the Esperanto x-system pairs (cx, gx, ...) replaced."),
          {},
          {},
          1,
          1},
         runXSystem},
        readCommandEntry(syncCommand),
        readCommandEntry(showCommand),
    };
}
