#ifndef SIZEHINTWIDGET_H
#define SIZEHINTWIDGET_H

#include <QWidget>

// A plain widget that reports a size hint set from outside.
class SizeHintWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SizeHintWidget(QWidget *parent = nullptr) : QWidget(parent) {}

    virtual void setSizeHint(int width, int height);
    QSize sizeHint() const override;

private:
    int mWidth = 0;
    int mHeight = 0;
};

#endif // SIZEHINTWIDGET_H
