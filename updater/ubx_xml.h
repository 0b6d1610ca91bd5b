// A small streaming XML tokenizer, fed one byte at a time, for the flash
// information files of the receiver update library. It checks
// well-formedness (nesting, quoting, references, comments, processing
// instructions, CDATA) and reports names and character data as tokens; it
// keeps nothing but the open element names, in the caller's buffer.
#pragma once

#include <cstddef>
#include <cstdint>

enum yxml_ret_t : int
{
    YXML_EEOF      = -5, // document ended too early
    YXML_EREF      = -4, // bad or unknown character or entity reference
    YXML_ECLOSE    = -3, // end tag does not match the open element
    YXML_ESTACK    = -2, // names do not fit the buffer
    YXML_ESYN      = -1, // syntax error
    YXML_OK        = 0,
    YXML_ELEMSTART = 1, // `elem` holds the name
    YXML_CONTENT   = 2, // `data` holds one character's bytes
    YXML_ELEMEND   = 3,
    YXML_ATTRSTART = 4, // `attr` holds the name
    YXML_ATTRVAL   = 5, // `data` holds one character's bytes
    YXML_ATTREND   = 6,
};

struct yxml_t
{
    // Public: valid after the token that sets them.
    const char* elem = "";
    const char* attr = "";
    char        data[8] = {};

    // Private state.
    int      state   = 0;
    char*    stack   = nullptr; // open element names, each NUL-terminated
    size_t   size    = 0;
    size_t   top     = 0;       // bytes used by the open names
    size_t   name    = 0;       // start of the name being read (element, end tag or attribute)
    size_t   nameLen = 0;
    size_t   depth   = 0;
    bool     rootSeen = false;
    uint8_t  quote   = 0;
    char     ref[12] = {};
    uint8_t  refLen  = 0;
    uint8_t  match   = 0;       // progress through a fixed keyword
    uint8_t  pending = 0;       // ']' held back in a CDATA section
    int      refReturn = 0;     // state to go back to after a reference
    uint32_t bracket = 0;       // DOCTYPE internal subset depth
};

void       yxml_init(yxml_t* x, void* buffer, size_t size);
yxml_ret_t yxml_parse(yxml_t* x, int ch);
// 0 when the document ended properly, else YXML_EEOF.
yxml_ret_t yxml_eof(yxml_t* x);
