#ifndef STYLESHEETS_H
#define STYLESHEETS_H

#include <QString>

// Style sheet texts, empty until the application builder reads them from the resources at start-up.
namespace StyleSheets {
extern QString Tilso_StyleSheet; // holds the font placeholder "%FONT%"
extern QString NS_StyleSheet;    // stays empty
extern QString InFocus_Frame_StyleSheet;
extern QString NoFocus_Frame_StyleSheet;
extern QString Fill_ScrollArea_StyleSheet;
extern QString Clear_ScrollArea_StyleSheet;
extern QString Darken_LineEdit_StyleSheet;
extern QString Lighten_LineEdit_StyleSheet;
extern QString Enabled_Button_Frame_StyleSheet;
extern QString Disabled_Button_Frame_StyleSheet;
extern QString InFocus_Button_Frame_StyleSheet;
extern QString NoFocus_Button_Frame_StyleSheet;
extern QString InFocus_Swoosh_Button_StyleSheet;
extern QString NoFocus_Swoosh_Button_StyleSheet;
extern QString Set_Default_Button_StyleSheet;
extern QString Clear_Default_Button_StyleSheet;
extern QString NS_ComboBox;
} // namespace StyleSheets

#endif // STYLESHEETS_H
