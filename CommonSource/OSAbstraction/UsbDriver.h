/*
 * Value record of one installed driver: file name, version text and date, each set and read
 * through plain accessors; the date stays a null QDate until SetDate is called.
 */
#ifndef USBDRIVER_H
#define USBDRIVER_H

#include <QDate>
#include <QString>

namespace OrvexCommon {

// One driver installed on the host computer.
class UsbDriver
{
public:
    const QString &GetFileName() const { return m_fileName; }
    void SetFileName(const QString &fileName) { m_fileName = fileName; }
    const QString &GetVersion() const { return m_version; }
    void SetVersion(const QString &version) { m_version = version; }
    const QDate &GetDate() const { return m_date; }
    void SetDate(const QDate &date) { m_date = date; }

private:
    QString m_fileName;
    QString m_version;
    QDate m_date;
};

} // namespace OrvexCommon

#endif // USBDRIVER_H
