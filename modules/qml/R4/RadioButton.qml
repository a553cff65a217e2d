import QtQuick
import "../common"

// A round button with its label on the right. A click always selects it and
// reports it, even when it was selected already; clearing the other buttons
// of a group is the screen's job.
Item {
    id: control

    implicitWidth: label.x + label.implicitWidth
    implicitHeight: Math.max(circle.height, label.implicitHeight)

    property string fontFamily: Theme.fontFamily
    property int fontNormalSize: Theme.fontNormalSize
    property color fontColor: Theme.fontColor
    property color colorGray3: Theme.colorGray3
    property color colorOrange: Theme.colorOrange

    property string textValue
    property bool isSelect: false
    property int index: -1
    property int gapValue: 16

    signal btnClick(int index)

    Rectangle {
        id: circle
        objectName: "circle"
        anchors.verticalCenter: parent.verticalCenter
        width: 10
        height: 10
        radius: 5
        color: control.colorGray3

        Rectangle {
            objectName: "dot"
            anchors.centerIn: parent
            width: 6
            height: 6
            radius: 3
            color: control.colorOrange
            visible: control.isSelect
        }
    }

    Text {
        id: label
        x: circle.width + control.gapValue
        anchors.verticalCenter: parent.verticalCenter
        text: control.textValue
        color: control.fontColor
        font.family: control.fontFamily
        font.pixelSize: control.fontNormalSize
    }

    MouseArea {
        anchors.fill: parent
        anchors.margins: -6
        onClicked: {
            control.isSelect = true;
            control.btnClick(control.index);
        }
    }
}
