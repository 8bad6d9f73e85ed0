/*
 * Stores the error code and message given at construction and returns them unchanged through the
 * two getters.
 */
#include "OrvexException.h"

namespace OrvexCommon {

OrvexException::OrvexException(const QString &errorCode, const QString &message)
    : m_errorCode(errorCode), m_message(message)
{
}

QString OrvexException::GetErrorCode() const
{
    return m_errorCode;
}

QString OrvexException::GetMessage() const
{
    return m_message;
}

} // namespace OrvexCommon
