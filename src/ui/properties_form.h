// Text Properties: the size of the editor's text and, for a note, what its header says. The
// dialog only shows a record it is given; haw::GatherProperties (notes/properties.h) builds it.
#pragma once

#include "notes/properties.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace haw {

class TfrmProperties : public QDialog {
    Q_OBJECT

public:
    explicit TfrmProperties(QWidget* Parent = nullptr);

    // Fills the five fields from the record.
    void Load(const THawProperties& Properties);

private:
    static constexpr int FieldWidth = 310;
    int FCaptionExtra = 0; // how much wider the caption column is than designed

    QLineEdit* AddRow(const char* LabelName, const QString& Caption, const char* FieldName, int Top,
                      QLabel*& Label);
    void FitFieldsToText();

    QLabel* lblSize = nullptr;
    QLabel* lblDecrypted = nullptr;
    QLabel* lblEncrypted = nullptr;
    QLabel* lblFormat = nullptr;
    QLabel* lblKdf = nullptr;
    QLineEdit* edtSize = nullptr;
    QLineEdit* edtDecrypted = nullptr;
    QLineEdit* edtEncrypted = nullptr;
    QLineEdit* edtFormat = nullptr;
    QLineEdit* edtKdf = nullptr;
    QPushButton* btnClose = nullptr;
};

// A new modal Text Properties dialog owned by Owner, filled from Properties; released when it
// closes, also when showing it fails.
void ShowProperties(QWidget* Owner, const THawProperties& Properties);

} // namespace haw
