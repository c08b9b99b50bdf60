#include "ui/ui_seam.h"

#include "common/wipe.h"
#include "ui/font_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace haw {

namespace {

TUiScript* GActiveScript = nullptr;
bool GRealQuestions = false;

TUiRequest MessageRequest(TUiAsk Kind, const QString& Caption, const QString& Text) {
    TUiRequest R;
    R.Kind = Kind;
    R.Caption = Caption;
    R.Text = Text;
    return R;
}

void RealMessageBox(QWidget* Parent, QMessageBox::Icon Icon, const QString& Caption,
                    const QString& Text) {
    QMessageBox Box(Icon, Caption, Text, QMessageBox::Ok, Parent);
    Box.exec();
}

bool RealFileDialog(QWidget* Parent, const TFileDialogOptions& Options, bool Save,
                    QString& FileName) {
    QFileDialog Dialog(Parent, Options.Title);
    Dialog.setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    Dialog.setFileMode(Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    Dialog.setNameFilters(Options.NameFilters);
    if (!Options.NameFilters.isEmpty())
        Dialog.selectNameFilter(Options.NameFilters.front());
    Dialog.setDefaultSuffix(Options.DefaultSuffix);
    if (!FileName.isEmpty())
        Dialog.selectFile(FileName);
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return false;
    FileName = Dialog.selectedFiles().front();
    return true;
}

} // namespace

QString AppTitle() {
    return QApplication::tr("Hush-And-Write");
}

TUiScript::TUiScript() : FOuter(GActiveScript) {
    GActiveScript = this;
}

TUiScript::~TUiScript() {
    GActiveScript = FOuter;
}

TUiScript* TUiScript::Active() noexcept {
    return GActiveScript;
}

TUiRealDialogs::TUiRealDialogs() : FSuspended(GActiveScript) {
    GActiveScript = nullptr;
}

TUiRealDialogs::~TUiRealDialogs() {
    GActiveScript = FSuspended;
}

TUiRealQuestions::TUiRealQuestions() : FWas(GRealQuestions) {
    GRealQuestions = true;
}

TUiRealQuestions::~TUiRealQuestions() {
    GRealQuestions = FWas;
}

void TUiScript::Push(TUiAnswer Answer) {
    FAnswers.push_back(std::move(Answer));
}

TUiAnswer TUiScript::Of(TUiAsk Kind, bool Accept) {
    TUiAnswer A;
    A.Kind = Kind;
    A.Accept = Accept;
    return A;
}

void TUiScript::OpenFile(const QString& Name) {
    TUiAnswer A = Of(TUiAsk::uaOpenFile, true);
    A.FileName = Name;
    Push(std::move(A));
}

void TUiScript::SaveFile(const QString& Name) {
    TUiAnswer A = Of(TUiAsk::uaSaveFile, true);
    A.FileName = Name;
    Push(std::move(A));
}

void TUiScript::Phrase(const std::string& Utf8) {
    TUiAnswer A = Of(TUiAsk::uaPhrase, true);
    A.Phrase = Utf8;
    Push(std::move(A));
}

void TUiScript::Scramble() {
    TUiAnswer A = Of(TUiAsk::uaPhrase, true);
    A.NoPhrase = true;
    Push(std::move(A));
}

void TUiScript::Font(const QFont& F) {
    TUiAnswer A = Of(TUiAsk::uaFont, true);
    A.Font = F;
    Push(std::move(A));
}

void TUiScript::Color(const QColor& C) {
    TUiAnswer A = Of(TUiAsk::uaColor, true);
    A.Color = C;
    Push(std::move(A));
}

std::vector<TUiRequest> TUiScript::Requests(TUiAsk Kind) const {
    std::vector<TUiRequest> Result;
    for (const TUiRequest& R : FRequests)
        if (R.Kind == Kind)
            Result.push_back(R);
    return Result;
}

QStringList TUiScript::Warnings() const {
    QStringList Result;
    for (const TUiRequest& R : FRequests)
        if (R.Kind == TUiAsk::uaWarning)
            Result.push_back(R.Text);
    return Result;
}

int TUiScript::Unanswered() const {
    int N = 0;
    for (const TUiRequest& R : FRequests)
        if (!R.Answered)
            ++N;
    return N;
}

void TUiScript::Clear() {
    FAnswers.clear();
    FRequests.clear();
}

bool TUiScript::Answer(TUiRequest Request, TUiAnswer& Result) {
    if (FObserver)
        FObserver(Request);
    const bool OkOnly = Request.Kind == TUiAsk::uaWarning || Request.Kind == TUiAsk::uaError;
    if (OkOnly) {
        FRequests.push_back(std::move(Request));
        return true;
    }
    if (FAnswers.empty() || FAnswers.front().Kind != Request.Kind) {
        Request.Answered = false;
        FRequests.push_back(std::move(Request));
        return false;
    }
    Result = std::move(FAnswers.front());
    FAnswers.pop_front();
    FRequests.push_back(std::move(Request));
    return true;
}

void UiWarning(QWidget* Parent, const QString& Text) {
    if (TUiScript* Script = TUiScript::Active()) {
        TUiAnswer Ignored;
        Script->Answer(MessageRequest(TUiAsk::uaWarning, AppTitle(), Text), Ignored);
        return;
    }
    RealMessageBox(Parent, QMessageBox::Warning, AppTitle(), Text);
}

bool UiConfirm(QWidget* Parent, const QString& Text, TUiDefaultAnswer Default) {
    if (TUiScript* Script = TUiScript::Active(); Script && !GRealQuestions) {
        TUiAnswer A;
        return Script->Answer(MessageRequest(TUiAsk::uaConfirm, AppTitle(), Text), A) && A.Accept;
    }
    QMessageBox Box(QMessageBox::Question, AppTitle(), Text, QMessageBox::Yes | QMessageBox::No,
                    Parent);
    Box.setDefaultButton(Default == TUiDefaultAnswer::daNo ? QMessageBox::No : QMessageBox::Yes);
    Box.setEscapeButton(QMessageBox::No);
    return Box.exec() == QMessageBox::Yes;
}

void UiErrorBox(QWidget* Parent, const QString& Caption, const QString& Text) {
    if (TUiScript* Script = TUiScript::Active()) {
        TUiAnswer Ignored;
        Script->Answer(MessageRequest(TUiAsk::uaError, Caption, Text), Ignored);
        return;
    }
    RealMessageBox(Parent, QMessageBox::Critical, Caption, Text);
}

static bool AskFileName(QWidget* Parent, const TFileDialogOptions& Options, bool Save,
                        QString& FileName) {
    if (TUiScript* Script = TUiScript::Active()) {
        TUiRequest R;
        R.Kind = Save ? TUiAsk::uaSaveFile : TUiAsk::uaOpenFile;
        R.Caption = Options.Title;
        R.FileOptions = Options;
        R.FileName = FileName;
        TUiAnswer A;
        if (!Script->Answer(std::move(R), A) || !A.Accept)
            return false;
        FileName = A.FileName;
        return true;
    }
    return RealFileDialog(Parent, Options, Save, FileName);
}

bool UiOpenFileName(QWidget* Parent, const TFileDialogOptions& Options, QString& FileName) {
    return AskFileName(Parent, Options, false, FileName);
}

bool UiSaveFileName(QWidget* Parent, const TFileDialogOptions& Options, QString& FileName) {
    return AskFileName(Parent, Options, true, FileName);
}

bool UiAskPhrase(THawPhraseKind Kind, Bytes& Phrase, bool& NoPhrase, const QString& Prompt,
                 THawPhraseUse Use) {
    if (TUiScript* Script = TUiScript::Active()) {
        WipeBytes(Phrase);
        NoPhrase = false;
        TUiRequest R;
        R.Kind = TUiAsk::uaPhrase;
        R.Text = Prompt;
        R.PhraseKind = Kind;
        R.PhraseUse = Use;
        TUiAnswer A;
        if (!Script->Answer(std::move(R), A) || !A.Accept)
            return false;
        // Neither the confirmation nor the prompt that opens a note offers the scramble box.
        NoPhrase =
            A.NoPhrase && Kind == THawPhraseKind::pkEnter && Use != THawPhraseUse::puOpenNote;
        if (!NoPhrase)
            Phrase = ToBytes(A.Phrase);
        return true;
    }
    return AskPhrase(Kind, Phrase, NoPhrase, Prompt, Use);
}

bool UiChooseFont(QWidget* Parent, const QFont& Initial, QFont& Chosen, int MinPointSize,
                  int MaxPointSize) {
    if (TUiScript* Script = TUiScript::Active()) {
        TUiRequest R;
        R.Kind = TUiAsk::uaFont;
        R.Font = Initial;
        R.MinPointSize = MinPointSize;
        R.MaxPointSize = MaxPointSize;
        TUiAnswer A;
        if (!Script->Answer(std::move(R), A) || !A.Accept)
            return false;
        Chosen = A.Font;
        return true;
    }
    THawFontDialog Dialog(Parent, MinPointSize, MaxPointSize);
    Dialog.SetCurrentFont(Initial);
    if (Dialog.exec() != QDialog::Accepted)
        return false;
    Chosen = Dialog.CurrentFont();
    return true;
}

bool UiChooseColor(QWidget* Parent, const QColor& Initial, QColor& Chosen) {
    if (TUiScript* Script = TUiScript::Active()) {
        TUiRequest R;
        R.Kind = TUiAsk::uaColor;
        R.Color = Initial;
        TUiAnswer A;
        if (!Script->Answer(std::move(R), A) || !A.Accept)
            return false;
        Chosen = A.Color;
        return true;
    }
    const QColor C = QColorDialog::getColor(Initial, Parent);
    if (!C.isValid())
        return false;
    Chosen = C;
    return true;
}

} // namespace haw
