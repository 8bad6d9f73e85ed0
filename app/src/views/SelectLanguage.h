#ifndef SELECTLANGUAGE_H
#define SELECTLANGUAGE_H

#include <QFrame>

// The language selection screen. So far it only answers which web code the selected language has.
class SelectLanguage : public QFrame
{
    Q_OBJECT
public:
    explicit SelectLanguage(QWidget *parent);

    // Two-letter web code of the selected language; "en" while no valid row is selected.
    virtual QString getWebCode();
};

#endif // SELECTLANGUAGE_H
