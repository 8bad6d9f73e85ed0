/*
 * Installs the selected row's catalogue on the first entry only, before the base entry runs; later
 * entries just show the screen.
 */
#include "SelectLanguageState.h"

#include "SelectLanguage.h"

SelectLanguageState::SelectLanguageState(const char *name, SelectLanguage *widget, QState *parent)
    : WidgetState(name, widget, parent), mSelectLanguage(widget)
{
}

void SelectLanguageState::onEntry(QEvent *event)
{
    if (mFirstEntry) {
        mFirstEntry = false;
        mSelectLanguage->ActivateSelectedLanguage();
    }
    WidgetState::onEntry(event);
}
