#include "Version.h"

#include <climits>
#include <cstring>

// Build settings. The identity texts are fixed values so that builds are reproducible and do not
// carry the name of the account or machine that made them.
#define TILSO_VERSION_MAJOR "1"
#define TILSO_VERSION_MINOR "1"
#define TILSO_VERSION_PATCH "7"
#define TILSO_BUILD_NUMBER "5018"
#define TILSO_BUILD_DEVELOPER "tilso-build"
#define TILSO_BUILD_MACHINE "buildhost"
#define TILSO_BUILD_TIME "2013-10-02T12:23:47"
#define TILSO_COPYRIGHT "Copyright (C) 2013 Tonalis. All rights reserved."

#define TILSO_VERSION_SHORT TILSO_VERSION_MAJOR "." TILSO_VERSION_MINOR "." TILSO_VERSION_PATCH
#define TILSO_VERSION TILSO_VERSION_SHORT "." TILSO_BUILD_NUMBER
#define TILSO_VERSION_LONG                                                                                   \
    TILSO_VERSION " " TILSO_BUILD_DEVELOPER "." TILSO_BUILD_MACHINE "." TILSO_BUILD_TIME

const char *VersionGetMajor()
{
    return TILSO_VERSION_MAJOR;
}
const char *VersionGetMinor()
{
    return TILSO_VERSION_MINOR;
}
const char *VersionGetPatch()
{
    return TILSO_VERSION_PATCH;
}
const char *VersionGetBuildNumber()
{
    return TILSO_BUILD_NUMBER;
}
const char *VersionGetBuildDeveloper()
{
    return TILSO_BUILD_DEVELOPER;
}
const char *VersionGetBuildMachine()
{
    return TILSO_BUILD_MACHINE;
}
const char *VersionGetBuildTime()
{
    return TILSO_BUILD_TIME;
}
const char *VersionGetSoftwareCopyright()
{
    return TILSO_COPYRIGHT;
}
const char *VersionGetVersionShort()
{
    return TILSO_VERSION_SHORT;
}
const char *VersionGetVersion()
{
    return TILSO_VERSION;
}
const char *VersionGetVersionLong()
{
    return TILSO_VERSION_LONG;
}

namespace {

bool IsSeparator(char c)
{
    return c == ' ' || c == '.';
}

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Dots before the first blank (or the end).
int CountDots(const char *text)
{
    int dots = 0;
    for (const char *p = text; *p != '\0' && *p != ' '; ++p) {
        if (*p == '.') {
            ++dots;
        }
    }
    return dots;
}

// Start of the field with the given index, the fields being separated by single blanks or dots;
// null when the text has fewer fields.
const char *FieldStart(const char *text, int index)
{
    const char *p = text;
    for (int i = 0; i < index; ++i) {
        while (*p != '\0' && !IsSeparator(*p)) {
            ++p;
        }
        if (*p == '\0') {
            return nullptr;
        }
        ++p;
    }
    return p;
}

// Reads a field as a number: hexadecimal after "0x" (when at least three characters remain), otherwise
// decimal; reading stops at the first character that is not a digit. Long digit strings saturate
// instead of overflowing.
long long ReadNumber(const char *field)
{
    const long long limit = LLONG_MAX;
    long long value = 0;
    if (std::strlen(field) >= 3 && field[1] == 'x') {
        for (const char *p = field + 2; HexValue(*p) >= 0; ++p) {
            const int digit = HexValue(*p);
            value = (value > (limit - digit) / 16) ? limit : value * 16 + digit;
        }
    } else {
        for (const char *p = field; IsDecimalDigit(*p); ++p) {
            const int digit = *p - '0';
            value = (value > (limit - digit) / 10) ? limit : value * 10 + digit;
        }
    }
    return value;
}

// A field is marked when it holds ':' or 'M' before the next blank, dot or end.
bool IsMarked(const char *field)
{
    for (const char *p = field; *p != '\0' && !IsSeparator(*p); ++p) {
        if (*p == ':' || *p == 'M') {
            return true;
        }
    }
    return false;
}

} // namespace

int VersionCompareVersions(const char *a, const char *b)
{
    if (a == nullptr || b == nullptr) {
        return -2;
    }
    const int dots = CountDots(a);
    if (dots != CountDots(b)) {
        return -2;
    }
    const int notSet = 2;
    int result = notSet;
    const char *lastA = nullptr;
    const char *lastB = nullptr;
    for (int i = 0; i <= dots; ++i) {
        const char *fieldA = FieldStart(a, i);
        const char *fieldB = FieldStart(b, i);
        if (fieldA == nullptr || fieldB == nullptr) {
            return -2;
        }
        if (!IsDecimalDigit(*fieldA) || !IsDecimalDigit(*fieldB)) {
            result = -2;
        }
        const long long numberA = ReadNumber(fieldA);
        const long long numberB = ReadNumber(fieldB);
        if (result == notSet && numberA != numberB) {
            result = numberA > numberB ? 1 : -1;
        }
        lastA = fieldA;
        lastB = fieldB;
    }
    if (result != notSet) {
        return result;
    }
    const bool markedA = IsMarked(lastA);
    const bool markedB = IsMarked(lastB);
    if (markedA != markedB) {
        return markedA ? 1 : -1;
    }
    return 0;
}
