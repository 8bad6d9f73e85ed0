#ifndef SELECTLANGUAGESTATE_H
#define SELECTLANGUAGESTATE_H

#include "WidgetState.h"

class SelectLanguage;

// The language screen's state. Its first entry installs the catalogue of the screen's highlighted
// (default) language before the screen is shown; later entries only show the screen.
class SelectLanguageState : public WidgetState
{
    Q_OBJECT
public:
    SelectLanguageState(const char *name, SelectLanguage *widget, QState *parent);

protected:
    void onEntry(QEvent *event) override;

private:
    SelectLanguage *mSelectLanguage;
    bool mFirstEntry = true;
};

#endif // SELECTLANGUAGESTATE_H
