import QtQuick

// The open part of a drop-down control: a framed panel that slides out of
// its box (down, or up where the window has no room below) as fraction goes
// from 0 to 1, drawn above everything else on the screen. What it shows goes
// between its background and its frame; overlay goes above the frame.
DropLayer {
    id: panel

    // 0 closed, 1 fully out.
    property real fraction: 0
    property color bgColor
    property color borderColor
    default property alias content: body.data
    property alias overlay: overlayItem.data

    // How far the panel's content is pushed out of sight behind the box.
    readonly property real offset: (1 - fraction) * height

    // Closed with its screen as well as by the control.
    visible: fraction > 0 && owner.visible

    Item {
        y: panel.upward ? panel.offset : -panel.offset
        width: parent.width
        height: parent.height

        Rectangle {
            anchors.fill: parent
            color: panel.bgColor
        }

        Item {
            id: body
            anchors.fill: parent
        }

        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.color: panel.borderColor
            border.width: 1
        }

        Item {
            id: overlayItem
            anchors.fill: parent
        }
    }
}
