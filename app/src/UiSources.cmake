# Top-level classes of app/src that belong to the user interface library (base names, no extension).
set(TILSO_UI_TOP_LEVEL
    TranslationContexts
    ScreenTitles
    ScreenFieldStrings
    SystemInformationDialogStrings
    ResourceFileNames
    StyleSheets
    ScreenNames
    TilsoPathNames
    DisplayConstants
    ScreenAnimationManager
    ScreenBuilder
    SplashScreen
    StartupMessageBoxes
    TilsoInstanceGuard
    CheckDriverInstalled
)
