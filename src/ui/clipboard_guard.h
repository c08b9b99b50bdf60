// Text the editor puts on the clipboard: plain text only, marked so that clipboard histories and
// managers do not keep it, and on request taken off the clipboard again after a while and when
// the window goes. A note is left unmarked: it is meant to travel.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QMimeData;
class QTimer;

namespace haw {

// The format clipboard histories look for, and the value that asks them to forget the data.
inline constexpr char PasswordManagerHint[] = "x-kde-passwordManagerHint";
inline constexpr char PasswordManagerSecret[] = "secret";

// New clipboard data holding Text as plain text, with the hint unless Text is a note. The caller
// owns it.
[[nodiscard]] QMimeData* MakeCopiedTextData(const QString& Text);

// Knows which clipboard data the editor made, by pointer: the clipboard deletes data it drops,
// so a QPointer to it cannot mistake someone else's data for ours, and no copy of the text is
// kept to compare with.
class THawClipboardGuard : public QObject {
    Q_OBJECT

public:
    static constexpr int ClearAfterMs = 30000;

    explicit THawClipboardGuard(QObject* Parent = nullptr);
    // Takes our text off the clipboard when clearing is on.
    ~THawClipboardGuard() override;
    THawClipboardGuard(const THawClipboardGuard&) = delete;
    THawClipboardGuard& operator=(const THawClipboardGuard&) = delete;

    // Off: nothing is cleared, and a running countdown stops.
    void SetEnabled(bool Enabled);
    [[nodiscard]] bool Enabled() const noexcept { return FEnabled; }

    // Data the editor made from its selection. Only once it reaches the clipboard does it count
    // as ours; a drag makes data too.
    void Offered(QMimeData* Data);
    // Whether the clipboard holds data the editor put there.
    [[nodiscard]] bool HoldsOurs() const;
    // Puts an empty (marked) text on the clipboard if it still holds our data, and on the
    // selection while this program owns it.
    void ClearIfOurs();
    // Puts an empty (marked) text on the primary selection while this program owns it: after the
    // text it was taken from is gone (Encrypt, New, Open), it must not outlive it there.
    void GiveUpSelection();

private:
    void ClipboardChanged();
    void SelectionChanged();
    void TimerTimeout();

    QPointer<QMimeData> FOffered;
    QPointer<QMimeData> FOwned;
    QTimer* FTimer = nullptr;
    // Text only selected, never copied, still reaches the primary selection; it gets its own
    // countdown.
    QTimer* FSelectionTimer = nullptr;
    bool FEnabled = false;
};

} // namespace haw
