/*
 * Makes the one factory through SingletonInstance and returns the Logger singleton from
 * CreateLogger; the destructor clears the stored pointer only while it still names this factory.
 */
#include "LoggerFactory.h"

#include "Logger.h"
#include "SingletonInstance.h"

namespace OrvexCommon {

QAtomicPointer<LoggerFactory> LoggerFactory::s_pInstance;
QMutex LoggerFactory::s_mutex;

LoggerFactory *LoggerFactory::Instance()
{
    return SingletonInstance(s_pInstance, s_mutex, [] { return new LoggerFactory; });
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
