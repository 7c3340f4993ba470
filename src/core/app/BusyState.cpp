#include "core/app/BusyState.h"

#include "core/app/BusyObserver.h"

#include <algorithm>
#include <cstddef>

namespace byteloom {

void BusyState::AddObserver(BusyObserver* observer)
{
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void BusyState::RemoveObserver(BusyObserver* observer)
{
    // During a notification the slot is only emptied, so that the loop over
    // the observers neither skips one nor runs past the end.
    if (m_notifying > 0)
        std::replace(m_observers.begin(), m_observers.end(), observer, static_cast<BusyObserver*>(nullptr));
    else
        std::erase(m_observers, observer);
}

void BusyState::Begin()
{
    if (++m_depth == 1)
        Notify(true);
}

void BusyState::End()
{
    if (--m_depth == 0)
        Notify(false);
}

void BusyState::Notify(bool busy)
{
    ++m_notifying;
    const std::size_t count = m_observers.size();
    for (std::size_t index = 0; index < count; ++index) {
        if (BusyObserver* observer = m_observers[index])
            observer->OnBusyChanged(busy);
    }
    if (--m_notifying == 0)
        std::erase(m_observers, nullptr);
}

}  // namespace byteloom
