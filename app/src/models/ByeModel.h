#ifndef BYEMODEL_H
#define BYEMODEL_H

#include "TilsoModel.h"

class QTimer;

// Says goodbye to the speaker when the application ends: puts the active proxy into shutdown mode,
// sends Bye and reports that the application may quit on the reply, when the wait runs out, or when the
// active speaker changes. One goodbye per process.
class ByeModel : public TilsoModel
{
    Q_OBJECT

public:
    enum ByeState
    {
        BYE_IDLE = 0,
        BYE_WANTED = 1,
        BYE_IN_FLIGHT = 2,
        BYE_DONE = 3
    };

    explicit ByeModel(QObject *parent = nullptr);

    void byeResponse(MerrivoResponseStatus status) override;
    ByeState getByeState() const;

public slots:
    void merrivoAdded(MerrivoId id) override;
    void newActiveMerrivo() override;
    void tryAskingMerrivo() override;
    void byeTimerTicked();
    void sendBye();

signals:
    void byeDone();

protected:
    virtual void restartByeTimer();
    virtual void allDone();

private:
    ByeState mState = BYE_IDLE;
    QTimer *mByeTimer;
};

#endif // BYEMODEL_H
