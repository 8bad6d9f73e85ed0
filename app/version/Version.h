#ifndef VERSION_H
#define VERSION_H

// The application's version and build identity. Every getter returns a static, zero-terminated text
// that lives for the whole process.

const char *VersionGetMajor();
const char *VersionGetMinor();
const char *VersionGetPatch();
const char *VersionGetBuildNumber();
const char *VersionGetBuildDeveloper();
const char *VersionGetBuildMachine();
const char *VersionGetBuildTime();
const char *VersionGetSoftwareCopyright();
const char *VersionGetVersionShort();
const char *VersionGetVersion();
const char *VersionGetVersionLong();

// Compares two version texts ("1.1.7.5018", optionally followed by a blank and more text).
// Returns 1 when a is greater, -1 when b is greater, 0 when equal, -2 when malformed or not comparable.
int VersionCompareVersions(const char *a, const char *b);

#endif // VERSION_H
