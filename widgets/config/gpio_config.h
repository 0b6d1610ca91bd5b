// The "GPIO" page of the Configure tab: a form with each user pin's
// feature, behaviour and pin-mode flags, and a pin diagram on which the
// same is clicked, together with the PPS source and the odometer.
#pragma once

#include "widgets/config/gpio_helpers.h"
#include "widgets/toolkit/number_input.h"
#include "widgets/toolkit/split_view.h"
#include "widgets/toolkit/svg_diagram.h"

#include <imgui.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace Widget {

class GpioConfig : public SplitViewContent
{
public:
    static constexpr ImU32 DIAGRAM_GREEN = IM_COL32(0, 207, 0, 255);
    static constexpr ImU32 DIAGRAM_BLACK = IM_COL32(0, 0, 0, 255);
    static constexpr ImU32 DIAGRAM_GREY  = IM_COL32(127, 127, 127, 255);

    // The diagram is "gpio.svg" in the application data folder unless a
    // path is given. A file that fails to load leaves its error text in the
    // diagram; the form works without it.
    explicit GpioConfig(const std::string& diagramPath = {});

    bool drawMenuPanel(Device::NorvDevice& device) override;
    bool drawDetailPanel(Device::NorvDevice& device) override;

    // Recolours every element filed under the key: stroke (when it has one
    // of non-zero width) and fill (when it has one), alpha kept.
    void setStyle(std::string_view key, bool on, ImU32 onColor, ImU32 offColor);
    // A checkbox on the element keyed by the label without its '#'; false
    // when the element is missing.
    bool checkbox(const char* label, bool* value, bool enabled);
    // A radio made of a checkbox on the element keyed by the label; its
    // "##select-" prefix stripped gives the element coloured green while
    // the option is chosen. True when clicked.
    template<class T>
    bool radioButton(const char* label, T& value, T option, bool enabled)
    {
        bool ticked        = value == option && enabled;
        const bool clicked = checkbox(label, &ticked, enabled);
        if (clicked && ticked)
            value = option;
        constexpr std::string_view PREFIX = "##select-";
        std::string_view key(label);
        if (key.substr(0, PREFIX.size()) == PREFIX)
            key.remove_prefix(PREFIX.size());
        setStyle(key, ticked, DIAGRAM_GREEN, DIAGRAM_BLACK);
        return clicked;
    }

    SvgDiagram diagram;
    uint32_t   pinCount    = 4; // offered by the diagram whatever the device has
    uint32_t   selectedPin = 1; // GPIO number shown in the diagram
    // Pulses per metre and uncertainty of the odometer.
    NumberInputState odometerInputs[2];
};

} // namespace Widget
