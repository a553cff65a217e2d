import QtQuick
import "../common/values.js" as Values

// The gun editor: six recoil presets and the three gun slots they are
// assigned to. Preset edits are stored at once; the slots and the key matrix
// are sent when the editor is closed after a change.
ModalFrame {
    id: gunEditor

    property var keyMatrix
    property int selectGun1: 0
    property int selectGun2: 0
    property int selectGun3: 0
    property bool isSave: false
    property alias gunNumberModel: presets
    property var gunControlLang: ["Gun editor", "Gun", "Select gun", "Cursor Adjust", "X Axis", "Y axis",
        "Fire adjust", "Rate", "Times", "Endness"]
    property int selectedPreset: 0
    property string colorOrange: "#cf3e00"
    property string colorBlack: "#000000"
    property int fontNormalSize: 12

    signal closed()

    width: 640
    height: 448
    title: gunControlLang[0]

    ListModel {
        id: presets
        ListElement { gunName: "M416"; gunImage: "qrc:/gun/modules/img/skin1/gun/M416.png"; gunKey: "L-Click"; gunPeriod: "10"; gunX: "0"; gunY: "10"; gunTimes: "0" }
        ListElement { gunName: "AKM"; gunImage: "qrc:/gun/modules/img/skin1/gun/AKM.png"; gunKey: "L-Click"; gunPeriod: "10"; gunX: "0"; gunY: "10"; gunTimes: "0" }
        ListElement { gunName: "M16A4"; gunImage: "qrc:/gun/modules/img/skin1/gun/M16A4.png"; gunKey: "L-Click"; gunPeriod: "10"; gunX: "0"; gunY: "10"; gunTimes: "0" }
        ListElement { gunName: "SCAR-L"; gunImage: "qrc:/gun/modules/img/skin1/gun/SCAR-L.png"; gunKey: "L-Click"; gunPeriod: "10"; gunX: "0"; gunY: "10"; gunTimes: "0" }
        ListElement { gunName: "UNP9"; gunImage: "qrc:/gun/modules/img/skin1/gun/UNP9.png"; gunKey: "L-Click"; gunPeriod: "10"; gunX: "0"; gunY: "10"; gunTimes: "0" }
        ListElement { gunName: "Thomson"; gunImage: "qrc:/gun/modules/img/skin1/gun/Thomson.png"; gunKey: "L-Click"; gunPeriod: "10"; gunX: "0"; gunY: "10"; gunTimes: "0" }
    }

    readonly property var fields: ["gunName", "gunKey", "gunPeriod", "gunX", "gunY", "gunTimes"]

    function init() {
        for (var i = 0; i < presets.count; ++i) {
            var record = ui_View.getGunData(i);
            if (!record || record.length < 6)
                continue;
            for (var f = 0; f < 6; ++f)
                presets.setProperty(i, fields[f], String(record[f]));
        }
        var slots = ui_View.getGlobalData("mouse/selectGun");
        selectGun1 = Values.clamp(Values.toInt(slots[0], 0), 0, 5);
        selectGun2 = Values.clamp(Values.toInt(slots[1], 0), 0, 5);
        selectGun3 = Values.clamp(Values.toInt(slots[2], 0), 0, 5);
        selectedPreset = selectGun1;
    }

    function storePreset(i) {
        isSave = true;
        var p = presets.get(i);
        ui_View.mouseSaveGundata(i, [p.gunName, p.gunKey, p.gunPeriod, p.gunX, p.gunY, p.gunTimes]);
    }

    function sendSlot(k) {
        var p = presets.get([selectGun1, selectGun2, selectGun3][k]);
        ui_View.mouseSendGundata(k + 1, [Values.toInt(p.gunTimes, 0), Values.toInt(p.gunX, 0), Values.toInt(p.gunY, 0)]);
    }

    function resetData() {
        selectGun1 = 0;
        selectGun2 = 1;
        selectGun3 = 2;
        ui_View.setGlobalData("mouse/selectGun", [0, 1, 2]);
        var pull = [5, 7, 8];
        for (var i = 0; i < 3; ++i) {
            presets.setProperty(i, "gunY", String(pull[i]));
            presets.setProperty(i, "gunPeriod", "9");
        }
        for (var j = 0; j < 3; ++j)
            storePreset(j);
        for (var k = 0; k < 3; ++k)
            sendSlot(k);
        selectedPreset = 0;
    }

    function gunControlFocus() {}

    function close() {
        visible = false;
        closed();
        if (isSave) {
            isSave = false;
            for (var k = 0; k < 3; ++k)
                sendSlot(k);
            keyMatrix.modKeys.saveData();
        }
        gunControlFocus();
    }

    onCloseClicked: close()
    onBackgroundPressed: gunControlFocus()

    ListView {
        objectName: "presetList"
        x: 16
        y: 16
        width: 248
        height: 342
        clip: true
        model: presets
        delegate: Rectangle {
            required property int index
            required property string gunName
            required property string gunImage
            width: 248
            height: 58
            color: (presetHover.containsMouse || index === gunEditor.selectedPreset) ? gunEditor.colorOrange : gunEditor.colorBlack
            Image {
                anchors.centerIn: parent
                width: 154
                height: 49
                asynchronous: true
                source: gunImage
            }
            Text {
                x: 6
                y: parent.height - height - 2
                text: gunName
                color: "#ffffff"
                font.family: gunEditor.fontFamily
                font.pixelSize: gunEditor.fontNormalSize
            }
            MouseArea {
                id: presetHover
                anchors.fill: parent
                hoverEnabled: true
            }
        }
    }
}
