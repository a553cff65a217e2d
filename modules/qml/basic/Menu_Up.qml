import QtQuick
import "../common"
import "../R4"

// The title-bar group: the help, minimise and close buttons in a row, and to
// their left the profile selector. The item itself covers the row of buttons
// (its top-left is the help button's); the selector lies left of it, at
// negative x, so that the window places the buttons by the group's position.
Item {
    id: control

    width: 80
    height: 16

    property string fontFamily: Theme.fontFamily
    property int fontNormalSize: Theme.fontNormalSize
    property color fontColor: Theme.fontColor
    property color colorGray0: Theme.colorGray0
    property color colorGray1: Theme.colorGray1
    property color colorGray3: Theme.colorGray3
    property color colorOrange: Theme.colorOrange
    property url dropBtn
    property url dropBtnU
    property url ask
    property url askH
    property url minBtn
    property url minBtnH
    property url closeBtn
    property url closeBtnH

    property var profileModel: null
    property alias profileBtn: profileList

    signal btnClicked(int btnIndex)
    signal profileChosen(int index)

    // A 16 px image button that shows its hover image under the pointer. Both
    // images stay loaded; only which one shows changes.
    component TitleButton: Item {
        id: button
        property url normal
        property url hover
        signal clicked

        width: 16
        height: 16

        Image {
            anchors.fill: parent
            source: button.normal
            visible: !area.containsMouse
        }
        Image {
            anchors.fill: parent
            source: button.hover
            visible: area.containsMouse
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            onClicked: button.clicked()
        }
    }

    DropDownList {
        id: profileList
        objectName: "profileBtn"
        x: -16 - width
        y: (control.height - height) / 2
        width: 144
        height: 24
        mdItems: control.profileModel
        fontFamily: control.fontFamily
        fontNormalSize: control.fontNormalSize
        fontColor: control.fontColor
        colorGray0: control.colorGray0
        colorGray1: control.colorGray1
        colorGray3: control.colorGray3
        colorOrange: control.colorOrange
        dropBtn: control.dropBtn
        dropBtnU: control.dropBtnU
        onValueChange: index => control.profileChosen(index)
    }

    Row {
        spacing: 16

        TitleButton {
            objectName: "askButton"
            normal: control.ask
            hover: control.askH
            onClicked: control.btnClicked(2)
        }
        TitleButton {
            objectName: "minButton"
            normal: control.minBtn
            hover: control.minBtnH
            onClicked: control.btnClicked(0)
        }
        TitleButton {
            objectName: "closeButton"
            normal: control.closeBtn
            hover: control.closeBtnH
            onClicked: control.btnClicked(1)
        }
    }
}
