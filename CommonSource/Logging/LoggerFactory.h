#ifndef LOGGERFACTORY_H
#define LOGGERFACTORY_H

#include <QAtomicPointer>
#include <QMutex>

namespace OrvexCommon {

class ILogger;

// Hands out the process-wide logger: LoggerFactory::Instance()->CreateLogger()->LogError(text).
class LoggerFactory
{
public:
    // The one factory, created on first use; never null.
    static LoggerFactory *Instance();

    // The one logger, owned by the library: callers keep the pointer but never delete it.
    virtual ILogger *CreateLogger();
    virtual ~LoggerFactory();

protected:
    LoggerFactory() = default;

private:
    Q_DISABLE_COPY(LoggerFactory)

    static QAtomicPointer<LoggerFactory> s_pInstance;
    static QMutex s_mutex;
};

} // namespace OrvexCommon

#endif // LOGGERFACTORY_H
