#pragma once

#include "core/caret/ViewState.h"
#include "core/document/DocumentObserver.h"
#include "core/view/HexViewModel.h"
#include "core/view/KeyboardGestures.h"
#include "core/view/MouseGestures.h"
#include "core/view/PaintPlan.h"
#include "core/view/ViewHost.h"
#include "ui/view/PaintPlanRenderer.h"
#include "ui/view/ViewFont.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QTimer>

#include <functional>

namespace byteloom {

class Beeper;
class CHexDoc;
class CommandSource;
class SettingsStore;
class StatusMessages;
class UserMessages;

// The hex view: draws the document as offset, hex and text columns and turns
// mouse, wheel and scroll-bar input into caret, selection and scroll changes.
// The rules live in HexViewModel, MouseGestures and PaintPlan; this widget
// passes Qt's events to them and draws what they decide.
class CHexView : public QAbstractScrollArea, public DocumentObserver, private ViewHost {
    Q_OBJECT
public:
    // Reads and validates the view's settings from `settings` once, here.
    CHexView(CHexDoc& document, const SettingsStore& settings, QWidget* parent = nullptr);
    ~CHexView() override;
    CHexView(const CHexView&) = delete;
    CHexView& operator=(const CHexView&) = delete;

    // After every New and Open: caret, anchor, scroll position and nibble to 0.
    void OnInitialUpdate();

    [[nodiscard]] const ViewState& State() const { return m_model.State(); }
    [[nodiscard]] CHexDoc& Document() const { return m_document; }
    void SetCommandSource(CommandSource* commands) { m_commands = commands; }
    // Where what a key does beyond the bytes and the caret reaches the user:
    // the status text, the beep of a refused keystroke, the message of a key
    // or mouse action that failed (out of memory, ...). Until they are set,
    // only the caret follows.
    void SetOutcomeServices(StatusMessages& status, Beeper& beeper, UserMessages& messages)
    {
        m_status = &status;
        m_beeper = &beeper;
        m_messages = &messages;
    }

    // Holds the view's change notice back while one input event or command
    // is handled, and sends it once at its end if anything changed: an edit
    // that moves the bytes and then the caret is one change to those who
    // follow the view.
    class ChangeBatch {
    public:
        explicit ChangeBatch(CHexView& view) : m_view(view) { ++m_view.m_batchDepth; }
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

    private:
        CHexView& m_view;
    };

    // Caret, selection, scrolling and geometry, for the view's commands.
    [[nodiscard]] HexViewModel& Model() { return m_model; }
    [[nodiscard]] const HexViewModel& Model() const { return m_model; }
    [[nodiscard]] const ViewFont& Font() const { return m_font; }
    [[nodiscard]] const MouseGestures& Gestures() const { return m_gestures; }
    // Typing, Delete, Backspace and the Insert Mode routine, for the Edit commands too.
    [[nodiscard]] KeyboardGestures& Keys() { return m_keys; }

    // Builds the font for the current size setting and dpi and takes the
    // metrics from it; the caller updates the scroll bars and repaints.
    void RebuildFont();

    void OnDocumentUpdate(const DocumentChange& change) override;

signals:
    // Caret, selection, typing mode or content changed: the status bar and
    // the commands' states follow. One key press or mouse event that changes
    // several of them says so once, after it.
    void statusRefreshRequested();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    [[nodiscard]] QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void Repaint() override;
    void RefreshStatus() override;
    void PublishScrollBars(const ScrollBars& bars) override;
    void StartAutoScroll() override;
    void StopAutoScroll() override;

    void SyncClientSize();
    void OnVerticalAction(int action);
    void OnHorizontalAction(int action);
    void OnAutoScrollTimer();
    void OnScreenMayHaveChanged();
    void ShowContextMenuAtCaret();
    void ShowContextMenu(const QPoint& globalPosition);
    void TriggerCommand(int commandId);
    [[nodiscard]] bool ViewHasFocus() const;
    // Applies what a key asked for, through the window's services.
    void ShowKeyOutcome(const CommandOutcome& outcome);
    [[nodiscard]] std::function<void(const CommandOutcome&)> ShowKeyOutcomes();

    CHexDoc& m_document;
    CommandSource* m_commands = nullptr;
    StatusMessages* m_status = nullptr;
    Beeper* m_beeper = nullptr;
    UserMessages* m_messages = nullptr;
    HexViewModel m_model;
    MouseGestures m_gestures;
    KeyboardGestures m_keys;
    ViewFont m_font;
    PaintPlan m_plan;
    PaintPlanRenderer m_renderer;
    QTimer m_autoScrollTimer;
    // Where the pointer was last seen during a drag; the mouse stays grabbed
    // while the button is held, so this is the cursor's position.
    QPoint m_lastPointer;
    int m_batchDepth = 0;
    bool m_changePending = false;
};

}  // namespace byteloom
