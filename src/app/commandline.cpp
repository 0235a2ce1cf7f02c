#include "commandline.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Qt's options that take a value; the others (-reverse, -sync, ...) take none.
const QSet<QString> &qtOptionsWithValue()
{
    static const QSet<QString> options{u"-platform"_s,        u"-platformpluginpath"_s,
                                       u"-platformtheme"_s,   u"-plugin"_s,
                                       u"-qwindowgeometry"_s, u"-qwindowicon"_s,
                                       u"-qwindowtitle"_s,    u"-style"_s,
                                       u"-stylesheet"_s,      u"-session"_s,
                                       u"-display"_s,         u"-geometry"_s,
                                       u"-title"_s,           u"-name"_s,
                                       u"-widgetcount"_s,     u"-qmljsdebugger"_s};
    return options;
}

CommandLine refused(const QString &why)
{
    CommandLine line;
    line.action = CommandLine::Action::UsageError;
    line.error = why;
    return line;
}

} // namespace

QStringList CommandLine::forwarded() const
{
    QStringList arguments;
    if (side)
        arguments << u"--side"_s << (*side == Side::pl ? u"pl"_s : u"eo"_s);
    if (selection)
        arguments << u"--selection"_s;
    if (!word.isEmpty())
        arguments << u"--"_s << word;
    return arguments;
}

Side sideForWord(WordMatch pl, WordMatch eo)
{
    return int(eo) > int(pl) ? Side::eo : Side::pl;
}

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    QStringList words;
    QSet<QString> seen;
    bool options = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!options || !argument.startsWith(u'-') || argument == u"-"_s) {
            words << argument;
            continue;
        }
        if (argument == u"--"_s) {
            options = false;
            continue;
        }
        if (!argument.startsWith(u"--"_s)) {
            // One of Qt's, which QApplication has read or will read.
            if (qtOptionsWithValue().contains(argument))
                ++i;
            continue;
        }
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = equals < 0 ? argument : argument.left(equals);
        if (seen.contains(name))
            return refused(u"%1 given twice"_s.arg(name));
        seen.insert(name);
        if (name == u"--side"_s) {
            QString value;
            if (equals >= 0)
                value = argument.mid(equals + 1);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            if (value == u"pl"_s)
                line.side = Side::pl;
            else if (value == u"eo"_s)
                line.side = Side::eo;
            else
                return refused(u"--side takes pl or eo"_s);
            continue;
        }
        if (equals >= 0)
            return refused(u"%1 takes no value"_s.arg(name));
        if (name == u"--help"_s)
            line.action = CommandLine::Action::Help;
        else if (name == u"--version"_s)
            line.action = CommandLine::Action::Version;
        else if (name == u"--user-data"_s)
            line.userData = true;
        else if (name == u"--selection"_s)
            line.selection = true;
        else
            return refused(u"unknown option %1"_s.arg(argument));
    }
    line.word = words.join(u' ').trimmed();
    if (line.selection && !line.word.isEmpty())
        return refused(u"--selection takes no word"_s);
    return line;
}

QString commandLineHelp()
{
    return u"Usage: tremvik [--side pl|eo] [WORD]\n"
           u"       tremvik --selection\n"
           u"       tremvik --help | --version\n"
           u"\n"
           u"Two-way Polish-Esperanto dictionary.\n"
           u"\n"
           u"With a WORD the window shows it as if it were typed into the headword field of\n"
           u"the Polish-Esperanto (pl) or Esperanto-Polish (eo) dictionary; without --side\n"
           u"the side whose dictionary has the word, or an inflected form's headword for it,\n"
           u"is taken, the Polish one when both have it.\n"
           u"\n"
           u"  --side pl|eo   the dictionary to look WORD up in\n"
           u"  --selection    look up the text selected in any program (the clipboard where\n"
           u"                 the desktop has no selection)\n"
           u"  --user-data    run on the per-user copy of the dictionary\n"
           u"                 ($XDG_DATA_HOME/tremvik), which the update can replace\n"
           u"  --help         show this help and end\n"
           u"  --version      show the version and end\n"
           u"\n"
           u"One window serves the user: a second start hands its word to the window that\n"
           u"runs and raises it. F8 in the window follows the selection: each word then\n"
           u"selected in any program is looked up.\n"
           u"\n"
           u"Exit codes: 0 success, 1 the dictionaries could not be loaded, 2 usage error.\n"_s;
}

QString commandLineVersion()
{
    return QStringLiteral("tremvik " TREMVIK_VERSION "\n");
}
