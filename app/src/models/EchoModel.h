#ifndef ECHOMODEL_H
#define ECHOMODEL_H

#include "TilsoModel.h"

#include <QString>

// Sends a text with Echo for the echo test screen and hands back what the speaker echoed. It keeps no
// request state and never retries.
class EchoModel : public TilsoModel
{
    Q_OBJECT

public:
    explicit EchoModel(QObject *parent = nullptr);

    virtual void echoText(QString &text);
    void echoResponse(MerrivoResponseStatus status, QString &text) override;

signals:
    void echo(QString &text);

private:
    QString mEchoText;
};

#endif // ECHOMODEL_H
