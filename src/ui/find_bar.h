// The strip under the editor that Edit › Find and Edit › Replace open: what to look for, the
// search options, and in replace mode what to put instead. It holds no search logic; the window
// searches the editor's document when the bar asks. Its controls are made the first time it is
// shown, so a window that never searches never pays for them; until then it reads as an empty
// bar (no term, no options).
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace haw {

class THawStatusLabel;

class THawFindBar : public QWidget {
    Q_OBJECT

public:
    explicit THawFindBar(QWidget* Parent = nullptr);

    // Shows the bar (with the replace row when Replace), puts Term in the search field unless it
    // is empty, and gives that field the focus with its text selected.
    void Open(bool Replace, const QString& Term);
    // Gives the search field the focus, its text and selection as they are.
    void FocusField();

    [[nodiscard]] QString Term() const;
    [[nodiscard]] QString Replacement() const;
    [[nodiscard]] bool MatchCase() const;
    [[nodiscard]] bool WholeWords() const;
    // The outcome of the last search, beside the fields, read out to a screen reader as it comes;
    // empty clears it.
    void SetStatus(const QString& Text);
    [[nodiscard]] QString Status() const;

    // Makes the controls before the bar first shows.
    void setVisible(bool Visible) override;

    // Keys that belong to the window's menu even while a field of the bar has the focus (the line
    // edits would otherwise take Ctrl+H and the like as editing keys).
    void SetWindowKeys(QList<QKeySequence> Keys) { FWindowKeys = std::move(Keys); }

signals:
    void FindNext();
    void FindPrevious();
    void Replace();
    void ReplaceAll();
    // Escape or the close button: the bar is hidden, the editor should take the focus.
    void Closed();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Build();
    void Close();
    void SearchFromField();

    QList<QKeySequence> FWindowKeys;
    QLabel* lblFind = nullptr;
    QLineEdit* edtFind = nullptr;
    QPushButton* btnFindPrevious = nullptr;
    QPushButton* btnFindNext = nullptr;
    QCheckBox* chkMatchCase = nullptr;
    QCheckBox* chkWholeWords = nullptr;
    THawStatusLabel* lblFindStatus = nullptr;
    QToolButton* btnFindClose = nullptr;
    QWidget* panReplace = nullptr;
    QLabel* lblReplace = nullptr;
    QLineEdit* edtReplace = nullptr;
    QPushButton* btnReplace = nullptr;
    QPushButton* btnReplaceAll = nullptr;
};

} // namespace haw
