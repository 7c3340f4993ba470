/*
 * Adapts Qt's events to the view model, the mouse gestures and the key handler, and paints from a
 * plan rebuilt on each paint event. The model owns the scroll position: PublishScrollBars pushes
 * its ranges to the bars, and bar actions are passed back as requests. Handlers resync the
 * viewport size before calling into the model. A ChangeBatch on the stack defers RefreshStatus, so
 * a handler emits at most one statusRefreshRequested when it ends. As a document observer, the
 * view resets on a replaced document and keeps its place, clamped, on any other change.
 */
#include "ui/view/CHexView.h"

#include "core/commands/CommandId.h"
#include "core/document/CHexDoc.h"
#include "core/platform/Beeper.h"
#include "core/platform/StatusMessages.h"
#include "core/platform/UserMessages.h"
#include "core/view/ApplyCommandOutcome.h"
#include "ui/commands/CommandSource.h"
#include "ui/platform/GuardedCall.h"

#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <optional>
#include <string>

namespace byteloom {

namespace {

// 40 ms gives 25 auto-scroll ticks a second while a drag is held past an edge.
constexpr int AutoScrollIntervalMs = 40;

std::u16string_view ToU16(const QString& text)
{
    // A view into the QString's own UTF-16 storage: it is valid only while that string lives,
    // which holds here because each call uses it inside the handler that owns the text.
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// Stands in for the window's services while the view has none.
class SilentServices : public StatusMessages, public Beeper, public UserMessages {
public:
    void SetMessageText(const std::string& /*text*/) override {}
    void Beep(BeepKind /*kind*/) override {}
    void ShowMessage(const std::string& /*text*/, MessageIcon /*icon*/) override {}
};

ScrollRequest ToScrollRequest(int sliderAction)
{
    switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepSub: return ScrollRequest::LineBack;
    case QAbstractSlider::SliderSingleStepAdd: return ScrollRequest::LineForward;
    case QAbstractSlider::SliderPageStepSub: return ScrollRequest::PageBack;
    case QAbstractSlider::SliderPageStepAdd: return ScrollRequest::PageForward;
    case QAbstractSlider::SliderToMinimum: return ScrollRequest::ToStart;
    case QAbstractSlider::SliderToMaximum: return ScrollRequest::ToEnd;
    case QAbstractSlider::SliderMove: return ScrollRequest::Thumb;
    // Every other slider action, including SliderNoAction, becomes EndScroll.
    default: return ScrollRequest::EndScroll;
    }
}

ClientPoint ToClientPoint(const QPoint& point)
{
    return {point.x(), point.y()};
}

ViewKey ToViewKey(int key)
{
    switch (key) {
    case Qt::Key_Left: return ViewKey::Left;
    case Qt::Key_Right: return ViewKey::Right;
    case Qt::Key_Up: return ViewKey::Up;
    case Qt::Key_Down: return ViewKey::Down;
    case Qt::Key_Home: return ViewKey::Home;
    case Qt::Key_End: return ViewKey::End;
    case Qt::Key_PageUp: return ViewKey::PageUp;
    case Qt::Key_PageDown: return ViewKey::PageDown;
    case Qt::Key_Tab:
    // Backtab is also reported as Tab; Shift travels separately in the modifiers.
    case Qt::Key_Backtab: return ViewKey::Tab;
    case Qt::Key_Escape: return ViewKey::Escape;
    case Qt::Key_Insert: return ViewKey::Insert;
    case Qt::Key_Delete: return ViewKey::Delete;
    case Qt::Key_Backspace: return ViewKey::Backspace;
    default: return ViewKey::Other;
    }
}

KeyModifiers ToKeyModifiers(Qt::KeyboardModifiers modifiers)
{
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
            modifiers.testFlag(Qt::AltModifier), modifiers.testFlag(Qt::MetaModifier)};
}

}  // namespace

CHexView::CHexView(CHexDoc& document, const SettingsStore& settings, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_document(document),
      m_model(document, ViewSettings::Read(settings)),
      m_gestures(m_model),
      m_keys(m_model, document)
{
    m_model.SetHost(this);
    // The vertical bar always stays; PublishScrollBars disables it while every row fits.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    // Composed characters (dead keys, input methods) arrive as committed text.
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    // Every pixel is painted on each paint; there is nothing to erase first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);

    m_autoScrollTimer.setInterval(AutoScrollIntervalMs);
    connect(&m_autoScrollTimer, &QTimer::timeout, this, &CHexView::OnAutoScrollTimer);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &CHexView::OnVerticalAction);
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, &CHexView::OnHorizontalAction);
    // The bars are part of the view: a wheel turned over either of them scrolls
    // rows (or zooms) like one turned over the bytes, not the bar's own steps.
    verticalScrollBar()->installEventFilter(this);
    horizontalScrollBar()->installEventFilter(this);
    // The model has the viewport size before the first document notification can reach it.
    SyncClientSize();
    m_document.AddObserver(this);
}

CHexView::~CHexView()
{
    // The timer is stopped first, so no auto-scroll tick can run while the view is being torn
    // down.
    m_autoScrollTimer.stop();
    m_document.RemoveObserver(this);
}

void CHexView::OnInitialUpdate()
{
    m_model.ResetForNewDocument();
    // The font is built once; afterwards only a change of screen dpi rebuilds it.
    if (!m_font.IsBuilt())
        RebuildFont();
    SyncClientSize();
    m_model.OnDocumentChanged();
}

void CHexView::RebuildFont()
{
    m_font.Rebuild(m_model.Settings().FontPoints, logicalDpiY());
    m_model.SetMetrics(m_font.Metrics());
}

void CHexView::OnDocumentUpdate(const DocumentChange& change)
{
    // A new or loaded document starts at its top; an edit or a save keeps the
    // place, clamped into the new size.
    if (change.Hint == UpdateHint::HintReplaced) {
        // A replaced document goes through the initial update and starts again at its top.
        OnInitialUpdate();
        return;
    }
    SyncClientSize();
    m_model.OnDocumentChanged();
}

void CHexView::SyncClientSize()
{
    // The viewport excludes the scroll bars, and it is read again before each model call because a
    // bar can appear or vanish between events.
    m_model.SetClientSize(viewport()->width(), viewport()->height());
}

bool CHexView::event(QEvent* event)
{
    // Qt sends this event when the window moves to another screen, which may have a different dpi.
    if (event->type() == QEvent::ScreenChangeInternal)
        OnScreenMayHaveChanged();
    return QAbstractScrollArea::event(event);
}

bool CHexView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && (watched == verticalScrollBar() || watched == horizontalScrollBar())) {
        // The wheel is handled as the view's own, and returning true keeps the bar from also
        // scrolling by its own steps.
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// Moving to a screen of another dpi rescales the font and every metric.
void CHexView::OnScreenMayHaveChanged()
{
    // The rebuild happens only when the screen's usable dpi differs from the one the font was
    // built at.
    if (!m_font.IsBuilt() || ViewMetrics::UsableDpi(logicalDpiY()) == m_font.Dpi())
        return;
    RebuildFont();
    m_model.UpdateScrollBars();
    Repaint();
}

bool CHexView::ViewHasFocus() const
{
    // Focus on either the scroll area or its viewport counts, and the plan draws the caret
    // accordingly.
    return hasFocus() || viewport()->hasFocus();
}

void CHexView::paintEvent(QPaintEvent* /*event*/)
{
    SyncClientSize();
    const ViewLayout layout = m_model.Layout();
    // The plan is rebuilt from the current layout, state, bytes and marks on every paint, so
    // nothing cached can go stale.
    m_plan.Build({layout, m_model.State(), &m_document.Bytes(), &m_document.Marks(), ViewHasFocus()});
    QPainter painter(viewport());
    m_renderer.Render(painter, m_plan, m_font);
}

void CHexView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    SyncClientSize();
    m_model.UpdateScrollBars();
}

void CHexView::mousePressEvent(QMouseEvent* event)
{
    // Any status refreshes the gesture asks for are emitted once, when this handler returns.
    const ChangeBatch batch(*this);
    SyncClientSize();
    const ClientPoint point = ToClientPoint(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        // Auto-scroll ticks carry no position, so they reuse this last pointer position.
        m_lastPointer = event->position().toPoint();
        const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
        RunGuarded(m_messages, [&] { m_gestures.LeftPress(point, shift); });
    } else if (event->button() == Qt::RightButton) {
        setFocus(Qt::MouseFocusReason);
        // A right press also moves focus into the view before the gesture runs.
        RunGuarded(m_messages, [&] { m_gestures.RightPress(point); });
    }
    event->accept();
}

// A left double click is a second left press. The second press of a right
// double click is not a right press: it would hit a different byte when the
// first one scrolled a partly shown row into view.
void CHexView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        mousePressEvent(event);
    event->accept();
}

void CHexView::mouseMoveEvent(QMouseEvent* event)
{
    const ChangeBatch batch(*this);
    SyncClientSize();
    m_lastPointer = event->position().toPoint();
    // Moves without the left button still reach the gestures, with the button flagged up.
    const bool leftButtonDown = event->buttons().testFlag(Qt::LeftButton);
    RunGuarded(m_messages, [&] { m_gestures.LeftMove(ToClientPoint(m_lastPointer), leftButtonDown); });
    event->accept();
}

void CHexView::mouseReleaseEvent(QMouseEvent* event)
{
    // A release is neither batched nor guarded: it only ends the left-button gesture.
    if (event->button() == Qt::LeftButton)
        m_gestures.LeftRelease();
    event->accept();
}

void CHexView::OnAutoScrollTimer()
{
    const ChangeBatch batch(*this);
    SyncClientSize();
    RunGuarded(m_messages, [&] { m_gestures.AutoScrollTick(ToClientPoint(m_lastPointer)); });
}

void CHexView::wheelEvent(QWheelEvent* event)
{
    SyncClientSize();
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    WheelAction action = WheelAction::None;
    RunGuarded(m_messages,
               [&] { action = m_gestures.Wheel(event->angleDelta().y(), ctrl, QApplication::wheelScrollLines()); });
    // Zoom goes through the command's action, so it follows the same path as the menu and does
    // nothing while the action is disabled.
    if (action == WheelAction::ZoomIn)
        TriggerCommand(ID_VIEW_ZOOM_IN);
    else if (action == WheelAction::ZoomOut)
        TriggerCommand(ID_VIEW_ZOOM_OUT);
    event->accept();
}

void CHexView::TriggerCommand(int commandId)
{
    // Without commands there is no zoom and no context menu.
    if (m_commands == nullptr)
        return;
    if (QAction* action = m_commands->Action(commandId); action != nullptr && action->isEnabled())
        action->trigger();
}

void CHexView::contextMenuEvent(QContextMenuEvent* event)
{
    // A menu opened from the keyboard goes to the caret, not to wherever the mouse happens to be.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        ShowContextMenuAtCaret();
    } else {
        ShowContextMenu(event->globalPos());
    }
    event->accept();
}

void CHexView::keyPressEvent(QKeyEvent* event)
{
    // Only these four modifiers are compared, so Shift+F10 must be pressed with exactly Shift
    // held.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        ShowContextMenuAtCaret();
        event->accept();
        return;
    }
    const ChangeBatch batch(*this);
    SyncClientSize();
    const KeyModifiers keyModifiers = ToKeyModifiers(event->modifiers());
    bool handled = false;
    RunGuarded(m_messages, [&] {
        // Navigation and editing keys come first; a key counts as handled only when KeyPress
        // returns an outcome.
        if (const std::optional<CommandOutcome> outcome = m_keys.KeyPress(ToViewKey(event->key()), keyModifiers)) {
            handled = true;
            ShowKeyOutcome(*outcome);
        }
    });
    if (handled) {
        event->accept();
        return;
    }
    const QString text = event->text();
    // Alt, Super and Ctrl combinations belong to the window (menus, the
    // desktop), not to the document.
    if (text.isEmpty() || !TypesCharacter(keyModifiers)) {
        // Ignored keys go on to the parent widgets, so the window's shortcuts and menus still get
        // them.
        event->ignore();
        return;
    }
    RunGuarded(m_messages, [&] { m_keys.TypeText(ToU16(text), keyModifiers, ShowKeyOutcomes()); });
    event->accept();
}

void CHexView::inputMethodEvent(QInputMethodEvent* event)
{
    const ChangeBatch batch(*this);
    SyncClientSize();
    const QString text = event->commitString();
    // Committed input-method text is typed with no modifiers.
    RunGuarded(m_messages, [&] { m_keys.TypeText(ToU16(text), {}, ShowKeyOutcomes()); });
    event->accept();
}

void CHexView::ShowKeyOutcome(const CommandOutcome& outcome)
{
    // A single static fallback stands in for each service the window has not provided, chosen
    // separately for each one.
    static SilentServices silent;
    ApplyCommandOutcome({m_model, m_status != nullptr ? *m_status : silent, m_beeper != nullptr ? *m_beeper : silent,
                         m_messages != nullptr ? *m_messages : silent},
                        outcome);
}

std::function<void(const CommandOutcome&)> CHexView::ShowKeyOutcomes()
{
    return [this](const CommandOutcome& outcome) { ShowKeyOutcome(outcome); };
}

QVariant CHexView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // An input method places its window under the caret's hex cell.
    if (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) {
        const ClientPoint point = m_gestures.KeyboardMenuPoint();
        const int rowHeight = m_model.Metrics().RowHeight;
        // The rectangle is one character wide and one row tall, ending at the point's y, so the
        // input method's window opens just below it.
        return QRect(point.X, point.Y - rowHeight, m_model.Metrics().CharWidth, rowHeight);
    }
    return QAbstractScrollArea::inputMethodQuery(query);
}

// A menu asked for from the keyboard opens under the caret's hex cell.
void CHexView::ShowContextMenuAtCaret()
{
    SyncClientSize();
    const ClientPoint point = m_gestures.KeyboardMenuPoint();
    // The point is in viewport coordinates and is mapped to screen coordinates for the popup.
    ShowContextMenu(viewport()->mapToGlobal(QPoint(point.X, point.Y)));
}

void CHexView::ShowContextMenu(const QPoint& globalPosition)
{
    if (m_commands == nullptr)
        return;
    QMenu* menu = m_commands->CreateContextMenu(this);
    if (menu == nullptr)
        return;
    // popup does not block, and the menu deletes itself once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

void CHexView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Repaints on every focus change, because the plan draws the caret according to whether the
    // view has focus.
    Repaint();
}

void CHexView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    Repaint();
}

bool CHexView::focusNextPrevChild(bool /*next*/)
{
    // Returning false keeps Tab and Backtab from moving focus, so they reach keyPressEvent as
    // ViewKey::Tab.
    return false;
}

// The bars only report requests; the model moves TopRow and ScrollX and repaints.
void CHexView::scrollContentsBy(int /*dx*/, int /*dy*/)
{
}

void CHexView::OnVerticalAction(int action)
{
    SyncClientSize();
    QScrollBar* bar = verticalScrollBar();
    // The slider position is passed along for thumb drags; other requests are resolved by the
    // model itself.
    m_model.ScrollVertically(ToScrollRequest(action), bar->sliderPosition());
    // The bar applies its own step after this signal; it must land where the model went.
    bar->setSliderPosition(static_cast<int>(std::min<std::int64_t>(m_model.State().TopRow, bar->maximum())));
}

void CHexView::OnHorizontalAction(int action)
{
    SyncClientSize();
    QScrollBar* bar = horizontalScrollBar();
    m_model.ScrollHorizontally(ToScrollRequest(action), bar->sliderPosition());
    // The horizontal bar also lands on the position the model chose, its ScrollX.
    bar->setSliderPosition(m_model.State().ScrollX);
}

void CHexView::Repaint()
{
    // update only schedules a paint, so several repaints within one event are merged into one.
    viewport()->update();
}

void CHexView::RefreshStatus()
{
    if (m_batchDepth > 0) {
        // Inside a batch the request is only recorded; the outermost batch emits it when it ends.
        m_changePending = true;
        return;
    }
    emit statusRefreshRequested();
}

CHexView::ChangeBatch::~ChangeBatch()
{
    // Each batch ends by lowering the depth; only the one that brings it back to 0 emits, and only
    // if a refresh was requested, so nested handlers emit at most once.
    if (--m_view.m_batchDepth > 0 || !m_view.m_changePending)
        return;
    m_view.m_changePending = false;
    emit m_view.statusRefreshRequested();
}

void CHexView::PublishScrollBars(const ScrollBars& bars)
{
    QScrollBar* vertical = verticalScrollBar();
    // The range ends at TopmostPosition, and the page is the number of rows shown.
    vertical->setRange(bars.Vertical.Minimum, bars.Vertical.TopmostPosition());
    vertical->setPageStep(bars.Vertical.Page);
    // A single step is one row.
    vertical->setSingleStep(1);
    vertical->setValue(bars.Vertical.Position);
    // Always shown, but disabled while every row fits.
    vertical->setEnabled(bars.Vertical.Scrollable());

    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(bars.Horizontal.Minimum, bars.Horizontal.TopmostPosition());
    horizontal->setPageStep(bars.Horizontal.Page);
    // A single horizontal step is three character widths.
    horizontal->setSingleStep(3 * m_model.Metrics().CharWidth);
    horizontal->setValue(bars.Horizontal.Position);
}

void CHexView::StartAutoScroll()
{
    // The timer ticks every 40 ms, the interval set in the constructor, until StopAutoScroll.
    m_autoScrollTimer.start();
}

void CHexView::StopAutoScroll()
{
    m_autoScrollTimer.stop();
}

}  // namespace byteloom
