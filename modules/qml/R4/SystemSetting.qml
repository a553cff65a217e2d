import QtQuick
import "../common/values.js" as Values
import "systemsteps.js" as Steps

// The system settings: the desktop's pointer speed, double-click time and
// wheel lines, stored in the profile and applied at once.
ModalFrame {
    id: settings

    property var systemSettingLang: ["System Setting", "Mouse Speed", "Double Click Speed", "Slow", "Fast",
        "Scroll Speed", "Number of Rows", "Scroll one Screen", "", "", "", "", "", "", ""]
    property int mousePosition: 170
    property int doublePosition: 170
    property bool scrollOneScreen: false
    property string rowsText: "1"
    property string slide
    property int fontNormalSize: 12

    signal closed()
    signal focusRequest()

    width: 416
    height: 312
    title: systemSettingLang[0]

    function init(isSendData, isRecovery) {
        mousePosition = Values.clamp(Values.toInt(ui_View.getData("mouse/mouseRate", isRecovery), 170), 3, 337);
        doublePosition = Values.clamp(Values.toInt(ui_View.getData("mouse/doubleRate", isRecovery), 170), 3, 337);
        var s = Values.toInt(ui_View.getData("mouse/scrollRate", isRecovery), 3);
        scrollOneScreen = s > 100;
        if (!scrollOneScreen)
            rowsText = String(Math.max(1, s));
        if (isSendData)
            saveData(true, 0);
    }

    function scrollValue() {
        return scrollOneScreen ? 1000 : Math.max(1, Values.toInt(rowsText, 1));
    }

    function saveData(isSendData, isStep) {
        ui_View.setData("mouse/mouseRate", mousePosition);
        ui_View.setData("mouse/doubleRate", doublePosition);
        ui_View.setData("mouse/scrollRate", scrollValue());
        if (!isSendData)
            return;
        if (isStep === 0 || isStep === 1)
            ui_View.mouseSetCursorSpeed(Steps.stepOf(mousePosition));
        if (isStep === 0 || isStep === 2)
            ui_View.mouseSetDoubleClickSpeed(Steps.stepOf(doublePosition));
        if (isStep === 0 || isStep === 3)
            ui_View.mouseSetVerticalScrollLines(scrollValue());
    }

    function systemSettingFocus() {}

    function close() {
        visible = false;
        systemSettingFocus();
        closed();
    }

    onCloseClicked: close()
    onResetClicked: init(true, true)
    onBackgroundPressed: systemSettingFocus()

    Column {
        x: 16
        y: 16
        spacing: 12
        Repeater {
            model: [
                settings.systemSettingLang[1] + "  " + Steps.stepOf(settings.mousePosition),
                settings.systemSettingLang[2] + "  " + Steps.stepOf(settings.doublePosition),
                settings.systemSettingLang[5] + "  " + (settings.scrollOneScreen ? settings.systemSettingLang[7] : settings.rowsText)
            ]
            delegate: Text {
                required property string modelData
                text: modelData
                color: "#ffffff"
                font.family: settings.fontFamily
                font.pixelSize: settings.fontNormalSize
            }
        }
    }
}
