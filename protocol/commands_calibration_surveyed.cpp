// Replies of the surveyed alignment commands: a Response reads its matrix or
// offset as one block and keeps nothing of it when the block is cut short,
// unlike the free read functions, which store element by element.
#include "protocol/commands_calibration.h"

namespace norv {
namespace commands_calibration {

namespace {

template<class T, size_t N>
void extractBlock(velmora::Serializer& serializer, Vector<T, N>& value)
{
    const uint8_t* block = serializer.getPtrAndAdvance(sizeof(T) * N);
    if(!block)
        return; // cut short: the serializer has failed, the vector keeps its value
    velmora::Serializer whole(block, sizeof(T) * N);
    value.extract(whole);
}

} // namespace

void SurveyedGyroMatrix::Response::extract(velmora::Serializer& serializer) { extractBlock(serializer, rotation_matrix); }
void SurveyedGyroOffset::Response::extract(velmora::Serializer& serializer) { extractBlock(serializer, offset); }
void SurveyedAccelMatrix::Response::extract(velmora::Serializer& serializer) { extractBlock(serializer, rotation_matrix); }
void SurveyedAccelOffset::Response::extract(velmora::Serializer& serializer) { extractBlock(serializer, offset); }

} // namespace commands_calibration
} // namespace norv
