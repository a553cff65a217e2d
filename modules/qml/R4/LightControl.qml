import QtQuick
import "../common"
import "../common/labels.js" as Labels
import "lighting.js" as Lighting
import "lightrules.js" as Light

// The lighting screen: the effect, its speed and brightness, and up to eight
// colours picked on the hue bar, by their squares or typed as R, G, B. Edits
// stay pending (isSave) until Save.
Rectangle {
    id: lightScreen

    property bool isColorful: false
    property bool is55328: false
    property bool isPownOn: false
    property int dpiCount: 4
    property bool isSave: false
    property var lightControlLang: Labels.lightControl
    property alias lightModel: effectList
    property int speedStep: 0
    property int brightnessStep: 4
    property bool speedRow: true
    property bool brightnessRow: false
    property int selectColorBlock: 0
    // The colours of squares 1 to 8 as "#rrggbb".
    property var colours: ["#ff0000", "#00ff00", "#0000ff", "#ff00ff", "#ffff00", "#00ffff", "#ff7f00", "#ff007f"]
    // The effect chosen in the list; -1 while the profile holds one the list
    // does not (storedEffect), which is then kept: neither stored back nor
    // sent until the user chooses another.
    readonly property int effect: effectList.currentSelect
    property int storedEffect: 0
    // What the screen shows the colours for.
    readonly property int shownEffect: effect >= 0 ? effect : storedEffect
    property string back
    property string backH
    property string slide
    property string dropBtn
    property string dropBtnU
    property string colorBar
    property string speedScale
    property string fontFamily: Theme.fontFamily
    property int fontNormalSize: Theme.fontNormalSize
    property int fontMinSize: Theme.fontMinSize
    property int fontMiddleSize: Theme.fontMiddleSize
    property string fontColor: Theme.fontColor
    property string colorGray0: Theme.colorGray0
    property string colorGray1: Theme.colorGray1
    property string colorGray2: Theme.colorGray2
    property string colorOrange: Theme.colorOrange

    // The hue bar's place in the colour part; markers are placed relative to
    // it (lighting.js).
    readonly property int barX: 32

    width: 232
    height: Lighting.screenHeight(speedRow, brightnessRow)
    color: colorGray0
    border.color: colorGray1
    radius: 2

    // ---- Loading and saving ---------------------------------------------
    function init(isSendData, isRecovery) {
        var labels = Lighting.effectLabels(isColorful, is55328);
        for (var e = 0; e < 4; ++e)
            effects.setProperty(e, "textValue", String(lightControlLang[labels[e]]));
        if (!isSendData && !isRecovery && !isPownOn) {
            for (var x = 4; x < labels.length; ++x) {
                effects.append({
                        "textValue": String(lightControlLang[labels[x]])
                    });
                effectList.closeMenu();
            }
        }
        // Short lists, text that is no number and values out of range are
        // read safely: missing places are 0 and steps 0 .. 4. An effect the
        // list does not hold selects nothing and leaves the rows as they were.
        if (isSendData && !isRecovery) {
            show(Light.apply(ui_View, effects.count, is55328, isColorful));
            endInput();
            return;
        }
        show(Light.load(ui_View, isRecovery));
        if (isSendData)
            saveData(true, 0);
    }

    // Shows what the lighting rules read (load, apply). Nothing here
    // touches the bridge.
    function show(stored) {
        storedEffect = stored.effect;
        var known = Lighting.inList(stored.effect, effects.count);
        effectList.currentSelect = known ? stored.effect : -1;
        setSteps(stored.speed, stored.brightness);
        var r = known ? Lighting.rows(stored.effect, is55328) : null;
        if (r) {
            speedRow = r[0];
            brightnessRow = r[1];
        }
        colours = stored.colours;
        selectSquare(0, true);
    }

    // isStep: what to save, as lightrules.js names it (0 effect and colours,
    // 1 the effect only, 2 the colours only).
    function saveData(isSendData, isStep) {
        // A component still being typed counts, without marking the screen
        // again once the main screen has cleared its mark.
        var pending = isSave;
        endInput();
        isSave = pending;
        Light.save(ui_View, [effect, speedStep, brightnessStep], Lighting.colourList(colours, is55328, shownEffect), isStep, isSendData, isColorful);
    }

    // The effect names again, after the language changed.
    function refreshTexts() {
        var labels = Lighting.effectLabels(isColorful, is55328);
        for (var e = 0; e < effects.count && e < labels.length; ++e)
            effects.setProperty(e, "textValue", String(lightControlLang[labels[e]]));
    }

    function reset() {
        init(false, true);
        isSave = true;
    }

    // Closes the effect list and ends the typing in the R, G, B boxes.
    function lightControlFocus() {
        effectList.closeMenu();
        endInput();
    }

    // ---- Effect, speed and brightness -----------------------------------
    function setSteps(speed, brightness) {
        if (speed !== undefined) {
            speedStep = speed;
            speedSlider.setIndexValue(speed, false);
        }
        if (brightness !== undefined) {
            brightnessStep = brightness;
            brightnessSlider.setIndexValue(brightness, false);
        }
    }

    function chooseEffect(index) {
        var c = Lighting.chosen(index, is55328);
        speedRow = c.rows[0];
        brightnessRow = c.rows[1];
        setSteps(c.speed, c.brightness);
        selectSquare(0, false);
        isSave = true;
    }

    // ---- Colours --------------------------------------------------------
    function setColour(k, colour) {
        var next = colours.slice();
        next[k] = colour;
        colours = next;
    }

    function showInBoxes(colour) {
        var c = Lighting.components(colour);
        redBox.textValue = String(c[0]);
        greenBox.textValue = String(c[1]);
        blueBox.textValue = String(c[2]);
    }

    // Puts square k's marker where its colour lies on the bar.
    function placeMarker(k, colour) {
        var marker = markers.itemAt(k);
        marker.x = Lighting.markerX(colour, barX);
        marker.colour = colour;
    }

    // Selects square k; `place` also puts its marker at its colour.
    function selectSquare(k, place) {
        selectColorBlock = k;
        if (place)
            placeMarker(k, colours[k]);
        showInBoxes(colours[k]);
    }

    // The selected square takes the colour its marker shows.
    function takeMarkerColour(colour) {
        showInBoxes(colour);
        setColour(selectColorBlock, colour);
    }

    // A typed component: the three boxes make the colour, clamped to 0 ..
    // 255; the marker goes to its place on the bar (or the left end for a
    // colour off the ring, which keeps its exact value).
    function typedColour() {
        var colour = Lighting.hexColour(Lighting.whole(redBox.textValue, 0), Lighting.whole(greenBox.textValue, 0), Lighting.whole(blueBox.textValue, 0));
        showInBoxes(colour);
        placeMarker(selectColorBlock, colour);
        setColour(selectColorBlock, colour);
        isSave = true;
    }

    function endInput() {
        redBox.closeFocus();
        greenBox.closeFocus();
        blueBox.closeFocus();
    }

    // ---- What is drawn --------------------------------------------------
    Text {
        x: 8
        y: 8
        width: effectList.x - 16
        height: 24
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: lightScreen.lightControlLang[0]
        color: lightScreen.fontColor
        font.family: lightScreen.fontFamily
        font.pixelSize: lightScreen.fontMiddleSize
    }

    Image {
        objectName: "lightReset"
        x: lightScreen.width - 8 - 16
        y: 12
        width: 16
        height: 16
        source: resetArea.containsMouse ? lightScreen.backH : lightScreen.back
        MouseArea {
            id: resetArea
            anchors.fill: parent
            anchors.margins: -4
            hoverEnabled: true
            onClicked: lightScreen.reset()
        }
    }

    DropDownList {
        id: effectList
        objectName: "lightModel"
        z: 3
        x: lightScreen.width - 8 - 16 - 8 - width
        y: 8
        width: 120
        currentSelect: 1
        dropBtn: lightScreen.dropBtn
        dropBtnU: lightScreen.dropBtnU
        mdItems: ListModel {
            id: effects
            ListElement {
                textValue: "Static"
            }
            ListElement {
                textValue: "Breath"
            }
            ListElement {
                textValue: "Neon"
            }
            ListElement {
                textValue: "OFF"
            }
        }
        count: effects.count
        onBtnClick: lightScreen.endInput()
        onValueChange: index => lightScreen.chooseEffect(index)
    }

    // Speed and brightness: a title, a five-step slider over its scale and
    // the step as a percentage.
    component StepRow: Item {
        id: row
        property string title
        property int step: 0
        property alias slider: rowSlider
        signal rested(int step)

        width: 216
        height: 40

        Text {
            width: 68
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: row.title
            color: lightScreen.fontColor
            font.family: lightScreen.fontFamily
            font.pixelSize: lightScreen.fontNormalSize
        }

        Image {
            x: rowSlider.x
            y: 22
            width: 96
            height: 12
            source: lightScreen.speedScale
        }

        SliderButton {
            id: rowSlider
            objectName: row.objectName + "Slider"
            x: 72
            y: 12
            width: 96
            isScale: true
            segment: 4
            slide: lightScreen.slide
            onValueChangeDelay: row.rested(segmentValue)
        }

        Rectangle {
            objectName: row.objectName + "Box"
            x: parent.width - width
            y: 10
            width: 40
            height: 20
            color: lightScreen.colorGray0
            border.color: lightScreen.colorGray1
            readonly property string text: boxText.text
            Text {
                id: boxText
                anchors.centerIn: parent
                text: Lighting.percentText(row.step)
                color: lightScreen.fontColor
                font.family: lightScreen.fontFamily
                font.pixelSize: lightScreen.fontNormalSize
            }
        }
    }

    // A colour component: its letter and a 32 by 16 number box, 0 .. 255.
    component ComponentBox: Row {
        id: boxRow
        property string label
        property alias textValue: input.textValue
        property alias txtInput: input.txtInput
        function closeFocus() {
            input.closeFocus();
        }
        spacing: 4
        Text {
            width: 10
            height: 16
            verticalAlignment: Text.AlignVCenter
            text: boxRow.label
            color: lightScreen.colorGray2
            font.family: lightScreen.fontFamily
            font.pixelSize: lightScreen.fontNormalSize
        }
        Rectangle {
            width: 32
            height: 16
            color: lightScreen.colorGray0
            border.color: lightScreen.colorGray1
            RectInput {
                id: input
                anchors.fill: parent
                textValue: "255"
                fontFamily: lightScreen.fontFamily
                fontNormalSize: lightScreen.fontNormalSize
                onEndInputSignal: lightScreen.typedColour()
            }
            // Typing is a pending change at once, so that Save takes it even
            // while the box still has the focus.
            Connections {
                target: input.txtInput
                function onTextEdited() {
                    lightScreen.isSave = true;
                }
            }
        }
    }

    Column {
        x: 8
        y: 44

        StepRow {
            id: speedRowItem
            objectName: "speed"
            visible: lightScreen.speedRow
            title: lightScreen.lightControlLang[5]
            step: lightScreen.speedStep
            onRested: step => {
                lightScreen.speedStep = step;
                lightScreen.isSave = true;
            }
        }

        StepRow {
            id: brightnessRowItem
            objectName: "brightness"
            visible: lightScreen.brightnessRow
            title: lightScreen.lightControlLang[7]
            step: lightScreen.brightnessStep
            onRested: step => {
                lightScreen.brightnessStep = step;
                lightScreen.isSave = true;
            }
        }
    }

    property alias speedSlider: speedRowItem.slider
    property alias brightnessSlider: brightnessRowItem.slider

    // The colour part: squares, hue bar with the selected square's marker,
    // and the R, G, B boxes.
    Item {
        id: colourPart
        objectName: "colourPart"
        y: lightScreen.height - height
        width: lightScreen.width
        height: 128

        Rectangle {
            x: 8
            width: 216
            height: 1
            color: lightScreen.colorGray1
        }

        Text {
            id: colourTitle
            x: 8
            y: 12
            width: 44
            height: 20
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: lightScreen.lightControlLang[6]
            color: lightScreen.fontColor
            font.family: lightScreen.fontFamily
            font.pixelSize: lightScreen.fontNormalSize
        }

        // Each square keeps its own place, so the shown ones never move.
        Repeater {
            model: 8
            delegate: Rectangle {
                id: square
                required property int index
                readonly property bool selected: index === lightScreen.selectColorBlock
                objectName: "colourSquare" + (index + 1)
                x: 224 - 8 * 14 - 7 * 8 + index * 22
                y: colourTitle.y + 3
                width: 14
                height: 14
                visible: Lighting.squareVisible(index, lightScreen.dpiCount, lightScreen.isColorful, lightScreen.is55328, lightScreen.shownEffect)
                color: lightScreen.colours[index]
                border.color: selected ? "#ffffff" : lightScreen.colorGray2
                border.width: selected ? 2 : 1

                // Light colours take a dark number.
                Text {
                    anchors.centerIn: parent
                    text: String(square.index + 1)
                    color: square.color.hslLightness > 0.6 ? "#000000" : "#ffffff"
                    font.family: lightScreen.fontFamily
                    font.pixelSize: lightScreen.fontMinSize
                }
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -3
                    onClicked: {
                        lightScreen.endInput();
                        lightScreen.selectSquare(square.index, true);
                    }
                }
            }
        }

        Image {
            id: bar
            objectName: "colourBar"
            x: lightScreen.barX
            y: colourTitle.y + 36
            width: 185
            height: 24
            source: lightScreen.colorBar
        }

        // One marker per square; only the selected square's shows. A frame
        // with the square's number above a diamond in the marker's colour.
        Repeater {
            id: markers
            model: ["#ff0000", "#00ff00", "#0000ff", "#ff00ff", "#ffff00", "#00ffff", "#ff7f00", "#ff007f"]
            delegate: Item {
                id: marker
                required property int index
                required property string modelData
                property string colour: modelData
                objectName: "colourMarker" + (index + 1)
                x: 24
                y: bar.y - 12
                width: 18
                height: 28
                visible: index === lightScreen.selectColorBlock

                Rectangle {
                    width: 17
                    height: 17
                    color: lightScreen.colorGray0
                    border.color: "#ffffff"
                    border.width: 1
                    radius: 2
                    Text {
                        anchors.centerIn: parent
                        text: String(marker.index + 1)
                        color: lightScreen.fontColor
                        font.family: lightScreen.fontFamily
                        font.pixelSize: lightScreen.fontMinSize
                    }
                }
                Rectangle {
                    // 8.5 px turned by 45 degrees: a 12 by 12 diamond.
                    x: 9 - width / 2
                    y: 22 - height / 2
                    width: 8.5
                    height: 8.5
                    rotation: 45
                    antialiasing: true
                    color: marker.colour
                    border.color: "#ffffff"
                    border.width: 1
                }

                MouseArea {
                    anchors.fill: parent
                    preventStealing: true
                    property real pressPointer: 0
                    property real pressX: 0
                    onPressed: mouse => {
                        lightScreen.endInput();
                        pressPointer = mapToItem(colourPart, mouse.x, mouse.y).x;
                        pressX = marker.x;
                        lightScreen.takeMarkerColour(marker.colour);
                    }
                    onPositionChanged: mouse => {
                        var pointer = mapToItem(colourPart, mouse.x, mouse.y).x;
                        marker.x = Math.max(Lighting.markerMin(lightScreen.barX), Math.min(Lighting.markerMax(lightScreen.barX), pressX + pointer - pressPointer));
                        marker.colour = Lighting.markerColour(marker.x, lightScreen.barX);
                        lightScreen.takeMarkerColour(marker.colour);
                    }
                    onReleased: lightScreen.isSave = true
                }
            }
        }

        // The R, G, B boxes under the bar.
        Row {
            x: lightScreen.barX
            y: bar.y + bar.height + 14
            spacing: 22

            ComponentBox {
                id: redBox
                objectName: "redBox"
                label: "R"
            }
            ComponentBox {
                id: greenBox
                objectName: "greenBox"
                label: "G"
            }
            ComponentBox {
                id: blueBox
                objectName: "blueBox"
                label: "B"
            }
        }

        // Effects that take no colour veil the colour part and swallow its
        // presses.
        Rectangle {
            objectName: "colourVeil"
            x: 1
            y: 3
            width: parent.width - 2
            height: 101
            color: "#b0000000"
            visible: !Lighting.takesColours(lightScreen.shownEffect)
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.AllButtons
                onWheel: wheel => {
                    wheel.accepted = true;
                }
            }
        }
    }
}
