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

// The folder's test files compile as one unit: this file's names stay its own.
namespace round_trip_test {

namespace {

using namespace norv;
using tltest::fromHex;
using tltest::toHex;

// Goes up once per checkRoundTrip call, before anything in it can fail, so it tells how many cases
// were started and not how many passed.
int                        g_cases = 0;
// Filled by checkRoundTrip and read by the size test further down. A label used twice would keep
// only the later size, so labels have to be unique. Only cases whose first encode succeeded get an
// entry.
std::map<std::string, size_t> g_sizes; // case label -> encoded bytes

// Checks one case in both directions. The filled record must encode to the expected hex, and a
// fresh record read from that same hex must encode to it again. Re-encoding stands in for
// comparing members one by one, so T needs no equality operator, just a default state, insert and
// extract. The function has to return void because ASSERT_TRUE leaves it with a plain return.
template<class T, class Fill>
void checkRoundTrip(const char* label, const char* hex, Fill fill)
{
    // Every case fails on the same few source lines, so the label in the trace is what tells which
    // record, selector or alternative was being checked.
    SCOPED_TRACE(label);
    // Counted ahead of the assertions, so a failing case still counts towards the minimum that the
    // first test demands.
    ++g_cases;
    // The empty braces value-initialise the record, so plain members that fill does not set start
    // from a defined state and not from leftover stack content, which would make the encoded bytes
    // vary between runs.
    T record{};
    // Sets the members through the reference that the case's lambda receives. It has to come
    // before insert, which encodes whatever the record holds at that moment.
    fill(record);

    // Shared by both encodes below. It has to hold the largest record of the case table. A record
    // that outgrows it is meant to show up in the isOk check and not as a wrong byte.
    uint8_t             buffer[600];
    velmora::Serializer out(buffer, sizeof(buffer));
    record.insert(out);
    // Fatal for this case only: the return leaves checkRoundTrip, and the next case still runs.
    // Going on would record a size and compare bytes from an encode that did not finish.
    ASSERT_TRUE(out.isOk());
    // Stored before the bytes are compared, so a case with a wrong byte still has its length
    // checked by the size test. The two tests then report wrong content and wrong length
    // separately.
    g_sizes[label] = out.usedLength();
    // Only the used part of the buffer is turned into text, since the rest is uninitialised. A
    // record without payload gives a length of zero and is expected to match an empty string.
    EXPECT_EQ(toHex(buffer, out.usedLength()), hex);

    // Decoding starts from the expected text and not from the buffer just written. If insert and
    // extract shared the same mistake, reading back our own output would hide it.
    const std::vector<uint8_t> wire = fromHex(hex);
    // A second, untouched record. Reusing the filled one would let a member that extract skips
    // keep its right value and pass unnoticed.
    T                          decoded{};
    // The serializer gets exactly the expected bytes and no spare room, which is what lets the
    // completeness check below detect an extract that stops early.
    velmora::Serializer        in(wire.data(), wire.size());
    decoded.extract(in);
    // Catches a record that reads fewer or more bytes than its encoding has, for example a list
    // whose count is read but whose last entry is not. It is not fatal, so the re-encode below
    // still runs and gives a second hint about the member at fault.
    EXPECT_TRUE(in.isComplete()) << "extract read " << in.usedLength() << " of " << wire.size() << " bytes";

    // A new serializer begins again at the start of the buffer and overwrites the bytes of the
    // first encode. Those were already compared, so nothing is lost.
    velmora::Serializer again(buffer, sizeof(buffer));
    decoded.insert(again);
    // A member that extract left at its initial value, or put in the wrong place, shows up here as
    // different bytes. Since insert was checked against the same hex above, a mismatch that
    // appears only here points to extract.
    EXPECT_EQ(toHex(buffer, again.usedLength()), hex) << "extract did not restore every member";
}

// Turns one table entry into a checkRoundTrip call. The fill code is the variadic part because the
// preprocessor splits arguments at commas even inside braces, so a body such as { r.a = 1, r.b =
// 2; } would otherwise count as two arguments. The entry brings its own braces, which become the
// lambda's body, and it reaches the record under the name r. The semicolon is part of the macro.
#define ROUND_TRIP_CASE(T, LABEL, HEX, ...) checkRoundTrip<T>(LABEL, HEX, [](T& r) __VA_ARGS__);

// The included table is pasted in as the statements of this function, so ROUND_TRIP_CASE must be
// defined above it. Each run adds to g_cases and rewrites the sizes under the same labels, so a
// second run leaves g_sizes as it was.
void runAllCases()
{
#include "generated/round_trip_cases.inc"
}

TEST(DefinitionRoundTrip, EveryRecordEncodesAndDecodesItsMembersInPlace)
{
    // The checks report their own failures from inside this call. It also leaves g_sizes filled
    // for the size test, if that one runs later in the same process.
    runAllCases();
    // Guards against an empty or cut-off table, which would otherwise pass without checking
    // anything. It is a lower bound, so adding records needs no change here, while removing many
    // would.
    EXPECT_GT(g_cases, 500);
}

// Payload sizes as the devices' field layouts give them (counted by hand), with
// n = 2 entries in every list. WRITE (or the action), READ, then the reply.
struct Sizes
{
    // Either a bare record name, to which the size test adds the suffixes itself, or a complete
    // case label with a space in it, such as "commands_tnv::DeviceSettings SAVE", which is looked
    // up exactly as written.
    const char* record;
    // Payload bytes of the WRITE case, or of the only form when the record has no selector. Data
    // records keep their size here as well. "0" and "-" differ: "0" demands a case that encodes to
    // nothing, while "-" skips the lookup.
    const char* write;
    // Bytes of the READ case. For a row with a complete label it is used only when the write
    // column is "-".
    const char* read;
    // Bytes of the separate ::Response record. A bare row covers the command and its reply
    // together, while replies that vary by type or format have labelled rows of their own.
    const char* reply;
};

// The sizes are stated independently of the generated code, so a field missing from both the
// records and their expected bytes still shows up as a wrong length. ImuMessageFormat, for
// instance, has "2+3n", "1" and "1+3n", which with two entries means 8 bytes to write, 1 to read
// and 7 in the reply. A new command needs a row here, or the last check of the size test fails.
// The order of the rows has no effect.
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

    // data records: every Bytes column of the data sets
    {"data_sensor::RawAccel", "12", "-", "-"},
    {"data_sensor::RawGyro", "12", "-", "-"},
    {"data_sensor::RawMag", "12", "-", "-"},
    {"data_sensor::ScaledAccel", "12", "-", "-"},
    {"data_sensor::ScaledGyro", "12", "-", "-"},
    {"data_sensor::ScaledMag", "12", "-", "-"},
    {"data_sensor::DeltaTheta", "12", "-", "-"},
    {"data_sensor::DeltaVelocity", "12", "-", "-"},
    {"data_sensor::CompOrientationMatrix", "36", "-", "-"},
    {"data_sensor::CompQuaternion", "16", "-", "-"},
    {"data_sensor::CompOrientationUpdateMatrix", "36", "-", "-"},
    {"data_sensor::CompEulerAngles", "12", "-", "-"},
    {"data_sensor::OrientationRawTemp", "8", "-", "-"},
    {"data_sensor::InternalTimestamp", "4", "-", "-"},
    {"data_sensor::PpsTimestamp", "8", "-", "-"},
    {"data_sensor::NorthVector", "12", "-", "-"},
    {"data_sensor::UpVector", "12", "-", "-"},
    {"data_sensor::GpsTimestamp", "12", "-", "-"},
    {"data_sensor::TemperatureAbs", "12", "-", "-"},
    {"data_sensor::RawPressure", "4", "-", "-"},
    {"data_sensor::ScaledPressure", "4", "-", "-"},
    {"data_sensor::OverrangeStatus", "2", "-", "-"},
    {"data_sensor::OdometerData", "10", "-", "-"},
    {"data_shared::EventSource", "1", "-", "-"},
    {"data_shared::Ticks", "4", "-", "-"},
    {"data_shared::DeltaTicks", "4", "-", "-"},
    {"data_shared::GpsTimestamp", "12", "-", "-"},
    {"data_shared::DeltaTime", "8", "-", "-"},
    {"data_shared::ReferenceTimestamp", "8", "-", "-"},
    {"data_shared::ReferenceTimeDelta", "8", "-", "-"},
    {"data_shared::ExternalTimestamp", "10", "-", "-"},
    {"data_shared::ExternalTimeDelta", "10", "-", "-"},
    {"data_filter::PositionLlh", "26", "-", "-"},
    {"data_filter::VelocityNed", "14", "-", "-"},
    {"data_filter::AttitudeQuaternion", "18", "-", "-"},
    {"data_filter::AttitudeDcm", "38", "-", "-"},
    {"data_filter::EulerAngles", "14", "-", "-"},
    {"data_filter::GyroBias", "14", "-", "-"},
    {"data_filter::AccelBias", "14", "-", "-"},
    {"data_filter::PositionLlhUncertainty", "14", "-", "-"},
    {"data_filter::VelocityNedUncertainty", "14", "-", "-"},
    {"data_filter::EulerAnglesUncertainty", "14", "-", "-"},
    {"data_filter::GyroBiasUncertainty", "14", "-", "-"},
    {"data_filter::AccelBiasUncertainty", "14", "-", "-"},
    {"data_filter::LinearAccel", "14", "-", "-"},
    {"data_filter::CompAngularRate", "14", "-", "-"},
    {"data_filter::Wgs84GravityMag", "6", "-", "-"},
    {"data_filter::Status", "6", "-", "-"},
    {"data_filter::Timestamp", "12", "-", "-"},
    {"data_filter::QuaternionAttitudeUncertainty", "18", "-", "-"},
    {"data_filter::GravityVector", "14", "-", "-"},
    {"data_filter::HeadingUpdateState", "12", "-", "-"},
    {"data_filter::MagneticModel", "22", "-", "-"},
    {"data_filter::GyroScaleFactor", "14", "-", "-"},
    {"data_filter::AccelScaleFactor", "14", "-", "-"},
    {"data_filter::GyroScaleFactorUncertainty", "14", "-", "-"},
    {"data_filter::AccelScaleFactorUncertainty", "14", "-", "-"},
    {"data_filter::MagBias", "14", "-", "-"},
    {"data_filter::MagBiasUncertainty", "14", "-", "-"},
    {"data_filter::CompAccel", "14", "-", "-"},
    {"data_filter::StandardAtmosphere", "22", "-", "-"},
    {"data_filter::PressureAltitude", "6", "-", "-"},
    {"data_filter::DensityAltitude", "6", "-", "-"},
    {"data_filter::MagnetometerOffset", "14", "-", "-"},
    {"data_filter::MagnetometerMatrix", "38", "-", "-"},
    {"data_filter::MagnetometerOffsetUncertainty", "14", "-", "-"},
    {"data_filter::MagnetometerMatrixUncertainty", "38", "-", "-"},
    {"data_filter::MagnetometerCovarianceMatrix", "38", "-", "-"},
    {"data_filter::MagnetometerResidualVector", "14", "-", "-"},
    {"data_filter::AntennaOffsetCorrection", "14", "-", "-"},
    {"data_filter::AntennaOffsetCorrectionUncertainty", "14", "-", "-"},
    {"data_filter::ClockCorrection", "11", "-", "-"},
    {"data_filter::ClockCorrectionUncertainty", "11", "-", "-"},
    {"data_filter::MultiAntennaOffsetCorrection", "15", "-", "-"},
    {"data_filter::MultiAntennaOffsetCorrectionUncertainty", "15", "-", "-"},
    {"data_filter::EcefPosUncertainty", "14", "-", "-"},
    {"data_filter::EcefVelUncertainty", "14", "-", "-"},
    {"data_filter::EcefPos", "26", "-", "-"},
    {"data_filter::EcefVel", "14", "-", "-"},
    {"data_filter::RelPosNed", "26", "-", "-"},
    {"data_filter::GnssPosAidStatus", "15", "-", "-"},
    {"data_filter::GnssAttAidStatus", "14", "-", "-"},
    {"data_filter::HeadAidStatus", "13", "-", "-"},
    {"data_filter::AidingMeasurementSummary", "7", "-", "-"},
    {"data_filter::OdometerScaleFactorError", "6", "-", "-"},
    {"data_filter::OdometerScaleFactorErrorUncertainty", "6", "-", "-"},
    {"data_filter::GnssDualAntennaStatus", "17", "-", "-"},
    {"data_filter::AidingFrameConfigError", "29", "-", "-"},
    {"data_filter::AidingFrameConfigErrorUncertainty", "25", "-", "-"},
    {"data_gnss::PosLlh", "42", "-", "-"},
    {"data_gnss::PosEcef", "30", "-", "-"},
    {"data_gnss::VelNed", "34", "-", "-"},
    {"data_gnss::VelEcef", "18", "-", "-"},
    {"data_gnss::Dop", "30", "-", "-"},
    {"data_gnss::UtcTime", "13", "-", "-"},
    {"data_gnss::GpsTime", "12", "-", "-"},
    {"data_gnss::ClockInfo", "26", "-", "-"},
    {"data_gnss::FixInfo", "6", "-", "-"},
    {"data_gnss::SvInfo", "12", "-", "-"},
    {"data_gnss::HwStatus", "5", "-", "-"},
    {"data_gnss::DgpsInfo", "15", "-", "-"},
    {"data_gnss::DgpsChannel", "15", "-", "-"},
    {"data_gnss::ClockInfo2", "34", "-", "-"},
    {"data_gnss::GpsLeapSeconds", "3", "-", "-"},
    {"data_gnss::SbasInfo", "16", "-", "-"},
    {"data_gnss::SbasCorrection", "25", "-", "-"},
    {"data_gnss::RfErrorDetection", "9", "-", "-"},
    {"data_gnss::SatelliteStatus", "25", "-", "-"},
    {"data_gnss::Raw", "61", "-", "-"},
    {"data_gnss::BaseStationInfo", "44", "-", "-"},
    {"data_gnss::RtkCorrectionsStatus", "50", "-", "-"},
    {"data_gnss::GpsEphemeris", "218", "-", "-"},
    {"data_gnss::GloEphemeris", "102", "-", "-"},
    {"data_gnss::GalileoEphemeris", "218", "-", "-"},
    {"data_gnss::BeidouEphemeris", "218", "-", "-"},
    {"data_gnss::GpsIonoCorr", "76", "-", "-"},
    {"data_gnss::GalileoIonoCorr", "37", "-", "-"},
    {"data_gnss::BeidouIonoCorr", "148", "-", "-"},
    {"data_system::BuiltInTest", "16", "-", "-"},
    {"data_system::TimeSyncStatus", "2", "-", "-"},
    {"data_system::GpioState", "1", "-", "-"},
    {"data_system::GpioAnalogValue", "5", "-", "-"},
    {"data_diagnostics::BufferStats", "20", "-", "-"},
    {"data_diagnostics::TimingStats", "28", "-", "-"},
    {"data_diagnostics::ParserStats", "14", "-", "-"},

    // internal base and TNV commands
    {"commands_base::BinaryConfigHeader", "90+n", "-", "-"},
    {"commands_base::GetFirmwareInfo", "5", "-", "1+n"},
    {"commands_base::HilTestMode", "9", "-", "-"},
    {"commands_base::EnterBootloader", "4", "-", "-"},
    {"commands_base::EnterProductionTest", "4", "-", "-"},
    {"commands_tnv::PpsPeriod", "18", "1", "17"},
    {"commands_tnv::DeviceStatus", "3", "-", "3+n"},

    // bootloader set
    {"commands_bootloader::Unlock", "5", "-", "-"},
    {"commands_bootloader::Info", "0", "-", "8+32n"},
    {"commands_bootloader::Reset", "0", "-", "-"},
    {"commands_bootloader::Run", "4", "-", "-"},
    {"commands_bootloader::Baudrate", "4", "-", "-"},
    {"commands_bootloader::Status", "0", "-", "21"},
    {"commands_bootloader::Download", "12", "-", "-"},
    {"commands_bootloader::Filedata", "5+n", "-", "-"},

    // calibration set
    {"commands_calibration::Enable", "10", "-", "-"},
    {"commands_calibration::ReadEeprom", "4", "-", "6"},
    {"commands_calibration::WriteEeprom", "6", "-", "-"},
    {"commands_calibration::ReadFirmwareVersion", "0", "-", "4"},
    {"commands_calibration::ReadDeviceIdString", "1", "-", "17"},
    {"commands_calibration::WriteDeviceIdString", "17", "-", "-"},
    {"commands_calibration::SurveyedGyroMatrix", "37", "1", "36"},
    {"commands_calibration::SurveyedGyroOffset", "13", "1", "12"},
    {"commands_calibration::SurveyedAccelMatrix", "37", "1", "36"},
    {"commands_calibration::SurveyedAccelOffset", "13", "1", "12"},
    {"commands_calibration::MagCalOffset", "10", "1", "9"},
    {"commands_calibration::FactoryBits", "5", "1", "4"},
    {"commands_calibration::MessageFormat", "2+3n", "1", "1+3n"},
    {"commands_calibration::GyroTestOffset", "14", "-", "-"},
    {"commands_calibration::Tables SAVE", "1", "-", "-"},
    {"commands_calibration::Tables LOAD", "1", "-", "-"},
    {"commands_calibration::Tables DEFAULT", "2", "-", "-"},
    {"commands_calibration::AccelCoefficients", "12", "4", "11"},
    {"commands_calibration::GyroCoefficients", "12", "4", "11"},
    {"commands_calibration::MagCoefficients", "12", "4", "11"},
    {"commands_calibration::SensorTest", "6", "3", "5"},

    // production-test set (payload bytes of its function table)
    {"commands_production_test::Exit", "0", "-", "-"},
    {"commands_production_test::SetGpioMode", "3", "-", "-"},
    {"commands_production_test::ReadGpio", "2", "-", "3"},
    {"commands_production_test::InitializeAdc", "0", "-", "-"},
    {"commands_production_test::InitializeAdcChannel", "1", "-", "-"},
    {"commands_production_test::ReadAdcChannel", "1", "-", "4"},
    {"commands_production_test::InitializeDac", "1", "-", "-"},
    {"commands_production_test::SetDacCount", "3", "-", "-"},
    {"commands_production_test::ReadDacCount", "1", "-", "2"},
    {"commands_production_test::DacOutputValue", "4", "2", "2"},
    {"commands_production_test::EnableMainlineCode", "2", "1", "1"},
    {"commands_production_test::InitializeI2c", "1", "-", "-"},
    {"commands_production_test::ReadI2c", "3", "-", "2+n"},
    {"commands_production_test::WriteI2c", "3+n", "-", "-"},
    {"commands_production_test::ReadRegisterI2c", "4", "-", "2+n"},
    {"commands_production_test::WriteRegisterI2c", "3+n", "-", "-"},
    {"commands_production_test::InitializeSpi", "6", "-", "-"},
    {"commands_production_test::InitializeSpiSlave", "4", "-", "-"},
    {"commands_production_test::SpiTransfer", "2+n", "-", "2+n"},
    {"commands_production_test::InitializeSerial", "5", "-", "-"},
    {"commands_production_test::ReadSerial", "2", "-", "1+n"},
    {"commands_production_test::WriteSerial", "1+n", "-", "-"},
    {"commands_production_test::FlushSerial", "1", "-", "-"},
    {"commands_production_test::InitializeUsb", "0", "-", "-"},
    {"commands_production_test::ReadUsb", "1", "-", "n"},
    {"commands_production_test::WriteUsb", "n", "-", "-"},
    {"commands_production_test::InitializeEeprom", "0", "-", "-"},
    {"commands_production_test::ReadEeprom", "2", "-", "4"},
    {"commands_production_test::WriteEeprom", "4", "-", "-"},
    {"commands_production_test::ReadFirmwareVersion", "0", "-", "4"},
    {"commands_production_test::ReadDeviceIdString", "1", "-", "17"},
    {"commands_production_test::WriteDeviceIdString", "17", "-", "-"},
    {"commands_production_test::GetRawSensorData", "0", "-", "-"},
    {"commands_production_test::GetScaledSensorData", "0", "-", "-"},
    {"commands_production_test::GetUniqueId", "0", "-", "1+n"},
    {"commands_production_test::SelfTest", "0", "-", "-"},
    {"commands_production_test::InitializeAuxAdc", "1", "-", "-"},
    {"commands_production_test::ReadAuxAdcChannel", "2", "-", "5"},
    {"commands_production_test::StreamAuxAdc", "3", "-", "3+2n"},
    {"commands_production_test::ReadAuxAdcBlockSamples", "4+n", "-", "3+2n"},
    {"commands_production_test::ReadAdcChannel32bit", "2", "-", "7"},
    {"commands_production_test::SetAuxGpioDirection", "3", "-", "-"},
    {"commands_production_test::ReadAuxGpio", "2", "-", "3"},
};

// "a+bn", "bn", "a+b+n" with n = 2.
size_t evaluate(const std::string& formula)
{
    // Walks the formula from left to right, with pos at the start of the next term. "4+4+n" gives
    // 4, then 4, then 2, which makes 10. A formula of "-" must be filtered out by the caller,
    // because std::stoul throws when it finds no digits.
    size_t total = 0, pos = 0;
    while(pos < formula.size())
    {
        // For the last term there is no further plus sign and end is npos, a case that both the
        // substr call and the step at the bottom of the loop have to handle.
        size_t end  = formula.find('+', pos);
        // The second argument of substr is a length and not an end position, hence the
        // subtraction. In "2+3n" the first term starts at 0 with length 1, and the second runs
        // from 2 to the end of the string.
        std::string term = formula.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        // A trailing n marks a count per list entry. The digits before it are the factor, and a
        // lone n means a factor of 1, so "34n" gives 68 and "n" gives 2. The multiplier 2 has to
        // agree with the list length used in the case table, otherwise every row with an n fails.
        // The empty check protects back(), which must not be called on an empty string.
        if(!term.empty() && term.back() == 'n')
            total += (term.size() > 1 ? std::stoul(term.substr(0, term.size() - 1)) : 1) * 2;
        else
            total += std::stoul(term);
        // After the last term pos is set to the string's size, which ends the loop. Adding 1 to
        // npos would wrap round to 0 and parse the formula again without end.
        pos = end == std::string::npos ? formula.size() : end + 1;
    }
    return total;
}

TEST(DefinitionRoundTrip, PayloadSizesMatchTheStatedByteCounts)
{
    // The tests may be filtered or shuffled, so this one cannot rely on the other having run. When
    // the sizes are already there, the cases are not repeated and their failures are not reported
    // twice.
    if(g_sizes.empty())
        runAllCases();
    // Compares one column with one recorded case. The ASSERT inside returns from the lambda alone,
    // so a missing case is reported and the remaining columns and rows are still checked.
    auto expectSize = [](const std::string& label, const char* formula) {
        // Has to come before evaluate, which cannot parse a dash. Skipping also means that a "-"
        // does not prove there is no such case.
        if(std::string(formula) == "-")
            return;
        // Uses find because operator[] would add an entry of size 0 for an unknown label. That
        // would turn a missing case into a wrong size, or into a match where the table says "0".
        auto it = g_sizes.find(label);
        // Fatal because the next line dereferences the iterator. A misspelt record name in the
        // table ends up here too, as does a case whose encode failed and so left no size.
        ASSERT_NE(it, g_sizes.end()) << "no case " << label;
        EXPECT_EQ(it->second, evaluate(formula)) << label;
    };
    // Collects the record names that have a row, for the reverse check at the end: the loop finds
    // rows without a case, while the record list finds commands without a row.
    std::set<std::string> covered;
    for(const Sizes& s : SIZES)
    {
        const std::string name = s.record;
        // A space can only come from a selector or alternative suffix, since a qualified C++ name
        // like the ones used here has none.
        const bool        labelled = name.find(' ') != std::string::npos;
        // True when a case was recorded under the bare name, meaning that the record is encoded
        // without a WRITE or READ variant. "commands_base::Ping" is looked up as it stands,
        // whereas a record with selectors is found under its name plus " WRITE".
        const bool        action   = g_sizes.count(name) != 0;
        if(labelled)
        {
            // Searched for anywhere in the name and not just at its end, because the alternative
            // follows it, as in "commands_aiding::FrameConfig::Response format=1".
            const bool reply = name.find("::Response") != std::string::npos;
            // A labelled row stands for a single case, so just one column is compared.
            // "commands_aiding::FrameConfig READ format=1" has "-" for write and therefore falls
            // through to its read size of 3. The conversion to std::string makes this a comparison
            // of text and not of pointers.
            expectSize(name, reply ? s.reply : (std::string(s.write) != "-" ? s.write : s.read));
        }
        else
        {
            // If neither form was recorded, action is false and the failure names the WRITE label,
            // even for a record that should have had a bare case.
            expectSize(action ? name : name + " WRITE", s.write);
            expectSize(name + " READ", s.read);
            // The reply is a record of its own with its own case, so its size is found under the
            // name of the command plus this suffix.
            expectSize(name + "::Response", s.reply);
        }
        // Cuts off the selector and alternative, so "commands_tnv::DeviceSettings SAVE" covers
        // "commands_tnv::DeviceSettings". Without a space, find gives npos and substr keeps the
        // whole name. Labelled reply rows add a name ending in ::Response, which has no effect
        // because the check below leaves such records out. One labelled row is enough to cover a
        // command, so that check does not show whether each of its alternatives has a row.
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

} // namespace round_trip_test
