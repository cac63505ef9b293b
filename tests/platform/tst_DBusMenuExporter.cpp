/*
 * Tests DBusMenuExporter, which presents a QMenu tree as D-Bus menu entries through the methods
 * GetGroupProperties, GetLayout, Event, EventGroup and AboutToShowGroup. Each action gets an
 * integer id that it keeps while it lives and that is never reused; rootId stands for the menu
 * itself. Changes to the menu are gathered and sent at the end of the event loop's turn, or at
 * once by flush(). Property changes and removals go out as ItemsPropertiesUpdated, and structural
 * changes as LayoutUpdated with a raised revision. Labels are converted from Qt's text, and
 * properties at their default values are left out.
 */
#include "platform/statusarea/DBusMenuExporter.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPixmap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// A 16 by 16 pixmap of one colour, so any pixel of the exported picture can be checked against it.
QIcon solidIcon(const QColor &colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// The label property of each direct child of a layout item, in order; a child without a label
// gives an empty string.
QStringList childLabels(const DBusMenuLayoutItem &item) {
    QStringList labels;
    for (const DBusMenuLayoutItem &child : item.children)
        labels.append(child.properties.value(QStringLiteral("label")).toString());
    return labels;
}

using Setup = std::function<QAction *(QMenu &)>;

} // namespace

// Registered so that a std::function can travel in a test data column.
Q_DECLARE_METATYPE(Setup)

// The exporter called as its adaptor calls it, without a bus; tst_StatusItem reads it over the bus.
class TestDBusMenuExporter : public QObject {
    Q_OBJECT

private:
    // Asks for a single id with no property names given, and the tests expect the entry's full set
    // back; an action the exporter does not know yields no item, and so an empty map.
    static QVariantMap propertiesOf(DBusMenuExporter &exporter, const QAction *action) {
        const DBusMenuItemList items = exporter.GetGroupProperties({exporter.idOfAction(action)}, {});
        return items.isEmpty() ? QVariantMap() : items.first().properties;
    }

private Q_SLOTS:
    // Any warning that has text fails the test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    // In the label an underscore marks an access key, so a literal underscore is doubled, while
    // Qt's && becomes one & and a mnemonic & is dropped.
    void labels_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::newRow("plain text") << "Quit"
                                    << "Quit";
        QTest::newRow("underscores doubled, not access keys") << "snake_case"
                                                              << "snake__case";
        QTest::newRow("a doubled underscore doubled again") << "a__b"
                                                            << "a____b";
        QTest::newRow("Qt's escaped ampersand") << "Fish && Chips"
                                                << "Fish & Chips";
        QTest::newRow("a lone ampersand stays") << "Fish & Chips"
                                                << "Fish & Chips";
        QTest::newRow("Qt mnemonic dropped") << "&Open Tindral"
                                             << "Open Tindral";
        QTest::newRow("ampersand at the end") << "Rock &"
                                              << "Rock &";
        QTest::newRow("shortcut after a tab left out") << "Copy\tCtrl+C"
                                                       << "Copy";
        QTest::newRow("leading space kept") << " Waxing Crescent. Day 5"
                                            << " Waxing Crescent. Day 5";
        QTest::newRow("empty") << ""
                               << "";
    }

    void labels() {
        QFETCH(QString, text);
        QFETCH(QString, label);
        QCOMPARE(DBusMenuExporter::labelFromText(text), label);
    }

    // Each row builds one entry in a fresh menu and gives its exact property map; properties at
    // their defaults, such as enabled and visible when true, are not sent.
    void entryProperties_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QVariantMap>("expected");
        QTest::newRow("plain entry: only its label")
            << Setup([](QMenu &m) { return m.addAction("Plain"); }) << QVariantMap{{"label", "Plain"}};
        QTest::newRow("disabled heading") << Setup([](QMenu &m) {
            QAction *a = m.addAction("Today:");
            a->setEnabled(false);
            return a;
        }) << QVariantMap{{"label", "Today:"}, {"enabled", false}};
        QTest::newRow("hidden entry") << Setup([](QMenu &m) {
            QAction *a = m.addAction("Hidden");
            a->setVisible(false);
            return a;
        }) << QVariantMap{{"label", "Hidden"}, {"visible", false}};
        // A separator carries only its type.
        QTest::newRow("separator: no label")
            << Setup([](QMenu &m) { return m.addSeparator(); }) << QVariantMap{{"type", "separator"}};
        QTest::newRow("check mark, off") << Setup([](QMenu &m) {
            QAction *a = m.addAction("Seconds");
            a->setCheckable(true);
            return a;
        }) << QVariantMap{{"label", "Seconds"}, {"toggle-type", "checkmark"}, {"toggle-state", 0}};
        // Membership in an action group turns the check mark into a radio.
        QTest::newRow("radio, on") << Setup([](QMenu &m) {
            auto *group = new QActionGroup(&m);
            QAction *a = m.addAction("IC");
            a->setCheckable(true);
            a->setChecked(true);
            group->addAction(a);
            return a;
        }) << QVariantMap{{"label", "IC"}, {"toggle-type", "radio"}, {"toggle-state", 1}};
        // The submenu's entry carries children-display; its children come through GetLayout.
        QTest::newRow("submenu") << Setup([](QMenu &m) {
            QMenu *sub = m.addMenu("Lunar Calendar");
            sub->addAction("Day 5");
            return sub->menuAction();
        }) << QVariantMap{{"label", "Lunar Calendar"}, {"children-display", "submenu"}};
    }

    void entryProperties() {
        QFETCH(Setup, setup);
        QFETCH(QVariantMap, expected);
        QMenu menu;
        QAction *action = setup(menu);
        DBusMenuExporter exporter;
        exporter.setMenu(&menu);
        const QVariantMap properties = propertiesOf(exporter, action);
        QCOMPARE(properties, expected);
        // Hosts check the types: toggle-state must be an int, enabled and visible booleans.
        for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
            if (it.key() == QLatin1String("toggle-state"))
                QCOMPARE(it->metaType(), QMetaType::fromType<int>());
            else if (it.key() == QLatin1String("enabled") || it.key() == QLatin1String("visible"))
                QCOMPARE(it->metaType(), QMetaType::fromType<bool>());
        }
    }

    // The icon is sent as PNG bytes at iconSize; clearing the icon is reported as a removed
    // property of that entry, not as an empty value.
    void pictureGoesAsPng() {
        QMenu menu;
        QAction *moon = menu.addAction("Full Moon");
        moon->setIcon(solidIcon(Qt::yellow));
        DBusMenuExporter exporter;
        exporter.setMenu(&menu);
        const QByteArray png = propertiesOf(exporter, moon).value("icon-data").toByteArray();
        QVERIFY(png.startsWith("\x89PNG"));
        const QImage image = QImage::fromData(png, "PNG");
        QCOMPARE(image.size(), QSize(DBusMenuExporter::iconSize, DBusMenuExporter::iconSize));
        // Pixel (3, 3) lies inside the filled square at any scaling to iconSize.
        QCOMPARE(image.pixel(3, 3), QColor(Qt::yellow).rgb());

        QSignalSpy updates(&exporter, &DBusMenuExporter::ItemsPropertiesUpdated);
        moon->setIcon(QIcon());
        // flush sends at once what would otherwise wait for the end of the turn.
        exporter.flush();
        QCOMPARE(updates.count(), 1);
        // Argument 1 of the signal holds the removed keys for each id, and argument 0 the updated
        // properties.
        const auto removed = updates.first().at(1).value<DBusMenuItemKeysList>();
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().id, exporter.idOfAction(moon));
        QCOMPARE(removed.first().properties, QStringList({"icon-data"}));
    }

    // Ids are given when the menu is set and belong to the action, not to its place in the menu.
    void idsAreStableAndNeverReused() {
        QMenu menu;
        QAction *first = menu.addAction("First");
        QAction *second = menu.addAction("Second");
        auto *third = new QAction("Third", &menu);
        menu.addAction(third);
        DBusMenuExporter exporter;
        exporter.setMenu(&menu);
        const QList<int> ids = {exporter.idOfAction(first), exporter.idOfAction(second),
                                exporter.idOfAction(third)};
        QCOMPARE(QSet<int>(ids.cbegin(), ids.cend()).size(), 3);
        QVERIFY(!ids.contains(DBusMenuExporter::rootId));

        // Out of the menu and back: the same id.
        menu.removeAction(second);
        // Flushing between the removal and the re-adding makes the exporter see the action gone,
        // so the id is kept across two batches, not only within one.
        exporter.flush();
        menu.addAction(second);
        exporter.flush();
        QCOMPARE(exporter.idOfAction(second), ids[1]);

        // Destroyed: its id is not given to anyone else.
        delete third;
        exporter.flush();
        // A destroyed action has no id, and idOfAction gives -1.
        QCOMPARE(exporter.idOfAction(third), -1);
        // Five newcomers, each flushed so that it gets its id, must all avoid the three old ids,
        // the dead one included.
        for (int i = 0; i < 5; ++i) {
            QAction *newcomer = menu.addAction(QStringLiteral("Newcomer %1").arg(i));
            exporter.flush();
            QVERIFY(!ids.contains(exporter.idOfAction(newcomer)));
        }
        DBusMenuLayoutItem layout;
        // Reads the layout from the root; after all the churn, the first entry keeps its first id.
        exporter.GetLayout(0, -1, {}, layout);
        QCOMPARE(childLabels(layout).first(), QStringLiteral("First"));
        QCOMPARE(layout.children.first().id, ids[0]);
    }

    // Changes made within one turn gather into a single ItemsPropertiesUpdated that lists each
    // changed entry once with all its changed properties; no layout signal comes, since nothing
    // moved.
    void changesWaitForTheEndOfTheTurn() {
        QMenu menu;
        QAction *a = menu.addAction("a");
        QAction *b = menu.addAction("b");
        DBusMenuExporter exporter;
        exporter.setMenu(&menu);
        // Flushed first so that the initial export is not counted by the spies.
        exporter.flush();
        QSignalSpy updates(&exporter, &DBusMenuExporter::ItemsPropertiesUpdated);
        QSignalSpy layouts(&exporter, &DBusMenuExporter::LayoutUpdated);
        a->setText("A");
        b->setText("B");
        b->setEnabled(false);
        QCOMPARE(updates.count(), 0);
        // wait runs the event loop, so the pending changes go out at the end of the turn.
        QVERIFY(updates.wait());
        QCOMPARE(updates.count(), 1);
        QCOMPARE(layouts.count(), 0);
        const auto updated = updates.first().at(0).value<DBusMenuItemList>();
        QCOMPARE(updated.size(), 2);
        // Only the properties that changed are sent, not the whole entry.
        QCOMPARE(updated.at(0).properties, QVariantMap({{"label", "A"}}));
        QCOMPARE(updated.at(1).properties, QVariantMap({{"label", "B"}, {"enabled", false}}));

        // Back to the default: the property is listed as removed.
        b->setEnabled(true);
        exporter.flush();
        QCOMPARE(updates.count(), 2);
        // The updated list is empty; the change is carried only in the removals.
        QVERIFY(updates.last().at(0).value<DBusMenuItemList>().isEmpty());
        const auto removed = updates.last().at(1).value<DBusMenuItemKeysList>();
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().properties, QStringList({"enabled"}));
    }

    // Each flush with a structural change emits one LayoutUpdated carrying the new revision, one
    // higher per flush, and the id of the entry whose children changed.
    void structureChangesRaiseTheRevision() {
        QMenu menu;
        menu.addAction("Loading...");
        DBusMenuExporter exporter;
        exporter.setMenu(&menu);
        exporter.flush();
        // Taken after the first flush, so the revisions below count from here.
        const uint start = exporter.revision();
        QSignalSpy layouts(&exporter, &DBusMenuExporter::LayoutUpdated);

        QMenu *lunar = menu.addMenu("Lunar Calendar");
        QAction *day = lunar->addAction("Day 5");
        exporter.flush();
        QCOMPARE(layouts.count(), 1);
        // A submenu and its entry added in one turn raise the revision by exactly one.
        QCOMPARE(layouts.last().at(0).toUInt(), start + 1);
        QCOMPARE(layouts.last().at(1).toInt(), DBusMenuExporter::rootId);
        // The entries of a new submenu get their ids in the same flush.
        QVERIFY(exporter.idOfAction(day) > 0);

        // A change inside the submenu names the submenu's entry as the parent.
        lunar->addAction("Day 6");
        exporter.flush();
        QCOMPARE(layouts.count(), 2);
        QCOMPARE(layouts.last().at(1).toInt(), exporter.idOfAction(lunar->menuAction()));

        // An entry given another submenu.
        QMenu zodiac;
        zodiac.addAction("Day 3 of the Heron");
        QAction *opener = menu.addAction("Zodiac Calendar");
        // Adding the opener is one structural change, and giving it a submenu is another.
        exporter.flush();
        QCOMPARE(layouts.count(), 3);
        opener->setMenu(&zodiac);
        exporter.flush();
        QCOMPARE(layouts.count(), 4);
        DBusMenuLayoutItem layout;
        // GetLayout from an entry's id gives that entry together with its submenu's children.
        exporter.GetLayout(exporter.idOfAction(opener), -1, {}, layout);
        QCOMPARE(childLabels(layout), QStringList({"Day 3 of the Heron"}));
        QCOMPARE(layout.properties.value("children-display").toString(), QStringLiteral("submenu"));
        // Detached without a flush, so this change and the deletion below go out together in one
        // update, as the count of five shows.
        opener->setMenu(nullptr);

        // A submenu destroyed on its own takes its entries with it.
        delete lunar;
        exporter.flush();
        QCOMPARE(layouts.count(), 5);
        // Five structural flushes since the start, so the revision stands at start + 5, and
        // GetLayout returns that same revision.
        QCOMPARE(layouts.last().at(0).toUInt(), start + 5);
        QCOMPARE(exporter.GetLayout(0, -1, {}, layout), start + 5);
        QCOMPARE(childLabels(layout), QStringList({"Loading...", "Zodiac Calendar"}));

        // Nothing changed, nothing sent.
        exporter.flush();
        QCOMPARE(layouts.count(), 5);
    }

    // A submenu that lists its parent menu's own action is followed one level down and then given
    // no children, so GetLayout ends instead of recursing without end.
    void menuThatContainsItselfIsCutOff() {
        QMenu menu;
        menu.addAction("Entry");
        QMenu *sub = menu.addMenu("Sub");
        sub->addAction("Inner");
        // The submenu lists its parent: followed once, then cut off.
        sub->addAction(menu.menuAction());
        // Gives the parent's action a label so it can be found in the layout.
        menu.menuAction()->setText("Loop");
        DBusMenuExporter exporter;
        exporter.setMenu(&menu);
        DBusMenuLayoutItem layout;
        exporter.GetLayout(0, -1, {}, layout);
        QCOMPARE(childLabels(layout), QStringList({"Entry", "Sub"}));
        const DBusMenuLayoutItem &inner = layout.children.at(1);
        QCOMPARE(childLabels(inner), QStringList({"Inner", "Loop"}));
        // The repeated parent entry is present but empty.
        QVERIFY(inner.children.at(1).children.isEmpty());
    }

    // Setting a new menu replaces the whole tree with one LayoutUpdated and stops following the
    // old menu, and nullptr leaves an empty root.
    void replacingTheMenu() {
        QMenu first;
        first.addAction("One");
        QMenu second;
        second.addAction("Two");
        second.addAction("Three");
        DBusMenuExporter exporter;
        exporter.setMenu(&first);
        exporter.flush();
        QSignalSpy layouts(&exporter, &DBusMenuExporter::LayoutUpdated);
        exporter.setMenu(&second);
        exporter.flush();
        QCOMPARE(layouts.count(), 1);
        DBusMenuLayoutItem layout;
        exporter.GetLayout(0, -1, {}, layout);
        QCOMPARE(childLabels(layout), QStringList({"Two", "Three"}));
        // The root's own properties hold only children-display.
        QCOMPARE(layout.properties, QVariantMap({{"children-display", "submenu"}}));

        // The old menu is not followed any more.
        QSignalSpy updates(&exporter, &DBusMenuExporter::ItemsPropertiesUpdated);
        first.actions().first()->setText("Changed");
        exporter.flush();
        QCOMPARE(updates.count(), 0);

        exporter.setMenu(nullptr);
        exporter.GetLayout(0, -1, {}, layout);
        QVERIFY(layout.children.isEmpty());
    }

    // A clicked event triggers the action later, not inside the Event call, and the new check
    // state then goes out as a toggle-state update.
    void clickedTogglesACheckMark() {
        QMenu menu;
        QAction *seconds = menu.addAction("Show seconds");
        seconds->setCheckable(true);
        DBusMenuExporter exporter;
        exporter.setMenu(&menu);
        QSignalSpy updates(&exporter, &DBusMenuExporter::ItemsPropertiesUpdated);
        exporter.Event(exporter.idOfAction(seconds), "clicked", QDBusVariant(QVariant(0)), 0);
        // Still unchecked right after Event, because the trigger waits for the event loop.
        QVERIFY(!seconds->isChecked());
        QTRY_VERIFY(seconds->isChecked());
        QTRY_COMPARE(updates.count(), 1);
        QCOMPARE(updates.first().at(0).value<DBusMenuItemList>().first().properties,
                 QVariantMap({{"toggle-state", 1}}));
    }

    // Group calls handle the ids they know and list the unknown ones as errors instead of failing
    // the whole call.
    void groupsReportUnknownIds() {
        QMenu menu;
        QMenu *sub = menu.addMenu("Zodiac Calendar");
        QAction *day = sub->addAction("Day 3");
        DBusMenuExporter exporter;
        exporter.setMenu(&menu);
        // The submenu's aboutToShow changes a label, which shows that AboutToShowGroup emits
        // aboutToShow for the submenu.
        connect(sub, &QMenu::aboutToShow, this, [day] { day->setText("Day 3 of the Heron"); });
        exporter.flush();
        QList<int> idErrors;
        const QList<int> updatesNeeded =
            exporter.AboutToShowGroup({0, exporter.idOfAction(sub->menuAction()), 77}, idErrors);
        // The submenu's entry is reported as needing an update after its aboutToShow changed an
        // entry, and the root is not.
        QCOMPARE(updatesNeeded, QList<int>({exporter.idOfAction(sub->menuAction())}));
        QCOMPARE(idErrors, QList<int>({77}));
        // The new label is already in the properties, without a flush.
        QCOMPARE(propertiesOf(exporter, day).value("label").toString(), QStringLiteral("Day 3 of the Heron"));

        const QList<int> eventErrors = exporter.EventGroup(
            {DBusMenuEvent{exporter.idOfAction(day), "hovered", QDBusVariant(QVariant(0)), 0},
             DBusMenuEvent{78, "clicked", QDBusVariant(QVariant(0)), 0}});
        // The event for the known id goes through, and only the unknown 78 is returned as an
        // error.
        QCOMPARE(eventErrors, QList<int>({78}));
    }
};

QTEST_MAIN(TestDBusMenuExporter)
#include "tst_DBusMenuExporter.moc"
