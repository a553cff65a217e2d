import QtQuick
import "../common"
import "keychoices.js" as Choices
import "keyrules.js" as Keys

// The key list: one row per button of the mouse with the function it holds.
// modKeys is the assignment being edited, modKeys_tmp the default one read
// from the factory profile. Edits stay pending (isSave) until Save.
Rectangle {
    id: keyList

    property int keyCount: 8
    property int selectKey: -1
    property bool isSave: false
    property var keyMatrixLang: ["Key ", "Key Function"]
    // What the list needs of the program around it, whether or not the
    // screens that change those things have been made: the text of a record
    // (keyRecordText(codes)), a macro sent to its slot (sendMacro(slot,
    // name)) and the fire periods of the three gun slots (gunPeriods()).
    property var keyHelper: null
    property string back
    property string backH
    property string fontFamily: Theme.fontFamily
    property int fontNormalSize: Theme.fontNormalSize
    property int fontMiddleSize: Theme.fontMiddleSize
    property string fontColor: Theme.fontColor
    property string colorGray0: Theme.colorGray0
    property string colorGray1: Theme.colorGray1
    property string colorGray2: Theme.colorGray2
    property string colorBlue: Theme.colorBlue
    property string colorOrange: Theme.colorOrange

    property alias modKeys: currentKeys
    property alias modKeys_tmp: defaultKeys

    signal enterBtn(int index)
    signal leaveBtn(int index)
    signal clickBtn(int index)

    width: 232
    height: 40 + 24 * keyCount + 2 * (keyCount - 1) + 8
    color: colorGray0
    border.color: colorGray1
    radius: 2

    ListModel {
        id: currentKeys

        // The records in button order, as the key rules take them.
        function records() {
            let out = [];
            for (let j = 0; j < count; ++j) {
                var r = get(j);
                out.push([r.keyCode0, r.keyCode1, r.keyCode2, r.keyCode3]);
            }
            return out;
        }

        // Sends the 16 records with the fire periods of the three gun slots.
        function saveData() {
            Keys.send(ui_View, records(), keyList.gunPeriods());
        }

        // True while the selected button is the only one left with the left
        // button's function: that one must not be reassigned away.
        function checkOneLeftKey() {
            return Keys.isOnlyLeftButton(records(), keyList.selectKey);
        }

        ListElement {
            keyCode0: 0x00
            keyCode1: 0
            keyCode2: 0xF0
            keyCode3: 0
            keyText: ""
        }
        ListElement {
            keyCode0: 0x00
            keyCode1: 0
            keyCode2: 0xF1
            keyCode3: 0
            keyText: ""
        }
        ListElement {
            keyCode0: 0x00
            keyCode1: 0
            keyCode2: 0xF2
            keyCode3: 0
            keyText: ""
        }
        ListElement {
            keyCode0: 0x00
            keyCode1: 0
            keyCode2: 0xF4
            keyCode3: 0
            keyText: ""
        }
        ListElement {
            keyCode0: 0x00
            keyCode1: 0
            keyCode2: 0xF3
            keyCode3: 0
            keyText: ""
        }
        ListElement {
            keyCode0: 0x05
            keyCode1: 0
            keyCode2: 1
            keyCode3: 0
            keyText: ""
        }
        ListElement {
            keyCode0: 0x05
            keyCode1: 0
            keyCode2: 2
            keyCode3: 0
            keyText: ""
        }
        ListElement {
            keyCode0: 0x00
            keyCode1: 0xF0
            keyCode2: 0x1E
            keyCode3: 0x02
            keyText: ""
        }
        ListElement {
            keyCode0: 0
            keyCode1: 0
            keyCode2: 0
            keyCode3: 0
            keyText: ""
        }
        ListElement {
            keyCode0: 0
            keyCode1: 0
            keyCode2: 0
            keyCode3: 0
            keyText: ""
        }
        ListElement {
            keyCode0: 0
            keyCode1: 0
            keyCode2: 0
            keyCode3: 0
            keyText: ""
        }
        ListElement {
            keyCode0: 0
            keyCode1: 0
            keyCode2: 0
            keyCode3: 0
            keyText: ""
        }
        ListElement {
            keyCode0: 0
            keyCode1: 0
            keyCode2: 0
            keyCode3: 0
            keyText: ""
        }
        ListElement {
            keyCode0: 0
            keyCode1: 0
            keyCode2: 0
            keyCode3: 0
            keyText: ""
        }
        ListElement {
            keyCode0: 0xFF
            keyCode1: 0
            keyCode2: 0x01
            keyCode3: 0
            keyText: ""
        }
        ListElement {
            keyCode0: 0xFF
            keyCode1: 0
            keyCode2: 0x02
            keyCode3: 0
            keyText: ""
        }
    }

    ListModel {
        id: defaultKeys
        Component.onCompleted: {
            for (var j = 0; j < currentKeys.count; ++j)
                append(currentKeys.get(j));
        }
    }

    // Fire periods (ms) of the presets in the three gun slots.
    function gunPeriods() {
        return keyHelper ? keyHelper.gunPeriods() : [0, 0, 0];
    }

    function recordText(r) {
        return codesText([r.keyCode0, r.keyCode1, r.keyCode2, r.keyCode3]);
    }

    function codesText(codes) {
        return keyHelper ? keyHelper.keyRecordText(codes) : "";
    }

    // Puts a record ({codes, text} as the key rules read it) into row j of
    // a list.
    function setRecord(model, j, record) {
        model.set(j, {
                "keyCode0": record.codes[0],
                "keyCode1": record.codes[1],
                "keyCode2": record.codes[2],
                "keyCode3": record.codes[3],
                "keyText": record.text
            });
    }

    // Reads the profile's records (the factory copy with isRecovery) and,
    // with isSendData, sends them.
    function init(isSendData, isRecovery) {
        if (isSendData && !isRecovery) {
            show(Keys.apply(ui_View, currentKeys.count, codesText, gunPeriods));
            return;
        }
        show(Keys.load(ui_View, currentKeys.count, isRecovery, codesText));
        if (isSendData)
            currentKeys.saveData();
    }

    // Shows what the key rules read (load, apply): the records and their
    // factory defaults. Nothing here touches the bridge.
    function show(read) {
        for (var j = 0; j < read.current.length; ++j) {
            setRecord(currentKeys, j, read.current[j]);
            setRecord(defaultKeys, j, read.defaults[j]);
        }
    }

    // The rows' texts again, after the language changed.
    function refreshTexts() {
        for (var j = 0; j < currentKeys.count; ++j) {
            currentKeys.setProperty(j, "keyText", recordText(currentKeys.get(j)));
            defaultKeys.setProperty(j, "keyText", recordText(defaultKeys.get(j)));
        }
    }

    // Gives button j its default function back.
    function restoreDefault(j) {
        var d = defaultKeys.get(j);
        currentKeys.set(j, {
                "keyCode0": d.keyCode0,
                "keyCode1": d.keyCode1,
                "keyCode2": d.keyCode2,
                "keyCode3": d.keyCode3,
                "keyText": d.keyText
            });
    }

    function reset() {
        for (var j = 0; j < defaultKeys.count; ++j) {
            restoreDefault(j);
            var d = defaultKeys.get(j);
            if (d.keyCode0 === Choices.MACRO) {
                if (keyHelper)
                    keyHelper.sendMacro(d.keyCode2, d.keyText);
                ui_View.setData("mouseMacroKey/" + d.keyCode2, d.keyText);
            }
        }
        isSave = true;
    }

    Text {
        x: 8
        y: 8
        height: 24
        verticalAlignment: Text.AlignVCenter
        text: keyList.keyMatrixLang[1]
        color: keyList.fontColor
        font.family: keyList.fontFamily
        font.pixelSize: keyList.fontMiddleSize
    }

    Image {
        objectName: "keyMatrixReset"
        x: keyList.width - 8 - 16
        y: 12
        width: 16
        height: 16
        source: resetHover.containsMouse ? keyList.backH : keyList.back
        MouseArea {
            id: resetHover
            anchors.fill: parent
            anchors.margins: -4
            hoverEnabled: true
            onClicked: keyList.reset()
        }
    }

    Column {
        x: 8
        y: 40
        spacing: 2
        Repeater {
            model: currentKeys
            delegate: Rectangle {
                id: keyRow
                required property int index
                required property string keyText
                objectName: "keyRow" + index
                width: 216
                height: 24
                visible: index < keyList.keyCount && index < 14
                radius: 2
                color: (rowHover.containsMouse || keyList.selectKey === index) ? keyList.colorOrange : keyList.colorBlue
                // The label ends in a space already: two spaces stand
                // between the word and the number.
                Text {
                    objectName: "keyName"
                    x: 8
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: keyList.keyMatrixLang[0] + " " + (index + 1)
                    color: keyList.fontColor
                    font.family: keyList.fontFamily
                    font.pixelSize: keyList.fontNormalSize
                }
                Text {
                    objectName: "keyFunction"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    width: 120
                    height: parent.height
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: keyRow.keyText
                    color: keyList.fontColor
                    font.family: keyList.fontFamily
                    font.pixelSize: keyList.fontNormalSize
                }
                MouseArea {
                    id: rowHover
                    anchors.fill: parent
                    hoverEnabled: true
                    onEntered: keyList.enterBtn(index)
                    onExited: keyList.leaveBtn(index)
                    onClicked: keyList.clickBtn(index)
                }
            }
        }
    }
}
