#include "views/views.h"

#include "app/backend/backend.h"
#include "views/configure/configuration.h"
#include "views/manage/devices.h"
#include "views/monitor/monitor.h"

namespace View {

void registerBuiltInTabs()
{
    Backend::registerTabFactory([] { return std::make_unique<Devices>(); });
    Backend::registerTabFactory([] { return std::make_unique<Configuration>(); });
    registerMonitorTab();
}

} // namespace View
