// The toolbar's images: rendered once at start-up at their final size over the button face.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <array>

class QColor;
class QWidget;

namespace haw {

class THawSpeedButton;

class THawToolbarIcons {
    Q_DECLARE_TR_FUNCTIONS(haw::THawToolbarIcons)

public:
    static constexpr int ButtonCount = 11;
    // The toolbar is laid out for images of this many logical pixels; larger ones grow it.
    static constexpr int DesignSize = 16;
    using TButtons = std::array<THawSpeedButton*, ButtonCount>;

    // Gives each button its image (Select All, the seventh, its caption's font instead), at
    // Size(Window) over Window's button face.
    void Load(const TButtons& Buttons, const QWidget& Window);
    void Release();

    [[nodiscard]] const TButtons& Buttons() const { return FButtons; }
    // Each button's image before its face colour became see-through; null for Select All.
    [[nodiscard]] const std::array<QImage, ButtonCount>& Images() const { return FImages; }

    // Device pixels: 16 at 100 % scaling, 24 at 150 %; HAW_ICON_PIXELS overrides.
    [[nodiscard]] static int Size(const QWidget& Window);
    // The resource's image, scaled to Size over Face, with its bottom-left pixel Face.
    [[nodiscard]] static QImage Render(const QString& ResourceName, int Size, const QColor& Face);

private:
    TButtons FButtons{};
    std::array<QImage, ButtonCount> FImages;
};

} // namespace haw
