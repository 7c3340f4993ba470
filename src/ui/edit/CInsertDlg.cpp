/*
 * Builds the Insert Bytes dialog and leaves both checks to the core. An event filter on the count
 * box asks CountBoxRefusesKey about each key press and drops the refused ones. Insert runs the
 * overridden accept, which validates both texts together: on a refusal it shows the core's warning
 * and keeps the dialog open, otherwise it stores the parsed values for Values() and closes.
 */
#include "ui/edit/CInsertDlg.h"

#include "core/platform/UserMessages.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace byteloom {

namespace {

// The edit boxes are as wide as 110 dialog units: a quarter of the font's
// average character width each.
constexpr int EditWidthInDialogUnits = 110;

// Builds the QString straight from the UTF-16 code units, with the length given explicitly rather
// than found by a terminator.
QString FromUtf16(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// QString holds UTF-16, so its code units are reinterpreted as char16_t and copied without
// conversion.
std::u16string ToUtf16(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// The core decides from the typed text, from whether Control, Alt or Meta is held, and from
// whether the text starts with a printable character.
bool IsRefusedCountCharacter(const QKeyEvent& key)
{
    const QString text = key.text();
    const CountBoxKey countKey{
        {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())},
        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0,
        !text.isEmpty() && text.front().isPrint()};
    return CountBoxRefusesKey(countKey);
}

}  // namespace

CInsertDlg::CInsertDlg(UserMessages& messages, QWidget* parent) : QDialog(parent), m_messages(messages)
{
    setWindowTitle(QStringLiteral("Insert Bytes"));

    // The boxes open with the defaults of a fresh InsertBytesValues, formatted by the core.
    m_countEdit = new QLineEdit(FromUtf16(FormatInsertCount(m_values.InsertCount)), this);
    m_countEdit->setObjectName(QStringLiteral("countEdit"));
    m_countEdit->installEventFilter(this);
    m_fillByteEdit = new QLineEdit(FromUtf16(FormatFillByte(m_values.FillByte)), this);
    m_fillByteEdit->setObjectName(QStringLiteral("fillByteEdit"));
    // Example: an average character 8 pixels wide gives 8 * 110 / 4 = 220 pixels; multiplying
    // before dividing keeps the integer division from losing the fraction.
    const int editWidth = fontMetrics().averageCharWidth() * EditWidthInDialogUnits / 4;
    for (QLineEdit* edit : {m_countEdit, m_fillByteEdit})
        edit->setMinimumWidth(editWidth);

    auto* countLabel = new QLabel(QStringLiteral("&Count (decimal):"), this);
    countLabel->setBuddy(m_countEdit);
    auto* fillByteLabel = new QLabel(QStringLiteral("&Fill byte (hex):"), this);
    fillByteLabel->setBuddy(m_fillByteEdit);

    m_insertButton = new QPushButton(QStringLiteral("Insert"), this);
    m_insertButton->setObjectName(QStringLiteral("insertButton"));
    // As the default button, Insert is what Enter in either box presses.
    m_insertButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // Insert goes through the overridden accept, so nothing closes the dialog as accepted before
    // both values pass.
    connect(m_insertButton, &QPushButton::clicked, this, &CInsertDlg::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &CInsertDlg::reject);

    auto* fields = new QGridLayout;
    fields->addWidget(countLabel, 0, 0);
    fields->addWidget(m_countEdit, 0, 1);
    fields->addWidget(fillByteLabel, 1, 0);
    fields->addWidget(m_fillByteEdit, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_insertButton);
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // A fixed frame, as the dialog has nothing that could use more room.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab follows the reading order: count, fill byte, then the buttons.
    setTabOrder(m_countEdit, m_fillByteEdit);
    setTabOrder(m_fillByteEdit, m_insertButton);
    setTabOrder(m_insertButton, m_cancelButton);

    // The count is what one usually changes: it opens with the focus, all selected.
    m_countEdit->selectAll();
    m_countEdit->setFocus(Qt::OtherFocusReason);
}

void CInsertDlg::accept()
{
    const InsertBytesValidation validation =
        ValidateInsertBytes(ToUtf16(m_countEdit->text()), ToUtf16(m_fillByteEdit->text()));
    if (!validation.Values) {
        // The dialog stays as it is, text and focus included, for the user to correct.
        m_messages.ShowMessage(validation.Message, MessageIcon::Warning);
        return;
    }
    // Only a set that passed validation ever replaces the stored values.
    m_values = *validation.Values;
    QDialog::accept();
}

bool CInsertDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the count box are filtered, as the fill byte box has no filter
    // installed; returning true drops the key before the edit sees it.
    if (watched == m_countEdit && event->type() == QEvent::KeyPress &&
        IsRefusedCountCharacter(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace byteloom
