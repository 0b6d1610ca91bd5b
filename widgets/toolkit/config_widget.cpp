/*
 * Picks setting editors by asking the members, in vector order, whether they support the device;
 * nothing is cached, so the choice follows the device passed in.
 */
#include "widgets/toolkit/config_widget.h"

#include "widgets/toolkit/controls.h"

namespace Widget {

void ConfigWidget::sectionHeading()
{
    const char* link = url();
    SectionHeading(title(), link);
}

void MultiConfigWidget::draw(Device::NorvDevice&)
{
}

bool MultiConfigWidget::isSupported(const Device::NorvDevice& device) const
{
    for (const auto& widget : widgets)
        if (widget && widget->isSupported(device))
            return true;
    return false;
}

ConfigWidget* PriorityConfigWidget::selected(const Device::NorvDevice& device) const
{
    // Null members are skipped, and the first match wins, so the order of the vector is the
    // preference.
    for (const auto& widget : widgets)
        if (widget && widget->isSupported(device))
            return widget.get();
    return nullptr;
}

void PriorityConfigWidget::draw(Device::NorvDevice& device)
{
    if (ConfigWidget* widget = selected(device))
        widget->draw(device);
}

} // namespace Widget
