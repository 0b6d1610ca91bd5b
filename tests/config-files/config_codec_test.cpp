// The codec between command records and entry objects: every command of the
// table round-trips, each value form accepts and refuses what it should,
// counts are held to their arrays, and legacy packet texts give their bytes.
#include "config-files/config_codec.h"
#include "config-files/config_file_table.h"
#include "config-files/import_export_state.h"
#include "config-files/config_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Utility::ConfigJson;
using Outcome = Utility::ConfigCodec::Outcome;
namespace tnv = norv::commands_tnv;

// The definitions load once, on the first call, and are shared by the tests that follow. A failed
// load is recorded as a non-fatal failure of whichever test called first. Later tests then run
// with what was loaded, and a missing field shows up as the exception in definitionOf().
const Utility::NorvDefinitions& definitions()
{
    static const Utility::NorvDefinitions defs = [] {
        Utility::NorvDefinitions d;
        std::string              error;
        EXPECT_TRUE(d.loadFolder(std::filesystem::path(TL_BINARY_DIR) / "bin/data/descriptors", &error)) << error;
        return d;
    }();
    return defs;
}

// Finds the definition by the record type's own two descriptor constants. The result is a
// reference into the shared static object, so a caller that wants to alter a definition has to
// copy it first. A missing definition throws because there is no reference to return; googletest
// reports the exception as a failure of the running test.
template<class T>
const Utility::NorvDefinitions::FieldInfo& definitionOf()
{
    const auto* field = definitions().findField(T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR, false, false);
    if (!field)
        throw std::runtime_error("no definition");
    return *field;
}

// Encodes a record and checks the outcome, Ok unless the caller expects another. The returned JSON
// is the re-parsed text, not the encoder's object, so number kinds are those the parser picks:
// "45" would come back as an integer and "45.0" as a float. Tests that need the list of lost
// fields, or for which a failure is normal, call encodeConfigEntry() directly.
template<class T>
ConfigJson encode(const T& record, Outcome expected = Outcome::Ok)
{
    ConfigJson entry;
    EXPECT_EQ(Utility::encodeConfigEntry(record, definitionOf<T>(), entry), expected);
    // Through the file text, as a reader sees it.
    return ConfigJson::parse(entry.dump(4));
}

// What a file cannot carry: the signal configuration's reserved bytes and
// the dongle's reserved bytes beyond `enable`.
template<class T>
T withoutFileDifferences(T record)
{
    // A fresh record read from the file has zeros in these bytes, so the expected record is given
    // zeros too before payloads are compared.
    if constexpr (std::is_same_v<T, norv::commands_gnss::SignalConfiguration>)
        std::memset(record.reserved, 0, sizeof(record.reserved));
    // The enable byte doubles as the number of reserved bytes in use. With enable 1, indices 1 and
    // 2 are cleared and index 0 stays; with enable 3 or more the loop does not run and all three
    // stay.
    if constexpr (std::is_same_v<T, norv::commands_gnss::RtkDongleConfiguration>)
        for (size_t i = record.enable; i < sizeof(record.reserved); ++i)
            record.reserved[i] = 0;
    return record;
}

// Takes one table row through record, entry, text and back to a record. The count goes up at the
// very end, so a row that leaves early through a failed ASSERT also makes the total in the calling
// test too small.
template<class Row>
void roundTrip(size_t& count)
{
    using T = typename Row::Command;
    // All rows run inside one test, so the trace puts the descriptor pair on a failure; without it
    // the message would not tell which command broke.
    SCOPED_TRACE(std::string("command ") + std::to_string(Row::DESCRIPTOR.descriptorSet) + "/" +
                 std::to_string(Row::DESCRIPTOR.fieldDescriptor));
    const T          record = tltest::offsetRecord<T>();
    const ConfigJson entry  = encode(record);
    // Members "0".."n-1", each named and holding a value.
    ASSERT_TRUE(entry.is_object());
    // at() throws when a key is missing. Finding n different keys in an object of n members
    // therefore also proves that it has no others.
    for (size_t i = 0; i < entry.size(); ++i)
    {
        const ConfigJson& m = entry.at(std::to_string(i));
        EXPECT_FALSE(m.at("Description").get<std::string>().empty());
        // Comparing the two booleans with != demands exactly one of them: a member with both
        // "Value" and "Values" fails just as one with neither does.
        EXPECT_TRUE(m.contains("Value") != m.contains("Values"));
    }
    T back{};
    ASSERT_TRUE(Utility::decodeConfigEntry(entry, back)) << entry.dump();
    // The right side has the bytes a file does not carry set to zero. Comparing with the plain
    // record would fail for the two commands that have such bytes.
    EXPECT_EQ(tltest::payloadOf(back), tltest::payloadOf(withoutFileDifferences(record))) << entry.dump();
    ++count;
}

// The fold over the comma operator calls roundTrip once per row, in table order, and each call
// adds to the same counter.
template<class... Rows>
size_t roundTripAll(Device::ConfigTypeList<Rows...>)
{
    size_t count = 0;
    (roundTrip<Rows>(count), ...);
    return count;
}

TEST(ConfigCodec, EveryCommandOfTheTableRoundTrips)
{
    // The number pins the size of the table. Adding or removing a row means changing it here,
    // which keeps a row from dropping out of the table unnoticed.
    EXPECT_EQ(roundTripAll(Widget::ConfigFileTable{}), 75u);
}

// Decodes an entry as the table's command of the descriptor.
template<class... Rows>
bool decodeAs(Device::ConfigTypeList<Rows...>, norv::CompositeDescriptor descriptor, const ConfigJson& entry)
{
    // Stays false when no row has the descriptor, so a wrong descriptor in a test case looks like
    // a refused entry. The cases expected to read are the ones that would reveal it.
    bool ok = false;
    ((Rows::DESCRIPTOR == descriptor ? (ok = [&] {
         // The lambda gives each row a scope in which a record of its own type can be declared.
         // The fold does not stop at a match, but rows with another descriptor decode nothing.
         typename Rows::Command record{};
         return Utility::decodeConfigEntry(entry, record);
     }()) : false),
     ...);
    return ok;
}

// parse() throws on malformed JSON, so a typing error in a case's text ends the test with an
// exception instead of passing as a refusal.
bool decodeAs(norv::CompositeDescriptor descriptor, const std::string& text)
{
    return decodeAs(Widget::ConfigFileTable{}, descriptor, ConfigJson::parse(text));
}

TEST(ConfigCodec, ValueFormsAcceptAndRefuse)
{
    // One row is one entry text for one command and whether it must decode. Only acceptance is
    // recorded here; the decoded values are checked separately.
    struct Case
    {
        const char*               what;
        norv::CompositeDescriptor command;
        const char*               entry;
        bool                      reads;
    };
    // The commands are picked for the kinds of their parameters: UART holds a u32, AUTOINIT a u8,
    // PRESSURE a float, REFPOS doubles, ACCEL_BIAS a vector of three floats and RELPOS a vector of
    // three doubles.
    const norv::CompositeDescriptor CONING{0x0C, 0x3E}, PPS{0x0C, 0x28}, REFPOS{0x0D, 0x26}, PRESSURE{0x0D, 0x29},
        UART{0x0C, 0x40}, AUTOINIT{0x0D, 0x19}, ACCEL_BIAS{0x0C, 0x37}, AIDING{0x0D, 0x50}, RELPOS{0x0D, 0x55},
        EULER{0x0D, 0x11};
    // The limits sit on either side of a type's range: 4294967295 is the largest u32 and
    // 4294967296 is refused, while 1e39 exceeds the largest float, about 3.4e38. The rules differ
    // by kind and have to stay so: a float takes a boolean where a double refuses it, and an entry
    // may have an extra member where a vector of three may not.
    const Case CASES[] = {
        {"bool from a boolean", CONING, R"({"0":{"Value":true}})", true},
        {"bool refuses a number", CONING, R"({"0":{"Value":1}})", false},
        {"enum from a number", PPS, R"({"0":{"Value":2}})", true},
        {"enum refuses a boolean", PPS, R"({"0":{"Value":true}})", false},
        {"enum beyond u8", PPS, R"({"0":{"Value":256}})", false},
        {"enum u16 at its top", AIDING, R"({"0":{"Value":65535},"1":{"Value":true}})", true},
        {"enum u16 beyond", AIDING, R"({"0":{"Value":65536},"1":{"Value":true}})", false},
        {"double refuses a boolean", REFPOS, R"({"0":{"Value":true},"1":{"Value":true},"2":{"Value":1},"3":{"Value":2}})", false},
        {"double null is NaN", REFPOS, R"({"0":{"Value":true},"1":{"Value":null},"2":{"Value":1},"3":{"Value":2}})", true},
        {"float takes a boolean", PRESSURE, R"({"0":{"Value":true}})", true},
        {"float null is NaN", PRESSURE, R"({"0":{"Value":null}})", true},
        {"float beyond its range", PRESSURE, R"({"0":{"Value":1e39}})", false},
        {"float refuses text", PRESSURE, R"({"0":{"Value":"1"}})", false},
        {"float named infinity", PRESSURE, R"({"0":{"Value":"Infinity"}})", true},
        {"float named minus infinity", PRESSURE, R"({"0":{"Value":"-Infinity"}})", true},
        {"float named NaN", PRESSURE, R"({"0":{"Value":"NaN"}})", true},
        {"float refuses other names", PRESSURE, R"({"0":{"Value":"inf"}})", false},
        {"double named infinity", REFPOS, R"({"0":{"Value":true},"1":{"Value":"-Infinity"},"2":{"Value":1},"3":{"Value":2}})", true},
        {"u32 at its top", UART, R"({"0":{"Value":4294967295}})", true},
        {"u32 beyond", UART, R"({"0":{"Value":4294967296}})", false},
        {"u32 refuses -1", UART, R"({"0":{"Value":-1}})", false},
        {"u32 refuses 1e20", UART, R"({"0":{"Value":1e20}})", false},
        {"u32 refuses a fraction", UART, R"({"0":{"Value":115199.999}})", false},
        {"u32 refuses a fraction at its top", UART, R"({"0":{"Value":4294967295.5}})", false},
        {"u32 takes a whole number written as a fraction", UART, R"({"0":{"Value":115200.0}})", true},
        {"u32 refuses -0.4", UART, R"({"0":{"Value":-0.4}})", false},
        {"u32 refuses a boolean", UART, R"({"0":{"Value":true}})", false},
        {"u8 refuses 300", AUTOINIT, R"({"0":{"Value":300}})", false},
        {"u8 refuses 0.5", AUTOINIT, R"({"0":{"Value":0.5}})", false},
        {"u8 refuses a boolean", AUTOINIT, R"({"0":{"Value":true}})", false},
        {"missing Value", UART, R"({"0":{"Description":"baud"}})", false},
        {"missing member", UART, R"({"1":{"Value":1}})", false},
        {"member not an object", UART, R"({"0":5})", false},
        {"entry not an object", UART, R"([{"Value":5}])", false},
        {"three floats", EULER, R"({"0":{"Value":1},"1":{"Value":2},"2":{"Value":3}})", true},
        {"three floats and an extra member", EULER, R"({"0":{"Value":1},"1":{"Value":2},"2":{"Value":3},"3":{"Value":4}})", true},
        {"a float without Value", EULER, R"({"0":{"Values":1},"1":{"Value":2},"2":{"Value":3}})", false},
        {"vector of 3", ACCEL_BIAS, R"({"0":{"Values":{"0":1,"1":2,"2":3}}})", true},
        {"vector takes booleans", ACCEL_BIAS, R"({"0":{"Values":{"0":true,"1":2,"2":3}}})", true},
        {"vector as an array", ACCEL_BIAS, R"({"0":{"Values":[1,2,3]}})", false},
        {"vector of 4 members", ACCEL_BIAS, R"({"0":{"Values":{"0":1,"1":2,"2":3,"3":4}}})", false},
        {"vector null is NaN", ACCEL_BIAS, R"({"0":{"Values":{"0":1,"1":null,"2":3}}})", true},
        {"double vector null is NaN", RELPOS, R"({"0":{"Value":1},"1":{"Value":1},"2":{"Values":{"0":null,"1":2,"2":3}}})", true},
        {"vector with named non-finite numbers", ACCEL_BIAS, R"({"0":{"Values":{"0":"NaN","1":"Infinity","2":"-Infinity"}}})", true},
        {"vector with a wrong key", ACCEL_BIAS, R"({"0":{"Values":{"0":1,"1":2,"3":3}}})", false},
        {"double vector refuses booleans", RELPOS, R"({"0":{"Value":1},"1":{"Value":1},"2":{"Values":{"0":true,"1":2,"2":3}}})", false},
        {"double vector", RELPOS, R"({"0":{"Value":1},"1":{"Value":1},"2":{"Values":{"0":1.5,"1":2,"2":3}}})", true},
    };
    // EXPECT instead of ASSERT lets the remaining cases run after a failure, and the label tells
    // them apart.
    for (const Case& c : CASES)
        EXPECT_EQ(decodeAs(c.command, c.entry), c.reads) << c.what;

    // The table only shows that null is accepted. This shows what it becomes: NaN in its own
    // element, with the neighbouring 1 intact.
    norv::commands_tnv::AccelBias bias{};
    ASSERT_TRUE(Utility::decodeConfigEntry(ConfigJson::parse(R"({"0":{"Values":{"0":1,"1":null,"2":3}}})"), bias));
    EXPECT_EQ(bias.bias[0], 1.0f);
    EXPECT_TRUE(std::isnan(bias.bias[1]));
}

TEST(ConfigCodec, NumbersAreWrittenInTheirOwnForm)
{
    norv::commands_filter::PressureAltitudeNoise pressure{};
    // 0.1f is not exactly 0.1. Widened to double it is 0.10000000149011612, and the file must
    // carry those digits so that narrowing them on reading gives the same float again.
    pressure.noise = 0.1f;
    const ConfigJson tenth = encode(pressure);
    EXPECT_NE(tenth.dump().find("0.10000000149011612"), std::string::npos) << tenth.dump();
    norv::commands_filter::PressureAltitudeNoise back{};
    ASSERT_TRUE(Utility::decodeConfigEntry(tenth, back));
    EXPECT_EQ(back.noise, 0.1f);

    // Not finite: the codec's names, which it reads back; a float vector
    // element and a scalar alike (a device reports +inf odometer scaling).
    const float INF = std::numeric_limits<float>::infinity();
    // The JSON library writes a non-finite number as null, which would make NaN and both
    // infinities indistinguishable in the file. Hence the three names as strings.
    const std::pair<float, const char*> named[] = {{std::nanf(""), "NaN"}, {INF, "Infinity"}, {-INF, "-Infinity"}};
    for (const auto& [value, name] : named)
    {
        pressure.noise          = value;
        const ConfigJson scalar = encode(pressure);
        EXPECT_EQ(scalar["0"]["Value"], name);
        ASSERT_TRUE(Utility::decodeConfigEntry(scalar, back));
        // NaN compares unequal to itself, so the test first compares whether both are NaN and
        // compares the values only when they are not.
        EXPECT_EQ(std::isnan(back.noise), std::isnan(value));
        if (!std::isnan(value))
        {
            EXPECT_EQ(back.noise, value);
        }
        // Only element 1 is set, so key "1" must hold the name while the other two elements stay
        // ordinary zeros.
        tnv::AccelBias bias{};
        bias.bias[1]            = value;
        const ConfigJson vector = encode(bias);
        EXPECT_EQ(vector["0"]["Values"]["1"], name);
        tnv::AccelBias biasBack{};
        ASSERT_TRUE(Utility::decodeConfigEntry(vector, biasBack)) << vector.dump();
        // Comparing payload bytes works for NaN too, where comparing the floats would fail. It
        // holds because the NaN used here is the quiet one that the name reads back as.
        EXPECT_EQ(tltest::payloadOf(biasBack), tltest::payloadOf(bias)) << name;
    }

    norv::commands_filter::ReferencePosition position{};
    // A whole number on purpose: a double has to be written with a fraction part, or the parser
    // would turn 45 into an integer and the next check would fail.
    position.latitude = 45;
    const ConfigJson pos = encode(position);
    EXPECT_TRUE(pos["1"]["Value"].is_number_float());
    EXPECT_TRUE(pos["0"]["Value"].is_boolean());

    tnv::GpioConfig gpio{};
    gpio.feature  = tnv::GpioConfig::Feature::PPS;
    // 0x05 sets two bits at once. The pin mode has to go out as the plain number 5, not as a
    // choice from a list of single modes.
    gpio.pin_mode = tnv::GpioConfig::PinMode(0x05);
    const ConfigJson pin = encode(gpio);
    EXPECT_TRUE(pin["1"]["Value"].is_number_integer());
    EXPECT_EQ(pin["3"]["Value"], 5);
    // The parser gives non-negative integers the unsigned kind, so this also shows that no sign or
    // fraction was written.
    EXPECT_TRUE(pin["3"]["Value"].is_number_unsigned());

    norv::commands_base::CommSpeed speed{};
    speed.port = 1;
    speed.baud = 921600;
    const ConfigJson comm = encode(speed);
    // Two parameters give two members, the port under "0" and the baud rate under "1". The
    // function selector gets no member.
    EXPECT_EQ(comm.size(), 2u);
    EXPECT_EQ(comm["1"]["Value"], 921600);
}

// Counts: 0, the capacity and one beyond, for every counted or fixed array.
TEST(ConfigCodec, CountsAreHeldToTheirArrays)
{
    // Message format with n descriptors written, then the file changed to say m.
    auto format = [](uint8_t n) {
        // Builds n distinct descriptors: (1, 10), (2, 11), (3, 12) and so on. The array holds 82,
        // so n must not be larger; a record claiming 83 is made by changing the count afterwards.
        tnv::ImuMessageFormat f{};
        f.num_descriptors = n;
        for (uint8_t i = 0; i < n; ++i)
            f.descriptors[i] = {uint8_t(i + 1), uint16_t(i + 10)};
        return f;
    };
    // Empty, one element and exactly full.
    for (uint8_t n : {0, 1, 82})
    {
        const ConfigJson entry = encode(format(n));
        EXPECT_EQ(entry["1"]["Values"].size(), n);
        // The size check alone is not enough for n = 0, since a JSON null also has size 0. An
        // empty format has to be written as an empty array.
        EXPECT_TRUE(entry["1"]["Values"].is_array());
        tnv::ImuMessageFormat back{};
        EXPECT_TRUE(Utility::decodeConfigEntry(entry, back)) << int(n);
        EXPECT_EQ(back.num_descriptors, n);
    }
    {
        ConfigJson entry = encode(format(82));
        // Count and list are both raised to 83 so that they agree. The refusal can then come only
        // from the capacity of 82, not from a mismatch between the two.
        entry["0"]["Value"] = 83;
        entry["1"]["Values"].push_back(entry["1"]["Values"][0]);
        tnv::ImuMessageFormat back{};
        EXPECT_FALSE(Utility::decodeConfigEntry(entry, back)) << "83 of 82";
        // The opposite case: three elements would fit the array easily, but the count still says
        // 2.
        entry = encode(format(2));
        entry["1"]["Values"].push_back(entry["1"]["Values"][0]);
        EXPECT_FALSE(Utility::decodeConfigEntry(entry, back)) << "count 2, three elements";
        entry = encode(format(1));
        // Lists of records are JSON arrays, whereas vectors of numbers are objects keyed "0", "1"
        // and so on. One form is not accepted in place of the other.
        entry["1"]["Values"] = ConfigJson{{"0", entry["1"]["Values"][0]}};
        EXPECT_FALSE(Utility::decodeConfigEntry(entry, back)) << "records as an object";
        entry = encode(format(0));
        // A null list is accepted together with count 0, although the encoder writes this one as
        // an empty array.
        entry["1"]["Values"] = nullptr;
        EXPECT_TRUE(Utility::decodeConfigEntry(entry, back)) << "empty list as null";
    }
    auto format83 = format(82);
    // The count is overwritten after filling because there is no 83rd slot to write to. The
    // encoder has to check the count before it walks the array, or it would read past the end.
    format83.num_descriptors = 83;
    encode(format83, Outcome::Failed);

    // Counted lists of scalars and records: at the capacity, and one beyond
    // (the file is changed to claim one more element).
    auto oneBeyond = [](ConfigJson entry, const std::string& count, const std::string& list) {
        // Raises the count and lengthens the list together, so a refusal is due to the capacity
        // and not to a mismatch. The entry is a copy, which leaves the caller's unchanged. An
        // array gets its first element appended; an object gets the next index as key, so one
        // holding "0" to "38" gains "39".
        ConfigJson& values = entry[list]["Values"];
        entry[count]["Value"] = entry[count]["Value"].get<int>() + 1;
        if (values.is_array())
            values.push_back(values[0]);
        else
            values[std::to_string(values.size())] = values["0"];
        return entry;
    };
    {
        tnv::NmeaMessageFormat nmea{};
        // 40 is the capacity: this entry must read, and the same entry grown to 41 must not.
        nmea.count = 40;
        ConfigJson entry = encode(nmea);
        tnv::NmeaMessageFormat back{};
        EXPECT_TRUE(Utility::decodeConfigEntry(entry, back));
        EXPECT_FALSE(Utility::decodeConfigEntry(oneBeyond(entry, "0", "1"), back)) << "41 NMEA";
    }
    {
        tnv::GnssSbasSettings sbas{};
        sbas.num_included_prns = 39;
        // The last slot gets a value of its own, so the check on key "38" shows that the final
        // element is written and not cut off by one.
        sbas.included_prns[38] = 158;
        ConfigJson entry = encode(sbas);
        EXPECT_EQ(entry["3"]["Values"]["38"], 158);
        tnv::GnssSbasSettings back{};
        EXPECT_TRUE(Utility::decodeConfigEntry(entry, back));
        EXPECT_FALSE(Utility::decodeConfigEntry(oneBeyond(entry, "2", "3"), back)) << "40 PRNs";
        sbas.num_included_prns = 0;
        // With elements the list is an object with index keys, but without any it is an empty
        // array. A reader has to cope with both forms.
        EXPECT_EQ(encode(sbas)["3"]["Values"], ConfigJson::array());
    }
    {
        norv::commands_gnss::RtkDongleConfiguration rtk{};
        // With enable 3, all three reserved bytes count as used, and the last one is set to show
        // that it survives.
        rtk.enable      = 3;
        rtk.reserved[2] = 9;
        ConfigJson entry = encode(rtk);
        EXPECT_EQ(entry["1"]["Values"].size(), 3u);
        norv::commands_gnss::RtkDongleConfiguration back{};
        EXPECT_TRUE(Utility::decodeConfigEntry(entry, back));
        EXPECT_EQ(back.reserved[2], 9);
        // The list now has four elements for three bytes and is refused. The number 4 itself is
        // not the reason, as the loop below accepts enable 4 with three elements.
        EXPECT_FALSE(Utility::decodeConfigEntry(oneBeyond(entry, "0", "1"), back)) << "enable 4, four reserved";
        // An enable byte beyond the three reserved bytes keeps all three.
        for (const uint8_t enable : {uint8_t(4), uint8_t(255)})
        {
            // The number of bytes written is the smaller of enable and 3, while the enable value
            // itself is kept: 255 comes back as 255, with three bytes.
            rtk.enable = enable;
            entry      = encode(rtk);
            EXPECT_EQ(entry["1"]["Values"].size(), 3u);
            // Cleared before each read; otherwise the 9 left by the previous one would satisfy the
            // check on the last byte.
            back = {};
            EXPECT_TRUE(Utility::decodeConfigEntry(entry, back));
            EXPECT_EQ(back.enable, enable);
            EXPECT_EQ(back.reserved[2], 9);
        }
        rtk.enable = 0;
        entry      = encode(rtk);
        EXPECT_EQ(entry["1"]["Values"], ConfigJson::array());
        EXPECT_TRUE(Utility::decodeConfigEntry(entry, back));
    }
    {
        tnv::EventAction action{};
        action.type                          = tnv::EventAction::Type::MESSAGE;
        // 20 fields fill the array exactly.
        action.parameters.message.num_fields = 20;
        ConfigJson entry = encode(action);
        tnv::EventAction back{};
        EXPECT_TRUE(Utility::decodeConfigEntry(entry, back));
        ConfigJson beyond = entry;
        // The action's parameters are an entry within the entry: member "3" has its own numbered
        // members, with the count in "2" and the list in "3". The helper is therefore applied to
        // the inner object, and the result is put back into a copy of the outer one.
        beyond["3"]["Values"] = oneBeyond(entry["3"]["Values"], "2", "3");
        EXPECT_FALSE(Utility::decodeConfigEntry(beyond, back)) << "21 fields";
        action.parameters.message.num_fields = 0;
        entry = encode(action);
        // Unlike the message format and the SBAS list, which write an empty array, this list is
        // null when the count is 0. The decoder has to accept that form as well.
        EXPECT_TRUE(entry["3"]["Values"]["3"]["Values"].is_null()) << "an action without fields writes null";
        EXPECT_EQ(entry["3"]["Values"]["3"]["Description"], "descriptors");
        EXPECT_TRUE(Utility::decodeConfigEntry(entry, back));
    }
    {
        norv::commands_gnss::SpartnConfiguration spartn{};
        // The last of the 32 bytes is set, so a key cut short by one would not pass.
        spartn.next_key[31] = 'f';
        ConfigJson entry = encode(spartn);
        EXPECT_EQ(entry["7"]["Values"].size(), 32u);
        norv::commands_gnss::SpartnConfiguration back{};
        EXPECT_TRUE(Utility::decodeConfigEntry(entry, back));
        EXPECT_EQ(back.next_key[31], 'f');
        ConfigJson extra = entry;
        // A key is read by its indices 0 to 31 and index 32 is not looked at. This is looser than
        // the vector of three floats, which refuses a fourth member.
        extra["4"]["Values"]["32"] = 1;
        EXPECT_TRUE(Utility::decodeConfigEntry(extra, back)) << "members beyond the key are ignored";
        // Too few bytes is still an error, since the missing one would have no value to take.
        entry["4"]["Values"].erase("31");
        EXPECT_FALSE(Utility::decodeConfigEntry(entry, back)) << "a key lacking byte 31";
    }
    {
        tnv::EventTrigger trigger{};
        trigger.type = tnv::EventTrigger::Type::COMBINATION;
        trigger.parameters.combination.input_triggers[0] = 1;
        trigger.parameters.combination.input_triggers[1] = 2;
        ConfigJson entry = encode(trigger);
        // The four inputs have no count of their own, so the unused ones are written as 0 instead
        // of being left out.
        EXPECT_EQ(entry["2"]["Values"]["1"]["Values"], (ConfigJson{{"0", 1}, {"1", 2}, {"2", 0}, {"3", 0}}));
        tnv::EventTrigger back{};
        EXPECT_TRUE(Utility::decodeConfigEntry(entry, back));
        // For the same reason the reader cannot take a shorter list as fewer inputs and has to
        // refuse it.
        entry["2"]["Values"]["1"]["Values"].erase("3");
        EXPECT_FALSE(Utility::decodeConfigEntry(entry, back)) << "three inputs of four";
    }
}

TEST(ConfigCodec, TriggerAndThresholdTypes)
{
    struct Case
    {
        uint8_t     trigger;
        uint8_t     threshold;
        const char* lowKey; // key of member "4" in a threshold, or null
        bool        reads;
    };
    // The pair 2/0 is a threshold trigger whose threshold type is refused on reading. It still
    // encodes with Ok, so encoding successfully does not by itself mean that an entry can be
    // imported.
    const Case CASES[] = {
        {0, 0, nullptr, true},          {1, 0, nullptr, true},          {2, 1, "low_thres", true},
        {2, 2, "int_thres", true},      {2, 0, "int_thres", false},     {3, 0, nullptr, true},
        // A type the definitions lack carries nothing on the wire: it reads
        // back as the device reported it.
        {4, 0, nullptr, true},          {255, 0, nullptr, true},
    };
    for (const Case& c : CASES)
    {
        SCOPED_TRACE(std::to_string(c.trigger) + "/" + std::to_string(c.threshold));
        tnv::EventTrigger trigger{};
        trigger.instance                        = 3;
        trigger.type                            = tnv::EventTrigger::Type(c.trigger);
        // The threshold fields are filled for all trigger types. With types 0, 4 and 255 they must
        // not reach the file, which the check for null values shows.
        trigger.parameters.threshold.desc_set   = 0x80;
        trigger.parameters.threshold.type       = tnv::EventTrigger::ThresholdParams::Type(c.threshold);
        trigger.parameters.threshold.low_thres  = 1.5;
        trigger.parameters.threshold.high_thres = 2.5;
        const ConfigJson entry  = encode(trigger);
        const ConfigJson values = entry["2"]["Values"];
        EXPECT_EQ(values.is_null(), c.trigger == 0 || c.trigger >= 4);
        if (c.lowKey)
        {
            EXPECT_EQ(values["3"]["Value"], c.threshold);
            EXPECT_EQ(values["4"]["Description"], c.lowKey);
            // The same two fields go by different names: low_thres and high_thres for threshold
            // type 1, int_thres and interval otherwise. Their positions "4" and "5" and the values
            // 1.5 and 2.5 stay the same.
            EXPECT_EQ(values["5"]["Description"], c.threshold == 1 ? "high_thres" : "interval");
            EXPECT_EQ(values["4"]["Value"], 1.5);
            EXPECT_EQ(values["5"]["Value"], 2.5);
        }
        tnv::EventTrigger back{};
        // A leftover value in the target. If decoding merely skipped the parameters of a trigger
        // of type 0, the 7 would still be there afterwards.
        back.parameters.threshold.desc_set = 7;
        EXPECT_EQ(Utility::decodeConfigEntry(entry, back), c.reads);
        if (c.reads && c.trigger == 0)
        {
            EXPECT_EQ(back.parameters.threshold.desc_set, 0) << "NONE clears the parameters";
        }
        // After a refusal there is no decoded record to compare, so the pair 2/0 ends with the
        // outcome check.
        if (c.reads)
        {
            EXPECT_EQ(tltest::payloadOf(back), tltest::payloadOf(trigger));
        }
    }
    for (const uint8_t type : {0, 1, 2, 3, 200})
    {
        tnv::EventAction action{};
        action.instance = 2;
        action.trigger  = 1;
        action.type     = tnv::EventAction::Type(type);
        tnv::EventAction back{};
        ASSERT_TRUE(Utility::decodeConfigEntry(encode(action), back)) << int(type);
        EXPECT_EQ(tltest::payloadOf(back), tltest::payloadOf(action)) << int(type);
    }
}

// Records of every exported command from seeded random bytes over the full
// range (high bits, large integers, big exponents, NaN and infinities;
// about half of the bytes small so that counts and selectors often fit).
// What encodes and reads back is what the export calls written: it must
// read back as the same payload (a NaN comes back as the quiet NaN, so an
// entry holding "NaN" must read back as the same entry). Each command must
// export some of them.
template<class Row>
void randomRoundTrip(uint32_t seed, std::vector<std::string>& neverExported)
{
    using T = typename Row::Command;
    // Import-only commands are left out altogether, so they are not reported as never exported
    // either.
    if constexpr (!(Row::FLAGS & Widget::CONFIG_IMPORT_ONLY))
    {
        // Seed and descriptor together fix the sequence. Each command gets its own numbers, and a
        // failure can be repeated from the seed and record number in its message.
        std::mt19937 random(seed * 0x9E3779B9u ^ Row::DESCRIPTOR.as_u16());
        size_t       exported = 0;
        for (int n = 0; n < 400; ++n)
        {
            uint8_t bytes[300];
            // One draw decides between a full-range byte and one from 0 to 7, and a second draw
            // gives the value. With full-range bytes alone, most counts and type selectors would
            // be out of range and few records would encode.
            for (uint8_t& b : bytes)
                b = (random() & 1) ? uint8_t(random()) : uint8_t(random() % 8);
            // The payload opens with the function selector, and a random byte there would rarely
            // be WRITE.
            bytes[0] = uint8_t(norv::FunctionSelector::WRITE);
            T                   record{};
            velmora::Serializer in(static_cast<const uint8_t*>(bytes), sizeof(bytes));
            record.extract(in);
            ConfigJson               entry;
            std::vector<std::string> notHeld;
            // Called directly rather than through encode(), because a failure is normal here: a
            // random count beyond its array is skipped, not reported.
            if (Utility::encodeConfigEntry(record, definitionOf<T>(), entry, &notHeld) != Outcome::Ok)
                continue;
            const ConfigJson text = ConfigJson::parse(entry.dump(4));
            T                back{};
            if (!Utility::decodeConfigEntry(text, back))
                continue; // refused at export too (exportField)
            ConfigJson again;
            ASSERT_EQ(Utility::encodeConfigEntry(back, definitionOf<T>(), again), Outcome::Ok);
            ASSERT_EQ(again, entry) << "seed " << seed << " record " << n;
            // A NaN in a random record may carry other bits than the one its name reads back as,
            // so payloads are compared only for entries without the name. Entries with it have
            // already been compared with their second encoding.
            if (entry.dump().find("\"NaN\"") == std::string::npos)
            {
                ASSERT_EQ(tltest::payloadOf(back), tltest::payloadOf(withoutFileDifferences(record)))
                    << "seed " << seed << " record " << n << " " << entry.dump();
            }
            // Every byte comes back unless the encoder named what it lost.
            ASSERT_EQ(tltest::payloadOf(back) == tltest::payloadOf(record), notHeld.empty())
                << "seed " << seed << " record " << n << " " << entry.dump() << " "
                << ::testing::PrintToString(notHeld);
            ++exported;
        }
        // Since records may be skipped above, a command whose 400 records were all skipped would
        // otherwise pass without having tested anything.
        if (exported == 0)
            neverExported.push_back(std::to_string(Row::DESCRIPTOR.as_u16()));
    }
}

template<class... Rows>
void randomRoundTripAll(Device::ConfigTypeList<Rows...>, uint32_t seed, std::vector<std::string>& neverExported)
{
    (randomRoundTrip<Rows>(seed, neverExported), ...);
}

TEST(ConfigCodec, RandomFullRangeRecordsRoundTrip)
{
    for (uint32_t seed = 1; seed <= 5; ++seed)
    {
        // A new list for each seed: a command has to export something under each of the five
        // seeds, not just under one of them.
        std::vector<std::string> neverExported;
        randomRoundTripAll(Widget::ConfigFileTable{}, seed, neverExported);
        EXPECT_TRUE(neverExported.empty()) << "seed " << seed << ": " << ::testing::PrintToString(neverExported);
    }
}

TEST(ConfigCodec, MetadataAndDefinitionsMustCountTheParameters)
{
    tnv::UartBaudrate uart{};
    uart.baud = 921600;
    const ConfigJson entry = encode(uart);
    tnv::UartBaudrate back{};
    EXPECT_TRUE(Utility::decodeConfigEntry(entry, back));
    EXPECT_EQ(back.baud, 921600u);
    // Metadata counting three parameters does not fit the record.
    const auto& three = norv::metadata::MetadataFor<tnv::GpioState>::value;
    // The case rests on the metadata having three parameters against the record's one. If that
    // changed, the refusal below would no longer show what it is meant to.
    ASSERT_EQ(three.parameters.size(), 3u);
    // Set back to zero after the successful read, so that a baud of 0 at the end proves the
    // refused read wrote nothing.
    back = {};
    EXPECT_FALSE(Utility::decodeConfigEntry(entry, back, three));
    EXPECT_EQ(back.baud, 0u);

    // Definitions of another length: nothing is written.
    Utility::NorvDefinitions::StructInfo five = definitionOf<norv::commands_filter::SensorToVehicleRotationEuler>();
    // Makes the list one parameter longer than the record by repeating the last. The definition is
    // a copy, so the shared one stays as loaded for the other tests.
    five.parameters.push_back(five.parameters.back());
    ConfigJson out;
    EXPECT_EQ(Utility::encodeConfigEntry(norv::commands_filter::SensorToVehicleRotationEuler{}, five, out),
              Outcome::Failed);
    // A new ConfigJson is null, so this shows that the encoder checks the lengths before it adds
    // the first member.
    EXPECT_TRUE(out.is_null());
    // The signal configuration needs at least the four it writes.
    Utility::NorvDefinitions::StructInfo signal = definitionOf<norv::commands_gnss::SignalConfiguration>();
    // The definition starts with five parameters. After one is removed, the four written ones are
    // still covered and the result is Ok; after the second, three are left and encoding fails.
    signal.parameters.pop_back();
    EXPECT_EQ(Utility::encodeConfigEntry(norv::commands_gnss::SignalConfiguration{}, signal, out), Outcome::Ok);
    EXPECT_EQ(out.size(), 4u);
    signal.parameters.pop_back();
    EXPECT_EQ(Utility::encodeConfigEntry(norv::commands_gnss::SignalConfiguration{}, signal, out), Outcome::Failed);

    // An entry object that is already something else.
    ConfigJson text = "text";
    // An entry that is neither empty nor an object gives its own outcome, separate from the Failed
    // of a record that does not fit its definition.
    EXPECT_EQ(Utility::encodeConfigEntry(uart, definitionOf<tnv::UartBaudrate>(), text), Outcome::JsonError);
}

TEST(ConfigCodec, ReadingKeepsWhatAFileNeverHolds)
{
    norv::commands_gnss::SignalConfiguration signal{};
    signal.gps_enable = 3;
    const ConfigJson entry = encode(signal);
    EXPECT_EQ(entry.size(), 4u);
    norv::commands_gnss::SignalConfiguration back{};
    // The target starts with a reserved byte and a function selector that the entry does not
    // mention. Decoding has to leave both as they are, so a caller sets the selector itself.
    back.reserved[1] = 0xAB;
    back.function    = norv::FunctionSelector::READ;
    ASSERT_TRUE(Utility::decodeConfigEntry(entry, back));
    EXPECT_EQ(back.gps_enable, 3);
    EXPECT_EQ(back.reserved[1], 0xAB);
    EXPECT_EQ(back.function, norv::FunctionSelector::READ);

    // A refused entry leaves the record untouched.
    ConfigJson bad = entry;
    // The fault is in the last of the four members, after the first has already proved readable. A
    // decoder that wrote straight into the record would have changed gps_enable from 9 to 3 by
    // then, so the values must reach the record only once the whole entry is accepted.
    bad["3"]["Value"] = 256;
    back.gps_enable   = 9;
    EXPECT_EQ(Utility::readConfigEntry(bad, back), Widget::ImportExportResult::STATUS_USER_READ_FAILED);
    EXPECT_EQ(back.gps_enable, 9);
    EXPECT_EQ(Utility::readConfigEntry(entry, back), Widget::ImportExportResult::STATUS_USER_READ_SUCCESS);
}

// A record from its WRITE payload as it travels (selector 01 first).
template<class T>
T fromPayload(const std::string& hex)
{
    // Two hex digits make one byte, and a single digit left at the end is ignored. Text that does
    // not start with a hex digit makes stoul throw.
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
    T                   record{};
    velmora::Serializer in(bytes.data(), bytes.size());
    record.extract(in);
    EXPECT_TRUE(in.isComplete()) << hex;
    return record;
}

// What the entry names as not held, and whether a fresh read gives back
// every byte.
template<class T>
std::pair<std::vector<std::string>, bool> throughAFile(const std::string& hex)
{
    // Encodes directly to obtain the list of lost fields. The read goes into a new record, so
    // bytes that the file lacks come back as zero and make the payloads differ.
    const T                  record = fromPayload<T>(hex);
    ConfigJson               entry;
    std::vector<std::string> notHeld;
    EXPECT_EQ(Utility::encodeConfigEntry(record, definitionOf<T>(), entry, &notHeld), Outcome::Ok) << hex;
    T back{};
    EXPECT_TRUE(Utility::decodeConfigEntry(ConfigJson::parse(entry.dump(4)), back)) << entry.dump();
    return {notHeld, tltest::payloadOf(back) == tltest::payloadOf(record)};
}

TEST(ConfigCodec, WhatAFileCannotHoldIsNamed)
{
    namespace filter = norv::commands_filter;
    namespace gnss   = norv::commands_gnss;
    using Run        = std::pair<std::vector<std::string>, bool> (*)(const std::string&);
    struct Case
    {
        const char*              what;
        // A plain function pointer lets cases for different record types share one table, as the
        // type is fixed when throughAFile is instantiated.
        Run                      run;
        std::string              payload;
        std::vector<std::string> notHeld;
    };
    const std::string reserved = "reserved (bytes a file never holds)";
    const std::string noiseNaN = "noise (a NaN's payload)";
    const std::string latNaN   = "latitude (a NaN's payload)";
    // Payloads are the selector 01 followed by the parameters, highest byte first. In 0101a100c3
    // the dongle's enable is 1, so a1 is held, but c3 lies beyond it and is lost. Among the
    // floats, 7fc00000 is the NaN that reading gives back; 7fb695f3 and ffc00000 are NaNs too but
    // return as 7fc00000, so they are named. A parameter is named once even if two of its elements
    // lose bits.
    const Case        cases[]  = {
        {"signal, reserved zero", &throughAFile<gnss::SignalConfiguration>, "010101010100000000", {}},
        {"signal, reserved set", &throughAFile<gnss::SignalConfiguration>, "010101010101020304", {reserved}},
        {"signal, last reserved byte", &throughAFile<gnss::SignalConfiguration>, "010000000000000080", {reserved}},
        {"dongle, enable 1, unused bytes zero", &throughAFile<gnss::RtkDongleConfiguration>, "0101a10000", {}},
        {"dongle, enable 1, an unused byte set", &throughAFile<gnss::RtkDongleConfiguration>, "0101a100c3", {reserved}},
        {"dongle, enable 0, bytes set", &throughAFile<gnss::RtkDongleConfiguration>, "0100a1b2c3", {reserved}},
        {"dongle, enable 3 keeps all", &throughAFile<gnss::RtkDongleConfiguration>, "0103a1b2c3", {}},
        {"dongle, enable 255 keeps all", &throughAFile<gnss::RtkDongleConfiguration>, "01ffa1b2c3", {}},
        {"float, the quiet NaN", &throughAFile<filter::MagNoise>, "017fc000003f8000003dcccccd", {}},
        {"float, NaN with a payload", &throughAFile<filter::MagNoise>, "017fb695f33f8000003dcccccd", {noiseNaN}},
        {"float, NaN with its sign", &throughAFile<filter::MagNoise>, "01ffc000003f8000003dcccccd", {noiseNaN}},
        {"float, quiet NaN with a payload", &throughAFile<filter::MagNoise>, "013f8000007fc000017f800000", {noiseNaN}},
        {"float, infinities and -0", &throughAFile<filter::MagNoise>, "017f800000ff80000080000000", {}},
        {"float, two NaNs named once", &throughAFile<filter::MagNoise>, "017fb695f3ffffffff3dcccccd", {noiseNaN}},
        {"double, the quiet NaN", &throughAFile<filter::ReferencePosition>,
         "01017ff8000000000000" "4024000000000000" "0000000000000000", {}},
        {"double, NaN with a payload", &throughAFile<filter::ReferencePosition>,
         "01017ff0000000000001" "4024000000000000" "0000000000000000", {latNaN}},
    };
    for (const Case& c : cases)
    {
        const auto [notHeld, same] = c.run(c.payload);
        EXPECT_EQ(notHeld, c.notHeld) << c.what;
        // Named exactly when a byte is lost.
        EXPECT_EQ(same, c.notHeld.empty()) << c.what;
    }
}

TEST(ConfigCodec, FrameConfigRotationFollowsItsFormat)
{
    using Frame = norv::commands_aiding::FrameConfig;
    Frame frame{};
    // The format, member "1", decides how the rotation in member "4" is read: four values for a
    // quaternion, three for Euler angles.
    frame.format = Frame::Format::QUATERNION;
    ConfigJson entry = encode(frame);
    EXPECT_EQ(entry["4"]["Values"].size(), 4u);
    Frame back{};
    EXPECT_TRUE(Utility::decodeConfigEntry(entry, back));
    // Only the format changes and the four values stay, so the refusal is due to a format the
    // codec does not know.
    entry["1"]["Value"] = 3;
    EXPECT_FALSE(Utility::decodeConfigEntry(entry, back));
    entry["1"]["Value"] = 1; // Euler takes three of the four values
    EXPECT_TRUE(Utility::decodeConfigEntry(entry, back));
    EXPECT_EQ(back.format, Frame::Format::EULER);
}

TEST(PacketText, GivesItsBytes)
{
    // Builds hex text for a given number of bytes: the opening 7565 makes two, and a1 is added
    // until there are two digits per byte. hex(261) is 522 characters long.
    auto hex = [](size_t bytes) {
        std::string text = "7565";
        while (text.size() < 2 * bytes)
            text += "a1";
        return text;
    };
    struct Case
    {
        std::string          text;
        std::vector<uint8_t> bytes; // empty: nothing written
    };
    // "ue" plus 259 characters makes exactly the 261 bytes that the buffer holds; one more
    // character has to be refused.
    const std::string raw261 = "ue" + std::string(259, 'x');
    // Both text forms start with the same two bytes: 0x75 0x65 is "ue" in ASCII. Text opening with
    // the digits 7565 is read as hex, and text opening with the letters is copied as it is. In
    // 7565AB0 the odd last digit is dropped, which leaves three bytes. Another start, or too great
    // a length, leaves the packet alone without an error.
    const Case        CASES[] = {
        {"7565AB01", {0x75, 0x65, 0xAB, 0x01}},
        {"7565ab01", {0x75, 0x65, 0xAB, 0x01}},
        {"7565AB0", {0x75, 0x65, 0xAB}},
        {std::string("ue\x01\x02", 4), {'u', 'e', 0x01, 0x02}},
        {"7566AB01", {}},
        {"ab", {}},
        {"", {}},
        {hex(262), {}},
        {raw261 + "x", {}},
    };
    // An untouched packet to compare with: a refused text must leave all 261 bytes as a new buffer
    // has them.
    const norv::SizedPacketBuf<261> fresh;
    for (const Case& c : CASES)
    {
        norv::SizedPacketBuf<261> packet;
        Utility::norvPacketFromString(packet, c.text);
        if (c.bytes.empty())
            EXPECT_EQ(std::memcmp(packet.bufferData(), fresh.bufferData(), 261), 0) << c.text;
        else
            EXPECT_EQ(std::vector<uint8_t>(packet.bufferData(), packet.bufferData() + c.bytes.size()), c.bytes)
                << c.text;
    }
    // Exactly full in both forms, checked at the last index, 260. The second text goes into the
    // same packet, so the byte has to change from 0xA1 to 'x'.
    norv::SizedPacketBuf<261> full;
    Utility::norvPacketFromString(full, hex(261));
    EXPECT_EQ(full.bufferData()[260], 0xA1);
    Utility::norvPacketFromString(full, raw261);
    EXPECT_EQ(full.bufferData()[260], 'x');
    norv::SizedPacketBuf<261> bad;
    // Characters that are not hex digits throw, unlike the other refused texts, which are silently
    // ignored. A caller that passes text from a file has to expect this exception, and the buffer
    // is still unchanged after it.
    EXPECT_THROW(Utility::norvPacketFromString(bad, "zz65AB"), std::invalid_argument);
    EXPECT_EQ(std::memcmp(bad.bufferData(), fresh.bufferData(), 261), 0);
}

TEST(ImportExportResult, ClassTests)
{
    using R = Widget::ImportExportResult;
    struct Case
    {
        std::vector<int> codes;
        // The three answers are independent and not one overall verdict, so a mixed result can set
        // more than one of them.
        bool             success, warning, error;
    };
    // An empty result sets none of them, and neither do 0 with -4 or -6 alone: the absence of an
    // error does not count as success. The pair -13 and -19 sets both success and error, so each
    // question looks through all appended codes and not just the first or last.
    const Case CASES[] = {
        {{}, false, false, false},        {{-11}, true, false, false},   {{-10}, true, false, false},
        {{-13}, true, false, false},      {{-6}, false, false, false},   {{0, -4}, false, false, false},
        {{-14}, false, true, false},      {{-16}, false, true, false},   {{-18}, false, true, false},
        {{-19}, false, false, true},      {{-1000}, false, false, true}, {{-13, -19}, true, false, true},
    };
    for (const Case& c : CASES)
    {
        norv::CompositeResult result;
        for (int code : c.codes)
            result.append(norv::CmdResult(code));
        EXPECT_EQ(R::anySuccess(result), c.success);
        EXPECT_EQ(R::anyWarnings(result), c.warning);
        EXPECT_EQ(R::anyErrors(result), c.error);
    }
}

} // namespace
