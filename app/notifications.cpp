#include "app/notifications.h"

#include "app/frame_pacing.h"

#include "app/application_log.h"
#include "app/state.h"

namespace Widget {

void MessageList::add(Message message)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_messages.push_back(std::move(message));
}

std::vector<Message> MessageList::take()
{
    std::lock_guard<std::mutex> lock(m_lock);
    std::vector<Message> out;
    out.swap(m_messages);
    return out;
}

size_t MessageList::size() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_messages.size();
}

} // namespace Widget

namespace Application {

void addNotification(Widget::Message message)
{
    if (State* state = g_application_state)
    {
        state->notifications().add(std::move(message));
        requestFrame(); // shown as a toast at once
        return;
    }
    logInfo("%s: %s", message.title.c_str(), message.text.c_str());
}

} // namespace Application
