// The About box: product, version, one line on what it is, and the cryptography in brief.
#pragma once

#include <QDialog>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace haw {

class TfrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget* Parent = nullptr);

protected:
    // There is no cancel button, so Escape must not close the box.
    void keyPressEvent(QKeyEvent* Event) override;

private:
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblTagLine = nullptr;
    QLabel* lblCrypto = nullptr;
    QPushButton* btnOK = nullptr;
};

// A new modal About box owned by Owner; released when it closes.
void ShowAbout(QWidget* Owner);

} // namespace haw
