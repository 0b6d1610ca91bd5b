// The field-strength query against local python3 servers: the request it
// makes, the replies it reads, and the bounds of the transfer.
#include "support/temp_dir.h"
#include "widgets/calibration/field_strength_query.h"

#include "field_strength_server.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

namespace {

namespace FS = Widget::FieldStrength;

using fieldtest::Child;
using fieldtest::SERVER;

// Drives the query with a real curl handle against a python server started for the test, whose
// path selects how it answers. The fixture reads the port from the server's output, builds
// addresses from it and hands the same handle and limits to the queries of a test. Two further
// groups need no fixture: one checks which requests are refused before sending, the other starts
// its own TLS server with a certificate made on the spot.
class FieldStrengthQuery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        handle = curl_easy_init();
        ASSERT_NE(handle, nullptr);
        // The port is the first line the server prints, so this read also waits until it is up. It
        // must come before endpoint() is used, and it leaves the request lines for later calls of
        // line().
        port = server.line();
        ASSERT_FALSE(port.empty()) << "the test server did not start";
    }
    void TearDown() override { curl_easy_cleanup(handle); }
    std::string endpoint(const std::string& mode) const { return "http://127.0.0.1:" + port + "/" + mode; }

    Child       server{{"/usr/bin/python3", SERVER}};
    std::string port;
    CURL*       handle = nullptr;
    FS::Limits  limits;
};

TEST_F(FieldStrengthQuery, RequestCarriesTheLocationTheEscapedKeyAndJsonFormat)
{
    const FS::Outcome outcome = FS::query(handle, endpoint("ok"), "ab c&d", 45.5, -73.25, limits);
    // Coordinates are written with six decimals, so 45.5 becomes 45.500000. In the key the space
    // turns into %20 and the ampersand into %26; a bare ampersand would end the parameter early.
    EXPECT_EQ(server.line(), "PATH /ok/geomag-web/calculators/calculateIgrfwmm"
                             "?lat1=45.500000&lon1=-73.250000&key=ab%20c%26d&resultFormat=json");
    ASSERT_TRUE(outcome.gauss);
    EXPECT_DOUBLE_EQ(*outcome.gauss, 0.52);
    EXPECT_EQ(outcome.text, "Read the field strength");
}

TEST_F(FieldStrengthQuery, RepliesAreReadWholeOrRefused)
{
    // A code of 200 with read false is a reply that arrived but held no usable value; code 0
    // stands for a transfer that was cut off.
    struct Case
    {
        const char* mode;
        long        code;
        bool        read;
        std::string text;
    };
    const Case cases[] = {
        {"chunked", 200, true, "Read the field strength"},
        {"empty", 200, false, "The server response could not be parsed."},
        {"string", 200, false, "The server response could not be parsed."},
        {"nonjson", 200, false, "The server response could not be parsed."},
        {"missing", 404, false, "The HTTP request failed with code 404"},
        // A reply past the size cap, and a redirect to plain http, end the transfer.
        {"big", 0, false, "The HTTP request failed with code 0"},
        {"redirect", 0, false, "The HTTP request failed with code 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        const FS::Outcome outcome = FS::query(handle, endpoint(c.mode), "K3y9z", 10, 20, limits);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.gauss.has_value(), c.read);
        // Dereferencing an empty optional is undefined, so the value is looked at just where one
        // is expected.
        if (c.read)
        {
            EXPECT_DOUBLE_EQ(*outcome.gauss, 0.52);
        }
        EXPECT_EQ(outcome.text, c.text);
    }
}

TEST_F(FieldStrengthQuery, AStalledServerEndsWithinTheTimeOut)
{
    limits.totalTimeoutMs  = 1000;
    const auto start       = std::chrono::steady_clock::now();
    const FS::Outcome late = FS::query(handle, endpoint("stall"), "K3y9z", 0, 0, limits);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A timeout leaves no HTTP status behind. The 5 s bound gives four seconds of slack over the 1
    // s limit, enough for a slow machine yet far below the 15 s used next.
    EXPECT_EQ(late.code, 0);
    EXPECT_LT(seconds, 5.0);
    // The same handle serves the next query with nothing of the last one left over.
    limits.totalTimeoutMs = 15000;
    EXPECT_TRUE(FS::query(handle, endpoint("ok"), "K3y9z", 0, 0, limits).gauss);
}

TEST(FieldStrengthRequest, NoRequestWithoutKeyOrWithBadLocationOrAddress)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        std::string endpoint, key;
        double      latitude, longitude;
        bool        allowed;
    };
    // The limits themselves, 90 and 180 of either sign, are accepted, and 90.001 and -180.5 are
    // just past them. NaN has its own row because it compares false with any bound. Plain http
    // passes for the loopback address but not for a named host.
    const Case cases[] = {
        {"https://calc.example.org", "K3y9z", 45.5, -73.25, true},
        {"https://calc.example.org", "K3y9z", 90, 180, true},
        {"http://127.0.0.1:8080", "K3y9z", -90, -180, true},
        {"https://calc.example.org", "", 45.5, -73.25, false},
        {"https://calc.example.org", "K3y9z", 90.001, 0, false},
        {"https://calc.example.org", "K3y9z", 0, -180.5, false},
        {"https://calc.example.org", "K3y9z", nan, 0, false},
        {"https://calc.example.org", "K3y9z", 0, INFINITY, false},
        {"http://calc.example.org", "K3y9z", 0, 0, false},
        {"file:///etc/passwd", "K3y9z", 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.endpoint + " " + c.key + " " + std::to_string(c.latitude) + " " + std::to_string(c.longitude));
        EXPECT_EQ(FS::requestProblem(c.endpoint, c.key, c.latitude, c.longitude).empty(), c.allowed);
    }
    // No handle: nothing is sent.
    const FS::Outcome outcome = FS::query(nullptr, "https://calc.example.org", "K3y9z", 0, 0);
    EXPECT_EQ(outcome.text, "The HTTP request failed with code 0");
}

TEST(FieldStrengthTls, ASelfSignedServerFailsVerification)
{
    // Declared before the children, so the directory is destroyed after the server that uses its
    // files has been stopped.
    tltest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string cert = dir.file("cert.pem"), key = dir.file("key.pem");
    Child openssl({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                   "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
    // Waiting here guarantees that openssl has finished with both files before the server is given
    // them.
    ASSERT_EQ(openssl.exitCode(), 0);
    Child       server({"/usr/bin/python3", SERVER, "--tls", cert, key});
    const std::string port = server.line();
    ASSERT_FALSE(port.empty());
    CURL* handle = curl_easy_init();
    const FS::Outcome outcome = FS::query(handle, "https://127.0.0.1:" + port + "/ok", "K3y9z", 0, 0);
    curl_easy_cleanup(handle);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_FALSE(outcome.gauss);
}

} // namespace
