#include "ui/help_form.h"

#include "ui/dialog_support.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

namespace haw {

namespace {

class TFixedRowHeight : public QStyledItemDelegate {
public:
    TFixedRowHeight(int Height, QObject* Parent) : QStyledItemDelegate(Parent), FHeight(Height) {}
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        return {QStyledItemDelegate::sizeHint(Option, Index).width(), FHeight};
    }

private:
    int FHeight;
};

// The boxes were laid out for Segoe UI at this size.
constexpr int DesignPixelSize = 12;
constexpr int SmallestPixelSize = 8;
// The topic whose indented lines are an example note, to be shown line for line.
constexpr std::size_t ExampleTopic = 6;

QStringList ExampleLines(const std::vector<THelpTopic>& Topics) {
    QStringList Lines;
    if (Topics.size() > ExampleTopic)
        for (const QString& Line : Topics[ExampleTopic].Body.split(QStringLiteral("\r\n")))
            if (Line.startsWith(QStringLiteral("  ")))
                Lines << Line;
    return Lines;
}

// A face standing in for Segoe UI may be wider: it takes the largest size at which every title
// and every line of the example note fit their boxes, so none is cut or broken.
QFont FittingFont(const std::vector<THelpTopic>& Topics, qreal TitleWidth, qreal LineWidth) {
    QFont Font = DialogFont(DesignPixelSize);
    const QStringList Lines = ExampleLines(Topics);
    for (int Size = DesignPixelSize; Size > SmallestPixelSize; --Size) {
        Font.setPixelSize(Size);
        const QFontMetricsF Metrics(Font);
        const auto Fits = [&Metrics](const QString& Text, qreal Width) {
            return std::ceil(Metrics.horizontalAdvance(Text)) <= Width;
        };
        if (std::all_of(Topics.begin(), Topics.end(),
                        [&](const THelpTopic& Topic) { return Fits(Topic.Title, TitleWidth); }) &&
            std::all_of(Lines.begin(), Lines.end(),
                        [&](const QString& Line) { return Fits(Line, LineWidth); }))
            return Font;
    }
    Font.setPixelSize(SmallestPixelSize);
    return Font;
}

// The topics break their lines with CR LF; the catalogues hold plain line feeds, which translators
// can edit as they are.
QString WithCrlf(QString Text) {
    return Text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

std::vector<THelpTopic> HelpTopics() {
    return {
        {TfrmHelp::tr("Getting started"),
         WithCrlf(TfrmHelp::tr(
             "Hush-And-Write turns a piece of text into a block of plain ASCII that you can paste "
             "into e-mail, a chat window, or anywhere else text survives.\n"
             "\n"
             "1. Type or paste your text.\n"
             "2. Action | Encrypt (Ctrl+E).\n"
             "3. Pick a phrase, confirm it.\n"
             "4. Copy the result and send it.\n"
             "\n"
             "The other side pastes it in, presses Action | Decrypt (Ctrl+D) and types the same "
             "phrase.  Nothing else is needed: no keys, no accounts, no server.\n"
             "\n"
             "The phrase is never stored anywhere.  If it is lost, the note is lost."))},
        {TfrmHelp::tr("Encrypting"),
         WithCrlf(TfrmHelp::tr(
             "Action | Encrypt replaces the editor contents with the encrypted note.\n"
             "\n"
             "You will be asked for a phrase, then asked again to confirm it.  If the two "
             "do not match you start over — that is deliberate, a typo in a passphrase "
             "cannot be recovered later.\n"
             "\n"
             "The whole editor is encrypted, not just the selection.  The note names the "
             "cipher and the key-derivation settings it used, so it can always be opened "
             "again even if the program defaults change later."))},
        {TfrmHelp::tr("Decrypting"),
         WithCrlf(TfrmHelp::tr(
             "Paste the note, then Action | Decrypt (Ctrl+D).\n"
             "\n"
             "If the note needs a phrase, you will be asked for it.  If it does not (a "
             "scrambled note), it opens immediately.\n"
             "\n"
             "A wrong phrase gives \"The phrase is wrong, or the note has been altered.\" "
             "rather than garbage: the encryption is authenticated, so a bad phrase and a "
             "tampered note are detected, not decoded.\n"
             "\n"
             "Nothing is replaced until decryption succeeds."))},
        {TfrmHelp::tr("Scramble without a phrase"),
         WithCrlf(TfrmHelp::tr(
             "Tick \"Scramble without a phrase\" when encrypting and the note is encrypted with a "
             "fixed public key instead of one derived from a passphrase.\n"
             "\n"
             "Anyone who has this program can read such a note.  It hides the text from someone "
             "who intercepts it and does not have the program — a casual reader, a mail server, a "
             "screenshot.\n"
             "\n"
             "It is not confidentiality.  Use it when two people cannot exchange a secret; use a "
             "phrase for anything that matters.  The status bar calls these notes \"Scrambled "
             "Text\" rather than \"Encrypted Text\" for exactly that reason."))},
        {TfrmHelp::tr("Choosing a cipher"),
         WithCrlf(TfrmHelp::tr(
             "The drop-down after the Decrypt button picks the cipher used when encrypting.  It "
             "does not affect reading: every note says which cipher it used, and the program uses "
             "that.\n"
             "\n"
             "AES-256-GCM (recommended)\n"
             "  One pass, authenticated, hardware accelerated.  The default for a reason.\n"
             "\n"
             "AES-256-CBC + HMAC-SHA256\n"
             "  Encrypt-then-MAC with separate keys.  The classic construction, useful if a reader "
             "on the other side has CBC but not GCM.\n"
             "\n"
             "ChaCha20-Poly1305\n"
             "  An authenticated stream cipher, offered only when the system's cryptography "
             "library provides it.  Good on machines without AES acceleration."))},
        {TfrmHelp::tr("Choosing a phrase"),
         WithCrlf(TfrmHelp::tr(
             "The phrase is the whole security of the note.\n"
             "\n"
             "Every guess costs the attacker 600,000 PBKDF2 iterations — about "
             "three-quarters of a second per guess on this machine, or tens of thousands "
             "per second on a modern graphics card.\n"
             "\n"
             "So: \"password\" is found in seconds.  A short sentence is found by anyone "
             "who knows your context.  Four or five random words, or 16+ random "
             "characters, are out of reach.\n"
             "\n"
             "A good pattern is four unrelated words: \"marble ladder october pigeon\". "
             "Easy to type, hard to search.\n"
             "\n"
             "There is no recovery, no hint, and no way to tell whether a phrase is "
             "strong until it matters."))},
        {TfrmHelp::tr("Files and format"),
         WithCrlf(TfrmHelp::tr(
             "Action | Save File As writes the editor text to a file; the default extension is "
             ".haw, but any name works and the content is plain text.\n"
             "\n"
             "A note looks like this:\n"
             "\n"
             "  ********************** START  HUSH-AND-WRITE **********************\n"
             "  HAW/2/aes-256-gcm/pbkdf2-sha256/600000/256\n"
             "  salt=... nonce=...\n"
             "  <base64 ciphertext, 64 columns>\n"
             "  **********************  END   HUSH-AND-WRITE  **********************\n"
             "\n"
             "The second line names the cipher, the key derivation and its cost. Notes written by "
             "older versions, which lacked the cipher field, still open.\n"
             "\n"
             "Settings live in HushAndWrite.ini next to the executable, or in "
             "~/.config/HushAndWrite/ "
             "when that folder is not yours to write: font, colours, word wrap, "
             "chosen cipher, window size.  Delete the file to return to defaults."))},
        {TfrmHelp::tr("Keyboard shortcuts"), WithCrlf(TfrmHelp::tr("Ctrl+N   New\n"
                                                                   "Ctrl+O   Open file\n"
                                                                   "Ctrl+S   Save file as\n"
                                                                   "Ctrl+E   Encrypt\n"
                                                                   "Ctrl+D   Decrypt\n"
                                                                   "Ctrl+X   Cut\n"
                                                                   "Ctrl+C   Copy\n"
                                                                   "Ctrl+V   Paste\n"
                                                                   "Ctrl+Del Delete selection\n"
                                                                   "Ctrl+Z   Undo\n"
                                                                   "Ctrl+T   Text properties\n"
                                                                   "F1       This help"))},
        {TfrmHelp::tr("What it does not protect against"),
         WithCrlf(TfrmHelp::tr(
             "A note is only as safe as the machine it is read on and the phrase that protects "
             "it.\n"
             "\n"
             "Not protected:\n"
             "  - a compromised computer: keyloggers, screen capture, the clipboard\n"
             "  - a weak passphrase, however strong the cipher\n"
             "  - metadata: the length of the plaintext is visible to anyone holding the note\n"
             "  - the scramble mode, which is obfuscation and not encryption\n"
             "\n"
             "The cipher itself comes from OpenSSL: AES-256 or ChaCha20, both authenticated. "
             "AES-256 keeps roughly 128-bit strength against Grover's algorithm.  No post-quantum "
             "key exchange is involved because there is no key exchange at all."))},
        {TfrmHelp::tr("More keys"),
         WithCrlf(TfrmHelp::tr("Ctrl+F   Find\n"
                               "Ctrl+H   Replace\n"
                               "F3       Find next\n"
                               "Shift+F3 Find previous\n"
                               "Esc      Close the find bar\n"
                               "\n"
                               "Tab types a tab in the text.  To leave the text by keyboard:\n"
                               "Ctrl+Tab        Next control\n"
                               "Ctrl+Shift+Tab  Previous control\n"
                               "F6              The text, the find bar and the cipher in turn\n"
                               "Shift+F6        The same, backwards"))},
    };
}

TfrmHelp::TfrmHelp(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(tr("Hush-And-Write Help"));
    setFont(DialogFont(12));
    setBackgroundRole(QPalette::Button);
    resize(664, 482);

    lstTopics = new QListWidget(this);
    lstTopics->setObjectName(QStringLiteral("lstTopics"));
    lstTopics->setGeometry(8, 8, 196, 424);
    lstTopics->setSelectionMode(QAbstractItemView::SingleSelection);
    lstTopics->setItemDelegate(new TFixedRowHeight(17, lstTopics));
    // A title wider than the list is cut with an ellipsis and shown whole in its tool tip.
    lstTopics->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstTopics->setTextElideMode(Qt::ElideRight);
    lstTopics->setAccessibleName(tr("Topics"));

    memBody = new QPlainTextEdit(this);
    memBody->setObjectName(QStringLiteral("memBody"));
    memBody->setGeometry(212, 8, 444, 424);
    memBody->setReadOnly(true);
    memBody->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memBody->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memBody->setWordWrapMode(QTextOption::WordWrap);
    memBody->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memBody->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memBody->setAccessibleName(tr("Topic text"));

    // The room a title has beside the margins the item view leaves, and a line of text beside the
    // scroll bar and the document's margins.
    const int TitleMargin =
        lstTopics->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstTopics) + 1;
    const QFont Fitted = FittingFont(
        HelpTopics(), lstTopics->contentsRect().width() - 2 * TitleMargin,
        memBody->contentsRect().width() - memBody->verticalScrollBar()->sizeHint().width() -
            2 * memBody->document()->documentMargin());
    lstTopics->setFont(Fitted);
    memBody->setFont(Fitted);

    btnClose = new QPushButton(tr("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(576, 444, 80, 28);
    btnClose->setDefault(true);
    btnClose->setAccessibleName(tr("Close"));

    setTabOrder(lstTopics, memBody);
    setTabOrder(memBody, btnClose);

    // Clicking the current topic again shows it from the top; the keyboard moves the current row.
    connect(lstTopics, &QListWidget::itemClicked, this, &TfrmHelp::lstTopicsClick);
    connect(lstTopics, &QListWidget::currentRowChanged, this, &TfrmHelp::lstTopicsClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    FormCreate();
}

void TfrmHelp::FormCreate() {
    const std::vector<THelpTopic> Topics = HelpTopics();
    {
        const QSignalBlocker Batch(lstTopics);
        lstTopics->clear();
        for (const THelpTopic& Topic : Topics) {
            auto* Item = new QListWidgetItem(Topic.Title, lstTopics);
            Item->setToolTip(Topic.Title);
        }
    }
    if (lstTopics->count() > 0) {
        lstTopics->setCurrentRow(0);
        ShowTopic(0);
    }
}

void TfrmHelp::lstTopicsClick() {
    const QListWidgetItem* Item = lstTopics->currentItem();
    if (!Item || !Item->isSelected())
        return;
    ShowTopic(lstTopics->row(Item));
}

void TfrmHelp::ShowTopic(int Index) {
    const std::vector<THelpTopic> Topics = HelpTopics();
    if (Index < 0 || Index >= static_cast<int>(Topics.size()))
        return;
    memBody->setPlainText(Topics[static_cast<std::size_t>(Index)].Body);
    QTextCursor Caret = memBody->textCursor();
    Caret.movePosition(QTextCursor::Start);
    memBody->setTextCursor(Caret);
    memBody->verticalScrollBar()->setValue(0);
}

void ShowHelp(QWidget* Owner) {
    TfrmHelp Form(Owner);
    CentreOnScreen(Form);
    Form.exec();
}

} // namespace haw
