#ifndef MERRIVOREQUESTSTATUS_H
#define MERRIVOREQUESTSTATUS_H

// Result of every request operation of the speaker proxy. Only REQUEST_SENT is followed by a callback.
enum MerrivoRequestStatus
{
    REQUEST_SENT = 0,          // written; one callback follows (the response, or a time-out)
    REQUEST_SEND_FAILED = 1,   // the connection refused the write
    REQUEST_NO_CONNECTION = 2, // the proxy has no connection
    REQUEST_BUSY = 3           // another request is awaited
};

#endif // MERRIVOREQUESTSTATUS_H
