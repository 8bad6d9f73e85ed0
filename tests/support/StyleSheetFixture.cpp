/*
 * Fills each stylesheet string in StyleSheets from its resource file, read as Latin-1, then puts a
 * font family into the main sheet's "%FONT%" placeholder. The overload without arguments asks
 * FontProvider for the Latin family and hands it to the explicit one.
 */
#include "StyleSheetFixture.h"

#include "FontProvider.h"
#include "ResourceFileNames.h"
#include "StyleSheets.h"

#include <QFile>
#include <QPair>
#include <QVector>

namespace {
// False when the file cannot be opened or is empty, so an empty sheet counts as missing. When
// opening fails, target keeps its old text.
bool readLatin1(const QString &path, QString &target)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    target = QString::fromLatin1(file.readAll());
    return !target.isEmpty();
}
} // namespace

bool loadStyleSheetsForTests(const QString &fontFamily)
{
    using namespace ResourceFileNames;
    using namespace StyleSheets;
    // Each pair ties a resource file name to the global string it fills; a new sheet needs an
    // entry here to be loaded.
    const QVector<QPair<QString, QString *>> sheets = {
        {TILSO_STYLESHEET_FILENAME, &Tilso_StyleSheet},
        {INFOCUS_STYLESHEET_FILENAME, &InFocus_Frame_StyleSheet},
        {NOFOCUS_STYLESHEET_FILENAME, &NoFocus_Frame_StyleSheet},
        {FILLSCROLL_STYLESHEET_FILENAME, &Fill_ScrollArea_StyleSheet},
        {CLEARSCROLL_STYLESHEET_FILENAME, &Clear_ScrollArea_StyleSheet},
        {DARKEN_LINEDIT_STYLESHEET_FILENAME, &Darken_LineEdit_StyleSheet},
        {LIGHTEN_LINEEDIT_STYLESHEET_FILENAME, &Lighten_LineEdit_StyleSheet},
        {ENABLED_BUTTON_FRAME_STYLESHEET_FILENAME, &Enabled_Button_Frame_StyleSheet},
        {DISABLED_BUTTON_FRAME_STYLESHEET_FILENAME, &Disabled_Button_Frame_StyleSheet},
        {INFOCUS_BUTTON_FRAME_STYLESHEET_FILENAME, &InFocus_Button_Frame_StyleSheet},
        {NOFOCUS_BUTTON_FRAME_STYLESHEET_FILENAME, &NoFocus_Button_Frame_StyleSheet},
        {INFOCUS_SWOOSH_BUTTON_STYLESHEET_FILENAME, &InFocus_Swoosh_Button_StyleSheet},
        {NOFOCUS_SWOOSH_BUTTON_STYLESHEET_FILENAME, &NoFocus_Swoosh_Button_StyleSheet},
        {SET_DEFAULT_BUTTON_STYLESHEET_FILENAME, &Set_Default_Button_StyleSheet},
        {CLEAR_DEFAULT_BUTTON_STYLESHEET_FILENAME, &Clear_Default_Button_StyleSheet},
        {NS_COMBOBOX_FILENAME, &NS_ComboBox},
    };
    bool ok = true;
    for (const auto &sheet : sheets) {
        // With &= every sheet is still read after a failure, so the present ones are loaded while
        // one missing file makes the result false.
        ok &= readLatin1(sheet.first, *sheet.second);
    }
    // Runs after the reads so it works on the fresh text, and replaces every occurrence. The
    // "%FONT%" placeholder appears only in the main sheet, so the other sheets are left as they
    // are.
    Tilso_StyleSheet.replace(QLatin1String("%FONT%"), fontFamily);
    return ok;
}

bool loadStyleSheetsForTests()
{
    return loadStyleSheetsForTests(FontProvider::current().familyFor(QFontDatabase::Latin));
}
