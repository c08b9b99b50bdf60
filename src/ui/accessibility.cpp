#include "ui/accessibility.h"

#include "ui/window_controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace haw {

namespace {

// A widget whose accessible children are a chosen list of widgets rather than all its own.
class TListedChildren : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    [[nodiscard]] int childCount() const override { return static_cast<int>(Listed().size()); }
    [[nodiscard]] QAccessibleInterface* child(int Index) const override {
        const QList<QWidget*> List = Listed();
        if (Index < 0 || Index >= List.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(List[Index]);
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* Child) const override {
        if (!Child || !Child->object() || !Child->object()->isWidgetType())
            return -1;
        return static_cast<int>(Listed().indexOf(static_cast<QWidget*>(Child->object())));
    }

protected:
    [[nodiscard]] virtual QList<QWidget*> Listed() const = 0;
};

// On Unix Qt names a combo box after its current item and expects a label beside it to say what
// it is for; a picker without a visible label would be announced by its value alone.
class TNamedComboBox : public TListedChildren {
public:
    explicit TNamedComboBox(QComboBox* Box) : TListedChildren(Box, QAccessible::ComboBox) {
        addControllingSignal(QStringLiteral("activated(int)"));
    }

    [[nodiscard]] QString text(QAccessible::Text Kind) const override {
        if (Kind == QAccessible::Value)
            return Box()->currentText();
        return QAccessibleWidget::text(Kind);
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

protected:
    // The drop-down list and, in an editable box, the field, as Qt's own interface offers them.
    [[nodiscard]] QList<QWidget*> Listed() const override {
        QList<QWidget*> List;
        if (Box()->view())
            List.push_back(Box()->view());
        if (Box()->lineEdit())
            List.push_back(Box()->lineEdit());
        return List;
    }

private:
    [[nodiscard]] QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

class TToolbarPanel : public TListedChildren {
public:
    explicit TToolbarPanel(QWidget* Panel) : TListedChildren(Panel, QAccessible::ToolBar) {}

protected:
    [[nodiscard]] QList<QWidget*> Listed() const override {
        QList<QWidget*> List;
        for (QWidget* Child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!Child->isWindow() && !qobject_cast<THawToolbarSeparator*>(Child))
                List.push_back(Child);
        return List;
    }
};

// Qt's interface of a tool button takes its tooltip as its description, and a toolbar button's
// tooltip is its name: a reader would say everything twice. This one has the description it is
// given, if any, and otherwise acts as Qt's own: pressed, and the press action.
class TToolbarButton : public QAccessibleWidget {
public:
    explicit TToolbarButton(QAbstractButton* Button)
        : QAccessibleWidget(Button, QAccessible::Button) {}

    [[nodiscard]] QString text(QAccessible::Text Kind) const override {
        switch (Kind) {
        case QAccessible::Name:
            return Button()->accessibleName().isEmpty() ? Button()->text()
                                                        : Button()->accessibleName();
        case QAccessible::Description:
            return Button()->accessibleDescription();
        default:
            return QAccessibleWidget::text(Kind);
        }
    }
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State State = QAccessibleWidget::state();
        State.pressed = Button()->isDown();
        return State;
    }
    [[nodiscard]] QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& Action) override {
        if (Action == pressAction())
            Button()->click();
        else
            QAccessibleWidget::doAction(Action);
    }

private:
    [[nodiscard]] QAbstractButton* Button() const {
        return static_cast<QAbstractButton*>(widget());
    }
};

// A status line is read by its text; its tooltip, which only repeats the text for a line cut
// short, is no description.
class TStatusLine : public QAccessibleWidget {
public:
    explicit TStatusLine(QLabel* Label) : QAccessibleWidget(Label, QAccessible::StatusBar) {}

    [[nodiscard]] QString text(QAccessible::Text Kind) const override {
        switch (Kind) {
        case QAccessible::Name:
            return Label()->accessibleName().isEmpty() ? Label()->text()
                                                       : Label()->accessibleName();
        case QAccessible::Description:
            return Label()->accessibleDescription();
        default:
            return QAccessibleWidget::text(Kind);
        }
    }

private:
    [[nodiscard]] QLabel* Label() const { return static_cast<QLabel*>(widget()); }
};

QAccessibleInterface* Factory(const QString& ClassName, QObject* Object) {
    if (!Object || !Object->isWidgetType())
        return nullptr;
    if (ClassName == QLatin1StringView("haw::THawToolbar"))
        return new TToolbarPanel(static_cast<QWidget*>(Object));
    if (ClassName == QLatin1StringView("haw::THawSpeedButton"))
        return new TToolbarButton(static_cast<THawSpeedButton*>(Object));
    if (ClassName == QLatin1StringView("haw::THawStatusLabel"))
        return new TStatusLine(static_cast<THawStatusLabel*>(Object));
    if (ClassName == QLatin1StringView("QComboBox")) {
        auto* Box = static_cast<QComboBox*>(Object);
        // Unnamed ones keep Qt's own interface.
        if (!Box->accessibleName().isEmpty())
            return new TNamedComboBox(Box);
    }
    return nullptr;
}

} // namespace

namespace {

#ifdef HAW_TEST_SEAMS
void (*GBridgeForTesting)(QAccessibleEvent*) = nullptr;
#endif
void MaskSecretText(QAccessibleEvent* Event);

// The event as Qt would have sent it without the filter.
void Pass(QAccessibleEvent* Event) {
#ifdef HAW_TEST_SEAMS
    if (GBridgeForTesting) {
        GBridgeForTesting(Event);
        return;
    }
#endif
    // Without a handler Qt hands the event to the platform's bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(Event);
    QAccessible::installUpdateHandler(&MaskSecretText);
}

bool HoldsSecret(const QObject* Object) {
    const auto* Edit = qobject_cast<const QLineEdit*>(Object);
    return Edit && Edit->property(SecretTextProperty).toBool();
}

QString Masked(const QString& Text) {
    return QString(Text.size(), QChar(u'*'));
}

// Qt's line edit puts the characters typed into its text events, also in password mode, though
// its text interface tells only the mask: the events are sent again with the mask.
void MaskSecretText(QAccessibleEvent* Event) {
    if (!HoldsSecret(Event->object())) {
        Pass(Event);
        return;
    }
    switch (Event->type()) {
    case QAccessible::TextInserted: {
        const auto* Inserted = static_cast<QAccessibleTextInsertEvent*>(Event);
        QAccessibleTextInsertEvent Mask(Event->object(), Inserted->changePosition(),
                                        Masked(Inserted->textInserted()));
        Pass(&Mask);
        return;
    }
    case QAccessible::TextRemoved: {
        const auto* Removed = static_cast<QAccessibleTextRemoveEvent*>(Event);
        QAccessibleTextRemoveEvent Mask(Event->object(), Removed->changePosition(),
                                        Masked(Removed->textRemoved()));
        Pass(&Mask);
        return;
    }
    case QAccessible::TextUpdated: {
        const auto* Updated = static_cast<QAccessibleTextUpdateEvent*>(Event);
        QAccessibleTextUpdateEvent Mask(Event->object(), Updated->changePosition(),
                                        Masked(Updated->textRemoved()),
                                        Masked(Updated->textInserted()));
        Pass(&Mask);
        return;
    }
    case QAccessible::ValueChanged:
        return; // a line edit's value is its text
    default:
        Pass(Event);
        return;
    }
}

} // namespace

#ifdef HAW_TEST_SEAMS
void SetAccessibleBridgeForTesting(void (*Bridge)(QAccessibleEvent* Event)) {
    GBridgeForTesting = Bridge;
}
#endif

void InstallAccessibleInterfaces() {
    static const bool Installed = [] {
        QAccessible::installFactory(&Factory);
        QAccessible::installUpdateHandler(&MaskSecretText);
        return true;
    }();
    (void)Installed;
}

} // namespace haw
