import QtQuick
import "../common"

// A small numeric input box. The screen reads textValue when the input ends
// (endInputSignal) and applies its own limits then.
Item {
    id: control

    width: 48
    height: 20

    property string fontFamily: Theme.fontFamily
    property int fontNormalSize: Theme.fontNormalSize
    property color fontColor: Theme.fontColor
    property color colorOrange: Theme.colorOrange

    property int minValue: 0
    property int maxValue: 255
    property alias textValue: input.text
    property alias txtInput: input

    signal inputSignal
    signal endInputSignal

    function closeFocus() {
        if (input.activeFocus) {
            input.deselect();
            input.focus = false;
        }
    }

    TextInput {
        id: input
        objectName: "input"
        anchors.fill: parent
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        text: "0"
        maximumLength: 4
        validator: IntValidator {
            bottom: control.minValue
            top: control.maxValue
        }
        selectByMouse: true
        selectionColor: control.colorOrange
        selectedTextColor: control.fontColor
        color: control.fontColor
        font.family: control.fontFamily
        font.pixelSize: control.fontNormalSize

        Keys.onReturnPressed: control.closeFocus()
        Keys.onEnterPressed: control.closeFocus()

        onActiveFocusChanged: {
            if (activeFocus) {
                control.inputSignal();
                return;
            }
            deselect();
            // The screens read the box as a number when the input ends: an
            // empty box, or one below 1, reads "0".
            if (text === "" || !(parseInt(text, 10) >= 1))
                text = "0";
            control.endInputSignal();
        }
    }
}
