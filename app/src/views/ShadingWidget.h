#ifndef SHADINGWIDGET_H
#define SHADINGWIDGET_H

#include <QColor>
#include <QWidget>

// A shade over part of the window: paints its area in the shade colour with the shade opacity as alpha.
// The fades animate "shadeOpacity".
class ShadingWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor shadeColor READ shadeColor WRITE setShadeColor)
    Q_PROPERTY(int shadeOpacity READ shadeOpacity WRITE setShadeOpacity)
public:
    ShadingWidget(const QRect &area, QWidget *parent);

    QColor shadeColor() const { return mShadeColor; }
    void setShadeColor(const QColor &color) { mShadeColor = color; }
    int shadeOpacity() const { return mShadeOpacity; }
    void setShadeOpacity(int opacity);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor mShadeColor{Qt::black};
    int mShadeOpacity = 0;
    QRect mArea;
};

#endif // SHADINGWIDGET_H
