import QtQuick

// The closed part of a drop-down control: a framed box with the chosen entry
// and an arrow that points down while the list is closed and up while it is
// open. A click is reported; what it does is the control's business.
Rectangle {
    id: box

    property string text: ""
    property bool open: false
    property url dropBtn
    property url dropBtnU
    // Extra room left of the text, for screens that put a label of their own
    // into the box.
    property int horizontalOffset: 0
    property alias textColor: label.color
    property alias font: label.font

    signal clicked

    border.width: 1

    Text {
        id: label
        x: 8 + box.horizontalOffset
        width: Math.max(0, parent.width - x - 28)
        anchors.verticalCenter: parent.verticalCenter
        text: box.text
        elide: Text.ElideRight
    }

    // Both arrows stay loaded; only which one shows changes.
    Image {
        objectName: "dropBtnImage"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 7
        source: box.dropBtn
        visible: !box.open
    }
    Image {
        objectName: "dropBtnUImage"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 7
        source: box.dropBtnU
        visible: box.open
    }

    MouseArea {
        anchors.fill: parent
        onClicked: box.clicked()
    }
}
