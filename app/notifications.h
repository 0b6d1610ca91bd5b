// User-visible outcomes: notification records posted from any thread and
// drawn by the frame as toasts.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Widget {

// One notification. The toast drawing belongs to the widget toolkit; the
// record lives here so that every layer can post without the GUI.
struct Message
{
    enum Level : int { Plain = 0, Success = 1, Warning = 2, Error = 3 };

    int                   level = Plain;
    std::string           title;
    std::string           text;
    std::string           identifier;  // one of an action's notices: a later one with it replaces it
    std::string           buttonLabel;
    std::function<void()> callback;
    float                 displayTime = 5.0f; // seconds left on screen (an error stays until closed)
    bool                  drawn = false;      // the toasts count down only once it was seen
    unsigned long long    toastId = 0;        // its toast window's, given by the toast list
    unsigned long long    leftOut = 0;        // the overflow message's count of those it stands for

    Message() = default;
    Message(int level_, std::string title_, std::string text_, float seconds = 5.0f)
        : level(level_), title(std::move(title_)), text(std::move(text_)), displayTime(seconds)
    {
    }

    static Message error(std::string title, std::string text) { return Message(Error, std::move(title), std::move(text)); }
    static Message success(std::string title, std::string text) { return Message(Success, std::move(title), std::move(text)); }
};

// The identifier of the message that stands for those a full list left out.
inline constexpr const char* OVERFLOW_IDENTIFIER = "notifications.overflow";

// Appends `message` to `list`, which holds at most `cap` messages and one
// overflow message; the first `fixed` entries (those on screen) stay as
// they are. At the cap the oldest waiting plain or success message goes
// (the new one itself when none older waits); a warning or an error that
// finds only warnings and errors waiting is counted by the overflow message
// instead. Whatever is left out goes to the log whole, with its level.
void appendCapped(std::vector<Message>& list, Message message, size_t cap, size_t fixed = 0);

// The application's notification list; any thread appends, the frame takes.
class MessageList
{
public:
    // Most messages waiting for the frame (see appendCapped).
    static constexpr size_t CAP = 64;

    void add(Message message);
    // Hands every pending message to the caller and empties the list.
    std::vector<Message> take();
    size_t size() const;

private:
    mutable std::mutex   m_lock;
    std::vector<Message> m_messages;
};

} // namespace Widget

namespace Application {

// Appends to the application's notification list; callable from any thread.
// Without an application state the message goes to the log instead.
void addNotification(Widget::Message message);

} // namespace Application
