/*
 * Draws the program's emblem from one set of constants on a 32-unit grid: a rounded tile, an
 * outlined chip with pins on every side and a filled core. DrawEmblem paints it at any size
 * through a scaled QPainter, and EmblemImage renders that onto a transparent bitmap. EmblemSvg
 * writes the same shapes as SVG text, and ApplicationIcon gathers bitmaps at the fixed icon sizes.
 * PinLines feeds both the painter and the SVG writer, so the two give identical pin segments.
 */
#include "ui/about/Emblem.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace byteloom {

namespace {

// The emblem on its 32 x 32 design grid. The SVG writer reads the same
// numbers, so the icon files and the About box cannot drift apart.
constexpr double GridSide = 32.0;
// QRgb values in 0xAARRGGBB order; SvgColour drops the alpha byte when writing them.
constexpr QRgb TileColour = 0xFF14191C;
constexpr double TileRadius = 6.0;
constexpr QRgb InkColour = 0xFFFFFFFF;
constexpr double ChipLeft = 8.0;
constexpr double ChipSide = 16.0;
constexpr double ChipRadius = 2.0;
constexpr double ChipPenWidth = 2.2;
constexpr double PinPenWidth = 2.0;
// The chip spans 8 to 24, so the pins at 12, 16 and 20 sit at its quarter, middle and
// three-quarter points.
constexpr std::array<double, 3> PinPositions = {12.0, 16.0, 20.0};
constexpr QRgb CoreColour = 0xFFE58A52;
constexpr double CoreLeft = 12.5;
// The core spans 12.5 to 19.5, centred on 16 like the chip.
constexpr double CoreSide = 7.0;

struct PinLine {
    QPointF from;
    QPointF to;
};

// Three pins on each side of the chip, each 4 units long, reaching from the
// chip outline halfway to the tile's edge.
std::vector<PinLine> PinLines()
{
    std::vector<PinLine> pins;
    for (const double v : PinPositions) {
        // Each position yields four segments in the order top, bottom, left, right, so the three
        // positions give twelve pins.
        pins.push_back({{v, 4}, {v, 8}});
        pins.push_back({{v, 24}, {v, 28}});
        pins.push_back({{4, v}, {8, v}});
        pins.push_back({{24, v}, {28, v}});
    }
    return pins;
}

QPen InkPen(double width)
{
    // Flat ends and mitred corners: the pins end exactly on the chip outline.
    return QPen(QColor::fromRgba(InkColour), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

QString SvgColour(QRgb colour)
{
    return QColor::fromRgba(colour).name(QColor::HexRgb);
}

QString SvgNumber(double value)
{
    // Up to six significant digits with no trailing zeros, so 32.0 prints as 32 and 2.2 as 2.2.
    return QString::number(value, 'g', 6);
}

}  // namespace

void DrawEmblem(QPainter& painter, const QRectF& area)
{
    // The lesser side sets the scale: a 64 x 48 area gives 1.5 and a 48-pixel emblem at the area's
    // top left. An empty or inverted area draws nothing.
    const double scale = std::min(area.width(), area.height()) / GridSide;
    if (scale <= 0)
        return;

    // The save and restore give the caller back its own transform, pen and render hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(area.topLeft());
    // Scaling the painter scales pen widths too, so the strokes thicken in step with the emblem.
    painter.scale(scale, scale);

    QPainterPath tile;
    tile.addRoundedRect(QRectF(0, 0, GridSide, GridSide), TileRadius, TileRadius);
    painter.fillPath(tile, QColor::fromRgba(TileColour));

    QPainterPath chip;
    chip.addRoundedRect(QRectF(ChipLeft, ChipLeft, ChipSide, ChipSide), ChipRadius, ChipRadius);
    // strokePath centres the 2.2-unit pen on the outline, so the stroke reaches 1.1 units either
    // side of the chip's edge. The SVG stroke does the same.
    painter.strokePath(chip, InkPen(ChipPenWidth));

    painter.setPen(InkPen(PinPenWidth));
    for (const PinLine& pin : PinLines())
        painter.drawLine(pin.from, pin.to);

    // Painting order is tile, chip, pins, then core, so the core is filled last and lies over
    // everything beneath it.
    painter.fillRect(QRectF(CoreLeft, CoreLeft, CoreSide, CoreSide), QColor::fromRgba(CoreColour));
    painter.restore();
}

QImage EmblemImage(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised; the fill leaves the corners outside the rounded
    // tile transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DrawEmblem(painter, QRectF(0, 0, side, side));
    // Painting is ended before the image is returned, so no painter is still active on it.
    painter.end();
    return image;
}

QString EmblemSvg()
{
    QString pins;
    for (const PinLine& pin : PinLines()) {
        // All pins go into one path of move and line pairs, stroked once with the pin width; the
        // first pair is M12 4L12 8.
        pins += QStringLiteral("M%1 %2L%3 %4")
                    .arg(SvgNumber(pin.from.x()), SvgNumber(pin.from.y()), SvgNumber(pin.to.x()),
                         SvgNumber(pin.to.y()));
    }
    const QString side = SvgNumber(GridSide);
    QString svg;
    // The viewBox is the 32-unit grid and the nominal size is 256 pixels, so a viewer scales the
    // grid by 8.
    svg += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                          "viewBox=\"0 0 %1 %1\">\n")
               .arg(side);
    svg += QStringLiteral("  <rect width=\"%1\" height=\"%1\" rx=\"%2\" fill=\"%3\"/>\n")
               .arg(side, SvgNumber(TileRadius), SvgColour(TileColour));
    svg += QStringLiteral("  <rect x=\"%1\" y=\"%1\" width=\"%2\" height=\"%2\" rx=\"%3\" fill=\"none\" "
                          "stroke=\"%4\" stroke-width=\"%5\"/>\n")
               .arg(SvgNumber(ChipLeft), SvgNumber(ChipSide), SvgNumber(ChipRadius), SvgColour(InkColour),
                    SvgNumber(ChipPenWidth));
    svg += QStringLiteral("  <path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\"/>\n")
               .arg(pins, SvgColour(InkColour), SvgNumber(PinPenWidth));
    svg += QStringLiteral("  <rect x=\"%1\" y=\"%1\" width=\"%2\" height=\"%2\" fill=\"%3\"/>\n")
               .arg(SvgNumber(CoreLeft), SvgNumber(CoreSide), SvgColour(CoreColour));
    svg += QStringLiteral("</svg>\n");
    return svg;
}

const std::vector<int>& EmblemIconSizes()
{
    // Built once on first call and shared by every caller.
    static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

QIcon ApplicationIcon()
{
    QIcon icon;
    // One pixmap per size; QIcon picks among them for each size it is asked to show.
    for (const int side : EmblemIconSizes())
        icon.addPixmap(QPixmap::fromImage(EmblemImage(side)));
    return icon;
}

}  // namespace byteloom
