#ifndef NETWORKLISTITEMDELEGATE_H
#define NETWORKLISTITEMDELEGATE_H

#include <QAbstractItemDelegate>

class QComboBox;

// Paints the rows of a combo box's pop-up list at fixed positions: highlight, text, then icon.
class NetworkListItemDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    explicit NetworkListItemDelegate(QComboBox *parentCombo);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The combo becomes the painted combo and the delegate's owner.
    virtual void setParentComboBox(QComboBox *combo);
    virtual void setAdditionalSpaceBetweenItems(int space);
    virtual void paintBackground(QPainter *painter, const QModelIndex &index, QRect &rect) const;
    virtual void paintIcon(QPainter *painter, const QModelIndex &index, QRect &rect) const;
    virtual void paintText(QPainter *painter, const QModelIndex &index, QRect &rect) const;
    virtual int itemHeight() const;
    virtual bool inviolatesOk(const char *operation) const;

private:
    QComboBox *mParentCombo;
    int mAdditionalSpace = 0;
};

#endif // NETWORKLISTITEMDELEGATE_H
