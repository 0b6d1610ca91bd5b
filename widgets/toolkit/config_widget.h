// The abstract editor of one device setting and the two editor groups. The
// concrete editors (one per setting command) derive from ConfigWidget; pages
// own them and call draw() every frame with the current device.
#pragma once

#include <memory>
#include <vector>

namespace Device {
class NorvDevice;
}

namespace Widget {

class ConfigWidget
{
public:
    virtual ~ConfigWidget() = default;

    // Draws the editor for the device, once per frame.
    virtual void        draw(Device::NorvDevice& device) = 0;
    // The heading: SectionHeading with title() and url().
    virtual void        sectionHeading();
    virtual bool        isSupported(const Device::NorvDevice& device) const = 0;
    virtual const char* title() const = 0;
    // A manual link for the heading; "" for none.
    virtual const char* url() const = 0;
};

// A group of editors, owned, in priority order. Draws nothing itself; it is
// supported when any member is.
class MultiConfigWidget : public ConfigWidget
{
public:
    MultiConfigWidget() = default;
    explicit MultiConfigWidget(std::vector<std::unique_ptr<ConfigWidget>> members) : widgets(std::move(members)) {}

    void        draw(Device::NorvDevice& device) override;
    bool        isSupported(const Device::NorvDevice& device) const override;
    const char* title() const override { return ""; }
    const char* url() const override { return ""; }

    std::vector<std::unique_ptr<ConfigWidget>> widgets;
};

// Draws only the first member the device supports: one setting reachable
// through several commands is edited through the preferred one.
class PriorityConfigWidget : public MultiConfigWidget
{
public:
    using MultiConfigWidget::MultiConfigWidget;

    void draw(Device::NorvDevice& device) override;
    // The member draw() would draw; null when none is supported.
    ConfigWidget* selected(const Device::NorvDevice& device) const;
};

} // namespace Widget
