/*
 * Drives the verbs library from C++. The constructor loads a small QML document into the runner's
 * own engine, and one property of that document holds the library's function table. Every later
 * step goes through call(), which passes the bridge as the first argument. limits() turns the
 * library's answer into a VerbLimits, and printStatus() formats the status object against those
 * limits. run() calls start with the device object, then the function of the requested verb. A
 * load failure is kept in m_error, and run() returns it before calling anything.
 */
#include "tools/ctlrunner.h"

#include "bridge/myqquickview.h"
#include "device/driver.h"
#include "device/hidthread.h"
#include "platform/pointersettings.h"

#include <QQmlComponent>
#include <QTextStream>

namespace {

// Reads a script array element by element, up to its length. A value without a length gives an
// empty list, and elements that are not numbers convert as ECMAScript does, so undefined becomes
// 0.
QList<int> toIntList(const QJSValue &array)
{
    QList<int> out;
    const int n = array.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < n; ++i)
        out << array.property(quint32(i)).toInt();
    return out;
}

QStringList toStringList(const QJSValue &array)
{
    QStringList out;
    const int n = array.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < n; ++i)
        out << array.property(quint32(i)).toString();
    return out;
}

} // namespace

CtlRunner::CtlRunner(myQQuickView &bridge, QObject &device) : m_view(bridge)
{
    // Both stay the caller's: the engine must never delete them.
    QJSEngine::setObjectOwnership(&bridge, QJSEngine::CppOwnership);
    QJSEngine::setObjectOwnership(&device, QJSEngine::CppOwnership);
    m_bridge = m_engine.newQObject(&bridge);
    m_device = m_engine.newQObject(&device);

    // A document of the plain QML language (no Qt Quick) that hands out the
    // library, so that its imports of the screens' rules are resolved.
    QQmlComponent component(&m_engine);
    component.setData("import QtQml\n"
                      "import \"qrc:/tools/ctl/verbs.js\" as Verbs\n"
                      "QtObject { readonly property var verbs: Verbs.table() }\n",
                      QUrl(QStringLiteral("qrc:/tools/ctl/Runner.qml")));
    // The holder owns the QtObject whose verbs property keeps the table alive. Null means the
    // document failed to compile or create, and the component's errors go into the message.
    m_holder.reset(component.create());
    if (!m_holder) {
        m_error = QStringLiteral("the verbs library did not load: ") + component.errorString();
        return;
    }
    m_verbs = m_holder->property("verbs").value<QJSValue>();
    // A table without a callable limits is treated as not loaded, and no further detail is given.
    if (!m_verbs.property(QStringLiteral("limits")).isCallable())
        m_error = QStringLiteral("the verbs library did not load");
}

CtlRunner::~CtlRunner() = default;

// Each library function takes the bridge first, then args. A thrown error comes back as an error
// value, which is logged with the function's name and still returned, so callers can test
// isError().
QJSValue CtlRunner::call(const char *function, const QJSValueList &args)
{
    const QJSValue result =
        m_verbs.property(QLatin1String(function)).call(QJSValueList{m_bridge} + args);
    if (result.isError())
        qDebug().noquote() << "q718ctl:" << function << "failed:" << result.toString();
    return result;
}

VerbLimits CtlRunner::limits()
{
    VerbLimits limits;
    const QJSValue read = call("limits", {});
    // On a failed call the limits stay as VerbLimits constructs them, and the parsers check
    // arguments against those.
    if (read.isError())
        return limits;
    limits.minDpi = read.property(QStringLiteral("minDpi")).toInt();
    limits.maxDpi = read.property(QStringLiteral("maxDpi")).toInt();
    limits.dpiStep = read.property(QStringLiteral("dpiStep")).toInt();
    limits.maxStages = read.property(QStringLiteral("maxStages")).toInt();
    const QJSValue effects = read.property(QStringLiteral("effects"));
    const int count = effects.property(QStringLiteral("length")).toInt();
    for (int e = 0; e < count; ++e) {
        const QJSValue entry = effects.property(quint32(e));
        EffectChoice choice;
        // The English label is turned into a key, the form parseLight compares typed names with;
        // the shown name is kept as the screen labels it.
        choice.name = effectKey(entry.property(QStringLiteral("english")).toString());
        choice.shownName = entry.property(QStringLiteral("shown")).toString();
        choice.speed = entry.property(QStringLiteral("speed")).toBool();
        choice.brightness = entry.property(QStringLiteral("brightness")).toBool();
        choice.squares = toIntList(entry.property(QStringLiteral("squares")));
        limits.effects << choice;
    }
    limits.profiles = toStringList(read.property(QStringLiteral("profiles")));
    limits.ratesHz = toIntList(read.property(QStringLiteral("ratesHz")));
    limits.percents = toIntList(read.property(QStringLiteral("percents")));
    return limits;
}

void CtlRunner::printStatus(QTextStream &out, const VerbLimits &limits, const QString &deviceText)
{
    out << "device: " << (deviceText.isEmpty() ? QStringLiteral("not connected") : deviceText)
        << "\n";
    // The family the mouse is driven with, as the connect line names it.
    const Hid_Thread *hid = m_view.hidThread();
    // The driver's family is printed when the HID thread has a driver; otherwise the view's chip
    // type is printed.
    out << "family: " << (hid && hid->driver() ? hid->driver()->family() : m_view.chipType())
        << "\n";

    const QJSValue status = call("status", {QJSValue(!deviceText.isEmpty())});
    const int position = status.property(QStringLiteral("position")).toInt();
    // A negative position means the stored profile number is not in the list, so the number itself
    // is printed instead of a name.
    if (position >= 0)
        out << "profile: " << position + 1 << " " << limits.profiles.value(position) << " (of "
            << limits.profiles.size() << ")\n";
    else
        out << "profile: stored as number " << status.property(QStringLiteral("number")).toInt()
            << ", which the profile list does not hold\n";

    const QList<int> values = toIntList(status.property(QStringLiteral("stages")));
    QStringList used;
    for (int v : values)
        used << QString::number(v);
    out << "dpi stages: " << used.join(QLatin1Char(' ')) << "\n";
    if (!deviceText.isEmpty()) {
        const int stage = status.property(QStringLiteral("stage")).toInt();
        // stage counts from 1: with stages 800 1600 3200 and stage 2 this prints 2 (1600 DPI),
        // while 0 or 4 print the not-in-use line.
        if (stage >= 1 && stage <= values.size())
            out << "current stage: " << stage << " (" << values.at(stage - 1) << " DPI)\n";
        else
            out << "current stage: " << stage << " (not one of the stages in use)\n";
    }
    // rate is an index into ratesHz: index 3 of 125 250 500 1000 prints 1000 Hz, and an index past
    // the list prints 0 Hz, since value() returns 0 there.
    out << "report rate: " << limits.ratesHz.value(status.property(QStringLiteral("rate")).toInt())
        << " Hz\n";
    // The desktop the system settings go to, and which of them it has.
    out << "pointer settings: " << describePointerSettings(*m_view.pointerSettings()) << "\n";

    // An effect the list does not hold is not named.
    const int effect = status.property(QStringLiteral("effect")).toInt();
    if (effect >= 0 && effect < limits.effects.size()) {
        const EffectChoice &choice = limits.effects.at(effect);
        QStringList parts{choice.name};
        if (choice.speed)
            parts << QStringLiteral("speed %1%")
                         .arg(limits.percents.value(
                             status.property(QStringLiteral("speed")).toInt()));
        if (choice.brightness)
            parts << QStringLiteral("brightness %1%")
                         .arg(limits.percents.value(
                             status.property(QStringLiteral("brightness")).toInt()));
        const QJSValue colours = status.property(QStringLiteral("colours"));
        QStringList shownColours;
        // Each square k of the effect picks element k of the status colours. mid(1) drops the
        // first character, so #ff8000 prints as ff8000, and effects without squares print no
        // colours part.
        for (int k : choice.squares)
            shownColours << colours.property(quint32(k)).toString().mid(1);
        if (!shownColours.isEmpty())
            parts << QStringLiteral("colours ") + shownColours.join(QLatin1Char(' '));
        out << "lighting: " << parts.join(QStringLiteral(", ")) << "\n";
    }
    out.flush();
}

QString CtlRunner::run(const VerbRequest &request, const VerbLimits &limits, QString *note)
{
    if (!m_error.isEmpty())
        return m_error;
    // start runs before every verb, including status and auto, and its failure stops the verb with
    // the thrown message.
    QJSValue result = call("start", {m_device});
    if (result.isError())
        return result.toString();

    switch (request.verb) {
    case Verb::Dpi: {
        QJSValue values = m_engine.newArray(uint(request.dpi.size()));
        for (int k = 0; k < request.dpi.size(); ++k)
            values.setProperty(quint32(k), request.dpi.at(k));
        result = call("dpi", {values});
        break;
    }
    case Verb::Rate:
        result = call("rate", {QJSValue(request.rateIndex)});
        break;
    case Verb::Profile:
        result = call("profile", {QJSValue(request.profile)});
        // Choosing the profile in use again would rewrite the name list and
        // resend the profile for no change.
        if (!result.isError() && !result.toBool() && note)
            *note = QStringLiteral("profile %1 (%2) is already in use; nothing changed")
                        .arg(request.profile + 1)
                        .arg(limits.profiles.value(request.profile));
        break;
    case Verb::Light: {
        QJSValue colours = m_engine.newArray(uint(request.colours.size()));
        for (int i = 0; i < request.colours.size(); ++i)
            colours.setProperty(quint32(i), request.colours.at(i));
        result = call("light", {QJSValue(request.effect), QJSValue(request.speedStep),
                                QJSValue(request.brightnessStep), colours});
        break;
    }
    // Nothing beyond start runs for these, so the result is start's and the returned text is
    // empty.
    case Verb::Status:
    case Verb::Auto:
        break;
    }
    return result.isError() ? result.toString() : QString();
}
