// generated from protocol/definitions/data_diagnostics.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/data_diagnostics.h"

namespace norv {
namespace data_diagnostics {

void BufferStats::insert(velmora::Serializer& serializer) const
{
    serializer.insert(buffer_id);
    serializer.insert(overruns);
    serializer.insert(capacity);
    serializer.insert(current);
    serializer.insert(highest);
    serializer.insert(count);
}

void BufferStats::extract(velmora::Serializer& serializer)
{
    serializer.extract(buffer_id);
    serializer.extract(overruns);
    serializer.extract(capacity);
    serializer.extract(current);
    serializer.extract(highest);
    serializer.extract(count);
}

void TimingStats::insert(velmora::Serializer& serializer) const
{
    serializer.insert(timer_id);
    serializer.insert(parent_id);
    serializer.insert(info);
    serializer.insert(overruns);
    serializer.insert(total_count);
    serializer.insert(min_time);
    serializer.insert(max_time);
    serializer.insert(avg_time);
    serializer.insert(variance);
    serializer.insert(limit);
}

void TimingStats::extract(velmora::Serializer& serializer)
{
    serializer.extract(timer_id);
    serializer.extract(parent_id);
    serializer.extract(info);
    serializer.extract(overruns);
    serializer.extract(total_count);
    serializer.extract(min_time);
    serializer.extract(max_time);
    serializer.extract(avg_time);
    serializer.extract(variance);
    serializer.extract(limit);
}

void ParserStats::insert(velmora::Serializer& serializer) const
{
    serializer.insert(parser_id);
    serializer.insert(bytes_input);
    serializer.insert(valid_packets);
    serializer.insert(invalid_packets);
}

void ParserStats::extract(velmora::Serializer& serializer)
{
    serializer.extract(parser_id);
    serializer.extract(bytes_input);
    serializer.extract(valid_packets);
    serializer.extract(invalid_packets);
}

} // namespace data_diagnostics
} // namespace norv
