#include "updater/ubx_xml.h"

#include <cstring>

namespace {

enum State
{
    S_MISC0, // before the root element
    S_MISC1, // after it
    S_CONTENT,
    S_LT,
    S_ELEMNAME,
    S_TAG,
    S_TAG_NEEDWS,
    S_SELFCLOSE,
    S_ATTRNAME,
    S_ATTR_EQ,
    S_ATTR_Q,
    S_ATTRVAL,
    S_REF,
    S_ENDNAME,
    S_ENDWS,
    S_PI_TARGET,
    S_PI,
    S_PI_Q,
    S_BANG,
    S_COMMENT_OPEN,
    S_COMMENT,
    S_COMMENT_D1,
    S_COMMENT_D2,
    S_CDATA_KW,
    S_CDATA,
    S_DOCTYPE_KW,
    S_DOCTYPE,
    S_ERROR,
};

constexpr const char* CDATA_KW   = "CDATA[";
constexpr const char* DOCTYPE_KW = "OCTYPE";

bool isSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isNameStart(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80; }
bool isNameChar(int c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

yxml_ret_t fail(yxml_t* x, yxml_ret_t code)
{
    x->state = S_ERROR;
    return code;
}

void toText(yxml_t* x) { x->state = x->depth > 0 ? S_CONTENT : x->rootSeen ? S_MISC1 : S_MISC0; }

yxml_ret_t one(yxml_t* x, int c, yxml_ret_t token)
{
    x->data[0] = char(c);
    x->data[1] = 0;
    return token;
}

// Appends to the name being read, which sits right above the open names.
bool pushNameChar(yxml_t* x, int c)
{
    if(x->top + x->nameLen + 2 > x->size)
        return false;
    x->stack[x->top + x->nameLen++] = char(c);
    return true;
}

const char* endName(yxml_t* x)
{
    x->stack[x->top + x->nameLen] = 0;
    return x->stack + x->top;
}

yxml_ret_t openElement(yxml_t* x)
{
    x->elem = endName(x);
    x->name = x->top;
    x->top += x->nameLen + 1;
    x->depth++;
    x->rootSeen = true;
    return YXML_ELEMSTART;
}

yxml_ret_t closeElement(yxml_t* x)
{
    x->top = x->name;
    x->depth--;
    // The previous name ends right below this one.
    size_t start = x->top;
    if(start > 0)
    {
        start -= 1;
        while(start > 0 && x->stack[start - 1] != 0)
            --start;
    }
    x->name = start;
    x->elem = x->depth > 0 ? x->stack + start : "";
    toText(x);
    return YXML_ELEMEND;
}

bool encodeUtf8(char* out, uint32_t cp)
{
    const bool valid = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                       (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
    if(!valid)
        return false;
    if(cp < 0x80)
    {
        out[0] = char(cp);
        out[1] = 0;
    }
    else if(cp < 0x800)
    {
        out[0] = char(0xC0 | cp >> 6);
        out[1] = char(0x80 | (cp & 0x3F));
        out[2] = 0;
    }
    else if(cp < 0x10000)
    {
        out[0] = char(0xE0 | cp >> 12);
        out[1] = char(0x80 | ((cp >> 6) & 0x3F));
        out[2] = char(0x80 | (cp & 0x3F));
        out[3] = 0;
    }
    else
    {
        out[0] = char(0xF0 | cp >> 18);
        out[1] = char(0x80 | ((cp >> 12) & 0x3F));
        out[2] = char(0x80 | ((cp >> 6) & 0x3F));
        out[3] = char(0x80 | (cp & 0x3F));
        out[4] = 0;
    }
    return true;
}

bool decodeRef(const char* ref, char* out)
{
    static const struct
    {
        const char* name;
        char        c;
    } named[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
    for(const auto& n : named)
        if(std::strcmp(ref, n.name) == 0)
            return encodeUtf8(out, uint32_t(n.c));
    if(ref[0] != '#')
        return false;
    const bool hex = ref[1] == 'x';
    const char* p  = ref + (hex ? 2 : 1);
    if(!*p)
        return false;
    uint32_t cp = 0;
    for(; *p; ++p)
    {
        int d;
        if(*p >= '0' && *p <= '9')
            d = *p - '0';
        else if(hex && *p >= 'a' && *p <= 'f')
            d = *p - 'a' + 10;
        else if(hex && *p >= 'A' && *p <= 'F')
            d = *p - 'A' + 10;
        else
            return false;
        cp = cp * (hex ? 16 : 10) + uint32_t(d);
        if(cp > 0x10FFFF)
            return false;
    }
    return encodeUtf8(out, cp);
}

} // namespace

void yxml_init(yxml_t* x, void* buffer, size_t size)
{
    *x       = yxml_t{};
    x->stack = static_cast<char*>(buffer);
    x->size  = size;
    x->state = S_MISC0;
}

yxml_ret_t yxml_parse(yxml_t* x, int ch)
{
    const int c = ch & 0xFF;
    if(x->state == S_ERROR)
        return YXML_ESYN;
    if(c < 0x20 && !isSpace(c))
        return fail(x, YXML_ESYN);

    switch(State(x->state))
    {
    case S_MISC0:
    case S_MISC1:
        if(isSpace(c))
            return YXML_OK;
        if(c == '<')
        {
            x->state = S_LT;
            return YXML_OK;
        }
        return fail(x, YXML_ESYN);

    case S_CONTENT:
        if(c == '<')
        {
            x->state = S_LT;
            return YXML_OK;
        }
        if(c == '&')
        {
            x->refLen    = 0;
            x->refReturn = S_CONTENT;
            x->state     = S_REF;
            return YXML_OK;
        }
        return one(x, c, YXML_CONTENT);

    case S_LT:
        if(c == '?')
        {
            x->state = S_PI_TARGET;
            return YXML_OK;
        }
        if(c == '!')
        {
            x->state = S_BANG;
            return YXML_OK;
        }
        if(c == '/')
        {
            if(x->depth == 0)
                return fail(x, YXML_ESYN);
            x->nameLen = 0;
            x->state   = S_ENDNAME;
            return YXML_OK;
        }
        if(!isNameStart(c) || (x->depth == 0 && x->rootSeen))
            return fail(x, YXML_ESYN);
        x->nameLen = 0;
        if(!pushNameChar(x, c))
            return fail(x, YXML_ESTACK);
        x->state = S_ELEMNAME;
        return YXML_OK;

    case S_ELEMNAME:
        if(isNameChar(c))
            return pushNameChar(x, c) ? YXML_OK : fail(x, YXML_ESTACK);
        if(isSpace(c))
            x->state = S_TAG;
        else if(c == '>')
            x->state = S_CONTENT;
        else if(c == '/')
            x->state = S_SELFCLOSE;
        else
            return fail(x, YXML_ESYN);
        return openElement(x);

    case S_TAG:
    case S_TAG_NEEDWS:
        if(isSpace(c))
        {
            x->state = S_TAG;
            return YXML_OK;
        }
        if(c == '>')
        {
            x->state = S_CONTENT;
            return YXML_OK;
        }
        if(c == '/')
        {
            x->state = S_SELFCLOSE;
            return YXML_OK;
        }
        if(x->state == S_TAG && isNameStart(c))
        {
            x->nameLen = 0;
            if(!pushNameChar(x, c))
                return fail(x, YXML_ESTACK);
            x->state = S_ATTRNAME;
            return YXML_OK;
        }
        return fail(x, YXML_ESYN);

    case S_SELFCLOSE:
        if(c != '>')
            return fail(x, YXML_ESYN);
        return closeElement(x);

    case S_ATTRNAME:
        if(isNameChar(c))
            return pushNameChar(x, c) ? YXML_OK : fail(x, YXML_ESTACK);
        if(isSpace(c))
            x->state = S_ATTR_EQ;
        else if(c == '=')
            x->state = S_ATTR_Q;
        else
            return fail(x, YXML_ESYN);
        x->attr = endName(x);
        return YXML_ATTRSTART;

    case S_ATTR_EQ:
        if(isSpace(c))
            return YXML_OK;
        if(c != '=')
            return fail(x, YXML_ESYN);
        x->state = S_ATTR_Q;
        return YXML_OK;

    case S_ATTR_Q:
        if(isSpace(c))
            return YXML_OK;
        if(c != '"' && c != '\'')
            return fail(x, YXML_ESYN);
        x->quote = uint8_t(c);
        x->state = S_ATTRVAL;
        return YXML_OK;

    case S_ATTRVAL:
        if(c == x->quote)
        {
            x->state = S_TAG_NEEDWS;
            return YXML_ATTREND;
        }
        if(c == '<')
            return fail(x, YXML_ESYN);
        if(c == '&')
        {
            x->refLen    = 0;
            x->refReturn = S_ATTRVAL;
            x->state     = S_REF;
            return YXML_OK;
        }
        return one(x, isSpace(c) ? ' ' : c, YXML_ATTRVAL);

    case S_REF:
        if(c == ';')
        {
            x->ref[x->refLen] = 0;
            if(!decodeRef(x->ref, x->data))
                return fail(x, YXML_EREF);
            x->state = x->refReturn;
            return x->refReturn == S_CONTENT ? YXML_CONTENT : YXML_ATTRVAL;
        }
        if(size_t(x->refLen) + 1 >= sizeof x->ref || !(isNameChar(c) || c == '#'))
            return fail(x, YXML_EREF);
        x->ref[x->refLen++] = char(c);
        return YXML_OK;

    case S_ENDNAME:
        if(isNameChar(c) && x->nameLen < 0xFFFF)
        {
            if(x->elem[x->nameLen] != char(c))
                return fail(x, YXML_ECLOSE);
            ++x->nameLen;
            return YXML_OK;
        }
        if(x->nameLen == 0 || x->elem[x->nameLen] != 0)
            return fail(x, isSpace(c) || c == '>' ? YXML_ECLOSE : YXML_ESYN);
        if(isSpace(c))
        {
            x->state = S_ENDWS;
            return YXML_OK;
        }
        if(c == '>')
            return closeElement(x);
        return fail(x, YXML_ESYN);

    case S_ENDWS:
        if(isSpace(c))
            return YXML_OK;
        if(c == '>')
            return closeElement(x);
        return fail(x, YXML_ESYN);

    case S_PI_TARGET:
        if(!isNameStart(c))
            return fail(x, YXML_ESYN);
        x->state = S_PI;
        return YXML_OK;
    case S_PI:
        if(c == '?')
            x->state = S_PI_Q;
        return YXML_OK;
    case S_PI_Q:
        if(c == '>')
            toText(x);
        else if(c != '?')
            x->state = S_PI;
        return YXML_OK;

    case S_BANG:
        x->match = 0;
        if(c == '-')
            x->state = S_COMMENT_OPEN;
        else if(c == '[' && x->depth > 0)
            x->state = S_CDATA_KW;
        else if(c == 'D' && x->depth == 0 && !x->rootSeen)
            x->state = S_DOCTYPE_KW;
        else
            return fail(x, YXML_ESYN);
        return YXML_OK;
    case S_COMMENT_OPEN:
        if(c != '-')
            return fail(x, YXML_ESYN);
        x->state = S_COMMENT;
        return YXML_OK;
    case S_COMMENT:
        if(c == '-')
            x->state = S_COMMENT_D1;
        return YXML_OK;
    case S_COMMENT_D1:
        x->state = c == '-' ? S_COMMENT_D2 : S_COMMENT;
        return YXML_OK;
    case S_COMMENT_D2:
        if(c != '>')
            return fail(x, YXML_ESYN); // "--" inside a comment
        toText(x);
        return YXML_OK;

    case S_CDATA_KW:
        if(c != CDATA_KW[x->match])
            return fail(x, YXML_ESYN);
        if(CDATA_KW[++x->match] == 0)
        {
            x->pending = 0;
            x->state   = S_CDATA;
        }
        return YXML_OK;
    case S_CDATA:
        if(c == ']')
        {
            if(x->pending < 2)
            {
                ++x->pending;
                return YXML_OK;
            }
            return one(x, ']', YXML_CONTENT); // the oldest of three goes out
        }
        if(c == '>' && x->pending == 2)
        {
            x->pending = 0;
            x->state   = S_CONTENT;
            return YXML_OK;
        }
        {
            size_t n = 0;
            for(; n < x->pending; ++n)
                x->data[n] = ']';
            x->data[n++] = char(c);
            x->data[n]   = 0;
            x->pending   = 0;
            return YXML_CONTENT;
        }

    case S_DOCTYPE_KW:
        if(c != DOCTYPE_KW[x->match])
            return fail(x, YXML_ESYN);
        if(DOCTYPE_KW[++x->match] == 0)
        {
            x->bracket = 0;
            x->state   = S_DOCTYPE;
        }
        return YXML_OK;
    case S_DOCTYPE:
        if(c == '[')
            ++x->bracket;
        else if(c == ']' && x->bracket > 0)
            --x->bracket;
        else if(c == '>' && x->bracket == 0)
            toText(x);
        return YXML_OK;

    case S_ERROR: break;
    }
    return fail(x, YXML_ESYN);
}

yxml_ret_t yxml_eof(yxml_t* x)
{
    return x->state == S_MISC1 && x->depth == 0 && x->rootSeen ? YXML_OK : YXML_EEOF;
}
