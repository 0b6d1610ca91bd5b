// Building a FIS from a flash-information XML file. The document is read
// through the tokenizer as a sequence of small element trees, each checked
// against a whitelist of element and attribute names.
#include "updater/ubx_flash.h"
#include "protocol/norv_user_file.h"
#include "updater/ubx_xml.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct XmlAttr
{
    std::string name;
    // Grows piece by piece, since buildXmlTree appends the data of each YXML_ATTRVAL token to it.
    std::string value;
};

// Children are owned by their parent, so a tree of any depth goes with its root.
struct XmlNode
{
    std::string                           name;
    // Plain back pointer, null for a root. It is good only while the root is held, and
    // mergefis_load uses it to get from a device to its category.
    XmlNode*                              parent = nullptr;
    std::vector<std::unique_ptr<XmlNode>> children;
    std::vector<XmlAttr>                  attrs;
    // Blanks that directly follow markup are left out; blanks within or after the text stay.
    std::string                           text;

    // Gives the first attribute of that name, or null. The pointer leads into this node and dies
    // with the tree.
    const std::string* attr(const char* key) const
    {
        for(const XmlAttr& a : attrs)
            if(a.name == key)
                return &a.value;
        return nullptr;
    }
};

enum RuleKind : uint32_t
{
    RULE_ELEMENT = 2, // also the content rule (empty name)
    RULE_ATTRIBUTE = 5,
};

struct XmlRule
{
    const char* name;
    RuleKind    kind;
    const char* parents; // "" = may be a tree root
};

constexpr const char* PARAMETERS = "category|device";
constexpr const char* VALUES = "sectorSize|sectorCount|hsp|cfg|minEraseSuspend|numBytesWrite|deepSleepOpcode|"
                               "deepSleepWakeupOpcode|deepSleepWakeupTimeout|maxSpeed";

// Rows are permissions, not requirements. Inside a tree, a name without a matching row makes
// buildXmlTree give up, so a new XML element needs a row here before edit_table2 can ever see it.
const XmlRule DEVICE_RULES[] = {
    {"jedec", RULE_ATTRIBUTE, "device"},
    {"cmd", RULE_ATTRIBUTE, PARAMETERS},
    {"supply", RULE_ATTRIBUTE, PARAMETERS},
    {"writeSuspend", RULE_ATTRIBUTE, "cap"},
    {"fastProgram", RULE_ATTRIBUTE, "cap"},
    {"deepSleep", RULE_ATTRIBUTE, "cap"},
    {"speed", RULE_ATTRIBUTE, "cap"},
    {"category", RULE_ELEMENT, ""},
    {"device", RULE_ELEMENT, ""},
    {"device", RULE_ELEMENT, "category"},
    {"numBytesWrite", RULE_ELEMENT, PARAMETERS},
    {"minEraseSuspend", RULE_ELEMENT, PARAMETERS},
    {"hsp", RULE_ELEMENT, PARAMETERS},
    {"cfg", RULE_ELEMENT, PARAMETERS},
    {"cap", RULE_ELEMENT, PARAMETERS},
    {"sectorSize", RULE_ELEMENT, PARAMETERS},
    {"sectorCount", RULE_ELEMENT, PARAMETERS},
    {"deepSleepOpcode", RULE_ELEMENT, PARAMETERS},
    {"deepSleepWakeupOpcode", RULE_ELEMENT, PARAMETERS},
    {"deepSleepWakeupTimeout", RULE_ELEMENT, PARAMETERS},
    {"maxSpeed", RULE_ELEMENT, PARAMETERS},
    {"", RULE_ELEMENT, VALUES},
};

// Trees of this table start at a cmdset, and only its three child elements may hold text.
const XmlRule CMDSET_RULES[] = {
    {"name", RULE_ATTRIBUTE, "cmdset"},  {"cmdset", RULE_ELEMENT, ""},
    {"length", RULE_ELEMENT, "cmdset"},  {"checksum", RULE_ELEMENT, "cmdset"},
    {"code", RULE_ELEMENT, "cmdset"},    {"", RULE_ELEMENT, "length|code|checksum"},
};

// Decides whether `name` may appear under `parent`; a null parent asks whether it may start a
// tree. The name "device" has two element rows because it is accepted both as a root and under a
// category.
template<size_t N>
bool allowed(const XmlRule (&rules)[N], const char* name, RuleKind kind, const XmlNode* parent)
{
    for(const XmlRule& rule : rules)
    {
        if(rule.kind != kind || std::strcmp(rule.name, name) != 0)
            continue;
        // The parent is searched as a substring of the list. This works because no element name in
        // the tables is part of another one; a new name must keep that true.
        if(parent == nullptr ? rule.parents[0] == 0
                             : rule.parents[0] != 0 && std::strstr(rule.parents, parent->name.c_str()) != nullptr)
            return true;
    }
    return false;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The parser keeps pointers into `buffer`, so an object must stay where it was built; it is passed
// by reference only.
struct XmlStream
{
    FILE*  file = nullptr;
    yxml_t x;
    char   buffer[4096];
    bool   failed = false; // syntax or read error: nothing more is read

    explicit XmlStream(FILE* f) : file(f) { reset(); }
    // Restarts the parser but does not move the file; to read from the top, the caller rewinds the
    // file first.
    void reset()
    {
        yxml_init(&x, buffer, sizeof buffer);
        failed = false;
    }
    // Next token, 0 for a byte that gives none; false at the end of the
    // file, a read error or a syntax error.
    bool next(yxml_ret_t& token)
    {
        if(failed)
            return false;
        const int c = std::fgetc(file);
        if(c == EOF)
        {
            failed = true; // also ends reading after a read error
            return false;
        }
        token = yxml_parse(&x, c);
        if(token < 0)
        {
            failed = true;
            return false;
        }
        return true;
    }
};

// The value of `attribute` on the first element named exactly `element`.
bool findNextInXml(XmlStream& s, const char* element, const char* attribute, std::string& out)
{
    out.clear();
    bool       collecting = false;
    yxml_ret_t token      = YXML_OK;
    while(s.next(token))
    {
        if(token == YXML_OK)
            continue;
        // A value arrives in pieces, and the first token of another kind ends it. An attribute
        // with an empty value gives no YXML_ATTRVAL at all, so the search simply passes over it.
        if(collecting)
        {
            if(token == YXML_ATTRVAL || token == YXML_CONTENT)
                out += s.x.data;
            else
                return true;
        }
        else if(token == YXML_ATTRVAL && std::strcmp(s.x.elem, element) == 0 && std::strcmp(s.x.attr, attribute) == 0)
        {
            collecting = true;
            out += s.x.data;
        }
    }
    // A value cut off by the end of the file still counts; one cut off by a syntax or read error
    // does not.
    return collecting && std::ferror(s.file) == 0 && std::feof(s.file) != 0;
}

// Reads on from the current position and returns the next complete tree whose root the rules
// allow. Null means that the stream ended or failed, or that the tree held something not allowed.
// The stream stays just behind the returned tree, so repeated calls go through the document once,
// in order.
template<size_t N>
std::unique_ptr<XmlNode> buildXmlTree(XmlStream& s, const XmlRule (&rules)[N])
{
    std::unique_ptr<XmlNode> root;
    XmlNode*                 current = nullptr;
    bool                     skipSpace = true;
    yxml_ret_t               token     = YXML_OK;
    while(s.next(token))
    {
        if(token == YXML_OK)
            continue;
        // Outside a tree everything that cannot be a root is skipped without complaint; the strict
        // check starts with the root.
        if(!root)
        {
            if(token == YXML_ELEMSTART && allowed(rules, s.x.elem, RULE_ELEMENT, nullptr))
            {
                root       = std::make_unique<XmlNode>();
                root->name = s.x.elem;
                current    = root.get();
                skipSpace  = true;
            }
            continue;
        }
        switch(token)
        {
        case YXML_ELEMSTART:
        {
            if(!allowed(rules, s.x.elem, RULE_ELEMENT, current))
                return nullptr;
            auto child    = std::make_unique<XmlNode>();
            child->name   = s.x.elem;
            child->parent = current;
            current->children.push_back(std::move(child));
            current = current->children.back().get();
            break;
        }
        case YXML_ATTRSTART:
            if(!allowed(rules, s.x.attr, RULE_ATTRIBUTE, current))
                return nullptr;
            current->attrs.push_back({s.x.attr, {}});
            break;
        case YXML_ATTRVAL:
            if(!current->attrs.empty())
                current->attrs.back().value += s.x.data;
            break;
        case YXML_ELEMEND:
            // The end tag of the root completes the tree.
            if(!current->parent)
                return root;
            current = current->parent;
            break;
        case YXML_CONTENT:
            // Only leading blanks are dropped. The `continue` bypasses the reset below the switch,
            // so blanks between two pieces of text are kept, while any other token makes the
            // following blanks skippable again.
            if(skipSpace && isSpace(s.x.data[0]))
                continue;
            if(!allowed(rules, "", RULE_ELEMENT, current))
                return nullptr;
            current->text += s.x.data;
            skipSpace = false;
            continue;
        default: break;
        }
        skipSpace = true;
    }
    return nullptr;
}

// The last child wins when an element is repeated.
const XmlNode* lastChild(const XmlNode& node, const char* name)
{
    const XmlNode* found = nullptr;
    for(const auto& child : node.children)
        if(child->name == name)
            found = child.get();
    return found;
}

// Tries every jedec attribute of the device until one fits.
bool jedecMatches(const XmlNode& device, uint32_t jedecId)
{
    if(device.name != "device")
        return false;
    for(const XmlAttr& a : device.attrs)
    {
        if(a.name != "jedec")
            continue;
        std::string value = a.value;
        // strtoul skips a blank but would stop at a bare 'x', so "xC22018" is read as " C22018"
        // and gives 0xC22018. A leading "0x" is accepted by strtoul itself.
        if(!value.empty() && value[0] == 'x')
            value[0] = ' ';
        char*               end    = nullptr;
        const unsigned long parsed = std::strtoul(value.c_str(), &end, 16);
        if(end != value.c_str() && parsed == jedecId)
            return true;
    }
    return false;
}

// Writes only inside the record.
struct Record
{
    uint8_t* bytes;
    uint32_t size;
    void     u8(uint32_t at, uint8_t v)
    {
        if(at < size)
            bytes[at] = v;
    }
    void u4(uint32_t at, uint32_t v)
    {
        if(at + 4 <= size)
            ubxPutU4(bytes + at, v);
    }
    uint32_t getU4(uint32_t at) const { return at + 4 <= size ? ubxGetU4(bytes + at) : 0; }
};

// Overwrites the record's fields with what the node states and leaves the others as they are.
// Fields beyond a short record are dropped by Record.
void edit_table2(Record& r, const XmlNode& node)
{
    if(const std::string* supply = node.attr("supply"))
    {
        // Only bit 0 of this byte belongs to the supply: set for a text starting with "1.8V",
        // cleared for any other.
        const uint8_t b7 = 7 < r.size ? r.bytes[7] : 0;
        r.u8(7, uint8_t((b7 & ~1u) | (supply->compare(0, 4, "1.8V") == 0 ? 1u : 0u)));
    }
    static const struct
    {
        const char* name;
        uint32_t    offset;
        bool        byte;
    } fields[] = {{"sectorSize", 8, false},      {"sectorCount", 12, false},         {"hsp", 16, false},
                  {"cfg", 20, false},            {"minEraseSuspend", 24, false},     {"numBytesWrite", 28, false},
                  {"deepSleepOpcode", 56, true}, {"deepSleepWakeupOpcode", 57, true}, {"deepSleepWakeupTimeout", 58, true},
                  {"maxSpeed", 67, true}};
    for(const auto& f : fields)
    {
        const XmlNode* child = lastChild(node, f.name);
        if(!child)
            continue;
        // The present value is loaded first because stringToU4 leaves its target alone for a
        // decimal outside the signed 32-bit range's non-negative half, and the old value is then
        // written back. An empty element yields 0.
        uint32_t value = f.byte ? (f.offset < r.size ? r.bytes[f.offset] : 0) : r.getU4(f.offset);
        stringToU4(child->text.c_str(), &value);
        if(f.byte)
            r.u8(f.offset, uint8_t(value));
        else
            r.u4(f.offset, value);
    }
    if(const XmlNode* cap = lastChild(node, "cap"))
    {
        static const struct
        {
            const char* name;
            uint8_t     bit;
        } bits[] = {{"writeSuspend", 0}, {"fastProgram", 1}, {"deepSleep", 2}, {"speed", 4}};
        uint8_t b1 = 1 < r.size ? r.bytes[1] : 0;
        // A missing attribute keeps its bit; "1" sets it and any other number clears it. With 0xFF
        // in the byte, deepSleep="0" gives 0xFB.
        for(const auto& b : bits)
            if(const std::string* v = cap->attr(b.name))
                b1 = std::strtol(v->c_str(), nullptr, 10) == 1 ? uint8_t(b1 | 1u << b.bit) : uint8_t(b1 & ~(1u << b.bit));
        r.u8(1, b1);
    }
}

// Pairs of hexadecimal digits into at most `room` bytes; blanks between
// pairs are skipped, the first other character ends the text.
void decodeHex(const std::string& text, uint8_t* out, size_t room)
{
    // Example: "B5 62 0" gives the two bytes B5 and 62, because the single digit at the end is no
    // pair. Bytes not reached keep their former content.
    size_t n = 0;
    for(size_t i = 0; n < room && i < text.size();)
    {
        if(isSpace(text[i]))
        {
            ++i;
            continue;
        }
        if(i + 1 >= text.size() || !std::isxdigit(uint8_t(text[i])) || !std::isxdigit(uint8_t(text[i + 1])))
            break;
        out[n++] = uint8_t(std::strtoul(text.substr(i, 2).c_str(), nullptr, 16));
        i += 2;
    }
}

} // namespace

// Finds the device, then the command set it names, and builds the record from that set's code with
// the category's and device's values on top. On FIS_OK the caller owns the malloc'ed record.
int mergefis_load(uint8_t** record, uint32_t* size, const char* path, uint32_t jedecId)
{
    if(!record || !size || !path)
        return FIS_NO_ARGUMENT;
    std::unique_ptr<FILE, int (*)(FILE*)> file(norv::C::norv_user_file_fopen(path, nullptr), std::fclose);
    if(!file)
        return FIS_NO_FILE;
    auto  stream = std::make_unique<XmlStream>(file.get());
    auto& s      = *stream;

    std::string revision, fisVersion;
    const bool  haveRevision = findNextInXml(s, "flash", "revision", revision);
    // The search for the revision may have run to the end of the file, and the two attributes may
    // come in either order, so the second search starts from the top again. It leaves the stream
    // behind fisVersion, from where the trees are read.
    std::rewind(file.get());
    s.reset();
    if(!findNextInXml(s, "flash", "fisVersion", fisVersion))
        return FIS_MALFORMED;
    if(fisVersion.empty() || fisVersion[0] != '2')
        return FIS_BAD_VERSION;

    std::unique_ptr<XmlNode> tree;
    const XmlNode*           device = nullptr;
    while(!device)
    {
        // Assigning the new tree frees the previous one; the loop stops with the matching tree
        // still held, since `device` points into it.
        tree = buildXmlTree(s, DEVICE_RULES);
        if(!tree)
            return FIS_NOT_FOUND;
        if(jedecMatches(*tree, jedecId))
            device = tree.get();
        else
            for(const auto& child : tree->children)
                if(jedecMatches(*child, jedecId))
                {
                    device = child.get();
                    break;
                }
    }
    const XmlNode*     category = device->parent;
    // A device's own cmd goes before the one of its category.
    const std::string* cmd      = device->attr("cmd");
    if(!cmd && category)
        cmd = category->attr("cmd");
    if(!cmd)
        return FIS_MALFORMED;

    std::unique_ptr<XmlNode> cmdset;
    // The stream is not rewound, so the cmdset has to come after the matched device in the
    // document.
    for(;;)
    {
        cmdset = buildXmlTree(s, CMDSET_RULES);
        if(!cmdset)
            return FIS_MALFORMED;
        const std::string* name = cmdset->attr("name");
        if(cmdset->name == "cmdset" && name && *name == *cmd)
            break;
    }
    const XmlNode* length   = lastChild(*cmdset, "length");
    const XmlNode* checksum = lastChild(*cmdset, "checksum");
    const XmlNode* code     = lastChild(*cmdset, "code");
    if(!length || !code || !checksum)
        return FIS_MALFORMED;
    uint32_t recordSize = 0;
    stringToU4(length->text.c_str(), &recordSize);
    // The last four bytes hold the checksum, hence the lower limit.
    if(recordSize < 4 || recordSize > FIS_MAX_SIZE)
        return FIS_MALFORMED;
    auto* bytes = static_cast<uint8_t*>(std::malloc(recordSize));
    if(!bytes)
        return FIS_NO_ARGUMENT;
    // Code shorter than the record is padded with 0xFF, and the checksum in the XML has to cover
    // this padding.
    std::memset(bytes, 0xFF, recordSize);
    decodeHex(code->text, bytes, recordSize);
    decodeHex(checksum->text, bytes + recordSize - 4, 4);
    // This checks the code as delivered, so it must come before the edits below change the bytes.
    if(lib_crc_crc32(FIS_CRC_START, bytes, recordSize - 4) != ubxGetU4(bytes + recordSize - 4))
    {
        std::free(bytes);
        return FIS_BAD_CHECKSUM;
    }

    Record r{bytes, recordSize};
    // Category first, so that the device's values override the shared ones.
    if(category)
        edit_table2(r, *category);
    edit_table2(r, *device);
    // Most significant byte first: 0xC22018 is stored as C2, 20, 18.
    r.u8(4, uint8_t(jedecId >> 16));
    r.u8(5, uint8_t(jedecId >> 8));
    r.u8(6, uint8_t(jedecId));
    if(haveRevision)
    {
        unsigned rev = 0;
        // "$Rev: 1234 $" stores 1234; a revision text of another form stores all ones.
        r.u4(60, std::sscanf(revision.c_str(), "$Rev: %u $", &rev) == 1 ? rev : 0xFFFFFFFFu);
    }
    // The edits made the delivered checksum stale, so it is computed anew over all but the last
    // four bytes.
    ubxPutU4(bytes + recordSize - 4, lib_crc_crc32(FIS_CRC_START, bytes, recordSize - 4));
    *record = bytes;
    *size   = recordSize;

    // The rest of the document must end properly.
    yxml_ret_t token = YXML_OK;
    while(s.next(token))
    {
    }
    // The outputs are already set here, so a FIS_MALFORMED from this line comes with a record that
    // the caller has to free.
    const bool clean = std::ferror(file.get()) == 0 && std::feof(file.get()) != 0 && yxml_eof(&s.x) == YXML_OK;
    return clean ? FIS_OK : FIS_MALFORMED;
}
