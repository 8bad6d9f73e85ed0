/*
 * Holds the paths of the application's style sheets, images and translation files as C++17 inline
 * QString constants, so every file that includes the header shares one object per name, built
 * during static initialisation. Most paths begin with ':', which Qt resolves in the compiled-in
 * resource system; TEMP_LANGUAGE_TRANSLATION_FILENAME lacks it and so names a file system path.
 */
#ifndef RESOURCEFILENAMES_H
#define RESOURCEFILENAMES_H

#include <QString>

// Paths of the built-in resources.
namespace ResourceFileNames {
// The main sheet; the frame, button, line edit and scroll area sheets below come in pairs, one for
// each look of the same widget (in or out of focus, enabled or disabled, darkened or lightened,
// filled or clear).
inline const QString TILSO_STYLESHEET_FILENAME = QStringLiteral(":/stylesheets/tilsoStyleSheet.qss");
inline const QString NS_STYLESHEET_FILENAME =
    QStringLiteral(":/stylesheets/NSStyleSheet.qss"); // no such resource
inline const QString INFOCUS_STYLESHEET_FILENAME = QStringLiteral(":/stylesheets/inFocusFrameStyleSheet.qss");
inline const QString NOFOCUS_STYLESHEET_FILENAME = QStringLiteral(":/stylesheets/noFocusFrameStyleSheet.qss");
inline const QString FILLSCROLL_STYLESHEET_FILENAME =
    QStringLiteral(":/stylesheets/fillScrollAreaStylesheet.qss");
inline const QString CLEARSCROLL_STYLESHEET_FILENAME =
    QStringLiteral(":/stylesheets/clearScrollAreaStylesheet.qss");
// The two image resources, a PNG for the splash and a GIF for the progress animation.
inline const QString SPLASH_SCREEN_FILENAME = QStringLiteral(":/images/splash_full_id.png");
// Ends in an underscore with no extension: a file name stem rather than a whole file name.
inline const QString LANGUAGE_TRANSLATION_FILENAME = QStringLiteral(":/lang/tilsoUiApp_");
// Without the leading ':' this is an absolute path on the file system, not a resource path.
inline const QString TEMP_LANGUAGE_TRANSLATION_FILENAME = QStringLiteral("/lang/tilsoUiApp_");
inline const QString PROGRESS_BAR_FILENAME = QStringLiteral(":/images/tween.gif");
inline const QString DARKEN_LINEDIT_STYLESHEET_FILENAME =
    QStringLiteral(":/stylesheets/darkenLineEditStyleSheet.qss");
inline const QString LIGHTEN_LINEEDIT_STYLESHEET_FILENAME =
    QStringLiteral(":/stylesheets/lightenLineEditStyleSheet.qss");
inline const QString ENABLED_BUTTON_FRAME_STYLESHEET_FILENAME =
    QStringLiteral(":/stylesheets/enabledButtonFrameStyleSheet.qss");
inline const QString DISABLED_BUTTON_FRAME_STYLESHEET_FILENAME =
    QStringLiteral(":/stylesheets/disabledButtonFrameStyleSheet.qss");
inline const QString INFOCUS_BUTTON_FRAME_STYLESHEET_FILENAME =
    QStringLiteral(":/stylesheets/inFocusButtonFrameStyleSheet.qss");
inline const QString NOFOCUS_BUTTON_FRAME_STYLESHEET_FILENAME =
    QStringLiteral(":/stylesheets/noFocusButtonFrameStyleSheet.qss");
inline const QString INFOCUS_SWOOSH_BUTTON_STYLESHEET_FILENAME =
    QStringLiteral(":/stylesheets/inFocusSwooshButtonStyleSheet.qss");
inline const QString NOFOCUS_SWOOSH_BUTTON_STYLESHEET_FILENAME =
    QStringLiteral(":/stylesheets/noFocusSwooshButtonStyleSheet.qss");
inline const QString SET_DEFAULT_BUTTON_STYLESHEET_FILENAME =
    QStringLiteral(":/stylesheets/setDefaultButtonStyleSheet.qss");
inline const QString CLEAR_DEFAULT_BUTTON_STYLESHEET_FILENAME =
    QStringLiteral(":/stylesheets/clearDefaultButtonStyleSheet.qss");
inline const QString NS_COMBOBOX_FILENAME = QStringLiteral(":/stylesheets/nsComboBox.qss");
} // namespace ResourceFileNames

#endif // RESOURCEFILENAMES_H
