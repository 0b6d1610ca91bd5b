// Frame pacing: the frame loop draws only when something asks. Input and
// window events wake it by themselves; work posted from other threads
// (main-thread queue, notifications, live data) and anything that animates
// asks for the next frame here. With no request the loop waits for events,
// with a timeout, instead of redrawing flat out.
#pragma once

namespace Application {

// Any thread: draw another frame soon. Called while drawing, it asks for the
// frame after this one (an animation keeps itself going by calling it every
// frame). Harmless without a frame loop.
void requestFrame();

// The frame loop's side. `wake` is called (from any thread) when a frame is
// requested while the loop waits; null when the loop goes away.
void setFrameWaker(void (*wake)());
// Takes the pending request: whether a frame was asked for since the last call.
bool takeFrameRequest();
// Brackets the loop's wait; a request while waiting calls the waker.
// beginFrameWait returns true when a request came in meanwhile (do not wait).
bool beginFrameWait();
void endFrameWait();

} // namespace Application
