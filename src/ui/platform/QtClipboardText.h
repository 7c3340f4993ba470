/*
 * Declares the clipboard adapter, which owns one Qt connection to the clipboard's change signal;
 * copying is deleted so two objects never cut the same connection.
 */
#pragma once

#include "core/platform/ClipboardText.h"

#include <QMetaObject>

namespace byteloom {

// The system clipboard's plain text, through QClipboard.
class QtClipboardText : public ClipboardText {
public:
    [[nodiscard]] bool HasText() const override;
    [[nodiscard]] std::optional<std::u16string> GetText() const override;
    bool SetText(const std::string& text) override;
    void SetChangeListener(std::function<void()> listener) override;

    QtClipboardText() = default;
    ~QtClipboardText() override;
    QtClipboardText(const QtClipboardText&) = delete;
    QtClipboardText& operator=(const QtClipboardText&) = delete;

private:
    // Empty until a listener is set; each SetChangeListener call replaces it.
    QMetaObject::Connection m_changes;
};

}  // namespace byteloom
