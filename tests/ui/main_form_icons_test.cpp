// The toolbar images: their size from HAW_ICON_PIXELS, their source image and their background.
#include "main_form_probe.h"

#include <QBitmap>
#include <QFile>
#include <algorithm>
#include <optional>

namespace haw::test {
namespace {

// Sets or removes HAW_ICON_PIXELS until the scope ends.
class TIconPixels {
public:
    explicit TIconPixels(std::optional<QByteArray> Value)
        : FOld(qEnvironmentVariableIsSet("HAW_ICON_PIXELS")
                   ? std::optional<QByteArray>(qgetenv("HAW_ICON_PIXELS"))
                   : std::nullopt) {
        Set(Value);
    }
    ~TIconPixels() { Set(FOld); }
    TIconPixels(const TIconPixels&) = delete;
    TIconPixels& operator=(const TIconPixels&) = delete;

private:
    static void Set(const std::optional<QByteArray>& Value) {
        if (Value)
            qputenv("HAW_ICON_PIXELS", *Value);
        else
            qunsetenv("HAW_ICON_PIXELS");
    }
    std::optional<QByteArray> FOld;
};

bool IconsBuilt() {
    return QFile::exists(":/HAWICON_NEW") && QFile::exists(":/HAWICON_NEW_2X");
}

struct TSizeRow {
    const char* Name;
    std::optional<QByteArray> Value;
    int Size;
    bool Large; // drawn from the 32-pixel images
};

class TIconSizeTest : public TMainFormTest, public ::testing::WithParamInterface<TSizeRow> {};

TEST_P(TIconSizeTest, IconSizeAndSourceFollowTheEnvironment) {
    if (!IconsBuilt())
        GTEST_SKIP() << "the icon resources are not part of this build";
    ASSERT_EQ(qApp->devicePixelRatio(), 1.0) << "the table is for 100 % scaling";
    const TSizeRow& Row = GetParam();
    const TIconPixels Pixels(Row.Value);
    TfrmMain& F = MakeForm();

    const auto& Icons = Probe::IconNormal(F);
    const auto& Buttons = Probe::IconButtons(F);
    const char* Names[] = {"NEW",   "OPEN",   "SAVE", "CUT",     "COPY",   "PASTE",
                           nullptr, "DELETE", "UNDO", "ENCRYPT", "DECRYPT"};
    for (std::size_t I = 0; I < Icons.size(); ++I) {
        if (Names[I] == nullptr) {
            EXPECT_TRUE(Icons[I].isNull()) << "Select All has no image";
            EXPECT_TRUE(Buttons[I]->Glyph().isNull());
            continue;
        }
        SCOPED_TRACE(Names[I]);
        ASSERT_FALSE(Icons[I].isNull());
        EXPECT_EQ(Icons[I].size(), QSize(Row.Size, Row.Size));
        EXPECT_EQ(Buttons[I]->Glyph().deviceIndependentSize().toSize(), QSize(Row.Size, Row.Size));
        const QString Small = QStringLiteral("HAWICON_") + Names[I];
        const QString Large = Small + QStringLiteral("_2X");
        const QImage Expected = Probe::LoadIconBitmap(F, Row.Large ? Large : Small, Row.Size);
        const QImage Other = Probe::LoadIconBitmap(F, Row.Large ? Small : Large, Row.Size);
        EXPECT_EQ(Icons[I], Expected);
        if (Expected != Other) {
            EXPECT_NE(Icons[I], Other);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Values, TIconSizeTest,
                         ::testing::Values(TSizeRow{"Unset", std::nullopt, 16, false},
                                           TSizeRow{"Eight", QByteArray("8"), 12, false},
                                           TSizeRow{"Twelve", QByteArray("12"), 12, false},
                                           TSizeRow{"Twenty", QByteArray("20"), 20, false},
                                           TSizeRow{"TwentyOne", QByteArray("21"), 21, true},
                                           TSizeRow{"TwentyFour", QByteArray("24"), 24, true},
                                           TSizeRow{"Hundred", QByteArray("100"), 100, true},
                                           TSizeRow{"Letters", QByteArray("abc"), 16, false},
                                           TSizeRow{"Empty", QByteArray(""), 16, false},
                                           TSizeRow{"Negative", QByteArray("-5"), 12, false},
                                           TSizeRow{"HexZeroX", QByteArray("0x20"), 32, true},
                                           TSizeRow{"HexDollar", QByteArray("$18"), 24, true},
                                           TSizeRow{"LeadingBlank", QByteArray(" 20"), 20, false},
                                           TSizeRow{"TrailingUnit", QByteArray("20px"), 16, false}),
                         [](const ::testing::TestParamInfo<TSizeRow>& Info) {
                             return std::string(Info.param.Name);
                         });

TEST_F(TMainFormTest, IconBitmapIsOpaqueOverTheButtonFaceWithAClearBottomLeftPixel) {
    if (!IconsBuilt())
        GTEST_SKIP() << "the icon resources are not part of this build";
    TfrmMain& F = MakeForm();
    const QColor Face = F.palette().color(QPalette::Button);
    for (const int Size : {12, 16, 24, 32, 48}) {
        SCOPED_TRACE(Size);
        const QImage Bitmap = Probe::LoadIconBitmap(F, "HAWICON_SAVE_2X", Size);
        EXPECT_EQ(Bitmap.size(), QSize(Size, Size));
        EXPECT_FALSE(Bitmap.hasAlphaChannel());
        EXPECT_EQ(Bitmap.pixelColor(0, Size - 1), Face);
    }
    // Where the image is see-through the face shows; the picture itself covers some pixels.
    const QImage Bitmap = Probe::LoadIconBitmap(F, "HAWICON_COPY", 16);
    QImage Png(":/HAWICON_COPY");
    Png = Png.convertToFormat(QImage::Format_ARGB32);
    int Faces = 0;
    int Drawn = 0;
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 16; ++X) {
            if (qAlpha(Png.pixel(X, Y)) == 0) {
                EXPECT_EQ(Bitmap.pixelColor(X, Y), Face) << X << "," << Y;
                ++Faces;
            } else if (qAlpha(Png.pixel(X, Y)) == 255) {
                EXPECT_EQ(Bitmap.pixel(X, Y), Png.pixel(X, Y) | 0xFF000000u) << X << "," << Y;
                ++Drawn;
            }
        }
    EXPECT_GT(Faces, 0);
    EXPECT_GT(Drawn, 0);
}

TEST_F(TMainFormTest, ButtonImageTreatsTheBottomLeftColourAsTransparent) {
    if (!IconsBuilt())
        GTEST_SKIP() << "the icon resources are not part of this build";
    TfrmMain& F = MakeForm();
    const QImage& Bitmap = Probe::IconNormal(F)[0];
    const QPixmap& Glyph = Probe::IconButtons(F)[0]->Glyph();
    ASSERT_FALSE(Glyph.mask().isNull());
    const QImage Mask = Glyph.mask().toImage();
    const QRgb Clear = Bitmap.pixel(0, Bitmap.height() - 1);
    for (int Y = 0; Y < Bitmap.height(); ++Y)
        for (int X = 0; X < Bitmap.width(); ++X)
            // In a mask, colour 1 (black) marks the pixels that are drawn.
            EXPECT_EQ(Mask.pixelIndex(X, Y) == 1, Bitmap.pixel(X, Y) != Clear) << X << "," << Y;
}

TEST_F(TMainFormTest, EncryptAndDecryptShowTheirImageLeftOfTheCaption) {
    if (!IconsBuilt())
        GTEST_SKIP() << "the icon resources are not part of this build";
    TfrmMain& F = MakeForm();
    for (const char* Name : {"btnEncrypt", "btnDecrypt"}) {
        auto* Button = F.findChild<THawSpeedButton*>(Name);
        ASSERT_NE(Button, nullptr);
        EXPECT_FALSE(Button->Glyph().isNull()) << Name;
        EXPECT_FALSE(Button->text().isEmpty()) << Name;
    }
    auto* All = F.findChild<THawSpeedButton*>("btnSelectAll");
    EXPECT_TRUE(All->Glyph().isNull());
    EXPECT_EQ(All->text(), "All");
    EXPECT_EQ(All->font().pointSize(), 8);
}

// Larger images grow their buttons, which keep the room they were designed with around the image;
// the row stays in order, inside the strip, and the window's least size takes it in.
class TLargeIconTest : public TMainFormTest, public ::testing::WithParamInterface<int> {};

TEST_P(TLargeIconTest, ButtonsGrowWithTheirImages) {
    if (!IconsBuilt())
        GTEST_SKIP() << "the icon resources are not part of this build";
    ASSERT_EQ(qApp->devicePixelRatio(), 1.0) << "sizes are for 100 % scaling";
    const int Size = GetParam();
    const int Grown = Size - TfrmMain::DesignIconSize;
    const TIconPixels Pixels(QByteArray::number(Size));
    TfrmMain& F = MakeForm();
    F.show();
    QApplication::processEvents();

    auto* Strip = F.findChild<QWidget*>("panToolbar");
    ASSERT_NE(Strip, nullptr);
    EXPECT_EQ(Strip->height(), 44 + Grown);
    // The designed 16-pixel row, grown by as much as the image each way.
    struct TDesigned {
        const char* Name;
        QSize Size;
    };
    const TDesigned Designed[] = {{"btnNew", {28, 28}},
                                  {"btnUndo", {28, 28}},
                                  {"btnEncrypt", {84, 32}},
                                  {"btnDecrypt", {84, 32}}};
    for (const TDesigned& Row : Designed) {
        SCOPED_TRACE(Row.Name);
        auto* Button = F.findChild<THawSpeedButton*>(Row.Name);
        ASSERT_NE(Button, nullptr);
        EXPECT_EQ(Button->height(), Row.Size.height() + Grown);
        EXPECT_GE(Button->width(), Row.Size.width() + Grown);
        EXPECT_GE(Button->width(), Button->ContentWidth()) << "the caption is cut";
    }
    // Left to right without overlapping, each in the strip and its image whole in it.
    QList<QWidget*> Row;
    for (QWidget* Child : Strip->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!Child->isWindow())
            Row.push_back(Child);
    std::sort(Row.begin(), Row.end(), [](QWidget* A, QWidget* B) { return A->x() < B->x(); });
    ASSERT_GT(Row.size(), 12);
    for (qsizetype I = 0; I < Row.size(); ++I) {
        SCOPED_TRACE(Row[I]->objectName().toStdString());
        EXPECT_TRUE(Strip->rect().contains(Row[I]->geometry()));
        if (I > 0) {
            EXPECT_GT(Row[I]->x(), Row[I - 1]->geometry().right());
        }
        // Everything stays in the middle of the strip.
        EXPECT_NEAR(Row[I]->geometry().center().y(), Strip->height() / 2, 2);
        if (auto* Button = qobject_cast<THawSpeedButton*>(Row[I]);
            Button && !Button->Glyph().isNull()) {
            EXPECT_GE(Button->width(), Size + 12);
            EXPECT_GE(Button->height(), Size + 12);
        }
    }
    EXPECT_LE(Row.back()->geometry().right(), F.minimumWidth());
    EXPECT_GE(F.minimumHeight(), 380 + Grown);
    EXPECT_GE(F.width(), F.minimumWidth());
}

INSTANTIATE_TEST_SUITE_P(Sizes, TLargeIconTest, ::testing::Values(16, 24, 32, 48));

TEST_F(TMainFormTest, AFailureInTheCreationHandlerIsReportedAndTheWindowLivesOn) {
    if (!IconsBuilt())
        GTEST_SKIP() << "the icon resources are not part of this build";
    // No image of this size can be allocated, so rendering the first icon fails.
    const TIconPixels Pixels(QByteArray("2000000000"));
    TfrmMain& F = MakeForm();
    const std::vector<TUiRequest> Errors = Script.Requests(TUiAsk::uaError);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors.front().Caption, "Hush-And-Write");
    EXPECT_TRUE(Errors.front().Text.endsWith('.'));
    // The steps before the failure took effect, the later ones did not.
    EXPECT_NE(Probe::BytesPanel(F), nullptr);
    EXPECT_EQ(Probe::Picker(F).count(), 0);
    // The window still works.
    Probe::Editor(F).setPlainText("abc");
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 3 bytes");
}

} // namespace
} // namespace haw::test
