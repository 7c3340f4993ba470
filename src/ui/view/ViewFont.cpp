/*
 * Picks a fixed-pitch face and rebuilds the view's font, its cell metrics and a glyph table for a
 * point size and dpi. Rebuild sets the built flag only at its end, and the renderer draws no
 * glyphs until then. The table maps each printable ASCII code to a glyph index of the raw font;
 * other codes keep index 0.
 */
#include "ui/view/ViewFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace byteloom {

QFont ViewFont::BaseFont()
{
    const QStringList installed = QFontDatabase::families();
    // The faces are tried in list order, so the first installed one wins even when a later one is
    // also present.
    for (const char* face : {"Consolas", "Cascadia Mono", "DejaVu Sans Mono", "Liberation Mono"}) {
        const QString family = QString::fromLatin1(face);
        if (installed.contains(family, Qt::CaseInsensitive)) {
            QFont font(family);
            font.setStyleHint(QFont::TypeWriter);
            font.setFixedPitch(true);
            return font;
        }
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

void ViewFont::Rebuild(int fontPoints, int dpi)
{
    // The dpi is normalised once and that value feeds both the pixel size and the metrics.
    m_dpi = ViewMetrics::UsableDpi(dpi);
    QFont font = BaseFont();
    // The size is the character height, as the point size asks for, not the cell height.
    font.setPixelSize(std::max(1, ViewMetrics::FontPixelSize(fontPoints, m_dpi)));
    // Style is forced plain so every drawn cell matches the measured one.
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    m_font = font;

    const QFontMetrics fontMetrics(m_font);
    m_metrics = ViewMetrics::FromFont(fontMetrics.height(), fontMetrics.horizontalAdvance(QLatin1Char('0')), m_dpi);
    m_ascent = fontMetrics.ascent();

    m_rawFont = QRawFont::fromFont(m_font);
    QString printable;
    for (int character = 0x20; character < 0x7F; ++character)
        printable.append(QLatin1Char(static_cast<char>(character)));
    const QList<quint32> indexes = m_rawFont.glyphIndexesForString(printable);
    // Clearing first leaves control codes and 0x7F at glyph 0 instead of entries from an earlier
    // font.
    m_glyphIndexes.fill(0);
    // Both bounds guard against the raw font returning fewer indexes than characters.
    for (int i = 0; i < indexes.size() && i < printable.size(); ++i)
        m_glyphIndexes[static_cast<std::size_t>(0x20 + i)] = indexes[i];
    m_built = true;
}

}  // namespace byteloom
