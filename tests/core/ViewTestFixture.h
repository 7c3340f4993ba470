#pragma once

#include "core/document/CHexDoc.h"
#include "core/view/ApplyCommandOutcome.h"
#include "core/view/HexViewModel.h"
#include "support/RecordingBeeper.h"
#include "support/RecordingMessages.h"
#include "support/RecordingStatusMessages.h"
#include "support/RecordingViewHost.h"

#include <cstdint>
#include <vector>

namespace byteloom::testing {

// A document of `size` bytes (0, 1, 2, ...) shown with the initial metrics
// (CharWidth = Margin = 8, RowHeight 18, HeaderHeight 24) in a client area of
// 700 x 204 pixels: ten whole rows, 16 bytes per row unless asked otherwise.
// What a command asks for beyond the caret is recorded.
struct ViewFixture {
    static constexpr int ClientWidth = 700;
    static constexpr int ClientHeight = 24 + 10 * 18;

    explicit ViewFixture(std::int64_t size, int bytesPerRow = 16) : model(document, SettingsFor(bytesPerRow))
    {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(i);
        document.ReplaceRange(0, 0, bytes.data(), size, false);
        model.SetClientSize(ClientWidth, ClientHeight);
        model.SetHost(&host);
    }

    static ViewSettings SettingsFor(int bytesPerRow)
    {
        ViewSettings settings;
        settings.BytesPerRow = bytesPerRow;
        return settings;
    }

    // What the window does with a command's outcome.
    void Apply(const CommandOutcome& outcome) { ApplyCommandOutcome({model, status, beeper, messages}, outcome); }

    CHexDoc document;
    HexViewModel model;
    RecordingViewHost host;
    RecordingStatusMessages status;
    RecordingBeeper beeper;
    RecordingMessages messages;
};

}  // namespace byteloom::testing
