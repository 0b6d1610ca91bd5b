// Fuzz target: any bytes as a configuration file through the JSON loader and
// the import of every command into an empty cache. A refused file must leave
// the details alone; an accepted one never throws out of the readers, and
// every cached value is a record of its own command.
#include "app/notifications.h"
#include "config-files/import_config.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace Application {
// Notifications have nowhere to go here.
void addNotification(Widget::Message) {}
} // namespace Application

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/tl-config-json-fuzz-" + std::to_string(getpid()) + ".json";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    Widget::ImportExportState::FileDetails details;
    details.deviceName = "before";
    if (!Widget::ImportConfig::getFileContent(path.c_str(), details))
    {
        if (details.deviceName != "before" || !details.fileContent.is_null())
            std::abort();
        return 0;
    }
    Device::Config        cache;
    norv::CompositeResult added = Widget::ImportConfig::startJsonImport(details, &cache, true);
    for (const norv::CompositeResult::Entry& e : added)
        if (int(e.cmdResult) > -10 || int(e.cmdResult) < -26)
            std::abort();
    Device::Config        empty;
    norv::CompositeResult skipped = Widget::ImportConfig::startJsonImport(details, &empty, false);
    if (!empty.entries().empty() || skipped.size() != added.size())
        std::abort();
    return 0;
}
