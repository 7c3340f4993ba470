#include "ui/view/CHexView.h"

#include "core/app/CommandId.h"
#include "core/document/CHexDoc.h"
#include "ui/commands/CommandSource.h"

#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace byteloom {

namespace {

constexpr int AutoScrollIntervalMs = 40;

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
    default: return ScrollRequest::EndScroll;
    }
}

ClientPoint ToClientPoint(const QPoint& point)
{
    return {point.x(), point.y()};
}

}  // namespace

CHexView::CHexView(CHexDoc& document, const SettingsStore& settings, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_document(document),
      m_model(document, ViewSettings::Read(settings)),
      m_gestures(m_model)
{
    m_model.SetHost(this);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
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
    SyncClientSize();
    m_document.AddObserver(this);
}

CHexView::~CHexView()
{
    m_autoScrollTimer.stop();
    m_document.RemoveObserver(this);
}

void CHexView::OnInitialUpdate()
{
    m_model.ResetForNewDocument();
    if (!m_font.IsBuilt())
        RebuildFont();
    OnDocumentUpdate(UpdateHint::HintEdited);
}

void CHexView::RebuildFont()
{
    m_font.Rebuild(m_model.Settings().FontPoints, logicalDpiY());
    m_model.SetMetrics(m_font.Metrics());
}

void CHexView::OnDocumentUpdate(UpdateHint /*hint*/)
{
    SyncClientSize();
    m_model.OnDocumentChanged();
}

void CHexView::SyncClientSize()
{
    m_model.SetClientSize(viewport()->width(), viewport()->height());
}

bool CHexView::event(QEvent* event)
{
    if (event->type() == QEvent::ScreenChangeInternal)
        OnScreenMayHaveChanged();
    return QAbstractScrollArea::event(event);
}

bool CHexView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && (watched == verticalScrollBar() || watched == horizontalScrollBar())) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// Moving to a screen of another dpi rescales the font and every metric.
void CHexView::OnScreenMayHaveChanged()
{
    if (!m_font.IsBuilt() || ViewMetrics::UsableDpi(logicalDpiY()) == m_font.Dpi())
        return;
    RebuildFont();
    m_model.UpdateScrollBars();
    Repaint();
}

bool CHexView::ViewHasFocus() const
{
    return hasFocus() || viewport()->hasFocus();
}

void CHexView::paintEvent(QPaintEvent* /*event*/)
{
    SyncClientSize();
    const ViewLayout layout = m_model.Layout();
    m_plan.Build({layout, m_model.State(), m_document.FileBytes(), &m_document.ChangeMarks(), ViewHasFocus()});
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
    SyncClientSize();
    const ClientPoint point = ToClientPoint(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        m_lastPointer = event->position().toPoint();
        m_gestures.LeftPress(point, event->modifiers().testFlag(Qt::ShiftModifier));
    } else if (event->button() == Qt::RightButton) {
        setFocus(Qt::MouseFocusReason);
        m_gestures.RightPress(point);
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
    SyncClientSize();
    m_lastPointer = event->position().toPoint();
    m_gestures.LeftMove(ToClientPoint(m_lastPointer), event->buttons().testFlag(Qt::LeftButton));
    event->accept();
}

void CHexView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_gestures.LeftRelease();
    event->accept();
}

void CHexView::OnAutoScrollTimer()
{
    SyncClientSize();
    m_gestures.AutoScrollTick(ToClientPoint(m_lastPointer));
}

void CHexView::wheelEvent(QWheelEvent* event)
{
    SyncClientSize();
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const WheelAction action = m_gestures.Wheel(event->angleDelta().y(), ctrl, QApplication::wheelScrollLines());
    if (action == WheelAction::ZoomIn)
        TriggerCommand(ID_VIEW_ZOOM_IN);
    else if (action == WheelAction::ZoomOut)
        TriggerCommand(ID_VIEW_ZOOM_OUT);
    event->accept();
}

void CHexView::TriggerCommand(int commandId)
{
    if (m_commands == nullptr)
        return;
    if (QAction* action = m_commands->Action(commandId); action != nullptr && action->isEnabled())
        action->trigger();
}

void CHexView::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard) {
        ShowContextMenuAtCaret();
    } else {
        ShowContextMenu(event->globalPos());
    }
    event->accept();
}

void CHexView::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        ShowContextMenuAtCaret();
        event->accept();
        return;
    }
    // Tab belongs to the view: passed on, the parent would move the focus away.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->accept();
        return;
    }
    event->ignore();
}

// A menu asked for from the keyboard opens under the caret's hex cell.
void CHexView::ShowContextMenuAtCaret()
{
    SyncClientSize();
    const ClientPoint point = m_gestures.KeyboardMenuPoint();
    ShowContextMenu(viewport()->mapToGlobal(QPoint(point.X, point.Y)));
}

void CHexView::ShowContextMenu(const QPoint& globalPosition)
{
    if (m_commands == nullptr)
        return;
    QMenu* menu = m_commands->CreateContextMenu(this);
    if (menu == nullptr)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

void CHexView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    Repaint();
}

void CHexView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    Repaint();
}

bool CHexView::focusNextPrevChild(bool /*next*/)
{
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
    m_model.ScrollVertically(ToScrollRequest(action), bar->sliderPosition());
    // The bar applies its own step after this signal; it must land where the model went.
    bar->setSliderPosition(static_cast<int>(std::min<std::int64_t>(m_model.State().TopRow, bar->maximum())));
}

void CHexView::OnHorizontalAction(int action)
{
    SyncClientSize();
    QScrollBar* bar = horizontalScrollBar();
    m_model.ScrollHorizontally(ToScrollRequest(action), bar->sliderPosition());
    bar->setSliderPosition(m_model.State().ScrollX);
}

void CHexView::Repaint()
{
    viewport()->update();
}

void CHexView::RefreshStatus()
{
    emit statusRefreshRequested();
}

void CHexView::PublishScrollBars(const ScrollBars& bars)
{
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(bars.Vertical.Minimum, bars.Vertical.TopmostPosition());
    vertical->setPageStep(bars.Vertical.Page);
    vertical->setSingleStep(1);
    vertical->setValue(bars.Vertical.Position);
    // Always shown, but disabled while every row fits.
    vertical->setEnabled(bars.Vertical.Scrollable());

    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(bars.Horizontal.Minimum, bars.Horizontal.TopmostPosition());
    horizontal->setPageStep(bars.Horizontal.Page);
    horizontal->setSingleStep(3 * m_model.Metrics().CharWidth);
    horizontal->setValue(bars.Horizontal.Position);
}

void CHexView::StartAutoScroll()
{
    m_autoScrollTimer.start();
}

void CHexView::StopAutoScroll()
{
    m_autoScrollTimer.stop();
}

}  // namespace byteloom
