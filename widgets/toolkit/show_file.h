// Shows a file in the desktop's file browser and adds that action to a toast.
#pragma once

#include "app/notifications.h"

#include <string>
#include <vector>

namespace Widget {

// The argument list for the opener: {"xdg-open", folder}. Empty (nothing is
// started) when there is no folder, or the folder text begins with '-', which
// the opener would read as an option.
std::vector<std::string> showFileCommand(const std::string& path);

// Opens the folder that holds `path` with "xdg-open" (no shell, one argument,
// not waited for). False when refused or when it could not be started.
bool showFileInDirectory(const std::string& path);

// Starts "xdg-open" with `argument` as its single argument, without a shell
// and without waiting for it. Callers validate the argument first.
bool startDesktopOpener(const std::string& argument);

// Sets the message's button to "Open Directory" showing `path`.
void addOpenFileButtonToMessage(Message& message, const std::string& path);

} // namespace Widget
