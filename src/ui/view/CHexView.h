#pragma once

#include "core/document/DocumentObserver.h"
#include "core/view/ViewState.h"

#include <QAbstractScrollArea>

namespace byteloom {

class CHexDoc;
class CommandSource;
class SettingsStore;

// The hex view: draws the document as offset, hex and text columns and turns
// mouse, wheel and scroll-bar input into caret, selection and scroll changes.
class CHexView : public QAbstractScrollArea, public DocumentObserver {
    Q_OBJECT
public:
    // Reads and validates the view's settings from `settings` once, here.
    CHexView(CHexDoc& document, const SettingsStore& settings, QWidget* parent = nullptr);
    ~CHexView() override;

    // After every New and Open: caret, anchor, scroll position and nibble to 0.
    void OnInitialUpdate();

    [[nodiscard]] const ViewState& State() const { return m_state; }
    [[nodiscard]] CHexDoc& Document() const { return m_document; }
    void SetCommandSource(CommandSource* commands) { m_commands = commands; }

    void OnDocumentUpdate(UpdateHint hint) override;

signals:
    // Caret, selection, typing mode or content changed: the status bar follows.
    void statusRefreshRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CHexDoc& m_document;
    CommandSource* m_commands = nullptr;
    ViewState m_state;
};

}  // namespace byteloom
