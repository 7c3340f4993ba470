#pragma once

#include "core/search/FindDialogRules.h"
#include "core/search/SearchState.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace byteloom {

class UserMessages;

// The modal Find / Replace dialog. It opens with the remembered search
// settings and closes with OK after Find Next or Replace All once their
// fields are valid; Close and Escape store nothing. A press that is refused
// still stores what was typed, shows why and keeps the dialog open.
class CFindDlg : public QDialog {
    Q_OBJECT
public:
    CFindDlg(SearchState& state, UserMessages& messages, QWidget* parent = nullptr);

    // After OK: which button closed the dialog, and the bytes it accepted.
    [[nodiscard]] bool ReplaceAllChosen() const { return m_replaceAllChosen; }
    [[nodiscard]] bool FindAllChosen() const { return m_findAllChosen; }
    [[nodiscard]] const std::vector<std::uint8_t>& FindBytes() const { return m_findBytes; }
    [[nodiscard]] const std::vector<std::uint8_t>& ReplaceBytes() const { return m_replaceBytes; }

    [[nodiscard]] QLineEdit* FindBox() const { return m_findBox; }
    [[nodiscard]] QLineEdit* ReplaceBox() const { return m_replaceBox; }
    // The "Search as" button of mode 0 (hex), 1 (UTF-8) or 2 (UTF-16 LE).
    [[nodiscard]] QRadioButton* ModeButton(int searchMode) const;
    [[nodiscard]] QCheckBox* MatchCaseBox() const { return m_matchCase; }
    [[nodiscard]] QCheckBox* SearchBackwardBox() const { return m_searchBackward; }
    [[nodiscard]] QPushButton* FindNextButton() const { return m_findNext; }
    [[nodiscard]] QPushButton* FindAllButton() const { return m_findAll; }
    [[nodiscard]] QPushButton* ReplaceAllButton() const { return m_replaceAll; }
    [[nodiscard]] QPushButton* CloseButton() const { return m_close; }

public slots:
    // Find Next, the default button: Enter presses it too.
    void accept() override;

private:
    void CreateControls();
    void ShowState();
    void OnFindAll();
    void OnReplaceAll();
    [[nodiscard]] bool ValidateFields(FindDialogButton button);
    [[nodiscard]] FindDialogFields Fields() const;

    SearchState& m_state;
    UserMessages& m_messages;
    QLineEdit* m_findBox = nullptr;
    QLineEdit* m_replaceBox = nullptr;
    QButtonGroup* m_modes = nullptr;
    QCheckBox* m_matchCase = nullptr;
    QCheckBox* m_searchBackward = nullptr;
    QPushButton* m_findNext = nullptr;
    QPushButton* m_findAll = nullptr;
    QPushButton* m_replaceAll = nullptr;
    QPushButton* m_close = nullptr;
    std::vector<std::uint8_t> m_findBytes;
    std::vector<std::uint8_t> m_replaceBytes;
    bool m_replaceAllChosen = false;
    bool m_findAllChosen = false;
};

}  // namespace byteloom
