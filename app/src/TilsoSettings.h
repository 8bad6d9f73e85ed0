#ifndef TILSOSETTINGS_H
#define TILSOSETTINGS_H

// Values of the application that depend on the speaker's maker and on its deployment.
// Every value here is a PLACEHOLDER: replace it with the real one before shipping.
// Nothing else in the code repeats these values; everything reads them from here.

#include <QtGlobal>

namespace TilsoSettings {

// PLACEHOLDER: the speaker's USB vendor and product id pair (also written into the shipped udev rule).
constexpr quint16 MERRIVO_VID = 0xfffe;
constexpr quint16 MERRIVO_PID = 0x0001;

// PLACEHOLDER: firmware update address sent to a speaker with the broken image after "mfg 15,".
constexpr const char *FIRMWARE_UPDATE_ADDRESS = "http://updates.example.com/merrivo/firmware.bin";

// PLACEHOLDER: the maker's web pages and support line shown or opened by the screens.
constexpr const char *MAIN_WEB_SITE = "http://www.example.com/";
constexpr const char *SUPPORT_WEB_SITE = "http://support.example.com/";
constexpr const char *TROUBLESHOOTING_PAGE = "http://support.example.com/troubleshooting";
constexpr const char *CONTACT_PAGE = "http://www.example.com/contact";
constexpr const char *REGISTRATION_PAGE = "http://www.example.com/register";
constexpr const char *DOWNLOAD_PAGE = "http://www.example.com/download";
constexpr const char *SUPPORT_PHONE_NUMBER = "+1 555 0100";

} // namespace TilsoSettings

#endif // TILSOSETTINGS_H
