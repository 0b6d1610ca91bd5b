// generated from protocol/definitions/shared.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

const ParameterInfo MetadataFor<norv::DescriptorRate>::parameters[2] = {
    {"descriptor", "Field descriptor of a data field of the set.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"decimation", "Send the field every decimation-th cycle of the set's base rate (0 when polling).", 5, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
};
const StructInfo MetadataFor<norv::DescriptorRate>::value = {"DescriptorRate", "Descriptor Rate", "A data field and how often it is sent.", {2, parameters}};

} // namespace metadata
} // namespace norv
