/*
 * Checks the text helpers and the SHA-256 class against fixed results. The name and digest tests
 * walk tables, so a new case is one more row. The last test instead compares the hasher with
 * itself, feeding one message whole and in pieces.
 */
#include "app/sha256.h"
#include "app/text_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrettyName, Table)
{
    struct Case { const char* in; const char* out; };
    const Case CASES[] = {
        {nullptr, ""},
        {"", ""},
        {"bias", "Bias"},
        {"bias_drift", "Bias Drift"},
        {"gps_timestamp", "GPS Timestamp"},
        {"ned_velocity", "NED Velocity"},
        {"velocity_ned", "Velocity NED"},
        {"utc_time", "Utc Time"},
        {"clock_info_2", "Clock Info 2"},
        {"low_limit", "Low Limit"},
        {"ACCEL", "Accel"},
        {"x", "X"},
        {"WMM", "World Magnetic Model"},
        {"wmm", "Wmm"},                // only the exact upper-case text is expanded
        {"wmm_model", "Wmm Model"},
        {"__a  b__", "A B"},           // no leading, trailing or doubled blanks
        {"beidou_prns", "BeiDou PRNs"},
        {"rate_of_turn_to_the_north", "Rate of Turn to the North"},
        {"GNSS_AND_gps", "GNSS and GPS"},
        {"_", ""},
    };
    for (const Case& c : CASES)
        EXPECT_EQ(Utility::prettyName(c.in), c.out) << (c.in ? c.in : "(null)");
}

TEST(Formatter, GrowsAndKeepsTextUntilNextCall)
{
    Utility::Formatter f;
    EXPECT_STREQ(f.format("%02X%02X", 0x0D, 0x3A), "0D3A");
    // With its two brackets the result is 5002 characters, and it must come back whole, not cut at
    // some buffer size.
    const std::string longText(5000, 'q');
    EXPECT_EQ(std::string(f.format("<%s>", longText.c_str())), "<" + longText + ">");
    EXPECT_STREQ(Utility::formatStringToTempUiBuffer("%d-%s", 7, "x"), "7-x");
}

// Known answers from FIPS 180-4 examples and NIST's short and long messages.
TEST(Sha256, KnownAnswers)
{
    struct Case { std::string message; const char* hex; };
    // Padding adds one marker byte and an 8-byte length: 55 + 9 = 64 fills one block, 56 + 9 = 65
    // spills into a second, and a 64-byte message needs a further block for the padding alone.
    const Case CASES[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // 55 and 56 bytes: the padding just fits, and just does not.
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    };
    for (const Case& c : CASES)
    {
        // A hasher gathers input across update() calls, so each row starts with a new one.
        SHA256 h;
        h.update(c.message);
        EXPECT_EQ(SHA256::toHex(h.digest()), c.hex) << "length " << c.message.size();
    }
}

TEST(Sha256, PiecewiseUpdateEqualsWhole)
{
    std::string message;
    // The cast keeps the low byte. As 7 is odd, the first 256 bytes take every value once, zero
    // included.
    for (int i = 0; i < 300; ++i)
        message += static_cast<char>(i * 7);
    SHA256 whole;
    whole.update(message);
    // Steps of 1, 3, 63 and 65 make pieces end inside a 64-byte block, while 64 stays aligned. At
    // 64 the last piece starts at 256 and substr() cuts it to 44 bytes.
    for (size_t step : {1u, 3u, 63u, 64u, 65u})
    {
        SHA256 parts;
        for (size_t pos = 0; pos < message.size(); pos += step)
            parts.update(message.substr(pos, step));
        // The digest of the whole is read again for each step, so digest() must give the same
        // answer when repeated.
        EXPECT_EQ(parts.digest(), whole.digest()) << "step " << step;
    }
}

} // namespace
