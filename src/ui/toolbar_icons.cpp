/*
 * Turns image resources into the glyphs of the toolbar's buttons. Load works out one pixel size
 * and the window's button colour, has Render paint each named resource over that colour, keeps the
 * result in the object's image array and gives the button a pixmap from GlyphOf. Render and
 * GlyphOf are tied by the bottom-left pixel: the first paints it in the face colour, the second
 * reads from it the colour to clear.
 */
#include "ui/toolbar_icons.h"

#include "common/ascii.h"
#include "ui/dialog_support.h"
#include "ui/window_controls.h"

#include <QBitmap>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

namespace haw {

namespace {

constexpr int IconMinSize = 12;
constexpr int IconLargeFrom = 21; // from here on the 32-pixel images are the source
constexpr int ButtonMargin = 4;
constexpr int ButtonSpacing = 5;

// Resource family of each button; Select All has none.
constexpr std::array<const char*, THawToolbarIcons::ButtonCount> IconNames = {
    "NEW", "OPEN", "SAVE", "CUT", "COPY", "PASTE", nullptr, "DELETE", "UNDO", "ENCRYPT", "DECRYPT",
};

// The button shows the image with its bottom-left pixel's colour see-through, so the face it
// was drawn over turns into the button's own face, whatever state the button is drawn in.
QPixmap GlyphOf(const QImage& Bitmap, qreal Ratio) {
    QPixmap Glyph = QPixmap::fromImage(Bitmap);
    const QColor Clear = Bitmap.pixelColor(0, Bitmap.height() - 1);
    // Clears the pixels of exactly this colour wherever they lie in the image, not just round its
    // border; edge pixels blended with the face differ from it and stay.
    Glyph.setMask(Glyph.createMaskFromColor(Clear, Qt::MaskInColor));
    // With this a 24-pixel image at ratio 1.5 counts as 16 logical pixels.
    Glyph.setDevicePixelRatio(Ratio);
    return Glyph;
}

} // namespace

int THawToolbarIcons::Size(const QWidget& Window) {
    // At ratio 1.25 this gives 20, below IconLargeFrom, and at 1.5 it gives 24, which takes the
    // large images. An override that does not parse leaves this value; one that does must still
    // meet the minimum below, so 5 becomes 12.
    int Size = qRound(DesignSize * Window.devicePixelRatioF());
    const QByteArray Override = qgetenv("HAW_ICON_PIXELS");
    if (!Override.isEmpty()) {
        std::int32_t Value = 0;
        if (TryParseInt32(
                std::string_view(Override.constData(), static_cast<std::size_t>(Override.size())),
                Value))
            Size = Value;
    }
    return std::max(Size, IconMinSize);
}

void THawToolbarIcons::Load(const TButtons& Buttons, const QWidget& Window) {
    FButtons = Buttons;
    // Empties the images first, so a button skipped in the loop has a null image here rather than
    // one from an earlier Load.
    Release();
    const int Pixels = Size(Window);
    const qreal Ratio = Window.devicePixelRatioF();
    const QColor Face = Window.palette().color(QPalette::Button);
    for (std::size_t I = 0; I < FButtons.size(); ++I) {
        THawSpeedButton* Button = FButtons[I];
        Button->setFont(UiFont(9));
        Button->SetMargin(ButtonMargin);
        Button->SetSpacing(ButtonSpacing);
        if (IconNames[I] == nullptr) {
            Button->setFont(UiFont(8));
            Button->SetGlyph(QPixmap());
            continue;
        }
        QString Name = QStringLiteral("HAWICON_") + QLatin1String(IconNames[I]);
        if (Pixels >= IconLargeFrom)
            Name += QStringLiteral("_2X");
        // A build without the images still runs; those buttons show no image.
        if (!QFile::exists(QStringLiteral(":/") + Name))
            continue;
        FImages[I] = Render(Name, Pixels, Face);
        Button->SetGlyph(GlyphOf(FImages[I], Ratio));
    }
}

void THawToolbarIcons::Release() {
    for (QImage& Image : FImages)
        Image = QImage();
}

QImage THawToolbarIcons::Render(const QString& ResourceName, int Size, const QColor& Face) {
    QImage Bitmap(Size, Size, QImage::Format_RGB32);
    if (Bitmap.isNull())
        throw std::runtime_error(tr("There is not enough memory for a toolbar image of %1 pixels")
                                     .arg(Size)
                                     .toStdString());
    Bitmap.fill(Face);
    QImage Png;
    if (!Png.load(QStringLiteral(":/") + ResourceName, "PNG"))
        throw std::runtime_error(
            tr("The toolbar image %1 could not be read").arg(ResourceName).toStdString());
    Png = Png.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (Png.size() != QSize(Size, Size))
        Png = Png.scaled(Size, Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    {
        // The block ends the painter before the corner pixel is written to the same image.
        QPainter Painter(&Bitmap);
        Painter.setRenderHint(QPainter::SmoothPixmapTransform);
        Painter.drawImage(0, 0, Png);
    }
    Bitmap.setPixelColor(0, Size - 1, Face);
    return Bitmap;
}

} // namespace haw
