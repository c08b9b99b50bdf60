// The name filters of Open and Save File As, matched as the file dialog matches them: the last
// one must show every file, also a name without an extension.
#include "main_form_probe.h"

#include <QAction>
#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace haw::test {
namespace {

// The patterns of a filter written "Text (*.txt *.text)".
QStringList PatternsOf(const QString& Filter) {
    static const QRegularExpression Inside(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch Match = Inside.match(Filter);
    return Match.hasMatch() ? Match.captured(1).split(u' ', Qt::SkipEmptyParts) : QStringList{};
}

struct TFilterRow {
    const char* FileName;
    bool Matches[3]; // by the Hush-And-Write, Text and All Files filters
};

class TFileDialogFilterTest : public TMainFormTest {};

TEST_F(TFileDialogFilterTest, EachFilterShowsItsFilesAndAllFilesShowsEveryName) {
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load(QStringLiteral("some text"));
    Script.Cancel(TUiAsk::uaSaveFile);
    F.findChild<QAction*>(QStringLiteral("mnuSaveAs"))->trigger();
    Script.Yes();
    Script.Cancel(TUiAsk::uaOpenFile);
    F.findChild<QAction*>(QStringLiteral("mnuOpen"))->trigger();

    const TFilterRow Rows[] = {
        {"README", {false, false, true}},         {"Makefile", {false, false, true}},
        {"notes.haw", {true, false, true}},       {"letter.txt", {false, true, true}},
        {"archive.tar.gz", {false, false, true}},
    };
    for (const TUiAsk Kind : {TUiAsk::uaSaveFile, TUiAsk::uaOpenFile}) {
        const std::vector<TUiRequest> Asked = Script.Requests(Kind);
        ASSERT_EQ(Asked.size(), 1u);
        const QStringList& Filters = Asked[0].FileOptions.NameFilters;
        SCOPED_TRACE(Asked[0].Caption.toStdString());
        ASSERT_EQ(Filters.size(), 3);
        for (const TFilterRow& Row : Rows)
            for (int I = 0; I < Filters.size(); ++I)
                EXPECT_EQ(QDir::match(PatternsOf(Filters[I]), QLatin1String(Row.FileName)),
                          Row.Matches[I])
                    << Row.FileName << " in " << Filters[I].toStdString();
    }
}

} // namespace
} // namespace haw::test
