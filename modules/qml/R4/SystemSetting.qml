import QtQuick
import "../common"
import "../common/labels.js" as Labels
import "../common/values.js" as Values
import "systemrules.js" as Rules
import "systemsteps.js" as Steps

// The system settings: the desktop's pointer speed, double-click time and
// wheel lines. They are stored in the profile and applied at once; the
// sliders store the handle's position (3 to 337 on the 352 px track), the
// desktop gets the step that position falls in.
ModalFrame {
    id: settings

    property var systemSettingLang: Labels.systemSetting
    readonly property alias mouseSpeed: mouseSpeedGroup
    readonly property alias doubleSpeed: doubleSpeedGroup
    readonly property alias rowsInput: rowsBox
    property bool scrollOneScreen: false
    // What the desktop has (asked at each init), and whether its last write
    // of the wheel lines failed; the sliders keep their own.
    property bool wheelAvailable: true
    property bool wheelFailed: false
    property string slide
    property string colorGray2: Theme.colorGray2
    property string colorGray3: Theme.colorGray3
    property string colorOrange: Theme.colorOrange
    property int fontNormalSize: Theme.fontNormalSize
    property int fontMinSize: Theme.fontMinSize

    signal closed
    signal focusRequest

    width: 416
    height: 312
    title: systemSettingLang[0]

    // Reads the profile's settings into the screen (the factory copy with
    // isRecovery) and, with isSendData, stores and applies them.
    function init(isSendData, isRecovery) {
        show(Rules.screenState(ui_View, isSendData, isRecovery));
    }

    // Shows a state of the rules (screenState): what the desktop has, the
    // settings, and what it refused when they were handed over. Nothing
    // here touches the bridge.
    function show(state) {
        mouseSpeedGroup.available = state.available[Rules.SPEED];
        doubleSpeedGroup.available = state.available[Rules.DOUBLE_CLICK];
        wheelAvailable = state.available[Rules.WHEEL];
        mouseSpeedGroup.place(state.settings.mouseRate);
        doubleSpeedGroup.place(state.settings.doubleRate);
        if (Rules.isOneScreen(state.settings.scrollRate)) {
            // The rows box keeps what it showed, for when rows are chosen again.
            chooseScroll(true);
        } else {
            chooseScroll(false);
            rowsBox.textValue = String(Rules.rowsOf(state.settings.scrollRate));
        }
        if (state.failed)
            showFailures(state.failed);
    }

    // The number of rows the box holds, kept to 1 … 100.
    function rowsValue() {
        return Rules.scrollValue(false, rowsBox.textValue);
    }

    function scrollValue() {
        return Rules.scrollValue(scrollOneScreen, rowsBox.textValue);
    }

    // What the screen shows, as the profile stores it.
    function shownSettings() {
        return {
            "mouseRate": mouseSpeedGroup.xPosition,
            "doubleRate": doubleSpeedGroup.xPosition,
            "scrollRate": scrollValue()
        };
    }

    // Stores what the screen shows; with isSendData also applies it (isStep:
    // 0 all, 1 the speed, 2 the double-click time, 3 the wheel) and shows
    // what the desktop refused.
    function saveData(isSendData, isStep) {
        var shown = shownSettings();
        Rules.store(ui_View, shown);
        if (!isSendData)
            return;
        showFailures(Rules.send(ui_View, shown, [mouseSpeedGroup.available, doubleSpeedGroup.available, wheelAvailable], isStep));
    }

    // Shows under each setting the desktop was handed whether it refused
    // it; one not handed over keeps what it showed.
    function showFailures(failed) {
        if (failed[Rules.SPEED] !== null)
            mouseSpeedGroup.failed = failed[Rules.SPEED];
        if (failed[Rules.DOUBLE_CLICK] !== null)
            doubleSpeedGroup.failed = failed[Rules.DOUBLE_CLICK];
        if (failed[Rules.WHEEL] !== null)
            wheelFailed = failed[Rules.WHEEL];
    }

    function chooseScroll(oneScreen) {
        scrollOneScreen = oneScreen;
        rowsRadio.isSelect = !oneScreen;
        screenRadio.isSelect = oneScreen;
    }

    function systemSettingFocus() {
        rowsBox.closeFocus();
    }

    function close() {
        visible = false;
        systemSettingFocus();
        closed();
    }

    onCloseClicked: close()
    onResetClicked: init(true, true)
    onBackgroundPressed: systemSettingFocus()

    // A group title, a 352 px slider and the words at its two ends.
    component SpeedGroup: Item {
        id: group
        property string title
        property int xPosition: 170
        property int step: 1
        property bool available: true
        property bool failed: false
        // Why the desktop has no such setting: the group's line in the
        // language strings.
        property int missingLine: 8
        readonly property alias slider: track
        readonly property alias note: groupNote

        width: 416
        height: 76

        // Puts the handle on a stored position without applying anything.
        function place(position) {
            xPosition = position;
            track.setValue(position);
        }

        Text {
            x: 16
            y: 14
            height: 20
            verticalAlignment: Text.AlignVCenter
            text: group.title
            color: settings.fontColor
            font.family: settings.fontFamily
            font.pixelSize: settings.fontNormalSize
        }
        Note {
            id: groupNote
            text: !group.available ? settings.systemSettingLang[group.missingLine] : (group.failed ? settings.systemSettingLang[11] : "")
        }
        // The words get the 24 px beside each end of the track; a longer
        // word is set smaller rather than run into the frame.
        Text {
            x: 4
            width: 24
            height: 20
            anchors.verticalCenter: track.verticalCenter
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            text: settings.systemSettingLang[3]
            color: settings.colorGray3
            font.family: settings.fontFamily
            font.pixelSize: settings.fontNormalSize
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: settings.fontMinSize
        }
        SliderButton {
            id: track
            enabled: group.available
            opacity: group.available ? 1 : 0.4
            objectName: "slider"
            x: 32
            y: 52
            width: 352
            slide: settings.slide
            colorGray1: settings.colorGray1
            colorOrange: settings.colorOrange
            onBtnClick: settings.systemSettingFocus()
            // Applied when the handle comes to rest, not while it moves.
            onValueChangeDelay: tmpValue => {
                group.xPosition = Values.clamp(Math.round(tmpValue), Steps.MIN_POSITION, Steps.MAX_POSITION);
                settings.saveData(true, group.step);
            }
        }
        Text {
            x: 388
            width: 24
            height: 20
            anchors.verticalCenter: track.verticalCenter
            verticalAlignment: Text.AlignVCenter
            text: settings.systemSettingLang[4]
            color: settings.colorGray3
            font.family: settings.fontFamily
            font.pixelSize: settings.fontNormalSize
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: settings.fontMinSize
        }
    }

    // One line under a title: why a setting is disabled, or that the
    // desktop refused the last write.
    component Note: Text {
        x: 16
        y: 34
        width: 384
        height: 14
        verticalAlignment: Text.AlignVCenter
        color: settings.colorOrange
        font.family: settings.fontFamily
        font.pixelSize: settings.fontMinSize
        elide: Text.ElideRight
        visible: text !== ""
    }

    component Separator: Rectangle {
        x: 16
        width: 384
        height: 1
        color: settings.colorGray1
    }

    Column {
        width: settings.width

        SpeedGroup {
            id: mouseSpeedGroup
            objectName: "mouseSpeed"
            title: settings.systemSettingLang[1]
            step: 1
        }
        Separator {
        }
        SpeedGroup {
            id: doubleSpeedGroup
            objectName: "doubleSpeed"
            title: settings.systemSettingLang[2]
            step: 2
            missingLine: 9
        }
        Separator {
        }

        Item {
            width: settings.width
            height: 116

            Text {
                x: 16
                y: 14
                height: 20
                verticalAlignment: Text.AlignVCenter
                text: settings.systemSettingLang[5]
                color: settings.fontColor
                font.family: settings.fontFamily
                font.pixelSize: settings.fontNormalSize
            }
            Note {
                objectName: "wheelNote"
                text: !settings.wheelAvailable ? settings.systemSettingLang[10] : (settings.wheelFailed ? settings.systemSettingLang[11] : "")
            }

            // The choices, disabled together where the desktop has no
            // wheel-lines setting.
            Item {
                anchors.fill: parent
                enabled: settings.wheelAvailable
                opacity: settings.wheelAvailable ? 1 : 0.4

                RadioButton {
                    id: rowsRadio
                    objectName: "rowsRadio"
                    x: 32
                    y: 50
                    height: 16
                    index: 0
                    isSelect: true
                    textValue: settings.systemSettingLang[6]
                    fontFamily: settings.fontFamily
                    fontNormalSize: settings.fontNormalSize
                    colorGray3: settings.colorGray3
                    colorOrange: settings.colorOrange
                    onBtnClick: {
                        settings.systemSettingFocus();
                        settings.chooseScroll(false);
                        settings.saveData(true, 3);
                    }
                }

                Rectangle {
                    x: rowsRadio.x + rowsRadio.width + 12
                    anchors.verticalCenter: rowsRadio.verticalCenter
                    width: 32
                    height: 16
                    radius: 2
                    color: settings.colorGray1
                    border.color: rowsBox.txtInput.activeFocus ? settings.colorOrange : settings.colorGray2

                    RectInput {
                        id: rowsBox
                        objectName: "rowsBox"
                        anchors.fill: parent
                        minValue: 1
                        maxValue: 100
                        textValue: "1"
                        fontFamily: settings.fontFamily
                        fontNormalSize: settings.fontNormalSize
                        colorOrange: settings.colorOrange
                        Component.onCompleted: txtInput.maximumLength = 3
                        onInputSignal: settings.focusRequest()
                        // The box reads "0" when it was left empty or below 1.
                        onEndInputSignal: {
                            if (settings.rowsValue() !== Values.toInt(textValue, 0))
                                textValue = String(settings.rowsValue());
                            settings.saveData(true, 3);
                        }
                    }
                }

                RadioButton {
                    id: screenRadio
                    objectName: "screenRadio"
                    x: 32
                    y: 82
                    height: 16
                    index: 1
                    textValue: settings.systemSettingLang[7]
                    fontFamily: settings.fontFamily
                    fontNormalSize: settings.fontNormalSize
                    colorGray3: settings.colorGray3
                    colorOrange: settings.colorOrange
                    onBtnClick: {
                        settings.systemSettingFocus();
                        settings.chooseScroll(true);
                        settings.saveData(true, 3);
                    }
                }
            }
        }
    }
}
