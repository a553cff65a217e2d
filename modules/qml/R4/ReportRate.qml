import QtQuick
import "../common"
import "reportrules.js" as Rate

// The report-rate panel: stored as the list position, sent to the mouse as
// the polling interval, at once when chosen.
Rectangle {
    id: panel

    property alias title: titleText.text
    property alias rateList: rates
    property string dropBtn
    property string dropBtnU
    property string fontFamily: Theme.fontFamily
    property int fontMiddleSize: Theme.fontMiddleSize
    property string fontColor: Theme.fontColor
    property string colorGray0: Theme.colorGray0
    property string colorGray1: Theme.colorGray1

    // A click on the closed list asks the main screen to close the others.
    signal opening

    width: 232
    height: 42
    color: colorGray0
    border.color: colorGray1
    radius: 2

    function init(isSendData) {
        show(isSendData ? Rate.apply(ui_View) : Rate.load(ui_View));
    }

    // Shows a list position of the report rate.
    function show(index) {
        rates.currentSelect = index;
    }

    Text {
        id: titleText
        x: 8
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        color: panel.fontColor
        font.family: panel.fontFamily
        font.pixelSize: panel.fontMiddleSize
    }

    DropDownList {
        id: rates
        objectName: "reportRateList"
        z: 2
        width: 120
        x: panel.width - 8 - width
        y: (panel.height - height) / 2
        currentSelect: 3
        dropBtn: panel.dropBtn
        dropBtnU: panel.dropBtnU
        mdItems: ListModel {
            ListElement {
                textValue: "125Hz"
            }
            ListElement {
                textValue: "250Hz"
            }
            ListElement {
                textValue: "500Hz"
            }
            ListElement {
                textValue: "1000Hz"
            }
        }
        count: mdItems.count
        onBtnClick: panel.opening()
        onValueChange: index => Rate.choose(ui_View, index)
    }
}
