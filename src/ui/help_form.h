// The built-in help: nine topics and one more on the keys beyond them, the list of titles on the
// left and the text on the right.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace haw {

struct THelpTopic {
    QString Title;
    QString Body; // lines joined by CR LF, no line break after the last
};

// The topic table in list order, built anew (and translated) on every call.
[[nodiscard]] std::vector<THelpTopic> HelpTopics();

class TfrmHelp : public QDialog {
    Q_OBJECT

public:
    explicit TfrmHelp(QWidget* Parent = nullptr);

    // Shows topic Index (0-based) from its first line; any other index changes nothing.
    void ShowTopic(int Index);

public slots:
    void FormCreate();
    void lstTopicsClick();

private:
    QListWidget* lstTopics = nullptr;
    QPlainTextEdit* memBody = nullptr;
    QPushButton* btnClose = nullptr;
};

// A new modal help window owned by Owner, starting at the first topic; released when closed.
void ShowHelp(QWidget* Owner);

} // namespace haw
