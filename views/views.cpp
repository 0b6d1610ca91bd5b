/*
 * Hands over one factory per built-in tab; the order of the calls matters, and the monitor
 * registers itself last.
 */
#include "views/views.h"

#include "app/view_tab.h"
#include "views/configure/configuration.h"
#include "views/manage/devices.h"
#include "views/monitor/monitor.h"

namespace View {

void registerBuiltInTabs()
{
    View::registerTabFactory([] { return std::make_unique<Devices>(); });
    View::registerTabFactory([] { return std::make_unique<Configuration>(); });
    registerMonitorTab();
}

} // namespace View
