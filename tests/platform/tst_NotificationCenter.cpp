/*
 * Tests a center that hands each posted notification, before post returns, to the observers added
 * under its name and to those added under an empty name, in the order they were added. An observer
 * is a callback that receives a Notification carrying the name, the sender object and a userInfo
 * map. addObserver returns an int token that removeObserver takes; a context object, when given,
 * ends its observer once it is destroyed. The cases also check that observers may add, remove and
 * post while they are being called.
 */
#include "platform/bus/NotificationCenter.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

class TestNotificationCenter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Any Qt warning, whatever its text, fails the case, so every step here, the doubled removal
    // included, must pass without a warning.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void observersAreCalledDuringThePostWithTheSender() {
        NotificationCenter center;
        QObject timer;
        QStringList calls;
        center.addObserver(QStringLiteral("doneTimer"), [&](const Notification &n) {
            QCOMPARE(n.object, &timer);
            calls << n.name;
        });
        center.addObserver(QStringLiteral("TNDUpdateTimerInterval"), [&](const Notification &n) {
            calls << n.name + QStringLiteral(" ") +
                         n.userInfo.value(QStringLiteral("updateInterval")).toString();
        });
        center.post(QStringLiteral("doneTimer"), &timer);
        // The check comes straight after post, so the observer must have run during the post and
        // not on a later turn of an event loop.
        QCOMPARE(calls, QStringList{QStringLiteral("doneTimer")});
        // userInfo maps names to QVariants; the qint64 15 comes back through toString() as "15",
        // giving "TNDUpdateTimerInterval 15".
        center.post(QStringLiteral("TNDUpdateTimerInterval"), nullptr,
                    {{QStringLiteral("updateInterval"), qint64(15)}});
        QCOMPARE(calls,
                 (QStringList{QStringLiteral("doneTimer"), QStringLiteral("TNDUpdateTimerInterval 15")}));
        // A name that no observer was added under is posted without effect, so calls stays at two.
        center.post(QStringLiteral("nobodyListens"));
        QCOMPARE(calls.size(), 2);
    }

    void emptyNameObservesEveryName() {
        NotificationCenter center;
        QStringList heard;
        // A null QString as the name makes the observer hear every post, "a" and "b" alike.
        center.addObserver(QString(), [&](const Notification &n) { heard << n.name; });
        center.post(QStringLiteral("a"));
        center.post(QStringLiteral("b"));
        QCOMPARE(heard, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    }

    void observersRunInTheOrderTheyCame() {
        NotificationCenter center;
        QString order;
        // Each lambda holds its own copy of c, so the order string shows which registration ran
        // when: "123" means the order of adding.
        for (const char c : {'1', '2', '3'})
            center.addObserver(QStringLiteral("x"),
                               [&order, c](const Notification &) { order += QLatin1Char(c); });
        center.post(QStringLiteral("x"));
        QCOMPARE(order, QStringLiteral("123"));
    }

    void removedObserverIsNotCalled() {
        NotificationCenter center;
        int calls = 0;
        const int token = center.addObserver(QStringLiteral("x"), [&](const Notification &) { ++calls; });
        center.removeObserver(token);
        // Removing a token that is already gone must do nothing, and because of init's
        // failOnWarning it must not warn either.
        center.removeObserver(token); // a second removal is harmless
        center.post(QStringLiteral("x"));
        QCOMPARE(calls, 0);
    }

    void observerGoesWithItsContext() {
        NotificationCenter center;
        int calls = 0;
        auto context = std::make_unique<QObject>();
        center.addObserver(
            QStringLiteral("x"), [&](const Notification &) { ++calls; }, context.get());
        center.post(QStringLiteral("x"));
        // Deleting the context drops its observer, so only the first of the two posts is counted.
        context.reset();
        center.post(QStringLiteral("x"));
        QCOMPARE(calls, 1);
    }

    void observersMayChangeTheListWhileCalled() {
        NotificationCenter center;
        QStringList calls;
        int second = 0;
        int self = 0;
        // self and second are captured by reference, so the first observer reads the tokens as
        // they stand at the post; second is still 0 here and only gets its token on the next
        // statement.
        self = center.addObserver(QStringLiteral("x"), [&](const Notification &) {
            calls << QStringLiteral("first removes itself and the second, adds a third");
            center.removeObserver(self);
            center.removeObserver(second);
            center.addObserver(QStringLiteral("x"),
                               [&](const Notification &) { calls << QStringLiteral("third"); });
        });
        second = center.addObserver(QStringLiteral("x"),
                                    [&](const Notification &) { calls << QStringLiteral("second"); });
        // Only the first observer runs in this post: the second, removed during the call, is
        // skipped, and the third, added during it, waits for the next post. In the next post only
        // the third remains.
        center.post(QStringLiteral("x"));
        QCOMPARE(calls, QStringList{QStringLiteral("first removes itself and the second, adds a third")});
        center.post(QStringLiteral("x"));
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls.last(), QStringLiteral("third"));
    }

    void postFromAnObserverIsDeliveredAtOnce() {
        NotificationCenter center;
        QStringList calls;
        center.addObserver(QStringLiteral("doneTimer"), [&](const Notification &) {
            calls << QStringLiteral("doneTimer");
            // A post from inside an observer runs its own observers before it returns, which puts
            // "TNDDoneTimer" between "doneTimer" and "after".
            center.post(QStringLiteral("TNDDoneTimer"));
            calls << QStringLiteral("after");
        });
        center.addObserver(QStringLiteral("TNDDoneTimer"),
                           [&](const Notification &) { calls << QStringLiteral("TNDDoneTimer"); });
        center.post(QStringLiteral("doneTimer"));
        QCOMPARE(calls, (QStringList{QStringLiteral("doneTimer"), QStringLiteral("TNDDoneTimer"),
                                     QStringLiteral("after")}));
    }

    void defaultCenterIsOneCenter() {
        QCOMPARE(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
    }
};

QTEST_GUILESS_MAIN(TestNotificationCenter)
#include "tst_NotificationCenter.moc"
