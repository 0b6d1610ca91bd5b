// Kept apart from the log's own unit, which the readers' fuzz harnesses link
// without the notification queue.
#include "app/application_log.h"
#include "app/notifications.h"

namespace Application {
namespace Log {

bool startLogFile(const std::filesystem::path& configDirectory)
{
    std::string why = "no home folder";
    if (!configDirectory.empty() && redirectStandardStreams(logFilePath(configDirectory), &why))
        return true;
    logError("Log file: %s; the log stays on standard output", why.c_str());
    addNotification(Widget::Message(Widget::Message::Warning, "The log is not written to a file",
                                    why + ". The log goes to standard output instead.", 10.0f));
    return false;
}

} // namespace Log
} // namespace Application
