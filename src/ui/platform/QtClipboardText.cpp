/*
 * Reads and writes the system clipboard's plain text through QApplication's clipboard, and
 * forwards its change signal to one listener. GetText asks HasText first, so a clipboard without
 * text gives nullopt rather than an empty string. The connection kept in m_changes is cut before
 * each new listener is set and again when the object is destroyed, so no stale lambda outlives it.
 */
#include "ui/platform/QtClipboardText.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <utility>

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
    // QString's UTF-16 code units copy straight into char16_t; size() counts code units, so a
    // surrogate pair counts two.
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

QtClipboardText::~QtClipboardText()
{
    QObject::disconnect(m_changes);
}

void QtClipboardText::SetChangeListener(std::function<void()> listener)
{
    QObject::disconnect(m_changes);
    QClipboard* clipboard = QApplication::clipboard();
    if (!listener || clipboard == nullptr)
        return;
    m_changes = QObject::connect(clipboard, &QClipboard::dataChanged, [listener = std::move(listener)] { listener(); });
}

}  // namespace byteloom
