#ifndef MERRIVORESPONSESTATUS_H
#define MERRIVORESPONSESTATUS_H

// First argument of every response callback.
enum MerrivoResponseStatus
{
    RESPONSE_OK = 0,             // the awaited method answered "ok"
    RESPONSE_BAD = 1,            // missing or unrecognised return code
    RESPONSE_UNKNOWN_METHOD = 2, // return code "unknownmethod"
    RESPONSE_BUSY = 3,           // return code "busy"
    RESPONSE_BAD_ARGUMENT = 4,   // a GetStatus reply whose content failed its check
    RESPONSE_TIMEOUT = 5,        // no response within the proxy's response time
    RESPONSE_ERROR = 6           // return code "error"
};

#endif // MERRIVORESPONSESTATUS_H
