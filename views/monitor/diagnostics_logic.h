// What the Diagnostics and GPIO/Events sections show, without drawing: the
// device's buffer and timing statistics as they stream in (set 0xE0), the
// timing tree, and the texts and colours of their rows; the texts of the
// built-in-test results, the trigger states and the pin functions.
#pragma once

#include "protocol/capabilities.h"
#include "protocol/data_diagnostics.h"
#include "protocol/norv_packet.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace View::Tab::Monitor::Diagnostics {

using norv::device::DiagnosticTimerId;

//============================================================================
// buffer statistics
//============================================================================

struct BufferCounters
{
    uint32_t total = 0;
    uint32_t current = 0;
    uint32_t highest = 0;
    uint32_t overruns = 0;
};

struct BufferStats
{
    BufferCounters latest;
    BufferCounters previous;
    BufferCounters marked;
    uint32_t       capacity = 0;
    uint16_t       bufferId = 0;
};

using BufferStatsList = std::vector<BufferStats>;

// "0x11 Tx" / "0x21 Rx" for a port's buffer, "0x0200" for any other.
std::string bufferPortText(uint16_t bufferId);
// Whole percent of the high-water mark; 0 for a capacity of 0. In 64 bits:
// highest x 100 no longer fits 32 bits from about 43 MB on.
uint32_t bufferFillPercent(uint32_t highest, uint32_t capacity);
// "%u (%u%%)" of the high-water mark and its percent.
std::string bufferHighestText(uint32_t highest, uint32_t capacity);
// "   %u (%+d)": an older counter and the change to the latest.
std::string counterDeltaText(uint32_t older, uint32_t latest);

//============================================================================
// timing tree
//============================================================================

class TimingStats
{
public:
    using Record = norv::data_diagnostics::TimingStats;

    struct Values
    {
        uint8_t  overruns = 0;
        uint32_t count = 0;
        float    min = NAN;
        float    max = NAN;
        float    avg = NAN;
        float    stdDev = NAN; // sqrt of |variance|, with the variance's sign

        static Values from(const Record& record);
    };

    static constexpr DiagnosticTimerId CYCLE_BIT = 0x8000;

    // The root: id 0, no limit, no figures.
    TimingStats() = default;
    explicit TimingStats(const Record& record);
    ~TimingStats();
    TimingStats(const TimingStats&) = delete;
    TimingStats& operator=(const TimingStats&) = delete;

    // Files a record into the tree (called on the root); the node it
    // updated or created.
    TimingStats* updateOrCreate(const Record& record);
    // Pre-order over children (cycle records are not searched).
    TimingStats*       find(DiagnosticTimerId key);
    const TimingStats* find(DiagnosticTimerId key) const;
    TimingStats*       findImmediateChild(DiagnosticTimerId key);
    const TimingStats* findImmediateChild(DiagnosticTimerId key) const;
    TimingStats*       appendChild(std::unique_ptr<TimingStats> node);
    // Moves the root's waiting children that belong to `node` under it.
    void resolveOrphansFor(TimingStats* node);
    // current -> marked here and in every process below.
    void markRecursive();

    bool hasChildren() const { return firstChild != nullptr; }
    // Whether `node` is this node or below it.
    bool contains(const TimingStats* node) const;
    size_t childCount() const;

    DiagnosticTimerId id = 0;
    DiagnosticTimerId parentId = 0;
    float             limit = NAN;
    Values            current;
    Values            previous;
    Values            marked;
    std::unique_ptr<TimingStats> next;
    std::unique_ptr<TimingStats> cycle;
    std::unique_ptr<TimingStats> firstChild;

private:
    void update(const Record& record);
};

enum class CellColor : uint8_t { None, Red, DarkYellow, DarkGrey };

// The seven figure cells of a timing row: Count, Overruns, Average,
// Std Dev, Minimum, Maximum, Limit.
struct TimingRowCells
{
    static constexpr size_t COUNT = 7;
    std::array<std::string, COUNT> text;
    std::array<CellColor, COUNT>   color{};
    bool                           grey = false; // never ran: the whole row dark grey
};

TimingRowCells timingDataRow(const TimingStats::Values& values, bool isCycle, float limit);
// The comparison row ("Previous", "Marked"): older figures and the change.
std::array<std::string, TimingRowCells::COUNT> timingDeltaRow(const TimingStats::Values& current,
                                                              const TimingStats::Values& older);
// "0x%02X %s" of the timer byte and its name ("Unknown" without capabilities).
std::string timingNodeLabel(const norv::Capabilities::Diagnostics* capabilities, DiagnosticTimerId id);

//============================================================================
// advanced status
//============================================================================

struct AdvancedStatus
{
    BufferStatsList buffers;
    TimingStats     timingRoot;
    bool            buffersMarked = false;
    bool            timingMarked = false;
    bool            showPreviousBuffers = false;
    bool            showPreviousTiming = false;

    // One packet of set 0xE0 (the time stamp is not used). Fields that do
    // not decode to exactly their length are skipped.
    void processDiagnosticPacket(const norv::PacketView& packet, uint64_t timestamp);
    void markBuffers();
    void markTiming();
};

//============================================================================
// built-in tests
//============================================================================

// "Last updated: ..." for an age in seconds.
std::string ageText(double ageSeconds);
std::string commandedResultText(uint32_t result);
std::string continuousResultText(const std::array<uint8_t, 16>& result);
// "%d (%d.%d)": bit, byte, bit in byte.
std::string continuousBitLabel(unsigned bit);
inline bool bitSet(const std::array<uint8_t, 16>& result, unsigned bit)
{
    return bit < 128 && ((result[bit / 8] >> (bit % 8)) & 1u);
}
bool isReservedName(const char* name);

} // namespace View::Tab::Monitor::Diagnostics

namespace View::Tab::Events {

//============================================================================
// triggers and pins
//============================================================================

const char* triggerTypeText(uint8_t type);
// "Enabled" / "Disabled", then ", Testing" and ", Active ".
std::string triggerStatusText(uint8_t status);
// Testing counts as on.
inline bool triggerOn(uint8_t status) { return (status & 0x06) != 0; }
inline bool triggerTesting(uint8_t status) { return (status & 0x04) != 0; }
inline const char* enableButtonLabel(uint8_t status) { return triggerOn(status) ? "Disable" : "Enable"; }
inline const char* testButtonLabel(uint8_t status) { return triggerTesting(status) ? "Stop Test" : "Test"; }
// EventControl modes the two buttons send.
inline uint8_t enableButtonMode(uint8_t status) { return triggerOn(status) ? 0 : 1; }
inline uint8_t testButtonMode(uint8_t status) { return triggerTesting(status) ? 0 : 2; }

struct PinFunction
{
    const char*         text = "Unknown";
    std::optional<bool> output; // direction; none when the pin has none
    bool                buttons = false;
};

// From the cached GPIO configuration's feature and behaviour.
PinFunction pinFunction(uint8_t feature, uint8_t behavior);

} // namespace View::Tab::Events
