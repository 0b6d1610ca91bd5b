// A call split over lines, in a file included from another one.
#include "tests/layout/door_spellings/split_call.inl"
