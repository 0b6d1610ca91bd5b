// The editor of the device's aiding frames: per frame a translation, a
// rotation (Euler angles or a scalar-first quaternion) and the flag that has
// the filter track the frame's errors.
#pragma once

#include "protocol/generated/commands_aiding.h"
#include "widgets/toolkit/number_input.h"

#include <array>
#include <vector>

namespace Widget {

struct AidingFramesState
{
    std::vector<std::array<NumberInputState, 3>> translations;
    std::vector<std::array<NumberInputState, 4>> rotations;
};

// Rewrites a frame's rotation from one format to the other so that it keeps
// describing the same orientation; anything else is left alone.
void convertFrameRotation(norv::commands_aiding::FrameConfig& frame, norv::commands_aiding::FrameConfig::Format to);

// True when the user changed anything of any frame.
bool AidingFrames(AidingFramesState& state, std::vector<norv::commands_aiding::FrameConfig*> frames);

} // namespace Widget
