#pragma once

#include <QIcon>
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace byteloom {

// Paints the program's emblem, a chip on a dark tile, into the square at the
// top left of `area` whose side is the lesser of the area's width and height.
// The emblem is drawn on a 32 x 32 grid scaled to that side, pens included,
// so it keeps its proportions at any size. The painter's state is restored.
void DrawEmblem(QPainter& painter, const QRectF& area);

// The emblem alone on a transparent square of `side` pixels.
[[nodiscard]] QImage EmblemImage(int side);

// The same primitives as an SVG document on the 32 x 32 grid.
[[nodiscard]] QString EmblemSvg();

// The pixel sizes the application's icon is made in.
[[nodiscard]] const std::vector<int>& EmblemIconSizes();

// The application's icon: the emblem at each of the icon sizes.
[[nodiscard]] QIcon ApplicationIcon();

}  // namespace byteloom
