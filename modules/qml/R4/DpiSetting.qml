import QtQuick
import "../common/values.js" as Values
import "dpiscale.js" as Scale

// The DPI screen: eight upright stage sliders, the number of stages in use,
// and the stage the mouse runs on (orange). Edits stay pending (isSave)
// until Save.
Rectangle {
    id: dpiScreen

    property int currentDPI: 0
    property int dpiCount: 4
    property int currentDpiCount: 4
    property int minDPI: 200
    property int maxDPI: 6000
    property string sensorType: "3360"
    property int dpiBase: 50
    property var dpiValueArray: [500, 1000, 1500, 2000, 3000, 4000, 5000, 6000]
    property bool isSave: false
    property var dpiSettingLang: ["DPI", "", "", "", "", "", "", "", "", ""]
    property alias dpiSegment: stageCount
    property string back
    property string backH
    property string slide
    property string dropBtn
    property string dropBtnU
    property string fontFamily: "微软雅黑"
    property int fontNormalSize: 12
    property int fontMinSize: 10
    property int fontMiddleSize: 14
    property string fontColor: "#ffffff"
    property string colorGray0: "#1a1a1a"
    property string colorGray1: "#3c3c3c"
    property string colorBlue: "#09347f"
    property string colorOrange: "#cf3e00"

    // Any press on a slider or the stage list closes the main screen's lists.
    signal focusRequest()

    width: 232
    height: 256
    color: colorGray0
    border.color: colorGray1
    radius: 2

    function init(isSendData, isRecovery) {
        if (!isRecovery) {
            dpiCount = Values.toInt(ui_View.getData("mouse/dpiCount", isRecovery), dpiCount);
            currentDpiCount = Values.toInt(ui_View.getData("mouse/currentDpiCount", isRecovery), currentDpiCount);
            minDPI = Values.toInt(ui_View.getGlobalData("mouse/minDPI"), minDPI);
            maxDPI = Values.toInt(ui_View.getGlobalData("mouse/maxDPI"), maxDPI);
            sensorType = String(ui_View.getGlobalData("mouse/sensorType"));
            dpiBase = Math.max(1, Values.toInt(ui_View.getGlobalData("mouse/dpiBase"), dpiBase));
        }
        var read = ui_View.getDataList("mouse/dpiValueArray", isRecovery);
        var values = dpiValueArray.slice();
        for (var i = 0; i < 8 && i < read.length; ++i)
            values[i] = Values.toInt(read[i], values[i]);
        dpiValueArray = values;
        if (dpiCount > 8)
            return;
        if (!isRecovery) {
            currentDpiCount = Values.clamp(currentDpiCount, 1, Math.max(1, dpiCount));
            stageCount.currentSelect = currentDpiCount - 1;
            // Entries are only ever removed: the list holds "1" .. dpiCount.
            while (stageEntries.count > Math.max(1, dpiCount))
                stageEntries.remove(stageEntries.count - 1);
            stageCount.closeMenu();
        }
        for (var k = 0; k < 8; ++k)
            sliders.itemAt(k).place(dpiValueArray[k]);
        if (isSendData)
            saveData(true);
    }

    function saveData(isSendData) {
        var list = [];
        for (var k = 0; k < 8; ++k)
            list.push(Values.toInt(sliders.itemAt(k).dpiValue, 0));
        ui_View.setDataList("mouse/dpiValueArray", list);
        ui_View.setData("mouse/currentDpiCount", currentDpiCount);
        if (isSendData)
            ui_View.mouseSetDpi(currentDpiCount, sensorType, list);
    }

    function reset() {
        init(false, true);
        isSave = true;
    }

    Text {
        x: 8
        y: 8
        height: 24
        verticalAlignment: Text.AlignVCenter
        text: dpiScreen.dpiSettingLang[0]
        color: dpiScreen.fontColor
        font.family: dpiScreen.fontFamily
        font.pixelSize: dpiScreen.fontMiddleSize
    }

    Image {
        objectName: "dpiReset"
        x: dpiScreen.width - 8 - 16
        y: 12
        width: 16
        height: 16
        source: resetArea.containsMouse ? dpiScreen.backH : dpiScreen.back
        MouseArea {
            id: resetArea
            anchors.fill: parent
            anchors.margins: -4
            hoverEnabled: true
            onClicked: dpiScreen.reset()
        }
    }

    DropDownList {
        id: stageCount
        objectName: "dpiSegment"
        z: 2
        x: dpiScreen.width - 8 - 16 - 8 - width
        y: 8
        width: 64
        horizontalOffset: -8
        currentSelect: 3
        dropBtn: dpiScreen.dropBtn
        dropBtnU: dpiScreen.dropBtnU
        mdItems: ListModel {
            id: stageEntries
            ListElement { textValue: "1" }
            ListElement { textValue: "2" }
            ListElement { textValue: "3" }
            ListElement { textValue: "4" }
            ListElement { textValue: "5" }
            ListElement { textValue: "6" }
            ListElement { textValue: "7" }
            ListElement { textValue: "8" }
        }
        count: stageEntries.count
        onBtnClick: dpiScreen.focusRequest()
        onValueChange: (index) => {
            dpiScreen.currentDpiCount = index + 1;
            dpiScreen.isSave = true;
        }
    }

    // The visible sliders spread evenly over the panel.
    readonly property real columnWidth: (width - 16) / Math.max(1, currentDpiCount)

    Repeater {
        id: sliders
        model: 8
        delegate: Item {
            id: stage
            required property int index
            property string dpiValue: "2000"
            visible: index < dpiScreen.currentDpiCount
            x: 8 + dpiScreen.columnWidth * index + (dpiScreen.columnWidth - width) / 2
            y: 44
            width: 24
            height: 204

            // The stored value is shown as it is: the slider's pixel grid is
            // coarser than the DPI step, and a load followed by a save must
            // not change what was stored.
            function place(dpi) {
                slider.setRatioValue(Scale.dpiToRatio(dpi, dpiScreen.minDPI, dpiScreen.maxDPI));
                dpiValue = String(dpi);
            }

            function follow(position) {
                dpiValue = String(Scale.positionToDpi(position, dpiScreen.minDPI, dpiScreen.maxDPI,
                                                      dpiScreen.dpiBase));
            }

            // Turned upright: the slider's left end is at the bottom.
            SliderButton {
                id: slider
                width: 176
                height: 6
                x: (stage.width - width) / 2
                y: 176 / 2 - height / 2
                rotation: 270
                slide: dpiScreen.slide
                colorS: stage.index === dpiScreen.currentDPI ? dpiScreen.colorOrange : dpiScreen.colorBlue
                onBtnClick: dpiScreen.focusRequest()
                onValueChange: (tmpValue) => stage.follow(tmpValue)
                onValueChangeDelay: (tmpValue) => {
                    stage.follow(tmpValue);
                    dpiScreen.isSave = true;
                }
            }

            Text {
                objectName: "dpiValue" + (stage.index + 1)
                y: 184
                width: stage.width
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                text: stage.dpiValue
                color: stage.index === dpiScreen.currentDPI ? dpiScreen.colorOrange : dpiScreen.fontColor
                font.family: dpiScreen.fontFamily
                font.pixelSize: dpiScreen.fontMinSize
            }
        }
    }
}
