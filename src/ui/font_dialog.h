// The editor's font dialog. Qt's own font dialog cannot limit its sizes and always offers
// underline and strike-out, so this one offers only what the preferences keep: a face, regular,
// bold or italic, and a size within fixed limits.
#pragma once

#include <QDialog>
#include <QFont>

class QComboBox;
class QDialogButtonBox;
class QFontComboBox;
class QLabel;
class QSpinBox;

namespace haw {

class THawFontDialog : public QDialog {
    Q_OBJECT

public:
    // Sizes in points; the size box cannot leave MinPointSize..MaxPointSize.
    THawFontDialog(QWidget* Parent, int MinPointSize, int MaxPointSize);

    // The starting choice. A face the system lacks keeps its name; a size outside the limits
    // shows as the nearest limit.
    void SetCurrentFont(const QFont& Font);
    // Face, size, bold and italic; never underlined or struck out.
    [[nodiscard]] QFont CurrentFont() const;

private:
    void UpdateSample();

    QFontComboBox* cbFontName = nullptr;
    QComboBox* cbFontStyle = nullptr;
    QSpinBox* edtFontSize = nullptr;
    QLabel* lblSample = nullptr;
    QDialogButtonBox* btnsDialog = nullptr;
    // The starting font's fallback, so the sample stands in for a missing face as the editor does.
    QFont::StyleHint FStyleHint = QFont::AnyStyle;
};

} // namespace haw
