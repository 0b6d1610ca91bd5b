// Procedural command API of the TNV command set (0x0C): record writers and
// readers, and the sending functions (norv_tnv_<selector>_<command> for
// settings, norv_tnv_<command> for actions). See norv_procedural.h.
//
// Argument order: the parameters in wire order; a counted array as its count
// then a pointer to the entries; reply values as out-pointers, a counted
// reply list as (count pointer, capacity, entries pointer). Echoed index
// parameters of a reply are read and dropped. A reply that does not decode
// exactly, or whose list exceeds the capacity, gives -6 (count 0).
#pragma once

// Generated from the definition table.
#include "protocol/generated/commands_tnv_procedural.h"
