#ifndef CONFIRMEDCONNECTIONWIDGET_H
#define CONFIRMEDCONNECTIONWIDGET_H

#include "MerrivoStatusTypes.h"
#include "SetupCompleteScreen.h"

#include <QSharedPointer>

class MerrivoStatusModel;
class SoftwareVersionModel;
class WifiProfileModel;

namespace Ui {
class ConfirmedConnectionWidget;
}

// The setup-complete screen with the update offer. On entry it forgets the profile just sent and looks at
// the speaker's software: a version below 0.9.0.4323 hides Check for updates; a speaker that reports that
// it is updating, or runs 0.x from 0.9.0.4323 on or 1.0.x, starts the update flow by itself; later
// versions wait for Check for updates.
class ConfirmedConnectionWidget : public SetupCompleteScreen
{
    Q_OBJECT
public:
    explicit ConfirmedConnectionWidget(QWidget *parent);
    ~ConfirmedConnectionWidget() override;

    void setMerrivoStatusModel(QSharedPointer<MerrivoStatusModel> model);
    void setSoftwareVersionModel(QSharedPointer<SoftwareVersionModel> model);
    void setWifiProfileModel(QSharedPointer<WifiProfileModel> model);

    // True for 0.x below 0.9.0.4323 (a text that is not numeric reads as 0.0.0.0).
    static bool merrivoSoftwareRevisionTooOld(const QString &version);
    // Field k of a version: the text is split at every blank and point; a missing field reads as 0, and a
    // field too large for 32 bits as 4294967295.
    static quint32 versionField(const QString &version, int field);

signals:
    void sigCheckForUpdates();

public slots:
    void stateEntered() override;
    void activateWidget() override;
    virtual void checkMerrivoSoftwareVersion(QString &version);
    // Does nothing: the broken-image report does not hide the update offer.
    virtual void disableCheckForUpdatesButton(bool disable);

private slots:
    void on_CC_PushButton_Close_clicked();
    void on_CC_PushButton_Manage_clicked();
    void on_CC_PushButton_Check_clicked();
    void checkForActiveUpdates(MerrivoUpdatingStatus status);

private:
    void showCheckForUpdates(bool shown);

    Ui::ConfirmedConnectionWidget *ui;
    QSharedPointer<MerrivoStatusModel> mMerrivoStatusModel;
    QSharedPointer<SoftwareVersionModel> mSoftwareVersionModel;
    QSharedPointer<WifiProfileModel> mWifiProfileModel;
    // The visibility Check for updates gets when the software is not too old.
    const bool mShowCheck = true;
};

#endif // CONFIRMEDCONNECTIONWIDGET_H
