// Where the views' named controls were drawn in the last frame, so that
// tests can drive the real views with injected mouse and keyboard input.
// Off (and costing one branch) unless a test turns it on.
#pragma once

#include <imgui.h>

#include <string>

namespace View {

void enableItemLocator(bool enabled);
// Records the last item's screen rectangle under `key` when enabled.
void noteItem(const char* key);
// Centre of the item recorded under `key`; false when none was.
bool findItem(const std::string& key, ImVec2* centre);
// Its rectangle.
bool findItemRect(const std::string& key, ImVec2* min, ImVec2* max);

} // namespace View
