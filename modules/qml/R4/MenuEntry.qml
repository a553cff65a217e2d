import QtQuick
import "../common"

// A text button of the panels and dialogs: drawn in its idle colour, orange
// under the pointer, and emits clicked().
Rectangle {
    id: entry

    property alias text: label.text
    property bool centred: false
    property string fontFamily: Theme.fontFamily
    property int fontNormalSize: Theme.fontNormalSize
    property string fontColor: Theme.fontColor
    property string idleColor: Theme.colorBlue
    property string colorOrange: Theme.colorOrange

    signal clicked

    width: 216
    height: 24
    radius: 2
    color: hover.containsMouse ? colorOrange : idleColor

    Text {
        id: label
        x: entry.centred ? 0 : 8
        width: entry.centred ? entry.width : entry.width - 16
        height: entry.height
        horizontalAlignment: entry.centred ? Text.AlignHCenter : Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: entry.fontColor
        font.family: entry.fontFamily
        font.pixelSize: entry.fontNormalSize
    }

    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
        onClicked: entry.clicked()
    }
}
