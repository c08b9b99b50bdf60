// Find and Replace over the editor's document, as the find bar asks for them.
#pragma once

#include <QObject>
#include <QString>

class QTimer;

namespace haw {

class THawDocument;
class THawFindBar;
class THawNoteEdit;

class THawFindController : public QObject {
    Q_OBJECT

public:
    // Pause is the window's typing timer, stopped where a replacement makes a step of its own.
    THawFindController(THawFindBar& Bar, THawNoteEdit& Editor, THawDocument& Document,
                       QTimer& Pause, QObject* Parent);

    // Find and Replace: the bar, with the selection as the term when it lies on one line.
    void Open(bool Replace);
    // Find Next and Find Previous: the bar instead while there is no term.
    void FindAgain(bool Backward);
    // Selects the next match before (Backward) or after the selection, going round the end of
    // the text once; false when there is none.
    bool Search(bool Backward);
    void ReplaceOne();
    void ReplaceEvery();

signals:
    // The selection or the text changed: the window's status panels are due.
    void StatusDue();

private:
    // What the last search found to say, shown in the bar.
    void Say(const QString& Text);

    THawFindBar& FBar;
    THawNoteEdit& FEditor;
    THawDocument& FDocument;
    QTimer& FPause;
};

} // namespace haw
