/*
 * Drives StatusItem against a TestPanelHost that acts as a panel on the session bus, and checks
 * what reaches the host: registration, item properties, label, icon and an exported menu. Each
 * test gets a fresh host, companion menu and item from init(), and cleanup() destroys them in the
 * reverse order. When the host runs a watcher, the item registers as a status notifier. With no
 * watcher, a refusing watcher or no bus, it falls back to a QSystemTrayIcon, and it moves back
 * once a watcher appears. Changes are batched to the end of an event-loop turn, so tests call
 * settle() before counting signals. Any warning fails a test unless it is announced with
 * ignoreMessage.
 */
#include "TestPanelHost.h"
#include "platform/statusarea/DBusMenuExporter.h"
#include "platform/statusarea/StatusItem.h"
#include "platform/statusarea/StatusNotifierItem.h"

#include <QAction>
#include <QDBusArgument>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include <memory>

namespace {

// Only the start of the tray fallback warning; tests escape it and anchor it with ^, so any detail
// after it still matches.
const QString noStatusAreaWarning = QStringLiteral("StatusItem: this desktop has no status area");

// A one-colour square; tests read a pixel back to tell which icon arrived, e.g. red at (8, 8) of
// the 16×16 deep entry.
QIcon solidIcon(const QColor &colour, int size = 16) {
    QPixmap pixmap(size, size);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// The shape of the companion's menu, three levels deep: headings that cannot be chosen, separators,
// pictures, and texts with characters that mean something to menus.
struct CompanionMenu {
    // The submenus are members rather than heap children, so the struct owns them; addMenu only
    // links them in.
    QMenu menu;
    QMenu dawnDusk{QStringLiteral("Dawn/Dusk")};
    QMenu more{QStringLiteral("More")};
    QMenu lunar{QStringLiteral("Lunar Calendar")};
    // Raw pointers to actions the menus own; they stay valid as long as the struct, and tests use
    // them for ids, texts and triggered spies.
    QAction *longTime = nullptr;
    QAction *today = nullptr;
    QAction *sunrise = nullptr;
    QAction *tomorrow = nullptr;
    QAction *deep = nullptr;
    QAction *snake = nullptr;
    QAction *fish = nullptr;
    QAction *quit = nullptr;

    // Builds root, then Dawn/Dusk, then More, so Deep entry sits three levels down, under
    // Dawn/Dusk in the root.
    CompanionMenu() {
        longTime = menu.addAction(QStringLiteral("Loading..."));
        menu.addSeparator();
        menu.addMenu(&dawnDusk);
        today = dawnDusk.addAction(QStringLiteral("Today:"));
        // A disabled entry is a heading; the host must read enabled false for it.
        today->setEnabled(false);
        sunrise = dawnDusk.addAction(QStringLiteral("Loading..."));
        dawnDusk.addSeparator();
        tomorrow = dawnDusk.addAction(QStringLiteral("Tomorrow:"));
        tomorrow->setEnabled(false);
        dawnDusk.addMenu(&more);
        deep = more.addAction(QStringLiteral("Deep entry"));
        deep->setIcon(solidIcon(Qt::red));
        menu.addSeparator();
        menu.addMenu(&lunar);
        // The underscores must reach the host doubled.
        snake = lunar.addAction(QStringLiteral("snake_case_text"));
        snake->setIcon(solidIcon(Qt::blue));
        // && is Qt's escape for one literal ampersand; the host must see "Fish & Chips".
        fish = lunar.addAction(QStringLiteral("Fish && Chips"));
        menu.addSeparator();
        quit = menu.addAction(QStringLiteral("Quit"));
    }
};

// Depth-first: the entry's own id, then each child's in order, so the root's 0 comes first.
void collectIds(const TestPanelHost::MenuEntry &entry, QList<int> &ids) {
    ids.append(entry.id);
    for (const TestPanelHost::MenuEntry &child : entry.children)
        collectIds(child, ids);
}

} // namespace

class TestStatusItem : public QObject {
    Q_OBJECT

private:
    // Rebuilt for every test by init() and released by cleanup().
    std::unique_ptr<TestPanelHost> m_host;
    std::unique_ptr<CompanionMenu> m_menu;
    std::unique_ptr<StatusItem> m_item;

    // Shows the item with the companion's menu to a running watcher and waits for it to register.
    bool showToHost(const QString &title = QStringLiteral("12:34:56")) {
        // Without a running watcher, show() would go to the tray, so the watcher is started first.
        if (!m_host->startWatcher())
            return false;
        m_item->setTitle(title);
        m_item->setMenu(&m_menu->menu);
        m_item->show();
        // Both must hold: the item chose the notifier backend, and the host has seen one
        // registration.
        return m_item->backend() == StatusItem::Backend::StatusNotifier && m_host->waitForItems(1);
    }

    // Lets the item send what it holds for the end of the turn, then makes sure it has all arrived.
    bool settle() {
        // Item properties first, then the menu; after both, nothing queued for the end of the turn
        // is left.
        m_item->notifierItem()->flush();
        m_item->menuExporter()->flush();
        return m_host->sync();
    }

    // Tests compare ids the exporter gave with those the host reads, rather than assuming numbers.
    int idOf(const QAction *action) const { return m_item->menuExporter()->idOfAction(action); }

private Q_SLOTS:
    void init() {
        // Tests that expect the tray warning announce it with ignoreMessage before it can happen.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_host = std::make_unique<TestPanelHost>();
        QVERIFY2(m_host->isConnected(), qPrintable(m_host->lastError()));
        m_menu = std::make_unique<CompanionMenu>();
        // A desktop that shows labels, whatever desktop runs the tests.
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        // Made after the desktop variable is set, because the item decides titleInIcon from it
        // when built.
        m_item = std::make_unique<StatusItem>();
    }

    void cleanup() {
        // Item first, while the menu it was given and the host it talks to still exist; the host
        // last.
        m_item.reset();
        m_menu.reset();
        m_host.reset();
    }

    void itemRegistersWithWhatPanelsNeed() {
        QVERIFY2(showToHost(), qPrintable(m_host->lastError()));
        QCOMPARE(m_host->registeredItems().size(), 1);
        // The registered entry ends in the item's object path.
        QVERIFY(m_host->registeredItems().first().endsWith(QLatin1String("/StatusNotifierItem")));

        const auto properties = m_host->itemProperties();
        QVERIFY2(properties, qPrintable(m_host->lastError()));
        QCOMPARE(properties->value("Id").toString(), QCoreApplication::applicationName());
        QCOMPARE(properties->value("Category").toString(), QStringLiteral("ApplicationStatus"));
        QCOMPARE(properties->value("Status").toString(), QStringLiteral("Active"));
        // Menu names the object path of the exported menu, which hosts read for the menu.
        QCOMPARE(properties->value("Menu").value<QDBusObjectPath>().path(), QStringLiteral("/MenuBar"));
        QCOMPARE(properties->value("ItemIsMenu").toBool(), true);
        QCOMPARE(properties->value("XAyatanaLabel").toString(), QStringLiteral("12:34:56"));
        // Checked by type alone: the ordering index must travel as an unsigned int, WindowId as a
        // signed int.
        QCOMPARE(properties->value("XAyatanaOrderingIndex").metaType(), QMetaType::fromType<uint>());
        QCOMPARE(properties->value("WindowId").metaType(), QMetaType::fromType<int>());

        // Hosts that look icons up by name find a picture file in the folder the item names.
        const QString iconName = properties->value("IconName").toString();
        QVERIFY(!iconName.isEmpty());
        // Theme path, slash, name and .png: the file a host that looks icons up by name would
        // open.
        const QString iconFile = properties->value("IconThemePath").toString() + '/' + iconName + ".png";
        QVERIFY2(!QImage(iconFile).isNull(), qPrintable(iconFile));
        const auto pictures = properties->value("IconPixmap").value<QList<TestPanelHost::Picture>>();
        QVERIFY(!pictures.isEmpty());
        // Four bytes a pixel, so a 32×32 picture must carry 4096 bytes.
        for (const TestPanelHost::Picture &picture : pictures)
            QCOMPARE(picture.argb.size(), picture.width * picture.height * 4);

        const auto toolTip = m_host->toolTip();
        QVERIFY2(toolTip, qPrintable(m_host->lastError()));
        QCOMPARE(toolTip->title, QStringLiteral("12:34:56"));
    }

    void iconPixmapIsArgbInNetworkOrder() {
        QVERIFY(showToHost());
        m_item->setIcon(solidIcon(QColor(0x11, 0x22, 0x33), 32));
        // A new icon is announced by a NewIcon signal; the host then reads IconPixmap again.
        QVERIFY(m_host->waitForSignals("NewIcon"));
        const auto pictures = m_host->iconPixmap();
        QVERIFY2(pictures, qPrintable(m_host->lastError()));
        // Several sizes may be sent; the one built at 32 is picked by its width.
        const auto sized = std::find_if(pictures->cbegin(), pictures->cend(),
                                        [](const TestPanelHost::Picture &p) { return p.width == 32; });
        QVERIFY(sized != pictures->cend());
        QCOMPARE(sized->height, 32);
        // Opaque 0x112233 must arrive as bytes ff 11 22 33: alpha first, most significant byte
        // first, whatever the machine's byte order.
        QCOMPARE(sized->argb.left(4), QByteArray("\xff\x11\x22\x33"));
    }

    void labelFollowsTheTitle_data() {
        // Titles with a colon, letters, a comma and spaces check that only digits are changed in
        // the guide.
        QTest::addColumn<QString>("title");
        QTest::newRow("seconds") << QStringLiteral("12:34:57");
        QTest::newRow("twelve-hour clock") << QStringLiteral("9:05 PM");
        QTest::newRow("weekday and time") << QStringLiteral("Day 3, 14:00");
    }

    void labelFollowsTheTitle() {
        QFETCH(QString, title);
        QVERIFY(showToHost(QStringLiteral("12:34:56")));
        m_item->setTitle(title);
        // The signal carries two strings: the label, then a guide of the same length.
        QVERIFY(m_host->waitForSignals("XAyatanaNewLabel"));
        const QDBusMessage signal = m_host->receivedSignals().last();
        QCOMPARE(signal.signature(), QStringLiteral("ss"));
        QCOMPARE(signal.arguments().value(0).toString(), title);
        QCOMPARE(m_host->label(), title);

        // The guide keeps every other character and puts one and the same digit wherever the title has one.
        const QString guide = signal.arguments().value(1).toString();
        QCOMPARE(m_host->labelGuide(), guide);
        QCOMPARE(guide.size(), title.size());
        // Null until the first digit is seen; every later digit must equal it, so "9:05 PM" must
        // become x:xx PM for one digit x.
        QChar digit;
        for (qsizetype i = 0; i < title.size(); ++i) {
            if (title.at(i).isDigit()) {
                QVERIFY(guide.at(i).isDigit());
                if (digit.isNull())
                    digit = guide.at(i);
                QCOMPARE(guide.at(i), digit);
            } else {
                QCOMPARE(guide.at(i), title.at(i));
            }
        }
    }

    void ownerSetGuideIsSent() {
        QVERIFY(showToHost(QStringLiteral("1:05")));
        // A guide set by the owner replaces the computed one and goes out as given, though it is
        // longer than the title "1:05".
        m_item->setTitleGuide(QStringLiteral("88:88"));
        QVERIFY(m_host->waitForSignals("XAyatanaNewLabel"));
        QCOMPARE(m_host->receivedSignals().last().arguments().value(1).toString(), QStringLiteral("88:88"));
        QCOMPARE(m_host->labelGuide(), QStringLiteral("88:88"));
    }

    void unchangedTitleSendsNothing() {
        QVERIFY(showToHost(QStringLiteral("12:34:56")));
        // Settled and cleared first, so only signals caused by the repeated title are counted.
        QVERIFY(settle());
        m_host->clearSignals();
        m_item->setTitle(QStringLiteral("12:34:56"));
        QVERIFY(settle());
        // The same text again sends no label, tool tip or icon signal at all.
        QCOMPARE(m_host->receivedSignals().size(), 0);

        // Two changes in one turn of the event loop go out as one, with the later text.
        m_item->setTitle(QStringLiteral("12:34:57"));
        m_item->setTitle(QStringLiteral("12:34:58"));
        QVERIFY(m_host->waitForSignals("XAyatanaNewLabel"));
        // Settling after the wait makes sure a second label was not merely late.
        QVERIFY(settle());
        QCOMPARE(m_host->signalCount("XAyatanaNewLabel"), 1);
        const QList<QDBusMessage> received = m_host->receivedSignals();
        const auto label = std::find_if(received.cbegin(), received.cend(), [](const QDBusMessage &m) {
            return m.member() == "XAyatanaNewLabel";
        });
        QCOMPARE(label->arguments().value(0).toString(), QStringLiteral("12:34:58"));
        // The desktop set in init() shows labels, so the title is not drawn into the icon and no
        // NewIcon follows.
        QCOMPARE(m_host->signalCount("NewIcon"), 0);
    }

    // The cost of the running clock: a minute of a title that changes every second.
    void minuteOfClockTicks_data() {
        // With the title drawn into the icon, each of the 60 ticks costs one icon signal as well.
        QTest::addColumn<bool>("titleInIcon");
        QTest::addColumn<int>("icons");
        QTest::newRow("label beside the icon") << false << 0;
        QTest::newRow("title drawn in the icon too") << true << 60;
    }

    void minuteOfClockTicks() {
        QFETCH(bool, titleInIcon);
        QFETCH(int, icons);
        // Forced either way, so the result does not depend on the desktop.
        m_item->setTitleInIcon(titleInIcon ? StatusItem::TitleInIcon::Always
                                           : StatusItem::TitleInIcon::Never);
        QVERIFY(showToHost(QStringLiteral("12:00:00")));
        QVERIFY(settle());
        m_host->clearSignals();
        for (int second = 1; second <= 60; ++second) {
            // second / 60 gives the minutes, second % 60 the seconds, both padded to two digits:
            // 12:00:01 up to 12:00:59, then 12:01:00 at second 60.
            m_item->setTitle(QStringLiteral("12:%1:%2")
                                 .arg(second / 60, 2, 10, QLatin1Char('0'))
                                 .arg(second % 60, 2, 10, QLatin1Char('0')));
            // The same text again within the second, as a refresh faster than the clock would set it.
            m_item->setTitle(m_item->title());
            // Waits until this second's label has arrived before the next tick, so two seconds are
            // never merged into one signal.
            QVERIFY(m_host->waitForSignals("XAyatanaNewLabel", second));
        }
        QVERIFY(settle());
        QCOMPARE(m_host->signalCount("XAyatanaNewLabel"), 60);
        QCOMPARE(m_host->signalCount("NewToolTip"), 60);
        QCOMPARE(m_host->signalCount("NewIcon"), icons);
        // A label and a tool tip for each tick make 120; the repeated titles must add nothing.
        QCOMPARE(m_host->receivedSignals().size(), 120 + icons);
        // Printed with the test's output to show the cost of a running clock.
        qInfo("A minute of once-a-second titles: %lld signals from the item (%d label, %d tool tip, %d icon)",
              qlonglong(m_host->receivedSignals().size()), m_host->signalCount("XAyatanaNewLabel"),
              m_host->signalCount("NewToolTip"), icons);
    }

    void titleInIconDependsOnTheDesktop_data() {
        QTest::addColumn<QByteArray>("desktop");
        QTest::addColumn<bool>("titleInIcon");
        QTest::newRow("GNOME shows labels") << QByteArray("GNOME") << false;
        // A list of desktops separated by colons counts as the desktop it names.
        QTest::newRow("Ubuntu's GNOME too") << QByteArray("ubuntu:GNOME") << false;
        QTest::newRow("XFCE with the indicator plugin") << QByteArray("XFCE") << false;
        QTest::newRow("Plasma shows no labels") << QByteArray("KDE") << true;
        QTest::newRow("nor does LXQt") << QByteArray("LXQt") << true;
        QTest::newRow("nor Cinnamon") << QByteArray("X-Cinnamon") << true;
        // An empty variable falls back to labels, so nothing is drawn in the icon.
        QTest::newRow("unknown desktop: labels assumed") << QByteArray() << false;
    }

    void titleInIconDependsOnTheDesktop() {
        QFETCH(QByteArray, desktop);
        QFETCH(bool, titleInIcon);
        qputenv("XDG_CURRENT_DESKTOP", desktop);
        // The connection was never opened, so no watcher program can be learnt and the desktop
        // alone decides.
        StatusItem item{QDBusConnection(QStringLiteral("no such connection"))};
        QCOMPARE(item.titleInIcon(), titleInIcon);
    }

    // Hosts without labels take the pixmaps (Plasma) or the named picture file (XFCE's tray): the title is
    // drawn in both, the file at a panel's size, and both go back to the plain icon.
    void titleInIconForHostsWithoutLabels() {
        QVERIFY(showToHost(QStringLiteral("12:34:56")));
        const auto plain = m_host->itemProperties();
        QVERIFY(plain);
        // A null image here means the file is gone.
        const auto fileOf = [](const QVariantMap &properties) {
            return QImage(properties.value("IconThemePath").toString() + '/' +
                          properties.value("IconName").toString() + ".png");
        };
        // The plain picture file is 48×48; the file with the title drawn in is 24×24.
        QCOMPARE(fileOf(*plain).size(), QSize(48, 48));
        QVERIFY(settle());
        m_host->clearSignals();

        // Turning it on sends a new icon, with a new file name and new pixmaps.
        m_item->setTitleInIcon(StatusItem::TitleInIcon::Always);
        QVERIFY(m_item->titleInIcon());
        QVERIFY(m_host->waitForSignals("NewIcon"));
        const auto drawn = m_host->itemProperties();
        QCOMPARE(fileOf(*drawn).size(), QSize(24, 24));
        // The plain file is gone: hosts are sent the new name.
        QVERIFY(fileOf(*plain).isNull());
        const auto pictures = drawn->value("IconPixmap").value<QList<TestPanelHost::Picture>>();
        QVERIFY(!pictures.isEmpty());
        // The drawn first pixmap differs from the plain one.
        QVERIFY(pictures.first().argb !=
                plain->value("IconPixmap").value<QList<TestPanelHost::Picture>>().first().argb);

        // Every new title is a new picture where the seconds show (the largest; the smallest leave them out);
        // the label goes on as before.
        m_item->setTitle(QStringLiteral("12:34:57"));
        QVERIFY(m_host->waitForSignals("NewIcon", 2));
        QVERIFY(m_host->waitForSignals("XAyatanaNewLabel"));
        QVERIFY(m_host->iconPixmap()->last().argb != pictures.last().argb);
        // The smallest pixmap is still the one drawn before, since "12:34:56" and "12:34:57"
        // differ only in the seconds.
        QCOMPARE(m_host->iconPixmap()->first().argb, pictures.first().argb);

        m_item->setTitleInIcon(StatusItem::TitleInIcon::Never);
        QVERIFY(!m_item->titleInIcon());
        QVERIFY(m_host->waitForSignals("NewIcon", 3));
        // Back to Never: the pixmaps equal the plain ones read before anything was drawn.
        QCOMPARE(m_host->iconPixmap()->first().argb,
                 plain->value("IconPixmap").value<QList<TestPanelHost::Picture>>().first().argb);
        const auto again = m_host->itemProperties();
        QCOMPARE(fileOf(*again).size(), QSize(48, 48));
        // A new name again, since the first plain file was already removed.
        QVERIFY(again->value("IconName") != drawn->value("IconName"));
    }

    void menuIsReadInThreeLevels() {
        QVERIFY(showToHost());
        uint revision = 0;
        // Parent 0 is the root, and depth -1 asks for every level; the revision comes back through
        // the pointer.
        const auto root = m_host->menuLayout({}, 0, -1, &revision);
        QVERIFY2(root, qPrintable(m_host->lastError()));
        QVERIFY(revision > 0);
        QCOMPARE(root->id, 0);
        // Entries with children say submenu; a leaf such as Deep entry has no children-display at
        // all.
        QCOMPARE(root->childrenDisplay, QStringLiteral("submenu"));
        QCOMPARE(root->childTexts(),
                 QStringList({"Loading...", "-", "Dawn/Dusk", "-", "Lunar Calendar", "-", "Quit"}));

        const TestPanelHost::MenuEntry *dawnDusk = root->find("Dawn/Dusk");
        QVERIFY(dawnDusk);
        QCOMPARE(dawnDusk->childrenDisplay, QStringLiteral("submenu"));
        QCOMPARE(dawnDusk->childTexts(), QStringList({"Today:", "Loading...", "-", "Tomorrow:", "More"}));
        QCOMPARE(dawnDusk->find("Today:")->enabled, false);
        QCOMPARE(dawnDusk->find("Tomorrow:")->enabled, false);
        QCOMPARE(dawnDusk->find("Loading...")->enabled, true);
        // The third entry of Dawn/Dusk is the separator: type separator and no label property.
        QCOMPARE(dawnDusk->children.at(2).type, QStringLiteral("separator"));
        QVERIFY(!dawnDusk->children.at(2).properties.contains("label"));

        const TestPanelHost::MenuEntry *deep = dawnDusk->find("Deep entry");
        QVERIFY(deep);
        QVERIFY(deep->hasIcon);
        const QImage picture = QImage::fromData(deep->iconData, "PNG");
        QCOMPARE(picture.size(), QSize(16, 16));
        // The centre pixel of the PNG made from the red 16×16 icon.
        QCOMPARE(picture.pixel(8, 8), QColor(Qt::red).rgb());
        QVERIFY(deep->childrenDisplay.isEmpty());

        const TestPanelHost::MenuEntry *snake = root->find("snake_case_text");
        QVERIFY(snake);
        // Each underscore is doubled, so a host does not take it for a mnemonic marker.
        QCOMPARE(snake->label, QStringLiteral("snake__case__text"));
        QVERIFY(snake->hasIcon);
        // Found by its plain text; the && set in the menu reaches the host as one &.
        QCOMPARE(root->find("Fish & Chips")->label, QStringLiteral("Fish & Chips"));
        QVERIFY(!root->find("Quit")->hasIcon);

        QList<int> ids;
        collectIds(*root, ids);
        // A set of the ids as large as the list means no two entries share an id.
        QCOMPARE(QSet<int>(ids.cbegin(), ids.cend()).size(), ids.size());
        // The exporter's own idOfAction agrees with the id the host read.
        QCOMPARE(root->find("Quit")->id, idOf(m_menu->quit));
    }

    void menuIsReadInParts() {
        QVERIFY(showToHost());
        // Depth 0 returns the root alone, without children.
        const auto top = m_host->menuLayout({}, 0, 0);
        QVERIFY(top);
        QVERIFY(top->children.isEmpty());

        const int dawnDuskId = idOf(m_menu->dawnDusk.menuAction());
        // Depth 1 from Dawn/Dusk's id lists its entries but leaves out More's children.
        const auto oneLevel = m_host->menuLayout({}, dawnDuskId, 1);
        QVERIFY(oneLevel);
        QCOMPARE(oneLevel->childTexts(), QStringList({"Today:", "Loading...", "-", "Tomorrow:", "More"}));
        QVERIFY(oneLevel->find("More")->children.isEmpty());

        // Two ids and only the label property: each id comes back with just that property.
        const auto labels = m_host->groupProperties({}, {idOf(m_menu->today), idOf(m_menu->deep)}, {"label"});
        QVERIFY2(labels, qPrintable(m_host->lastError()));
        QCOMPARE(labels->keys(), QList<int>({idOf(m_menu->today), idOf(m_menu->deep)}));
        QCOMPARE(labels->value(idOf(m_menu->today)), QVariantMap({{"label", "Today:"}}));
        QCOMPARE(labels->value(idOf(m_menu->deep)), QVariantMap({{"label", "Deep entry"}}));

        // 9999 names no entry: the call fails with InvalidArgs instead of returning an empty
        // layout.
        QVERIFY(!m_host->menuLayout({}, 9999, -1));
        QVERIFY(m_host->lastError().contains("InvalidArgs"));
    }

    void aboutToShowRefreshesTextsFirst() {
        QVERIFY(showToHost());
        int refreshes = 0;
        // Counts root openings, and changes the long-time text while the menu is being opened.
        connect(&m_menu->menu, &QMenu::aboutToShow, this, [&] {
            ++refreshes;
            m_menu->longTime->setText(QStringLiteral("Sunday, day 5 of Spring, 1204"));
        });
        connect(&m_menu->dawnDusk, &QMenu::aboutToShow, this,
                [&] { m_menu->sunrise->setText(QStringLiteral("The Sun rose at 06:00")); });
        // The item reports the root opening with its own signal as well.
        QSignalSpy opening(m_item.get(), &StatusItem::menuAboutToOpen);
        QVERIFY(settle());
        m_host->clearSignals();

        // True on the root (id 0) means the menu changed while it was opened.
        QCOMPARE(m_host->aboutToShow({}, 0), std::optional<bool>(true));
        QCOMPARE(refreshes, 1);
        QCOMPARE(opening.count(), 1);
        // The change was on the bus before the answer: the host needs no second look.
        QCOMPARE(m_host->signalCount("ItemsPropertiesUpdated"), 1);
        // The only signal since clearSignals() is this update, so first() is it.
        const auto updated = TestPanelHost::updatedProperties(m_host->receivedSignals().first());
        QCOMPARE(updated.keys(), QList<int>({idOf(m_menu->longTime)}));
        QCOMPARE(updated.first(), QVariantMap({{"label", "Sunday, day 5 of Spring, 1204"}}));
        QVERIFY(m_host->menuLayout()->find("Sunday, day 5 of Spring, 1204"));

        // A second opening changes nothing, and says so.
        QCOMPARE(m_host->aboutToShow({}, 0), std::optional<bool>(false));
        // The handler runs at every opening; only the answer says that nothing changed.
        QCOMPARE(refreshes, 2);

        // GNOME announces a submenu with "opened" before asking.
        QSignalSpy submenuOpening(&m_menu->dawnDusk, &QMenu::aboutToShow);
        // An opened event on the submenu's id runs its aboutToShow, and the sunrise text goes out
        // as a second update.
        QVERIFY(m_host->sendEvent({}, idOf(m_menu->dawnDusk.menuAction()), "opened"));
        QCOMPARE(submenuOpening.count(), 1);
        QVERIFY(m_host->waitForSignals("ItemsPropertiesUpdated", 2));
        QVERIFY(m_host->menuLayout()->find("The Sun rose at 06:00"));
        // Already refreshed by the opened event, so the answer is false, though aboutToShow runs
        // again.
        QCOMPARE(m_host->aboutToShow({}, idOf(m_menu->dawnDusk.menuAction())), std::optional<bool>(false));
        QCOMPARE(submenuOpening.count(), 2);

        QSignalSpy closing(&m_menu->dawnDusk, &QMenu::aboutToHide);
        // A closed event runs the submenu's aboutToHide.
        QVERIFY(m_host->sendEvent({}, idOf(m_menu->dawnDusk.menuAction()), "closed"));
        QCOMPARE(closing.count(), 1);

        // 4242 names no entry, so there is no answer.
        QVERIFY(!m_host->aboutToShow({}, 4242));
    }

    void clickTriggersTheAction() {
        QVERIFY(showToHost());
        QSignalSpy quit(m_menu->quit, &QAction::triggered);
        QSignalSpy heading(m_menu->today, &QAction::triggered);
        QSignalSpy deep(m_menu->deep, &QAction::triggered);

        // Today: is disabled: the click is answered but triggers nothing.
        QVERIFY(m_host->click({}, idOf(m_menu->today)));
        QVERIFY(m_host->click({}, idOf(m_menu->deep)));
        // The action runs on the turn after the reply, which may come while the host still waits.
        QTRY_COMPARE(deep.count(), 1);
        // Checked after Deep entry fired, so the heading had as long to fire as Deep entry did,
        // and did not.
        QCOMPARE(heading.count(), 0);
        QCOMPARE(quit.count(), 0);

        QVERIFY(m_host->click({}, idOf(m_menu->quit)));
        QTRY_COMPARE(quit.count(), 1);

        // 31337 names no entry and fails with InvalidArgs.
        QVERIFY(!m_host->click({}, 31337));
        QVERIFY(m_host->lastError().contains("InvalidArgs"));
    }

    // A menu refresh of eighteen texts and three pictures reaches hosts as one signal naming only what
    // changed.
    void refreshGoesOutAsOneSignal() {
        // A local menu of its own: eighteen text entries, three with pictures, and a Quit that is
        // left unchanged.
        QMenu menu;
        QList<QAction *> texts;
        for (int i = 0; i < 18; ++i)
            texts.append(menu.addAction(QStringLiteral("Loading...")));
        QList<QAction *> pictures;
        for (int i = 0; i < 3; ++i) {
            pictures.append(menu.addAction(QStringLiteral("Picture %1").arg(i)));
            pictures.last()->setIcon(solidIcon(Qt::black));
        }
        QAction *unchanged = menu.addAction(QStringLiteral("Quit"));
        QVERIFY(m_host->startWatcher());
        m_item->setMenu(&menu);
        m_item->show();
        QVERIFY(m_host->waitForItems());
        // A quiet bus before the changes, so the one signal below is all they cause.
        QVERIFY(settle());
        m_host->clearSignals();

        for (int i = 0; i < 18; ++i)
            texts[i]->setText(QStringLiteral("Line %1").arg(i));
        // Hues 0, 100 and 200 at full saturation and value: three different colours.
        for (int i = 0; i < 3; ++i)
            pictures[i]->setIcon(solidIcon(QColor::fromHsv(i * 100, 255, 255)));
        // A text set anew to what it was, and one changed and changed back, are no change.
        unchanged->setText(QStringLiteral("Quit"));
        texts[0]->setText(QStringLiteral("Interim"));
        texts[0]->setText(QStringLiteral("Line 0"));
        pictures[2]->setText(QStringLiteral("Interim"));
        pictures[2]->setText(QStringLiteral("Picture 2"));

        QVERIFY(m_host->waitForSignals("ItemsPropertiesUpdated"));
        QVERIFY(settle());
        // Exactly one signal: all twenty-one changes of the turn went out together.
        QCOMPARE(m_host->receivedSignals().size(), 1);
        const QDBusMessage signal = m_host->receivedSignals().first();
        // Updated (id, properties) pairs first, then removed (id, property names) pairs.
        QCOMPARE(signal.signature(), QStringLiteral("a(ia{sv})a(ias)"));
        const auto updated = TestPanelHost::updatedProperties(signal);
        // 18 labels and 3 pictures make 21; the text of the third picture entry went back to what
        // it was, so that entry lists only icon-data.
        QCOMPARE(updated.size(), 21);
        for (int i = 0; i < 18; ++i)
            QCOMPARE(updated.value(idOf(texts[i])),
                     QVariantMap({{"label", QStringLiteral("Line %1").arg(i)}}));
        for (int i = 0; i < 3; ++i) {
            const QVariantMap properties = updated.value(idOf(pictures[i]));
            QCOMPARE(properties.keys(), QStringList({"icon-data"}));
            const QImage picture = QImage::fromData(properties.value("icon-data").toByteArray(), "PNG");
            // Pixel (4, 4) of each PNG is the hue that entry was given.
            QCOMPARE(picture.pixel(4, 4), QColor::fromHsv(i * 100, 255, 255).rgb());
        }
        QVERIFY(!updated.contains(idOf(unchanged)));
        QVERIFY(TestPanelHost::removedProperties(signal).isEmpty());

        // A heading made choosable again: its "enabled" goes back to the default and is listed as removed.
        unchanged->setEnabled(false);
        // Disabling sends enabled false as an update.
        QVERIFY(m_host->waitForSignals("ItemsPropertiesUpdated", 2));
        unchanged->setEnabled(true);
        QVERIFY(m_host->waitForSignals("ItemsPropertiesUpdated", 3));
        const QDBusMessage enabledAgain = m_host->receivedSignals().last();
        QCOMPARE(TestPanelHost::removedProperties(enabledAgain),
                 (QMap<int, QStringList>{{idOf(unchanged), {"enabled"}}}));
        // Enabling again names enabled as removed, with no updated value beside it.
        QVERIFY(TestPanelHost::updatedProperties(enabledAgain).isEmpty());
        m_host->clearSignals();

        // The same pictures once more (new icons with the same pixels) are no change either.
        for (int i = 0; i < 3; ++i)
            pictures[i]->setIcon(solidIcon(QColor::fromHsv(i * 100, 255, 255)));
        // Pixels are compared, not icon objects, so equal pictures send nothing.
        QVERIFY(settle());
        QCOMPARE(m_host->receivedSignals().size(), 0);
        // Removed while the local menu still exists; the menu is destroyed when the function
        // returns.
        m_item->remove();
    }

    void layoutChangesRaiseTheRevisionAndKeepIds() {
        QVERIFY(showToHost());
        uint firstRevision = 0;
        // The full layout and its revision before the change, for comparison.
        const auto before = m_host->menuLayout({}, 0, -1, &firstRevision);
        QVERIFY(before);
        QList<int> oldIds;
        // Ids from before the change, to check that each one survives it.
        collectIds(*before, oldIds);
        QVERIFY(settle());
        m_host->clearSignals();

        QAction *added = m_menu->lunar.addAction(QStringLiteral("Full Moon After Next:"));
        QVERIFY(m_host->waitForSignals("LayoutUpdated"));
        QDBusMessage signal = m_host->receivedSignals().last();
        // The revision, then the id of the entry whose children changed: here the Lunar Calendar
        // submenu.
        QCOMPARE(signal.signature(), QStringLiteral("ui"));
        const uint revision = signal.arguments().value(0).toUInt();
        QVERIFY(revision > firstRevision);
        QCOMPARE(signal.arguments().value(1).toInt(), idOf(m_menu->lunar.menuAction()));

        uint fetchedRevision = 0;
        const auto after = m_host->menuLayout({}, 0, -1, &fetchedRevision);
        // The layout read afterwards carries the revision the signal announced.
        QCOMPARE(fetchedRevision, revision);
        QVERIFY(after->find("Full Moon After Next:"));
        const int addedId = after->find("Full Moon After Next:")->id;
        for (const int id : std::as_const(oldIds))
            QVERIFY(after->findId(id));
        QVERIFY(!oldIds.contains(addedId));

        // Deleting the action takes it out of its menu; the revision must rise again.
        delete added;
        QVERIFY(m_host->waitForSignals("LayoutUpdated", 2));
        QVERIFY(m_host->receivedSignals().last().arguments().value(0).toUInt() > revision);
        QVERIFY(!m_host->menuLayout()->find("Full Moon After Next:"));

        // An id once given is never given again, not even to an action made where the old one stood.
        QAction *another = m_menu->lunar.addAction(QStringLiteral("Another"));
        QVERIFY(m_host->waitForSignals("LayoutUpdated", 3));
        // The new action's id is above the deleted one's, which was already new.
        QVERIFY(idOf(another) > addedId);
        QCOMPARE(m_host->menuLayout()->find("Another")->id, idOf(another));
    }

    void itemComesBackWhenTheWatcherRestarts() {
        QVERIFY(showToHost());
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^" + QRegularExpression::escape(noStatusAreaWarning)));
        // Stopping the watcher moves the item to the tray, which gives the expected warning.
        m_host->stopWatcher();
        QTRY_COMPARE(m_item->backend(), StatusItem::Backend::TrayIcon);
        QVERIFY(m_item->trayIcon());

        // Changed while in the tray, so the new watcher must receive it.
        m_item->setTitle(QStringLiteral("12:40:00"));
        QVERIFY(m_host->startWatcher());
        QVERIFY(m_host->waitForItems(1));
        QCOMPARE(m_item->backend(), StatusItem::Backend::StatusNotifier);
        QCOMPARE(m_host->label(), QStringLiteral("12:40:00"));
        // The menu is exported again along with the item.
        QVERIFY(m_host->menuLayout()->find("Quit"));

        // A panel that dies and another that starts: the item registers with the newcomer.
        m_host.reset();
        QTRY_COMPARE(m_item->backend(), StatusItem::Backend::TrayIcon);
        m_host = std::make_unique<TestPanelHost>();
        QVERIFY(m_host->startWatcher());
        QVERIFY(m_host->waitForItems(1));
        QCOMPARE(m_host->label(), QStringLiteral("12:40:00"));
    }

    void watcherHandedToASuccessorGetsTheItemAgain() {
        QVERIFY(showToHost());
        // The name passes straight to the next in line: the item stays where it is and registers anew.
        auto successor = std::make_unique<TestPanelHost>();
        // Waits in line for the watcher name, so the name passes to this host as soon as the first
        // host lets it go.
        QVERIFY(successor->queueForWatcher());
        m_host.reset();
        QVERIFY(successor->waitForItems(1));
        QCOMPARE(m_item->backend(), StatusItem::Backend::StatusNotifier);
        QCOMPARE(successor->label(), QStringLiteral("12:34:56"));
        // Kept as m_host so that cleanup() destroys it.
        m_host = std::move(successor);
    }

    // GNOME's AppIndicator extension takes an item, answers, lists it, and 1.6 s later drops it again while
    // the item stays on the bus. The item comes back after its first wait, a second.
    void droppedItemRegistersAgain() {
        // The host drops the first registration it takes.
        m_host->setDroppingRegistrations(1);
        QSignalSpy drops(m_item.get(), &StatusItem::droppedByHost);
        QVERIFY(showToHost());
        // Two registrations: the one that was dropped and the one after the wait.
        QVERIFY(m_host->waitForRegistrations(2));
        QCOMPARE(m_host->dropTimes().size(), 1);
        QCOMPARE(drops.count(), 1);
        // The signal carries the wait in milliseconds before registering again: 1000 after a first
        // drop.
        QCOMPARE(drops.first().value(0).toInt(), 1000);
        const qint64 back = m_host->registrationTimes().at(1) - m_host->dropTimes().first();
        // From the drop to the second registration: at least the one-second wait, and under two
        // seconds.
        QVERIFY2(back >= 1000 && back < 2000, qPrintable(QString::number(back)));
        QCOMPARE(m_host->registeredItems().size(), 1);
        // Polled, since being held follows the registration and is not at once true.
        QTRY_VERIFY(m_item->isHeldByHost());
        QCOMPARE(m_host->label(), QStringLiteral("12:34:56"));
        QVERIFY(m_host->menuLayout()->find("Quit"));
        QCOMPARE(m_item->backend(), StatusItem::Backend::StatusNotifier);
    }

    // A watcher that restarts (a panel that crashed, a shell restarted) and drops the first registration it
    // takes, as the same extension may do again: the item comes back to the new one all the same.
    void restartedWatcherGetsTheItemAgain() {
        QVERIFY(showToHost());
        QTRY_VERIFY(m_item->isHeldByHost());
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^" + QRegularExpression::escape(noStatusAreaWarning)));
        m_host.reset();
        // With the host gone, the item falls back to the tray and is no longer held.
        QTRY_COMPARE(m_item->backend(), StatusItem::Backend::TrayIcon);
        QVERIFY(!m_item->isHeldByHost());

        m_host = std::make_unique<TestPanelHost>();
        // The new host drops its first registration as well.
        m_host->setDroppingRegistrations(1);
        QVERIFY(m_host->startWatcher());
        QVERIFY(m_host->waitForRegistrations(2));
        QCOMPARE(m_host->dropTimes().size(), 1);
        QCOMPARE(m_host->registeredItems().size(), 1);
        QCOMPARE(m_item->backend(), StatusItem::Backend::StatusNotifier);
        QTRY_VERIFY(m_item->isHeldByHost());
        QCOMPARE(m_host->label(), QStringLiteral("12:34:56"));
    }

    // A watcher that lost its items and says so only by its list: the item sees itself gone from the list
    // that named it, and registers again.
    void itemGoneFromTheListRegistersAgain() {
        QVERIFY(showToHost());
        // The item reads the list once its registration is taken, and finds itself there.
        QTRY_VERIFY(m_host->listReads() >= 1);
        // Makes sure the item's read of the list has finished before the list is emptied.
        QVERIFY(m_host->sync());
        QSignalSpy drops(m_item.get(), &StatusItem::droppedByHost);
        m_host->emptyItemList();
        QVERIFY(m_host->registeredItems().isEmpty());
        QVERIFY(m_host->waitForRegistrations(2));
        // Seeing itself gone from the list counts as one drop.
        QCOMPARE(drops.count(), 1);
        QCOMPARE(m_host->registeredItems().size(), 1);
        QTRY_VERIFY(m_item->isHeldByHost());
        QCOMPARE(m_host->label(), QStringLiteral("12:34:56"));
    }

    // A watcher that lists no item at all, and one that speaks of other items, are no reason to register
    // again.
    void listsWithoutTheItemAreNoDropUnlessTheyNamedIt() {
        // The host lists no item at all when asked, so the item cannot find itself in the list.
        m_host->setListingNothing(true);
        QSignalSpy drops(m_item.get(), &StatusItem::droppedByHost);
        QVERIFY(showToHost());
        QTRY_VERIFY(m_host->listReads() >= 1);
        const QString entry = m_host->registeredItems().value(0);
        QVERIFY(m_host->sync(entry));
        QVERIFY(m_item->isHeldByHost());

        // Another program's item comes and goes: the watcher names it, and announces its (empty) list.
        Q_EMIT m_host->StatusNotifierItemRegistered(QStringLiteral(":1.999/StatusNotifierItem"));
        Q_EMIT m_host->StatusNotifierItemUnregistered(QStringLiteral(":1.999/StatusNotifierItem"));
        const QString own = m_item->notifierItem()->serviceName();
        // The item's service name with 0 after it begins alike but is another name.
        Q_EMIT m_host->StatusNotifierItemUnregistered(own + QStringLiteral("0/StatusNotifierItem"));
        m_host->emptyItemList();
        QVERIFY(m_host->sync(entry));
        // No drop, still held, and no second registration.
        QCOMPARE(drops.count(), 0);
        QVERIFY(m_item->isHeldByHost());
        QCOMPARE(m_host->registrationTimes().size(), 1);
    }

    void entriesThatNameTheItem_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("names");
        // NAME: the item's bus name; UNIQUE: its connection's unique name.
        QTest::newRow("bus name and path (KDE)") << "NAME/StatusNotifierItem" << true;
        // The bus name without a path also names the item.
        QTest::newRow("bus name alone") << "NAME" << true;
        QTest::newRow("unique name and path") << "UNIQUE/StatusNotifierItem" << true;
        // The unique name with @ before the object path.
        QTest::newRow("unique name at path (GNOME)") << "UNIQUE@/StatusNotifierItem" << true;
        // The right name with another object path does not name the item.
        QTest::newRow("another path of the same name") << "NAME/MenuBar" << false;
        // The same start with one more character is another name, not a match.
        QTest::newRow("a name that begins alike") << "NAME0/StatusNotifierItem" << false;
        QTest::newRow("another program's item") << ":1.999/StatusNotifierItem" << false;
        // An empty entry names nothing.
        QTest::newRow("empty") << "" << false;
    }

    void entriesThatNameTheItem() {
        QFETCH(QString, pattern);
        QFETCH(bool, names);
        QVERIFY(showToHost());
        const StatusNotifierItem *notifier = m_item->notifierItem();
        QVERIFY(notifier->serviceName().startsWith(QLatin1String("org.kde.StatusNotifierItem-")));
        // The connection's own unique name, which begins with a colon.
        const QString unique = QDBusConnection::sessionBus().baseService();
        QVERIFY(unique.startsWith(u':'));
        QString entry = pattern;
        // Makes each pattern concrete: e.g. "NAME/StatusNotifierItem" becomes the item's service
        // name followed by /StatusNotifierItem.
        entry.replace(QStringLiteral("UNIQUE"), unique)
            .replace(QStringLiteral("NAME"), notifier->serviceName());
        QCOMPARE(notifier->isNamedBy(entry), names);
    }

    // The waits of a row of drops: a second, doubled each time, and never more than a minute.
    void comeBackWaitsGrowToAMinute_data() {
        QTest::addColumn<int>("dropsInARow");
        QTest::addColumn<int>("delayMs");
        // The wait is 1000 × 2^drops, capped at 60000: 0 gives 1000, 5 gives 32000, and 6 would be
        // 64000, so it is cut to 60000.
        QTest::newRow("first drop") << 0 << 1000;
        QTest::newRow("second") << 1 << 2000;
        QTest::newRow("third") << 2 << 4000;
        QTest::newRow("sixth") << 5 << 32000;
        QTest::newRow("seventh: a minute at most") << 6 << 60000;
        // Far past the cap, where 1000 × 2^99 does not fit an int, the result must still be 60000.
        QTest::newRow("a hundredth") << 99 << 60000;
    }

    void comeBackWaitsGrowToAMinute() {
        QFETCH(int, dropsInARow);
        QFETCH(int, delayMs);
        QCOMPARE(StatusItem::comeBackDelayMs(dropsInARow), delayMs);
    }

    // A watcher that drops every item never makes the item loop: each registration waits longer than the
    // last.
    void watcherThatDropsEveryItemIsAskedLessOften() {
        m_host->setDroppingRegistrations(-1, 0);
        QSignalSpy drops(m_item.get(), &StatusItem::droppedByHost);
        QVERIFY(showToHost());
        // Three registrations within ten seconds: one at once, then one after at least 1 s, then
        // one after at least 2 s more.
        QVERIFY(m_host->waitForRegistrations(3, 10000));
        const QList<qint64> times = m_host->registrationTimes();
        QVERIFY2(times.at(1) - times.at(0) >= 1000, qPrintable(QString::number(times.at(1) - times.at(0))));
        QVERIFY2(times.at(2) - times.at(1) >= 2000, qPrintable(QString::number(times.at(2) - times.at(1))));
        QVERIFY(drops.size() >= 2);
        QCOMPARE(drops.at(0).value(0).toInt(), 1000);
        // The reported waits double: 1000, then 2000 ms.
        QCOMPARE(drops.at(1).value(0).toInt(), 2000);
        m_item->remove();
    }

    // GNOME's extension may lose the label across the lock screen: at the unlock the item sends its label and
    // icon again, unchanged; at the lock it says nothing.
    void unlockSendsTheLabelAndIconAgain() {
        // The screen saver is started before the item is shown.
        QVERIFY(m_host->startScreenSaver());
        QVERIFY(showToHost());
        QVERIFY(settle());
        m_host->clearSignals();

        // Locking sends nothing.
        m_host->sendScreenSaverActive(true);
        QVERIFY(settle());
        QCOMPARE(m_host->receivedSignals().size(), 0);

        // Unlocking sends label and icon again though unchanged, which the rule for an unchanged
        // title would otherwise hold back.
        m_host->sendScreenSaverActive(false);
        QVERIFY(m_host->waitForSignals("XAyatanaNewLabel"));
        QVERIFY(m_host->waitForSignals("NewIcon"));
        const QList<QDBusMessage> received = m_host->receivedSignals();
        const auto label = std::find_if(received.cbegin(), received.cend(), [](const QDBusMessage &m) {
            return m.member() == "XAyatanaNewLabel";
        });
        QCOMPARE(label->arguments().value(0).toString(), QStringLiteral("12:34:56"));
        QCOMPARE(m_host->label(), QStringLiteral("12:34:56"));
        QVERIFY(m_item->isHeldByHost());
    }

    void removeTakesTheItemAway() {
        QVERIFY(showToHost());
        m_item->remove();
        // remove() leaves no backend at all, not the tray.
        QCOMPARE(m_item->backend(), StatusItem::Backend::None);
        QVERIFY(m_host->waitForNoItems());
        // show() after remove() registers again, with the title it had.
        m_item->show();
        QVERIFY(m_host->waitForItems(1));
        QCOMPARE(m_host->label(), QStringLiteral("12:34:56"));
    }

    void fallsBackToTheTrayWithoutAWatcher() {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^" + QRegularExpression::escape(noStatusAreaWarning)));
        m_item->setTitle(QStringLiteral("12:34:56"));
        m_item->setToolTip(QStringLiteral("Kestmoor time"));
        m_item->setMenu(&m_menu->menu);
        m_item->show();
        // No watcher was started, so show() goes to the tray at once and warns.
        QCOMPARE(m_item->backend(), StatusItem::Backend::TrayIcon);
        QSystemTrayIcon *tray = m_item->trayIcon();
        QVERIFY(tray);
        // The tray tool tip is the title, a newline, then the tool tip.
        QCOMPARE(tray->toolTip(), QStringLiteral("12:34:56\nKestmoor time"));
        QCOMPARE(tray->contextMenu(), &m_menu->menu);
        QVERIFY(m_host->registeredItems().isEmpty());

        // The title is the icon: a new title, a new icon; the same title, no redrawing.
        const qint64 firstIcon = tray->icon().cacheKey();
        QVERIFY(!tray->icon().pixmap(22, 22).isNull());
        m_item->setTitle(QStringLiteral("12:34:56"));
        QCOMPARE(tray->icon().cacheKey(), firstIcon);
        m_item->setTitle(QStringLiteral("12:34:57"));
        QVERIFY(tray->icon().cacheKey() != firstIcon);
        QCOMPARE(tray->toolTip(), QStringLiteral("12:34:57\nKestmoor time"));

        // A watcher that starts later takes the item over from the tray.
        QVERIFY(m_host->startWatcher());
        QVERIFY(m_host->waitForItems(1));
        QCOMPARE(m_item->backend(), StatusItem::Backend::StatusNotifier);
        // Once the notifier takes over, the tray icon is gone.
        QVERIFY(!m_item->trayIcon());
        QCOMPARE(m_host->label(), QStringLiteral("12:34:57"));
    }

    // The tray shows no label either: the title is its icon, unless the user said never.
    void trayDrawsTheTitleUnlessNever() {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^" + QRegularExpression::escape(noStatusAreaWarning)));
        m_item->setIcon(solidIcon(Qt::yellow, 22));
        m_item->setTitleInIcon(StatusItem::TitleInIcon::Never);
        m_item->setTitle(QStringLiteral("12:34:56"));
        m_item->show();
        QCOMPARE(m_item->backend(), StatusItem::Backend::TrayIcon);
        QSystemTrayIcon *tray = m_item->trayIcon();
        QVERIFY(!m_item->titleInIcon());
        // The centre of the 22×22 yellow icon stays yellow while nothing is drawn on it.
        QCOMPARE(tray->icon().pixmap(22, 22).toImage().pixelColor(11, 11), QColor(Qt::yellow));
        m_item->setTitle(QStringLiteral("12:34:57"));
        QCOMPARE(tray->icon().pixmap(22, 22).toImage().pixelColor(11, 11), QColor(Qt::yellow));
        // With no tool tip set, the tray shows the title alone.
        QCOMPARE(tray->toolTip(), QStringLiteral("12:34:57"));

        m_item->setTitleInIcon(StatusItem::TitleInIcon::Automatic);
        QVERIFY(m_item->titleInIcon());
        // Automatic draws in the tray, so the centre pixel is no longer plain yellow.
        QVERIFY(tray->icon().pixmap(22, 22).toImage().pixelColor(11, 11) != QColor(Qt::yellow));
    }

    void refusedItemGoesToTheTray() {
        // The watcher refuses registrations with an error whose text appears in the first expected
        // warning.
        m_host->setRefusingItems(true);
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression("^StatusItem: the desktop's StatusNotifierWatcher did not take the "
                               "status item \\(Items are refused here\\)"));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^" + QRegularExpression::escape(noStatusAreaWarning)));
        QSignalSpy backends(m_item.get(), &StatusItem::backendChanged);
        QVERIFY(m_host->startWatcher());
        m_item->setTitle(QStringLiteral("12:34:56"));
        m_item->show();
        QTRY_COMPARE(m_item->backend(), StatusItem::Backend::TrayIcon);
        // Two changes: the item first takes the notifier backend and then, once refused, the tray.
        QCOMPARE(backends.count(), 2);
        QCOMPARE(m_item->trayIcon()->toolTip(), QStringLiteral("12:34:56"));
        QVERIFY(m_host->registeredItems().isEmpty());
    }

    void goesOnWithoutABus() {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^" + QRegularExpression::escape(noStatusAreaWarning)));
        // A connection that was never opened: the item must work from the tray alone.
        StatusItem item{QDBusConnection(QStringLiteral("no such connection"))};
        item.setMenu(&m_menu->menu);
        item.setTitle(QStringLiteral("12:34:56"));
        item.show();
        QCOMPARE(item.backend(), StatusItem::Backend::TrayIcon);
        QCOMPARE(item.trayIcon()->toolTip(), QStringLiteral("12:34:56"));
        // Changing the menu with no bus to export it to must not fail or warn.
        m_menu->longTime->setText(QStringLiteral("Still going"));
        item.setTitle(QStringLiteral("12:34:57"));
        QCOMPARE(item.trayIcon()->toolTip(), QStringLiteral("12:34:57"));
        item.remove();
        QCOMPARE(item.backend(), StatusItem::Backend::None);
    }
};

// Creates the application object and runs each private slot of the class as a test.
QTEST_MAIN(TestStatusItem)
#include "tst_StatusItem.moc"
