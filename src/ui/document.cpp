#include "ui/document.h"

#include "notes/envelope.h"
#include "session/raw_text.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace haw {

namespace {

// ClassifyText looks at the first two non-blank lines only, so only those are converted.
TTextKind ClassifyDocument(const QTextDocument& Document) {
    QStringList Head;
    for (QTextBlock Block = Document.begin(); Block.isValid() && Head.size() < 2;
         Block = Block.next()) {
        QString Line = Block.text();
        if (!IsBlankLine(Line))
            Head.push_back(std::move(Line));
    }
    return ClassifyText(Head.join(QStringLiteral("\r\n")).toStdString());
}

} // namespace

THawDocument::THawDocument(QPlainTextEdit& Editor, QObject* Parent)
    : QObject(Parent), FEditor(Editor) {
    setObjectName(QStringLiteral("Document"));
    auto* Document = new QTextDocument(&Editor);
    Document->setDocumentLayout(new QPlainTextDocumentLayout(Document));
    FChanges = new TDocumentChanges(Document);
    FChanges->SetSinks([this](THawChange Change) { FHistory.RecordChange(std::move(Change)); },
                       [this] { FHistory.Lost(); });
    Editor.setDocument(Document);
}

THawDocument::~THawDocument() {
    if (FChanges)
        FChanges->SetSinks(nullptr, nullptr);
}

const QTextDocument& THawDocument::Content() const {
    return *FEditor.document();
}

QString THawDocument::Text() const {
    return EditorFromRaw(Raw());
}

std::string THawDocument::Utf8() const {
    std::string Text;
    Text.reserve(static_cast<std::size_t>(Bytes()));
    AppendDocumentUtf8(Content(), Text);
    return Text;
}

bool THawDocument::IsEmpty() const {
    return Content().isEmpty();
}

bool THawDocument::IsBlank() const {
    // Line breaks are blanks too, so the first line with anything else decides.
    for (QTextBlock Block = Content().begin(); Block.isValid(); Block = Block.next()) {
        QString Line = Block.text();
        const bool Blank = IsBlankLine(Line);
        WipeQString(Line);
        if (!Blank)
            return false;
    }
    return true;
}

TTextKind THawDocument::Kind() const {
    if (FKindRevision != FChanges->Revision()) {
        FKind = ClassifyDocument(Content());
        FKindRevision = FChanges->Revision();
    }
    return FKind;
}

std::int64_t THawDocument::SelectionBytes() const {
    const QTextCursor Cursor = FEditor.textCursor();
    return Cursor.hasSelection() ? FChanges->Count(Cursor.selectionStart(), Cursor.selectionEnd())
                                 : 0;
}

void THawDocument::SetWhole(const QString& Value, std::int64_t Bytes) {
    {
        const THawUndoHistory::TBusyScope Busy(FHistory);
        TDocumentText Text(FEditor, *FChanges);
        if (Bytes < 0)
            Text.SetWhole(Value);
        else
            Text.SetWhole(Value, Bytes);
        FHistory.Settle();
        FEditor.moveCursor(QTextCursor::Start);
    }
    emit Replaced();
}

QString THawDocument::Raw() const {
    return Content().toRawText();
}

void THawDocument::Replace(const QString& Value) {
    Replace(Value, Raw());
}

void THawDocument::Replace(const QString& Value, QString Before) {
    FHistory.Replacing(TDocumentText(FEditor, *FChanges), std::move(Before));
    SetWhole(Value);
}

void THawDocument::Load(const QString& Value, std::int64_t Bytes) {
    FHistory.ClearHistory();
    SetWhole(Value, Bytes);
}

TDocumentChanges::TEditScope THawDocument::BeginEdit(const QTextCursor& Cursor) {
    PushUndo();
    return TDocumentChanges::TEditScope(*FChanges, Cursor);
}

bool THawDocument::PushUndo() {
    return !FHistory.Busy() && FHistory.PushUndo(TDocumentText(FEditor, *FChanges));
}

bool THawDocument::Undo() {
    TDocumentText Text(FEditor, *FChanges);
    if (!FHistory.Undo(Text))
        return false;
    FEditor.moveCursor(QTextCursor::Start);
    emit Replaced();
    return true;
}

QStringList THawDocument::History() const {
    return FHistory.History(TDocumentText(FEditor, *FChanges));
}

QString THawDocument::BaseText() const {
    return FHistory.BaseText(TDocumentText(FEditor, *FChanges));
}

} // namespace haw
