#pragma once

#include "core/app/DocumentPrompts.h"

#include <QProgressDialog>

namespace byteloom {

// A modal progress dialog with a Cancel button for a long load or save. It
// lets the window repaint between the pieces of the file.
class ProgressDialogReporter : public ProgressReporter {
public:
    ProgressDialogReporter(QWidget* parent, const QString& text);

    [[nodiscard]] bool Report(std::int64_t done, std::int64_t total) override;
    [[nodiscard]] QProgressDialog& Dialog() { return m_dialog; }

private:
    QProgressDialog m_dialog;
};

}  // namespace byteloom
