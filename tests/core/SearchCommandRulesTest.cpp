/*
 * Tests two search rules: which search commands are enabled for a document size, and whether Find
 * Again searches at once or first asks for a pattern.
 */
#include "core/commands/CommandId.h"
#include "core/search/SearchCommandRules.h"
#include "core/search/SearchState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace byteloom {
namespace {

TEST(SearchCommandRules, SearchingNeedsBytesWhileGoToAlwaysWorks)
{
    struct Case {
        int command;
        std::int64_t size;
        bool enabled;
    };
    // Find, Find Next and Find Previous need at least one byte, while Go To is enabled even at
    // size 0. A command these rules don't cover, such as copy, gives nullopt rather than false.
    const Case cases[] = {
        {ID_EDIT_FIND, 0, false},          {ID_EDIT_FIND, 1, true},
        {ID_EDIT_FIND_NEXT, 0, false},     {ID_EDIT_FIND_NEXT, 5, true},
        {ID_EDIT_FIND_PREVIOUS, 0, false}, {ID_EDIT_FIND_PREVIOUS, 5, true},
        {ID_EDIT_GOTO, 0, true},           {ID_EDIT_GOTO, 5, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchCommandEnabled(c.command, c.size), std::optional<bool>(c.enabled))
            << c.command << " at size " << c.size;
    EXPECT_EQ(SearchCommandEnabled(ID_EDIT_COPY, 5), std::nullopt);
}

TEST(SearchCommandRules, FindAgainAsksForAPatternUntilTheFindBoxHeldOne)
{
    SearchState state;
    EXPECT_EQ(DecideFindAgain(state), FindAgainStep::AskForPattern);
    // Settings alone, or a replacement alone, are nothing to search for.
    state.ReplaceText = u"41";
    state.SearchMode = kSearchModeUtf8;
    state.SearchBackward = true;
    EXPECT_EQ(DecideFindAgain(state), FindAgainStep::AskForPattern);
    state.FindText = u"A";
    // Once FindText holds "A", the step becomes SearchAgain. The replacement, mode and direction
    // set earlier play no part in this.
    EXPECT_EQ(DecideFindAgain(state), FindAgainStep::SearchAgain);
}

}  // namespace
}  // namespace byteloom
