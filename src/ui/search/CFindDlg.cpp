/*
 * Builds the Find / Replace dialog, fills it from the shared SearchState and, on each of its
 * action buttons, hands the current fields to ValidateFindDialog. Accepted fields leave the
 * pattern and replacement bytes in the dialog and flags naming the closing button, which the
 * caller reads after exec. A refusal shows the rules' message and moves the keyboard to the box
 * they name. The mode radio buttons carry ids counting up from kSearchModeHex in label order,
 * which is what lets ShowState, ModeButton and Fields pass search modes straight to the button
 * group.
 */
#include "ui/search/CFindDlg.h"

#include "core/platform/MulDiv.h"
#include "core/platform/UserMessages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>
#include <utility>

namespace byteloom {

namespace {

// The boxes are as wide as 196 dialog units of the dialog's font (a quarter
// of its average character width each), so a typical pattern fits.
constexpr int BoxWidthUnits = 196;

// Converts dialog units to pixels as units times the font's average character width over four; at
// 196 units and an 8-pixel width that is 196*8/4 = 392 pixels.
int AcrossUnits(const QWidget& widget, int units)
{
    return MulDiv(units, QFontMetrics(widget.font()).averageCharWidth(), 4);
}

}  // namespace

CFindDlg::CFindDlg(SearchState& state, UserMessages& messages, QWidget* parent)
    : QDialog(parent), m_state(state), m_messages(messages)
{
    setWindowTitle(QStringLiteral("Find / Replace"));
    // Removes the title bar's "?" button; the dialog offers no context help.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    CreateControls();
    ShowState();
}

void CFindDlg::CreateControls()
{
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd:"), this);
    m_findBox = new QLineEdit(this);
    // The buddy makes the label's Alt+N mnemonic put the keyboard in the box.
    findLabel->setBuddy(m_findBox);
    auto* replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
    m_replaceBox = new QLineEdit(this);
    replaceLabel->setBuddy(m_replaceBox);
    m_findBox->setMinimumWidth(AcrossUnits(*this, BoxWidthUnits));
    m_replaceBox->setMinimumWidth(AcrossUnits(*this, BoxWidthUnits));

    auto* searchAs = new QGroupBox(QStringLiteral("Search as"), this);
    auto* modeLines = new QVBoxLayout(searchAs);
    m_modes = new QButtonGroup(this);
    const QString modeTexts[] = {QStringLiteral("&Hex bytes (e.g. DE AD BE EF)"), QStringLiteral("Text (&UTF-8 / ASCII)"),
                                 QStringLiteral("Text (UTF-1&6 LE)")};
    // Ids start at the hex mode and rise by one per label, so a button's id is its search mode and
    // checkedId() yields the mode directly.
    int mode = kSearchModeHex;
    for (const QString& text : modeTexts) {
        auto* button = new QRadioButton(text, searchAs);
        m_modes->addButton(button, mode++);
        modeLines->addWidget(button);
    }

    m_matchCase = new QCheckBox(QStringLiteral("&Match case"), this);
    m_searchBackward = new QCheckBox(QStringLiteral("Search &backward"), this);
    auto* options = new QVBoxLayout;
    options->addWidget(m_matchCase);
    options->addWidget(m_searchBackward);
    options->addStretch();

    m_findNext = new QPushButton(QStringLiteral("Find Next"), this);
    m_findAll = new QPushButton(QStringLiteral("Find A&ll"), this);
    m_replaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_findNext->setDefault(true);
    // Find Next goes through the overridden accept, so the button and Enter both validate before
    // the dialog can close.
    connect(m_findNext, &QPushButton::clicked, this, &CFindDlg::accept);
    connect(m_findAll, &QPushButton::clicked, this, &CFindDlg::OnFindAll);
    connect(m_replaceAll, &QPushButton::clicked, this, &CFindDlg::OnReplaceAll);
    connect(m_close, &QPushButton::clicked, this, &CFindDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_findNext);
    buttons->addWidget(m_findAll);
    buttons->addWidget(m_replaceAll);
    buttons->addWidget(m_close);

    auto* grid = new QGridLayout(this);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(m_findBox, 0, 1, 1, 2);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(m_replaceBox, 1, 1, 1, 2);
    grid->addWidget(searchAs, 2, 0, 1, 2);
    grid->addLayout(options, 2, 2);
    grid->addLayout(buttons, 3, 0, 1, 3);
    // The dialog keeps its designed size, as a fixed frame.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Tab moves through the boxes, the three mode buttons, the options and the action buttons in
    // reading order; the mode buttons are looked up in the group by id.
    QWidget* order[] = {m_findBox,   m_replaceBox,     m_modes->button(0), m_modes->button(1), m_modes->button(2),
                        m_matchCase, m_searchBackward, m_findNext,         m_findAll,          m_replaceAll,
                        m_close};
    for (std::size_t index = 1; index < std::size(order); ++index)
        setTabOrder(order[index - 1], order[index]);
}

void CFindDlg::ShowState()
{
    m_findBox->setText(QString::fromStdU16String(m_state.FindText));
    m_replaceBox->setText(QString::fromStdU16String(m_state.ReplaceText));
    // A SearchMode outside hex to UTF-16 falls back to the hex button, so one mode is checked
    // whenever the dialog opens.
    const bool knownMode = m_state.SearchMode >= kSearchModeHex && m_state.SearchMode <= kSearchModeUtf16;
    m_modes->button(knownMode ? m_state.SearchMode : kSearchModeHex)->setChecked(true);
    m_matchCase->setChecked(m_state.MatchCase);
    m_searchBackward->setChecked(m_state.SearchBackward);
    // The Find box takes the keyboard with its text selected, so that typing replaces it.
    m_findBox->setFocus(Qt::OtherFocusReason);
    m_findBox->selectAll();
}

QRadioButton* CFindDlg::ModeButton(int searchMode) const
{
    // button() gives null for an id with no button, and qobject_cast passes that null on.
    return qobject_cast<QRadioButton*>(m_modes->button(searchMode));
}

FindDialogFields CFindDlg::Fields() const
{
    FindDialogFields fields;
    fields.FindText = m_findBox->text().toStdU16String();
    fields.ReplaceText = m_replaceBox->text().toStdU16String();
    // Read as the search mode; ShowState checked one button and the exclusive group keeps one
    // checked.
    fields.CheckedMode = m_modes->checkedId();
    fields.MatchCase = m_matchCase->isChecked();
    fields.SearchBackward = m_searchBackward->isChecked();
    return fields;
}

bool CFindDlg::ValidateFields(FindDialogButton button)
{
    // The rules receive the shared state, the fields as typed and the pressed button; only on
    // acceptance do the encoded bytes move into the dialog for the caller.
    FindDialogCheck check = ValidateFindDialog(m_state, Fields(), button);
    if (check.Accepted) {
        m_findBytes = std::move(check.FindBytes);
        m_replaceBytes = std::move(check.ReplaceBytes);
        return true;
    }
    m_messages.ShowMessage(check.Message, MessageIcon::Warning);
    // The offending box gets the keyboard; its text is left as it is for the user to correct.
    QLineEdit* box = check.Focus == FindDialogFocus::ReplaceBox ? m_replaceBox : m_findBox;
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

void CFindDlg::accept()
{
    if (!ValidateFields(FindDialogButton::FindNext))
        return;
    // Clearing both flags marks Find Next as the closing button whatever an earlier run left set.
    m_replaceAllChosen = false;
    m_findAllChosen = false;
    QDialog::accept();
}

void CFindDlg::OnFindAll()
{
    // The same checks as Find Next: what the Replace box holds does not matter.
    if (!ValidateFields(FindDialogButton::FindNext))
        return;
    m_replaceAllChosen = false;
    // Find All closes with its flag set; the bytes just accepted stay available, though the caller
    // runs Find All through its command.
    m_findAllChosen = true;
    QDialog::accept();
}

void CFindDlg::OnReplaceAll()
{
    if (!ValidateFields(FindDialogButton::ReplaceAll))
        return;
    // Only this flag is set; the caller tests ReplaceAllChosen before FindAllChosen, so Replace
    // All wins regardless of the other flag.
    m_replaceAllChosen = true;
    QDialog::accept();
}

}  // namespace byteloom
