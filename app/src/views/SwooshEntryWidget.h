#ifndef SWOOSHENTRYWIDGET_H
#define SWOOSHENTRYWIDGET_H

#include <QFrame>

namespace Ui {
class SwooshEntryWidget;
}

// The empty first page of the setup area's body stack; never meant to be seen.
class SwooshEntryWidget : public QFrame
{
    Q_OBJECT
public:
    explicit SwooshEntryWidget(QWidget *parent);
    ~SwooshEntryWidget() override;

private:
    Ui::SwooshEntryWidget *ui;
};

#endif // SWOOSHENTRYWIDGET_H
