#include "ui/about/CAboutDlg.h"

#include "core/platform/MulDiv.h"
#include "ui/about/Emblem.h"
#include "ui/platform/QtText.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace byteloom {

namespace {

// The layout is kept in dialog units, a quarter of the dialog font's average
// character width across and an eighth of its line height down, so that it
// grows with the font and the screen's DPI the way the texts do.
constexpr int DialogWidthUnits = 236;
constexpr int DialogHeightUnits = 104;
constexpr int EmblemLeftUnits = 12;
constexpr int EmblemRightUnits = 58;
constexpr int TextLeftUnits = 70;
constexpr int TextWidthUnits = 156;
constexpr int TitleTopUnits = 10;
constexpr int ButtonWidthUnits = 50;
constexpr int ButtonHeightUnits = 14;

// The average width of the Latin letters, rounded, as dialog units are
// defined by.
int AverageCharacterWidth(const QFontMetrics& metrics)
{
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return (letters / 26 + 1) / 2;
}

}  // namespace

CAboutDlg::CAboutDlg(const AboutMaker& maker, const QString& version, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(ToQString(AboutCaption()));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const QFontMetrics metrics(font());
    m_unitWidth = AverageCharacterWidth(metrics);
    m_unitHeight = metrics.height();
    const auto across = [this](int units) { return MulDiv(units, m_unitWidth, 4); };
    const auto down = [this](int units) { return MulDiv(units, m_unitHeight, 8); };

    auto* lines = new QVBoxLayout(this);
    lines->setSpacing(0);
    lines->setContentsMargins(across(TextLeftUnits), down(TitleTopUnits),
                              across(DialogWidthUnits - TextLeftUnits - TextWidthUnits), down(8));

    QLabel* title = AddLine(AboutTitleLine(version.toStdString()), TextWidthUnits, 14);
    title->setObjectName(QStringLiteral("titleLine"));
    QFont titleFont = font();
    titleFont.setWeight(QFont::DemiBold);
    titleFont.setPixelSize(QFontInfo(font()).pixelSize() * 3 / 2);
    title->setFont(titleFont);
    lines->addWidget(title);
    lines->addSpacing(down(3));

    QLabel* description = AddLine(AboutDescription(), TextWidthUnits, 18);
    description->setObjectName(QStringLiteral("descriptionLine"));
    description->setWordWrap(true);
    lines->addWidget(description);
    lines->addSpacing(down(5));

    QLabel* makerLine = AddLine(AboutMakerLine(maker), TextWidthUnits, 10);
    makerLine->setObjectName(QStringLiteral("makerLine"));
    lines->addWidget(makerLine);
    lines->addSpacing(down(2));

    QLabel* notice = AddLine(AboutNoticeLine(maker), TextWidthUnits, 10);
    notice->setObjectName(QStringLiteral("noticeLine"));
    lines->addWidget(notice);
    lines->addSpacing(down(10));
    lines->addStretch(1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    ok->setMinimumSize(across(ButtonWidthUnits), down(ButtonHeightUnits));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(ok);
    lines->addLayout(buttonRow);

    // The designed size, or larger when a font needs more lines than the
    // design allowed for; the user does not resize it.
    lines->activate();
    setFixedSize(sizeHint().expandedTo(QSize(across(DialogWidthUnits), down(DialogHeightUnits))));
    ok->setFocus();
}

QLabel* CAboutDlg::AddLine(const std::string& text, int widthUnits, int heightUnits)
{
    // Plain text without a buddy: no rich-text markup, no mnemonic, so any
    // "&" or "<" in the maker's settings shows as typed.
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setText(ToQString(text));
    label->setFixedWidth(MulDiv(widthUnits, m_unitWidth, 4));
    label->setMinimumHeight(MulDiv(heightUnits, m_unitHeight, 8));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QRect CAboutDlg::EmblemSquare() const
{
    const int left = MulDiv(EmblemLeftUnits, m_unitWidth, 4);
    const int top = MulDiv(EmblemLeftUnits, m_unitHeight, 8);
    const int side = MulDiv(EmblemRightUnits, m_unitWidth, 4) - left;
    return {left, top, side, side};
}

void CAboutDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    DrawEmblem(painter, EmblemSquare());
}

}  // namespace byteloom
