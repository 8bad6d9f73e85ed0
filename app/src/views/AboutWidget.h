#ifndef ABOUTWIDGET_H
#define ABOUTWIDGET_H

#include "AboutScreenManager.h"
#include "DialogPage.h"
#include "SystemInfo.h"

#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class AboutMerrivo;
}

// The system information page: one HTML document, built from the template resource, that shows the
// application's version, what the speaker reports, the computer's OS and memory and the networks the
// speaker sees. Labels are translated texts; every value is shown as plain text. The document is
// rebuilt on every show and, while its dialog state is active, on every language change and whenever
// the manager reports new information.
class AboutWidget : public DialogPage<QWidget>
{
    Q_OBJECT
public:
    explicit AboutWidget(QWidget *parent);
    ~AboutWidget() override;

    virtual QSharedPointer<AboutScreenManager> getAboutScreenManager();
    virtual void setAboutScreenManager(QSharedPointer<AboutScreenManager> manager);
    bool handleKeyPress(QObject *watched, QKeyEvent *event) override;
    virtual void updateText();
    // False, with an information line in the log, when the platform has no system information reader.
    virtual bool getPcInformation(OrvexCommon::SystemInfo &info);
    // The block of the networks the speaker sees; empty when it sees none.
    virtual QString buildSsidListHtml();

signals:
    void sigCloseAbout();

public slots:
    void dataHasChanged();
    void setActive();
    void clearActive();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void retranslateRunTimeTexts() override;

private slots:
    void on_AB_PushButton_Close_clicked();

private:
    // The text view is as high as its document at the given width, so that the scroll area scrolls it.
    void fitTextHeight(int width);

    std::unique_ptr<Ui::AboutMerrivo> ui;
    QSharedPointer<AboutScreenManager> mAboutScreenManager;
    QString mTemplate;
    bool mActive = false;
};

#endif // ABOUTWIDGET_H
