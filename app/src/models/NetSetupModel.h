#ifndef NETSETUPMODEL_H
#define NETSETUPMODEL_H

#include "SingleRequestModel.h"

// Sends NetSetup when the user chooses to set up another speaker; a new active speaker sends nothing.
class NetSetupModel : public SingleRequestModel
{
    Q_OBJECT

public:
    explicit NetSetupModel(QObject *parent = nullptr);

    void netSetupResponse(MerrivoResponseStatus status) override;

public slots:
    void sendNetSetup();

signals:
    // Declared for the screens; nothing emits it.
    void netSetupDone();

protected:
    MerrivoRequestStatus sendRequest(MerrivoProxy &proxy) override;
    // Without a speaker only the request is dropped.
    void noConnection() override;
};

#endif // NETSETUPMODEL_H
