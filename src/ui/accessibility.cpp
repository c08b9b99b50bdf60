#include "ui/accessibility.h"

#include "ui/window_controls.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace haw {

namespace {

// On Unix Qt names a combo box after its current item and expects a label beside it to say what
// it is for; a picker without a visible label would be announced by its value alone.
class TNamedComboBox : public QAccessibleWidget {
public:
    explicit TNamedComboBox(QComboBox* Box) : QAccessibleWidget(Box, QAccessible::ComboBox) {
        addControllingSignal(QStringLiteral("activated(int)"));
    }

    [[nodiscard]] QString text(QAccessible::Text Kind) const override {
        if (Kind == QAccessible::Value)
            return Box()->currentText();
        return QAccessibleWidget::text(Kind);
    }
    // The drop-down list and, in an editable box, the field, as Qt's own interface offers them.
    [[nodiscard]] int childCount() const override { return static_cast<int>(Parts().size()); }
    [[nodiscard]] QAccessibleInterface* child(int Index) const override {
        const QList<QWidget*> List = Parts();
        if (Index < 0 || Index >= List.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(List[Index]);
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* Child) const override {
        if (!Child || !Child->object() || !Child->object()->isWidgetType())
            return -1;
        return static_cast<int>(Parts().indexOf(static_cast<QWidget*>(Child->object())));
    }
    [[nodiscard]] QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& Action) override {
        if (Action == showMenuAction() || Action == pressAction())
            Box()->showPopup();
        else
            QAccessibleWidget::doAction(Action);
    }

private:
    [[nodiscard]] QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
    [[nodiscard]] QList<QWidget*> Parts() const {
        QList<QWidget*> List;
        if (Box()->view())
            List.push_back(Box()->view());
        if (Box()->lineEdit())
            List.push_back(Box()->lineEdit());
        return List;
    }
};

class TToolbarPanel : public QAccessibleWidget {
public:
    explicit TToolbarPanel(QWidget* Panel) : QAccessibleWidget(Panel, QAccessible::ToolBar) {}

    [[nodiscard]] int childCount() const override { return static_cast<int>(Controls().size()); }
    [[nodiscard]] QAccessibleInterface* child(int Index) const override {
        const QList<QWidget*> List = Controls();
        if (Index < 0 || Index >= List.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(List[Index]);
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* Child) const override {
        if (!Child || !Child->object() || !Child->object()->isWidgetType())
            return -1;
        return static_cast<int>(Controls().indexOf(static_cast<QWidget*>(Child->object())));
    }

private:
    [[nodiscard]] QList<QWidget*> Controls() const {
        QList<QWidget*> List;
        for (QWidget* Child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!Child->isWindow() && !qobject_cast<THawToolbarSeparator*>(Child))
                List.push_back(Child);
        return List;
    }
};

QAccessibleInterface* Factory(const QString& ClassName, QObject* Object) {
    if (!Object || !Object->isWidgetType())
        return nullptr;
    if (ClassName == QLatin1StringView("haw::THawToolbar"))
        return new TToolbarPanel(static_cast<QWidget*>(Object));
    if (ClassName == QLatin1StringView("QComboBox")) {
        auto* Box = static_cast<QComboBox*>(Object);
        // Unnamed ones keep Qt's own interface.
        if (!Box->accessibleName().isEmpty())
            return new TNamedComboBox(Box);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    static const bool Installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)Installed;
}

} // namespace haw
