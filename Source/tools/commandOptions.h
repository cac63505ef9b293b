#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>

// Reading a command's arguments through its table of options. Each row names an option and says what it
// does to the command's own options; a row asks for the option's value itself, so that it can first refuse
// an option that does not apply.
namespace CommandOptions {

// Arguments a command cannot use; the message is one line naming the problem (exit status 2).
struct UsageError {
    QString message;
};

// One argument as the reader meets it: `name` is the option's name without an inline "=value" (only
// "--name=value" is split), or the plain argument; `at` its place among the arguments.
class Argument {
public:
    Argument(const QStringList &arguments, qsizetype &at, QString name, std::optional<QString> inlineValue);

    const QString name;
    const qsizetype at;

    // The option's value: after '=', or the next argument. Throws UsageError when there is none.
    QString value() const;
    // Throws UsageError when a value was given after '='.
    void noValue() const;

private:
    const QStringList &m_arguments;
    qsizetype &m_next;
    std::optional<QString> m_inlineValue;
};

// A row of a command's option table.
template <typename Options> struct Option {
    const char *name;
    void (*apply)(Options &options, const Argument &argument);
};

// --help and -h, which every command answers with its own help, as rows for options with `bool help`.
template <typename Options> void askHelp(Options &options, const Argument &argument) {
    argument.noValue();
    options.help = true;
}
template <typename Options>
inline constexpr Option<Options> kHelpRows[] = {{"--help", askHelp<Options>}, {"-h", askHelp<Options>}};

// What the reader does with an argument no row names: the command's own rule (a word in its place, a
// message of its own), returning false for one it does not take either.
template <typename Options> using Other = std::function<bool(Options &options, const Argument &argument)>;

// "unknown option '--x' (see --help)" for an argument that begins with '-', "unexpected argument 'x' (see
// --help)" for any other.
UsageError unknownArgument(const QString &name);

// Gives `field` its value; an option given twice is refused. `name` is the option's.
template <typename T> void setOnce(std::optional<T> &field, const QString &name, T value) {
    if (field)
        throw UsageError{QCoreApplication::translate("commandOptions", "%1 is given twice").arg(name)};
    field = std::move(value);
}

// Reads `arguments` into `options` through `tables`, each argument by the first row that names it, else by
// `other`, else refused as unknown. Throws UsageError.
template <typename Options>
void read(const QStringList &arguments, std::initializer_list<std::span<const Option<Options>>> tables,
          Options &options, const Other<Options> &other = {});

// The reader without the tables' types: `apply` returns false for an argument it does not take.
void readEach(const QStringList &arguments, const std::function<bool(const Argument &)> &apply);

template <typename Options>
void read(const QStringList &arguments, std::initializer_list<std::span<const Option<Options>>> tables,
          Options &options, const Other<Options> &other) {
    readEach(arguments, [&](const Argument &argument) {
        for (const std::span<const Option<Options>> &table : tables) {
            for (const Option<Options> &row : table) {
                if (argument.name == QLatin1String(row.name)) {
                    row.apply(options, argument);
                    return true;
                }
            }
        }
        return other && other(options, argument);
    });
}

} // namespace CommandOptions
