/*
 * Reads a command's arguments one at a time. readEach splits "--name=value", hands each argument
 * to the caller and refuses any argument the caller does not take. An Argument holds the reader's
 * own index by reference, so when value() takes the next argument, the reader moves past it too.
 */
#include "tools/commandOptions.h"
#include "tools/commandValues.h"

namespace {

// The texts for a person, translated in this file's context.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(commandOptions)
};

} // namespace

namespace CommandOptions {

Argument::Argument(const QStringList &arguments, qsizetype &at, QString name,
                   std::optional<QString> inlineValue)
    : name(std::move(name))
    , at(at)
    , m_arguments(arguments)
    , m_next(at)
    , m_inlineValue(std::move(inlineValue)) {}

QString Argument::value() const {
    if (m_inlineValue)
        return *m_inlineValue;
    // Without an inline value, the next argument is the value, whatever it is, even one that
    // starts with '-'. After the last argument there is none.
    if (m_next + 1 >= m_arguments.size())
        throw UsageError{Texts::tr("%1 needs a value").arg(name)};
    return m_arguments[++m_next];
}

void Argument::noValue() const {
    if (m_inlineValue)
        throw UsageError{Texts::tr("%1 takes no value").arg(name)};
}

UsageError unknownArgument(const QString &name) {
    if (name.startsWith(u'-'))
        return UsageError{Texts::tr("unknown option '%1' (see --help)").arg(CommandValues::quoted(name))};
    return UsageError{Texts::tr("unexpected argument '%1' (see --help)").arg(CommandValues::quoted(name))};
}

void readEach(const QStringList &arguments, const std::function<bool(const Argument &)> &apply) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        std::optional<QString> inlineValue;
        if (name.startsWith(QLatin1String("--"))) {
            const qsizetype equals = name.indexOf(u'=');
            // Only names that begin with "--" are split, so "-h=x" stays one name.
            if (equals > 0) {
                inlineValue = name.mid(equals + 1);
                name = name.left(equals);
            }
        }
        if (!apply(Argument(arguments, i, name, inlineValue)))
            throw unknownArgument(name);
    }
}

} // namespace CommandOptions
#include <QCoreApplication>
