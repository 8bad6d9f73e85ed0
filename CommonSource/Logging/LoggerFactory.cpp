#include "LoggerFactory.h"

#include "Logger.h"

#include <QMutexLocker>

namespace OrvexCommon {

QAtomicPointer<LoggerFactory> LoggerFactory::s_pInstance;
QMutex LoggerFactory::s_mutex;

LoggerFactory *LoggerFactory::Instance()
{
    LoggerFactory *factory = s_pInstance.loadAcquire();
    if (!factory) {
        QMutexLocker lock(&s_mutex);
        factory = s_pInstance.loadRelaxed();
        if (!factory) {
            // Lives until the process ends.
            factory = new LoggerFactory;
            s_pInstance.storeRelease(factory);
        }
    }
    return factory;
}

ILogger *LoggerFactory::CreateLogger()
{
    return Logger::Instance();
}

LoggerFactory::~LoggerFactory()
{
    s_pInstance.testAndSetOrdered(this, nullptr);
}

} // namespace OrvexCommon
