/*
 * Queues notifications from any thread until the frame takes them, and bounds the queue. Posting
 * goes through a mutex-guarded list whose insertion rule decides what a full list drops; dropped
 * messages go to the log, and dropped warnings and errors are also tallied on one overflow
 * message. With no application state, a post is only logged.
 */
#include "app/notifications.h"

#include "app/frame_pacing.h"

#include "app/application_log.h"
#include "app/state.h"

#include <algorithm>

namespace Widget {

namespace {

bool serious(const Message& m) { return m.level == Message::Warning || m.level == Message::Error; }

void logLeftOut(const Message& m)
{
    if (m.level == Message::Error)
        Application::logError("Notification not shown: %s: %s", m.title.c_str(), m.text.c_str());
    else if (m.level == Message::Warning)
        Application::logWarning("Notification not shown: %s: %s", m.title.c_str(), m.text.c_str());
    else
        Application::logInfo("Notification not shown: %s: %s", m.title.c_str(), m.text.c_str());
}

auto findOverflow(std::vector<Message>& list)
{
    return std::find_if(list.begin(), list.end(), [](const Message& m) { return m.identifier == OVERFLOW_IDENTIFIER; });
}

// Counts `n` left-out messages of `level` on the list's overflow message.
void countLeftOut(std::vector<Message>& list, unsigned long long n, int level)
{
    auto overflow = findOverflow(list);
    if (overflow == list.end())
    {
        Message note(Message::Warning, "More notifications", "", 10.0f);
        note.identifier = OVERFLOW_IDENTIFIER;
        list.push_back(std::move(note));
        // push_back may reallocate and invalidates the end iterator, so the position is taken
        // afresh.
        overflow = list.end() - 1;
    }
    // The level only rises: after a left-out error (3), a later warning (2) leaves it at 3 while
    // the count goes from 1 to 2.
    overflow->level = std::max(overflow->level, level);
    overflow->leftOut += n;
    overflow->text = std::to_string(overflow->leftOut)
        + (overflow->leftOut == 1 ? " warning or error was" : " warnings or errors were")
        + " not shown here; the log lists each one.";
}

} // namespace

void appendCapped(std::vector<Message>& list, Message message, size_t cap, size_t fixed)
{
    if (message.identifier == OVERFLOW_IDENTIFIER)
    {
        // One list's overflow handed on to the next: their counts add up.
        countLeftOut(list, message.leftOut, message.level);
        return;
    }
    auto overflow = findOverflow(list);
    // The overflow message takes no room from the cap, so a list with cap 64 can hold 65 entries.
    const size_t held = list.size() - (overflow != list.end() ? 1 : 0);
    if (held >= cap)
    {
        // The clamp keeps the start within the list when `fixed` exceeds its size.
        const auto from = list.begin() + static_cast<std::ptrdiff_t>(std::min(fixed, list.size()));
        const auto plain = std::find_if(from, list.end(),
            [](const Message& m) { return !serious(m) && m.identifier != OVERFLOW_IDENTIFIER; });
        if (plain == list.end())
        {
            logLeftOut(message);
            if (serious(message))
                countLeftOut(list, 1, message.level);
            return;
        }
        logLeftOut(*plain);
        list.erase(plain);
        // The erase invalidated the earlier iterator, so the insert below needs a new one.
        overflow = findOverflow(list);
    }
    // Without an overflow message the iterator is end(), which makes this a plain append.
    list.insert(overflow, std::move(message)); // the overflow message stays last
}

void MessageList::add(Message message)
{
    std::lock_guard<std::mutex> lock(m_lock);
    appendCapped(m_messages, std::move(message), CAP);
}

std::vector<Message> MessageList::take()
{
    std::lock_guard<std::mutex> lock(m_lock);
    std::vector<Message> out;
    // Swapping keeps the lock short, as no message is copied under it.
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
        // Queued before the frame is requested, so that the frame finds it.
        state->notifications().add(std::move(message));
        requestFrame(); // shown as a toast at once
        return;
    }
    logInfo("%s: %s", message.title.c_str(), message.text.c_str());
}

} // namespace Application
