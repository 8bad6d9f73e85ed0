#ifndef ORVEXEXCEPTION_H
#define ORVEXEXCEPTION_H

#include <QString>

namespace OrvexCommon {

// The library's exception: a plain value, thrown by value and caught by constant reference.
class OrvexException
{
public:
    OrvexException(const QString &errorCode, const QString &message);

    QString GetErrorCode() const;
    QString GetMessage() const;

private:
    QString m_errorCode;
    QString m_message;
};

} // namespace OrvexCommon

#endif // ORVEXEXCEPTION_H
