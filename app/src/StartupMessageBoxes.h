#ifndef STARTUPMESSAGEBOXES_H
#define STARTUPMESSAGEBOXES_H

#include <memory>

class QMessageBox;
class QString;

// The message boxes of the start-up: warnings with no parent window and one OK button.
class StartupMessageBoxes
{
public:
    StartupMessageBoxes() = delete;

    // Test mode only: the log folder on the desktop could not be made.
    static std::unique_ptr<QMessageBox> createLogFolderWarning();
    // The application could not be built.
    static std::unique_ptr<QMessageBox> createStartupError();
    // No private folder for the lock and the temporary files: problem says which folder is unsafe and why.
    static std::unique_ptr<QMessageBox> createUnsafeFolderError(const QString &problem);

    // Show the box and return once it is dismissed.
    static void showLogFolderWarning();
    static void showStartupError();
    static void showUnsafeFolderError(const QString &problem);
};

#endif // STARTUPMESSAGEBOXES_H
