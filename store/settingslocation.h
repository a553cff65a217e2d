#pragma once

#include <QString>
#include <QStringList>

// Where the program and q718ctl find the modules/ folder they read and write.
//
// A program run from its build tree or from an unpacked folder has modules/
// beside its executable and works on it, as long as it can write there. An
// installed program finds its data read-only in <prefix>/share/q718-config/
// modules (beside <prefix>/bin) and works on a per-user copy in
// <config>/q718-config/modules instead, where <config> is $XDG_CONFIG_HOME or
// ~/.config. The copy is made on the first start and completed file by file
// at every start, so a file a newer version ships reaches users who started
// an older one; a file the user already has is never replaced.

// Where a program in programDir gets its settings from.
struct SettingsLocation
{
    // Folder holding the modules/ to work on (the program's working
    // directory). Empty when a per-user copy is needed but there is no place
    // for it (userRoot was empty).
    QString root;
    // The shipped modules/ the per-user copy is made from; empty when the
    // program works on the folder beside it.
    QString shipped;
};

// Folder of the per-user copy: <xdgConfigHome>/q718-config, or
// <home>/.config/q718-config when xdgConfigHome is empty or relative (a
// relative one is invalid and ignored, as the XDG base directory rules say).
// Empty when home is empty or relative too.
QString userSettingsRoot(const QString &xdgConfigHome, const QString &home);

// Decides from what is on disk, creating nothing: modules/ beside
// programDir when files can be created in it; otherwise a per-user copy in
// userRoot of that modules/ or, when there is none beside the program, of
// programDir/../share/q718-config/modules. With neither, programDir, where
// the store then reports the files it misses.
SettingsLocation chooseSettingsLocation(const QString &programDir, const QString &userRoot);

// Copies into userModules every file below shippedModules (subfolders too)
// that userModules lacks. An existing file, or a link of that name, is never
// touched. Each copy is written to a temporary file beside its target and
// renamed into place only when complete, so a copy is either whole or
// absent; copied files are readable and writable by their owner only, and
// folders it creates are the owner's only. Returns the paths, relative to
// shippedModules, that could not be copied, each said on the debug channel.
QStringList copyMissingFiles(const QString &shippedModules, const QString &userModules);

// Chooses, then makes or completes the per-user copy, and returns the folder
// whose modules/ to use. When the per-user folder cannot be made, the debug
// channel says so and the shipped folder is used read-only: the program
// runs on the shipped settings and every change it cannot save is reported
// as a failed write; nothing of the user's is touched.
QString prepareSettingsRoot(const QString &programDir, const QString &userRoot);

// prepareSettingsRoot for this process's user ($XDG_CONFIG_HOME, $HOME).
QString prepareSettingsRoot(const QString &programDir);
