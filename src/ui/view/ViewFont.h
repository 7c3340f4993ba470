#pragma once

#include "core/platform/DefaultDpi.h"
#include "core/view/ViewMetrics.h"

#include <QFont>
#include <QRawFont>

#include <array>

namespace byteloom {

// The view's one font and what the view measures from it. Every character the
// view draws is printable ASCII, so their glyphs are looked up once per font.
class ViewFont {
public:
    // The first installed of the faces the view is designed for, else the
    // system's fixed-pitch font.
    [[nodiscard]] static QFont BaseFont();

    void Rebuild(int fontPoints, int dpi);

    [[nodiscard]] bool IsBuilt() const { return m_built; }
    [[nodiscard]] const QFont& Font() const { return m_font; }
    [[nodiscard]] const QRawFont& RawFont() const { return m_rawFont; }
    [[nodiscard]] const ViewMetrics& Metrics() const { return m_metrics; }
    [[nodiscard]] int Dpi() const { return m_dpi; }
    // From the top of a character cell down to the baseline.
    [[nodiscard]] int Ascent() const { return m_ascent; }
    [[nodiscard]] quint32 GlyphIndex(char character) const
    {
        return m_glyphIndexes[static_cast<unsigned char>(character) & 0x7F];
    }

private:
    QFont m_font;
    QRawFont m_rawFont;
    ViewMetrics m_metrics;
    std::array<quint32, 128> m_glyphIndexes{};
    int m_dpi = DefaultDpi;
    int m_ascent = 0;
    bool m_built = false;
};

}  // namespace byteloom
