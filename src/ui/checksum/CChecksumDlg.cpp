/*
 * Builds the Checksums dialog from a finished result: a plain-text line naming the range, then one
 * grid row per value with its name, a read-only fixed-pitch box and a Copy button. Each box and
 * button gets an object name made from its kind's number, which ValueBox and CopyButton look up
 * again with findChild. Copy puts one value on the clipboard and warns when the clipboard refuses
 * it.
 */
#include "ui/checksum/CChecksumDlg.h"

#include "core/edit/EditMessages.h"
#include "core/platform/ClipboardText.h"
#include "core/platform/UserMessages.h"
#include "ui/platform/QtText.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace byteloom {

namespace {

QString ObjectName(const char* prefix, ChecksumKind kind)
{
    // Prefix "value" and a kind whose number is 3 give "value3". If a kind appears twice in the
    // result, findChild finds only one of its rows.
    return QString::fromLatin1(prefix) + QString::number(static_cast<int>(kind));
}

}  // namespace

CChecksumDlg::CChecksumDlg(const ChecksumResult& result, const std::string& rangeText, ClipboardText& clipboard,
                           UserMessages& messages, QWidget* parent)
    : QDialog(parent), m_clipboard(clipboard), m_messages(messages)
{
    setWindowTitle(QStringLiteral("Checksums"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    auto* range = new QLabel(this);
    range->setTextFormat(Qt::PlainText);
    // Plain text, so the range description shows exactly as given.
    range->setText(ToQString(rangeText));

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* rows = new QGridLayout;
    int row = 0;
    for (const ChecksumValue& value : result.Values) {
        auto* name = new QLabel(this);
        name->setTextFormat(Qt::PlainText);
        name->setText(ToQString(ChecksumName(value.Kind)) + QLatin1Char(':'));
        auto* box = new QLineEdit(this);
        box->setObjectName(ObjectName("value", value.Kind));
        box->setReadOnly(true);
        box->setFont(fixed);
        // The minimum width below measures a run of zeros two longer than the value, in the fixed
        // font; a 64-digit value measures 66 zeros.
        box->setText(ToQString(value.Hex));
        // Wide enough for the longest value, SHA-512's 128 digits, to show whole.
        box->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(static_cast<int>(value.Hex.size()) + 2,
                                                                           QLatin1Char('0'))));
        auto* copy = new QPushButton(QStringLiteral("Copy"), this);
        copy->setObjectName(ObjectName("copy", value.Kind));
        // With auto-default off, a Copy button that has focus does not become the button that
        // Return presses.
        copy->setAutoDefault(false);
        // The lambda holds its own copy of the hex string, so it does not depend on `result` after
        // the constructor returns.
        const std::string hex = value.Hex;
        connect(copy, &QPushButton::clicked, this, [this, hex] { Copy(hex); });
        rows->addWidget(name, row, 0);
        rows->addWidget(box, row, 1);
        rows->addWidget(copy, row, 2);
        ++row;
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close emits rejected, so closing always ends the dialog through reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &CChecksumDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(range);
    layout->addLayout(rows);
    layout->addWidget(buttons);
}

void CChecksumDlg::Copy(const std::string& hex)
{
    // A clipboard that refuses the text only produces the warning; nothing else changes.
    if (!m_clipboard.SetText(hex))
        m_messages.ShowMessage(ClipboardBusyMessage, MessageIcon::Warning);
}

QLineEdit* CChecksumDlg::ValueBox(ChecksumKind kind) const
{
    // Null when the result had no row for `kind`.
    return findChild<QLineEdit*>(ObjectName("value", kind));
}

QPushButton* CChecksumDlg::CopyButton(ChecksumKind kind) const
{
    return findChild<QPushButton*>(ObjectName("copy", kind));
}

}  // namespace byteloom
