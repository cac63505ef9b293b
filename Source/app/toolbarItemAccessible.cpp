#include "app/toolbarItemAccessible.h"

#include <QToolButton>

toolbarItemAccessible::toolbarItemAccessible(QToolButton *button)
    : QAccessibleWidget(button, QAccessible::Button) {}

QToolButton *toolbarItemAccessible::button() const {
    return static_cast<QToolButton *>(widget());
}

QAccessible::State toolbarItemAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = button()->isCheckable();
    state.checked = button()->isChecked();
    return state;
}

QStringList toolbarItemAccessible::actionNames() const {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void toolbarItemAccessible::doAction(const QString &actionName) {
    if (actionName == pressAction())
        button()->click();
    else
        QAccessibleWidget::doAction(actionName);
}

QAccessibleInterface *toolbarItemAccessible::factory(const QString &className, QObject *object) {
    Q_UNUSED(className)
    // Asked while the toolbar makes the button, before the button has its item: what marks it is the
    // toolbar it is made in. The interface, once made, is kept for the button's life.
    auto *button = qobject_cast<QToolButton *>(object);
    if (!button || !button->parent() || !button->parent()->property(kToolbarProperty).toBool())
        return nullptr;
    return new toolbarItemAccessible(button);
}
