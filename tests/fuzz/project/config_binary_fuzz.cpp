// Fuzz target: any bytes as the configuration block of a binary dump, walked
// once and read for every command. Each command ends with records, or with
// -18 or -25 entries of its own.
#include "app/notifications.h"
#include "config-files/import_config.h"

#include <cstdint>
#include <cstdlib>

namespace Application {
void addNotification(Widget::Message) {}
} // namespace Application

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Widget::BinaryConfigDump dump(data, size);
    for (const Widget::BinaryConfigDump::Packet& p : dump.packets())
        if (p.bytes < data || p.bytes + p.length > data + size)
            std::abort();
    norv::CompositeResult result;
    Widget::ImportConfig::readAllCommands(dump, result, [](const auto& records, Widget::ImportConfig::ReadStatus s) {
        if (records.empty() == (s == Widget::ImportConfig::ReadStatus::Read))
            std::abort();
    });
    for (const norv::CompositeResult::Entry& e : result)
    {
        const int code = int(e.cmdResult);
        if (code != -12 && code != -18 && code != -25)
            std::abort();
    }
    return 0;
}
