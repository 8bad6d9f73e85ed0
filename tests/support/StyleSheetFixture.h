#ifndef STYLESHEETFIXTURE_H
#define STYLESHEETFIXTURE_H

#include <QString>

// Fills the StyleSheets texts from the compiled resources, as the application does at start-up, with the
// main sheet's "%FONT%" placeholder replaced by the family the product chooses for Latin text. Returns
// false if any sheet is missing.
bool loadStyleSheetsForTests();
// The same with an explicit family in the main sheet.
bool loadStyleSheetsForTests(const QString &fontFamily);

#endif // STYLESHEETFIXTURE_H
