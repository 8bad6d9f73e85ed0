/*
 * Sends one echo request per call and emits the echoed text only on an ok answer. Send failures
 * and bad answers are only logged and are never retried.
 */
#include "EchoModel.h"

#include "MerrivoProxy.h"

#include <QDebug>

EchoModel::EchoModel(QObject *parent) : TilsoModel(parent) {}

void EchoModel::echoText(QString &text)
{
    mEchoText = text;
    const MerrivoRequestStatus result =
        haveMerrivoManager("echoText") ? getMerrivoManager()->getActiveMerrivo()->echoRequest(this, mEchoText)
                                       : REQUEST_NO_CONNECTION;
    if (result != REQUEST_SENT) {
        qWarning() << "EchoModel: Echo request failed";
    }
}

void EchoModel::echoResponse(MerrivoResponseStatus status, QString &text)
{
    if (status == RESPONSE_OK) {
        emit echo(text);
        return;
    }
    qWarning() << "echoModel: Received bad response";
    qDebug() << "MerrivoResponseStatus: " << static_cast<int>(status);
}
