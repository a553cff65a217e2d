#pragma once

#include <QString>

#include <functional>

class QWidget;

enum class FileDialogMode
{
    Open,
    Save
};

// What an import or export asks the user.
struct FileDialogRequest
{
    FileDialogMode mode = FileDialogMode::Open;
    QWidget *parent = nullptr; // the window the dialog belongs to
    QString caption;           // "Open File" or "Save File"
    QString directory;         // the user's desktop folder
    QString filter;            // "Profile(*.pf)" or "Macro(*.mc)"
};

// Returns the chosen file name, or an empty text when the user cancelled.
using FileDialogFn = std::function<QString(const FileDialogRequest &)>;

// The toolkit's modal file dialogs over the request's parent.
FileDialogFn desktopFileDialog();

// The user's desktop folder, the start folder of every dialog.
QString desktopFolder();
