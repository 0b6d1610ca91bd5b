/*
 * Turns device diagnostic packets into buffer counters and a tree of timers, and formats these,
 * the built-in test results, triggers and pin functions as text and cell colours.
 * processDiagnosticPacket decodes each known field: buffer records are matched by id in a flat
 * list, timing records go to updateOrCreate on the root, which places them in the tree. An update
 * first moves the last values to previous, while the mark functions take a snapshot on request, so
 * that delta texts have something to compare with. Nothing here takes a lock, so a caller sharing
 * the status between threads must hold one.
 */
#include "views/monitor/diagnostics_logic.h"

#include "protocol/norv_field.h"
#include "protocol/serialization.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <utility>

namespace View::Tab::Monitor::Diagnostics {

namespace {

// The arguments pass through C varargs, so their types must match fmt exactly and a std::string
// cannot be given. Text beyond 127 characters is cut off.
template<class... Args>
std::string format(const char* fmt, Args... args)
{
    char buffer[128];
    std::snprintf(buffer, sizeof(buffer), fmt, args...);
    return buffer;
}

// Decodes a record from exactly the whole payload; false for any other length.
template<class T>
bool decodeExact(const norv::FieldView& field, T& record)
{
    // The record may already be partly filled when the length turns out wrong, so callers must
    // drop it on false.
    velmora::Serializer serializer(field.payload(), field.payloadLength());
    record.extract(serializer);
    return serializer.isComplete();
}

} // namespace

//============================================================================
// buffer statistics
//============================================================================

std::string bufferPortText(uint16_t bufferId)
{
    // Ids below 0x200 carry the direction in bit 8: 0x0102 gives "0x02 Tx" and 0x0002 gives "0x02
    // Rx". Any higher bit switches to the plain form, so 0x0200 gives "0x0200".
    if ((bufferId & 0xFE00) == 0)
        return format("0x%02X %s", unsigned(bufferId & 0x7F), (bufferId & 0x100) ? "Tx" : "Rx");
    return format("0x%04X", unsigned(bufferId));
}

uint32_t bufferFillPercent(uint32_t highest, uint32_t capacity)
{
    // A capacity of zero would otherwise divide by zero below.
    if (capacity == 0)
        return 0;
    // The product needs 64 bits, since highest * 100 overflows 32 bits from about 43 million. The
    // result may exceed 100: 300 of 200 gives 150. Only a value too large for the return type is
    // clamped.
    const uint64_t percent = uint64_t(highest) * 100u / capacity;
    return percent > UINT32_MAX ? UINT32_MAX : uint32_t(percent);
}

std::string bufferHighestText(uint32_t highest, uint32_t capacity)
{
    return format("%u (%u%%)", highest, bufferFillPercent(highest, capacity));
}

std::string counterDeltaText(uint32_t older, uint32_t latest)
{
    // The unsigned subtraction wraps, so a counter that rolled over still shows its true step:
    // from 4294967295 to 1 gives +2. A counter that went back from 5 to 0 shows -5.
    return format("   %u (%+d)", older, int32_t(latest - older));
}

//============================================================================
// timing tree
//============================================================================

TimingStats::Values TimingStats::Values::from(const Record& record)
{
    Values v;
    v.overruns = record.overruns;
    v.count = record.total_count;
    v.min = record.min_time;
    v.max = record.max_time;
    v.avg = record.avg_time;
    // The root is taken of the magnitude and gets the sign of the variance back, so a negative
    // variance of -4 shows as -2 instead of becoming NaN.
    v.stdDev = std::copysign(std::sqrt(std::fabs(record.variance)), record.variance);
    return v;
}

// The system sits in the high byte and the timer in the low byte. The id keeps the top bit of
// info, which sets a cycle record apart, while parentId drops it: info 0x81, timer 0x05 and parent
// 0x02 give id 0x8105 and parentId 0x0102.
TimingStats::TimingStats(const Record& record)
    : id(DiagnosticTimerId(uint16_t(record.info.value) << 8 | record.timer_id)),
      parentId(DiagnosticTimerId(uint16_t(record.info.value & 0x7F) << 8 | record.parent_id)),
      limit(record.limit),
      current(Values::from(record))
{
}

TimingStats::~TimingStats()
{
    firstChild.reset();
    cycle.reset();
    // Siblings one after the other, not one inside the other's destructor.
    std::unique_ptr<TimingStats> sibling = std::move(next);
    // The assignment empties the node's next before it deletes the node, so each destructor finds
    // no sibling left. Recursion then grows with the depth of the tree, not with the length of a
    // sibling list.
    while (sibling)
        sibling = std::move(sibling->next);
}

void TimingStats::update(const Record& record)
{
    // The old values must be saved before current is overwritten, or every delta to previous would
    // be zero.
    previous = current;
    current = Values::from(record);
    limit = record.limit;
}

// Meant to be called on the root, because a record whose parent is not known yet is placed
// directly under this node. The returned pointer is not owning; the tree keeps the node.
TimingStats* TimingStats::updateOrCreate(const Record& record)
{
    const DiagnosticTimerId system = DiagnosticTimerId(uint16_t(record.info.value & 0x7F) << 8);
    const DiagnosticTimerId key = system | record.timer_id;
    if (record.info.value & Record::Info::IS_CYCLE)
    {
        // The key lacks the cycle bit, so this finds the process itself; its cycle record hangs on
        // the cycle member and not among the children.
        if (TimingStats* process = find(key))
        {
            if (process->cycle)
            {
                process->cycle->update(record);
                return process->cycle.get();
            }
            process->cycle = std::make_unique<TimingStats>(record);
            return process->cycle.get();
        }
        // Waits at the top level for its process; later records of it update
        // the waiting node rather than adding one row per record.
        if (TimingStats* waiting = findImmediateChild(DiagnosticTimerId(key | CYCLE_BIT)))
        {
            waiting->update(record);
            return waiting;
        }
        return appendChild(std::make_unique<TimingStats>(record));
    }

    TimingStats* parent = find(DiagnosticTimerId(system | record.parent_id));
    if (!parent)
        parent = this;
    if (TimingStats* node = parent->findImmediateChild(key))
    {
        node->update(record);
        return node;
    }
    TimingStats* node = parent->appendChild(std::make_unique<TimingStats>(record));
    // This has to follow appendChild: the ancestor check looks for the new node inside the
    // candidates, which works only once it is linked into the tree.
    resolveOrphansFor(node);
    return node;
}

const TimingStats* TimingStats::find(DiagnosticTimerId key) const
{
    // Depth first, starting with this node. Nodes held in a cycle member are not searched;
    // updateOrCreate reaches them through their process.
    if (id == key)
        return this;
    for (const TimingStats* child = firstChild.get(); child; child = child->next.get())
        if (const TimingStats* found = child->find(key))
            return found;
    return nullptr;
}

TimingStats* TimingStats::find(DiagnosticTimerId key)
{
    // Casting const away is valid because this overload is called on a non-const tree.
    return const_cast<TimingStats*>(std::as_const(*this).find(key));
}

const TimingStats* TimingStats::findImmediateChild(DiagnosticTimerId key) const
{
    for (const TimingStats* child = firstChild.get(); child; child = child->next.get())
        if (child->id == key)
            return child;
    return nullptr;
}

TimingStats* TimingStats::findImmediateChild(DiagnosticTimerId key)
{
    return const_cast<TimingStats*>(std::as_const(*this).findImmediateChild(key));
}

TimingStats* TimingStats::appendChild(std::unique_ptr<TimingStats> node)
{
    // Walking the links rather than the nodes makes an empty list and the tail the same case, and
    // keeps children in order of arrival.
    std::unique_ptr<TimingStats>* link = &firstChild;
    while (*link)
        link = &(*link)->next;
    *link = std::move(node);
    return link->get();
}

bool TimingStats::contains(const TimingStats* node) const
{
    if (this == node)
        return true;
    for (const TimingStats* child = firstChild.get(); child; child = child->next.get())
        if (child->contains(node))
            return true;
    return false;
}

size_t TimingStats::childCount() const
{
    size_t n = 0;
    for (const TimingStats* child = firstChild.get(); child; child = child->next.get())
        ++n;
    return n;
}

// Collects top-level nodes that arrived before the new node and belong to it. Only pointers change
// hands, so addresses of nodes stay valid.
void TimingStats::resolveOrphansFor(TimingStats* node)
{
    std::unique_ptr<TimingStats> movedHead;
    TimingStats* movedTail = nullptr;
    std::unique_ptr<TimingStats>* link = &firstChild;
    while (*link)
    {
        TimingStats* child = link->get();
        if (child != node)
        {
            // An ancestor of the new node (device data such as 5 under 6
            // and 6 under 5) would become its own descendant: it stays.
            if (child->parentId == node->id && !child->contains(node))
            {
                std::unique_ptr<TimingStats> taken = std::move(*link);
                *link = std::move(taken->next);
                if (movedTail)
                {
                    movedTail->next = std::move(taken);
                    movedTail = movedTail->next.get();
                }
                else
                {
                    movedHead = std::move(taken);
                    movedTail = movedHead.get();
                }
                // The link already holds the following sibling after the removal; advancing it
                // here would skip that one.
                continue;
            }
            if ((child->id & CYCLE_BIT) && DiagnosticTimerId(child->id & ~CYCLE_BIT) == node->id)
            {
                std::unique_ptr<TimingStats> taken = std::move(*link);
                *link = std::move(taken->next);
                // The node's next was emptied above, so it can take over whatever the cycle member
                // held without losing it.
                taken->next = std::move(node->cycle);
                node->cycle = std::move(taken);
                continue;
            }
        }
        link = &(*link)->next;
    }
    if (movedHead)
    {
        // The moved nodes keep their relative order and go in front of any children the node
        // already has.
        movedTail->next = std::move(node->firstChild);
        node->firstChild = std::move(movedHead);
    }
}

void TimingStats::markRecursive()
{
    marked = current;
    for (TimingStats* child = firstChild.get(); child; child = child->next.get())
        child->markRecursive();
}

namespace {

std::string msText(float seconds) { return format("%.3f %s", double(seconds) * 1000.0, "ms"); }

std::string limitText(float limit) { return std::isfinite(limit) ? msText(limit) : std::string("--"); }

} // namespace

// A timer that never ran has no meaningful times, so its row is grey with dashes and only the
// limit is kept. Otherwise dark yellow warns from 80 % of the limit, or 99 % for a cycle, and red
// starts at the limit: with 10 ms, a maximum of 9 ms is dark yellow for a process, uncoloured for
// a cycle, and 12 ms is red for both.
TimingRowCells timingDataRow(const TimingStats::Values& values, bool isCycle, float limit)
{
    TimingRowCells cells;
    if (values.count == 0)
    {
        cells.grey = true;
        cells.text = {"0", "--", "--", "--", "--", "--", limitText(limit)};
        return cells;
    }
    // A NaN limit colours nothing: every comparison with it is false.
    const float threshold = (isCycle ? 0.99f : 0.8f) * limit;
    auto level = [&](float value) {
        // Written as a negation so that a NaN value or threshold also ends here uncoloured.
        if (!(value >= threshold))
            return CellColor::None;
        return value >= limit ? CellColor::Red : CellColor::DarkYellow;
    };
    cells.text[0] = format("%u", values.count);
    cells.text[1] = format("%u", unsigned(values.overruns));
    cells.color[1] = values.overruns ? CellColor::Red : CellColor::None;
    cells.text[2] = msText(values.avg);
    cells.text[3] = msText(values.stdDev);
    // Average and deviation are judged by their sum and share one colour: 7 ms with 2 ms counts as
    // 9 ms.
    cells.color[2] = cells.color[3] = level(values.avg + values.stdDev);
    cells.text[4] = msText(values.min);
    cells.text[5] = msText(values.max);
    cells.color[5] = level(values.max);
    cells.text[6] = limitText(limit);
    return cells;
}

// Each cell shows the older value and the change since then, in the column order of timingDataRow;
// 2 ms growing to 2.5 ms reads "2.000 (+0.500) ms". The deviation and limit columns stay empty.
std::array<std::string, TimingRowCells::COUNT> timingDeltaRow(const TimingStats::Values& current,
                                                              const TimingStats::Values& older)
{
    auto time = [](float old, float now) {
        return format("%.3f (%+.3f) %s", double(old) * 1000.0, double(now - old) * 1000.0, "ms");
    };
    return {format("%u (%+d)", older.count, int32_t(current.count - older.count)),
            format("%u (%+d)", unsigned(older.overruns), int(current.overruns) - int(older.overruns)),
            time(older.avg, current.avg),
            std::string(),
            time(older.min, current.min),
            time(older.max, current.max),
            std::string()};
}

// The number shown is the low byte of the id only. Without capabilities, or when they return no
// name, the label falls back to "Unknown".
std::string timingNodeLabel(const norv::Capabilities::Diagnostics* capabilities, DiagnosticTimerId id)
{
    const char* name = capabilities ? capabilities->diagnosticTimerName(id) : "Unknown";
    return format("0x%02X %s", unsigned(id & 0xFF), name ? name : "Unknown");
}

//============================================================================
// advanced status
//============================================================================

void AdvancedStatus::processDiagnosticPacket(const norv::PacketView& packet, uint64_t)
{
    for (const norv::FieldView& field : packet)
    {
        if (field.fieldDescriptor() == norv::data_diagnostics::BufferStats::FIELD_DESCRIPTOR)
        {
            norv::data_diagnostics::BufferStats record;
            // A record of unexpected length is skipped alone; the remaining fields of the packet
            // are still processed.
            if (!decodeExact(field, record))
                continue;
            const BufferCounters latest{record.count, record.current, record.highest, record.overruns};
            BufferStats* entry = nullptr;
            for (BufferStats& b : buffers)
                if (b.bufferId == record.buffer_id)
                {
                    entry = &b;
                    break;
                }
            if (entry)
            {
                entry->previous = entry->latest;
                entry->latest = latest;
                entry->capacity = record.capacity;
            }
            else
            {
                // The first record of a buffer leaves previous and marked at their initial values;
                // rows keep the order in which buffers first appeared.
                BufferStats added;
                added.latest = latest;
                added.capacity = record.capacity;
                added.bufferId = record.buffer_id;
                buffers.push_back(added);
            }
        }
        else if (field.fieldDescriptor() == norv::data_diagnostics::TimingStats::FIELD_DESCRIPTOR)
        {
            norv::data_diagnostics::TimingStats record;
            if (decodeExact(field, record))
                timingRoot.updateOrCreate(record);
        }
    }
}

void AdvancedStatus::markBuffers()
{
    // Buffers first reported after this call are not covered by the snapshot, although the flag
    // applies to the whole list.
    for (BufferStats& b : buffers)
        b.marked = b.latest;
    buffersMarked = true;
}

void AdvancedStatus::markTiming()
{
    timingRoot.marked = timingRoot.current;
    for (TimingStats* child = timingRoot.firstChild.get(); child; child = child->next.get())
        child->markRecursive();
    timingMarked = true;
}

//============================================================================
// built-in tests
//============================================================================

std::string ageText(double age)
{
    // Ages are in seconds and round down: 59.9 gives 59 s, 3599 gives 59 min and 90000 gives 25
    // hr. The age must be finite, since NaN fails every comparison and cannot be converted to int.
    if (age < 1)
        return "Last updated: < 1 s ago";
    if (age < 60)
        return format("Last updated: %d s ago", int(std::floor(age)));
    if (age < 3600)
        return format("Last updated: %d min ago", int(std::floor(age / 60)));
    return format("Last updated: %d hr ago", int(std::floor(age / 3600)));
}

std::string commandedResultText(uint32_t result) { return format("Result: %08X", result); }

std::string continuousResultText(const std::array<uint8_t, 16>& r)
{
    return format("Result: %02X%02X%02X%02X %02X%02X%02X%02X %02X%02X%02X%02X %02X%02X%02X%02X", r[0], r[1], r[2],
                  r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12], r[13], r[14], r[15]);
}

// The bit number is followed by its byte and the bit within that byte: 19 becomes "19 (2.3)".
std::string continuousBitLabel(unsigned bit) { return format("%d (%d.%d)", int(bit), int(bit / 8), int(bit % 8)); }

// The match is exact and case-sensitive; a null name does not count as reserved.
bool isReservedName(const char* name) { return name && std::strcmp(name, "Reserved") == 0; }

} // namespace View::Tab::Monitor::Diagnostics

namespace View::Tab::Events {

const char* triggerTypeText(uint8_t type)
{
    switch (type)
    {
    case 0: return "None";
    case 1: return "GPIO";
    case 2: return "Threshold";
    case 3: return "Combo";
    default: return "Unknown";
    }
}

// The bits are independent, so testing is reported for a disabled trigger too: 0x06 gives
// "Enabled, Testing" and 0x04 gives "Disabled, Testing".
std::string triggerStatusText(uint8_t status)
{
    std::string text = (status & 0x02) ? "Enabled" : "Disabled";
    if (status & 0x04)
        text += ", Testing";
    if (status & 0x01)
        text += ", Active ";
    return text;
}

// The behavior matters only for features 1 and 2, where one value is singled out and all others
// take the second choice: feature 1 is an input for behavior 1 and otherwise an output, feature 2
// an output for behavior 2 and otherwise an input.
PinFunction pinFunction(uint8_t feature, uint8_t behavior)
{
    switch (feature)
    {
    case 0: return {"Unused", std::nullopt, false};
    case 1: return behavior == 1 ? PinFunction{"GPIO Input", false, false} : PinFunction{"GPIO Output", true, true};
    case 2: return behavior == 2 ? PinFunction{"PPS Output", std::nullopt, false} : PinFunction{"PPS Input", false, false};
    case 3: return {"Encoder", std::nullopt, false};
    case 4: return {"Timestamp", std::nullopt, false};
    default: return {"Unknown", std::nullopt, false};
    }
}

} // namespace View::Tab::Events
