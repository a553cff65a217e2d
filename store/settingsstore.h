#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <vector>

class QSettings;

// The settings store: the application configuration, the factory profile,
// the ten profiles, the name lists, the macro files, the gun presets and the
// language files, all INI files under <root>/modules/.
//
// It owns one long-lived settings object per configuration and profile file
// and opens the other files per call. Every change that should last is on
// disk when the operation returns: long-lived objects are synced after each
// write, so nothing waits for the event loop and nothing is lost when the
// process ends without running it.
//
// Writes stay inside modules/: a file reached through a symbolic link below
// it is never written. Files the store creates are readable by their owner
// only. Values and files far larger than anything the program writes are
// refused, and so are imported files that are not settings of the right
// kind. Every refused or failed write is said on the debug channel and
// reported through writeFailed().
//
// The bridge object publishes these operations to QML and forwards to them;
// their parameter and result types are those QML calls with. The store needs
// nothing but Qt Core: the bridge asks the user which file to import or
// export and hands over the chosen name, and it turns script values into
// plain variants before they get here.
class SettingsStore : public QObject
{
    Q_OBJECT

public:
    // Number of profile files p1.bin ... p10.bin.
    static constexpr int kProfileCount = 10;
    // Profiles the macro clean-up looks at (the ones the interface offers).
    static constexpr int kInterfaceProfileCount = 6;
    // Buttons of a key matrix.
    static constexpr int kKeyCount = 16;
    // Bounds on counts read from files, so a corrupt or hostile file cannot
    // make a read loop for ages or fill the memory.
    static constexpr int kMaxMacroActions = 10000;
    static constexpr int kMaxLangStrings = 4096;
    // Largest key plus value one write may store. The longest the interface
    // writes is a name list, a few kilobytes.
    static constexpr int kMaxValueBytes = 64 * 1024;
    // Temporary files younger than this may belong to a writer at work and
    // are left alone at start.
    static constexpr int kStaleTemporarySeconds = 60;
    // Entry appended to a one-entry name list: a one-item list would be
    // stored like a plain text and read back as text, not as a list.
    static const QString kNameListSentinel;

    // rootDir holds modules/; the program passes its own directory. Removes
    // the stale temporaries of the settings folders and repairs the
    // application configuration first (see below).
    explicit SettingsStore(const QString &rootDir, QObject *parent = nullptr);
    ~SettingsStore() override;

    // Makes sure modules/setting/apConfig.bin under rootDir is usable: when it
    // is missing, not a readable regular file, damaged, without any of its
    // groups or cut off inside its device table, it is restored from the
    // factory copy beside it (under the writers' lock), and the debug channel
    // and *message say so. False when it is still unusable afterwards.
    // Whoever reads the configuration before a store exists calls this first.
    static bool repairAppConfig(const QString &rootDir, QString *message = nullptr);
    // Whether path holds a profile: a settings file of at most
    // kMaxSettingsFileBytes that reads without error, has the group [mouse]
    // and ends with a line break, as every file the store writes does (a
    // file cut short mostly does not). Imports and the check at start use it.
    static bool isProfileFile(const QString &path);
    // Removes what killed writers left in the settings folders under rootDir.
    static void removeStaleTemporaries(const QString &rootDir);

    // What the store found damaged and restored (or could not restore) when
    // it started, one sentence each; the window and q718ctl show them.
    QStringList repairs() const { return m_repairs; }

    QString apConfigPath() const;
    QString apConfigFactoryPath() const;
    QString profilePath(int profile) const;
    QString factoryProfilePath() const;
    QString nameListPath() const;
    QString macroDir() const;
    QString macroPath(const QString &name) const;
    QString gunDataPath() const;
    QString langPath(const QString &langCode) const;

    // Model values read once at construction from the configuration; a later
    // resetApConfig does not change them.
    QString icType() const { return m_icType; }
    bool isColorful() const { return m_isColorful; }
    bool isGun() const { return m_isGun; }
    bool is55328() const { return m_is55328; }
    bool isFamily560() const { return m_icType == QLatin1String("560"); }

    int currentProfile() const { return m_currentProfile; }

    // Texts shown when the mouse reports a DPI stage change; refilled from
    // the language group "other".
    QStringList dpiSwitchTexts() const { return m_dpiSwitchTexts; }

    // Writes every pending change of the long-lived settings objects.
    void flush();

    // Application configuration.
    QVariant getGlobalData(const QVariant &key) const;
    void setGlobalData(const QVariant &key, const QVariant &tmpdata);
    void resetApConfig();

    // Profiles and keyed access to the current one.
    void setCurrentProfile(int profile);
    QVariant getData(const QVariant &key, bool isRecovery) const;
    QVariantList getDataList(const QVariant &key, bool isRecovery) const;
    void setData(const QVariant &key, const QVariant &data);
    void setDataList(const QVariant &key, const QVariantList &datalist);
    // Whether profile numbers a profile file, 0 to kProfileCount - 1; the
    // debug channel says so when it does not.
    static bool isProfileNumber(int profile);
    // Export and import of a profile through fileName, the file the user
    // chose; an empty name (the user cancelled) does nothing. The import
    // takes only a file that holds a profile and is true when it replaced
    // the profile.
    void saveProfile(int profile, const QString &fileName);
    bool loadProfile(int profile, const QString &fileName);
    void resetProfile(int profile);
    void copyProfile(int destprofile, int srcprofile);

    // Name lists.
    QVariant updateNameList(const QVariant &type, const QStringList &nameList);
    QVariantList getNameList(const QVariant &type) const;

    // Macro files.
    QVariant createMacroIni(const QVariant &name, const QVariant &macroIndex);
    QVariant saveMacroIni(const QVariant &name, const QStringList &macros, const QVariant &repeat);
    QStringList loadMacroIni(const QVariant &name) const;
    QVariant deleteMacroIni(const QVariant &name);
    QVariant modifyMacroNameUpdateProfile(const QVariant &oldname, const QVariant &newname);
    void deleteMacroUpdateProfile(const QVariant &macroName);
    // Whether name may name a macro file (a safe base name); the debug
    // channel says so when it may not.
    static bool isMacroName(const QVariant &name);
    // Whether the macro name has a file to export.
    bool hasMacroFile(const QVariant &name) const;
    // Import of fileName, the file the user chose, as the macro named
    // macroFileName, and export of that macro to fileName; an empty name
    // (the user cancelled) does nothing. A macro that exists is kept and
    // the import counts as done; only a file that holds a macro is taken.
    bool loadMacroFile(const QVariant &macroFileName, const QString &fileName);
    void saveMacroFile(const QVariant &macroFileName, const QString &fileName);

    // Gun presets and the per-profile gun accessors.
    void saveGunData(const QVariant &index, const QVariantList &src6);
    void modifyGunData(const QVariant &modifyType, const QVariantList &src6);
    QVariantList getGunData(const QVariant &name) const;
    QStringList getGunDataKey() const;
    QVariant xySensitivity(const QVariant &index) const;
    void setXySensitivity(const QVariant &index, const QVariant &xyData);
    QVariant selectedGun(const QVariant &index) const;
    void setSelectGun(const QVariant &index, const QVariant &xyData);

    // Language strings.
    QStringList getLangStrings(const QString &typeStr, const QString &langCode);
    // The languages of modules/i18n/, sorted by code: each as its code (the
    // file's base name) and the name the file gives itself under
    // [language] name (the code when it gives none).
    struct Language
    {
        QString code;
        QString name;
    };
    QList<Language> languages() const;
    // The language the interface speaks: common/language when the
    // configuration names one, else the one of the desktop's locale.
    QString interfaceLanguage() const;

signals:
    // Emitted when getLangStrings of the group "other" refilled the DPI-switch
    // texts; carries all eight.
    void dpiSwitchTextsChanged(const QStringList &texts);
    // A write was refused or failed; reason says which and why.
    void writeFailed(const QString &reason);

private:
    // Restores from the default profile each profile file that exists but
    // is no profile (empty, cut short, garbage), under the writers' lock.
    void repairProfiles();
    QSettings &current() const;
    QSettings &profile(int n) const;
    // Replaces profile n's file with a copy of source, keeping the old file
    // and its settings object when the copy fails.
    bool replaceProfileFile(int n, const QString &source);
    // Whether path holds a macro file: its config group with a usable total,
    // and its macro group when the total is not zero.
    bool isMacroFile(const QString &path) const;
    // Whether the file at path may be written: it is not reached through a
    // link below modules/. Reports a refusal.
    bool mayWriteTo(const QString &path);
    // Whether the file at path, written with about addedBytes more, stays
    // within the bound on settings files. Reports a refusal.
    bool staysWithinBound(const QString &path, qint64 addedBytes);
    // Stores value under key (null removes the key) and writes the file;
    // false when refused or when the write failed.
    bool storeValue(QSettings &settings, const QString &key, const QVariant &value);
    // Writes the pending changes of settings to disk; false (reported) when
    // they could not be written.
    bool commit(QSettings &settings);
    // Says on the debug channel why a write did not happen, and tells
    // writeFailed().
    void reportWriteFailure(const QString &reason);

    QString m_root;

    // Kept in the order the configuration is read at construction.
    bool m_isColorful = false;
    bool m_isGun = false;
    QString m_icType;
    bool m_is55328 = false;

    std::unique_ptr<QSettings> m_apConfig;
    std::unique_ptr<QSettings> m_defaultProfile;
    std::vector<std::unique_ptr<QSettings>> m_profiles;
    int m_currentProfile = 0;

    QStringList m_dpiSwitchTexts;
    QStringList m_repairs;
};
