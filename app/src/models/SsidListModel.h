#ifndef SSIDLISTMODEL_H
#define SSIDLISTMODEL_H

#include "MerrivoAccessPointInfo.h"
#include "SingleRequestModel.h"

#include <QList>

class QTimer;

// The wireless networks that the active speaker can see. While polling is on it asks GetAPs once per
// poll interval and merges each answer into a list that remembers a network for a number of answers
// after it was last seen, leaves out the networks that cannot be chosen from it, orders the list by signal
// bars and then by name, and signals when the list changed.
class SsidListModel : public SingleRequestModel
{
    Q_OBJECT

public:
    struct AgedMerrivoAccessPointInfo : public MerrivoAccessPointInfo
    {
        AgedMerrivoAccessPointInfo() = default;
        AgedMerrivoAccessPointInfo(const MerrivoAccessPointInfo &info, int age)
            : MerrivoAccessPointInfo(info), age(age)
        {
        }
        // Answers left before the network is forgotten.
        int age = 0;
    };

    // The SSID by which the speaker reports a hidden network.
    static const QString strHiddenNwSSID;
    // Ok answers for which a network is remembered after it was last seen.
    static const int SSID_MAX_AGE = 12;

    explicit SsidListModel(QObject *parent = nullptr);

    // Empties the list; the fetch count stays.
    virtual void resetCache();
    void resetAll() override;

    virtual QList<MerrivoAccessPointInfo> getSsidList();
    // Fills out with the list in order; false (and out empty) while no answer was ever received.
    virtual bool getSsidList(QList<MerrivoAccessPointInfo> &out);
    virtual int getNTimesListFetched() const;
    virtual int getNSsidsInList() const;

    void getSsidListResponse(MerrivoResponseStatus status, QList<MerrivoAccessPointInfo> &list) override;

    // Asks at once, then polls once per interval.
    virtual void restartGetSsidListPoll();
    virtual void setSsidListPollInterval(int ms);
    // Stops polling and drops the request: the answer to an outstanding one will be ignored.
    virtual void stopGetSsidListPoll();

public slots:
    void newActiveMerrivo() override;
    void pollMerrivo();

signals:
    void sigSsidListChanged();

protected:
    MerrivoRequestStatus sendRequest(MerrivoProxy &proxy) override;
    // Without a speaker the request is dropped and polling stops; the list stays.
    void noConnection() override;

    // A network is listed unless it is the hidden-network entry or has no name (hidden networks are joined
    // through "Other..."), or its name holds a control character (a carriage return in a name sent back
    // would end the request's line on the serial link).
    static bool isListable(const MerrivoAccessPointInfo &info);
    virtual void incorporateSsidList(const QList<MerrivoAccessPointInfo> &answer);
    virtual bool areListsEqual(const QList<AgedMerrivoAccessPointInfo> &x,
                               const QList<AgedMerrivoAccessPointInfo> &y) const;
    virtual void ageOutSsids();
    virtual void sortSsids();

private:
    QList<AgedMerrivoAccessPointInfo> mSsidList;
    QTimer *mPollTimer;
    int mNTimesListFetched = 0;
};

// Order of the network list: more signal bars first, then by name in the platform's collation.
bool accessPointLessThan(const SsidListModel::AgedMerrivoAccessPointInfo &a,
                         const SsidListModel::AgedMerrivoAccessPointInfo &b);

#endif // SSIDLISTMODEL_H
