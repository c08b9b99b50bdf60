// The help as it is drawn: the example note keeps its lines and every topic title is shown whole,
// whatever face stands in for the one the window was laid out for.
#include "dialogs_support.h"
#include "ui/help_form.h"

#include <QImage>
#include <QListWidget>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <vector>

namespace haw::test {
namespace {

TEST(HelpLayout, TheExampleNoteKeepsItsLines) {
    TfrmHelp Form;
    Form.show();
    auto& List = Child<QListWidget>(Form, "lstTopics");
    auto& Body = Child<QPlainTextEdit>(Form, "memBody");
    int Banners = 0;
    for (int Row = 0; Row < List.count(); ++Row) {
        List.setCurrentRow(Row);
        QCoreApplication::processEvents();
        auto* Layout = qobject_cast<QPlainTextDocumentLayout*>(Body.document()->documentLayout());
        ASSERT_NE(Layout, nullptr);
        for (QTextBlock Block = Body.document()->begin(); Block.isValid(); Block = Block.next()) {
            if (!Block.text().startsWith(QLatin1String("  *")))
                continue;
            ++Banners;
            Layout->ensureBlockLayout(Block);
            EXPECT_EQ(Block.layout()->lineCount(), 1)
                << List.item(Row)->text().toStdString() << ": " << Block.text().toStdString();
        }
    }
    EXPECT_EQ(Banners, 2) << "the example note's START and END lines";
}

// An elided title is drawn with "…" where the whole one runs on, so the list looks the same
// without eliding only when every title fits.
TEST(HelpLayout, EveryTopicTitleIsShownWhole) {
    TfrmHelp Form;
    Form.show();
    QCoreApplication::processEvents();
    auto& List = Child<QListWidget>(Form, "lstTopics");
    ASSERT_EQ(List.count(), 10);
    ASSERT_EQ(List.textElideMode(), Qt::ElideRight);
    const auto Rows = [&List] {
        std::vector<QImage> Images;
        for (int Row = 0; Row < List.count(); ++Row)
            Images.push_back(List.viewport()->grab(List.visualItemRect(List.item(Row))).toImage());
        return Images;
    };
    const std::vector<QImage> AsShown = Rows();
    List.setTextElideMode(Qt::ElideNone);
    const std::vector<QImage> Uncut = Rows();
    for (int Row = 0; Row < List.count(); ++Row)
        EXPECT_TRUE(AsShown[static_cast<std::size_t>(Row)] == Uncut[static_cast<std::size_t>(Row)])
            << "cut: " << List.item(Row)->text().toStdString();
}

} // namespace
} // namespace haw::test
