#include "ui/platform/QtClipboardText.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace byteloom {

bool QtClipboardText::HasText() const
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

std::optional<std::u16string> QtClipboardText::GetText() const
{
    if (!HasText())
        return std::nullopt;
    const QString text = QApplication::clipboard()->text();
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

bool QtClipboardText::SetText(const std::string& text)
{
    QClipboard* clipboard = QApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    clipboard->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return true;
}

}  // namespace byteloom
