#pragma once

#include "core/app/AboutText.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace byteloom {

// The About box: the emblem in the left strip, the title line in a larger
// semibold face, the description, the maker's and notice lines and OK.
// Every text shows as written: an ampersand is an ampersand, not a mnemonic.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    // `version` may be empty; the title line then ends after the name.
    CAboutDlg(const AboutMaker& maker, const QString& version, QWidget* parent = nullptr);

    // Where the emblem is painted, in the dialog's pixels: 12 dialog units
    // from the left and top, as wide as the span from 12 to 58 dialog units
    // across, and square whatever the ratio of the units' width and height.
    [[nodiscard]] QRect EmblemSquare() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* AddLine(const std::string& text, int widthUnits, int heightUnits);

    int m_unitWidth = 0;   // average character width of the dialog font, in pixels
    int m_unitHeight = 0;  // line height of the dialog font, in pixels
};

}  // namespace byteloom
