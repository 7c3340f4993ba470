#pragma once

#include "core/document/CHexDoc.h"
#include "core/view/ViewPalette.h"
#include "support/MemorySettings.h"
#include "support/WaitLimits.h"
#include "ui/commands/CommandSource.h"
#include "ui/view/CHexView.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

namespace byteloom::testing {

// A hex view on a document read from a real file, shown in a window of its own.
class HexViewHarness {
public:
    // Loads `bytes` from a file, so that no byte carries a change mark.
    void Open(const QByteArray& bytes)
    {
        const QString path = m_directory.filePath(QStringLiteral("bytes.bin"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        QVERIFY(!document.OnOpenDocument(path.toStdString()).Failed());
        // As after every Open, the view starts over on the new document.
        if (view)
            view->OnInitialUpdate();
    }

    void Show(int width = 800, int height = 400)
    {
        view = std::make_unique<CHexView>(document, settings);
        view->resize(width, height);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get(), testing::kEventWaitMs));
        view->OnInitialUpdate();
    }

    void Focus()
    {
        view->activateWindow();
        view->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(view->hasFocus(), testing::kEventWaitMs);
    }

    [[nodiscard]] QImage Grab() const { return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    [[nodiscard]] ViewLayout Layout() const { return view->Model().Layout(); }
    [[nodiscard]] const ViewMetrics& Metrics() const { return view->Model().Metrics(); }
    // Somewhere inside the hex cell of `offset`, which must be on screen.
    [[nodiscard]] QPoint HexCellPoint(std::int64_t offset) const
    {
        const ViewLayout layout = Layout();
        const ViewState& state = view->State();
        const auto column = static_cast<int>(offset % layout.BytesPerRow());
        const auto row = static_cast<int>(offset / layout.BytesPerRow() - state.TopRow);
        return {layout.HexCellLeft(column) - state.ScrollX + 3, layout.RowTop(row) + Metrics().RowHeight / 2};
    }

    QTemporaryDir m_directory;
    CHexDoc document;
    MemorySettings settings;
    std::unique_ptr<CHexView> view;
};

// Commands with counting actions and a context menu that records where it opened.
class FakeCommands : public CommandSource {
public:
    QAction* Action(int commandId) const override
    {
        auto& action = m_actions[commandId];
        if (!action) {
            action = std::make_unique<QAction>();
            QObject::connect(action.get(), &QAction::triggered, action.get(), [this, commandId] { ++triggered[commandId]; });
        }
        return action.get();
    }
    QMenu* CreateContextMenu(QWidget* parent) override
    {
        ++menusCreated;
        auto* menu = new QMenu(parent);
        menu->addAction(QStringLiteral("Cu&t"));
        lastMenu = menu;
        return menu;
    }

    mutable std::map<int, int> triggered;
    int menusCreated = 0;
    QPointer<QMenu> lastMenu;

private:
    mutable std::map<int, std::unique_ptr<QAction>> m_actions;
};

[[nodiscard]] inline bool SameColour(QRgb pixel, Rgb colour)
{
    return qRed(pixel) == colour.Red && qGreen(pixel) == colour.Green && qBlue(pixel) == colour.Blue;
}

// Whether any pixel of `area` has exactly `colour`.
[[nodiscard]] inline bool AreaHasColour(const QImage& image, const QRect& area, Rgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (SameColour(image.pixel(x, y), colour))
                return true;
    return false;
}

}  // namespace byteloom::testing
