// The NMEA Message Format page: the sentences the device emits (talker,
// source data set, rate), "Clear", and "Poll" to have them sent once.
//
// The row rules are plain functions checked without a display.
#pragma once

#include "protocol/commands_tnv.h"
#include "widgets/toolkit/split_view.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Device {
class NorvDevice;
}

namespace Widget {

struct NmeaSentenceMetaEntry
{
    const char* name;
    uint8_t     messageId;
    bool        sensorSource;
    bool        filterSource;
    bool        gnssSources;
    bool        talkerIgnored;
};

extern const NmeaSentenceMetaEntry NMEA_SENTENCES[9];
extern const char* const           NMEA_TALKER_NAMES[5];

namespace NmeaRules {

using Message = norv::commands_tnv::NmeaMessage;

constexpr uint8_t MAX_SENTENCES = 40;

// The row of a message id; null for an unknown one.
const NmeaSentenceMetaEntry* findSentence(uint8_t messageId);
const char* talkerName(uint8_t talker);
const char* sourceCellText(uint8_t set);
// The talker ids offered for a sentence (null: unknown sentence).
std::vector<uint8_t> talkerChoices(const NmeaSentenceMetaEntry* meta);
// The sources offered, in list order: the sentence allows them (an unknown
// sentence allows all) and the device has the set.
std::vector<uint8_t> sourceChoices(const NmeaSentenceMetaEntry* meta, const std::function<bool(uint8_t)>& hasSet);
const char* sourceListItem(uint8_t set);
// A decimation that does not suit the source becomes one that does.
void fitDecimationToSource(Message& entry);
// Sets id, talker and a default source for the chosen sentence.
void chooseSentence(Message& entry, const NmeaSentenceMetaEntry& meta);

struct RateChoice
{
    std::string label;
    uint16_t    decimation;
};
std::vector<RateChoice> rateChoices(uint16_t baseRate);
std::string             ratePreview(uint16_t baseRate, uint16_t decimation);

// Removes entry `index`; later ones move up.
void removeEntry(norv::commands_tnv::NmeaMessageFormat& format, uint8_t index);

} // namespace NmeaRules

class NmeaMessageFormatConfig : public SplitViewContent
{
public:
    NmeaMessageFormatConfig();
    bool isSupported(Device::NorvDevice& device) const override;
    bool drawMenuPanel(Device::NorvDevice& device) override;
    bool drawDetailPanel(Device::NorvDevice& device) override;
};

} // namespace Widget
