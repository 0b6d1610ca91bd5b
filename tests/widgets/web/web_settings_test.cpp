/*
 * Pins down which strings from the settings or a link may become an address, a key or a command.
 * The functions under test work on plain strings, so no window or network is needed. Refusal shows
 * in two ways: reading the settings keeps the default and reports a warning, while the link
 * functions give back an empty result. Most checks pair accepted samples with refused ones that
 * differ in a small detail, so loosening or tightening a rule shows up as the one sample that
 * fails.
 */
#include "widgets/web/manual.h"
#include "widgets/web/web_settings.h"

#include <gtest/gtest.h>

using namespace Widget;

TEST(WebSettings, AllowedAddresses)
{
    // Plain http is accepted only for the machine itself: localhost, [::1] or a full 127.x.x.x
    // address. Port and path are optional.
    for (const char* ok : {"https://maps.example.org/api/js", "file:///usr/share/doc/x.html", "http://127.0.0.1:8080/x",
             "http://localhost/x", "http://[::1]:9/x", "http://127.1.2.3"})
        EXPECT_TRUE(isAllowedWebAddress(ok)) << ok;
    // Several of these only look local: 127.0.0.1.evil.org is a name under another domain, user@
    // puts a user name before the host, and 127.0.0 has three numbers instead of four.
    for (const char* bad : {"", "http://example.org/x", "javascript:alert(1)", "https://", "ftp://host/x",
             "http://127.0.0.1.evil.org/", "http://user@127.0.0.1/", "https://a b", "https://a\nb", "data:text/html,x",
             "http://127.0.0/", "-https://x"})
        EXPECT_FALSE(isAllowedWebAddress(bad)) << bad;
}

TEST(WebSettings, ReadFromTheSettingsText)
{
    std::vector<std::string> warnings;
    // Empty text counts as no settings at all, not as a mistake, so it gives the defaults without
    // a warning.
    WebSettings s = webSettingsFromText("", &warnings);
    EXPECT_EQ(s.mapScriptAddress, WebSettings::DEFAULT_MAP_SCRIPT_ADDRESS);
    EXPECT_EQ(s.manualAddress, "");
    EXPECT_TRUE(warnings.empty());

    s = webSettingsFromText(
        R"({"Web":{"MapScriptAddress":"https://tiles.example.org/js","ManualAddress":"https://docs.example.org/manual/"}})",
        &warnings);
    EXPECT_EQ(s.mapScriptAddress, "https://tiles.example.org/js");
    EXPECT_EQ(s.manualAddress, "https://docs.example.org/manual/");
    EXPECT_TRUE(warnings.empty());

    // Refused values keep the defaults and say so.
    s = webSettingsFromText(
        R"({"Web":{"MapScriptAddress":"http://evil.example.org/js","ManualAddress":"https://docs.example.org/no-slash"}})",
        &warnings);
    // Both values are refused for different reasons: the script address is http to a remote host,
    // and the manual address lacks its closing slash.
    EXPECT_EQ(s.mapScriptAddress, WebSettings::DEFAULT_MAP_SCRIPT_ADDRESS);
    EXPECT_EQ(s.manualAddress, "");
    EXPECT_EQ(warnings.size(), 2u);
    // The map script runs with the map key: https only, even where a page
    // may load from.
    for (const char* address : {"file:///tmp/maps.js", "http://127.0.0.1:8080/maps.js", "http://localhost/js"})
    {
        // Cleared before the parse so that what is compared below comes from this address alone.
        warnings.clear();
        s = webSettingsFromText(std::string(R"({"Web":{"MapScriptAddress":")") + address + "\"}}", &warnings);
        EXPECT_EQ(s.mapScriptAddress, WebSettings::DEFAULT_MAP_SCRIPT_ADDRESS) << address;
        // Comparing the whole vector checks the wording and also that there is exactly one
        // warning.
        EXPECT_EQ(warnings, std::vector<std::string>{"\"Web\"/\"MapScriptAddress\" is not an allowed address; default kept"});
    }
    warnings.clear();
    // A value of the wrong type is treated like a refused address: default kept, one warning.
    s = webSettingsFromText(R"({"Web":{"MapScriptAddress":5}})", &warnings);
    EXPECT_EQ(s.mapScriptAddress, WebSettings::DEFAULT_MAP_SCRIPT_ADDRESS);
    EXPECT_EQ(warnings.size(), 1u);
    warnings.clear();
    // "Web" itself must be an object; an array in its place costs one warning, not an exception.
    s = webSettingsFromText(R"({"Web":[]})", &warnings);
    EXPECT_EQ(warnings.size(), 1u);
    // Text that is not JSON must not throw either. Neither the result nor the warnings are checked
    // here.
    EXPECT_NO_THROW(webSettingsFromText("{not json", &warnings));

    // The map pages' stylesheet, marker icons and starting centre.
    warnings.clear();
    // The centre is latitude, then longitude. Both numbers are exact in binary, so they can be
    // compared for equality.
    s = webSettingsFromText(R"({"Web":{"IconFontStylesheetAddress":"https://fonts.example.org/icon?family=X",
        "MarkerIconAddress":"https://icons.example.org/", "DefaultMapCentre":[-33.5, 151.25]}})", &warnings);
    EXPECT_EQ(s.iconFontStylesheetAddress, "https://fonts.example.org/icon?family=X");
    EXPECT_EQ(s.markerIconAddress, "https://icons.example.org/");
    EXPECT_EQ(s.defaultMapLatitude, -33.5);
    EXPECT_EQ(s.defaultMapLongitude, 151.25);
    EXPECT_TRUE(warnings.empty());
    // In turn: latitude above 90, longitude above 180, one number missing, a string instead of an
    // array, and a null in place of a number.
    for (const char* bad : {R"([91, 0])", R"([0, 181])", R"([0])", R"("0, 0")", R"([null, 1])"})
    {
        warnings.clear();
        s = webSettingsFromText(std::string(R"({"Web":{"DefaultMapCentre":)") + bad + "}}", &warnings);
        // The pair stands or falls as a whole: in [0, 181] the latitude is in range by itself, yet
        // the default is expected.
        EXPECT_EQ(s.defaultMapLatitude, WebSettings().defaultMapLatitude) << bad;
        EXPECT_EQ(warnings.size(), 1u) << bad;
    }
}

// A relative link is joined to the manual's base, and dot segments are refused in their encoded
// spellings too, because URL parsers read %2e and %2E as a dot. The second half checks the command
// as a vector of arguments, with the page as one argument of its own.
TEST(ManualLinks, PageAddressAndBrowserCommand)
{
    const std::string base = "https://docs.example.org/manual/";
    EXPECT_EQ(manualPageAddress(base, "user_manual_content/additional_features/Built-in Test.htm"),
        "https://docs.example.org/manual/user_manual_content/additional_features/Built-in%20Test.htm");
    EXPECT_EQ(manualPageAddress(base, "external_content/dcp/Commands/0x0d/data/0x55.htm#top"),
        "https://docs.example.org/manual/external_content/dcp/Commands/0x0d/data/0x55.htm#top");
    // An escape already present stays as it is, so %20 does not become %2520; only the raw
    // brackets and quotes are encoded.
    EXPECT_EQ(manualPageAddress(base, "a%20b/<x>\"q\".htm"), base + "a%20b/%3Cx%3E%22q%22.htm");
    // A base without its closing slash gets one, otherwise the page name would run into the last
    // folder's name.
    EXPECT_EQ(manualPageAddress("https://docs.example.org/manual", "x.htm"), base + "x.htm");
    // Links that would leave the manual are refused.
    for (const char* bad : {"", "/etc/passwd", "../secret.htm", "a/../../b.htm", "a/%2e%2e/b", ".%2e/x", "%2e./x",
             "a/%2e%2E/b.html", "%2E%2e", "./x.htm", "a/./b.htm", "a/%2e/b.htm", "a/.", "javascript:alert(1)",
             "https://evil.example.org/", "a\\b.htm", "a\nb.htm"})
        EXPECT_EQ(manualPageAddress(base, bad), "") << bad;
    // With no manual address set there is nothing to join to, so even a good link gives an empty
    // address.
    EXPECT_EQ(manualPageAddress("", "x.htm"), "");

    // Only web pages reach the desktop opener, which would start whatever a
    // file's type names.
    for (const std::string& page : {base, std::string("http://docs.example.org/m/"),
             std::string("file:///usr/share/doc/m/index.htm#top"), std::string("file:///opt/m/A.HTML?x=1")})
        EXPECT_EQ(openLinkCommand(page), (std::vector<std::string>{"xdg-open", page}));
    // A leading dash could be read by the opener as an option. For files the last extension
    // decides, so x.htm.sh is refused, while A.HTML?x=1 above passes with its query set aside and
    // its case ignored.
    for (const char* bad : {"-https://x", "javascript:alert(1)", "--help", "", "https://", "http:///etc/passwd",
             "file:///home/u/.local/share/applications/x.desktop", "file:///tmp/run.sh", "file:///tmp/x.htm.sh",
             "file://host/x.htm", "https://a b", "https://a\tb", "https://docs.example.org/\n--help"})
        EXPECT_TRUE(openLinkCommand(bad).empty()) << bad;
}

TEST(WebSettings, OnlyPlainMapServiceKeysAreAccepted)
{
    // The refused samples hold characters that could end a quoted attribute or add a query
    // parameter. The last two fix the length limit: 256 characters pass, 257 do not.
    const std::pair<std::string, bool> cases[] = {
        {"AIzaSyA-abc_123", true},
        {"", false},
        {"abc\"></script><script>alert(1)", false},
        {"abc&callback=x", false},
        {"a b", false},
        {std::string(256, 'k'), true},
        {std::string(257, 'k'), false},
    };
    for (const auto& [key, valid] : cases)
        EXPECT_EQ(isValidMapServiceKey(key), valid) << key;
}
