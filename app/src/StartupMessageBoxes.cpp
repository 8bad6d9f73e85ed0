/*
 * Builds the start-up message boxes, each a parentless Warning with one OK button, and shows them
 * modally. The create functions hand the box to the caller; the show functions own it only for the
 * time it is shown.
 */
#include "StartupMessageBoxes.h"

#include <QMessageBox>

namespace {
std::unique_ptr<QMessageBox> createWarning(const QString &title, const QString &text)
{
    // With no parent window the box is owned by the returned pointer alone, so it can be shown
    // before any main window exists.
    return std::make_unique<QMessageBox>(QMessageBox::Warning, title, text, QMessageBox::Ok, nullptr);
}
} // namespace

std::unique_ptr<QMessageBox> StartupMessageBoxes::createLogFolderWarning()
{
    return createWarning(
        QStringLiteral("WARNING"),
        QStringLiteral("Could not create log directory on desktop.\nPC App logs will not be saved."));
}

std::unique_ptr<QMessageBox> StartupMessageBoxes::createStartupError()
{
    return createWarning(QStringLiteral("ERROR"),
                         QStringLiteral("Unexpected startup Error.\nCall Orvex for assistance."));
}

std::unique_ptr<QMessageBox> StartupMessageBoxes::createUnsafeFolderError(const QString &problem)
{
    // The caller's problem text follows a fixed first line.
    return createWarning(
        QStringLiteral("ERROR"),
        QStringLiteral("Tilso cannot keep its files private to you, so it does not start.\n") + problem);
}

void StartupMessageBoxes::showLogFolderWarning()
{
    // exec blocks in its own event loop until the box is dismissed; the temporary pointer then
    // deletes the box at the end of the statement.
    createLogFolderWarning()->exec();
}

void StartupMessageBoxes::showStartupError()
{
    createStartupError()->exec();
}

void StartupMessageBoxes::showUnsafeFolderError(const QString &problem)
{
    createUnsafeFolderError(problem)->exec();
}
