#pragma once

#include "app/uicontroller.h"
#include "platform/pointersettings.h"
#include "store/settingsstore.h"
#include "tests/bridge/bridgerig.h"

#include <QFile>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QVariantMap>

#include <memory>

// The objects behind the interface for Qt Quick Test files: the real bridge
// ("ui_View"), the device object ("hid") and a window controller ("ui_Ctl")
// on a virtual mouse with a virtual clock, in a temporary copy of the shipped
// settings. Published to QML as "rig", which also reads back what the mouse
// received and what the files hold, so that a test asserts on reports and
// files, never on a mock.
// A desktop of the test's making for the system-settings screen.
struct RecordingDesktop final : PointerSettings
{
    QVariantMap has;
    bool accept = true;
    QStringList calls;

    bool record(const QString &call)
    {
        calls << call;
        return accept;
    }
    bool setPointerSpeed(uint speed) override
    {
        return record(QStringLiteral("speed %1").arg(speed));
    }
    bool setDoubleClickTime(uint ms) override
    {
        return record(QStringLiteral("double-click %1").arg(ms));
    }
    bool setWheelScrollLines(uint lines) override
    {
        return record(QStringLiteral("wheel lines %1").arg(lines));
    }
    QString desktop() const override { return QStringLiteral("recording desktop"); }
    bool supports(Setting setting) const override
    {
        static const char *const names[] = {"speed", "doubleClick", "wheel"};
        return has.value(QLatin1String(names[setting])).toBool();
    }
};

class ScreenRig : public QObject
{
    Q_OBJECT

public:
    explicit ScreenRig(QQmlEngine *engine) : m_engine(engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("rig"), this);
        reset({});
    }

    // A fresh folder, mouse and bridge for the model given as
    // {family560, gun, colorful, is55328} (missing flags are false).
    Q_INVOKABLE void reset(const QVariantMap &model)
    {
        BridgeRig::Model m;
        m.family560 = model.value(QStringLiteral("family560")).toBool();
        m.gun = model.value(QStringLiteral("gun")).toBool();
        m.colorful = model.value(QStringLiteral("colorful")).toBool();
        m.is55328 = model.value(QStringLiteral("is55328")).toBool();
        m_bridge.reset();
        m_bridge = std::make_unique<BridgeRig>(m);
        m_bridge->root.copy(QStringLiteral("i18n"));
        // The screens' tests read the Chinese labels: the language is set,
        // not left to the desktop of whoever runs them.
        m_bridge->view->setGlobalData(QStringLiteral("common/language"),
                                      QStringLiteral("ChineseSimplified"));
        // The gun presets ship beside the program; the store never makes them.
        m_bridge->root.copy(QStringLiteral("gun"));
        QQmlContext *context = m_engine->rootContext();
        context->setContextProperty(QStringLiteral("ui_View"), m_bridge->view.get());
        context->setContextProperty(QStringLiteral("hid"), &m_bridge->hid);
        context->setContextProperty(QStringLiteral("ui_Ctl"), &m_controller);
        // A test never waits for a person: until told otherwise, every
        // import or export dialog is cancelled.
        answerFileDialog(QString());
    }

    // The import and export dialogs answer fileName, a file in the rig's
    // folder, or cancel when it is empty. Each question is recorded by its
    // caption ("Open File", "Save File").
    Q_INVOKABLE void answerFileDialog(const QString &fileName)
    {
        m_fileDialogCaptions.clear();
        const QString path = fileName.isEmpty() ? QString() : m_bridge->root.filePath(fileName);
        m_bridge->view->setFileDialog([this, path](const FileDialogRequest &request) {
            m_fileDialogCaptions << request.caption;
            return path;
        });
    }
    Q_INVOKABLE QStringList fileDialogCaptions() const { return m_fileDialogCaptions; }

    // Writes a file of the given text in the rig's folder (a file a user
    // might pick in a dialog).
    Q_INVOKABLE void writeFile(const QString &fileName, const QString &text) const
    {
        QFile file(m_bridge->root.filePath(fileName));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }

    // A value of a settings file in the rig's folder (an exported profile).
    Q_INVOKABLE QVariant fileValue(const QString &fileName, const QString &key) const
    {
        QSettings s(m_bridge->root.filePath(fileName), QSettings::IniFormat);
        return s.value(key);
    }

    // A key of the desktop's mouse settings as GSettings' keyfile backend
    // stored it (the runner points GSettings there); empty when never written.
    Q_INVOKABLE QString pointerSetting(const QString &key) const
    {
        QFile file(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) +
                   QStringLiteral("/glib-2.0/settings/keyfile"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        bool inMouse = false;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.startsWith(QLatin1Char('[')))
                inMouse = line == QLatin1String("[org/gnome/desktop/peripherals/mouse]");
            else if (inMouse && line.startsWith(key + QLatin1Char('=')))
                return line.mid(key.size() + 1);
        }
        return {};
    }

    // Hands the bridge, in place of the session's GNOME settings, a desktop
    // that has the settings named in has ({speed, doubleClick, wheel}) and
    // takes every write or, with accept false, refuses it; each call is
    // recorded. Lasts until the next reset.
    Q_INVOKABLE void useRecordingDesktop(const QVariantMap &has, bool accept)
    {
        m_recorder.has = has;
        m_recorder.accept = accept;
        m_recorder.calls.clear();
        m_bridge->view->setPointerSettings(&m_recorder);
    }
    Q_INVOKABLE QStringList pointerCalls() const { return m_recorder.calls; }

    // The interface's root file, for a test to instantiate.
    Q_INVOKABLE QUrl interfaceSource() const { return Ui_Controller::interfaceSource(); }

    // Command blocks since the last clearRecords(), as "0c 01 80 00 00 00 00".
    Q_INVOKABLE QStringList blocks() const { return m_bridge->blocks(); }
    // Data stages since the last clearRecords(), as hexadecimal text.
    Q_INVOKABLE QStringList data() const
    {
        QStringList out;
        for (const QByteArray &d : m_bridge->data())
            out << QString::fromLatin1(d.toHex(' '));
        return out;
    }
    Q_INVOKABLE void clearRecords() { m_bridge->clearRecords(); }
    // Every write goes out, even one whose bytes the mouse already holds.
    Q_INVOKABLE void setResendAll(bool on) { m_bridge->hid.setResendAll(on); }

    // A stored value of a profile file (p1.bin for profile 0) or of the
    // application configuration, as the file holds it now.
    Q_INVOKABLE QVariant profileValue(const QString &key, int profile = 0) const
    {
        QSettings s(
            m_bridge->root.filePath(QStringLiteral("modules/setting/p%1.bin").arg(profile + 1)),
            QSettings::IniFormat);
        return s.value(key);
    }
    Q_INVOKABLE QVariant configValue(const QString &key) const
    {
        QSettings s(m_bridge->root.configPath(), QSettings::IniFormat);
        return s.value(key);
    }

    // Firmware state of the virtual mouse.
    Q_INVOKABLE int dpiStage(int p = 1) const { return m_bridge->mouse.dpiStage(p); }
    Q_INVOKABLE int reportRate(int p = 1) const { return m_bridge->mouse.reportRate(p); }
    Q_INVOKABLE int currentProfile() const { return m_bridge->mouse.currentProfile(); }
    Q_INVOKABLE void pressDpiButton(int stage) { m_bridge->mouse.pressDpiButton(stage); }
    // Key matrix n (1..4), macro slot (1..12) and profile image n (0..4) the
    // mouse holds, as hexadecimal text "01 00 f0 00 ...".
    Q_INVOKABLE QString keyMatrix(int n) const
    {
        return QString::fromLatin1(m_bridge->mouse.keyMatrix(n).toHex(' '));
    }
    Q_INVOKABLE QString macro(int slot) const
    {
        return QString::fromLatin1(m_bridge->mouse.macro(slot).toHex(' '));
    }
    Q_INVOKABLE QString profileImage(int n) const
    {
        return QString::fromLatin1(m_bridge->mouse.profileImage(n).toHex(' '));
    }
    // Gun slot 0..2 of the 553 family: repeat count, X step, Y step.
    Q_INVOKABLE QString gunSlot(int slot) const
    {
        return QString::fromLatin1(m_bridge->mouse.gunData(slot).toHex(' '));
    }

    // True while the view takes input (the protect overlay turns it off).
    Q_INVOKABLE bool viewEnabled() const { return m_bridge->view->isEnabled(); }

private:
    QQmlEngine *m_engine;
    Ui_Controller m_controller;
    RecordingDesktop m_recorder;
    std::unique_ptr<BridgeRig> m_bridge;
    QStringList m_fileDialogCaptions;
};
