/*
 * Implements post and listen for the session-bus notifications. For post, postArguments turns the
 * words into a name and a user info map. refusal then checks both against TNDNotifications unless
 * --any is given, and runPost posts on the default DistributedNotificationCenter and waits until
 * the bus has the notification. For listen, listenArguments checks the names, and runListen adds
 * an observer for each name, or a single one with an empty name when none are given. It prints
 * each arrival as a JSON line and runs the event loop until a signal or the bus's end stops it,
 * then removes the observers. Both make a QCoreApplication through applicationIfNone and hold it
 * until they return.
 */
#include "tools/notificationCommands.h"

#include "core/TNDNotifications.h"
#include "platform/bus/DistributedNotificationCenter.h"
#include "platform/desktop/TerminationSignals.h"
#include "platform/time/Clock.h"
#include "tools/commandLine.h"
#include "tools/commandMessages.h"
#include "tools/commandRunner.h"
#include "tools/commandValues.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// The texts for a person, translated in this file's context.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(notificationCommands)
};

using CommandOptions::UsageError;

const QString kPost = QStringLiteral("post");
const QString kListen = QStringLiteral("listen");

// The {usage} and {names} placeholders are filled in by postCommandHelp after translation.
// QT_TRANSLATE_NOOP only marks the text, so Texts::tr must look it up at run time.
const char kPostHelp[] = QT_TRANSLATE_NOOP("notificationCommands", R"(Usage: {usage}

Posts the notification NAME on the session bus, as Tindral and its companion post them to each other, to
every program of this user that listens for it.

  KEY=VALUE             VALUE typed by its look: a whole number, a decimal number, true or false, or a string
  KEY:=JSON             a JSON value; data is written {"$base64": "..."}
  :=JSON-OBJECT         a whole dictionary as the user info (TNDAddTimer's is the timer record itself)
  --any                 sends NAME and its user info as they are, whatever the programs would make of them
  --help                this text

NAME is one of:
  {names}
A name outside these is refused with exit status 2, and so is a user info that the programs hearing NAME
would not take as it is (a key missing, a value of the wrong type or out of its range), with one line that
says why; nothing is sent then.
)");

const char kListenHelp[] = QT_TRANSLATE_NOOP("notificationCommands", R"(Usage: {usage}

Prints every notification that arrives on the session bus, or only those of the NAMEs given, one JSON line
each: {"name": ..., "time": the OOC seconds at which it arrived, "userInfo": {...}}, data as base64 strings.
Once it hears every notification posted it says so on standard error.

It goes on until SIGINT (Ctrl-C) or SIGTERM ends it with status 0, saying nothing more; when the session
bus goes away it says so and ends with status 1.

  --help                this text
)");

QString unknownOption(const QString &option) {
    return Texts::tr("unknown option %1 (see --help)").arg(CommandValues::quoted(option));
}

// These names serve both the help text and the closest-name suggestion in refusal.
QStringList notificationNames() {
    QStringList names;
    for (const char *name : TNDNotifications::names())
        names << QString::fromLatin1(name);
    return names;
}

// Flushing after every write lets a script reading listen's output through a pipe see each line as
// it arrives, not when the buffer fills.
void print(const QString &text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// name stays null until the first word that is not an option. userInfo is filled in argument
// order, and QVariantMap::insert replaces any earlier value for the same key.
struct PostArguments {
    QString name;
    QVariantMap userInfo;
    bool any = false;
    bool help = false;
};

// Throws UsageError for arguments post cannot use.
PostArguments postArguments(const QStringList &arguments) {
    PostArguments post;
    for (const QString &argument : arguments) {
        // An option has no '=', so that it can never be taken for a KEY=VALUE.
        if (argument.startsWith(u'-') && !argument.contains(u'=')) {
            // --help only sets a flag, so the remaining arguments are still parsed and can still
            // throw.
            if (CommandMessages::isHelp(argument))
                post.help = true;
            else if (argument == QLatin1String("--any"))
                post.any = true;
            else
                throw UsageError{unknownOption(argument)};
            continue;
        }
        if (post.name.isNull()) {
            // A KEY=VALUE before any name is refused, so a forgotten name is never posted under a
            // key's text.
            if (argument.contains(u'='))
                throw UsageError{
                    Texts::tr("the first argument is the notification's name, not %1").arg(argument)};
            post.name = argument;
            continue;
        }
        // The split is made at the first '='. "a:=[1]" gives equals 2, ':' before it, so key "a"
        // and JSON "[1]". ":={...}" gives an empty key, meaning the whole user info. "a=b=c" gives
        // key "a" and value "b=c".
        const qsizetype equals = argument.indexOf(u'=');
        if (equals < 0)
            throw UsageError{Texts::tr("%1 is neither KEY=VALUE nor KEY:=JSON").arg(argument)};
        // The equals > 0 test keeps argument[equals - 1] in range when the word starts with '='.
        // "=1" therefore stays a plain pair with an empty key and is refused.
        const bool isJson = equals > 0 && argument[equals - 1] == u':';
        const QString key = argument.left(isJson ? equals - 1 : equals);
        const QString text = argument.mid(equals + 1);
        if (!isJson) {
            if (key.isEmpty())
                throw UsageError{Texts::tr("%1 has no key before the '='").arg(argument)};
            post.userInfo.insert(key, CommandValues::scalarValue(text));
            continue;
        }
        QString problem;
        const std::optional<QVariant> value = CommandValues::jsonValue(text, &problem);
        if (!value) {
            throw UsageError{key.isEmpty()
                                 ? Texts::tr("the user info is not JSON: %1").arg(problem)
                                 : Texts::tr("the value of \"%1\" is not JSON: %2").arg(key, problem)};
        }
        if (!key.isEmpty()) {
            post.userInfo.insert(key, *value);
            continue;
        }
        // Each key of the whole object is inserted one by one, so it replaces earlier arguments'
        // keys, and later arguments can still replace it.
        if (value->typeId() != QMetaType::QVariantMap)
            throw UsageError{Texts::tr("the user info after := is not a JSON object")};
        const QVariantMap whole = value->toMap();
        for (auto it = whole.cbegin(); it != whole.cend(); ++it)
            post.userInfo.insert(it.key(), it.value());
    }
    // A lone --help needs no name.
    if (post.name.isNull() && !post.help)
        throw UsageError{Texts::tr("the notification's name is missing")};
    return post;
}

// Why the programs would not take the notification as it is, or nothing.
QString refusal(const PostArguments &post) {
    // An unknown name is reported before the user info is checked, with a suggestion when a known
    // name is close. An empty result means the notification may be sent.
    if (!TNDNotifications::isKnown(post.name)) {
        const QString closest = CommandMessages::closest(post.name, notificationNames());
        return QStringLiteral("\"%1\" is not a notification of Tindral (%2); --any sends it all the same")
            .arg(CommandValues::quoted(post.name),
                 closest.isEmpty() ? Texts::tr("see --help") : Texts::tr("did you mean %1?").arg(closest));
    }
    const QString problem = TNDNotifications::problem(post.name, post.userInfo);
    if (problem.isEmpty())
        return {};
    return Texts::tr("%1 not sent: %2; --any sends it all the same").arg(post.name, problem);
}

int runPost(const PostArguments &post, CommandLine::Call &) {
    if (!post.any) {
        if (const QString refused = refusal(post); !refused.isEmpty())
            throw UsageError{refused};
    }
    // The application object lives until runPost returns, across both the post and the wait.
    const auto application = CommandLine::applicationIfNone();
    DistributedNotificationCenter &center = DistributedNotificationCenter::defaultCenter();
    // A failed post returns 1 at once, with no wait for the bus.
    if (!center.post(post.name, post.userInfo))
        return 1;
    // The program may end as soon as the bus has the notification; not before, or it could be lost.
    return center.waitForBus() ? 0 : 1;
}

struct ListenArguments {
    bool help = false;
    QStringList names;
};

ListenArguments listenArguments(const QStringList &arguments) {
    // --help anywhere wins, even over a name that would be refused below.
    if (std::any_of(arguments.cbegin(), arguments.cend(), CommandMessages::isHelp))
        return {true, {}};
    for (const QString &name : arguments) {
        if (name.startsWith(u'-'))
            throw UsageError{unknownOption(name)};
        if (name.isEmpty())
            throw UsageError{Texts::tr("a notification's name is empty")};
    }
    return {false, arguments};
}

// "time" is the clock at the moment of printing, so it marks arrival rather than the sender's
// moment.
void printNotification(const Notification &notification) {
    print(QString::fromUtf8(
              CommandValues::json(QVariantMap{{QStringLiteral("name"), notification.name},
                                              {QStringLiteral("time"), Clock::now()},
                                              {QStringLiteral("userInfo"), notification.userInfo}})) +
          u'\n');
}

int runListen(const ListenArguments &listen, CommandLine::Call &) {
    const QStringList &arguments = listen.names;
    const auto application = CommandLine::applicationIfNone();
    DistributedNotificationCenter &center = DistributedNotificationCenter::defaultCenter();
    // Without a bus it fails with status 1 before any observer is added.
    if (!center.isConnected()) {
        CommandMessages::say(kListen, Texts::tr("there is no D-Bus session bus to listen to"));
        return 1;
    }
    QList<int> observers;
    // With no names given, a single observer with an empty name is added for every notification.
    if (arguments.isEmpty())
        observers << center.addObserver(QString(), printNotification);
    for (const QString &name : arguments)
        observers << center.addObserver(name, printNotification);
    TerminationSignals::quitOnTermination();
    // The "listening" line is said only after this wait succeeds, so a script that waits for it
    // knows the observers are in place.
    if (!center.waitForBus()) {
        CommandMessages::say(kListen, Texts::tr("the D-Bus session bus does not answer"));
        return 1;
    }
    // The bus's end reaches the centre through the event loop, so one that comes before exec() is heard in
    // it.
    bool busGone = false;
    // The lambda captures a local by reference. The connection is therefore cut right after exec()
    // returns, before busGone goes out of scope.
    const QMetaObject::Connection goneWatch = QObject::connect(
        &center, &DistributedNotificationCenter::disconnected, QCoreApplication::instance(), [&busGone] {
            busGone = true;
            QCoreApplication::quit();
        });
    // In English whatever the language: a script waits for this line before it posts.
    CommandMessages::say(kListen, QStringLiteral("listening for %1")
                                      .arg(arguments.isEmpty() ? QStringLiteral("every notification")
                                                               : arguments.join(QStringLiteral(", "))));
    // exec() returns either when a termination signal quits the loop, leaving busGone false and
    // status 0, or when the bus's end sets busGone.
    QCoreApplication::exec();
    QObject::disconnect(goneWatch);
    for (const int observer : observers)
        center.removeObserver(observer);
    if (busGone) {
        CommandMessages::say(kListen,
                             Texts::tr("the D-Bus session bus went away; nothing more can be heard"));
        return 1;
    }
    return 0;
}

} // namespace

// The help names come from notificationNames(), so the list always matches the names that refusal
// accepts.
QString postCommandHelp() {
    return Texts::tr(kPostHelp)
        .replace(QStringLiteral("{usage}"), QString::fromLatin1(kPostUsage))
        .replace(QStringLiteral("{names}"), CommandMessages::wrappedList(notificationNames(), 2));
}

QString listenCommandHelp() {
    return Texts::tr(kListenHelp).replace(QStringLiteral("{usage}"), QString::fromLatin1(kListenUsage));
}

// The runner passes the arguments through postArguments and then runPost.
int runPostCommand(const CommandLine::Command &command, const QStringList &arguments,
                   CommandLine::Call &call) {
    return CommandLine::runner<PostArguments, postArguments, runPost>(command, arguments, call);
}

// The runner passes the arguments through listenArguments and then runListen.
int runListenCommand(const CommandLine::Command &command, const QStringList &arguments,
                     CommandLine::Call &call) {
    return CommandLine::runner<ListenArguments, listenArguments, runListen>(command, arguments, call);
}
