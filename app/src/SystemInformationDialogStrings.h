/*
 * Text ids of the system information dialog, held as constexpr C strings rather than QString.
 * Several share ids with ScreenFieldStrings. V2_LABEL alone is literal text.
 */
#ifndef SYSTEMINFORMATIONDIALOGSTRINGS_H
#define SYSTEMINFORMATIONDIALOGSTRINGS_H

// Text ids of the system information dialog, translated in the context "QObject".
namespace SystemInformationDialogStrings {
// Same id as ScreenFieldStrings::ACTION_SYSTEM_INFORMATION, the menu action that shares this text.
inline constexpr char SYSTEM_INFORMATION_TITLE[] = "00131";
// Same id as ScreenFieldStrings::TILSO_APPLICATION_NAME.
inline constexpr char PC_APP_NAME[] = "00018";
inline constexpr char SOFTWARE_VERSION_LABEL[] = "00084";
inline constexpr char PRODUCT_ID_LABEL[] = "00081";
inline constexpr char SERIAL_NUMBER_LABEL[] = "00082";
inline constexpr char MAC_ADDRESS_LABEL[] = "00156";
inline constexpr char NETWORK_LABEL[] = "00108";
inline constexpr char SIGNAL_STRENGTH_LABEL[] = "00132";
inline constexpr char CHANNEL_LABEL[] = "00135";
inline constexpr char IP_ADDRESS_LABEL[] = "00070";
inline constexpr char COMPUTER_INFORMATION_LABEL[] = "00109";
inline constexpr char OS_LABEL[] = "00136";
inline constexpr char TOTAL_MEMORY_LABEL[] = "00137";
inline constexpr char AVAILABLE_MEMORY_LABEL[] = "00138";
inline constexpr char ERROR_LOG_LABEL[] = "00110";
inline constexpr char NETWORKS_LABEL[] = "00143";
// One id covers the whole header text of the list's columns.
inline constexpr char SSID_LIST_COLUMN_HEADERS[] = "00144";
inline constexpr char NOT_CONNECTED_TO_WIFI[] = "00145";
inline constexpr char NOT_AVAILABLE[] = "00146";
inline constexpr char V2_LABEL[] = "V2"; // plain text, shown untranslated
} // namespace SystemInformationDialogStrings

#endif // SYSTEMINFORMATIONDIALOGSTRINGS_H
