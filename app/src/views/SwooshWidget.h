#ifndef SWOOSHWIDGET_H
#define SWOOSHWIDGET_H

#include <QFrame>

class QPushButton;
class SelectLanguage;

namespace Ui {
class SwooshWidget;
}

// The frame around every setup screen: a header with logo and application title, the current screen's
// title, the body that holds the setup screens, and a footer with three buttons that open web pages.
class SwooshWidget : public QFrame
{
    Q_OBJECT
public:
    explicit SwooshWidget(QWidget *parent);
    ~SwooshWidget() override;

    void setSelectLanguageWidget(SelectLanguage *selectLanguage);
    QFrame *getHeader() const;
    QFrame *getBody() const;
    QFrame *getFooter() const;
    QPushButton *getSwooshPushButton_1() const;
    QPushButton *getSwooshPushButton_2() const;
    QPushButton *getSwooshPushButton_3() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void troubleshootingRequest();
    void activateAbout();

public slots:
    void setTitle(const QString &title);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_SW_PushButton_1_clicked();
    void on_SW_PushButton_2_clicked();
    void on_SW_PushButton_3_clicked();

private:
    bool isFooterButton(QObject *object) const;

    Ui::SwooshWidget *ui;
    SelectLanguage *mSelectLanguage = nullptr;
    QString mTitleId;
    QString mButton1Text;
    QString mButton2Text;
    QString mButton3Text;
};

#endif // SWOOSHWIDGET_H
