#pragma once

#include "core/edit/InsertBytesCommand.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace byteloom {

class UserMessages;

// The Insert Bytes dialog: a count and a fill byte, which open as 16 and 00
// every time. Insert checks both (the count first) and, while one is refused,
// shows why and stays open with the text as typed.
class CInsertDlg : public QDialog {
    Q_OBJECT
public:
    explicit CInsertDlg(UserMessages& messages, QWidget* parent = nullptr);

    // The accepted values; the initial ones until Insert succeeds.
    [[nodiscard]] const InsertBytesValues& Values() const { return m_values; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UserMessages& m_messages;
    InsertBytesValues m_values;
    QLineEdit* m_countEdit = nullptr;
    QLineEdit* m_fillByteEdit = nullptr;
    QPushButton* m_insertButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

}  // namespace byteloom
