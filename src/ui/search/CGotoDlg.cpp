/*
 * Builds the Go to Offset dialog: an offset box, a hexadecimal or decimal choice read from and
 * written back to the caller's hexMode flag, a hint line with the file size, and Go and Cancel
 * buttons. Go runs accept, which hands the text, radix, caret offset and file size to
 * ParseGotoOffset. An accepted result is kept as TargetOffset and closes the dialog; a refused one
 * shows the parser's message and returns the keyboard to the offset box.
 */
#include "ui/search/CGotoDlg.h"

#include "core/platform/MulDiv.h"
#include "core/platform/UserMessages.h"
#include "core/search/GotoOffsetParser.h"
#include "ui/platform/QtText.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace byteloom {

namespace {

// The offset box is 162 dialog units wide (a quarter of the font's average
// character width each); the hint line below it takes what it needs.
constexpr int BoxWidthUnits = 162;

}  // namespace

CGotoDlg::CGotoDlg(bool& hexMode, std::int64_t caretAtOpen, std::int64_t fileSize, UserMessages& messages,
                   QWidget* parent)
    : QDialog(parent), m_hexMode(hexMode), m_caretAtOpen(caretAtOpen), m_fileSize(fileSize), m_messages(messages)
{
    setWindowTitle(QStringLiteral("Go to Offset"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    auto* offsetLabel = new QLabel(QStringLiteral("&Offset:"), this);
    m_offsetBox = new QLineEdit(this);
    offsetLabel->setBuddy(m_offsetBox);
    // Dialog units as in the Find dialog: 162 units at an 8-pixel average character width give
    // 162*8/4 = 324 pixels.
    m_offsetBox->setMinimumWidth(MulDiv(BoxWidthUnits, QFontMetrics(font()).averageCharWidth(), 4));

    m_hexadecimal = new QRadioButton(QStringLiteral("&Hexadecimal"), this);
    m_decimal = new QRadioButton(QStringLiteral("&Decimal"), this);
    // The group is exclusive, so checking one radio button unchecks the other; m_hexMode decides
    // which starts checked.
    auto* radix = new QButtonGroup(this);
    radix->addButton(m_hexadecimal);
    radix->addButton(m_decimal);
    (m_hexMode ? m_hexadecimal : m_decimal)->setChecked(true);
    auto* radixLine = new QHBoxLayout;
    radixLine->addWidget(m_hexadecimal);
    radixLine->addWidget(m_decimal);
    radixLine->addStretch();

    m_hint = new QLabel(this);
    // Plain text, so nothing in the size text can be taken as markup.
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setText(ToQString(GotoFileSizeText(m_fileSize)));

    m_go = new QPushButton(QStringLiteral("Go"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_go->setDefault(true);
    connect(m_go, &QPushButton::clicked, this, &CGotoDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CGotoDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_go);
    buttons->addWidget(m_cancel);

    auto* grid = new QGridLayout(this);
    grid->addWidget(offsetLabel, 0, 0);
    grid->addWidget(m_offsetBox, 0, 1);
    grid->addLayout(radixLine, 1, 1);
    grid->addWidget(m_hint, 2, 0, 1, 2);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // The dialog keeps the layout's size and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_offsetBox, m_hexadecimal);
    setTabOrder(m_hexadecimal, m_decimal);
    setTabOrder(m_decimal, m_go);
    setTabOrder(m_go, m_cancel);
    // The offset box takes the keyboard at once, so the user can type without clicking.
    m_offsetBox->setFocus(Qt::OtherFocusReason);
}

void CGotoDlg::accept()
{
    // The radio choice is remembered even when the offset is then refused.
    m_hexMode = m_hexadecimal->isChecked();
    const GotoParseResult parsed =
        ParseGotoOffset(m_offsetBox->text().toStdU16String(), m_hexMode, m_caretAtOpen, m_fileSize);
    if (!parsed.Accepted) {
        m_messages.ShowMessage(parsed.Message, MessageIcon::Warning);
        m_offsetBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Stored before closing, so TargetOffset is valid only after exec returns Accepted.
    m_targetOffset = parsed.TargetOffset;
    QDialog::accept();
}

}  // namespace byteloom
