import QtQuick
import "../common/values.js" as Values
import "lighting.js" as Lighting

// The lighting screen: the effect, its speed and brightness, and up to eight
// colours. Edits stay pending (isSave) until Save.
Rectangle {
    id: lightScreen

    property bool isColorful: false
    property bool is55328: false
    property bool isPownOn: false
    property int dpiCount: 4
    property bool isSave: false
    property var lightControlLang: ["Light", "Static", "Breath", "Neon", "OFF", "Speed", "Color",
        "Brightness", "Twinkling", "Wave", "Gliding", "Finger Moving", "Vertical Flipping", "YO-YO",
        "Spotlight", "Breath Loop", "", "", "", ""]
    property alias lightModel: effectList
    property int speedStep: 0
    property int brightnessStep: 4
    property bool speedRow: true
    property bool brightnessRow: false
    property int selectColorBlock: 0
    property var colours: ["#ff0000", "#00ff00", "#0000ff", "#ff00ff", "#ffff00", "#00ffff", "#ff7f00", "#ff007f"]
    property string back
    property string backH
    property string slide
    property string dropBtn
    property string dropBtnU
    property string colorBar
    property string speedScale
    property string fontFamily: "微软雅黑"
    property int fontNormalSize: 12
    property int fontMiddleSize: 14
    property string fontColor: "#ffffff"
    property string colorGray0: "#1a1a1a"
    property string colorGray1: "#3c3c3c"
    property string colorGray2: "#969696"
    property string colorOrange: "#cf3e00"

    width: 232
    height: speedRow && brightnessRow ? 264 : (speedRow || brightnessRow ? 224 : 176)
    color: colorGray0
    border.color: colorGray1
    radius: 2

    function showRows(effect) {
        var r = Lighting.rows(effect, is55328);
        if (r) {
            speedRow = r[0];
            brightnessRow = r[1];
        }
    }

    function squareVisible(k) {
        if (k === 0)
            return dpiCount > 0 || isColorful;
        if (k === 7)
            return !is55328 && (dpiCount > 7 || isColorful);
        if (is55328)
            return effectList.currentSelect === 4;
        return dpiCount > k || isColorful;
    }

    function init(isSendData, isRecovery) {
        for (var e = 0; e < 4; ++e)
            effects.setProperty(e, "textValue", lightControlLang[e + 1]);
        if (!isSendData && !isRecovery && !isPownOn) {
            if (isColorful) {
                effects.append({ textValue: lightControlLang[8] });
                effectList.closeMenu();
            }
            if (is55328) {
                effects.append({ textValue: lightControlLang[15] });
                effectList.closeMenu();
            }
        }
        var light = ui_View.getDataList("mouse/lightValue", isRecovery);
        effectList.currentSelect = Values.clamp(Values.toInt(light[0], 1), 0, effects.count - 1);
        speedStep = Values.clamp(Values.toInt(light[1], 0), 0, 4);
        brightnessStep = Values.clamp(Values.toInt(light[2], 4), 0, 4);
        showRows(effectList.currentSelect);

        var stored = ui_View.getDataList("mouse/colorValue", isRecovery);
        var next = colours.slice();
        for (var k = 0; k < 8; ++k) {
            if (stored.length >= 3 * k + 3)
                next[k] = Lighting.hexColour(Values.toInt(stored[3 * k], 0), Values.toInt(stored[3 * k + 1], 0),
                                             Values.toInt(stored[3 * k + 2], 0));
        }
        colours = next;
        selectColorBlock = 0;
        if (isSendData)
            saveData(true, 0);
    }

    function saveData(isSendData, isStep) {
        var effect = effectList.currentSelect;
        var light = [effect, speedStep, brightnessStep];
        if (isStep === 0 || isStep === 1)
            ui_View.setDataList("mouse/lightValue", light);
        var list = [];
        for (var k = 0; k < 8; ++k)
            list = list.concat(Lighting.components(colours[k]));
        if (is55328 && effect !== 4)
            list[21] = list[22] = list[23] = 0;
        if (isStep === 0 || isStep === 2)
            ui_View.setDataList("mouse/colorValue", list);
        if (isSendData) {
            if (isStep === 0 || isStep === 1)
                ui_View.mouseSetRGBEffect(effect, speedStep, brightnessStep);
            if (isStep === 0 || isStep === 2)
                ui_View.mouseSetRGBColor(isColorful ? 0 : 1, list);
        }
    }

    function lightControlFocus() {
        effectList.closeMenu();
    }

    Text {
        x: 8
        y: 8
        height: 24
        verticalAlignment: Text.AlignVCenter
        text: lightScreen.lightControlLang[0]
        color: lightScreen.fontColor
        font.family: lightScreen.fontFamily
        font.pixelSize: lightScreen.fontMiddleSize
    }

    Image {
        objectName: "lightReset"
        x: lightScreen.width - 8 - 16
        y: 12
        width: 16
        height: 16
        source: resetArea.containsMouse ? lightScreen.backH : lightScreen.back
        MouseArea {
            id: resetArea
            anchors.fill: parent
            anchors.margins: -4
            hoverEnabled: true
            onClicked: {
                lightScreen.init(false, true);
                lightScreen.isSave = true;
            }
        }
    }

    DropDownList {
        id: effectList
        objectName: "lightModel"
        z: 3
        x: lightScreen.width - 8 - 16 - 8 - width
        y: 8
        width: 120
        currentSelect: 1
        dropBtn: lightScreen.dropBtn
        dropBtnU: lightScreen.dropBtnU
        mdItems: ListModel {
            id: effects
            ListElement { textValue: "Static" }
            ListElement { textValue: "Breath" }
            ListElement { textValue: "Neon" }
            ListElement { textValue: "OFF" }
        }
        count: effects.count
    }

    Column {
        x: 8
        y: 44
        spacing: 8

        Repeater {
            model: [
                { label: 5, shown: lightScreen.speedRow, step: lightScreen.speedStep },
                { label: 7, shown: lightScreen.brightnessRow, step: lightScreen.brightnessStep }
            ]
            delegate: Item {
                required property var modelData
                visible: modelData.shown
                width: 216
                height: 32
                Text {
                    height: 32
                    verticalAlignment: Text.AlignVCenter
                    text: lightScreen.lightControlLang[modelData.label]
                    color: lightScreen.fontColor
                    font.family: lightScreen.fontFamily
                    font.pixelSize: lightScreen.fontNormalSize
                }
                Text {
                    anchors.right: parent.right
                    height: 32
                    verticalAlignment: Text.AlignVCenter
                    text: (modelData.step * 25) + "%"
                    color: lightScreen.colorGray2
                    font.family: lightScreen.fontFamily
                    font.pixelSize: lightScreen.fontNormalSize
                }
            }
        }
    }

    Item {
        id: colourPart
        x: 0
        y: lightScreen.height - 132
        width: lightScreen.width
        height: 132

        Rectangle { x: 8; width: 216; height: 1; color: lightScreen.colorGray1 }

        Text {
            x: 8
            y: 8
            text: lightScreen.lightControlLang[6]
            color: lightScreen.fontColor
            font.family: lightScreen.fontFamily
            font.pixelSize: lightScreen.fontNormalSize
        }

        Row {
            x: 8
            y: 32
            spacing: 12
            Repeater {
                model: 8
                delegate: Rectangle {
                    required property int index
                    width: 14
                    height: 14
                    visible: lightScreen.squareVisible(index)
                    color: lightScreen.colours[index]
                    border.color: index === lightScreen.selectColorBlock ? "#ffffff" : lightScreen.colorGray1
                    border.width: index === lightScreen.selectColorBlock ? 2 : 1
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -3
                        onClicked: lightScreen.selectColorBlock = index
                    }
                }
            }
        }

        Image {
            x: 24
            y: 68
            width: 185
            height: 24
            asynchronous: true
            source: lightScreen.colorBar
        }

        // Effects that take no colour veil the colour part.
        Rectangle {
            objectName: "colourVeil"
            y: 8
            width: parent.width
            height: 101
            color: "#b0000000"
            visible: !Lighting.takesColours(effectList.currentSelect)
            MouseArea { anchors.fill: parent }
        }
    }
}
