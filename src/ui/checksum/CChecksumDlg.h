#pragma once

#include "core/checksum/ChecksumResult.h"

#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace byteloom {

class ClipboardText;
class UserMessages;

// The Checksums dialog: what was summed, then one row per algorithm with its
// value in a read-only box that can be selected and a Copy button that puts
// the value on the clipboard.
class CChecksumDlg : public QDialog {
    Q_OBJECT

public:
    CChecksumDlg(const ChecksumResult& result, const std::string& rangeText, ClipboardText& clipboard,
                 UserMessages& messages, QWidget* parent);

    // The value box and Copy button of `kind`'s row; null when it has none.
    [[nodiscard]] QLineEdit* ValueBox(ChecksumKind kind) const;
    [[nodiscard]] QPushButton* CopyButton(ChecksumKind kind) const;

private:
    void Copy(const std::string& hex);

    ClipboardText& m_clipboard;
    UserMessages& m_messages;
};

}  // namespace byteloom
