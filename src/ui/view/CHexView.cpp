#include "ui/view/CHexView.h"

#include "core/document/CHexDoc.h"

#include <QPainter>

namespace byteloom {

CHexView::CHexView(CHexDoc& document, const SettingsStore& /*settings*/, QWidget* parent)
    : QAbstractScrollArea(parent), m_document(document)
{
    m_document.AddObserver(this);
}

CHexView::~CHexView()
{
    m_document.RemoveObserver(this);
}

void CHexView::OnInitialUpdate()
{
    m_state.CaretOffset = m_state.SelectionAnchor = m_state.TopRow = 0;
    m_state.ScrollX = m_state.NibbleIndex = 0;
    OnDocumentUpdate(UpdateHint::HintEdited);
}

void CHexView::OnDocumentUpdate(UpdateHint /*hint*/)
{
    viewport()->update();
    emit statusRefreshRequested();
}

void CHexView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
}

}  // namespace byteloom
