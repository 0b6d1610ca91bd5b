#include "views/views.h"

#include "app/backend/backend.h"
#include "views/configure/configuration.h"
#include "views/manage/devices.h"

namespace View {

void registerBuiltInTabs()
{
    Backend::registerTabFactory([] { return std::make_unique<Devices>(); });
    Backend::registerTabFactory([] { return std::make_unique<Configuration>(); });
    // The Monitor tab registers here, after Configure.
}

} // namespace View
