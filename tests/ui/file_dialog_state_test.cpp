// The real file dialog, used and closed: it leaves no record of the folders it visited, which
// would say where secret files are kept.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace haw::test {
namespace {

struct TFileState {
    bool Exists = false;
    QByteArray Content;
    QDateTime Modified;
    bool operator==(const TFileState&) const = default;
};

TFileState StateOf(const QString& Path) {
    TFileState State;
    QFile File(Path);
    State.Exists = File.exists();
    if (State.Exists && File.open(QIODevice::ReadOnly))
        State.Content = File.readAll();
    State.Modified = QFileInfo(Path).lastModified();
    return State;
}

TEST(TFileDialogState, ADialogUsedInASecretFolderLeavesNoRecordOfIt) {
    // Where Qt's dialog keeps its history and last folder.
    const QString Record =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath(QStringLiteral("QtProject.conf"));
    const TFileState Before = StateOf(Record);
    QTemporaryDir Secret;
    const QString Chosen = QDir(Secret.path()).filePath(QStringLiteral("diary.haw"));
    {
        QFile File(Chosen); // a file that exists takes the dialog to its folder
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    }
    // The dialog as the editor makes it (the test binary answers the editor's own calls from a
    // script, so the dialog is made here), shown, taken to the folder and closed.
    for (const bool Save : {false, true}) {
        QFileDialog Dialog(nullptr, QStringLiteral("Open File"));
        Dialog.setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        Dialog.selectFile(Chosen);
        bool Shown = false;
        QTimer::singleShot(0, [&] {
            Shown = Dialog.isVisible() && Dialog.directory() == QDir(Secret.path());
            Dialog.reject();
        });
        EXPECT_EQ(Dialog.exec(), QDialog::Rejected);
        EXPECT_TRUE(Shown) << "the dialog did not show the folder";
    }
    const TFileState After = StateOf(Record);
    EXPECT_TRUE(After == Before) << Record.toStdString()
                                 << " was written: " << After.Content.toStdString();
    EXPECT_FALSE(After.Content.contains(Secret.path().toUtf8()));
}

} // namespace
} // namespace haw::test
