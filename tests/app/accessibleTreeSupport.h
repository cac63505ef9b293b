#pragma once

// What a screen reader finds in this test program: every accessible object of its windows as
// readAccessibleTree.py reads them over AT-SPI. The tests that use it run under Xvfb with their own bus and
// QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QSignalSpy>
#include <QString>
#include <QTest>

#include <memory>

struct AccessibleObject {
    QString role;
    QString name;
    QString description;
    QString contents;   // the text it holds, for an object with one (a field, a label)
    QStringList states; // "focused", "selected", "showing" ...
    QRect extents;      // on the screen

    QString text() const { return role + QStringLiteral(": ") + name; } // "role: name"
};

struct AccessibleTree {
    QList<AccessibleObject> objects;
    QString problem; // why nothing was read, when the reader failed

    QStringList texts() const {
        QStringList all;
        for (const AccessibleObject &object : objects)
            all.append(object.text());
        return all;
    }
};

inline AccessibleTree readAccessibleTree() {
    AccessibleTree tree;
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(TINDRAL_TEST_SOURCE_DIR "/readAccessibleTree.py"),
                  QString::number(QCoreApplication::applicationPid()), QStringLiteral("20")});
    if (!reader.waitForStarted()) {
        tree.problem = QStringLiteral("the reader did not start");
        return tree;
    }
    // The reader's questions are answered by this program's event loop: keep it running meanwhile.
    QSignalSpy finished(&reader, &QProcess::finished);
    if (!finished.wait(60000) || reader.exitCode() != 0) {
        tree.problem =
            QStringLiteral("the reader failed: ") + QString::fromUtf8(reader.readAllStandardError());
        return tree;
    }
    for (const QByteArray &line : reader.readAllStandardOutput().split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject node = QJsonDocument::fromJson(line).object();
        QStringList states;
        for (const QJsonValue &state : node.value(QStringLiteral("states")).toArray())
            states.append(state.toString());
        const QJsonArray box = node.value(QStringLiteral("extents")).toArray();
        tree.objects.append(
            {node.value(QStringLiteral("role")).toString(), node.value(QStringLiteral("name")).toString(),
             node.value(QStringLiteral("description")).toString(),
             node.value(QStringLiteral("text")).toString(), states,
             box.size() == 4 ? QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt())
                             : QRect()});
    }
    return tree;
}

// A pane made and shown on the screen as its owner makes it, for a screen reader to read; nothing when it is
// not shown.
template <typename Pane> std::unique_ptr<Pane> shownPane() {
    auto pane = std::make_unique<Pane>();
    pane->awakeFromNib();
    pane->move(40, 40);
    pane->show();
    if (!QTest::qWaitForWindowExposed(pane.get()))
        return nullptr;
    return pane;
}
