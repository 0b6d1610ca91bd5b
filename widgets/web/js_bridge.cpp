/*
 * Turns C++ values into JavaScript source text and reads the messages that page script posts back.
 * Outgoing calls are assembled by call() from literals that are already escaped, with quote() for
 * text and jsonLiteral() or numberRows() for structured data. In the other direction,
 * bridgeScript() defines page functions that post a JSON object with a name and arguments, and
 * parseBridgeMessage() checks and unpacks that same shape. The functions share no mutable state.
 */
#include "widgets/web/js_bridge.h"

#include "app/json_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace Widget::Js {

namespace {

// Writes the low 16 bits, highest digit first, so the code must not exceed 0xFFFF: 0x2028 gives
// the digits 2, 0, 2, 8.
void appendHex4(std::string& out, uint32_t code)
{
    static const char* DIGITS = "0123456789ABCDEF";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += DIGITS[(code >> shift) & 0xF];
}

// Length of the valid UTF-8 sequence at `i` (0 when invalid), and its code point.
size_t utf8Sequence(std::string_view s, size_t i, uint32_t& code)
{
    // Plain char may be signed, which would make bytes from 0x80 up negative in the comparisons.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    size_t length = 0;
    // The smallest code point that needs the given length. The bytes C0 AF decode to 0x2F, below
    // the two-byte minimum of 0x80, and are refused as overlong.
    uint32_t min = 0;
    if (b0 < 0x80)
    {
        code = b0;
        return 1;
    }
    if ((b0 & 0xE0) == 0xC0)
    {
        length = 2;
        code = b0 & 0x1F;
        min = 0x80;
    }
    else if ((b0 & 0xF0) == 0xE0)
    {
        length = 3;
        code = b0 & 0x0F;
        min = 0x800;
    }
    else if ((b0 & 0xF8) == 0xF0)
    {
        length = 4;
        code = b0 & 0x07;
        min = 0x10000;
    }
    else
        return 0;
    if (i + length > s.size())
        return 0;
    for (size_t k = 1; k < length; ++k)
    {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC.
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Escapes what JSON leaves as it is but a script or an HTML page must not see.
std::string escapeForScript(const std::string& json)
{
    std::string out;
    out.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i)
    {
        const char c = json[i];
        // In JSON a '<' can occur only inside a string, where the escape reads back as the same
        // character. It keeps "</script>" from closing the element around the script.
        if (c == '<')
            out += "\\u003C";
        else if (c == '\xE2' && i + 2 < json.size() && json[i + 1] == '\x80'
            && (json[i + 2] == '\xA8' || json[i + 2] == '\xA9'))
        {
            // These three bytes are U+2028 or U+2029 in UTF-8, which older JavaScript engines
            // treat as line ends inside a string literal.
            out += json[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            // The loop's own increment accounts for the third byte.
            i += 2;
        }
        else
            out += c;
    }
    return out;
}

} // namespace

// The result is a JavaScript literal and not JSON, because the escaped single quote is not valid
// in JSON.
std::string quote(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (size_t i = 0; i < text.size();)
    {
        uint32_t code = 0;
        const size_t length = utf8Sequence(text, i, code);
        if (length == 0)
        {
            appendHex4(out, 0xFFFD);
            // Advancing one byte gives each bad byte its own U+FFFD: a text ending in the cut
            // sequence E2 82 yields two.
            ++i;
            continue;
        }
        switch (code)
        {
        case '"': out += "\\\""; break;
        case '\'': out += "\\'"; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '<': out += "\\u003C"; break;
        case 0x2028:
        case 0x2029: appendHex4(out, code); break;
        default:
            if (code < 0x20 || code == 0x7F)
                appendHex4(out, code);
            else
                out.append(text.substr(i, length));
        }
        i += length;
    }
    out += '"';
    return out;
}

// std::to_chars writes the shortest text that reads back as the same double and ignores the
// locale, so the decimal separator stays a point. A whole 1.0 becomes "1".
std::string number(double value)
{
    if (!std::isfinite(value))
        return "null";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (result.ec != std::errc())
        return "null";
    return std::string(buffer, result.ptr);
}

namespace {

// As the JSON writer has it: a whole number keeps a ".0".
void appendJsonNumber(std::string& out, double value)
{
    char buffer[64];
    // A non-finite value is given an error code here so that it shares the null branch below.
    const auto result = std::isfinite(value) ? std::to_chars(buffer, buffer + sizeof(buffer), value)
                                              : std::to_chars_result{buffer, std::errc::value_too_large};
    if (result.ec != std::errc())
    {
        out += "null";
        return;
    }
    out.append(buffer, result.ptr);
    // Without a point or exponent the text would read as an integer, so "51" becomes "51.0" while
    // "1e+20" stays as it is.
    if (std::find_if(buffer, result.ptr, [](char c) { return c == '.' || c == 'e'; }) == result.ptr)
        out += ".0";
}

} // namespace

// ASCII only, with no leading digit: "add_path" passes and "2d" does not. call() writes the name
// unquoted into the script, so this check is what keeps other code out of it.
bool isIdentifier(std::string_view name)
{
    if (name.empty() || name.size() > 128)
        return false;
    for (size_t i = 0; i < name.size(); ++i)
    {
        const char c = name[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

Arg Arg::json(const nlohmann::json& value)
{
    return Arg(Raw{}, jsonLiteral(value));
}

Arg Arg::numberRows(const double* values, size_t count, size_t perRow)
{
    std::string out = "[";
    // A zero row length would divide by zero in the reserve and never advance the loop.
    if (perRow == 0)
        return Arg(Raw{}, out + "]");
    out.reserve(2 + count * 20 + count / perRow * 3);
    // An incomplete last row is left out: 10 values in rows of 4 give two rows and drop the last
    // two values.
    for (size_t i = 0; i + perRow <= count; i += perRow)
    {
        out += i ? ",[" : "[";
        for (size_t k = 0; k < perRow; ++k)
        {
            if (k)
                out += ',';
            appendJsonNumber(out, values[i + k]);
        }
        out += ']';
    }
    out += ']';
    return Arg(Raw{}, std::move(out));
}

std::string jsonLiteral(const nlohmann::json& value)
{
    // Invalid UTF-8 in a string becomes U+FFFD instead of an exception.
    return escapeForScript(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string call(std::string_view name, std::initializer_list<Arg> args)
{
    // A refused name gives an empty script, so the call does nothing and raises no error.
    if (!isIdentifier(name))
        return {};
    std::string out(name);
    out += '(';
    bool first = true;
    for (const Arg& arg : args)
    {
        if (!first)
            out += ", ";
        out += arg.literal();
        first = false;
    }
    out += ");";
    return out;
}

std::string bridgeScript(const std::vector<std::string>& names)
{
    std::string script = "(function() {\n"
                         "  var post = function(name, args) {\n"
                         "    var h = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers."
        + std::string(BRIDGE_HANDLER)
        + ";\n"
          "    if (h) h.postMessage(JSON.stringify({name: name, args: Array.prototype.slice.call(args)}));\n"
          "  };\n";
    for (const auto& name : names)
    {
        // Invalid names are skipped without a report, and no page function is defined for them.
        if (!isIdentifier(name))
            continue;
        script += "  window[" + quote(name) + "] = function() { post(" + quote(name) + ", arguments); };\n";
    }
    script += "})();\n";
    return script;
}

// `message` is written only after all checks have passed, so on failure it keeps its old contents.
// `error` may be null.
bool parseBridgeMessage(std::string_view text, BridgeMessage& message, std::string* error)
{
    const auto fail = [&](const char* why) {
        if (error)
            *error = why;
        return false;
    };
    if (text.size() > MAX_MESSAGE_BYTES)
        return fail("message too long");
    // Checked on the raw text, before the parser builds a tree from it.
    if (!Utility::jsonNestingWithin(text))
        return fail(Utility::JSON_TOO_DEEP);
    // The final false turns exceptions off; malformed text comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return fail("message is not a JSON object");
    auto name = doc.find("name");
    if (name == doc.end() || !name->is_string() || !isIdentifier(name->get_ref<const std::string&>()))
        return fail("message has no valid \"name\"");
    auto args = doc.find("args");
    if (args != doc.end() && !args->is_array())
        return fail("message \"args\" is not an array");
    message.name = name->get<std::string>();
    // A missing "args" counts as an empty array, so receivers can index by size without testing
    // for null.
    message.args = args != doc.end() ? std::move(*args) : nlohmann::json::array();
    return true;
}

} // namespace Widget::Js
