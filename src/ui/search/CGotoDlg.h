#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace byteloom {

class UserMessages;

// The modal Go to Offset dialog: an offset, absolute or relative to the
// caret, in hexadecimal or decimal. Go stores the radio choice in
// `hexMode` first, then closes with OK only for an offset within the file;
// otherwise it says why and stays open. Cancel stores nothing.
class CGotoDlg : public QDialog {
    Q_OBJECT
public:
    CGotoDlg(bool& hexMode, std::int64_t caretAtOpen, std::int64_t fileSize, UserMessages& messages,
             QWidget* parent = nullptr);

    // After OK: where the caret goes, within [0, file size].
    [[nodiscard]] std::int64_t TargetOffset() const { return m_targetOffset; }

    [[nodiscard]] QLineEdit* OffsetBox() const { return m_offsetBox; }
    [[nodiscard]] QRadioButton* HexadecimalButton() const { return m_hexadecimal; }
    [[nodiscard]] QRadioButton* DecimalButton() const { return m_decimal; }
    [[nodiscard]] QLabel* HintLabel() const { return m_hint; }
    [[nodiscard]] QPushButton* GoButton() const { return m_go; }
    [[nodiscard]] QPushButton* CancelButton() const { return m_cancel; }

public slots:
    // Go, the default button: Enter presses it too.
    void accept() override;

private:
    bool& m_hexMode;
    std::int64_t m_caretAtOpen = 0;
    std::int64_t m_fileSize = 0;
    std::int64_t m_targetOffset = 0;
    UserMessages& m_messages;
    QLineEdit* m_offsetBox = nullptr;
    QRadioButton* m_hexadecimal = nullptr;
    QRadioButton* m_decimal = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_go = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace byteloom
