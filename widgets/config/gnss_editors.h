// Editors of the GNSS page: SBAS satellites, signal bands per constellation
// and SPARTN corrections. The list, flag and key rules are plain functions
// so they are checked without drawing.
#pragma once

#include "protocol/commands_gnss.h"
#include "protocol/commands_tnv.h"
#include "protocol/device_capabilities.h"
#include "widgets/config/norv_config_widget.h"
#include "widgets/toolkit/number_input.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Widget {

//============================================================================
// Rules
//============================================================================

namespace gnss_rules {

constexpr size_t   MAX_SBAS_PRNS  = 39; // room in included_prns
constexpr uint16_t FIRST_SBAS_PRN = 120;
constexpr uint16_t LAST_SBAS_PRN  = 158;

// The first `num_included_prns` entries, at most the array's room.
std::vector<uint16_t> includedPrns(const norv::commands_tnv::GnssSbasSettings& settings);
// Stores the list (sorted, without repeats, at most 39) and its count.
void setIncludedPrns(norv::commands_tnv::GnssSbasSettings& settings, std::vector<uint16_t> prns);
// The known PRNs not in the list, ascending; none once the list is full.
std::vector<uint16_t> prnsOffered(const std::vector<uint16_t>& list);
// The list with `prn` added (sorted, unchanged when present or full).
std::vector<uint16_t> addPrn(std::vector<uint16_t> list, uint16_t prn);
std::vector<uint16_t> removePrn(std::vector<uint16_t> list, uint16_t prn);

// Validation flags of a band choice (see SignalConfiguration).
enum SignalFlag : uint8_t
{
    GPS_WITHOUT_L1         = 0x01,
    GLONASS_BANDS          = 0x02,
    GALILEO_BANDS          = 0x04,
    BEIDOU_WITHOUT_B1      = 0x08,
    NO_CONSTELLATION       = 0x10,
    NO_SBAS_CONSTELLATION  = 0x20,
    GPS_BEIDOU_L1_ONLY     = 0x40,
};
using BandCapabilities = std::vector<std::pair<uint8_t, uint8_t>>;
uint8_t signalFlags(uint32_t model, const BandCapabilities& capabilities, uint8_t gps, uint8_t glonass,
                    uint8_t galileo, uint8_t beidou);

constexpr size_t SPARTN_KEY_BYTES = 16;
constexpr size_t SPARTN_KEY_FIELD = 32;
constexpr double MAX_GPS_WEEK     = 4095;
constexpr double MAX_GPS_TOW      = 604800;

// Bytes before the first zero byte.
size_t keyLength(const uint8_t (&field)[SPARTN_KEY_FIELD]);
// Upper-case hexadecimal of the bytes before the first zero byte.
std::string keyText(const uint8_t (&field)[SPARTN_KEY_FIELD]);
// Pairs of digits into bytes (an odd last digit dropped, a non-digit pair
// 0), the rest of the field zero.
void parseKey(const char* text, uint8_t (&field)[SPARTN_KEY_FIELD]);
// Blank, or exactly 16 key bytes.
bool keyAcceptable(const uint8_t (&field)[SPARTN_KEY_FIELD]);
// Both keys acceptable, weeks within 0..4095 and times of week 0..604800.
bool spartnValid(const norv::commands_gnss::SpartnConfiguration& config);
// A typed number kept inside the field's type (a negative week is 0, never
// 65535); whether it lies inside the input's limits decides validity.
template<class T>
T clampInto(double entered)
{
    const double high = double(std::numeric_limits<T>::max());
    if (!(entered >= 0)) // NaN too
        return 0;
    return entered > high ? std::numeric_limits<T>::max() : static_cast<T>(entered);
}

} // namespace gnss_rules

//============================================================================
// Editors
//============================================================================

class GnssSbasSettings : public NorvConfigWidget<norv::commands_tnv::GnssSbasSettings>
{
public:
    enum Satellite_Category : int { ALL_KNOWN = 0, WAAS, EGNOS, MSAS, GAGAN, SDCM };

    GnssSbasSettings();

    const norv::metadata::ParameterInfo* enableSbas;
    const norv::metadata::ParameterInfo* sbasOptions;
    const norv::metadata::ParameterInfo* includedPrnsParameter;
    const norv::metadata::BitfieldInfo*  optionBits;
    uint16_t                             hoveredPrn = 0;
    std::map<Satellite_Category, std::pair<const char*, std::vector<uint16_t>>> prnCategories;

    void updateIncludedPrns(const std::vector<uint16_t>& prns);

protected:
    void drawControls(Device::NorvDevice& device) override;

private:
    void drawPrnSelector();
    void drawIncludedPrns();
    std::string m_optionsHeading;
    std::string m_prnsHeading;
};

class SignalConfiguration : public NorvConfigWidget<norv::commands_gnss::SignalConfiguration>
{
public:
    SignalConfiguration();

    const norv::metadata::EnumInfo* constellations;

    uint8_t* getEnableBitsForConstellation(uint8_t constellation) const;
    bool     is_valid(uint32_t model, const gnss_rules::BandCapabilities& capabilities, uint8_t& flags) const;

protected:
    void drawControls(Device::NorvDevice& device) override;

private:
    bool drawRow(const std::pair<uint8_t, uint8_t>& pair, uint8_t* enable, bool rowValid, uint8_t highFlags,
                 uint8_t rowBit) const;
    std::vector<const char*> m_columns; // this frame's band columns
};

class SpartnConfiguration : public NorvConfigWidget<norv::commands_gnss::SpartnConfiguration>
{
public:
    SpartnConfiguration();

    const norv::metadata::ParameterInfo* enable;
    const norv::metadata::ParameterInfo* type;
    bool                                 currentKeyValid = true;
    bool                                 nextKeyValid    = true;
    NumberInputState                     currentWeek;
    NumberInputState                     currentTow;
    NumberInputState                     nextWeek;
    NumberInputState                     nextTow;

protected:
    void drawControls(Device::NorvDevice& device) override;

private:
    bool entryValid() const;
    bool keyInput(const char* label, uint8_t (&field)[gnss_rules::SPARTN_KEY_FIELD], bool& valid);
    void keyRow(const char* name, const char* keyLabel, uint16_t& week, uint32_t& tow,
                uint8_t (&key)[gnss_rules::SPARTN_KEY_FIELD], bool& keyValid, NumberInputState& weekInput,
                NumberInputState& towInput);
    std::string m_typeLabel;
};

} // namespace Widget
