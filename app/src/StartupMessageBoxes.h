#ifndef STARTUPMESSAGEBOXES_H
#define STARTUPMESSAGEBOXES_H

#include <memory>

class QMessageBox;

// The message boxes of the start-up: warnings with no parent window and one OK button.
class StartupMessageBoxes
{
public:
    StartupMessageBoxes() = delete;

    // Test mode only: the log folder on the desktop could not be made.
    static std::unique_ptr<QMessageBox> createLogFolderWarning();
    // The application could not be built.
    static std::unique_ptr<QMessageBox> createStartupError();

    // Show the box and return once it is dismissed.
    static void showLogFolderWarning();
    static void showStartupError();
};

#endif // STARTUPMESSAGEBOXES_H
