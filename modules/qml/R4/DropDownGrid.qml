import QtQuick
import "../common"
import "dropdown.js" as Drop

// A closed box like DropDownList whose open part is a grid of three columns,
// each as wide as the box, filled row by row. Empty cells pad the grid and
// cannot be chosen.
Item {
    id: control

    implicitWidth: 120
    height: Drop.ROW

    property string fontFamily: Theme.fontFamily
    property int fontNormalSize: Theme.fontNormalSize
    property color fontColor: Theme.fontColor
    property color colorGray0: Theme.colorGray0
    property color colorGray1: Theme.colorGray1
    property color colorOrange: Theme.colorOrange
    property url dropBtn
    property url dropBtnU

    property var mdItems: null
    property int currentSelect: 0
    property string textValue: Drop.entryText(mdItems, currentSelect)
    property color borderColor: colorGray1
    property color bgColor: colorGray0
    property int horizontalOffset: 0

    readonly property bool isDrop: menu.shown && !slideAnim.running
    readonly property int gridHeight: Drop.gridHeight(menu.count)
    readonly property real contentOffset: dropArea.offset

    signal btnClick
    signal valueChange(int index)

    function closeMenu() {
        if (menu.shown)
            menu.slideTo(false);
    }

    QtObject {
        id: menu

        readonly property int count: Drop.modelCount(control.mdItems)
        property real fraction: 0
        property bool shown: false

        function slideTo(open) {
            shown = open;
            slideAnim.stop();
            var ms = Drop.slideDuration(count);
            if (ms <= 0) {
                fraction = open ? 1 : 0;
                return;
            }
            slideAnim.from = fraction;
            slideAnim.to = open ? 1 : 0;
            slideAnim.duration = ms;
            slideAnim.start();
        }

        function boxClicked() {
            if (slideAnim.running)
                return;
            slideTo(!shown);
        }

        function cellClicked(index, text) {
            if (slideAnim.running || !shown)
                return;
            if (text !== "")
                control.currentSelect = index;
            slideTo(false);
            control.btnClick();
        }
    }

    NumberAnimation {
        id: slideAnim
        objectName: "slideAnim"
        target: menu
        property: "fraction"
        easing.type: Easing.OutQuad
    }

    // The toolkit's default text size here: the screens put labels of their
    // own into this box.
    DropBox {
        id: box
        objectName: "box"
        anchors.fill: parent
        color: control.bgColor
        border.color: control.borderColor
        text: control.textValue
        open: menu.shown
        dropBtn: control.dropBtn
        dropBtnU: control.dropBtnU
        horizontalOffset: control.horizontalOffset
        textColor: control.fontColor
        font.family: control.fontFamily
        onClicked: menu.boxClicked()
    }

    DropPanel {
        id: dropArea
        objectName: "dropArea"
        owner: control
        width: control.width * Drop.GRID_COLUMNS
        height: control.gridHeight
        fraction: menu.fraction
        bgColor: control.bgColor
        borderColor: control.borderColor

        Grid {
            id: grid
            objectName: "grid"
            columns: Drop.GRID_COLUMNS

            Repeater {
                model: control.mdItems

                delegate: Rectangle {
                    id: cell
                    required property int index
                    required property var textValue
                    readonly property string cellText: textValue !== undefined && textValue !== null ? String(textValue) : ""
                    width: control.width
                    height: Drop.ROW
                    color: (cell.index === control.currentSelect || cellArea.containsMouse) ? control.colorOrange : "transparent"

                    Text {
                        x: 8 + control.horizontalOffset
                        width: Math.max(0, parent.width - x - 4)
                        anchors.verticalCenter: parent.verticalCenter
                        text: cell.cellText
                        elide: Text.ElideRight
                        color: control.fontColor
                        font.family: control.fontFamily
                        font.pixelSize: control.fontNormalSize
                    }

                    MouseArea {
                        id: cellArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: menu.cellClicked(cell.index, cell.cellText)
                    }
                }
            }
        }
    }
}
