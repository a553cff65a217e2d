#include "tools/ctlrunner.h"

#include "app/uicontroller.h"
#include "bridge/myqquickview.h"
#include "device/driver.h"
#include "device/hidthread.h"
#include "platform/pointersettings.h"

#include <QFile>
#include <QJSEngine>
#include <QQmlContext>
#include <QQmlError>
#include <QQmlExpression>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTextStream>

#include <memory>

namespace {

// The DPI screen's stage values before anything was loaded into it; the
// screen falls back to them for stored stages it cannot read.
const QVariantList kScreenDpiValues{500, 1000, 1500, 2000, 3000, 4000, 5000, 6000};
// The lighting screen's labels before the language file replaces them.
const QStringList kLightLabels{QStringLiteral("Light"),
                               QStringLiteral("Static"),
                               QStringLiteral("Breath"),
                               QStringLiteral("Neon"),
                               QStringLiteral("OFF"),
                               QStringLiteral("Speed"),
                               QStringLiteral("Color"),
                               QStringLiteral("Brightness"),
                               QStringLiteral("Twinkling"),
                               QStringLiteral("Wave"),
                               QStringLiteral("Gliding"),
                               QStringLiteral("Finger Moving"),
                               QStringLiteral("Vertical Flipping"),
                               QStringLiteral("YO-YO"),
                               QStringLiteral("Spotlight"),
                               QStringLiteral("Breath Loop")};
// The list entries (label numbers) of the effect list: four for every model,
// then one each for full-colour models and for the 55328 variant.
constexpr int kBaseEffectLabels[] = {1, 2, 3, 4};
constexpr int kColorfulEffectLabel = 8;
constexpr int k55328EffectLabel = 15;
constexpr int kStandardProfileLabel = 5;
constexpr int kColourSquares = 8;

// One of the screens' JavaScript libraries, run on an engine of its own.
class ScreenLibrary
{
public:
    explicit ScreenLibrary(const QString &file)
    {
        QFile f(QStringLiteral(":/modules/qml/") + file);
        if (!f.open(QIODevice::ReadOnly)) {
            m_error = QStringLiteral("the interface's %1 is missing").arg(file);
            return;
        }
        // ".pragma library" is a directive of QML's loader, not JavaScript.
        QString text = QString::fromUtf8(f.readAll());
        static const QRegularExpression pragma(QStringLiteral("^\\.pragma[^\\n]*"),
                                               QRegularExpression::MultilineOption);
        text.remove(pragma);
        const QJSValue result = m_engine.evaluate(text, file);
        if (result.isError())
            m_error = QStringLiteral("%1: %2").arg(file, result.toString());
    }

    QString error() const { return m_error; }

    // Calls a function of the library; each argument goes in as the variant
    // it is (a list becomes an array).
    template <typename... Args> QJSValue call(const char *function, const Args &...args)
    {
        const QJSValueList values{m_engine.toScriptValue(QVariant::fromValue(args))...};
        return m_engine.globalObject().property(QLatin1String(function)).call(values);
    }

private:
    QJSEngine m_engine;
    QString m_error;
};

// The screens' Values.toInt: parseInt(value, 10), the fallback when that is
// no number.
int toInt(const QVariant &value, int fallback)
{
    static const QRegularExpression lead(QStringLiteral("^\\s*([+-]?[0-9]+)"));
    const QRegularExpressionMatch m = lead.match(value.toString());
    if (!m.hasMatch())
        return fallback;
    bool ok = false;
    const int n = m.captured(1).toInt(&ok);
    return ok ? n : fallback;
}

// The screens' Values.toBool.
bool toBool(const QVariant &value)
{
    return value.toString().toLower() == QLatin1String("true");
}

// The screens' Values.labels: the language file's texts over the defaults.
QStringList labels(const QStringList &read, QStringList defaults)
{
    for (int i = 0; i < read.size(); ++i) {
        if (i < defaults.size())
            defaults[i] = read.at(i);
        else
            defaults << read.at(i);
    }
    return defaults;
}

QList<int> toIntList(const QJSValue &array)
{
    QList<int> out;
    const int n = array.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < n; ++i)
        out << array.property(quint32(i)).toInt();
    return out;
}

QString language(myQQuickView &view)
{
    return view.getLanguage();
}

// The DPI screen's stage count as it offers it: the profile's count when it
// is 8 or less, otherwise the screen keeps its own 4.
int offeredStages(myQQuickView &view)
{
    const int offered = toInt(view.getData(QStringLiteral("mouse/dpiCount"), false), 4);
    return offered > 8 ? 4 : offered;
}

QString evaluate(QQuickItem *root, const QString &script)
{
    QQmlExpression expression(qmlContext(root), root, script);
    expression.evaluate();
    if (expression.hasError())
        return expression.error().toString();
    return {};
}

// Calls a function written in the interface's context with values as its
// arguments: what the command line gave goes in as values, never as script
// text. Returns an empty text, or why the call failed; its result goes to
// *result.
QString callWith(QQuickItem *root, const QString &function, const QJSValueList &values,
                 QJSValue *result = nullptr)
{
    QQmlExpression expression(qmlContext(root), root, function);
    const QJSValue callable = expression.evaluate().value<QJSValue>();
    if (expression.hasError())
        return expression.error().toString();
    if (!callable.isCallable())
        return QStringLiteral("the interface could not take the call");
    const QJSValue returned = callable.call(values);
    if (returned.isError())
        return returned.toString();
    if (result)
        *result = returned;
    return {};
}

// An item of the interface by its objectName, looked for among the items
// drawn inside parent: the delegates of a Repeater are the items of the
// Repeater's parent, not its QObject children.
QQuickItem *findItem(QQuickItem *parent, const QString &name)
{
    if (!parent)
        return nullptr;
    for (QQuickItem *child : parent->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QString invoke(QObject *target, const char *function, const QVariant &argument)
{
    if (!target)
        return QStringLiteral("the interface has no control for %1").arg(QLatin1String(function));
    if (!QMetaObject::invokeMethod(target, function, Qt::DirectConnection,
                                   Q_ARG(QVariant, argument)))
        return QStringLiteral("the interface refused %1").arg(QLatin1String(function));
    return {};
}

} // namespace

VerbLimits readVerbLimits(myQQuickView &view)
{
    VerbLimits limits;
    view.setCurrentProfile(toInt(view.getGlobalData(QStringLiteral("mouse/profileNo")), 0));

    // The DPI screen's limits (DpiSetting.qml, init).
    limits.minDpi = toInt(view.getGlobalData(QStringLiteral("mouse/minDPI")), 200);
    limits.maxDpi = toInt(view.getGlobalData(QStringLiteral("mouse/maxDPI")), 6000);
    limits.dpiStep = qMax(1, toInt(view.getGlobalData(QStringLiteral("mouse/dpiBase")), 50));
    const int offered = toInt(view.getData(QStringLiteral("mouse/dpiCount"), false), 4);
    // A count past 8 leaves the stage list with all of its 8 entries.
    limits.maxStages = offered > 8 ? 8 : qMax(1, offered);

    // The lighting screen's effect list (LightControl.qml, init) with the
    // rows and squares lighting.js gives each effect once it is chosen.
    const bool colorful = toBool(view.getGlobalData(QStringLiteral("mouse/isColorful")));
    const bool is55328 = toBool(view.getGlobalData(QStringLiteral("mouse/is55328")));
    const QStringList english =
        labels(view.getLangStrings(QStringLiteral("lightControl"), QStringLiteral("English")),
               kLightLabels);
    const QStringList shown =
        labels(view.getLangStrings(QStringLiteral("lightControl"), language(view)), kLightLabels);
    QList<int> entries(std::begin(kBaseEffectLabels), std::end(kBaseEffectLabels));
    if (colorful)
        entries << kColorfulEffectLabel;
    if (is55328)
        entries << k55328EffectLabel;
    ScreenLibrary lighting(QStringLiteral("R4/lighting.js"));
    for (int e = 0; e < entries.size(); ++e) {
        EffectChoice choice;
        choice.name = effectKey(english.value(entries.at(e)));
        choice.shownName = shown.value(entries.at(e));
        const QJSValue rows = lighting.call("chosen", e, is55328).property(QStringLiteral("rows"));
        choice.speed = rows.property(0).toBool();
        choice.brightness = rows.property(1).toBool();
        if (lighting.call("takesColours", e).toBool()) {
            for (int k = 0; k < kColourSquares; ++k) {
                if (lighting.call("squareVisible", k, offeredStages(view), colorful, is55328, e)
                        .toBool())
                    choice.squares << k;
            }
        }
        limits.effects << choice;
    }

    // The title bar's profile list (Profile.qml, init): the standard profile
    // shows the language's label.
    ScreenLibrary names(QStringLiteral("R4/profilenames.js"));
    const QJSValue parsed =
        names.call("parse", view.getNameList(2)).property(QStringLiteral("entries"));
    const int count = parsed.property(QStringLiteral("length")).toInt();
    const QString standard =
        labels(view.getLangStrings(QStringLiteral("profile"), language(view)), {})
            .value(kStandardProfileLabel, QStringLiteral("Standard"));
    for (int i = 0; i < count; ++i) {
        const QString name =
            parsed.property(quint32(i)).property(QStringLiteral("name")).toString();
        limits.profiles << (i == 0 ? standard : name);
    }
    return limits;
}

void printStatus(QTextStream &out, myQQuickView &view, const VerbLimits &limits,
                 const QString &deviceText)
{
    out << "device: " << (deviceText.isEmpty() ? QStringLiteral("not connected") : deviceText)
        << "\n";
    // The family the mouse is driven with, as the connect line names it.
    const Hid_Thread *hid = view.hidThread();
    out << "family: " << (hid && hid->driver() ? hid->driver()->family() : view.chipType()) << "\n";

    ScreenLibrary names(QStringLiteral("R4/profilenames.js"));
    const QJSValue entries =
        names.call("parse", view.getNameList(2)).property(QStringLiteral("entries"));
    const int inUse = toInt(view.getGlobalData(QStringLiteral("mouse/profileNo")), 0);
    int position = -1;
    for (int i = 0; i < entries.property(QStringLiteral("length")).toInt(); ++i) {
        if (entries.property(quint32(i)).property(QStringLiteral("number")).toInt() == inUse)
            position = i;
    }
    if (position >= 0)
        out << "profile: " << position + 1 << " " << limits.profiles.value(position) << " (of "
            << limits.profiles.size() << ")\n";
    else
        out << "profile: stored as number " << inUse << ", which the profile list does not hold\n";

    // Read as the DPI screen and the report-rate list read them.
    ScreenLibrary scale(QStringLiteral("R4/dpiscale.js"));
    const QList<int> values = toIntList(
        scale.call("stageValues", view.getDataList(QStringLiteral("mouse/dpiValueArray"), false),
                   kScreenDpiValues, limits.minDpi, limits.maxDpi));
    const int stages =
        scale
            .call("stagesInUse", view.getData(QStringLiteral("mouse/currentDpiCount"), false),
                  offeredStages(view))
            .toInt();
    QStringList used;
    for (int i = 0; i < stages && i < values.size(); ++i)
        used << QString::number(values.at(i));
    out << "dpi stages: " << used.join(QLatin1Char(' ')) << "\n";
    if (!deviceText.isEmpty()) {
        const int stage = view.mouseGetCurrentDPI().toInt();
        if (stage >= 1 && stage <= stages)
            out << "current stage: " << stage << " (" << values.at(stage - 1) << " DPI)\n";
        else
            out << "current stage: " << stage << " (not one of the stages in use)\n";
    }
    const int rate =
        scale.call("rateIndex", view.getData(QStringLiteral("mouse/reportRate"), false)).toInt();
    out << "report rate: " << reportRatesHz().value(rate) << " Hz\n";
    // The desktop the system settings go to, and which of them it has.
    out << "pointer settings: " << describePointerSettings(*view.pointerSettings()) << "\n";

    // Read as the lighting screen reads it.
    ScreenLibrary lighting(QStringLiteral("R4/lighting.js"));
    const QList<int> light = toIntList(
        lighting.call("lightValue", view.getDataList(QStringLiteral("mouse/lightValue"), false),
                      int(limits.effects.size())));
    const QJSValue colours =
        lighting.call("colourValue", view.getDataList(QStringLiteral("mouse/colorValue"), false));
    if (light.size() == 3 && light.at(0) < limits.effects.size()) {
        const EffectChoice &effect = limits.effects.at(light.at(0));
        QStringList parts{effect.name};
        if (effect.speed)
            parts << QStringLiteral("speed %1%").arg(light.at(1) * 25);
        if (effect.brightness)
            parts << QStringLiteral("brightness %1%").arg(light.at(2) * 25);
        QStringList shownColours;
        for (int k : effect.squares)
            shownColours << colours.property(quint32(k)).toString().mid(1);
        if (!shownColours.isEmpty())
            parts << QStringLiteral("colours ") + shownColours.join(QLatin1Char(' '));
        out << "lighting: " << parts.join(QStringLiteral(", ")) << "\n";
    }
    out.flush();
}

QString runThroughInterface(myQQuickView &view, const VerbRequest &request,
                            const VerbLimits &limits, QString *note)
{
    // The interface reaches the window controller only from its window's
    // own buttons (move, minimise, close), which nobody presses here.
    view.rootContext()->setContextProperty(QStringLiteral("ui_Ctl"), new Ui_Controller(&view));
    view.setSource(Ui_Controller::interfaceSource());
    QQuickItem *root = view.rootObject();
    if (!root) {
        QStringList errors;
        for (const QQmlError &e : view.errors())
            errors << e.toString();
        return QStringLiteral("the interface did not load: ") + errors.join(QStringLiteral("; "));
    }
    // What the program does once the mouse is connected.
    QString failed = evaluate(root, QStringLiteral("initUI()"));
    if (!failed.isEmpty())
        return failed;

    switch (request.verb) {
    case Verb::Dpi: {
        // The stage count in its list, each stage's value on its slider,
        // then Save.
        const int count = int(request.dpi.size());
        failed =
            callWith(root,
                     QStringLiteral("(function (i) { dpiSettingMain.dpiSegment.currentSelect = "
                                    "i; dpiSettingMain.dpiSegment.valueChange(i) })"),
                     {QJSValue(count - 1)});
        QQuickItem *screen = findItem(root, QStringLiteral("dpiSettingMain"));
        for (int k = 0; k < count && failed.isEmpty(); ++k) {
            QQuickItem *stage = findItem(screen, QStringLiteral("dpiStage%1").arg(k + 1));
            failed = invoke(stage, "place", request.dpi.at(k));
        }
        if (failed.isEmpty())
            failed = evaluate(root, QStringLiteral("save()"));
        break;
    }
    case Verb::Rate:
        // Choosing in the list stores and sends at once.
        failed = callWith(root,
                          QStringLiteral("(function (i) { reportRateMain.rateList.currentSelect = "
                                         "i; reportRateMain.rateList.valueChange(i) })"),
                          {QJSValue(request.rateIndex)});
        break;
    case Verb::Profile: {
        QJSValue inUse;
        failed = callWith(root,
                          QStringLiteral("(function (i) { return profileListMain.numberAt(i) === "
                                         "profileNo })"),
                          {QJSValue(request.profile)}, &inUse);
        if (!failed.isEmpty())
            break;
        if (inUse.toBool()) {
            // Choosing it again would rewrite the name list and resend the
            // profile for no change.
            if (note)
                *note = QStringLiteral("profile %1 (%2) is already in use; nothing changed")
                            .arg(request.profile + 1)
                            .arg(limits.profiles.value(request.profile));
            break;
        }
        failed = callWith(root,
                          QStringLiteral("(function (i) { upItem.profileBtn.currentSelect = i;"
                                         " upItem.profileBtn.valueChange(i) })"),
                          {QJSValue(request.profile)});
        break;
    }
    case Verb::Light: {
        // The effect in its list (which sets the rows and their start
        // values), the rows' steps, the squares' colours, then Save.
        failed = callWith(root,
                          QStringLiteral("(function (i) { lightControlMain.lightModel.currentSelect"
                                         " = i; lightControlMain.lightModel.valueChange(i) })"),
                          {QJSValue(request.effect)});
        QQuickItem *screen = findItem(root, QStringLiteral("lightControlMain"));
        const auto rest = [screen](const char *row, int step) -> QString {
            QQuickItem *r = findItem(screen, QLatin1String(row));
            if (!r ||
                !QMetaObject::invokeMethod(r, "rested", Qt::DirectConnection, Q_ARG(int, step)))
                return QStringLiteral("the interface has no %1 row").arg(QLatin1String(row));
            return {};
        };
        if (failed.isEmpty() && request.speedStep >= 0)
            failed = rest("speed", request.speedStep);
        if (failed.isEmpty() && request.brightnessStep >= 0)
            failed = rest("brightness", request.brightnessStep);
        const QList<int> squares = limits.effects.value(request.effect).squares;
        for (int i = 0; i < request.colours.size() && failed.isEmpty(); ++i) {
            failed = callWith(root,
                              QStringLiteral("(function (k, colour) {"
                                             " lightControlMain.selectSquare(k, true);"
                                             " lightControlMain.setColour(k, colour);"
                                             " lightControlMain.isSave = true })"),
                              {QJSValue(squares.value(i)), QJSValue(request.colours.at(i))});
        }
        if (failed.isEmpty())
            failed = evaluate(root, QStringLiteral("save()"));
        break;
    }
    case Verb::Status:
        break;
    }
    return failed;
}
