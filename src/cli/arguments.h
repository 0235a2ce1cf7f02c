#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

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

// Options may stand anywhere among the positional arguments; "--" ends them, so that
// texts that are empty or begin with '-' can be given. "--opt=value" is accepted too.
ParsedArguments parseArguments(const QStringList &args, const CommandSpec &spec);
