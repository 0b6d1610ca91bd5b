// Fuzz target: a message from a web page through the bridge's reader; a
// message it takes names a function that could be bound, and its arguments
// can be written back into a page as a literal.
#include "widgets/web/js_bridge.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Widget::Js::BridgeMessage message;
    std::string               error;
    if (Widget::Js::parseBridgeMessage(text, message, &error))
    {
        if (!Widget::Js::isIdentifier(message.name))
            std::abort();
        (void)Widget::Js::jsonLiteral(message.args);
    }
    (void)Widget::Js::quote(text);
    return 0;
}
