// The JavaScript bridge between the web views and the program.
//
// Program -> page: script calls are text run in the page. Every argument is
// turned into a JavaScript literal here, so text from a device, a recording
// or a setting can never end a string early or add statements.
//
// Page -> program: WebKit's script message handler BRIDGE_HANDLER receives
// one JSON text per call of a bound function:
//     {"name": "<bound function>", "args": [ ... ]}
// The functions are defined in every page of a view by bridgeScript() at
// document start, so a page can call them from its first line.
#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Widget::Js {

constexpr const char* BRIDGE_HANDLER = "tesselink";
// Longer messages are refused unread: a page cannot make us parse megabytes.
constexpr size_t MAX_MESSAGE_BYTES = 1 << 20;

// A double-quoted string literal holding `text`. Quotes, backslashes, line
// breaks (also U+2028/U+2029, which end a line in JavaScript), control
// characters and '<' (so that the text cannot close a <script> element) are
// escaped; invalid UTF-8 becomes U+FFFD.
std::string quote(std::string_view text);

// A number literal that reads back to the same value ("null" for NaN and
// infinities). Independent of the C locale, which GTK sets from the user's.
std::string number(double value);

// Plain identifiers only ([A-Za-z_$][A-Za-z0-9_$]*): names of functions we
// call or bind are never built from outside text, but are checked anyway.
bool isIdentifier(std::string_view name);

// One argument of a call, held as a literal.
class Arg
{
public:
    Arg(std::string_view text) : m_literal(quote(text)) {}
    Arg(const std::string& text) : m_literal(quote(text)) {}
    Arg(const char* text) : m_literal(text ? quote(text) : "null") {}
    Arg(bool value) : m_literal(value ? "true" : "false") {}
    template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Arg(T value) : m_literal(std::to_string(value))
    {
    }
    template <typename T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    Arg(T value) : m_literal(number(static_cast<double>(value)))
    {
    }
    // A JSON value, written as a JavaScript literal (JSON is one, once the
    // line separators and '<' are escaped).
    static Arg json(const nlohmann::json& value);
    // Rows of `perRow` numbers, "[[a,b],[c,d]]", as json() writes them
    // (shortest text that reads back exactly; non-finite as null) but
    // straight from the values: a long track sends tens of thousands a
    // frame. A partial last row is left out.
    static Arg numberRows(const double* values, size_t count, size_t perRow);

    const std::string& literal() const { return m_literal; }

private:
    struct Raw {};
    Arg(Raw, std::string literal) : m_literal(std::move(literal)) {}
    std::string m_literal;
};

// "name(arg, ...);" or "" when `name` is not an identifier.
std::string call(std::string_view name, std::initializer_list<Arg> args = {});

// JSON text made safe to embed in a script or an HTML <script> element.
std::string jsonLiteral(const nlohmann::json& value);

// The document-start script that defines each bound function of `names`
// (names that are not identifiers are left out).
std::string bridgeScript(const std::vector<std::string>& names);

struct BridgeMessage
{
    std::string    name;
    nlohmann::json args = nlohmann::json::array();
};

// Reads one message; false with `error` set for anything but an object with
// an identifier "name" and an optional array "args".
bool parseBridgeMessage(std::string_view text, BridgeMessage& message, std::string* error = nullptr);

} // namespace Widget::Js
