// Fuzz target: a wiring diagram's SVG text through the diagram reader and
// its styling: every input ends, without a fault.
#include "widgets/toolkit/svg_diagram.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Widget::WireDiagram diagram;
    const std::string   text(reinterpret_cast<const char*>(data), size);
    if (diagram.loadFromText(text, "fuzz.svg"))
    {
        (void)diagram.find("wire");
        diagram.applyStyles();
    }
    return 0;
}
