import QtQuick
import "../common"
import "../common/labels.js" as Labels
import "gunpresets.js" as Gun
import "gunrules.js" as Rules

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
    property var gunControlLang: Labels.gunControl
    // The preset shown in the controls and highlighted in the list.
    property int selectedPreset: 0
    property string colorOrange: Theme.colorOrange
    property string colorGray2: Theme.colorGray2
    property string colorGray3: Theme.colorGray3
    property int fontNormalSize: Theme.fontNormalSize
    property int fontMinSize: Theme.fontMinSize
    property string gunTarget
    property string slide
    property string dropBtn
    property string dropBtnU
    property string checkBtn

    signal closed

    width: 640
    height: 448
    title: gunControlLang[0]

    // The six presets; filled by init.
    ListModel {
        id: presets
    }

    ListModel {
        id: slotNames
    }

    readonly property var fields: Rules.FIELDS

    // Shows a state of the rules (load): the presets and the slots.
    function init(state) {
        slotNames.clear();
        for (var s = 1; s <= 3; ++s)
            slotNames.append({
                    "textValue": gunControlLang[1] + s
                });
        presets.clear();
        for (var i = 0; i < state.presets.length; ++i)
            presets.append(state.presets[i]);
        selectGun1 = state.slots[0];
        selectGun2 = state.slots[1];
        selectGun3 = state.slots[2];
        slotList.currentSelect = 0;
        showPreset(selectGun1);
    }

    // What the editor holds, in the shape of the rules' state.
    function state() {
        let out = [];
        for (let i = 0; i < presets.count; ++i) {
            var p = presets.get(i);
            out.push({
                    "gunName": p.gunName,
                    "gunImage": p.gunImage,
                    "gunKey": p.gunKey,
                    "gunPeriod": p.gunPeriod,
                    "gunX": p.gunX,
                    "gunY": p.gunY,
                    "gunTimes": p.gunTimes
                });
        }
        return {
            "presets": out,
            "slots": [selectGun1, selectGun2, selectGun3]
        };
    }

    // The slot names again, after the language changed.
    function refreshTexts() {
        for (var s = 0; s < slotNames.count; ++s)
            slotNames.setProperty(s, "textValue", gunControlLang[1] + (s + 1));
    }

    function slotPreset(k) {
        return [selectGun1, selectGun2, selectGun3][k];
    }

    // Selects preset i in the list and shows it in the controls.
    function showPreset(i) {
        selectedPreset = i;
        presetList.positionViewAtIndex(i, ListView.Contain);
        var p = presets.get(i);
        yBox.textValue = String(Gun.pull(p.gunY));
        redDot.y = Gun.dotY(p.gunY);
        xBox.textValue = p.gunX;
        rateSlider.setValue(Gun.periodRatio(p.gunPeriod));
        timesBox.textValue = p.gunTimes;
        endness.isSelect = p.gunTimes === "0";
    }

    // Puts a preset's fields into row i of the list.
    function showValues(i, p) {
        for (var f = 0; f < fields.length; ++f)
            presets.setProperty(i, fields[f], p[fields[f]]);
    }

    function storePreset(i) {
        isSave = true;
        Rules.storePreset(ui_View, i, presets.get(i));
    }

    function setField(field, value) {
        presets.setProperty(selectedPreset, field, String(value));
        storePreset(selectedPreset);
    }

    function sendSlot(k) {
        Rules.sendSlot(ui_View, k, presets.get(slotPreset(k)));
    }

    function choosePreset(i) {
        gunControlFocus();
        var slot = slotList.currentSelect;
        if (slot === 1)
            selectGun2 = i;
        else if (slot === 2)
            selectGun3 = i;
        else
            selectGun1 = i;
        Rules.storeSlots(ui_View, [selectGun1, selectGun2, selectGun3]);
        isSave = true;
        showPreset(i);
    }

    function chooseSlot(k) {
        showPreset(slotPreset(k));
    }

    function pullEntered() {
        var value = Gun.pull(yBox.textValue);
        yBox.textValue = String(value);
        redDot.y = Gun.dotY(value);
        setField("gunY", value);
    }

    function timesEntered() {
        var value = Gun.times(timesBox.textValue);
        timesBox.textValue = String(value);
        endness.isSelect = value === 0;
        setField("gunTimes", value);
    }

    function resetData() {
        selectGun1 = Rules.FACTORY_SLOTS[0];
        selectGun2 = Rules.FACTORY_SLOTS[1];
        selectGun3 = Rules.FACTORY_SLOTS[2];
        var reset = Rules.reset(ui_View, [presets.get(0), presets.get(1), presets.get(2)]);
        for (var i = 0; i < reset.length; ++i)
            showValues(i, reset[i]);
        isSave = true;
        slotList.currentSelect = 0;
        showPreset(0);
    }

    function gunControlFocus() {
        slotList.closeMenu();
        rateSlider.closeMenu();
        timesBox.closeFocus();
        xBox.closeFocus();
        yBox.closeFocus();
    }

    function close() {
        // An input still open is an edit too: it is stored first, so that
        // it goes out with the others.
        gunControlFocus();
        visible = false;
        if (isSave) {
            isSave = false;
            for (var k = 0; k < 3; ++k)
                sendSlot(k);
            keyMatrix.modKeys.saveData();
        }
        closed();
    }

    onCloseClicked: close()
    onBackgroundPressed: gunControlFocus()

    // ---- The presets --------------------------------------------------------
    ListView {
        id: presetList
        objectName: "presetList"
        x: 16
        y: 16
        width: 248
        height: Math.min(342, presets.count * 58)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: presets
        delegate: Rectangle {
            id: preset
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
                source: preset.gunImage
            }
            Text {
                x: 6
                y: parent.height - height - 3
                text: preset.gunName
                color: gunEditor.fontColor
                font.family: gunEditor.fontFamily
                font.pixelSize: gunEditor.fontMinSize
            }
            Rectangle {
                y: parent.height - 1
                width: parent.width
                height: 1
                color: gunEditor.colorGray1
            }
            MouseArea {
                id: presetHover
                anchors.fill: parent
                hoverEnabled: true
                onClicked: gunEditor.choosePreset(index)
            }
        }
    }

    // ---- The slot, the pull and the fire settings -----------------------------
    Rectangle {
        id: slotGroup
        x: 280
        y: 16
        z: 3
        width: 344
        height: 40
        color: "transparent"
        border.color: gunEditor.colorGray1
        radius: 2

        Text {
            x: 12
            y: 8
            width: 200
            height: 24
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: gunEditor.gunControlLang[2]
            color: gunEditor.fontColor
            font.family: gunEditor.fontFamily
            font.pixelSize: gunEditor.fontNormalSize
        }

        DropDownList {
            id: slotList
            objectName: "slotList"
            x: parent.width - 12 - width
            y: 8
            width: 96
            mdItems: slotNames
            currentSelect: 0
            fontFamily: gunEditor.fontFamily
            colorOrange: gunEditor.colorOrange
            dropBtn: gunEditor.dropBtn
            dropBtnU: gunEditor.dropBtnU
            onBtnClick: {
                rateSlider.closeMenu();
                timesBox.closeFocus();
                yBox.closeFocus();
            }
            onValueChange: index => gunEditor.chooseSlot(index)
        }
    }

    Rectangle {
        id: cursorGroup
        x: 280
        y: 64
        width: 344
        height: 236
        color: "transparent"
        border.color: gunEditor.colorGray1
        radius: 2

        Text {
            x: 12
            y: 6
            width: parent.width - 24
            height: 24
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: gunEditor.gunControlLang[3]
            color: gunEditor.fontColor
            font.family: gunEditor.fontFamily
            font.pixelSize: gunEditor.fontMiddleSize
        }

        Image {
            id: target
            objectName: "target"
            x: 12
            y: 36
            width: 190
            height: 190
            source: gunEditor.gunTarget

            Rectangle {
                id: redDot
                objectName: "redDot"
                x: (target.width - width) / 2
                y: Gun.DOT_TOP
                width: 8
                height: 8
                radius: 4
                color: "#ff0000"

                MouseArea {
                    id: dotArea
                    objectName: "dotArea"
                    anchors.fill: parent
                    anchors.margins: -4
                    preventStealing: true
                    drag.target: redDot
                    drag.axis: Drag.YAxis
                    drag.minimumY: Gun.DOT_TOP
                    drag.maximumY: Gun.DOT_TOP + Gun.DOT_TRAVEL
                    drag.threshold: 0
                    drag.smoothed: false
                    onPressed: gunEditor.gunControlFocus()
                    onPositionChanged: {
                        if (drag.active)
                            yBox.textValue = String(Gun.pullAt(redDot.y));
                    }
                    onReleased: gunEditor.setField("gunY", Gun.pull(yBox.textValue))
                }
            }
        }

        Text {
            x: 218
            y: 88
            width: 60
            height: 24
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: gunEditor.gunControlLang[4]
            color: gunEditor.fontColor
            font.family: gunEditor.fontFamily
            font.pixelSize: gunEditor.fontNormalSize
        }
        Rectangle {
            x: 284
            y: 90
            width: 48
            height: 20
            color: "transparent"
            border.color: gunEditor.colorGray1
            RectInput {
                id: xBox
                objectName: "xBox"
                anchors.fill: parent
                maxValue: Gun.PULL_MAX
                txtInput.readOnly: true
                fontFamily: gunEditor.fontFamily
                fontColor: gunEditor.colorGray2
            }
        }

        Text {
            x: 218
            y: 128
            width: 60
            height: 24
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: gunEditor.gunControlLang[5]
            color: gunEditor.fontColor
            font.family: gunEditor.fontFamily
            font.pixelSize: gunEditor.fontNormalSize
        }
        Rectangle {
            x: 284
            y: 130
            width: 48
            height: 20
            color: gunEditor.colorBlack
            border.color: gunEditor.colorGray1
            RectInput {
                id: yBox
                objectName: "yBox"
                anchors.fill: parent
                maxValue: Gun.PULL_MAX
                fontFamily: gunEditor.fontFamily
                colorOrange: gunEditor.colorOrange
                onEndInputSignal: gunEditor.pullEntered()
            }
        }
    }

    Rectangle {
        id: fireGroup
        x: 280
        y: 308
        z: 2
        width: 344
        height: 92
        color: "transparent"
        border.color: gunEditor.colorGray1
        radius: 2

        Text {
            x: 12
            y: 6
            width: parent.width - 24
            height: 24
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: gunEditor.gunControlLang[6]
            color: gunEditor.fontColor
            font.family: gunEditor.fontFamily
            font.pixelSize: gunEditor.fontMiddleSize
        }

        Text {
            x: 12
            y: 34
            width: 44
            height: 24
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: gunEditor.gunControlLang[7]
            color: gunEditor.fontColor
            font.family: gunEditor.fontFamily
            font.pixelSize: gunEditor.fontNormalSize
        }
        DropDownSlider {
            id: rateSlider
            objectName: "rateSlider"
            x: 60
            y: 34
            width: 120
            textValue: "10ms"
            fontFamily: gunEditor.fontFamily
            colorOrange: gunEditor.colorOrange
            dropBtn: gunEditor.dropBtn
            dropBtnU: gunEditor.dropBtnU
            slide: gunEditor.slide
            onBtnClick: {
                slotList.closeMenu();
                timesBox.closeFocus();
                yBox.closeFocus();
            }
            onValueChange: index => {
                textValue = Gun.rateText(index);
            }
            // The period is stored once the handle rests, after a drag or a
            // click on the track alike.
            onValueSettled: gunEditor.setField("gunPeriod", Gun.periodOf(textValue))
        }

        Text {
            x: 196
            y: 34
            width: 48
            height: 24
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: gunEditor.gunControlLang[8]
            color: gunEditor.fontColor
            font.family: gunEditor.fontFamily
            font.pixelSize: gunEditor.fontNormalSize
        }
        Rectangle {
            x: 248
            y: 36
            width: 48
            height: 20
            color: gunEditor.colorBlack
            border.color: gunEditor.colorGray1
            RectInput {
                id: timesBox
                objectName: "timesBox"
                anchors.fill: parent
                maxValue: Gun.TIMES_MAX
                fontFamily: gunEditor.fontFamily
                colorOrange: gunEditor.colorOrange
                onEndInputSignal: gunEditor.timesEntered()
            }
        }

        CheckBox {
            id: endness
            objectName: "endness"
            x: 196
            y: 64
            height: 24
            textValue: gunEditor.gunControlLang[9]
            fontFamily: gunEditor.fontFamily
            checkBtn: gunEditor.checkBtn
            // Ticking it makes the burst endless. Clearing it asks for a
            // count: the Times box takes the input, and an input that ends
            // at 0 ticks it again.
            onBtnClick: {
                if (!isSelect) {
                    timesBox.textValue = "0";
                    gunEditor.setField("gunTimes", 0);
                } else {
                    timesBox.txtInput.forceActiveFocus();
                    timesBox.txtInput.selectAll();
                }
            }
        }
    }
}
