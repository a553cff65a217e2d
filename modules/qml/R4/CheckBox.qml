import QtQuick
import "../common"

// A label followed by a small square box that shows a check mark while
// selected. The signal goes out before the state changes, so a handler sees
// the state the user clicked on.
Item {
    id: control

    implicitWidth: box.x + box.width
    implicitHeight: Math.max(box.height, label.implicitHeight)

    property string fontFamily: Theme.fontFamily
    property int fontNormalSize: Theme.fontNormalSize
    property color fontColor: Theme.fontColor
    property color colorGray2: Theme.colorGray2
    property url checkBtn

    property string textValue
    property bool isSelect: false
    property int index: -1
    property int gapValue: 8
    property color borderColor: colorGray2
    property color bgColor: "transparent"

    signal btnClick(int index)

    Text {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        text: control.textValue
        color: control.fontColor
        font.family: control.fontFamily
        font.pixelSize: control.fontNormalSize
    }

    Rectangle {
        id: box
        objectName: "box"
        x: label.implicitWidth + control.gapValue
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        radius: 2
        color: control.bgColor
        border.color: control.borderColor
        border.width: 1

        Image {
            objectName: "checkImage"
            anchors.centerIn: parent
            width: 10
            height: 11
            source: control.checkBtn
            visible: control.isSelect
        }
    }

    // A little room around the control: the box alone is a small target.
    MouseArea {
        anchors.fill: parent
        anchors.margins: -6
        onClicked: {
            control.btnClick(control.index);
            control.isSelect = !control.isSelect;
        }
    }
}
