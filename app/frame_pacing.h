// Frame pacing: the frame loop draws only when something asks. Input and
// window events wake it by themselves; work posted from other threads
// (main-thread queue, notifications, live data) and anything that animates
// asks for the next frame here. With no request the loop waits for events,
// with a timeout, instead of redrawing flat out.
#pragma once

#include <chrono>

namespace Application {

using FrameClock = std::chrono::steady_clock;

// Any thread: draw another frame soon. Called while drawing, it asks for the
// frame after this one (an animation keeps itself going by calling it every
// frame). Harmless without a frame loop.
void requestFrame();

// Any thread: draw a frame no later than `when` (something shown changes
// then, such as a toast expiring). A waiting loop ends its wait at the
// earliest such time; frames drawn before it leave it pending.
void requestFrameAt(FrameClock::time_point when);

// Live device data. A frame that draws values following a device's data
// says so (frame thread); until the next frame, new data asks for frames
// (the loop keeps them to the display's rate). Data with nothing live on
// screen asks for none.
void showsLiveData();
// Any thread: new device data arrived.
void requestFrameForData();
// The frame loop, after each frame: what that frame showed governs the data
// that arrives until the next one.
void finishLiveDataFrame();
// The frame loop: whether what asked since the last call was new device data
// alone (its frame shows it; input needs a few frames to settle).
bool takeDataOnlyRequest();

// The frame loop's side. `wake` is called (from any thread) when a frame is
// requested while the loop waits; null when the loop goes away.
void setFrameWaker(void (*wake)());
// Takes the pending request: whether a frame was asked for since the last call.
bool takeFrameRequest();
// Brackets the loop's wait; a request while waiting calls the waker.
// beginFrameWait returns true when a request came in meanwhile (do not wait).
bool beginFrameWait();
void endFrameWait();
// The earliest pending requestFrameAt (time_point::max() for none).
FrameClock::time_point frameDeadline();
// Takes the pending deadline when it is due by `now`: whether it was.
bool takeDueDeadline(FrameClock::time_point now);

} // namespace Application
