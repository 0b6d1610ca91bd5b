/*
 * Pins down the text that crosses between C++ and a page's script, in both directions, without a
 * browser. Outward, values become JavaScript literals, which are joined into calls, and the bridge
 * script defines the functions a page may use to answer. Inward, a message is parsed into a name
 * and an argument array, or refused with a reason. Both directions accept only plain identifiers
 * as names, so data cannot turn into code. Most expectations compare exact text, so a change in
 * formatting fails here even if the script would still mean the same.
 */
#include "widgets/web/js_bridge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Widget::Js;

TEST(JsQuote, EscapesEverythingThatCouldEndTheLiteral)
{
    struct Case
    {
        // A std::string rather than a char pointer, so that a case can hold a nul byte; that case
        // passes its length, 5, or the text would end at "nul".
        std::string text;
        std::string literal;
    };
    const Case CASES[] = {
        {"", R"("")"},
        {"plain text", R"("plain text")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"it's", R"("it\'s")"},
        {"C:\\path\\", R"("C:\\path\\")"},
        {"line1\nline2\r\n", R"("line1\nline2\r\n")"},
        {"tab\there", R"("tab\there")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x1b[0m\x7f", R"("\u001B[0m\u007F")"},
        {"</script><script>alert(1)</script>", R"("\u003C/script>\u003Cscript>alert(1)\u003C/script>")"},
        {"a\xE2\x80\xA8" "b\xE2\x80\xA9" "c", R"("a\u2028b\u2029c")"},
        {"Zürich 北京", "\"Zürich 北京\""},
        {"bad\xff\xfe utf8 \xC0\xAF", R"("bad\uFFFD\uFFFD utf8 \uFFFD\uFFFD")"},
        {"cut \xE2\x82", R"("cut \uFFFD\uFFFD")"},
        {"\");clear_all();(\"", R"("\");clear_all();(\"")"},
    };
    for (size_t i = 0; i < std::size(CASES); ++i)
        EXPECT_EQ(quote(CASES[i].text), CASES[i].literal) << "case " << i;
}

TEST(JsNumber, RoundTripsAndIgnoresOddValues)
{
    EXPECT_EQ(number(0.0), "0");
    EXPECT_EQ(number(-1.5), "-1.5");
    // Exact equality on purpose: a coordinate must not shift on its way to the page.
    EXPECT_EQ(std::stod(number(47.123456789012345)), 47.123456789012345);
    EXPECT_EQ(std::stod(number(0.1 + 0.2)), 0.1 + 0.2);
    EXPECT_EQ(number(1e300), "1e+300");
    EXPECT_EQ(number(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(number(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(number(-std::numeric_limits<double>::infinity()), "null");
}

// Track points are written straight from their values: the JSON writer's
// text (where the last of 17 digits is no tie) and numbers that read back to
// the same values.
TEST(JsNumber, NumberRowsReadAsTheJsonWriterWritesThem)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Five rows of four. The widened floats need many digits, 5e-324 is the smallest double, and
    // the last row mixes it with the values JSON cannot hold.
    const double values[] = {47.0, 8.0, 10.0, 0.5, -33.8688197, 151.2092955, double(0.1f), double(359.99f), 0.0,
        -0.0, 1e-7, 123456789.0, 1e300, -2.5e-300, 90.0, -180.0, nan, inf, -inf, 5e-324};
    nlohmann::json rows = nlohmann::json::array();
    for (size_t i = 0; i + 4 <= std::size(values); i += 4)
        rows.push_back({values[i], values[i + 1], values[i + 2], values[i + 3]});
    const std::string text = Arg::numberRows(values, std::size(values), 4).literal();
    // Also the check that covers the sign of -0.0, since the comparison of values below treats it
    // as equal to 0.0. Whole numbers keep their ".0" here, unlike in number().
    EXPECT_EQ(text, Arg::json(rows).literal());
    EXPECT_EQ(text.rfind("[[47.0,8.0,10.0,0.5],[-33.8688197,151.2092955,", 0), 0u) << text;
    const nlohmann::json back = nlohmann::json::parse(text);
    ASSERT_EQ(back.size(), 5u);
    for (size_t i = 0; i < std::size(values); ++i)
    {
        // Flat index to row and column: 18 is row 4, column 2, the negative infinity, which reads
        // back as null.
        const nlohmann::json& v = back[i / 4][i % 4];
        if (std::isfinite(values[i]))
            EXPECT_EQ(v.get<double>(), values[i]) << i;
        else
            EXPECT_TRUE(v.is_null()) << i;
    }
    EXPECT_EQ(Arg::numberRows(values, 0, 4).literal(), "[]");
    // A row width of zero gives an empty list, just as no values do.
    EXPECT_EQ(Arg::numberRows(values, 4, 0).literal(), "[]");
    EXPECT_EQ(Arg::numberRows(values, 6, 4).literal(), "[[47.0,8.0,10.0,0.5]]"); // a partial row is left out
}

TEST(JsCall, BuildsCallsWithEveryArgumentEscaped)
{
    EXPECT_EQ(call("clear_all"), "clear_all();");
    EXPECT_EQ(call("add_path", {"GNSS1", "GNSS 1 (FILE \"1\")\n", "red", 7}),
        R"(add_path("GNSS1", "GNSS 1 (FILE \"1\")\n", "red", 7);)");
    EXPECT_EQ(call("f", {true, false, 2.5, 3.25f, std::string("x\\y")}), R"(f(true, false, 2.5, 3.25, "x\\y");)");
    // Strings nested inside a JSON argument get the same escapes as plain ones.
    EXPECT_EQ(call("f", {Arg::json(nlohmann::json::array({1.5, "</b>", "\xE2\x80\xA8"}))}),
        R"(f([1.5,"\u003C/b>","\u2028"]);)");
    // A name that is not a plain identifier makes no call at all.
    for (const char* bad : {"", "a b", "alert(1);x", "1abc", "a.b", "a\nb"})
        EXPECT_EQ(call(bad, {1}), "") << bad;
}

TEST(JsBridge, ScriptDefinesOnlyIdentifiers)
{
    const std::string script = bridgeScript({"map_loaded", "x\");alert(1);//", "path_added"});
    EXPECT_NE(script.find(R"(window["map_loaded"])"), std::string::npos);
    EXPECT_NE(script.find(R"(window["path_added"])"), std::string::npos);
    // The bad name is left out altogether, not escaped, and its neighbours are still defined.
    EXPECT_EQ(script.find("alert"), std::string::npos);
    EXPECT_NE(script.find(std::string("messageHandlers.") + BRIDGE_HANDLER), std::string::npos);
}

TEST(JsBridge, ParsesMessagesAndRefusesMalformedOnes)
{
    BridgeMessage message;
    ASSERT_TRUE(parseBridgeMessage(R"({"name":"path_added","args":["GNSS1",3]})", message));
    EXPECT_EQ(message.name, "path_added");
    ASSERT_EQ(message.args.size(), 2u);
    EXPECT_EQ(message.args[1], 3);

    // `message` still holds two arguments from the parse above, so this also shows that missing
    // args replace old ones with an empty array.
    ASSERT_TRUE(parseBridgeMessage(R"({"name":"map_loaded"})", message));
    EXPECT_EQ(message.name, "map_loaded");
    EXPECT_TRUE(message.args.is_array());
    EXPECT_TRUE(message.args.empty());

    const char* BAD[] = {
        "map_loaded",                        // not JSON
        "[\"map_loaded\"]",                  // not an object
        "{\"args\":[]}",                     // no name
        "{\"name\":5}",                      // name not a text
        "{\"name\":\"a;b\"}",                // name not an identifier
        "{\"name\":\"x\",\"args\":{}}",      // args not an array
        "{\"name\":\"x\",\"args\":[1,}",     // cut off
    };
    for (const char* text : BAD)
    {
        // Fresh for each text, so a reason left by an earlier case cannot pass for this one.
        std::string error;
        EXPECT_FALSE(parseBridgeMessage(text, message, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // Well-formed, so only its size can refuse it: the argument alone fills MAX_MESSAGE_BYTES and
    // the wrapping goes over.
    std::string huge = R"({"name":"x","args":[")" + std::string(MAX_MESSAGE_BYTES, 'a') + "\"]}";
    EXPECT_FALSE(parseBridgeMessage(huge, message));
}
