#pragma once

#include <QAccessibleWidget>

class QToolButton;

// What a screen reader meets in a pane's toolbar button: a push button, pressed to show its pane, that says
// whether its pane is the one shown (checkable, checked). Qt would present a checkable tool button as a check
// box, which is not what the button does.
class toolbarItemAccessible : public QAccessibleWidget {
public:
    explicit toolbarItemAccessible(QToolButton *button);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    // Set to true on a toolbar whose buttons are pane items.
    static constexpr const char *kToolbarProperty = "tindralPaneItems";
    // For QAccessible::installFactory: the interface of a tool button made in such a toolbar, nothing for
    // any other object.
    static QAccessibleInterface *factory(const QString &className, QObject *object);

private:
    QToolButton *button() const;
};
