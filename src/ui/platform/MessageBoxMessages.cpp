#include "ui/platform/MessageBoxMessages.h"

#include <QMessageBox>

namespace byteloom {

void MessageBoxMessages::ShowMessage(const std::string& text, MessageIcon icon)
{
    QMessageBox::Icon boxIcon = QMessageBox::Warning;
    switch (icon) {
    case MessageIcon::Warning:
        boxIcon = QMessageBox::Warning;
        break;
    case MessageIcon::Information:
        boxIcon = QMessageBox::Information;
        break;
    case MessageIcon::Error:
        boxIcon = QMessageBox::Critical;
        break;
    }
    QMessageBox box(boxIcon, QStringLiteral("Byteloom"), QString::fromStdString(text), QMessageBox::Ok, m_parent);
    // Messages carry file names and the system's words: never let Qt take them for markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace byteloom
