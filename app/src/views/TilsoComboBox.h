#ifndef TILSOCOMBOBOX_H
#define TILSOCOMBOBOX_H

#include <QComboBox>

// A combo box that takes the place of a combo from a form and paints its closed state itself: the
// current row's text, then its icon right of the edit field.
class TilsoComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TilsoComboBox(QWidget *parent = nullptr) : QComboBox(parent) {}

    void showPopup() override;
    // Copies the form combo's settings, joins its parent's layout and installs the list delegate.
    virtual void initialize(const QString &objectName, QComboBox *formCombo, int extraRowSpacing);

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // TILSOCOMBOBOX_H
