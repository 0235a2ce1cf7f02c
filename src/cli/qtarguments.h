#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <string_view>

// What one command accepts.
struct CommandSpec {
    QString name;
    QString usage;            // the synopsis after "tremvik-cli "
    QString description;      // shown by --help
    QStringList flags;        // options without a value, e.g. "--shift"
    QStringList valueOptions; // options that take a value, e.g. "--data"
    int minPositional = 0;
    int maxPositional = 0;
};

struct OptionSpec;

// A command whose options are a grammar the front end shares (query/arguments.h): the one
// list of its options serves both doors.
CommandSpec sharedCommandSpec(const QString &name, const QString &usage, const QString &description,
                              const OptionSpec &options);

struct ParsedArguments {
    QStringList positional;
    QSet<QString> flags;
    QHash<QString, QString> values;
    bool help = false;
    QString error; // empty when the arguments fit the command

    QString value(const QString &option, const QString &fallback = {}) const
    {
        return values.value(option, fallback);
    }
};

// An argument's UTF-8 (checked by argumentRefusal) as it is, a leading byte order mark
// included.
QString argumentText(std::string_view utf8);

// `args` by the grammar both doors of the tool share (query/arguments.h).
ParsedArguments parseArguments(const QStringList &args, const CommandSpec &spec);
