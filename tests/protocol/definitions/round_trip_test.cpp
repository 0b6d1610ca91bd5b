// One round trip over every generated record: each member gets a value
// derived from its wire offset, so a swapped, skipped or misaligned member
// changes the bytes. The cases (one per record, selector and union
// alternative) and their expected bytes come from the definition table.
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "protocol/generated/all_records.h"
#include "scripted_device.h"

namespace {

using namespace norv;
using tltest::fromHex;
using tltest::toHex;

int                        g_cases = 0;
std::map<std::string, size_t> g_sizes; // case label -> encoded bytes

template<class T, class Fill>
void checkRoundTrip(const char* label, const char* hex, Fill fill)
{
    SCOPED_TRACE(label);
    ++g_cases;
    T record{};
    fill(record);

    uint8_t             buffer[600];
    velmora::Serializer out(buffer, sizeof(buffer));
    record.insert(out);
    ASSERT_TRUE(out.isOk());
    g_sizes[label] = out.usedLength();
    EXPECT_EQ(toHex(buffer, out.usedLength()), hex);

    const std::vector<uint8_t> wire = fromHex(hex);
    T                          decoded{};
    velmora::Serializer        in(wire.data(), wire.size());
    decoded.extract(in);
    EXPECT_TRUE(in.isComplete()) << "extract read " << in.usedLength() << " of " << wire.size() << " bytes";

    velmora::Serializer again(buffer, sizeof(buffer));
    decoded.insert(again);
    EXPECT_EQ(toHex(buffer, again.usedLength()), hex) << "extract did not restore every member";
}

#define ROUND_TRIP_CASE(T, LABEL, HEX, ...) checkRoundTrip<T>(LABEL, HEX, [](T& r) __VA_ARGS__);

void runAllCases()
{
#include "generated/round_trip_cases.inc"
}

TEST(DefinitionRoundTrip, EveryRecordEncodesAndDecodesItsMembersInPlace)
{
    runAllCases();
    EXPECT_GT(g_cases, 500);
}

// Payload sizes as the protocol description's Bytes columns give them, with
// n = 2 entries in every list. WRITE (or the action), READ, then the reply.
struct Sizes
{
    const char* record;
    const char* write;
    const char* read;
    const char* reply;
};

const Sizes SIZES[] = {
    {"commands_base::Ping", "0", "-", "-"},
    {"commands_base::SetIdle", "0", "-", "-"},
    {"commands_base::GetDeviceInfo", "0", "-", "82"},
    {"commands_base::GetDeviceDescriptors", "0", "-", "2n"},
    {"commands_base::BuiltInTest", "0", "-", "4"},
    {"commands_base::Resume", "0", "-", "-"},
    {"commands_base::GetExtendedDescriptors", "0", "-", "2n"},
    {"commands_base::ContinuousBit", "0", "-", "16"},
    {"commands_base::CommSpeed", "6", "2", "5"},
    {"commands_base::GpsTimeUpdate", "6", "-", "-"},
    {"commands_base::SoftReset", "0", "-", "-"},

    {"commands_tnv::PollImuMessage", "2+3n", "-", "-"},
    {"commands_tnv::PollGnssMessage", "2+3n", "-", "-"},
    {"commands_tnv::PollFilterMessage", "2+3n", "-", "-"},
    {"commands_tnv::NmeaPollData", "2+5n", "-", "-"},
    {"commands_tnv::ImuGetBaseRate", "0", "-", "2"},
    {"commands_tnv::GnssGetBaseRate", "0", "-", "2"},
    {"commands_tnv::ImuMessageFormat", "2+3n", "1", "1+3n"},
    {"commands_tnv::GnssMessageFormat", "2+3n", "1", "1+3n"},
    {"commands_tnv::FilterMessageFormat", "2+3n", "1", "1+3n"},
    {"commands_tnv::FilterGetBaseRate", "0", "-", "2"},
    {"commands_tnv::NmeaMessageFormat", "2+5n", "1", "1+5n"},
    {"commands_tnv::PollData", "3+n", "-", "-"},
    {"commands_tnv::GetBaseRate", "1", "-", "3"},
    {"commands_tnv::MessageFormat", "3+3n", "2", "2+3n"},
    {"commands_tnv::FactoryStreaming", "2", "-", "-"},
    {"commands_tnv::DatastreamControl", "3", "2", "2"},
    {"commands_tnv::ConstellationSettings", "4+6n", "1", "5+6n"},
    {"commands_tnv::GnssSbasSettings", "5+2n", "1", "4+2n"},
    {"commands_tnv::GnssAssistedFix", "3", "1", "2"},
    {"commands_tnv::GnssTimeAssistance", "15", "1", "14"},
    {"commands_tnv::PpsSource", "2", "1", "1"},
    {"commands_tnv::GetEventSupport", "1", "-", "3+2n"},
    {"commands_tnv::EventControl", "3", "2", "2"},
    {"commands_tnv::GetEventTriggerStatus", "1+n", "-", "1+2n"},
    {"commands_tnv::GetEventActionStatus", "1+n", "-", "1+2n"},
    {"commands_tnv::EventTrigger WRITE type=1", "5", "-", "-"},          // 3 + p, GPIO p = 2
    {"commands_tnv::EventTrigger WRITE type=2 type=1", "23", "-", "-"},  // threshold, window: p = 20
    {"commands_tnv::EventTrigger WRITE type=2 type=2", "23", "-", "-"},  // threshold, interval: p = 20
    {"commands_tnv::EventTrigger WRITE type=3", "9", "-", "-"},          // combination p = 6
    {"commands_tnv::EventTrigger", "-", "2", "-"},
    {"commands_tnv::EventTrigger::Response type=1", "-", "-", "4"},
    {"commands_tnv::EventTrigger::Response type=2 type=1", "-", "-", "22"},
    {"commands_tnv::EventTrigger::Response type=3", "-", "-", "8"},
    {"commands_tnv::EventAction WRITE type=1", "6", "-", "-"},           // 4 + p, GPIO p = 2
    {"commands_tnv::EventAction WRITE type=2", "4+4+n", "-", "-"},       // message p = 4 + fields
    {"commands_tnv::EventAction", "-", "2", "-"},
    {"commands_tnv::EventAction::Response type=2", "-", "-", "3+4+n"},
    {"commands_tnv::DeviceSettings SAVE", "1", "-", "-"},
    {"commands_tnv::Sensor2VehicleTransformEuler", "13", "1", "12"},
    {"commands_tnv::Sensor2VehicleTransformQuaternion", "17", "1", "16"},
    {"commands_tnv::Sensor2VehicleTransformDcm", "37", "1", "36"},
    {"commands_tnv::AccelBias", "13", "1", "12"},
    {"commands_tnv::GyroBias", "13", "1", "12"},
    {"commands_tnv::CaptureGyroBias", "2", "-", "12"},
    {"commands_tnv::MagHardIronOffset", "13", "1", "12"},
    {"commands_tnv::MagSoftIronMatrix", "37", "1", "36"},
    {"commands_tnv::ConingScullingEnable", "2", "1", "1"},
    {"commands_tnv::UartBaudrate", "5", "1", "4"},
    {"commands_tnv::GpioConfig", "5", "2", "4"},
    {"commands_tnv::GpioState", "3", "2", "2"},
    {"commands_tnv::Odometer", "10", "1", "9"},
    {"commands_tnv::ImuLowpassFilter", "7", "2", "6"},
    {"commands_tnv::ComplementaryFilter", "11", "1", "10"},
    {"commands_tnv::SensorRange", "3", "2", "2"},
    {"commands_tnv::CalibratedSensorRanges", "1", "-", "2+5n"},
    {"commands_tnv::LowpassFilter", "9", "3", "8"},

    {"commands_filter::Reset", "0", "-", "-"},
    {"commands_filter::SetInitialAttitude", "12", "-", "-"},
    {"commands_filter::SetInitialHeading", "4", "-", "-"},
    {"commands_filter::Run", "0", "-", "-"},
    {"commands_filter::VehicleDynamicsMode", "2", "1", "1"},
    {"commands_filter::EstimationControl", "3", "1", "2"},
    {"commands_filter::AutoInitControl", "2", "1", "1"},
    {"commands_filter::TareOrientation", "2", "1", "1"},
    {"commands_filter::InitializationConfiguration", "41", "1", "40"},
    {"commands_filter::AdaptiveFilterOptions", "4", "1", "3"},
    {"commands_filter::GnssSource", "2", "1", "1"},
    {"commands_filter::ExternalGnssUpdate", "70", "-", "-"},
    {"commands_filter::ExternalHeadingUpdate", "9", "-", "-"},
    {"commands_filter::HeadingSource", "2", "1", "1"},
    {"commands_filter::AutoZupt", "6", "1", "5"},
    {"commands_filter::ExternalHeadingUpdateWithTime", "19", "-", "-"},
    {"commands_filter::AutoAngularZupt", "6", "1", "5"},
    {"commands_filter::CommandedZupt", "0", "-", "-"},
    {"commands_filter::CommandedAngularZupt", "0", "-", "-"},
    {"commands_filter::AltitudeAiding", "2", "1", "1"},
    {"commands_filter::PitchRollAiding", "2", "1", "1"},
    {"commands_filter::AidingMeasurementEnable", "4", "3", "3"},
    {"commands_filter::KinematicConstraint", "4", "1", "3"},
    {"commands_filter::SpeedMeasurement", "13", "-", "-"},
    {"commands_filter::VerticalGyroConstraintControl", "2", "1", "1"},
    {"commands_filter::WheeledVehicleConstraintControl", "2", "1", "1"},
    {"commands_filter::SensorToVehicleRotationEuler", "13", "1", "12"},
    {"commands_filter::SensorToVehicleOffset", "13", "1", "12"},
    {"commands_filter::AntennaOffset", "13", "1", "12"},
    {"commands_filter::ReferencePosition", "26", "1", "25"},
    {"commands_filter::SensorToVehicleRotationDcm", "37", "1", "36"},
    {"commands_filter::SensorToVehicleRotationQuaternion", "17", "1", "16"},
    {"commands_filter::MultiAntennaOffset", "14", "2", "13"},
    {"commands_filter::RelPosConfiguration", "27", "1", "26"},
    {"commands_filter::RefPointLeverArm", "14", "1", "13"},
    {"commands_filter::SpeedLeverArm", "14", "2", "13"},
    {"commands_filter::GnssAntennaCalControl", "6", "1", "5"},
    {"commands_filter::AccelNoise", "13", "1", "12"},
    {"commands_filter::GyroNoise", "13", "1", "12"},
    {"commands_filter::AccelBiasModel", "25", "1", "24"},
    {"commands_filter::GyroBiasModel", "25", "1", "24"},
    {"commands_filter::MagCaptureAutoCal", "1", "-", "-"},
    {"commands_filter::GravityNoise", "13", "1", "12"},
    {"commands_filter::PressureAltitudeNoise", "5", "1", "4"},
    {"commands_filter::HardIronOffsetNoise", "13", "1", "12"},
    {"commands_filter::SoftIronMatrixNoise", "37", "1", "36"},
    {"commands_filter::MagNoise", "13", "1", "12"},
    {"commands_filter::MagneticDeclinationSource", "6", "1", "5"},
    {"commands_filter::AccelMagnitudeErrorAdaptiveMeasurement", "26", "1", "25"},
    {"commands_filter::MagMagnitudeErrorAdaptiveMeasurement", "26", "1", "25"},
    {"commands_filter::MagDipAngleErrorAdaptiveMeasurement", "18", "1", "17"},
    {"commands_filter::InclinationSource", "6", "1", "5"},
    {"commands_filter::MagFieldMagnitudeSource", "6", "1", "5"},

    {"commands_gnss::ReceiverInfo", "0", "-", "1+34n"},
    {"commands_gnss::SignalConfiguration", "9", "1", "8"},
    {"commands_gnss::RtkDongleConfiguration", "5", "1", "4"},
    {"commands_gnss::SpartnConfiguration", "79", "1", "78"},

    {"commands_aiding::FrameConfig WRITE format=1", "28", "-", "-"},
    {"commands_aiding::FrameConfig WRITE format=2", "32", "-", "-"},
    {"commands_aiding::FrameConfig READ format=1", "-", "3", "-"},
    {"commands_aiding::FrameConfig SAVE", "2", "-", "-"},
    {"commands_aiding::FrameConfig::Response format=1", "-", "-", "27"},
    {"commands_aiding::FrameConfig::Response format=2", "-", "-", "31"},
    {"commands_aiding::EchoControl", "2", "1", "1"},
    {"commands_aiding::PosEcef", "49", "-", "-"},
    {"commands_aiding::PosLlh", "49", "-", "-"},
    {"commands_aiding::HeightAboveEllipsoid", "21", "-", "-"},
    {"commands_aiding::VelEcef", "37", "-", "-"},
    {"commands_aiding::VelNed", "37", "-", "-"},
    {"commands_aiding::VelBodyFrame", "37", "-", "-"},
    {"commands_aiding::HeadingTrue", "21", "-", "-"},
    {"commands_aiding::MagneticField", "37", "-", "-"},
    {"commands_aiding::Pressure", "21", "-", "-"},

    {"commands_system::InterfaceControl", "10", "2", "9"},
    {"commands_system::CommMode", "2", "1", "1"},
};

// "a+bn", "bn", "a+b+n" with n = 2.
size_t evaluate(const std::string& formula)
{
    size_t total = 0, pos = 0;
    while(pos < formula.size())
    {
        size_t end  = formula.find('+', pos);
        std::string term = formula.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if(!term.empty() && term.back() == 'n')
            total += (term.size() > 1 ? std::stoul(term.substr(0, term.size() - 1)) : 1) * 2;
        else
            total += std::stoul(term);
        pos = end == std::string::npos ? formula.size() : end + 1;
    }
    return total;
}

TEST(DefinitionRoundTrip, PayloadSizesMatchTheStatedByteCounts)
{
    if(g_sizes.empty())
        runAllCases();
    auto expectSize = [](const std::string& label, const char* formula) {
        if(std::string(formula) == "-")
            return;
        auto it = g_sizes.find(label);
        ASSERT_NE(it, g_sizes.end()) << "no case " << label;
        EXPECT_EQ(it->second, evaluate(formula)) << label;
    };
    std::set<std::string> covered;
    for(const Sizes& s : SIZES)
    {
        const std::string name = s.record;
        const bool        labelled = name.find(' ') != std::string::npos;
        const bool        action   = g_sizes.count(name) != 0;
        if(labelled)
        {
            const bool reply = name.find("::Response") != std::string::npos;
            expectSize(name, reply ? s.reply : (std::string(s.write) != "-" ? s.write : s.read));
        }
        else
        {
            expectSize(action ? name : name + " WRITE", s.write);
            expectSize(name + " READ", s.read);
            expectSize(name + "::Response", s.reply);
        }
        covered.insert(name.substr(0, name.find(' ')));
    }
    // every command of the table has its row
#define RECORD(T, NAME)                                                                                                \
    if(std::string(NAME).find("::Response") == std::string::npos)                                                     \
    {                                                                                                                  \
        EXPECT_TRUE(covered.count(NAME)) << "no size row for " << NAME;                                                \
    }
#include "generated/record_list.inc"
#undef RECORD
}

} // namespace
