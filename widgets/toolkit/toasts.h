// Toasts: the application's notifications (Widget::Message) drawn in the
// bottom-right corner until their display time runs out, clear of an open
// modal pop-up (above it, or waiting while there is no room).
#pragma once

#include "app/notifications.h"

#include <imgui.h>

#include <vector>

namespace Widget {

class ToastList
{
public:
    static constexpr size_t MAX_SHOWN = 5;   // older ones wait below the fold
    static constexpr size_t MAX_KEPT = 32;   // shown and waiting, see appendCapped
    static constexpr float WIDTH = 360.0f;
    // Most a frame takes off a message, unless the frame is the one the
    // list asked for at its next expiry: a frame after a stall carries the
    // whole time the window was frozen.
    static constexpr float MAX_FRAME_STEP = 0.1f;

    // An error stays on screen until the user closes it: read or not, it
    // is not taken away by a timer.
    static bool staysUntilClosed(const Message& message);

    // Moves the pending messages of `source` to the end of the list.
    void take(MessageList& source);
    void add(Message message);

    // Counts down the shown messages that were drawn on an earlier frame by
    // `dt` seconds (at most MAX_FRAME_STEP, or the time to the expiry the
    // last draw asked to be woken at), except a hovered one (index, -1 for
    // none), and removes the expired ones.
    void update(float dt, int hovered);

    // Draws the shown messages stacked upwards from the bottom-right corner of
    // the main viewport, one that would overlap an open modal pop-up above
    // it (those with no room left wait, uncounted); a click on the cross dismisses one, on the button
    // runs its callback and dismisses it.
    void draw();

    // When the drawn toasts next change by themselves, in seconds after the
    // last draw: 0 while new or moved ones settle their size, the earliest
    // expiry of those counting down, -1 when nothing changes until input.
    float secondsToNextChange() const;

    const std::vector<Message>& messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

private:
    void dropExpired();

    std::vector<Message> m_messages;
    unsigned long long m_nextId = 0;
    int m_hovered = -1;
    float m_wakeIn = -1.0f;
    std::vector<unsigned long long> m_drawnIds; // the last draw's, top to bottom
    int m_settleFrames = 0;
};

// The application's toasts: takes new notifications from the application
// state, draws, counts down, and asks for the frames that show a change.
// Main thread, once per frame.
ToastList& toasts();
void drawToasts();

// Colour of a message level's marker.
ImVec4 messageLevelColor(int level);

} // namespace Widget
