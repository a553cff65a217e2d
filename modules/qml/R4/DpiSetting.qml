import QtQuick
import "../common"
import "dpiscale.js" as Scale
import "dpirules.js" as Dpi

// The DPI screen: eight upright stage sliders, the number of stages in use,
// and the stage the mouse runs on (orange). Edits stay pending (isSave)
// until Save.
Rectangle {
    id: dpiScreen

    property int currentDPI: 0
    // Until the first read: the DPI rules' defaults.
    readonly property var initial: Dpi.defaults()
    property int dpiCount: initial.offered
    property int currentDpiCount: initial.inUse
    property int minDPI: initial.minDPI
    property int maxDPI: initial.maxDPI
    property string sensorType: initial.sensorType
    property int dpiBase: initial.dpiBase
    property var dpiValueArray: initial.values
    property bool isSave: false
    property var dpiSettingLang: ["DPI", "", "", "", "", "", "", "", "", ""]
    property alias dpiSegment: stageCount
    property string back
    property string backH
    property string slide
    property string dropBtn
    property string dropBtnU
    property string fontFamily: Theme.fontFamily
    property int fontNormalSize: Theme.fontNormalSize
    property int fontMinSize: Theme.fontMinSize
    property int fontMiddleSize: Theme.fontMiddleSize
    property string fontColor: Theme.fontColor
    property string colorGray0: Theme.colorGray0
    property string colorGray1: Theme.colorGray1
    property string colorBlue: Theme.colorBlue
    property string colorOrange: Theme.colorOrange

    // Any press on a slider or the stage list closes the main screen's lists.
    signal focusRequest

    width: 232
    height: 256
    color: colorGray0
    border.color: colorGray1
    radius: 2

    // What the screen shows, as the DPI rules take it.
    function shownState() {
        return {
            "offered": dpiCount,
            "inUse": currentDpiCount,
            "minDPI": minDPI,
            "maxDPI": maxDPI,
            "sensorType": sensorType,
            "dpiBase": dpiBase,
            "values": dpiValueArray
        };
    }

    function init(isSendData, isRecovery) {
        // A profile change stores and sends what it read before the screen
        // shows it; nothing the screen does in between touches the bridge.
        var applied = isSendData && !isRecovery;
        var state = applied ? Dpi.apply(ui_View, shownState()) : Dpi.load(ui_View, isRecovery, shownState());
        show(state, isRecovery);
        if (isSendData && !applied && !state.tooMany)
            saveData(true);
    }

    // Shows a state of the DPI rules (load, apply); with isRecovery only
    // the values (the factory copy's), the counts stay.
    function show(state, isRecovery) {
        minDPI = state.minDPI;
        maxDPI = state.maxDPI;
        sensorType = state.sensorType;
        dpiBase = state.dpiBase;
        dpiValueArray = state.values;
        // A device that claims more than eight stages leaves the screen as
        // it was.
        if (state.tooMany)
            return;
        if (!isRecovery) {
            dpiCount = state.offered;
            currentDpiCount = state.inUse;
            stageCount.currentSelect = currentDpiCount - 1;
            // Entries are only ever removed: the list holds "1" .. dpiCount.
            while (stageEntries.count > Math.max(1, dpiCount))
                stageEntries.remove(stageEntries.count - 1);
            stageCount.closeMenu();
        }
        for (var k = 0; k < 8; ++k)
            sliders.itemAt(k).place(dpiValueArray[k]);
    }

    function saveData(isSendData) {
        const shown = [];
        for (let k = 0; k < 8; ++k)
            shown.push(sliders.itemAt(k).dpiValue);
        Dpi.save(ui_View, shown, currentDpiCount, sensorType, isSendData);
    }

    function reset() {
        init(false, true);
        isSave = true;
    }

    Text {
        x: 8
        y: 8
        height: 24
        verticalAlignment: Text.AlignVCenter
        text: dpiScreen.dpiSettingLang[0]
        color: dpiScreen.fontColor
        font.family: dpiScreen.fontFamily
        font.pixelSize: dpiScreen.fontMiddleSize
    }

    Image {
        objectName: "dpiReset"
        x: dpiScreen.width - 8 - 16
        y: 12
        width: 16
        height: 16
        source: resetArea.containsMouse ? dpiScreen.backH : dpiScreen.back
        MouseArea {
            id: resetArea
            anchors.fill: parent
            anchors.margins: -4
            hoverEnabled: true
            onClicked: dpiScreen.reset()
        }
    }

    DropDownList {
        id: stageCount
        objectName: "dpiSegment"
        z: 2
        x: dpiScreen.width - 8 - 16 - 8 - width
        y: 8
        width: 64
        horizontalOffset: -8
        currentSelect: 3
        dropBtn: dpiScreen.dropBtn
        dropBtnU: dpiScreen.dropBtnU
        mdItems: ListModel {
            id: stageEntries
            ListElement {
                textValue: "1"
            }
            ListElement {
                textValue: "2"
            }
            ListElement {
                textValue: "3"
            }
            ListElement {
                textValue: "4"
            }
            ListElement {
                textValue: "5"
            }
            ListElement {
                textValue: "6"
            }
            ListElement {
                textValue: "7"
            }
            ListElement {
                textValue: "8"
            }
        }
        count: stageEntries.count
        onBtnClick: dpiScreen.focusRequest()
        onValueChange: index => {
            dpiScreen.currentDpiCount = index + 1;
            dpiScreen.isSave = true;
        }
    }

    // The visible sliders and their values spread over the panel around its
    // middle, by the layout table of the stage count (dpiscale.js).
    // Every value label uses one size, chosen so that the widest value of
    // the range fits with eight stages shown: labels never differ in size
    // nor shrink as a value grows.
    TextMetrics {
        id: widestLabel
        font.family: dpiScreen.fontFamily
        font.pixelSize: dpiScreen.fontMinSize
        text: String(Math.max(dpiScreen.minDPI, dpiScreen.maxDPI))
    }
    readonly property int labelPixelSize: Scale.labelPixelSize(fontMinSize, widestLabel.advanceWidth, Scale.LABEL_ROOM)
    readonly property int sliderTop: 44
    readonly property int sliderLength: 176

    Repeater {
        id: sliders
        model: 8
        delegate: Item {
            id: stage
            required property int index
            property string dpiValue: "2000"
            property alias slider: slider
            readonly property bool isCurrent: index === dpiScreen.currentDPI
            objectName: "dpiStage" + (index + 1)
            visible: index < dpiScreen.currentDpiCount
            x: Scale.sliderCentre(index, dpiScreen.currentDpiCount, dpiScreen.width) - width / 2
            y: dpiScreen.sliderTop
            width: 24
            height: dpiScreen.sliderLength + 24

            // The stored value is shown as it is: the slider's pixel grid is
            // coarser than the DPI step, and a load followed by a save must
            // not change what was stored.
            function place(dpi) {
                slider.setRatioValue(Scale.dpiToRatio(dpi, dpiScreen.minDPI, dpiScreen.maxDPI));
                dpiValue = String(dpi);
            }

            function follow(position) {
                dpiValue = String(Scale.positionToDpi(position, dpiScreen.minDPI, dpiScreen.maxDPI, dpiScreen.dpiBase));
            }

            // Turned upright about its middle: the slider's left end (the
            // lowest DPI) is at the bottom.
            SliderButton {
                id: slider
                objectName: "dpiSlider" + (stage.index + 1)
                width: dpiScreen.sliderLength
                height: 6
                x: (stage.width - width) / 2
                y: dpiScreen.sliderLength / 2 - height / 2
                rotation: 270
                slide: dpiScreen.slide
                colorS: stage.isCurrent ? dpiScreen.colorOrange : dpiScreen.colorBlue
                onBtnClick: dpiScreen.focusRequest()
                onValueChange: tmpValue => stage.follow(tmpValue)
                onValueChangeDelay: tmpValue => {
                    stage.follow(tmpValue);
                    dpiScreen.isSave = true;
                }
            }

            Text {
                objectName: "dpiValue" + (stage.index + 1)
                x: Scale.labelX(stage.index, dpiScreen.currentDpiCount, dpiScreen.width) - stage.x - (Scale.LABEL_ROOM - Scale.LABEL) / 2
                y: dpiScreen.sliderLength + 6
                width: Scale.LABEL_ROOM
                horizontalAlignment: Text.AlignHCenter
                text: stage.dpiValue
                color: stage.isCurrent ? dpiScreen.colorOrange : dpiScreen.fontColor
                font.family: dpiScreen.fontFamily
                font.pixelSize: dpiScreen.labelPixelSize
            }
        }
    }
}
