/*
 * Tests the row-width and zoom commands on a fixture model backed by an in-memory settings store.
 * It checks what each command changes in the model, what it writes to the store, and that the
 * caret's row stays in view.
 */
#include "core/ViewTestFixture.h"
#include "core/commands/CommandId.h"
#include "core/view/ViewSettingsCommands.h"
#include "support/MemorySettings.h"

#include <gtest/gtest.h>

namespace byteloom {
namespace {

TEST(RowWidthCommands, WriteTheWidthEveryTimeAndKeepTheCaretsRowInView)
{
    testing::ViewFixture view(4096);
    testing::MemorySettings settings;
    view.model.SetCaret(1000, false);
    view.model.ScrollToX(40);

    // The caret is at 1000, and at 8 bytes per row that is row 125. The row must lie within the
    // rows the new top shows.
    ApplyRowWidth(view.model, settings, ID_VIEW_ROW_8);
    EXPECT_EQ(view.model.Settings().BytesPerRow, 8);
    EXPECT_EQ(settings.ints.at({"View", "BytesPerRow"}), 8);
    const std::int64_t caretRow = 1000 / 8;
    EXPECT_LE(view.model.State().TopRow, caretRow);
    EXPECT_GT(view.model.State().TopRow + view.model.Layout().VisibleRows(), caretRow);

    // The width in use is written again and the view goes back to the left edge.
    settings.ints.clear();
    view.model.ScrollToX(40);
    ApplyRowWidth(view.model, settings, ID_VIEW_ROW_8);
    EXPECT_EQ(settings.ints.at({"View", "BytesPerRow"}), 8);
    EXPECT_EQ(view.model.State().ScrollX, 0);
    // Anything but the 8 and 32 commands means 16.
    EXPECT_EQ(RowWidthOf(ID_VIEW_ROW_32), 32);
    // ZOOM_IN is not a row-width command, so it falls back to 16.
    EXPECT_EQ(RowWidthOf(ID_VIEW_ZOOM_IN), 16);
}

TEST(ZoomCommands, StepWithinTheUsableSizesAndWriteOnlyChanges)
{
    struct Case {
        int command;
        int before;
        int after;
    };
    // Zoom moves by one point within 6..36 and reset returns to 11. ID_VIEW_ROW_8 given to
    // ApplyZoom also lands on 11, as reset does.
    const Case cases[] = {
        {ID_VIEW_ZOOM_IN, 11, 12},   {ID_VIEW_ZOOM_IN, 36, 36},   {ID_VIEW_ZOOM_OUT, 11, 10},
        {ID_VIEW_ZOOM_OUT, 6, 6},    {ID_VIEW_ZOOM_RESET, 30, 11}, {ID_VIEW_ZOOM_RESET, 11, 11},
        {ID_VIEW_ROW_8, 20, 11},
    };
    for (const Case& c : cases) {
        // A fresh fixture and store for each case keep one case's writes and font size out of the
        // next.
        testing::ViewFixture view(100);
        testing::MemorySettings settings;
        view.model.SetFontPoints(c.before);
        int rebuilds = 0;
        // The callback counts rebuilds. Both it and the write to the store happen only when the
        // size actually changes.
        ApplyZoom(view.model, settings, c.command, [&] { ++rebuilds; });
        EXPECT_EQ(view.model.Settings().FontPoints, c.after) << c.command << " at " << c.before;
        const bool changed = c.after != c.before;
        EXPECT_EQ(rebuilds, changed ? 1 : 0);
        EXPECT_EQ(settings.ints.count({"View", "FontPoints"}), changed ? 1u : 0u);
        if (changed) {
            EXPECT_EQ(settings.ints.at({"View", "FontPoints"}), c.after);
        }
    }
}

}  // namespace
}  // namespace byteloom
