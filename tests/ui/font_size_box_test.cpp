// Typing a size into the font dialog and moving on: the box shows the size the dialog will give,
// the nearer limit for a size beyond one.
#include "dialogs_support.h"
#include "ui/font_dialog.h"

#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

namespace haw::test {
namespace {

TEST(FontSizeBox, LeavingTheBoxShowsTheSizeWithinTheLimits) {
    for (const auto& [Typed, Points] :
         {std::pair{"40", 32}, {"400", 32}, {"33", 32}, {"4", 6}, {"0", 6}, {"10", 10}}) {
        SCOPED_TRACE(Typed);
        THawFontDialog Dialog(nullptr, 6, 32);
        Dialog.SetCurrentFont(QFont("DejaVu Sans Mono", 12));
        TModalDriver<THawFontDialog> Driver([Typed = Typed, Points = Points](THawFontDialog& D) {
            // Focus moves, and the box hears that it is left, only in the active window.
            QApplication::setActiveWindow(&D);
            auto& Size = Child<QSpinBox>(D, "edtFontSize");
            Size.setFocus();
            ASSERT_TRUE(Size.hasFocus());
            Size.selectAll();
            QTest::keyClicks(&Size, QLatin1String(Typed));
            EXPECT_EQ(Size.text(), Typed) << "a key was refused";
            QTest::keyClick(&Size, Qt::Key_Tab);
            EXPECT_FALSE(Size.hasFocus());
            EXPECT_EQ(Size.value(), Points);
            EXPECT_EQ(Size.text(), QString::number(Points));
            QTest::keyClick(&D, Qt::Key_Escape);
        });
        EXPECT_EQ(Dialog.exec(), QDialog::Rejected);
        EXPECT_TRUE(Driver.Ran());
    }
}

} // namespace
} // namespace haw::test
