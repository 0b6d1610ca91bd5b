// Fuzz target: any bytes as the configuration block of a binary dump, walked
// once and read for every command. Each command ends with records, or with
// entries of its own: not in the file, an invalid packet, an earlier packet
// of one setting left for a later one.
#include "app/notifications.h"
#include "config-files/import_config.h"
#include "config-files/import_export_state.h"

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
    using R = Widget::ImportExportResult;
    for (const norv::CompositeResult::Entry& e : result)
        if (e.cmdResult != R::STATUS_USER_READ_SUCCESS && e.cmdResult != R::STATUS_USER_NOT_IN_FILE &&
            e.cmdResult != R::STATUS_USER_INVALID_PACKET && e.cmdResult != R::STATUS_USER_DUPLICATE)
            std::abort();
    return 0;
}
