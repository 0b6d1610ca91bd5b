// Descriptor classes, identifiers and the descriptor-rate entry are inline in
// the header; this unit only makes sure the header stands on its own.
#include "protocol/norv_descriptors.h"

static_assert(sizeof(norv::CompositeDescriptor) == 2, "stored as set byte then field byte");
static_assert(sizeof(norv::DescriptorId) == 4, "one 32-bit word");
static_assert(norv::DescriptorId(0x01, 0x02).as_u32() == 0x01020000u, "set << 24 | field << 16 | index");
