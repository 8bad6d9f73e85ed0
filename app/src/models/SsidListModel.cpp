/*
 * Keeps the list of networks that the active speaker reports, and asks for it again on each
 * poll-timer timeout. getSsidListResponse() merges each ok answer through incorporateSsidList():
 * every remembered entry ages by one, listable networks in the answer are inserted or refreshed at
 * full age, and the list is re-sorted with accessPointLessThan. The list from before the merge is
 * compared with the result to decide whether sigSsidListChanged() fires. mNTimesListFetched counts
 * ok answers and gates getSsidList().
 */
#include "SsidListModel.h"

#include "MerrivoProxy.h"
#include "ModelTimings.h"
#include "PrintableText.h"

#include "NamedTimer.h"

#include <algorithm>

// Matched exactly by isListable(), so an entry with this name is never stored.
const QString SsidListModel::strHiddenNwSSID = QStringLiteral("0x00000");

namespace {

// Signal bars (0 to 3) of a quality percentage. The product is taken modulo 2^32, so a negative
// quality counts as full strength.
quint32 signalBars(qint32 quality)
{
    // Worked numbers: quality 24 gives 96 / 100 = 0 bars, 50 gives 2, 75 gives 3, and 100 gives 4,
    // which is capped to 3.
    const quint32 bars = (static_cast<quint32>(quality) * 4u) / 100u;
    return std::min(bars, 3u);
}

} // namespace

bool accessPointLessThan(const SsidListModel::AgedMerrivoAccessPointInfo &a,
                         const SsidListModel::AgedMerrivoAccessPointInfo &b)
{
    const quint32 barsA = signalBars(a.quality);
    const quint32 barsB = signalBars(b.quality);
    if (barsA != barsB) {
        // More bars sort first, and names break ties only within one bar count, so qualities of 76
        // and 99 (both 3 bars) rank purely by name.
        return barsA > barsB;
    }
    return QString::localeAwareCompare(a.ssid, b.ssid) < 0;
}

SsidListModel::SsidListModel(QObject *parent)
    : SingleRequestModel(parent), mPollTimer(new NamedTimer(this, ModelTimings::SSID_LIST_POLL_TIMER_NAME,
                                                            ModelTimings::SSID_LIST_POLL_INTERVAL_MS, false))
{
    connect(mPollTimer, &QTimer::timeout, this, &SsidListModel::pollMerrivo);
}

void SsidListModel::resetCache()
{
    mSsidList.clear();
}

void SsidListModel::resetAll()
{
    resetSend();
    resetCache();
}

QList<MerrivoAccessPointInfo> SsidListModel::getSsidList()
{
    QList<MerrivoAccessPointInfo> list;
    getSsidList(list);
    return list;
}

bool SsidListModel::getSsidList(QList<MerrivoAccessPointInfo> &out)
{
    out.clear();
    // Gated on the fetch count, not on the list, so after resetCache() this returns true with an
    // empty list.
    if (mNTimesListFetched == 0) {
        return false;
    }
    for (const AgedMerrivoAccessPointInfo &entry : qAsConst(mSsidList)) {
        out.append(entry);
    }
    return true;
}

int SsidListModel::getNTimesListFetched() const
{
    return mNTimesListFetched;
}

int SsidListModel::getNSsidsInList() const
{
    return mSsidList.size();
}

void SsidListModel::getSsidListResponse(MerrivoResponseStatus status, QList<MerrivoAccessPointInfo> &list)
{
    if (!acceptResponse()) {
        return;
    }
    if (status != RESPONSE_OK) {
        handleNotOkResponse(status, "getSsidListResponse");
        return;
    }
    // Counted before the merge, so an ok answer with no listable network still makes getSsidList()
    // succeed.
    ++mNTimesListFetched;
    const QList<AgedMerrivoAccessPointInfo> before = mSsidList;
    incorporateSsidList(list);
    // areListsEqual() ignores age, so an answer that only re-ages the entries does not signal.
    if (!areListsEqual(before, mSsidList)) {
        emit sigSsidListChanged();
    }
}

void SsidListModel::restartGetSsidListPoll()
{
    sendRequestToMerrivo();
    mPollTimer->start();
}

void SsidListModel::setSsidListPollInterval(int ms)
{
    // Changing the interval restarts a running poll, which also sends a request at once; a stopped
    // poll stays stopped.
    const bool wasRunning = mPollTimer->isActive();
    mPollTimer->stop();
    mPollTimer->setInterval(ms);
    if (wasRunning) {
        restartGetSsidListPoll();
    }
}

void SsidListModel::stopGetSsidListPoll()
{
    mPollTimer->stop();
    resetSend();
}

void SsidListModel::newActiveMerrivo()
{
    // The poll timer is left as it is; only the request state is renewed for the new speaker.
    resetSend();
    sendRequestToMerrivo();
}

void SsidListModel::pollMerrivo()
{
    sendRequestToMerrivo();
}

MerrivoRequestStatus SsidListModel::sendRequest(MerrivoProxy &proxy)
{
    return proxy.getSsidListRequest(this);
}

void SsidListModel::noConnection()
{
    resetSend();
    stopGetSsidListPoll();
}

void SsidListModel::incorporateSsidList(const QList<MerrivoAccessPointInfo> &answer)
{
    ageOutSsids();
    for (const MerrivoAccessPointInfo &info : answer) {
        if (!isListable(info)) {
            continue;
        }
        // Within one answer, a repeated name overwrites the earlier entry, so the last of the
        // duplicates wins.
        auto found = std::find_if(
            mSsidList.begin(), mSsidList.end(),
            [&info](const AgedMerrivoAccessPointInfo &entry) { return entry.hasSameName(info); });
        if (found != mSsidList.end()) {
            *found = AgedMerrivoAccessPointInfo(info, SSID_MAX_AGE);
        } else {
            mSsidList.append(AgedMerrivoAccessPointInfo(info, SSID_MAX_AGE));
        }
    }
    sortSsids();
}

bool SsidListModel::isListable(const MerrivoAccessPointInfo &info)
{
    return !info.ssid.isEmpty() && info.ssid != strHiddenNwSSID &&
           !PrintableText::holdsControlCharacter(info.ssid);
}

bool SsidListModel::areListsEqual(const QList<AgedMerrivoAccessPointInfo> &x,
                                  const QList<AgedMerrivoAccessPointInfo> &y) const
{
    if (x.size() != y.size()) {
        return false;
    }
    for (int i = 0; i < x.size(); ++i) {
        const AgedMerrivoAccessPointInfo &a = x.at(i);
        const AgedMerrivoAccessPointInfo &b = y.at(i);
        if (!a.hasSameName(b) || a.securityType != b.securityType || a.cipher != b.cipher ||
            a.quality != b.quality) {
            return false;
        }
    }
    return true;
}

void SsidListModel::ageOutSsids()
{
    for (auto it = mSsidList.begin(); it != mSsidList.end();) {
        // Worked example: an entry refreshed to 12 drops to 11 at the next answer. If it is absent
        // from the next twelve answers, the twelfth brings it to 0 and it is erased.
        --it->age;
        if (it->age <= 0) {
            it = mSsidList.erase(it);
        } else {
            ++it;
        }
    }
}

void SsidListModel::sortSsids()
{
    std::sort(mSsidList.begin(), mSsidList.end(), accessPointLessThan);
}
