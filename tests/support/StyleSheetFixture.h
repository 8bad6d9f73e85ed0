#ifndef STYLESHEETFIXTURE_H
#define STYLESHEETFIXTURE_H

#include <QString>

// Fills the StyleSheets texts from the compiled resources, as the application does at start-up, with the
// main sheet's "%FONT%" placeholder replaced by fontFamily. Returns false if any sheet is missing.
bool loadStyleSheetsForTests(const QString &fontFamily = QStringLiteral("Arial"));

#endif // STYLESHEETFIXTURE_H
