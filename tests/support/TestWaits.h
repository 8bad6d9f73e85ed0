#ifndef TESTWAITS_H
#define TESTWAITS_H

// The longest a test waits for what it expects to happen (a state, a signal, a reply, a file, a process's
// end). A wait ends as soon as its event comes, so the bound costs a passing run nothing; it is long so that
// a machine loaded by other builds and test suites does not fail a correct program. Waits that check that
// something does not happen within a time keep short times of their own.
namespace TestWaits {
constexpr int EVENT_MS = 30000;
} // namespace TestWaits

#endif // TESTWAITS_H
