/*
 * Checks that BusyState counts nested BusyScope objects as one busy span and tells each added
 * observer only when that span starts and when it ends. It also checks that an observer which
 * removes itself while being told does not cause the observer after it to miss that notification,
 * and is not told again.
 */
#include "core/app/BusyObserver.h"
#include "core/app/BusyScope.h"
#include "core/app/BusyState.h"

#include <gtest/gtest.h>

#include <vector>

namespace byteloom {
namespace {

class RecordingBusyObserver : public BusyObserver {
public:
    // Keeps every notification in order, so a test can compare the whole sequence at once.
    void OnBusyChanged(bool busy) override { changes.push_back(busy); }
    std::vector<bool> changes;
};

TEST(BusyState, NestedWorkIsOneBusySpanToldOnceAtItsStartAndEnd)
{
    BusyState state;
    RecordingBusyObserver observer;
    state.AddObserver(&observer);
    {
        const BusyScope load(state);
        EXPECT_TRUE(state.IsBusy());
        {
            const BusyScope search(state);
            EXPECT_TRUE(state.IsBusy());
        }
        EXPECT_TRUE(state.IsBusy());
        // The inner scope has ended while the outer one is still alive, so the observer has only
        // been told of the start.
        EXPECT_EQ(observer.changes, std::vector<bool>{true});
    }
    EXPECT_FALSE(state.IsBusy());
    EXPECT_EQ(observer.changes, (std::vector<bool>{true, false}));
}

// An observer that leaves while being told, as a window's feature may when
// the end of the work lets it close.
class LeavingObserver : public BusyObserver {
public:
    explicit LeavingObserver(BusyState& state) : m_state(state) {}
    void OnBusyChanged(bool /*busy*/) override
    {
        ++calls;
        m_state.RemoveObserver(this);
    }
    int calls = 0;

private:
    BusyState& m_state;
};

TEST(BusyState, AnObserverThatLeavesWhileToldNeitherSkipsTheNextNorIsToldAgain)
{
    BusyState state;
    LeavingObserver leaving(state);
    RecordingBusyObserver staying;
    state.AddObserver(&leaving);
    state.AddObserver(&staying);
    {
        const BusyScope first(state);
    }
    {
        const BusyScope second(state);
    }
    // The leaving observer is told once, at the first start, and then is gone. The staying
    // observer still gets the start and end of both spans, so the removal during the callback did
    // not shift it out of the loop.
    EXPECT_EQ(leaving.calls, 1);
    EXPECT_EQ(staying.changes, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace byteloom
